// The hierarchy graph view: registration, relayout on changes, mouse and
// keyboard selection, its commands with their enabling and zoom, the
// right-button menu, and what reaches the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>
#include <memory>

#include "dialogs/class_dialog.h"
#include "dialogs/contract_dialog.h"
#include "dialogs/responsibility_dialog.h"
#include "model/graphs.h"
#include "platform/command_ids.h"
#include "platform/dialog.h"
#include "platform/property_sheet.h"
#include "platform/ui_script.h"
#include "views/context_menu.h"
#include "views/graph/hierarchy_view.h"
#include "views_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Account over Checking and Savings: boxes centred at (1740, -700),
// (870, -2300) and (2610, -2300) in a picture 3480 x 3200.
class GraphViewTest : public DesignFixture {
protected:
    CClass* account = nullptr;
    CClass* checking = nullptr;
    CClass* savings = nullptr;
    CHDiagram* graph = nullptr;
    std::unique_ptr<CHierarchyView> view;
    // Built from the view's command target, so it has to go before the view does, here as in
    // TearDown.
    std::unique_ptr<CTestRoute> route;

    void SetUp() override
    {
        DesignFixture::SetUp();
        account = Class("Account");
        checking = Class("Checking");
        savings = Class("Savings");
        checking->AddSuperclass(account);
        savings->AddSuperclass(account);
        graph = Graph("Accounts", account);
    }
    // Kept apart from SetUp so that a test can first add classes or swap the graph and have the
    // view's first layout include them. With `active` false the view is left as it is before
    // activation, when it ignores the left button.
    void MakeView(bool active = true)
    {
        view = std::make_unique<CHierarchyView>(doc, *graph, nullptr);
        view->resize(500, 400);
        view->show();
        // The route needs the view's command target, so the view must exist first.
        route = std::make_unique<CTestRoute>(view->CommandTarget());
        if (active)
            view->OnActivateView();
    }
    void TearDown() override
    {
        // Route first, since it was made from the view's command target; then the view.
        route.reset();
        view.reset();
    }

    // Takes layout units, where y runs downward into negative numbers, and gives viewport pixels
    // at the zoom and scroll position of the moment. A point computed before a zoom or scroll no
    // longer hits the same spot after it.
    QPoint At(int x, int y) const
    {
        const CPoint p = view->LogicalToClient(CPoint(x, y));
        return {p.x, p.y};
    }
    QPoint AtAccount() const { return At(1740, -700); }
    QPoint AtChecking() const { return At(870, -2300); }
    QPoint AtSavings() const { return At(2610, -2300); }
    // Checking's box ends at x = 1590 and Savings' begins at 1890, so 1740 falls in the gap.
    QPoint AtNothing() const { return At(1740, -2300); }  // between the children

    // Calls the view's handlers directly instead of sending Qt events, so nothing here activates
    // the view; an inactive one ignores the click.
    void Click(QPoint p, bool shift = false)
    {
        view->OnLButtonDown(p, shift);
        view->OnLButtonUp(p);
    }
    // The move between press and release is what makes this a rubber band. `shift` matters at the
    // press only.
    void Drag(QPoint from, QPoint to, bool shift = false)
    {
        view->OnLButtonDown(from, shift);
        view->OnMouseDrag(to);
        view->OnLButtonUp(to);
    }

    // Names come in the order the boxes were selected, which the tests compare too. The cast is
    // unchecked and relies on the selection holding class boxes, not link lines.
    Strings Selected() const
    {
        Strings out;
        for (const CDrawObject* o : view->Picture().Selection())
            out.push_back(static_cast<const CDrawClass*>(o)->m_class->GetName());
        return out;
    }
    // Returns the first box of the class in layout order, or null if the picture has none; a class
    // with two superclasses in the tree has two boxes. The pointer belongs to the current picture,
    // so fetch it again after a relayout.
    CDrawObject* Box(const CClass* c) const
    {
        for (const auto& o : view->Picture().Objects())
            if (o->Kind() == RecordKind::DrawClass && static_cast<const CDrawClass&>(*o).m_class == c)
                return o.get();
        return nullptr;
    }
};

TEST_F(GraphViewTest, RegistersWithTheGraphAndTheDocument)
{
    MakeView();
    EXPECT_EQ(graph->GetView(), view.get());
    // Three class boxes and the two lines linking Account to its subclasses.
    EXPECT_EQ(view->Picture().Objects().size(), 5u);

    // A second view on the graph takes it over; the first one's end leaves it.
    auto second = std::make_unique<CHierarchyView>(doc, *graph, nullptr);
    EXPECT_EQ(graph->GetView(), second.get());
    // The route refers to the first view's command target and must not outlive it.
    route.reset();
    view.reset();
    // A closing view may clear the graph's pointer only if that pointer is its own; otherwise the
    // second view would be cut off here.
    EXPECT_EQ(graph->GetView(), second.get());
    second.reset();
    EXPECT_EQ(graph->GetView(), nullptr);
    // A destroyed view still listed in the document would be called here and crash the test.
    doc.UpdateAllViews(nullptr);  // no view left behind in the document
}

// Undo replaces every record: the view moves to the graph's fresh copy and
// keeps nothing of the old design.
TEST_F(GraphViewTest, UndoMovesTheViewToTheFreshGraph)
{
    MakeView();
    // Moves the zoom off 100 so that the check for 141 further down can tell a kept zoom from a
    // reset one.
    route->Send(ID_ZOOM_UP);
    view->Select(Box(checking), false);
    CHDiagram* fresh = Graph("Accounts again", checking);
    graph->SetView(nullptr);  // the old graph is gone as far as the view is concerned

    // Retargeting only empties the picture and the selection, because their objects refer to
    // classes of the old design. The new layout waits for the document's next update.
    view->UndoRetarget(fresh);
    EXPECT_EQ(view->UndoRecord(), fresh);
    EXPECT_EQ(fresh->GetView(), view.get());
    EXPECT_TRUE(view->Picture().Objects().empty());
    EXPECT_TRUE(view->Picture().Selection().empty());
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(view->Picture().Objects().size(), 1u);  // Checking has no subclass
    // The zoom belongs to the view, not to the graph, and survives the change of record.
    EXPECT_EQ(view->GetZoom(), 141);

    // Its graph taken away with the window still open: nothing is shown or done.
    view->UndoRetarget(nullptr);
    EXPECT_FALSE(view->HasGraph());
    EXPECT_EQ(view->UndoRecord(), nullptr);
    doc.UpdateAllViews(nullptr);
    EXPECT_TRUE(view->Picture().Objects().empty());
    EXPECT_FALSE(route->Enabled(ID_EDIT_EDIT));
    // Painting must also cope with having no graph at all.
    view->viewport()->repaint();
    // The view no longer knows this graph, so the test itself clears the graph's pointer before
    // TearDown destroys the view.
    fresh->SetView(nullptr);
}

TEST_F(GraphViewTest, EveryHintButOneObjectsRelaysOutAndClearsTheSelection)
{
    MakeView();
    // Two leaves of 1740 side by side and two levels of 1600; the bottom is negative because y
    // runs downward into negative numbers.
    EXPECT_EQ(view->GetLogRect(), CRect(0, 0, 3480, -3200));
    const CSize ppi = CHierarchyView::ScreenPixelsPerInch();
    // A zero from ScreenPixelsPerInch means no fixed value, and the viewport's own resolution
    // counts instead.
    const int px = ppi.cx > 0 ? ppi.cx : view->viewport()->logicalDpiX();
    const int py = ppi.cy > 0 ? ppi.cy : view->viewport()->logicalDpiY();
    // There are 1440 layout units to the inch. At 96 pixels per inch, 3480 units give 232 pixels
    // and 3200 give 213 after rounding, with the height negated.
    EXPECT_EQ(view->GetExtent100(), CSize(MulDiv(3480, px, 1440), -MulDiv(3200, py, 1440)));

    CDrawObject* box = Box(savings);
    view->Select(box, false);
    // This hint concerns one object only, so the layout stays: the selection holds, and the box is
    // still the same object at the same address.
    doc.UpdateAllViews(nullptr, HINT_UPDATE_DRAWOBJ, box);
    EXPECT_EQ(Selected(), (Strings{"Savings"}));
    EXPECT_EQ(Box(savings), box);
    // The address of a plain int: the view has to look the pointer up among its own objects before
    // using it as one, or this call would read a drawing object out of an int.
    int foreign = 0;
    doc.UpdateAllViews(nullptr, HINT_UPDATE_DRAWOBJ, &foreign);  // not one of this view's: ignored
    EXPECT_EQ(Box(savings), box);

    Class("Loan")->AddSuperclass(account);
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    EXPECT_TRUE(Selected().empty());
    // Four boxes and three lines now. The third leaf widens the picture to 3 * 1740 = 5220, while
    // the height stays at two levels.
    EXPECT_EQ(view->Picture().Objects().size(), 7u);
    EXPECT_EQ(view->GetLogRect(), CRect(0, 0, 5220, -3200));
}

TEST_F(GraphViewTest, ClicksShiftClicksAndDragsSelect)
{
    MakeView();
    // The steps run in order on one view, each starting from the selection the previous one left,
    // so inserting or moving a step changes what the later ones expect.
    struct Step {
        const char* what;
        std::function<void()> act;
        Strings selected;
    };
    // A band selects the boxes it touches, not just those it encloses: the one over the root, 1500
    // to 2000 wide, lies wholly inside Account's box of 1020 to 2460. The last drag runs between
    // the rows, from -1200 to -1700, and crosses both link lines, yet selects neither.
    const std::vector<Step> steps = {
        {"click a box", [&] { Click(AtChecking()); }, {"Checking"}},
        {"click another", [&] { Click(AtSavings()); }, {"Savings"}},
        {"shift-click adds", [&] { Click(AtAccount(), true); }, {"Savings", "Account"}},
        {"shift-click removes", [&] { Click(AtSavings(), true); }, {"Account"}},
        {"click a selected box", [&] { Click(AtAccount()); }, {"Account"}},
        {"click empty space", [&] { Click(AtNothing()); }, {}},
        {"drag across both children", [&] { Drag(At(500, -2600), At(3000, -2000)); }, {"Checking", "Savings"}},
        {"drag over the root replaces", [&] { Drag(At(1500, -500), At(2000, -900)); }, {"Account"}},
        {"shift-drag adds", [&] { Drag(At(100, -2000), At(1000, -2600), true); }, {"Account", "Checking"}},
        {"drag over nothing clears", [&] { Drag(At(100, -1200), At(3000, -1700)); }, {}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(Selected(), s.selected) << s.what;
    }
}

// A rubber band dropped half way (Escape, another button, the focus going
// elsewhere) selects nothing it crossed and leaves nothing on the screen:
// the drag counts as a click where it began.
TEST_F(GraphViewTest, DroppedRubberBandCountsAsAClickWhereItBegan)
{
    MakeView();
    struct Way {
        const char* what;
        // Interrupts the drag while the left button is still down.
        std::function<void()> drop;
    };
    const Way ways[] = {
        {"Escape", [&] { QTest::keyClick(view.get(), Qt::Key_Escape); }},
        {"right button", [&] { QTest::mousePress(view->viewport(), Qt::RightButton, {}, AtSavings()); }},
        {"focus out", [&] {
             QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(view.get(), &out);
         }},
    };
    int menus = 0;
    // Counts menus to show that the right-button press which drops the band does not open one as
    // well. Returning 0 chooses no item.
    SetContextMenuChooser([&](QMenu&) { ++menus; return 0u; });
    for (const Way& w : ways) {
        // Savings starts out selected and is also crossed by the band. Ending with Checking alone
        // therefore shows both that the click at the start took effect and that the band did not.
        view->Select(Box(savings), false);
        view->OnLButtonDown(At(500, -2600), false);  // on Checking
        view->OnMouseDrag(At(3000, -2000));
        auto* band = view->viewport()->findChild<QRubberBand*>();
        // Has to stop the test on failure, since the band is used again below.
        ASSERT_TRUE(band && band->isVisible()) << w.what;
        w.drop();
        // The band is looked at after the drop, so dropping must hide it, not delete it.
        EXPECT_FALSE(band->isVisible()) << w.what;
        EXPECT_EQ(Selected(), (Strings{"Checking"})) << w.what;
        view->OnLButtonUp(At(3000, -2000));  // the release no longer selects
        EXPECT_EQ(Selected(), (Strings{"Checking"})) << w.what;
    }
    // The chooser refers to the local `menus` and would dangle after the test, so it is taken out
    // again.
    SetContextMenuChooser({});
    EXPECT_EQ(menus, 0);
}

TEST_F(GraphViewTest, InactiveViewIgnoresTheLeftButtonUntilActivated)
{
    MakeView(false);
    // The handlers are called directly here, so nothing activates the view on the way.
    Click(AtChecking());
    EXPECT_TRUE(Selected().empty());
    // A real click activates the view before it selects.
    bool activated = false;
    // Stands in for the window around the view: activating it inside the signal lets the very
    // press that raised the signal go on to select.
    QObject::connect(view.get(), &CHierarchyView::paneActivated, [&](QWidget* w) {
        activated = w == view.get();
        view->OnActivateView();
    });
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, AtChecking());
    EXPECT_TRUE(activated);
    EXPECT_EQ(Selected(), (Strings{"Checking"}));
}

TEST_F(GraphViewTest, OneBoxCommandsNeedExactlyOneSelectedBox)
{
    MakeView();
    const unsigned oneBox[] = {ID_EDIT_EDIT, ID_EDIT_SUPERCLASSES, ID_EDIT_CONTRACTS, ID_EDIT_RESPONSIBILITIES,
                               ID_VIEW_CARD, ID_CREATE_SUPERCLASS, ID_CREATE_SUBCLASS, ID_CREATE_CONTRACT};
    // Responsibility is enabled in every case because the document takes it when the view has no
    // single box to apply it to.
    auto enabled = [&](bool expected, const char* when) {
        for (unsigned id : oneBox)
            EXPECT_EQ(route->Enabled(id), expected) << id << " " << when;
        EXPECT_TRUE(route->Enabled(ID_CREATE_RESPONSIBILITY)) << when;
        EXPECT_TRUE(route->Enabled(ID_CREATE_HIERARCHY_GRAPH)) << when;  // the document's
        EXPECT_FALSE(route->Enabled(ID_EDIT_DELETE)) << when;            // nobody's in a graph
    };
    enabled(false, "nothing selected");
    view->Select(Box(checking), false);
    enabled(true, "one box");
    // The second argument adds to the selection instead of replacing it.
    view->Select(Box(savings), true);
    enabled(false, "two boxes");

    // Without one box the commands do nothing, and Responsibility goes on
    // to the document.
    CUiScript script;
    for (unsigned id : oneBox)
        route->Send(id);
    EXPECT_TRUE(route->Send(ID_CREATE_RESPONSIBILITY));
    // Only Responsibility got past the view; the eight one-box commands were neither carried out
    // nor handed on.
    EXPECT_EQ(route->passedOn, (std::vector<unsigned>{ID_CREATE_RESPONSIBILITY}));
    EXPECT_TRUE(script.DialogCaptions().isEmpty());
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(GraphViewTest, OneBoxCommandsActOnTheSelectedClass)
{
    MakeView();
    view->Select(Box(savings), false);

    // The handlers are used up in the order they are added, one per dialog, so they must match the
    // order of the commands sent below. A dialog of the wrong type makes the reference
    // dynamic_cast throw, which fails the test.
    CUiScript script;
    CClass* subclassOf = nullptr;
    CClass* superclassOf = nullptr;
    CClass* contractClass = nullptr;
    CClass* responsibilityClass = nullptr;
    script.HandleDialog([&](CDialog& d) {
        superclassOf = dynamic_cast<CClassDialog&>(d).m_pSuperclassOf;
        d.EndDialog(IDCANCEL);
    });
    script.HandleDialog([&](CDialog& d) {
        subclassOf = dynamic_cast<CClassDialog&>(d).m_pSubclassOf;
        d.EndDialog(IDCANCEL);
    });
    script.HandleDialog([&](CDialog& d) {
        contractClass = dynamic_cast<CContractDialog&>(d).m_pClass;
        d.EndDialog(IDCANCEL);
    });
    script.HandleDialog([&](CDialog& d) {
        responsibilityClass = dynamic_cast<CResponsibilityDialog&>(d).m_pClass;
        d.EndDialog(IDCANCEL);
    });
    for (unsigned id : {ID_CREATE_SUPERCLASS, ID_CREATE_SUBCLASS, ID_CREATE_CONTRACT, ID_CREATE_RESPONSIBILITY})
        EXPECT_TRUE(route->Send(id)) << id;
    EXPECT_EQ(superclassOf, savings);
    EXPECT_EQ(subclassOf, savings);
    EXPECT_EQ(contractClass, savings);
    EXPECT_EQ(responsibilityClass, savings);
    // With one box selected the view handles Responsibility itself, so this time it does not reach
    // the document.
    EXPECT_TRUE(route->passedOn.empty());

    route->Send(ID_VIEW_CARD);
    EXPECT_EQ(host.shown, (Strings{"class:Savings"}));
    EXPECT_TRUE(script.Errors().isEmpty());
}

TEST_F(GraphViewTest, EditCommandsOpenTheSheetPageAndThenDropTheSelection)
{
    MakeView();
    const std::pair<unsigned, int> commands[] = {
        {ID_EDIT_EDIT, 0}, {ID_EDIT_SUPERCLASSES, 1}, {ID_EDIT_CONTRACTS, 2}, {ID_EDIT_RESPONSIBILITIES, 3}};
    for (auto [id, page] : commands) {
        // Selected anew in each round, because the previous command dropped the selection.
        view->Select(Box(checking), false);
        CUiScript script;
        // No page has the index -1, so a sheet that did not open cannot pass for page 0.
        int shown = -1;
        script.HandleSheet([&](CPropertySheet& s) {
            shown = s.GetActiveIndex();
            s.PressButton(IDCANCEL);
        });
        EXPECT_TRUE(route->Send(id));
        EXPECT_EQ(shown, page) << id;
        // The selection goes even though the sheet was cancelled.
        EXPECT_TRUE(Selected().empty()) << id;
        EXPECT_EQ(view->Picture().Objects().size(), 5u) << id;
        EXPECT_TRUE(script.Errors().isEmpty()) << id;
    }
}

TEST_F(GraphViewTest, ZoomCommandsStepCheckAndStopAtTheirLimits)
{
    MakeView();
    auto state = [&](unsigned id) { return CCommandRouter::Current()->QueryState(id); };
    EXPECT_EQ(state(ID_ZOOM_100).GetCheck(), 1);
    EXPECT_TRUE(route->Enabled(ID_ZOOM_TO_WINDOW));

    std::vector<int> ups;
    for (int i = 0; i < 3; ++i) {
        route->Send(ID_ZOOM_UP);
        ups.push_back(view->GetZoom());
    }
    // Each step multiplies the already rounded zoom by about 1.41: 100 gives 141, 141 gives 199
    // and 199 gives 281.
    EXPECT_EQ(ups, (std::vector<int>{141, 199, 281}));
    EXPECT_EQ(state(ID_ZOOM_100).GetCheck(), 0);
    EXPECT_TRUE(route->Enabled(ID_ZOOM_100));
    route->Send(ID_ZOOM_100);
    EXPECT_EQ(view->GetZoom(), 100);

    std::vector<int> downs;
    // The count ends the loop should the command fail to become disabled.
    while (route->Enabled(ID_ZOOM_DOWN) && downs.size() < 20) {
        route->Send(ID_ZOOM_DOWN);
        downs.push_back(view->GetZoom());
    }
    // The same factor downward, until 13 / 1.41, about 9, is held at the minimum of 10.
    EXPECT_EQ(downs, (std::vector<int>{71, 50, 35, 25, 18, 13, 10}));
    EXPECT_TRUE(route->Enabled(ID_ZOOM_UP));

    // Up to the largest zoom this small picture allows (1000 %), then disabled.
    for (int i = 0; i < 20 && route->Enabled(ID_ZOOM_UP); ++i)
        route->Send(ID_ZOOM_UP);
    // From 10 it takes about 14 steps to get here, so the 20 rounds above are enough.
    EXPECT_EQ(view->GetZoom(), 1000);
    EXPECT_FALSE(route->Enabled(ID_ZOOM_UP));
}

// A design file may hold a graph whose root class is missing: its window
// shows an empty picture, and the mouse and commands find nothing to act on.
TEST_F(GraphViewTest, GraphWithoutARootShowsNothing)
{
    // Replaces the fixture's graph before the view is made, so the view starts out without a root.
    graph = Graph("Rootless", nullptr);
    MakeView();
    EXPECT_TRUE(view->Picture().Objects().empty());
    EXPECT_FALSE(view->Picture().IsTooLarge());
    // Samples the top left corner, where the text for a picture that is too large would appear.
    const QImage shot = view->viewport()->grab().toImage();
    for (int x = 0; x < 200; x += 5)
        for (int y = 0; y < 60; y += 3)
            ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;  // no "too large" text
    // Points where Account's box and its neighbours would be if there were a root.
    Click(AtAccount());
    Drag(At(100, -100), At(3000, -3000));
    view->OnLButtonDblClk(AtAccount(), false);
    route->Send(ID_ZOOM_TO_WINDOW);
    doc.UpdateAllViews(nullptr);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(route->Enabled(ID_EDIT_EDIT));
    EXPECT_TRUE(host.shown.empty());
}

// A double click on a box opens that class's card with the box selected
// alone, whatever the clicks before it did; elsewhere it opens nothing.
TEST_F(GraphViewTest, DoubleClickOnABoxOpensItsCard)
{
    MakeView();
    struct Case {
        const char* what;
        // Given as a class, not a box, so that the box is looked up when the case runs.
        const CClass* before;  // selected beforehand, or null
        QPoint at;
        Qt::KeyboardModifiers keys;
        Strings shown;
        Strings selected;
    };
    const Case cases[] = {
        {"box", nullptr, AtSavings(), {}, {"class:Savings"}, {"Savings"}},
        {"another box selected", checking, AtAccount(), {}, {"class:Account"}, {"Account"}},
        {"with Shift", checking, AtSavings(), Qt::ShiftModifier, {"class:Savings"}, {"Savings"}},
        {"empty space", checking, AtNothing(), {}, {}, {}},
    };
    for (const Case& c : cases) {
        host.shown.clear();
        // Selecting null without adding clears the selection, so the first case starts with
        // nothing selected.
        view->Select(c.before ? Box(c.before) : nullptr, false);
        // Sends the ordinary clicks that lead up to a double click as well. With Shift these
        // toggle Savings next to the selected Checking, and the double click must still leave
        // Savings alone.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, c.keys, c.at);
        EXPECT_EQ(host.shown, c.shown) << c.what;
        EXPECT_EQ(Selected(), c.selected) << c.what;
    }
}

TEST_F(GraphViewTest, RightButtonMenuKeepsTheSelection)
{
    MakeView();
    view->Select(Box(checking), false);
    std::vector<unsigned> ids;
    // Each flag starts as the opposite of what is expected below, so a menu that did not open
    // fails the test.
    bool editEnabled = false, cardEnabled = false, deleteEnabled = true, responsibilityEnabled = false;
    SetContextMenuChooser([&](QMenu& menu) {
        ids = MenuIds(menu);
        editEnabled = IsMenuItemEnabled(menu, ID_EDIT_EDIT);
        cardEnabled = IsMenuItemEnabled(menu, ID_VIEW_CARD);
        deleteEnabled = IsMenuItemEnabled(menu, ID_EDIT_DELETE);
        responsibilityEnabled = IsMenuItemEnabled(menu, ID_CREATE_RESPONSIBILITY);
        // The returned id counts as the item the user picked, and its command is then carried out.
        return unsigned(ID_VIEW_CARD);
    });
    // Right-clicking on another box.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, AtSavings());
    SetContextMenuChooser({});
    EXPECT_EQ(ids, (std::vector<unsigned>{ID_EDIT_EDIT, ID_EDIT_DELETE, 0, ID_VIEW_CARD, ID_EDIT_WHERE_USED, ID_VIEW_COLLABORATION_GRAPH, 0, ID_EDIT_SUPERCLASSES,
                                          ID_EDIT_CONTRACTS, ID_EDIT_RESPONSIBILITIES, 0, ID_CREATE_SUPERCLASS,
                                          ID_CREATE_SUBCLASS, ID_CREATE_RESPONSIBILITY, ID_CREATE_CONTRACT,
                                          ID_CREATE_HIERARCHY_GRAPH}));
    EXPECT_EQ(Selected(), (Strings{"Checking"}));
    EXPECT_TRUE(editEnabled);
    EXPECT_TRUE(cardEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(responsibilityEnabled);
    // The chosen item acted on the selection, not on the box under the pointer.
    EXPECT_EQ(host.shown, (Strings{"class:Checking"}));
}

TEST_F(GraphViewTest, ScreenShowsGrayForTheSelectedBoxAndTheTooLargeText)
{
    MakeView();
    view->Select(Box(savings), false);
    QImage shot = view->viewport()->grab().toImage();
    // Reads `shot` by reference, so after the second grab it looks at the new image. The mask
    // drops the alpha byte.
    auto colour = [&](QPoint p) { return shot.pixel(p) & 0xFFFFFF; };
    // Eight pixels below the centre is still well inside: at 96 pixels per inch they are 120
    // units, and the box reaches 400 units down from its centre.
    EXPECT_EQ(colour(AtSavings() + QPoint(0, 8)), 0xC0C0C0u);
    EXPECT_EQ(colour(AtChecking() + QPoint(0, 8)), 0xFFFFFFu);
    EXPECT_EQ(colour(At(150, -1900) + QPoint(0, 10)), 0x000000u);  // Checking's left edge

    // Nineteen leaves are too wide: only the text shows, near the top left.
    for (int i = 0; i < 17; ++i)
        Class("Leaf" + std::to_string(i))->AddSuperclass(account);
    doc.UpdateAllViews(nullptr);
    // With Checking and Savings the 17 new classes make 19 leaves, 19 * 1740 = 33060 wide; 18
    // would still fit.
    EXPECT_TRUE(view->Picture().IsTooLarge());
    shot = view->viewport()->grab().toImage();
    int ink = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
            ink += qGray(shot.pixel(x, y)) < 128;
    // Counts dark pixels instead of comparing an image, so the check does not depend on the font.
    EXPECT_GT(ink, 20);
    EXPECT_EQ(colour(AtChecking()), 0xFFFFFFu);  // no boxes
}

TEST_F(GraphViewTest, ArrowKeysWalkTheTree)
{
    // Student under Checking; Money Market under both Checking and Savings.
    CClass* student = Class("Student");
    student->AddSuperclass(checking);
    CClass* market = Class("Money Market");
    market->AddSuperclass(checking);
    // The second superclass gives this class a second box, so the name alone does not tell which
    // of the two is selected.
    market->AddSuperclass(savings);
    MakeView();
    // Each key starts from the box the previous one reached, so the order matters. Going up from
    // Money Market shows which of its two boxes was selected: the first leads back to Checking,
    // the other to Savings.
    const struct {
        Qt::Key key;
        const char* selected;
    } steps[] = {
        {Qt::Key_Right, "Account"},       // nothing selected: the root
        {Qt::Key_Up, "Account"},          // the root has no parent
        {Qt::Key_Left, "Account"},        // nor siblings
        {Qt::Key_Down, "Checking"},       // the first child
        {Qt::Key_Left, "Checking"},       // the first of its row of siblings
        {Qt::Key_Down, "Student"},
        {Qt::Key_Right, "Money Market"},  // Checking's own
        {Qt::Key_Right, "Money Market"},  // the last of Checking's children
        {Qt::Key_Up, "Checking"},
        {Qt::Key_Right, "Savings"},
        {Qt::Key_Down, "Money Market"},   // the one under Savings
        {Qt::Key_Down, "Money Market"},   // a leaf
        {Qt::Key_Up, "Savings"},          // back to its own parent, not Checking
        {Qt::Key_Left, "Checking"},
        {Qt::Key_Up, "Account"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(view.get(), step.key);
        EXPECT_EQ(Selected(), (Strings{step.selected})) << "after key " << step.key;
    }
    // From several selected boxes the one selected last moves, alone.
    view->Select(Box(checking), false);
    // Added last, so the Left key moves from Savings; starting from Checking, which has no sibling
    // to its left, it would prove nothing.
    view->Select(Box(savings), true);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(Selected(), (Strings{"Checking"}));
}

TEST_F(GraphViewTest, EnterOpensTheCardAndTheMenuKeysTheMenu)
{
    MakeView();
    int menus = 0;
    SetContextMenuChooser([&](QMenu& menu) {
        ++menus;
        // Compares the menu with the selection at the moment it opens, so one chooser serves both
        // the empty and the selected case.
        EXPECT_TRUE(IsMenuItemEnabled(menu, ID_VIEW_CARD) == (view->SelectedClass() != nullptr));
        return 0u;
    });
    // Nothing selected: no card, and the menu of no box.
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(host.shown.empty());
    QTest::keyClick(view.get(), Qt::Key_Menu);
    EXPECT_EQ(menus, 1);

    view->Select(Box(savings), false);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Enter);
    EXPECT_EQ(host.shown, (Strings{"class:Savings", "class:Savings"}));
    QTest::keyClick(view.get(), Qt::Key_Menu);
    QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_F10);   // F10 alone is the menu bar's
    // One menu with nothing selected, one for the Menu key and one for Shift+F10.
    EXPECT_EQ(menus, 3);
    EXPECT_EQ(Selected(), (Strings{"Savings"}));   // the menu leaves the selection
    SetContextMenuChooser({});
}

TEST_F(GraphViewTest, TheKeysScrollTheSelectedBoxIntoView)
{
    for (int i = 0; i < 12; ++i)
        Class("Kind" + std::to_string(i))->AddSuperclass(account);
    MakeView();
    // Fourteen leaves at 200 % make a row about 3250 pixels wide at 96 pixels per inch, far more
    // than the 500 pixel view, so walking along it has to scroll.
    view->SetZoom(200);
    QTest::keyClick(view.get(), Qt::Key_Down);
    // The first Down only selects the root, as nothing was selected; this one reaches Checking,
    // the first of the row.
    QTest::keyClick(view.get(), Qt::Key_Down);
    // True only if the whole box lies within the viewport. At 200 % and 96 pixels per inch a box
    // is 192 by about 107 pixels, so it can fit.
    auto visible = [&] {
        const CRect32& p = view->Picture().Selection().front()->m_position;
        const CRect r = view->LogicalToClient(CRect(p.left, p.top, p.right, p.bottom));
        return r.left >= 0 && r.top >= 0 && r.right <= view->viewport()->width() &&
               r.bottom <= view->viewport()->height();
    };
    EXPECT_TRUE(visible());
    // Thirteen steps lead from the first of the fourteen children to the last, with the box
    // checked after each.
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(visible()) << i;
    }
    EXPECT_GT(view->GetScrollPosition().x, 0);
    for (int i = 0; i < 13; ++i)
        QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_TRUE(visible());
}

}  // namespace
