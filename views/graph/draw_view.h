#pragma once
// A zooming view that shows a picture of drawing objects and keeps a
// selection among them: the base of the hierarchy graph view.
//
// Painting: the area to repaint is drawn into an off-screen bitmap of its
// size, prepared like the view (mapping, zoom, scroll) and copied to the
// window in one step; on paper, or when no bitmap can be made, the picture
// is drawn straight onto the target.
//
// Mouse: while the view is active, a left click selects the box under it
// alone, Shift+click adds or removes one box, and dragging a rectangle
// selects every box it touches (added to the selection with Shift). A
// click on empty space clears the selection. Escape, another mouse button
// or the focus going elsewhere while dragging drops the rectangle: the
// drag then counts as a click where it began.

#include <QPoint>

#include "views/graph/graph_picture.h"
#include "views/zoom_view.h"

class QRubberBand;
class CTavDoc;

class CDrawView : public CZoomView {
    Q_OBJECT
public:
    explicit CDrawView(CTavDoc& doc, QWidget* parent = nullptr);
    ~CDrawView() override;

    CTavDoc& GetDocument() const { return m_doc; }
    CGraphPicture& Picture() { return m_picture; }
    const CGraphPicture& Picture() const { return m_picture; }

    bool IsActive() const { return m_active; }
    // The view became or stopped being the application's active view: the
    // selected boxes are repainted when that changes.
    void SetActive(bool active);

    // Selection, repainting what changes. SelectWithin takes client pixels.
    void Select(CDrawObject* object, bool add);
    void Deselect(CDrawObject* object);
    void SelectWithin(const CRect& client, bool add);
    CDrawObject* ObjectAt(CPoint logical) const { return m_picture.ObjectAt(logical); }
    // Repaints the object's area without erasing.
    void InvalidateObject(const CDrawObject& object);

    // The left button: down at a client point, the pointer dragged with it
    // held, and released. Mouse events come here; tests may call them.
    void OnLButtonDown(QPoint client, bool shift);
    void OnMouseDrag(QPoint client);
    void OnLButtonUp(QPoint client);
    // Drops a rubber band being dragged, as if no rectangle had been drawn.
    void CancelTracking();

    void OnDraw(CDC* pDC) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Another button pressed while a rubber band is dragged only drops the
    // band: true when `event` did that (and is accepted).
    bool DropTrackingOnOtherButton(QMouseEvent* event);

    // Draws the picture onto a prepared device context; area is the
    // logical rectangle to repaint.
    virtual void DrawPicture(CDC& dc, const CRect& area);

    CTavDoc& m_doc;
    CGraphPicture m_picture;
    bool m_active = false;

private:
    void EndTracking(QPoint client);
    void SelectWhereTrackingBegan();

    // The rubber band between button down and up.
    bool m_tracking = false;
    bool m_trackShift = false;
    QPoint m_trackFrom;
    QPoint m_trackTo;
    CPoint m_trackLogical;  // where the button went down, in logical units
    QRubberBand* m_band = nullptr;
};
