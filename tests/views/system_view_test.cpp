// The browser's tree pane: the rebuild, expansion, the depth limit, its
// commands with their enabling rules, deletions and double clicks.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "platform/command_ids.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/ui_script.h"
#include "views/browser/list_resources.h"
#include "views/context_menu.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"
#include "views_fixture.h"

namespace {

// Builds small designs in memory, opens a CSystemView on them and checks what the pane shows and
// does. A test creates its records first and then calls MakeView, which shows the pane and puts
// its command target at the front of a CTestRoute. Lines() turns the tree into text for
// comparison, while IndexOf and Select find a line by its record, so most checks need no fixed
// positions. Later edits reach the tree through doc.UpdateAllViews or through a command sent along
// the route. CUiScript answers the boxes and dialogs, and host.shown lists the windows that were
// asked for.
class SystemViewTest : public DesignFixture {
protected:
    std::unique_ptr<CSystemView> view;
    std::unique_ptr<CTestRoute> route;

    void MakeView()
    {
        view = std::make_unique<CSystemView>(doc, nullptr);
        // The fixed size matters to the geometry checks: 60 lines must not fit into it, and a
        // click near the bottom must land below a two-line list.
        view->resize(300, 400);
        view->show();
        // The route needs the view's command target, so the view has to exist first.
        route = std::make_unique<CTestRoute>(view->CommandTarget());
    }
    void TearDown() override
    {
        // The route goes first because it holds a plain pointer to the view's command target. Its
        // destructor also puts back the command router that was current before.
        route.reset();
        view.reset();
    }

    CSystemListBox& Tree() { return view->GetTree(); }

    // Each line as "name@depth".
    std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        for (int i = 0; i < Tree().GetCount(); ++i) {
            const TreeLineData* line = Tree().GetLine(i);
            const CObject* r = line->m_pRecord;
            // The record kind decides the cast. Whatever is neither a class nor a subsystem is
            // taken for a diagram, so a further kind of line would need its own branch here.
            std::string name = r->Kind() == RecordKind::Class       ? static_cast<const CClass*>(r)->GetName()
                               : r->Kind() == RecordKind::Subsystem ? static_cast<const CSubsystem*>(r)->GetName()
                                                                    : static_cast<const CHDiagram*>(r)->GetTitle();
            out.push_back(name + "@" + std::to_string(line->m_level));
        }
        return out;
    }

    // Compares addresses and never reads the record, so a test can still ask about one that a
    // command has just deleted. The result is -1 for a record without a line, such as a class
    // inside a closed subsystem.
    int IndexOf(const CObject* record)
    {
        for (int i = 0; i < Tree().GetCount(); ++i)
            if (Tree().GetRecord(i) == record)
                return i;
        return -1;
    }
    // The record must have a line at this moment; otherwise SelectLine receives -1.
    void Select(const CObject* record) { view->SelectLine(IndexOf(record)); }
};

using Strings = std::vector<std::string>;

TEST_F(SystemViewTest, TopLinesInOrderWithStoredExpansion)
{
    CSubsystem* b = Subsystem("Banking");
    CSubsystem* a = Subsystem("Accounts");  // list order, not name order
    CClass* teller = Class("Teller", b);
    Subsystem("Vault", b);
    Class("Zeta");
    CClass* alpha = Class("Alpha");
    Graph("Tree of Alpha", alpha);
    Class("Ledger", a);
    Graph("Tellers", teller, b);
    // Set on the record before the pane exists, so the first build has to take the expansion from
    // the design.
    b->SetExpanded(true);
    MakeView();
    // Within a level, subsystems come first in creation order, then classes by name, then graphs.
    // Alpha therefore precedes Zeta although Zeta was made first, and Ledger is missing because
    // Accounts is closed.
    EXPECT_EQ(Lines(), (Strings{"Banking@0", "Vault@1", "Teller@1", "Tellers@1", "Accounts@0", "Alpha@0", "Zeta@0",
                                "Tree of Alpha@0"}));
    // The last child of Banking ends in an elbow; the others continue.
    EXPECT_FALSE(HasOwnFlag(*Tree().GetLine(1)));
    EXPECT_FALSE(HasOwnFlag(*Tree().GetLine(2)));
    EXPECT_TRUE(HasOwnFlag(*Tree().GetLine(3)));
    // The top level itself has no line.
    EXPECT_EQ(IndexOf(Top()), -1);
}

TEST_F(SystemViewTest, ExpansionIsStoredAndSurvivesAnEdit)
{
    CSubsystem* s = Subsystem("Shapes");
    Class("Circle", s);
    MakeView();
    ASSERT_EQ(Lines(), (Strings{"Shapes@0"}));
    view->DoubleClickLine(0);
    EXPECT_TRUE(s->IsExpanded());
    EXPECT_EQ(Lines(), (Strings{"Shapes@0", "Circle@1"}));
    Class("Square", s);
    // Shapes must come out of the rebuild still open, which works because the flag is kept on the
    // subsystem and not just on its tree line.
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_EQ(Lines(), (Strings{"Shapes@0", "Circle@1", "Square@1"}));
    view->DoubleClickLine(0);
    EXPECT_FALSE(s->IsExpanded());
    EXPECT_EQ(Lines(), (Strings{"Shapes@0"}));
}

// Opening and closing subsystems is looking: the flag is stored, but a
// design that was saved stays saved, and one with edits keeps them marked.
TEST_F(SystemViewTest, ExpandingAndCollapsingLeaveTheModifiedFlagAlone)
{
    CSubsystem* outer = Subsystem("Outer");
    CSubsystem* inner = Subsystem("Inner", outer);
    Class("Leaf", inner);
    // Set while Outer is still closed, so that opening Outer brings up Leaf in the same step.
    inner->SetExpanded(true);
    MakeView();
    // Starting from false shows that a double click does not set the flag; starting from true
    // shows that it does not clear it.
    for (bool modified : {false, true}) {
        SCOPED_TRACE(modified);
        doc.SetModifiedFlag(modified);
        view->DoubleClickLine(0);  // opens Outer, and Inner with it
        EXPECT_TRUE(outer->IsExpanded());
        EXPECT_EQ(Lines(), (Strings{"Outer@0", "Inner@1", "Leaf@2"}));
        view->DoubleClickLine(0);  // closes both
        EXPECT_FALSE(inner->IsExpanded());
        EXPECT_EQ(doc.IsModified(), modified);
        // Closing Outer also cleared Inner's flag. Without setting it again, the second pass would
        // show just Outer@0 and Inner@1 and miss Leaf@2.
        inner->SetExpanded(true);
        doc.SetModifiedFlag(modified);
    }
}

TEST_F(SystemViewTest, CollapsingForgetsInnerExpansion)
{
    CSubsystem* outer = Subsystem("Outer");
    CSubsystem* inner = Subsystem("Inner", outer);
    Class("Leaf", inner);
    inner->SetExpanded(true);
    outer->SetExpanded(true);
    MakeView();
    ASSERT_EQ(Lines(), (Strings{"Outer@0", "Inner@1", "Leaf@2"}));
    view->DoubleClickLine(0);
    EXPECT_FALSE(inner->IsExpanded());
    // Outer opens again, but the collapse has cleared Inner's own flag, so Leaf stays hidden.
    view->DoubleClickLine(0);
    EXPECT_EQ(Lines(), (Strings{"Outer@0", "Inner@1"}));
}

TEST_F(SystemViewTest, SelectionAndTopLineAreKept)
{
    for (int i = 0; i < 60; ++i)
        Class("C" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    MakeView();
    // With every line visible there would be nothing to scroll, and the check of the top index
    // would prove little.
    ASSERT_GT(Tree().GetCount(), Tree().VisibleLineCount());
    Tree().SetTopIndex(20);
    CObject* c25 = Tree().GetRecord(25);
    view->SelectLine(25);
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_EQ(Tree().GetTopIndex(), 20);
    EXPECT_EQ(view->GetSelectedRecord(), c25);

    // A line that now stands for another record is not selected again.
    Class("A first");
    // "A first" sorts ahead of C00, so index 25 now holds C24 and C25 has moved to 26. The pane
    // drops the selection instead of following the record, while the top index is kept as a plain
    // line number.
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_EQ(view->GetSelectedIndex(), -1);
    EXPECT_EQ(Tree().GetTopIndex(), 20);
}

TEST_F(SystemViewTest, SixteenLevelsAndOneMessageForTheRest)
{
    // Subsystems nested 18 deep, all expanded: lines reach depth 16; the
    // subsystem there cannot show its children.
    std::vector<CSubsystem*> chain;
    // A null parent puts S0 at the top level. Each later subsystem goes into the one before, so
    // S5, for example, sits at depth 5.
    CSubsystem* parent = nullptr;
    for (int i = 0; i < 18; ++i) {
        chain.push_back(Subsystem("S" + std::to_string(i), parent));
        parent = chain.back();
    }
    Class("Deep", chain.back());
    // S16 now has two children, S17 and Deep2, that would both need depth 17. One message must
    // still cover them.
    Class("Deep2", chain[16]);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->SetExpanded(true);

    CUiScript script;
    // Queued before MakeView because the box already appears during the first build.
    script.AnswerMessageBox(IDOK);
    MakeView();
    EXPECT_EQ(script.MessageTexts(),
              QStringList{QStringLiteral("This implementation supports\na maximum of 16 levels of indentation")});
    // S0 to S16 occupy depths 0 to 16, which makes 17 lines.
    ASSERT_EQ(Tree().GetCount(), 17);
    EXPECT_EQ(Tree().GetLine(16)->m_level, 16);
    EXPECT_FALSE(chain[16]->IsExpanded());  // shown closed from now on
    EXPECT_TRUE(chain[15]->IsExpanded());

    // The first build cleared the flag of S16, so this one does not try to go below depth 16 and
    // has nothing to report.
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);  // no further message
    EXPECT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_TRUE(script.Errors().isEmpty());
}

TEST_F(SystemViewTest, FullListReportsTooManyItemsAndGoesOn)
{
    for (const char* name : {"A", "B", "C", "D"})
        Class(name);
    MakeView();
    // Lowered after the first build, so that only the rebuild below runs out of room.
    Tree().SetCapacity(2);
    CUiScript script;
    // Two answers are needed: A and B fill the list, then C and D each fail with a box of their
    // own. This also shows that the build carries on after the first failure.
    script.AnswerMessageBox(IDOK);
    script.AnswerMessageBox(IDOK);
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_EQ(script.MessageTexts(),
              (QStringList{QStringLiteral("System View - Too many items"), QStringLiteral("System View - Too many items")}));
    EXPECT_EQ(Lines(), (Strings{"A@0", "B@0"}));
}

TEST_F(SystemViewTest, EmptyDesignDisablesTheSelectionCommands)
{
    MakeView();
    EXPECT_EQ(Tree().GetCount(), 0);
    for (unsigned id : {ID_EDIT_EDIT, ID_EDIT_DELETE, ID_VIEW_CARD})
        EXPECT_FALSE(route->Enabled(id)) << id;
    // These commands do not depend on a selected line, so they stay available even in an empty
    // design.
    for (unsigned id : {ID_EDIT_SUPERCLASSES, ID_EDIT_CONTRACTS, ID_EDIT_RESPONSIBILITIES, ID_CREATE_SUPERCLASS,
                        ID_CREATE_SUBCLASS, ID_CREATE_RESPONSIBILITY, ID_CREATE_CONTRACT, ID_CREATE_HIERARCHY_GRAPH})
        EXPECT_TRUE(route->Enabled(id)) << id;

    Class("Account");
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_FALSE(route->Enabled(ID_EDIT_DELETE));  // a line, but none selected
    view->SelectLine(0);
    for (unsigned id : {ID_EDIT_EDIT, ID_EDIT_DELETE, ID_VIEW_CARD})
        EXPECT_TRUE(route->Enabled(id)) << id;
}

TEST_F(SystemViewTest, NonClassLinesPassCreateCommandsOnOrIgnoreThem)
{
    CSubsystem* s = Subsystem("Shapes");
    MakeView();
    Select(s);
    CUiScript script;  // no dialog may open
    EXPECT_TRUE(route->Send(ID_CREATE_RESPONSIBILITY));
    EXPECT_TRUE(route->Send(ID_CREATE_HIERARCHY_GRAPH));
    EXPECT_EQ(route->passedOn, (std::vector<unsigned>{ID_CREATE_RESPONSIBILITY, ID_CREATE_HIERARCHY_GRAPH}));
    for (unsigned id : {ID_CREATE_CONTRACT, ID_CREATE_SUPERCLASS, ID_CREATE_SUBCLASS})
        route->Send(id);
    EXPECT_TRUE(script.DialogCaptions().isEmpty());
    EXPECT_TRUE(script.Errors().isEmpty());
}

TEST_F(SystemViewTest, ClassLineOpensTheResponsibilityDialogForItself)
{
    CClass* c = Class("Account");
    MakeView();
    Select(c);
    CUiScript script;
    // Queued before the command is sent, so that the dialog is cancelled as soon as it comes up.
    script.HandleDialog([](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
    route->Send(ID_CREATE_RESPONSIBILITY);
    EXPECT_TRUE(route->passedOn.empty());
    EXPECT_EQ(script.DialogCaptions().size(), 1);
}

TEST_F(SystemViewTest, DoubleClicksAndViewOpenWindows)
{
    CClass* c = Class("Account");
    CHDiagram* g = Graph("Accounts", c);
    CSubsystem* s = Subsystem("Bank");
    MakeView();
    view->DoubleClickLine(IndexOf(c));
    view->DoubleClickLine(IndexOf(g));
    // The subsystem is opened by command because a double click on its line would only expand or
    // collapse it.
    Select(s);
    route->Send(ID_VIEW_CARD);
    EXPECT_EQ(host.shown, (Strings{"class:Account", "graph:Accounts", "subsystem:Bank"}));
}

struct DeleteCase {
    const char* name;
    int answer;              // 0: no question expected
    const char* message;     // the first box's text
    bool deleted;
};

// The first base supplies the design and the pane, the second supplies GetParam() for the table
// rows.
class SystemViewDelete : public SystemViewTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SystemViewDelete, AsksOrRefusesThenRebuildsOnce)
{
    const DeleteCase& c = GetParam();
    const std::string which = c.name;
    CClass* base = Class("Base");
    CClass* derived = Class("Derived");
    // This link makes Base count as in use, while Derived can still be deleted.
    derived->AddSuperclass(base);
    CClass* used = Class("Used");
    Responsibility("print", used);
    CSubsystem* full = Subsystem("Full");
    Class("Inside", full);
    CSubsystem* empty = Subsystem("Empty");
    CHDiagram* graph = Graph("Bases", base);
    CHintCounter counter;
    MakeView();
    // Added after the pane is built, so the counter sees only the updates that the delete command
    // causes.
    doc.AddView(&counter);

    // rfind(prefix, 0) == 0 tests how the name starts, so "class" does not match
    // "subclass_refused". A name that fits no prefix falls through to the graph. The cast there
    // gives the different pointer types a common one.
    const CObject* target = which.rfind("subclass", 0) == 0 ? static_cast<CObject*>(base)
                            : which.rfind("in_use", 0) == 0 ? used
                            : which.rfind("class", 0) == 0  ? derived
                            : which.rfind("full", 0) == 0   ? full
                            : which.rfind("empty", 0) == 0  ? empty
                                                            : static_cast<CObject*>(graph);
    Select(target);
    const int before = Tree().GetCount();
    CUiScript script;
    // A refusal shows a box too, so it needs IDOK queued even though the row's answer is 0.
    script.AnswerMessageBox(c.answer ? c.answer : IDOK);
    route->Send(ID_EDIT_DELETE);

    // An assertion that stops the test, because the next lines read element 0.
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageTexts()[0], QString::fromUtf8(c.message));
    EXPECT_EQ(script.MessageBoxes()[0].type, c.answer ? MB_YESNO : MB_OK);
    EXPECT_EQ(counter.updates, c.deleted ? 1 : 0);
    // One line less is enough, since no row that deletes its target has child lines showing under
    // it.
    EXPECT_EQ(Tree().GetCount(), c.deleted ? before - 1 : before);
    EXPECT_EQ(IndexOf(target) >= 0, !c.deleted);
    // The counter is a local object while doc belongs to the fixture and outlives it, so it must
    // be taken off the document before the test ends.
    doc.RemoveView(&counter);
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores. Its prefix also picks the record to delete, so renaming a row can change what
// it tests.
INSTANTIATE_TEST_SUITE_P(
    SystemView, SystemViewDelete,
    ::testing::Values(DeleteCase{"subclass_refused", 0, "Class 'Base' is in use.\nCan't delete.", false},
                      DeleteCase{"in_use_refused", 0, "Class 'Used' is in use.\nCan't delete.", false},
                      DeleteCase{"class_yes", IDYES, "Delete class 'Derived'?", true},
                      DeleteCase{"class_no", IDNO, "Delete class 'Derived'?", false},
                      DeleteCase{"full_subsystem_refused", 0, "Subsystem 'Full' is not empty.\nCan't delete.", false},
                      DeleteCase{"empty_subsystem_yes", IDYES, "Delete subsystem 'Empty'?", true},
                      DeleteCase{"graph_yes", IDYES, "Delete hierarchy graph\n'Bases'?", true},
                      DeleteCase{"graph_no", IDNO, "Delete hierarchy graph\n'Bases'?", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemViewTest, DeletingTheLastMemberClosesTheFolder)
{
    CSubsystem* s = Subsystem("Shapes");
    CClass* c = Class("Circle", s);
    // Circle needs a visible line before Select can find it.
    s->SetExpanded(true);
    MakeView();
    Select(c);
    CUiScript script;
    script.AnswerMessageBox(IDYES);
    route->Send(ID_EDIT_DELETE);
    EXPECT_FALSE(s->IsExpanded());
    EXPECT_EQ(Lines(), (Strings{"Shapes@0"}));
    // PictureCell takes just the record, so the folder picture follows the subsystem's state and
    // not that of a tree line.
    EXPECT_EQ(CSystemListBox::PictureCell(s), CListBoxExResources::closedFolder);
}

TEST_F(SystemViewTest, MouseAndKeysDriveTheTree)
{
    CSubsystem* s = Subsystem("Shapes");
    Class("Circle", s);
    CClass* a = Class("Alpha");
    MakeView();
    // Mouse events go to the viewport, which is the widget that receives them in a Qt scroll area,
    // while key events go to the tree itself.
    QWidget* surface = Tree().viewport();
    auto lineCentre = [&](int index) {
        const CRect rc = Tree().GetItemRect(index);
        return QPoint(40, (rc.top + rc.bottom) / 2);
    };
    QTest::mouseClick(surface, Qt::LeftButton, {}, lineCentre(1));
    EXPECT_EQ(view->GetSelectedRecord(), a);
    QTest::keyClick(&Tree(), Qt::Key_Up);
    EXPECT_EQ(view->GetSelectedRecord(), s);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, lineCentre(0));
    EXPECT_TRUE(s->IsExpanded());
    EXPECT_EQ(Lines(), (Strings{"Shapes@0", "Circle@1", "Alpha@0"}));
    QTest::keyClick(&Tree(), Qt::Key_End);
    EXPECT_EQ(view->GetSelectedRecord(), a);
}

TEST_F(SystemViewTest, EnterOpensTheSelectedLineAndTheMenuKeysShowItsMenu)
{
    CSubsystem* s = Subsystem("Shapes");
    Class("Circle", s);
    MakeView();
    std::vector<unsigned> shown;
    // Records the entries of the menu and returns 0, so no command is carried out.
    SetContextMenuChooser([&](QMenu& menu) {
        shown = MenuIds(menu);
        return 0u;
    });

    QTest::keyClick(&Tree(), Qt::Key_Return);  // nothing selected: nothing opens
    EXPECT_EQ(Lines(), (Strings{"Shapes@0"}));
    // With nothing selected, Down goes to the first line.
    QTest::keyClick(&Tree(), Qt::Key_Down);
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_EQ(Lines(), (Strings{"Shapes@0", "Circle@1"}));
    QTest::keyClick(&Tree(), Qt::Key_Down);
    // Key_Enter is the keypad's key in Qt and must act like Key_Return above.
    QTest::keyClick(&Tree(), Qt::Key_Enter);
    EXPECT_EQ(host.shown, (Strings{"class:Circle"}));

    const std::vector<unsigned> classMenu = {ID_EDIT_EDIT, ID_EDIT_DELETE, 0, ID_VIEW_CARD, ID_EDIT_WHERE_USED, ID_VIEW_COLLABORATION_GRAPH, 0, ID_EDIT_SUPERCLASSES,
                                             ID_EDIT_CONTRACTS, ID_EDIT_RESPONSIBILITIES, 0, ID_CREATE_SUPERCLASS,
                                             ID_CREATE_SUBCLASS, ID_CREATE_RESPONSIBILITY, ID_CREATE_CONTRACT,
                                             ID_CREATE_HIERARCHY_GRAPH};
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        // Cleared for each key, so that the second cannot pass on the menu left by the first.
        shown.clear();
        QTest::keyClick(&Tree(), key, modifiers);
        EXPECT_EQ(shown, classMenu);
        EXPECT_EQ(view->GetSelectedRecord(), Tree().GetRecord(1));
    }
    shown.clear();
    QTest::keyClick(&Tree(), Qt::Key_F10);  // F10 alone is not the menu key
    EXPECT_TRUE(shown.empty());
    // The chooser is set outside the fixture and captures the local vector by reference, so it
    // must be removed before the test returns.
    SetContextMenuChooser({});
}

TEST_F(SystemViewTest, RightButtonMenus)
{
    CClass* c = Class("Account");
    CSubsystem* s = Subsystem("Bank");
    MakeView();
    std::vector<unsigned> shown;
    SetContextMenuChooser([&](QMenu& menu) {
        shown = MenuIds(menu);
        return 0u;
    });
    const std::vector<unsigned> shortMenu = {ID_EDIT_EDIT, ID_EDIT_DELETE, 0, ID_VIEW_CARD, ID_EDIT_WHERE_USED};

    // Below the last line: the short menu, and the selection stays.
    Select(s);
    // Two pixels above the bottom edge is well below the two lines of this design.
    Tree().RightButtonAt(QPoint(5, Tree().viewport()->height() - 2));
    EXPECT_EQ(shown, shortMenu);
    EXPECT_EQ(view->GetSelectedRecord(), s);

    // On the class line: it becomes selected and the long menu shows.
    const CRect rc = Tree().GetItemRect(IndexOf(c));
    Tree().RightButtonAt(QPoint(30, rc.top + 2));
    EXPECT_EQ(view->GetSelectedRecord(), c);
    EXPECT_EQ(shown, (std::vector<unsigned>{ID_EDIT_EDIT, ID_EDIT_DELETE, 0, ID_VIEW_CARD, ID_EDIT_WHERE_USED, ID_VIEW_COLLABORATION_GRAPH, 0, ID_EDIT_SUPERCLASSES,
                                            ID_EDIT_CONTRACTS, ID_EDIT_RESPONSIBILITIES, 0, ID_CREATE_SUPERCLASS,
                                            ID_CREATE_SUBCLASS, ID_CREATE_RESPONSIBILITY, ID_CREATE_CONTRACT,
                                            ID_CREATE_HIERARCHY_GRAPH}));

    // A chosen item goes through the command route to the pane.
    SetContextMenuChooser([](QMenu&) { return unsigned(ID_VIEW_CARD); });
    // The rectangle is still valid because neither menu so far has changed the tree.
    Tree().RightButtonAt(QPoint(30, rc.top + 2));
    SetContextMenuChooser({});
    EXPECT_EQ(host.shown, (Strings{"class:Account"}));
}

}  // namespace
