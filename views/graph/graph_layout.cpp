/*
 * Measures a class tree from the leaves up, then places boxes and links from the root down.
 * LayoutExtent answers from two caches, or starts Measure, which gives up at the first limit
 * passed. BuildSubtree asks LayoutExtent again for each child, which is cheap because measuring
 * the parent has stored all its descendants.
 */
#include "views/graph/graph_layout.h"

#include <algorithm>

#include "model/classes.h"
#include "model/graphs.h"

using namespace graph_layout;

CSize CGraphLayout::LayoutExtent(const CClass& c)
{
    if (auto it = m_extents.find(&c); it != m_extents.end())
        return it->second;
    if (auto it = m_tooLarge.find(&c); it != m_tooLarge.end())
        return it->second;
    m_bound = CSize(kLeafWidth, kLevelStep);
    CSize extent;
    if (Measure(c, 0, extent))
        return extent;
    m_tooLarge[&c] = m_bound;
    return m_bound;
}

void CGraphLayout::NoteBound(int width, int height)
{
    m_bound.cx = std::max(m_bound.cx, width);
    m_bound.cy = std::max(m_bound.cy, height);
}

// depth counts the levels above c in the tree being measured, so every
// class of it stands at least depth * kLevelStep below the top. Answers
// false as soon as the tree measured from depth 0 is known to pass the limit.
bool CGraphLayout::Measure(const CClass& c, int depth, CSize& extent)
{
    const int above = depth * kLevelStep;
    // With the default limit of 32000 and a step of 1600, depth 19 still fits exactly (30400 +
    // 1600) and depth 20 does not.
    if (above + kLevelStep > m_limit.cy) {
        NoteBound(kLeafWidth, above + kLevelStep);
        return false;
    }
    // A stored extent does not depend on depth, so it stays valid wherever the class appears
    // again, but the height must be checked anew from this deeper or shallower place.
    if (auto it = m_extents.find(&c); it != m_extents.end()) {
        extent = it->second;
        NoteBound(extent.cx, above + extent.cy);
        return above + extent.cy <= m_limit.cy;
    }
    int width = 0;
    int below = 0;
    for (const CClass* s : c.GetSubclasses()) {
        CSize e;
        if (!Measure(*s, depth + 1, e))
            return false;
        width += e.cx;
        NoteBound(width, above + kLevelStep + e.cy);
        if (width > m_limit.cx)
            return false;
        below = std::max(below, e.cy);
    }
    extent = CSize(std::max(width, kLeafWidth), kLevelStep + below);
    m_extents[&c] = extent;
    return true;
}

void CGraphLayout::BuildSubtree(int x, int y, CClass& c, int depth, CDrawObjectList& objects, void* owner)
{
    const CSize extent = LayoutExtent(c);
    if (TooLarge(extent))
        return;
    auto box = std::make_unique<CDrawClass>(
        CRect32{x - kBoxWidth / 2, y, x + kBoxWidth / 2, y - kBoxHeight}, &c);
    box->m_document = c.GetDocument();
    box->m_pClassView = owner;
    objects.push_back(std::move(box));

    // Children share the extent from left to right, each centred in its own width. Two leaves of
    // 1740 under x = 1740 give left = 0 and centres at 870 and 2610.
    int left = x - extent.cx / 2;
    for (CClass* s : c.GetSubclasses()) {
        const int width = LayoutExtent(*s).cx;
        const int childX = left + width / 2;
        const int childY = y - kLevelStep;
        auto link = std::make_unique<CDrawRect>(CRect32{x, y - kBoxHeight, childX, childY});
        link->m_shape = CDrawRect::line;
        link->m_document = c.GetDocument();
        objects.push_back(std::move(link));
        BuildSubtree(childX, childY, *s, depth + 1, objects, owner);
        left += width;
    }
}

void CGraphLayout::Forget()
{
    m_extents.clear();
    m_tooLarge.clear();
}
