#pragma once
// Find: every record of a design with its text folded for matching, built
// once per change of the design and searched on every keystroke. A record
// matches when each word of the query occurs in its text (or, when asked,
// in its description), in any order and case.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/records.h"

class CTavDoc;

namespace analysis {

class CFindIndex {
public:
    // Every class, subsystem but the top level, graph, contract,
    // responsibility, collaboration, protocol, parameter (return types
    // included) and attribute, kind by kind in the design's order.
    void Build(const CTavDoc& doc);

    size_t Size() const { return m_entries.size(); }
    const CRecordRef& At(size_t i) const { return m_entries[i].ref; }
    // The entry of the record, or -1 when the design (as last built) does
    // not hold it: a record deleted, or another one made at its address.
    std::ptrdiff_t IndexOf(const CRecordRef& ref) const;
    bool Contains(const CRecordRef& ref) const { return IndexOf(ref) >= 0; }

    // The entries matching the query, those whose text starts with the
    // query's first word ahead of the rest, each group in index order. An
    // empty query (no words) matches nothing.
    std::vector<uint32_t> Search(std::string_view query, bool descriptions) const;

    // The query's words, folded: split at blanks, tabs and line breaks.
    static std::vector<std::string> Words(std::string_view query);

private:
    struct Entry {
        CRecordRef ref;
        uint32_t text, textLength, description, descriptionLength;
    };
    void Add(const CRecordRef& ref, std::string_view text, std::string_view description);

    std::vector<Entry> m_entries;
    std::string m_folded;  // every entry's text and description, folded, one after the other
    std::unordered_map<const CObject*, uint32_t> m_byRecord;
};

}  // namespace analysis
