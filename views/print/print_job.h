#pragma once
// The printing of one design: the print lists, the page count and the
// drawing of each page, for cards and for hierarchy graphs. The printer,
// the preview and `tav pdf` all print through it, on any device context.
//
// Every page is drawn in the card mapping (1440 units per inch, y up) with
// the page's top-left corner at the origin, and the page runs to
// (page width, -page height): the printable area of the device.

#include "platform/geometry.h"
#include "platform/print_support.h"

class CDC;
class CTavDoc;
class CClass;
class CSubsystem;

class CDesignPrintJob : public CPrintClient {
public:
    // Rebuilds the design's print lists from the print flags. `cards`:
    // card pages, else one hierarchy graph a page.
    CDesignPrintJob(CTavDoc& doc, bool cards);

    // The page count on the device, after setting the printed card size.
    int CountPages(CDC& info) override;
    // Sets the card mapping, then draws page `page` (from 1).
    void PrintPage(CDC& dc, int page) override;

    // The printable area under the card mapping: (page width, -page height).
    static CSize PageExtent(CDC& dc);

    static void RebuildPrintLists(CTavDoc& doc);

private:
    void PrintCardPage(CDC& dc, int page, CSize extent);
    void PrintGraphPage(CDC& dc, int page, CSize extent);
    // One side of one card at its place; its drawing is kept inside its own
    // rectangle so a card with more lines than it has room for cannot run
    // into the card below it.
    void DrawCard(CDC& dc, int record, bool back, CPoint origin);

    CTavDoc& m_doc;
    bool m_cards;
};
