#pragma once
// The zoom view's arithmetic, free of widgets: zoom steps and limits, the
// zoomed size, zoom to window, the scroll bar decisions, the anchor scroll
// and the scroll table. Every division rounds as the device context's
// mapping does (MulDiv), so these numbers are the ones the view draws with.

#include "platform/geometry.h"

namespace ZoomMath {

constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 1000;
constexpr int kMaxPixels = 32000;   // the zoomed picture's largest side

// The largest zoom for a picture of this size at 100 % (cy may be
// negative): it never grows past 32000 pixels, and never past 1000 %.
int MaxZoom(CSize extent100);

// The Zoom Up and Zoom Down steps (before limiting).
int ZoomUpStep(int zoom);
int ZoomDownStep(int zoom);

// percent limited to 10 ... maxZoom.
int ClampZoom(int percent, int maxZoom);

// The viewport extent at a zoom (signs kept) and the zoomed picture's size
// in pixels (both positive).
CSize ZoomedExtent(CSize extent100, int zoom);
CSize TotalDev(CSize totalLog, CSize extent100, int zoom);

// Zoom to window: available is the client size with the shown bars added.
// One percent below the fit, at least 10; each axis limited to maxZoom
// first. An empty picture answers the zoom unchanged.
int FitZoom(CSize available, CSize totalLog, CSize extent100, int maxZoom, int currentZoom);

// What UpdateBars decides.
struct BarInput {
    CSize client;           // viewport size now
    bool hShown = false;    // bars shown now
    bool vShown = false;
    int vBarWidth = 0;      // a vertical bar's width
    int hBarHeight = 0;     // a horizontal bar's height
    CSize totalDev;
    CPoint position;        // the scroll position now
    int pagePercent = 0;
    int linePercent = 0;
};

struct BarLayout {
    bool tooSmall = false;  // both bars hidden because the window is too small
    bool hBar = false;
    bool vBar = false;
    CSize available;
    CSize range;            // 0 on an axis without a bar
    CPoint position;        // clamped to the range
    CSize pageDev;
    CSize lineDev;
};

BarLayout DecideBars(const BarInput& in);

// The anchor point, as an offset from the picture's top-left corner in
// logical units (both positive downward and rightward), for a scroll
// position, client size and zoomed picture. An axis without a bar takes
// the point from the picture itself.
CPoint AnchorOffset(int anchor, CPoint position, CSize client, bool hBar, bool vBar,
                    CSize totalLog, CSize totalDev);

// The scroll position that puts that anchor point back at its place in
// the window at the new picture size, clamped to the ranges.
CPoint AnchorPosition(int anchor, CPoint offset, CSize client, CSize totalLog, CSize totalDev, CSize range);

// One entry of the scroll table: the new position on one axis, clamped to
// 0 ... range. code is CZoomView::ScrollCode.
int ScrollStep(int code, int position, int line, int page, int thumb, int range);

}  // namespace ZoomMath
