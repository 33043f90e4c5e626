/*
 * Finds the classes around a starting set, ring by ring, and derives the arrows, contract marks
 * and subsystem frames between them. The public builders only choose the starting classes and the
 * depth; Build does the search and then calls AddArrowsAndFrames. Arrows, marks and frames refer
 * to classes by their index in the graph's class list, so that list must be complete and in its
 * final order before they are made.
 */
#include "analysis/collaboration_graph.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "model/classes.h"
#include "model/document.h"
#include "model/responsibilities.h"

namespace {

// Every class next to c: the servers of its collaborations and the clients
// of collaborations that name it as server.
template <class Visit>
void ForEachNeighbour(const CClass& c, const std::unordered_map<const CClass*, std::vector<const CClass*>>& usedBy,
                      Visit visit)
{
    // The same class may be visited several times, once per collaboration in either direction, and
    // c itself when it collaborates with itself. The visitor has to drop the repeats.
    for (const CResponsibility* r : c.GetResponsibilities())
        for (const CCollaboration* k : r->GetCollaborations())
            if (k->GetServer())
                visit(k->GetServer());
    // A class that nobody uses has no entry in the map.
    auto it = usedBy.find(&c);
    if (it != usedBy.end())
        for (const CClass* client : it->second)
            visit(client);
}

// Who uses each class, from every collaboration of the design (a class's
// server collaborations are not listed on the class itself).
std::unordered_map<const CClass*, std::vector<const CClass*>> UsedBy(const CTavDoc& doc)
{
    std::unordered_map<const CClass*, std::vector<const CClass*>> usedBy;
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        const CClass* client = r->GetClass();
        // A responsibility without a class has no client to record, so its collaborations add
        // nothing to the graph.
        if (!client)
            continue;
        for (const CCollaboration* k : r->GetCollaborations())
            if (k->GetServer())
                usedBy[k->GetServer()].push_back(client);
    }
    return usedBy;
}

// Plain byte order, so capital ASCII letters come before small ones.
bool ByName(const CClass* a, const CClass* b) { return a->GetName() < b->GetName(); }

void AddArrowsAndFrames(CCollaborationGraph& g)
{
    std::unordered_map<const CClass*, size_t> index;
    for (size_t i = 0; i < g.classes.size(); ++i)
        index[g.classes[i]] = i;

    // (client, server, contract) in first-met order, so the arrows follow
    // the cards' order and stay put while nothing else changes.
    std::map<std::tuple<size_t, size_t, const CContract*>, size_t> arrowOf;
    for (size_t i = 0; i < g.classes.size(); ++i) {
        for (const CResponsibility* r : g.classes[i]->GetResponsibilities()) {
            for (const CCollaboration* k : r->GetCollaborations()) {
                // A server outside the graph is not in the index, nor is a missing one, so such
                // collaborations get no arrow.
                auto s = index.find(k->GetServer());
                if (s == index.end())
                    continue;
                auto key = std::make_tuple(i, s->second, k->GetContract());
                // The stored value is the index the new arrow is about to get, so it must be taken
                // before the push. Three collaborations from class 0 to class 2 through one
                // contract give one arrow: the first adds it, and the count below ends at 3.
                auto [it, added] = arrowOf.try_emplace(key, g.arrows.size());
                if (added) {
                    CCollaborationArrow a;
                    a.client = i;
                    a.server = s->second;
                    a.contract = k->GetContract();
                    a.number = k->GetContract() ? k->GetContract()->Number() : 0;
                    g.arrows.push_back(a);
                }
                ++g.arrows[it->second].collaborations;
            }
        }
    }

    g.marks.assign(g.classes.size(), {});
    for (const CCollaborationArrow& a : g.arrows)
        if (a.contract)
            g.marks[a.server].push_back(a.number);
    for (auto& m : g.marks) {
        // unique removes only neighbouring repeats, so the sort must come first: numbers 3, 1, 3
        // become 1, 3.
        std::sort(m.begin(), m.end());
        m.erase(std::unique(m.begin(), m.end()), m.end());
    }

    // Frames: each class's chain of subsystems below the top level, outer
    // ones first, each subsystem once.
    std::unordered_map<const CSubsystem*, long> frameOf;
    // Returns the index of the frame for s, creating it and its enclosing frames when needed, or
    // -1 for none or the top level. A lambda cannot call itself by name, so it is passed to
    // itself.
    auto frameFor = [&](auto& self, const CSubsystem* s) -> long {
        if (!s || s->IsTopLevel())
            return -1;
        auto it = frameOf.find(s);
        if (it != frameOf.end())
            return it->second;
        // The parent must be made before this frame is added, which puts outer frames first. For B
        // inside A, A becomes frame 0 with parent -1 and B frame 1 with parent 0.
        long parent = self(self, s->GetParent());
        CCollaborationFrame f;
        f.subsystem = s;
        f.parent = parent;
        g.frames.push_back(f);
        long i = long(g.frames.size()) - 1;
        frameOf[s] = i;
        return i;
    };
    g.frameOfClass.assign(g.classes.size(), -1);
    for (size_t i = 0; i < g.classes.size(); ++i) {
        const long f = frameFor(frameFor, g.classes[i]->GetSubsystem());
        g.frameOfClass[i] = f;
        // The class is listed only in its innermost frame; the outer ones are reached through
        // parent.
        if (f >= 0)
            g.frames[size_t(f)].classes.push_back(i);
    }
}

// A breadth-first search from the centre classes. Without a document the graph stays empty.
CCollaborationGraph Build(const CTavDoc* doc, std::vector<const CClass*> centre, int depth)
{
    CCollaborationGraph g;
    if (!doc)
        return g;
    const auto usedBy = UsedBy(*doc);
    std::sort(centre.begin(), centre.end(), ByName);
    std::unordered_map<const CClass*, size_t> seen;
    std::vector<const CClass*> ring;
    // Drops repeats in the centre, so each class gets one index.
    for (const CClass* c : centre)
        if (seen.try_emplace(c, 0).second)
            ring.push_back(c);
    g.classes = ring;
    g.distance.assign(ring.size(), 0);
    // Each pass turns one ring into the next. Depth 0 leaves just the centre, depth 1 runs one
    // pass, and kAllDepths goes on until a ring brings no new class.
    for (size_t d = 1; !ring.empty() && (depth == kAllDepths || int(d) <= depth); ++d) {
        std::vector<const CClass*> next;
        for (const CClass* c : ring)
            ForEachNeighbour(*c, usedBy, [&](const CClass* n) {
                // A class is entered when first met, so its distance is the shortest one, and
                // cycles of collaborations come to an end.
                if (seen.try_emplace(n, d).second)
                    next.push_back(n);
            });
        std::sort(next.begin(), next.end(), ByName);
        for (const CClass* c : next) {
            g.classes.push_back(c);
            g.distance.push_back(d);
        }
        ring = std::move(next);
    }
    AddArrowsAndFrames(g);
    return g;
}

// Takes the classes held directly and then those of the nested subsystems, at any depth.
void CollectClasses(const CSubsystem& s, std::vector<const CClass*>& out)
{
    for (const CClass* c : s.GetClasses())
        out.push_back(c);
    for (const CSubsystem* sub : s.GetSubsystems())
        CollectClasses(*sub, out);
}

}  // namespace

// A linear search, giving -1 for a class the graph does not show.
long CCollaborationGraph::IndexOf(const CClass* c) const
{
    auto it = std::find(classes.begin(), classes.end(), c);
    return it == classes.end() ? -1 : long(it - classes.begin());
}

CCollaborationGraph BuildCollaborationGraph(const CClass& center, int depth)
{
    return Build(center.GetDocument(), {&center}, depth);
}

CCollaborationGraph BuildCollaborationGraph(const CSubsystem& center, int depth)
{
    std::vector<const CClass*> classes;
    CollectClasses(center, classes);
    return Build(center.GetDocument(), classes, depth);
}

CCollaborationGraph BuildWholeDesignCollaborationGraph(const CTavDoc& doc)
{
    // With every class already in the centre, depth 0 is enough and all distances are 0.
    std::vector<const CClass*> classes(doc.GetClasses().begin(), doc.GetClasses().end());
    return Build(&doc, classes, 0);
}
