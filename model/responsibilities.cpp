/*
 * Keeps responsibilities, contracts and collaborations linked to each other and to the classes
 * they refer to. A link between two records is held at both ends, as a list entry on one side and
 * a pointer on the other; AddClient and RemoveClient change only the list, and the collaboration
 * sets its own pointer. References to a class are counted with AddUse and RemoveUse, so replacing
 * such a pointer has to move the count as well. Changes flag the document through MarkDocument,
 * and the text methods at the end only read these links.
 */
#include "model/responsibilities.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "model/classes.h"
#include "model/document.h"
#include "model/protocols.h"

namespace {

void MarkDocument(CTavDoc* doc)
{
    if (doc)
        doc->SetModifiedFlag(true);
}

}  // namespace

// ---------------------------------------------------------------- CResponsibility

CResponsibility::CResponsibility() = default;

CResponsibility::~CResponsibility()
{
    // Owned records are let go first so that none of them reaches back into
    // lists of this responsibility while it is being taken apart.
    CRecordList<CCollaboration> collaborations = std::move(m_collaborations);
    CRecordList<CProtocol> protocols = std::move(m_protocols);
    CRecordList<CAttribute> attributes = std::move(m_attributes);
    m_collaborations.RemoveAll();
    m_protocols.RemoveAll();
    m_attributes.RemoveAll();
    for (CCollaboration* c : collaborations) {
        // With the back link cleared, the collaboration's destructor skips RemoveCollaboration,
        // but it still leaves its contract's clients and returns the server's use.
        c->SetResponsibility(nullptr);
        delete c;
    }
    for (CProtocol* p : protocols)
        delete p;
    for (CAttribute* a : attributes) {
        a->SetResponsibility(nullptr);
        delete a;
    }
    // SetClass takes no use, so whoever sets the class has to call AddUse to match this.
    if (m_class)
        m_class->RemoveUse();
}

void CResponsibility::MarkModified()
{
    MarkDocument(m_document);
}

void CResponsibility::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    MarkModified();
}

void CResponsibility::SetDescription(const std::string& description)
{
    if (description == m_description)
        return;
    m_description = description;
    MarkModified();
}

void CResponsibility::AddCollaboration(CCollaboration* c)
{
    if (!c)
        return;
    // The caller passes a collaboration not yet listed here: AddTail does not look for duplicates,
    // and Remove later takes out one entry only.
    m_collaborations.AddTail(c);
    c->SetResponsibility(this);
    MarkModified();
}

// A protocol that went on listing a collaboration that is no longer this
// responsibility's would hold a dangling reference once the collaboration is
// deleted (and could later seem to list whatever record reuses its memory),
// so the protocols let go of it here rather than only at the next save.
void CResponsibility::RemoveCollaboration(CCollaboration* c)
{
    if (!m_collaborations.Remove(c))
        return;
    for (CProtocol* p : m_protocols)
        p->m_collaborations.Remove(c);
    c->SetResponsibility(nullptr);
    MarkModified();
}

void CResponsibility::AddProtocol(CProtocol* p)
{
    if (!p)
        return;
    m_protocols.AddTail(p);
    p->m_responsibility = this;
    MarkModified();
}

void CResponsibility::RemoveProtocol(CProtocol* p)
{
    if (m_protocols.Remove(p))
        MarkModified();
}

void CResponsibility::AddAttribute(CAttribute* a)
{
    if (!a)
        return;
    m_attributes.AddTail(a);
    a->SetResponsibility(this);
    MarkModified();
}

void CResponsibility::RemoveAttribute(CAttribute* a)
{
    if (!m_attributes.Remove(a))
        return;
    a->SetResponsibility(nullptr);
    MarkModified();
}

// ---------------------------------------------------------------- CContract

CContract::CContract() = default;

CContract::CContract(CClass* c, const std::string& name, const std::string& description)
    : m_name(name), m_description(description), m_class(c)
{
    // The use taken here is the one the destructor gives back. Without a class the contract has no
    // document either, so its changes flag nothing until SetClass or SetDocument supplies one.
    if (c) {
        c->AddUse();
        m_document = c->GetDocument();
    }
}

CContract::~CContract()
{
    // A contract is deleted only without clients and after its class let its
    // responsibilities go; clearing what is left keeps a misuse from leaving
    // references to a deleted record behind.
    for (CResponsibility* r : m_responsibilities)
        if (r->GetContract() == this)
            r->SetContract(nullptr);
    // The pointer is cleared directly because RemoveClient would erase from the list being walked.
    // The comparison spares clients that have since moved to another contract.
    for (CCollaboration* c : m_clients)
        if (c->m_contract == this)
            c->m_contract = nullptr;
    if (m_class)
        m_class->RemoveUse();
}

void CContract::MarkModified()
{
    MarkDocument(m_document);
}

void CContract::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    MarkModified();
}

void CContract::SetDescription(const std::string& description)
{
    if (description == m_description)
        return;
    m_description = description;
    MarkModified();
}

void CContract::SetClass(CClass* c)
{
    if (c == m_class)
        return;
    // Flags the document of the old class while m_document still names it; the call at the end
    // flags the new class's document. With c null, the second call does nothing.
    MarkModified();
    if (m_class)
        m_class->RemoveUse();
    m_class = c;
    if (c)
        c->AddUse();
    m_document = c ? c->GetDocument() : nullptr;
    MarkModified();
}

void CContract::AddResponsibility(CResponsibility* r)
{
    if (!r)
        return;
    // A responsibility belongs to one contract at a time.
    if (CContract* old = r->GetContract(); old && old != this)
        old->RemoveResponsibility(r);
    // Adding r again to its present contract keeps a single entry. By now a former contract has
    // set r's pointer to null, so SetContract has to come after that removal.
    if (!m_responsibilities.Contains(r))
        m_responsibilities.AddTail(r);
    r->SetContract(this);
    MarkModified();
}

void CContract::RemoveResponsibility(CResponsibility* r)
{
    if (!m_responsibilities.Remove(r))
        return;
    if (r->GetContract() == this)
        r->SetContract(nullptr);
    MarkModified();
}

void CContract::ReleaseResponsibilities()
{
    if (m_responsibilities.IsEmpty())
        return;
    // Walks the list without RemoveResponsibility, which would erase entries under the loop; the
    // list is emptied once afterwards. The responsibilities themselves live on without a contract.
    for (CResponsibility* r : m_responsibilities)
        if (r->GetContract() == this)
            r->SetContract(nullptr);
    m_responsibilities.RemoveAll();
    MarkModified();
}

void CContract::AddClient(CCollaboration* c)
{
    if (!c)
        return;
    m_clients.AddTail(c);
    MarkModified();
}

void CContract::RemoveClient(CCollaboration* c)
{
    if (m_clients.Remove(c))
        MarkModified();
}

bool CContract::AllClientsInside(const CSubsystem* s) const
{
    // If the contract's class has no subsystem either, s stays null and any client makes the
    // answer false. A contract without clients gives true whatever s is.
    if (!s && m_class)
        s = m_class->GetSubsystem();
    for (const CCollaboration* c : m_clients) {
        const CResponsibility* r = c->GetResponsibility();
        const CClass* client = r ? r->GetClass() : nullptr;
        if (!s || !s->ContainsClass(client))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- CCollaboration

CCollaboration::CCollaboration() = default;

CCollaboration::CCollaboration(CResponsibility* r, CClass* server, CContract* contract)
    : m_server(server), m_contract(contract)
{
    if (server)
        server->AddUse();
    if (contract)
        contract->AddClient(this);
    if (r) {
        m_document = r->GetDocument();
        r->AddCollaboration(this);
    }
}

CCollaboration::~CCollaboration()
{
    if (m_responsibility)
        m_responsibility->RemoveCollaboration(this);
    if (m_contract)
        m_contract->RemoveClient(this);
    if (m_server)
        m_server->RemoveUse();
}

void CCollaboration::SetServerAndContract(CClass* server, CContract* contract)
{
    bool changed = false;
    // Each half moves only if it differs, so keeping the server while changing the contract leaves
    // the server's use count untouched. RemoveClient and AddClient flag the contracts' documents;
    // the flag at the end covers this record's own.
    if (server != m_server) {
        if (m_server)
            m_server->RemoveUse();
        m_server = server;
        if (server)
            server->AddUse();
        changed = true;
    }
    if (contract != m_contract) {
        if (m_contract)
            m_contract->RemoveClient(this);
        m_contract = contract;
        if (contract)
            contract->AddClient(this);
        changed = true;
    }
    if (changed)
        MarkDocument(m_document);
}

void CCollaboration::SetResponsibility(CResponsibility* r)
{
    if (r != m_responsibility)
        m_responsibility = r;
}

namespace {

const std::string& NameOf(const CClass* c)
{
    static const std::string none;
    return c ? c->GetName() : none;
}

}  // namespace

std::string CCollaboration::ServerText() const
{
    std::string text = NameOf(m_server);
    // Without a contract the text is the bare class name; without a server it starts at the
    // bracket, as in (3).
    if (m_contract)
        text += "(" + std::to_string(m_contract->Number()) + ")";
    return text;
}

std::string CCollaboration::QualifiedText() const
{
    std::string text = NameOf(m_server);
    if (m_contract)
        text += "::" + m_contract->GetName();
    return text;
}

std::string CCollaboration::SubsystemServerText() const
{
    if (!m_contract)
        return NameOf(m_server);
    const CClass* client = m_responsibility ? m_responsibility->GetClass() : nullptr;
    const CClass* owner = m_contract->GetClass();
    const CSubsystem* s = owner ? owner->GetSubsystem() : nullptr;
    std::string name;
    if (!s || s->ContainsClass(client)) {
        name = NameOf(m_server);
    } else {
        // The highest ancestor of s that still does not hold the client (the
        // visited set only guards against a damaged parent cycle).
        std::unordered_set<const CSubsystem*> visited{s};
        // Climbs until the parent holds the client. With Bank over Ledger over Core, a contract
        // numbered 3 owned in Core and a client directly in Bank, s moves from Core to Ledger and
        // stops there because Bank holds the client, giving Ledger(3). If no ancestor holds it,
        // the climb ends at the topmost one.
        while (s->GetParent() && !s->GetParent()->ContainsClass(client) && visited.insert(s->GetParent()).second)
            s = s->GetParent();
        name = s->GetName();
    }
    return name + "(" + std::to_string(m_contract->Number()) + ")";
}
