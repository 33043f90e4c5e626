// The arrow button's drawing, read back from the recording device context.
#include <gtest/gtest.h>

#include "dialogs/arrow_button.h"
#include "platform/system_info.h"

namespace {

// Masks off the top byte and pads to six digits, so 255 becomes 0x0000FF. Upper-casing also turns
// the prefix into 0X, which is put back to match the recorded log.
QString Hex(COLORREF c) { return QStringLiteral("0x%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper().replace("0X", "0x"); }

QStringList Draw(unsigned state, int direction, int w = 80, int h = 24)
{
    CRecordingDC dc;
    LogFontDesc font;
    font.height = -11;
    font.faceName = "Sans";
    CArrowButton::DrawButton(dc, CRect(0, 0, w, h), state, "&Add", direction, font);
    return dc.Log();
}

}  // namespace

// Each coordinate is a multiple of the height divided by 8, multiplied first and truncated
// afterwards: for h = 21, 5 * 21 / 8 gives 13 and 3 * 21 / 8 gives 7. Truncating the eighth to 2
// first would give 10 and 6. ODS_SELECTED adds (2, 1) to every corner, so (6,9) becomes (8,10).
TEST(ArrowButton, TrianglePerDirectionAndOffset)
{
    // h = 24: eighths 3, 6, 9, 12, 15, 18; h = 21 shows the truncation.
    struct Case {
        int direction;
        unsigned state;
        int h;
        const char* polygon;
    } cases[] = {
        {CArrowButton::left, 0, 24, "Polygon((15,6),(15,18),(9,12))"},
        {CArrowButton::right, 0, 24, "Polygon((9,6),(9,18),(15,12))"},
        {CArrowButton::up, 0, 24, "Polygon((6,15),(18,15),(12,9))"},
        {CArrowButton::down, 0, 24, "Polygon((6,9),(18,9),(12,15))"},
        {CArrowButton::down, ODS_SELECTED, 24, "Polygon((8,10),(20,10),(14,16))"},
        {CArrowButton::up, 0, 21, "Polygon((5,13),(15,13),(10,7))"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.polygon);
        QStringList log = Draw(k.state, k.direction, 80, k.h);
        QStringList polygons = log.filter("Polygon(");
        // The size is asserted before the first entry is read, since indexing an empty list is not
        // allowed.
        ASSERT_EQ(polygons.size(), 1);
        EXPECT_EQ(polygons[0], k.polygon);
    }
}

TEST(ArrowButton, FaceFrameAndStates)
{
    const QString face = Hex(GetSysColor(COLOR_BTNFACE));
    const QString text = Hex(GetSysColor(COLOR_BTNTEXT));
    const QString gray = Hex(CBrush::Stock(GRAY_BRUSH).color);

    QStringList normal = Draw(0, CArrowButton::up);
    ASSERT_FALSE(normal.isEmpty());
    // value(0) yields an empty string when nothing matches, so a missing call fails the check
    // instead of reading past the list.
    EXPECT_TRUE(normal.filter("FillRect(").value(0).startsWith("FillRect(0,0,80,24,solid," + face));
    // The outer frame leaves out the corner pixels.
    EXPECT_TRUE(normal.contains("LineTo(79,0)"));
    // The last row of a height of 24 is 23, and LineTo does not draw its end point.
    EXPECT_TRUE(normal.contains("LineTo(0,23)"));
    EXPECT_TRUE(normal.contains("SetTextColor(" + text + ")"));
    EXPECT_TRUE(normal.filter("DrawFocusRect(").isEmpty());
    ASSERT_EQ(normal.filter("DrawText(").size(), 1);
    EXPECT_TRUE(normal.filter("DrawText(").value(0).startsWith("DrawText(0,0,80,24,"));

    // Disabled: caption and arrow in gray.
    QStringList disabled = Draw(ODS_DISABLED, CArrowButton::up);
    EXPECT_TRUE(disabled.contains("SetTextColor(" + gray + ")"));
    EXPECT_TRUE(disabled.contains("SelectBrush(solid," + gray + ")"));
    // Checking that the normal colour is absent catches a caption drawn in both colours.
    EXPECT_FALSE(disabled.contains("SetTextColor(" + text + ")"));

    // Focused: a focus rectangle; pressed: the caption moves by (2, 1).
    EXPECT_EQ(Draw(ODS_FOCUS, CArrowButton::up).filter("DrawFocusRect(").size(), 1);
    QStringList pressed = Draw(ODS_SELECTED, CArrowButton::up);
    // The whole rectangle shifts and keeps its size: 0,0,80,24 becomes 2,1,82,25.
    EXPECT_TRUE(pressed.filter("DrawText(").value(0).startsWith("DrawText(2,1,82,25,"));
}
