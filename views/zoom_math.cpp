/*
 * Works out zoom limits, pixel sizes, scroll bars and scroll positions from plain numbers and
 * keeps no state. To hold a point in place, a caller takes AnchorOffset before the zoom changes,
 * then finds the new size and bars, and only then asks AnchorPosition.
 */
#include "views/zoom_math.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ZoomMath {

namespace {
// The order must match CZoomView::ScrollCode, whose values OnScroll passes straight in.
// SB_ENDSCROLL (7) reaches the default case and moves nothing.
enum { LINEUP, LINEDOWN, PAGEUP, PAGEDOWN, THUMBTRACK, TOP, BOTTOM };

// The mapping refuses zero extents; an empty picture maps one to one.
int NonZero(int v) { return v == 0 ? 1 : v; }
}

// The longer side sets the limit: 6400 pixels at 100 % give 500, which is 32000 pixels when
// zoomed. An empty picture returns early, before the division.
int MaxZoom(CSize extent100)
{
    const int side = std::max(std::abs(extent100.cy), std::abs(extent100.cx));
    if (side == 0)
        return kMaxZoom;
    return std::clamp(MulDiv(kMaxPixels, 100, side), kMinZoom, kMaxZoom);
}

// 707/1000 is close to the square root of one half, so two steps nearly double or halve the zoom:
// 100, 141, 199 going up and 100, 71, 50 going down.
int ZoomUpStep(int zoom) { return MulDiv(1000, zoom, 707); }
int ZoomDownStep(int zoom) { return MulDiv(707, zoom, 1000); }

int ClampZoom(int percent, int maxZoom) { return std::min(std::max(percent, kMinZoom), maxZoom); }

CSize ZoomedExtent(CSize extent100, int zoom)
{
    CSize e(NonZero(extent100.cx), NonZero(extent100.cy));
    CSize z(MulDiv(e.cx, zoom, 100), MulDiv(e.cy, zoom, 100));
    // ScaleViewportExt keeps the old extent when a result would be zero.
    if (z.cx == 0 || z.cy == 0)
        return e;
    return z;
}

CSize TotalDev(CSize totalLog, CSize extent100, int zoom)
{
    const CSize window(NonZero(totalLog.cx), NonZero(totalLog.cy));
    const CSize viewport = ZoomedExtent(extent100, zoom);
    return {std::abs(MulDiv(totalLog.cx, viewport.cx, window.cx)),
            std::abs(MulDiv(totalLog.cy, viewport.cy, window.cy))};
}

// With 500 by 400 pixels available and a 1000 by 1000 picture at one pixel a unit, the axes allow
// 50 and 40, so the answer is 39.
int FitZoom(CSize available, CSize totalLog, CSize extent100, int maxZoom, int currentZoom)
{
    if (totalLog.cx <= 0 || totalLog.cy <= 0)
        return currentZoom;
    // The client rectangle in logical units under the 100 % mapping.
    const CSize window(totalLog.cx, totalLog.cy);
    const CSize viewport(NonZero(extent100.cx), NonZero(extent100.cy));
    const int width = MulDiv(available.cx, window.cx, viewport.cx);
    const int height = std::abs(MulDiv(available.cy, window.cy, viewport.cy));
    const int fx = std::min(int(static_cast<long long>(width) * 100 / totalLog.cx), maxZoom);
    const int fy = std::min(int(static_cast<long long>(height) * 100 / totalLog.cy), maxZoom);
    return std::max(std::min(fx, fy) - 1, kMinZoom);
}

BarLayout DecideBars(const BarInput& in)
{
    BarLayout out;
    // Adding back the bars now showing makes the decision independent of them.
    out.available = in.client;
    if (in.vShown)
        out.available.cx += in.vBarWidth;
    if (in.hShown)
        out.available.cy += in.hBarHeight;
    if (!(out.available.cx > in.vBarWidth && out.available.cy > in.hBarHeight)) {
        out.tooSmall = true;
        return out;
    }
    out.pageDev = {MulDiv(in.pagePercent, out.available.cx, 100), MulDiv(in.pagePercent, out.available.cy, 100)};
    out.lineDev = {MulDiv(in.linePercent, out.available.cx, 100), MulDiv(in.linePercent, out.available.cy, 100)};

    CSize range(in.totalDev.cx - out.available.cx, in.totalDev.cy - out.available.cy);
    bool h = range.cx > 0;
    if (h)
        range.cy += in.hBarHeight;
    bool v = range.cy > 0;
    if (v)
        range.cx += in.vBarWidth;
    // A bar on one axis takes room from the other. With 16-pixel bars, 500 by 400 available and a
    // picture of 490 by 410, the vertical bar turns the horizontal range from -10 into 6, so both
    // bars appear and the ranges are 6 and 26.
    if (v && !h && range.cx > 0) {
        h = true;
        range.cy += in.hBarHeight;
    }
    out.hBar = h;
    out.vBar = v;
    out.range = {h ? range.cx : 0, v ? range.cy : 0};
    out.position = {std::clamp(in.position.x, 0, out.range.cx), std::clamp(in.position.y, 0, out.range.cy)};
    return out;
}

CPoint AnchorOffset(int anchor, CPoint position, CSize client, bool hBar, bool vBar,
                    CSize totalLog, CSize totalDev)
{
    CPoint dev = position;
    if (anchor == 2) {
        dev.y = vBar ? position.y + client.cy : totalDev.cy;
    } else if (anchor == 3) {
        dev.x = hBar ? position.x + client.cx / 2 : totalDev.cx / 2;
        dev.y = vBar ? position.y + client.cy / 2 : totalDev.cy / 2;
    }
    if (!hBar && anchor != 3)
        dev.x = 0;
    if (!vBar && anchor == 1)
        dev.y = 0;
    // Logical units do not change with the zoom, so the offset stays valid at the new size.
    return {MulDiv(dev.x, totalLog.cx, NonZero(totalDev.cx)), MulDiv(dev.y, totalLog.cy, NonZero(totalDev.cy))};
}

// Reverses AnchorOffset at the new size: the centre at logical 500 of 1000, in a 2000-pixel
// picture and a 400-pixel window, gives 1000 - 200 = 800.
CPoint AnchorPosition(int anchor, CPoint offset, CSize client, CSize totalLog, CSize totalDev, CSize range)
{
    CPoint dev(MulDiv(offset.x, totalDev.cx, NonZero(totalLog.cx)), MulDiv(offset.y, totalDev.cy, NonZero(totalLog.cy)));
    if (anchor == 2) {
        dev.y -= client.cy;
    } else if (anchor == 3) {
        dev.x -= client.cx / 2;
        dev.y -= client.cy / 2;
    }
    return {std::clamp(dev.x, 0, std::max(range.cx, 0)), std::clamp(dev.y, 0, std::max(range.cy, 0))};
}

int ScrollStep(int code, int position, int line, int page, int thumb, int range)
{
    // The wider type keeps a step from overflowing; BOTTOM relies on the final clamp to become the
    // range.
    long long p = position;
    switch (code) {
    case LINEUP: p -= line; break;
    case LINEDOWN: p += line; break;
    case PAGEUP: p -= page; break;
    case PAGEDOWN: p += page; break;
    case THUMBTRACK: p = thumb; break;
    case TOP: p = 0; break;
    case BOTTOM: p = INT_MAX; break;
    default: break;
    }
    return int(std::clamp<long long>(p, 0, std::max(range, 0)));
}

}  // namespace ZoomMath
