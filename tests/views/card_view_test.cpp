// The card windows' views: registration, the line selection by mouse and
// keys, the commands with their enabling, the deletion questions, the
// right-button menus with their record submenus, and the printing views.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "views/main_frame_access.h"
#include "output/print_layout.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/property_sheet.h"
#include "platform/ui_script.h"
#include "resources/string_table.h"
#include "views/cards/card_geometry.h"
#include "views/cards/card_submenus.h"
#include "views/cards/front_card_view.h"
#include "views/cards/front_subsystem_view.h"
#include "views/context_menu.h"
#include "views_fixture.h"

namespace {

// Captures the right-button menu and chooses one of its ids (0: none).
struct CMenuCapture {
    // An id of 0 marks an entry without a command of its own; the capture does not ask whether
    // such an entry is enabled.
    std::vector<unsigned> ids;                       // top level
    std::map<QString, std::vector<unsigned>> subs;   // submenu title -> ids
    std::map<QString, QStringList> subTexts;
    // Unlike the submenus, this is not emptied between menus: an id missing from the latest one
    // keeps its earlier state. Looking up an id that was never shown gives false, so check `ids`
    // as well where that matters.
    std::map<unsigned, bool> enabled;
    int shown = 0;
    // Handed back to the view as the user's choice; set it before the menu is brought up.
    unsigned choose = 0;

    CMenuCapture()
    {
        // Stands in for the user, so no menu waits for input during a test. The function holds
        // `this`, so the capture must stay where it is and alive while a menu can appear.
        SetContextMenuChooser([this](QMenu& menu) {
            ++shown;
            ids = MenuIds(menu);
            // Emptied first, so a submenu that only an earlier menu had cannot pass for one of
            // this menu.
            subs.clear();
            subTexts.clear();
            for (QAction* a : menu.actions()) {
                if (QMenu* sub = a->menu()) {
                    subs[a->text()] = MenuIds(*sub);
                    for (QAction* s : sub->actions())
                        subTexts[a->text()] << s->text();
                }
            }
            for (unsigned id : ids)
                if (id)
                    enabled[id] = IsMenuItemEnabled(menu, id);
            return choose;
        });
    }
    // Takes the chooser away before the object it points to is gone.
    ~CMenuCapture() { SetContextMenuChooser({}); }
};

// A class with two contracts, two responsibilities under the first and one under none, and a
// collaboration of the first responsibility with a second class. SetUp makes the records only; a
// test adds what else it needs and then calls MakeView, so the card starts with the full design.
class CardViewTest : public DesignFixture {
protected:
    CClass* account = nullptr;
    CContract *open = nullptr, *report = nullptr;
    CResponsibility *deposit = nullptr, *lock = nullptr;
    CClass* bank = nullptr;
    std::unique_ptr<CFrontCardView> view;
    std::unique_ptr<CTestRoute> route;
    CHintRecorder hints;

    void SetUp() override
    {
        DesignFixture::SetUp();
        account = Class("Account");
        bank = Class("Bank");
        open = m_make.Contract(account, "Transactions");
        report = m_make.Contract(account, "Reports");
        deposit = m_make.Responsibility(account, "deposit", open);
        m_make.Responsibility(account, "withdraw", open);
        lock = m_make.Responsibility(account, "lock");
        m_make.Collaboration(deposit, bank);
    }
    void TearDown() override
    {
        // The route was made from the view's command target, so it goes before the view.
        route.reset();
        view.reset();
    }
    void MakeView()
    {
        // No parent widget: the unique_ptr alone owns the view.
        view = std::make_unique<CFrontCardView>(doc, *account, nullptr);
        view->resize(600, 500);
        view->show();
        route = std::make_unique<CTestRoute>(view->CommandTarget());
        // The recorder joins only now, so `hints` holds what the commands under test send and
        // nothing from building the design.
        doc.AddView(&hints);
    }
    // The client point in the middle of line k.
    QPoint PointOn(int line, int x = 600)
    {
        const int L = CardGeometry::LineHeight(doc.GetLineHeight());
        const CPoint p = view->LogicalToClient(CPoint(x, -line * L - L / 2));
        return {p.x, p.y};
    }
    void Click(int line) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PointOn(line)); }
};

TEST_F(CardViewTest, RegistersWithTheDocumentAndTheClassWhileItLives)
{
    MakeView();
    EXPECT_EQ(account->GetCardView(), view.get());
    const auto& views = doc.GetViews();
    EXPECT_NE(std::find(views.begin(), views.end(), view.get()), views.end());
    // The route goes first here too, as in TearDown.
    route.reset();
    view.reset();
    EXPECT_EQ(account->GetCardView(), nullptr);
    // The view must be taken out of the document's list, not left in it as a null entry.
    EXPECT_EQ(std::count(doc.GetViews().begin(), doc.GetViews().end(), nullptr), 0);

    // A view that no longer is the class's card view leaves it alone.
    CHintRecorder other;
    {
        // The view registers with the class when it is made, and the recorder then takes its
        // place. When the block ends, the view's destructor must see that it is no longer the
        // registered one and leave the entry as it is.
        CFrontCardView first(doc, *account, nullptr);
        account->SetCardView(&other);
    }
    EXPECT_EQ(account->GetCardView(), &other);
}

TEST_F(CardViewTest, FollowsItsRecordToAFreshCopyAfterUndo)
{
    MakeView();
    view->SelectLine(5);
    CClass* copy = Class("AccountCopy");
    m_make.Responsibility(copy, "only");
    view->UndoRetarget(copy);
    EXPECT_EQ(view->GetClass(), copy);
    EXPECT_EQ(view->UndoRecord(), copy);
    EXPECT_EQ(copy->GetCardView(), view.get());
    // The header, superclasses, subclasses and the copy's one responsibility.
    EXPECT_EQ(view->GetLineCount(), 4);
    EXPECT_EQ(view->GetLineItems(), std::vector<CObject*>{copy->GetResponsibilities().GetHead()});
    // Gone for good: the view shows nothing and its commands do nothing.
    view->UndoRetarget(nullptr);
    EXPECT_EQ(view->GetClass(), nullptr);
    EXPECT_EQ(view->GetLineCount(), 0);
    // No handler is set, as no dialog may open.
    CUiScript script;
    route->Send(ID_EDIT_EDIT);
    EXPECT_TRUE(script.DialogCaptions().isEmpty());
    copy->SetCardView(nullptr);
}

TEST_F(CardViewTest, MouseAndArrowKeysSelectLinesWithinThoseDrawn)
{
    MakeView();
    // Lines: 1 header, 2 superclasses, 3 subclasses, 4 contract 1, 5 deposit,
    // 6 withdraw, 7 contract 2, 8 lock.
    EXPECT_EQ(view->GetSelectedLine(), 1);
    EXPECT_EQ(view->GetLineCount(), 8);
    EXPECT_FALSE(route->Enabled(ID_EDIT_DELETE));

    Click(5);
    EXPECT_EQ(view->GetSelectedLine(), 5);
    EXPECT_EQ(view->GetSelectedItem(), deposit);
    EXPECT_TRUE(route->Enabled(ID_EDIT_DELETE));
    // The middle of the margin is at -L/2, above the first line, and is clamped to the header.
    Click(0);   // the top margin
    EXPECT_EQ(view->GetSelectedLine(), 1);
    Click(30);  // far below the last item
    EXPECT_EQ(view->GetSelectedLine(), 8);
    EXPECT_EQ(view->GetSelectedItem(), lock);

    // Already on the last line, the selection stays there and does not wrap round.
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(view->GetSelectedLine(), 8);
    QTest::keyClick(view.get(), Qt::Key_Up);
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->GetSelectedLine(), 6);
    // More presses than there are lines above, to show that the selection stops at the header.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->GetSelectedLine(), 1);
    EXPECT_FALSE(route->Enabled(ID_EDIT_DELETE));

    // Enter, the menu key and Shift+F10 bring the menu up and leave the
    // selection as it was.
    view->SelectLine(4);
    // `choose` stays 0, so the menus run no command that could move the selection.
    CMenuCapture menu;
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Menu);
    QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier);
    // F10 without Shift must not bring up the menu: four keys are pressed, three menus counted.
    QTest::keyClick(view.get(), Qt::Key_F10);
    EXPECT_EQ(menu.shown, 3);
    EXPECT_EQ(view->GetSelectedLine(), 4);
}

TEST_F(CardViewTest, ArrowKeysKeepTheSelectedLineInView)
{
    // Added before the view is made, these bring the card to 48 lines, far more than the low
    // window shows.
    for (int i = 0; i < 40; ++i)
        m_make.Responsibility(account, "task " + std::to_string(i));
    MakeView();
    view->resize(600, 200);
    // Lets the resize take effect, so that the viewport's height read below is the new one.
    QCoreApplication::processEvents();
    const int L = CardGeometry::LineHeight(doc.GetLineHeight());
    auto bandInView = [&] {
        const int line = view->GetSelectedLine();
        // The band is converted with the current scroll position: a negative top means the line is
        // partly scrolled off above, a bottom beyond the viewport that it is cut off below.
        const CRect band = view->LogicalToClient(CRect(0, -line * L, 100, -(line + 1) * L));
        return band.top >= 0 && band.bottom <= view->viewport()->height();
    };
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Down);
        ASSERT_TRUE(bandInView()) << "line " << view->GetSelectedLine();
    }
    // Shows that the view did scroll, and the lines did not simply all fit.
    EXPECT_GT(view->GetScrollPosition().y, 0);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->GetSelectedLine(), 1);
    EXPECT_TRUE(bandInView());
}

TEST_F(CardViewTest, SelectionFollowsTheZoom)
{
    MakeView();
    view->SetZoom(200);
    Click(6);
    EXPECT_EQ(view->GetSelectedLine(), 6);
}

TEST_F(CardViewTest, EditOpensWhatTheSelectedLineShows)
{
    MakeView();
    struct Case {
        int line;
        bool sheet;
        QString caption;
    } cases[] = {{1, true, QStringLiteral("Class")}, {3, true, QStringLiteral("Class")},
                 {4, false, QStringLiteral("Contract")}, {5, true, QStringLiteral("Responsibility")}};
    for (const Case& c : cases) {
        view->SelectLine(c.line);
        // A new script for each case, so the captions are those of this command alone.
        CUiScript script;
        if (c.sheet)
            script.HandleSheet([](CPropertySheet& s) { s.PressButton(IDCANCEL); });
        else
            script.HandleDialog([](CDialog& d) { d.EndDialog(IDCANCEL); });
        // The handler cancels the window, so the design is the same for the next case.
        EXPECT_TRUE(route->Send(ID_EDIT_EDIT));
        EXPECT_EQ(script.DialogCaptions(), QStringList{c.caption}) << c.line;
        EXPECT_TRUE(script.Errors().isEmpty()) << c.line;
    }

    // A double click selects the line under it first.
    CUiScript script;
    script.HandleDialog([](CDialog& d) { d.EndDialog(IDCANCEL); });
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, PointOn(7));
    EXPECT_EQ(view->GetSelectedLine(), 7);
    EXPECT_EQ(script.DialogCaptions(), QStringList{QStringLiteral("Contract")});
}

TEST_F(CardViewTest, SheetCommandsOpenTheirPage)
{
    MakeView();
    const std::pair<unsigned, QString> commands[] = {{ID_EDIT_SUPERCLASSES, QStringLiteral("Superclasses")},
                                                     {ID_EDIT_CONTRACTS, QStringLiteral("Contracts")},
                                                     {ID_EDIT_RESPONSIBILITIES, QStringLiteral("Responsibilities")}};
    for (const auto& [id, tab] : commands) {
        CUiScript script;
        QString shown;
        script.HandleSheet([&](CPropertySheet& s) {
            // The active tab is read while the sheet is open; Cancel then closes it.
            shown = s.TabWidget()->tabText(s.GetActiveIndex());
            s.PressButton(IDCANCEL);
        });
        EXPECT_TRUE(route->Send(id));
        EXPECT_EQ(shown, tab);
    }
    // The create commands stay with the card, never the document, and
    // relate the new class to this one the right way round.
    const std::pair<unsigned, QString> creators[] = {
        {ID_CREATE_RESPONSIBILITY, QStringLiteral("Responsibility")},
        {ID_CREATE_HIERARCHY_GRAPH, QStringLiteral("Hierarchy Graph")},
        {ID_CREATE_CONTRACT, QStringLiteral("Contract")},
        {ID_CREATE_SUPERCLASS, QStringLiteral("Superclass of Account")},
        {ID_CREATE_SUBCLASS, QStringLiteral("Subclass of Account")}};
    for (const auto& [id, caption] : creators) {
        CUiScript script;
        script.HandleDialog([](CDialog& d) { d.EndDialog(IDCANCEL); });
        EXPECT_TRUE(route->Send(id));
        EXPECT_EQ(script.DialogCaptions(), QStringList{caption}) << id;
    }
    // The route notes commands the view did not take; an empty list shows that all of these, the
    // sheet commands included, ended at the card.
    EXPECT_TRUE(route->passedOn.empty());
}

TEST_F(CardViewTest, DeletionAsksAndRefuses)
{
    CClass* client = Class("Client");
    // Another class's responsibility uses the second contract, which makes it a contract with
    // clients and so not deletable. The first contract has none.
    m_make.Collaboration(m_make.Responsibility(client, "pay"), account, report);
    MakeView();

    // No answer means no: the responsibility stays.
    view->SelectLine(5);
    {
        CUiScript script;
        script.AnswerMessageBox(IDNO);
        route->Send(ID_EDIT_DELETE);
        EXPECT_EQ(script.MessageTexts(), QStringList{QStringLiteral("Delete responsibility\n'deposit'?")});
        EXPECT_EQ(script.MessageBoxes()[0].type, MB_YESNO);
        EXPECT_EQ(account->GetResponsibilities().GetCount(), 3u);
        // After No not even an update may go out, as nothing has changed.
        EXPECT_TRUE(hints.hints.empty());
    }
    {
        CUiScript script;
        script.AnswerMessageBox(IDYES);
        route->Send(ID_EDIT_DELETE);
        EXPECT_EQ(account->GetResponsibilities().GetCount(), 2u);
        EXPECT_EQ(hints.hints, std::vector<long>{HINT_UPDATE_ALL});
        // The lines are those of the card as it now stands.
        EXPECT_EQ(view->GetLineCount(), 7);
    }
    // A contract with clients: an information box naming it, nothing else.
    view->SelectLine(6);
    ASSERT_EQ(view->GetSelectedItem(), report);
    {
        CUiScript script;
        script.AnswerMessageBox(IDOK);
        route->Send(ID_EDIT_DELETE);
        EXPECT_EQ(script.MessageTexts(), QStringList{QStringLiteral("Contract 'Reports'\nhas clients. Can't delete.")});
        EXPECT_EQ(script.MessageBoxes()[0].icon, MB_ICONINFORMATION);
        // Still both contracts: OK on the information box is no consent.
        EXPECT_EQ(account->GetContracts().GetCount(), 2u);
    }
    // A contract without clients goes after Yes; its responsibilities stay with the class.
    view->SelectLine(4);
    {
        CUiScript script;
        script.AnswerMessageBox(IDYES);
        route->Send(ID_EDIT_DELETE);
        EXPECT_EQ(script.MessageTexts(), QStringList{QStringLiteral("Delete contract\n'Transactions'?")});
        EXPECT_EQ(account->GetContracts().GetCount(), 1u);
    }
    // Nothing selected: nothing asked.
    view->SelectLine(2);
    CUiScript script;
    route->Send(ID_EDIT_DELETE);
    EXPECT_TRUE(script.MessageBoxes().empty());
}

TEST_F(CardViewTest, DeletingTheLastLineMovesTheSelectionUp)
{
    MakeView();
    // 8, where the responsibility without a contract stands.
    const int last = view->GetLineCount();
    view->SelectLine(last);
    ASSERT_EQ(view->GetSelectedItem(), lock);
    CUiScript script;
    script.AnswerMessageBox(IDYES);
    route->Send(ID_EDIT_DELETE);
    EXPECT_EQ(view->GetLineCount(), last - 1);
    // The old selection would lie past the end, so it is brought back to the new last line, 7.
    // That is the second contract, so there is an item to select.
    EXPECT_EQ(view->GetSelectedLine(), last - 1);
    EXPECT_NE(view->GetSelectedItem(), nullptr);
}

TEST_F(CardViewTest, ContextMenuShowsRecordSubmenusOnlyWhereTheyApply)
{
    // An ampersand in a name is no mnemonic: the entry shows the name.
    CClass* base = Class("R&D");
    // Linked before the view is made, so the first menu already has a superclass to list.
    account->AddSuperclass(base);
    MakeView();
    CMenuCapture menu;

    view->SelectLine(1);
    // The position does not matter, as the capture receives the menu itself.
    view->ShowContextMenu({0, 0});
    // The order is checked entry by entry. The zeros at the end stand for what the superclass adds
    // behind the create commands; without a superclass or subclass they are gone, as the last
    // check shows.
    EXPECT_EQ(menu.ids, (std::vector<unsigned>{ID_EDIT_EDIT, ID_EDIT_DELETE, ID_EDIT_WHERE_USED, 0, ID_EDIT_SUPERCLASSES, ID_EDIT_CONTRACTS,
                                               ID_EDIT_RESPONSIBILITIES, 0, ID_CREATE_SUPERCLASS, ID_CREATE_SUBCLASS,
                                               ID_CREATE_RESPONSIBILITY, ID_CREATE_CONTRACT, ID_CREATE_HIERARCHY_GRAPH, 0,
                                               0, 0, 0}));
    // The header is selected, and it has no record to delete.
    EXPECT_FALSE(menu.enabled[ID_EDIT_DELETE]);
    EXPECT_EQ(menu.subs[QStringLiteral("View Superclass")], std::vector<unsigned>{32900});
    EXPECT_EQ(menu.subs[QStringLiteral("Edit Superclass")], std::vector<unsigned>{32940});
    // In Qt a single & would mark the next letter as a mnemonic and vanish; doubled, it is shown
    // as one.
    EXPECT_EQ(menu.subTexts[QStringLiteral("View Superclass")], QStringList{QStringLiteral("R&&D")});
    // count, not [], which would add an empty submenu to the map.
    EXPECT_FALSE(menu.subs.count(QStringLiteral("View Subclass")));
    EXPECT_FALSE(menu.subs.count(QStringLiteral("View Collaborator")));

    // A responsibility with collaborations adds the collaborator submenus.
    view->SelectLine(5);
    view->ShowContextMenu({0, 0});
    EXPECT_EQ(menu.subTexts[QStringLiteral("View Collaborator")], QStringList{QStringLiteral("Bank")});
    // The first collaboration takes the first id of its range.
    EXPECT_EQ(menu.subs[QStringLiteral("Edit Collaborator")], std::vector<unsigned>{32880});
    EXPECT_TRUE(menu.enabled[ID_EDIT_DELETE]);

    // A responsibility without collaborations does not.
    view->SelectLine(8);
    view->ShowContextMenu({0, 0});
    EXPECT_FALSE(menu.subs.count(QStringLiteral("View Collaborator")));

    // A class with neither superclass nor subclass ends with the create entries.
    account->RemoveSuperclass(base);
    // The class was changed directly and not by a command, so the view has to be told.
    doc.UpdateAllViews(nullptr);
    view->ShowContextMenu({0, 0});
    EXPECT_EQ(menu.ids.back(), ID_CREATE_HIERARCHY_GRAPH);
}

TEST_F(CardViewTest, SubmenuEntriesOpenTheClassTheyName)
{
    // Twelve subclasses: the eleventh and twelfth get ids of their own.
    std::vector<CClass*> subs;
    for (int i = 0; i < 12; ++i) {
        // SubA to SubL, so the twelfth entry, index 11, is SubL.
        CClass* c = Class("Sub" + std::string(1, char('A' + i)));
        c->AddSuperclass(account);
        subs.push_back(c);
    }
    MakeView();
    {
        CMenuCapture menu;
        view->ShowContextMenu({0, 0});
        const auto& ids = menu.subs[QStringLiteral("View Subclass")];
        ASSERT_EQ(ids.size(), 12u);
        // The short range holds ten entries, index 0 to 9, and this is its last id. From index 10
        // on the ids come from elsewhere, so EntryId is asked and no number is added to the first.
        EXPECT_EQ(ids[9], 32929u);
        EXPECT_EQ(ids[10], CardSubmenus::EntryId(CardSubmenu::ViewSubclass, 10));
        EXPECT_EQ(menu.subTexts[QStringLiteral("View Subclass")][11], QStringLiteral("SubL"));
        // The status bar says what the later entries do, as for the first ten.
        EXPECT_EQ(LoadString(ids[11]), QStringLiteral("View this class"));
        EXPECT_EQ(LoadString(CardSubmenus::EntryId(CardSubmenu::EditSubclass, 11)), QStringLiteral("Edit this class"));
        // Chosen from the menu, the twelfth entry opens the twelfth class.
        menu.choose = ids[11];
        // `ids` refers into the capture's map, which this second menu empties; the id was copied
        // into `choose` before that.
        view->ShowContextMenu({0, 0});
    }
    // Exactly one card, opened by the second menu: the first one chose nothing.
    EXPECT_EQ(host.shown, std::vector<std::string>{"class:SubL"});

    host.shown.clear();
    // The number is sent without a menu, as a command could arrive. With the header selected it
    // has to do nothing.
    route->Send(32860);  // View Collaborator: no responsibility selected
    view->SelectLine(5);
    route->Send(32860);
    route->Send(32861);  // no second collaboration
    // One entry for three commands: only the one with a responsibility selected and a first
    // collaboration opened a card.
    EXPECT_EQ(host.shown, std::vector<std::string>{"class:Bank"});

    CUiScript script;
    QString caption;
    script.HandleSheet([&](CPropertySheet& s) { s.PressButton(IDCANCEL); });
    // An id beyond the short range must reach the view as a command as well, not only appear in
    // the menu.
    EXPECT_TRUE(route->Send(CardSubmenus::EntryId(CardSubmenu::EditSubclass, 11)));
    EXPECT_EQ(script.DialogCaptions(), QStringList{QStringLiteral("Class")});
    EXPECT_TRUE(script.Errors().isEmpty());
}

// Stands in for the main window and keeps the last font face and size it was told to show. It has
// no window and no resources to offer, so those calls return null.
struct CFakeMainFrame : CMainFrameAccess {
    QString face, size;
    void SelectCardFace(const QString& f) override { face = f; }
    void SelectCardSize(const QString& s) override { size = s; }
    void SetMessageText(const QString&) override {}
    const CListBoxExResources* ListResources() const override { return nullptr; }
    const CFontComboResources* FontComboResources() const override { return nullptr; }
    QWidget* MainWindow() override { return nullptr; }
};

TEST_F(CardViewTest, ActivationAndSizeFollowTheDesign)
{
    MakeView();
    CFakeMainFrame frame;
    // The pointer is global and `frame` is local, so it is set back to null right after the call
    // under test and before `frame` goes.
    CMainFrameAccess::Set(&frame);
    CFontDesc font = doc.GetCardFont();
    font.SetFaceName("Times New Roman");
    doc.SetCardFont(font, 125);
    view->OnActivateView();
    CMainFrameAccess::Set(nullptr);
    EXPECT_EQ(frame.face, QStringLiteral("Times New Roman"));
    // A size of 125 is shown as 12: cut, not rounded up to 13.
    EXPECT_EQ(frame.size, QStringLiteral("12"));

    // The scroll area: the window's width in logical units and 20 inches.
    const CSize client = view->GetClientSize();
    const int dpi = view->viewport()->logicalDpiX();
    // Logical units are 1440 to the inch, so 600 pixels at 96 to the inch make 9000. The
    // resolution is asked of the viewport, as it differs between screens.
    const int w = CardGeometry::PixelsToUnits(client.cx, dpi);
    // The bottom is negative because y runs down from 0; ScreenFrame gives the same length as a
    // positive height.
    EXPECT_EQ(view->GetLogRect(), CRect(0, 0, w, -28800));
    EXPECT_EQ(view->ScreenFrame().width, w);
    EXPECT_EQ(view->ScreenFrame().height, 28800);
}

TEST_F(CardViewTest, ALongCardScrollsToItsLastLine)
{
    for (int i = 0; i < 120; ++i)
        m_make.Responsibility(account, "job " + std::to_string(i));
    MakeView();
    const int L = CardGeometry::LineHeight(doc.GetLineHeight());
    // The fixture's 8 lines and 120 more.
    ASSERT_EQ(view->GetLineCount(), 128);
    EXPECT_EQ(view->GetLogRect().bottom, -130 * L);
    EXPECT_EQ(view->ScreenFrame().height, 130 * L);

    view->ScrollToPosition(CPoint(0, view->GetTotalSize().cy));
    // The click point is worked out after the scroll, so the last line is inside the window by
    // then.
    Click(128);
    EXPECT_EQ(view->GetSelectedLine(), 128);

    // Back to a short card: 20 inches again.
    while (account->GetResponsibilities().GetCount() > 3)
        doc.DeleteResponsibility(account->GetResponsibilities().GetTail());
    // The responsibilities were deleted through the document, from the end of the list down to the
    // three the fixture made; the update has the view measure its card again.
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(view->GetLogRect().bottom, -28800);
}

TEST_F(CardViewTest, PrintingViewsDrawThePrintedCardAndRegisterNowhere)
{
    // The printed size is global: 7200 by 4320 units, 5 by 3 inches. It is set back at the end of
    // the test, so that later tests do not draw at this size.
    g_printCardWidth = 7200;
    g_printCardHeight = 4320;
    CRecordingDC paper(600, 600, {5100, 6600}, true);
    // An origin other than zero, to show below that preparing the device leaves it where the
    // caller put the card.
    paper.SetViewportOrg(30, 40);
    const size_t viewsBefore = doc.GetViews().size();
    {
        // This constructor, with the document as a pointer, makes a view for printing. It joins
        // neither the document's views nor the class, so printing cannot take the place of an open
        // card window.
        CFrontCardView front(&doc, account);
        CBackCardView back(&doc, account);
        EXPECT_EQ(doc.GetViews().size(), viewsBefore);
        EXPECT_EQ(account->GetCardView(), nullptr);
        front.OnPrepareDC(&paper, true);
        EXPECT_EQ(paper.GetViewportOrg(), CPoint(30, 40));
        // The negative height turns the y axis upward, which is why the card lies between 0 and
        // -4320.
        EXPECT_EQ(paper.GetViewportExt(), CSize(600, -600));
        front.OnDraw(&paper);
        back.OnDraw(&paper);
        // Both sides in the printed card's rectangle, each cut out.
        EXPECT_EQ(paper.Calls(QStringLiteral("Rectangle(")),
                  QStringList(2, QStringLiteral("Rectangle(0,0,7200,-4320)")));
        // A printed card must not paint a background over the paper.
        EXPECT_TRUE(paper.Calls(QStringLiteral("FillRect(")).isEmpty());
        // A view without its record draws nothing.
        CBackSubsystemView empty(&doc, nullptr);
        // Emptied first, so that what the log holds afterwards can only come from the view without
        // a record.
        paper.ClearLog();
        empty.OnDraw(&paper);
        EXPECT_TRUE(paper.Log().isEmpty());
    }
    g_printCardWidth = 8640;
    g_printCardHeight = 5760;
    // The printing views are gone by now and have left no pointer to themselves in the class.
    EXPECT_EQ(account->GetCardView(), nullptr);
}

// --- the subsystem card ---------------------------------------------------

class SubsystemCardViewTest : public DesignFixture {
protected:
    CSubsystem* banking = nullptr;
    CClass* teller = nullptr;
    CContract* serve = nullptr;
    std::unique_ptr<CFrontSubsystemView> view;
    std::unique_ptr<CTestRoute> route;

    void SetUp() override
    {
        DesignFixture::SetUp();
        banking = Subsystem("Banking");
        teller = Class("Teller", banking);
        serve = m_make.Contract(teller, "Serve");
        // The client belongs to no subsystem, so the contract is used from outside "Banking" and
        // appears on its card. The view is made after this, so the line is there from the start.
        m_make.Collaboration(m_make.Responsibility(Class("Customer"), "ask"), teller, serve);
        view = std::make_unique<CFrontSubsystemView>(doc, *banking, nullptr);
        view->resize(500, 400);
        view->show();
        route = std::make_unique<CTestRoute>(view->CommandTarget());
    }
    void TearDown() override
    {
        // As with the class card, the route goes before the view it was made from.
        route.reset();
        view.reset();
    }
};

TEST_F(SubsystemCardViewTest, CommandsActOnTheSelectedContract)
{
    EXPECT_EQ(banking->GetCardView(), view.get());
    // The header and the one contract.
    EXPECT_EQ(view->GetLineCount(), 2);
    for (unsigned id : {ID_EDIT_DELETE, ID_EDIT_SERVER, ID_VIEW_SERVER_CARD})
        EXPECT_FALSE(route->Enabled(id)) << id;
    {
        CUiScript script;
        script.HandleDialog([](CDialog& d) { d.EndDialog(IDCANCEL); });
        // With no contract selected, Edit opens the subsystem itself.
        route->Send(ID_EDIT_EDIT);
        EXPECT_EQ(script.DialogCaptions(), QStringList{QStringLiteral("Subsystem")});
    }

    view->SelectLine(2);
    EXPECT_EQ(view->GetSelectedContract(), serve);
    for (unsigned id : {ID_EDIT_DELETE, ID_EDIT_SERVER, ID_VIEW_SERVER_CARD})
        EXPECT_TRUE(route->Enabled(id)) << id;
    route->Send(ID_VIEW_SERVER_CARD);
    // The server is the class that holds the contract, not the subsystem.
    EXPECT_EQ(host.shown, std::vector<std::string>{"class:Teller"});
    {
        CUiScript script;
        // Two kinds of window are expected: the server opens as a sheet, the contract as a dialog.
        // The captions come in the order the commands are sent.
        script.HandleSheet([](CPropertySheet& s) { s.PressButton(IDCANCEL); });
        script.HandleDialog([](CDialog& d) { d.EndDialog(IDCANCEL); });
        route->Send(ID_EDIT_SERVER);
        route->Send(ID_EDIT_EDIT);
        EXPECT_EQ(script.DialogCaptions(), (QStringList{QStringLiteral("Class"), QStringLiteral("Contract")}));
        EXPECT_TRUE(script.Errors().isEmpty());
    }
    // Every listed contract has clients.
    CUiScript script;
    // Only the information box can come up here, so OK is the only answer prepared; the contract
    // stays.
    script.AnswerMessageBox(IDOK);
    route->Send(ID_EDIT_DELETE);
    EXPECT_EQ(script.MessageTexts(), QStringList{QStringLiteral("Contract 'Serve'\nhas clients. Can't delete.")});
    EXPECT_EQ(teller->GetContracts().GetCount(), 1u);

    // A double click on the contract edits it.
    {
        CUiScript script;
        script.HandleDialog([](CDialog& d) { d.EndDialog(IDCANCEL); });
        view->SelectLine(1);
        const int L = CardGeometry::LineHeight(doc.GetLineHeight());
        const CPoint at = view->LogicalToClient(CPoint(600, -2 * L - L / 2));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
        EXPECT_EQ(view->GetSelectedLine(), 2);
        EXPECT_EQ(script.DialogCaptions(), QStringList{QStringLiteral("Contract")});
    }

    CMenuCapture menu;
    // Five pixels from the corner is in the top margin. The right button first selects the line
    // under it, here the header, so the contract chosen before is no longer selected.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(view->GetSelectedLine(), 1);
    EXPECT_EQ(menu.ids, (std::vector<unsigned>{ID_EDIT_EDIT, ID_EDIT_DELETE, ID_EDIT_WHERE_USED, 0, ID_EDIT_SERVER,
                                                ID_VIEW_SERVER_CARD}));
    // In the menu but disabled: the two server entries are listed whatever is selected, and their
    // state follows the line just clicked.
    EXPECT_FALSE(menu.enabled[ID_VIEW_SERVER_CARD]);
}

}  // namespace
