/*
 * Checks CZoomView as a live Qt widget through CPictureView, a picture of fixed size whose draw
 * calls are counted. The mapping is read by letting OnPrepareDC set up a CRecordingDC and
 * converting points with it, so most cases need no painting. The other cases compare scroll bar
 * policies, ranges and positions after zooming, resizing or scrolling. Tests that read the bars
 * show the view first, and their steps build on the zoom and position left by the steps before.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "platform/dc.h"
#include "views/zoom_view.h"

namespace {

// A picture of 20 x 10 inches in twips, y up, 96 pixels per inch.
class CPictureView : public CZoomView {
public:
    CPictureView()
    {
        resize(400, 300);
        // 28800 twips / 1440 = 20 inches, times 96 gives 1920 pixels; the bottom is negative
        // because y grows upwards.
        SetScrollSizes({1920, 960}, CRect(0, 0, 28800, -14400));
    }
    int draws = 0;

protected:
    void OnDraw(CDC* pDC) override
    {
        ++draws;
        pDC->Rectangle(0, 0, 28800, -14400);
    }
};

// Maps client pixel (0, 0) back through the view's own mapping, which gives the logical point that
// zooming should hold still.
CPoint LogicalTopLeft(CZoomView& view)
{
    CRecordingDC dc;
    view.OnPrepareDC(&dc, false);
    return dc.DPtoLP(CPoint(0, 0));
}

}  // namespace

TEST(ZoomView, MappingFollowsZoomAndScroll)
{
    CPictureView view;
    EXPECT_EQ(view.GetMaxZoom(), 1000);         // 1667 limited to 1000
    EXPECT_EQ(view.GetTotalSize(), CSize(1920, 960));
    CRecordingDC dc;
    view.OnPrepareDC(&dc, false);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.LPtoDP(CPoint(1440, -1440)), CPoint(96, 96));

    view.SetZoom(200);
    view.ScrollToPosition({100, 50});
    CRecordingDC zoomed;
    view.OnPrepareDC(&zoomed, false);
    // An inch is 192 pixels at 200 %, and the scroll position is subtracted from it.
    // ClientToLogical must undo exactly this, so (92, 142) leads back to the same point.
    EXPECT_EQ(zoomed.LPtoDP(CPoint(1440, -1440)), CPoint(192 - 100, 192 - 50));
    EXPECT_EQ(view.ClientToLogical({92, 142}), CPoint(1440, -1440));

    // On paper only the viewport origin is the view's.
    CRecordingDC paper(600, 600, {5100, 6600}, true);
    // A nonzero origin to start from, so that the reset to (0, 0) can be seen.
    paper.SetViewportOrg(7, 7);
    view.OnPrepareDC(&paper, true);
    EXPECT_EQ(paper.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(paper.GetMapMode(), MM_TEXT);
}

TEST(ZoomView, BarsFollowTheDecisions)
{
    CPictureView view;
    view.show();
    ASSERT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    ASSERT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const CSize client = view.GetClientSize();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 1920 - client.cx);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 960 - client.cy);
    EXPECT_EQ(view.horizontalScrollBar()->singleStep(), view.GetLineStep().cx);

    view.SetZoom(10);   // 192 x 96 fits
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(view.GetClientSize(), CSize(400, 300));

    // A window narrower than a bar shows none, however large the picture.
    view.SetZoom(500);
    view.resize(view.verticalScrollBar()->sizeHint().width(), 300);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(ZoomView, SetZoomKeepsTheTopLeftPoint)
{
    CPictureView view;
    view.show();
    view.ScrollToPosition({300, 200});
    const CPoint before = LogicalTopLeft(view);
    // SetZoom returns the zoom that was in force before the call, here and below.
    EXPECT_EQ(view.SetZoom(200), 100);
    const CPoint after = LogicalTopLeft(view);
    EXPECT_NEAR(after.x, before.x, 15);         // within one pixel at 200 %
    EXPECT_NEAR(after.y, before.y, 15);
    EXPECT_EQ(view.SetZoom(200), 200);          // unchanged: nothing moves
    EXPECT_EQ(LogicalTopLeft(view), after);

    // Zooming out far the range no longer allows it: clamped to the range.
    view.ScrollToPosition({3000, 1600});
    // Position 3000 at 200 % would become 750 at 50 %, but the picture is then only 960 pixels
    // wide with almost 400 of them in view, so the bar's maximum wins.
    view.SetZoom(50);
    EXPECT_EQ(view.GetScrollPosition().x, view.horizontalScrollBar()->maximum());
    EXPECT_LE(view.GetZoom(), view.GetMaxZoom());
    EXPECT_EQ(view.SetZoom(5000), 50);
    EXPECT_EQ(view.GetZoom(), 1000);
    view.SetZoom(1);
    EXPECT_EQ(view.GetZoom(), 10);
}

TEST(ZoomView, ZoomToWindowAndTheScrollTable)
{
    CPictureView view;
    view.show();
    view.ZoomToWindow();
    // 400 / 1920 = 20.8 %, 300 / 960 = 31.2 %: the width decides, one less.
    EXPECT_EQ(view.GetZoom(), 19);
    // At 19 % the picture is about 365 pixels wide and fits in 400.
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    view.resize(30, 30);
    view.ZoomToWindow();
    // 30 / 1920 is under 2 %, so the lower limit of 10 applies.
    EXPECT_EQ(view.GetZoom(), 10);

    view.resize(400, 300);
    view.SetZoom(100);
    view.OnScroll(Qt::Vertical, CZoomView::SB_PAGEDOWN);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, view.GetPageStep().cy));
    view.OnScroll(Qt::Vertical, CZoomView::SB_BOTTOM);
    EXPECT_EQ(view.GetScrollPosition().y, view.verticalScrollBar()->maximum());
    view.OnScroll(Qt::Horizontal, CZoomView::SB_THUMBTRACK, 123);
    EXPECT_EQ(view.GetScrollPosition().x, 123);
    view.OnScroll(Qt::Horizontal, CZoomView::SB_TOP);
    EXPECT_EQ(view.GetScrollPosition().x, 0);
}

TEST(ZoomView, PaintsThroughOnDraw)
{
    CPictureView view;
    view.show();
    // Grabbing renders the widget at once, without waiting for the event loop. Showing may have
    // painted too, hence at least one draw.
    view.grab();
    EXPECT_GE(view.draws, 1);
}
