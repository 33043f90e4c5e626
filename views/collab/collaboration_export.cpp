/*
 * Lays a collaboration graph out and renders the picture to bytes or an image without a window.
 * Make must succeed first, as it fills the picture that the three renderers read. Each renderer
 * sets up a device whose mapping turns the picture's twips, with y upwards, into its own pixels,
 * and then calls the same Draw over the whole extent.
 */
#include "views/collab/collaboration_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/dc.h"
#include "views/collab/collaboration_picture.h"

namespace CollaborationPictures {

namespace {

constexpr int kDpi = 96;

// Maps 1440 logical units to one inch of pixels. The negative y extent turns the axis upwards: at
// 96 dpi, y = -1440 lands 96 pixels below the top.
void SetMapping(CDC& dc, int dpiX, int dpiY)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(dpiX, -dpiY);
}

// The extra pixel keeps the right and bottom edges inside: 2880 twips at 96 dpi give 192 + 1 = 193
// pixels. The size is never below 1.
CSize Pixels(const CCollaborationPicture& picture, int dpi)
{
    const CSize e = picture.Extent();
    return {std::max(1, MulDiv(e.cx, dpi, 1440) + 1), std::max(1, MulDiv(e.cy, dpi, 1440) + 1)};
}

}  // namespace

bool Make(const CTavDoc& doc, const CCollaborationGraph& graph, layered::Direction direction,
          CCollaborationPicture& picture, std::string& error)
{
    if (graph.classes.empty()) {
        error = "Nothing to draw: no class.";
        return false;
    }
    // Tested before any measuring or layout, since the layout runs in the calling thread and would
    // hold it up.
    if (IsTooLargeToLayOut(graph)) {
        error = "The graph has " + std::to_string(graph.classes.size()) + " classes and " +
                std::to_string(graph.arrows.size()) + " arrows, too many to lay out in a few seconds; choose a "
                "smaller depth.";
        return false;
    }
    const CCollaborationLayoutInput input = CCollaborationPicture::MakeRequest(graph, doc, direction);
    const layered::Result result = layered::LayOut(input.request);
    if (!result.ok) {
        error = result.error;
        return false;
    }
    // The picture is touched only here, so after a failure it still holds what it held before.
    picture.SetLayout(graph, input, result);
    return true;
}

QByteArray Svg(const CTavDoc& doc, const CCollaborationPicture& picture, const QString& title, bool printing)
{
    CSvgDC dc(Pixels(picture, kDpi), title, kDpi, printing);
    SetMapping(dc, kDpi, kDpi);
    const CSize e = picture.Extent();
    // The bottom is negative because the picture extends downwards from 0; this area covers all of
    // it, so no part is skipped.
    picture.Draw(dc, doc, CRect(0, 0, e.cx, -e.cy));
    return dc.Finish();
}

QByteArray Pdf(const CTavDoc& doc, const CCollaborationPicture& picture, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer before the bytes are returned, so
        // that the PDF is complete by then.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tav Tool"));
        // Must agree with the 1200 given to SetMapping below, or the drawing would not fit the
        // page.
        writer.setResolution(1200);
        const CSize e = picture.Extent();
        // The page is 0.02 inch larger than the picture each way: 2880 twips make 2.02 inches.
        writer.setPageSize(QPageSize(QSizeF(e.cx / 1440.0 + 0.02, e.cy / 1440.0 + 0.02), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        CPainterDC dc(&painter, &writer, true);
        SetMapping(dc, 1200, 1200);
        picture.Draw(dc, doc, CRect(0, 0, e.cx, -e.cy));
    }
    return bytes;
}

QImage Image(const CTavDoc& doc, const CCollaborationPicture& picture)
{
    const CSize px = Pixels(picture, kDpi);
    QImage image(px.cx, px.cy, QImage::Format_ARGB32);
    // Dots per metre, rounded: 96 / 0.0254 is about 3779.5, stored as 3780. It is set before the
    // device context is made, because the mapping below reads the resolution back from it.
    image.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    image.fill(Qt::white);
    {
        CPainterDC dc(&image);
        SetMapping(dc, dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
        const CSize e = picture.Extent();
        picture.Draw(dc, doc, CRect(0, 0, e.cx, -e.cy));
    }
    return image;
}

}  // namespace CollaborationPictures
