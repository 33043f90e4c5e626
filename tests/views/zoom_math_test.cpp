#include <gtest/gtest.h>

#include <vector>

#include "views/zoom_math.h"

using namespace ZoomMath;

namespace {

// The zoom commands as the graph view runs them: step, then limit.
std::vector<int> Steps(int zoom, int maxZoom, bool up, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        zoom = ClampZoom(up ? ZoomUpStep(zoom) : ZoomDownStep(zoom), maxZoom);
        out.push_back(zoom);
    }
    return out;
}

BarInput Bars(CSize client, CSize total, bool hShown = false, bool vShown = false)
{
    BarInput in;
    in.client = client;
    in.hShown = hShown;
    in.vShown = vShown;
    in.vBarWidth = 16;
    in.hBarHeight = 16;
    in.totalDev = total;
    in.pagePercent = 25;
    in.linePercent = 5;
    return in;
}

}  // namespace

TEST(ZoomMath, ZoomUpAndDownWalkTheSteps)
{
    EXPECT_EQ(Steps(100, 1000, true, 8), (std::vector<int>{141, 199, 281, 397, 562, 795, 1000, 1000}));
    EXPECT_EQ(Steps(100, 1000, false, 8), (std::vector<int>{71, 50, 35, 25, 18, 13, 10, 10}));
    // A large picture stops the steps at its own limit.
    EXPECT_EQ(Steps(100, 300, true, 4), (std::vector<int>{141, 199, 281, 300}));
}

TEST(ZoomMath, MaxZoomKeepsThePictureUnder32000Pixels)
{
    struct Case { CSize extent100; int expected; };
    const Case cases[] = {
        {{1920, 800}, 1000},        // 20 inches at 96 ppi: 1667, limited to 1000
        {{1920, -800}, 1000},
        {{6400, 100}, 500},
        {{100, -6400}, 500},        // the height counts whatever its sign
        {{960, -9600}, 333},        // 333.3 rounds down
        {{0, 0}, 1000},             // no picture yet
        {{640000, 10}, 10},         // never below the smallest zoom
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaxZoom(c.extent100), c.expected) << c.extent100.cx << "x" << c.extent100.cy;
    // The zoomed picture then fits the limit.
    EXPECT_LE(TotalDev({14400, 1440}, {960, -9600}, MaxZoom({960, -9600})).cy, kMaxPixels);
}

TEST(ZoomMath, TotalDevScalesTheExtentAsTheMapping)
{
    // A card 6 inches by 4 in twips on a 96 ppi screen, y up.
    EXPECT_EQ(TotalDev({8640, 5760}, {576, -384}, 100), CSize(576, 384));
    EXPECT_EQ(TotalDev({8640, 5760}, {576, -384}, 141), CSize(812, 541));
    EXPECT_EQ(TotalDev({8640, 5760}, {576, -384}, 10), CSize(58, 38));
    EXPECT_EQ(TotalDev({0, 0}, {0, 0}, 200), CSize(0, 0));
}

TEST(ZoomMath, FitZoomIsOnePercentUnderTheFit)
{
    // Picture 2000 x 1000 pixels at 100 %, logical twice that.
    const CSize log(4000, 2000), ext(2000, -1000);
    EXPECT_EQ(FitZoom({1000, 800}, log, ext, 1000, 100), 49);     // width decides: 50 - 1
    EXPECT_EQ(FitZoom({1800, 300}, log, ext, 1000, 100), 29);     // height decides
    EXPECT_EQ(FitZoom({20, 20}, log, ext, 1000, 100), 10);        // tiny window
    EXPECT_EQ(FitZoom({0, 0}, log, ext, 1000, 100), 10);
    // A small picture in a large window: the limit, less one.
    EXPECT_EQ(FitZoom({4000, 4000}, {200, 200}, {100, 100}, 1000, 100), 999);
    EXPECT_EQ(FitZoom({4000, 4000}, {200, 200}, {100, 100}, 250, 100), 249);
    // Nothing to fit: the zoom stays.
    EXPECT_EQ(FitZoom({500, 500}, {0, 0}, {0, 0}, 1000, 141), 141);
}

TEST(ZoomMath, BarsAppearOnlyWhereThePictureOverflows)
{
    struct Case {
        const char* what;
        CSize client, total;
        bool h, v;
        CSize range;
    };
    const Case cases[] = {
        {"fits", {500, 400}, {500, 400}, false, false, {0, 0}},
        {"too wide", {500, 400}, {800, 300}, true, false, {300, 0}},
        {"too high", {500, 400}, {300, 900}, false, true, {0, 500}},
        {"both", {500, 400}, {800, 900}, true, true, {316, 516}},
        // The horizontal bar takes height, so the vertical one is needed too.
        {"wide, then high", {500, 400}, {800, 390}, true, true, {316, 6}},
        // The vertical bar takes width, so the horizontal one is needed too.
        {"high, then wide", {500, 400}, {490, 900}, true, true, {6, 516}},
        {"high, still fits across", {500, 400}, {480, 900}, false, true, {0, 500}},
    };
    for (const Case& c : cases) {
        const BarLayout out = DecideBars(Bars(c.client, c.total));
        EXPECT_FALSE(out.tooSmall) << c.what;
        EXPECT_EQ(out.hBar, c.h) << c.what;
        EXPECT_EQ(out.vBar, c.v) << c.what;
        EXPECT_EQ(out.range, c.range) << c.what;
    }
}

TEST(ZoomMath, BarsCountTheSizeOfTheBarsShownNow)
{
    // The same window with both bars shown offers 516 x 416: now it all fits.
    const BarLayout out = DecideBars(Bars({500, 400}, {510, 410}, true, true));
    EXPECT_FALSE(out.hBar);
    EXPECT_FALSE(out.vBar);
    EXPECT_EQ(out.available, CSize(516, 416));
    EXPECT_EQ(out.pageDev, CSize(129, 104));
    EXPECT_EQ(out.lineDev, CSize(26, 21));
}

TEST(ZoomMath, AWindowNoLargerThanABarShowsNoBars)
{
    for (CSize client : {CSize(16, 400), CSize(10, 400), CSize(400, 16), CSize(0, 0)}) {
        const BarLayout out = DecideBars(Bars(client, {5000, 5000}));
        EXPECT_TRUE(out.tooSmall) << client.cx << "x" << client.cy;
        EXPECT_FALSE(out.hBar || out.vBar);
    }
    EXPECT_FALSE(DecideBars(Bars({17, 17}, {5000, 5000})).tooSmall);
}

TEST(ZoomMath, BarsClampThePosition)
{
    BarInput in = Bars({500, 400}, {800, 300});
    in.position = {1000, 50};
    const BarLayout out = DecideBars(in);
    EXPECT_EQ(out.position, CPoint(300, 0));    // no vertical bar: 0
    in.position = {-5, 0};
    EXPECT_EQ(DecideBars(in).position, CPoint(0, 0));
}

TEST(ZoomMath, AnchorScrollKeepsThePointInPlace)
{
    const CSize log(10000, 10000), client(400, 300);
    const CSize dev100(1000, 1000), dev200(2000, 2000);
    const CSize range200(dev200.cx - client.cx, dev200.cy - client.cy);
    struct Case { int anchor; CPoint pos100, pos200; };
    const Case cases[] = {
        {1, {100, 200}, {200, 400}},
        {2, {100, 200}, {200, 700}},            // the bottom row: 500 at 100 %, 1000 at 200 %
        {3, {100, 200}, {400, 550}},            // the centre: (300, 350) -> (600, 700)
        {1, {600, 700}, {1200, 1400}},
        {1, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const CPoint offset = AnchorOffset(c.anchor, c.pos100, client, true, true, log, dev100);
        EXPECT_EQ(AnchorPosition(c.anchor, offset, client, log, dev200, range200), c.pos200) << c.anchor;
    }
    // Zooming out: the wanted position lies beyond the range and is clamped.
    const CPoint offset = AnchorOffset(1, {1600, 1700}, client, true, true, log, dev200);
    EXPECT_EQ(AnchorPosition(1, offset, client, log, dev100, {600, 700}), CPoint(600, 700));
}

TEST(ZoomMath, AnchorOnAnAxisWithoutABarComesFromThePicture)
{
    const CSize log(1000, 1000), client(400, 300), dev(200, 200);
    EXPECT_EQ(AnchorOffset(1, {0, 0}, client, false, false, log, dev), CPoint(0, 0));
    EXPECT_EQ(AnchorOffset(2, {0, 0}, client, false, false, log, dev), CPoint(0, 1000));   // last row
    EXPECT_EQ(AnchorOffset(3, {0, 0}, client, false, false, log, dev), CPoint(500, 500));  // middle
}

TEST(ZoomMath, ScrollTable)
{
    enum { LINEUP, LINEDOWN, PAGEUP, PAGEDOWN, THUMBTRACK, TOP, BOTTOM, ENDSCROLL };
    struct Case { int code, position, thumb, expected; };
    const Case cases[] = {
        {LINEUP, 100, 0, 90},   {LINEDOWN, 100, 0, 110}, {PAGEUP, 100, 0, 50}, {PAGEDOWN, 100, 0, 150},
        {THUMBTRACK, 100, 77, 77}, {TOP, 100, 0, 0},     {BOTTOM, 100, 0, 300}, {ENDSCROLL, 100, 0, 100},
        {LINEUP, 5, 0, 0},      {PAGEDOWN, 280, 0, 300}, {THUMBTRACK, 0, 999, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollStep(c.code, c.position, 10, 50, c.thumb, 300), c.expected) << c.code << " at " << c.position;
    EXPECT_EQ(ScrollStep(BOTTOM, 0, 10, 50, 0, 0), 0);
}
