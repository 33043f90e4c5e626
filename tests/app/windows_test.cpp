// Card and graph windows: opened through their records from the browser,
// one window per record, titles, and what closing and deleting do to the
// record's view.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>

#include "app_fixture.h"
#include "common/model_fakes.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"
#include "model/graphs.h"
#include "views/cards/card_submenus.h"
#include "views/cards/front_card_view.h"
#include "views/cards/front_subsystem_view.h"
#include "views/graph/hierarchy_view.h"

namespace {

// Drives the whole application with its real main window and checks the link between a model
// record and the window showing it. SetUp starts the application, takes the browser that opens
// with the design and builds four records, which the tests then open by double-click, by command
// or by a call on the record itself. Commands go to the active window, so a test brings the right
// window to the front before it sends one. Checks on open windows count the document's frames,
// where the browser is one of them.
class WindowsTest : public AppTest {
protected:
    // The menus are looked up for the menu id current at the time of the call, and that id changes
    // with the kind of window in front. Call this after opening the window under test; null means
    // that set has no such menu.
    QMenu* WindowMenu()
    {
        for (QMenu* m : Frame().Menus(Frame().CurrentMenuId()))
            if (m->title() == "&Window")
                return m;
        return nullptr;
    }

    // A failed assertion here keeps the test body from running, so tests may use m_browser and the
    // records without checking them.
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
        m_doc = ActiveDoc();
        m_browser = dynamic_cast<CTavFrame*>(m_doc->Frames().front());
        ASSERT_NE(m_browser, nullptr);
        m_make = std::make_unique<CModelBuilder>(Doc());
        // Teller lies in Banking while Account lies in no subsystem. The deletion and server card
        // tests rely on this.
        banking = m_make->Subsystem("Banking");
        teller = m_make->Class("Teller", banking);
        account = m_make->Class("Account");
        tree = m_make->Graph(account, "Tree of Account");
        // The records were added after the browser had opened, so its views are told before a test
        // asks for a tree line.
        Doc().UpdateAllViews(nullptr);
    }

    CTavDoc& Doc() const { return m_doc->GetDoc(); }
    CSystemView& Tree() const { return *m_browser->GetSystemView(); }

    // The browser's tree line of a record, expanding the way to it.
    int LineOf(const CObject* record)
    {
        // Looks only through the lines the tree holds at the moment and gives -1 when none of them
        // carries the record.
        for (int i = 0; i < Tree().GetTree().GetCount(); ++i)
            if (Tree().GetTree().GetRecord(i) == record)
                return i;
        return -1;
    }
    void SelectInBrowser(const CObject* record)
    {
        // Activation comes first because the commands sent afterwards, such as ID_VIEW_CARD or
        // ID_EDIT_DELETE, must reach the browser and act on its selected line.
        Frame().ActivateChild(m_browser);
        m_browser->SetActivePane(CTavFrame::SystemPane);
        Tree().SelectLine(LineOf(record));
    }
    QString Title(CChildFrame* frame) const { return frame->SubWindow()->windowTitle(); }
    CChildFrame* Active() const { return Frame().ActiveChild(); }
    // Events queued by the close are delivered before returning, so a caller can check frames and
    // views at once. The tests do not use the frame pointer after this.
    void CloseWindow(CChildFrame* frame)
    {
        frame->SubWindow()->close();
        QCoreApplication::processEvents();
    }

    CTavDocTarget* m_doc = nullptr;
    CTavFrame* m_browser = nullptr;
    std::unique_ptr<CModelBuilder> m_make;
    CSubsystem* banking = nullptr;
    CClass* teller = nullptr;
    CClass* account = nullptr;
    CHDiagram* tree = nullptr;
};

}  // namespace

TEST_F(WindowsTest, BrowserDoubleClickOpensTheCardOnce)
{
    Tree().DoubleClickLine(LineOf(account));
    auto* card = dynamic_cast<CCardFrame*>(Active());
    ASSERT_NE(card, nullptr);
    // The record knows its view as a CDocObserver, so the view is cast to that base before the two
    // pointers are compared.
    EXPECT_EQ(account->GetCardView(), static_cast<CDocObserver*>(card->GetView()));
    EXPECT_EQ(card->GetView()->GetClass(), account);
    EXPECT_EQ(Title(card), "Design1 - Account");
    EXPECT_EQ(Frame().CurrentMenuId(), IDR_CLASSCARD);
    EXPECT_EQ(Router().Route().front(), card->GetView()->CommandTarget());
    EXPECT_EQ(m_doc->Frames().size(), 2u);

    // A second opener brings the same window back, restored.
    card->SubWindow()->showMinimized();
    SelectInBrowser(account);
    EXPECT_TRUE(Enabled(ID_VIEW_CARD));
    Send(ID_VIEW_CARD);
    EXPECT_EQ(m_doc->Frames().size(), 2u);
    EXPECT_EQ(Active(), card);
    EXPECT_FALSE(card->SubWindow()->isMinimized());
    account->ShowCard();
    EXPECT_EQ(m_doc->Frames().size(), 2u);
}

TEST_F(WindowsTest, EachKindOfRecordGetsItsWindowAndTitle)
{
    SelectInBrowser(banking);
    Send(ID_VIEW_CARD);
    auto* subCard = dynamic_cast<CSubsystemCardFrame*>(Active());
    ASSERT_NE(subCard, nullptr);
    EXPECT_EQ(Title(subCard), "Design1 - Banking");
    EXPECT_EQ(banking->GetCardView(), static_cast<CDocObserver*>(subCard->GetView()));
    EXPECT_EQ(Frame().CurrentMenuId(), IDR_SUBSYSTEMCARD);

    // The double-click goes straight to the tree, so the browser need not be the active window,
    // which here is still the subsystem card.
    Tree().DoubleClickLine(LineOf(tree));
    auto* graph = dynamic_cast<CHierarchyFrame*>(Active());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(Title(graph), "Design1 - Tree of Account");
    EXPECT_EQ(tree->GetView(), static_cast<CDocObserver*>(graph->GetView()));
    EXPECT_EQ(Frame().CurrentMenuId(), IDR_HIERARCHYGRAPH);

    // Titles follow renames when the frames are brought up to date.
    tree->SetTitle("Accounts");
    banking->SetName("Bank");
    // The renames alone are not followed by a view update; this call is what brings the captions
    // up to date before they are read.
    m_app->UpdateUI();
    EXPECT_EQ(Title(graph), "Design1 - Accounts");
    EXPECT_EQ(Title(subCard), "Design1 - Bank");
    EXPECT_EQ(m_doc->Frames().size(), 3u);
}

// The Window menu lists each window by its title exactly: an "&" in a
// name is no access key there, nor is a "[*]" in one doubled.
TEST_F(WindowsTest, TheWindowMenuShowsTitlesAsTheyAre)
{
    // Qt reads "[*]" in a window title as the place for the modified mark and a doubled one as
    // plain text, so this name needs care in the caption as well as in the menu.
    teller->SetName("R&D [*]");
    m_app->ShowClassCard(*teller);
    QMenu* window = WindowMenu();
    ASSERT_NE(window, nullptr);
    // The entries are filled in on this signal, so emitting it is enough and no menu has to pop
    // up.
    emit window->aboutToShow();
    QStringList shown;
    for (QAction* a : window->actions())
        if (a->property("tavWindowEntry").isValid())
            shown << a->text();
    // The menu's own number is the access key; "&&" shows one "&".
    EXPECT_EQ(shown, (QStringList{"&1 Design1 - Browser", "&2 Design1 - R&&D [*]"}));
}

// A window closed while the Window menu is open (its close box was clicked
// just before the menu opened) leaves an entry behind; choosing it then
// does nothing.
TEST_F(WindowsTest, AWindowMenuEntryOfAClosedWindowDoesNothing)
{
    CChildFrame* card = m_app->ShowClassCard(*teller);
    QMenu* window = WindowMenu();
    ASSERT_NE(window, nullptr);
    emit window->aboutToShow();
    QAction* entry = nullptr;
    // The property numbers the entries from 1 in menu order: the browser is 1 and the card opened
    // after it is 2.
    for (QAction* a : window->actions())
        if (a->property("tavWindowEntry").toInt() == 2)
            entry = a;
    ASSERT_NE(entry, nullptr);
    CloseWindow(card);
    // Makes sure the window is really gone before its entry is triggered; otherwise the test would
    // pass without reaching the case.
    ASSERT_EQ(m_doc->Frames(), std::vector<CChildFrame*>{m_browser});
    entry->trigger();
    EXPECT_EQ(Frame().ActiveChild(), m_browser);
}

TEST_F(WindowsTest, ClosingAWindowClearsTheRecordsView)
{
    teller->ShowCard();
    banking->ShowCard();
    tree->OpenWindow();
    ASSERT_EQ(m_doc->Frames().size(), 4u);
    // The frame is found through the record's view, so it must be looked up before the close sets
    // that view to null.
    CChildFrame* tellerCard = m_app->FindFrame(teller->GetCardView());
    ASSERT_NE(tellerCard, nullptr);
    CloseWindow(tellerCard);
    EXPECT_EQ(teller->GetCardView(), nullptr);
    CloseWindow(m_app->FindFrame(banking->GetCardView()));
    EXPECT_EQ(banking->GetCardView(), nullptr);
    CloseWindow(m_app->FindFrame(tree->GetView()));
    EXPECT_EQ(tree->GetView(), nullptr);
    EXPECT_EQ(m_doc->Frames().size(), 1u);
    EXPECT_FALSE(Doc().GetViews().empty());

    // Opening again makes a new window.
    teller->ShowCard();
    EXPECT_NE(teller->GetCardView(), nullptr);
    EXPECT_EQ(m_doc->Frames().size(), 2u);

    // Closing the design takes its record windows with it.
    tree->OpenWindow();
    Doc().SetModifiedFlag(true);
    // The answer is queued before the command, since the question about the modified design comes
    // up while Send is still running. IDNO closes without saving.
    m_script.AnswerMessageBox(IDNO);
    Send(ID_FILE_CLOSE);
    EXPECT_TRUE(m_app->Documents().empty());
    EXPECT_TRUE(Frame().ChildFrames().empty());
}

TEST_F(WindowsTest, ClosingTheActiveWindowGoesBackToTheOneBefore)
{
    teller->ShowCard();
    account->ShowCard();
    tree->OpenWindow();
    CChildFrame* tellerCard = m_app->FindFrame(teller->GetCardView());
    CChildFrame* accountCard = m_app->FindFrame(account->GetCardView());
    // Opening order was Teller, Account, graph. After these two activations the most recent is
    // Account, then Teller, then the graph, so the closes below must follow activation and not
    // opening order.
    Frame().ActivateChild(tellerCard);
    Frame().ActivateChild(accountCard);
    ASSERT_EQ(Active(), accountCard);
    CloseWindow(accountCard);
    EXPECT_EQ(Active(), tellerCard);
    CloseWindow(tellerCard);
    EXPECT_EQ(Active(), m_app->FindFrame(tree->GetView()));
}

TEST_F(WindowsTest, DeletingARecordClosesItsWindow)
{
    account->ShowCard();
    tree->OpenWindow();
    ASSERT_EQ(m_doc->Frames().size(), 3u);

    // From the browser, after its question.
    SelectInBrowser(tree);
    m_script.AnswerMessageBox(IDYES);
    Send(ID_EDIT_DELETE);
    EXPECT_EQ(m_doc->Frames().size(), 2u);
    EXPECT_EQ(Doc().GetHierarchyGraphs().GetCount(), 0u);

    SelectInBrowser(account);
    m_script.AnswerMessageBox(IDYES);
    Send(ID_EDIT_DELETE);
    EXPECT_EQ(m_doc->Frames().size(), 1u);
    EXPECT_EQ(Doc().FindClass("Account"), nullptr);

    banking->ShowCard();
    // These deletions are made on the document directly, so no answer is queued. Teller goes
    // first, which leaves Banking without its class when it is deleted in turn.
    Doc().DeleteClass(teller);
    ASSERT_TRUE(Doc().DeleteSubsystem(banking));
    EXPECT_EQ(m_doc->Frames().size(), 1u);
    EXPECT_EQ(m_doc->Frames().front(), m_browser);
}

TEST_F(WindowsTest, DeletingTheRecordOfTheLastWindowKeepsTheDesign)
{
    teller->ShowCard();
    CloseWindow(m_browser);
    ASSERT_EQ(m_doc->Frames().size(), 1u);
    // Teller's card is the only window left, so closing it along with its record would leave the
    // design with none. The design must stay open and get a browser again.
    ASSERT_TRUE(Doc().DeleteClass(teller));
    ASSERT_EQ(m_app->Documents().size(), 1u);
    ASSERT_EQ(m_doc->Frames().size(), 1u);
    // Checked by type and not against m_browser, because that window was closed above and this is
    // another one.
    EXPECT_NE(dynamic_cast<CTavFrame*>(m_doc->Frames().front()), nullptr);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(WindowsTest, CardsAndGraphsOpenTheCardsTheyShow)
{
    // The graph's Card/Graph opens the card of the one box selected.
    tree->OpenWindow();
    auto* graph = dynamic_cast<CHierarchyFrame*>(Active());
    ASSERT_NE(graph, nullptr);
    CHierarchyView* view = graph->GetView();
    CDrawObject* box = nullptr;
    // Picks the box by the class it stands for, so the test does not depend on the order or
    // position of the drawn objects.
    for (const auto& o : view->Picture().Objects())
        if (auto* c = dynamic_cast<CDrawClass*>(o.get()); c && c->m_class == account)
            box = c;
    ASSERT_NE(box, nullptr);
    view->Select(box, false);
    ASSERT_TRUE(Enabled(ID_VIEW_CARD));
    Send(ID_VIEW_CARD);
    auto* card = dynamic_cast<CCardFrame*>(Active());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetView()->GetClass(), account);

    // The card's superclass and subclass submenus open their classes' cards.
    teller->AddSuperclass(account);
    Doc().UpdateAllViews(nullptr);
    // Account's card is active here, and Teller is its only subclass, hence entry 0. The next
    // command is sent from Teller's card, where entry 0 is Account, whose open card comes back
    // instead of a second one.
    Send(CardSubmenus::EntryId(CardSubmenu::ViewSubclass, 0));
    auto* tellerCard = dynamic_cast<CCardFrame*>(Active());
    ASSERT_NE(tellerCard, nullptr);
    EXPECT_EQ(tellerCard->GetView()->GetClass(), teller);
    Send(CardSubmenus::EntryId(CardSubmenu::ViewSuperclass, 0));
    EXPECT_EQ(Active(), card);
    // Browser, graph and the two class cards.
    EXPECT_EQ(m_doc->Frames().size(), 4u);


    // The subsystem card's Server Card opens the class offering the contract.
    CContract* serve = m_make->Contract(teller, "Serve");
    m_make->Collaboration(m_make->Responsibility(account, "pay"), teller, serve);
    // With Teller's card closed, the server card command has to open a new one and cannot merely
    // bring an old one forward.
    CloseWindow(tellerCard);
    banking->ShowCard();
    auto* subCard = dynamic_cast<CSubsystemCardFrame*>(Active());
    ASSERT_NE(subCard, nullptr);
    subCard->GetView()->grab();     // the lines are those last drawn
    subCard->GetView()->SelectLine(2);
    // Guards the fixed line number above: if the card's layout changes, the test stops here
    // instead of sending the command for another line.
    ASSERT_EQ(subCard->GetView()->GetSelectedContract(), serve);
    Send(ID_VIEW_SERVER_CARD);
    auto* server = dynamic_cast<CCardFrame*>(Active());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->GetView()->GetClass(), teller);

    // The card windows' View Browser brings the browser back.
    Send(ID_VIEW_BROWSER);
    EXPECT_EQ(Active(), m_browser);
}
