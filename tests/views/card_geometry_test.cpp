// The card grid as plain arithmetic: which line a point falls on, where
// text sits in its band, the ruled lines, the dividers, printed sizes, the
// scroll area, and the ids of the card's record submenus.
#include <gtest/gtest.h>

#include <set>

#include "platform/command_ids.h"
#include "views/cards/card_geometry.h"
#include "views/cards/card_submenus.h"

using namespace CardGeometry;

namespace {

TEST(CardGeometry, LineUnderAPointIsClampedToTheLinesDrawn)
{
    struct Case {
        int y, lineHeight, last, expected;
    } cases[] = {
        {100, 320, 10, 1},     // above the card
        {-10, 320, 10, 1},     // top margin
        {-320, 320, 10, 1},    // the header's top edge
        {-639, 320, 10, 1},
        {-640, 320, 10, 2},
        {-1300, 320, 10, 4},
        {-3519, 320, 10, 10},
        {-20000, 320, 10, 10}, // below the last line drawn
        {-20000, 240, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineAt(c.y, c.lineHeight, c.last), c.expected) << c.y << " " << c.lineHeight;
}

TEST(CardGeometry, TextIsCentredInItsBandHalvedTowardZero)
{
    EXPECT_EQ(TextOffset(227, 360), -66);  // -133 / 2
    EXPECT_EQ(TextOffset(400, 240), 80);
    EXPECT_EQ(TextOffset(241, 240), 0);
    EXPECT_EQ(TextTop(1, 360, 227), -426);
    EXPECT_EQ(TextTop(4, 240, 240), -960);
}

TEST(CardGeometry, RulesRunStrictlyAboveTheBottomEdge)
{
    // A printed 4 x 6 card at 16 pt: 18 bands; rules at -3L .. -17L.
    const std::vector<int> rules = ClassFrontRules(320, 5760);
    ASSERT_EQ(rules.size(), 15u);
    EXPECT_EQ(rules.front(), -960);
    EXPECT_EQ(rules.back(), -5440);

    // A card exactly three lines tall: the class front still rules -3L and
    // -4L, the subsystem front nothing.
    EXPECT_EQ(ClassFrontRules(240, 720), (std::vector<int>{-720, -960}));
    EXPECT_TRUE(SubsystemFrontRules(240, 720).empty());
    EXPECT_EQ(SubsystemFrontRules(240, 721), (std::vector<int>{-720}));

    // The screen: 120 bands at 12 pt, 80 at 18 pt.
    EXPECT_EQ(SubsystemFrontRules(240, kScreenCardHeight).size(), 120u - 3u);
    EXPECT_EQ(SubsystemFrontRules(360, kScreenCardHeight).size(), 80u - 3u);
}

TEST(CardGeometry, DividersRoundToNearest)
{
    EXPECT_EQ(ClassDivider(55, 8640), 4752);
    EXPECT_EQ(ClassDivider(25, 8641), 2160);   // 2160.25
    EXPECT_EQ(ClassDivider(50, 8641), 4321);   // 4320.5
    EXPECT_EQ(SubsystemDivider(8640), 5184);
    EXPECT_EQ(SubsystemDivider(8641), 5185);   // 5184.6
}

TEST(CardGeometry, PrintedCardSizes)
{
    const CSize page(11520, 15120);  // 8 x 10.5 inches
    EXPECT_EQ(PrintedCardSize(0, page), CSize(7200, 4320));
    EXPECT_EQ(PrintedCardSize(1, page), CSize(8640, 5760));
    EXPECT_EQ(PrintedCardSize(2, page), CSize(10080, 7200));
    EXPECT_EQ(PrintedCardSize(3, page), CSize(10800, 14400));
    EXPECT_EQ(PrintedCardSize(4, page), CSize(10800, 6840));
    EXPECT_EQ(PrintedCardSize(99, page), CSize(8640, 5760));
}

TEST(CardGeometry, ScrollAreaKeepsTheWidthAndTwentyInches)
{
    ScrollArea a = CardScrollArea({800, 600}, 96, 96);
    EXPECT_EQ(a.width, 12000);
    EXPECT_EQ(a.pixels, CSize(800, 1920));
    EXPECT_EQ(a.logical, CRect(0, 0, 12000, -28800));

    // A card whose lines run past 20 inches gets their length and a band more.
    EXPECT_EQ(ScreenCardHeight(80, 320), kScreenCardHeight);
    EXPECT_EQ(ScreenCardHeight(88, 320), kScreenCardHeight);   // 90 bands: exactly 20 inches
    EXPECT_EQ(ScreenCardHeight(89, 320), 29120);
    EXPECT_EQ(CardScrollArea({800, 600}, 96, 96, 29440).logical, CRect(0, 0, 12000, -29440));

    a = CardScrollArea({100, 50}, 110, 120);
    EXPECT_EQ(a.width, 1309);                   // 1309.09
    EXPECT_EQ(a.pixels, CSize(100, 2400));      // 99.99 and 28800 * 120 / 1440
}

TEST(CardSubmenus, EveryEntryHasItsOwnIdAndComesBack)
{
    const CardSubmenu kinds[] = {CardSubmenu::ViewCollaborator, CardSubmenu::EditCollaborator,
                                 CardSubmenu::ViewSuperclass,   CardSubmenu::ViewSubclass,
                                 CardSubmenu::EditSuperclass,   CardSubmenu::EditSubclass};
    // The short ranges as they are known.
    EXPECT_EQ(CardSubmenus::EntryId(CardSubmenu::ViewCollaborator, 0), 32860u);
    EXPECT_EQ(CardSubmenus::EntryId(CardSubmenu::EditSubclass, 9), 32969u);
    EXPECT_EQ(CardSubmenus::EntryId(CardSubmenu::ViewSuperclass, 3), 32903u);

    std::set<unsigned> seen;
    for (CardSubmenu kind : kinds)
        for (size_t i : {size_t(0), size_t(9), size_t(10), size_t(11), CardSubmenus::kCapacity - 1}) {
            const unsigned id = CardSubmenus::EntryId(kind, i);
            ASSERT_NE(id, 0u);
            EXPECT_TRUE(seen.insert(id).second) << id;
            // Never an id of the commands beside the ranges.
            EXPECT_NE(id, ID_EDIT_COLLABORATIONS);
            EXPECT_FALSE(id >= 32970 && id < 40000) << id;
            const auto back = CardSubmenus::FromId(id);
            ASSERT_TRUE(back) << id;
            EXPECT_EQ(back->kind, kind);
            EXPECT_EQ(back->index, i);
        }
    EXPECT_EQ(CardSubmenus::EntryId(CardSubmenu::EditSubclass, CardSubmenus::kCapacity), 0u);
    // Ids between the ranges and the commands after them are not entries.
    for (unsigned id : {32870u, 32879u, 32970u, 32971u, 39999u, 46000u})
        EXPECT_FALSE(CardSubmenus::FromId(id)) << id;
}

}  // namespace
