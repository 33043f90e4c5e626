// The browser's upper pane: its lines, the browser registration, the
// enabling rules and the Yes/No/Cancel deletion sequence.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/property_sheet.h"
#include "platform/ui_script.h"
#include "views/context_menu.h"
#include "views/browser/responsibility_list_box.h"
#include "views/browser/responsibility_view.h"
#include "views_fixture.h"

namespace {

// Tests fill the design first and then call MakeView, so the pane's first build already finds the
// records. Commands go in through the route and results are read from the list model, the
// selection or the document.
class ResponsibilityViewTest : public DesignFixture {
protected:
    std::unique_ptr<CResponsibilityView> view;
    // Built on the view's command target, so it must not outlive the view.
    std::unique_ptr<CTestRoute> route;

    void MakeView()
    {
        view = std::make_unique<CResponsibilityView>(doc, nullptr);
        view->resize(300, 300);
        // The pane gets a size and is shown so that line rectangles, scrolling and key events work
        // as in a real window.
        view->show();
        route = std::make_unique<CTestRoute>(view->CommandTarget());
    }
    void TearDown() override
    {
        // The route goes first because it refers to the view. A test may already have reset both;
        // a second reset does nothing.
        route.reset();
        view.reset();
    }
    QStringList Texts()
    {
        QStringList out;
        // Reads the text the model hands out for display, so the order, the class suffix and the
        // text conversion are checked without painting.
        const auto& model = view->GetList().Model();
        for (int i = 0; i < model.rowCount(); ++i)
            out << model.data(model.index(i), Qt::DisplayRole).toString();
        return out;
    }
};

TEST_F(ResponsibilityViewTest, LinesShowTheClassAndAreSorted)
{
    CClass* account = Class("Account");
    Responsibility("know balance", account);
    Responsibility("Audit");
    Responsibility("deposit", account);
    Responsibility("caf\xE9 order");  // Windows-1252 e acute
    MakeView();
    EXPECT_EQ(Texts(), (QStringList{"Audit", QString::fromUtf8("café order"), "deposit (Account)",
                                    "know balance (Account)"}));
    // Line numbers are positions after sorting, and GetLineRecord leads from them back to the
    // record. The record keeps its name as the single byte E9; only the displayed text is
    // converted.
    EXPECT_EQ(view->GetLineRecord(1)->GetName(), "caf\xE9 order");
    EXPECT_TRUE(view->IsMultiSelect());
}

TEST_F(ResponsibilityViewTest, SortIgnoresCaseThenOrdersByBytes)
{
    // Names that differ only in case are ordered by byte, and capitals have the lower codes: 41
    // hex for A against 61 for a. The lower-case forms of alpha and beta are added first, so
    // keeping the order of entry would not pass. The accented names start with C9 and E9, above
    // every plain letter, and so follow Zulu.
    for (const char* name : {"beta", "alpha", "Beta", "Alpha", "alphabet", "\xC9t\xE9", "\xE9t\xE9", "Zulu"})
        Responsibility(name);
    MakeView();
    EXPECT_EQ(Texts(), (QStringList{"Alpha", "alpha", "alphabet", "Beta", "beta", "Zulu", QString::fromUtf8("Été"),
                                    QString::fromUtf8("été")}));
}

TEST_F(ResponsibilityViewTest, RegistersAsTheBrowserForItsLifetime)
{
    MakeView();
    EXPECT_EQ(doc.GetBrowserView(), view.get());
    route.reset();
    // Destroying the view has to take its registration out of the document, or the document would
    // keep a pointer to a dead pane.
    view.reset();
    EXPECT_EQ(doc.GetBrowserView(), nullptr);
}

TEST_F(ResponsibilityViewTest, EnablingFollowsTheSelection)
{
    Responsibility("a");
    Responsibility("b");
    MakeView();
    const unsigned edits[] = {ID_EDIT_EDIT, ID_EDIT_COLLABORATIONS, ID_EDIT_PROTOCOLS, ID_EDIT_ATTRIBUTES};
    // The edit commands need exactly one selected line, while deleting needs at least one; the
    // two-line case tells the rules apart.
    struct Case {
        std::vector<int> selected;
        bool edit, del;
    };
    for (const Case& c : {Case{{}, false, false}, Case{{0}, true, true}, Case{{0, 1}, false, true}}) {
        view->SetSelectedIndexes(c.selected);
        for (unsigned id : edits)
            EXPECT_EQ(route->Enabled(id), c.edit) << id << " with " << c.selected.size();
        EXPECT_EQ(route->Enabled(ID_EDIT_DELETE), c.del) << c.selected.size();
    }
}

TEST_F(ResponsibilityViewTest, YesNoCancelDeletesTheFirstOnlyAndRebuildsOnce)
{
    for (const char* name : {"a", "b", "c", "d"})
        Responsibility(name);
    CHintCounter counter;
    MakeView();
    // Added after the view is built, so only updates from here on are counted. The counter is a
    // local, so it must be removed again before the test returns.
    doc.AddView(&counter);
    view->SetSelectedIndexes({0, 1, 2, 3});

    CUiScript script;
    // The answers are used up in this order. There is none for 'd', because Cancel at 'c' ends the
    // questions.
    script.AnswerMessageBox(IDYES);
    script.AnswerMessageBox(IDNO);
    script.AnswerMessageBox(IDCANCEL);
    route->Send(ID_EDIT_DELETE);

    EXPECT_EQ(script.MessageTexts(), (QStringList{"Delete responsibility\n'a'?", "Delete responsibility\n'b'?",
                                                  "Delete responsibility\n'c'?"}));
    for (const auto& box : script.MessageBoxes())
        EXPECT_EQ(box.type, MB_YESNOCANCEL);
    // One update serves the whole sequence rather than one per question, and Cancel does not bring
    // back 'a', which was already confirmed.
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(Texts(), (QStringList{"b", "c", "d"}));
    EXPECT_EQ(doc.GetResponsibilities().GetCount(), 3u);
    doc.RemoveView(&counter);
}

TEST_F(ResponsibilityViewTest, DeletingAClassResponsibilityFreesTheClass)
{
    CClass* c = Class("Account");
    Responsibility("deposit", c);
    MakeView();
    view->SetSelectedIndexes({0});
    // The responsibility keeps its class from being deleted, so the same check after the command
    // shows that the link went with the record.
    EXPECT_FALSE(CTavDoc::CanDeleteClass(c));
    CUiScript script;
    script.AnswerMessageBox(IDYES);
    route->Send(ID_EDIT_DELETE);
    // The record has to leave the class's own list as well as the pane.
    EXPECT_TRUE(c->GetResponsibilities().IsEmpty());
    EXPECT_TRUE(CTavDoc::CanDeleteClass(c));
    EXPECT_EQ(view->GetList().GetCount(), 0);
}

TEST_F(ResponsibilityViewTest, AllNoChangesNothing)
{
    Responsibility("a");
    Responsibility("b");
    CHintCounter counter;
    MakeView();
    doc.AddView(&counter);
    view->SetSelectedIndexes({0, 1});
    CUiScript script;
    script.AnswerMessageBox(IDNO);
    script.AnswerMessageBox(IDNO);
    route->Send(ID_EDIT_DELETE);
    // With nothing deleted there is no update at all, so a run of No answers costs no rebuild.
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(doc.GetResponsibilities().GetCount(), 2u);
    doc.RemoveView(&counter);
}

TEST_F(ResponsibilityViewTest, RightButtonKeepsTheExtendedSelection)
{
    Responsibility("a");
    Responsibility("b");
    Responsibility("c");
    MakeView();
    view->SetSelectedIndexes({0, 2});
    std::vector<unsigned> shown;
    // The chooser stands in for the user at the popup: it sees the finished menu, and returning 0
    // picks no item.
    SetContextMenuChooser([&](QMenu& menu) {
        shown = MenuIds(menu);
        return 0u;
    });
    const QRect second = view->GetList().visualRect(view->GetList().Model().index(1));
    view->GetList().RightButtonAt(second.center());
    // The chooser outlives the call and holds a reference to a local, so it is taken out before
    // the test ends.
    SetContextMenuChooser({});
    // A 0 in the list of ids stands for a separator.
    EXPECT_EQ(shown, (std::vector<unsigned>{ID_EDIT_EDIT, ID_EDIT_DELETE, 0, ID_EDIT_COLLABORATIONS,
                                            ID_EDIT_PROTOCOLS, ID_EDIT_ATTRIBUTES}));
    EXPECT_EQ(view->GetSelectedIndexes(), (std::vector<int>{0, 2}));
}

TEST_F(ResponsibilityViewTest, EnterOpensTheOneSelectedLineAndTheMenuKeyShowsTheMenu)
{
    Responsibility("a");
    Responsibility("b");
    MakeView();
    CResponsibilityListBox& list = view->GetList();
    CUiScript script;
    QString opened;
    // The sheet is modal, so the handler has to note the active page and close it with Cancel;
    // otherwise the key press would not return.
    script.HandleSheet([&](CPropertySheet& s) {
        opened = s.TabWidget()->tabText(s.GetActiveIndex());
        s.PressButton(IDCANCEL);
    });

    view->SetSelectedIndexes({1});
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(opened, "General");
    EXPECT_TRUE(script.AllAnswersUsed());

    view->SetSelectedIndexes({0, 1});  // Edit wants exactly one line
    QTest::keyClick(&list, Qt::Key_Return);
    // Still one caption, the one from the first Return: with two lines selected the key opened
    // nothing.
    EXPECT_EQ(script.DialogCaptions().size(), 1);
    EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join("; ").toStdString();

    int menus = 0;
    SetContextMenuChooser([&](QMenu&) {
        ++menus;
        return 0u;
    });
    QTest::keyClick(&list, Qt::Key_Menu);
    QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
    SetContextMenuChooser({});
    // One menu for the Menu key and one for Shift+F10, and neither changes the selection of two
    // lines.
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(view->GetSelectedIndexes(), (std::vector<int>{0, 1}));
}

TEST_F(ResponsibilityViewTest, TopLineKeptSelectionNot)
{
    for (int i = 0; i < 80; ++i)
        Responsibility("r" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    MakeView();
    view->GetList().SetTopIndex(30);
    view->SetSelectedIndexes({35});
    // The rebuild puts the scroll position back but drops the selection, unlike the tree pane,
    // which selects the same record again.
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_EQ(view->GetList().GetTopIndex(), 30);
    EXPECT_TRUE(view->GetSelectedIndexes().empty());
}

}  // namespace
