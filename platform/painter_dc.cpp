#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QVector>

#include <algorithm>
#include <cmath>

#include "platform/dc.h"

namespace {
// Normalising comes first because a y-up mapping can deliver a top below its bottom. CRect(10, 50,
// 30, 20) becomes x 10, y 20, 20 wide and 30 high, so QRect's right() is 29 and bottom() 49: the
// right and bottom edges are exclusive in CRect but inclusive in QRect.
QRect ToQRect(const CRect& r)
{
    CRect n = r.Normalized();
    return QRect(n.left, n.top, n.Width(), n.Height());
}

// An operation without a counterpart here falls back to ordinary painting.
QPainter::CompositionMode RopMode(RasterOp rop)
{
    switch (rop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT:
    case PATINVERT: return QPainter::RasterOp_SourceXorDestination;
    case DSTINVERT: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

bool IsPaged(QPaintDevice* device) { return dynamic_cast<QPagedPaintDevice*>(device) != nullptr; }
}

// Creates and owns a painter that is active on the device until the destructor ends it, so the
// device must outlive this object.
CPainterDC::CPainterDC(QPaintDevice* device)
    : m_device(device), m_painter(new QPainter(device)), m_ownsPainter(true), m_printing(IsPaged(device))
{
    // Shapes have to land on whole pixels, so only text is smoothed.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

CPainterDC::CPainterDC(QPainter* painter, QPaintDevice* device) : CPainterDC(painter, device, IsPaged(device)) {}

// Borrows a painter that is already active. Passing the printing flag separately lets a caller ask
// for paper-style strokes on a device that is not paged itself.
CPainterDC::CPainterDC(QPainter* painter, QPaintDevice* device, bool printing)
    : m_device(device), m_painter(painter), m_ownsPainter(false), m_printing(printing)
{
    // Paired with the restore in the destructor: hints, pen, brush, font and clip set through this
    // object are gone from the caller's painter afterwards. Saves and restores made in between
    // must balance.
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
}

CPainterDC::~CPainterDC()
{
    if (m_ownsPainter) {
        // An owned painter may be inactive, for instance when it could not begin on the device,
        // and must not be ended then.
        if (m_painter->isActive())
            m_painter->end();
        delete m_painter;
    } else {
        m_painter->restore();
    }
}

int CPainterDC::GetDeviceCaps(DeviceCap cap) const
{
    QPaintDevice* d = m_device;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(d);
    auto* printer = dynamic_cast<QPrinter*>(d);
    // Page layouts are kept in paper units, so sheet and margin sizes need a resolution to become
    // pixels. A printer's own resolution is used; other devices give their logical dpi.
    const int resolution = printer ? printer->resolution() : d->logicalDpiX();
    switch (cap) {
    case LOGPIXELSX: return printer ? printer->resolution() : d->logicalDpiX();
    case LOGPIXELSY: return printer ? printer->resolution() : d->logicalDpiY();
    case HORZRES: return d->width();
    case VERTRES: return d->height();
    case HORZSIZE: return d->widthMM();
    case VERTSIZE: return d->heightMM();
    // The physical size is the whole sheet, margins included. A device without pages has no
    // border, so its physical size equals its drawing size and its offsets are 0.
    case PHYSICALWIDTH:
        return paged ? paged->pageLayout().fullRectPixels(resolution).width() : d->width();
    case PHYSICALHEIGHT:
        return paged ? paged->pageLayout().fullRectPixels(resolution).height() : d->height();
    // Distance from the sheet's edge to the printable area: a printable area starting one inch in
    // gives 600 at 600 dpi.
    case PHYSICALOFFSETX:
        return paged ? paged->pageLayout().paintRectPixels(resolution).left() : 0;
    case PHYSICALOFFSETY:
        return paged ? paged->pageLayout().paintRectPixels(resolution).top() : 0;
    case BITSPIXEL: return d->depth();
    case NUMCOLORS: return -1;
    }
    return 0;
}

// Replaces the painter's clip as a whole instead of narrowing it, so a widened or removed clip
// takes effect too. A null DeviceClip means drawing is unclipped.
void CPainterDC::DoClipChanged()
{
    if (const QRegion* clip = DeviceClip())
        m_painter->setClipRegion(*clip);
    else
        m_painter->setClipping(false);
}

namespace {
// On paper a line is at least this wide: thinner ones print faint or not
// at all, one dot of a fine printer being 1/1200 inch or less.
constexpr double kHairlinePoints = 0.25;
// The dots and gaps of a dotted line, and a dash's dash and gap, on paper.
constexpr double kDotInches = 0.01;
constexpr double kDashInches = 1.0 / 16;
constexpr double kDashGapInches = 1.0 / 48;
}  // namespace

QPen CPainterDC::PaperPen(QPen qpen, int style, int deviceWidth) const
{
    // Sized in the page's own dots and scaled with the page, not one
    // device pixel: the preview shows the page shrunk, as a PDF viewer
    // does, and both then show what the printer gets.
    const double dpi = std::max(1, GetDeviceCaps(LOGPIXELSX));
    const double width = std::max(double(deviceWidth), dpi * kHairlinePoints / 72.0);
    qpen.setCosmetic(false);
    qpen.setWidthF(width);
    qpen.setJoinStyle(Qt::MiterJoin);
    qpen.setCapStyle(Qt::FlatCap);
    // Styled pens are one pixel wide, as on the screen; wider ones draw solid.
    if (deviceWidth == 1 && style == PS_DOT) {
        const double dot = std::max(1.0, dpi * kDotInches) / width;
        qpen.setDashPattern({dot, dot});
    } else if (deviceWidth == 1 && style == PS_DASH) {
        qpen.setDashPattern({std::max(1.0, dpi * kDashInches) / width, std::max(1.0, dpi * kDashGapInches) / width});
    } else {
        qpen.setStyle(Qt::SolidLine);
    }
    return qpen;
}

void CPainterDC::ApplyPen(bool)
{
    const CPen& pen = GetCurrentPen();
    if (pen.style == PS_NULL) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QPen qpen(ToQColor(pen.color));
    const int width = PenDeviceWidth();
    if (m_printing) {
        m_painter->setPen(PaperPen(qpen, pen.style, width));
        return;
    }
    qpen.setWidth(width);
    qpen.setCosmetic(true);
    qpen.setJoinStyle(Qt::MiterJoin);
    qpen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
    // Wide pens draw solid, as styled pens are one pixel only.
    if (width == 1 && pen.style == PS_DOT)
        qpen.setDashPattern({1.0, 1.0});
    else if (width == 1 && pen.style == PS_DASH)
        qpen.setDashPattern({6.0, 2.0});
    else
        qpen.setStyle(Qt::SolidLine);
    m_painter->setPen(qpen);
}

// Sets the brush that the painter's own shapes fill with. Hatched brushes share one diagonal cross
// pattern in the brush's colour.
void CPainterDC::ApplyBrush()
{
    const CBrush& brush = GetCurrentBrush();
    if (brush.style == BS_NULL)
        m_painter->setBrush(Qt::NoBrush);
    else if (brush.style == BS_HATCHED)
        m_painter->setBrush(QBrush(ToQColor(brush.color), Qt::DiagCrossPattern));
    else
        m_painter->setBrush(ToQColor(brush.color));
}

void CPainterDC::DoLine(CPoint from, CPoint to)
{
    CPoint a = LPtoDP(from);
    CPoint b = LPtoDP(to);
    if (a == b)
        return;
    ApplyPen(false);
    const int style = GetCurrentPen().style;
    if (style == PS_NULL)
        return;
    if (PenDeviceWidth() == 1 && (style == PS_SOLID || style == PS_INSIDEFRAME || style == PS_DOT)) {
        // A line covers its start and every pixel on the way but not its end
        // point, whichever way it runs. Qt's own aliased lines leave out the
        // higher end instead, which is the start of a line drawn leftwards or
        // upwards, so the pixels are walked here; dotted lines take every
        // other one. A solid line along an axis covers the same pixels as
        // one rectangle, which is far cheaper than its points. On paper a
        // dotted line along an axis is a dotted stroke instead: a page shown
        // small keeps hardly any of its single dots.
        const bool strokes = m_printing || m_strokeLines;
        if ((style != PS_DOT || strokes) && (a.x == b.x || a.y == b.y)) {
            const int x0 = a.x <= b.x ? a.x : b.x + 1;
            const int x1 = a.x < b.x ? b.x - 1 : a.x;
            const int y0 = a.y <= b.y ? a.y : b.y + 1;
            const int y1 = a.y < b.y ? b.y - 1 : a.y;
            // On paper the line stays a stroke: a preview or a PDF viewer
            // shows a stroke at least one of its own pixels wide at any
            // zoom, while a rectangle one printer dot thin fades or vanishes.
            if (strokes)
                m_painter->drawLine(QPoint(x0, y0), QPoint(x1, y1));
            else
                m_painter->fillRect(QRect(QPoint(x0, y0), QPoint(x1, y1)), m_painter->pen().color());
            return;
        }
        // A slanting line on paper is a stroke as well: its single dots,
        // one printer dot each, all but vanish from a page shown small, and
        // the graphs' lines between the boxes went with them.
        if (strokes) {
            m_painter->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
            return;
        }
        QVector<QPoint> points;
        int x = a.x, y = a.y;
        const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
        const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        points.reserve(std::max(dx, -dy));
        for (int i = 0; x != b.x || y != b.y; ++i) {
            if (style != PS_DOT || i % 2 == 0)
                points.append(QPoint(x, y));
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        m_painter->drawPoints(points.constData(), int(points.size()));
        return;
    }
    m_painter->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
}

// Fills first and outlines on top, so the pen covers the edge of the fill.
void CPainterDC::DoRectangle(const CRect& rc)
{
    QRect r = ToQRect(LPtoDP(rc));
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const CPen& pen = GetCurrentPen();
    const CBrush& brush = GetCurrentBrush();
    const int w = PenDeviceWidth();
    // The figure covers left..right-1 and top..bottom-1; with the null pen
    // it is one pixel smaller, as the classic drawing is.
    if (pen.style == PS_NULL) {
        // A rectangle from 0 to 10 fills pixels 0..8 here, against 0..9 with a visible pen.
        if (brush.style != BS_NULL) {
            ApplyBrush();
            m_painter->fillRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1), m_painter->brush());
        }
        return;
    }
    if (brush.style != BS_NULL) {
        ApplyBrush();
        m_painter->fillRect(r, m_painter->brush());
    }
    ApplyPen(true);
    // The inside is already filled, so drawRect must not fill it again.
    m_painter->setBrush(Qt::NoBrush);
    if (w == 1) {
        // Qt's outline reaches one pixel beyond the size given, so a 10 pixel wide figure passes 9
        // and covers 0..9.
        m_painter->drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    } else {
        // Wide pens: inside-frame keeps the outline within the rectangle;
        // the others centre it on the edge.
        const int inset = pen.style == PS_INSIDEFRAME ? w / 2 : 0;
        // For a 4 pixel inside-frame pen on a 20 pixel square, inset is 2 and the outline runs
        // from 2 to 17; with 2 pixels on either side of it, the stroke stays within the square.
        QRectF f(r.left() + inset, r.top() + inset, r.width() - 1 - 2 * inset, r.height() - 1 - 2 * inset);
        m_painter->drawRect(f);
    }
}

void CPainterDC::DoRoundRect(const CRect& rc, CPoint ellipse)
{
    QRect r = ToQRect(LPtoDP(rc));
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int ex = DeviceLengthX(ellipse.x);
    const int ey = DeviceLengthY(ellipse.y);
    ApplyBrush();
    ApplyPen(true);
    // The ellipse is given by its full width and height while Qt wants radii, hence the halves: a
    // 10 by 10 corner has radius 5.
    m_painter->drawRoundedRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1), ex / 2.0, ey / 2.0);
}

void CPainterDC::DoEllipse(const CRect& rc)
{
    QRect r = ToQRect(LPtoDP(rc));
    if (r.width() <= 0 || r.height() <= 0)
        return;
    ApplyBrush();
    ApplyPen(true);
    // One less each way, since the outline adds that pixel back.
    m_painter->drawEllipse(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
}

// Closed figures are filled by the odd-even rule, so areas the outline encloses twice stay open.
// Open ones get no brush and are only stroked.
void CPainterDC::DoPolygon(const std::vector<CPoint>& points, bool closed)
{
    QPolygon poly;
    for (const CPoint& p : points) {
        CPoint d = LPtoDP(p);
        poly << QPoint(d.x, d.y);
    }
    ApplyPen(false);
    if (closed) {
        ApplyBrush();
        m_painter->drawPolygon(poly, Qt::OddEvenFill);
    } else {
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPolyline(poly);
    }
}

// Uses the brush passed in and leaves the painter's current brush alone. The full rectangle is
// covered, without the one pixel reduction of outlined shapes.
void CPainterDC::DoFillRect(const CRect& rc, const CBrush& brush)
{
    if (brush.style == BS_NULL)
        return;
    QRect r = ToQRect(LPtoDP(rc));
    if (brush.style == BS_HATCHED)
        m_painter->fillRect(r, QBrush(ToQColor(brush.color), Qt::DiagCrossPattern));
    else
        m_painter->fillRect(r, ToQColor(brush.color));
}

// Blackness, whiteness and pattern copy are plain fills and return early. The rest combine with
// what is already on the device and need a composition mode for the duration of the fill.
void CPainterDC::DoPatBlt(const CRect& rc, RasterOp rop)
{
    QRect r = ToQRect(LPtoDP(rc));
    switch (rop) {
    case BLACKNESS: m_painter->fillRect(r, Qt::black); return;
    case WHITENESS: m_painter->fillRect(r, Qt::white); return;
    case PATCOPY:
        if (GetCurrentBrush().style != BS_NULL)
            m_painter->fillRect(r, ToQColor(GetCurrentBrush().color));
        return;
    default: break;
    }
    const QPainter::CompositionMode old = m_painter->compositionMode();
    m_painter->setCompositionMode(RopMode(rop));
    // Inverting the destination ignores the source, so the black is only a placeholder; the other
    // operations combine the brush colour.
    m_painter->fillRect(r, rop == DSTINVERT ? QColor(Qt::black) : ToQColor(GetCurrentBrush().color));
    m_painter->setCompositionMode(old);
}

// A second call on the same rectangle restores the pixels.
void CPainterDC::DoInvertRect(const CRect& rc)
{
    const QPainter::CompositionMode old = m_painter->compositionMode();
    m_painter->setCompositionMode(QPainter::RasterOp_NotDestination);
    m_painter->fillRect(ToQRect(LPtoDP(rc)), Qt::black);
    m_painter->setCompositionMode(old);
}

void CPainterDC::DoFocusRect(const CRect& rc)
{
    QRect r = ToQRect(LPtoDP(rc));
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QPainter::CompositionMode old = m_painter->compositionMode();
    // XOR with white flips every colour bit, whatever lies underneath.
    m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Every other pixel of the outline, inverted, so a second call removes it.
    for (int x = r.left(); x < r.right() + 1; x += 2) {
        m_painter->fillRect(QRect(x, r.top(), 1, 1), Qt::white);
        m_painter->fillRect(QRect(x, r.bottom(), 1, 1), Qt::white);
    }
    // The top and bottom rows are done by the loop above. A pixel flipped twice would turn back,
    // so the sides keep clear of those rows: with a height of 10 they take top + 2, + 4 and + 6.
    for (int y = r.top() + 2; y < r.bottom() - 1; y += 2) {
        m_painter->fillRect(QRect(r.left(), y, 1, 1), Qt::white);
        m_painter->fillRect(QRect(r.right(), y, 1, 1), Qt::white);
    }
    m_painter->setCompositionMode(old);
}

void CPainterDC::DoSetPixel(CPoint p, COLORREF c)
{
    CPoint d = LPtoDP(p);
    // A one pixel fill leaves the painter's pen untouched and stays one device pixel at any
    // mapping.
    m_painter->fillRect(QRect(d.x, d.y, 1, 1), ToQColor(c));
}

void CPainterDC::DrawTextRun(CPoint topLeft, const QString& text, int mnemonic, const QRegion*)
{
    const QFont font = GetRealizedFont();
    QFontMetrics fm(font, m_device);
    if (GetBkMode() == OPAQUE) {
        const int width = fm.horizontalAdvance(text);
        const int height = fm.ascent() + fm.descent();
        m_painter->fillRect(QRect(topLeft.x, topLeft.y, width, height), ToQColor(GetBkColor()));
    }
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(GetTextColor()));
    m_painter->drawText(QPoint(topLeft.x, topLeft.y + fm.ascent()), text);
    if (mnemonic >= 0 && mnemonic < text.size()) {
        const int x = topLeft.x + fm.horizontalAdvance(text.left(mnemonic));
        const int w = fm.horizontalAdvance(text.mid(mnemonic, 1));
        const int y = topLeft.y + fm.ascent() + std::max(1, fm.underlinePos());
        m_painter->fillRect(QRect(x, y, std::max(1, w), std::max(1, fm.lineWidth())), ToQColor(GetTextColor()));
    }
}

void CPainterDC::DoTextOut(CPoint p, const QString& text)
{
    if (text.isEmpty())
        return;
    const QFont font = GetRealizedFont();
    QFontMetrics fm(font, m_device);
    CPoint d = LPtoDP(p);
    const unsigned align = GetTextAlign();
    const int width = fm.horizontalAdvance(text);
    if ((align & TA_CENTER) == TA_CENTER)
        d.x -= width / 2;
    else if (align & TA_RIGHT)
        d.x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        d.y -= fm.ascent();
    else if (align & TA_BOTTOM)
        d.y -= fm.ascent() + fm.descent();
    DrawTextRun(d, text, -1, DeviceClip());
}

void CPainterDC::DoDrawText(const QString&, const CRect&, unsigned flags, const std::vector<TextLine>& lines,
                            const CRect& deviceClip)
{
    m_painter->save();
    QRegion region;
    const QRegion* runClip = DeviceClip();
    if (!(flags & DT_NOCLIP)) {
        region = QRegion(QRect(deviceClip.left, deviceClip.top, deviceClip.Width(), deviceClip.Height()));
        if (runClip)
            region = region.intersected(*runClip);
        m_painter->setClipRegion(region);
        runClip = &region;
    }
    for (const TextLine& line : lines)
        if (!line.text.isEmpty())
            DrawTextRun(line.deviceTopLeft, line.text, line.mnemonic, runClip);
    m_painter->restore();
}

void CPainterDC::DoStretchBlt(const CRect& dst, const CBitmap& src, const CRect& srcRect, RasterOp rop, bool useKey,
                              COLORREF key)
{
    if (src.IsNull())
        return;
    // The destination is logical and gets mapped, while the source rectangle is in the bitmap's
    // own pixels.
    const QRect target = ToQRect(LPtoDP(dst));
    const QRect source(srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height());
    if (target.isEmpty() || source.isEmpty())
        return;
    if (useKey) {
        // Works on a copy, so the bitmap keeps its key colour. The conversion guarantees 32-bit
        // pixels, which the QRgb access below depends on.
        QImage part = src.Image().copy(source).convertToFormat(QImage::Format_ARGB32);
        const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
        for (int y = 0; y < part.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            // Alpha is masked out of the comparison. A match becomes 0, fully transparent, so the
            // destination shows through there when the part is drawn. The raster operation plays
            // no role on this path.
            for (int x = 0; x < part.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (keyRgb & 0xFFFFFF))
                    line[x] = 0;
        }
        m_painter->drawImage(target, part);
        return;
    }
    const QPainter::CompositionMode old = m_painter->compositionMode();
    // A straight copy replaces the destination pixels, alpha included, instead of blending over
    // them.
    m_painter->setCompositionMode(rop == SRCCOPY ? QPainter::CompositionMode_Source : RopMode(rop));
    m_painter->drawImage(target, src.Image(), source);
    m_painter->setCompositionMode(old);
}
