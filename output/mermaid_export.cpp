/*
 * Turns the exported part of a design into a Mermaid class diagram. Classes are declared first,
 * inside nested namespaces or flat, followed by name-only stubs for outside classes; members,
 * relations and notes come after and refer to them by the scope's ids. A set of declared classes
 * lets the passes overlap without declaring one twice. Label text is escaped into numeric codes by
 * a function that the Markdown export's graph blocks share. A diagram past Mermaid's default
 * limits is still written whole, with a note.
 */
#include "output/mermaid_export.h"

#include <algorithm>
#include <unordered_map>

#include "output/export_text.h"

namespace {

// Punctuation the class grammar and the label renderer leave alone.
bool PlainInMermaid(char32_t cp)
{
    // The renderer reads "\u00B6\u00DF" as the end of an entity code it made
    // itself: both are written as codes, so the pair never stands in the text.
    return AsciiAlnumOr(cp, " ,.'!?/=_@^") || (cp >= 0xA0 && cp != 0xB6 && cp != 0xDF);
}

// The depth of nesting shown by indentation; deeper ones are not indented
// further, so a deep tree does not grow the text by its square.
constexpr size_t kMaxIndent = 16;

// Even depth 0 is indented, as statements stand under the "classDiagram" line: depth 0 gives 2
// spaces, depth 3 gives 8, and 16 or more gives 34.
void Indent(std::string& out, size_t depth) { out.append(2 * (1 + std::min(depth, kMaxIndent)), ' '); }

// Good for one Write(), which moves the text out. It keeps references to the scope, options and
// notes, which must outlive it. Subsystem numbers are worked out from the whole document, not from
// the exported part.
class CMermaidWriter {
public:
    CMermaidWriter(const CExportScope& scope, const CExportOptions& options, CExportNotes& notes)
        : m_scope(scope), m_options(options), m_notes(notes), m_subsystemNumber(SubsystemNumbers(scope.Doc()))
    {
    }

    std::string Write()
    {
        m_out.reserve(256 * (m_scope.Classes().size() + 1));
        m_out += "classDiagram\n";
        if (m_options.flat) {
            for (const CClass* c : m_scope.Classes())
                Declare(*c, 0);
            // The first entry is the exported root, which gets no namespace in either form, so the
            // note is due only when a subsystem below it holds an exported class. The size test
            // also keeps begin() + 1 valid for an empty list.
            if (m_scope.Subsystems().size() > 1 &&
                std::any_of(m_scope.Subsystems().begin() + 1, m_scope.Subsystems().end(),
                            [&](const auto& at) { return m_scope.HoldsSelected(at.subsystem); }))
                m_notes.Once("flat", "Subsystems were left out (--flat).");
        } else {
            WriteNamespaces();
        }
        // Stubs are declared before the relations that point at them. Mermaid would otherwise
        // create the class at its first mention and show the bare id instead of the name.
        m_stubs = StubClasses(m_scope);
        for (const CClass* c : m_stubs)
            Declare(*c, 0);
        if (!m_stubs.empty())
            m_notes.Once("stubs", "Classes outside the exported part that it inherits from or uses are shown by "
                                  "name only.");
        for (const CClass* c : m_scope.Classes())
            WriteMembers(*c);
        for (const CClass* c : m_scope.Classes())
            WriteRelations(*c);
        for (const CClass* c : m_scope.Classes())
            WriteNote(*c);
        if (m_declared.empty())
            m_out += "  note \"No classes\"\n";  // a diagram of no statement is a syntax error
        NoteClassDiagramLosses(m_scope, m_notes, "a Mermaid class diagram");
        // Measured once everything is written, as the notes on classes add to the length too. The
        // text is not shortened.
        if (m_out.size() > kMermaidMaxTextSize)
            m_notes.Add("The diagram is " + std::to_string(m_out.size()) + " characters long, past the " +
                        std::to_string(kMermaidMaxTextSize) +
                        " Mermaid renders by default; export a part of it with --subsystem NAME.");
        if (m_edges > kMermaidMaxEdges)
            m_notes.Add("The diagram has " + std::to_string(m_edges) + " links, past the " +
                        std::to_string(kMermaidMaxEdges) +
                        " Mermaid renders by default; export a part of it with --subsystem NAME.");
        return std::move(m_out);
    }

private:
    const CExportScope& m_scope;
    const CExportOptions& m_options;
    CExportNotes& m_notes;
    std::string m_out;
    std::unordered_map<const CSubsystem*, size_t> m_subsystemNumber;
    std::vector<const CClass*> m_stubs;
    std::unordered_set<const CClass*> m_declared;
    // Counts inheritance and use lines together, since Mermaid's limit is on all links of a
    // diagram.
    size_t m_edges = 0;

    void Text(std::string_view s, std::string_view lineBreak = " ") { AppendMermaidText(m_out, s, m_notes, lineBreak); }

    void Label(const std::string& name)
    {
        if (name.empty())
            m_out += "#160;";  // an empty label is a syntax error
        else
            Text(name);
    }

    // The first call for a class decides where it stands; later calls do nothing. That lets
    // WriteNamespaces() end with a plain pass over all classes to catch those it has not placed.
    void Declare(const CClass& c, size_t depth)
    {
        if (!m_declared.insert(&c).second)
            return;
        Indent(m_out, depth);
        m_out += "class " + m_scope.Id(&c) + "[\"";
        Label(c.GetName());
        m_out += "\"]\n";
    }

    void WriteNamespaces()
    {
        // The tree from the exported root: a namespace for every subsystem
        // below it that holds an exported class, the root's own classes
        // outside any.
        COpenBlocks open;  // the namespaces still open
        // Has to run before a namespace is opened, so that blocks at the same depth or deeper are
        // ended first. For depths 1, 2, 2 the third entry must end the second block but stay
        // inside the first.
        auto closeTo = [&](size_t depth) { open.CloseTo(depth, m_out, Indent); };
        for (const auto& at : m_scope.Subsystems()) {
            if (at.depth == 0 || !m_scope.HoldsSelected(at.subsystem))
                continue;
            closeTo(at.depth);
            // Indent() already adds one level, so a namespace at depth 1 starts after 2 spaces and
            // the classes in it, declared with depth 1, after 4.
            Indent(m_out, at.depth - 1);
            m_out += "namespace N" + std::to_string(m_subsystemNumber[at.subsystem]) + "[\"";
            Label(at.subsystem->GetName());
            m_out += "\"] {\n";
            open.Open(at.depth);
            for (const CClass* c : at.subsystem->GetClasses())
                if (m_scope.Selected(c))
                    Declare(*c, at.depth);
        }
        // Everything must be closed before the last loop, or the root's own classes would fall
        // inside the namespace written last.
        closeTo(0);
        for (const CClass* c : m_scope.Classes())
            Declare(*c, 0);  // the root's own, and any whose subsystem is off the tree
    }

    // Starts a member statement; the caller adds the text and the line end. Members are written
    // one by one as "id : text", so they need no braces around them.
    void Member(const CClass& c)
    {
        Indent(m_out, 0);
        m_out += m_scope.Id(&c) + " : ";
    }

    // Mermaid takes a member with parentheses for a method. Text() writes a parenthesis from an
    // attribute as a code such as "#40;", so it stays an attribute, while the signature of a
    // protocol gets real ones.
    void WriteMembers(const CClass& c)
    {
        if (c.IsAbstract()) {
            Indent(m_out, 0);
            m_out += "<<abstract>> " + m_scope.Id(&c) + "\n";
        }
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r)
                for (const CAttribute* a : r->GetAttributes())
                    if (a) {
                        Member(c);
                        Text(AttributeTypeText(*a));
                        m_out += ' ';
                        Text(a->GetName());
                        m_out += '\n';
                    }
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r)
                for (const CProtocol* p : r->GetProtocols())
                    if (p) {
                        Member(c);
                        if (p->GetName().empty())
                            m_out += "#160;";
                        else
                            Text(p->GetName());
                        AppendSignature(m_out, *p, "(", ")", " ", [&](const std::string& t) { Text(t); });
                        m_out += '\n';
                    }
    }

    void WriteRelations(const CClass& c)
    {
        // The arrowhead belongs at the superclass, which therefore stands on the left. Writing
        // from the subclass's side gives one line per pair; a superclass whose number in the scope
        // is 0 is left out.
        for (const CClass* s : c.GetSuperclasses())
            if (s && m_scope.Number(s)) {
                Indent(m_out, 0);
                m_out += m_scope.Id(s) + " <|-- " + m_scope.Id(&c) + "\n";
                ++m_edges;
            }
        for (const CUseArrow& u : UseArrows(m_scope, c)) {
            Indent(m_out, 0);
            m_out += m_scope.Id(&c) + " ..> " + m_scope.Id(u.server);
            // A negative number means that the use names no contract, and the arrow then has no
            // label.
            if (u.contract >= 0)
                m_out += " : " + std::to_string(u.contract);
            m_out += '\n';
            ++m_edges;
        }
    }

    // Puts a class's contracts with their responsibilities, then its private responsibilities,
    // into one note. The note is a single quoted string on one line, so entries are joined with
    // <br>, and a quotation mark in a name becomes "#34;" and cannot end it early.
    void WriteNote(const CClass& c)
    {
        bool any = false;
        // Called before each contract and before the private heading: the first call opens the
        // note, later ones break the line. The closing quotation mark depends on the same flag, so
        // a class with nothing to tell gets no note.
        auto start = [&] {
            if (!any) {
                Indent(m_out, 0);
                m_out += "note for " + m_scope.Id(&c) + " \"";
                any = true;
            } else {
                m_out += "<br>";
            }
        };
        for (const CContract* k : c.GetContracts()) {
            if (!k)
                continue;
            start();
            m_out += std::to_string(k->Number()) + ". ";
            Text(k->GetName());
            for (const CResponsibility* r : k->GetResponsibilities())
                if (r) {
                    m_out += "<br>\xE2\x80\xA2 ";  // a bullet
                    Text(r->GetName());
                }
        }
        bool privateHeading = false;
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r && !r->GetContract()) {
                if (!privateHeading) {
                    start();
                    m_out += "Private responsibilities";
                    privateHeading = true;
                }
                m_out += "<br>\xE2\x80\xA2 ";
                Text(r->GetName());
            }
        if (any)
            m_out += "\"\n";
    }
};

}  // namespace

// Characters outside the plain set become decimal codes, so "a:b" is written "a#58;b". The "#"
// itself is coded as "#35;", which keeps a name that looks like a code from being decoded. Callers
// choose the line break: a space in the class diagram, <br> in the flowchart nodes.
void AppendMermaidText(std::string& out, std::string_view text, CExportNotes& notes, std::string_view lineBreak)
{
    // The last character of the text, not of the output, so the test below works although both
    // characters are written as codes: the pair gives "#182;#8288;#223;".
    char32_t previous = 0;
    ForEachChar(
        text, notes,
        [&](char32_t cp, const std::string& utf8) {
            // The renderer turns a pilcrow and a sharp s standing together
            // into ";" even after decoding their codes; an invisible word
            // joiner keeps them apart.
            if (previous == 0xB6 && cp == 0xDF)
                out += "#8288;";
            previous = cp;
            if (PlainInMermaid(cp)) {
                out += utf8;
            } else {
                out += '#';
                out += std::to_string(static_cast<uint32_t>(cp));
                out += ';';
            }
        },
        [&] {
            out += lineBreak;
            // The line break already stands between the two characters, so no joiner is needed
            // across it.
            previous = 0;
        });
}

// Unlike the Markdown export, nothing is refused for its size here; the writer reports it through
// the notes.
std::string MermaidText(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                        std::string& error)
{
    return ScopedExportText(doc, options, warnings, error, [&](const CExportScope& scope, CExportNotes& notes) {
        return CMermaidWriter(scope, options, notes).Write();
    });
}

CExportFormat MermaidExportFormat()
{
    CExportFormat f;
    f.name = "mermaid";
    f.menuText = "Mermaid Class Diagram";
    f.filter = "Mermaid (*.mmd)|*.mmd|All Files (*.*)|*.*||";
    f.extension = ".mmd";
    f.commandId = kExportMermaidCommandId;
    // Offers the flat form for this format, which Write() honours by declaring the classes without
    // namespaces.
    f.flatOption = true;
    f.write = WriteExportText(MermaidText);
    return f;
}
