/*
 * Answers where a class, a contract or a subsystem is used by walking the design's lists and
 * pairing each record found with a short text on its relation. WhereUsed chooses the walk by the
 * subject's kind and casts the record to match, so the two must agree. The answers keep the order
 * of the walk.
 */
#include "analysis/where_used.h"

#include <unordered_set>

#include "model/document.h"

namespace analysis {

namespace {

std::string ContractLabel(const CContract& k)
{
    return "contract " + std::to_string(k.Number()) + " " + k.GetName();
}

void ClassUses(const CTavDoc& doc, CClass& c, std::vector<CUsage>& out)
{
    // Collaborations with this class as server, then those of a subclass
    // server through one of this class's contracts.
    for (CResponsibility* r : doc.GetResponsibilities())
        for (CCollaboration* col : r->GetCollaborations())
            if (col->GetServer() == &c)
                out.push_back({col->GetContract() ? "uses " + ContractLabel(*col->GetContract())
                                                  : std::string("uses the class, no contract"),
                               RefOf(*col)});
    // Collaborations that name this class itself as server are listed by the loop above, so they
    // are passed over here and not shown twice.
    for (CContract* k : c.GetContracts())
        for (CCollaboration* col : k->GetClients())
            if (col->GetServer() != &c)
                out.push_back({"uses inherited " + ContractLabel(*k), RefOf(*col)});
    for (CClass* s : c.GetSuperclasses())
        out.push_back({"superclass", RefOf(*s)});
    for (CClass* s : c.GetSubclasses())
        out.push_back({"subclass", RefOf(*s)});
    // A graph without a root class is left out. The root is compared apart from InheritsFrom
    // because it gets a label of its own.
    for (CHDiagram* g : doc.GetHierarchyGraphs())
        if (CClass* root = g->GetRootClass(); root && (root == &c || c.InheritsFrom(root)))
            out.push_back({root == &c ? "graph drawn from it" : "graph showing it", RefOf(*g)});
    for (CResponsibility* r : doc.GetResponsibilities()) {
        for (CAttribute* a : r->GetAttributes())
            if (!a->IsBuiltin() && a->GetClass() == &c)
                out.push_back({"attribute of its type", RefOf(*a)});
        for (CProtocol* p : r->GetProtocols()) {
            for (CParameter* t : p->GetParameters())
                if (!t->IsBuiltin() && t->GetClass() == &c)
                    out.push_back({"parameter of its type", RefOfParameter(*t, *p)});
            if (CParameter* t = p->GetReturnType(); t && !t->IsBuiltin() && t->GetClass() == &c)
                out.push_back({"returns its type", RefOfParameter(*t, *p)});
        }
    }
    if (CSubsystem* s = c.GetSubsystem(); s && !s->IsTopLevel())
        out.push_back({"its subsystem", RefOf(*s)});
}

// Outgoing collaborations go straight to `out`, while incoming ones wait in `in` and are appended
// last, so the two directions stay in separate groups.
void SubsystemUses(const CTavDoc& doc, CSubsystem& s, std::vector<CUsage>& out)
{
    CRecordList<CClass> inside;
    s.CollectClasses(inside);
    const std::unordered_set<const CClass*> members(inside.begin(), inside.end());
    std::vector<CUsage> in;
    for (CResponsibility* r : doc.GetResponsibilities()) {
        // A responsibility of no class counts as outside, and so does a missing server below. A
        // collaboration with both ends on the same side is skipped.
        const bool clientInside = r->GetClass() && members.contains(r->GetClass());
        for (CCollaboration* col : r->GetCollaborations()) {
            const bool serverInside = col->GetServer() && members.contains(col->GetServer());
            if (clientInside && !serverInside)
                out.push_back({"out to " + col->ServerText(), RefOf(*col)});
            else if (!clientInside && serverInside)
                in.push_back({"in to " + col->ServerText(), RefOf(*col)});
        }
    }
    out.insert(out.end(), in.begin(), in.end());
}

}  // namespace

// Must name the same kinds as the switch in WhereUsed: the windows enable their Where Used
// commands by this answer.
bool HasWhereUsed(RecordKind kind)
{
    return kind == RecordKind::Class || kind == RecordKind::Contract || kind == RecordKind::Subsystem;
}

std::vector<CUsage> WhereUsed(const CTavDoc& doc, const CRecordRef& subject)
{
    std::vector<CUsage> out;
    if (!subject.record)
        return out;
    switch (subject.kind) {
    case RecordKind::Class: ClassUses(doc, *static_cast<CClass*>(subject.record), out); break;
    case RecordKind::Contract:
        for (CCollaboration* col : static_cast<CContract*>(subject.record)->GetClients())
            out.push_back({"client", RefOf(*col)});
        break;
    case RecordKind::Subsystem: SubsystemUses(doc, *static_cast<CSubsystem*>(subject.record), out); break;
    default: break;
    }
    return out;
}

}  // namespace analysis
