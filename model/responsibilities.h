#pragma once
// Responsibilities, contracts and collaborations.

#include <cstdint>
#include <string>

#include "model/archive.h"
#include "model/record_list.h"

class CTavDoc;
class CClass;
class CSubsystem;
class CContract;
class CCollaboration;
class CProtocol;
class CAttribute;

class CResponsibility : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Responsibility;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CResponsibility();
    // Deletes its collaborations, protocols and attributes, then gives back
    // its class's use.
    ~CResponsibility() override;

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    CClass* GetClass() const { return m_class; }
    CContract* GetContract() const { return m_contract; }
    const CRecordList<CCollaboration>& GetCollaborations() const { return m_collaborations; }
    const CRecordList<CProtocol>& GetProtocols() const { return m_protocols; }
    const CRecordList<CAttribute>& GetAttributes() const { return m_attributes; }
    CTavDoc* GetDocument() const { return m_document; }

    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    void SetDocument(CTavDoc* doc) { m_document = doc; }
    // Fields only: CClass::AddResponsibility / CContract::AddResponsibility keep the lists.
    void SetClass(CClass* c) { m_class = c; }
    void SetContract(CContract* k) { m_contract = k; }

    void AddCollaboration(CCollaboration* c);
    void RemoveCollaboration(CCollaboration* c);
    void AddProtocol(CProtocol* p);
    void RemoveProtocol(CProtocol* p);
    void AddAttribute(CAttribute* a);
    void RemoveAttribute(CAttribute* a);

private:
    friend class CTavDoc;
    std::string m_name;
    CClass* m_class = nullptr;
    CContract* m_contract = nullptr;
    CRecordList<CCollaboration> m_collaborations;
    CRecordList<CProtocol> m_protocols;
    CRecordList<CAttribute> m_attributes;
    std::string m_description;
    CTavDoc* m_document = nullptr;

    void MarkModified();
};

class CContract : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Contract;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CContract();
    // Class gains one use; the caller then calls the class's and the document's AddContract.
    CContract(CClass* c, const std::string& name, const std::string& description);
    ~CContract() override;  // gives back its class's use

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    const CRecordList<CResponsibility>& GetResponsibilities() const { return m_responsibilities; }
    const CRecordList<CCollaboration>& GetClients() const { return m_clients; }
    CClass* GetClass() const { return m_class; }
    int32_t Number() const { return m_number; }
    CTavDoc* GetDocument() const { return m_document; }

    void SetName(const std::string& name);
    void SetDescription(const std::string& description);
    void SetDocument(CTavDoc* doc) { m_document = doc; }
    void SetNumber(int32_t n) { m_number = n; }
    void SetClass(CClass* c);  // moves one use from the old class to c

    void AddResponsibility(CResponsibility* r);
    void RemoveResponsibility(CResponsibility* r);
    void ReleaseResponsibilities();
    void AddClient(CCollaboration* c);
    void RemoveClient(CCollaboration* c);
    // Every client's class lies in s or below (s none: the contract's own class's subsystem).
    bool AllClientsInside(const CSubsystem* s) const;

private:
    friend class CTavDoc;
    std::string m_name;
    std::string m_description;
    CRecordList<CResponsibility> m_responsibilities;
    CRecordList<CCollaboration> m_clients;
    CClass* m_class = nullptr;
    int32_t m_number = 0;
    CTavDoc* m_document = nullptr;

    void MarkModified();
};

class CCollaboration : public CObject {
public:
    static constexpr RecordKind classKind = RecordKind::Collaboration;
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override;

    CCollaboration();
    // Server gains a use, the contract gets a client, then r->AddCollaboration(this).
    CCollaboration(CResponsibility* r, CClass* server, CContract* contract);
    // Leaves its contract's clients and gives back the server's use; the
    // caller first removes it from its responsibility.
    ~CCollaboration() override;

    CClass* GetServer() const { return m_server; }
    CContract* GetContract() const { return m_contract; }
    CResponsibility* GetResponsibility() const { return m_responsibility; }
    CTavDoc* GetDocument() const { return m_document; }
    void SetDocument(CTavDoc* doc) { m_document = doc; }

    void SetServerAndContract(CClass* server, CContract* contract);
    void SetResponsibility(CResponsibility* r);

    std::string ServerText() const;           // Account(3)
    std::string QualifiedText() const;        // Account::open
    std::string SubsystemServerText() const;  // for the design document

private:
    friend class CTavDoc;
    friend class CContract;
    CClass* m_server = nullptr;
    CContract* m_contract = nullptr;
    CResponsibility* m_responsibility = nullptr;
    CTavDoc* m_document = nullptr;
};
