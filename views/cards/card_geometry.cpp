/*
 * Computes the blue rules, the printed card sizes and the scroll area of a card window from plain
 * numbers, without touching a device.
 */
#include "views/cards/card_geometry.h"

namespace CardGeometry {

std::vector<int> BlueRules(int lineHeight, int height, int firstLine, int minimumLine)
{
    std::vector<int> rules;
    // With a height of zero or less y would not fall, and the loop below could run on without
    // reaching its end.
    if (lineHeight <= 0)
        return rules;
    for (int k = firstLine;; ++k) {
        const long long y = -static_cast<long long>(k) * lineHeight;
        if (k >= minimumLine && y <= -static_cast<long long>(height))
            break;
        rules.push_back(static_cast<int>(y));
    }
    return rules;
}

CSize PrintedCardSize(int cardSize, CSize page)
{
    switch (cardSize) {
    case 0: return {7200, 4320};
    case 2: return {10080, 7200};
    case 3: return {page.cx - kPageMargin, page.cy - kPageMargin};
    case 4: return {page.cx - kPageMargin, page.cy / 2 - kPageMargin};
    case 1:
    default: return {8640, 5760};
    }
}

ScrollArea CardScrollArea(CSize clientPixels, int dpiX, int dpiY, int height)
{
    ScrollArea area;
    area.width = PixelsToUnits(clientPixels.cx, dpiX);
    area.pixels = CSize(UnitsToPixels(area.width, dpiX), UnitsToPixels(height, dpiY));
    area.logical = CRect(0, 0, area.width, -height);
    return area;
}

}  // namespace CardGeometry
