/*
 * Runs the design rules and gathers what they find as a list of problems. RunChecks walks the
 * table in Rules() and calls each enabled rule, which reads the document, changes nothing in it
 * and appends through Report to one shared vector. The rules are independent of each other, so the
 * table order alone decides the order of the problems. A rule's id is written twice, in the table
 * and in its Report call, and the two must agree, because callers disable and look up rules by the
 * table's id while a problem carries the other.
 */
#include "analysis/checks.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/document.h"

namespace analysis {

namespace {

// Builds the problem from the record itself: RefOf gives the kind, the serial and the owning
// class, and RecordText the name. The record comes in non-const because the reference keeps a
// mutable pointer to it.
void Report(std::vector<CProblem>& out, const char* rule, CObject& record, std::string message)
{
    CProblem p;
    p.rule = rule;
    p.ref = RefOf(record);
    p.name = RecordText(p.ref);
    // The cast is unchecked, so it relies on the kind test; number stays unset for other kinds.
    if (p.ref.kind == RecordKind::Contract)
        p.number = static_cast<CContract&>(record).Number();
    // RefOf sets ownerClass to the class itself when the record is a class, so without the kind
    // test a class would be listed as its own owner.
    if (p.ref.kind != RecordKind::Class && p.ref.ownerClass)
        p.owner = p.ref.ownerClass->GetName();
    p.message = std::move(message);
    out.push_back(std::move(p));
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// "responsibility 'open' of 'Account'" (or of no class).
std::string Of(const CResponsibility& r)
{
    return "responsibility " + Quoted(r.GetName()) + (r.GetClass() ? " of " + Quoted(r.GetClass()->GetName()) : "");
}

// "contract 3 of 'Account'": contract names repeat across classes.
std::string ContractOf(const CContract& k)
{
    return "contract " + std::to_string(k.Number()) + (k.GetClass() ? " of " + Quoted(k.GetClass()->GetName()) : "");
}

// Calls fn with each collaboration and the responsibility that holds it, in document order.
// Responsibilities that belong to no class are walked too, so fn must expect r.GetClass() to be
// null, and a collaboration may have no server.
template <class Fn>
void EachCollaboration(const CTavDoc& doc, Fn fn)
{
    for (CResponsibility* r : doc.GetResponsibilities())
        for (CCollaboration* c : r->GetCollaborations())
            fn(*r, *c);
}

// --- the rules of the method ---------------------------------------------

void NoResponsibilities(const CTavDoc& doc, std::vector<CProblem>& out)
{
    for (CClass* c : doc.GetClasses())
        if (c->GetResponsibilities().IsEmpty())
            Report(out, "no-responsibilities", *c, "has no responsibilities");
}

void EmptyContract(const CTavDoc& doc, std::vector<CProblem>& out)
{
    for (CContract* k : doc.GetContracts())
        if (k->GetResponsibilities().IsEmpty())
            Report(out, "empty-contract", *k, ContractOf(*k) + " groups no responsibilities");
}

void UnusedContract(const CTavDoc& doc, std::vector<CProblem>& out)
{
    for (CContract* k : doc.GetContracts())
        if (k->GetClients().IsEmpty())
            Report(out, "unused-contract", *k, ContractOf(*k) + " is named by no collaboration");
}

void AbstractLeaf(const CTavDoc& doc, std::vector<CProblem>& out)
{
    for (CClass* c : doc.GetClasses())
        if (c->IsAbstract() && c->GetSubclasses().IsEmpty())
            Report(out, "abstract-leaf", *c, "is abstract but has no subclass");
}

void IsolatedClass(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // The servers are collected in one pass beforehand, since a class does not list the
    // collaborations that name it. A class that collaborates only with itself lands in this set as
    // well and so does not count as isolated.
    std::unordered_set<const CClass*> servers;
    EachCollaboration(doc, [&](const CResponsibility&, const CCollaboration& c) { servers.insert(c.GetServer()); });
    for (CClass* c : doc.GetClasses()) {
        // The cheap reasons to skip a class come first; its own responsibilities are searched only
        // when it has no relatives and nobody uses it.
        if (!c->GetSuperclasses().IsEmpty() || !c->GetSubclasses().IsEmpty() || servers.contains(c))
            continue;
        bool collaborates = false;
        for (const CResponsibility* r : c->GetResponsibilities())
            if (!r->GetCollaborations().IsEmpty()) {
                collaborates = true;
                break;
            }
        if (!collaborates)
            Report(out, "isolated-class", *c, "has no collaboration either way, no superclass and no subclass");
    }
}

void DuplicateResponsibility(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // Holds views, not copies, so the names must stay unchanged while the rule runs. Clearing it
    // for each class lets two classes use the same text without a report.
    std::unordered_set<std::string_view> seen;
    for (CClass* c : doc.GetClasses()) {
        seen.clear();
        // insert fails from the second occurrence on, so the first is never reported: three equal
        // texts give two problems. The comparison is exact, so 'Open' and 'open' are different
        // texts.
        for (CResponsibility* r : c->GetResponsibilities())
            if (!seen.insert(r->GetName()).second)
                Report(out, "duplicate-responsibility", *r,
                       "repeats another responsibility of " + Quoted(c->GetName()));
    }
}

void EmptySubsystem(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // The top level is exempt, so a design without any classes gets no problem for it.
    for (CSubsystem* s : doc.GetSubsystems())
        if (!s->IsTopLevel() && s->GetClasses().IsEmpty() && s->GetSubsystems().IsEmpty())
            Report(out, "empty-subsystem", *s, "holds no classes and no subsystems");
}

void SelfCollaboration(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // The null test on the server is needed: for an unassigned responsibility whose collaboration
    // has no server, both sides would be null and equal, and the message would then read the name
    // of a null class.
    EachCollaboration(doc, [&](CResponsibility& r, CCollaboration& c) {
        if (c.GetServer() && c.GetServer() == r.GetClass())
            Report(out, "self-collaboration", c,
                   Quoted(r.GetClass()->GetName()) + " collaborates with itself in " + Of(r));
    });
}

// --- further rules the model supports ------------------------------------

void UnassignedResponsibility(const CTavDoc& doc, std::vector<CProblem>& out)
{
    for (CResponsibility* r : doc.GetResponsibilities())
        if (!r->GetClass())
            Report(out, "unassigned-responsibility", *r, "belongs to no class");
}

void DuplicateContract(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // Works as in DuplicateResponsibility: the set is emptied for each class, and the second and
    // later contracts of one name are reported. The message gives the number, because the name
    // alone would not tell the two apart.
    std::unordered_set<std::string_view> seen;
    for (CClass* c : doc.GetClasses()) {
        seen.clear();
        for (CContract* k : c->GetContracts())
            if (!seen.insert(k->GetName()).second)
                Report(out, "duplicate-contract", *k,
                       ContractOf(*k) + " repeats the name of another contract of its class");
    }
}

void ContractNotOffered(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // A contract fits when the server owns it or inherits from the class that does. If contract 2
    // belongs to Shape and Circle inherits from Shape, a collaboration with Circle through it
    // passes, while one with an unrelated Canvas is reported.
    EachCollaboration(doc, [&](CResponsibility& r, CCollaboration& c) {
        const CContract* k = c.GetContract();
        CClass* server = c.GetServer();
        // With no contract, no server or no class behind the contract there is nothing to compare,
        // and the lines below dereference all three.
        if (!k || !server || !k->GetClass())
            return;
        if (k->GetClass() != server && !server->InheritsFrom(k->GetClass()))
            Report(out, "contract-not-offered", c,
                   Of(r) + " names contract " + std::to_string(k->Number()) + " of " +
                       Quoted(k->GetClass()->GetName()) +
                       ", which " + Quoted(server->GetName()) + " neither offers nor inherits");
    });
}

void DuplicateCollaboration(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // The key is the server and contract together, so one server used through contracts 1 and 2 is
    // no duplicate. Null parts compare equal, so two collaborations with the same server and no
    // contract are one. A linear search over a vector needs no hash for the pair.
    std::vector<std::pair<const CClass*, const CContract*>> seen;
    for (CResponsibility* r : doc.GetResponsibilities()) {
        seen.clear();
        for (CCollaboration* c : r->GetCollaborations()) {
            const std::pair<const CClass*, const CContract*> key{c->GetServer(), c->GetContract()};
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                Report(out, "duplicate-collaboration", *c,
                       Of(*r) + " names it a second time");
            else
                seen.push_back(key);
        }
    }
}

void RedundantSuperclass(const CTavDoc& doc, std::vector<CProblem>& out)
{
    for (CClass* c : doc.GetClasses()) {
        const auto& supers = c->GetSuperclasses();
        // With a single superclass there is no other one to inherit it through.
        if (supers.GetCount() < 2)
            continue;
        // Here s is the superclass under suspicion and t the one that may already bring it in. If
        // a class lists A and B, and B inherits from A, then s = A with t = B is reported, while s
        // = B with t = A is not.
        for (CClass* s : supers)
            for (CClass* t : supers)
                if (t != s && t->InheritsFrom(s)) {
                    Report(out, "redundant-superclass", *c,
                           "lists superclass " + Quoted(s->GetName()) + ", which it inherits through " +
                               Quoted(t->GetName()) + " already");
                    // One such t is enough; going on would report the same s again for each
                    // further path.
                    break;
                }
    }
}

// Whether a class offers a contract of its own or inherits one, walking
// the superclasses without recursion (inheritance may run thousands deep).
class COffersContracts {
public:
    // Searches c and its ancestors with an explicit stack and stops at the first class that has a
    // contract. The answer is stored for c only, not for the classes passed on the way.
    bool operator()(const CClass* c)
    {
        if (auto it = m_known.find(c); it != m_known.end())
            return it->second;
        std::vector<const CClass*> todo{c};
        // Each ancestor is pushed once, even when several paths lead to it, which also ends the
        // walk should the inheritance contain a cycle.
        std::unordered_set<const CClass*> visited{c};
        bool found = false;
        while (!todo.empty() && !found) {
            const CClass* x = todo.back();
            todo.pop_back();
            // A stored answer already covers everything above x: true ends the search, false drops
            // this branch without walking it again.
            if (auto it = m_known.find(x); it != m_known.end()) {
                found = it->second;
                continue;
            }
            if (!x->GetContracts().IsEmpty()) {
                found = true;
                break;
            }
            for (const CClass* s : x->GetSuperclasses())
                if (visited.insert(s).second)
                    todo.push_back(s);
        }
        // Negative answers are stored too, so a server without contracts is also walked only once.
        m_known.emplace(c, found);
        return found;
    }

private:
    // Answers hold only while the design's classes, contracts and inheritance stay the same, so an
    // object should not be kept across changes.
    std::unordered_map<const CClass*, bool> m_known;
};

void CollaborationWithoutContract(const CTavDoc& doc, std::vector<CProblem>& out)
{
    // One instance serves the whole pass, so servers named by many collaborations are answered
    // from its store.
    COffersContracts offers;
    EachCollaboration(doc, [&](CResponsibility& r, CCollaboration& c) {
        // offers comes last because it dereferences the server and may walk its ancestors. A class
        // using itself is left out here; SelfCollaboration reports that case.
        if (!c.GetContract() && c.GetServer() && c.GetServer() != r.GetClass() && offers(c.GetServer()))
            Report(out, "collaboration-without-contract", c,
                   Of(r) + " uses " + Quoted(c.GetServer()->GetName()) + " without one of the contracts it offers");
    });
}

}  // namespace

// The table is built on the first call and never changes afterwards, so references to it and the
// pointers FindRule returns stay valid. A new rule runs only once it has an entry here, and its
// place decides where its problems appear.
const std::vector<CRule>& Rules()
{
    static const std::vector<CRule> rules = {
        {"no-responsibilities", "a class with no responsibilities", NoResponsibilities},
        {"empty-contract", "a contract with no responsibilities", EmptyContract},
        {"unused-contract", "a contract that no collaboration names", UnusedContract},
        {"abstract-leaf", "an abstract class with no subclass", AbstractLeaf},
        {"isolated-class", "a class with no collaboration either way, no superclass and no subclass", IsolatedClass},
        {"duplicate-responsibility", "two responsibilities of one class with the same text", DuplicateResponsibility},
        {"empty-subsystem", "a subsystem with no classes and no subsystems", EmptySubsystem},
        {"self-collaboration", "a collaboration whose server is the client's own class", SelfCollaboration},
        {"unassigned-responsibility", "a responsibility that belongs to no class", UnassignedResponsibility},
        {"duplicate-contract", "two contracts of one class with the same name", DuplicateContract},
        {"contract-not-offered", "a collaboration through a contract its server neither offers nor inherits",
         ContractNotOffered},
        {"duplicate-collaboration", "a responsibility naming the same server and contract twice",
         DuplicateCollaboration},
        {"redundant-superclass", "a superclass a class inherits through another of its superclasses already",
         RedundantSuperclass},
        {"collaboration-without-contract", "a collaboration naming no contract of a server that offers some",
         CollaborationWithoutContract},
    };
    return rules;
}

// Compares the text of the ids exactly, including case, and returns null for an unknown id, so
// callers must test the result.
const CRule* FindRule(const std::string& id)
{
    for (const CRule& r : Rules())
        if (id == r.id)
            return &r;
    return nullptr;
}

// An id in disabled that matches no rule has no effect. The problems refer to records of doc by
// pointer, while their texts are copies.
std::vector<CProblem> RunChecks(const CTavDoc& doc, const std::set<std::string>& disabled)
{
    std::vector<CProblem> out;
    for (const CRule& r : Rules())
        if (!disabled.contains(r.id))
            r.run(doc, out);
    return out;
}

}  // namespace analysis
