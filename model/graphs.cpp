#include "model/graphs.h"

#include <algorithm>
#include <cstdlib>

#include "model/classes.h"
#include "model/document.h"

// ---------------------------------------------------------------- CHDiagram

CHDiagram::CHDiagram() = default;

CHDiagram::CHDiagram(CSubsystem* s, CClass* root, const std::string& title)
    : m_title(title), m_rootClass(root), m_subsystem(s)
{
    if (root)
        root->AddUse();
    if (s) {
        m_document = s->GetDocument();
        s->AddHierarchyGraph(this);
    }
}

CHDiagram::~CHDiagram()
{
    if (m_rootClass)
        m_rootClass->RemoveUse();
}

void CHDiagram::SetSubsystem(CSubsystem* s)
{
    if (s == m_subsystem)
        return;
    if (m_subsystem)
        m_subsystem->RemoveHierarchyGraph(this);
    m_subsystem = s;
    if (s)
        s->AddHierarchyGraph(this);
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void CHDiagram::SetRootClass(CClass* c)
{
    if (c == m_rootClass)
        return;
    if (m_rootClass)
        m_rootClass->RemoveUse();
    m_rootClass = c;
    if (c)
        c->AddUse();
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void CHDiagram::SetTitle(const std::string& t)
{
    if (t == m_title)
        return;
    m_title = t;
    if (m_document)
        m_document->SetModifiedFlag(true);
}

void CHDiagram::SetPrint(bool print)
{
    int32_t v = print ? 1 : 0;
    if (v == m_print)
        return;
    m_print = v;
    if (m_document && m_document->m_hierarchyGraphs.Contains(this))
        m_document->m_graphsToPrint += print ? 1 : -1;
}

void CHDiagram::OpenWindow()
{
    if (!m_document)
        return;
    if (CDesignHost* host = m_document->GetHost())
        host->OpenGraphWindow(*this);
}

void CHDiagram::CloseWindow()
{
    if (!m_view || !m_document)
        return;
    if (CDesignHost* host = m_document->GetHost())
        host->CloseView(m_view);
}

// ---------------------------------------------------------------- geometry

CRect32 CRect32::Normalized() const
{
    CRect32 r = *this;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// Two rectangles overlap when their intersection has an area: rectangles
// that only touch along an edge do not.
bool CRect32::Overlaps(const CRect32& other) const
{
    CRect32 a = Normalized();
    CRect32 b = other.Normalized();
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

namespace {

__extension__ typedef __int128 Wide;

// Coordinates below are doubled so that the centres of odd-sized shapes are
// whole numbers and every test stays in integers.
struct Box2 {
    int64_t left, top, right, bottom;  // doubled, normalised
};

Box2 Doubled(const CRect32& r)
{
    return {2 * int64_t(r.left), 2 * int64_t(r.top), 2 * int64_t(r.right), 2 * int64_t(r.bottom)};
}

Box2 Intersection(const CRect32& a, const CRect32& b)
{
    Box2 x = Doubled(a.Normalized());
    Box2 y = Doubled(b.Normalized());
    return {std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right),
            std::min(x.bottom, y.bottom)};
}

// Does the closed box meet the closed ellipse of centre (cx, cy) and
// semi-axes (a, b)? Its point nearest the centre (the centre clamped into the
// box; the nearest point under the ellipse's own scaled metric is the same
// clamp) decides: (dx/a)^2 + (dy/b)^2 <= 1, multiplied out.
bool BoxMeetsEllipse(const Box2& box, int64_t cx, int64_t cy, int64_t a, int64_t b)
{
    if (a <= 0 || b <= 0)
        return false;
    int64_t px = std::clamp(cx, box.left, box.right);
    int64_t py = std::clamp(cy, box.top, box.bottom);
    int64_t dx = std::llabs(px - cx);
    int64_t dy = std::llabs(py - cy);
    if (dx > a || dy > b)
        return false;
    // Every factor is at most 2^33 for rectangles of 32-bit coordinates; the
    // products could pass 128 bits only for shapes beyond any graph, where a
    // floating test is close enough.
    const int64_t limit = int64_t(1) << 31;
    if (a < limit && b < limit) {
        Wide lhs = Wide(dx) * dx * b * b + Wide(dy) * dy * a * a;
        Wide rhs = Wide(a) * a * b * b;
        return lhs <= rhs;
    }
    long double fx = (long double)dx / a, fy = (long double)dy / b;
    return fx * fx + fy * fy <= 1.0L;
}

bool Meets(int64_t lo1, int64_t hi1, int64_t lo2, int64_t hi2)
{
    return std::max(lo1, lo2) <= std::min(hi1, hi2);
}

}  // namespace

bool CDrawObject::Intersects(const CRect32& r) const
{
    return m_position.Overlaps(r);
}

bool CDrawRect::Intersects(const CRect32& r) const
{
    if (m_shape == line)
        return false;
    if (!m_position.Overlaps(r))
        return false;
    const Box2 shape = Doubled(m_position.Normalized());
    const Box2 hit = Intersection(m_position, r);
    switch (m_shape) {
    case rectangle:
        return true;
    case ellipse:
        return BoxMeetsEllipse(hit, (shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2,
                               (shape.right - shape.left) / 2, (shape.bottom - shape.top) / 2);
    case roundRectangle: {
        // The corner ellipse is m_roundness in size, never larger than the box.
        int64_t rx = std::min<int64_t>(std::llabs(int64_t(m_roundnessX)), (shape.right - shape.left) / 2);
        int64_t ry = std::min<int64_t>(std::llabs(int64_t(m_roundnessY)), (shape.bottom - shape.top) / 2);
        if (rx == 0 || ry == 0)
            return true;
        // In doubled units the corner ellipse's semi-axes are rx and ry.
        // The region is the two bands through the middle plus four corner ellipses.
        if (Meets(hit.top, hit.bottom, shape.top + ry, shape.bottom - ry))
            return true;
        if (Meets(hit.left, hit.right, shape.left + rx, shape.right - rx))
            return true;
        const int64_t xs[2] = {shape.left + rx, shape.right - rx};
        const int64_t ys[2] = {shape.top + ry, shape.bottom - ry};
        for (int64_t x : xs)
            for (int64_t y : ys)
                if (BoxMeetsEllipse(hit, x, y, rx, ry))
                    return true;
        return false;
    }
    default:
        return true;
    }
}

void CDrawRect::LineEndPoints(CPoint32& start, CPoint32& end) const
{
    const int32_t pw = m_penWidthX, ph = m_penWidthY;
    const CRect32& p = m_position;
    if (p.right >= p.left) {
        start.x = p.left + (pw + 1) / 2;
        end.x = p.right - pw / 2;
    } else {
        start.x = p.left - pw / 2;
        end.x = p.right + (pw + 1) / 2;
    }
    if (p.bottom >= p.top) {
        start.y = p.top + (ph + 1) / 2;
        end.y = p.bottom - ph / 2;
    } else {
        start.y = p.top - ph / 2;
        end.y = p.bottom + (ph + 1) / 2;
    }
}

bool CDrawClass::Intersects(const CRect32& r) const
{
    return m_position.Overlaps(r);
}

void CDrawClass::AbstractMark(CPoint32 corners[3]) const
{
    const CRect32& p = m_position;
    const int32_t d = static_cast<int32_t>((int64_t(p.bottom) - p.top) / 5);
    const int32_t legX = d < 0 ? -d : d;
    corners[0] = {p.left, p.top};
    corners[1] = {p.left, p.top + d};
    corners[2] = {p.left + legX, p.top};
}
