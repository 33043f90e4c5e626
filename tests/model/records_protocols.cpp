// Protocols, parameters and attributes: type texts, use counts of types and
// the collaboration purge.

#include "records_fixture.h"

namespace {

class TypeTest : public DesignTest {};

TEST_F(TypeTest, TypeAndDisplayTexts)
{
    CClass* account = Class("Account");
    // The first four fields are the constructor arguments in order. The collection number picks
    // the prefix and the builtin number or the class gives the name. An unknown number adds an
    // empty text, so -1 with 7 yields nothing.
    struct Row {
        bool builtin;
        CClass* cls;
        int32_t builtinType, collection;
        const char* type;
    };
    const Row rows[] = {
        {true, nullptr, 0, 0, "any"},
        {true, nullptr, 4, 0, "Fixed Point"},
        {true, nullptr, 8, 3, "Set of Graphic"},
        {true, nullptr, 2, 1, "List of Integer"},
        {false, account, 0, 2, "Array of Account"},
        {true, nullptr, 9, 1, "List of "},  // an unknown builtin adds nothing
        {true, nullptr, -1, 7, ""},
    };
    CResponsibility* r = Responsibility(account, "r");
    for (const Row& row : rows) {
        CParameter t(row.builtin, row.cls, row.builtinType, row.collection);
        EXPECT_EQ(t.TypeText(), row.type);
        // Without a responsibility the attribute joins no list and can live on the stack. The
        // space before the name stays even when the type text is empty, so the last row reads "
        // count".
        CAttribute a(nullptr, row.builtin, row.cls, row.builtinType, row.collection, "count", "");
        EXPECT_EQ(a.DisplayText(), std::string(row.type) + " count");
    }
    EXPECT_EQ(CParameter().TypeText(), "any");
    (void)r;
}

TEST_F(TypeTest, SignatureText)
{
    CClass* account = Class("Account");
    CResponsibility* r = Responsibility(account, "r");
    auto* p = new CProtocol(r, "open", "");
    EXPECT_EQ(p->SignatureText(), "open()");
    p->AddParameter(new CParameter(true, nullptr, 2, 0));
    p->AddParameter(new CParameter(false, account, 0, 1));
    // The returns clause appears once a return type is set. Until then the signature ends at the
    // closing parenthesis.
    p->SetReturnType(new CParameter(true, nullptr, 1, 0));
    EXPECT_EQ(p->SignatureText(), "open(Integer, List of Account) returns Boolean");
}

TEST_F(TypeTest, ChangingTypesMovesUses)
{
    CClass* a = Class("A");
    CClass* b = Class("B");
    CParameter t(false, a, 0, 0);
    EXPECT_EQ(a->UseCount(), 1);
    t.SetType(true, nullptr, 2, 0);  // class A to builtin Integer
    EXPECT_EQ(a->UseCount(), 0);
    EXPECT_EQ(t.GetClass(), nullptr);
    EXPECT_EQ(t.TypeText(), "Integer");
    t.SetType(false, b, 0, 0);
    EXPECT_EQ(b->UseCount(), 1);
    t.SetType(false, b, 0, 2);  // same class: no second use
    EXPECT_EQ(b->UseCount(), 1);

    {
        // A copy takes its own use of B, next to the one t holds.
        CParameter copy(t);
        EXPECT_TRUE(copy.Equals(t));
        EXPECT_EQ(b->UseCount(), 2);
        CParameter builtin(true, a, 3, 0);  // a builtin type keeps no class
        EXPECT_EQ(a->UseCount(), 0);
        // Assigning a builtin type gives back the copy's use of B, from 2 to 1.
        copy.Assign(builtin);
        EXPECT_EQ(b->UseCount(), 1);
        EXPECT_TRUE(copy.Equals(builtin));
        // Assigning a parameter to itself must leave its type as it was, here builtin 3.
        copy.Assign(copy);
        EXPECT_EQ(copy.TypeText(), "Float");
    }
    // The copy had already given up B in Assign, so its destruction must not release a second use.
    // The one left is t's.
    EXPECT_EQ(b->UseCount(), 1);
}

TEST_F(TypeTest, DeletingAProtocolGivesBackEveryTypeUse)
{
    CClass* a = Class("A");
    CResponsibility* r = Responsibility(Class("Owner"), "r");
    auto* p = new CProtocol(r, "op", "");
    // The protocol takes ownership of the return type and the parameters. The test never deletes
    // them, yet their uses of A are gone once p is deleted.
    p->SetReturnType(new CParameter(false, a, 0, 0));
    p->AddParameter(new CParameter(false, a, 0, 0));
    p->AddParameter(new CParameter(false, a, 0, 1));
    EXPECT_EQ(a->UseCount(), 3);
    p->SetReturnType(p->GetReturnType());  // the same return type is kept, not deleted
    EXPECT_EQ(a->UseCount(), 3);
    // RemoveProtocol just unlinks p, which leaves the delete to the caller.
    r->RemoveProtocol(p);
    delete p;
    EXPECT_EQ(a->UseCount(), 0);
}

class PurgeTest : public DesignTest {};

TEST_F(PurgeTest, KeepsOnlyTheResponsibilitysCollaborationsInOrder)
{
    CClass* a = Class("A");
    CResponsibility* r = Responsibility(a, "r");
    CResponsibility* other = Responsibility(a, "other");
    auto* c1 = new CCollaboration(r, a, nullptr);
    auto* c2 = new CCollaboration(r, a, nullptr);
    auto* c3 = new CCollaboration(r, a, nullptr);
    // This one belongs to the other responsibility. AddCollaboration takes it all the same, and
    // the purge is what sorts it out.
    auto* stranger = new CCollaboration(other, a, nullptr);
    auto* p = new CProtocol(r, "go", "");
    // Strangers stand at the front and between the others, and c3 is listed twice. The purge drops
    // the three strangers from the seven entries but keeps the repeated c3 and the order.
    for (CCollaboration* c : {stranger, c3, stranger, c1, c3, stranger, c2})
        p->AddCollaboration(c);

    p->PurgeCollaborations();
    EXPECT_EQ(p->GetCollaborations().Items(), (std::vector<CCollaboration*>{c3, c1, c3, c2}));

    // The four entries left belong to r, so under the new owner none of them survives.
    p->SetResponsibility(other);  // moves, and purges against the new owner
    EXPECT_FALSE(r->GetProtocols().Contains(p));
    EXPECT_EQ(other->GetProtocols().GetTail(), p);
    EXPECT_EQ(p->GetResponsibility(), other);
    EXPECT_TRUE(p->GetCollaborations().IsEmpty());

    p->AddCollaboration(stranger);
    other->RemoveProtocol(p);
    p->SetResponsibility(nullptr);
    // Changing the responsibility purges too, so the stranger is added again to give the next
    // purge an entry to drop. With no owner, no collaboration can match.
    p->AddCollaboration(stranger);
    p->PurgeCollaborations();
    EXPECT_TRUE(p->GetCollaborations().IsEmpty());
    // No responsibility holds p any more, so the test has to free it.
    delete p;
}

}  // namespace
