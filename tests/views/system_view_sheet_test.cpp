// The tree pane's edit commands open the class sheet on the page each names.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <memory>

#include "platform/command_ids.h"
#include "platform/property_sheet.h"
#include "platform/ui_script.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"
#include "views_fixture.h"

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SystemViewSheet : public DesignFixture {};

TEST_F(SystemViewSheet, EditCommandsOpenTheClassSheetOnTheirPage)
{
    CClass* c = Class("Account");
    auto view = std::make_unique<CSystemView>(doc, nullptr);
    view->resize(300, 400);
    view->show();
    // Declared after the view, so it is destroyed before the view it refers to.
    CTestRoute route(view->CommandTarget());
    view->SelectLine(0);
    ASSERT_EQ(view->GetTree().GetRecord(0), c);

    const std::pair<unsigned, QString> commands[] = {{ID_EDIT_EDIT, QStringLiteral("Class")},
                                                     {ID_EDIT_SUPERCLASSES, QStringLiteral("Superclasses")},
                                                     {ID_EDIT_CONTRACTS, QStringLiteral("Contracts")},
                                                     {ID_EDIT_RESPONSIBILITIES, QStringLiteral("Responsibilities")}};
    // Each round has its own script, so its captions and errors belong to one command only.
    for (const auto& [id, tab] : commands) {
        CUiScript script;
        QString shown;
        script.HandleSheet([&](CPropertySheet& s) {
            // The page is read while the sheet is open; Cancel then closes it and leaves the class
            // as it was for the next round.
            shown = s.TabWidget()->tabText(s.GetActiveIndex());
            s.PressButton(IDCANCEL);
        });
        EXPECT_TRUE(route.Send(id)) << id;
        EXPECT_EQ(shown, tab) << id;
        // The caption is the same for all four commands; only the active page differs.
        EXPECT_EQ(script.DialogCaptions(), QStringList{QStringLiteral("Class")}) << id;
        EXPECT_TRUE(script.Errors().isEmpty()) << id;
    }
}

}  // namespace
