#pragma once
// The design as text: JSON that names every record by a key that survives
// edits, so that git can show and merge changes to a design.
//
// TDesign is the text's own picture of a design: every record with its
// fields, links as keys (class and subsystem names; ids for the records
// without a unique name). The dump makes one from a document, the text
// reader from JSON, the merge from three others; only BuildDesign turns one
// into a document, and it does that through the design-file reader, so a
// text passes every check a file passes.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"

namespace tavx {

// Texts, names and keys hold Windows-1252 bytes, as the design does.
using Key = std::string;
using OptKey = std::optional<std::string>;

struct TType {
    bool builtin = true;
    OptKey cls;               // the class of a class type
    int32_t builtinType = 0;  // 0 to 8; kept for class types too
    int32_t collection = 0;   // 0 none, 1 list, 2 array, 3 set
    bool operator==(const TType&) const = default;
};

struct TCollaboration {
    Key id;
    Key server;
    OptKey contract;  // a contract id
    bool operator==(const TCollaboration&) const = default;
};

struct TProtocol {
    std::string name, description;
    std::optional<TType> returnType;
    std::vector<TType> parameters;
    std::vector<Key> collaborations;  // ids of collaborations of the same responsibility
    bool operator==(const TProtocol&) const = default;
};

struct TAttribute {
    std::string name, description;
    TType type;
    bool operator==(const TAttribute&) const = default;
};

struct TResponsibility {
    Key id;
    std::string name, description;
    OptKey cls;       // none: a responsibility of no class
    OptKey contract;  // a contract id
    std::vector<TCollaboration> collaborations;
    std::vector<TProtocol> protocols;
    std::vector<TAttribute> attributes;
    bool operator==(const TResponsibility&) const = default;
};

struct TContract {
    Key id;
    std::string name, description;
    Key cls;
    std::vector<Key> responsibilities;  // responsibility ids
    std::vector<Key> clients;           // collaboration ids
    bool operator==(const TContract&) const = default;
};

struct TClass {
    std::string name, description;
    bool abstract = false;
    Key subsystem;
    std::vector<Key> superclasses, subclasses;
    std::vector<Key> responsibilities;  // ids, card order
    std::vector<Key> contracts;         // ids
    bool operator==(const TClass&) const = default;
};

struct TSubsystem {
    std::string name, description;
    OptKey parent;  // none only for the top level
    bool expanded = false;
    std::vector<Key> subsystems, classes;
    std::vector<Key> graphs;  // graph ids
    bool operator==(const TSubsystem&) const = default;
};

struct TGraph {
    Key id;
    std::string title;
    Key root;
    Key subsystem;
    bool operator==(const TGraph&) const = default;
};

struct TSettings {
    CFontDesc cardFont;
    int32_t cardFontSize = 100;
    CFontDesc graphFont;
    int32_t graphFontSize = 100;
    int32_t cardSize = CARD_4X6;
    int32_t printOrder = 0;
    int32_t printSides = 2;
    int32_t lineHeight = 16;
    int32_t dottedLines = 0;
    int32_t dividerPosition = 55;
    int32_t printAttributes = 0;
    std::array<std::string, 4> spareTexts;
    bool operator==(const TSettings&) const = default;
};

// The global lists, each in the design's order (classes in name order).
struct TDesign {
    TSettings settings;
    std::vector<TSubsystem> subsystems;
    std::vector<TClass> classes;
    std::vector<TResponsibility> responsibilities;
    std::vector<TContract> contracts;
    std::vector<TGraph> graphs;
};

// A text that cannot become a design: the message names the place.
class CTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The design as the text describes it, ids given the way the dump gives them.
TDesign DesignFromDocument(const CTavDoc& doc);
// The text: UTF-8 JSON, two-space indent, one fact per line, ending in a newline.
std::string DesignToText(const TDesign& design);
inline std::string DumpDesign(const CTavDoc& doc) { return DesignToText(DesignFromDocument(doc)); }

// Reads the text (throws CTextError: malformed JSON with line and column,
// an unknown or missing key, a wrong type, a character Windows-1252 has not).
TDesign DesignFromText(std::string_view text);
// Checks the design's links and rules and replaces `doc` with it; throws
// CTextError naming the record and key, leaving `doc` as it was.
void BuildDesign(const TDesign& design, CTavDoc& doc);
// Both steps.
inline void LoadDesign(std::string_view text, CTavDoc& doc) { BuildDesign(DesignFromText(text), doc); }

// The ids the dump gives, made again from the records' names (after a
// merge has renamed classes, so the text reads as a dump of the result).
void AssignIds(TDesign& design);

}  // namespace tavx
