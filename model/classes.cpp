#include "model/classes.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "model/document.h"
#include "model/graphs.h"
#include "model/responsibilities.h"

// ---------------------------------------------------------------- CClass

CClass::CClass() = default;

// The records that refer to a class are gone before it is (a class is deleted
// only unused, and the document empties its lists in dependency order), so
// there is nothing left to unlink here.
CClass::~CClass() = default;

void CClass::MarkModified()
{
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void CClass::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    MarkModified();
}

void CClass::SetDescription(const std::string& description)
{
    if (description == m_description)
        return;
    m_description = description;
    MarkModified();
}

void CClass::SetAbstract(bool abstract)
{
    int32_t v = abstract ? 1 : 0;
    if (v == m_abstract)
        return;
    m_abstract = v;
    MarkModified();
}

// The print flag is not stored, so changing it does not make the design
// modified; only the document's counter follows it.
void CClass::SetPrint(bool print)
{
    int32_t v = print ? 1 : 0;
    if (v == m_print)
        return;
    m_print = v;
    if (m_document && m_document->IndexOfClass(this) >= 0)
        m_document->m_classesToPrint += print ? 1 : -1;
}

void CClass::SetSubsystem(CSubsystem* s)
{
    if (s == m_subsystem)
        return;
    m_subsystem = s;
    MarkModified();
}

void CClass::AddSuperclass(CClass* c)
{
    // A class is no superclass of itself, and a second entry for the same
    // superclass would leave one end of the link behind on removal.
    if (!c || c == this || m_superclasses.Contains(c))
        return;
    m_superclasses.AddTail(c);
    c->m_subclasses.AddTail(this);
    MarkModified();
}

void CClass::RemoveSuperclass(CClass* c)
{
    if (!c)
        return;
    c->m_subclasses.Remove(this);
    if (m_superclasses.Remove(c))
        MarkModified();
}

void CClass::RemoveAllSuperclasses()
{
    if (m_superclasses.IsEmpty())
        return;
    for (CClass* c : m_superclasses)
        c->m_subclasses.Remove(this);
    m_superclasses.RemoveAll();
    MarkModified();
}

// Inheritance chains run to tens of thousands of classes, so the walk keeps
// its own stack; the visited set keeps diamonds (and a damaged cycle) from
// being walked more than once.
bool CClass::InheritsFrom(const CClass* c) const
{
    if (!c)
        return false;
    std::vector<const CClass*> stack;
    std::unordered_set<const CClass*> visited;
    auto pushSupers = [&](const CClass* k) {
        const auto& supers = k->m_superclasses.Items();
        for (auto it = supers.rbegin(); it != supers.rend(); ++it)
            stack.push_back(*it);
    };
    pushSupers(this);
    while (!stack.empty()) {
        const CClass* k = stack.back();
        stack.pop_back();
        if (k == c)
            return true;
        if (!visited.insert(k).second)
            continue;
        pushSupers(k);
    }
    return false;
}

void CClass::AddResponsibility(CResponsibility* r)
{
    if (!r)
        return;
    m_responsibilities.AddTail(r);
    r->SetClass(this);
    AddUse();
    MarkModified();
}

void CClass::RemoveResponsibility(CResponsibility* r)
{
    if (!r || !m_responsibilities.Contains(r))
        return;
    if (CContract* k = r->GetContract())
        k->RemoveResponsibility(r);
    m_responsibilities.Remove(r);
    RemoveUse();
    r->SetClass(nullptr);
    MarkModified();
}

void CClass::RemoveAllResponsibilities()
{
    if (m_responsibilities.IsEmpty())
        return;
    for (CResponsibility* r : m_responsibilities) {
        if (CContract* k = r->GetContract())
            k->RemoveResponsibility(r);
        RemoveUse();
        r->SetClass(nullptr);
    }
    m_responsibilities.RemoveAll();
    MarkModified();
}

void CClass::AddContract(CContract* k)
{
    if (!k)
        return;
    m_contracts.AddTail(k);
    k->SetClass(this);  // no second use when the constructor already named this class
    MarkModified();
}

// The contract gives back its use as it lets go of the class; a contract
// whose class were cleared without that would keep the class in use for ever.
void CClass::RemoveContract(CContract* k)
{
    if (!k || !m_contracts.Remove(k))
        return;
    k->ReleaseResponsibilities();
    k->SetClass(nullptr);
    MarkModified();
}

void CClass::ShowCard()
{
    if (!m_document)
        return;
    if (CDesignHost* host = m_document->GetHost())
        host->ShowClassCard(*this);
}

// ---------------------------------------------------------------- CSubsystem

CSubsystem::CSubsystem() = default;

CSubsystem::CSubsystem(CTavDoc* doc) : m_name(kTopLevelName), m_document(doc), m_print(0) {}

CSubsystem::CSubsystem(CSubsystem* parent, const std::string& name, const std::string& description)
    : m_name(name), m_description(description)
{
    if (parent) {
        m_document = parent->m_document;
        parent->AddSubsystem(this);
    }
}

CSubsystem::~CSubsystem() = default;

void CSubsystem::MarkModified()
{
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void CSubsystem::CollapseIfEmpty()
{
    if (m_expanded && IsEmpty()) {
        m_expanded = 0;
        MarkModified();
    }
}

void CSubsystem::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    MarkModified();
}

void CSubsystem::SetDescription(const std::string& description)
{
    if (description == m_description)
        return;
    m_description = description;
    MarkModified();
}

// Opening a subsystem in the tree is looking, not editing: the flag is saved
// with the design so the tree opens the same way next time, but it alone
// never makes the design ask to be saved.
void CSubsystem::SetExpanded(bool expanded)
{
    if (expanded && IsEmpty())
        return;
    m_expanded = expanded ? 1 : 0;
}

void CSubsystem::SetPrint(bool print)
{
    // The top level is never a card of its own.
    if (IsTopLevel() && print)
        return;
    int32_t v = print ? 1 : 0;
    if (v == m_print)
        return;
    m_print = v;
    if (m_document && m_document->m_subsystems.Contains(this))
        m_document->m_subsystemsToPrint += print ? 1 : -1;
}

// Moving a subsystem below itself or one of its own descendants would cut
// that branch off the tree, and with it from the saved file.
void CSubsystem::SetParent(CSubsystem* p)
{
    if (!p || p == m_parent || IsTopLevel() || ContainsSubsystem(p))
        return;
    if (m_parent)
        m_parent->RemoveSubsystem(this);
    m_expanded = 0;
    p->AddSubsystem(this);
    MarkModified();
}

void CSubsystem::AddSubsystem(CSubsystem* s)
{
    if (!s)
        return;
    m_subsystems.AddTail(s);
    s->m_parent = this;
    MarkModified();
}

void CSubsystem::RemoveSubsystem(CSubsystem* s)
{
    if (!m_subsystems.Remove(s))
        return;
    MarkModified();
    CollapseIfEmpty();
}

void CSubsystem::AddClass(CClass* c)
{
    if (!c)
        return;
    m_classes.InsertSortedByName(c);
    c->SetSubsystem(this);
    MarkModified();
}

void CSubsystem::RemoveClass(CClass* c)
{
    if (!m_classes.Remove(c))
        return;
    if (c->GetSubsystem() == this)
        c->SetSubsystem(nullptr);
    MarkModified();
    CollapseIfEmpty();
}

void CSubsystem::ResortClass(CClass* c)
{
    if (!m_classes.Remove(c))
        return;
    m_classes.InsertSortedByName(c);
    MarkModified();
}

void CSubsystem::AddHierarchyGraph(CHDiagram* g)
{
    if (!g)
        return;
    m_hierarchyGraphs.AddTail(g);
    MarkModified();
}

void CSubsystem::RemoveHierarchyGraph(CHDiagram* g)
{
    if (!m_hierarchyGraphs.Remove(g))
        return;
    MarkModified();
    CollapseIfEmpty();
}

bool CSubsystem::IsEmpty() const
{
    return m_hierarchyGraphs.IsEmpty() && m_classes.IsEmpty() && m_subsystems.IsEmpty();
}

bool CSubsystem::IsTopLevel() const
{
    if (m_document)
        return m_document->GetTopLevel() == this;
    return !m_parent && m_name == kTopLevelName;
}

bool CSubsystem::ContainsSubsystem(const CSubsystem* s) const
{
    // The fast pointer looks at every subsystem on the way up; meeting the
    // slow one means a cycle, by then walked in full.
    const CSubsystem* slow = s;
    const CSubsystem* fast = s;
    while (fast) {
        if (fast == this)
            return true;
        fast = fast->m_parent;
        if (!fast)
            return false;
        if (fast == this)
            return true;
        fast = fast->m_parent;
        slow = slow->m_parent;
        if (fast == slow)
            return false;
    }
    return false;
}

// Each class lives in the one subsystem it names, so walking up from there
// answers in the depth of the tree instead of its size.
bool CSubsystem::ContainsClass(const CClass* c) const
{
    return c && ContainsSubsystem(c->GetSubsystem());
}

void CSubsystem::CollectClasses(CRecordList<CClass>& out) const
{
    // (subsystem, index of the next child to visit)
    std::vector<std::pair<const CSubsystem*, size_t>> stack;
    std::unordered_set<const CSubsystem*> visited;
    auto enter = [&](const CSubsystem* s) {
        if (!visited.insert(s).second)
            return;
        for (CClass* c : s->m_classes)
            out.AddTail(c);
        stack.emplace_back(s, 0);
    };
    enter(this);
    while (!stack.empty()) {
        auto& [s, next] = stack.back();
        if (next >= s->m_subsystems.GetCount()) {
            stack.pop_back();
            continue;
        }
        const CSubsystem* child = s->m_subsystems.GetAt(next++);
        enter(child);  // may reallocate the stack: s and next are not used after this
    }
}

void CSubsystem::ShowCard()
{
    if (!m_document)
        return;
    if (CDesignHost* host = m_document->GetHost())
        host->ShowSubsystemCard(*this);
}

void CSubsystem::CloseCard()
{
    if (!m_cardView || !m_document)
        return;
    if (CDesignHost* host = m_document->GetHost())
        host->CloseView(m_cardView);
}
