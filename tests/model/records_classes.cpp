// Classes and subsystems: name order, inheritance, the subsystem tree and
// the deletions the views offer.

#include <algorithm>
#include <array>
#include <memory>

#include "records_fixture.h"

namespace {

// Builds designs through the fixture and checks that links held in two places stay in step: a
// class stands in the document's list and in its subsystem's, and a superclass link is mirrored by
// a subclass link. A rename changes only the class, so each list that holds it must then be
// re-sorted by its own call. Other tests use lattices, cycles and very long chains to check that
// the walks over these links end and do not lean on the call stack. The deletion tests also watch
// the host, through which cards are opened and closed.
class ClassOrderTest : public DesignTest {};

TEST_F(ClassOrderTest, ClassesStandInByteOrderWhateverTheInsertionOrder)
{
    // In bytes B is 0x42, a is 0x61 and b is 0x62, so an order that ignored case would put a first
    // and fail.
    std::array<std::string, 3> names = {"b", "B", "a"};
    // next_permutation stops at the last order, so only a sorted start visits all six.
    std::sort(names.begin(), names.end());
    do {
        CTavDoc d;
        d.OnNewDocument();
        for (const std::string& n : names) {
            auto* c = new CClass;
            // The name is set before the class is added, because the lists place it by name on
            // insertion.
            c->SetName(n);
            c->SetDocument(&d);
            d.AddClass(c);
            d.GetTopLevel()->AddClass(c);
        }
        const std::vector<std::string> expected = {"B", "a", "b"};
        EXPECT_EQ(Names(d.GetClasses()), expected) << names[0] << names[1] << names[2];
        EXPECT_EQ(Names(d.GetTopLevel()->GetClasses()), expected);
    } while (std::next_permutation(names.begin(), names.end()));
}

TEST_F(ClassOrderTest, EqualNamesGoAfterAndHighBytesSortLast)
{
    CClass* first = Class("x");
    // 0xE9 must compare as 233, after x (0x78). Compared as a signed char it would be -23 and sort
    // before Zeta.
    CClass* accented = Class("\xE9t\xE9");  // Windows-1252 bytes above 0x7F
    CClass* second = Class("x");
    CClass* zeta = Class("Zeta");
    const auto& items = doc.GetClasses().Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], zeta);
    EXPECT_EQ(items[1], first);
    EXPECT_EQ(items[2], second);
    EXPECT_EQ(items[3], accented);
    // Index 0 is Zeta here too; the subsystem's list keeps the same order among equal names.
    EXPECT_EQ(Top()->GetClasses().GetAt(1), first);
    EXPECT_EQ(Top()->GetClasses().GetAt(2), second);
    EXPECT_EQ(doc.FindClass("x"), first);  // the first of equal names
}

TEST_F(ClassOrderTest, FindClassIsExactAndFollowsRenames)
{
    for (int i = 0; i < 200; ++i)
        Class("C" + std::to_string(i));
    CClass* account = Class("Account");
    EXPECT_EQ(doc.FindClass("Account"), account);
    EXPECT_EQ(doc.FindClass("account"), nullptr);
    EXPECT_EQ(doc.FindClass("Accoun"), nullptr);
    EXPECT_EQ(doc.FindClass(""), nullptr);

    account->SetName("Zulu");
    // The document and the subsystem keep separate lists, and each must move the renamed class
    // itself.
    doc.ResortClass(account);
    Top()->ResortClass(account);
    EXPECT_EQ(doc.FindClass("Zulu"), account);
    EXPECT_EQ(doc.FindClass("Account"), nullptr);
    EXPECT_TRUE(std::is_sorted(doc.GetClasses().begin(), doc.GetClasses().end(),
                               [](const CClass* a, const CClass* b) { return a->GetName() < b->GetName(); }));
    EXPECT_EQ(Top()->GetClasses().GetTail(), account);
    // Samples C0, C37, C74, C111, C148 and C185 to see that moving one class did not put others
    // out of reach.
    for (int i = 0; i < 200; i += 37)
        EXPECT_NE(doc.FindClass("C" + std::to_string(i)), nullptr);
}

class InheritanceTest : public DesignTest {};

TEST_F(InheritanceTest, LinksMirrorAndInheritsFromSearchesEveryBranch)
{
    CClass* grand = Class("Grand");
    CClass* mother = Class("Mother");
    CClass* father = Class("Father");
    CClass* child = Class("Child");
    // Grand is reachable only through Father, the second superclass, so a search that followed
    // just the first would miss it.
    father->AddSuperclass(grand);
    child->AddSuperclass(mother);
    child->AddSuperclass(father);
    child->AddSuperclass(father);  // a second link to the same class is ignored
    child->AddSuperclass(child);   // as is one to itself

    EXPECT_EQ(child->GetSuperclasses().GetCount(), 2u);
    EXPECT_TRUE(father->GetSubclasses().Contains(child));
    EXPECT_EQ(father->GetSubclasses().GetCount(), 1u);
    EXPECT_TRUE(child->InheritsFrom(grand));  // through the second superclass
    EXPECT_TRUE(child->InheritsFrom(mother));
    EXPECT_FALSE(grand->InheritsFrom(child));
    // A class does not count as its own ancestor.
    EXPECT_FALSE(child->InheritsFrom(child));
    EXPECT_FALSE(child->InheritsFrom(nullptr));

    // This cuts the only path to Grand, and Father's list of subclasses must lose Child in the
    // same call.
    child->RemoveSuperclass(father);
    EXPECT_FALSE(child->InheritsFrom(grand));
    EXPECT_FALSE(father->GetSubclasses().Contains(child));

    child->RemoveAllSuperclasses();
    EXPECT_TRUE(child->GetSuperclasses().IsEmpty());
    EXPECT_TRUE(mother->GetSubclasses().IsEmpty());
}

TEST_F(InheritanceTest, DiamondsAndDamagedCyclesEnd)
{
    // A wide diamond lattice: without remembering visited classes the walk
    // would take 2^40 steps.
    std::vector<CClass*> layer = {Class("root")};
    for (int depth = 0; depth < 40; ++depth) {
        CClass* left = Class("L" + std::to_string(depth));
        CClass* right = Class("R" + std::to_string(depth));
        // Both new classes inherit from everything in the layer below, so the paths to the root
        // double with each further layer although only 81 classes exist.
        for (CClass* p : layer) {
            left->AddSuperclass(p);
            right->AddSuperclass(p);
        }
        layer = {left, right};
    }
    CClass* outsider = Class("outsider");
    EXPECT_TRUE(layer[0]->InheritsFrom(doc.FindClass("root")));
    // The answer no is the costly one: nothing ends the walk early, so it has to exhaust the whole
    // lattice.
    EXPECT_FALSE(layer[0]->InheritsFrom(outsider));

    CClass* a = Class("a");
    CClass* b = Class("b");
    a->AddSuperclass(b);
    b->AddSuperclass(a);  // the editors refuse this; the walk must still end
    // The target lies outside the cycle, so the walk can end only by noticing that it has already
    // been at a class.
    EXPECT_FALSE(a->InheritsFrom(outsider));
}

TEST(InheritanceChainTest, LongChainsNeedNoDeepStack)
{
    constexpr int kChain = 32000;
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    std::vector<CClass*> chain;
    chain.reserve(kChain);
    for (int i = 0; i < kChain; ++i) {
        auto* c = new CClass;
        c->SetName("K" + std::to_string(i));
        c->SetDocument(doc.get());
        doc->AddClass(c);
        doc->GetTopLevel()->AddClass(c);
        if (i > 0)
            c->AddSuperclass(chain.back());
        chain.push_back(c);
    }
    // The answer lies 31,999 links away; a walk that called itself for each link would need as
    // many stack frames.
    EXPECT_TRUE(chain.back()->InheritsFrom(chain.front()));
    EXPECT_FALSE(chain.front()->InheritsFrom(chain.back()));
    EXPECT_EQ(doc->FindClass("K31999"), chain.back());
    doc->DeleteContents();
    EXPECT_TRUE(doc->GetClasses().IsEmpty());
    // DeleteContents removes the top level as well, so GetTopLevel is null until a new design is
    // begun or loaded.
    EXPECT_EQ(doc->GetTopLevel(), nullptr);
}

class SubsystemTreeTest : public DesignTest {};

// Each way of emptying an expanded subsystem leaves it collapsed.
TEST_F(SubsystemTreeTest, EmptiedSubsystemCollapses)
{
    // The fixture is passed in because a lambda that captures can't become a plain function
    // pointer.
    struct Case {
        const char* what;
        void (*fill)(SubsystemTreeTest&, CSubsystem*);
        void (*empty)(SubsystemTreeTest&, CSubsystem*);
    };
    // The graph's root class goes to the top level, not into s. Otherwise s would still hold a
    // class once the graph is removed, and would rightly stay expanded.
    const Case cases[] = {
        {"class", [](SubsystemTreeTest& t, CSubsystem* s) { t.Class("c", s); },
         [](SubsystemTreeTest&, CSubsystem* s) { s->RemoveClass(s->GetClasses().GetHead()); }},
        {"child", [](SubsystemTreeTest& t, CSubsystem* s) { t.Subsystem("child", s); },
         [](SubsystemTreeTest&, CSubsystem* s) { s->RemoveSubsystem(s->GetSubsystems().GetHead()); }},
        {"graph", [](SubsystemTreeTest& t, CSubsystem* s) { t.Graph(t.Class("root"), "g", s); },
         [](SubsystemTreeTest&, CSubsystem* s) { s->RemoveHierarchyGraph(s->GetHierarchyGraphs().GetHead()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSubsystem* s = Subsystem(std::string("S-") + c.what);
        s->SetExpanded(true);
        EXPECT_FALSE(s->IsExpanded()) << "an empty subsystem cannot be expanded";
        c.fill(*this, s);
        s->SetExpanded(true);
        EXPECT_TRUE(s->IsExpanded());
        c.empty(*this, s);
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_FALSE(s->IsExpanded());
    }
}

TEST_F(SubsystemTreeTest, RemovalThatLeavesSomethingKeepsExpansion)
{
    CSubsystem* s = Subsystem("S");
    CClass* a = Class("a", s);
    Class("b", s);
    s->SetExpanded(true);
    // Class b remains, so the subsystem is not empty and has no reason to collapse.
    s->RemoveClass(a);
    EXPECT_TRUE(s->IsExpanded());
}

TEST_F(SubsystemTreeTest, SetParentCollapsesAppendsAndRefusesCycles)
{
    CSubsystem* p = Subsystem("P");
    CSubsystem* first = Subsystem("First", p);
    CSubsystem* moving = Subsystem("Moving");
    // Gives Moving some content, without which it could not be expanded. It keeps that content, so
    // the collapse below comes from the move and not from being emptied.
    CSubsystem* inner = Subsystem("Inner", moving);
    moving->SetExpanded(true);
    ASSERT_TRUE(moving->IsExpanded());

    moving->SetParent(p);
    EXPECT_EQ(moving->GetParent(), p);
    EXPECT_FALSE(moving->IsExpanded());
    ASSERT_EQ(p->GetSubsystems().GetCount(), 2u);
    EXPECT_EQ(p->GetSubsystems().GetAt(0), first);
    // The moved subsystem goes after the children already there.
    EXPECT_EQ(p->GetSubsystems().GetAt(1), moving);
    EXPECT_FALSE(Top()->GetSubsystems().Contains(moving));

    // Allowing this would close a loop and cut both subsystems off from the top level.
    moving->SetParent(inner);  // below its own child: refused
    EXPECT_EQ(moving->GetParent(), p);
    moving->SetParent(moving);
    EXPECT_EQ(moving->GetParent(), p);
    Top()->SetParent(p);  // the top level never moves
    EXPECT_EQ(Top()->GetParent(), nullptr);
}

TEST_F(SubsystemTreeTest, ContainsAndCollectWalkTheTreeDepthFirst)
{
    CSubsystem* a = Subsystem("A");
    CSubsystem* a1 = Subsystem("A1", a);
    CSubsystem* a2 = Subsystem("A2", a);
    CSubsystem* b = Subsystem("B");
    Class("top");
    Class("a", a);
    Class("a1", a1);
    CClass* a2c = Class("a2", a2);
    Class("b", b);

    EXPECT_TRUE(a->ContainsClass(a2c));
    EXPECT_TRUE(Top()->ContainsClass(a2c));
    EXPECT_TRUE(a2->ContainsClass(a2c));
    EXPECT_FALSE(a1->ContainsClass(a2c));
    EXPECT_FALSE(b->ContainsClass(a2c));

    CRecordList<CClass> all;
    // A subsystem's own classes come first, then each child with everything below it, in list
    // order. The result is not sorted by name: "top" leads although it would sort last.
    Top()->CollectClasses(all);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"top", "a", "a1", "a2", "b"}));
    CRecordList<CClass> underA;
    a->CollectClasses(underA);
    EXPECT_EQ(Names(underA), (std::vector<std::string>{"a", "a1", "a2"}));
}

TEST_F(SubsystemTreeTest, DeepNestingNeedsNoDeepStack)
{
    CSubsystem* s = Top();
    for (int i = 0; i < 20000; ++i)
        s = Subsystem("S" + std::to_string(i), s);
    CClass* deep = Class("deep", s);
    // The only class sits at the very bottom, so both this search and the collection below must go
    // through all 20,000 levels.
    EXPECT_TRUE(Top()->ContainsClass(deep));
    CRecordList<CClass> all;
    Top()->CollectClasses(all);
    EXPECT_EQ(all.GetCount(), 1u);
}

class DeletionTest : public DesignTest {};

TEST_F(DeletionTest, ClassInUseOrWithSubclassesIsRefused)
{
    CClass* used = Class("Used");
    Responsibility(used, "knows things");
    // A responsibility counts as one use of the class that holds it.
    EXPECT_EQ(used->UseCount(), 1);
    EXPECT_FALSE(doc.DeleteClass(used));

    CClass* super = Class("Super");
    CClass* sub = Class("Sub");
    sub->AddSuperclass(super);
    // Superclass links are not counted as uses, so DeleteClass must check for subclasses
    // separately from the count.
    EXPECT_EQ(super->UseCount(), 0);
    EXPECT_FALSE(doc.DeleteClass(super));
    EXPECT_EQ(doc.FindClass("Super"), super);
    EXPECT_EQ(doc.FindClass("Used"), used);
}

TEST_F(DeletionTest, DeletingAClassUnlinksItEverywhere)
{
    CSubsystem* s = Subsystem("S");
    CClass* super = Class("Super");
    CClass* doomed = Class("Doomed", s);
    doomed->AddSuperclass(super);
    CCountingView cardView;
    doomed->SetCardView(&cardView);
    // Brings the print counts up to date first, so the drop by one below is due to the deletion
    // alone.
    doc.CountPrintSelections();
    const int32_t printed = doc.m_classesToPrint;
    // Building the design may have set the flag; clearing it makes the last check prove that the
    // deletion sets it.
    doc.SetModifiedFlag(false);

    ASSERT_TRUE(doc.DeleteClass(doomed));
    // Just this one card is closed, and once only.
    EXPECT_EQ(host.closed, std::vector<CDocObserver*>{&cardView});
    EXPECT_TRUE(super->GetSubclasses().IsEmpty());
    EXPECT_TRUE(s->GetClasses().IsEmpty());
    EXPECT_EQ(doc.FindClass("Doomed"), nullptr);
    EXPECT_EQ(doc.m_classesToPrint, printed - 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DeletionTest, SubsystemMustBeEmptyAndNotTheTopLevel)
{
    CSubsystem* s = Subsystem("S");
    CClass* c = Class("c", s);
    EXPECT_FALSE(doc.DeleteSubsystem(s));
    EXPECT_FALSE(doc.DeleteSubsystem(Top()));

    // The class is moved, not deleted: DeleteSubsystem refuses a subsystem that still holds
    // something, and never hands its content to the parent.
    s->RemoveClass(c);
    Top()->AddClass(c);
    CCountingView cardView;
    s->SetCardView(&cardView);
    ASSERT_TRUE(doc.DeleteSubsystem(s));
    EXPECT_EQ(host.closed, std::vector<CDocObserver*>{&cardView});
    EXPECT_FALSE(Top()->GetSubsystems().Contains(s));
    EXPECT_EQ(doc.FindSubsystem("S"), nullptr);
    // The top level stands in the document's list too, so one entry remains.
    EXPECT_EQ(doc.GetSubsystems().GetCount(), 1u);
}

TEST_F(DeletionTest, CardsOpenThroughTheHostAndNothingHappensWithoutOne)
{
    CClass* c = Class("Account");
    CSubsystem* s = Subsystem("Banking");
    c->ShowCard();
    s->ShowCard();
    EXPECT_EQ(host.shown, (std::vector<std::string>{"class:Account", "subsystem:Banking"}));

    doc.SetHost(nullptr);
    CCountingView cardView;
    // Gives the subsystem an open card, so that CloseCard and DeleteSubsystem both have something
    // to close while no host is there to do it.
    s->SetCardView(&cardView);
    c->ShowCard();
    s->CloseCard();
    EXPECT_TRUE(doc.DeleteSubsystem(s));
    // Still the two cards shown before the host was taken away.
    EXPECT_EQ(host.shown.size(), 2u);
    EXPECT_TRUE(host.closed.empty());
}

}  // namespace
