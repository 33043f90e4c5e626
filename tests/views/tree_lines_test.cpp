// The tree-line logic on its own: last-sibling flags, queries over the
// lines, and which connector segments each line draws.
#include <gtest/gtest.h>

#include <memory>

#include "views/browser/tree_lines.h"

namespace {

// Lines described by depth only, with their last-sibling flags as the list
// would have set them, made through MakeTreeLine so masks come from parents.
class Lines {
public:
    // Appends a line below the most recent line of depth - 1.
    TreeLineData* Add(int depth)
    {
        TreeLineData* parent = nullptr;
        for (int i = static_cast<int>(m_owned.size()) - 1; depth > 0 && i >= 0; --i)
            if (m_owned[static_cast<size_t>(i)]->m_level == depth - 1) {
                parent = m_owned[static_cast<size_t>(i)].get();
                break;
            }
        m_owned.emplace_back(MakeTreeLine(nullptr, parent));
        v.m_lines.push_back(m_owned.back().get());
        return m_owned.back().get();
    }
    TreeLineData& operator[](int i) { return *v.m_lines[static_cast<size_t>(i)]; }
    CTreeLineVector v;

private:
    std::vector<std::unique_ptr<TreeLineData>> m_owned;
};

TEST(TreeLines, NewLineTakesParentMaskAndDepth)
{
    TreeLineData top;
    top.m_level = 2;
    top.m_lastMask = 0b11;
    std::unique_ptr<TreeLineData> child(MakeTreeLine(nullptr, &top));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->m_level, 3);
    EXPECT_EQ(child->m_lastMask, 0b11);
    EXPECT_EQ(child->m_pParentLine, &top);
    EXPECT_FALSE(child->m_expanded);
    EXPECT_FALSE(HasOwnFlag(*child));
}

TEST(TreeLines, DepthLimitRefusesChildrenOfLevelSixteen)
{
    TreeLineData parent;
    parent.m_level = 15;
    std::unique_ptr<TreeLineData> deepest(MakeTreeLine(nullptr, &parent));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->m_level, 16);
    EXPECT_EQ(MakeTreeLine(nullptr, deepest.get()), nullptr);
}

TEST(TreeLines, OwnFlagIsTheBitOfTheLinesDepth)
{
    TreeLineData line;
    line.m_level = 3;
    SetOwnFlag(line, true);
    EXPECT_EQ(line.m_lastMask, 0b100);
    SetOwnFlag(line, false);
    EXPECT_EQ(line.m_lastMask, 0);
    TreeLineData top;  // top lines carry no flag at all
    SetOwnFlag(top, true);
    EXPECT_EQ(top.m_lastMask, 0);
    EXPECT_FALSE(HasOwnFlag(top));
}

struct ConnectorCase {
    const char* name;
    uint16_t level;
    uint16_t mask;
    std::vector<CConnectorRect> expected;  // indent 16, image height 15, line 30..45
};

class Connectors : public ::testing::TestWithParam<ConnectorCase> {};

TEST_P(Connectors, SegmentsFollowTheMask)
{
    const ConnectorCase& c = GetParam();
    TreeLineData line;
    line.m_level = c.level;
    line.m_lastMask = c.mask;
    EXPECT_EQ(ConnectorRects(line, 16, 15, 30, 45), c.expected);
}

// Columns sit at x = (k - 1) * 16 + 8; the arm runs 8 pixels at y = top + 7.
INSTANTIATE_TEST_SUITE_P(
    TreeLines, Connectors,
    ::testing::Values(
        ConnectorCase{"top_line", 0, 0, {}},
        ConnectorCase{"child_with_later_sibling", 1, 0, {{8, 30, 9, 45}, {8, 37, 16, 38}}},
        ConnectorCase{"last_child_elbow", 1, 0b1, {{8, 30, 9, 37}, {8, 37, 16, 38}}},
        ConnectorCase{"grandchild_ancestor_continues", 2, 0, {{8, 30, 9, 45}, {24, 30, 25, 45}, {24, 37, 32, 38}}},
        ConnectorCase{"grandchild_of_a_last_child", 2, 0b01, {{24, 30, 25, 45}, {24, 37, 32, 38}}},
        ConnectorCase{"last_grandchild_of_a_last_child", 2, 0b11, {{24, 30, 25, 37}, {24, 37, 32, 38}}},
        ConnectorCase{"deep_mixed", 4, 0b1010,
                      {{8, 30, 9, 45}, {40, 30, 41, 45}, {56, 30, 57, 37}, {56, 37, 64, 38}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeLines, LastChildAndLastDescendant)
{
    Lines t;
    t.Add(0);  // 0
    t.Add(1);  // 1
    t.Add(2);  // 2
    t.Add(1);  // 3
    t.Add(2);  // 4
    t.Add(2);  // 5
    t.Add(0);  // 6
    EXPECT_EQ(LastChild(t.v, 0), 3);
    EXPECT_EQ(LastDescendant(t.v, 0), 5);
    EXPECT_EQ(LastChild(t.v, 3), 5);
    EXPECT_EQ(LastDescendant(t.v, 3), 5);
    EXPECT_EQ(LastChild(t.v, 2), 0);        // no child
    EXPECT_EQ(LastDescendant(t.v, 2), 2);   // itself
    EXPECT_EQ(LastDescendant(t.v, 6), 6);   // last line of the list
    t.v.m_lines.insert(t.v.m_lines.begin() + 1, nullptr);  // a line without data
    EXPECT_EQ(LastChild(t.v, 0), -1);
    EXPECT_EQ(LastDescendant(t.v, 0), -1);
}

TEST(TreeLines, MarkLastChildFlagsItsWholeSubtree)
{
    Lines t;
    t.Add(0);  // 0 expanded
    t.Add(1);  // 1
    t.Add(1);  // 2 last child
    t.Add(2);  // 3 its child
    t.Add(3);  // 4 its grandchild
    MarkLastChild(t.v, 0, 4);
    EXPECT_FALSE(HasOwnFlag(t[1]));
    EXPECT_TRUE(HasOwnFlag(t[2]));
    for (int i : {3, 4})
        EXPECT_TRUE(t[i].m_lastMask & 0b1) << i;  // no connector in column 1 below the elbow
    EXPECT_EQ(t[1].m_lastMask & 0b1, 0);
}

TEST(TreeLines, AppendMovesTheOwnFlagAlongSameDepth)
{
    Lines t;
    t.Add(0);
    t.Add(1);
    SetOwnFlag(t[1], true);
    t.Add(1);
    MoveOwnFlagOnAppend(t.v, 2);
    EXPECT_FALSE(HasOwnFlag(t[1]));
    EXPECT_TRUE(HasOwnFlag(t[2]));

    t.Add(1);  // predecessor's flag cleared by hand: the new line gets none
    SetOwnFlag(t[2], false);
    MoveOwnFlagOnAppend(t.v, 3);
    EXPECT_FALSE(HasOwnFlag(t[3]));

    t.Add(2);  // depth differs from the line before: flagged
    MoveOwnFlagOnAppend(t.v, 4);
    EXPECT_TRUE(HasOwnFlag(t[4]));
}

TEST(TreeLines, DeletingTheLastSiblingFlagsTheOneBefore)
{
    Lines t;
    t.Add(0);
    t.Add(1);
    t.Add(1);
    SetOwnFlag(t[2], true);
    FixUpBeforeDelete(t.v, 2);
    EXPECT_TRUE(HasOwnFlag(t[1]));

    Lines u;  // the line before is the parent: nothing moves
    u.Add(0);
    u.Add(1);
    u.Add(2);
    SetOwnFlag(u[2], true);
    FixUpBeforeDelete(u.v, 2);
    EXPECT_FALSE(HasOwnFlag(u[1]));
}

}  // namespace
