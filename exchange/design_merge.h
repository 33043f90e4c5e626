#pragma once
// Three-way merge of designs (tav merge, git's merge driver).
//
// A design file stores no record ids, so records are matched across the
// three designs first: classes and subsystems by name, and a class or
// subsystem left without a namesake with the unmatched one of the other
// design that agrees with it most (a rename); the other records by the ids
// the text form gives them, made from their names and their class's
// matched identity, so a responsibility of a renamed class is still the
// same responsibility. Then each field of each record is merged: a change
// on one side is taken, the same change on both sides once, two different
// changes are a conflict that keeps ours. Lists of references merge as
// lists (both sides' additions, both sides' removals); a record deleted on
// one side and changed on the other is a conflict that keeps ours. When
// the merged records break a rule of the design together (a collaboration
// with a class the other side deleted, two classes of one name), that is
// a conflict too, and the result is ours as it was.

#include <string>
#include <vector>

#include "exchange/design_text.h"

namespace tavx {

struct CMergeConflict {
    std::string record;  // "class \"Account\"", UTF-8
    std::string key;     // the field, or "" for the record as a whole
    std::string base, ours, theirs;  // the values as JSON text; "(none)" for a missing record
};

// Merges the three and puts the result in `result`: the merged design, or
// ours when the merged records do not make a design. Answers the conflicts.
std::vector<CMergeConflict> MergeDesigns(TDesign base, TDesign ours, TDesign theirs, CTavDoc& result);

}  // namespace tavx
