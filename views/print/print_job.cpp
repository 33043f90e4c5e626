/*
 * Turns the print flags of a design into lists of records, counts the pages they need on a device
 * and draws one page at a time. The lists live in the document, and the constructor refills them,
 * so building another job for the same design changes what an earlier one prints. Counting card
 * pages also sets the global card size and measures which sides overflow it. Drawing works the
 * layout out again from its own device, then maps each slot's record number back to a subsystem or
 * class.
 */
#include "views/print/print_job.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

#include "model/document.h"
#include "output/print_layout.h"
#include "platform/codepage.h"
#include "platform/dc.h"
#include "views/cards/card_drawing.h"
#include "views/graph/graph_picture.h"

QString DesignName(const CTavDoc& doc)
{
    QString title = QString::fromStdString(doc.GetTitle());
    if (title.isEmpty())
        title = QFileInfo(QFile::decodeName(QByteArray::fromStdString(doc.GetPathName()))).fileName();
    // Only the last extension goes: "a.b.tav" gives "a.b". A name that is nothing but an
    // extension, such as ".tav", would leave an empty base, so the title is then used whole.
    const QString name = QFileInfo(title).completeBaseName();
    return name.isEmpty() ? title : name;
}

CDesignPrintJob::CDesignPrintJob(CTavDoc& doc, bool cards, const QString& pdfFolder)
    : m_doc(doc), m_cards(cards), m_pdfFolder(pdfFolder)
{
    RebuildPrintLists(doc);
}

QString CDesignPrintJob::Title() const { return DesignName(m_doc); }

QString CDesignPrintJob::PdfPath() const
{
    QString folder = m_pdfFolder;
    if (folder.isEmpty() && !m_doc.GetPathName().empty())
        folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_doc.GetPathName()))).absolutePath();
    const QString file = DesignName(m_doc) + QStringLiteral(".pdf");
    // A design that has no path yet, with no folder given, yields the bare file name.
    return folder.isEmpty() ? file : QDir(folder).filePath(file);
}

void CDesignPrintJob::RebuildPrintLists(CTavDoc& doc)
{
    // Emptied first, because the lists outlast the job and a second one would otherwise add each
    // record again.
    doc.m_printClasses.RemoveAll();
    doc.m_printSubsystems.RemoveAll();
    doc.m_printGraphs.RemoveAll();
    for (CClass* c : doc.GetClasses())
        if (c->GetPrint())
            doc.m_printClasses.AddTail(c);
    // The top-level subsystem gets no card even when its print flag is set.
    for (CSubsystem* s : doc.GetSubsystems())
        if (s->GetPrint() && s != doc.GetTopLevel())
            doc.m_printSubsystems.AddTail(s);
    for (CHDiagram* g : doc.GetHierarchyGraphs())
        if (g->GetPrint())
            doc.m_printGraphs.AddTail(g);
}

CSize CDesignPrintJob::PageExtent(CDC& dc)
{
    const int saved = dc.SaveDC();
    CardDrawing::SetCardMapping(dc);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    // With both origins at zero, the device's far corner converts straight into the page size. y
    // runs up, so the height comes out negative: 8 by 10.5 inches gives (11520, -15120).
    const CPoint corner = dc.DPtoLP(CPoint(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)));
    dc.RestoreDC(saved);
    return {corner.x, corner.y};
}

int CDesignPrintJob::CountPages(CDC& info)
{
    // One graph takes one page, so neither the card size nor the cuts are touched in this mode.
    if (!m_cards)
        return int(m_doc.m_printGraphs.GetCount());
    const CSize page = PageExtent(info);
    const CCardPageLayout layout = LayoutCardPage(m_doc.GetCardSize(), page.cx, page.cy);
    g_printCardWidth = layout.cardWidth;
    g_printCardHeight = layout.cardHeight;
    // Runs after the two globals are set, since it measures against a frame of that size.
    FindCuts(info);
    const int records = int(m_doc.m_printSubsystems.GetCount() + m_doc.m_printClasses.GetCount());
    return CardPageCount(layout, records, m_doc.GetPrintSides());
}

void CDesignPrintJob::FindCuts(CDC& info)
{
    m_cuts.clear();
    const int saved = info.SaveDC();
    CardDrawing::SetCardMapping(info);
    const CardFrame frame = CardFrame::Paper(g_printCardWidth, g_printCardHeight);
    const int sides = m_doc.GetPrintSides();
    auto measure = [&](const CObject& record, const std::string& name) {
        for (bool back : {false, true}) {
            // Print sides 0 means fronts only and 1 backs only; other values measure both.
            if ((back && sides == 0) || (!back && sides == 1))
                continue;
            // A side may report several parts, each with its own entry, so the list can be longer
            // than the number of sides cut.
            for (const CardOverflow& part : CardDrawing::SideOverflow(info, m_doc, record, back, frame))
                m_cuts.push_back({FromAnsi(name), back, part});
        }
    };
    // Subsystems come before classes, the same order in which DrawCard numbers the records.
    for (const CSubsystem* s : m_doc.m_printSubsystems)
        measure(*s, s->GetName());
    for (const CClass* c : m_doc.m_printClasses)
        measure(*c, c->GetName());
    info.RestoreDC(saved);
}

QString CDesignPrintJob::Notice() const { return CutsText(m_cuts, kNoticeCards); }

QString CDesignPrintJob::CutsText(const std::vector<CCardCut>& cuts, size_t limit)
{
    if (cuts.empty())
        return {};
    QString text = QStringLiteral("These cards have more lines than they hold; the lines that do not fit are "
                                  "not printed:\n");
    // With 25 cuts and a limit of 20, twenty get a line and the rest become "and 5 more".
    const size_t named = limit == 0 ? cuts.size() : std::min(limit, cuts.size());
    for (size_t i = 0; i < named; ++i) {
        const CCardCut& cut = cuts[i];
        const QString side = cut.back ? QStringLiteral("back") : QStringLiteral("front");
        QString what;
        switch (cut.part.part) {
        case CardOverflow::Items: what = QStringLiteral("%1 of %2 lines"); break;
        case CardOverflow::Description: what = QStringLiteral("%1 of %2 lines of the description"); break;
        case CardOverflow::Attributes: what = QStringLiteral("%1 of %2 attributes"); break;
        }
        // The three strings go in with a single arg call, so a card name that itself contains "%1"
        // is not filled in again.
        text += QStringLiteral("    %1, %2: %3\n").arg(cut.card, side, what.arg(cut.part.shown).arg(cut.part.total));
    }
    if (named < cuts.size())
        text += QStringLiteral("    and %1 more\n").arg(cuts.size() - named);
    text += QStringLiteral("A larger card size or a smaller line height (Options menu) gives them room.");
    return text;
}

void CDesignPrintJob::PrintPage(CDC& dc, int page)
{
    // PageExtent restores the context when it is done, so the mapping has to be set again for the
    // drawing.
    const CSize extent = PageExtent(dc);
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

// Records count through the subsystems first and then the classes: with 3 subsystems, record 4 is
// the class at index 1. The window origin moves the card's top-left corner to logical (0, 0), so
// an origin of (-1440, 1440) places it an inch right and an inch down. The clip is given in those
// card coordinates and therefore follows the origin. Restoring the context drops both before the
// next card.
void CDesignPrintJob::DrawCard(CDC& dc, int record, bool back, CPoint origin)
{
    const int subsystems = int(m_doc.m_printSubsystems.GetCount());
    const CardFrame frame = CardFrame::Paper(g_printCardWidth, g_printCardHeight);
    const int saved = dc.SaveDC();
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

// A page number outside the list, or a graph without a root class, draws nothing. A tree that is
// too large or has no objects gets a line of text near the top-left corner instead of a picture.
void CDesignPrintJob::PrintGraphPage(CDC& dc, int page, CSize extent)
{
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
    // Shrinking makes the page cover more logical units: at 50 percent a width of 11520 spans
    // 23040. The rectangle given to Draw is therefore the page in the tree's own units, with its
    // bottom below the origin because y runs up.
    const int w = place.scaled ? MulDivRound(extent.cx, 100, place.zoom) : extent.cx;
    const int h = place.scaled ? MulDivRound(std::abs(extent.cy), 100, place.zoom) : std::abs(extent.cy);
    picture.Draw(dc, m_doc, CRect(place.originX, place.originY, place.originX + w, place.originY - h));
}
