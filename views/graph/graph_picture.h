#pragma once
// A hierarchy graph as a picture: its drawing objects in drawing order, the
// selection among them, and how it is drawn onto a device context. No
// widget: the graph view shows one on the screen, and graph printing can lay
// out and draw one on a page without any window.
//
// Boxes name their picture as their owner (m_pClassView), and a box is
// filled light gray while its picture has it selected.

#include <QString>
#include <functional>
#include <vector>

#include "platform/font_desc.h"
#include "platform/geometry.h"
#include "views/graph/graph_layout.h"

class CDC;
class CTavDoc;
class CDrawRect;
class CDrawClass;

// The text shown instead of a tree that is too large.
QString GraphTooLargeText();

// One drawing object with its own Draw. A box is drawn selected when its
// owner picture has it in its selection.
void DrawGraphObject(CDC& dc, const CDrawObject& object);
void DrawRectObject(CDC& dc, const CDrawRect& object);
void DrawClassBox(CDC& dc, const CDrawClass& box, bool selected);

// The design's graph font as a device-context font: the stored description
// with its cell height set from the graph font size (tenths of a point to
// twips).
LogFontDesc GraphFontDesc(const CTavDoc& doc);

class CGraphPicture {
public:
    CGraphPicture() = default;
    CGraphPicture(const CGraphPicture&) = delete;
    CGraphPicture& operator=(const CGraphPicture&) = delete;

    // Deletes every object, empties the selection and measures afresh, then
    // builds root's tree with the middle of the root box's top edge at
    // (extent width / 2, top). Answers the tree's extent; when it is too
    // large, or there is no root, no object is made.
    CSize Layout(CClass* root, int top);
    void Clear();

    // The largest extent laid out (graph_layout::kSizeLimit both ways
    // unless set); a tree past it is too large.
    void SetSizeLimit(CSize limit) { m_layout.SetSizeLimit(limit); }

    // The layout operations, for callers that place the tree themselves.
    CSize LayoutExtent(const CClass& c) { return m_layout.LayoutExtent(c); }
    void BuildSubtree(int x, int y, CClass& c, int depth) { m_layout.BuildSubtree(x, y, c, depth, m_objects, this); }

    const CDrawObjectList& Objects() const { return m_objects; }
    const std::vector<CDrawObject*>& Selection() const { return m_selection; }
    bool IsSelected(const CDrawObject* object) const;
    // The last object in drawing order that meets the 1 x 1 rectangle at
    // the logical point; only boxes can be found.
    CDrawObject* ObjectAt(CPoint logical) const;

    // The tree the boxes stand in, read from the boxes and the links
    // between them: the root's box (the first one made), a box's parent,
    // and its children from left to right. None: nullptr, or empty.
    CDrawClass* RootBox() const;
    CDrawClass* ParentBox(const CDrawClass& box) const;
    std::vector<CDrawClass*> ChildBoxes(const CDrawClass& box) const;
    // One step from `box` as the arrow keys take it: up to the parent, down
    // to the first child, left and right to the sibling beside it. nullptr
    // where there is none that way.
    enum class Step { Up, Down, Left, Right };
    CDrawClass* StepFrom(const CDrawClass& box, Step step) const;

    // Selection. Every object whose look changes is handed to the repaint
    // hook (before it leaves the selection, after it joins it).
    void SetRepaintHook(std::function<void(const CDrawObject&)> hook) { m_repaint = std::move(hook); }
    void Select(CDrawObject* object, bool add);
    void Deselect(CDrawObject* object);
    // Selects (adds) every object that meets the logical rectangle, in
    // drawing order; without `add` the selection is emptied first.
    void SelectWithin(const CRect& logical, bool add);

    // Draws the picture in logical units. area is the logical rectangle to
    // repaint; unless printing it is first filled with the window colour.
    // With objects, the graph font of `doc` is selected while they are
    // drawn (every object, or with onlyArea just those that can reach into
    // area); without, a tree too large shows GraphTooLargeText() at
    // (20, -20) in the device context's current font.
    void Draw(CDC& dc, const CTavDoc& doc, const CRect& area, bool onlyArea = false) const;

    bool IsTooLarge() const { return m_tooLarge; }

private:
    void Repaint(const CDrawObject& object) const;

    CGraphLayout m_layout;
    CDrawObjectList m_objects;
    std::vector<CDrawObject*> m_selection;
    std::function<void(const CDrawObject&)> m_repaint;
    bool m_tooLarge = false;
};
