// Undo history of a design: whole states in the file form, identities of
// the records across reloads, what is no edit, the saved state, the bound.

#include <functional>
#include <map>

#include "model/undo_history.h"
#include "records_fixture.h"

namespace {

class UndoHistoryTest : public DesignTest {
protected:
    std::vector<uint8_t> Bytes() { return doc.SaveToBytes(); }
};

// Records what the history tells around a reload.
struct CRestoreLog : CUndoHistory::CListener {
    std::function<void(const std::function<bool(CUndoHistory::RecordId)>&)> before;
    int after = 0;
    void BeforeRestore(const std::function<bool(CUndoHistory::RecordId)>& survives) override
    {
        if (before)
            before(survives);
    }
    void AfterRestore() override { ++after; }
};

}  // namespace

// Every kind of edit, undone and redone, gives back exactly the bytes the
// design had before and after it.
TEST_F(UndoHistoryTest, EachKindOfEditUndoesAndRedoesToTheSameBytes)
{
    CSubsystem* sales = Subsystem("Sales");
    CClass* order = Class("Order", sales);
    CClass* item = Class("Item");
    CContract* k = Contract(order, "Place");
    CResponsibility* r = Responsibility(order, "take payment", k);
    Graph(order, "Orders");
    Subsystem("Empty");

    using Edit = std::function<void()>;
    const std::pair<const char*, Edit> edits[] = {
        {"rename and resort", [&] { item->SetName("Article"); doc.ResortClass(item); item->GetSubsystem()->ResortClass(item); }},
        {"new class", [&] { Class("Customer", sales); }},
        {"superclass", [&] { item->AddSuperclass(order); }},
        {"collaboration", [&] { m_make.Collaboration(r, item); }},
        {"delete responsibility", [&] { doc.DeleteResponsibility(r); }},
        {"delete subsystem", [&] { doc.DeleteSubsystem(doc.FindSubsystem("Empty")); }},
        {"delete graph", [&] { doc.DeleteHierarchyGraph(doc.GetHierarchyGraphs().GetAt(0)); }},
        {"line height", [&] { doc.SetLineHeight(12); }},
        {"card size", [&] { doc.SetCardSize(CARD_FULL_PAGE); }},
        {"card font", [&] { doc.SelectCardFace("Courier New"); }},
        {"graph font", [&] { CFontDesc f = doc.GetGraphFont(); f.weight = 700; doc.SetGraphFont(f, 120); }},
    };
    CUndoHistory history(doc);
    std::vector<std::vector<uint8_t>> states{Bytes()};
    for (const auto& [what, edit] : edits) {
        edit();
        ASSERT_TRUE(history.Checkpoint(what)) << what;
        states.push_back(Bytes());
        EXPECT_NE(states.back(), states[states.size() - 2]) << what;
    }
    // Back to the start one step at a time, then forward again.
    for (size_t i = states.size() - 1; i > 0; --i) {
        EXPECT_EQ(history.UndoName(), edits[i - 1].first);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(Bytes(), states[i - 1]) << "undo of " << edits[i - 1].first;
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
    for (size_t i = 1; i < states.size(); ++i) {
        EXPECT_EQ(history.RedoName(), edits[i - 1].first);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(Bytes(), states[i]) << "redo of " << edits[i - 1].first;
    }
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, OnlyChangesMakeSteps)
{
    CSubsystem* s = Subsystem("Sales");
    CClass* c = Class("Order", s);
    CUndoHistory history(doc);

    // Written again with what it had: marked modified, but no change.
    c->SetDescription("x");
    c->SetDescription("");
    EXPECT_FALSE(history.Checkpoint());
    // Expanding and the print flags are no edits.
    s->SetExpanded(true);
    c->SetPrint(false);
    EXPECT_FALSE(history.Checkpoint());
    EXPECT_FALSE(history.CanUndo());

    // They are kept from the design as it is when a step is undone.
    c->SetName("Purchase");
    ASSERT_TRUE(history.Checkpoint());
    s->SetExpanded(false);
    Subsystem("Other")->SetPrint(false);
    CSubsystem* other = doc.FindSubsystem("Other");
    ASSERT_TRUE(history.Checkpoint());
    s->SetExpanded(true);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(doc.FindSubsystem("Other"), nullptr);
    s = doc.FindSubsystem("Sales");
    EXPECT_TRUE(s->IsExpanded());
    EXPECT_FALSE(doc.FindClass("Purchase")->GetPrint());
    ASSERT_TRUE(history.Redo());
    other = doc.FindSubsystem("Other");
    ASSERT_NE(other, nullptr);
    // A record that comes back takes what it had when it went.
    EXPECT_FALSE(other->GetPrint());
    EXPECT_TRUE(doc.FindSubsystem("Sales")->IsExpanded());
    EXPECT_FALSE(history.Checkpoint());
}

// Records keep their identities through reloads; the listener is told
// which will survive while the old records are still alive.
TEST_F(UndoHistoryTest, IdentitiesFollowRecordsAcrossReloads)
{
    CClass* order = Class("Order");
    CClass* item = Class("Item");
    CHDiagram* g = Graph(order, "Orders");
    CUndoHistory history(doc);
    CRestoreLog log;
    history.SetListener(&log);
    const auto orderId = history.IdOf(order), itemId = history.IdOf(item), graphId = history.IdOf(g);
    EXPECT_NE(orderId, 0u);
    EXPECT_EQ(history.RecordOf(orderId), order);
    EXPECT_EQ(history.IdOf(nullptr), 0u);

    doc.DeleteHierarchyGraph(g);
    ASSERT_TRUE(history.Checkpoint());
    doc.DeleteClass(item);
    CClass* customer = Class("Customer");
    ASSERT_TRUE(history.Checkpoint());
    const auto customerId = history.IdOf(customer);
    EXPECT_NE(customerId, itemId);
    EXPECT_EQ(history.IdOf(order), orderId);

    std::map<CUndoHistory::RecordId, bool> told;
    log.before = [&](const auto& survives) {
        EXPECT_EQ(doc.FindClass("Customer"), customer);  // not yet reloaded
        for (auto id : {orderId, itemId, graphId, customerId})
            told[id] = survives(id);
    };
    // The update after the reload tells each old record's new one.
    struct CRemapLog : CDocObserver {
        std::function<void(const CRecordRemap*)> seen;
        void OnUpdate(CDocObserver*, long hint, void* object) override
        {
            if (hint == HINT_UPDATE_ALL)
                seen(static_cast<const CRecordRemap*>(object));
        }
    } views;
    int remaps = 0;
    views.seen = [&](const CRecordRemap* remap) {
        ASSERT_NE(remap, nullptr);
        ++remaps;
        EXPECT_EQ(remap->NewRecordOf(order), doc.FindClass("Order"));
        EXPECT_EQ(remap->NewRecordOf(customer), nullptr);
    };
    doc.AddView(&views);
    ASSERT_TRUE(history.Undo());
    doc.RemoveView(&views);
    EXPECT_EQ(remaps, 1);
    EXPECT_EQ(log.after, 1);
    EXPECT_EQ(told, (std::map<CUndoHistory::RecordId, bool>{
                        {orderId, true}, {itemId, true}, {graphId, false}, {customerId, false}}));
    EXPECT_EQ(history.RecordOf(orderId), doc.FindClass("Order"));
    EXPECT_EQ(history.RecordOf(itemId), doc.FindClass("Item"));
    EXPECT_EQ(history.RecordOf(customerId), nullptr);

    log.before = nullptr;
    ASSERT_TRUE(history.Undo());
    ASSERT_EQ(doc.GetHierarchyGraphs().GetCount(), 1u);
    EXPECT_EQ(history.RecordOf(graphId), doc.GetHierarchyGraphs().GetAt(0));
    EXPECT_EQ(history.RecordOf(orderId), doc.FindClass("Order"));
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(history.RecordOf(customerId), doc.FindClass("Customer"));
    EXPECT_EQ(history.RecordOf(itemId), nullptr);
}

TEST_F(UndoHistoryTest, ModifiedMarkFollowsTheStateLastSaved)
{
    CUndoHistory history(doc);  // a new design counts as saved
    Class("Order");
    ASSERT_TRUE(history.Checkpoint());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(doc.IsModified());

    // Saved here (as a save leaves it), then one more step.
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(history.Checkpoint());
    Class("Item");
    ASSERT_TRUE(history.Checkpoint());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(doc.IsModified());

    // The saved state is gone from the history once a new step replaces
    // the redo list that held it.
    ASSERT_TRUE(history.Undo());
    Class("Customer");
    ASSERT_TRUE(history.Checkpoint());
    EXPECT_FALSE(history.CanRedo());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(doc.IsModified());
}

// The mark says whether the design differs from its file, whatever marked
// it: a command that wrote what was there, an edit and its reverse, and a
// step undone or redone onto a state equal to the saved one.
TEST_F(UndoHistoryTest, ADesignEqualToTheSavedOneIsNotModified)
{
    CClass* order = Class("Order");
    doc.SetModifiedFlag(false);
    CUndoHistory history(doc);
    const auto saved = Bytes();

    doc.SelectCardFontSize(doc.GetCardFontSize() / 10);  // the size it has
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(history.Checkpoint("Card Font"));
    EXPECT_FALSE(doc.IsModified());

    doc.SelectCardFontSize(14);
    ASSERT_TRUE(history.Checkpoint("Card Font"));
    EXPECT_TRUE(doc.IsModified());
    doc.SelectCardFontSize(10);
    ASSERT_TRUE(history.Checkpoint("Card Font"));
    EXPECT_EQ(Bytes(), saved);
    EXPECT_FALSE(doc.IsModified());

    // Both states with the saved bytes count as saved, the one between not.
    const std::pair<bool (CUndoHistory::*)(), bool> walk[] = {
        {&CUndoHistory::Undo, true}, {&CUndoHistory::Undo, false}, {&CUndoHistory::Redo, true},
        {&CUndoHistory::Redo, false}};
    for (const auto& [step, modified] : walk) {
        ASSERT_TRUE((history.*step)());
        EXPECT_EQ(doc.IsModified(), modified);
    }

    // A change nobody saved stays marked, equal bytes or not elsewhere.
    order = doc.FindClass("Order");
    order->SetDescription("new");
    ASSERT_TRUE(history.Checkpoint());
    order->SetDescription("new");
    EXPECT_FALSE(history.Checkpoint());
    EXPECT_TRUE(doc.IsModified());

    // A design opened with repairs (marked modified from the start) has no
    // saved state to be equal to.
    CUndoHistory unsaved(doc);
    doc.SelectCardFontSize(doc.GetCardFontSize() / 10);
    EXPECT_FALSE(unsaved.Checkpoint());
    EXPECT_TRUE(doc.IsModified());
}

// Records that undo or redo bring back keep the print flags they had when
// they went, and the print counters agree with them.
TEST_F(UndoHistoryTest, RecordsBroughtBackKeepTheirPrintFlags)
{
    CSubsystem* sales = Subsystem("Sales");
    CClass* order = Class("Order");
    CClass* item = Class("Item");
    CHDiagram* g = Graph(order, "Orders");
    CUndoHistory history(doc);
    // Chosen as printing does: a change of flags is no step.
    item->SetPrint(false);
    g->SetPrint(false);
    sales->SetPrint(false);
    EXPECT_FALSE(history.Checkpoint());

    ASSERT_TRUE(doc.DeleteClass(item));
    doc.DeleteHierarchyGraph(g);
    ASSERT_TRUE(doc.DeleteSubsystem(sales));
    ASSERT_TRUE(history.Checkpoint("Delete"));
    ASSERT_TRUE(history.Undo());
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_NE(doc.FindClass("Item"), nullptr);
        EXPECT_FALSE(doc.FindClass("Item")->GetPrint());
        EXPECT_TRUE(doc.FindClass("Order")->GetPrint());
        EXPECT_FALSE(doc.GetHierarchyGraphs().GetAt(0)->GetPrint());
        EXPECT_FALSE(doc.FindSubsystem("Sales")->GetPrint());
        EXPECT_EQ(doc.m_classesToPrint, 1);
        EXPECT_EQ(doc.m_graphsToPrint, 0);
        EXPECT_EQ(doc.m_subsystemsToPrint, 0);
    };
    check("undo");
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Undo());
    check("undo after redo");

    // Chosen again for printing before it went again: it comes back so.
    doc.FindClass("Item")->SetPrint(true);
    EXPECT_FALSE(history.Checkpoint());
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(doc.FindClass("Item")->GetPrint());
}

TEST_F(UndoHistoryTest, EditsNotYetAStepAreUndoneFirst)
{
    CUndoHistory history(doc);
    Class("Order");
    ASSERT_TRUE(history.Checkpoint("Create Class"));
    const auto withOrder = Bytes();
    Class("Item");  // no checkpoint yet
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Bytes(), withOrder);
    EXPECT_EQ(history.UndoName(), "Create Class");
    EXPECT_EQ(history.RedoName(), "");
    // Redo after an edit not yet a step: the edit is the newest step.
    ASSERT_TRUE(history.Undo());
    Class("Customer");
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.UndoCount(), 1u);
}

TEST_F(UndoHistoryTest, BoundDropsTheOldestSteps)
{
    CUndoHistory history(doc, {3, size_t(64) << 20});
    for (int i = 0; i < 5; ++i) {
        Class("C" + std::to_string(i));
        ASSERT_TRUE(history.Checkpoint("step " + std::to_string(i)));
    }
    EXPECT_EQ(history.UndoCount(), 3u);
    while (history.Undo()) {
    }
    // Back to where the oldest step kept began: C0 and C1 made.
    EXPECT_NE(doc.FindClass("C1"), nullptr);
    EXPECT_EQ(doc.FindClass("C2"), nullptr);
    EXPECT_EQ(history.RedoCount(), 3u);

    // A byte bound short of three states keeps one step (the states grow).
    const size_t bound = CUndoHistory(doc).MemoryBytes() * 3 - 1;
    CUndoHistory small(doc, {200, bound});
    for (int i = 0; i < 4; ++i) {
        Class("D" + std::to_string(i));
        ASSERT_TRUE(small.Checkpoint());
        EXPECT_EQ(small.UndoCount(), 1u);
        EXPECT_LE(small.MemoryBytes(), bound);
        EXPECT_FALSE(small.OverBound());
    }
}

// A design whose one state leaves no room for another under the bound can
// undo nothing, and says so until a step fits again.
TEST_F(UndoHistoryTest, AStateTooLargeForTheBoundIsTold)
{
    CUndoHistory tiny(doc, {200, CUndoHistory(doc).MemoryBytes() + 1});
    EXPECT_FALSE(tiny.OverBound());
    Class("Order");
    ASSERT_TRUE(tiny.Checkpoint());
    EXPECT_FALSE(tiny.CanUndo());
    EXPECT_TRUE(tiny.OverBound());
    // No change: still no room.
    EXPECT_FALSE(tiny.Checkpoint());
    EXPECT_TRUE(tiny.OverBound());

    CUndoHistory roomy(doc);
    Class("Item");
    ASSERT_TRUE(roomy.Checkpoint());
    EXPECT_TRUE(roomy.CanUndo());
    EXPECT_FALSE(roomy.OverBound());
}

// Undoing deletions gives back what the file does not hold as well: the use
// counts, both ends of the inheritance links, a contract's clients, the
// print counters and the print flags of the records that stayed.
TEST_F(UndoHistoryTest, UndoneDeletionsComeBackWithEveryLink)
{
    CSubsystem* sales = Subsystem("Sales");
    CClass* base = Class("Base", sales);
    CClass* server = Class("Server", sales);
    CClass* client = Class("Client");
    CClass* user = Class("User");
    server->AddSuperclass(base);
    client->AddSuperclass(server);
    CContract* k = Contract(server, "Serve");
    Responsibility(server, "serve", k);
    CResponsibility* r = Responsibility(user, "ask", nullptr);
    m_make.Collaboration(r, server, k);
    Graph(base, "Tree");
    base->SetPrint(false);
    CUndoHistory history(doc);
    const auto before = Bytes();
    const int serverUses = server->UseCount(), baseUses = base->UseCount(), userUses = user->UseCount();
    auto check = [&] {
        CClass* s = doc.FindClass("Server");
        CClass* c = doc.FindClass("Client");
        ASSERT_TRUE(s && c);
        EXPECT_EQ(s->UseCount(), serverUses);
        EXPECT_EQ(doc.FindClass("Base")->UseCount(), baseUses);
        EXPECT_EQ(doc.FindClass("User")->UseCount(), userUses);
        EXPECT_EQ(c->GetSuperclasses().GetCount(), 1u);
        EXPECT_EQ(s->GetSubclasses().GetCount(), 1u);
        EXPECT_EQ(s->GetContracts().GetAt(0)->GetClients().GetCount(), 1u);
        EXPECT_EQ(doc.m_classesToPrint, 3);
        EXPECT_EQ(doc.m_graphsToPrint, 1);
        EXPECT_EQ(doc.m_subsystemsToPrint, 1);
        EXPECT_FALSE(doc.FindClass("Base")->GetPrint());
    };
    ASSERT_TRUE(doc.DeleteClass(client));
    ASSERT_TRUE(history.Checkpoint("Delete Class"));
    doc.DeleteResponsibility(r);
    ASSERT_TRUE(history.Checkpoint("Delete Responsibility"));
    EXPECT_NE(doc.FindClass("Server")->UseCount(), serverUses);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Bytes(), before);
    check();
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    check();
}

// A state that will not load: the design, its mark, the identities and the
// history stay exactly as they were, and the listener hears the end.
TEST_F(UndoHistoryTest, AStateThatWillNotLoadChangesNothing)
{
    CClass* order = Class("Order");
    CResponsibility* r = Responsibility(order, "ask");
    CUndoHistory history(doc);
    CRestoreLog log;
    history.SetListener(&log);
    m_make.Collaboration(r, nullptr);  // no server: a state no load takes
    ASSERT_TRUE(history.Checkpoint("bad"));
    Class("Item");
    ASSERT_TRUE(history.Checkpoint("Create Class"));
    doc.SetModifiedFlag(false);
    history.Checkpoint();
    const auto now = Bytes();
    const auto id = history.IdOf(doc.FindClass("Item"));
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(log.after, 1);
    EXPECT_EQ(Bytes(), now);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(history.RecordOf(id), doc.FindClass("Item"));
    EXPECT_EQ(history.UndoCount(), 2u);
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_EQ(history.UndoName(), "Create Class");
}
