// From the text's records to a document. The records are checked here
// first, so that a refusal names the record and key; then they are written
// as the bytes of a design file and read by the document's own file reader,
// which repairs what it repairs in a file (a missing mirror entry, a
// record missing from a list) and refuses what it refuses, so a text can
// never make a design that a file could not.

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "exchange/design_text.h"
#include "model/codepage.h"
#include "model/file_io.h"

namespace tavx {

namespace {

// Puts a key in quotes for a message. The design's texts are Windows-1252 and the messages UTF-8,
// so each key is converted here.
std::string Q(const std::string& cp1252) { return "\"" + Cp1252ToUtf8(cp1252) + "\""; }

// Ends the build with one message made of record, key and reason, such as: classes[2] "", key
// "name": a class needs a name. An empty key leaves out the key part, for refusals that concern a
// whole list.
[[noreturn]] void Fail(const std::string& record, const std::string& key, const std::string& what)
{
    throw CTextError(record + (key.empty() ? "" : ", key \"" + key + "\"") + ": " + what);
}

std::string Rec(const char* list, size_t i, const std::string& key)
{
    return std::string(list) + "[" + std::to_string(i) + "] " + Q(key);
}

// A record of the text as the archive writes it: the run-time class of the
// model's record and what to write, so the bytes are those the model's own
// record would write.
class CBuilder;

// One proxy stands for each record of the text. It reports the run-time class of the model's
// record and hands the writing back to the builder. Every reference to a record passes the address
// of that one proxy, so proxies must neither be copied for a reference nor move once writing has
// begun.
class CProxy final : public CObject {
public:
    const CRuntimeClass* m_rc = nullptr;
    CBuilder* m_builder = nullptr;
    // m_a is the record's position in its own list. For collaborations, protocols and attributes
    // that list is the responsibility's, and m_b is the index of that responsibility. For a
    // parameter or return type, m_b is again the responsibility, m_c the protocol, and m_a the
    // place among the protocol's types.
    uint32_t m_a = 0, m_b = 0, m_c = 0;  // indexes into the design, by kind
    const CRuntimeClass* GetRuntimeClass() const override { return m_rc; }
    void Serialize(CArchive& ar) override;
};

// Where a collaboration is found: the index of its responsibility, then its place in that
// responsibility's list.
struct CollabAt {
    uint32_t resp, index;
};

class CBuilder {
public:
    // Only a reference is kept, so the design must outlive the builder and stay unchanged while it
    // runs.
    explicit CBuilder(const TDesign& d) : m_d(d) {}

    // The order matters. Index fills the maps that the checks search, CheckNames finds m_top for
    // CheckSubsystems and Write, and CheckClasses leaves m_supers for CheckResponsibilities.
    // MakeProxies and Write come last because writing looks keys up with at(), without a test of
    // its own, and relies on the checks having refused unknown ones.
    std::vector<uint8_t> Run()
    {
        Index();
        CheckNames();
        CheckSubsystems();
        CheckClasses();
        CheckResponsibilities();
        CheckContracts();
        CheckGraphs();
        MakeProxies();
        return Write();
    }

    void WriteRecord(CProxy& p, CArchive& ar);

private:
    const TDesign& m_d;
    // From a record's key to its index in the design's list. The same index finds its proxy.
    std::unordered_map<Key, uint32_t> m_class, m_subsystem, m_resp, m_contract, m_graph;
    std::unordered_map<Key, CollabAt> m_collab;
    // Index of the top level, set by CheckNames.
    uint32_t m_top = 0;

    // Proxies, by kind, in the design's order.
    std::vector<CProxy> m_subsystemP, m_classP, m_respP, m_contractP, m_graphP;
    // The outer index is the responsibility, the inner one the record's place in its list.
    std::vector<std::vector<CProxy>> m_collabP, m_protocolP, m_attributeP;
    // Per responsibility, per protocol: the return type (if any) then the parameters.
    std::vector<std::vector<std::vector<CProxy>>> m_typeP;

    template <class T, class F>
    void IndexKeys(const std::vector<T>& records, std::unordered_map<Key, uint32_t>& map, const char* list,
                   const char* kind, const char* keyName, F key)
    {
        // emplace keeps the first record with a key and fails on the next, so the message names
        // the later one: with the same name at 0 and 3, the refusal points at [3].
        map.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            if (!map.emplace(key(records[i]), uint32_t(i)).second)
                Fail(Rec(list, i, key(records[i])), keyName,
                     std::string("two ") + kind + " have this " + keyName + "; each must be unique");
    }

    void Index()
    {
        // Subsystems and classes are known by their names, the other records by an id that serves
        // only to refer to them in the text. Names of responsibilities and contracts may therefore
        // repeat.
        IndexKeys(m_d.subsystems, m_subsystem, "subsystems", "subsystems", "name",
                  [](const TSubsystem& s) { return s.name; });
        IndexKeys(m_d.classes, m_class, "classes", "classes", "name", [](const TClass& c) { return c.name; });
        IndexKeys(m_d.responsibilities, m_resp, "responsibilities", "responsibilities", "id",
                  [](const TResponsibility& r) { return r.id; });
        IndexKeys(m_d.contracts, m_contract, "contracts", "contracts", "id", [](const TContract& k) { return k.id; });
        IndexKeys(m_d.graphs, m_graph, "graphs", "graphs", "id", [](const TGraph& g) { return g.id; });
        // Collaboration ids must be unique in the whole design, not just within one
        // responsibility, because a contract's clients give the id alone.
        for (size_t i = 0; i < m_d.responsibilities.size(); ++i) {
            const auto& cs = m_d.responsibilities[i].collaborations;
            for (size_t k = 0; k < cs.size(); ++k)
                if (!m_collab.emplace(cs[k].id, CollabAt{uint32_t(i), uint32_t(k)}).second)
                    Fail(CollabRec(uint32_t(i), uint32_t(k)), "id",
                         "two collaborations have this id; each must be unique");
        }
    }

    std::string RespRec(uint32_t i) const { return Rec("responsibilities", i, m_d.responsibilities[i].id); }
    // Names a collaboration by its place, since it has no top-level list: responsibilities[4]
    // "r5".collaborations[0].
    std::string CollabRec(uint32_t r, uint32_t k) const
    {
        return RespRec(r) + ".collaborations[" + std::to_string(k) + "]";
    }

    // `rec` makes the record's name for a message: only a refusal needs it.
    template <class R>
    uint32_t Find(const std::unordered_map<Key, uint32_t>& map, const Key& k, const R& rec, const char* key,
                  const char* kind) const
    {
        // The record's name is built only on a miss, so lookups that succeed cost no string work.
        auto it = map.find(k);
        if (it == map.end())
            Fail(rec(), key, std::string("no ") + kind + " " + Q(k) + " in the design");
        return it->second;
    }
    template <class R>
    uint32_t ClassOf(const Key& k, const R& rec, const char* key) const
    {
        return Find(m_class, k, rec, key, "class");
    }
    template <class R>
    uint32_t SubsystemOf(const Key& k, const R& rec, const char* key) const
    {
        return Find(m_subsystem, k, rec, key, "subsystem");
    }

    template <class R>
    static void Unique(const std::vector<Key>& list, const R& rec, const char* key)
    {
        // A list of no keys or one cannot repeat a key, so no set is built for it.
        if (list.size() < 2)
            return;
        std::unordered_set<Key> seen;
        seen.reserve(list.size());
        for (const Key& k : list)
            if (!seen.insert(k).second)
                Fail(rec(), key, Q(k) + " is listed twice");
    }

    template <class R>
    static void CheckText(const std::string& s, const R& rec, const char* key)
    {
        // This bounds each text on its own, not their sum; a text of exactly the limit still
        // passes.
        if (s.size() > kMaxDesignFileSize)
            Fail(rec(), key, "longer than a design file can store");
    }

    void CheckNames()
    {
        for (size_t i = 0; i < m_d.classes.size(); ++i) {
            const TClass& c = m_d.classes[i];
            auto rec = [&] { return Rec("classes", i, c.name); };
            if (c.name.empty())
                Fail(rec(), "name", "a class needs a name");
            CheckText(c.name, rec, "name");
            CheckText(c.description, rec, "description");
        }
        bool top = false;
        for (size_t i = 0; i < m_d.subsystems.size(); ++i) {
            const TSubsystem& s = m_d.subsystems[i];
            auto rec = [&] { return Rec("subsystems", i, s.name); };
            if (s.name.empty())
                Fail(rec(), "name", "a subsystem needs a name");
            CheckText(s.name, rec, "name");
            CheckText(s.description, rec, "description");
            // Being the top level and having no parent must go together. For the top with a null
            // parent both sides of the test are true and it passes; the top with a parent gives
            // true against false, and another subsystem without one gives false against true, and
            // both are refused.
            bool isTop = s.name == CSubsystem::kTopLevelName;
            if (isTop != !s.parent)
                Fail(rec(), "parent",
                     isTop ? "the top level \"<TopLevel>\" has no parent (give null)"
                           : "every subsystem but the top level \"<TopLevel>\" has a parent");
            if (isTop) {
                top = true;
                m_top = uint32_t(i);
            }
        }
        // Index has already refused equal names, so at most one subsystem can have set m_top; here
        // it is made sure that one did.
        if (!top)
            Fail("subsystems", "", "the design has no top level (a subsystem named \"<TopLevel>\" with parent null)");
        // Only the lengths are checked: a responsibility may have an empty name, as it is referred
        // to by its id.
        for (size_t i = 0; i < m_d.responsibilities.size(); ++i) {
            const TResponsibility& r = m_d.responsibilities[i];
            CheckText(r.name, [&] { return RespRec(uint32_t(i)); }, "name");
            CheckText(r.description, [&] { return RespRec(uint32_t(i)); }, "description");
        }
    }

    // The owner a record names against the owner that lists it: a record
    // listed by two owners, or by one it does not name, contradicts itself.
    template <class GetList, class GetOwner>
    void CheckOwners(size_t owners, const char* ownerList, GetList list, const char* listKey,
                     const std::unordered_map<Key, uint32_t>& records, const char* recordKind,
                     std::vector<int64_t>& listedBy, GetOwner ownerNamed, const char* ownerKey,
                     std::string (*ownerRec)(const CBuilder&, size_t), bool mayBeUnnamed = false)
    {
        // listedBy has one entry per record, -1 until an owner lists it. If subsystem 0 and then
        // subsystem 4 list class 2, listedBy[2] is 0 when 4 is reached, and 4 is refused with 0
        // named in the message. A record that names an owner but is listed by none keeps its -1
        // and passes.
        for (size_t o = 0; o < owners; ++o) {
            const std::vector<Key>& l = list(o);
            auto rec = [&] { return ownerRec(*this, o); };
            // Repeats within one list are caught first; otherwise the test below would report the
            // record as listed by this same owner too.
            Unique(l, rec, listKey);
            for (const Key& k : l) {
                uint32_t r = Find(records, k, rec, listKey, recordKind);
                if (listedBy[r] >= 0)
                    Fail(ownerRec(*this, o), listKey,
                         Q(k) + " is listed by " + ownerRec(*this, size_t(listedBy[r])) + " too");
                listedBy[r] = int64_t(o);
                OptKey named = ownerNamed(r);
                // A record that names no owner is accepted from the one that lists it, but only
                // where the caller allows it, as for the responsibilities of a class.
                if (!named && mayBeUnnamed)
                    continue;
                if (!named || *named != OwnerKey(o, ownerList))
                    Fail(ownerRec(*this, o), listKey,
                         Q(k) + " names " + (named ? Q(*named) : std::string("none")) + " as its " + ownerKey +
                             ", not this one");
            }
        }
    }

    // Turns an owner's index back into the key that its records name. Any list name not tested
    // here is taken as responsibilities, so a new kind of owner needs a branch of its own.
    Key OwnerKey(size_t o, const char* ownerList) const
    {
        std::string_view l = ownerList;
        if (l == "subsystems")
            return m_d.subsystems[o].name;
        if (l == "classes")
            return m_d.classes[o].name;
        if (l == "contracts")
            return m_d.contracts[o].id;
        return m_d.responsibilities[o].id;
    }

    // These three are static and take the builder as an argument, so that CheckOwners can receive
    // them as plain function pointers.
    static std::string SubsystemRecS(const CBuilder& b, size_t i)
    {
        return Rec("subsystems", i, b.m_d.subsystems[i].name);
    }
    static std::string ClassRecS(const CBuilder& b, size_t i) { return Rec("classes", i, b.m_d.classes[i].name); }
    static std::string ContractRecS(const CBuilder& b, size_t i) { return Rec("contracts", i, b.m_d.contracts[i].id); }

    void CheckSubsystems()
    {
        const auto& ss = m_d.subsystems;
        // All parents are looked up first, so that the walk below can use at() on them.
        for (size_t i = 0; i < ss.size(); ++i)
            if (ss[i].parent)
                SubsystemOf(*ss[i].parent, [&] { return SubsystemRecS(*this, i); }, "parent");
        std::vector<int64_t> listed(ss.size(), -1);
        CheckOwners(
            ss.size(), "subsystems", [&](size_t o) -> const std::vector<Key>& { return ss[o].subsystems; },
            "subsystems", m_subsystem, "subsystem", listed, [&](uint32_t r) { return ss[r].parent; }, "parent",
            &SubsystemRecS);
        // Parents lead to the top from everywhere, or a cycle leaves some out.
        std::vector<uint8_t> state(ss.size(), 0);  // 1 on the walk, 2 reaches the top
        // The top is marked before any walk. This ends the walks that reach it, and keeps the loop
        // from following its null parent.
        state[m_top] = 2;
        for (size_t i = 0; i < ss.size(); ++i) {
            std::vector<uint32_t> path;
            uint32_t at = uint32_t(i);
            // Follows parents until a subsystem with a known state. With 1 below the top and 2
            // below 1, the walk from 1 reaches the top and marks 1; the walk from 2 then stops at
            // 1. With 3 below 4 and 4 below 3, the walk from 3 returns to 3 while it is still 1,
            // and is refused.
            while (state[at] == 0) {
                state[at] = 1;
                path.push_back(at);
                at = m_subsystem.at(*ss[at].parent);
            }
            if (state[at] == 1)
                Fail(SubsystemRecS(*this, at), "parent", "the subsystem is its own ancestor");
            // The whole path is settled before the next walk, so a state of 1 can only belong to
            // the walk in progress, and no subsystem is walked twice.
            for (uint32_t p : path)
                state[p] = 2;
        }
        // A class and a graph must name a subsystem, unlike a subsystem its parent; the key is
        // wrapped in an OptKey only to fit CheckOwners.
        std::vector<int64_t> classListed(m_d.classes.size(), -1);
        CheckOwners(
            ss.size(), "subsystems", [&](size_t o) -> const std::vector<Key>& { return ss[o].classes; }, "classes",
            m_class, "class", classListed, [&](uint32_t r) { return OptKey(m_d.classes[r].subsystem); },
            "subsystem", &SubsystemRecS);
        std::vector<int64_t> graphListed(m_d.graphs.size(), -1);
        CheckOwners(
            ss.size(), "subsystems", [&](size_t o) -> const std::vector<Key>& { return ss[o].graphs; }, "graphs",
            m_graph, "graph", graphListed, [&](uint32_t r) { return OptKey(m_d.graphs[r].subsystem); },
            "subsystem", &SubsystemRecS);
    }

    void CheckClasses()
    {
        const auto& cs = m_d.classes;
        for (size_t i = 0; i < cs.size(); ++i) {
            const TClass& c = cs[i];
            auto rec = [&] { return ClassRecS(*this, i); };
            SubsystemOf(c.subsystem, rec, "subsystem");
            for (const char* key : {"superclasses", "subclasses"}) {
                // The third letter tells the two keys apart: 'p' in "superclasses", 'b' in
                // "subclasses".
                const auto& l = key[2] == 'p' ? c.superclasses : c.subclasses;
                Unique(l, rec, key);
                // ClassOf refuses an unknown name, which lets the code below use at(), and the
                // index it returns shows a class that lists itself.
                for (const Key& k : l)
                    if (ClassOf(k, rec, key) == i)
                        Fail(rec(), key, "a class does not inherit from itself");
            }
        }
        // Both ends of inheritance: given one, the reader adds the other; a
        // cycle through superclasses or subclasses is refused either way.
        std::vector<std::vector<uint32_t>> supers(cs.size());
        // Both lists become one set of upward links. If A lists B as a subclass, supers[B]
        // receives A, just as if B had listed A as a superclass. A link given at both ends is
        // entered twice, which does no harm to the searches.
        for (size_t i = 0; i < cs.size(); ++i) {
            for (const Key& k : cs[i].superclasses)
                supers[i].push_back(m_class.at(k));
            for (const Key& k : cs[i].subclasses) {
                uint32_t sub = m_class.at(k);
                supers[sub].push_back(uint32_t(i));
            }
        }
        // 0 is not visited, 1 on the current path, 2 finished. The search keeps its own stack of
        // class and next superclass to try, so a long chain of inheritance does not deepen the
        // call stack.
        std::vector<uint8_t> state(cs.size(), 0);
        std::vector<std::pair<uint32_t, size_t>> stack;
        for (size_t start = 0; start < cs.size(); ++start) {
            if (state[start])
                continue;
            stack.push_back({uint32_t(start), 0});
            state[start] = 1;
            while (!stack.empty()) {
                // These are references into the top entry. The push below may move the stack's
                // storage, so neither may be used after it; next is therefore advanced before.
                auto& [c, next] = stack.back();
                if (next < supers[c].size()) {
                    uint32_t s = supers[c][next++];
                    // A superclass still on the path closes a cycle. With A below B and B below A,
                    // the search starts at A, goes to B and meets A in state 1: the refusal names
                    // A, through B.
                    if (state[s] == 1)
                        Fail(ClassRecS(*this, s), "superclasses",
                             "inheritance cycle: the class inherits from itself through " + Q(cs[c].name));
                    if (state[s] == 0) {
                        state[s] = 1;
                        stack.push_back({s, 0});
                    }
                } else {
                    // Finished only when all its superclasses are. A class reached again by
                    // another route, like the shared top of a diamond, is then in state 2 and is
                    // passed over, not taken for a cycle.
                    state[c] = 2;
                    stack.pop_back();
                }
            }
        }
        // Kept for IsOrInherits, which must not be called before this point.
        m_supers = std::move(supers);

        // The final true lets a class list a responsibility that names no class; one that names a
        // different class is still refused. Contracts get no such allowance, as a contract must
        // name its class.
        std::vector<int64_t> respListed(m_d.responsibilities.size(), -1);
        CheckOwners(
            cs.size(), "classes", [&](size_t o) -> const std::vector<Key>& { return cs[o].responsibilities; },
            "responsibilities", m_resp, "responsibility", respListed,
            [&](uint32_t r) { return m_d.responsibilities[r].cls; }, "class", &ClassRecS, true);
        std::vector<int64_t> contractListed(m_d.contracts.size(), -1);
        CheckOwners(
            cs.size(), "classes", [&](size_t o) -> const std::vector<Key>& { return cs[o].contracts; }, "contracts",
            m_contract, "contract", contractListed, [&](uint32_t r) { return OptKey(m_d.contracts[r].cls); },
            "class", &ClassRecS);
    }

    // True when class `c` is `ancestor` or inherits from it.
    bool IsOrInherits(uint32_t c, uint32_t ancestor) const
    {
        // Searches upward through m_supers. A class counts as its own ancestor here, so a contract
        // of the server itself is accepted without a search.
        if (c == ancestor)
            return true;
        std::vector<uint32_t> stack{c};
        // Remembers the classes already queued, so that one reached by several routes is searched
        // once.
        std::unordered_set<uint32_t> seen{c};
        while (!stack.empty()) {
            uint32_t x = stack.back();
            stack.pop_back();
            for (uint32_t s : m_supers[x]) {
                if (s == ancestor)
                    return true;
                if (seen.insert(s).second)
                    stack.push_back(s);
            }
        }
        return false;
    }

    template <class R>
    void CheckType(const TType& t, const R& rec, const char* key) const
    {
        // Only the reference to a class is checked; a type without one has nothing to look up.
        if (t.cls)
            ClassOf(*t.cls, rec, key);
    }

    void CheckResponsibilities()
    {
        for (uint32_t i = 0; i < m_d.responsibilities.size(); ++i) {
            const TResponsibility& r = m_d.responsibilities[i];
            auto rec = [&] { return RespRec(i); };
            std::optional<uint32_t> cls;
            if (r.cls)
                cls = ClassOf(*r.cls, rec, "class");
            if (r.contract) {
                uint32_t k = Find(m_contract, *r.contract, rec, "contract", "contract");
                // A contract requires a class, and the same one. The test for a class comes first,
                // since *r.cls may be read only when there is one.
                if (!cls || m_d.contracts[k].cls != *r.cls)
                    Fail(rec(), "contract", "contract " + Q(*r.contract) + " is one of another class");
            }
            for (uint32_t k = 0; k < r.collaborations.size(); ++k) {
                const TCollaboration& c = r.collaborations[k];
                auto crec = [&] { return CollabRec(i, k); };
                uint32_t server = ClassOf(c.server, crec, "server");
                if (c.contract) {
                    uint32_t kk = Find(m_contract, *c.contract, crec, "contract", "contract");
                    uint32_t owner = m_class.at(m_d.contracts[kk].cls);
                    // The contract may belong to the server or to anything it inherits from. If
                    // Savings inherits from Account, a collaboration with Savings may use a
                    // contract of Account, but one with Account may not use a contract of Savings.
                    if (!IsOrInherits(server, owner))
                        Fail(crec(), "contract",
                             "contract " + Q(*c.contract) + " is neither the server's nor one it inherits");
                }
            }
            for (size_t p = 0; p < r.protocols.size(); ++p) {
                const TProtocol& tp = r.protocols[p];
                auto prec = [&] { return rec() + ".protocols[" + std::to_string(p) + "]"; };
                CheckText(tp.name, prec, "name");
                CheckText(tp.description, prec, "description");
                if (tp.returnType)
                    CheckType(*tp.returnType, [&] { return prec() + ".returnType"; }, "class");
                // Parameters carry no texts of their own, so their types are all there is to
                // check.
                for (size_t m = 0; m < tp.parameters.size(); ++m)
                    CheckType(
                        tp.parameters[m], [&] { return prec() + ".parameters[" + std::to_string(m) + "]"; }, "class");
                Unique(tp.collaborations, prec, "collaborations");
                for (const Key& k : tp.collaborations) {
                    auto it = m_collab.find(k);
                    // The id may exist in the design and still be refused: a protocol can use only
                    // collaborations of its own responsibility.
                    if (it == m_collab.end() || it->second.resp != i)
                        Fail(prec(), "collaborations", "no collaboration " + Q(k) + " of this responsibility");
                }
            }
            for (size_t a = 0; a < r.attributes.size(); ++a) {
                auto arec = [&] { return rec() + ".attributes[" + std::to_string(a) + "]"; };
                CheckText(r.attributes[a].name, arec, "name");
                CheckText(r.attributes[a].description, arec, "description");
                CheckType(r.attributes[a].type, [&] { return arec() + ".type"; }, "class");
            }
        }
    }

    void CheckContracts()
    {
        const auto& ks = m_d.contracts;
        for (size_t i = 0; i < ks.size(); ++i)
            ClassOf(ks[i].cls, [&] { return ContractRecS(*this, i); }, "class");
        // No allowance for an unnamed owner here: a responsibility listed by a contract must
        // itself name that contract.
        std::vector<int64_t> listed(m_d.responsibilities.size(), -1);
        CheckOwners(
            ks.size(), "contracts", [&](size_t o) -> const std::vector<Key>& { return ks[o].responsibilities; },
            "responsibilities", m_resp, "responsibility", listed,
            [&](uint32_t r) { return m_d.responsibilities[r].contract; }, "contract", &ContractRecS);
        for (size_t i = 0; i < ks.size(); ++i) {
            auto rec = [&] { return ContractRecS(*this, i); };
            Unique(ks[i].clients, rec, "clients");
            for (const Key& k : ks[i].clients) {
                // Clients are looked up in the whole design, since they belong to responsibilities
                // of other classes as well.
                auto it = m_collab.find(k);
                if (it == m_collab.end())
                    Fail(rec(), "clients", "no collaboration " + Q(k) + " in the design");
                const TCollaboration& c = m_d.responsibilities[it->second.resp].collaborations[it->second.index];
                // The collaboration must point back at this contract; one that names no contract
                // is refused too. The reverse is not tested: a collaboration that names a contract
                // without being among its clients passes.
                if (c.contract != ks[i].id)
                    Fail(rec(), "clients", "collaboration " + Q(k) + " names another contract");
            }
        }
    }

    void CheckGraphs()
    {
        for (size_t i = 0; i < m_d.graphs.size(); ++i) {
            auto rec = [&] { return Rec("graphs", i, m_d.graphs[i].id); };
            CheckText(m_d.graphs[i].title, rec, "title");
            ClassOf(m_d.graphs[i].root, rec, "root");
            SubsystemOf(m_d.graphs[i].subsystem, rec, "subsystem");
        }
    }

    // By class index, the indexes of its direct superclasses, gathered from both ends of
    // inheritance by CheckClasses.
    std::vector<std::vector<uint32_t>> m_supers;

    // Creates all proxies before the first byte is written, because a record may refer to one that
    // comes later in the design.
    void MakeProxies()
    {
        auto make = [&](std::vector<CProxy>& v, size_t n, const CRuntimeClass* rc) {
            // Each vector gets its full size at once and must not grow afterwards, as that would
            // move proxies whose addresses are in use.
            v.resize(n);
            for (size_t i = 0; i < n; ++i) {
                v[i].m_rc = rc;
                v[i].m_builder = this;
                v[i].m_a = uint32_t(i);
            }
        };
        make(m_subsystemP, m_d.subsystems.size(), &CSubsystem::runtimeClass);
        make(m_classP, m_d.classes.size(), &CClass::runtimeClass);
        make(m_respP, m_d.responsibilities.size(), &CResponsibility::runtimeClass);
        make(m_contractP, m_d.contracts.size(), &CContract::runtimeClass);
        make(m_graphP, m_d.graphs.size(), &CHDiagram::runtimeClass);
        size_t nr = m_d.responsibilities.size();
        m_collabP.resize(nr);
        m_protocolP.resize(nr);
        m_attributeP.resize(nr);
        m_typeP.resize(nr);
        for (uint32_t i = 0; i < nr; ++i) {
            const TResponsibility& r = m_d.responsibilities[i];
            make(m_collabP[i], r.collaborations.size(), &CCollaboration::runtimeClass);
            make(m_protocolP[i], r.protocols.size(), &CProtocol::runtimeClass);
            make(m_attributeP[i], r.attributes.size(), &CAttribute::runtimeClass);
            // make has set m_a to the place within the responsibility's list; m_b adds which
            // responsibility that is.
            for (auto* v : {&m_collabP[i], &m_protocolP[i], &m_attributeP[i]})
                for (CProxy& p : *v)
                    p.m_b = i;
            m_typeP[i].resize(r.protocols.size());
            for (uint32_t p = 0; p < r.protocols.size(); ++p) {
                const TProtocol& tp = r.protocols[p];
                // The return type, when there is one, takes place 0 and moves the parameters up by
                // one. A return type and two parameters give three proxies, with the parameters at
                // 1 and 2; without a return type there are two, at 0 and 1. WriteRecord counts on
                // this layout.
                size_t n = tp.parameters.size() + (tp.returnType ? 1 : 0);
                make(m_typeP[i][p], n, &CParameter::runtimeClass);
                for (CProxy& t : m_typeP[i][p]) {
                    t.m_b = i;
                    t.m_c = p;
                }
            }
        }
    }

    // For references that may be absent: no key gives a null pointer, which is written as a null
    // object.
    CProxy* ClassP(const OptKey& k) { return k ? &m_classP[m_class.at(*k)] : nullptr; }
    CProxy* SubsystemP(const OptKey& k) { return k ? &m_subsystemP[m_subsystem.at(*k)] : nullptr; }
    CProxy* ContractP(const OptKey& k) { return k ? &m_contractP[m_contract.at(*k)] : nullptr; }

    template <class F>
    static void WriteRefs(CArchive& ar, const std::vector<Key>& keys, F proxyOf)
    {
        // The count goes first as a 16-bit word, then one object for each key, in the order of the
        // text.
        ar.WriteWord(static_cast<uint16_t>(keys.size()));
        for (const Key& k : keys)
            ar.WriteObject(proxyOf(k));
    }
    // Like WriteRefs, but for a whole vector of proxies in place of a list of keys.
    static void WriteAll(CArchive& ar, std::vector<CProxy>& v)
    {
        ar.WriteWord(static_cast<uint16_t>(v.size()));
        for (CProxy& p : v)
            ar.WriteObject(&p);
    }
    // Keeps the low 16 bits, so a negative setting survives as its two's complement: -1 is written
    // as 65535.
    static uint16_t W(int32_t v) { return static_cast<uint16_t>(v); }

    // The order of these calls is the layout of the file. The document's reader takes the bytes in
    // the same order, so a value added, dropped or moved here would shift everything behind it.
    // Note that graphs come before contracts.
    std::vector<uint8_t> Write()
    {
        CArchive ar(nullptr);
        const TSettings& s = m_d.settings;
        ar.ResetSchemaCaches();
        ar.WriteWord(6);
        ar.WriteObject(&m_subsystemP[m_top]);
        WriteAll(ar, m_subsystemP);
        WriteAll(ar, m_classP);
        WriteAll(ar, m_respP);
        WriteAll(ar, m_graphP);
        WriteAll(ar, m_contractP);
        ar.WriteWord(W(s.cardSize));
        ar.WriteWord(W(s.printSides));
        ar.WriteWord(W(s.printOrder));
        ar.WriteWord(W(s.cardFontSize));
        ar.WriteWord(W(s.lineHeight));
        ar.WriteWord(W(s.dottedLines));
        ar.WriteWord(W(s.dividerPosition));
        ar.WriteWord(W(s.printAttributes));
        WriteFont(ar, s.cardFont);
        // No count goes before these texts, so their number has to be the one the reader takes.
        for (const std::string& t : s.spareTexts)
            ar.WriteText(t);
        ar.WriteWord(W(s.graphFontSize));
        WriteFont(ar, s.graphFont);
        return ar.TakeBuffer();
    }

    friend class CProxy;
};

// Writes the body of one record, called through CProxy::Serialize when the archive comes to it.
// Writing a reference may in turn write the record referred to, so calls nest along the links of
// the design. As in Write, the order of the fields within each case is the file's layout.
void CBuilder::WriteRecord(CProxy& p, CArchive& ar)
{
    // These lookups use at() without a test: the checks have already refused any key that would
    // not be found.
    auto cls = [&](const Key& k) { return &m_classP[m_class.at(k)]; };
    auto sub = [&](const Key& k) { return &m_subsystemP[m_subsystem.at(k)]; };
    auto resp = [&](const Key& k) { return &m_respP[m_resp.at(k)]; };
    auto contract = [&](const Key& k) { return &m_contractP[m_contract.at(k)]; };
    auto graph = [&](const Key& k) { return &m_graphP[m_graph.at(k)]; };
    auto collab = [&](const Key& k) {
        CollabAt at = m_collab.at(k);
        return &m_collabP[at.resp][at.index];
    };
    auto writeType = [&](const TType& t) {
        ar.WriteObject(ClassP(t.cls));
        ar.WriteWord(W(t.builtinType));
        ar.WriteWord(W(t.collection));
        ar.WriteWord(t.builtin ? 1 : 0);
    };
    // The kind decides which list m_a is an index into, and whether m_b and m_c have a meaning.
    switch (p.m_rc->m_kind) {
    case RecordKind::Subsystem: {
        const TSubsystem& s = m_d.subsystems[p.m_a];
        WriteRefs(ar, s.subsystems, sub);
        WriteRefs(ar, s.classes, cls);
        WriteRefs(ar, s.graphs, graph);
        ar.WriteText(s.name);
        ar.WriteText(s.description);
        // Null for the top level, the one subsystem without a parent.
        ar.WriteObject(SubsystemP(s.parent));
        ar.WriteWord(s.expanded ? 1 : 0);
        break;
    }
    case RecordKind::Class: {
        const TClass& c = m_d.classes[p.m_a];
        WriteRefs(ar, c.superclasses, cls);
        WriteRefs(ar, c.subclasses, cls);
        WriteRefs(ar, c.responsibilities, resp);
        WriteRefs(ar, c.contracts, contract);
        ar.WriteText(c.name);
        ar.WriteText(c.description);
        ar.WriteWord(c.abstract ? 1 : 0);
        ar.WriteObject(sub(c.subsystem));
        break;
    }
    case RecordKind::Responsibility: {
        const TResponsibility& r = m_d.responsibilities[p.m_a];
        // A responsibility owns these three kinds, so its whole lists are written; its class and
        // contract are references and may be null.
        WriteAll(ar, m_collabP[p.m_a]);
        WriteAll(ar, m_protocolP[p.m_a]);
        WriteAll(ar, m_attributeP[p.m_a]);
        ar.WriteText(r.name);
        ar.WriteObject(ClassP(r.cls));
        ar.WriteObject(ContractP(r.contract));
        ar.WriteText(r.description);
        break;
    }
    case RecordKind::Contract: {
        const TContract& k = m_d.contracts[p.m_a];
        WriteRefs(ar, k.responsibilities, resp);
        WriteRefs(ar, k.clients, collab);
        ar.WriteText(k.name);
        ar.WriteObject(cls(k.cls));
        ar.WriteText(k.description);
        break;
    }
    case RecordKind::Collaboration: {
        const TCollaboration& c = m_d.responsibilities[p.m_b].collaborations[p.m_a];
        ar.WriteObject(cls(c.server));
        ar.WriteObject(ContractP(c.contract));
        // The text does not state the owner of a collaboration, as it stands inside its
        // responsibility; the link back is made from m_b.
        ar.WriteObject(&m_respP[p.m_b]);
        break;
    }
    case RecordKind::Protocol: {
        const TProtocol& t = m_d.responsibilities[p.m_b].protocols[p.m_a];
        std::vector<CProxy>& types = m_typeP[p.m_b][p.m_a];
        // Skips the return type at place 0. With three types of which one is the return type, the
        // count written is 2 and the loop writes places 1 and 2; the return type follows after the
        // texts, or a null if there is none.
        size_t first = t.returnType ? 1 : 0;
        ar.WriteWord(static_cast<uint16_t>(types.size() - first));
        for (size_t i = first; i < types.size(); ++i)
            ar.WriteObject(&types[i]);
        WriteRefs(ar, t.collaborations, collab);
        ar.WriteText(t.name);
        ar.WriteText(t.description);
        ar.WriteObject(t.returnType ? &types[0] : nullptr);
        ar.WriteObject(&m_respP[p.m_b]);
        break;
    }
    case RecordKind::Parameter: {
        const TProtocol& t = m_d.responsibilities[p.m_b].protocols[p.m_c];
        // Undoes the shift made in MakeProxies. With a return type, m_a 0 is that type and m_a 2
        // is parameters[1]; without one, m_a is the parameter's index as it stands.
        if (t.returnType)
            writeType(p.m_a == 0 ? *t.returnType : t.parameters[p.m_a - 1]);
        else
            writeType(t.parameters[p.m_a]);
        break;
    }
    case RecordKind::Attribute: {
        const TAttribute& a = m_d.responsibilities[p.m_b].attributes[p.m_a];
        ar.WriteText(a.name);
        ar.WriteText(a.description);
        // The type's four values stand directly in the attribute's record, in the same order as
        // writeType puts them, and not in a record of their own as for a parameter.
        ar.WriteObject(ClassP(a.type.cls));
        ar.WriteWord(W(a.type.builtinType));
        ar.WriteWord(W(a.type.collection));
        ar.WriteWord(a.type.builtin ? 1 : 0);
        ar.WriteObject(&m_respP[p.m_b]);
        break;
    }
    case RecordKind::HDiagram: {
        const TGraph& g = m_d.graphs[p.m_a];
        ar.WriteText(g.title);
        ar.WriteObject(cls(g.root));
        ar.WriteObject(sub(g.subsystem));
        break;
    }
    default: break;
    }
}

void CProxy::Serialize(CArchive& ar) { m_builder->WriteRecord(*this, ar); }

}  // namespace

// Throws CTextError for each refusal, whether from the checks, the archive or the reader. The
// document is not touched until all the bytes exist, so a text refused by the builder leaves it as
// it was.
void BuildDesign(const TDesign& design, CTavDoc& doc)
{
    std::vector<uint8_t> bytes;
    CBuilder builder(design);
    try {
        // Writing nests as deep as the links between records lead, hence the large stack. A
        // CTextError from the checks passes the catch below unchanged; only failures of the
        // archive are reworded.
        RunOnLargeStack([&] { bytes = builder.Run(); });
    } catch (const CArchiveException& e) {
        // The archive's index counts record kinds along with records, so somewhat fewer records
        // fit than the number in the message.
        if (e.m_cause == CArchiveException::badIndex)
            throw CTextError("the design: more records than a design file can hold (its index holds " +
                             std::to_string(CArchive::kMaxIndex - 1) + " records and record kinds)");
        throw CTextError(std::string("the design: cannot be written as a design file (") + e.what() + ")");
    }
    // The reader has the last word: a design that passed the checks above can still break one of
    // its rules, and its own message is then passed on.
    if (CFileError e = doc.LoadFromBytes(bytes.data(), bytes.size()))
        throw CTextError("the design: breaks a rule of the design file (" + e.Message() + ")");
}

}  // namespace tavx
