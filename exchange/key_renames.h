#pragma once
// Keys through a map of renames: the dump turns its provisional keys into
// ids with one, the merge maps names to identities and back with others.

#include <unordered_map>
#include <vector>

#include "exchange/design_text.h"

namespace tavx {

using Renames = std::unordered_map<Key, Key>;

// A key the map holds becomes its new key; any other stays as it is.
inline void Rename(Key& k, const Renames& m)
{
    auto it = m.find(k);
    if (it != m.end())
        k = it->second;
}

inline void Rename(OptKey& k, const Renames& m)
{
    if (k)
        Rename(*k, m);
}

inline void Rename(std::vector<Key>& v, const Renames& m)
{
    for (Key& k : v)
        Rename(k, m);
}

inline void Rename(TType& t, const Renames& m) { Rename(t.cls, m); }

}  // namespace tavx
