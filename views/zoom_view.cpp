/*
 * Shows a logical picture at a variable zoom inside a scroll area, with scroll bars that appear
 * only when the arithmetic in ZoomMath calls for them. New sizes or a new zoom lead to a new pixel
 * size, then to a new decision on the bars, and then to a scroll position. Painting, hit testing
 * and coordinate conversion all take their mapping from OnPrepareDC, so they agree on where a
 * point lies. Derived views supply the picture through OnDraw.
 */
#include "views/zoom_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "platform/dc.h"
#include "views/zoom_math.h"

namespace {

// A device context that only maps: the screen's mapping for hit tests and
// invalidation, measured on the view's own viewport.
class CMappingDC : public CDC {
public:
    explicit CMappingDC(const QWidget* device) : m_device(device) {}
    int GetDeviceCaps(DeviceCap cap) const override
    {
        switch (cap) {
        case LOGPIXELSX: return m_device->logicalDpiX();
        case LOGPIXELSY: return m_device->logicalDpiY();
        // The viewport has no unprintable margin, so the physical and the usable size are the
        // same.
        case HORZRES: case PHYSICALWIDTH: return m_device->width();
        case VERTRES: case PHYSICALHEIGHT: return m_device->height();
        case HORZSIZE: return m_device->widthMM();
        case VERTSIZE: return m_device->heightMM();
        case BITSPIXEL: return 32;
        default: return 0;
        }
    }

protected:
    // The drawing hooks are empty: this context exists for its coordinate conversion.
    void DoLine(CPoint, CPoint) override {}
    void DoRectangle(const CRect&) override {}
    void DoRoundRect(const CRect&, CPoint) override {}
    void DoEllipse(const CRect&) override {}
    void DoPolygon(const std::vector<CPoint>&, bool) override {}
    void DoFillRect(const CRect&, const CBrush&) override {}
    void DoPatBlt(const CRect&, RasterOp) override {}
    void DoInvertRect(const CRect&) override {}
    void DoFocusRect(const CRect&) override {}
    void DoSetPixel(CPoint, COLORREF) override {}
    void DoTextOut(CPoint, const QString&) override {}
    void DoDrawText(const QString&, const CRect&, unsigned, const std::vector<TextLine>&, const CRect&) override {}
    void DoStretchBlt(const CRect&, const CBitmap&, const CRect&, RasterOp, bool, COLORREF) override {}
    const QPaintDevice* MetricsDevice() const override { return m_device; }

private:
    const QWidget* m_device;
};

}  // namespace

CZoomView::CZoomView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Qt's automatic bars stay off; ApplyBars alone switches them on, so Qt and UpdateBars never
    // decide against each other.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CZoomView::~CZoomView() = default;

void CZoomView::SetScrollSizes(CSize size100, const CRect& logRect, int pagePercent, int linePercent)
{
    const int h = std::abs(size100.cy);
    // The sign of the height carries the direction of y. A rectangle from top 0 to bottom -2880
    // shown 192 pixels high stores -192 here, while the logical height below stays 2880, and the
    // opposite signs make y run up.
    m_extent100 = {std::abs(size100.cx), logRect.bottom - logRect.top < 0 ? -h : h};
    m_pagePercent = pagePercent;
    m_linePercent = linePercent;
    m_logRect = logRect;
    m_totalLog = {logRect.right - logRect.left, std::abs(logRect.bottom - logRect.top)};
    m_maxZoom = ZoomMath::MaxZoom(m_extent100);
    // A smaller limit pulls the zoom down, but a larger one does not raise it again.
    m_zoom = std::min(m_zoom, m_maxZoom);
    RecomputeTotalDev();
    UpdateBars();
}

void CZoomView::PrepareZoomDC(CDC* pDC)
{
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_totalLog);
    pDC->SetViewportExt(m_extent100);
    m_maxZoom = ZoomMath::MaxZoom(m_extent100);
}

// On screen the scroll position is in pixels, so it goes negated into the viewport origin:
// scrolled 300 down, the picture's top lies at -300. When printing, the caller's mapping stays and
// only the viewport origin is reset.
void CZoomView::OnPrepareDC(CDC* pDC, bool printing)
{
    m_zoom = std::min(m_zoom, m_maxZoom);
    if (!printing) {
        PrepareZoomDC(pDC);
        pDC->ScaleViewportExt(m_zoom, 100, m_zoom, 100);
        pDC->SetWindowOrg(m_logRect.left, m_logRect.top);
        const CPoint pos = GetScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    } else {
        pDC->SetViewportOrg(0, 0);
    }
}

void CZoomView::OnDraw(CDC*) {}

CPoint CZoomView::ClientToLogical(CPoint client) const
{
    CMappingDC dc(viewport());
    // The cast is needed because preparing a context may lower the zoom and refreshes its limit.
    const_cast<CZoomView*>(this)->OnPrepareDC(&dc, false);
    return dc.DPtoLP(client);
}

CPoint CZoomView::LogicalToClient(CPoint logical) const
{
    CMappingDC dc(viewport());
    const_cast<CZoomView*>(this)->OnPrepareDC(&dc, false);
    return dc.LPtoDP(logical);
}

CRect CZoomView::LogicalToClient(const CRect& logical) const
{
    CMappingDC dc(viewport());
    const_cast<CZoomView*>(this)->OnPrepareDC(&dc, false);
    // Where y runs up, top and bottom swap on the way to pixels, hence the normalizing.
    return dc.LPtoDP(logical).Normalized();
}

void CZoomView::Invalidate() { viewport()->update(); }

int CZoomView::SetZoom(int percent, int anchor)
{
    if (anchor == ANCHOR_DEFAULT)
        anchor = m_anchor;
    // Taken before the zoom changes, since it depends on the old picture size and bars.
    const CPoint offset = ZoomMath::AnchorOffset(anchor, GetScrollPosition(), GetClientSize(), m_hBar, m_vBar,
                                                 m_totalLog, m_totalDev);
    const int former = m_zoom;
    m_zoom = ZoomMath::ClampZoom(percent, m_maxZoom);
    // The comparison follows the limiting: at a limit of 400, asking for 500 while already at 400
    // changes nothing and sends no notice. Either way the former zoom is the answer.
    if (m_zoom == former)
        return former;
    RecomputeTotalDev();
    UpdateBars();
    // Must follow UpdateBars, which may change the client size and the ranges that the position is
    // limited to.
    ScrollToPosition(ZoomMath::AnchorPosition(anchor, offset, GetClientSize(), m_totalLog, m_totalDev, m_range));
    Invalidate();
    OnZoomChanged();
    return former;
}

void CZoomView::ZoomToWindow()
{
    CSize available = GetClientSize();
    const CSize bars = BarSizes();
    // Shown bars take room from the viewport; adding it back measures the fit against the window
    // without them.
    if (m_vBar)
        available.cx += bars.cx;
    if (m_hBar)
        available.cy += bars.cy;
    m_maxZoom = ZoomMath::MaxZoom(m_extent100);
    m_zoom = ZoomMath::FitZoom(available, m_totalLog, m_extent100, m_maxZoom, m_zoom);
    RecomputeTotalDev();
    UpdateBars();
    Invalidate();
    // Unlike SetZoom, this notifies even when the zoom comes out the same.
    OnZoomChanged();
}

CPoint CZoomView::GetScrollPosition() const
{
    return {m_hBar ? horizontalScrollBar()->value() : 0, m_vBar ? verticalScrollBar()->value() : 0};
}

void CZoomView::ScrollToPosition(CPoint position)
{
    if (m_hBar)
        horizontalScrollBar()->setValue(std::clamp(position.x, 0, m_range.cx));
    if (m_vBar)
        verticalScrollBar()->setValue(std::clamp(position.y, 0, m_range.cy));
}

void CZoomView::OnScroll(Qt::Orientation bar, int code, int thumb)
{
    const bool horizontal = bar == Qt::Horizontal;
    QScrollBar* sb = horizontal ? horizontalScrollBar() : verticalScrollBar();
    if (!(horizontal ? m_hBar : m_vBar) || !sb->isEnabled())
        return;
    const int position = sb->value();
    const int next = ZoomMath::ScrollStep(code, position, horizontal ? m_lineDev.cx : m_lineDev.cy,
                                          horizontal ? m_pageDev.cx : m_pageDev.cy, thumb,
                                          horizontal ? m_range.cx : m_range.cy);
    if (next == position)
        return;
    sb->setValue(next);   // scrollContentsBy moves the contents
}

void CZoomView::UpdateBars()
{
    // Changing the bars resizes the viewport, and resizeEvent calls back into here; the flag stops
    // that recursion.
    if (m_inUpdateBars)
        return;
    m_inUpdateBars = true;
    const CSize bars = BarSizes();
    ZoomMath::BarInput in;
    in.client = GetClientSize();
    in.hShown = m_hBar;
    in.vShown = m_vBar;
    in.vBarWidth = bars.cx;
    in.hBarHeight = bars.cy;
    in.totalDev = m_totalDev;
    in.position = GetScrollPosition();
    in.pagePercent = m_pagePercent;
    in.linePercent = m_linePercent;
    const ZoomMath::BarLayout out = ZoomMath::DecideBars(in);
    if (out.tooSmall) {
        // A minimised window keeps its bars; one the bars have squeezed to
        // nothing loses them.
        if (out.available.cx > 0 && out.available.cy > 0)
            ApplyBars(false, false, {0, 0}, {0, 0});
    } else {
        m_pageDev = out.pageDev;
        m_lineDev = out.lineDev;
        ApplyBars(out.hBar, out.vBar, out.range, out.position);
    }
    m_inUpdateBars = false;
}

void CZoomView::ApplyBars(bool hBar, bool vBar, CSize range, CPoint position)
{
    m_hBar = hBar;
    m_vBar = vBar;
    m_range = range;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setSingleStep(std::max(m_lineDev.cx, 1));
    h->setPageStep(std::max(m_pageDev.cx, 1));
    v->setSingleStep(std::max(m_lineDev.cy, 1));
    v->setPageStep(std::max(m_pageDev.cy, 1));
    // Ranges come before values because a scroll bar limits its value to its current range: going
    // from 200 to 500, a position of 400 set first would stop at 200.
    h->setRange(0, hBar ? range.cx : 0);
    v->setRange(0, vBar ? range.cy : 0);
    h->setValue(position.x);
    v->setValue(position.y);
    setHorizontalScrollBarPolicy(hBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

CSize CZoomView::GetClientSize() const
{
    const QSize s = viewport()->size();
    return {s.width(), s.height()};
}

CSize CZoomView::BarSizes() const
{
    return {verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()};
}

void CZoomView::RecomputeTotalDev()
{
    m_totalDev = ZoomMath::TotalDev(m_totalLog, m_extent100, m_zoom);
}

void CZoomView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    CPainterDC dc(&painter, viewport());
    const QRect r = event->rect();
    // QRect's right and bottom are the last pixel inside, while CRect's lie one past it: a strip
    // 100 wide from 0 has right 99 and becomes 100. The rectangle holds only during OnDraw and is
    // emptied afterwards.
    m_updateRect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    OnPrepareDC(&dc, false);
    OnDraw(&dc);
    m_updateRect = CRect();
}

void CZoomView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateBars();
}

void CZoomView::scrollContentsBy(int dx, int dy)
{
    // Moves the pixels already drawn, and Qt repaints just the strip uncovered. The bars hold
    // their new values by then, so that paint maps to the same place.
    viewport()->scroll(dx, dy);
}
