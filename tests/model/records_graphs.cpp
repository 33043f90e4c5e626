// Hierarchy graph records and the geometry of the drawing objects.

#include "records_fixture.h"

namespace {

class GraphRecordTest : public DesignTest {};

// A graph lives in one subsystem's list, holds one use of its root class and counts towards the
// document's print total. The setters have to keep these in step.
TEST_F(GraphRecordTest, RootSubsystemAndTitleChanges)
{
    CClass* a = Class("A");
    CClass* b = Class("B");
    CSubsystem* s = Subsystem("S");
    CHDiagram* g = Graph(a, "Tree");
    // The count of 1 comes from the graph's root, since nothing else here refers to A.
    EXPECT_EQ(a->UseCount(), 1);
    EXPECT_TRUE(Top()->GetHierarchyGraphs().Contains(g));
    // A new graph is marked for printing from the start, so making it raises the total from 0 to
    // 1.
    EXPECT_EQ(doc.m_graphsToPrint, 1);

    // Building the design may leave the flag set, so it is cleared here. The check below then sees
    // just what the three setters do.
    doc.SetModifiedFlag(false);
    g->SetRootClass(a);
    g->SetTitle("Tree");
    g->SetSubsystem(Top());
    EXPECT_FALSE(doc.IsModified()) << "setting what is there changes nothing";

    // Changing the root gives back A's use and takes one of B, so the counts swap from 1 and 0 to
    // 0 and 1.
    g->SetRootClass(b);
    EXPECT_EQ(a->UseCount(), 0);
    EXPECT_EQ(b->UseCount(), 1);
    EXPECT_TRUE(doc.IsModified());

    s->SetExpanded(true);  // empty: refused
    g->SetSubsystem(s);
    EXPECT_FALSE(Top()->GetHierarchyGraphs().Contains(g));
    EXPECT_EQ(s->GetHierarchyGraphs().GetHead(), g);
    // S now holds g, so it is no longer empty and may expand. Moving g out empties it again, and
    // that has to collapse it.
    s->SetExpanded(true);
    g->SetSubsystem(Top());
    EXPECT_FALSE(s->IsExpanded());
}

TEST_F(GraphRecordTest, WindowsGoThroughTheHostAndDeletionCleansUp)
{
    CClass* a = Class("A");
    CHDiagram* g = Graph(a, "Tree");
    g->OpenWindow();
    EXPECT_EQ(host.shown, std::vector<std::string>{"graph:Tree"});
    // Closing without a view must not reach the host, because there is no window to name in the
    // request.
    g->CloseWindow();  // no view yet
    EXPECT_TRUE(host.closed.empty());

    // The host records the view by address, so the view has to outlive the deletion of its graph.
    CCountingView view;
    g->SetView(&view);
    // This takes the graph out of the print total before the deletion. Deleting it afterwards must
    // not subtract again, or the total would end at -1.
    g->SetPrint(false);
    EXPECT_EQ(doc.m_graphsToPrint, 0);
    doc.DeleteHierarchyGraph(g);
    EXPECT_EQ(host.closed, std::vector<CDocObserver*>{&view});
    EXPECT_TRUE(doc.GetHierarchyGraphs().IsEmpty());
    EXPECT_TRUE(Top()->GetHierarchyGraphs().IsEmpty());
    EXPECT_EQ(doc.m_graphsToPrint, 0);
    EXPECT_EQ(a->UseCount(), 0);
}

TEST(DrawGeometryTest, LineEndPointsArePulledInByThePen)
{
    // The expected points split the pen size between the two ends of an axis: the lower end moves
    // in by half rounded up, the higher end by half rounded down. A width of 3 over 0 to 50 gives
    // 0 + 2 = 2 and 50 - 1 = 49. With equal ends the start counts as the lower one, so 10 and 10
    // with pen 2 give 11 and 9.
    struct Row {
        CRect32 pos;
        int32_t pw, ph;
        CPoint32 start, end;
    };
    const Row rows[] = {
        // down and to the right (y up): one unit right of the left end, one above the lower end
        {{0, 100, 50, 0}, 1, 1, {1, 100}, {50, 1}},
        {{0, 0, 50, 100}, 1, 1, {1, 1}, {50, 100}},
        {{50, 0, 0, 100}, 1, 1, {50, 1}, {1, 100}},
        {{0, 100, 50, 0}, 3, 4, {2, 98}, {49, 2}},
        {{10, 10, 10, 10}, 2, 2, {11, 11}, {9, 9}},
    };
    for (const Row& row : rows) {
        CDrawRect line(row.pos);
        line.m_shape = CDrawRect::line;
        line.m_penWidthX = row.pw;
        line.m_penWidthY = row.ph;
        CPoint32 start, end;
        line.LineEndPoints(start, end);
        EXPECT_EQ(start, row.start) << row.pos.left << "," << row.pos.top << " pen " << row.pw;
        EXPECT_EQ(end, row.end) << row.pos.left << "," << row.pos.top << " pen " << row.pw;
    }
}

TEST(DrawGeometryTest, AbstractMarkIsAFifthOfTheBoxHeight)
{
    // The box is 800 high, so the mark measures 800 / 5 = 160 along both sides: down from -200 to
    // -360 and right from 100 to 260. The width of 1440 plays no part.
    CDrawClass box({100, -200, 1540, -1000}, nullptr);
    CPoint32 corners[3];
    box.AbstractMark(corners);
    EXPECT_EQ(corners[0], (CPoint32{100, -200}));
    EXPECT_EQ(corners[1], (CPoint32{100, -360}));
    EXPECT_EQ(corners[2], (CPoint32{260, -200}));
}

// The 1 x 1 rectangle the graph view tests at a point.
CRect32 At(int32_t x, int32_t y)
{
    // Here bottom is greater than top, the reverse of the shapes under test, so a hit depends on
    // Intersects accepting either order.
    return {x, y, x + 1, y + 1};
}

TEST(DrawGeometryTest, IntersectsByShape)
{
    // A hit needs a real overlap. At(100, 30) spans x from 100 to 101 and the shape ends at 100,
    // so they share an edge but no area.
    struct Row {
        int32_t shape;
        CRect32 probe;
        bool hit;
    };
    // Shapes over (0, 0)-(100, 60), given with top above bottom.
    const Row rows[] = {
        {CDrawRect::rectangle, At(0, 0), true},
        {CDrawRect::rectangle, At(50, 30), true},
        {CDrawRect::rectangle, At(100, 30), false},          // touches the edge only
        {CDrawRect::rectangle, {-10, -10, 200, 200}, true},  // covers it
        {CDrawRect::rectangle, At(-5, 30), false},
        {CDrawRect::ellipse, At(50, 30), true},
        {CDrawRect::ellipse, At(1, 1), false},  // inside the box, outside the ellipse
        {CDrawRect::ellipse, At(0, 29), true},  // the ellipse's left end
        {CDrawRect::ellipse, At(98, 58), false},
        {CDrawRect::ellipse, {60, 90, 30, -10}, true},  // any corner order
        {CDrawRect::roundRectangle, At(0, 0), false},   // the cut-off corner
        {CDrawRect::roundRectangle, At(1, 1), false},
        {CDrawRect::roundRectangle, At(2, 2), true},   // just inside the corner ellipse
        {CDrawRect::roundRectangle, At(4, 4), true},
        {CDrawRect::roundRectangle, At(0, 30), true},
        {CDrawRect::roundRectangle, At(99, 59), false},
        {CDrawRect::roundRectangle, At(50, 0), true},
        {CDrawRect::line, At(50, 30), false},
        {CDrawRect::line, {-10, -10, 200, 200}, false},
    };
    for (const Row& row : rows) {
        // Just the shape is set, so the round rectangle rows rest on the default roundness.
        // Changing that default can move the border between (1, 1), which misses, and (2, 2),
        // which hits.
        CDrawRect r({0, 60, 100, 0});
        r.m_shape = row.shape;
        EXPECT_EQ(r.Intersects(row.probe), row.hit)
            << "shape " << row.shape << " at " << row.probe.left << "," << row.probe.top;
    }
    // A class box reacts over its full rectangle, the corner at (0, 0) included.
    CDrawClass box({0, 60, 100, 0}, nullptr);
    EXPECT_TRUE(box.Intersects(At(0, 0)));
    EXPECT_FALSE(box.Intersects(At(100, 0)));
}

TEST(DrawGeometryTest, HugeShapesStayExact)
{
    // Width and height are 4294967295 here, which does not fit in int32_t, and their squares come
    // close to 2^64. The centre lies at -0.5, so the probe at the origin has to hit.
    CDrawRect e({INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN});
    e.m_shape = CDrawRect::ellipse;
    EXPECT_TRUE(e.Intersects(At(0, 0)));
    EXPECT_FALSE(e.Intersects(At(INT32_MIN, INT32_MIN)));
    e.m_shape = CDrawRect::roundRectangle;
    // With the largest roundness the corner arithmetic meets the same huge values, and the extreme
    // corner must still count as cut off.
    e.m_roundnessX = e.m_roundnessY = INT32_MAX;
    EXPECT_TRUE(e.Intersects(At(0, 0)));
    EXPECT_FALSE(e.Intersects(At(INT32_MIN, INT32_MIN)));
}

}  // namespace
