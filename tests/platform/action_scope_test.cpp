// One user action: nested scopes are one action, told once as it begins
// and once as it ends, a step may end inside one, and a handler that runs out of memory neither ends
// the program nor keeps the action from running.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "platform/action_scope.h"

namespace {

class ActionScopeTest : public ::testing::Test {
protected:
    std::vector<std::pair<char, unsigned>> told;
    void SetUp() override
    {
        CActionScope::SetBeginHandler([this](unsigned id) { told.push_back({'b', id}); });
        CActionScope::SetEndHandler([this](unsigned id) { told.push_back({'e', id}); });
    }
    void TearDown() override
    {
        CActionScope::SetBeginHandler(nullptr);
        CActionScope::SetEndHandler(nullptr);
    }
};

TEST_F(ActionScopeTest, NestedScopesAreOneActionOfTheOutermostCommand)
{
    {
        CActionScope outer(7);
        EXPECT_TRUE(CActionScope::Active());
        {
            CActionScope inner(9);
            EXPECT_EQ(CActionScope::CurrentCommand(), 7u);
        }
        EXPECT_EQ(told.size(), 1u);
    }
    EXPECT_FALSE(CActionScope::Active());
    EXPECT_EQ(told, (std::vector<std::pair<char, unsigned>>{{'b', 7}, {'e', 7}}));
}

// A step ended inside an action is told as an end of its own; the action
// runs on and ends as before. Outside any action there is nothing to end.
TEST_F(ActionScopeTest, AStepEndedInsideAnActionIsToldAndTheActionGoesOn)
{
    CActionScope::EndStep(5);
    EXPECT_TRUE(told.empty());
    {
        CActionScope outer(7);
        CActionScope inner(9);
        CActionScope::EndStep(5);
        EXPECT_TRUE(CActionScope::Active());
        EXPECT_EQ(CActionScope::CurrentCommand(), 7u);
    }
    EXPECT_EQ(told, (std::vector<std::pair<char, unsigned>>{{'b', 7}, {'e', 5}, {'e', 7}}));
}

TEST_F(ActionScopeTest, AHandlerOutOfMemoryLeavesTheActionWhole)
{
    auto fail = [](unsigned) { throw std::bad_alloc(); };
    CActionScope::SetBeginHandler(fail);
    CActionScope::SetEndHandler(fail);
    bool ran = false;
    {
        CActionScope scope(3);
        ran = CActionScope::Active();
    }
    EXPECT_TRUE(ran);
    EXPECT_FALSE(CActionScope::Active());
}

}  // namespace
