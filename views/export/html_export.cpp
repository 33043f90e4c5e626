/*
 * Builds a design as one HTML string, with style, script and pictures inside it. BuildHtmlDocument
 * selects the records and hands them to a CHtmlWriter, whose constructor first draws the cards and
 * graphs into one list of pictures and then gives each record an anchor. Write then appends the
 * index, the sections, the contracts table and the script in that order, fetching pictures by
 * their computed place in the list. Anchors have to exist before writing starts, since the index
 * and many sections link to records that come later on the page.
 */
#include "views/export/html_export.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "model/classes.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/graphs.h"
#include "model/protocols.h"
#include "model/responsibilities.h"
#include "platform/codepage.h"
#include "platform/dc.h"
#include "views/cards/card_drawing.h"
#include "views/export/design_pictures.h"
#include "views/export/export_names.h"
#include "views/export/export_scope.h"
#include "views/export/parallel_pictures.h"

namespace {

// The script hides entries through the hidden attribute, so [hidden] is set with !important: no
// other display rule here can bring a filtered entry back, on paper either. In print the filter
// bar and the contents list go away and each h2 that is left starts a new page.
constexpr const char* kStyle = R"(
body{font-family:Arial,Helvetica,sans-serif;margin:0 2em 2em;color:#000;background:#fff;line-height:1.35}
header{position:sticky;top:0;background:#fff;padding:.6em 0;border-bottom:1px solid #bbb;z-index:1}
h1{margin:.2em 0;font-size:1.5em}
h2{margin-top:1.6em;border-bottom:2px solid #444}
h3{margin:.2em 0}
article{border-top:1px solid #ccc;padding:.6em 0 1em}
.kind{font-weight:normal;color:#555}
.description{white-space:pre-wrap}
table{border-collapse:collapse;margin:.4em 0}
th,td{border:1px solid #bbb;padding:.15em .5em;text-align:left;vertical-align:top}
th{background:#eee}
.cards{display:flex;flex-wrap:wrap;gap:1em;margin-top:.6em}
.cards svg,.graph svg{max-width:100%;height:auto;border:0}
.graph-picture{overflow:auto}
nav ul{columns:14em;padding-left:1.2em}
#filter{font-size:1em;padding:.2em .4em;width:18em}
[hidden]{display:none!important}
@media print{
 header{position:static;border:0}
 #filter-bar,nav{display:none}
 article{break-inside:avoid-page}
 h2{break-before:page}
 a{color:inherit;text-decoration:none}
 .graph-picture{overflow:visible}
}
)";

// Narrows the classes (their sections and index lines) to the names that
// hold the filter's text, ignoring case.
constexpr const char* kScript = R"(
(function(){
var box=document.getElementById('filter'),shown=document.getElementById('shown');
var classes=document.querySelectorAll('article.class'),lines=document.querySelectorAll('#class-index li');
function hit(e,q){return !q||e.getAttribute('data-name').toLowerCase().indexOf(q)>=0;}
function apply(){
 var q=box.value.trim().toLowerCase(),n=0;
 classes.forEach(function(a){var h=hit(a,q);a.hidden=!h;if(h)n++;});
 lines.forEach(function(l){l.hidden=!hit(l,q);});
 shown.textContent=n+' of '+classes.length+' classes';
}
// A link may carry a filter: page.html#filter=Account
var m=/^#filter=(.*)$/.exec(location.hash);if(m)box.value=decodeURIComponent(m[1]);
box.addEventListener('input',apply);apply();
})();
)";

// Writes one page into `out`. It keeps references to all four constructor arguments, so they must
// outlive it, and Write appends, so a second call would add the whole page again.
class CHtmlWriter {
public:
    CHtmlWriter(const CTavDoc& doc, const CPictureExportScope& scope, std::string& out, CExportWarnings& warnings)
        : m_doc(doc), m_scope(scope), m_out(out), m_warnings(warnings)
    {
        DrawPictures();
        // One set of names serves all three kinds: a subsystem and a class both called Bank become
        // "subsystem-Bank" and "class-Bank-2". SafeFileName limits the characters, so the ids need
        // no escaping in attributes.
        CUniqueNames ids;
        for (const CSubsystem* s : scope.subsystems)
            m_ids[s] = "subsystem-" + ids.Take(s->GetName());
        for (const CClass* c : scope.classes)
            m_ids[c] = "class-" + ids.Take(c->GetName());
        for (const CHDiagram* g : scope.graphs)
            m_ids[g] = "graph-" + ids.Take(g->GetTitle());
    }

    void Write()
    {
        // A rough size per class or subsystem, to spare regrowing the string; it is no limit.
        m_out.reserve(m_out.size() + 16000 * (m_scope.classes.size() + m_scope.subsystems.size() + 1));
        const QByteArray title = DesignTitle().toHtmlEscaped().toUtf8();
        Put("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
        Put(title);
        Put("</title>\n<style>");
        Put(kStyle);
        Put("</style>\n</head>\n<body>\n<header>\n<h1>Design: ");
        Put(title);
        Put("</h1>\n<div id=\"filter-bar\"><label>Filter classes: <input id=\"filter\" type=\"search\" "
            "autocomplete=\"off\" placeholder=\"part of a class name\"></label> <span id=\"shown\"></span></div>\n"
            "</header>\n");
        WriteIndex();
        if (!m_scope.subsystems.empty()) {
            Put("<section id=\"subsystems\">\n<h2>Subsystems</h2>\n");
            for (size_t i = 0; i < m_scope.subsystems.size(); ++i)
                WriteSubsystem(*m_scope.subsystems[i], i);
            Put("</section>\n");
        }
        Put("<section id=\"classes\">\n<h2>Classes</h2>\n");
        // A class's front picture lies behind the two of each subsystem and of each earlier class:
        // with 3 subsystems, class 1 (counted from 0) starts at 2 * (3 + 1) = 8. This must match
        // the layout DrawPictures fills.
        for (size_t i = 0; i < m_scope.classes.size(); ++i)
            WriteClass(*m_scope.classes[i], 2 * (m_scope.subsystems.size() + i));
        Put("</section>\n");
        if (!m_scope.graphs.empty()) {
            Put("<section id=\"graphs\">\n<h2>Hierarchy graphs</h2>\n");
            // Graphs have one picture each, so only the cards before them count double: with 3
            // subsystems and 4 classes, graph 1 is picture 2 * (3 + 4) + 1 = 15.
            for (size_t i = 0; i < m_scope.graphs.size(); ++i)
                WriteGraph(*m_scope.graphs[i], 2 * (m_scope.subsystems.size() + m_scope.classes.size()) + i);
            Put("</section>\n");
        }
        WriteContracts();
        // At the end of the body, so that the filter box, articles and index lines the script
        // looks up exist when it runs.
        Put("<script>");
        Put(kScript);
        Put("</script>\n</body>\n</html>\n");
    }

private:
    const CTavDoc& m_doc;
    const CPictureExportScope& m_scope;
    std::string& m_out;
    CExportWarnings& m_warnings;
    // Anchors by record address. This also decides what Link can link to: a record outside the
    // scope has no entry.
    std::unordered_map<const void*, std::string> m_ids;
    // Every picture, drawn before the page is written: two per subsystem,
    // then two per class, then one per graph, in the scope's order.
    std::vector<QByteArray> m_pictures;
    // One flag per graph. It is char rather than bool because a vector of bool packs its flags
    // into shared bytes, while different threads may write neighbouring entries.
    std::vector<char> m_tooLarge;

    // Fills m_pictures by index. Both vectors get their full size before the jobs start, so each
    // job writes only its own elements and needs no lock, and no element moves meanwhile.
    void DrawPictures()
    {
        const size_t subsystems = m_scope.subsystems.size(), classes = m_scope.classes.size();
        m_pictures.resize(2 * (subsystems + classes) + m_scope.graphs.size());
        m_tooLarge.assign(m_scope.graphs.size(), 0);
        ForEachPicture(m_pictures.size(), [&](size_t i) {
            // Cards start at even places, front then back, so an odd index is a back. With 3
            // subsystems and 4 classes, picture 9 is the back of class (9 - 6) / 2 = 1. Graphs
            // ignore this flag.
            const bool back = i % 2 == 1;
            if (i < 2 * subsystems) {
                const CSubsystem& s = *m_scope.subsystems[i / 2];
                const QString name = FromAnsi(s.GetName());
                m_pictures[i] = DesignPictures::SubsystemCardSvg(m_doc, s, back, back ? name + " (back)" : name);
            } else if (i < 2 * (subsystems + classes)) {
                const CClass& c = *m_scope.classes[(i - 2 * subsystems) / 2];
                const QString name = FromAnsi(c.GetName());
                m_pictures[i] = DesignPictures::ClassCardSvg(m_doc, c, back, back ? name + " (back)" : name);
            } else {
                const size_t k = i - 2 * (subsystems + classes);
                const CHDiagram& g = *m_scope.graphs[k];
                bool large = false;
                m_pictures[i] = DesignPictures::GraphSvg(m_doc, g, FromAnsi(g.GetTitle()), &large);
                m_tooLarge[k] = large;
            }
        });
        // Looked at only after all jobs are done, so the shared warnings are touched by one
        // thread, and one warning covers however many graphs are too large.
        if (std::find(m_tooLarge.begin(), m_tooLarge.end(), 1) != m_tooLarge.end())
            m_warnings.push_back("a hierarchy graph too large even for an SVG picture shows only a note saying so");
    }

    void Put(const char* s) { m_out += s; }
    void Put(const std::string& s) { m_out += s; }
    void Put(const QByteArray& s) { m_out.append(s.constData(), size_t(s.size())); }
    // A record text: the design's Windows-1252 bytes as UTF-8, escaped.
    void Text(const std::string& s) { Put(CSvgDC::XmlSafe(FromAnsi(s)).toHtmlEscaped().toUtf8()); }
    void Number(int n) { m_out += std::to_string(n); }

    // The design's name as the program shows it: its title (UTF-8, as the
    // program keeps it) or its file's name, without the extension.
    QString DesignTitle() const
    {
        QString name = QString::fromStdString(m_doc.GetTitle());
        if (name.isEmpty() && !m_doc.GetPathName().empty())
            name = QString::fromLocal8Bit(FileTitle(m_doc.GetPathName()));
        // Applies to a stored title as well as to a file name: "Bank.tav" gives "Bank". The size
        // test leaves a name that is just ".tav" alone, as cutting it would leave nothing. The
        // result is not yet escaped for HTML; Write does that.
        if (name.endsWith(QStringLiteral(".tav"), Qt::CaseInsensitive) && name.size() > 4)
            name.chop(4);
        return name.isEmpty() ? QStringLiteral("Untitled") : CSvgDC::XmlSafe(name);
    }

    // A link to the record when the page holds it, else its name alone.
    void Link(const void* record, const std::string& name)
    {
        // A null record has no entry either, so a collaboration without a server shows its text
        // unlinked.
        auto it = m_ids.find(record);
        if (it == m_ids.end()) {
            Text(name);
            return;
        }
        Put("<a href=\"#" + it->second + "\">");
        Text(name);
        Put("</a>");
    }

    template <class List>
    void Links(const List& records)
    {
        // Set by the first non-null record, so a list of nothing but nulls reads "none" just like
        // an empty one, and commas stand only between names that were written.
        bool any = false;
        for (const auto* r : records) {
            if (!r)
                continue;
            if (any)
                Put(", ");
            any = true;
            Link(r, r->GetName());
        }
        if (!any)
            Put("none");
    }

    // Line breaks in the text go out as they are; the pre-wrap style of the description class is
    // what makes them show.
    void Description(const std::string& text)
    {
        if (text.empty())
            return;
        Put("<p class=\"description\">");
        Text(text);
        Put("</p>\n");
    }

    void Cards(const QByteArray& front, const QByteArray& back)
    {
        Put("<div class=\"cards\">\n");
        Put(DesignPictures::InlineSvg(front));
        Put(DesignPictures::InlineSvg(back));
        Put("</div>\n");
    }

    void WriteIndex()
    {
        Put("<nav>\n<h2>Contents</h2>\n");
        if (!m_scope.subsystems.empty()) {
            Put("<h3>Subsystems</h3>\n<ul>\n");
            for (const CSubsystem* s : m_scope.subsystems) {
                Put("<li>");
                Link(s, s->GetName());
                Put("</li>\n");
            }
            Put("</ul>\n");
        }
        Put("<h3>Classes</h3>\n<ul id=\"class-index\">\n");
        for (const CClass* c : m_scope.classes) {
            // The script matches on data-name both here and on the class articles, so both must
            // carry it. Text escapes double quotes too, so a name can't end the attribute early.
            Put("<li data-name=\"");
            Text(c->GetName());
            Put("\">");
            Link(c, c->GetName());
            Put("</li>\n");
        }
        Put("</ul>\n");
        if (!m_scope.graphs.empty()) {
            Put("<h3>Hierarchy graphs</h3>\n<ul>\n");
            for (const CHDiagram* g : m_scope.graphs) {
                Put("<li>");
                Link(g, g->GetTitle());
                Put("</li>\n");
            }
            Put("</ul>\n");
        }
        // The same test guards WriteContracts, so the link is written only when its target section
        // is.
        if (HasContracts())
            Put("<p><a href=\"#contracts\">Every contract</a></p>\n");
        Put("</nav>\n");
    }

    // `index` is the subsystem's place in the scope, unlike the argument of WriteClass and
    // WriteGraph, which is a place in m_pictures. Subsystems come first there, so doubling the
    // index is enough.
    void WriteSubsystem(const CSubsystem& s, size_t index)
    {
        Put("<article class=\"subsystem\" id=\"" + m_ids[&s] + "\">\n<h3><span class=\"kind\">Subsystem:</span> ");
        Text(s.GetName());
        Put("</h3>\n");
        // The top level has no section, so a subsystem directly below it gets no "Inside" line.
        // When the export is limited to one subsystem, its parent lies outside the scope and Link
        // writes the bare name.
        if (s.GetParent() && s.GetParent() != m_doc.GetTopLevel()) {
            Put("<p>Inside: ");
            Link(s.GetParent(), s.GetParent()->GetName());
            Put("</p>\n");
        }
        if (!s.GetSubsystems().IsEmpty()) {
            Put("<p>Subsystems: ");
            Links(s.GetSubsystems());
            Put("</p>\n");
        }
        Put("<p>Classes: ");
        Links(s.GetClasses());
        Put("</p>\n");
        Description(s.GetDescription());
        const auto offered = CardDrawing::OfferedContracts(s);
        if (!offered.empty()) {
            Put("<table>\n<tr><th>Contract</th><th>Server</th></tr>\n");
            for (const auto& o : offered) {
                Put("<tr><td>");
                Number(o.contract->Number());
                Put(". ");
                Text(o.contract->GetName());
                Put("</td><td>");
                Link(o.server, o.server->GetName());
                Put("</td></tr>\n");
            }
            Put("</table>\n");
        }
        Cards(m_pictures[2 * index], m_pictures[2 * index + 1]);
        Put("</article>\n");
    }

    // Unlike Links, this writes nothing when there are no collaborators, leaving the table cell
    // empty. ServerText supplies the name, so the server pointer itself is not followed here.
    void Collaborators(const CResponsibility& r)
    {
        bool any = false;
        for (const CCollaboration* k : r.GetCollaborations()) {
            if (!k)
                continue;
            if (any)
                Put(", ");
            any = true;
            Link(k->GetServer(), k->ServerText());
        }
    }

    // One row of a class's table. `k` is null for a responsibility under no contract; the first
    // cell then stays empty but is still written, which keeps the three columns aligned.
    void ResponsibilityRow(const CResponsibility& r, const CContract* k)
    {
        Put("<tr><td>");
        if (k) {
            Number(k->Number());
            Put(". ");
            Text(k->GetName());
        }
        Put("</td><td>");
        Text(r.GetName());
        if (!r.GetDescription().empty()) {
            Put("<div class=\"description\">");
            Text(r.GetDescription());
            Put("</div>");
        }
        Put("</td><td>");
        Collaborators(r);
        Put("</td></tr>\n");
    }

    // Every contract of the classes shown: who offers it, what it is for and
    // who uses it.
    bool HasContracts() const
    {
        for (const CClass* c : m_scope.classes)
            if (!c->GetContracts().IsEmpty())
                return true;
        return false;
    }

    void WriteContracts()
    {
        if (!HasContracts())
            return;
        Put("<section id=\"contracts\">\n<h2>Contracts</h2>\n<table>\n"
            "<tr><th>Contract</th><th>Server</th><th>Description</th><th>Clients</th></tr>\n");
        for (const CClass* c : m_scope.classes)
            for (const CContract* k : c->GetContracts()) {
                if (!k)
                    continue;
                Put("<tr><td>");
                Number(k->Number());
                Put(". ");
                Text(k->GetName());
                Put("</td><td>");
                Link(c, c->GetName());
                Put("</td><td class=\"description\">");
                Text(k->GetDescription());
                Put("</td><td>");
                bool first = true;
                // A client is a collaboration, followed through its responsibility to the class
                // that uses the contract; one with either link missing is passed over. There is
                // one entry per collaboration, so a class with two of them is named twice.
                for (const CCollaboration* client : k->GetClients()) {
                    const CResponsibility* r = client ? client->GetResponsibility() : nullptr;
                    const CClass* user = r ? r->GetClass() : nullptr;
                    if (!user)
                        continue;
                    if (!first)
                        Put(", ");
                    first = false;
                    Link(user, user->GetName());
                }
                Put("</td></tr>\n");
            }
        Put("</table>\n</section>\n");
    }

    void WriteClass(const CClass& c, size_t picture)
    {
        Put("<article class=\"class\" id=\"" + m_ids[&c] + "\" data-name=\"");
        Text(c.GetName());
        Put("\">\n<h3><span class=\"kind\">Class:</span> ");
        Text(c.GetName());
        Put(c.IsAbstract() ? " <span class=\"kind\">(Abstract)</span></h3>\n"
                           : " <span class=\"kind\">(Concrete)</span></h3>\n");
        if (c.GetSubsystem() && c.GetSubsystem() != m_doc.GetTopLevel()) {
            Put("<p>Subsystem: ");
            Link(c.GetSubsystem(), c.GetSubsystem()->GetName());
            Put("</p>\n");
        }
        Put("<p>Superclasses: ");
        Links(c.GetSuperclasses());
        Put("</p>\n<p>Subclasses: ");
        Links(c.GetSubclasses());
        Put("</p>\n");
        Description(c.GetDescription());

        if (!c.GetContracts().IsEmpty() || !c.GetResponsibilities().IsEmpty()) {
            Put("<table>\n<tr><th>Contract</th><th>Responsibility</th><th>Collaborators</th></tr>\n");
            for (const CContract* k : c.GetContracts()) {
                if (!k)
                    continue;
                // A contract with no responsibilities would get no row from the loop below, so it
                // gets one here with two empty cells.
                if (k->GetResponsibilities().IsEmpty()) {
                    Put("<tr><td>");
                    Number(k->Number());
                    Put(". ");
                    Text(k->GetName());
                    Put("</td><td></td><td></td></tr>\n");
                }
                for (const CResponsibility* r : k->GetResponsibilities())
                    if (r)
                        ResponsibilityRow(*r, k);
            }
            // The test skips those that belong to a contract, which the loop above reaches through
            // the contract itself.
            for (const CResponsibility* r : c.GetResponsibilities())
                if (r && !r->GetContract())
                    ResponsibilityRow(*r, nullptr);
            Put("</table>\n");
        }
        // Attributes and protocols hang on the responsibilities, so a first pass finds out whether
        // there are any; without it a class with none would show a heading over an empty list.
        bool attributes = false, protocols = false;
        for (const CResponsibility* r : c.GetResponsibilities())
            if (r) {
                attributes = attributes || !r->GetAttributes().IsEmpty();
                protocols = protocols || !r->GetProtocols().IsEmpty();
            }
        if (attributes) {
            Put("<p>Attributes:</p>\n<ul>\n");
            for (const CResponsibility* r : c.GetResponsibilities())
                if (r)
                    for (const CAttribute* a : r->GetAttributes())
                        if (a) {
                            Put("<li>");
                            Text(a->DisplayText());
                            Put("</li>\n");
                        }
            Put("</ul>\n");
        }
        if (protocols) {
            Put("<p>Protocols:</p>\n<ul>\n");
            for (const CResponsibility* r : c.GetResponsibilities())
                if (r)
                    for (const CProtocol* p : r->GetProtocols())
                        if (p) {
                            Put("<li><code>");
                            Text(p->SignatureText());
                            Put("</code></li>\n");
                        }
            Put("</ul>\n");
        }
        Cards(m_pictures[picture], m_pictures[picture + 1]);
        Put("</article>\n");
    }

    void WriteGraph(const CHDiagram& g, size_t picture)
    {
        Put("<article class=\"graph\" id=\"" + m_ids[&g] + "\">\n<h3><span class=\"kind\">Graph:</span> ");
        Text(g.GetTitle());
        Put("</h3>\n");
        if (g.GetRootClass()) {
            Put("<p>Root: ");
            Link(g.GetRootClass(), g.GetRootClass()->GetName());
            Put("</p>\n");
        }
        Put("<div class=\"graph-picture\">\n");
        Put(DesignPictures::InlineSvg(m_pictures[picture]));
        Put("</div>\n</article>\n");
    }
};

}  // namespace

bool BuildHtmlDocument(const CTavDoc& doc, const CExportOptions& options, std::string& html,
                       CExportWarnings& warnings, std::string& error)
{
    CPictureExportScope scope;
    if (!SelectExportScope(doc, options, scope, error))
        return false;
    // Cleared only once the scope is known, so a failed call leaves the caller's string as it was;
    // `warnings` is only added to.
    html.clear();
    CHtmlWriter(doc, scope, html, warnings).Write();
    return true;
}
