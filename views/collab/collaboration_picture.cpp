/*
 * Turns a collaboration graph into a picture in twips, with y upwards and the picture below zero,
 * and draws it on a screen, paper or export device. MakeRequest measures the texts and builds the
 * layout's input, the caller runs the layout, and SetLayout combines graph, input and result into
 * boxes, lines and frames. These three must belong together, as their entries are matched by index
 * alone. Draw, BoxAt and Neighbour then work only from the stored geometry. Both measuring and
 * drawing take their font from CollaborationFontDesc, so that the names fit their boxes.
 */
#include "views/collab/collaboration_picture.h"

#include <algorithm>
#include <cmath>

#include "model/classes.h"
#include "model/document.h"
#include "platform/codepage.h"
#include "platform/dc.h"
#include "platform/stored_font.h"
#include "platform/system_info.h"

namespace {

constexpr int kMaxNameWidth = 2880;  // two inches: longer names break between words
// Three quarters of an inch, so that a short name still gets a box with room for arrows.
constexpr int kMinBoxWidth = 1080;

// Marks and the legend are read at the names' size, marks in bold.
LogFontDesc MarkFont(const LogFontDesc& names)
{
    LogFontDesc d = names;
    d.weight = FW_BOLD;
    return d;
}

QString MarkText(int32_t number) { return QString::number(number); }

// Sizes in twips, measured on a device of 1440 pixels per inch so that
// device pixels are logical units.
struct CMeasure {
    // The member order matters: names is declared before marks, so MarkFont reads a font that is
    // already set. The names' font is left selected at the end, because Name measures with
    // whatever font is current.
    explicit CMeasure(const CTavDoc& doc)
        : dc(1440, 1440, CSize(1, 1)), names(CollaborationFontDesc(doc)), marks(MarkFont(names))
    {
        dc.SelectObject(CFont{names});
        m = dc.GetTextExtent(QStringLiteral("M")).cx;
        lineHeight = dc.GetTextExtent(QStringLiteral("Mg")).cy;
        dc.SelectObject(CFont{marks});
        markHeight = dc.GetTextExtent(QStringLiteral("88")).cy;
        dc.SelectObject(CFont{names});
    }
    // Wraps the name at kMaxNameWidth and answers its size with some slack. A measured width of
    // 1000 with m = 200 gives 1100 + 100 = 1200. The height is at least one line, also for an
    // empty name.
    CSize Name(const std::string& name)
    {
        CRect rc(0, 0, kMaxNameWidth, 0);
        dc.DrawText(FromAnsi(name), rc, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
        // A screen's hinted glyphs run a little wider than these ideal ones.
        return {std::abs(rc.right - rc.left) * 11 / 10 + m / 2, std::max(lineHeight, std::abs(rc.bottom - rc.top))};
    }
    // Switches to the bold font and back, so that Name can be called in between. A mark is never
    // narrower than it is high: with markHeight 240 the diameter is 320, so a text 120 wide gives
    // 320, while one 360 wide gives 480.
    int MarkWidth(int32_t number)
    {
        dc.SelectObject(CFont{marks});
        const int w = dc.GetTextExtent(MarkText(number)).cx;
        dc.SelectObject(CFont{names});
        return std::max(MarkDiameter(), w + markHeight / 2);
    }
    int MarkDiameter() const { return markHeight + markHeight / 3; }

    CRecordingDC dc;
    LogFontDesc names, marks;
    int m = 0, lineHeight = 0, markHeight = 0;
};

struct CColours {
    COLORREF ink, paper, frame, selected, selectedInk;
};

CColours Colours(const CDC& dc)
{
    // Fixed black on white for paper, so that the user's screen colours do not reach the printer.
    if (dc.IsPrinting())
        return {RGB(0, 0, 0), RGB(255, 255, 255), RGB(96, 96, 96), RGB(192, 192, 192), RGB(0, 0, 0)};
    // Frames and their names halfway between the text and the window: set
    // back from the boxes, yet readable (the disabled-text grey is not).
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT), paper = GetSysColor(COLOR_WINDOW);
    // Each channel is averaged on its own: black text on a white window gives 127 for all three.
    const COLORREF frame = RGB((GetRValue(ink) + GetRValue(paper)) / 2, (GetGValue(ink) + GetGValue(paper)) / 2,
                               (GetBValue(ink) + GetBValue(paper)) / 2);
    return {ink, paper, frame, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
}

CPoint Round(double x, double y) { return CPoint(int(std::lround(x)), int(std::lround(y))); }

// Builds the head from the direction of the last stretch: both back corners lie length behind the
// tip and half to either side. From (0,0) to (1000,0) with length 260, half is 100 and the corners
// are (740,100) and (740,-100). Filled heads mark arrows to a contract, open ones those to a
// class.
void ArrowHead(CDC& dc, CPoint from, CPoint tip, int length, bool filled, COLORREF ink)
{
    double dx = tip.x - from.x, dy = tip.y - from.y;
    const double len = std::hypot(dx, dy);
    // Points that coincide have no direction, and dividing by their distance would fail, so no
    // head is drawn.
    if (len < 1)
        return;
    dx /= len;
    dy /= len;
    const double half = length / 2.6;
    const CPoint a = Round(tip.x - dx * length - dy * half, tip.y - dy * length + dx * half);
    const CPoint b = Round(tip.x - dx * length + dy * half, tip.y - dy * length - dx * half);
    if (filled) {
        const CPoint tri[3] = {tip, a, b};
        // The brush is put back because the caller goes on drawing with its own.
        const CBrush old = dc.SelectObject(CBrush{BS_SOLID, ink, 0});
        dc.Polygon(tri, 3);
        dc.SelectObject(old);
    } else {
        const CPoint open[3] = {a, tip, b};
        dc.Polyline(open, 3);
    }
}

// Sorts the sides first, since rectangles here have top above bottom and the caller's area may run
// either way. Touching counts as meeting, so the bounds of a straight line, which have no width or
// height, are still found.
bool Meets(const CRect& a, const CRect& b)
{
    const int al = std::min(a.left, a.right), ar = std::max(a.left, a.right);
    const int ab = std::min(a.top, a.bottom), at = std::max(a.top, a.bottom);
    const int bl = std::min(b.left, b.right), br = std::max(b.left, b.right);
    const int bb = std::min(b.top, b.bottom), bt = std::max(b.top, b.bottom);
    return al <= br && bl <= ar && ab <= bt && bb <= at;
}

// Where the ray from `from` through `end` enters `r` (y up), past `end`:
// a route the layout ended on the edge of the room kept for a loop goes
// on to the box itself. The nearest point of `r` when the ray misses it.
CPoint OnTo(CPoint from, CPoint end, const CRect& r)
{
    const double dx = end.x - from.x, dy = end.y - from.y;
    // The ray is measured from end in steps of end - from, so starting lo at 0 rules out points
    // before end. From (0,0) through (100,0) to a box whose left side is at 150, lo becomes 0.5
    // and the answer is x = 150.
    double lo = 0, hi = 1e9;
    // Narrows the stretch between lo and hi to the part within one pair of sides, and answers
    // false when nothing is left. A ray parallel to the sides never crosses them, so it passes
    // only if it already runs between them; this also avoids dividing by zero.
    const auto slab = [&](double p, double d, double min, double max) {
        if (std::abs(d) < 1e-9)
            return p >= min && p <= max;
        double t1 = (min - p) / d, t2 = (max - p) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        return lo <= hi;
    };
    if (slab(end.x, dx, r.left, r.right) && slab(end.y, dy, r.bottom, r.top))
        return Round(end.x + dx * lo, end.y + dy * lo);
    return CPoint(std::clamp(end.x, r.left, r.right), std::clamp(end.y, r.bottom, r.top));
}

// The smallest rectangle round the points, with top as the largest y. No points give an empty
// rectangle.
CRect Bounds(const std::vector<CPoint>& points)
{
    if (points.empty())
        return {};
    CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const CPoint& p : points) {
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::max(r.top, p.y);
        r.bottom = std::min(r.bottom, p.y);
    }
    return r;
}

}  // namespace

// A graph exactly at either limit is still laid out; one class or arrow more is refused.
bool IsTooLargeToLayOut(const CCollaborationGraph& graph)
{
    return graph.classes.size() > kMaxCollaborationClasses || graph.arrows.size() > kMaxCollaborationArrows;
}

LogFontDesc CollaborationFontDesc(const CTavDoc& doc)
{
    LogFontDesc d = ToLogFont(doc.GetCardFont());
    // A card size of 100, which is ten points, gives 200 twips. The floor of 20 is one point, so
    // that a tiny or zero size still gives a font that can be measured.
    d.height = std::max(20, doc.GetCardFontSize() * 2);  // tenths of a point to twips
    d.width = 0;
    return d;
}

// Boxes, frames and arrows are added in the graph's own order, one for each entry, because
// SetLayout finds them again by index. The metrics are returned with the request so that SetLayout
// places marks and loops with the same sizes that were reserved here.
CCollaborationLayoutInput CCollaborationPicture::MakeRequest(const CCollaborationGraph& graph, const CTavDoc& doc,
                                                             layered::Direction direction)
{
    CMeasure measure(doc);
    CCollaborationLayoutInput input;
    CCollaborationMetrics& metrics = input.metrics;
    metrics.margin = measure.m;
    metrics.lineHeight = measure.lineHeight;
    metrics.markDiameter = measure.MarkDiameter();
    metrics.markWidths.resize(graph.classes.size());
    metrics.loopReach.assign(graph.classes.size(), 0);
    // The reach is set, not added up, so several loops on one class share the same room.
    for (const CCollaborationArrow& a : graph.arrows)
        if (a.IsLoop() && a.server < graph.classes.size())
            metrics.loopReach[a.server] = measure.m * 2;
    layered::Request& r = input.request;
    r.direction = direction;
    r.unitsPerInch = 1440;
    r.boxGap = measure.m * 3;
    r.layerGap = measure.lineHeight * 4;
    r.frameMargin = measure.m;
    const int d = measure.MarkDiameter();
    for (size_t i = 0; i < graph.classes.size(); ++i) {
        const CSize name = measure.Name(graph.classes[i]->GetName());
        // The length the marks take along their edge: two marks 320 wide with m = 200 need 2 *
        // (320 + 100) = 840. Left to right they are stacked by their diameter, which is never more
        // than their width, so this length suffices there too.
        int marksLength = 0;
        for (int32_t n : graph.marks[i]) {
            metrics.markWidths[i].push_back(measure.MarkWidth(n));
            marksLength += metrics.markWidths[i].back() + measure.m / 2;
        }
        layered::Box b;
        // Top down, the marks sit on the top edge, so they ask for width and their lower halves
        // for height. With a name 1200 wide, m = 200 and marks of 840, the width is max(1080,
        // 1600, 1240) = 1600. Left to right, the marks sit on the left edge and the two roles
        // change over.
        if (direction == layered::Direction::down) {
            b.width = std::max({kMinBoxWidth, int(name.cx + 2 * measure.m), marksLength + 2 * measure.m});
            b.height = name.cy + measure.m + d / 2;
        } else {
            b.width = name.cx + 2 * measure.m + d / 2;
            b.height = std::max({name.cy + measure.m, marksLength + measure.m});
            b.width = std::max(double(kMinBoxWidth), b.width);
        }
        // The loop leaves by the right and comes to the top (top down), or
        // leaves by the bottom and comes to the left side (left to right).
        b.width += metrics.loopReach[i];
        b.height += metrics.loopReach[i];
        b.frame = graph.FrameOf(i);
        r.boxes.push_back(b);
    }
    for (const CCollaborationFrame& f : graph.frames) {
        layered::Frame lf;
        lf.parent = f.parent;
        const CSize name = measure.Name(f.subsystem->GetName());
        lf.labelWidth = name.cx;
        // Top down, the marks stand half above their boxes' tops: the name
        // goes above them.
        lf.labelHeight = measure.lineHeight + (direction == layered::Direction::down ? d / 2 : 0);
        r.frames.push_back(lf);
    }
    // Arrows run from the client to the server that it uses. Those that name a contract are
    // flagged toFront, and SetLayout later leads their ends to the contract's mark.
    for (const CCollaborationArrow& a : graph.arrows) {
        layered::Arrow la;
        la.tail = a.client;
        la.head = a.server;
        la.toFront = a.contract != nullptr;
        r.arrows.push_back(la);
    }
    return input;
}

// Sets no selection with -1. The margin, mark diameter and direction may keep their old values,
// because they are used only where there are boxes, and SetLayout renews them before adding any.
void CCollaborationPicture::Clear()
{
    m_boxes.clear();
    m_lines.clear();
    m_frames.clear();
    m_extent = CSize();
    m_legend = CRect();
    m_selected = -1;
}

void CCollaborationPicture::SetLayout(const CCollaborationGraph& graph, const CCollaborationLayoutInput& input,
                                      const layered::Result& result)
{
    // Cleared before the checks, so a failed layout leaves an empty picture and not the previous
    // one.
    Clear();
    const layered::Request& request = input.request;
    const CCollaborationMetrics& metrics = input.metrics;
    // The loops below index all these lists by the class's position, so a result or input of
    // another size is refused as a whole.
    if (!result.ok || graph.classes.empty() || result.centres.size() != graph.classes.size() ||
        request.boxes.size() != graph.classes.size() || metrics.markWidths.size() != graph.classes.size() ||
        metrics.loopReach.size() != graph.classes.size())
        return;
    const int m = metrics.margin;
    m_margin = m;
    m_markDiameter = metrics.markDiameter;
    const int pad = m * 2;  // round the whole picture
    const bool down = request.direction == layered::Direction::down;
    m_down = down;
    // Converts from the layout, where y grows downwards, to the picture, where it grows upwards,
    // and adds the padding. With pad = 400, the layout's (100,50) becomes (500,-450).
    auto at = [&](double x, double y) { return Round(x + pad, -(y + pad)); };

    for (size_t i = 0; i < graph.classes.size(); ++i) {
        const layered::Box& b = request.boxes[i];
        const CPoint c = at(result.centres[i].x, result.centres[i].y);
        CCollaborationBox box;
        box.cls = graph.classes[i];
        box.name = graph.classes[i]->GetName();
        box.abstract = graph.classes[i]->IsAbstract();
        // The record's own classes stand out, unless every class is one of them.
        box.record = graph.distance[i] == 0 && graph.distance.back() != 0;
        // The layout's box holds the class's box and the room for its loop:
        // the box at its bottom left (top down) or its top right.
        const int W = int(b.width), H = int(b.height), reach = metrics.loopReach[i];
        // Takes off the loop room that MakeRequest added to both sides: a laid-out width of 2000
        // with a reach of 400 leaves a box of 1600.
        const int w = W - reach, h = H - reach;
        // The far sides are computed as near side plus full size, not as another half, so an odd
        // size does not lose a unit to integer division.
        const CRect room(c.x - W / 2, c.y + H / 2, c.x - W / 2 + W, c.y + H / 2 - H);
        box.rect = down ? CRect(room.left, room.bottom + h, room.left + w, room.bottom)
                        : CRect(room.right - w, room.top, room.right, room.top - h);
        box.marks = graph.marks[i];
        box.markWidths = metrics.markWidths[i];
        int along = down ? box.rect.left + m : box.rect.top - m;
        // Adds one centre for each mark, in the order of box.marks, so that the lists can be read
        // by the same index. Top down from left = 0 with m = 200 and widths of 320, the centres
        // fall at 360 and 780.
        for (const int mw : metrics.markWidths[i]) {
            box.markCentres.push_back(down ? CPoint(along + mw / 2, box.rect.top)
                                           : CPoint(box.rect.left, along - m_markDiameter / 2));
            along += down ? mw + m / 2 : -(m_markDiameter + m / 2);
        }
        m_boxes.push_back(std::move(box));
    }

    for (size_t i = 0; i < graph.arrows.size(); ++i) {
        const CCollaborationArrow& a = graph.arrows[i];
        CCollaborationLine line;
        line.plain = a.contract == nullptr;
        line.number = a.number;
        const CCollaborationBox& server = m_boxes[a.server];
        CPoint tip;
        bool toMark = false;
        if (!line.plain) {
            // An arrow to a contract ends on the outer point of that contract's mark. If the class
            // shows no such mark, the arrow ends on the box like a plain one, but keeps its solid
            // line.
            auto it = std::find(server.marks.begin(), server.marks.end(), a.number);
            if (it != server.marks.end()) {
                const CPoint mc = server.markCentres[size_t(it - server.marks.begin())];
                tip = down ? CPoint(mc.x, mc.y + m_markDiameter / 2) : CPoint(mc.x - m_markDiameter / 2, mc.y);
                toMark = true;
            }
        }
        // Loops are drawn in the room kept at the box, without using the layout's route.
        if (a.IsLoop()) {
            const CRect& r = server.rect;
            const int out = metrics.loopReach[a.server];
            if (!toMark)
                tip = down ? CPoint(r.right - m, r.top) : CPoint(r.left, r.bottom + m);
            // Five points lead round the corner. For a box from (0,0) to (1600,-900) with a reach
            // of 400, the line leaves the right side at (1600,-300), goes out to x = 2000, up to y
            // = 400, across to tip.x and down to the tip. Left to right, it goes round the lower
            // left corner in the same manner.
            if (down)
                line.points = {CPoint(r.right, r.top - (r.top - r.bottom) / 3), CPoint(r.right + out, r.top - (r.top - r.bottom) / 3),
                               CPoint(r.right + out, r.top + out), CPoint(tip.x, r.top + out), tip};
            else
                line.points = {CPoint(r.left + (r.right - r.left) / 3, r.bottom), CPoint(r.left + (r.right - r.left) / 3, r.bottom - out),
                               CPoint(r.left - out, r.bottom - out), CPoint(r.left - out, tip.y), tip};
        } else {
            // An arrow without a route of at least two points gets no line, so m_lines may be
            // shorter than graph.arrows and their indexes need not agree.
            if (i >= result.arrows.size() || result.arrows[i].size() < 2)
                continue;
            for (const layered::Point& p : result.arrows[i])
                line.points.push_back(at(p.x, p.y));
            // The layout's box includes the loop room, so a route may stop short of the visible
            // box. The end is carried on along its last direction; an end that goes to a mark is
            // replaced further down.
            if (metrics.loopReach[a.client] > 0)
                line.points.front() = OnTo(line.points[1], line.points.front(), m_boxes[a.client].rect);
            if (metrics.loopReach[a.server] > 0 && !toMark)
                line.points.back() = OnTo(line.points[line.points.size() - 2], line.points.back(), server.rect);
            if (toMark) {
                // The route ends at the box's middle; the last stretch comes
                // straight at the mark, so its head points across the edge,
                // and the route's points nearer the edge than that stretch go.
                const int approach = std::max(m, m_markDiameter * 3 / 4) * 3 / 2;
                const CPoint before = down ? CPoint(tip.x, tip.y + approach) : CPoint(tip.x - approach, tip.y);
                line.points.pop_back();
                // Stops at one point, so the line's start at the client is kept however close the
                // boxes are.
                while (line.points.size() > 1 && (down ? line.points.back().y <= before.y : line.points.back().x >= before.x))
                    line.points.pop_back();
                line.points.push_back(before);
                line.points.push_back(tip);
            }
        }
        m_lines.push_back(std::move(line));
    }

    for (size_t f = 0; f < graph.frames.size() && f < result.frames.size(); ++f) {
        const auto& r = result.frames[f];
        CCollaborationFrameBox box;
        box.name = graph.frames[f].subsystem->GetName();
        const CPoint tl = at(r.left, r.top), br = at(r.right, r.bottom);
        box.rect = CRect(tl.x, tl.y, br.x, br.y);
        // Adds one for each enclosing frame; a negative parent ends the chain.
        for (long p = graph.frames[f].parent; p >= 0; p = graph.frames[size_t(p)].parent)
            ++box.depth;
        m_frames.push_back(std::move(box));
    }

    // The legend below everything else, at the left.
    const int lh = metrics.lineHeight;
    // Half a line below the padded layout. Since y runs upwards, going down means subtracting.
    const int top = -int(result.height + 2 * pad) - lh / 2;
    // Three rows of one and a half lines each, plus m: with a line height of 240 and m = 200, the
    // legend is 1080 + 200 = 1280 high. Draw divides it up by the same sum in reverse.
    m_legend = CRect(pad, top, pad + m * 30, top - 3 * lh * 3 / 2 - m);
    // The picture widens to hold the legend when the graph is narrower. The height turns positive
    // here, because the legend's bottom is a negative y.
    m_extent = CSize(std::max(int(result.width) + 2 * pad, m_legend.right + pad), -(m_legend.bottom) + pad);
}

// Searches from the last box to the first, the reverse of the drawing order, so that the box on
// top wins where two overlap. Points on an edge count as hits, and -1 means no box. The point must
// be in picture units, not pixels.
long CCollaborationPicture::BoxAt(CPoint q) const
{
    for (size_t i = m_boxes.size(); i-- > 0;) {
        const CRect& r = m_boxes[i].rect;
        if (q.x >= r.left && q.x <= r.right && q.y <= r.top && q.y >= r.bottom)
            return long(i);
    }
    return -1;
}

// Finds the box to move to in the direction (dx, dy), where a positive dy is upwards. It compares
// box centres and answers -1 for an invalid start or when no box lies that way.
long CCollaborationPicture::Neighbour(long from, int dx, int dy) const
{
    if (from < 0 || from >= long(m_boxes.size()))
        return -1;
    const auto centre = [](const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    const CPoint c = centre(m_boxes[size_t(from)].rect);
    long best = -1;
    double bestScore = 0;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (long(i) == from)
            continue;
        const CPoint p = centre(m_boxes[i].rect);
        // Splits the distance into a part in the wanted direction and a part to the side of it.
        // Going right, a box 1000 ahead and 300 aside scores 1000 + 600 = 1600 and loses to one
        // straight ahead at 1500.
        const double along = double(p.x - c.x) * dx + double(p.y - c.y) * dy;
        const double across = std::abs(double(p.x - c.x) * dy) + std::abs(double(p.y - c.y) * dx);
        // Boxes level with the start or behind it are no candidates, so a move never goes
        // backwards.
        if (along <= 0)
            continue;
        // Straight ahead first: a box off to the side counts as farther.
        const double score = along + 2 * across;
        // Only a smaller score replaces the best one, so of two equal boxes the earlier is kept.
        if (best < 0 || score < bestScore) {
            best = long(i);
            bestScore = score;
        }
    }
    return best;
}

// Draws the parts that meet area, from the back to the front. Each layer relies on the order:
// boxes cover the ends of arrows, and marks cover the edges of boxes. The device's state is saved
// at the start and put back at the end, and no branch returns in between.
void CCollaborationPicture::Draw(CDC& dc, const CTavDoc& doc, const CRect& area, const std::string& message) const
{
    const CColours c = Colours(dc);
    // Paper already has its background, so only other devices are filled.
    if (!dc.IsPrinting())
        dc.FillSolidRect(area, c.paper);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(c.ink);
    const LogFontDesc names = CollaborationFontDesc(doc);
    const CFont oldFont = dc.SelectObject(CFont{names});
    const CPen oldPen = dc.SelectObject(CPen{PS_SOLID, 0, c.ink});
    const CBrush oldBrush = dc.SelectObject(CBrush::Null());

    if (m_boxes.empty()) {
        // The message appears only in place of an absent picture; once there are boxes it is
        // ignored.
        if (!message.empty()) {
            // Broken into lines within the empty picture's width (four inches).
            CRect text(200, -200, 1440 * 4, -1440);
            dc.DrawText(FromAnsi(message), text, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
        }
    } else {
        const int m = m_margin;
        // Frames, outer ones first.
        for (const CCollaborationFrameBox& f : m_frames) {
            if (!Meets(f.rect, area))
                continue;
            dc.SelectObject(CPen{PS_SOLID, 0, c.frame});
            // The null brush selected above is still in force, so only the outline is drawn and
            // nested frames do not cover each other.
            dc.Rectangle(f.rect);
        }
        // Arrows under the boxes.
        const int head = std::max(m, m_markDiameter * 3 / 4);
        for (const CCollaborationLine& l : m_lines) {
            if (l.points.size() < 2 || !Meets(Bounds(l.points), area))
                continue;
            dc.SelectObject(CPen{l.plain ? PS_DOT : PS_SOLID, 0, c.ink});
            dc.Polyline(l.points.data(), int(l.points.size()));
            // Back to a solid pen before the head, or the open head of a dotted line would be
            // dotted as well.
            dc.SelectObject(CPen{PS_SOLID, 0, c.ink});
            ArrowHead(dc, l.points[l.points.size() - 2], l.points.back(), head, !l.plain, c.ink);
        }
        // The frames' names over the arrows that cross them, on the paper's colour.
        dc.SetTextColor(c.frame);
        // With an opaque background the text wipes out the arrow lines behind it. The mode is set
        // back to transparent afterwards, because box names and marks are written on their own
        // fills.
        dc.SetBkColor(c.paper);
        dc.SetBkMode(OPAQUE);
        for (const CCollaborationFrameBox& f : m_frames) {
            if (!Meets(f.rect, area))
                continue;
            CRect label(f.rect.left + m / 2, f.rect.top - m / 4, f.rect.right - m / 2, f.rect.top - m / 4 - 2 * m);
            CRect fit = label;
            // Measures into a copy, since DT_CALCRECT changes the rectangle. The label is then cut
            // to the text's width, and a name wider than its frame ends in an ellipsis.
            dc.DrawText(FromAnsi(f.name), fit, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
            label.right = std::min(label.right, fit.right);
            dc.DrawText(FromAnsi(f.name), label, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(c.ink);
        // Boxes, then the marks on their edges.
        dc.SelectObject(CFont{names});
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            const CCollaborationBox& b = m_boxes[i];
            CRect reach(b.rect.left - m_markDiameter, b.rect.top + m_markDiameter, b.rect.right, b.rect.bottom);
            if (!Meets(reach, area))
                continue;
            // An m_selected of -1 equals no index, so no box is then highlighted.
            const bool selected = long(i) == m_selected;
            // Two screen pixels (a fiftieth of an inch on paper) round the record's classes.
            dc.SelectObject(CPen{PS_SOLID, b.record ? 30 : 0, c.ink});
            dc.SelectObject(CBrush{BS_SOLID, selected ? c.selected : c.paper, 0});
            dc.Rectangle(b.rect);
            dc.SelectObject(CPen{PS_SOLID, 0, c.ink});
            if (b.abstract) {
                // The corner mark of the hierarchy graphs' abstract boxes.
                const CPoint tri[3] = {CPoint(b.rect.left, b.rect.top), CPoint(b.rect.left + m, b.rect.top),
                                       CPoint(b.rect.left, b.rect.top - m)};
                dc.SelectObject(CBrush{BS_SOLID, c.ink, 0});
                dc.Polygon(tri, 3);
            }
            dc.SetTextColor(selected ? c.selectedInk : c.ink);
            // Clear of the marks: below them top down, right of them left to right.
            const int below = m_down ? m_markDiameter / 2 : 0, beside = m_down ? 0 : m_markDiameter / 2;
            // With m = 200 and a diameter of 320, a top-down name starts 100 + 160 = 260 below the
            // top edge, clear of the marks' lower halves.
            CRect text(b.rect.left + m / 2 + beside, b.rect.top - m / 2 - below, b.rect.right - m / 2, b.rect.bottom);
            dc.DrawText(FromAnsi(b.name), text, DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
            dc.SetTextColor(c.ink);
        }
        // A second pass after all the boxes, so that no box painted later covers a mark. The bold
        // font is the one the widths were measured in.
        dc.SelectObject(CFont{MarkFont(names)});
        for (const CCollaborationBox& b : m_boxes) {
            for (size_t k = 0; k < b.marks.size(); ++k) {
                const CPoint mc = b.markCentres[k];
                const int w = b.markWidths[k];
                const CRect r(mc.x - w / 2, mc.y + m_markDiameter / 2, mc.x - w / 2 + w, mc.y + m_markDiameter / 2 - m_markDiameter);
                if (!Meets(r, area))
                    continue;
                dc.SelectObject(CPen{PS_SOLID, 0, c.ink});
                dc.SelectObject(CBrush{BS_SOLID, c.paper, 0});
                // Corners as round as the mark is high make a circle of a mark of the least width,
                // and a capsule of a wider one.
                dc.RoundRect(r, CPoint(m_markDiameter, m_markDiameter));
                CRect t = r;
                dc.DrawText(MarkText(b.marks[k]), t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
        }
        // The legend.
        if (Meets(m_legend, area)) {
            const CRect& g = m_legend;
            // Recovers the row height from the legend's rectangle: a height of 1280 with m = 200
            // gives (1280 - 200) / 3 = 360.
            const int lh = (g.top - g.bottom - m) / 3;
            const int sample = m * 5;
            // The middle of the current row; each sample is centred on it, and y then moves down
            // one row.
            int y = g.top - lh / 2;
            const CRect mark(g.left + sample / 2 - m_markDiameter / 2, y + m_markDiameter / 2,
                             g.left + sample / 2 + m_markDiameter / 2, y - m_markDiameter / 2);
            dc.SelectObject(CPen{PS_SOLID, 0, c.ink});
            dc.SelectObject(CBrush{BS_SOLID, c.paper, 0});
            dc.RoundRect(mark, CPoint(m_markDiameter, m_markDiameter));
            CRect t = mark;
            dc.SelectObject(CFont{MarkFont(names)});
            dc.DrawText(QStringLiteral("3"), t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            dc.SelectObject(CFont{names});
            dc.TextOut(g.left + sample + m, y + lh / 2, QStringLiteral("contract 3 of the class, used by collaborations"));
            y -= lh;
            const CPoint solid[2] = {CPoint(g.left, y), CPoint(g.left + sample, y)};
            dc.Polyline(solid, 2);
            ArrowHead(dc, solid[0], solid[1], head, true, c.ink);
            dc.TextOut(g.left + sample + m, y + lh / 2, QStringLiteral("uses the contract it points at"));
            y -= lh;
            const CPoint dotted[2] = {CPoint(g.left, y), CPoint(g.left + sample, y)};
            dc.SelectObject(CPen{PS_DOT, 0, c.ink});
            dc.Polyline(dotted, 2);
            // As with the arrows themselves, the head is drawn solid after the dotted line.
            dc.SelectObject(CPen{PS_SOLID, 0, c.ink});
            ArrowHead(dc, dotted[0], dotted[1], head, false, c.ink);
            dc.TextOut(g.left + sample + m, y + lh / 2, QStringLiteral("uses the class, naming no contract"));
        }
    }
    // Both the empty picture and the full one come through here, so the caller's brush, pen, font,
    // text colour and mode return in either case.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
}
