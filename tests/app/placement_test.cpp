// The saved window placement: its text, what counts as corrupt, and
// bringing a lost window back onto a screen.

#include <QGuiApplication>
#include <QScreen>

#include "app/window_placement.h"
#include "app_fixture.h"
#include "platform/profile.h"

TEST(WindowPlacement, FormatsAndParsesTenNumbers)
{
    CWindowPlacement p;
    p.flags = WPF_RESTORETOMAXIMIZED;
    p.showCmd = SW_SHOWMAXIMIZED;
    // Right and bottom are stored as left plus width and top plus height: 10 + 300 = 310 and 20 +
    // 200 = 220. QRect's own right() would give 309.
    p.SetNormalRect(QRect(10, 20, 300, 200));
    const QString text = FormatWindowPlacement(p);
    // The order is flags, show command, four values left at -1, then left, top, right and bottom.
    EXPECT_EQ(text, "2,3,-1,-1,-1,-1,10,20,310,220");
    auto back = ParseWindowPlacement(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
    EXPECT_EQ(back->NormalRect(), QRect(10, 20, 300, 200));
    // Blanks in front of a number are accepted.
    EXPECT_TRUE(ParseWindowPlacement(" 0, 1,-1,-1,-1,-1,0,0,640,480").has_value());
}

TEST(WindowPlacement, CorruptValuesAreRefused)
{
    // Each text breaks one rule: the count of ten, digits only, no trailing comma, unsigned flags,
    // or a value that fits in 32 bits.
    const char* const bad[] = {
        "",
        "0,1,-1,-1,-1,-1,0,0,640",         // nine numbers
        "0,1,-1,-1,-1,-1,0,0,640,480,7",   // eleven
        "0,1,-1,-1,-1,-1,0,0,640,x",
        "0,1,-1,-1,-1,-1,0,0,640,480,",
        "-1,1,-1,-1,-1,-1,0,0,640,480",    // flags are unsigned
        "0,1,-1,-1,-1,-1,0,0,99999999999,480",
        "garbage",
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseWindowPlacement(text).has_value()) << text;
    // Ten numbers whose rectangle no screen could show are not usable.
    for (const char* text : {"0,1,-1,-1,-1,-1,100,100,50,50", "0,1,-1,-1,-1,-1,0,0,2000000000,480",
                             "0,1,-1,-1,-1,-1,-2147483648,0,2147483647,480"}) {
        // Parsing checks only the form; the rectangle is judged separately. The first runs
        // backwards, from 100 to 50, and the last is 4294967295 wide, more than an int can hold.
        auto p = ParseWindowPlacement(text);
        ASSERT_TRUE(p.has_value()) << text;
        EXPECT_FALSE(p->HasUsableRect()) << text;
    }
}

TEST(WindowPlacement, LostWindowIsBroughtBackOntoAScreen)
{
    // The screens lie side by side, the second starting at x = 1280. The sliver case below shows
    // just 10 by 10 pixels, since -630 + 640 = 10 and 800 - 790 = 10.
    const std::vector<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    // On a screen, or on the second one: left alone.
    EXPECT_EQ(BringOntoScreen(QRect(100, 100, 640, 480), screens), QRect(100, 100, 640, 480));
    EXPECT_EQ(BringOntoScreen(QRect(2000, 100, 640, 480), screens), QRect(2000, 100, 640, 480));
    // Far off to the left: onto the first screen, size kept.
    EXPECT_EQ(BringOntoScreen(QRect(-5000, 100, 640, 480), screens), QRect(0, 0, 640, 480));
    // Only a sliver visible: not enough to grab.
    EXPECT_EQ(BringOntoScreen(QRect(-630, 790, 640, 480), screens), QRect(0, 0, 640, 480));
    // Larger than the screen it lands on: shrunk to fit.
    EXPECT_EQ(BringOntoScreen(QRect(10000, 10000, 4000, 3000), screens), QRect(1280, 0, 1920, 1080));
    // An empty rectangle comes back empty and is not moved onto a screen.
    EXPECT_TRUE(BringOntoScreen(QRect(), screens).isEmpty());
}

TEST(WindowPlacement, ShowCommandOfTheProgramWinsUnlessPlainNormal)
{
    // The saved state comes first, the requested one second. A plain normal request yields to the
    // saved state; a request to start minimised overrides it.
    EXPECT_EQ(EffectiveShowCommand(SW_SHOWMAXIMIZED, SW_SHOWNORMAL), SW_SHOWMAXIMIZED);
    EXPECT_EQ(EffectiveShowCommand(SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED), SW_SHOWMINIMIZED);
}

class PlacementAppTest : public AppTest {
protected:
    // Call this before Start, which is when the stored placement is applied.
    void WritePos(const QString& text)
    {
        CProfile profile(ProfilePath());
        profile.WriteProfileString("Settings", "WindowPos", text);
    }
    // Opens the profile anew on each call, so the result comes from the file and not from the
    // running application.
    QString ReadPos() const { return CProfile(ProfilePath()).GetProfileString("Settings", "WindowPos"); }
};

TEST_F(PlacementAppTest, CorruptValueIsIgnoredAtStartUp)
{
    // Eight numbers instead of ten, so the text does not parse and the window opens as if nothing
    // were stored.
    WritePos("0,1,-1,-1,-1,-1,10,10");
    Start();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_FALSE(Frame().isMaximized());
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(Frame().geometry()));
}

TEST_F(PlacementAppTest, StoredPlacementIsAppliedAndWrittenBack)
{
    WritePos("0,1,-1,-1,-1,-1,40,30,840,630");
    Start();
    // 840 - 40 = 800 and 630 - 30 = 600; only the size is compared, not the position.
    EXPECT_EQ(Frame().normalGeometry().size(), QSize(800, 600));
    // Leaving the program writes the placement, so the profile is read only after this.
    Send(ID_APP_EXIT);
    auto p = ParseWindowPlacement(ReadPos());
    ASSERT_TRUE(p.has_value()) << ReadPos().toStdString();
    EXPECT_EQ(p->flags, 0u);
    EXPECT_EQ(p->showCmd, SW_SHOWNORMAL);
    EXPECT_EQ(p->right - p->left, 800);
    EXPECT_EQ(p->bottom - p->top, 600);
}

TEST_F(PlacementAppTest, MaximisedAtExitStartsMaximised)
{
    Start();
    Frame().showMaximized();
    Send(ID_APP_EXIT);
    auto p = ParseWindowPlacement(ReadPos());
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(p->showCmd, SW_SHOWMAXIMIZED);

    // The old application is destroyed first; assigning directly would construct the new one while
    // the old still existed.
    m_app.reset();
    m_app = std::make_unique<CTavApp>(ProfilePath());
    Start();
    EXPECT_TRUE(Frame().isMaximized());
}

TEST_F(PlacementAppTest, PlacementOffEveryScreenComesBack)
{
    // An 800 by 600 window, well formed but far from any screen, so it is moved rather than
    // refused.
    WritePos("0,1,-1,-1,-1,-1,-30000,-30000,-29200,-29400");
    Start();
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(Frame().geometry())) << Frame().geometry().x();
}
