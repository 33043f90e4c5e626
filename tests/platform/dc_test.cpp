#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "platform/dc.h"

namespace {

// The card mapping: 1440 logical units per inch, y up.
void SetCardMapping(CDC& dc)
{
    // The mode has to come first, because extents given in a mode that cannot scale are ignored.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    // Device y grows downwards, so the negative height turns the axis over. Taking the resolution
    // from the device keeps 1440 units at one inch: 15 units per pixel at 96 dpi, 2.4 at 600 dpi.
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), -dc.GetDeviceCaps(LOGPIXELSY));
}

QImage WhiteImage(int w, int h, int dpi = 96)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // QImage keeps its resolution in whole dots per metre, so 96 dpi is stored as 3780. Rounding
    // rather than truncating lets the dpi be recovered: 3780 * 0.0254 is 96.01.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    return image;
}

// Half-way threshold on the grey value: black and pure blue count as dark, light grey (192) and a
// faint antialiased edge do not.
bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Bounding box of the non-white pixels.
QRect InkBox(const QImage& image)
{
    // Starts as a null rectangle, and uniting a null one with a pixel gives just that pixel. An
    // image without ink therefore returns a null box, which callers can test for.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255) && qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(DeviceContextMapping, AnisotropicYUpConvertsAndRoundsToNearest)
{
    CRecordingDC dc(96, 96);
    struct Case {
        CPoint windowOrg;
        CSize windowExt;
        CPoint viewportOrg;
        CSize viewportExt;
        CPoint logical;
        CPoint device;
    };
    // Expected values follow (logical - window origin) * viewport extent / window extent +
    // viewport origin. In the scrolled row x is 1440 * 192 / 1440 - 50 = 142 and y is -720 * -192
    // / 1440 - 30 = 66. In the row of halves -1 * 2 / 4 = -0.5 has to become -1, which neither
    // truncation nor adding a half and flooring would give.
    const std::vector<Case> cases = {
        // Cards: 15 twips per pixel, y up.
        {{0, 0}, {1440, 1440}, {0, 0}, {96, -96}, {0, 0}, {0, 0}},
        {{0, 0}, {1440, 1440}, {0, 0}, {96, -96}, {1440, -1440}, {96, 96}},
        {{0, 0}, {1440, 1440}, {0, 0}, {96, -96}, {7, -7}, {0, 0}},        // 0.47 -> 0
        {{0, 0}, {1440, 1440}, {0, 0}, {96, -96}, {8, -8}, {1, 1}},        // 0.53 -> 1
        {{0, 0}, {1440, 1440}, {0, 0}, {96, -96}, {-8, 8}, {-1, -1}},
        {{0, 0}, {1440, 1440}, {0, 0}, {96, -96}, {120, -240}, {8, 16}},
        // Halves round away from zero.
        {{0, 0}, {4, 4}, {0, 0}, {2, 2}, {1, -1}, {1, -1}},
        {{0, 0}, {4, 4}, {0, 0}, {2, 2}, {3, -3}, {2, -2}},
        // Origins: a scrolled, zoomed view (window origin at the picture's
        // top-left, viewport origin minus the scroll position).
        {{0, 0}, {1440, 1440}, {-50, -30}, {192, -192}, {1440, -720}, {142, 66}},
        {{100, 200}, {1440, 1440}, {10, 20}, {96, -96}, {100, 200}, {10, 20}},
        {{100, 200}, {1440, 1440}, {10, 20}, {96, -96}, {1540, -1240}, {106, 116}},
    };
    for (const Case& c : cases) {
        // Every case sets the mode, both origins and both extents, so nothing carries over from
        // the one before.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(c.windowOrg);
        dc.SetWindowExt(c.windowExt);
        dc.SetViewportOrg(c.viewportOrg);
        dc.SetViewportExt(c.viewportExt);
        EXPECT_EQ(dc.LPtoDP(c.logical), c.device) << c.logical.x << "," << c.logical.y;
    }
    // Back again: a whole pixel maps onto its logical position.
    dc.SetWindowOrg(0, 0);
    // The last case left both origins shifted, and SetCardMapping touches extents but not origins,
    // so they are cleared by hand.
    dc.SetViewportOrg(0, 0);
    SetCardMapping(dc);
    EXPECT_EQ(dc.DPtoLP(CPoint(96, 96)), CPoint(1440, -1440));
    EXPECT_EQ(dc.DPtoLP(CPoint(1, 1)), CPoint(15, -15));
    // A size is scaled without the origins but keeps the sign of the axis: 28800 * -96 / 1440 =
    // -1920.
    EXPECT_EQ(dc.LPtoDP(CSize(1440, 28800)), CSize(96, -1920));
    // Zoom: scaling the viewport by 150 %.
    dc.ScaleViewportExt(150, 100, 150, 100);
    // 96 * 150 / 100 = 144, and the minus sign that turns the y axis over survives the scaling.
    EXPECT_EQ(dc.GetViewportExt(), CSize(144, -144));
    // Extents outside the scalable modes, and zero extents, are refused.
    dc.SetMapMode(MM_TEXT);
    // Had these extents been taken, (3, 4) would no longer map onto itself below.
    dc.SetViewportExt(5, 5);
    EXPECT_EQ(dc.LPtoDP(CPoint(3, 4)), CPoint(3, 4));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(0, 10);
    // One zero is enough to drop the pair: the valid 10 is not taken either. The card's 1440 is
    // gone as well after the passage through MM_TEXT.
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

TEST(DeviceContextRecording, LogsEveryCallInLogicalUnits)
{
    CRecordingDC dc(96, 96);
    SetCardMapping(dc);
    // Drops whatever the mapping set-up may have logged, so that the comparison starts at the
    // font.
    dc.ClearLog();
    LogFontDesc font;
    font.faceName = "Arial";
    font.height = -13;
    // SelectObject hands back the object it replaces. Keeping the font and pen allows them to be
    // put back at the end, and the last two log lines then show what a new context starts with.
    CFont oldFont = dc.SelectObject(CFont{font});
    CPen oldPen = dc.SelectObject(CPen{PS_DOT, 1, RGB(0, 0, 255)});
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(100, -200, "Account");
    dc.Rectangle(0, 0, 1440, -800);
    dc.MoveTo(0, -240);
    dc.LineTo(8640, -240);
    dc.SelectObject(CBrush::Null());
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    // Coordinates are expected as they were passed: y stays -200 and is not turned into 13 pixels.
    // Colours print with blue in the high byte, so RGB(0, 0, 255) reads 0xFF0000.
    const QStringList expected = {
        "SelectFont(Arial,-13,400)",
        "SelectPen(dot,1,0xFF0000)",
        "SetBkMode(transparent)",
        "TextOut(100,-200,\"Account\")",
        "Rectangle(0,0,1440,-800)",
        "MoveTo(0,-240)",
        "LineTo(8640,-240)",
        "SelectBrush(null)",
        "SelectPen(solid,0,0x000000)",
        "SelectFont(,0,400)",
    };
    EXPECT_EQ(dc.Log(), expected);
    EXPECT_EQ(dc.Calls("TextOut(").size(), 1);
}

TEST(DeviceContextState, SelectReturnsPreviousAndRestoreDcPutsStateBack)
{
    CRecordingDC dc;
    CPen red{PS_SOLID, 1, RGB(255, 0, 0)};
    EXPECT_EQ(dc.SelectObject(red), CPen::Stock(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(CPen::Stock(NULL_PEN)), red);
    // The null pen is selected before the save and the brush, text colour, clip and mapping change
    // after it. Restoring must therefore bring back the null pen, not the black one a new context
    // starts with.
    const int level = dc.SaveDC();
    SetCardMapping(dc);
    dc.SelectObject(CBrush::Stock(LTGRAY_BRUSH));
    dc.SetTextColor(RGB(1, 2, 3));
    // The card mapping is in force here, so the rectangle's bottom is the smaller number.
    dc.IntersectClipRect(CRect(0, 0, 1440, -1440));
    EXPECT_TRUE(dc.IsClipped());
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetCurrentBrush(), CBrush::Stock(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentPen(), CPen::Stock(NULL_PEN));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_FALSE(dc.IsClipped());
    // A successful restore removes the saved level, so the same number fails the second time. With
    // nothing left on the stack, -1, the most recent save, fails too.
    EXPECT_FALSE(dc.RestoreDC(level));   // already gone
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(DeviceContextText, MetricsAreLogicalAndFollowTheHeightConvention)
{
    CRecordingDC dc(96, 96);
    SetCardMapping(dc);
    LogFontDesc font;
    font.faceName = "Arial";
    font.height = -240;   // 12 pt character height = 16 pixels
    dc.SelectObject(CFont{font});
    TEXTMETRIC tm = dc.GetTextMetrics();
    // The tolerance of 15 units is one device pixel, the error that whole-pixel font metrics can
    // bring in.
    EXPECT_NEAR(tm.tmHeight, tm.tmAscent + tm.tmDescent, 15);
    EXPECT_GT(tm.tmHeight, 240);                 // the cell is taller than the character
    // A negative height asks for the character height, which is the cell without its internal
    // leading.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 240, 15);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    QFont realized = dc.GetRealizedFont();
    EXPECT_EQ(realized.pixelSize(), 16);
    // The requested Arial is realized under another family name, the one the painter test below
    // uses for its reference picture.
    EXPECT_EQ(realized.family(), "Liberation Sans");

    // A positive height is the cell height.
    font.height = 300;
    // 300 units are a cell of 20 pixels; the same number with a minus sign would have made the
    // characters themselves 20 pixels high.
    dc.SelectObject(CFont{font});
    EXPECT_NEAR(dc.GetTextMetrics().tmHeight, 300, 15);
    // Bold is wider, and extents are positive whatever the y direction.
    font.height = -240;
    dc.SelectObject(CFont{font});
    CSize normal = dc.GetTextExtent("Responsibility");
    font.weight = FW_BOLD;
    dc.SelectObject(CFont{font});
    CSize bold = dc.GetTextExtent("Responsibility");
    EXPECT_GT(normal.cx, 0);
    // Unlike a size passed through LPtoDP, which turns negative in y here, a text extent has to
    // stay positive.
    EXPECT_GT(normal.cy, 0);
    EXPECT_GT(bold.cx, normal.cx);
}

TEST(DeviceContextText, DrawTextBreaksWordsAndCalculatesTheRectangle)
{
    CRecordingDC dc(96, 96);
    LogFontDesc font;
    font.faceName = "Arial";
    font.height = -13;
    dc.SelectObject(CFont{font});
    const int line = dc.GetTextMetrics().tmHeight;
    const int word = dc.GetTextExtent("gamma").cx;
    const QString text = "alpha beta gamma delta";

    // Pixels, y down: four words broken into lines no wider than the box.
    CRect rc(0, 0, word * 2, 0);
    // DT_CALCRECT measures and writes the result into rc, which is why rc is set afresh before
    // each of these calls. The width of two \"gamma\" is too little for all four words, giving at
    // least two lines, and one word per line gives at most four.
    int height = dc.DrawText(text, rc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GE(height, 2 * line);
    EXPECT_LE(height, 4 * line);
    EXPECT_EQ(rc.bottom, height);
    EXPECT_LE(rc.right, word * 2);
    EXPECT_TRUE(dc.Calls("DrawText(").isEmpty());   // calc rect draws nothing

    // One line when it fits; explicit breaks count unless single line.
    rc = CRect(0, 0, 1000, 0);
    EXPECT_EQ(dc.DrawText(text, rc, DT_WORDBREAK | DT_CALCRECT), line);
    // The box also shrinks: right comes back from 1000 to the width of the text.
    EXPECT_EQ(rc.right, dc.GetTextExtent(text).cx);
    rc = CRect(0, 0, 1000, 0);
    // CR LF counts as one break, so the two breaks make three lines and not four.
    EXPECT_EQ(dc.DrawText("one\r\ntwo\nthree", rc, DT_CALCRECT), 3 * line);
    rc = CRect(0, 0, 1000, 0);
    EXPECT_EQ(dc.DrawText("one\r\ntwo", rc, DT_SINGLELINE | DT_CALCRECT), line);

    // A word wider than the box is not split: the box widens to hold it.
    rc = CRect(0, 0, word / 2, 0);
    dc.DrawText("gamma", rc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(rc.right, word);

    // An ellipsis keeps a long single line inside its box.
    rc = CRect(0, 0, word, 0);
    dc.DrawText(text, rc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(rc.right, word);
    // Guards against meeting the limit by cutting the text down to nothing.
    EXPECT_GT(rc.right, 0);

    // The prefix marker takes no room unless told so.
    rc = CRect(0, 0, 1000, 0);
    dc.DrawText("&Name", rc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(rc.right, dc.GetTextExtent("Name").cx);
    rc = CRect(0, 0, 1000, 0);
    dc.DrawText("&Name", rc, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(rc.right, dc.GetTextExtent("&Name").cx);

    // In the y-up mapping the calculated bottom lies below the top.
    SetCardMapping(dc);
    font.height = -200;
    dc.SelectObject(CFont{font});
    // Starts with no height at y = -400 and is 1440 units wide, which is 96 pixels.
    rc = CRect(120, -400, 1560, -400);
    height = dc.DrawText(text, rc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(height, 0);
    EXPECT_EQ(rc.top, -400);
    EXPECT_LT(rc.bottom, rc.top);
    // The returned height is positive while bottom moves down to about -400 - height; rounding to
    // pixels may part the two by one pixel, or 15 units.
    EXPECT_NEAR(rc.top - rc.bottom, height, 15);

    dc.ClearLog();
    CRect box(0, 0, 1440, -800);
    dc.DrawText("Account", box, DT_LEFT | DT_WORDBREAK);
    // The whole text is one log entry, not one per broken line. DT_LEFT is zero, so 0x10 is
    // DT_WORDBREAK alone.
    EXPECT_EQ(dc.Log(), QStringList{"DrawText(0,0,1440,-800,0x10,\"Account\")"});
}

TEST(DeviceContextPainter, TextStaysUprightBelowItsLogicalTop)
{
    QImage image = WhiteImage(300, 120);
    LogFontDesc font;
    font.faceName = "Arial";
    font.height = -240;
    {
        CPainterDC dc(&image);
        SetCardMapping(dc);
        dc.SelectObject(CFont{font});
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(150, -300, "Account");   // top-left at device (10, 20)
    }
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.top(), 20);
    // Leaves 24 pixels for 16 pixel characters: text drawn upwards from its top or much too large
    // would fall outside.
    EXPECT_LE(ink.bottom(), 20 + 24);
    EXPECT_GE(ink.left(), 10);

    // The same text drawn the plain way at the same baseline is the same
    // picture: not mirrored, not flipped.
    QImage reference = WhiteImage(300, 120);
    {
        QPainter p(&reference);
        QFont f("Liberation Sans");
        f.setPixelSize(16);
        // Kerning and matching strategy have to agree with what the context uses, because the
        // pictures are compared pixel for pixel and a shift of one glyph would fail.
        f.setKerning(false);
        f.setStyleStrategy(QFont::PreferMatch);
        p.setFont(f);
        p.setPen(Qt::black);
        // drawText takes the baseline while TextOut was given the top, so the ascent is added to
        // the same 20 pixels.
        p.drawText(QPoint(10, 20 + QFontMetrics(f, &reference).ascent()), "Account");
    }
    EXPECT_EQ(image, reference);
}

TEST(DeviceContextPainter, PensAreOnePixelAndDottedLeavesGaps)
{
    for (int style : {PS_SOLID, PS_DOT}) {
        // At 15 units to the pixel a pen of width 1 would scale to a fifteenth of a pixel; it must
        // come out as one pixel, just like width 0.
        for (int width : {0, 1}) {
            QImage image = WhiteImage(120, 40);
            {
                CPainterDC dc(&image);
                SetCardMapping(dc);
                dc.SelectObject(CPen{style, width, RGB(0, 0, 0)});
                dc.MoveTo(150, -150);     // device (10, 10)
                dc.LineTo(1500, -150);    // device (100, 10), not drawn itself
            }
            const QRect ink = InkBox(image);
            EXPECT_EQ(ink.height(), 1) << style << " " << width;
            int dark = 0;
            // Columns 10 to 99 are the 90 pixels a solid line covers. A dotted one must ink
            // between a third and two thirds of them, which leaves the exact dot pattern open.
            for (int x = 10; x < 100; ++x)
                dark += Dark(image, x, 10);
            if (style == PS_SOLID)
                EXPECT_EQ(dark, 90);
            else
                EXPECT_TRUE(dark >= 30 && dark <= 60) << dark;
            EXPECT_FALSE(Dark(image, 100, 10));
        }
    }
}

// Whichever way a line runs, it covers its start and not its end point.
TEST(DeviceContextPainter, LinesLeaveOutTheirEndPointInEveryDirection)
{
    struct {
        CPoint from, to;
        CPoint drawn, missing;
    } cases[] = {
        {{2, 1}, {10, 1}, {2, 1}, {10, 1}},    // rightwards
        {{10, 3}, {2, 3}, {10, 3}, {2, 3}},    // leftwards
        {{3, 5}, {3, 13}, {3, 5}, {3, 13}},    // downwards
        {{3, 13}, {3, 5}, {3, 13}, {3, 5}},    // upwards
        {{12, 12}, {4, 4}, {12, 12}, {4, 4}},  // diagonal, up and left
    };
    for (const auto& c : cases) {
        QImage image = WhiteImage(20, 20);
        {
            CPainterDC dc(&image);  // one unit is one pixel
            dc.SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
            dc.MoveTo(c.from.x, c.from.y);
            dc.LineTo(c.to.x, c.to.y);
        }
        EXPECT_TRUE(Dark(image, c.drawn.x, c.drawn.y)) << c.from.x << "," << c.from.y;
        EXPECT_FALSE(Dark(image, c.missing.x, c.missing.y)) << c.from.x << "," << c.from.y;
        const QRect ink = InkBox(image);
        // Every line runs over 8 pixels without its end, such as x 2 to 9. Taking the larger side
        // lets one check serve horizontal, vertical and diagonal lines.
        EXPECT_EQ(std::max(ink.width(), ink.height()), 8) << c.from.x << "," << c.from.y;
    }
}

TEST(DeviceContextPainter, RectanglesFillsClipsAndKeyedCopies)
{
    QImage image = WhiteImage(40, 40);
    {
        CPainterDC dc(&image);   // one unit is one pixel
        dc.SelectObject(CBrush::Stock(LTGRAY_BRUSH));
        // The pen is still the black one of a new context, so this gives a black outline around a
        // grey inside.
        dc.Rectangle(0, 0, 10, 10);
        // Null pen: the filled area is one pixel smaller.
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.SelectObject(CBrush::Stock(BLACK_BRUSH));
        dc.Rectangle(20, 0, 30, 10);
        // Clipped fill stays inside the clip.
        dc.IntersectClipRect(CRect(0, 20, 5, 40));
        dc.FillSolidRect(CRect(0, 20, 40, 40), RGB(255, 0, 0));
        // The clip covers x 0 to 4, so the copy at x 10 would not show if it stayed in force.
        dc.SelectClipRect(nullptr);
        // Keyed copy: magenta leaves the destination.
        CBitmap strip;
        ASSERT_TRUE(strip.CreateBitmap(4, 1));
        strip.Image().setPixelColor(0, 0, QColor(255, 0, 255));
        strip.Image().setPixelColor(1, 0, QColor(0, 0, 255));
        strip.Image().setPixelColor(2, 0, QColor(255, 0, 255));
        strip.Image().setPixelColor(3, 0, QColor(0, 0, 255));
        // Source and target are both 4 by 1, so nothing is scaled: the blue pixels land on x 11
        // and 13, while 10 and 12 keep the white of the image.
        dc.TransparentBlt(10, 30, 4, 1, strip, 0, 0, 4, 1, RGB(255, 0, 255));
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 0));          // outline ends at right - 1
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 5), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(28, 8), qRgb(0, 0, 0));
    // With a pen the outline would have reached (29, 9); without one the fill ends at (28, 8).
    EXPECT_EQ(image.pixel(29, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(4, 39), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 39), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(11, 30), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(12, 30), qRgb(255, 255, 255));
}

TEST(DeviceContextPainter, DeviceCapsOfImages)
{
    // Uses 120 dpi and unequal sides, so that a fixed 96 or a swapped width and height would show.
    QImage image = WhiteImage(200, 100, 120);
    CPainterDC dc(&image);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 120);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 120);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 200);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 100);
    EXPECT_FALSE(dc.IsPrinting());
}

TEST(DeviceContextPainter, PagedDevicesReportPaperAndPrintableArea)
{
    // Declared first and so destroyed last: the context and the writer are finished before the
    // directory with the file is removed.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("page.pdf"));
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    CPainterDC dc(&pdf);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    // Letter is 8.5 by 11 inches, so 5100 by 6600 dots at 600 dpi, margins included.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 8 * 600 + 300);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 11 * 600);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 300);
    // Half an inch comes off on both sides: 7.5 inches, or 4500 dots.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 7 * 600 + 300);
    // Card text on paper: the same logical calls, mapped at printer resolution.
    SetCardMapping(dc);
    EXPECT_EQ(dc.LPtoDP(CPoint(1440, -1440)), CPoint(600, 600));
}

}  // namespace

namespace {

// The elements of an SVG document by name, with their texts; fails the
// test when the document is not well-formed XML.
struct SvgParse {
    QStringList texts;
    QString title;
    int elements = 0;
};

SvgParse ParseSvg(const QByteArray& svg)
{
    SvgParse out;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        ++out.elements;
        if (xml.name() == u"text")
            out.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == u"title")
            out.title = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    return out;
}

TEST(DeviceContextSvg, TextsStayTextAndHostileCharactersKeepTheDocumentWellFormed)
{
    const QString hostile = QString::fromUtf8("a<b&c\"d'e > {~} \u20AC\u00FF") + QChar(0x01) + QChar(0x81);
    CSvgDC dc(CSize(300, 200), hostile);
    SetCardMapping(dc);
    CFont font;
    font.desc.faceName = "Ar\"i<&al";
    font.desc.height = -200;
    dc.SelectObject(font);
    dc.Rectangle(0, 0, 1440, -1440);
    dc.MoveTo(0, -240);
    dc.LineTo(1440, -240);
    dc.TextOut(100, -100, hostile);
    CRect rc(100, -400, 4000, -1000);
    dc.DrawText("first words second words", rc, DT_WORDBREAK | DT_NOPREFIX);
    const QByteArray bytes = dc.Finish();
    const SvgParse svg = ParseSvg(bytes);
    // A viewer without the realised face falls back to the one the design
    // names, then to a generic family.
    EXPECT_TRUE(bytes.contains(", Arial, sans-serif\"")) << bytes.toStdString();
    EXPECT_EQ(svg.title, CSvgDC::XmlSafe(hostile));
    ASSERT_GE(svg.texts.size(), 2);
    EXPECT_TRUE(svg.texts[0].startsWith(QString::fromUtf8("a<b&c\"d'e > {~} \u20AC\u00FF")))
        << svg.texts.join('|').toStdString();
    EXPECT_TRUE(svg.texts.join(' ').contains("first words")) << svg.texts.join('|').toStdString();
    EXPECT_EQ(CSvgDC::XmlSafe(hostile).count(QChar(0xFFFD)), 1);  // U+0001 only; U+0081 is XML
}

TEST(DeviceContextSvg, AClippedTextKeepsTheCharactersThatFitWhole)
{
    CSvgDC dc(CSize(400, 100), "clip");
    QFontMetrics fm(dc.GetRealizedFont(), nullptr);
    const QString text = "WWWWWWWWWWWWWWWWWWWW";
    // One unit is one pixel; the rectangle holds a little over five W's.
    const int w = QFontMetrics(dc.GetRealizedFont()).horizontalAdvance("W");
    CRect rc(10, 10, 10 + 5 * w + w / 2, 40);
    dc.DrawText(text, rc, DT_SINGLELINE | DT_NOPREFIX);
    CRect outside(10, 60, 200, 80);
    dc.IntersectClipRect(CRect(0, 0, 400, 50));
    dc.TextOut(outside.left, outside.top, "gone");
    const SvgParse svg = ParseSvg(dc.Finish());
    EXPECT_EQ(svg.texts, QStringList{"WWWWW"});
}

TEST(DeviceContextSvg, LinesAreStrokesNotPixels)
{
    CSvgDC dc(CSize(200, 200), "lines");
    dc.MoveTo(0, 0);
    dc.LineTo(150, 97);   // slanting: the screen walks its pixels
    dc.MoveTo(0, 10);
    dc.LineTo(150, 10);
    const SvgParse svg = ParseSvg(dc.Finish());
    EXPECT_LT(svg.elements, 30);
}

}  // namespace
