/*
 * Works out which classes, subsystems and graphs an export covers and gives the text writers the
 * lists and texts they draw from. Build fills the scope once from the options; StubClasses,
 * UseArrows and the loss notes then read it without changing it. Class numbers are taken from the
 * design's full list before anything is selected, so the rest can use number 0 to recognise a
 * class the design does not list. WriteExportText sits at the end of the path, turning a text
 * function into a table entry that writes the file.
 */
#include "output/export_text.h"

#include <algorithm>
#include <deque>

#include "model/codepage.h"
#include "model/file_io.h"

char32_t CodePointOfAnsi(unsigned char b) { return UnicodeOfAnsi(b); }

void NoteControlCharacter(CExportNotes& notes)
{
    notes.Once("control", "Control characters in record texts were left out.");
}

std::string Utf8OfAnsi(unsigned char b)
{
    // The view passed below points at this local, so it has to live until the conversion has
    // returned its own string.
    const char byte = static_cast<char>(b);
    return Cp1252ToUtf8(std::string_view(&byte, 1));
}

std::string TypeText(const CParameter& p) { return p.TypeText(); }

// An attribute that is neither built in nor linked to a class gets the name of built-in type 0, so
// the text never lacks a type.
std::string AttributeTypeText(const CAttribute& a)
{
    std::string type = CollectionPrefix(a.GetCollection());
    if (a.IsBuiltin())
        type += BuiltinTypeName(a.GetBuiltinType());
    else if (a.GetClass())
        type += a.GetClass()->GetName();
    else
        type += BuiltinTypeName(0);
    return type;
}

std::vector<const CClass*> GraphClasses(const CHDiagram& g)
{
    std::vector<const CClass*> out;
    std::unordered_set<const CClass*> seen;
    if (!g.GetRootClass())
        return out;
    std::deque<const CClass*> queue{g.GetRootClass()};
    seen.insert(g.GetRootClass());
    while (!queue.empty()) {
        const CClass* c = queue.front();
        queue.pop_front();
        out.push_back(c);
        // A class is marked seen when it is queued, not when it is taken out. If A has subclasses
        // B and C, and both have D, then B queues D and C's insert fails, giving A, B, C, D. The
        // same test ends the walk on a cycle.
        for (const CClass* sub : c->GetSubclasses())
            if (sub && seen.insert(sub).second)
                queue.push_back(sub);
    }
    return out;
}

// The returned function keeps only the function pointer, so the table entry may outlive the call
// that made it.
decltype(CExportFormat::write) WriteExportText(CExportTextFunction text)
{
    return [text](const CTavDoc& doc, const std::string& out, const CExportOptions& options,
                  CExportWarnings& warnings, std::string& error) {
        std::string t = text(doc, options, warnings, error);
        // A refusal returns before the file is touched, and the empty CFileError alone looks like
        // success, so callers must look at `error` too. The string is not cleared here: it has to
        // be empty on entry, or nothing is written.
        if (!error.empty())
            return CFileError{};
        return WriteFileAtomically(out, t);
    };
}

std::unordered_map<const CSubsystem*, size_t> SubsystemNumbers(const CTavDoc& doc)
{
    std::unordered_map<const CSubsystem*, size_t> numbers;
    size_t n = 0;
    for (const CSubsystem* s : doc.GetSubsystems())
        if (s && s != doc.GetTopLevel())
            numbers.emplace(s, ++n);
    return numbers;
}

std::vector<const CClass*> StubClasses(const CExportScope& scope)
{
    std::vector<const CClass*> stubs;
    auto add = [&](const CClass* c) {
        // The linear search keeps the stubs in the order first met without a second container; its
        // cost grows with the number of stubs.
        if (c && !scope.Selected(c) && scope.Number(c) && std::find(stubs.begin(), stubs.end(), c) == stubs.end())
            stubs.push_back(c);
    };
    for (const CClass* c : scope.Classes()) {
        for (const CClass* s : c->GetSuperclasses())
            add(s);
        for (const CResponsibility* r : c->GetResponsibilities())
            if (r)
                for (const CCollaboration* k : r->GetCollaborations())
                    if (k)
                        add(k->GetServer());
    }
    return stubs;
}

std::vector<CUseArrow> UseArrows(const CExportScope& scope, const CClass& c)
{
    std::vector<CUseArrow> arrows;
    std::set<std::pair<size_t, int32_t>> seen;
    for (const CResponsibility* r : c.GetResponsibilities())
        if (r)
            for (const CCollaboration* k : r->GetCollaborations()) {
                if (!k || !k->GetServer() || !scope.Number(k->GetServer()))
                    continue;
                const int32_t number = k->GetContract() ? k->GetContract()->Number() : -1;
                // The contract is part of the key: two collaborations with C3 under contract 2
                // give one arrow, and a third with C3 under no contract adds another with -1.
                if (seen.insert({scope.Number(k->GetServer()), number}).second)
                    arrows.push_back({k->GetServer(), number});
            }
    return arrows;
}

namespace {

// Whether a subsystem holding exported classes, an exported class or one
// of its records has a description.
bool AnyDescription(const CExportScope& scope)
{
    bool descriptions = false;
    for (const auto& at : scope.Subsystems())
        descriptions |= at.depth > 0 && scope.HoldsSelected(at.subsystem) && !at.subsystem->GetDescription().empty();
    for (const CClass* c : scope.Classes()) {
        descriptions |= !c->GetDescription().empty();
        for (const CContract* k : c->GetContracts())
            descriptions |= k && !k->GetDescription().empty();
        for (const CResponsibility* r : c->GetResponsibilities()) {
            if (!r)
                continue;
            descriptions |= !r->GetDescription().empty();
            for (const CProtocol* p : r->GetProtocols())
                descriptions |= p && !p->GetDescription().empty();
            for (const CAttribute* a : r->GetAttributes())
                descriptions |= a && !a->GetDescription().empty();
        }
    }
    return descriptions;
}

}  // namespace

void NoteClassDiagramLosses(const CExportScope& scope, CExportNotes& notes, const std::string& diagram)
{
    if (AnyDescription(scope))
        notes.Once("descriptions", "Descriptions were left out: " + diagram + " has no place for them.");
    if (!scope.Graphs().empty())
        notes.Once("graphs", "Hierarchy graphs were left out: the class diagram draws the inheritance they show.");
}

// Build appends to the members and never clears them, so each scope is built once, as
// ScopedExportText does with a fresh one. After a false return the scope is only partly filled and
// must not be used.
bool CExportScope::Build(const CTavDoc& doc, const CExportOptions& options, std::string& error)
{
    m_doc = &doc;
    m_root = doc.GetTopLevel();
    if (!options.subsystem.empty() && !options.graph.empty()) {
        error = "give --subsystem or --graph, not both";
        return false;
    }
    if (!options.subsystem.empty()) {
        m_root = doc.FindSubsystem(options.subsystem);
        if (!m_root) {
            error = "the design has no subsystem named '" + options.subsystem + "'";
            return false;
        }
    }
    if (!options.graph.empty()) {
        // Titles may repeat; the first graph in the design's order wins.
        for (const CHDiagram* g : doc.GetHierarchyGraphs())
            if (g && g->GetTitle() == options.graph) {
                m_graph = g;
                break;
            }
        if (!m_graph) {
            error = "the design has no hierarchy graph titled '" + options.graph + "'";
            return false;
        }
    }

    size_t n = 0;
    for (const CClass* c : doc.GetClasses())
        if (c)
            m_number.emplace(c, ++n);

    // Without recursion: designs nest subsystems thousands deep.
    std::unordered_set<const CSubsystem*> walked;
    if (m_root) {
        struct Frame {
            const CSubsystem* s;
            size_t next;
        };
        std::vector<Frame> stack{{m_root, 0}};
        walked.insert(m_root);
        m_subsystems.push_back({m_root, 0});
        while (!stack.empty()) {
            // This reference is dead once the push below grows the vector, so `next` is advanced
            // before that and `top` is not used afterwards.
            Frame& top = stack.back();
            const auto& children = top.s->GetSubsystems();
            if (top.next < children.GetCount()) {
                const CSubsystem* child = children.GetAt(top.next++);
                if (child && walked.insert(child).second) {
                    // The stack still ends at the parent here, so its size is the child's depth:
                    // with only the root on it, a direct child gets 1.
                    m_subsystems.push_back({child, stack.size()});
                    stack.push_back({child, 0});
                }
            } else {
                stack.pop_back();
            }
        }
    }

    if (m_graph) {
        // With a graph the root stays the top level, so the subsystem list still covers the whole
        // tree and HoldsSelected tells which of them matter.
        for (const CClass* c : GraphClasses(*m_graph))
            m_selected.insert(c);
        m_graphs.push_back(m_graph);
    } else {
        // For the whole design the walk is not consulted, so a listed class whose subsystem is
        // null or out of the tree's reach is still exported.
        for (const CClass* c : doc.GetClasses())
            if (c && (m_root == doc.GetTopLevel() || walked.count(c->GetSubsystem())))
                m_selected.insert(c);
        for (const CHDiagram* g : doc.GetHierarchyGraphs())
            if (g && (m_root == doc.GetTopLevel() || walked.count(g->GetSubsystem())))
                m_graphs.push_back(g);
    }
    // Going through the design's list again restores its order, which the unordered set lost, and
    // drops graph classes the design does not list, so every class in m_classes has a number above
    // 0.
    for (const CClass* c : doc.GetClasses())
        if (c && m_selected.count(c))
            m_classes.push_back(c);

    // A subsystem holds a selected class when one lies in it or below: mark
    // each class's chain of parents up to the first already marked.
    for (const CClass* c : m_classes)
        for (const CSubsystem* s = c->GetSubsystem(); s && walked.count(s) && m_holding.insert(s).second;
             s = s == m_root ? nullptr : s->GetParent()) {
        }
    return true;
}
