#pragma once
// Where printed cards and graphs go on a page: plain arithmetic in logical
// units (1440 per inch, y up), shared by the printer, the preview, `tav pdf`
// and the tests. A page runs from (0, 0) to (page width, -page height); the
// caller passes the page's width and its (negative) height as the mapping
// gives them.

#include <cstdint>
#include <vector>

// The process-wide print state. The print and preview commands set the
// mode; the page-count computation sets the size of one printed card, which
// every card view reads when it draws on paper.
inline int g_printCards = 1;            // nonzero: cards, zero: hierarchy graphs
inline int g_printCardWidth = 8640;
inline int g_printCardHeight = 5760;

// The gap kept around every printed card, in logical units.
constexpr int kCardGap = 720;
// A class tree wider or taller than this is not drawn.
constexpr int kMaxGraphExtent = 32000;

// a * b / c rounded to nearest, halves away from zero; 0 when c is 0.
int MulDivRound(int a, int b, int c);

struct CCardPageLayout {
    int cardWidth = 0;    // W
    int cardHeight = 0;   // H, positive
    int across = 1;
    int down = 1;
    int perPage = 1;
    int cellWidth = 0;    // page width / across
    int cellHeight = 0;   // page height / down: negative, as the page height
    int xOffset = 0;      // centres a card in its cell, never below 0
    int yOffset = 0;
};

// The grid of cards of size `cardSize` (0 "3 x 5" ... 4 "Half Page") on a
// page pageWidth wide and pageHeight (negative) high.
CCardPageLayout LayoutCardPage(int32_t cardSize, int pageWidth, int pageHeight);

// One side of one record on a page. Records are numbered subsystems first,
// then classes, each in its print list order.
struct CCardSlot {
    int record = 0;
    bool back = false;
    int originX = 0;      // the window origin that puts the card's top-left
    int originY = 0;      // corner at its place on the page
    bool operator==(const CCardSlot&) const = default;
};

// Sides: 0 fronts, 1 backs, 2 both; order: 0 column major, 1 row major.
int CardCount(int records, int32_t sides);
int CardPageCount(const CCardPageLayout& layout, int records, int32_t sides);
// The slots of page `page` (from 1), in drawing order; empty past the end.
std::vector<CCardSlot> CardPageSlots(const CCardPageLayout& layout, int32_t order, int32_t sides, int records,
                                     int page);

// How one graph of extent w x h sits on a page pageWidth wide and
// pageHeight (negative) high. The tree is built with its root at (w / 2, 0).
struct CGraphPlacement {
    bool tooLarge = false;   // print only the "too large" text
    bool scaled = false;     // the viewport extent is scaled by zoom / 100
    int zoom = 100;
    int originX = 0;
    int originY = 0;
    bool operator==(const CGraphPlacement&) const = default;
};
CGraphPlacement PlaceGraph(int w, int h, int pageWidth, int pageHeight);
