#pragma once
// The printing of one design: the print lists, the page count and the
// drawing of each page, for cards and for hierarchy graphs. The printer,
// the preview and `tav pdf` all print through it, on any device context.
//
// Every page is drawn in the card mapping (1440 units per inch, y up) with
// the page's top-left corner at the origin, and the page runs to
// (page width, -page height): the printable area of the device.

#include <QString>
#include <vector>

#include "platform/geometry.h"
#include "platform/print_support.h"
#include "views/cards/card_drawing.h"

class CDC;
class CTavDoc;
class CClass;
class CSubsystem;

// The design's name, as its PDF files are titled and named: the file name
// of the design without its extension ("Design1" before the first save).
QString DesignName(const CTavDoc& doc);

// One side of a printed card that has more lines than the card holds.
struct CCardCut {
    QString card;        // the class or subsystem name
    bool back = false;
    CardOverflow part;   // which lines: shown whole of how many
};

class CDesignPrintJob : public CPrintClient {
public:
    // Rebuilds the design's print lists from the print flags. `cards`:
    // card pages, else one hierarchy graph a page. A PDF file of the pages
    // is first offered in `pdfFolder`, or else the design's own folder.
    CDesignPrintJob(CTavDoc& doc, bool cards, const QString& pdfFolder = {});

    // The page count on the device, after setting the printed card size;
    // also finds the card sides that do not fit that size (Cuts()).
    int CountPages(CDC& info) override;
    // Sets the card mapping, then draws page `page` (from 1).
    void PrintPage(CDC& dc, int page) override;
    QString Title() const override;
    QString PdfPath() const override;
    // The cut cards (at most kNoticeCards of them named), or empty.
    QString Notice() const override;

    // The sides found by the last CountPages, in print order.
    const std::vector<CCardCut>& Cuts() const { return m_cuts; }
    // The cuts for a reader: one line a side, then what gives them room.
    // `limit` sides are named, the rest counted (0: every one is named).
    static QString CutsText(const std::vector<CCardCut>& cuts, size_t limit = 0);
    static constexpr size_t kNoticeCards = 20;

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
    void FindCuts(CDC& info);

    CTavDoc& m_doc;
    bool m_cards;
    QString m_pdfFolder;
    std::vector<CCardCut> m_cuts;
};
