// Responsibilities, contracts and collaborations: numbering, use counts,
// the collaboration check, display texts and the deletions.

#include <functional>

#include "records_fixture.h"

namespace {

class ContractTest : public DesignTest {};

// The numbers come back in the order the contracts are passed, unsorted, so each expected list
// reads contract by contract.
std::vector<int32_t> Numbers(std::initializer_list<const CContract*> ks)
{
    std::vector<int32_t> out;
    for (const CContract* k : ks)
        out.push_back(k->Number());
    return out;
}

TEST_F(ContractTest, NumbersFollowClassOrderAndCloseUpAfterDelete)
{
    // B is made before A on purpose: numbering has to follow the sorted class names and not the
    // order of creation.
    CClass* b = Class("B");
    CClass* a = Class("A");
    CContract* b1 = Contract(b, "b1");
    CContract* a1 = Contract(a, "a1");
    CContract* a2 = Contract(a, "a2");
    EXPECT_EQ(Numbers({a1, a2, b1}), (std::vector<int32_t>{1, 2, 3}));

    // The deleted contract must not be touched again, so a1 is missing from the next list. The
    // others move down from 2 and 3 to 1 and 2.
    ASSERT_TRUE(doc.DeleteContract(a1));
    EXPECT_EQ(Numbers({a2, b1}), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(a->GetContracts().GetCount(), 1u);

    a->SetName("C");  // now sorts after B
    // Numbers are handed out in class order, so the class has to be put in its new place before
    // renumbering. B then comes first with b1 as 1, and a2 follows as 2.
    doc.ResortClass(a);
    doc.RenumberContracts();
    EXPECT_EQ(Numbers({b1, a2}), (std::vector<int32_t>{1, 2}));
}

TEST_F(ContractTest, ContractWithClientsIsNotDeleted)
{
    CClass* server = Class("Server");
    CClass* client = Class("Client");
    CContract* k = Contract(server, "serve");
    CResponsibility* r = Responsibility(client, "asks");
    // The constructor enters the collaboration with its responsibility and among the contract's
    // clients. That client entry is what blocks the deletion.
    auto* c = new CCollaboration(r, server, k);
    EXPECT_FALSE(doc.DeleteContract(k));
    EXPECT_EQ(doc.GetContracts().GetCount(), 1u);

    // Deleting the collaboration takes it off the client list, which frees the contract to go.
    doc.DeleteCollaboration(c);
    EXPECT_TRUE(k->GetClients().IsEmpty());
    EXPECT_TRUE(doc.DeleteContract(k));
    // Both uses of the server are back by now, the collaboration's and the contract's.
    EXPECT_EQ(server->UseCount(), 0);
}

TEST_F(ContractTest, DeletingAContractReleasesItsResponsibilities)
{
    CClass* a = Class("A");
    CContract* k = Contract(a, "k");
    CResponsibility* r = Responsibility(a, "does", k);
    // The test means something only if r really joined the contract, so it stops here otherwise.
    ASSERT_EQ(r->GetContract(), k);
    ASSERT_TRUE(doc.DeleteContract(k));
    // The responsibility outlives the contract, so its pointer has to be cleared or it would refer
    // to a deleted record.
    EXPECT_EQ(r->GetContract(), nullptr);
    EXPECT_EQ(a->UseCount(), 1);  // the responsibility only
    EXPECT_TRUE(doc.GetContracts().IsEmpty());
}

TEST_F(ContractTest, DeletingAResponsibilityLeavesItsContractAndOwnedRecords)
{
    CClass* a = Class("A");
    CClass* b = Class("B");
    CContract* k = Contract(a, "k");
    CContract* kb = Contract(b, "kb");
    CResponsibility* r = Responsibility(a, "does", k);
    // The results of new are not kept because the constructors attach the records to r, and they
    // go when r goes.
    new CCollaboration(r, b, kb);
    new CProtocol(r, "open", "");
    new CAttribute(r, false, b, 0, 0, "other", "");
    EXPECT_EQ(b->UseCount(), 3);  // contract, collaboration, attribute

    // The collaboration and the attribute give back their uses of B, from 3 to 1, and the
    // collaboration leaves the client list of kb. Both contracts stay.
    doc.DeleteResponsibility(r);
    EXPECT_TRUE(k->GetResponsibilities().IsEmpty());
    EXPECT_TRUE(kb->GetClients().IsEmpty());
    EXPECT_TRUE(a->GetResponsibilities().IsEmpty());
    EXPECT_TRUE(doc.GetResponsibilities().IsEmpty());
    EXPECT_EQ(a->UseCount(), 1);  // contract k
    EXPECT_EQ(b->UseCount(), 1);  // contract kb
}

TEST_F(ContractTest, ResponsibilityChangesContractAndClass)
{
    CClass* a = Class("A");
    CContract* k1 = Contract(a, "k1");
    CContract* k2 = Contract(a, "k2");
    CResponsibility* r = Responsibility(a, "does", k1);
    // Joining k2 has to take r out of k1 as well, or two contracts would list the same
    // responsibility.
    k2->AddResponsibility(r);  // one contract at a time
    EXPECT_FALSE(k1->GetResponsibilities().Contains(r));
    EXPECT_TRUE(k2->GetResponsibilities().Contains(r));

    // This unlinks r without deleting it. Its contract goes too, and A drops from 3 uses to 2.
    a->RemoveAllResponsibilities();
    EXPECT_EQ(r->GetClass(), nullptr);
    EXPECT_EQ(r->GetContract(), nullptr);
    EXPECT_TRUE(k2->GetResponsibilities().IsEmpty());
    EXPECT_EQ(a->UseCount(), 2);  // the two contracts
    // The responsibility has no class at this point, so its deletion must not release a use of A a
    // second time.
    doc.DeleteResponsibility(r);
    EXPECT_EQ(a->UseCount(), 2);
}

// Every kind of reference to a class holds one use: made, moved to another
// class, and given back when it goes.
struct UseCase {
    // Also the source of the test's name, so it has to stay unique among the cases.
    const char* what;
    // Makes a record that refers to the given class exactly once and returns it untyped, so that
    // one signature fits all kinds. The other two callbacks must cast back to the very type that
    // was returned here.
    std::function<void*(DesignTest&, CResponsibility*, CClass*)> make;
    // Redirects the reference to another class, leaving no use on the first.
    std::function<void(DesignTest&, void*, CClass*)> move;
    // Ends the reference. What it removes may be less than the whole record, as with the return
    // type.
    std::function<void(CTavDoc&, void*)> destroy;
};

// The cases are plain lambdas outside the class hierarchy, so what they need is made public here.
// They receive a DesignTest because UseCase is declared first. Casting it down is valid since this
// fixture is the one that runs them.
class UseCountTest : public DesignTest, public ::testing::WithParamInterface<UseCase> {
public:
    using DesignTest::Class;
    using DesignTest::Graph;
    using DesignTest::Responsibility;
    CTavDoc& Doc() { return doc; }
};

TEST_P(UseCountTest, CreateMoveDelete)
{
    const UseCase& uc = GetParam();
    CClass* a = Class("A");
    CClass* b = Class("B");
    CClass* owner = Class("Owner");
    // Gives the owner its single use. It has to be unchanged at the end, which shows that the case
    // touched no class but A and B.
    CResponsibility* r = Responsibility(owner, "holds");

    void* rec = uc.make(*this, r, a);
    EXPECT_EQ(a->UseCount(), 1);
    // A class in use must refuse deletion. The test goes on using A, so a wrong success here would
    // break what follows.
    EXPECT_FALSE(doc.DeleteClass(a));
    uc.move(*this, rec, b);
    EXPECT_EQ(a->UseCount(), 0);
    EXPECT_EQ(b->UseCount(), 1);
    uc.destroy(doc, rec);
    EXPECT_EQ(b->UseCount(), 0);
    EXPECT_EQ(owner->UseCount(), 1);
    // With no uses left both classes can go, which confirms that the counts are what DeleteClass
    // goes by.
    EXPECT_TRUE(doc.DeleteClass(a));
    EXPECT_TRUE(doc.DeleteClass(b));
}

INSTANTIATE_TEST_SUITE_P(
    EveryReference, UseCountTest,
    ::testing::Values(
        UseCase{"responsibility",
                [](DesignTest& t, CResponsibility*, CClass* a) -> void* {
                    return static_cast<UseCountTest&>(t).Responsibility(a, "r");
                },
                [](DesignTest&, void* p, CClass* b) {
                    auto* r = static_cast<CResponsibility*>(p);
                    // The old class has to let go first. Afterwards r no longer leads back to it.
                    r->GetClass()->RemoveResponsibility(r);
                    b->AddResponsibility(r);
                },
                [](CTavDoc& d, void* p) { d.DeleteResponsibility(static_cast<CResponsibility*>(p)); }},
        UseCase{"contract",
                [](DesignTest& t, CResponsibility*, CClass* a) -> void* {
                    // A contract stands in two lists, its class's and the document's, and needs
                    // entering in both. Moving it to another class changes the first list and
                    // leaves the document's alone.
                    auto* k = new CContract(a, "k", "");
                    a->AddContract(k);
                    static_cast<UseCountTest&>(t).Doc().AddContract(k);
                    return k;
                },
                [](DesignTest&, void* p, CClass* b) {
                    auto* k = static_cast<CContract*>(p);
                    k->GetClass()->RemoveContract(k);
                    b->AddContract(k);
                },
                [](CTavDoc& d, void* p) { EXPECT_TRUE(d.DeleteContract(static_cast<CContract*>(p))); }},
        UseCase{"collaboration server",
                [](DesignTest&, CResponsibility* r, CClass* a) -> void* { return new CCollaboration(r, a, nullptr); },
                [](DesignTest&, void* p, CClass* b) {
                    // Server and contract are set together because a contract depends on its
                    // server. Null means none.
                    static_cast<CCollaboration*>(p)->SetServerAndContract(b, nullptr);
                },
                [](CTavDoc& d, void* p) { d.DeleteCollaboration(static_cast<CCollaboration*>(p)); }},
        UseCase{"attribute type",
                [](DesignTest&, CResponsibility* r, CClass* a) -> void* {
                    return new CAttribute(r, false, a, 0, 1, "items", "");
                },
                [](DesignTest&, void* p, CClass* b) { static_cast<CAttribute*>(p)->SetType(false, b, 0, 1); },
                [](CTavDoc&, void* p) {
                    auto* at = static_cast<CAttribute*>(p);
                    // Unlinking comes before the delete, since RemoveAttribute hands the attribute
                    // back to the caller.
                    at->GetResponsibility()->RemoveAttribute(at);
                    delete at;
                }},
        UseCase{"parameter type",
                [](DesignTest&, CResponsibility* r, CClass* a) -> void* {
                    // The protocol is returned instead of the parameter, because the parameter is
                    // freed through it. The move reaches the parameter as the head of the list.
                    auto* pr = new CProtocol(r, "open", "");
                    pr->AddParameter(new CParameter(false, a, 0, 0));
                    return pr;
                },
                [](DesignTest&, void* p, CClass* b) {
                    static_cast<CProtocol*>(p)->GetParameters().GetHead()->SetType(false, b, 0, 0);
                },
                [](CTavDoc&, void* p) {
                    auto* pr = static_cast<CProtocol*>(p);
                    pr->GetResponsibility()->RemoveProtocol(pr);
                    delete pr;
                }},
        UseCase{"return type",
                [](DesignTest&, CResponsibility* r, CClass* a) -> void* {
                    auto* pr = new CProtocol(r, "get", "");
                    // The protocol stays with r when the case ends. Setting a null return type
                    // later frees just this parameter and its use.
                    pr->SetReturnType(new CParameter(false, a, 0, 0));
                    return pr;
                },
                [](DesignTest&, void* p, CClass* b) {
                    // While this local exists B has two uses, its own and the return type's. It is
                    // destroyed when the lambda returns, so the test finds the expected 1.
                    CParameter other(false, b, 0, 0);
                    static_cast<CProtocol*>(p)->GetReturnType()->Assign(other);
                },
                [](CTavDoc&, void* p) { static_cast<CProtocol*>(p)->SetReturnType(nullptr); }},
        UseCase{"graph root",
                [](DesignTest& t, CResponsibility*, CClass* a) -> void* {
                    return static_cast<UseCountTest&>(t).Graph(a, "tree");
                },
                [](DesignTest&, void* p, CClass* b) { static_cast<CHDiagram*>(p)->SetRootClass(b); },
                [](CTavDoc& d, void* p) { d.DeleteHierarchyGraph(static_cast<CHDiagram*>(p)); }}),
    [](const ::testing::TestParamInfo<UseCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names, so "graph root"
        // becomes "graph_root".
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

class CollaborationCheckTest : public DesignTest {};

TEST_F(CollaborationCheckTest, InheritedContractGoesWhenTheSuperclassLinkGoes)
{
    CClass* a = Class("A");
    CClass* b = Class("B");
    CClass* client = Class("Client");
    CContract* k = Contract(a, "contract");
    CContract* own = Contract(b, "own");
    // B now offers A's contract as well as its own, which makes a collaboration with server B and
    // contract k valid.
    b->AddSuperclass(a);
    CResponsibility* r = Responsibility(client, "needs help");
    CCollaboration* inherited = new CCollaboration(r, b, k);
    CCollaboration* direct = new CCollaboration(r, b, own);
    CCollaboration* plain = new CCollaboration(r, b, nullptr);
    // Taken as a baseline, so that the later checks measure the change and need not know what
    // makes up the counts.
    const int32_t aUses = a->UseCount(), bUses = b->UseCount();

    doc.CheckCollaborations();  // still valid: nothing happens
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(r->GetCollaborations().GetCount(), 3u);

    // Removing the link leaves the collaborations alone. They are sorted out by the check that
    // follows.
    b->RemoveSuperclass(a);
    // Cleared so that the flag tested at the end can come only from CheckCollaborations.
    doc.SetModifiedFlag(false);
    doc.CheckCollaborations();
    // The lines below index the first message, so the test must stop if there is none.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].id, IDS_INVALID_COLLABORATION);
    // The message names the contract by its own class A, although the server of the collaboration
    // was B.
    EXPECT_EQ(host.messages[0].arg1, "A::contract");
    EXPECT_EQ(host.messages[0].arg2, "needs help");
    // The inherited record is deleted by now, so the list is compared with the two survivors: one
    // on B's own contract and one with no contract.
    EXPECT_EQ(r->GetCollaborations().Items(), (std::vector<CCollaboration*>{direct, plain}));
    EXPECT_TRUE(k->GetClients().IsEmpty());
    // The collaboration's server was B: its use goes; A keeps its contract's.
    EXPECT_EQ(b->UseCount(), bUses - 1);
    // The count is the same as before the link went, so the superclass link held no use of A.
    EXPECT_EQ(a->UseCount(), aUses);
    EXPECT_TRUE(doc.IsModified());
    (void)inherited;
}

class ClientsInsideTest : public DesignTest {};

TEST_F(ClientsInsideTest, InsideOutsideAndNone)
{
    CSubsystem* s = Subsystem("S");
    CSubsystem* below = Subsystem("Below", s);
    CSubsystem* other = Subsystem("Other");
    CClass* server = Class("Server", s);
    CClass* inside = Class("Inside", below);
    CClass* outside = Class("Outside", other);
    CContract* k = Contract(server, "k");

    // With no clients there is nobody outside, so the answer is true.
    EXPECT_TRUE(k->AllClientsInside(s)) << "no clients";
    new CCollaboration(Responsibility(inside, "in"), server, k);
    // The server may be its own client. It sits directly in S, which is why the question for Below
    // fails further down.
    new CCollaboration(Responsibility(server, "self"), server, k);
    // Inside sits in Below, which is nested in S, so containment counts through deeper levels.
    EXPECT_TRUE(k->AllClientsInside(s));
    EXPECT_TRUE(k->AllClientsInside(nullptr));  // the server's own subsystem
    EXPECT_FALSE(k->AllClientsInside(below));
    // One client in Other is enough to turn the answer for S to false, while the top subsystem
    // still holds everyone.
    new CCollaboration(Responsibility(outside, "out"), server, k);
    EXPECT_FALSE(k->AllClientsInside(s));
    EXPECT_FALSE(k->AllClientsInside(nullptr));
    EXPECT_TRUE(k->AllClientsInside(Top()));
}

class DisplayTextTest : public DesignTest {};

TEST_F(DisplayTextTest, ServerQualifiedAndSubsystemTexts)
{
    // Top > Outer > Inner holds Account; Teller sits in Outer, Bank at the top.
    CSubsystem* outer = Subsystem("Outer");
    CSubsystem* inner = Subsystem("Inner", outer);
    CClass* filler = Class("Aardvark");
    // Aardvark sorts before Account, so its contract takes number 1.
    Contract(filler, "first");  // so Account's contract is number 2
    CClass* account = Class("Account", inner);
    CClass* teller = Class("Teller", outer);
    CClass* bank = Class("Bank");
    CClass* peer = Class("Peer", inner);
    CContract* open = Contract(account, "open");
    // The expected texts contain "(2)", so a different number would make every row with a contract
    // fail for the wrong reason.
    ASSERT_EQ(open->Number(), 2);

    // The subsystem text names the outermost subsystem that holds the server but not the client.
    // Bank sees Outer, Teller within Outer sees Inner, and Peer within Inner sees the class
    // itself. Without a contract the plain class name is used, wherever the client sits.
    struct Row {
        CClass* client;
        CContract* contract;
        const char* server, *qualified, *subsystem;
    };
    const Row rows[] = {
        {teller, nullptr, "Account", "Account", "Account"},
        {peer, open, "Account(2)", "Account::open", "Account(2)"},   // same subsystem
        {teller, open, "Account(2)", "Account::open", "Inner(2)"},   // Outer holds Teller
        {bank, open, "Account(2)", "Account::open", "Outer(2)"},     // only the top holds Bank
    };
    for (const Row& row : rows) {
        // The account and its contract stay the same from row to row, so the server and qualified
        // texts must not vary with the client.
        auto* c = new CCollaboration(Responsibility(row.client, "uses"), account, row.contract);
        EXPECT_EQ(c->ServerText(), row.server);
        EXPECT_EQ(c->QualifiedText(), row.qualified);
        EXPECT_EQ(c->SubsystemServerText(), row.subsystem) << row.client->GetName();
    }
}

TEST_F(DisplayTextTest, RemovedCollaborationLeavesTheProtocolsThatListedIt)
{
    CClass* a = Class("A");
    CResponsibility* r = Responsibility(a, "r");
    auto* c1 = new CCollaboration(r, a, nullptr);
    auto* c2 = new CCollaboration(r, a, nullptr);
    auto* p = new CProtocol(r, "go", "");
    p->AddCollaboration(c1);
    p->AddCollaboration(c2);
    // The protocol keeps plain pointers to the collaborations it lists, so c1 has to leave that
    // list too, or p would point to a deleted record.
    doc.DeleteCollaboration(c1);
    EXPECT_EQ(p->GetCollaborations().Items(), std::vector<CCollaboration*>{c2});
    EXPECT_EQ(a->UseCount(), 2);  // responsibility and c2
}

}  // namespace
