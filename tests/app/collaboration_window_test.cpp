// The collaboration graph window in the program: its toolbar follows the
// picture as layouts come and go, without waiting for the user to act.

#include <QAction>
#include <QToolBar>

#include "app/collaboration_frame.h"
#include "app_fixture.h"
#include "common/model_builder.h"
#include "platform/command_ids.h"
#include "platform/profile.h"
#include "views/collab/collaboration_view.h"

// Builds a design whose graph around A has a picture at depth 1 and none at depth 2, then moves
// the view from 2 to 1 and back. After each step the two zoom buttons must be enabled exactly when
// the picture is not empty, though the test never asks for a UI update.
TEST_F(AppTest, TheCollaborationWindowsToolbarFollowsItsPicture)
{
    Start();
    CTavDoc& doc = ActiveDoc()->GetDoc();
    CModelBuilder make(doc);
    // Two classes at depth 1; the hub's many clients too at depth 2.
    CClass *a = make.Class("A"), *hub = make.Class("Hub");
    make.Collaboration(make.Responsibility(a, "uses the hub"), hub, nullptr);
    // The bound is inclusive, so this adds one class more than the limit and depth 2 is over it
    // whatever else is counted.
    for (size_t i = 0; i <= kMaxCollaborationClasses; ++i)
        make.Collaboration(make.Responsibility(make.Class("C" + std::to_string(i)), "uses the hub"), hub, nullptr);
    doc.UpdateAllViews(nullptr);
    // Stored before the window opens, so that it starts at the depth without a picture.
    CProfile().WriteProfileInt(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"), 2);
    ASSERT_TRUE(OpenCollaborationGraph(doc, a));
    auto* frame = qobject_cast<CCollaborationGraphFrame*>(Frame().ActiveChild());
    ASSERT_NE(frame, nullptr);
    CCollaborationView& view = *frame->GetView();
    QList<QAction*> buttons;
    for (QAction* action : Frame().ToolBar()->actions())
        if (const unsigned id = CCommandRouter::ActionId(action); id == ID_ZOOM_UP || id == ID_ZOOM_TO_WINDOW)
            buttons << action;
    // Without this count the loops below would pass on an empty list.
    ASSERT_EQ(buttons.size(), 2);

    ASSERT_TRUE(view.Picture().IsEmpty());
    for (QAction* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
    view.SetDepth(1);
    view.WaitForLayout();
    ASSERT_FALSE(view.Picture().IsEmpty());
    for (QAction* b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->toolTip().toStdString();
    // No wait here: the buttons must already be off when the call returns.
    view.SetDepth(2);
    for (QAction* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->toolTip().toStdString();
    CProfile().RemoveKey(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"));
}
