// The document's lists, counters, modified flag, views and emptying.

#include <functional>

#include "records_fixture.h"

namespace {

// A fresh document is not empty: its subsystem list already holds the top level, which can be
// found by name like any other subsystem. It is created with printing off, so the subsystem
// counter still starts at 0.
TEST(NewDocumentTest, HoldsOnlyTheTopLevelAndIsNotModified)
{
    CTavDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_NE(doc.GetTopLevel(), nullptr);
    EXPECT_EQ(doc.GetSubsystems().Items(), std::vector<CSubsystem*>{doc.GetTopLevel()});
    EXPECT_EQ(doc.GetTopLevel()->GetName(), "<TopLevel>");
    EXPECT_FALSE(doc.GetTopLevel()->GetPrint());
    EXPECT_TRUE(doc.GetTopLevel()->IsTopLevel());
    EXPECT_EQ(doc.GetTopLevel()->GetDocument(), &doc);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_subsystemsToPrint, 0);
    EXPECT_EQ(doc.FindSubsystem("<TopLevel>"), doc.GetTopLevel());
    // The name lookup is case-sensitive.
    EXPECT_EQ(doc.FindSubsystem("<toplevel>"), nullptr);

    // Settings keep their defaults.
    EXPECT_EQ(doc.GetCardFontSize(), 100);
    EXPECT_EQ(doc.GetCardSize(), 1);
    EXPECT_EQ(doc.GetPrintSides(), 2);
    EXPECT_EQ(doc.GetLineHeight(), 16);
    EXPECT_EQ(doc.GetDividerPosition(), 55);
    EXPECT_EQ(doc.GetCardFont().height, -16);
    EXPECT_EQ(doc.GetCardFont().pitchAndFamily, 0x22);
    EXPECT_EQ(doc.GetGraphFont(), doc.GetCardFont());
    EXPECT_EQ(doc.GetCardFaceName(), "Arial");
    EXPECT_EQ(doc.GetVersion(), 6);
}

class DocumentListTest : public DesignTest {};

// The three counters are kept up to date as records come, go or change their print flag. A full
// recount from the flags has to reach the same numbers.
TEST_F(DocumentListTest, PrintCountersFollowAddRemoveAndFlags)
{
    CSubsystem* s = Subsystem("S");
    CClass* a = Class("A", s);
    CClass* b = Class("B", s);
    CHDiagram* g = Graph(a, "G");
    EXPECT_EQ(doc.m_classesToPrint, 2);
    EXPECT_EQ(doc.m_subsystemsToPrint, 1);
    EXPECT_EQ(doc.m_graphsToPrint, 1);

    b->SetPrint(false);
    // Repeating the call must not count down twice: the class counter goes from 2 to 1 and stays
    // there.
    b->SetPrint(false);
    s->SetPrint(false);
    g->SetPrint(false);
    EXPECT_EQ(doc.m_classesToPrint, 1);
    EXPECT_EQ(doc.m_subsystemsToPrint, 0);
    EXPECT_EQ(doc.m_graphsToPrint, 0);

    doc.RemoveClass(b);  // not selected: the count stays
    EXPECT_EQ(doc.m_classesToPrint, 1);
    b->SetPrint(true);   // no longer the document's: nothing to count
    EXPECT_EQ(doc.m_classesToPrint, 1);
    // The flag set while b was outside the document counts from here on, so 1 becomes 2.
    doc.AddClass(b);
    EXPECT_EQ(doc.m_classesToPrint, 2);

    Top()->SetPrint(true);  // the top level is never printed
    EXPECT_FALSE(Top()->GetPrint());

    const int32_t counted[3] = {doc.m_classesToPrint, doc.m_subsystemsToPrint, doc.m_graphsToPrint};
    // Planting a wrong value in each counter shows that the recount starts afresh and doesn't add
    // to what was there.
    doc.m_classesToPrint = doc.m_subsystemsToPrint = doc.m_graphsToPrint = -7;
    doc.CountPrintSelections();
    EXPECT_EQ(doc.m_classesToPrint, counted[0]);
    EXPECT_EQ(doc.m_subsystemsToPrint, counted[1]);
    EXPECT_EQ(doc.m_graphsToPrint, counted[2]);
}

// Every record operation marks the owning document modified.
TEST_F(DocumentListTest, RecordOperationsMarkTheDocumentModified)
{
    CSubsystem* s = Subsystem("S");
    CClass* a = Class("A", s);
    CClass* b = Class("B");
    CContract* k = Contract(a, "k");
    CResponsibility* r = Responsibility(a, "r");
    CCollaboration* c = new CCollaboration(r, b, nullptr);
    CProtocol* p = new CProtocol(r, "p", "");
    CAttribute* at = new CAttribute(r, true, nullptr, 1, 0, "flag", "");
    CHDiagram* g = Graph(a, "G");
    CSubsystem* child = nullptr;

    // The rows run in order on the same records and each one makes a real change, such as a name
    // that differs from the current one. The lambdas capture by reference, so the subsystem made
    // in one row is still reachable through child after the loop.
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"class name", [&] { a->SetName("A2"); }},
        {"class description", [&] { a->SetDescription("d"); }},
        {"abstract", [&] { a->SetAbstract(true); }},
        {"superclass", [&] { a->AddSuperclass(b); }},
        {"subsystem name", [&] { s->SetName("S2"); }},
        {"new subsystem", [&] { child = new CSubsystem(s, "child", ""); }},
        {"responsibility text", [&] { r->SetName("r2"); }},
        {"contract name", [&] { k->SetName("k2"); }},
        {"contract joins", [&] { k->AddResponsibility(r); }},
        {"server", [&] { c->SetServerAndContract(a, k); }},
        {"protocol name", [&] { p->SetName("p2"); }},
        {"parameter", [&] { p->AddParameter(new CParameter); }},
        {"return type", [&] { p->SetReturnType(new CParameter); }},
        {"attribute type", [&] { at->SetType(true, nullptr, 2, 1); }},
        {"graph title", [&] { g->SetTitle("G2"); }},
        {"graph root", [&] { g->SetRootClass(b); }},
    };
    for (const auto& [what, op] : ops) {
        // Cleared before each operation; otherwise the first one would hide any later operation
        // that fails to mark the document.
        doc.SetModifiedFlag(false);
        op();
        EXPECT_TRUE(doc.IsModified()) << what;
    }
    // Giving child a parent marked the document modified, but entering it in the document's list
    // is a separate step.
    doc.AddSubsystem(child);

    // Expanding is kept with the design but is no edit.
    doc.SetModifiedFlag(false);
    s->SetExpanded(true);
    EXPECT_TRUE(s->IsExpanded());
    s->SetExpanded(false);
    EXPECT_FALSE(doc.IsModified());

    // Records of no document touch nothing.
    CClass loose;
    loose.SetName("x");
    CResponsibility looseR;
    loose.AddResponsibility(&looseR);
    loose.RemoveResponsibility(&looseR);
    EXPECT_EQ(loose.UseCount(), 0);
}

// Builds records that refer to each other in many directions, then empties the document in one
// call. Deletion must not follow a link to a record that is already gone.
TEST_F(DocumentListTest, DeleteContentsFreesEverythingAndKeepsSettings)
{
    CSubsystem* s = Subsystem("S");
    CClass* a = Class("A", s);
    CClass* b = Class("B");
    b->AddSuperclass(a);
    CContract* k = Contract(a, "k");
    CResponsibility* r = Responsibility(b, "r");
    // The server b is also the class that owns r, and k is a contract b has through its superclass
    // a, so this link crosses both classes.
    new CCollaboration(r, b, k);
    auto* p = new CProtocol(r, "p", "");
    p->AddParameter(new CParameter(false, a, 0, 0));
    new CAttribute(r, false, a, 0, 0, "x", "");
    Graph(b, "G", s);
    doc.CountPrintSelections();
    // This list holds pointers to classes owned elsewhere in the document. Unless it is emptied
    // too, it would keep pointing at a deleted class.
    doc.m_printClasses.AddTail(a);
    // Differs from the default of 16, so the later check can tell a kept setting from a reset one.
    doc.SetLineHeight(12);

    doc.DeleteContents();
    EXPECT_TRUE(doc.GetClasses().IsEmpty());
    EXPECT_TRUE(doc.GetSubsystems().IsEmpty());
    EXPECT_TRUE(doc.GetResponsibilities().IsEmpty());
    EXPECT_TRUE(doc.GetContracts().IsEmpty());
    EXPECT_TRUE(doc.GetHierarchyGraphs().IsEmpty());
    EXPECT_TRUE(doc.m_printClasses.IsEmpty());
    // The top level goes as well, and stays null until OnNewDocument makes another.
    EXPECT_EQ(doc.GetTopLevel(), nullptr);
    EXPECT_EQ(doc.m_classesToPrint, 0);
    EXPECT_EQ(doc.GetLineHeight(), 12);

    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetSubsystems().GetCount(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

class ViewTest : public DesignTest {};

// Unlike the MFC function of the same name, UpdateAllViews also notifies the view passed as
// sender. Adding a view twice registers it once, so one update gives a single hint.
TEST_F(ViewTest, EveryViewIsToldAndTheSenderIsNotSkipped)
{
    CCountingView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&a);  // once only
    doc.UpdateAllViews(&a, HINT_UPDATE_DRAWOBJ, &b);
    EXPECT_EQ(a.hints, std::vector<long>{HINT_UPDATE_DRAWOBJ});
    EXPECT_EQ(b.hints, std::vector<long>{HINT_UPDATE_DRAWOBJ});

    doc.SetBrowserView(&b);
    doc.RemoveView(&b);
    // Removing the view also clears the browser view pointer, which would otherwise outlive its
    // registration.
    EXPECT_EQ(doc.GetBrowserView(), nullptr);
    doc.UpdateAllViews(nullptr);
    // The second update reaches only a, which now has two hints, while b keeps the one from before
    // its removal.
    EXPECT_EQ(a.hints.size(), 2u);
    EXPECT_EQ(b.hints.size(), 1u);
}

// A view that closes itself and the next one while it answers.
struct CClosingView : CCountingView {
    CTavDoc* doc = nullptr;
    CDocObserver* alsoClose = nullptr;
    void OnUpdate(CDocObserver* sender, long hint, void* obj) override
    {
        CCountingView::OnUpdate(sender, hint, obj);
        doc->RemoveView(this);
        if (alsoClose)
            doc->RemoveView(alsoClose);
    }
};

// The views are called in the order they were added. closer gets its hint, then removes itself and
// skipped. The running update must leave out skipped, although it was registered at the start, and
// still reach last.
TEST_F(ViewTest, ViewsLeavingDuringAnUpdateAreSkipped)
{
    CCountingView last, skipped;
    CClosingView closer;
    closer.doc = &doc;
    closer.alsoClose = &skipped;
    doc.AddView(&closer);
    doc.AddView(&skipped);
    doc.AddView(&last);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(closer.hints.size(), 1u);
    EXPECT_TRUE(skipped.hints.empty());
    EXPECT_EQ(last.hints.size(), 1u);
    EXPECT_EQ(doc.GetViews(), std::vector<CDocObserver*>{&last});
}

}  // namespace
