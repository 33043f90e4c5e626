/*
 * Shows a picture of drawing objects and turns mouse gestures into changes of its selection. The
 * events drive one tracking state: OnLButtonDown opens it, OnMouseDrag stretches the band, and
 * EndTracking or CancelTracking closes it. The picture holds the selection and reports objects to
 * repaint through a hook that ends in InvalidateObject. OnDraw works out the area to paint and
 * leaves the content to DrawPicture, which a derived view can replace.
 */
#include "views/graph/draw_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <algorithm>

#include "model/graphs.h"
#include "platform/dc.h"

namespace {
// The selection handles' reach beyond a selected object; boxes and lines
// draw none, but their repaint keeps the margin handles would need.
constexpr int kHandleSize = 4;
}  // namespace

CDrawView::CDrawView(CTavDoc& doc, QWidget* parent) : CZoomView(parent), m_doc(doc)
{
    viewport()->setCursor(Qt::ArrowCursor);
    // Every paint covers its whole area, so nothing beneath needs painting first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Because of this hook, Select, Deselect and SelectWithin do not invalidate anything
    // themselves.
    m_picture.SetRepaintHook([this](const CDrawObject& o) { InvalidateObject(o); });
}

CDrawView::~CDrawView() = default;

void CDrawView::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    for (const CDrawObject* o : m_picture.Selection())
        InvalidateObject(*o);
}

void CDrawView::InvalidateObject(const CDrawObject& object)
{
    const CRect32 p = object.m_position.Normalized();
    CRect r = LogicalToClient(CRect(p.left, p.top, p.right, p.bottom));
    // The margins are client pixels, so zoom does not change them: 4 + 2 = 6 on each side for a
    // selected object in the active view, otherwise 2.
    if (m_active && m_picture.IsSelected(&object))
        r.InflateRect(kHandleSize, kHandleSize);
    r.InflateRect(2, 2);
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CDrawView::Select(CDrawObject* object, bool add)
{
    m_picture.Select(object, add);
}

void CDrawView::Deselect(CDrawObject* object)
{
    m_picture.Deselect(object);
}

void CDrawView::SelectWithin(const CRect& client, bool add)
{
    const CPoint a = ClientToLogical(client.TopLeft());
    const CPoint b = ClientToLogical(client.BottomRight());
    m_picture.SelectWithin(CRect(a.x, a.y, b.x, b.y), add);
}

void CDrawView::OnLButtonDown(QPoint client, bool shift)
{
    if (!m_active)
        return;
    const CPoint q = ClientToLogical(CPoint(client.x(), client.y()));
    if (CDrawObject* o = ObjectAt(q)) {
        if (!m_picture.IsSelected(o)) {
            Select(o, shift);
        } else if (shift) {
            // Returns without tracking; otherwise the release would find the box unselected and
            // add it again.
            Deselect(o);
            return;
        }
        // Paints at once, so the box shows as selected before the next step may clear it.
        viewport()->repaint();
    }
    // A plain press clears the selection even when it hit a box. If no rectangle follows,
    // SelectWhereTrackingBegan adds that box back on release; if one does, only what it touches is
    // selected.
    if (!shift)
        Select(nullptr, false);

    m_tracking = true;
    m_trackShift = shift;
    m_trackFrom = m_trackTo = client;
    // Kept in logical units so that scrolling during the drag does not change which box the press
    // meant.
    m_trackLogical = q;
}

void CDrawView::OnMouseDrag(QPoint client)
{
    if (!m_tracking)
        return;
    m_trackTo = client;
    // Made on the first drag, then hidden and reused. The viewport is its parent and deletes it.
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_band->setGeometry(QRect(m_trackFrom, client).normalized());
    m_band->show();
}

void CDrawView::OnLButtonUp(QPoint client)
{
    if (m_tracking)
        EndTracking(client);
}

void CDrawView::EndTracking(QPoint client)
{
    m_tracking = false;
    if (m_band)
        m_band->hide();
    CRect band(m_trackFrom.x(), m_trackFrom.y(), client.x(), client.y());
    band.NormalizeRect();
    // Both sides must be above zero. From (10, 10) to (10, 40) the width is 0, which counts as a
    // click; to (12, 40) it is a 2 by 30 rectangle. Shift counts as it was at the press.
    if (band.Width() > 0 && band.Height() > 0) {
        SelectWithin(band, m_trackShift);
        return;
    }
    SelectWhereTrackingBegan();
}

void CDrawView::CancelTracking()
{
    // Lets focusOutEvent call this without asking whether a drag is under way.
    if (!m_tracking)
        return;
    m_tracking = false;
    if (m_band)
        m_band->hide();
    SelectWhereTrackingBegan();
}

// A click, not a drag: the box under the button, added.
void CDrawView::SelectWhereTrackingBegan()
{
    // After a Shift press the box is still selected and nothing happens; after a plain press it
    // was cleared and returns here.
    if (CDrawObject* o = ObjectAt(m_trackLogical); o && !m_picture.IsSelected(o))
        Select(o, true);
}

bool CDrawView::DropTrackingOnOtherButton(QMouseEvent* event)
{
    if (!m_tracking || event->button() == Qt::LeftButton)
        return false;
    CancelTracking();
    event->accept();
    return true;
}

void CDrawView::mousePressEvent(QMouseEvent* event)
{
    // Comes first, so a button that drops the band does nothing else.
    if (DropTrackingOnOtherButton(event))
        return;
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier);
        event->accept();
        return;
    }
    CZoomView::mousePressEvent(event);
}

void CDrawView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tracking && (event->buttons() & Qt::LeftButton))
        OnMouseDrag(event->position().toPoint());
}

void CDrawView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    event->accept();
}

void CDrawView::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed only during a drag; otherwise the base class gets it.
    if (m_tracking && event->key() == Qt::Key_Escape) {
        CancelTracking();
        event->accept();
        return;
    }
    CZoomView::keyPressEvent(event);
}

void CDrawView::focusOutEvent(QFocusEvent* event)
{
    CancelTracking();
    CZoomView::focusOutEvent(event);
}

void CDrawView::DrawPicture(CDC& dc, const CRect& area)
{
    m_picture.Draw(dc, m_doc, area, !dc.IsPrinting());
}

void CDrawView::OnDraw(CDC* pDC)
{
    const CRect update = GetUpdateRect();
    // With no update rectangle there is no size for a buffer, so the clip box is drawn directly,
    // or the whole logical area when there is no clip box.
    if (pDC->IsPrinting() || update.IsRectEmpty()) {
        CRect area;
        if (!pDC->GetClipBox(area))
            area = GetLogRect();
        DrawPicture(*pDC, area);
        return;
    }

    // An opaque buffer: painting into one with an alpha channel costs
    // several times as much.
    CBitmap buffer(QImage(update.Width(), update.Height(), QImage::Format_RGB32));
    // The image could not be allocated: the same area is drawn straight onto the window.
    if (buffer.IsNull()) {
        const CPoint a = pDC->DPtoLP(update.TopLeft());
        const CPoint b = pDC->DPtoLP(update.BottomRight());
        DrawPicture(*pDC, CRect(a.x, a.y, b.x, b.y));
        return;
    }
    // The buffer measures fonts as the window does.
    QImage& image = buffer.Image();
    // An inch is 0.0254 metres, so 96 dpi becomes 3780 dots per metre.
    image.setDotsPerMeterX(qRound(viewport()->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(viewport()->logicalDpiY() / 0.0254));
    {
        // The inner block ends this painter before the image is copied.
        CPainterDC memory(&image);
        OnPrepareDC(&memory, false);
        // Follows OnPrepareDC because it shifts the origin set there. With an update at (100, 40),
        // that client point lands on buffer pixel (0, 0).
        memory.OffsetViewportOrg(-update.left, -update.top);
        const CPoint a = memory.DPtoLP(CPoint(0, 0));
        const CPoint b = memory.DPtoLP(CPoint(update.Width(), update.Height()));
        const CRect area(a.x, a.y, b.x, b.y);
        memory.IntersectClipRect(area);
        DrawPicture(memory, area);
    }
    pDC->SaveDC();
    // The update rectangle is in client pixels, so the mapping is reset for the copy; RestoreDC
    // gives the caller its own back.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->BitBlt(update.left, update.top, update.Width(), update.Height(), buffer, 0, 0, SRCCOPY);
    pDC->RestoreDC(-1);
}
