/*
 * Turns the exported part of a design into one Markdown string. Anchors for the shown subsystems,
 * classes and graphs are made first, because the sections written afterwards link forwards and
 * backwards through one map from record to anchor; a record missing from that map appears as a
 * plain name. Names and descriptions outside the mermaid blocks pass through one escaper, which
 * the table rows rely on to stay on one line. The size is compared with the limit after each
 * class, and passing it unwinds by a private exception that the entry point turns into an error
 * text and an empty result.
 */
#include "output/markdown_export.h"

#include <algorithm>
#include <unordered_map>

#include "model/file_io.h"
#include "output/export_text.h"
#include "output/mermaid_export.h"

namespace {

// The four ranges are printable ASCII without the space, digits and letters, which fill the gaps
// between them. The set matters in both directions: Markdown takes a backslash as an escape only
// before these marks, and before any other character the backslash itself would show.
bool AsciiPunctuation(char32_t cp)
{
    return (cp >= 0x21 && cp <= 0x2F) || (cp >= 0x3A && cp <= 0x40) || (cp >= 0x5B && cp <= 0x60) ||
           (cp >= 0x7B && cp <= 0x7E);
}

// The file name wins over the document's own title once there is a path. Whichever is used loses
// what follows its last dot, so a title "bank.v2.tav" becomes "bank.v2".
std::string DocumentTitle(const CTavDoc& doc)
{
    std::string title = doc.GetPathName().empty() ? doc.GetTitle() : FileTitle(doc.GetPathName());
    const size_t dot = title.rfind('.');
    // A dot in the first place is kept, so ".tav" stays whole instead of being erased to an empty
    // title.
    if (dot != std::string::npos && dot > 0)
        title.erase(dot);
    return title.empty() ? "Design" : title;
}

// Carries no data: Classes() throws it and MarkdownTextWithLimit, which knows the limit, builds
// the message. It must not escape from there.
struct CMarkdownTooLarge {};

// Good for one document: Write() moves the text out and leaves the anchor maps filled. It keeps
// references to the scope and the notes, so both must outlive it.
class CMarkdownWriter {
public:
    CMarkdownWriter(const CExportScope& scope, CExportNotes& notes, size_t maxSize)
        : m_scope(scope), m_notes(notes), m_maxSize(maxSize)
    {
    }

    std::string Write()
    {
        // Must come before any section. Contents() tests m_subsystems, and Link() would find no
        // anchors and write bare names throughout.
        MakeAnchors();
        // A starting guess of one kilobyte per class, which spares early regrowth; the string
        // still grows past it when needed.
        m_out.reserve(1024 * (m_scope.Classes().size() + 1));
        m_out += "# ";
        Text(DocumentTitle(m_scope.Doc()));
        m_out += "\n\n";
        Contents();
        Subsystems();
        Classes();
        Graphs();
        ContractAppendix();
        return std::move(m_out);
    }

private:
    const CExportScope& m_scope;
    CExportNotes& m_notes;
    // In bytes. It is compared between classes, so m_out can pass it by up to one class section
    // before the export stops.
    size_t m_maxSize;
    std::string m_out;
    std::vector<const CSubsystem*> m_subsystems;  // shown, in tree order
    // Keyed by the record's address, whatever its type. Being in the map also means "has a section
    // of its own", which Link(), LinkList() and Subsystems() test, so nothing else may be entered.
    std::unordered_map<const void*, std::string> m_anchor;
    // Anchors already given out, each with the last number tried for it, so a repeated name
    // resumes counting there instead of at 2.
    std::unordered_map<std::string, size_t> m_taken;

    void Text(std::string_view s) { AppendMarkdownText(m_out, s, m_notes); }
    void Name(const std::string& s)
    {
        if (s.empty())
            m_out += "(no name)";
        else
            Text(s);
    }

    // Returns an anchor no earlier call has returned. For classes named "Order", "Order 2" and
    // "Order", the first two get "class-order" and "class-order-2"; the third raises the count to
    // 2, finds "class-order-2" taken and gets "class-order-3".
    std::string Anchor(std::string_view prefix, std::string_view name)
    {
        std::string base = MarkdownAnchorBase(prefix, name);
        size_t& count = m_taken[base];
        ++count;
        if (count == 1)
            return base;
        // "-2" could be another name's own anchor: count on until free.
        for (;;) {
            std::string candidate = base + "-" + std::to_string(count);
            if (!m_taken.count(candidate)) {
                m_taken[candidate] = 1;
                return candidate;
            }
            ++count;
        }
    }

    void MakeAnchors()
    {
        // These ids are written as literals by the section methods and by Contents(), so they are
        // entered before any record can claim one. A renamed section must be changed in all three
        // places.
        for (const char* fixed : {"subsystems", "classes", "hierarchy-graphs", "contracts"})
            m_taken[fixed] = 1;
        // A top-level subsystem gets no section, and when the scope has a graph, neither does one
        // that holds no selected class. The order of these loops and of the scope's lists decides
        // which of two equal names gets the number, so reordering them would change anchors that
        // outside links may use.
        for (const auto& at : m_scope.Subsystems())
            if (!at.subsystem->IsTopLevel() && (!m_scope.Graph() || m_scope.HoldsSelected(at.subsystem))) {
                m_subsystems.push_back(at.subsystem);
                m_anchor[at.subsystem] = Anchor("subsystem-", at.subsystem->GetName());
            }
        for (const CClass* c : m_scope.Classes())
            m_anchor[c] = Anchor("class-", c->GetName());
        for (const CHDiagram* g : m_scope.Graphs())
            m_anchor[g] = Anchor("graph-", g->GetTitle());
    }

    // The record must have been entered by MakeAnchors(). The lookup with [] would otherwise add
    // an empty anchor, and later links to that record would lead to a bare "#". The anchor needs
    // no escaping, being made of lower-case letters, digits and dashes.
    void AnchorLine(const void* record)
    {
        m_out += "<a id=\"" + m_anchor[record] + "\"></a>\n\n";
    }

    // A link to a record the document has a section for, else its name.
    template <class T>
    void Link(const T* record, const std::string& name)
    {
        // Uses find() because a lookup must not add the record: its presence alone would make
        // later calls treat it as having a section.
        auto it = m_anchor.find(record);
        if (it == m_anchor.end()) {
            Name(name);
            return;
        }
        m_out += '[';
        Name(name);
        m_out += "](#" + it->second + ")";
    }

    // With `subsystemsOnly`, entries that have no section are dropped; without it they are kept as
    // plain names, so a superclass outside the exported part is still mentioned. `first` also
    // tells whether anything was written, so a list of nothing but nulls gives "none".
    template <class T>
    void LinkList(const CRecordList<T>& list, bool subsystemsOnly = false)
    {
        bool first = true;
        for (const T* p : list) {
            if (!p || (subsystemsOnly && !m_anchor.count(p)))
                continue;
            if (!first)
                m_out += ", ";
            first = false;
            Link(p, p->GetName());
        }
        if (first)
            m_out += "none";
    }

    // The conditions here mirror those of the sections: Subsystems() and Graphs() write nothing
    // when they have no entries, while the other two headings are written regardless. Change both
    // sides together, or a link here will lead nowhere.
    void Contents()
    {
        m_out += "Contents: ";
        if (!m_subsystems.empty())
            m_out += "[Subsystems](#subsystems) \xC2\xB7 ";
        m_out += "[Classes](#classes)";
        if (!m_scope.Graphs().empty())
            m_out += " \xC2\xB7 [Hierarchy graphs](#hierarchy-graphs)";
        m_out += " \xC2\xB7 [Contracts](#contracts)\n\n";
    }

    void Description(const std::string& text)
    {
        if (text.empty())
            return;
        m_out += "Description: ";
        Text(text);
        m_out += "\n\n";
    }

    // Walks the scope's full list instead of m_subsystems, because the table of offered contracts
    // needs each entry's position and depth.
    void Subsystems()
    {
        if (m_subsystems.empty())
            return;
        m_out += "<a id=\"subsystems\"></a>\n\n## Subsystems\n\n";
        const auto& order = m_scope.Subsystems();
        for (size_t i = 0; i < order.size(); ++i) {
            const CSubsystem* s = order[i].subsystem;
            // Entries without a section are passed over here, yet they keep their place in the
            // list for the depth run below.
            if (!m_anchor.count(s))
                continue;
            AnchorLine(s);
            m_out += "### Subsystem: ";
            Name(s->GetName());
            m_out += "\n\n- Inside: ";
            if (!s->GetParent() || s->GetParent()->IsTopLevel())
                m_out += "the top level";
            else
                Link(s->GetParent(), s->GetParent()->GetName());
            m_out += "\n- Subsystems: ";
            LinkList(s->GetSubsystems(), true);
            m_out += "\n- Classes: ";
            bool first = true;
            for (const CClass* c : s->GetClasses())
                if (m_scope.Selected(c)) {
                    if (!first)
                        m_out += ", ";
                    first = false;
                    Link(c, c->GetName());
                }
            if (first)
                m_out += "none";
            m_out += "\n\n";
            Description(s->GetDescription());
            // The contracts that classes outside it use, from it and the
            // subsystems below it (the run of deeper entries after it).
            bool heading = false;
            // Relies on the list being in tree order, parents before children. With depths 1, 2,
            // 3, 2, 1 and i at the first, the run takes four entries and stops at the last, whose
            // depth is not greater than 1; `j == i` admits the subsystem itself. Classes that are
            // not selected count too and appear as plain names. A contract with clients outside
            // both a nested subsystem and its parent is listed under each.
            for (size_t j = i; j < order.size() && (j == i || order[j].depth > order[i].depth); ++j)
                for (const CClass* c : order[j].subsystem->GetClasses())
                    if (c)
                        for (const CContract* k : c->GetContracts())
                            if (k && !k->GetClients().IsEmpty() && !k->AllClientsInside(s)) {
                                if (!heading)
                                    m_out += "| Contract offered | Server |\n|---|---|\n";
                                heading = true;
                                m_out += "| " + std::to_string(k->Number()) + "\\. ";
                                Name(k->GetName());
                                m_out += " | ";
                                Link(c, c->GetName());
                                m_out += " |\n";
                            }
            if (heading)
                m_out += '\n';
        }
    }

    // A collaboration: its server's link, and its contract's number.
    void Collaborator(const CCollaboration& k)
    {
        // The server is dereferenced unchecked, so callers must skip a collaboration without one,
        // as Collaborators() and the protocol table do.
        Link(k.GetServer(), k.GetServer()->GetName());
        if (k.GetContract())
            m_out += " (" + std::to_string(k.GetContract()->Number()) + ")";
    }

    // Unlike LinkList(), an empty list writes nothing and leaves the table cell blank.
    void Collaborators(const CRecordList<CCollaboration>& list)
    {
        bool first = true;
        for (const CCollaboration* k : list) {
            if (!k || !k->GetServer())
                continue;
            if (!first)
                m_out += ", ";
            first = false;
            Collaborator(*k);
        }
    }

    // `contract` must be finished Markdown, since it is written as it stands: either a
    // ContractLabel() or the literal "*private*". The row has to stay on one line, which is why
    // the description is joined with <br>.
    void ResponsibilityRow(std::string_view contract, const CResponsibility& r)
    {
        m_out += "| ";
        m_out += contract;
        m_out += " | ";
        Name(r.GetName());
        if (!r.GetDescription().empty()) {
            m_out += "<br>";
            Text(r.GetDescription());
        }
        m_out += " | ";
        Collaborators(r.GetCollaborations());
        m_out += " |\n";
    }

    // The result is already escaped, for example "3\. Keep balance", so callers append it
    // directly. Passing it through Text() would escape the backslash and make it visible.
    std::string ContractLabel(const CContract& k)
    {
        std::string label = std::to_string(k.Number()) + "\\. ";
        AppendMarkdownText(label, k.GetName().empty() ? std::string_view("(no name)") : k.GetName(), m_notes);
        return label;
    }

    // Ancestors, nearest first, each once; iterative, for deep chains.
    static std::vector<const CClass*> Ancestors(const CClass& c)
    {
        std::vector<const CClass*> out;
        // Starting with the class itself means a loop among superclasses ends, and a class is not
        // listed as its own ancestor. If D inherits from B and C, which both inherit from A, the
        // result is B, C, A.
        std::unordered_set<const CClass*> seen{&c};
        std::vector<const CClass*> todo{&c};
        for (size_t i = 0; i < todo.size(); ++i)
            for (const CClass* s : todo[i]->GetSuperclasses())
                if (s && seen.insert(s).second) {
                    out.push_back(s);
                    todo.push_back(s);
                }
        return out;
    }

    void Classes()
    {
        m_out += "<a id=\"classes\"></a>\n\n## Classes\n\n";
        if (m_scope.Classes().empty())
            m_out += "None.\n\n";
        for (const CClass* c : m_scope.Classes()) {
            Class(*c);
            // Inherited rows can grow with the square of a chain's length: 1000 classes in one
            // line of inheritance, with one contract each, give 499,500 of them. Checking inside
            // the loop stops the growth early instead of measuring it at the end.
            if (m_out.size() > m_maxSize)
                throw CMarkdownTooLarge();
        }
    }

    // Writes the heading and links, then up to three tables: contracts, attributes and protocols.
    // A table's heading waits for its first row, so a class without such records shows no empty
    // table.
    void Class(const CClass& c)
    {
        AnchorLine(&c);
        m_out += "### Class: ";
        Name(c.GetName());
        m_out += c.IsAbstract() ? " *(abstract)*\n\n" : "\n\n";
        m_out += "- Subsystem: ";
        if (!c.GetSubsystem() || c.GetSubsystem()->IsTopLevel())
            m_out += "the top level";
        else
            Link(c.GetSubsystem(), c.GetSubsystem()->GetName());
        m_out += "\n- Superclasses: ";
        LinkList(c.GetSuperclasses());
        m_out += "\n- Subclasses: ";
        LinkList(c.GetSubclasses());
        m_out += "\n\n";
        Description(c.GetDescription());

        bool table = false;
        // Called before each row of the first table. The three loops below share it, so whichever
        // finds the first row writes the heading, and the blank line after the table depends on
        // the same flag.
        auto header = [&] {
            if (!table)
                m_out += "| Contract | Responsibility | Collaborators |\n|---|---|---|\n";
            table = true;
        };
        for (const CContract* k : c.GetContracts()) {
            if (!k)
                continue;
            header();
            std::string label = ContractLabel(*k);
            // Without a row of its own, a contract that has no responsibilities yet would be
            // missing from the table.
            if (k->GetResponsibilities().IsEmpty())
                m_out += "| " + label + " |  |  |\n";
            for (const CResponsibility* r : k->GetResponsibilities())
                if (r)
                    ResponsibilityRow(label, *r);
        }
        // An inherited contract gets one row naming its ancestor, without its responsibilities.
        // Ancestors outside the exported part are included, and Link() then writes just their
        // names.
        for (const CClass* a : Ancestors(c))
            for (const CContract* k : a->GetContracts())
                if (k) {
                    header();
                    m_out += "| " + ContractLabel(*k) + " | *inherited from ";
                    Link(a, a->GetName());
                    m_out += "* |  |\n";
                }
        // A responsibility that belongs to no contract is private. Those with a contract were
        // written by the first loop, so the test also prevents double rows.
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r && !r->GetContract()) {
                header();
                ResponsibilityRow("*private*", *r);
            }
        if (table)
            m_out += '\n';

        // Attributes hang on responsibilities, not on the class, so they are gathered by walking
        // those; the third column tells which one each came from.
        bool attributes = false;
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r)
                for (const CAttribute* a : r->GetAttributes())
                    if (a) {
                        if (!attributes)
                            m_out += "| Attribute | Type | Responsibility | Description |\n|---|---|---|---|\n";
                        attributes = true;
                        m_out += "| ";
                        Name(a->GetName());
                        m_out += " | ";
                        Text(AttributeTypeText(*a));
                        m_out += " | ";
                        Name(r->GetName());
                        m_out += " | ";
                        Text(a->GetDescription());
                        m_out += " |\n";
                    }
        if (attributes)
            m_out += '\n';

        bool protocols = false;
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r)
                for (const CProtocol* p : r->GetProtocols())
                    if (p) {
                        if (!protocols)
                            m_out += "| Protocol | Responsibility | Uses | Description |\n|---|---|---|---|\n";
                        protocols = true;
                        m_out += "| ";
                        Name(p->GetName());
                        // The parentheses are handed over already escaped, while the lambda
                        // escapes the texts it is given. Text() writes to m_out, so the first
                        // argument has to be m_out as well, or the pieces of the signature would
                        // land in different strings.
                        AppendSignature(m_out, *p, "\\(", "\\)", " returns ", [&](const std::string& t) { Text(t); });
                        m_out += " | ";
                        Name(r->GetName());
                        m_out += " | ";
                        // Only the collaborations its responsibility still has.
                        bool firstUse = true;
                        for (const CCollaboration* k : p->GetCollaborations())
                            if (k && k->GetServer() && r->GetCollaborations().Contains(k)) {
                                if (!firstUse)
                                    m_out += ", ";
                                firstUse = false;
                                Collaborator(*k);
                            }
                        m_out += " | ";
                        Text(p->GetDescription());
                        m_out += " |\n";
                    }
        if (protocols)
            m_out += '\n';
    }

    void Graphs()
    {
        if (m_scope.Graphs().empty())
            return;
        m_out += "<a id=\"hierarchy-graphs\"></a>\n\n## Hierarchy graphs\n\n";
        for (const CHDiagram* g : m_scope.Graphs()) {
            AnchorLine(g);
            m_out += "### Graph: ";
            Name(g->GetTitle());
            m_out += "\n\n- Root: ";
            if (g->GetRootClass())
                Link(g->GetRootClass(), g->GetRootClass()->GetName());
            else
                m_out += "none";
            m_out += "\n\n";
            GraphBlock(*g);
        }
    }

    // Builds the block in a string of its own so that its size can be held against Mermaid's limit
    // apart from the rest of the document. Node names G1, G2 and so on are numbered afresh in each
    // block.
    void GraphBlock(const CHDiagram& g)
    {
        const std::vector<const CClass*> classes = GraphClasses(g);
        std::unordered_map<const CClass*, size_t> index;
        // The size is read before the insertion, so numbering starts at 1. A class met twice keeps
        // its first number, because emplace leaves an existing entry alone.
        for (const CClass* c : classes)
            index.emplace(c, index.size() + 1);
        std::string block = "```mermaid\nflowchart TD\n  classDef abstract font-style:italic\n";
        for (const CClass* c : classes) {
            block += "  G" + std::to_string(index[c]) + "[\"";
            // The code stands for a no-break space, which gives an unnamed class a visible box.
            if (c->GetName().empty())
                block += "#160;";
            else
                AppendMermaidText(block, c->GetName(), m_notes, "<br>");
            block += c->IsAbstract() ? "\"]:::abstract\n" : "\"]\n";
        }
        size_t edges = 0;
        // Links are written from the superclass's side only, so an inheritance is not drawn once
        // from each end. A subclass that is not in this graph is skipped, as it has no node to
        // link to.
        for (const CClass* c : classes)
            for (const CClass* sub : c->GetSubclasses())
                if (sub && index.count(sub)) {
                    block += "  G" + std::to_string(index[c]) + " --- G" + std::to_string(index[sub]) + "\n";
                    ++edges;
                }
        block += "```\n\n";
        // Passing a limit adds a note and nothing more: the block is still written in full, since
        // the limits are defaults that a renderer can be set to raise.
        if (block.size() > kMermaidMaxTextSize || edges > kMermaidMaxEdges)
            m_notes.Once("graph size", "A hierarchy graph's mermaid block is past what Mermaid renders by default (" +
                                           std::to_string(kMermaidMaxTextSize) + " characters, " +
                                           std::to_string(kMermaidMaxEdges) +
                                           " links); export a part with --graph NAME or --subsystem NAME.");
        m_out += block;
    }

    // Lists the contracts of the exported classes with their clients. Clients are not cut down to
    // the exported part; one outside it appears as a plain name.
    void ContractAppendix()
    {
        m_out += "<a id=\"contracts\"></a>\n\n## Contracts\n\n";
        bool any = false;
        for (const CClass* c : m_scope.Classes())
            for (const CContract* k : c->GetContracts()) {
                if (!k)
                    continue;
                if (!any)
                    m_out += "| No. | Contract | Server | Clients | Description |\n|---|---|---|---|---|\n";
                any = true;
                m_out += "| " + std::to_string(k->Number()) + " | ";
                Name(k->GetName());
                m_out += " | ";
                Link(c, c->GetName());
                m_out += " | ";
                // Each client is a collaboration, so the class is reached through its
                // responsibility, and a gap anywhere on that path skips it. Two responsibilities
                // of one class that use the same contract give that class once, in the place where
                // it was first met.
                std::vector<const CClass*> clients;
                for (const CCollaboration* client : k->GetClients()) {
                    const CResponsibility* r = client ? client->GetResponsibility() : nullptr;
                    const CClass* cc = r ? r->GetClass() : nullptr;
                    if (cc && std::find(clients.begin(), clients.end(), cc) == clients.end())
                        clients.push_back(cc);
                }
                for (size_t i = 0; i < clients.size(); ++i) {
                    if (i)
                        m_out += ", ";
                    Link(clients[i], clients[i]->GetName());
                }
                m_out += " | ";
                Text(k->GetDescription());
                m_out += " |\n";
            }
        m_out += any ? "\n" : "None.\n";
    }
};

}  // namespace

// Escapes without looking at context, so "a|b*" becomes "a\|b\*" even where a mark would have been
// harmless. Text outside ASCII is copied unchanged.
void AppendMarkdownText(std::string& out, std::string_view text, CExportNotes& notes)
{
    ForEachChar(
        text, notes,
        [&](char32_t cp, const std::string& utf8) {
            if (AsciiPunctuation(cp))
                out += '\\';
            out += utf8;
        },
        [&] { out += "<br>"; });
}

// Works on bytes, so a UTF-8 letter outside ASCII counts as part of a run and becomes a dash.
// "class-" with "Order Item (new)" gives "class-order-item-new": the space and bracket share one
// dash, and the last one is trimmed.
std::string MarkdownAnchorBase(std::string_view prefix, std::string_view name)
{
    std::string anchor(prefix);
    // A prefix that ends in a dash counts as a run already begun, so a name starting with
    // punctuation does not give two dashes in a row.
    bool dash = !anchor.empty() && anchor.back() == '-';
    const size_t start = anchor.size();
    for (char ch : name) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
            anchor += ch;
            dash = false;
        } else if (b >= 'A' && b <= 'Z') {
            anchor += static_cast<char>(b - 'A' + 'a');
            dash = false;
        } else if (!dash) {
            anchor += '-';
            dash = true;
        }
    }
    while (anchor.size() > start && anchor.back() == '-')
        anchor.pop_back();
    // The name had no ASCII letter or digit. "class-" then shrinks to "class", and Anchor()
    // numbers further such names; with an empty prefix "x" stands in, so the anchor is never
    // empty.
    if (anchor.size() == start) {
        if (!anchor.empty() && anchor.back() == '-')
            anchor.pop_back();
        if (anchor.empty())
            anchor = "x";
    }
    return anchor;
}

// The limit is a parameter so that a caller can set one other than kMaxMarkdownSize.
std::string MarkdownTextWithLimit(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                                  std::string& error, size_t maxSize)
{
    return ScopedExportText(doc, options, warnings, error, [&](const CExportScope& scope, CExportNotes& notes) {
        try {
            return CMarkdownWriter(scope, notes, maxSize).Write();
        } catch (const CMarkdownTooLarge&) {
            // The unfinished text is destroyed with the writer, so the caller gets the reason and
            // no partial document. The shift turns bytes into megabytes: 268435456 gives 256.
            error = "the Markdown document would pass " + std::to_string(maxSize >> 20) +
                    " MB (every class repeats the contracts of all its ancestors); export a part with --subsystem NAME";
            return std::string();
        }
    });
}

std::string MarkdownText(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                         std::string& error)
{
    return MarkdownTextWithLimit(doc, options, warnings, error, kMaxMarkdownSize);
}

CExportFormat MarkdownExportFormat()
{
    // The filter is a list of shown text and pattern pairs divided by "|" and closed by "||".
    // `flatOption` is not set here, as the Markdown writer takes no options and has no flat form.
    CExportFormat f;
    f.name = "markdown";
    f.menuText = "Markdown Document";
    f.filter = "Markdown (*.md)|*.md|All Files (*.*)|*.*||";
    f.extension = ".md";
    f.commandId = kExportMarkdownCommandId;
    f.write = WriteExportText(MarkdownText);
    return f;
}
