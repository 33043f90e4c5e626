#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/command_router.h"

namespace {

// A route of five targets as the app builds it: view, document, child
// frame, main frame, application.
struct RouteFixture : ::testing::Test {
    CCmdTarget view, doc, child, main, app;
    CCommandRouter router;

    RouteFixture()
    {
        router.SetRoute([this] { return std::vector<CCmdTarget*>{&view, &doc, &child, &main, &app}; });
    }
    CCmdTarget* Target(int i) { return std::array<CCmdTarget*, 5>{&view, &doc, &child, &main, &app}[size_t(i)]; }
};

TEST_F(RouteFixture, FirstTargetOnTheRouteWinsAndUnhandledIsDisabled)
{
    // id, the targets (by position) that handle it, the one expected to run.
    struct Case {
        unsigned id;
        std::vector<int> handlers;
        int expected;   // -1: nobody, disabled
    };
    const std::vector<Case> cases = {
        {ID_EDIT_EDIT, {0, 1}, 0},
        {ID_CREATE_CLASS, {1, 4}, 1},
        {ID_VIEW_BROWSER, {3}, 3},
        {ID_APP_ABOUT, {4}, 4},
        {ID_EDIT_UNDO, {}, -1},
        {ID_EDIT_PASTE, {}, -1},
    };
    for (const Case& c : cases) {
        int ran = -1;
        for (int t : c.handlers)
            Target(t)->OnCommand(c.id, [&ran, t] { ran = t; });
        CCmdUI ui = router.QueryState(c.id);
        EXPECT_EQ(ui.IsEnabled(), c.expected >= 0) << c.id;
        EXPECT_EQ(router.SendCommand(c.id), c.expected >= 0) << c.id;
        EXPECT_EQ(ran, c.expected) << c.id;
    }
}

TEST_F(RouteFixture, UpdateHandlerDecidesAndCanDisableOrPassOn)
{
    bool ran = false;
    doc.OnCommand(ID_EDIT_DELETE, [&] { ran = true; });
    // The view has an update handler only: it disables, so the document's
    // handler must not run either.
    view.OnUpdateCommand(ID_EDIT_DELETE, [](CCmdUI& ui) { ui.Enable(false); });
    EXPECT_FALSE(router.QueryState(ID_EDIT_DELETE).IsEnabled());
    EXPECT_FALSE(router.SendCommand(ID_EDIT_DELETE));
    EXPECT_FALSE(ran);

    // Passing on lets the next target's state and handler count.
    view.OnUpdateCommand(ID_EDIT_DELETE, [](CCmdUI& ui) { ui.ContinueRouting(); });
    EXPECT_TRUE(router.QueryState(ID_EDIT_DELETE).IsEnabled());
    EXPECT_TRUE(router.SendCommand(ID_EDIT_DELETE));
    EXPECT_TRUE(ran);

    // Check marks and texts come back as set.
    doc.OnUpdateCommandRange(ID_OPTIONS_CARD_SIZE_3X5, ID_OPTIONS_CARD_SIZE_HALF_PAGE,
                             [](CCmdUI& ui) { ui.SetCheck(ui.m_nID == ID_OPTIONS_CARD_SIZE_4X6); });
    EXPECT_EQ(router.QueryState(ID_OPTIONS_CARD_SIZE_4X6).GetCheck(), 1);
    EXPECT_EQ(router.QueryState(ID_OPTIONS_CARD_SIZE_5X7).GetCheck(), 0);
    EXPECT_TRUE(router.QueryState(ID_OPTIONS_CARD_SIZE_5X7).IsEnabled());
    main.OnUpdateCommand(ID_INDICATOR_SIZE, [](CCmdUI& ui) { ui.SetText("4X6"); });
    EXPECT_EQ(router.QueryState(ID_INDICATOR_SIZE).GetText(), "4X6");
}

TEST_F(RouteFixture, LaterUpdateHandlerDecidesOverEarlierCommandHandler)
{
    // The view prints; the document says when printing is possible.
    int printed = 0;
    bool possible = false;
    view.OnCommand(ID_FILE_PRINT, [&] { ++printed; });
    doc.OnUpdateCommand(ID_FILE_PRINT, [&](CCmdUI& ui) { ui.Enable(possible); });
    EXPECT_FALSE(router.QueryState(ID_FILE_PRINT).IsEnabled());
    EXPECT_FALSE(router.SendCommand(ID_FILE_PRINT));
    EXPECT_EQ(printed, 0);
    possible = true;
    EXPECT_TRUE(router.QueryState(ID_FILE_PRINT).IsEnabled());
    EXPECT_TRUE(router.SendCommand(ID_FILE_PRINT));
    EXPECT_EQ(printed, 1);

    // Of two update handlers the earlier decides, and its check comes back.
    main.OnUpdateCommand(ID_FILE_PRINT, [](CCmdUI& ui) {
        ui.Enable(false);
        ui.SetCheck(0);
    });
    child.OnUpdateCommand(ID_FILE_PRINT, [](CCmdUI& ui) { ui.SetCheck(1); });
    doc.OnUpdateCommand(ID_FILE_PRINT, [](CCmdUI& ui) { ui.ContinueRouting(); });
    EXPECT_TRUE(router.QueryState(ID_FILE_PRINT).IsEnabled());
    EXPECT_EQ(router.QueryState(ID_FILE_PRINT).GetCheck(), 1);

    // A handler late on the route still enables a command nobody updates.
    app.OnCommand(ID_FILE_PRINT_SETUP, [] {});
    EXPECT_TRUE(router.QueryState(ID_FILE_PRINT_SETUP).IsEnabled());
}

TEST_F(RouteFixture, DecliningHandlerPassesTheCommandOn)
{
    int ran = -1;
    bool viewTakes = false;
    view.OnCommandOrPass(ID_CREATE_RESPONSIBILITY, [&] {
        if (!viewTakes)
            return false;
        ran = 0;
        return true;
    });
    doc.OnCommand(ID_CREATE_RESPONSIBILITY, [&] { ran = 1; });
    EXPECT_TRUE(router.SendCommand(ID_CREATE_RESPONSIBILITY));
    EXPECT_EQ(ran, 1);
    viewTakes = true;
    EXPECT_TRUE(router.SendCommand(ID_CREATE_RESPONSIBILITY));
    EXPECT_EQ(ran, 0);

    // Ranges hand the id to the handler (context-menu entries i = id - base).
    unsigned got = 0;
    view.OnCommandRange(ID_VIEW_SUPERCLASS_FIRST, ID_VIEW_SUPERCLASS_LAST, [&](unsigned id) { got = id; });
    EXPECT_TRUE(router.SendCommand(ID_VIEW_SUPERCLASS_FIRST + 3));
    EXPECT_EQ(got, ID_VIEW_SUPERCLASS_FIRST + 3);

    // Control notifications go the same way, without an update check.
    bool changed = false;
    doc.OnNotify(ID_CARD_FACE_COMBO, CBN_SELCHANGE, [&] { changed = true; });
    EXPECT_TRUE(router.SendNotify(ID_CARD_FACE_COMBO, CBN_SELCHANGE));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(router.SendNotify(ID_CARD_FACE_COMBO, CBN_CLOSEUP));
}

TEST_F(RouteFixture, BoundActionsAndButtonsFollowTheRoute)
{
    bool checked = false;
    int runs = 0;
    main.OnCommand(ID_VIEW_TOOLBAR, [&] {
        checked = !checked;
        ++runs;
    });
    main.OnUpdateCommand(ID_VIEW_TOOLBAR, [&](CCmdUI& ui) { ui.SetCheck(checked); });

    QMenu menu;
    QAction* toolbar = menu.addAction("&Toolbar");
    QAction* undo = menu.addAction("&Undo\tCtrl+Z");
    router.Bind(toolbar, ID_VIEW_TOOLBAR);
    router.Bind(undo, ID_EDIT_UNDO);
    QPushButton button("New");
    router.Bind(&button, ID_FILE_NEW);

    router.UpdateCommandUI();
    EXPECT_TRUE(toolbar->isEnabled());
    EXPECT_FALSE(toolbar->isChecked());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(button.isEnabled());

    toolbar->trigger();   // sends the id; state is refreshed afterwards
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(toolbar->isChecked());

    // Once a handler appears the button comes alive on the next pass.
    bool created = false;
    app.OnCommand(ID_FILE_NEW, [&] { created = true; });
    router.UpdateCommandUI();
    EXPECT_TRUE(button.isEnabled());
    button.click();
    EXPECT_TRUE(created);

    // A tagged action is only updated by UpdateMenu (its caller sends the
    // chosen id), and bound once its watched menu is about to show.
    QAction* about = menu.addAction("&About Tav Tool...");
    CCommandRouter::SetActionId(about, ID_APP_ABOUT);
    int aboutRuns = 0;
    app.OnCommand(ID_APP_ABOUT, [&] { ++aboutRuns; });
    about->setEnabled(false);
    router.UpdateMenu(&menu);
    EXPECT_TRUE(about->isEnabled());
    about->trigger();
    EXPECT_EQ(aboutRuns, 0);
    router.WatchMenu(&menu);
    emit menu.aboutToShow();
    about->trigger();
    EXPECT_EQ(aboutRuns, 1);

    // A binding ends with its item.
    delete undo;
    router.UpdateCommandUI();
}

TEST_F(RouteFixture, RouteIsAskedAfreshForEveryCommand)
{
    CCmdTarget other;
    CCmdTarget* active = &view;
    router.SetRoute([&] { return std::vector<CCmdTarget*>{active, nullptr, &app}; });
    int ran = 0;
    other.OnCommand(ID_EDIT_EDIT, [&] { ran = 2; });
    view.OnCommand(ID_EDIT_EDIT, [&] { ran = 1; });
    router.SendCommand(ID_EDIT_EDIT);
    EXPECT_EQ(ran, 1);
    active = &other;
    router.SendCommand(ID_EDIT_EDIT);
    EXPECT_EQ(ran, 2);
}

}  // namespace
