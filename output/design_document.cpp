/*
 * Turns a design into one RTF text: a section per subsystem that has a parent, a section per
 * class, then an appendix of contracts. The file entry point prunes the protocols' collaboration
 * lists, has the writer build the whole text in memory, and only then passes it on to be written.
 * The writer first builds an index of the subsystem tree, which decides which contracts a
 * subsystem offers and under what name a server is shown. Texts from the design go through one
 * escaping routine, while markup is appended as it stands. A size limit, checked between pieces of
 * the output, ends the writing with an exception.
 */
#include "output/design_document.h"

#include <algorithm>
#include <new>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/file_io.h"

namespace {

using namespace std::string_view_literals;

// The header: the texts of strings 2000, 2002 to 2018 and 2001.
constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\r\n"
    "{\\stylesheet\r\n"
    "{\\fs24\\sbasedon222\\snext0 Normal;}\r\n"
    "{\\s15\\fs24\\tqr\\tx8640\\sbasedon0\\snext15 Class;}\r\n"
    "{\\s16\\fs24\\sbasedon0\\snext16 Superclasses;}\r\n"
    "{\\s17\\fs24\\sbasedon0\\snext17 Subclasses;}\r\n"
    "{\\s18\\fs24\\li432\\sbasedon0\\snext18 Responsibility;}\r\n"
    "{\\s19\\fs24\\li1296\\sbasedon0\\snext19 Uses;}\r\n"
    "{\\s20\\fs24\\li864\\sbasedon0\\snext20 Protocol;}\r\n"
    "{\\s21\\fs24\\li864\\sbasedon0\\snext21 Protocol Description;}\r\n"
    "{\\s22\\fs24\\li432\\sbasedon0\\snext22 Inherited Contract;}\r\n"
    "{\\s23\\fs24\\tx540\\sbasedon0\\snext23 Contract;}\r\n"
    "{\\s24\\fs24\\sbasedon0\\snext24 Subsystem;}\r\n"
    "{\\s25\\fs24\\li432\\sbasedon0\\snext25 Subsystem Server;}\r\n"
    "{\\s26\\fs24\\sbasedon0\\snext26 Description;}\r\n"
    "{\\s27\\fs24\\sbasedon0\\snext27 Section Title;}\r\n"
    "{\\s28\\fs24\\sbasedon0\\snext28 Classes;}\r\n"
    "{\\s29\\fs24\\li432\\sbasedon0\\snext29 Resp Description;}\r\n"
    "}\r\n";
// Closes the group opened by the first brace of the header, so it has to be the last thing
// written.
constexpr std::string_view kEnd = "}\r\n";

// Ends the paragraph and resets its formatting, so that indents and tab stops do not leak into the
// next one.
constexpr std::string_view kParPard = "\\par\\pard\r\n";
// Bold is switched on here without a group, so each use must be followed by kContractLineEnd,
// which switches it off again.
constexpr std::string_view kContractLine = "\\pard\\plain\\s23\\tx540\\b ";
constexpr std::string_view kContractLineEnd = "\\b0\\par\\pard\r\n";
constexpr std::string_view kClassContractsHeading = "\\pard\\plain\\s27{\\b Contracts}\\par\r\n";
// The subsystem sections' heading ends in a lone line feed; readers do not
// care and the established documents have it.
constexpr std::string_view kSubsystemContractsHeading = "\\pard\\plain\\s27{\\b Contracts}\\par\n";
constexpr std::string_view kDescription = "\\pard\\plain\\s26{\\b Description:} ";
constexpr std::string_view kUses = "\\pard\\plain\\s19\\li1296 uses ";
constexpr std::string_view kPage = "\\page\r\n";

// Where each subsystem stands in a depth-first walk of the tree (children in
// list order, a subsystem before its children), so that "lies in S or below"
// is a range test and the subsystems below S are a contiguous run.
class CSubsystemIndex {
public:
    // Numbers the subsystems first, then picks out the offering ones in the same order. The places
    // in m_offeringAt therefore ascend, which the binary searches in OfferingBelow depend on.
    explicit CSubsystemIndex(const CTavDoc& doc) : m_subsystemCount(doc.GetSubsystems().GetCount())
    {
        // Without a top-level subsystem the index stays empty, and the queries use their slower
        // paths for subsystems off the tree.
        if (doc.GetTopLevel())
            Walk(doc.GetTopLevel(), m_order, m_span);
        for (size_t i = 0; i < m_order.size(); ++i)
            if (HoldsUsedContract(*m_order[i])) {
                m_offering.push_back(m_order[i]);
                m_offeringAt.push_back(i);
            }
    }

    // True when subsystem t is s or lies below it.
    bool Inside(const CSubsystem* t, const CSubsystem* s) const
    {
        // Null lies inside nothing, so a client without a class or subsystem counts as outside
        // wherever it is asked about.
        if (!t || !s)
            return false;
        auto it = m_span.find(t), is = m_span.find(s);
        // If A holds B and C, and B holds D, the walk is A, B, D, C and B spans [1, 3). D at 2 is
        // inside B, C at 3 is not, and B at 1 is inside itself.
        if (it != m_span.end() && is != m_span.end())
            return is->second.first <= it->second.first && it->second.first < is->second.second;
        // Off the tree: follow the parent links, never further than there are subsystems.
        for (size_t steps = 0; t && steps <= m_subsystemCount; ++steps, t = t->GetParent())
            if (t == s)
                return true;
        // Reached when the parent chain ends without meeting s, or when the step bound stops a
        // chain that runs in a circle.
        return false;
    }

    bool ClassInside(const CClass* c, const CSubsystem* s) const
    {
        return c && Inside(c->GetSubsystem(), s);
    }

    // s and the subsystems below it that hold a contract with a client (the
    // only ones that can offer one), in walking order. A deep tree would
    // otherwise be walked once for each of its subsystems.
    std::span<const CSubsystem* const> OfferingBelow(const CSubsystem* s, std::vector<const CSubsystem*>& scratch) const
    {
        // The result points either into the index or into scratch, so the caller must keep scratch
        // alive and unchanged while using it.
        auto is = m_span.find(s);
        if (is != m_span.end()) {
            // Translates a range of walk places into a range of m_offering. With offering places
            // {1, 3} and a span of [1, 3), the searches give 0 and 1, so just the first entry is
            // returned.
            auto first = std::lower_bound(m_offeringAt.begin(), m_offeringAt.end(), is->second.first);
            auto last = std::lower_bound(first, m_offeringAt.end(), is->second.second);
            return std::span<const CSubsystem* const>(m_offering)
                .subspan(static_cast<size_t>(first - m_offeringAt.begin()), static_cast<size_t>(last - first));
        }
        // A subsystem off the tree is walked on demand. This run also holds subsystems without a
        // used contract, which is harmless because OfferedBy rejects contracts that have no
        // clients.
        scratch.clear();
        std::unordered_map<const CSubsystem*, std::pair<size_t, size_t>> span;
        Walk(s, scratch, span);
        return scratch;
    }

    size_t SubsystemCount() const { return m_subsystemCount; }

private:
    size_t m_subsystemCount;
    std::vector<const CSubsystem*> m_order;
    std::unordered_map<const CSubsystem*, std::pair<size_t, size_t>> m_span;  // [first, end) in m_order
    std::vector<const CSubsystem*> m_offering;
    std::vector<size_t> m_offeringAt;  // their places in m_order

    // Must not be stricter than OfferedBy: a subsystem left out here is not looked at when
    // contracts are listed. A contract without clients can be ignored because OfferedBy answers
    // false for it.
    static bool HoldsUsedContract(const CSubsystem& s)
    {
        for (const CClass* c : s.GetClasses())
            if (c)
                for (const CContract* k : c->GetContracts())
                    if (k && !k->GetClients().IsEmpty())
                        return true;
        return false;
    }

    // Without recursion: designs nest subsystems thousands deep.
    static void Walk(const CSubsystem* root, std::vector<const CSubsystem*>& order,
                     std::unordered_map<const CSubsystem*, std::pair<size_t, size_t>>& span)
    {
        // One open subsystem and the index of the child to look at next.
        struct Frame {
            const CSubsystem* s;
            size_t next;
        };
        std::vector<Frame> stack;
        auto enter = [&](const CSubsystem* s) {
            // The end is provisional until the subsystem is finished, but the entry already marks
            // it as visited, which is what the span lookup below tests.
            span[s] = {order.size(), order.size()};
            order.push_back(s);
            stack.push_back({s, 0});
        };
        enter(root);
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto& children = top.s->GetSubsystems();
            if (top.next < children.GetCount()) {
                // The index moves on before enter is called, because enter may reallocate the
                // stack and leave top dangling.
                const CSubsystem* child = children.GetAt(top.next++);
                if (child && !span.count(child))  // a damaged tree is walked once
                    enter(child);
            } else {
                // Everything appended since this subsystem was entered lies below it, so the
                // current length is the end of its range.
                span[top.s].second = order.size();
                stack.pop_back();
            }
        }
    }
};

// Writes one document by appending to the caller's string. It holds references to the design and
// that string, so both must outlive it, and the design must not change meanwhile because the index
// and the cached answers are not refreshed.
class CDocumentWriter {
public:
    CDocumentWriter(const CTavDoc& doc, std::string& out, size_t maxSize)
        : m_doc(doc), m_out(out), m_maxSize(maxSize), m_index(doc)
    {
    }

    void Write()
    {
        // Room for a typical document up front: growing an 8 MB text by
        // doubling copies it and touches fresh pages again and again, which
        // costs more than writing it. Pages reserved but never written cost
        // nothing.
        size_t records = m_doc.GetClasses().GetCount() + m_doc.GetSubsystems().GetCount() +
                         m_doc.GetContracts().GetCount();
        // Only sizes the reservation and has no effect on the text. A hundred records reserve the
        // header plus 51,200 bytes, and the estimate is capped by the size limit.
        for (const CResponsibility* r : m_doc.GetResponsibilities())
            if (r)
                records += 1 + r->GetCollaborations().GetCount() + r->GetProtocols().GetCount();
        m_out.reserve(m_out.size() + std::min(m_maxSize, kHeader.size() + 512 * records));
        Put(kHeader);
        // A subsystem without a parent gets no section of its own.
        for (const CSubsystem* s : m_doc.GetSubsystems())
            if (s && s->GetParent())
                WriteSubsystem(*s);
        for (const CClass* c : m_doc.GetClasses())
            if (c)
                WriteClass(*c);
        // The appendix follows the class order, and within a class its contract order, so entries
        // come in the same sequence as in the class sections.
        for (const CClass* c : m_doc.GetClasses())
            if (c)
                for (const CContract* k : c->GetContracts())
                    if (k)
                        WriteAppendixEntry(*k);
        Put(kEnd);
    }

private:
    const CTavDoc& m_doc;
    std::string& m_out;
    size_t m_maxSize;
    CSubsystemIndex m_index;
    // Whether a class or one of its ancestors has a contract: only such
    // superclasses are worth walking into for inherited contracts.
    std::unordered_map<const CClass*, bool> m_contractAbove;

    // Appends without escaping, so it is for markup and fixed words; names from the design must go
    // through Text, or a brace in one would unbalance the groups.
    void Put(std::string_view s) { m_out.append(s); }
    void Text(const std::string& s) { AppendRtfText(m_out, s); }
    void Number(int32_t n) { m_out += std::to_string(n); }
    // Called between pieces and not on each append, so the text can pass the limit by one piece
    // before this throws. What was in the string before the writer started counts too.
    void CheckSize() const
    {
        if (m_out.size() > m_maxSize)
            throw CDesignDocumentTooLarge();
    }

    template <class T>
    void NameList(const CRecordList<T>& list)
    {
        // The word stands in for an empty list, so its label is not left without a value.
        if (list.IsEmpty()) {
            Put("none");
            return;
        }
        bool first = true;
        for (const T* p : list) {
            if (!first)
                Put(", ");
            first = false;
            if (p)
                Text(p->GetName());
        }
    }

    void ContractLine(const CContract& k)
    {
        Put(kContractLine);
        Number(k.Number());
        Put(".\\tab ");
        Text(k.GetName());
        Put(kContractLineEnd);
    }

    // Returns a reference, so the empty text for a null class has to be a static that outlives the
    // call.
    static const std::string& ClassName(const CClass* c)
    {
        static const std::string none;
        return c ? c->GetName() : none;
    }

    // A contract is offered by s when some client's class lies outside s.
    bool OfferedBy(const CContract& k, const CSubsystem& s) const
    {
        // One outside client is enough. A client whose responsibility or class is missing counts
        // as outside, and a contract without clients is not offered.
        for (const CCollaboration* client : k.GetClients()) {
            const CResponsibility* r = client ? client->GetResponsibility() : nullptr;
            if (!m_index.ClassInside(r ? r->GetClass() : nullptr, &s))
                return true;
        }
        return false;
    }

    void WriteSubsystem(const CSubsystem& s)
    {
        Put("\\pard\\plain\\s24{\\b Subsystem:} ");
        Text(s.GetName());
        Put(kParPard);
        Put("\\pard\\plain\\s28{\\b Classes:} ");
        NameList(s.GetClasses());
        Put(kParPard);
        Put(kDescription);
        AppendRtfDescription(m_out, s.GetDescription());
        Put(kParPard);

        // Delays the heading until the first offered contract, so a subsystem that offers none
        // gets no empty heading.
        bool heading = false;
        std::vector<const CSubsystem*> scratch;
        // A contract is listed under each enclosing subsystem that its client is outside of. With
        // a server in D, D in B, and B and the client's subsystem C both in A, it appears under D
        // and B but not under A.
        for (const CSubsystem* t : m_index.OfferingBelow(&s, scratch)) {
            for (const CClass* c : t->GetClasses()) {
                if (!c)
                    continue;
                for (const CContract* k : c->GetContracts()) {
                    if (!k || !OfferedBy(*k, s))
                        continue;
                    if (!heading)
                        Put(kSubsystemContractsHeading);
                    heading = true;
                    ContractLine(*k);
                    Put("\\pard\\plain\\s25\\li432{\\b Server: }");
                    Text(ClassName(k->GetClass()));
                    Put(kParPard);
                }
            }
        }
        Put(kPage);
        CheckSize();
    }

    void WriteClass(const CClass& c)
    {
        Put("\\pard\\plain\\s15\\tqr\\tx8640{\\b Class:} ");
        Text(c.GetName());
        // The tab runs to the right-aligned stop set at the start of this paragraph, which puts
        // the word at the right margin.
        Put(c.IsAbstract() ? "\\tab (Abstract)\\par\r\n"sv : "\\tab (Concrete)\\par\r\n"sv);
        Put("\\pard\\plain\\s16{\\b Superclasses:} ");
        NameList(c.GetSuperclasses());
        Put(kParPard);
        Put("\\pard\\s17{\\b Subclasses:} ");
        NameList(c.GetSubclasses());
        Put(kParPard);
        Put(kDescription);
        AppendRtfDescription(m_out, c.GetDescription());
        Put(kParPard);

        // Shared with the inherited contracts: the flag is passed on below, so own and inherited
        // contracts stand under a single heading, whichever comes first.
        bool heading = false;
        for (const CContract* k : c.GetContracts()) {
            if (!k)
                continue;
            if (!heading)
                Put(kClassContractsHeading);
            heading = true;
            ContractLine(*k);
            for (const CResponsibility* r : k->GetResponsibilities())
                if (r)
                    WriteResponsibility(*r, false);
        }
        CheckSize();
        WriteInheritedContracts(c, heading);

        bool privateHeading = false;
        for (const CResponsibility* r : c.GetResponsibilities()) {
            // Responsibilities with a contract are left to the contract loop above; what remains
            // is private.
            if (!r || r->GetContract())
                continue;
            if (!privateHeading)
                Put("\\pard\\plain\\s27{\\b Private Responsibilities} \\par\\pard\r\n");
            privateHeading = true;
            WriteResponsibility(*r, true);
        }
        Put(kPage);
        CheckSize();
    }

    // Answers whether root or a class above it holds a contract. Each class finished on the way is
    // cached, so later calls do not walk it again.
    bool ContractAbove(const CClass* root)
    {
        if (auto it = m_contractAbove.find(root); it != m_contractAbove.end())
            return it->second;
        // Post-order over the superclass links without recursion; a class met
        // again while still open (an inheritance cycle) counts as nothing.
        struct Frame {
            const CClass* c;
            size_t next;
            // Starts as whether the class has contracts itself and picks up the answers of its
            // superclasses as they finish.
            bool any;
        };
        std::vector<Frame> stack;
        std::unordered_set<const CClass*> open;
        stack.push_back({root, 0, !root->GetContracts().IsEmpty()});
        open.insert(root);
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto& supers = top.c->GetSuperclasses();
            if (top.next < supers.GetCount()) {
                const CClass* q = supers.GetAt(top.next++);
                if (!q || open.count(q))
                    continue;
                if (auto it = m_contractAbove.find(q); it != m_contractAbove.end()) {
                    top.any = top.any || it->second;
                    continue;
                }
                open.insert(q);
                stack.push_back({q, 0, !q->GetContracts().IsEmpty()});
            } else {
                // Copied because popping the stack destroys the frame that top refers to.
                Frame done = top;
                stack.pop_back();
                open.erase(done.c);
                m_contractAbove[done.c] = done.any;
                // Hands the answer down to the subclass that was waiting for it.
                if (!stack.empty())
                    stack.back().any = stack.back().any || done.any;
            }
        }
        return m_contractAbove[root];
    }

    // For each superclass q in order: q's own inherited contracts first (so
    // the most distant ancestors lead), then q's contracts; once per path.
    void WriteInheritedContracts(const CClass& c, bool heading)
    {
        struct Frame {
            const CClass* c;
            size_t next;
        };
        // The class itself sits at the bottom as the starting point; its own contracts are already
        // written, so the loop ends when it is popped.
        std::vector<Frame> stack{{&c, 0}};
        while (!stack.empty()) {
            Frame& top = stack.back();
            const auto& supers = top.c->GetSuperclasses();
            if (top.next < supers.GetCount()) {
                // Superclasses are pushed before the class's own contracts are written. If C has
                // superclasses A and B, and both derive from R, the order is R, A, R, B, with R's
                // contracts written twice.
                const CClass* q = supers.GetAt(top.next++);
                // No path in an inheritance lattice is longer than there are
                // classes; a longer one goes round a cycle.
                if (q && stack.size() <= m_doc.GetClasses().GetCount() && ContractAbove(q))
                    stack.push_back({q, 0});
                continue;
            }
            const CClass* q = top.c;
            stack.pop_back();
            if (stack.empty())
                break;  // the class itself
            for (const CContract* k : q->GetContracts()) {
                if (!k)
                    continue;
                if (!heading)
                    Put(kClassContractsHeading);
                heading = true;
                ContractLine(*k);
                Put("\\pard\\plain\\s22\\li432 This contract is inherited from ");
                Text(q->GetName());
                Put(".\\par\\pard\r\n");
            }
            // The number of paths can double with each diamond stacked on another, ten of them
            // giving 1024, so the size is checked after each class and not just at the end.
            CheckSize();
        }
    }

    // A client elsewhere in the design sees the server through the outermost
    // subsystem around it that still does not hold the client.
    void CollaborationText(const CCollaboration& co)
    {
        const CContract* k = co.GetContract();
        // Without a contract there is no number to show, so the plain server class name is the
        // whole entry.
        if (!k) {
            Text(ClassName(co.GetServer()));
            return;
        }
        const CResponsibility* r = co.GetResponsibility();
        const CClass* client = r ? r->GetClass() : nullptr;
        const CSubsystem* s = k->GetClass() ? k->GetClass()->GetSubsystem() : nullptr;
        // A client within the server's own subsystem sees the server class by name; so does a
        // client of a server that has no subsystem.
        if (!s || m_index.ClassInside(client, s)) {
            Text(ClassName(co.GetServer()));
        } else {
            // With the server in D, D in B, and B and the client's subsystem both in A, the climb
            // goes from D to B and stops, since A holds the client; B is printed. The step bound
            // ends a circular parent chain.
            for (size_t steps = 0; steps <= m_index.SubsystemCount(); ++steps) {
                const CSubsystem* parent = s->GetParent();
                if (!parent || m_index.ClassInside(client, parent))
                    break;
                s = parent;
            }
            Text(s->GetName());
        }
        Put("(");
        Number(k->Number());
        Put(")");
    }

    // The list must hold no nulls, as entries are dereferenced unchecked; callers filter them out
    // and skip the call when nothing is left.
    void UsesLine(const std::vector<const CCollaboration*>& list)
    {
        Put(kUses);
        bool first = true;
        for (const CCollaboration* co : list) {
            if (!first)
                Put(", ");
            first = false;
            CollaborationText(*co);
        }
        Put(kParPard);
    }

    void WriteResponsibility(const CResponsibility& r, bool privateForm)
    {
        // Both forms close the group opened before the name; the private form also resets the
        // paragraph. The same ending serves the responsibility and its protocols.
        const std::string_view lineEnd = privateForm ? "}\\par\\pard\r\n"sv : "}\\par\r\n"sv;
        Put("\\pard\\plain\\s18\\li432{\\i ");
        Text(r.GetName());
        Put(lineEnd);
        if (!r.GetDescription().empty()) {
            Put("\\pard\\plain\\s29\\li432 ");
            AppendRtfDescription(m_out, r.GetDescription());
            Put("\\par\r\n");
        }
        std::vector<const CCollaboration*> uses;
        for (const CCollaboration* co : r.GetCollaborations())
            if (co)
                uses.push_back(co);
        if (!uses.empty())
            UsesLine(uses);
        for (const CProtocol* p : r.GetProtocols()) {
            if (!p)
                continue;
            Put("\\pard\\plain\\s20\\li864 {\\b ");
            Text(p->SignatureText());
            Put(lineEnd);
            // What is left after pruning: the collaborations its responsibility still has.
            const CResponsibility* owner = p->GetResponsibility();
            // The vector is reused for each protocol, so the previous entries must go first.
            uses.clear();
            for (const CCollaboration* co : p->GetCollaborations())
                if (co && owner && owner->GetCollaborations().Contains(co))
                    uses.push_back(co);
            if (!uses.empty())
                UsesLine(uses);
            // Written even when the description is empty, unlike the responsibility's description
            // above.
            Put("\\pard\\plain\\s21\\li864 ");
            AppendRtfDescription(m_out, p->GetDescription());
            Put(kParPard);
        }
    }

    void WriteAppendixEntry(const CContract& k)
    {
        // The lines up to the clients carry keep-with-next, and the description is kept whole, so
        // that a reader holds an entry together on one page.
        Put("\\pard\\plain{\\b Contract ");
        Number(k.Number());
        Put(": }");
        Text(k.GetName());
        Put("\\keepn\\par\\pard\r\n");
        Put("{\\b Server: }");
        Text(ClassName(k.GetClass()));
        Put("\\keepn\\par\\pard\r\n");
        Put("{\\b Clients: }");
        // Names a class once, at its first appearance, however many of its collaborations use the
        // contract. Its size also tells whether a comma is due, which stays right when clients
        // without a class are skipped.
        std::unordered_set<const CClass*> written;
        for (const CCollaboration* client : k.GetClients()) {
            const CResponsibility* r = client ? client->GetResponsibility() : nullptr;
            const CClass* c = r ? r->GetClass() : nullptr;
            if (!c || !written.insert(c).second)
                continue;
            if (written.size() > 1)
                Put(", ");
            Text(c->GetName());
        }
        Put("\\keepn\\par\\pard\r\n");
        Put(kDescription);
        AppendRtfDescription(m_out, k.GetDescription());
        Put("\\keep\\par\\pard\r\n");
        // Draws a rule between entries. The underscore needs no space before it, since a character
        // that is neither letter nor digit ends an RTF control word.
        Put("\\pard\\plain\\par_______________\\par\\par\r\n");
        CheckSize();
    }
};

}  // namespace

namespace {

// Appends text, escaping `\`, `{` and `}`; with `paragraphs`, "\par "
// follows every CR LF. Runs without specials are copied whole: most texts
// have none.
void AppendEscaped(std::string& out, const std::string& text, bool paragraphs)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* run = p;
    for (; p != end; ++p) {
        const char ch = *p;
        if (ch == '\\' || ch == '{' || ch == '}') {
            // Copies the run up to the special character, adds the backslash, and restarts the run
            // at the character itself, so it goes out with the next run: a{b becomes a\{b.
            out.append(run, p);
            out += '\\';
            run = p;
        } else if (ch == '\n' && paragraphs && p != text.data() && p[-1] == '\r') {
            // RTF readers ignore raw line ends, so the break needs its own control word. The line
            // end is copied first and the run restarts after it; a line feed without a carriage
            // return before it makes no paragraph.
            out.append(run, p + 1);
            out += "\\par ";
            run = p + 1;
        }
    }
    // Copies what follows the last special character, or the whole text when there was none.
    out.append(run, end);
}

}  // namespace

// For names and other one-line texts: a line end inside one does not start a new paragraph.
void AppendRtfText(std::string& out, const std::string& text)
{
    AppendEscaped(out, text, false);
}

void AppendRtfDescription(std::string& out, const std::string& text)
{
    AppendEscaped(out, text, true);
}

// Appends to out and does not clear it. When the size limit is passed the exception reaches the
// caller, with the part written so far still in out.
void WriteDesignDocument(const CTavDoc& doc, std::string& out, size_t maxSize)
{
    CDocumentWriter(doc, out, maxSize).Write();
}

// Uses the default size limit and lets its exception through. The design is not pruned here, but
// WriteResponsibility filters the protocols' collaborations itself.
std::string DesignDocumentText(const CTavDoc& doc)
{
    std::string out;
    WriteDesignDocument(doc, out);
    return out;
}

void PruneProtocolCollaborations(CTavDoc& doc)
{
    // The flag is put back afterwards, so pruning alone neither marks a saved design as modified
    // nor clears the mark of an edited one.
    const bool modified = doc.IsModified();
    for (CResponsibility* r : doc.GetResponsibilities())
        if (r)
            for (CProtocol* p : r->GetProtocols())
                if (p)
                    p->PurgeCollaborations();
    doc.SetModifiedFlag(modified);
}

CFileError WriteDesignDocumentFile(CTavDoc& doc, const std::string& path)
{
    // Changes the design itself, and the change stays even if the writing below fails.
    PruneProtocolCollaborations(doc);
    std::string text;
    try {
        // The text is completed before the file is touched, so running out of memory or passing
        // the limit leaves whatever stands at path as it was.
        WriteDesignDocument(doc, text);
    } catch (const std::length_error&) {  // too large, or past the string's limit
        return CFileError{CFileError::other, false, FileTitle(path)};
    } catch (const std::bad_alloc&) {
        return CFileError{CFileError::other, false, FileTitle(path)};
    }
    return WriteFileAtomically(path, text);
}
