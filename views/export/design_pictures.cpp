#include "views/export/design_pictures.h"

#include <QPainter>

#include <algorithm>

#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"
#include "platform/dc.h"
#include "views/cards/card_drawing.h"
#include "views/cards/card_geometry.h"
#include "views/graph/graph_picture.h"

namespace DesignPictures {

namespace {

// A full or half page card takes its size from the page; outside printing
// there is none, so a Letter page with the printer's usual quarter inch.
constexpr CSize kLetterPrintable{11520, 15120};
// The root box's top edge below the picture's top, as in the graph window.
constexpr int kRootTop = -300;
// Room around texts that run past the card, so their last pixels show.
constexpr int kTextRoom = 2;

struct CardRecord {
    const CClass* cls = nullptr;
    const CSubsystem* sub = nullptr;
    bool back = false;
};

void DrawCard(CDC& dc, const CTavDoc& doc, const CardRecord& card)
{
    CardDrawing::SetCardMapping(dc);
    const CSize size = CardSize(doc);
    const CardFrame frame = CardFrame::Paper(size.cx, size.cy);
    if (card.cls && card.back)
        CardDrawing::DrawClassBack(dc, doc, *card.cls, frame);
    else if (card.cls)
        CardDrawing::DrawClassFront(dc, doc, *card.cls, frame);
    else if (card.sub && card.back)
        CardDrawing::DrawSubsystemBack(dc, doc, *card.sub, frame);
    else if (card.sub)
        CardDrawing::DrawSubsystemFront(dc, doc, *card.sub, frame);
}

CSize CardPixels(const CTavDoc& doc)
{
    const CSize size = CardSize(doc);
    return {CardGeometry::UnitsToPixels(size.cx, kDpi), CardGeometry::UnitsToPixels(size.cy, kDpi)};
}

// The card's canvas, grown to every text drawn.
CSize GrownCanvas(CSize canvas, const CRect& texts)
{
    if (texts.IsRectEmpty())
        return canvas;
    return {std::max<int>(canvas.cx, texts.right + kTextRoom), std::max<int>(canvas.cy, texts.bottom + kTextRoom)};
}

QByteArray CardSvg(const CTavDoc& doc, const CardRecord& card, const QString& title, CSize* canvas = nullptr)
{
    CSvgDC dc(CardPixels(doc), title, kDpi, true);
    DrawCard(dc, doc, card);
    // Lines past the card's foot are the card's own (a long list of
    // responsibilities) and are shown; a text past its right edge is cut
    // there, as the window cuts it, though the file keeps it whole.
    const CSize grown = GrownCanvas(dc.Canvas(), dc.TextBounds());
    dc.SetCanvas({dc.Canvas().cx, grown.cy});
    if (canvas)
        *canvas = dc.Canvas();
    return dc.Finish();
}

QImage WhiteImage(CSize pixels)
{
    QImage image(std::max(1, pixels.cx), std::max(1, pixels.cy), QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    return image;
}

QImage CardImage(const CTavDoc& doc, const CardRecord& card)
{
    CSize canvas;
    CardSvg(doc, card, QString(), &canvas);  // measures where the texts run
    QImage image = WhiteImage(canvas);
    QPainter painter(&image);
    {
        CPainterDC dc(&painter, &image, true);
        DrawCard(dc, doc, card);
    }
    painter.end();
    return image;
}

void SetGraphMapping(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), -dc.GetDeviceCaps(LOGPIXELSY));
}

// Lays the graph out under `limit` and draws it; answers the canvas.
CSize DrawGraph(CDC& dc, const CTavDoc& doc, const CHDiagram& g, CSize limit, bool* tooLarge,
                const CRect* measuredTexts)
{
    CGraphPicture picture;
    picture.SetSizeLimit(limit);
    const CSize extent = picture.Layout(g.GetRootClass(), kRootTop);
    if (tooLarge)
        *tooLarge = picture.IsTooLarge();
    SetGraphMapping(dc);
    picture.Draw(dc, doc, CRect(0, 0, extent.cx, -extent.cy));
    if (picture.IsTooLarge())
        return measuredTexts ? GrownCanvas({1, 1}, *measuredTexts) : CSize(1, 1);
    return {CardGeometry::UnitsToPixels(extent.cx, kDpi) + 1, CardGeometry::UnitsToPixels(extent.cy, kDpi) + 1};
}

QByteArray GraphSvgUnder(const CTavDoc& doc, const CHDiagram& g, const QString& title, bool* tooLarge, CSize limit)
{
    CSvgDC dc(CSize(1, 1), title, kDpi, true);
    bool large = false;
    CSize canvas = DrawGraph(dc, doc, g, limit, &large, nullptr);
    if (large)
        canvas = GrownCanvas({1, 1}, dc.TextBounds());
    dc.SetCanvas(canvas);
    if (tooLarge)
        *tooLarge = large;
    return dc.Finish();
}

}  // namespace

CSize CardSize(const CTavDoc& doc) { return CardGeometry::PrintedCardSize(doc.GetCardSize(), kLetterPrintable); }

QByteArray ClassCardSvg(const CTavDoc& doc, const CClass& c, bool back, const QString& title)
{
    return CardSvg(doc, {&c, nullptr, back}, title);
}

QByteArray SubsystemCardSvg(const CTavDoc& doc, const CSubsystem& s, bool back, const QString& title)
{
    return CardSvg(doc, {nullptr, &s, back}, title);
}

QByteArray GraphSvg(const CTavDoc& doc, const CHDiagram& g, const QString& title, bool* tooLarge, CSize limit)
{
    return GraphSvgUnder(doc, g, title, tooLarge, limit);
}

QImage ClassCardImage(const CTavDoc& doc, const CClass& c, bool back) { return CardImage(doc, {&c, nullptr, back}); }

QImage SubsystemCardImage(const CTavDoc& doc, const CSubsystem& s, bool back)
{
    return CardImage(doc, {nullptr, &s, back});
}

QByteArray GraphWindowSvg(const CTavDoc& doc, const CHDiagram& g, const QString& title)
{
    return GraphSvgUnder(doc, g, title, nullptr, {graph_layout::kSizeLimit, graph_layout::kSizeLimit});
}

QImage GraphImage(const CTavDoc& doc, const CHDiagram& g)
{
    // Measured first on an SVG, whose canvas can grow, then painted.
    CSvgDC measure(CSize(1, 1), QString(), kDpi, true);
    bool large = false;
    CSize canvas = DrawGraph(measure, doc, g, {graph_layout::kSizeLimit, graph_layout::kSizeLimit}, &large, nullptr);
    if (large)
        canvas = GrownCanvas({1, 1}, measure.TextBounds());
    measure.Finish();
    QImage image = WhiteImage(canvas);
    QPainter painter(&image);
    {
        CPainterDC dc(&painter, &image, true);
        DrawGraph(dc, doc, g, {graph_layout::kSizeLimit, graph_layout::kSizeLimit}, nullptr, nullptr);
    }
    painter.end();
    return image;
}

QByteArray InlineSvg(const QByteArray& document)
{
    const qsizetype at = document.indexOf("<svg ");
    return at >= 0 ? document.mid(at) : document;
}

}  // namespace DesignPictures
