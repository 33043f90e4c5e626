#pragma once
// The layout of a hierarchy graph: a box for every class below the root,
// children side by side one level below their parent, a line from each
// parent to each child. Plain code, no widget: the graph view and graph
// printing both lay out through it.
//
// All values are twips with y pointing up, so the picture lies below y = 0.
// A class that inherits from two classes of the tree is laid out once under
// each of them.
//
// Each class's extent is worked out once per layout and kept; the first
// time the picture passes the size limit in either direction the whole
// measurement stops and the answer is "too large". A design with much
// multiple inheritance would otherwise cost time exponential in its depth
// long before the limit is checked, and a chain of links that loops (which
// the design never holds) could not run away either.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

class CClass;
class CDrawObject;

namespace graph_layout {
constexpr int kBoxWidth = 1440;
constexpr int kBoxHeight = 800;
constexpr int kGap = 300;          // beside every box; also the root's distance below the top
constexpr int kLevelStep = 1600;   // from a parent's top to its children's tops
constexpr int kSizeLimit = 32000;  // the largest width or height that is drawn
constexpr int kLeafWidth = kBoxWidth + kGap;

inline bool IsTooLarge(CSize extent)
{
    return extent.cx > kSizeLimit || extent.cy > kSizeLimit;
}
}  // namespace graph_layout

using CDrawObjectList = std::vector<std::unique_ptr<CDrawObject>>;

class CGraphLayout {
public:
    // The limit of what is laid out; the screen and paper keep kSizeLimit,
    // an SVG picture, which has no size limit of its own, takes a far
    // larger one (still finite: a lattice of diamonds must not run away).
    void SetSizeLimit(CSize limit)
    {
        m_limit = limit;
        Forget();
    }
    CSize SizeLimit() const { return m_limit; }
    bool TooLarge(CSize extent) const { return extent.cx > m_limit.cx || extent.cy > m_limit.cy; }

    // (width, height) of the tree below c, both positive. Past the size
    // limit the answer is no longer the full size: it is the part measured
    // before the limit was passed, at least one side over the limit and
    // neither side below a single box's share.
    CSize LayoutExtent(const CClass& c);

    // Appends c's box, then for each subclass the link to it followed by the
    // subclass's whole subtree; (x, y) is the middle of the top edge of c's
    // box. Makes nothing when c's tree is too large. Boxes carry `owner` as
    // the view whose selection decides their fill.
    void BuildSubtree(int x, int y, CClass& c, int depth, CDrawObjectList& objects, void* owner);

    // The design changed: measure everything again.
    void Forget();

private:
    bool Measure(const CClass& c, int depth, CSize& extent);
    void NoteBound(int width, int height);

    std::unordered_map<const CClass*, CSize> m_extents;   // measured in full
    std::unordered_map<const CClass*, CSize> m_tooLarge;  // measurement stopped
    CSize m_bound;                                        // largest part seen while measuring
    CSize m_limit{graph_layout::kSizeLimit, graph_layout::kSizeLimit};
};
