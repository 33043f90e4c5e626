// Selecting a card's line by its record, as Find and the design checks do:
// the line is selected and scrolled into view; records the card does not
// show select nothing.

#include <QCoreApplication>

#include "views/cards/card_geometry.h"
#include "views/cards/front_card_view.h"
#include "views/cards/front_subsystem_view.h"
#include "views_fixture.h"

namespace {

class CardSelectItemTest : public DesignFixture {};

TEST_F(CardSelectItemTest, SelectsTheRecordsLineAndScrollsItIntoView)
{
    CClass* account = Class("Account");
    CContract* open = m_make.Contract(account, "open");
    CResponsibility* first = m_make.Responsibility(account, "first", open);
    for (int i = 0; i < 40; ++i)
        m_make.Responsibility(account, "task " + std::to_string(i));
    CResponsibility* last = m_make.Responsibility(account, "last");
    CClass* other = Class("Other");
    CResponsibility* elsewhere = m_make.Responsibility(other, "elsewhere");

    CFrontCardView view(doc, *account, nullptr);
    view.resize(600, 200);
    view.show();
    QCoreApplication::processEvents();

    // The contract is the first item line (4), its responsibility below it.
    ASSERT_TRUE(view.SelectItemLine(open));
    EXPECT_EQ(view.GetSelectedLine(), 4);
    ASSERT_TRUE(view.SelectItemLine(first));
    EXPECT_EQ(view.GetSelectedItem(), first);
    EXPECT_EQ(view.GetScrollPosition().y, 0);

    ASSERT_TRUE(view.SelectItemLine(last));
    EXPECT_EQ(view.GetSelectedItem(), last);
    const int L = CardGeometry::LineHeight(doc.GetLineHeight());
    const int line = view.GetSelectedLine();
    const CRect band = view.LogicalToClient(CRect(0, -line * L, 100, -(line + 1) * L));
    EXPECT_GE(band.top, 0);
    EXPECT_LE(band.bottom, view.viewport()->height());
    EXPECT_GT(view.GetScrollPosition().y, 0);

    // Another class's record, or none: the selection stays.
    EXPECT_FALSE(view.SelectItemLine(elsewhere));
    EXPECT_FALSE(view.SelectItemLine(nullptr));
    EXPECT_EQ(view.GetSelectedItem(), last);

    // A line added since the last paint is found as well.
    CResponsibility* added = m_make.Responsibility(account, "added");
    ASSERT_TRUE(view.SelectItemLine(added));
    EXPECT_EQ(view.GetSelectedItem(), added);
}

TEST_F(CardSelectItemTest, SubsystemCardSelectsAnOfferedContract)
{
    CSubsystem* bank = Subsystem("Bank");
    CClass* account = Class("Account", bank);
    CContract* open = m_make.Contract(account, "open");
    m_make.Responsibility(account, "open", open);
    CClass* teller = Class("Teller");
    m_make.Collaboration(m_make.Responsibility(teller, "serve"), account, open);
    doc.RenumberContracts();

    CFrontSubsystemView view(doc, *bank, nullptr);
    view.resize(500, 300);
    view.show();
    ASSERT_TRUE(view.SelectItemLine(open));
    EXPECT_EQ(view.GetSelectedContract(), open);
    EXPECT_FALSE(view.SelectItemLine(account));  // a class has no line of its own here
}

}  // namespace
