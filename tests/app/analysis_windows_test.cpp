// Find, Where Used and Check Design, driven by their command ids as the
// menus and keys send them: what the windows list, what opening an entry
// opens, and how the lists follow edits, deletions and undo.

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "app/analysis_windows.h"
#include "app/help_window.h"
#include "app_fixture.h"
#include "app/undo_controller.h"
#include "common/model_builder.h"
#include "model/undo_history.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "views/browser/responsibility_list_box.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"
#include "views/cards/front_card_view.h"
#include "views/cards/front_subsystem_view.h"
#include "views/graph/hierarchy_view.h"

namespace {

// Drives the analysis windows of a whole running application and checks their rows, what opens
// from them and how they follow the design. SetUp builds one small design, marks it unmodified and
// empties its undo history, so each test starts from the same state. The tests then send command
// ids or key presses and reach the windows through the design's CDesignAnalysis. Edits made
// directly on the model are announced with UpdateAllViews, while edits sent as commands need no
// such call. Records are held as plain pointers, which an undo can leave out of date, so tests
// then look them up by name.
class AnalysisWindowsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
        m_target = ActiveDoc();
        m_browser = dynamic_cast<CTavFrame*>(m_target->Frames().front());
        ASSERT_NE(m_browser, nullptr);
        CModelBuilder make(Doc());
        banking = make.Subsystem("Banking");
        account = make.Class("Account", banking);
        teller = make.Class("Teller");
        open = make.Contract(account, "open");
        make.Responsibility(account, "know balance");
        openR = make.Responsibility(account, "open an account", open);
        serve = make.Responsibility(teller, "serve customers");
        make.Collaboration(serve, account, open);
        loose = make.Responsibility(nullptr, "account for cash");
        tree = make.Graph(account, "Account tree");
        Doc().RenumberContracts();
        // SelectInTree looks for a line in the tree, and Account's line sits under Banking.
        banking->SetExpanded(true);
        Doc().SetModifiedFlag(false);
        // The design built above is the starting point: an undo in a test takes back that test's
        // own edits, not the building.
        m_target->UndoSupport().History().Reset();
        Doc().UpdateAllViews(nullptr, HINT_UPDATE_ALL);
        QCoreApplication::processEvents();
    }

    CTavDoc& Doc() const { return m_target->GetDoc(); }
    CDesignAnalysis& Analysis() const { return m_target->Analysis(); }
    // Dereferences what FindIfOpen returns, so a test has to open the window with ID_EDIT_FIND
    // first.
    CFindWindow& FindWindow() const { return *Analysis().FindIfOpen(); }
    CChildFrame* Active() const { return Frame().ActiveChild(); }
    CFrontCardView* ActiveCard() const
    {
        auto* card = dynamic_cast<CCardFrame*>(Active());
        return card ? card->GetView() : nullptr;
    }
    void SelectInTree(const CObject* record)
    {
        // Both the window and the pane must be active, since commands such as Where Used act on
        // what is active.
        Frame().ActivateChild(m_browser);
        m_browser->SetActivePane(CTavFrame::SystemPane);
        CSystemView& t = *m_browser->GetSystemView();
        for (int i = 0; i < t.GetTree().GetCount(); ++i)
            if (t.GetTree().GetRecord(i) == record)
                t.SelectLine(i);
        // In a helper a failed ASSERT returns from the helper only; the test that called it goes
        // on.
        ASSERT_EQ(t.GetSelectedRecord(), record);
    }
    // Types into the find box key by key, as the user does.
    void Type(const QString& text)
    {
        FindWindow().Edit()->clear();
        QTest::keyClicks(FindWindow().Edit(), text);
    }

    // Set from the active document in SetUp. Opening a second design does not move it: Doc() and
    // Analysis() keep meaning the first.
    CTavDocTarget* m_target = nullptr;
    CTavFrame* m_browser = nullptr;
    CSubsystem* banking = nullptr;
    CClass *account = nullptr, *teller = nullptr;
    CContract* open = nullptr;
    CResponsibility *openR = nullptr, *serve = nullptr, *loose = nullptr;
    CHDiagram* tree = nullptr;
};

}  // namespace

TEST_F(AnalysisWindowsTest, FindNarrowsAsOneTypesAndEnterOpensTheCardAtTheLine)
{
    EXPECT_TRUE(Enabled(ID_EDIT_FIND));
    EXPECT_FALSE(Enabled(ID_EDIT_FIND_NEXT));  // no results yet
    ASSERT_TRUE(Send(ID_EDIT_FIND));
    ASSERT_NE(Analysis().FindIfOpen(), nullptr);
    EXPECT_TRUE(FindWindow().isVisible());
    // One window per design: Ctrl+F again brings the same one.
    CFindWindow* first = Analysis().FindIfOpen();
    Send(ID_EDIT_FIND);
    EXPECT_EQ(Analysis().FindIfOpen(), first);

    Type(QStringLiteral("acc"));
    // The owner column is not searched: 'know balance' belongs to Account and is missing. Texts
    // that begin with 'acc' come before 'open an account', where it starts a later word.
    EXPECT_EQ(FindWindow().ResultTexts(),
              (QStringList{"Class\tAccount\tBanking", "Graph\tAccount tree\t", "Responsibility\taccount for cash\t",
                           "Collaboration\tAccount::open\tTeller: serve customers",
                           "Responsibility\topen an account\tAccount"}));
    Type(QStringLiteral("ACCOUNT open"));
    // Case and word order do not matter, but both words must occur: 'account for cash' has no
    // 'open' and drops out, and the contract 'open' has no 'account'.
    EXPECT_EQ(FindWindow().ResultTexts(), (QStringList{"Collaboration\tAccount::open\tTeller: serve customers",
                                                       "Responsibility\topen an account\tAccount"}));
    EXPECT_TRUE(Enabled(ID_EDIT_FIND_NEXT));

    // Down moves to the second result without leaving the box; Enter opens it.
    QTest::keyClick(FindWindow().Edit(), Qt::Key_Down);
    QTest::keyClick(FindWindow().Edit(), Qt::Key_Down);
    QTest::keyClick(FindWindow().Edit(), Qt::Key_Return);
    ASSERT_NE(ActiveCard(), nullptr);
    EXPECT_EQ(ActiveCard()->GetClass(), account);
    EXPECT_EQ(ActiveCard()->GetSelectedItem(), openR);
}

TEST_F(AnalysisWindowsTest, EachKindOpensItsWindow)
{
    Send(ID_EDIT_FIND);
    Type(QStringLiteral("account tree"));
    ASSERT_TRUE(FindWindow().OpenRow(0));
    auto* graph = dynamic_cast<CHierarchyFrame*>(Active());
    ASSERT_NE(graph, nullptr);

    Type(QStringLiteral("banking"));
    ASSERT_TRUE(FindWindow().OpenRow(0));
    auto* sub = dynamic_cast<CSubsystemCardFrame*>(Active());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetView()->GetSubsystem(), banking);

    // A collaboration opens its client's card at its responsibility.
    Type(QStringLiteral("account::open"));
    ASSERT_TRUE(FindWindow().OpenRow(0));
    ASSERT_NE(ActiveCard(), nullptr);
    // The row reads Account::open, yet Teller's card is expected: Account is the server, and
    // Teller's 'serve customers' is the client's side.
    EXPECT_EQ(ActiveCard()->GetClass(), teller);
    EXPECT_EQ(ActiveCard()->GetSelectedItem(), serve);

    // A responsibility of no class: its line in the browser.
    Type(QStringLiteral("cash"));
    ASSERT_TRUE(FindWindow().OpenRow(0));
    EXPECT_EQ(Active(), m_browser);
    EXPECT_EQ(m_browser->ActivePane(), CTavFrame::ResponsibilityPane);
    const std::vector<int> selected = m_browser->GetResponsibilityView()->GetSelectedIndexes();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(m_browser->GetResponsibilityView()->GetLineRecord(selected[0]), loose);
}

TEST_F(AnalysisWindowsTest, F3AndShiftF3StepFromAnyWindowAndGoRound)
{
    Send(ID_EDIT_FIND);
    Type(QStringLiteral("o"));
    // Taken from the window rather than written down, so that the wrap to the last row holds for
    // whatever 'o' finds.
    const int count = FindWindow().RowCount();
    ASSERT_GE(count, 4);
    Frame().ActivateChild(m_browser);
    ASSERT_TRUE(Send(ID_EDIT_FIND_NEXT));
    // Typing leaves no result stepped to yet, so the first F3 lands on row 0, not row 1.
    EXPECT_EQ(FindWindow().CurrentRow(), 0);
    // Holds only while the first result is not 'account for cash', which has no class and would
    // open in the browser itself.
    EXPECT_NE(Active(), m_browser);  // the first result's window came up
    ASSERT_TRUE(Send(ID_EDIT_FIND_NEXT));  // from that window now
    EXPECT_EQ(FindWindow().CurrentRow(), 1);
    ASSERT_TRUE(Send(ID_EDIT_FIND_PREVIOUS));
    // From row 1 back to 0, then round to the last row.
    ASSERT_TRUE(Send(ID_EDIT_FIND_PREVIOUS));
    EXPECT_EQ(FindWindow().CurrentRow(), count - 1);
    ASSERT_TRUE(Send(ID_EDIT_FIND_NEXT));
    EXPECT_EQ(FindWindow().CurrentRow(), 0);

    // F3 typed in the design's tool windows steps this design's results.
    QTest::keyClick(FindWindow().Edit(), Qt::Key_F3);
    EXPECT_EQ(FindWindow().CurrentRow(), 1);
    Analysis().ShowWhereUsed(analysis::RefOf(*account));
    // The key goes to the Where Used table, but the row that moves is Find's: from 1 back to 0.
    QTest::keyClick(Analysis().WhereUsedIfOpen()->Table(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(FindWindow().CurrentRow(), 0);

    Type(QStringLiteral("nothing like this"));
    EXPECT_FALSE(Enabled(ID_EDIT_FIND_NEXT));
    EXPECT_FALSE(Enabled(ID_EDIT_FIND_PREVIOUS));
}

TEST_F(AnalysisWindowsTest, FindResultsFollowRenamesDeletionsAndUndo)
{
    Send(ID_EDIT_FIND);
    Type(QStringLiteral("teller"));
    ASSERT_EQ(FindWindow().ResultTexts(), QStringList{"Class\tTeller\t"});

    teller->SetName("Cashier");
    // Classes are kept in name order, so a rename has to be followed by a new sort.
    Doc().ResortClass(teller);
    Doc().UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_TRUE(FindWindow().ResultTexts().isEmpty());
    Type(QStringLiteral("cashier"));
    EXPECT_EQ(FindWindow().ResultTexts(), QStringList{"Class\tCashier\t"});

    // Deleting through the browser, as the user does; then undo brings it back.
    Type(QStringLiteral("know balance"));
    ASSERT_EQ(FindWindow().RowCount(), 1);
    Frame().ActivateChild(m_browser);
    m_browser->SetActivePane(CTavFrame::ResponsibilityPane);
    CResponsibilityView& list = *m_browser->GetResponsibilityView();
    for (int i = 0; i < list.GetList().GetCount(); ++i)
        if (list.GetLineRecord(i)->GetName() == "know balance")
            list.SetSelectedIndexes({i});
    // The answer must be waiting before the command is sent, because the delete asks its question
    // while Send is running.
    m_script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(Send(ID_EDIT_DELETE));
    EXPECT_EQ(FindWindow().RowCount(), 0);
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    EXPECT_EQ(FindWindow().ResultTexts(), QStringList{"Responsibility\tknow balance\tAccount"});
    // The rows name the reloaded records: opening one works.
    ASSERT_TRUE(FindWindow().OpenRow(0));
    ASSERT_NE(ActiveCard(), nullptr);
    // Compared by name, because the undo reloaded the records and the pointer in account may be
    // out of date.
    EXPECT_EQ(ActiveCard()->GetClass()->GetName(), "Account");
}

TEST_F(AnalysisWindowsTest, WhereUsedFromTheBrowserTheCardsAndFind)
{
    SelectInTree(account);
    // Account stays the tree's selection, but the active pane decides what Where Used would act
    // on.
    m_browser->SetActivePane(CTavFrame::ResponsibilityPane);
    EXPECT_FALSE(Enabled(ID_EDIT_WHERE_USED));  // a responsibility is used by nothing
    SelectInTree(account);
    ASSERT_TRUE(Enabled(ID_EDIT_WHERE_USED));
    ASSERT_TRUE(Send(ID_EDIT_WHERE_USED));
    CWhereUsedWindow* w = Analysis().WhereUsedIfOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // One collaboration, one graph and the subsystem. Account's own 'open an account', though tied
    // to the contract, does not count.
    EXPECT_EQ(w->Heading(), "Class 'Account' is used 3 times:");
    EXPECT_EQ(w->RowTexts(), (QStringList{"uses contract 1 open\tCollaboration\tAccount::open\tTeller: serve customers",
                                          "graph drawn from it\tGraph\tAccount tree\t",
                                          "its subsystem\tSubsystem\tBanking\t"}));
    // An entry opens like a find result: the client's card at the line.
    ASSERT_TRUE(w->OpenRow(0));
    ASSERT_NE(ActiveCard(), nullptr);
    EXPECT_EQ(ActiveCard()->GetClass(), teller);
    EXPECT_EQ(ActiveCard()->GetSelectedItem(), serve);

    // On a card: the selected contract, else the card's class.
    account->ShowCard();
    ASSERT_EQ(ActiveCard()->GetClass(), account);
    ASSERT_TRUE(ActiveCard()->SelectItemLine(open));
    ASSERT_TRUE(Send(ID_EDIT_WHERE_USED));
    EXPECT_EQ(w->Heading(), "Contract 'open' of 'Account' is used 1 time:");
    ActiveCard()->SelectLine(1);
    ASSERT_TRUE(Send(ID_EDIT_WHERE_USED));
    EXPECT_EQ(w->Subject().record, account);

    // A subsystem: the collaborations across its edge.
    banking->ShowCard();
    ASSERT_TRUE(Send(ID_EDIT_WHERE_USED));
    // Teller lies outside Banking and Account inside it, so their one collaboration is the only
    // crossing.
    EXPECT_EQ(w->RowTexts(), QStringList{"in to Account(1)\tCollaboration\tAccount::open\tTeller: serve customers"});

    // From a find result.
    Send(ID_EDIT_FIND);
    Type(QStringLiteral("teller"));
    Analysis().ShowWhereUsed(FindWindow().RowRecord(0));
    // Teller is a client but no server, has no graph and lies in no subsystem, so there is nothing
    // to list.
    EXPECT_EQ(w->Heading(), "Class 'Teller' is used nowhere.");
    EXPECT_EQ(Analysis().WhereUsedIfOpen(), w);  // one window, refilled
}

TEST_F(AnalysisWindowsTest, WhereUsedFollowsItsSubjectThroughEditsAndUndo)
{
    Analysis().ShowWhereUsed(analysis::RefOf(*account));
    CWhereUsedWindow& w = *Analysis().WhereUsedIfOpen();
    ASSERT_EQ(w.RowCount(), 3);
    Doc().DeleteResponsibility(serve);  // and its collaboration with it
    // DeleteResponsibility was called on the model, so the window hears of it from this call.
    Doc().UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.RowCount(), 2);

    // Deleting the subject empties the list; an undo finds it again by name.
    Analysis().ShowWhereUsed(analysis::RefOf(*teller));
    EXPECT_EQ(w.Heading(), "Class 'Teller' is used nowhere.");
    SelectInTree(teller);
    m_script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(Send(ID_EDIT_DELETE));
    ASSERT_EQ(Doc().FindClass("Teller"), nullptr);
    EXPECT_EQ(w.Heading(), "Class 'Teller' is no longer in the design.");
    EXPECT_EQ(w.RowCount(), 0);
    ASSERT_TRUE(Send(ID_EDIT_UNDO));
    ASSERT_NE(Doc().FindClass("Teller"), nullptr);
    EXPECT_EQ(w.Heading(), "Class 'Teller' is used nowhere.");
    // Looked up anew: after the undo the subject must be the record now in the design, not the
    // deleted one teller pointed to.
    EXPECT_EQ(w.Subject().record, Doc().FindClass("Teller"));
}

TEST_F(AnalysisWindowsTest, CheckDesignListsProblemsFollowsEditsAndKeepsRulesInTheProfile)
{
    ASSERT_TRUE(Enabled(ID_VIEW_CHECK_DESIGN));
    ASSERT_TRUE(Send(ID_VIEW_CHECK_DESIGN));
    CProblemsWindow* w = Analysis().ProblemsIfOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Account and Teller pass the checks because they have responsibilities and work with each
    // other.
    EXPECT_EQ(w->ProblemTexts(),
              (QStringList{"unassigned-responsibility\tResponsibility\taccount for cash\t\tbelongs to no class"}));

    // An edit shows at once.
    CModelBuilder make(Doc());
    CClass* lonely = make.Class("Lonely", nullptr, "", true);
    Doc().UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    // Lonely breaks three rules at once, one row each; the problem from before stays last.
    EXPECT_EQ(w->ProblemTexts(),
              (QStringList{"no-responsibilities\tClass\tLonely\t\thas no responsibilities",
                           "abstract-leaf\tClass\tLonely\t\tis abstract but has no subclass",
                           "isolated-class\tClass\tLonely\t\thas no collaboration either way, no superclass and no "
                           "subclass",
                           "unassigned-responsibility\tResponsibility\taccount for cash\t\tbelongs to no class"}));
    // A double click opens the record.
    ASSERT_TRUE(w->OpenRow(0));
    ASSERT_NE(ActiveCard(), nullptr);
    EXPECT_EQ(ActiveCard()->GetClass(), lonely);

    // A rule switched off goes from the list and stays off in the profile,
    // for this design and the next.
    w->SetRuleEnabled("isolated-class", false);
    w->SetRuleEnabled("abstract-leaf", false);
    EXPECT_EQ(w->ProblemTexts().size(), 2);
    // The default asked for is 1, so a 0 can only come from a stored setting.
    EXPECT_EQ(m_app->Profile().GetProfileInt(QStringLiteral("Design Checks"), QStringLiteral("isolated-class"), 1), 0);
    // Items are found by the rule id kept in their user data, not by position or label.
    for (int i = 0; i < w->RuleList()->count(); ++i)
        if (w->RuleList()->item(i)->data(Qt::UserRole).toString() == "abstract-leaf") {
            EXPECT_EQ(w->RuleList()->item(i)->checkState(), Qt::Unchecked);
            w->RuleList()->item(i)->setCheckState(Qt::Checked);  // the box turns it on again
        }
    EXPECT_TRUE(w->IsRuleEnabled("abstract-leaf"));
    // 'isolated-class' is still off; only 'abstract-leaf' came back, which takes the count from 2
    // to 3.
    EXPECT_EQ(w->ProblemTexts().size(), 3);

    ASSERT_TRUE(Send(ID_FILE_NEW));
    CTavDocTarget* second = ActiveDoc();
    ASSERT_NE(second, m_target);
    CModelBuilder other(second->GetDoc());
    other.Class("Alone");
    Send(ID_VIEW_CHECK_DESIGN);
    // Alone has no collaboration and no superclass either; that row is missing because
    // 'isolated-class' is still off in the profile.
    EXPECT_EQ(second->Analysis().ProblemsIfOpen()->ProblemTexts(),
              QStringList{"no-responsibilities\tClass\tAlone\t\thas no responsibilities"});
}

TEST_F(AnalysisWindowsTest, StatisticsPage)
{
    Send(ID_VIEW_CHECK_DESIGN);
    CProblemsWindow& w = *Analysis().ProblemsIfOpen();
    w.Tabs()->setCurrentIndex(2);
    const QString summary = w.StatisticsSummary();
    // The four responsibilities include 'account for cash', which belongs to no class.
    EXPECT_TRUE(summary.startsWith("Classes: 2\nSubsystems: 1\nGraphs: 1\nContracts: 1\nResponsibilities: 4\n"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("Deepest subsystem nesting: 1 ('Banking')")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("  Account: fan-in 1, fan-out 0")) << summary.toStdString();
    ASSERT_EQ(w.StatisticsTable()->rowCount(), 2);
    EXPECT_EQ(w.StatisticsTable()->item(0, 0)->text(), "Account");
    // Account's two responsibilities, 'know balance' and 'open an account'.
    EXPECT_EQ(w.StatisticsTable()->item(0, 1)->text(), "2");
    // The page follows edits too.
    CModelBuilder(Doc()).Class("Zebra");
    Doc().UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_EQ(w.StatisticsTable()->rowCount(), 3);
}

TEST_F(AnalysisWindowsTest, F1OpensTheGuideAtTheWindowsSection)
{
    Send(ID_EDIT_FIND);
    Send(ID_VIEW_CHECK_DESIGN);
    QTest::keyClick(FindWindow().Edit(), Qt::Key_F1);
    CHelpWindow* help = m_app->HelpWindow();
    ASSERT_NE(help, nullptr);
    // Each window opens the guide at its own section: 'find' from here, 'checks' from the problem
    // table.
    EXPECT_EQ(help->Browser()->source().fragment(), "find");
    QTest::keyClick(Analysis().ProblemsIfOpen()->Table(), Qt::Key_F1);
    EXPECT_EQ(help->Browser()->source().fragment(), "checks");
}

TEST_F(AnalysisWindowsTest, ClosingTheDesignTakesItsWindows)
{
    Send(ID_EDIT_FIND);
    Send(ID_VIEW_CHECK_DESIGN);
    Analysis().ShowWhereUsed(analysis::RefOf(*account));
    // A QPointer turns null when its object is destroyed, so it can be tested after the close,
    // where a plain pointer would dangle.
    QPointer<CFindWindow> find = Analysis().FindIfOpen();
    QPointer<CProblemsWindow> problems = Analysis().ProblemsIfOpen();
    ASSERT_TRUE(find && problems);
    // With changes pending, the close would stop to ask about saving, and no answer is scripted.
    Doc().SetModifiedFlag(false);
    ASSERT_TRUE(Send(ID_FILE_CLOSE));
    EXPECT_TRUE(find.isNull());
    EXPECT_TRUE(problems.isNull());
}

// Go To is there only while the window has a row to go to.
TEST_F(AnalysisWindowsTest, GoToIsEnabledOnlyWithARowToGoTo)
{
    // Finds the button by its text, where the ampersand marks the Alt key letter; gives null if
    // there is none.
    auto goTo = [](QWidget* window) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == "&Go To")
                return b;
        // The cast keeps both returns of the same type, which a lambda with a deduced return type
        // requires.
        return static_cast<QPushButton*>(nullptr);
    };
    Send(ID_EDIT_FIND);
    QPushButton* findGo = goTo(&FindWindow());
    ASSERT_NE(findGo, nullptr);
    Type("nothing like it");
    ASSERT_EQ(FindWindow().RowCount(), 0);
    EXPECT_FALSE(findGo->isEnabled());
    Type("account");
    ASSERT_GT(FindWindow().RowCount(), 0);
    EXPECT_TRUE(findGo->isEnabled());

    // Teller is used nowhere and Account three times, so the test goes through both the disabled
    // and the enabled state.
    for (CClass* subject : {teller, account}) {
        SelectInTree(subject);
        Send(ID_EDIT_WHERE_USED);
        CWhereUsedWindow* used = Analysis().WhereUsedIfOpen();
        ASSERT_NE(used, nullptr);
        QPushButton* go = goTo(used);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->isEnabled(), used->RowCount() > 0) << subject->GetName();
        // Pins down which subject has rows, so the check above cannot pass on two empty lists.
        EXPECT_EQ(used->RowCount() > 0, subject == account);
    }
}

// The windows are captioned with the design's name, which Save As changes.
TEST_F(AnalysisWindowsTest, CaptionsFollowSaveAs)
{
    Send(ID_EDIT_FIND);
    Send(ID_VIEW_CHECK_DESIGN);
    // Queued before the command, which asks for the file while it runs; the file goes to the
    // fixture's own temporary folder.
    m_script.ChooseFile(TempPath("renamed.tav"));
    Send(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_target->GetTitle(), "renamed.tav");
    // The window was open before the save, so its caption had to be changed, not just set on
    // opening.
    EXPECT_EQ(FindWindow().windowTitle(), "Find - renamed.tav");
    ASSERT_NE(Analysis().ProblemsIfOpen(), nullptr);
    EXPECT_EQ(Analysis().ProblemsIfOpen()->windowTitle(), "Check Design - renamed.tav");
}
