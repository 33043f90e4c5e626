/*
 * Counts a design's records and measures how its classes and subsystems hang together.
 * ComputeStatistics fills the counts and one row per class, then finds those rows again through a
 * class-to-row map to turn collaborations into fan-out and fan-in. The rows must therefore all
 * exist before the collaborations are read. Superclass depths, subsystem levels and the ranking of
 * busy classes follow from the same rows and lists. The result points into the document's records
 * and holds only as long as they do.
 */
#include "analysis/statistics.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/document.h"

namespace analysis {

const std::array<RecordKind, 9>& CDesignStatistics::Kinds()
{
    static const std::array<RecordKind, 9> kinds = {
        RecordKind::Class,          RecordKind::Subsystem,     RecordKind::HDiagram,
        RecordKind::Contract,       RecordKind::Responsibility, RecordKind::Collaboration,
        RecordKind::Protocol,       RecordKind::Parameter,     RecordKind::Attribute};
    return kinds;
}

namespace {

// Longest superclass chain of every class, without recursion: a design may
// hold an inheritance chain tens of thousands deep. A damaged cycle counts
// the links up to where it closes.
std::unordered_map<const CClass*, size_t> InheritanceDepths(const CTavDoc& doc)
{
    std::unordered_map<const CClass*, size_t> depth;
    depth.reserve(doc.GetClasses().GetCount());
    // Classes now on the stack. One met again while open closes a cycle and is not pushed a second
    // time.
    std::unordered_set<const CClass*> open;
    std::vector<std::pair<const CClass*, size_t>> stack;  // class, next superclass to look at
    for (const CClass* start : doc.GetClasses()) {
        if (depth.contains(start))
            continue;
        stack.push_back({start, 0});
        open.insert(start);
        while (!stack.empty()) {
            auto& [c, next] = stack.back();
            const auto& supers = c->GetSuperclasses();
            if (next < supers.GetCount()) {
                const CClass* s = supers.GetAt(next++);
                if (!depth.contains(s) && !open.contains(s)) {
                    open.insert(s);
                    // The push may move the stack's storage and leave `c` and `next` dangling, so
                    // the loop goes round at once and binds them anew.
                    stack.push_back({s, 0});
                }
                continue;
            }
            size_t d = 0;
            // Every superclass is finished by now, or still open in a cycle and then adds nothing.
            // With A at 0 and B under A at 1, a class under both A and B gets max(1, 2) = 2.
            for (const CClass* s : supers)
                if (auto it = depth.find(s); it != depth.end())
                    d = std::max(d, it->second + 1);
            depth[c] = d;
            open.erase(c);
            stack.pop_back();
        }
    }
    return depth;
}

}  // namespace

CDesignStatistics ComputeStatistics(const CTavDoc& doc)
{
    CDesignStatistics st;
    // `k` must be one of Kinds(): for another kind the search ends at 9, past the last count.
    auto count = [&st](RecordKind k, size_t n) {
        const auto& kinds = CDesignStatistics::Kinds();
        st.counts[size_t(std::find(kinds.begin(), kinds.end(), k) - kinds.begin())] += n;
    };
    count(RecordKind::Class, doc.GetClasses().GetCount());
    count(RecordKind::HDiagram, doc.GetHierarchyGraphs().GetCount());
    count(RecordKind::Contract, doc.GetContracts().GetCount());
    count(RecordKind::Responsibility, doc.GetResponsibilities().GetCount());
    for (const CSubsystem* s : doc.GetSubsystems())
        if (!s->IsTopLevel())
            count(RecordKind::Subsystem, 1);

    std::unordered_map<const CClass*, size_t> row;
    row.reserve(doc.GetClasses().GetCount());
    for (CClass* c : doc.GetClasses()) {
        row.emplace(c, st.classes.size());
        CClassStatistics cs;
        cs.cls = c;
        cs.responsibilities = c->GetResponsibilities().GetCount();
        cs.contracts = c->GetContracts().GetCount();
        st.classes.push_back(cs);
    }

    // Distinct client-server pairs give fan-out and fan-in.
    std::unordered_set<uint64_t> pairs;
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        count(RecordKind::Collaboration, r->GetCollaborations().GetCount());
        count(RecordKind::Attribute, r->GetAttributes().GetCount());
        for (const CProtocol* p : r->GetProtocols()) {
            count(RecordKind::Protocol, 1);
            count(RecordKind::Parameter, p->GetParameters().GetCount() + (p->GetReturnType() ? 1 : 0));
        }
        // A responsibility whose class has no row still has its parts counted above, but gives no
        // fan-out or fan-in.
        auto client = row.find(r->GetClass());
        if (client == row.end())
            continue;
        for (const CCollaboration* col : r->GetCollaborations()) {
            auto server = row.find(col->GetServer());
            if (server == row.end() || server->second == client->second)
                continue;
            // The client's row goes in the upper 32 bits and the server's in the lower, so 2 to 5
            // and 5 to 2 are different keys. A repeated pair fails to insert and is not counted
            // again.
            if (pairs.insert(uint64_t(client->second) << 32 | server->second).second) {
                ++st.classes[client->second].fanOut;
                ++st.classes[server->second].fanIn;
            }
        }
    }

    const auto depths = InheritanceDepths(doc);
    for (CClassStatistics& cs : st.classes) {
        cs.depth = depths.at(cs.cls);
        if (cs.depth > st.deepestInheritance) {
            st.deepestInheritance = cs.depth;
            st.deepestClass = cs.cls;
        }
    }

    std::unordered_map<const CSubsystem*, size_t> levels;
    for (const CSubsystem* s : doc.GetSubsystems()) {
        // Walk up to a known level (or the top); a damaged cycle stops at the walk's length.
        std::vector<const CSubsystem*> way;
        const CSubsystem* x = s;
        size_t base = 0;
        std::unordered_set<const CSubsystem*> seen;
        while (x && !x->IsTopLevel() && seen.insert(x).second) {
            if (auto it = levels.find(x); it != levels.end()) {
                base = it->second;
                break;
            }
            way.push_back(x);
            x = x->GetParent();
        }
        // The way runs from the subsystem upwards, so levels are given from its far end. For {C,
        // B, A} with base 0, A gets 1, B 2 and C 3; they are kept for later walks.
        for (size_t i = way.size(); i-- > 0;)
            levels[way[i]] = base + (way.size() - i);
        const size_t level = levels.contains(s) ? levels[s] : 0;
        if (level > st.deepestNesting) {
            st.deepestNesting = level;
            st.deepestSubsystem = s;
        }
    }

    for (size_t i = 0; i < st.classes.size(); ++i)
        if (st.classes[i].fanIn + st.classes[i].fanOut > 0)
            st.busiest.push_back(i);
    auto busier = [&st](size_t a, size_t b) {
        const size_t x = st.classes[a].fanIn + st.classes[a].fanOut, y = st.classes[b].fanIn + st.classes[b].fanOut;
        return x != y ? x > y : a < b;
    };
    // Only the kept places need sorting. Breaking ties by index makes the order the same on every
    // run.
    const size_t keep = std::min(st.busiest.size(), CDesignStatistics::kBusiest);
    std::partial_sort(st.busiest.begin(), st.busiest.begin() + std::ptrdiff_t(keep), st.busiest.end(), busier);
    st.busiest.resize(keep);
    return st;
}

}  // namespace analysis
