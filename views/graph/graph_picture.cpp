/*
 * Owns the boxes and links of a hierarchy graph, draws them, and keeps the selection among them.
 * Layout clears the old picture, measures the tree and has it built if it fits; otherwise Draw
 * shows a short text instead. The selection holds plain pointers into the object list, so both are
 * emptied together. Moving between boxes uses no stored tree: parents and children are found by
 * matching the end points of links with the edges of boxes. Selection changes are passed to an
 * optional repaint callback.
 */
#include "views/graph/graph_picture.h"

#include <algorithm>
#include <cstdlib>

#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"
#include "platform/codepage.h"
#include "platform/stored_font.h"
#include "platform/dc.h"
#include "platform/system_info.h"

QString GraphTooLargeText()
{
    return QStringLiteral("Graph is too large to draw");
}

LogFontDesc GraphFontDesc(const CTavDoc& doc)
{
    LogFontDesc d = ToLogFont(doc.GetGraphFont());
    // A cell height (positive): tenths of a point to logical units.
    d.height = doc.GetGraphFontSize() * 2;
    return d;
}

// ---------------------------------------------------------------- objects

void DrawRectObject(CDC& dc, const CDrawRect& o)
{
    // A missing brush or pen is replaced by a null one, so the shape is left unfilled or without
    // outline instead of taking whatever the device context had selected.
    const CBrush brush = o.m_useBrush ? CBrush{o.m_brushStyle, o.m_brushColor, o.m_brushHatch} : CBrush::Null();
    const CPen pen = o.m_usePen ? CPen{o.m_penStyle, o.m_penWidthX, o.m_penColor} : CPen::Stock(NULL_PEN);
    const CBrush oldBrush = dc.SelectObject(brush);
    const CPen oldPen = dc.SelectObject(pen);
    const CRect r(o.m_position.left, o.m_position.top, o.m_position.right, o.m_position.bottom);
    switch (o.m_shape) {
    case CDrawRect::rectangle:
        dc.Rectangle(r);
        break;
    case CDrawRect::roundRectangle:
        dc.RoundRect(r, CPoint(o.m_roundnessX, o.m_roundnessY));
        break;
    case CDrawRect::ellipse:
        dc.Ellipse(r);
        break;
    case CDrawRect::line: {
        CPoint32 from, to;
        o.LineEndPoints(from, to);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);
        break;
    }
    default:
        break;
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

namespace {

// Measures in the font now selected, so the graph's font must be selected before this is called.
int LetterWidthM(CDC& dc)
{
    return dc.GetTextExtent(QStringLiteral("M")).cx;
}

// m: the width of "M" in the current font, the margin of the name.
void DrawClassBoxWithMargin(CDC& dc, const CDrawClass& box, bool selected, int m)
{
    const CRect32& p = box.m_position;
    const CBrush oldBrush = dc.SelectObject(CBrush::Stock(selected ? LTGRAY_BRUSH : WHITE_BRUSH));
    const CPen oldPen = dc.SelectObject(CPen::Stock(BLACK_PEN));
    dc.Rectangle(p.left, p.top, p.right, p.bottom);

    if (box.m_class && box.m_class->IsAbstract()) {
        CPoint32 corners[3];
        box.AbstractMark(corners);
        const CPoint points[3] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y},
                                  {corners[2].x, corners[2].y}};
        // The mark is filled without an outline. oldPen and oldBrush still hold the caller's
        // objects, so the restoring at the end undoes this change as well.
        dc.SelectObject(CPen::Stock(NULL_PEN));
        dc.SelectObject(CBrush::Stock(BLACK_BRUSH));
        dc.Polygon(points, 3);
    }

    // The name begins a quarter of the way down the box. As y points up, a box from -300 to -1100
    // has its text start at -300 + (-800 / 4) = -500.
    if (box.m_class) {
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        // The name's lines stop at the box's bottom edge: only whole lines
        // are drawn, the last one ending in "..." when more would follow,
        // so no line is cut in half by the edge.
        CRect text(p.left + m, p.top + (p.bottom - p.top) / 4, p.right - m, p.bottom);
        // The box, not the text rectangle, bounds a line across: a word a
        // little wider than the rectangle would otherwise lose its last
        // letter while the box has room for it.
        dc.SaveDC();
        dc.IntersectClipRect(CRect(p.left, p.top, p.right, p.bottom));
        // Names are shown as typed: an ampersand is a letter here.
        dc.DrawText(FromAnsi(box.m_class->GetName()), text,
                    DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP | DT_EDITCONTROL);
        // Takes the clipping off again; otherwise it would also cut whatever is drawn after this
        // box.
        dc.RestoreDC(-1);
        dc.SetBkMode(oldMode);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void DrawObjectWithMargin(CDC& dc, const CDrawObject& object, int m)
{
    switch (object.Kind()) {
    case RecordKind::DrawClass: {
        const auto& box = static_cast<const CDrawClass&>(object);
        // m_pClassView is an untyped pointer, so whatever is stored there must be a CGraphPicture
        // or null. A box without an owner is drawn as not selected.
        const auto* owner = static_cast<const CGraphPicture*>(box.m_pClassView);
        DrawClassBoxWithMargin(dc, box, owner && owner->IsSelected(&box), m);
        break;
    }
    case RecordKind::DrawRect:
        DrawRectObject(dc, static_cast<const CDrawRect&>(object));
        break;
    default:
        break;  // the graph never makes other kinds
    }
}

}  // namespace

void DrawClassBox(CDC& dc, const CDrawClass& box, bool selected)
{
    DrawClassBoxWithMargin(dc, box, selected, LetterWidthM(dc));
}

void DrawGraphObject(CDC& dc, const CDrawObject& object)
{
    // Only a class box needs the margin, so links skip the text measurement. CGraphPicture::Draw
    // measures once for the whole picture instead of coming through here.
    DrawObjectWithMargin(dc, object, object.Kind() == RecordKind::DrawClass ? LetterWidthM(dc) : 0);
}

// ---------------------------------------------------------------- picture

void CGraphPicture::Clear()
{
    // The selected pointers go before the objects they point to, so none is left dangling. No
    // repaint is asked for; that is up to the caller.
    m_selection.clear();
    m_objects.clear();
    m_layout.Forget();
    m_tooLarge = false;
}

// Answers the space the picture needs: a single box's share without a root, and only the part
// measured so far when the tree is too large. The root is centred, so the tree's left edge is at x
// = 0; an extent 3480 wide puts it at 1740.
CSize CGraphPicture::Layout(CClass* root, int top)
{
    Clear();
    if (!root)
        return CSize(graph_layout::kLeafWidth, graph_layout::kLevelStep);
    const CSize extent = m_layout.LayoutExtent(*root);
    m_tooLarge = m_layout.TooLarge(extent);
    if (!m_tooLarge)
        BuildSubtree(extent.cx / 2, top, *root, 0);
    return extent;
}

bool CGraphPicture::IsSelected(const CDrawObject* object) const
{
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

CDrawObject* CGraphPicture::ObjectAt(CPoint q) const
{
    // The point is tested as a rectangle one unit wide and high. The search runs backwards because
    // later objects are drawn over earlier ones, so the topmost is found first.
    const CRect32 probe{q.x, q.y, q.x + 1, q.y + 1};
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        if ((*it)->Intersects(probe))
            return it->get();
    return nullptr;
}

namespace {

// A box's top edge is centred on the x its links run to and from.
int MiddleX(const CRect32& r) { return (r.left + r.right) / 2; }

bool IsLink(const CDrawObject& o)
{
    return o.Kind() == RecordKind::DrawRect && static_cast<const CDrawRect&>(o).m_shape == CDrawRect::line;
}

}  // namespace

CDrawClass* CGraphPicture::RootBox() const
{
    // A parent's box is added before its subtree, so the first class box in the list is the root.
    for (const auto& o : m_objects)
        if (o->Kind() == RecordKind::DrawClass)
            return static_cast<CDrawClass*>(o.get());
    return nullptr;
}

// A link runs from the middle of its parent's bottom edge (left, top) to
// the middle of its child's top edge (right, bottom).
CDrawClass* CGraphPicture::ParentBox(const CDrawClass& box) const
{
    // The exact comparisons hold because boxes and links are built from the same numbers: a box
    // centred on 870 runs from 150 to 1590, whose middle is 870 again. A box moved without its
    // links would lose its parent and children here.
    const int x = MiddleX(box.m_position), y = box.m_position.top;
    for (const auto& link : m_objects) {
        if (!IsLink(*link) || link->m_position.right != x || link->m_position.bottom != y)
            continue;
        for (const auto& o : m_objects)
            if (o->Kind() == RecordKind::DrawClass && MiddleX(o->m_position) == link->m_position.left &&
                o->m_position.bottom == link->m_position.top)
                return static_cast<CDrawClass*>(o.get());
    }
    return nullptr;
}

std::vector<CDrawClass*> CGraphPicture::ChildBoxes(const CDrawClass& box) const
{
    std::vector<CDrawClass*> children;
    const int x = MiddleX(box.m_position), y = box.m_position.bottom;
    for (const auto& link : m_objects) {
        if (!IsLink(*link) || link->m_position.left != x || link->m_position.top != y)
            continue;
        for (const auto& o : m_objects)
            if (o->Kind() == RecordKind::DrawClass && MiddleX(o->m_position) == link->m_position.right &&
                o->m_position.top == link->m_position.bottom)
                children.push_back(static_cast<CDrawClass*>(o.get()));
    }
    // Left to right on screen, which is the order StepFrom relies on for the first child and for
    // neighbours.
    std::stable_sort(children.begin(), children.end(), [](const CDrawClass* a, const CDrawClass* b) {
        return a->m_position.left < b->m_position.left;
    });
    return children;
}

CDrawClass* CGraphPicture::StepFrom(const CDrawClass& box, Step step) const
{
    switch (step) {
    case Step::Up:
        return ParentBox(box);
    case Step::Down: {
        const std::vector<CDrawClass*> children = ChildBoxes(box);
        return children.empty() ? nullptr : children.front();
    }
    case Step::Left:
    case Step::Right: {
        // Left and right stay among the children of one parent, so the root has no neighbours and
        // the outermost children answer nullptr instead of wrapping round.
        const CDrawClass* parent = ParentBox(box);
        if (!parent)
            return nullptr;
        const std::vector<CDrawClass*> siblings = ChildBoxes(*parent);
        auto it = std::find(siblings.begin(), siblings.end(), &box);
        if (it == siblings.end())
            return nullptr;
        if (step == Step::Left)
            return it == siblings.begin() ? nullptr : *(it - 1);
        return it + 1 == siblings.end() ? nullptr : *(it + 1);
    }
    }
    return nullptr;
}

void CGraphPicture::Repaint(const CDrawObject& object) const
{
    // Without a callback the selection still changes, just with no repaint request.
    if (m_repaint)
        m_repaint(object);
}

void CGraphPicture::Select(CDrawObject* object, bool add)
{
    // The old boxes are repainted while still listed, as the list is the only record of them. A
    // null object with add false therefore just clears the selection.
    if (!add) {
        for (const CDrawObject* o : m_selection)
            Repaint(*o);
        m_selection.clear();
    }
    if (object && !IsSelected(object)) {
        m_selection.push_back(object);
        Repaint(*object);
    }
}

void CGraphPicture::Deselect(CDrawObject* object)
{
    auto it = std::find(m_selection.begin(), m_selection.end(), object);
    if (it == m_selection.end())
        return;
    // Called before the erase, so the callback should only mark the area for later painting;
    // drawing at once would still show the object as selected.
    Repaint(*object);
    m_selection.erase(it);
}

void CGraphPicture::SelectWithin(const CRect& logical, bool add)
{
    // Cleared once up front; every hit is then added, and Select skips those already in the
    // selection, so no object is listed twice.
    if (!add)
        Select(nullptr, false);
    const CRect32 r{logical.left, logical.top, logical.right, logical.bottom};
    for (const auto& o : m_objects)
        if (o->Intersects(r))
            Select(o.get(), true);
}

void CGraphPicture::Draw(CDC& dc, const CTavDoc& doc, const CRect& area, bool onlyArea) const
{
    // On paper no background is filled.
    if (!dc.IsPrinting())
        dc.FillSolidRect(area, GetSysColor(COLOR_WINDOW));
    if (m_objects.empty()) {
        // An empty picture that is not too large, as after a layout without a root, shows just the
        // background.
        if (m_tooLarge) {
            const int oldMode = dc.SetBkMode(TRANSPARENT);
            dc.TextOut(20, -20, GraphTooLargeText());
            dc.SetBkMode(oldMode);
        }
        return;
    }
    // Selected before the width of "M" is taken, since that width depends on it; one measurement
    // then serves all boxes.
    const CFont oldFont = dc.SelectObject(CFont{GraphFontDesc(doc)});
    const int m = LetterWidthM(dc);
    // What may reach beyond an object's rectangle: a pen's pixel or two.
    const CSize pixels = dc.DPtoLP(CSize(3, 3));
    // The mapping may turn y round and make a converted size negative, hence the absolute values.
    // At 1440 units and 96 pixels to the inch, 3 pixels are 45 units.
    const int reach = std::max(std::abs(pixels.cx), std::abs(pixels.cy));
    CRect32 wanted{area.left, area.top, area.right, area.bottom};
    // With y pointing up, top is greater than bottom. Widening before normalizing would move those
    // two edges towards each other and shrink the area instead.
    wanted = wanted.Normalized();
    wanted = {wanted.left - reach, wanted.top - reach, wanted.right + reach, wanted.bottom + reach};
    for (const auto& o : m_objects) {
        if (onlyArea) {
            const CRect32 p = o->m_position.Normalized();
            // Lines may be flat: widen them to a rectangle before testing.
            if (!CRect32{p.left, p.top, p.right + 1, p.bottom + 1}.Overlaps(wanted))
                continue;
        }
        DrawObjectWithMargin(dc, *o, m);
    }
    dc.SelectObject(oldFont);
}
