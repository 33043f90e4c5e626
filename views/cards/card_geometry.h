#pragma once
// The arithmetic of a card, with no widget and no device: the line grid,
// where text sits in its band, the column dividers, the ruled lines, the
// printed card sizes and the scroll area of a card window. Logical units
// are 1/1440 inch with y growing upwards; a card's top-left corner is the
// origin, so everything on it lies at y <= 0.

#include <vector>

#include "platform/geometry.h"

namespace CardGeometry {

constexpr int kUnitsPerInch = 1440;
constexpr int kTextMargin = 120;          // left margin of text, and right margin of right-aligned text
constexpr int kIndent = 360;              // a contract's responsibilities
constexpr int kScreenCardHeight = 28800;  // 20 inches: a card window is as long as any list needs
constexpr int kPageMargin = 720;          // full and half page cards leave this much of the page

// L: the band of one line, from the line height in points.
constexpr int LineHeight(int points) { return points * 20; }

// Top of line k: the band runs from -k*L down to -(k+1)*L.
constexpr int LineTop(int line, int lineHeight) { return -line * lineHeight; }

// t: text of cell height T is centred in its band of height L (halved
// toward zero, as C++ division does), so its top is at LineTop + t.
constexpr int TextOffset(int textHeight, int lineHeight) { return (textHeight - lineHeight) / 2; }
constexpr int TextTop(int line, int lineHeight, int textHeight)
{
    return LineTop(line, lineHeight) + TextOffset(textHeight, lineHeight);
}

// The line under logical y, kept between 1 and lastLine. Lines count
// downwards while y falls, so the band index is -y / L.
constexpr int LineAt(int y, int lineHeight, int lastLine)
{
    if (lineHeight <= 0)
        return 1;
    int k = -y / lineHeight;
    if (k > lastLine)
        k = lastLine;
    if (k < 1)
        k = 1;
    return k;
}

// The band of a line across a card of width W.
constexpr CRect LineBand(int line, int lineHeight, int width)
{
    return CRect(0, LineTop(line, lineHeight), width, LineTop(line + 1, lineHeight));
}

// The class card's column boundary: dividerPercent of W, rounded.
constexpr int ClassDivider(int dividerPercent, int width) { return MulDiv(dividerPercent, width, 100); }
// The subsystem card's: always three fifths.
constexpr int SubsystemDivider(int width) { return MulDiv(width, 3, 5); }

// The y of every blue rule: from -firstLine*L on, down while strictly above
// the bottom edge -H; the lines before minimumLine are drawn whatever H is.
std::vector<int> BlueRules(int lineHeight, int height, int firstLine, int minimumLine);
// Class front: -3L and -4L always, then on while above -H.
inline std::vector<int> ClassFrontRules(int lineHeight, int height) { return BlueRules(lineHeight, height, 3, 5); }
// Subsystem front: from -3L on, only while above -H.
inline std::vector<int> SubsystemFrontRules(int lineHeight, int height) { return BlueRules(lineHeight, height, 3, 3); }

// W x H of a printed card (positive numbers) from the card size setting
// and the printable page (positive width and height in logical units).
// An unknown setting prints as 4 x 6.
CSize PrintedCardSize(int cardSize, CSize page);

// Pixels to logical units at 100 % and back (multiply, then divide,
// rounding to nearest).
constexpr int PixelsToUnits(int pixels, int pixelsPerInch)
{
    return pixelsPerInch > 0 ? MulDiv(pixels, kUnitsPerInch, pixelsPerInch) : 0;
}
constexpr int UnitsToPixels(int units, int pixelsPerInch) { return MulDiv(units, pixelsPerInch, kUnitsPerInch); }

// H of a card on the screen: 20 inches, or more when its lines need more,
// so that every line of a long card can be scrolled to (one empty band
// is kept below the last).
constexpr int ScreenCardHeight(int lineCount, int lineHeight)
{
    const long long needed = (static_cast<long long>(lineCount) + 2) * lineHeight;
    return needed > kScreenCardHeight ? static_cast<int>(needed < 2000000000LL ? needed : 2000000000LL)
                                      : kScreenCardHeight;
}

// What a card window gives its zoom view when its client area is
// clientPixels: the card's width in logical units, its full size in
// pixels at 100 %, and the logical rectangle (0, 0, w, -height).
struct ScrollArea {
    int width = 0;          // W on the screen
    CSize pixels;           // at 100 %
    CRect logical;
};
ScrollArea CardScrollArea(CSize clientPixels, int dpiX, int dpiY, int height = kScreenCardHeight);

}  // namespace CardGeometry
