#pragma once
// The scrolling, zooming view shared by the card views and the hierarchy
// graph view. A derived view describes its picture once with SetScrollSizes
// (its size in pixels at 100 % and its logical rectangle) and draws it in
// logical units in OnDraw; this class keeps the mapping, the scroll bars,
// the scroll steps and the zoom consistent with each other.
//
// Drawing: paintEvent makes a device context on the viewport, calls
// OnPrepareDC(dc, false) and then OnDraw(dc). Derived views override
// OnDraw (and OnPrepareDC when they need a mapping of their own, calling
// this class's version for the zoom and scroll); they do not paint in
// paintEvent themselves. GetUpdateRect() is the area being repainted, in
// viewport pixels, while OnDraw runs.
//
// Events: the view is a QAbstractScrollArea, so mouse, key and focus
// events of the viewport arrive at the usual virtual handlers of the view;
// client coordinates are the viewport's. The bars are shown and hidden only
// by UpdateBars (their policies are always-on or always-off), never by Qt.
//
// The arithmetic (zoom steps, the largest zoom, zoom to window, the bar
// decisions, the anchor scroll) is in views/zoom_math.h.

#include <QAbstractScrollArea>

#include "platform/geometry.h"

class CDC;

class CZoomView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // SetZoom's anchors: the point of the picture kept in place.
    enum Anchor { ANCHOR_DEFAULT = 0, ANCHOR_TOPLEFT = 1, ANCHOR_BOTTOMLEFT = 2, ANCHOR_CENTER = 3 };

    // The codes of the scroll table (OnScroll).
    enum ScrollCode {
        SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,
        SB_THUMBTRACK, SB_TOP, SB_BOTTOM, SB_ENDSCROLL
    };

    explicit CZoomView(QWidget* parent = nullptr);
    ~CZoomView() override;

    // --- The picture ------------------------------------------------------
    // size100: the picture's size in pixels at 100 % (both positive);
    // logRect: its logical rectangle (bottom below top when y points up);
    // page and line: the scroll steps in percent of the client size.
    void SetScrollSizes(CSize size100, const CRect& logRect, int pagePercent = 25, int linePercent = 5);

    const CRect& GetLogRect() const { return m_logRect; }
    CSize GetTotalLog() const { return m_totalLog; }       // both positive
    CSize GetExtent100() const { return m_extent100; }     // cy < 0 when y is up
    CSize GetTotalSize() const { return m_totalDev; }      // pixels at the current zoom

    // --- Mapping ----------------------------------------------------------
    // The 100 % mapping: anisotropic, window extent m_totalLog, viewport
    // extent m_extent100; also recomputes m_maxZoom.
    void PrepareZoomDC(CDC* pDC);
    // Drawing in logical units at the current zoom and scroll position.
    // When printing only the viewport origin is set (0, 0); the derived
    // view sets the printer's mapping.
    virtual void OnPrepareDC(CDC* pDC, bool printing);
    // Draws the picture; pDC is already prepared. The default draws nothing.
    virtual void OnDraw(CDC* pDC);

    // Client (viewport) pixels to logical units and back, under the mapping
    // OnPrepareDC sets on the screen.
    CPoint ClientToLogical(CPoint client) const;
    CPoint LogicalToClient(CPoint logical) const;
    CRect LogicalToClient(const CRect& logical) const;     // normalised
    void Invalidate();

    // --- Zoom -------------------------------------------------------------
    int GetZoom() const { return m_zoom; }
    int GetMaxZoom() const { return m_maxZoom; }
    int GetAnchor() const { return m_anchor; }
    void SetAnchor(int anchor) { m_anchor = anchor; }
    // Answers the former zoom. percent is limited to 10 ... m_maxZoom.
    int SetZoom(int percent, int anchor = ANCHOR_DEFAULT);
    // The whole picture in the window (one percent less than the fit).
    void ZoomToWindow();

    // --- Scrolling --------------------------------------------------------
    // The bars' positions in pixels (0 on an axis without a bar).
    CPoint GetScrollPosition() const;
    // Moves to a position, clamped to the ranges.
    void ScrollToPosition(CPoint position);
    // One step of the scroll table on one bar; thumb is the thumb position
    // for SB_THUMBTRACK.
    void OnScroll(Qt::Orientation bar, int code, int thumb = 0);
    // Shows, hides and sizes the bars for the client size and m_totalDev.
    void UpdateBars();

    CSize GetClientSize() const;        // the viewport's size in pixels
    CSize GetPageStep() const { return m_pageDev; }
    CSize GetLineStep() const { return m_lineDev; }
    // While OnDraw runs on the screen: the rectangle being repainted, in
    // client pixels.
    CRect GetUpdateRect() const { return m_updateRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // After the zoom has changed (SetZoom, ZoomToWindow): the default does
    // nothing; a view may refresh what depends on the zoom.
    virtual void OnZoomChanged() {}

    int m_zoom = 100;
    int m_maxZoom = 1000;
    int m_anchor = ANCHOR_TOPLEFT;
    CRect m_logRect;
    CSize m_totalLog;
    CSize m_extent100;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    int m_pagePercent = 0;
    int m_linePercent = 0;

private:
    void RecomputeTotalDev();
    CSize BarSizes() const;             // (vertical bar's width, horizontal bar's height)
    void ApplyBars(bool hBar, bool vBar, CSize range, CPoint position);

    bool m_inUpdateBars = false;
    bool m_hBar = false;                // bars shown, as UpdateBars last decided
    bool m_vBar = false;
    CSize m_range;
    CRect m_updateRect;
};
