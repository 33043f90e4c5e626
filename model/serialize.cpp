// The stored form of every record and of the document, and the checks a
// design read from a file passes before the document takes it over.

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "model/archive.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/graphs.h"
#include "model/protocols.h"
#include "model/responsibilities.h"

// --- run-time classes

namespace {

template <class T>
CObject* Create()
{
    return new T;
}

}  // namespace

const CRuntimeClass CSubsystem::runtimeClass = {"CSubsystem", 0, true, RecordKind::Subsystem, &Create<CSubsystem>};
const CRuntimeClass CClass::runtimeClass = {"CClass", 0, true, RecordKind::Class, &Create<CClass>};
const CRuntimeClass CResponsibility::runtimeClass = {"CResponsibility", 0, true, RecordKind::Responsibility,
                                                     &Create<CResponsibility>};
const CRuntimeClass CContract::runtimeClass = {"CContract", 0, true, RecordKind::Contract, &Create<CContract>};
const CRuntimeClass CCollaboration::runtimeClass = {"CCollaboration", 1, true, RecordKind::Collaboration,
                                                    &Create<CCollaboration>};
const CRuntimeClass CProtocol::runtimeClass = {"CProtocol", 2, true, RecordKind::Protocol, &Create<CProtocol>};
const CRuntimeClass CParameter::runtimeClass = {"CParameter", 0, true, RecordKind::Parameter, &Create<CParameter>};
const CRuntimeClass CAttribute::runtimeClass = {"CAttribute", 1, true, RecordKind::Attribute, &Create<CAttribute>};
const CRuntimeClass CHDiagram::runtimeClass = {"CHDiagram", 0, true, RecordKind::HDiagram, &Create<CHDiagram>};
const CRuntimeClass CDrawObject::runtimeClass = {"CDrawObject", 0, false, RecordKind::DrawObject,
                                                 &Create<CDrawObject>};
const CRuntimeClass CDrawRect::runtimeClass = {"CDrawRect", 0, false, RecordKind::DrawRect, &Create<CDrawRect>};
const CRuntimeClass CDrawPoly::runtimeClass = {"CDrawPoly", 0, false, RecordKind::DrawPoly, &Create<CDrawPoly>};
const CRuntimeClass CDrawClass::runtimeClass = {"CDrawClass", 0, false, RecordKind::DrawClass, &Create<CDrawClass>};

const CRuntimeClass* CRuntimeClass::FromName(const std::string& name)
{
    static const CRuntimeClass* const known[] = {
        &CSubsystem::runtimeClass, &CClass::runtimeClass,      &CResponsibility::runtimeClass,
        &CContract::runtimeClass,  &CCollaboration::runtimeClass, &CProtocol::runtimeClass,
        &CParameter::runtimeClass, &CAttribute::runtimeClass,  &CHDiagram::runtimeClass,
        &CDrawObject::runtimeClass, &CDrawRect::runtimeClass,  &CDrawPoly::runtimeClass,
        &CDrawClass::runtimeClass,
    };
    for (const CRuntimeClass* c : known)
        if (name == c->m_className)
            return c;
    return nullptr;
}

// --- records

namespace {

uint16_t AsWord(int32_t v)
{
    return static_cast<uint16_t>(v);  // the low 16 bits; reading zero-extends
}

// The first record of a versionable kind read in a file fixes the kind's
// schema for the rest of the file. No layout depends on it.
void TakeSchema(CArchive& ar, RecordKind kind)
{
    unsigned schema = ar.GetObjectSchema();
    unsigned& cached = ar.CachedSchema(kind);
    if (cached == 0xFFFF)
        cached = schema;
}

// A type that claims a class but names none cannot be shown or edited; it
// becomes "any" of the same collection. A builtin type keeps no class: the
// class would hold a use that no edit of the type ever gives back.
void NormalizeType(CClass*& cls, int32_t& isBuiltin, int32_t& builtinType)
{
    if (isBuiltin == 0 && !cls) {
        isBuiltin = 1;
        builtinType = 0;
    } else if (isBuiltin != 0 && cls) {
        cls = nullptr;
    }
}

}  // namespace

void CClass::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_superclasses);
        ar.WriteList(m_subclasses);
        ar.WriteList(m_responsibilities);
        ar.WriteList(m_contracts);
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteWord(AsWord(m_abstract));
        ar.WriteObject(m_subsystem);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_superclasses);
        ar.ReadList(m_subclasses);
        ar.ReadList(m_responsibilities);
        ar.ReadList(m_contracts);
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_abstract = ar.ReadWord();
        m_subsystem = ar.ReadRef<CSubsystem>();
    } else {
        m_superclasses.RemoveAll();
        m_subclasses.RemoveAll();
        m_responsibilities.RemoveAll();
        m_contracts.RemoveAll();
        m_subsystem = nullptr;
        m_cardView = nullptr;
        m_useCount = 0;
    }
}

void CSubsystem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_subsystems);
        ar.WriteList(m_classes);
        ar.WriteList(m_hierarchyGraphs);
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteObject(m_parent);
        ar.WriteWord(AsWord(m_expanded));
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_subsystems);
        ar.ReadList(m_classes);
        ar.ReadList(m_hierarchyGraphs);
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_parent = ar.ReadRef<CSubsystem>();
        m_expanded = ar.ReadWord();
    } else {
        m_subsystems.RemoveAll();
        m_classes.RemoveAll();
        m_hierarchyGraphs.RemoveAll();
        m_parent = nullptr;
        m_cardView = nullptr;
    }
}

void CResponsibility::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_collaborations);
        ar.WriteList(m_protocols);
        ar.WriteList(m_attributes);
        ar.WriteText(m_name);
        ar.WriteObject(m_class);
        ar.WriteObject(m_contract);
        ar.WriteText(m_description);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_collaborations);
        ar.ReadList(m_protocols);
        ar.ReadList(m_attributes);
        m_name = ar.ReadText();
        m_class = ar.ReadRef<CClass>();
        if (m_class)
            m_class->AddUse();
        m_contract = ar.ReadRef<CContract>();
        m_description = ar.ReadText();
    } else {
        m_collaborations.RemoveAll();
        m_protocols.RemoveAll();
        m_attributes.RemoveAll();
        m_class = nullptr;
        m_contract = nullptr;
    }
}

void CContract::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteList(m_responsibilities);
        ar.WriteList(m_clients);
        ar.WriteText(m_name);
        ar.WriteObject(m_class);
        ar.WriteText(m_description);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        ar.ReadList(m_responsibilities);
        ar.ReadList(m_clients);
        m_name = ar.ReadText();
        m_class = ar.ReadRef<CClass>();
        if (m_class)
            m_class->AddUse();
        m_description = ar.ReadText();
    } else {
        m_responsibilities.RemoveAll();
        m_clients.RemoveAll();
        m_class = nullptr;
    }
}

void CCollaboration::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_server);
        ar.WriteObject(m_contract);
        ar.WriteObject(m_responsibility);
    } else if (ar.IsLoading()) {
        TakeSchema(ar, RecordKind::Collaboration);
        m_document = ar.m_pDocument;
        m_server = ar.ReadRef<CClass>();
        if (m_server)
            m_server->AddUse();
        m_contract = ar.ReadRef<CContract>();
        m_responsibility = ar.ReadRef<CResponsibility>();
    } else {
        m_server = nullptr;
        m_contract = nullptr;
        m_responsibility = nullptr;
    }
}

void CParameter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_class);
        ar.WriteWord(AsWord(m_builtinType));
        ar.WriteWord(AsWord(m_collection));
        ar.WriteWord(AsWord(m_isBuiltin));
    } else if (ar.IsLoading()) {
        m_class = ar.ReadRef<CClass>();
        m_builtinType = ar.ReadWord();
        m_collection = ar.ReadWord();
        m_isBuiltin = ar.ReadWord();
        NormalizeType(m_class, m_isBuiltin, m_builtinType);
        if (m_class)
            m_class->AddUse();
    } else {
        m_class = nullptr;
    }
}

void CAttribute::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteObject(m_class);
        ar.WriteWord(AsWord(m_builtinType));
        ar.WriteWord(AsWord(m_collection));
        ar.WriteWord(AsWord(m_isBuiltin));
        ar.WriteObject(m_responsibility);
    } else if (ar.IsLoading()) {
        TakeSchema(ar, RecordKind::Attribute);
        m_document = ar.m_pDocument;
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_class = ar.ReadRef<CClass>();
        m_builtinType = ar.ReadWord();
        m_collection = ar.ReadWord();
        m_isBuiltin = ar.ReadWord();
        NormalizeType(m_class, m_isBuiltin, m_builtinType);
        if (m_class)
            m_class->AddUse();
        m_responsibility = ar.ReadRef<CResponsibility>();
    } else {
        m_class = nullptr;
        m_responsibility = nullptr;
    }
}

void CProtocol::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        PurgeCollaborations();
        ar.WriteList(m_parameters);
        ar.WriteList(m_collaborations);
        ar.WriteText(m_name);
        ar.WriteText(m_description);
        ar.WriteObject(m_returnType);
        ar.WriteObject(m_responsibility);
    } else if (ar.IsLoading()) {
        TakeSchema(ar, RecordKind::Protocol);
        m_document = ar.m_pDocument;
        ar.ReadList(m_parameters);
        ar.ReadList(m_collaborations);
        m_name = ar.ReadText();
        m_description = ar.ReadText();
        m_returnType = ar.ReadRef<CParameter>();
        m_responsibility = ar.ReadRef<CResponsibility>();
    } else {
        // The return type and parameters are records of the same load and
        // are deleted with it; they must not be deleted twice.
        m_parameters.RemoveAll();
        m_collaborations.RemoveAll();
        m_returnType = nullptr;
        m_responsibility = nullptr;
    }
}

void CHDiagram::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteText(m_title);
        ar.WriteObject(m_rootClass);
        ar.WriteObject(m_subsystem);
    } else if (ar.IsLoading()) {
        m_document = ar.m_pDocument;
        m_title = ar.ReadText();
        m_rootClass = ar.ReadRef<CClass>();
        if (m_rootClass)
            m_rootClass->AddUse();
        m_subsystem = ar.ReadRef<CSubsystem>();
    } else {
        m_rootClass = nullptr;
        m_subsystem = nullptr;
        m_view = nullptr;
    }
}

void CDrawObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        throw CArchiveException(CArchiveException::unsupported, "drawing objects are not stored");
    if (ar.IsLoading())
        throw CArchiveException(CArchiveException::badClass, "a design file holds no drawing objects");
}

// --- checking a design just read

class CTavDoc::CDesignLoader {
public:
    CDesignLoader(CTavDoc& doc, CArchive& ar) : m_doc(doc), m_ar(ar) {}

    // Refuses (CArchiveException) a design whose links contradict each
    // other in a way no repair can settle without guessing; repairs the
    // rest, so the design satisfies every invariant of the model.
    void Run();

    // The lists let go of their records without deleting them.
    static void Forget(CTavDoc& doc)
    {
        doc.m_responsibilities.RemoveAll();
        doc.m_classes.RemoveAll();
        doc.m_subsystems.RemoveAll();
        doc.m_hierarchyGraphs.RemoveAll();
        doc.m_contracts.RemoveAll();
        doc.m_topLevel = nullptr;
    }

    // `to` has been emptied; it takes the design and the settings of `from`.
    static void TakeOver(CTavDoc& to, CTavDoc& from)
    {
        to.m_responsibilities = std::move(from.m_responsibilities);
        to.m_classes = std::move(from.m_classes);
        to.m_subsystems = std::move(from.m_subsystems);
        to.m_hierarchyGraphs = std::move(from.m_hierarchyGraphs);
        to.m_contracts = std::move(from.m_contracts);
        to.m_topLevel = from.m_topLevel;
        Forget(from);
        to.m_cardFont = from.m_cardFont;
        to.m_cardFontSize = from.m_cardFontSize;
        to.m_graphFont = from.m_graphFont;
        to.m_graphFontSize = from.m_graphFontSize;
        to.m_cardSize = from.m_cardSize;
        to.m_printOrder = from.m_printOrder;
        to.m_printSides = from.m_printSides;
        to.m_lineHeight = from.m_lineHeight;
        to.m_dottedLines = from.m_dottedLines;
        to.m_dividerPosition = from.m_dividerPosition;
        to.m_printAttributes = from.m_printAttributes;
        to.m_spareTexts = from.m_spareTexts;
    }

private:
    CTavDoc& m_doc;
    CArchive& m_ar;
    CPointerMap m_id;
    // The one record whose list holds each record: the subsystem of a class,
    // subsystem or graph; the class of a responsibility or contract; the
    // responsibility of a collaboration, protocol or attribute; the protocol
    // of a parameter. For responsibilities also the contract.
    std::vector<CObject*> m_owner;
    std::vector<CObject*> m_contractOwner;
    std::vector<uint8_t> m_inGlobalList;
    std::vector<uint32_t> m_stamp;
    uint32_t m_serial = 0;

    std::vector<CClass*> m_classes;
    std::vector<CSubsystem*> m_subsystems;
    std::vector<CResponsibility*> m_responsibilities;
    std::vector<CContract*> m_contracts;
    std::vector<CCollaboration*> m_collaborations;
    std::vector<CProtocol*> m_protocols;
    std::vector<CParameter*> m_parameters;
    std::vector<CAttribute*> m_attributes;
    std::vector<CHDiagram*> m_graphs;

    [[noreturn]] static void Refuse(const char* why)
    {
        throw CArchiveException(CArchiveException::badLinks, why);
    }

    uint32_t Id(const CObject* p) const
    {
        uint32_t id = m_id.Find(p);
        if (id == CPointerMap::kNone)
            Refuse("reference to a record of no load");
        return id;
    }

    // Entries are records, each at most once.
    template <class T>
    void CheckEntries(const CRecordList<T>& list)
    {
        ++m_serial;
        for (T* p : list) {
            if (!p)
                Refuse("empty list entry");
            uint32_t id = Id(p);
            if (m_stamp[id] == m_serial)
                Refuse("record listed twice");
            m_stamp[id] = m_serial;
        }
    }

    // Each entry gets `owner` as the one record that lists it.
    template <class T>
    void Claim(const CRecordList<T>& list, CObject* owner, std::vector<CObject*>& owners)
    {
        for (T* p : list) {
            if (!p)
                Refuse("empty list entry");
            CObject*& slot = owners[Id(p)];
            if (slot)
                Refuse("record listed twice");
            slot = owner;
        }
    }

    template <class T>
    void ClaimGlobal(const CRecordList<T>& list)
    {
        for (T* p : list) {
            if (!p)
                Refuse("empty list entry");
            uint8_t& in = m_inGlobalList[Id(p)];
            if (in)
                Refuse("record listed twice");
            in = 1;
        }
    }

    // A record's reference to the owner that should list it, against the
    // owner that does: a missing half is filled in from the other, two
    // different owners are a contradiction.
    // A record with no owner on either side goes to `fallback` (the top
    // level for classes, subsystems and graphs), or stays unowned when the
    // design allows that (a responsibility of no class); with neither it is
    // refused.
    template <class Owner, class Rec, class AddFn>
    void Reconcile(Rec* r, Owner*& field, AddFn addToList, const char* why, Owner* fallback = nullptr,
                   bool mayBeUnowned = false)
    {
        CObject* owner = m_owner[Id(r)];
        if (owner) {
            if (!field)
                field = static_cast<Owner*>(owner);
            else if (field != owner)
                Refuse(why);
        } else {
            if (!field) {
                if (mayBeUnowned)
                    return;
                if (!fallback)
                    Refuse(why);
                field = fallback;
            }
            addToList(field, r);
        }
    }

    static void SortByName(CRecordList<CClass>& list)
    {
        const auto& items = list.Items();
        auto byName = [](const CClass* a, const CClass* b) { return CompareNames(a->GetName(), b->GetName()) < 0; };
        if (std::is_sorted(items.begin(), items.end(), byName))
            return;
        std::vector<CClass*> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(), byName);
        list.RemoveAll();
        for (CClass* c : sorted)
            list.AddTail(c);
    }

    void Index();
    void CheckLists();
    void ReconcileOwners();
    void CompleteGlobalLists();
    void MirrorInheritance();
    void CheckInheritanceCycles();
    void CheckSubsystemTree();
    void Finish();
};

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

// --- the document

namespace {

void WriteFont(CArchive& ar, const CFontDesc& f)
{
    ar.WriteLong(f.height);
    ar.WriteLong(f.width);
    ar.WriteLong(f.escapement);
    ar.WriteLong(f.orientation);
    ar.WriteLong(f.weight);
    ar.WriteByte(f.italic);
    ar.WriteByte(f.underline);
    ar.WriteByte(f.strikeOut);
    ar.WriteByte(f.charSet);
    ar.WriteByte(f.outPrecision);
    ar.WriteByte(f.clipPrecision);
    ar.WriteByte(f.quality);
    ar.WriteByte(f.pitchAndFamily);
    ar.WriteText(f.faceName.substr(0, CFontDesc::kMaxFaceName));
}

void ReadFont(CArchive& ar, CFontDesc& f)
{
    f.height = ar.ReadLong();
    f.width = ar.ReadLong();
    f.escapement = ar.ReadLong();
    f.orientation = ar.ReadLong();
    f.weight = ar.ReadLong();
    f.italic = ar.ReadByte();
    f.underline = ar.ReadByte();
    f.strikeOut = ar.ReadByte();
    f.charSet = ar.ReadByte();
    f.outPrecision = ar.ReadByte();
    f.clipPrecision = ar.ReadByte();
    f.quality = ar.ReadByte();
    f.pitchAndFamily = ar.ReadByte();
    // The face-name field holds a zero-terminated name of at most 31 bytes.
    std::string face = ar.ReadText();
    face = face.substr(0, std::min(face.find('\0'), CFontDesc::kMaxFaceName));
    f.faceName = face;
}

}  // namespace

void CTavDoc::Serialize(CArchive& ar)
{
    ar.ResetSchemaCaches();
    if (ar.IsStoring()) {
        ar.WriteWord(6);
        ar.WriteObject(m_topLevel);
        ar.WriteList(m_subsystems);
        ar.WriteList(m_classes);
        ar.WriteList(m_responsibilities);
        ar.WriteList(m_hierarchyGraphs);
        ar.WriteList(m_contracts);
        ar.WriteWord(AsWord(m_cardSize));
        ar.WriteWord(AsWord(m_printSides));
        ar.WriteWord(AsWord(m_printOrder));
        ar.WriteWord(AsWord(m_cardFontSize));
        ar.WriteWord(AsWord(m_lineHeight));
        ar.WriteWord(AsWord(m_dottedLines));
        ar.WriteWord(AsWord(m_dividerPosition));
        ar.WriteWord(AsWord(m_printAttributes));
        WriteFont(ar, m_cardFont);
        for (const std::string& s : m_spareTexts)
            ar.WriteText(s);
        ar.WriteWord(AsWord(m_graphFontSize));
        WriteFont(ar, m_graphFont);
    } else if (ar.IsLoading()) {
        if (m_topLevel || !m_subsystems.IsEmpty() || !m_classes.IsEmpty() || !m_responsibilities.IsEmpty() ||
            !m_hierarchyGraphs.IsEmpty() || !m_contracts.IsEmpty())
            DeleteContents();
        try {
            unsigned version = ar.ReadWord();
            m_version = static_cast<int32_t>(version);
            m_topLevel = ar.ReadRef<CSubsystem>();
            ar.ReadList(m_subsystems);
            ar.ReadList(m_classes);
            ar.ReadList(m_responsibilities);
            ar.ReadList(m_hierarchyGraphs);
            ar.ReadList(m_contracts);
            m_cardSize = ar.ReadWord();
            m_printSides = ar.ReadWord();
            if (version <= 5)
                m_printSides = m_printSides ? 2 : 0;  // a yes/no "both sides" before version 6
            m_printOrder = ar.ReadWord();
            m_cardFontSize = ar.ReadWord();
            m_lineHeight = version >= 3 ? ar.ReadWord() : 16;
            if (version >= 6) {
                m_dottedLines = ar.ReadWord();
                m_dividerPosition = ar.ReadWord();
                m_printAttributes = ar.ReadWord();
            } else {
                m_dottedLines = 0;
                m_dividerPosition = 55;
                m_printAttributes = 0;
            }
            ReadFont(ar, m_cardFont);
            for (std::string& s : m_spareTexts)
                s = ar.ReadText();
            if (version >= 5) {
                m_graphFontSize = ar.ReadWord();
                ReadFont(ar, m_graphFont);
            } else {
                m_graphFontSize = 100;
                m_graphFont = CFontDesc();
            }
            // Settings that index the program's tables or divide take their
            // default when the file holds a value no edit can make.
            if (m_cardSize < CARD_3X5 || m_cardSize > CARD_HALF_PAGE)
                m_cardSize = CARD_4X6;
            if (m_printSides > 2)
                m_printSides = 2;
            if (m_printOrder > 1)
                m_printOrder = 0;
            if (m_lineHeight != 12 && m_lineHeight != 14 && m_lineHeight != 16 && m_lineHeight != 18)
                m_lineHeight = 16;
            if (m_dividerPosition < 25 || m_dividerPosition > 75)
                m_dividerPosition = 55;
            CDesignLoader(*this, ar).Run();
        } catch (...) {
            CDesignLoader::Forget(*this);
            ar.DiscardLoadedObjects();
            m_version = 6;
            throw;
        }
        ar.ReleaseLoadedObjects();
    }
    RenumberContracts();
    CountPrintSelections();
    m_version = 6;
}

std::vector<uint8_t> CTavDoc::SaveToBytes()
{
    CArchive ar(this);
    RunOnLargeStack([&] { Serialize(ar); });
    return ar.TakeBuffer();
}

CFileError CTavDoc::LoadFromBytes(const uint8_t* data, size_t size)
{
    CFileError error;
    error.m_loading = true;
    error.m_title = m_docTitle;
    if (size > kMaxDesignFileSize) {
        error.m_cause = CFileError::badFormat;
        return error;
    }
    // Read into a document of its own, so the open design stays as it is
    // until the new one has been read and checked in full. The records
    // already name this document as theirs.
    CTavDoc loaded;
    CArchive ar(this, data, size);
    try {
        RunOnLargeStack([&] { loaded.Serialize(ar); });
    } catch (const CArchiveException&) {
        error.m_cause = CFileError::badFormat;
        return error;
    } catch (...) {
        error.m_cause = CFileError::other;
        return error;
    }
    DeleteContents();
    CDesignLoader::TakeOver(*this, loaded);
    RenumberContracts();
    CountPrintSelections();
    m_version = 6;
    SetModifiedFlag(false);
    return error;
}

CFileError CTavDoc::OnOpenDocument(const std::string& path)
{
    CFileError error;
    error.m_loading = true;
    error.m_title = FileTitle(path);
    std::vector<uint8_t> bytes;
    error = ReadWholeFile(path, bytes, kMaxDesignFileSize);
    if (error)
        return error;
    CFileError loadError = LoadFromBytes(bytes.data(), bytes.size());
    error.m_cause = loadError.m_cause;
    return error;
}

CFileError CTavDoc::OnSaveDocument(const std::string& path)
{
    CFileError error;
    error.m_loading = false;
    error.m_title = FileTitle(path);
    std::vector<uint8_t> bytes;
    try {
        bytes = SaveToBytes();
    } catch (const CArchiveException&) {
        error.m_cause = CFileError::badFormat;
        return error;
    } catch (...) {
        error.m_cause = CFileError::other;
        return error;
    }
    error = WriteFileAtomically(path, bytes.data(), bytes.size());
    if (!error)
        SetModifiedFlag(false);
    return error;
}

// --- messages

std::string CFileError::Message() const
{
    std::string text;
    switch (m_cause) {
    case none: return std::string();
    case badFormat: text = "Unexpected file format."; break;
    case fileNotFound: text = "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."; break;
    case diskFull: text = "Destination disk drive is full."; break;
    case accessDenied:
        text = m_loading ? "Unable to read from %1, it is opened by someone else."
                         : "Unable to write to %1, it is read-only or opened by someone else.";
        break;
    case ioError:
        text = m_loading ? "An unexpected error occurred while reading %1."
                         : "An unexpected error occurred while writing %1.";
        break;
    case other: text = m_loading ? "Failed to open document." : "Failed to save document."; break;
    }
    size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, m_title);
    return text;
}
