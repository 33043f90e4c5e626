#include "model/design_loader.h"

#include <unordered_set>

void CTavDoc::CDesignLoader::Run()
{
    // The top level is the subsystem the file gives first, at the head of
    // the document, not the first one read with its name: a subsystem's
    // lists come before its name, so a child also named "<TopLevel>" is
    // read before its parent's name, and any design that lists such a
    // child under the top level is saved that way.
    CSubsystem* top = m_doc.m_topLevel;
    if (!top || top->m_name != CSubsystem::kTopLevelName)
        Refuse("no top-level subsystem");
    top->m_print = 0;
    Index();
    CheckLists();
    // Repairs below insert into name-ordered lists, so the order comes first.
    SortByName(m_doc.m_classes);
    for (CSubsystem* s : m_subsystems)
        SortByName(s->m_classes);
    ReconcileOwners();
    CompleteGlobalLists();
    MirrorInheritance();
    CheckInheritanceCycles();
    CheckSubsystemTree();
    Finish();
}

void CTavDoc::CDesignLoader::Index()
{
    const auto& objects = m_ar.LoadedObjects();
    size_t n = objects.size();
    m_id.Reserve(n);
    for (size_t i = 0; i < n; ++i) {
        CObject* o = objects[i];
        m_id.Insert(o, static_cast<uint32_t>(i));
        switch (o->Kind()) {
        case RecordKind::Class: m_classes.push_back(static_cast<CClass*>(o)); break;
        case RecordKind::Subsystem: m_subsystems.push_back(static_cast<CSubsystem*>(o)); break;
        case RecordKind::Responsibility: m_responsibilities.push_back(static_cast<CResponsibility*>(o)); break;
        case RecordKind::Contract: m_contracts.push_back(static_cast<CContract*>(o)); break;
        case RecordKind::Collaboration: m_collaborations.push_back(static_cast<CCollaboration*>(o)); break;
        case RecordKind::Protocol: m_protocols.push_back(static_cast<CProtocol*>(o)); break;
        case RecordKind::Parameter: m_parameters.push_back(static_cast<CParameter*>(o)); break;
        case RecordKind::Attribute: m_attributes.push_back(static_cast<CAttribute*>(o)); break;
        case RecordKind::HDiagram: m_graphs.push_back(static_cast<CHDiagram*>(o)); break;
        default: Refuse("drawing object in a design");
        }
    }
    m_owner.assign(n, nullptr);
    m_contractOwner.assign(n, nullptr);
    m_inGlobalList.assign(n, 0);
    m_stamp.assign(n, 0);
}

void CTavDoc::CDesignLoader::CheckLists()
{
    ClaimGlobal(m_doc.m_responsibilities);
    ClaimGlobal(m_doc.m_classes);
    ClaimGlobal(m_doc.m_subsystems);
    ClaimGlobal(m_doc.m_hierarchyGraphs);
    ClaimGlobal(m_doc.m_contracts);
    for (CSubsystem* s : m_subsystems) {
        Claim(s->m_classes, s, m_owner);
        Claim(s->m_subsystems, s, m_owner);
        Claim(s->m_hierarchyGraphs, s, m_owner);
    }
    for (CClass* c : m_classes) {
        CheckEntries(c->m_superclasses);
        CheckEntries(c->m_subclasses);
        Claim(c->m_responsibilities, c, m_owner);
        Claim(c->m_contracts, c, m_owner);
    }
    for (CResponsibility* r : m_responsibilities) {
        Claim(r->m_collaborations, r, m_owner);
        Claim(r->m_protocols, r, m_owner);
        Claim(r->m_attributes, r, m_owner);
    }
    for (CContract* k : m_contracts) {
        Claim(k->m_responsibilities, k, m_contractOwner);
        CheckEntries(k->m_clients);
    }
    for (CProtocol* p : m_protocols) {
        Claim(p->GetParameters(), p, m_owner);
        if (CParameter* t = p->GetReturnType()) {
            CObject*& slot = m_owner[Id(t)];
            if (slot)
                Refuse("type owned twice");
            slot = p;
        }
        CheckEntries(p->GetCollaborations());
    }
}

void CTavDoc::CDesignLoader::ReconcileOwners()
{
    CSubsystem* top = m_doc.m_topLevel;
    if (m_owner[Id(top)] || top->m_parent)
        Refuse("the top level has a parent");

    for (CClass* c : m_classes)
        Reconcile(c, c->m_subsystem, [](CSubsystem* s, CClass* x) { s->m_classes.InsertSortedByName(x); },
                  "class and subsystem disagree", top);

    for (CSubsystem* s : m_subsystems)
        if (s != top)
            Reconcile(s, s->m_parent, [](CSubsystem* p, CSubsystem* x) { p->m_subsystems.AddTail(x); },
                      "subsystem and parent disagree", top);

    for (CHDiagram* g : m_graphs) {
        Reconcile(g, g->m_subsystem, [](CSubsystem* s, CHDiagram* x) { s->m_hierarchyGraphs.AddTail(x); },
                  "graph and subsystem disagree", top);
        if (!g->m_rootClass)
            Refuse("graph without a root class");
    }

    for (CContract* k : m_contracts)
        Reconcile(k, k->m_class, [](CClass* c, CContract* x) { c->m_contracts.AddTail(x); },
                  "contract and class disagree");

    for (CResponsibility* r : m_responsibilities) {
        Reconcile(r, r->m_class, [](CClass* c, CResponsibility* x) { c->m_responsibilities.AddTail(x); },
                  "responsibility and class disagree", static_cast<CClass*>(nullptr), true);
        CObject* k = m_contractOwner[Id(r)];
        if (k) {
            if (!r->m_contract)
                r->m_contract = static_cast<CContract*>(k);
            else if (r->m_contract != k)
                Refuse("responsibility and contract disagree");
        } else if (r->m_contract) {
            r->m_contract->m_responsibilities.AddTail(r);
        }
        if (r->m_contract && r->m_contract->m_class != r->m_class)
            Refuse("responsibility in a contract of another class");
    }

    for (CCollaboration* c : m_collaborations) {
        Reconcile(c, c->m_responsibility,
                  [](CResponsibility* r, CCollaboration* x) { r->m_collaborations.AddTail(x); },
                  "collaboration and responsibility disagree");
        if (!c->m_server)
            Refuse("collaboration without a server");
    }

    // Their owner field is theirs alone to set, so only a missing list
    // entry can be filled in.
    for (CProtocol* p : m_protocols) {
        CObject* owner = m_owner[Id(p)];
        CResponsibility* r = p->GetResponsibility();
        if (!r || (owner && owner != r))
            Refuse("protocol and responsibility disagree");
        if (!owner)
            r->m_protocols.AddTail(p);
    }
    for (CAttribute* a : m_attributes) {
        CObject* owner = m_owner[Id(a)];
        CResponsibility* r = a->GetResponsibility();
        if (!r || (owner && owner != r))
            Refuse("attribute and responsibility disagree");
        if (!owner)
            r->m_attributes.AddTail(a);
    }
    for (CParameter* t : m_parameters)
        if (!m_owner[Id(t)])
            Refuse("type without a protocol");
}

void CTavDoc::CDesignLoader::CompleteGlobalLists()
{
    auto complete = [&](auto& records, auto& list) {
        for (auto* r : records)
            if (!m_inGlobalList[Id(r)])
                list.AddTail(r);
    };
    for (CClass* c : m_classes)
        if (!m_inGlobalList[Id(c)])
            m_doc.m_classes.InsertSortedByName(c);
    complete(m_subsystems, m_doc.m_subsystems);
    complete(m_responsibilities, m_doc.m_responsibilities);
    complete(m_contracts, m_doc.m_contracts);
    complete(m_graphs, m_doc.m_hierarchyGraphs);
}

void CTavDoc::CDesignLoader::MirrorInheritance()
{
    // Key: class a has superclass b.
    auto key = [&](const CClass* a, const CClass* b) { return (uint64_t(Id(a)) << 32) | Id(b); };
    std::unordered_set<uint64_t> bySuper, bySub;
    for (CClass* a : m_classes)
        for (CClass* b : a->m_superclasses)
            bySuper.insert(key(a, b));
    for (CClass* b : m_classes)
        for (CClass* a : b->m_subclasses)
            bySub.insert(key(a, b));
    for (CClass* a : m_classes)
        for (CClass* b : a->m_superclasses)
            if (!bySub.count(key(a, b)))
                b->m_subclasses.AddTail(a);
    for (CClass* b : m_classes) {
        // The list may grow while we walk it only when b is its own
        // subclass; such a cycle is refused below anyway.
        size_t n = b->m_subclasses.GetCount();
        for (size_t i = 0; i < n; ++i) {
            CClass* a = b->m_subclasses.GetAt(i);
            if (!bySuper.count(key(a, b)))
                a->m_superclasses.AddTail(b);
        }
    }
}

void CTavDoc::CDesignLoader::CheckInheritanceCycles()
{
    // Depth-first over superclass links without recursion: a chain may be
    // as long as the design.
    enum : uint8_t { unseen, onPath, done };
    std::vector<uint8_t> state(m_owner.size(), unseen);
    std::vector<std::pair<CClass*, size_t>> stack;
    for (CClass* start : m_classes) {
        if (state[Id(start)] != unseen)
            continue;
        stack.push_back({start, 0});
        state[Id(start)] = onPath;
        while (!stack.empty()) {
            auto& [c, next] = stack.back();
            if (next < c->m_superclasses.GetCount()) {
                CClass* s = c->m_superclasses.GetAt(next++);
                uint8_t& st = state[Id(s)];
                if (st == onPath)
                    Refuse("inheritance cycle");
                if (st == unseen) {
                    st = onPath;
                    stack.push_back({s, 0});
                }
            } else {
                state[Id(c)] = done;
                stack.pop_back();
            }
        }
    }
}

void CTavDoc::CDesignLoader::CheckSubsystemTree()
{
    // Every subsystem but the top has exactly the parent that lists it, so
    // one that cannot be reached from the top sits on a cycle of parents.
    std::vector<CSubsystem*> queue{m_doc.m_topLevel};
    for (size_t i = 0; i < queue.size(); ++i)
        for (CSubsystem* child : queue[i]->m_subsystems)
            queue.push_back(child);
    if (queue.size() != m_subsystems.size())
        Refuse("cycle of subsystem parents");
}

void CTavDoc::CDesignLoader::Finish()
{
    for (CSubsystem* s : m_subsystems)
        if (s->m_classes.IsEmpty() && s->m_subsystems.IsEmpty() && s->m_hierarchyGraphs.IsEmpty())
            s->m_expanded = 0;

    // The clients of a contract are exactly the collaborations naming it,
    // kept in their stored order, then any the list left out.
    std::vector<uint8_t> listed(m_owner.size(), 0);
    for (CContract* k : m_contracts) {
        CRecordList<CCollaboration> clients;
        for (CCollaboration* c : k->m_clients) {
            uint8_t& l = listed[Id(c)];
            if (c->m_contract == k && !l) {
                l = 1;
                clients.AddTail(c);
            }
        }
        k->m_clients = std::move(clients);
    }
    for (CCollaboration* c : m_collaborations)
        if (c->m_contract && !listed[Id(c)])
            c->m_contract->m_clients.AddTail(c);

    // Use counts follow the links as they finally stand.
    std::vector<int32_t> uses(m_owner.size(), 0);
    auto use = [&](const CClass* c) {
        if (c)
            ++uses[Id(c)];
    };
    for (CResponsibility* r : m_responsibilities)
        use(r->m_class);
    for (CContract* k : m_contracts)
        use(k->m_class);
    for (CCollaboration* c : m_collaborations)
        use(c->m_server);
    for (CAttribute* a : m_attributes)
        use(a->GetClass());
    for (CParameter* t : m_parameters)
        use(t->GetClass());
    for (CHDiagram* g : m_graphs)
        use(g->m_rootClass);
    for (CClass* c : m_classes)
        c->m_useCount = uses[Id(c)];

    // A protocol lists only collaborations of its own responsibility, as a
    // save would leave it; otherwise deleting the other collaboration would
    // leave the protocol pointing at nothing.
    for (CProtocol* p : m_protocols)
        p->PurgeCollaborations();
}
