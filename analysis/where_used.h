#pragma once
// Where Used: the records that refer to a class, a contract or a subsystem.

#include <string>
#include <vector>

#include "analysis/records.h"

class CTavDoc;

namespace analysis {

struct CUsage {
    // How the record uses the subject, as the list shows it ("client of
    // contract 3 open", "subclass", "crosses in" ...), Windows-1252.
    std::string relation;
    CRecordRef ref;  // the record to open
};

// For a class: the collaborations that name it as server (through one of
// its contracts or none), the collaborations through its contracts from a
// subclass server, its superclasses and subclasses, the hierarchy graphs
// that show it (drawn from it or from a class it inherits from), the
// attributes, parameters and return types of its type, and its subsystem.
// For a contract: its clients. For a subsystem: the collaborations whose
// client and server lie on either side of its boundary ("out": the client
// inside), the crossing of a subsystem within it counted as well. Other
// kinds use nothing here: an empty list.
std::vector<CUsage> WhereUsed(const CTavDoc& doc, const CRecordRef& subject);

// Whether WhereUsed has anything to say about this kind of record.
bool HasWhereUsed(RecordKind kind);

}  // namespace analysis
