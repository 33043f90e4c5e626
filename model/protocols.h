#pragma once
// Protocols, parameters (types) and attributes.

#include <cstdint>
#include <string>

#include "model/archive.h"
#include "model/record_list.h"

class CTavDoc;
class CClass;
class CResponsibility;
class CCollaboration;

// Prefix of a type's display text by collection kind (0 to 3), and the
// names of the nine builtin types; out-of-range values give "".
const char* CollectionPrefix(int32_t collection);  // "", "List of ", "Array of ", "Set of "
const char* BuiltinTypeName(int32_t builtinType);  // "any", "Boolean", ... "Graphic"
constexpr int kBuiltinTypeCount = 9;
constexpr int kCollectionCount = 4;

class CParameter : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Parameter;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CParameter();  // builtin "any", no collection
    CParameter(const CParameter& other);  // a copied class gains one use
    CParameter(bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection);
    CParameter& operator=(const CParameter&) = delete;
    ~CParameter() override;  // gives back its class's use

    CClass* GetClass() const { return m_class; }
    int32_t GetCollection() const { return m_collection; }
    int32_t GetBuiltinType() const { return m_builtinType; }
    bool IsBuiltin() const { return m_isBuiltin != 0; }

    void SetType(bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection);
    bool Equals(const CParameter& other) const;
    void Assign(const CParameter& other);
    std::string TypeText() const;

private:
    CClass* m_class = nullptr;
    int32_t m_collection = 0;
    int32_t m_builtinType = 0;
    int32_t m_isBuiltin = 1;
};

class CAttribute : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Attribute;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CAttribute();
    // Calls r->AddAttribute(this); the class (only when not builtin) gains one use.
    CAttribute(CResponsibility* r, bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection,
               const std::string& name, const std::string& description);
    ~CAttribute() override;  // gives back its class's use

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    CClass* GetClass() const { return m_class; }
    int32_t GetCollection() const { return m_collection; }
    int32_t GetBuiltinType() const { return m_builtinType; }
    bool IsBuiltin() const { return m_isBuiltin != 0; }
    CResponsibility* GetResponsibility() const { return m_responsibility; }
    CTavDoc* GetDocument() const { return m_document; }

    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    void SetDocument(CTavDoc* doc) { m_document = doc; }
    void SetType(bool isBuiltin, CClass* c, int32_t builtinType, int32_t collection);
    void SetResponsibility(CResponsibility* r);
    std::string DisplayText() const;  // List of Integer count

private:
    std::string m_name;
    std::string m_description;
    CClass* m_class = nullptr;
    int32_t m_collection = 0;
    int32_t m_builtinType = 0;
    int32_t m_isBuiltin = 0;
    CResponsibility* m_responsibility = nullptr;
    CTavDoc* m_document = nullptr;

    void MarkModified();
};

class CProtocol : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Protocol;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CProtocol();
    // No return type; then r->AddProtocol(this).
    CProtocol(CResponsibility* r, const std::string& name, const std::string& description);
    ~CProtocol() override;  // deletes its return type and parameters

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    CParameter* GetReturnType() const { return m_returnType; }
    const CRecordList<CParameter>& GetParameters() const { return m_parameters; }
    CResponsibility* GetResponsibility() const { return m_responsibility; }
    const CRecordList<CCollaboration>& GetCollaborations() const { return m_collaborations; }
    CTavDoc* GetDocument() const { return m_document; }

    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    void SetDocument(CTavDoc* doc) { m_document = doc; }
    void SetResponsibility(CResponsibility* r);
    // Takes ownership of t; the old return type is deleted.
    void SetReturnType(CParameter* t);
    void AddParameter(CParameter* t);     // takes ownership
    void RemoveParameter(CParameter* t);  // gives ownership back to the caller
    void MoveParameter(CParameter* t, size_t index);
    void AddCollaboration(CCollaboration* c);
    void RemoveCollaboration(CCollaboration* c);
    void RemoveAllCollaborations();
    void PurgeCollaborations();
    std::string SignatureText() const;  // open(Integer, List of Account) returns Boolean

private:
    friend class CResponsibility;
    std::string m_name;
    std::string m_description;
    CParameter* m_returnType = nullptr;
    CRecordList<CParameter> m_parameters;
    CResponsibility* m_responsibility = nullptr;
    CRecordList<CCollaboration> m_collaborations;
    CTavDoc* m_document = nullptr;

    void MarkModified();
};
