#pragma once
// The design checks: one function per rule, each finding what the method
// of numbered contracts calls a gap or a slip. Shared by `tav lint` and the
// problems window, so both always report the same.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/records.h"

class CTavDoc;

namespace analysis {

struct CProblem {
    std::string rule;   // the rule's id
    CRecordRef ref;     // the record the problem is about
    std::string name;   // its name or text as the design holds it (Windows-1252; a contract without its number)
    std::optional<int32_t> number;  // a contract's number
    std::optional<std::string> owner;  // the class, for records a class owns
    std::string message;  // one line, Windows-1252 (names quoted from the design)
};

struct CRule {
    const char* id;
    const char* summary;  // what the rule reports, one line
    void (*run)(const CTavDoc& doc, std::vector<CProblem>& out);
};

// Every rule, in the order the problems are listed.
const std::vector<CRule>& Rules();
const CRule* FindRule(const std::string& id);

// The problems of every rule not disabled, rule by rule, each rule's in
// the design's order.
std::vector<CProblem> RunChecks(const CTavDoc& doc, const std::set<std::string>& disabled = {});

}  // namespace analysis
