#pragma once
// What the find index, the where-used queries and the design checks say
// about a record: its kind, its text, the class that owns it and the card
// line that shows it, so that every list of records opens its entries the
// same way.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/archive.h"

class CObject;
class CClass;
class CSubsystem;
class CTavDoc;

namespace analysis {

// A record as the lists name it. `record` is never null in an answer.
struct CRecordRef {
    RecordKind kind = RecordKind::Class;
    CObject* record = nullptr;
    // The class whose card shows the record (the class itself for a class),
    // or null: subsystems, graphs, responsibilities of no class.
    CClass* ownerClass = nullptr;
    // The record of the card line to select: a contract or a responsibility
    // (the responsibility that holds a collaboration, protocol, parameter or
    // attribute); null for classes, subsystems and graphs.
    CObject* line = nullptr;
    // A parameter knows no protocol of its own; the index remembers it.
    CObject* protocol = nullptr;
    uint64_t serial = 0;  // the record's Serial() when the reference was made

    bool operator==(const CRecordRef& o) const { return record == o.record && serial == o.serial; }
};

// The reference of any record but a parameter (which cannot name its
// protocol); a parameter needs RefOfParameter.
CRecordRef RefOf(CObject& record);
CRecordRef RefOfParameter(CObject& parameter, CObject& protocol);

// "class", "subsystem", "graph", "contract", "responsibility",
// "collaboration", "protocol", "parameter", "attribute".
const char* KindName(RecordKind kind);
// The same with a capital, for the windows' lists.
const char* KindLabel(RecordKind kind);
// "classes", "subsystems", "graphs" ... for counts.
const char* KindPluralName(RecordKind kind);

// The record's text as the design holds it (Windows-1252): a name, a
// responsibility's text, a graph's title, a collaboration's "Server::contract",
// a parameter's type. A contract's name has no number.
std::string RecordText(const CRecordRef& ref);
// What the record belongs to, for the lists' owner column: a class's or
// graph's subsystem, a subsystem's parent, the class of a contract or
// responsibility, "Class: responsibility" for what a responsibility holds,
// "Class::protocol" for a parameter. Empty for the top level's children.
std::string OwnerText(const CRecordRef& ref);

// Windows-1252 letters folded to lower case (A-Z, the accented capitals,
// Š Œ Ž Ÿ), for case-insensitive matching.
unsigned char FoldByte(unsigned char b);
void AppendFolded(std::string_view text, std::string& out);
std::string Folded(std::string_view text);

}  // namespace analysis
