#pragma once
// What the text exports (Mermaid, PlantUML, Markdown) share: the part of the
// design an export covers, the stable ids of its classes, record texts in
// UTF-8, and the warnings said once per kind.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/document.h"
#include "output/export_formats.h"

// Collects what an export could not express: each kind once, in the order
// first met.
class CExportNotes {
public:
    explicit CExportNotes(CExportWarnings& out) : m_out(out) {}
    void Once(std::string_view kind, std::string message)
    {
        if (m_kinds.insert(std::string(kind)).second)
            m_out.push_back(std::move(message));
    }
    void Add(std::string message) { m_out.push_back(std::move(message)); }

private:
    CExportWarnings& m_out;
    std::set<std::string> m_kinds;
};

// The classes an export covers (--subsystem, --graph), with ids that do not
// depend on the selection: a class is C<n> for its place n (from 1) in the
// design's class list, in every export of the same design.
class CExportScope {
public:
    // False, with the user's message in `error`, for an option naming no
    // subsystem or graph.
    bool Build(const CTavDoc& doc, const CExportOptions& options, std::string& error);

    const CTavDoc& Doc() const { return *m_doc; }
    // The subsystem whose tree is exported: the top level, or --subsystem's.
    const CSubsystem* Root() const { return m_root; }
    const CHDiagram* Graph() const { return m_graph; }
    // Selected classes, in the design's class order (by name).
    const std::vector<const CClass*>& Classes() const { return m_classes; }
    bool Selected(const CClass* c) const { return c && m_selected.count(c) != 0; }
    // 0 for a class the design does not list (a damaged link).
    size_t Number(const CClass* c) const
    {
        auto it = m_number.find(c);
        return it == m_number.end() ? 0 : it->second;
    }
    std::string Id(const CClass* c) const { return "C" + std::to_string(Number(c)); }
    // Subsystems in depth-first order from Root(), each with its depth
    // below it (Root() itself is depth 0); a damaged tree is walked once.
    struct CSubsystemAt {
        const CSubsystem* subsystem;
        size_t depth;
    };
    const std::vector<CSubsystemAt>& Subsystems() const { return m_subsystems; }
    // Whether any selected class lies in s or below it.
    bool HoldsSelected(const CSubsystem* s) const { return m_holding.count(s) != 0; }
    // The hierarchy graphs filed in the exported subsystems (with --graph,
    // that graph), in the design's graph order.
    const std::vector<const CHDiagram*>& Graphs() const { return m_graphs; }

private:
    const CTavDoc* m_doc = nullptr;
    const CSubsystem* m_root = nullptr;
    const CHDiagram* m_graph = nullptr;
    std::vector<const CClass*> m_classes;
    std::unordered_set<const CClass*> m_selected;
    std::unordered_map<const CClass*, size_t> m_number;
    std::vector<CSubsystemAt> m_subsystems;
    std::unordered_set<const CSubsystem*> m_holding;
    std::vector<const CHDiagram*> m_graphs;
};

// The blocks (namespaces, packages) still open, by depth; each closes with
// a "}" line at its parent's indent.
class COpenBlocks {
public:
    void Open(size_t depth) { m_depths.push_back(depth); }
    // Closes those at `depth` and deeper, innermost first; `indent(out, d)`
    // indents a line at depth d.
    template <class Indent>
    void CloseTo(size_t depth, std::string& out, Indent indent)
    {
        while (!m_depths.empty() && m_depths.back() >= depth) {
            indent(out, m_depths.back() - 1);
            out += "}\n";
            m_depths.pop_back();
        }
    }

private:
    std::vector<size_t> m_depths;
};

// The classes of a hierarchy graph: its root and every class below it,
// each once, in the order a breadth-first walk meets them.
std::vector<const CClass*> GraphClasses(const CHDiagram& g);

// The text of an export, `write(scope, notes)`, when the options name a
// part the design has; else "" with the refusal in `error`.
template <class Write>
std::string ScopedExportText(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                             std::string& error, Write write)
{
    CExportScope scope;
    if (!scope.Build(doc, options, error))
        return {};
    CExportNotes notes(warnings);
    return write(scope, notes);
}

using CExportTextFunction = std::string (*)(const CTavDoc&, const CExportOptions&, CExportWarnings&, std::string&);

// The `write` of a text format's table entry: its text, written
// atomically, unless an option was refused.
decltype(CExportFormat::write) WriteExportText(CExportTextFunction text);

// Subsystems below the top level by their place (from 1) in the design's
// list, so their ids, like the classes', do not depend on the selection.
std::unordered_map<const CSubsystem*, size_t> SubsystemNumbers(const CTavDoc& doc);

// Classes outside the exported part that an exported one inherits from or
// collaborates with, each once, in the order first met: the diagrams show
// them by name only, so that every arrow has both ends.
std::vector<const CClass*> StubClasses(const CExportScope& scope);

// A class's collaboration arrows: one per server (of the design's list)
// and contract number (-1 for none), in the order first met.
struct CUseArrow {
    const CClass* server;
    int32_t contract;
};
std::vector<CUseArrow> UseArrows(const CExportScope& scope, const CClass& c);

// Notes what a class diagram leaves out: the descriptions of what it
// shows (`diagram` names it in the note) and the hierarchy graphs.
void NoteClassDiagramLosses(const CExportScope& scope, CExportNotes& notes, const std::string& diagram);

// The UTF-8 of a Windows-1252 byte.
// An ASCII letter or digit, or one of `punctuation`: what a format's text
// writer may leave as it stands.
inline bool AsciiAlnumOr(char32_t cp, std::string_view punctuation)
{
    if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9'))
        return true;
    return cp < 0x80 && punctuation.find(char(cp)) != std::string_view::npos;
}

std::string Utf8OfAnsi(unsigned char b);
char32_t CodePointOfAnsi(unsigned char b);
void NoteControlCharacter(CExportNotes& notes);

// "any" and friends, with the collection prefix: the type texts of the model.
std::string TypeText(const CParameter& p);
std::string AttributeTypeText(const CAttribute& a);

// A protocol's parameter types between `open` and `close`, then its return
// type after `returns` when it has one; each type goes through `text`
// (the format's escaping, appending to `out`).
template <class Text>
void AppendSignature(std::string& out, const CProtocol& p, std::string_view open, std::string_view close,
                     std::string_view returns, Text text)
{
    out += open;
    bool first = true;
    for (const CParameter* t : p.GetParameters())
        if (t) {
            if (!first)
                out += ", ";
            first = false;
            text(TypeText(*t));
        }
    out += close;
    if (p.GetReturnType()) {
        out += returns;
        text(TypeText(*p.GetReturnType()));
    }
}

// A record text (Windows-1252) as UTF-8 for `encode`, which is called with
// each character's code point and its UTF-8 bytes. Line breaks (CR LF, CR
// or LF) call `lineBreak`; a TAB is a space; other control characters are
// left out and noted once.
template <class Encode, class LineBreak>
void ForEachChar(std::string_view text, CExportNotes& notes, Encode encode, LineBreak lineBreak)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\r' || b == '\n') {
            if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lineBreak();
            continue;
        }
        const unsigned char shown = b == '\t' ? ' ' : b;
        const char32_t cp = CodePointOfAnsi(shown);
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
            NoteControlCharacter(notes);
            continue;
        }
        encode(cp, Utf8OfAnsi(shown));
    }
}
