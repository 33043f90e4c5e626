#include <gtest/gtest.h>

#include "model/document.h"
#include "output/print_layout.h"

namespace {

// 8 x 10.5 inches: a Letter page less a quarter inch on every side.
constexpr int kPageW = 8 * 1440;
constexpr int kPageH = -(21 * 1440 / 2);

struct GridCase {
    int32_t cardSize;
    int pageW, pageH;
    int w, h, across, down, xOffset, yOffset;
};

class CardGrid : public testing::TestWithParam<GridCase> {};

TEST_P(CardGrid, SizesCountsAndCentring)
{
    const GridCase& c = GetParam();
    CCardPageLayout l = LayoutCardPage(c.cardSize, c.pageW, c.pageH);
    EXPECT_EQ(l.cardWidth, c.w);
    EXPECT_EQ(l.cardHeight, c.h);
    EXPECT_EQ(l.across, c.across);
    EXPECT_EQ(l.down, c.down);
    EXPECT_EQ(l.perPage, c.across * c.down);
    EXPECT_EQ(l.cellWidth, c.pageW / c.across);
    EXPECT_EQ(l.cellHeight, c.pageH / c.down);
    EXPECT_LT(l.cellHeight, 0);
    EXPECT_EQ(l.xOffset, c.xOffset);
    EXPECT_EQ(l.yOffset, c.yOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CardGrid,
    testing::Values(
        // 4 x 6 with its gap fits once across and twice down.
        GridCase{CARD_4X6, kPageW, kPageH, 8640, 5760, 1, 2, 1440, 900},
        GridCase{CARD_3X5, kPageW, kPageH, 7200, 4320, 1, 3, 2160, 360},
        GridCase{CARD_5X7, kPageW, kPageH, 10080, 7200, 1, 1, 720, 3960},
        // Full Page leaves 360 on every side; Half Page stacks two.
        GridCase{CARD_FULL_PAGE, kPageW, kPageH, 10800, 14400, 1, 1, 360, 360},
        GridCase{CARD_HALF_PAGE, kPageW, kPageH, 10800, 6840, 1, 2, 360, 360},
        // Landscape A3-like page: several columns and rows.
        GridCase{CARD_3X5, 23000, -16000, 7200, 4320, 2, 3, 2150, 506},
        // A card larger than the page: one per page at the top-left corner.
        GridCase{CARD_5X7, 5000, -5000, 10080, 7200, 1, 1, 0, 0}));

TEST(CardPages, PageCountFollowsSidesAndRecords)
{
    CCardPageLayout l = LayoutCardPage(CARD_4X6, kPageW, kPageH);
    EXPECT_EQ(CardPageCount(l, 3, 2), 3);  // six slots, two a page
    EXPECT_EQ(CardPageCount(l, 3, 0), 2);
    EXPECT_EQ(CardPageCount(l, 3, 1), 2);
    EXPECT_EQ(CardPageCount(l, 0, 2), 0);  // nothing selected: nothing printed
    EXPECT_EQ(CardPageCount(l, 7, 0), 4);
}

TEST(CardPages, BothSidesPutEachBackRightAfterItsFront)
{
    CCardPageLayout l = LayoutCardPage(CARD_4X6, kPageW, kPageH);
    // Page 1: the front and below it the back of the first record.
    EXPECT_EQ(CardPageSlots(l, 0, 2, 3, 1),
              (std::vector<CCardSlot>{{0, false, -1440, 900}, {0, true, -1440, 900 + 7560}}));
    EXPECT_EQ(CardPageSlots(l, 0, 2, 3, 3),
              (std::vector<CCardSlot>{{2, false, -1440, 900}, {2, true, -1440, 8460}}));
    EXPECT_TRUE(CardPageSlots(l, 0, 2, 3, 4).empty());
    EXPECT_TRUE(CardPageSlots(l, 0, 2, 3, 0).empty());
}

TEST(CardPages, OneSideGivesOneSlotPerRecordAndAShortLastPage)
{
    CCardPageLayout l = LayoutCardPage(CARD_3X5, kPageW, kPageH);   // three a page
    auto page2 = CardPageSlots(l, 0, 1, 5, 2);
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_EQ(page2[0].record, 3);
    EXPECT_EQ(page2[1].record, 4);
    EXPECT_TRUE(page2[0].back && page2[1].back);
    EXPECT_FALSE(CardPageSlots(l, 0, 0, 5, 1)[0].back);
}

TEST(CardPages, RowAndColumnMajorDifferOnlyWithSeveralRowsAndColumns)
{
    auto records = [](const std::vector<CCardSlot>& slots) {
        std::vector<std::pair<int, int>> placed;   // (record, origin) per slot
        for (const CCardSlot& s : slots)
            placed.push_back({s.record, s.originX * 100000 + s.originY});
        std::sort(placed.begin(), placed.end());
        return placed;
    };
    // One column: both orders place every record alike.
    CCardPageLayout oneColumn = LayoutCardPage(CARD_3X5, kPageW, kPageH);
    EXPECT_EQ(records(CardPageSlots(oneColumn, 0, 0, 3, 1)), records(CardPageSlots(oneColumn, 1, 0, 3, 1)));

    // Two columns, three rows: column major fills down first.
    CCardPageLayout grid = LayoutCardPage(CARD_3X5, 23000, -16000);
    auto column = CardPageSlots(grid, 0, 0, 6, 1);
    auto row = CardPageSlots(grid, 1, 0, 6, 1);
    ASSERT_EQ(column.size(), 6u);
    ASSERT_EQ(row.size(), 6u);
    const int cellW = grid.cellWidth, cellH = -grid.cellHeight;
    EXPECT_EQ(column[1].originX, -grid.xOffset);
    EXPECT_EQ(column[1].originY, grid.yOffset + cellH);
    EXPECT_EQ(row[1].originX, -(grid.xOffset + cellW));
    EXPECT_EQ(row[1].originY, grid.yOffset);
    EXPECT_NE(records(column), records(row));
}

struct GraphCase {
    const char* name;
    int w, h;
    CGraphPlacement expected;
};

class GraphPage : public testing::TestWithParam<GraphCase> {};

TEST_P(GraphPage, Placement)
{
    const GraphCase& c = GetParam();
    EXPECT_EQ(PlaceGraph(c.w, c.h, kPageW, kPageH), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphPage,
    testing::Values(
        // Fits: centred, not scaled.
        GraphCase{"fits", 4000, 3000, {false, false, 100, (4000 - kPageW) / 2, (-kPageH - 3000) / 2}},
        // 20000 x 2000: 11520 * 100 / 20000 = 57.6, rounded to 58, centred vertically.
        GraphCase{"wide", 20000, 2000, {false, true, 58, 0, (26069 - 2000) / 2}},
        // The height overflows more: scaled to the page height, centred across.
        GraphCase{"tall", 3000, 30000, {false, true, 50, (3000 - 23040) / 2, 0}},
        // Exactly the page width is not "less than": scaled at 100 %.
        GraphCase{"page wide", kPageW, 1000, {false, true, 100, 0, (15120 - 1000) / 2}},
        GraphCase{"too wide", 32001, 10, {true, false, 100, 0, 0}},
        GraphCase{"too tall", 10, 32001, {true, false, 100, 0, 0}}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(MulDivRound, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDivRound(11520, 100, 20000), 58);
    EXPECT_EQ(MulDivRound(1, 1, 2), 1);
    EXPECT_EQ(MulDivRound(-1, 1, 2), -1);
    EXPECT_EQ(MulDivRound(7, 1, -2), -4);
    EXPECT_EQ(MulDivRound(5, 5, 0), 0);
}

}  // namespace
