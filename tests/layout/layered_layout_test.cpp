/*
 * Checks the geometry LayOut gives for small requests of boxes, arrows and frames. Most requests
 * start as a chain and get frames or further arrows before the call. Centres, arrow lines and
 * frames in the result have the same indexes as in the request, and y grows downwards. Tolerances
 * leave room for small shifts, so the checks hold order, containment and spacing rather than exact
 * places.
 */
#include "layout/layered_layout.h"

#include <gtest/gtest.h>

using namespace layered;

namespace {

// Makes n boxes of 1440 by 360 with an arrow from each to the next. The test i + 1 < n also holds
// off n = 0, where n - 1 would wrap round.
Request Chain(size_t n, Direction d)
{
    Request r;
    r.direction = d;
    r.boxGap = 360;
    r.layerGap = 720;
    for (size_t i = 0; i < n; ++i)
        r.boxes.push_back({1440, 360});
    for (size_t i = 0; i + 1 < n; ++i)
        r.arrows.push_back({i, i + 1, true});
    return r;
}

// Tests the point alone: a centre on the edge is outside, and the box round it may still stick
// out.
bool Inside(const Result::Rect& f, const Point& c) { return c.x > f.left && c.x < f.right && c.y > f.top && c.y < f.bottom; }

}  // namespace

TEST(LayeredLayout, ChainGoesDownOrRightAndArrowsRunFromTailToHead)
{
    for (Direction d : {Direction::down, Direction::right}) {
        const Result r = LayOut(Chain(3, d));
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(r.centres.size(), 3u);
        for (size_t i = 0; i + 1 < 3; ++i) {
            if (d == Direction::down)
                EXPECT_LT(r.centres[i].y, r.centres[i + 1].y);
            else
                EXPECT_LT(r.centres[i].x, r.centres[i + 1].x);
            const auto& line = r.arrows[i];
            ASSERT_GE(line.size(), 2u);
            // Starts at the tail box's edge and ends at the head's front side.
            const Point head = r.centres[i + 1];
            // Half the box's height is 180 and half its width 720, so the line should end there
            // before the head's centre, give or take 30.
            if (d == Direction::down)
                EXPECT_NEAR(line.back().y, head.y - 180, 30);
            else
                EXPECT_NEAR(line.back().x, head.x - 720, 30);
        }
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
    }
}

TEST(LayeredLayout, NestedFramesHoldTheirBoxesAndEachOther)
{
    Request r = Chain(4, Direction::down);
    r.frameMargin = 100;
    // The first number is the frame around this one, -1 for none: each frame here lies in the one
    // before. Boxes 1 to 3 each go one frame deeper, and box 0 stays outside.
    r.frames = {{-1, 800, 200}, {0, 800, 200}, {1, 800, 200}};
    r.boxes[1].frame = 0;
    r.boxes[2].frame = 1;
    r.boxes[3].frame = 2;
    const Result out = LayOut(r);
    ASSERT_TRUE(out.ok) << out.error;
    ASSERT_EQ(out.frames.size(), 3u);
    EXPECT_FALSE(Inside(out.frames[0], out.centres[0]));
    for (size_t b = 1; b < 4; ++b)
        EXPECT_TRUE(Inside(out.frames[0], out.centres[b])) << b;
    EXPECT_TRUE(Inside(out.frames[1], out.centres[3]));
    EXPECT_FALSE(Inside(out.frames[2], out.centres[2]));
    EXPECT_GT(out.frames[1].left, out.frames[0].left - 1);
    EXPECT_LT(out.frames[2].right, out.frames[1].right + 1);
}

TEST(LayeredLayout, LoopsAndEmptyRequestsNeedNoRoute)
{
    Request r = Chain(1, Direction::down);
    r.arrows.push_back({0, 0, false});
    r.arrows.push_back({0, 7, false});  // no such box
    const Result out = LayOut(r);
    ASSERT_TRUE(out.ok);
    // An arrow without a route keeps its place as an empty line, so the indexes still match the
    // request.
    ASSERT_EQ(out.arrows.size(), 2u);
    EXPECT_TRUE(out.arrows[0].empty());
    EXPECT_TRUE(out.arrows[1].empty());
    EXPECT_TRUE(LayOut(Request{}).ok);
}

TEST(LayeredLayout, TheSameRequestGivesTheSameDrawing)
{
    Request r = Chain(6, Direction::down);
    r.arrows.push_back({0, 3, false});
    // This arrow runs back from 5 to 1 and closes a cycle, so the repeat covers that case as well.
    r.arrows.push_back({5, 1, true});
    const Result a = LayOut(r), b = LayOut(r);
    ASSERT_TRUE(a.ok && b.ok);
    for (size_t i = 0; i < a.centres.size(); ++i) {
        EXPECT_DOUBLE_EQ(a.centres[i].x, b.centres[i].x);
        EXPECT_DOUBLE_EQ(a.centres[i].y, b.centres[i].y);
    }
}

TEST(LayeredLayout, AFrameKeepsRoomForItsNameAtItsTopAndIsAsWideAsIt)
{
    // One narrow box in a frame whose name is wider than it.
    for (Direction d : {Direction::down, Direction::right}) {
        Request r;
        r.direction = d;
        r.frameMargin = 100;
        r.boxes = {{720, 360, 0}, {720, 360, -1}};
        r.arrows = {{1, 0, true}};
        r.frames = {{-1, 3000, 300}};
        const Result out = LayOut(r);
        ASSERT_TRUE(out.ok) << out.error;
        const Result::Rect& f = out.frames[0];
        const Point c = out.centres[0];
        const char* way = d == Direction::down ? "down" : "right";
        // The name is 3000 wide with a margin of 100 on each side; less the tolerance of 20, the
        // frame must be at least 3180 wide, though its box is only 720.
        EXPECT_GE(f.right - f.left, 3000 + 2 * 100 - 20) << way;
        // The name's room above the box, the margin alone below it.
        EXPECT_GE(c.y - 180 - f.top, 300 + 100 - 20) << way;
        // From the box's lower edge, 180 below its centre, to the frame's should be the margin of
        // 100, within 40.
        EXPECT_NEAR(f.bottom - (c.y + 180), 100, 40) << way;
    }
}
