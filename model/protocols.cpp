/*
 * Keeps the types of parameters and attributes, and the lists a protocol holds, consistent while
 * they are edited. A type is either a builtin number or a class pointer, and an object holding a
 * class pointer also holds one use of that class, taken when the pointer is stored and given back
 * when it is replaced or the object is destroyed. Attributes and protocols flag their document as
 * modified on edits; parameters know no document, so code that changes one in place has to flag
 * it. Display text is built from a collection prefix plus a type name, and a protocol's signature
 * joins those texts.
 */
#include "model/protocols.h"

#include <algorithm>
#include <unordered_set>

#include "model/classes.h"
#include "model/document.h"
#include "model/responsibilities.h"

const char* CollectionPrefix(int32_t collection)
{
    // Each non-empty prefix ends in a space so callers can append the type name directly:
    // collection 1 with builtin type 2 reads "List of Integer".
    static const char* const prefixes[kCollectionCount] = {"", "List of ", "Array of ", "Set of "};
    return collection >= 0 && collection < kCollectionCount ? prefixes[collection] : "";
}

const char* BuiltinTypeName(int32_t builtinType)
{
    static const char* const names[kBuiltinTypeCount] = {"any",    "Boolean", "Integer", "Float", "Fixed Point",
                                                         "String", "Text",    "Point",   "Graphic"};
    return builtinType >= 0 && builtinType < kBuiltinTypeCount ? names[builtinType] : "";
}

namespace {

void MarkDocument(CTavDoc* doc)
{
    // An object not attached to a document is edited without flagging anything.
    if (doc)
        doc->SetModifiedFlag(true);
}

// The one rule for changing a type, shared by parameters and attributes: a
// class type holds one use of its class, a builtin type none.
void ApplyType(CClass*& cls, int32_t& isBuiltinField, int32_t& builtinField, int32_t& collectionField,
               bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection)
{
    if (!isBuiltin) {
        // Setting the same class again leaves its use count alone. A null class is accepted and
        // leaves the type naming no class.
        if (c != cls) {
            if (cls)
                cls->RemoveUse();
            cls = c;
            if (c)
                c->AddUse();
        }
    } else if (cls) {
        cls->RemoveUse();
        cls = nullptr;
    }
    // The builtin number is stored even for a class type, where the display text ignores it.
    isBuiltinField = isBuiltin ? 1 : 0;
    builtinField = builtinType;
    collectionField = collection;
}

std::string TypeName(bool isBuiltin, const CClass* c, int32_t builtinType)
{
    if (isBuiltin)
        return BuiltinTypeName(builtinType);
    // A class type without a class gives an empty name, not an error.
    return c ? c->GetName() : std::string();
}

}  // namespace

// ---------------------------------------------------------------- CParameter

CParameter::CParameter() = default;

// The copy takes its own use because its destructor will give one back independently of the
// source.
CParameter::CParameter(const CParameter& other)
    : CObject(),
      m_class(other.m_class),
      m_collection(other.m_collection),
      m_builtinType(other.m_builtinType),
      m_isBuiltin(other.m_isBuiltin)
{
    if (m_class)
        m_class->AddUse();
}

CParameter::CParameter(bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection)
    : m_class(isBuiltin ? nullptr : c),
      m_collection(collection),
      m_builtinType(builtinType),
      m_isBuiltin(isBuiltin ? 1 : 0)
{
    if (m_class)
        m_class->AddUse();
}

CParameter::~CParameter()
{
    if (m_class)
        m_class->RemoveUse();
}

void CParameter::SetType(bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection)
{
    ApplyType(m_class, m_isBuiltin, m_builtinType, m_collection, isBuiltin, c, builtinType, collection);
}

bool CParameter::Equals(const CParameter& other) const
{
    // Classes are compared by pointer, not by name, and the builtin number counts even when both
    // types are classes.
    return m_class == other.m_class && m_collection == other.m_collection &&
           m_builtinType == other.m_builtinType && m_isBuiltin == other.m_isBuiltin;
}

void CParameter::Assign(const CParameter& other)
{
    if (&other == this)
        return;
    // Only a change of class moves a use from the old class to the new one; the other fields are
    // plain copies.
    if (other.m_class != m_class) {
        if (m_class)
            m_class->RemoveUse();
        m_class = other.m_class;
        if (m_class)
            m_class->AddUse();
    }
    m_collection = other.m_collection;
    m_builtinType = other.m_builtinType;
    m_isBuiltin = other.m_isBuiltin;
}

std::string CParameter::TypeText() const
{
    return CollectionPrefix(m_collection) + TypeName(m_isBuiltin != 0, m_class, m_builtinType);
}

// ---------------------------------------------------------------- CAttribute

CAttribute::CAttribute() = default;

CAttribute::CAttribute(CResponsibility* r, bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection,
                       const std::string& name, const std::string& description)
    : m_name(name),
      m_description(description),
      m_class(isBuiltin ? nullptr : c),
      m_collection(collection),
      m_builtinType(builtinType),
      m_isBuiltin(isBuiltin ? 1 : 0)
{
    if (m_class)
        m_class->AddUse();
    if (r) {
        // The document is set before the attribute is handed over. With a null responsibility both
        // steps are skipped and later edits flag nothing.
        m_document = r->GetDocument();
        r->AddAttribute(this);
    }
}

CAttribute::~CAttribute()
{
    if (m_responsibility)
        m_responsibility->RemoveAttribute(this);
    if (m_class)
        m_class->RemoveUse();
}

void CAttribute::MarkModified()
{
    MarkDocument(m_document);
}

void CAttribute::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    MarkModified();
}

void CAttribute::SetDescription(const std::string& description)
{
    if (description == m_description)
        return;
    m_description = description;
    MarkModified();
}

void CAttribute::SetType(bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection)
{
    ApplyType(m_class, m_isBuiltin, m_builtinType, m_collection, isBuiltin, c, builtinType, collection);
    // Unlike the name and description setters, this flags the document even if the type is
    // unchanged.
    MarkModified();
}

// Only the back pointer changes: no list is updated and the document is not flagged, unlike the
// protocol's method of the same name.
void CAttribute::SetResponsibility(CResponsibility* r)
{
    if (r != m_responsibility)
        m_responsibility = r;
}

std::string CAttribute::DisplayText() const
{
    return CollectionPrefix(m_collection) + TypeName(m_isBuiltin != 0, m_class, m_builtinType) + " " + m_name;
}

// ---------------------------------------------------------------- CProtocol

CProtocol::CProtocol() = default;

CProtocol::CProtocol(CResponsibility* r, const std::string& name, const std::string& description)
    : m_name(name), m_description(description)
{
    if (r) {
        m_document = r->GetDocument();
        r->AddProtocol(this);
    }
}

// Deleting the parameters also gives back their class uses. Collaborations are only referenced, so
// they are not deleted, and the responsibility is not told.
CProtocol::~CProtocol()
{
    delete m_returnType;
    for (CParameter* t : m_parameters)
        delete t;
}

void CProtocol::MarkModified()
{
    MarkDocument(m_document);
}

void CProtocol::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    MarkModified();
}

void CProtocol::SetDescription(const std::string& description)
{
    if (description == m_description)
        return;
    m_description = description;
    MarkModified();
}

void CProtocol::SetResponsibility(CResponsibility* r)
{
    if (r == m_responsibility)
        return;
    // The old responsibility is told while the back pointer still names it.
    if (m_responsibility)
        m_responsibility->RemoveProtocol(this);
    m_responsibility = nullptr;
    if (r)
        r->AddProtocol(this);
    // This must follow the move, since the purge judges entries by the current m_responsibility,
    // which is not assigned from r here but left to AddProtocol. With a null r the list ends up
    // empty.
    PurgeCollaborations();
    MarkModified();
}

void CProtocol::SetReturnType(CParameter* t)
{
    // Without this test, passing the current return type would delete the object and then keep a
    // dangling pointer to it. Null is allowed and clears the return type.
    if (t == m_returnType)
        return;
    delete m_returnType;
    m_returnType = t;
    MarkModified();
}

void CProtocol::AddParameter(CParameter* t)
{
    if (!t)
        return;
    m_parameters.AddTail(t);
    MarkModified();
}

void CProtocol::RemoveParameter(CParameter* t)
{
    if (m_parameters.Remove(t))
        MarkModified();
}

void CProtocol::MoveParameter(CParameter* t, size_t index)
{
    std::ptrdiff_t at = m_parameters.Find(t);
    if (at < 0)
        return;
    m_parameters.RemoveAt(static_cast<size_t>(at));
    // The index counts positions after the removal, and larger values mean the end. In A, B, C,
    // moving A to 2 leaves B, C and then gives B, C, A; an index of 9 does the same. Moving C to 9
    // puts it back at 2, so nothing is flagged.
    size_t to = std::min(index, m_parameters.GetCount());
    m_parameters.InsertAt(to, t);
    if (to != static_cast<size_t>(at))
        MarkModified();
}

void CProtocol::AddCollaboration(CCollaboration* c)
{
    if (!c)
        return;
    m_collaborations.AddTail(c);
    MarkModified();
}

void CProtocol::RemoveCollaboration(CCollaboration* c)
{
    if (m_collaborations.Remove(c))
        MarkModified();
}

void CProtocol::RemoveAllCollaborations()
{
    if (m_collaborations.IsEmpty())
        return;
    m_collaborations.RemoveAll();
    MarkModified();
}

// Removing each stranger and walking again from the head leaves exactly the
// entries that are still the responsibility's, in their order; one pass
// against a set of those gives the same list without the quadratic walk.
void CProtocol::PurgeCollaborations()
{
    // Without a responsibility no entry can be valid. Neither path of the purge flags the
    // document; that is left to the caller.
    if (!m_responsibility) {
        m_collaborations.RemoveAll();
        return;
    }
    const auto& own = m_responsibility->GetCollaborations().Items();
    std::unordered_set<const CCollaboration*> valid(own.begin(), own.end());
    CRecordList<CCollaboration> kept;
    kept.Reserve(m_collaborations.GetCount());
    // With entries X, Y, Z and a responsibility owning Z and X, the result is X, Z: this list's
    // order wins, and repeated entries stay repeated.
    for (CCollaboration* c : m_collaborations)
        if (valid.count(c))
            kept.AddTail(c);
    m_collaborations = std::move(kept);
}

std::string CProtocol::SignatureText() const
{
    std::string text = m_name + "(";
    bool first = true;
    for (const CParameter* t : m_parameters) {
        if (!first)
            text += ", ";
        text += t->TypeText();
        first = false;
    }
    text += ")";
    // A null return type adds nothing, so a protocol named open without parameters reads "open()".
    if (m_returnType)
        text += " returns " + m_returnType->TypeText();
    return text;
}
