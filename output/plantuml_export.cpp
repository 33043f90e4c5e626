/*
 * Turns the selected part of a design into PlantUML text. CPlantUmlWriter builds one string in a
 * fixed order: nested packages with their classes, then the classes no package took, then bare
 * stubs for classes outside the selection, and last the relations, which refer to the aliases
 * declared before. These passes share a set of declared classes, so a class met twice is written
 * once, where it was met first. Record text goes through AppendPlantUmlText, which codes what
 * PlantUML could read as syntax.
 */
#include "output/plantuml_export.h"

#include <algorithm>
#include <unordered_map>

#include "output/export_text.h"

namespace {

// Indentation stops growing here: depth 20 still gets 32 spaces, so deep trees do not swell the
// text.
constexpr size_t kMaxIndent = 16;
// PlantUML 1.2020 builds a name for each package that doubles in length
// with every level it is nested in: 40 levels take it gigabytes.
constexpr size_t kMaxPackageDepth = 8;

void Indent(std::string& out, size_t depth) { out.append(2 * std::min(depth, kMaxIndent), ' '); }

// Writes one diagram. It keeps references to the scope and the notes, so both must outlive it, and
// it is good for one Write: afterwards m_declared stays filled and m_out has been moved away.
class CPlantUmlWriter {
public:
    CPlantUmlWriter(const CExportScope& scope, CExportNotes& notes)
        : m_scope(scope), m_notes(notes), m_subsystemNumber(SubsystemNumbers(scope.Doc()))
    {
    }

    std::string Write()
    {
        // Just a size hint, 320 bytes a class; the extra one covers the fixed lines when no class
        // is selected.
        m_out.reserve(320 * (m_scope.Classes().size() + 1));
        // Dots in names are no package paths; classes without members
        // show no empty compartments.
        m_out += "@startuml\nset namespaceSeparator none\nhide empty members\n";
        // Packages go first because Declare keeps the first place a class is met; the loop after
        // this adds those left over at the top level.
        WritePackages();
        for (const CClass* c : m_scope.Classes())
            Declare(*c, 0);
        // Stubs have to come before the relations: PlantUML makes up a class for an alias it does
        // not know and would label it with the alias instead of the name.
        m_stubs = StubClasses(m_scope);
        for (const CClass* c : m_stubs)
            Declare(*c, 0);
        if (!m_stubs.empty())
            m_notes.Once("stubs", "Classes outside the exported part that it inherits from or uses are shown by "
                                  "name only.");
        for (const CClass* c : m_scope.Classes())
            WriteRelations(*c);
        m_out += "@enduml\n";
        NoteClassDiagramLosses(m_scope, m_notes, "the class diagram");
        return std::move(m_out);
    }

private:
    const CExportScope& m_scope;
    CExportNotes& m_notes;
    std::string m_out;
    std::unordered_map<const CSubsystem*, size_t> m_subsystemNumber;
    std::vector<const CClass*> m_stubs;
    std::unordered_set<const CClass*> m_declared;

    void Text(std::string_view s) { AppendPlantUmlText(m_out, s, m_notes); }
    // An empty name becomes a no-break space, so the label or member line it stands in still has
    // content.
    void Name(const std::string& s)
    {
        if (s.empty())
            m_out += "&#160;";
        else
            Text(s);
    }

    void WritePackages()
    {
        COpenBlocks open;  // the packages still open
        auto closeTo = [&](size_t depth) { open.CloseTo(depth, m_out, Indent); };
        std::vector<const CSubsystem*> path;  // the subsystems above the current one
        for (const auto& at : m_scope.Subsystems()) {
            // Relies on the list giving a parent before its children: cutting the path to this
            // depth leaves the ancestors, and path[i] is the one at depth i.
            path.resize(at.depth);
            path.push_back(at.subsystem);
            // A depth 0 subsystem gets no package of its own; Write declares its classes at the
            // top level.
            if (at.depth == 0 || !m_scope.HoldsSelected(at.subsystem))
                continue;
            size_t depth = at.depth;
            if (depth > kMaxPackageDepth) {
                // Deeper ones become packages one level below the deepest,
                // named by their path from it, when they hold classes.
                if (std::none_of(at.subsystem->GetClasses().begin(), at.subsystem->GetClasses().end(),
                                 [&](const CClass* c) { return m_scope.Selected(c); }))
                    continue;
                m_notes.Once("depth", "Subsystems nested more than " + std::to_string(kMaxPackageDepth) +
                                          " deep are drawn one level below, named by their path: PlantUML's time "
                                          "doubles with each level of packages.");
                // Depths 9 and 14 both open at 9, so closeTo ends the one before and they stand
                // side by side instead of nesting further.
                depth = kMaxPackageDepth + 1;
            }
            closeTo(depth);
            Indent(m_out, depth - 1);
            m_out += "package \"";
            if (at.depth > kMaxPackageDepth) {
                // The nearest few only, so a deep tree's names stay short.
                size_t from = kMaxPackageDepth + 1;
                // At depth 12 the label names path[9] to path[11] and then the subsystem itself.
                // At depth 14 five ancestors would be too many, so it starts with an ellipsis and
                // names path[11] to path[13].
                if (at.depth - from > 3) {
                    from = at.depth - 3;
                    m_out += "&#8230; / ";
                }
                for (size_t i = from; i < at.depth; ++i) {
                    Name(path[i]->GetName());
                    m_out += " / ";
                }
            }
            Name(at.subsystem->GetName());
            // The alias is built from the number, not the name, so packages with equal names stay
            // apart.
            m_out += "\" as P" + std::to_string(m_subsystemNumber[at.subsystem]) + " {\n";
            open.Open(depth);
            for (const CClass* c : at.subsystem->GetClasses())
                if (m_scope.Selected(c))
                    Declare(*c, depth);
        }
        // Packages open at depth 1 at the least, so this ends those still open.
        closeTo(1);
    }

    // Writes a class at its first call and does nothing at later ones, which lets Write offer the
    // same class from several passes.
    void Declare(const CClass& c, size_t depth)
    {
        if (!m_declared.insert(&c).second)
            return;
        Indent(m_out, depth);
        m_out += c.IsAbstract() ? "abstract class \"" : "class \"";
        Name(c.GetName());
        m_out += "\" as " + m_scope.Id(&c);
        // A class outside the selection is a stub: its label and alias without a body.
        if (!m_scope.Selected(&c)) {
            m_out += '\n';
            return;
        }
        m_out += " {\n";
        Body(c, depth + 1);
        Indent(m_out, depth);
        m_out += "}\n";
    }

    void Line(size_t depth, std::string_view kind) { Indent(m_out, depth), m_out += kind; }

    // Fills the class box from top to bottom: contracts, private responsibilities, attributes,
    // protocols. `any` tells whether something stands above, so a separator is drawn between parts
    // but not at the top of the box. Null entries are skipped throughout.
    void Body(const CClass& c, size_t depth)
    {
        bool any = false;
        for (const CContract* k : c.GetContracts()) {
            if (!k)
                continue;
            Line(depth, ".. " + std::to_string(k->Number()) + " ");
            Text(k->GetName());
            m_out += " ..\n";
            for (const CResponsibility* r : k->GetResponsibilities())
                if (r) {
                    // The {field} mark is needed because parentheses stay plain in names: PlantUML
                    // would otherwise take a line such as "Load (fast)" for a method and move it.
                    Line(depth, "{field} ");
                    Name(r->GetName());
                    m_out += '\n';
                }
            any = true;
        }
        bool privateHeading = false;
        // Responsibilities with a contract were listed under it above; just the ones without are
        // left for this compartment.
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r && !r->GetContract()) {
                if (!privateHeading)
                    Line(depth, ".. Private responsibilities ..\n");
                privateHeading = any = true;
                Line(depth, "{field} ");
                Name(r->GetName());
                m_out += '\n';
            }
        bool attributes = false;
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r)
                for (const CAttribute* a : r->GetAttributes())
                    if (a) {
                        // Attributes are gathered from the responsibilities with and without a
                        // contract, and the line is drawn once, before the first. A class with
                        // attributes alone gets none.
                        if (!attributes && any)
                            Line(depth, "--\n");
                        attributes = any = true;
                        Line(depth, "{field} ");
                        Text(AttributeTypeText(*a));
                        m_out += ' ';
                        Name(a->GetName());
                        m_out += '\n';
                    }
        bool protocols = false;
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r)
                for (const CProtocol* p : r->GetProtocols())
                    if (p) {
                        if (!protocols && any)
                            Line(depth, "--\n");
                        protocols = any = true;
                        // {method} keeps the line among the methods whatever its text looks like.
                        Line(depth, "{method} ");
                        Name(p->GetName());
                        AppendSignature(m_out, *p, "(", ")", " : ", [&](const std::string& t) { Text(t); });
                        m_out += '\n';
                    }
    }

    void WriteRelations(const CClass& c)
    {
        // The superclass stands on the left: "C1 <|-- C2" makes C2 inherit from C1. One whose
        // number is 0 gets no arrow.
        for (const CClass* s : c.GetSuperclasses())
            if (s && m_scope.Number(s))
                m_out += m_scope.Id(s) + " <|-- " + m_scope.Id(&c) + "\n";
        for (const CUseArrow& u : UseArrows(m_scope, c)) {
            m_out += m_scope.Id(&c) + " ..> " + m_scope.Id(u.server);
            // A negative contract means the arrow has no label; 0 is printed like other numbers.
            if (u.contract >= 0)
                m_out += " : " + std::to_string(u.contract);
            m_out += '\n';
        }
    }
};

// Characters that may stand as they are; the rest are coded, apart from the backslash and dollar
// sign, which the caller handles first. Adding one here needs a check that PlantUML gives it no
// meaning.
bool PlainInPlantUml(char32_t cp) { return AsciiAlnumOr(cp, " ,:()?."); }

}  // namespace

void AppendPlantUmlText(std::string& out, std::string_view text, CExportNotes& notes)
{
    // ".." is a compartment line: a dot right after a plain one is coded.
    bool afterDot = false;
    // Three dots come out as ".&#46;.": the second is coded and clears afterDot, so the third may
    // be plain again. No two plain dots ever touch within one text.
    ForEachChar(
        text, notes,
        [&](char32_t cp, const std::string& utf8) {
            if (cp == '\\') {
                // A lone backslash starts a line break before an n and joins
                // the next line at the end of one. PlantUML 1.2020 fails on
                // the codes of a backslash and a dollar sign (it hands them to
                // a regular expression replacement), so these two are written
                // the way it reads them literally: a doubled backslash, a
                // plain dollar sign.
                out += "\\\\";
                afterDot = false;
            } else if (cp == '$' || (PlainInPlantUml(cp) && !(cp == '.' && afterDot))) {
                out += utf8;
                afterDot = cp == '.';
            } else {
                // The code is the decimal code point, so U+00E9 becomes "&#233;" and the output
                // stays ASCII.
                out += "&#";
                out += std::to_string(static_cast<uint32_t>(cp));
                out += ';';
                afterDot = false;
            }
        },
        [&] {
            out += ' ';
            afterDot = false;
        });
}

std::string PlantUmlText(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                         std::string& error)
{
    // The writer is a temporary inside the callback, so its references to the scope and the notes
    // do not outlast the call.
    return ScopedExportText(doc, options, warnings, error, [](const CExportScope& scope, CExportNotes& notes) {
        return CPlantUmlWriter(scope, notes).Write();
    });
}

CExportFormat PlantUmlExportFormat()
{
    CExportFormat f;
    f.name = "plantuml";
    f.menuText = "PlantUML Class Diagram";
    f.filter = "PlantUML (*.puml)|*.puml|All Files (*.*)|*.*||";
    f.extension = ".puml";
    f.commandId = kExportPlantUmlCommandId;
    f.write = WriteExportText(PlantUmlText);
    return f;
}
