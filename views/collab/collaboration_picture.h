#pragma once
// A collaboration graph as a picture: boxes for the classes, a numbered
// mark on a server's box for each contract that arrows name, an arrow per
// client and contract (a dotted one for collaborations without a
// contract), loops for a class that uses itself, frames for subsystems and
// a small legend. No widget: the collaboration window, printing, the SVG
// file and the clipboard all draw it through a CDC.
//
// Making one takes three steps, so the slow middle one can run on another
// thread: MakeRequest measures the names (on the user-interface thread,
// with the design's card font), layered::LayOut places everything, and
// SetLayout turns the result into the picture's geometry. Logical units are
// twips with y growing upwards; the picture lies in (0, 0, cx, -cy).

#include <string>
#include <vector>

#include "analysis/collaboration_graph.h"
#include "layout/layered_layout.h"
#include "platform/font_desc.h"
#include "platform/geometry.h"

class CDC;
class CTavDoc;
class CClass;

// Past these a graph is not laid out: the layout would take more than a
// few seconds (measured: 200 classes and 800 arrows take about two; 300
// and 900 over ten; 400 and 1,600 well over a minute).
constexpr size_t kMaxCollaborationClasses = 200;
constexpr size_t kMaxCollaborationArrows = 700;
bool IsTooLargeToLayOut(const CCollaborationGraph& graph);

// The names' font: the design's card font face at its card font size.
LogFontDesc CollaborationFontDesc(const CTavDoc& doc);

struct CCollaborationBox {
    const CClass* cls = nullptr;
    std::string name;          // as the design holds it
    bool abstract = false;
    bool record = false;       // one of the classes the graph is about (drawn with a heavier outline)
    CRect rect;                // logical, y up (top > bottom)
    std::vector<int32_t> marks;
    std::vector<CPoint> markCentres;
    std::vector<int> markWidths;  // as the layout left room for them
};

struct CCollaborationLine {
    std::vector<CPoint> points;  // logical; the last one is the arrow's tip
    bool plain = false;          // no contract: dotted, open head
    int32_t number = 0;
};

struct CCollaborationFrameBox {
    std::string name;
    CRect rect;
    int depth = 0;
};

// What the picture's geometry takes from the measuring of the names and
// marks, in twips, so the layout's result is placed with the very sizes
// the request was made from.
struct CCollaborationMetrics {
    int margin = 0;        // the width of "M"
    int lineHeight = 0;
    int markDiameter = 0;
    std::vector<std::vector<int>> markWidths;  // per class, per mark
    // Per class: how far its loop reaches out of the box, 0 without one. The
    // request's box is that much wider and taller, so the layout keeps other
    // boxes, routes and frames' names clear of the loop.
    std::vector<int> loopReach;
};

struct CCollaborationLayoutInput {
    layered::Request request;
    CCollaborationMetrics metrics;
};

class CCollaborationPicture {
public:
    // Measures the graph's names and marks with the card font (sizes in
    // twips, whatever device the picture is drawn on later).
    static CCollaborationLayoutInput MakeRequest(const CCollaborationGraph& graph, const CTavDoc& doc,
                                                 layered::Direction direction);

    // The geometry from a finished layout of `request`. The graph's class
    // pointers are only kept for hit tests and must still be the design's.
    void SetLayout(const CCollaborationGraph& graph, const CCollaborationLayoutInput& input,
                   const layered::Result& result);
    void Clear();

    bool IsEmpty() const { return m_boxes.empty(); }
    CSize Extent() const { return m_extent; }  // twips, both positive
    const std::vector<CCollaborationBox>& Boxes() const { return m_boxes; }
    const std::vector<CCollaborationLine>& Lines() const { return m_lines; }
    const std::vector<CCollaborationFrameBox>& Frames() const { return m_frames; }

    // The box under a logical point, or -1.
    long BoxAt(CPoint logical) const;
    // The box nearest to `from` in a direction (dx, dy of -1, 0 or 1; y up),
    // -1 when there is none that way.
    long Neighbour(long from, int dx, int dy) const;
    long Selected() const { return m_selected; }
    void Select(long box) { m_selected = box; }

    // Draws everything that meets `area` (logical); unless printing the
    // area is first filled with the window colour. `message`, when not
    // empty, is drawn instead of an empty picture.
    void Draw(CDC& dc, const CTavDoc& doc, const CRect& area, const std::string& message = {}) const;

private:
    std::vector<CCollaborationBox> m_boxes;
    std::vector<CCollaborationLine> m_lines;
    std::vector<CCollaborationFrameBox> m_frames;
    CSize m_extent;
    CRect m_legend;
    long m_selected = -1;
    int m_markDiameter = 0;
    int m_margin = 0;
    bool m_down = true;  // marks on the boxes' tops (top down), else on their left sides
};
