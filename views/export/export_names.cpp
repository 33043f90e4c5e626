/*
 * Turns arbitrary record names into names made of a small ASCII set, and keeps the ones handed out
 * by one object distinct. Take runs the name through SafeFileName, then tries numbered candidates
 * against its set of lower-case names.
 */
#include "views/export/export_names.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr size_t kMaxLength = 100;

bool Allowed(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

bool ReservedDevice(const std::string& name)
{
    static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
    const std::string stem = Lower(name.substr(0, name.find('.')));
    if (std::find(kPlain.begin(), kPlain.end(), stem) != kPlain.end())
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string SafeFileName(const std::string& name)
{
    std::string out;
    out.reserve(std::min(name.size(), kMaxLength) + 2);
    for (unsigned char c : name) {
        if (out.size() >= kMaxLength)
            break;
        out += Allowed(c) ? char(c) : '_';
    }
    if (out.empty() || out.front() == '.')
        out.insert(out.begin(), '_');
    if (out.back() == '.')
        out += '_';
    // Checked last, on the finished text: "con." has become "con._" by now, whose stem is still
    // "con", so it ends as "_con._".
    if (ReservedDevice(out))
        out.insert(out.begin(), '_');
    return out;
}

std::string CUniqueNames::Take(const std::string& name)
{
    const std::string safe = SafeFileName(name);
    std::string candidate = safe;
    // insert fails for a name already held, so "A", "a", "a" give "A", "a-2", "a-3".
    for (int n = 2; !m_taken.insert(Lower(candidate)).second; ++n)
        candidate = safe + "-" + std::to_string(n);
    return candidate;
}
