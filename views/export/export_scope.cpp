/*
 * Resolves the subsystem and graph named in the options and gathers the records a picture export
 * covers. Each name becomes a set, the subsystems below the one or the classes below the graph's
 * root, and the design's own lists are then filtered through these sets. The result therefore
 * keeps the design's order, which the sets themselves don't have.
 */
#include "views/export/export_scope.h"

#include <unordered_set>

#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"

namespace {

// s and the subsystems below it, without recursion (designs nest deep) and
// once each, should a damaged tree meet itself.
std::unordered_set<const CSubsystem*> Below(const CSubsystem* s)
{
    std::unordered_set<const CSubsystem*> seen{s};
    std::vector<const CSubsystem*> stack{s};
    while (!stack.empty()) {
        const CSubsystem* t = stack.back();
        stack.pop_back();
        for (const CSubsystem* child : t->GetSubsystems())
            if (child && seen.insert(child).second)
                stack.push_back(child);
    }
    return seen;
}

// The root and its direct and indirect subclasses. A class reached by two paths, as in a diamond,
// goes in once; no root gives an empty set, so such a graph selects no classes.
std::unordered_set<const CClass*> TreeOf(const CClass* root)
{
    std::unordered_set<const CClass*> seen;
    if (!root)
        return seen;
    seen.insert(root);
    std::vector<const CClass*> stack{root};
    while (!stack.empty()) {
        const CClass* c = stack.back();
        stack.pop_back();
        for (const CClass* sub : c->GetSubclasses())
            if (sub && seen.insert(sub).second)
                stack.push_back(sub);
    }
    return seen;
}

const CHDiagram* FindGraph(const CTavDoc& doc, const std::string& name)
{
    for (const CHDiagram* g : doc.GetHierarchyGraphs())
        if (g && g->GetTitle() == name)
            return g;
    return nullptr;
}

}  // namespace

bool SelectExportScope(const CTavDoc& doc, const CExportOptions& options, CPictureExportScope& scope,
                       std::string& error)
{
    // Cleared first, so a failed lookup leaves the scope empty and nothing from an earlier call
    // stays.
    scope = {};
    const CSubsystem* sub = nullptr;
    if (!options.subsystem.empty()) {
        for (const CSubsystem* s : doc.GetSubsystems())
            if (s && s->GetName() == options.subsystem && s != doc.GetTopLevel())
                sub = s;
        if (!sub) {
            error = "no subsystem named \"" + options.subsystem + "\" in the design";
            return false;
        }
    }
    const CHDiagram* graph = nullptr;
    if (!options.graph.empty()) {
        graph = FindGraph(doc, options.graph);
        if (!graph) {
            error = "no hierarchy graph named \"" + options.graph + "\" in the design";
            return false;
        }
    }
    std::unordered_set<const CSubsystem*> inside;
    if (sub)
        inside = Below(sub);
    std::unordered_set<const CClass*> tree;
    if (graph)
        tree = TreeOf(graph->GetRootClass());

    for (const CClass* c : doc.GetClasses()) {
        if (!c || (sub && !inside.count(c->GetSubsystem())) || (graph && !tree.count(c)))
            continue;
        scope.classes.push_back(c);
    }
    // Subsystems not hung under a parent are skipped.
    if (!graph)
        for (const CSubsystem* s : doc.GetSubsystems())
            if (s && s != doc.GetTopLevel() && s->GetParent() && (!sub || inside.count(s)))
                scope.subsystems.push_back(s);
    // With both names given the graph must also belong to the subsystem or one below it, so this
    // list can end up empty while the call still succeeds.
    for (const CHDiagram* g : doc.GetHierarchyGraphs()) {
        if (!g || (graph && g != graph) || (sub && !inside.count(g->GetSubsystem())))
            continue;
        scope.graphs.push_back(g);
    }
    return true;
}
