/*
 * Turns a page size and print settings into positions. LayoutCardPage builds the card grid;
 * CardPageCount and CardPageSlots then read that grid to count pages and place cards. PlaceGraph
 * works apart from the grid and centres one graph or scales it to the page. No state is kept
 * between calls.
 */
#include "output/print_layout.h"

#include <algorithm>
#include <cstdlib>

#include "model/document.h"

int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // The product is taken in 64 bits so it cannot overflow before the division. For -5 * 1 / 2,
    // (5 + 1) / 2 gives 3, so the result is -3.
    const int64_t p = int64_t(a) * b;
    const int64_t half = std::llabs(c) / 2;
    // Round the magnitude, then give the quotient its sign.
    const int64_t q = (std::llabs(p) + half) / std::llabs(c);
    return int((p < 0) != (c < 0) ? -q : q);
}

namespace {

// A quotient of the grid; a zero divisor (a page of no size) counts as none.
int Quotient(int a, int b) { return b == 0 ? 0 : a / b; }

}  // namespace

CCardPageLayout LayoutCardPage(int32_t cardSize, int pageWidth, int pageHeight)
{
    CCardPageLayout l;
    switch (cardSize) {
    case CARD_3X5: l.cardWidth = 7200; l.cardHeight = 4320; break;
    case CARD_5X7: l.cardWidth = 10080; l.cardHeight = 7200; break;
    case CARD_FULL_PAGE:
        // Card plus gap equals the page here, so the grid comes out as one across and one down.
        l.cardWidth = std::abs(pageWidth) - kCardGap;
        l.cardHeight = std::abs(pageHeight) - kCardGap;
        break;
    case CARD_HALF_PAGE:
        l.cardWidth = std::abs(pageWidth) - kCardGap;
        l.cardHeight = std::abs(pageHeight / 2) - kCardGap;
        break;
    default: l.cardWidth = 8640; l.cardHeight = 5760; break;
    }
    l.across = std::abs(Quotient(pageWidth, l.cardWidth + kCardGap));
    l.down = std::abs(Quotient(pageHeight, l.cardHeight + kCardGap));
    l.perPage = l.across * l.down;
    // A card too big for the page gives a zero count, which would divide by zero below and in
    // CardPageCount.
    if (l.perPage == 0)
        l.across = l.down = l.perPage = 1;
    l.cellWidth = pageWidth / l.across;
    l.cellHeight = pageHeight / l.down;
    // On a 12240 by -15840 page, a 7200 by 4320 card fits 1 across and 3 down: cellHeight is
    // -5280, xOffset 2520 and yOffset 480.
    l.xOffset = std::max(0, (std::abs(l.cellWidth) - std::abs(l.cardWidth)) / 2);
    l.yOffset = std::max(0, (std::abs(l.cellHeight) - std::abs(l.cardHeight)) / 2);
    return l;
}

int CardCount(int records, int32_t sides) { return std::max(0, records) * (sides == 2 ? 2 : 1); }

int CardPageCount(const CCardPageLayout& layout, int records, int32_t sides)
{
    const int cards = CardCount(records, sides);
    // Rounds up: 7 cards at 3 per page take 3 pages, and no cards take 0.
    return (cards + layout.perPage - 1) / layout.perPage;
}

std::vector<CCardSlot> CardPageSlots(const CCardPageLayout& layout, int32_t order, int32_t sides, int records,
                                     int page)
{
    std::vector<CCardSlot> slots;
    const int cards = CardCount(records, sides);
    if (page < 1)
        return slots;
    int next = (page - 1) * layout.perPage;
    const int outer = order == 1 ? layout.down : layout.across;
    const int inner = order == 1 ? layout.across : layout.down;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j) {
            if (next >= cards)
                return slots;
            const int r = order == 1 ? i : j;
            const int c = order == 1 ? j : i;
            CCardSlot s;
            s.record = sides == 2 ? next / 2 : next;
            // With both sides printed, a record's front and back are neighbours: card 3 is the
            // back of record 1.
            s.back = sides == 2 ? next % 2 == 1 : sides == 1;
            s.originX = -(layout.xOffset + c * layout.cellWidth);
            s.originY = layout.yOffset + r * std::abs(layout.cellHeight);
            slots.push_back(s);
            ++next;
        }
    return slots;
}

CGraphPlacement PlaceGraph(int w, int h, int pageWidth, int pageHeight)
{
    CGraphPlacement g;
    if (w > kMaxGraphExtent || h > kMaxGraphExtent) {
        g.tooLarge = true;
        return g;
    }
    const int pw = pageWidth;
    const int ph = std::abs(pageHeight);
    if (w < pw && h < ph) {
        g.originX = (w - pw) / 2;
        g.originY = (ph - h) / 2;
        return g;
    }
    g.scaled = true;
    // A zoom of 0 would map the graph to nothing and divide by zero below;
    // only a page of almost no size gets there.
    if (h - ph < w - pw) {
        // The width overruns by more, so it sets the zoom: 20000 across a 12240 page gives 61.
        g.zoom = std::max(1, MulDivRound(pw, 100, w));
        g.originY = (MulDivRound(ph, 100, g.zoom) - h) / 2;
    } else {
        g.zoom = std::max(1, MulDivRound(ph, 100, h));
        g.originX = (w - MulDivRound(pw, 100, g.zoom)) / 2;
    }
    return g;
}
