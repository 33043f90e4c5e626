// The hierarchy graph's layout as plain code: extents and every object's
// coordinates, multiple inheritance, the size limit in both directions and
// designs whose extent would be too costly to measure naively.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/graphs.h"
#include "views/graph/graph_picture.h"
#include "views_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class GraphLayoutTest : public DesignFixture {
protected:
    CGraphPicture picture;

    CClass* Sub(const std::string& name, std::initializer_list<CClass*> parents)
    {
        CClass* c = Class(name);
        for (CClass* p : parents)
            c->AddSuperclass(p);
        return c;
    }

    // A chain of `levels` classes, each the only subclass of the one before.
    CClass* Chain(int levels)
    {
        CClass* root = Class("L0");
        CClass* last = root;
        for (int i = 1; i < levels; ++i)
            last = Sub("L" + std::to_string(i), {last});
        return root;
    }

    static std::string Describe(const CDrawObject& o)
    {
        const CRect32& p = o.m_position;
        const std::string where = std::to_string(p.left) + "," + std::to_string(p.top) + "," +
                                  std::to_string(p.right) + "," + std::to_string(p.bottom);
        if (o.Kind() == RecordKind::DrawClass)
            return static_cast<const CDrawClass&>(o).m_class->GetName() + " " + where;
        EXPECT_EQ(static_cast<const CDrawRect&>(o).m_shape, CDrawRect::line);
        return "line " + where;
    }
    Strings Objects() const
    {
        Strings out;
        for (const auto& o : picture.Objects())
            out.push_back(Describe(*o));
        return out;
    }
};

TEST_F(GraphLayoutTest, LeafRootIsOneCentredBox)
{
    CClass* root = Class("Account");
    EXPECT_EQ(picture.Layout(root, -300), CSize(1740, 1600));
    EXPECT_EQ(Objects(), (Strings{"Account 150,-300,1590,-1100"}));
    EXPECT_FALSE(picture.IsTooLarge());
}

TEST_F(GraphLayoutTest, ChildrenSideBySideWithLinksBeforeEachSubtree)
{
    CClass* root = Class("Shape");
    Sub("Circle", {root});
    CClass* poly = Sub("Polygon", {root});
    Sub("Line", {root});
    Sub("Square", {poly});
    EXPECT_EQ(picture.Layout(root, -300), CSize(5220, 4800));
    EXPECT_EQ(Objects(), (Strings{
                             "Shape 1890,-300,3330,-1100",
                             "line 2610,-1100,870,-1900",
                             "Circle 150,-1900,1590,-2700",
                             "line 2610,-1100,2610,-1900",
                             "Polygon 1890,-1900,3330,-2700",
                             "line 2610,-2700,2610,-3500",
                             "Square 1890,-3500,3330,-4300",
                             "line 2610,-1100,4350,-1900",
                             "Line 3630,-1900,5070,-2700",
                         }));
}

TEST_F(GraphLayoutTest, ClassWithTwoSuperclassesInTheTreeIsShownUnderEach)
{
    CClass* a = Class("A");
    CClass* b = Sub("B", {a});
    CClass* c = Sub("C", {a});
    Sub("D", {b, c});
    Sub("E", {c});
    // B holds one leaf (1740), C two (3480).
    EXPECT_EQ(picture.Layout(a, 0), CSize(5220, 4800));
    EXPECT_EQ(Objects(), (Strings{
                             "A 1890,0,3330,-800",
                             "line 2610,-800,870,-1600",
                             "B 150,-1600,1590,-2400",
                             "line 870,-2400,870,-3200",
                             "D 150,-3200,1590,-4000",
                             "line 2610,-800,3480,-1600",
                             "C 2760,-1600,4200,-2400",
                             "line 3480,-2400,2610,-3200",
                             "D 1890,-3200,3330,-4000",
                             "line 3480,-2400,4350,-3200",
                             "E 3630,-3200,5070,-4000",
                         }));
}

TEST_F(GraphLayoutTest, SizeLimitInEachDirection)
{
    struct Case {
        const char* what;
        int levels;  // a chain this deep ...
        int leaves;  // ... or a root with this many leaf subclasses
        bool tooLarge;
        int boxes;
    };
    const Case cases[] = {
        {"20 levels are 32000 high", 20, 0, false, 20},
        {"21 levels are 33600 high", 21, 0, true, 0},
        {"18 leaves are 31320 wide", 0, 18, false, 19},
        {"19 leaves are 33060 wide", 0, 19, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CClass* root;
        if (k.levels) {
            root = Chain(k.levels);
        } else {
            root = Class("Root" + std::to_string(k.leaves));
            for (int i = 0; i < k.leaves; ++i)
                Sub(std::to_string(k.leaves) + "-" + std::to_string(i), {root});
        }
        const CSize extent = picture.Layout(root, -300);
        EXPECT_EQ(picture.IsTooLarge(), k.tooLarge);
        EXPECT_EQ(graph_layout::IsTooLarge(extent), k.tooLarge);
        int boxes = 0;
        for (const auto& o : picture.Objects())
            boxes += o->Kind() == RecordKind::DrawClass;
        EXPECT_EQ(boxes, k.boxes);
        if (k.levels) {
            EXPECT_EQ(extent.cy, k.levels * 1600);  // the chain's height is known in full
        }
        if (k.leaves && !k.tooLarge) {
            EXPECT_EQ(extent.cx, k.leaves * 1740);
        }
    }
}

// Each class a subclass of the two before it: the number of paths through
// the tree grows like the Fibonacci numbers, far past any integer.
TEST_F(GraphLayoutTest, LadderIsFoundTooLargeAndPartsOfItStillFit)
{
    std::vector<CClass*> rungs{Class("R0"), nullptr};
    rungs[1] = Sub("R1", {rungs[0]});
    for (int i = 2; i < 60; ++i)
        rungs.push_back(Sub("R" + std::to_string(i), {rungs[i - 1], rungs[i - 2]}));

    const CSize extent = picture.Layout(rungs[0], -300);
    EXPECT_TRUE(picture.IsTooLarge());
    EXPECT_TRUE(picture.Objects().empty());
    EXPECT_GE(extent.cx, 1740);
    EXPECT_GE(extent.cy, 1600);

    // From R52 down, eight levels: leaves count Fibonacci(8) = 21 is too
    // wide; from R54 down, six levels and 8 leaves fit exactly.
    EXPECT_TRUE(graph_layout::IsTooLarge(picture.Layout(rungs[52], 0)));
    EXPECT_EQ(picture.Layout(rungs[54], 0), CSize(8 * 1740, 6 * 1600));
}

// The kept extents must be those of the plain recursive definition,
// whatever order and depth the classes are first met in.
TEST_F(GraphLayoutTest, KeptExtentsMatchThePlainDefinition)
{
    std::function<CSize(const CClass&)> plain = [&](const CClass& c) {
        int width = 0, below = 0;
        for (const CClass* s : c.GetSubclasses()) {
            const CSize e = plain(*s);
            width += e.cx;
            below = std::max(below, e.cy);
        }
        return CSize(std::max(width, 1740), 1600 + below);
    };
    std::mt19937 random(7);
    for (int design = 0; design < 20; ++design) {
        std::vector<CClass*> classes;
        for (int i = 0; i < 12; ++i) {
            CClass* c = Class("D" + std::to_string(design) + "-" + std::to_string(i));
            for (int tries = 0; tries < 2 && i > 0; ++tries)
                if (random() % 2) {
                    CClass* parent = classes[random() % classes.size()];
                    if (!c->GetSuperclasses().Contains(parent))
                        c->AddSuperclass(parent);
                }
            classes.push_back(c);
        }
        CGraphLayout layout;
        // Measured from the leaves upward and from the roots downward.
        for (int i = 11; i >= 0; i -= 3)
            layout.LayoutExtent(*classes[i]);
        for (CClass* c : classes) {
            const CSize expected = plain(*c);
            if (!graph_layout::IsTooLarge(expected))
                EXPECT_EQ(layout.LayoutExtent(*c), expected) << c->GetName();
            else
                EXPECT_TRUE(graph_layout::IsTooLarge(layout.LayoutExtent(*c))) << c->GetName();
        }
    }
}

}  // namespace
