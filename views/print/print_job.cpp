/*
 * Fills the document's print lists from the print flags and draws them page by page, as cards or
 * as one hierarchy graph a page. The lists live in the document, not in the job, so a job built
 * later for the same document replaces what an earlier one reads. Counting and drawing of cards
 * each work out the layout from the device's page extent and leave the card size in the globals
 * that DrawCard reads.
 */
#include "views/print/print_job.h"

#include <cstdlib>

#include "model/document.h"
#include "output/print_layout.h"
#include "platform/dc.h"
#include "views/cards/card_drawing.h"
#include "views/graph/graph_picture.h"

CDesignPrintJob::CDesignPrintJob(CTavDoc& doc, bool cards) : m_doc(doc), m_cards(cards)
{
    RebuildPrintLists(doc);
}

void CDesignPrintJob::RebuildPrintLists(CTavDoc& doc)
{
    doc.m_printClasses.RemoveAll();
    doc.m_printSubsystems.RemoveAll();
    doc.m_printGraphs.RemoveAll();
    for (CClass* c : doc.GetClasses())
        if (c->GetPrint())
            doc.m_printClasses.AddTail(c);
    // The top-level subsystem is left out even when its print flag is set.
    for (CSubsystem* s : doc.GetSubsystems())
        if (s->GetPrint() && s != doc.GetTopLevel())
            doc.m_printSubsystems.AddTail(s);
    for (CHDiagram* g : doc.GetHierarchyGraphs())
        if (g->GetPrint())
            doc.m_printGraphs.AddTail(g);
}

// Maps the device's bottom-right corner to logical units with both origins at zero, so the corner
// is itself the extent. The saved state goes back afterwards, leaving the caller's mapping as it
// was.
CSize CDesignPrintJob::PageExtent(CDC& dc)
{
    const int saved = dc.SaveDC();
    CardDrawing::SetCardMapping(dc);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    const CPoint corner = dc.DPtoLP(CPoint(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)));
    dc.RestoreDC(saved);
    return {corner.x, corner.y};
}

int CDesignPrintJob::CountPages(CDC& info)
{
    if (!m_cards)
        return int(m_doc.m_printGraphs.GetCount());
    const CSize page = PageExtent(info);
    const CCardPageLayout layout = LayoutCardPage(m_doc.GetCardSize(), page.cx, page.cy);
    g_printCardWidth = layout.cardWidth;
    g_printCardHeight = layout.cardHeight;
    const int records = int(m_doc.m_printSubsystems.GetCount() + m_doc.m_printClasses.GetCount());
    return CardPageCount(layout, records, m_doc.GetPrintSides());
}

void CDesignPrintJob::PrintPage(CDC& dc, int page)
{
    const CSize extent = PageExtent(dc);
    // PageExtent has put back the mapping it found, so the card mapping must be set again here.
    CardDrawing::SetCardMapping(dc);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    if (m_cards)
        PrintCardPage(dc, page, extent);
    else
        PrintGraphPage(dc, page, extent);
}

void CDesignPrintJob::PrintCardPage(CDC& dc, int page, CSize extent)
{
    const CCardPageLayout layout = LayoutCardPage(m_doc.GetCardSize(), extent.cx, extent.cy);
    g_printCardWidth = layout.cardWidth;
    g_printCardHeight = layout.cardHeight;
    const int records = int(m_doc.m_printSubsystems.GetCount() + m_doc.m_printClasses.GetCount());
    for (const CCardSlot& slot :
         CardPageSlots(layout, m_doc.GetPrintOrder(), m_doc.GetPrintSides(), records, page))
        DrawCard(dc, slot.record, slot.back, {slot.originX, slot.originY});
}

namespace {

// The clip runs this far outside the card so its cut outline stays whole
// when the preview shrinks the page to a few screen pixels an inch; a
// twenty-fourth of an inch is too little for another line of text.
constexpr int kClipMargin = 60;

}  // namespace

// Record numbers run through the subsystems first and then the classes: with 3 subsystems, record
// 2 is the last subsystem and record 3 is class 0. RestoreDC at the end drops the clip, which
// would otherwise cut away the next card.
void CDesignPrintJob::DrawCard(CDC& dc, int record, bool back, CPoint origin)
{
    const int subsystems = int(m_doc.m_printSubsystems.GetCount());
    const CardFrame frame = CardFrame::Paper(g_printCardWidth, g_printCardHeight);
    const int saved = dc.SaveDC();
    // The logical point `origin` now falls on the page's corner, so the card's own (0, 0) lands at
    // minus `origin`. The clip is in card coordinates and has to follow this.
    dc.SetWindowOrg(origin);
    dc.IntersectClipRect(CRect(-kClipMargin, kClipMargin, frame.width + kClipMargin, -frame.height - kClipMargin));
    if (record < subsystems) {
        const CSubsystem& s = *m_doc.m_printSubsystems.GetAt(record);
        if (back)
            CardDrawing::DrawSubsystemBack(dc, m_doc, s, frame);
        else
            CardDrawing::DrawSubsystemFront(dc, m_doc, s, frame);
    } else {
        const CClass& c = *m_doc.m_printClasses.GetAt(record - subsystems);
        if (back)
            CardDrawing::DrawClassBack(dc, m_doc, c, frame);
        else
            CardDrawing::DrawClassFront(dc, m_doc, c, frame);
    }
    dc.RestoreDC(saved);
}

void CDesignPrintJob::PrintGraphPage(CDC& dc, int page, CSize extent)
{
    // Pages count from 1 and the list from 0; a page outside the list draws nothing.
    if (page < 1 || page > int(m_doc.m_printGraphs.GetCount()))
        return;
    CHDiagram* graph = m_doc.m_printGraphs.GetAt(page - 1);
    if (!graph || !graph->GetRootClass())
        return;
    CGraphPicture picture;
    const CSize tree = picture.Layout(graph->GetRootClass(), 0);
    const CGraphPlacement place = PlaceGraph(tree.cx, tree.cy, extent.cx, extent.cy);
    if (place.tooLarge || picture.Objects().empty()) {
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        dc.TextOut(20, -20, GraphTooLargeText());
        dc.SetBkMode(oldMode);
        return;
    }
    if (place.scaled)
        dc.ScaleViewportExt(place.zoom, 100, place.zoom, 100);
    dc.SetWindowOrg(place.originX, place.originY);
    // A smaller zoom fits more logical units on the page: at zoom 50 a width of 10000 covers
    // 20000. The bottom is originY - h because y points up.
    const int w = place.scaled ? MulDivRound(extent.cx, 100, place.zoom) : extent.cx;
    const int h = place.scaled ? MulDivRound(std::abs(extent.cy), 100, place.zoom) : std::abs(extent.cy);
    picture.Draw(dc, m_doc, CRect(place.originX, place.originY, place.originX + w, place.originY - h));
}
