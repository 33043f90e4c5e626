#pragma once
// The hierarchy graph window's view: the inheritance tree below a graph's
// root class, laid out again whenever the document reports a change other
// than a single drawing object's, so it always shows the current subclass
// lists. Every such relayout also empties the selection.
//
// Lifetime and registration: the view adds itself to the document's views
// in its constructor and removes itself in its destructor; it sets the
// graph's view to itself and, in its destructor, clears it again if it
// still points here. The frame only has to create it.
//
// Commands: CommandTarget() is the view's command target; the frame puts it
// first on the route while this view is the active view. The one-box
// commands (Edit, Edit Superclasses/Contracts/Responsibilities, Card/Graph,
// Create Superclass/Subclass/Contract) act on the class of the one selected
// box and are disabled without one; Create Responsibility without one goes
// on to the document, as do the print commands
// (views/print/print_commands.h).
//
// Drawing a graph on a page (graph printing, with or without a widget):
//
//   CGraphPicture picture;                         // views/graph/graph_picture.h
//   const CSize e = picture.Layout(root, 0);       // LayoutExtent, then BuildSubtree(e.cx / 2, 0, root, 0)
//
//   e is the tree's width and height in logical units (twips, both
//   positive; the picture lies in (0, 0, e.cx, -e.cy), y pointing up).
//   When graph_layout::IsTooLarge(e) no object is made and e is only a
//   lower bound, at least one side over 32000.
//
//   Give the page's device context the graph mapping: anisotropic, window
//   extent (1440, 1440), viewport extent (pixels per inch across, minus
//   pixels per inch down) of the page's device; CHierarchyView's
//   OnPrepareDC(dc, true) does exactly this with viewport origin (0, 0).
//   Scale the viewport extent and set the window origin for the page as
//   printing requires, then
//
//   picture.Draw(dc, doc, area);                   // area: logical rectangle
//
//   which selects the design's graph font, draws every box and line and
//   puts the font back, or, for a tree too large, writes "Graph is too
//   large to draw" at (20, -20) in the context's current font. Nothing is
//   filled when dc.IsPrinting(); otherwise area is first filled with the
//   window colour. Pen, brush, background mode and font are left as found.


#include "views/undo_record_view.h"
#include "model/observer.h"
#include "views/graph/draw_view.h"

class CTavDoc;
class CHDiagram;
class CClass;
class CCmdTarget;

class CHierarchyView : public CDrawView, public CDocObserver, public CUndoRecordView {
    Q_OBJECT
public:
    CHierarchyView(CTavDoc& doc, CHDiagram& graph, QWidget* parent);
    ~CHierarchyView() override;

    // The graph shown. Once undo has taken the graph away without closing
    // the window (UndoRetarget(nullptr)) it is an empty stand-in with no
    // title and no root, and the view shows nothing.
    CHDiagram& GetGraph() const { return *m_pDiagram; }
    bool HasGraph() const;

    // CUndoRecordView: the view moves to its graph's fresh copy and keeps
    // its zoom and scroll position; the old boxes are dropped at once.
    CObject* UndoRecord() const override;
    void UndoRetarget(CObject* record) override;

    // CDocObserver: HINT_UPDATE_DRAWOBJ repaints that object (when it is
    // this view's); any other hint relays the tree out.
    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;
    void Relayout();

    // The frame calls these when the view becomes, or stops being, the
    // active view: the toolbar's face and size boxes follow the card font.
    void OnActivateView();
    void OnDeactivateView();

    CCmdTarget* CommandTarget() const;

    // The class of the one selected box, or null.
    CClass* SelectedClass() const;

    // Shows the right-button menu at a client point; the selection stays.
    // Answers the id chosen, or 0.
    unsigned ShowContextMenu(QPoint client);

    // A left double click at a client point: on a box it selects that box
    // alone and opens its class's card, as Card does; elsewhere it is one
    // more click.
    void OnLButtonDblClk(QPoint client, bool shift);

    // The keyboard: the arrow keys select the box one step up (the parent),
    // down (the first child), left or right (a sibling) from the box
    // selected last, the root's box when none is, and scroll it into view;
    // Enter opens the selected class's card; the menu key and Shift+F10
    // open the right-button menu at the selected box (at the window's
    // corner without one). Answers whether the key was one of these.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);

    void OnPrepareDC(CDC* pDC, bool printing) override;

    // The screen's pixels per inch the layout converts the picture's size
    // with: remembered from the last screen preparation.
    static CSize ScreenPixelsPerInch();

signals:
    // The user clicked or focused the view: the frame makes it the active view.
    void paneActivated(QWidget* pane);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class CCommands;
    void RegisterCommands();
    void ShowSelectedCard();
    void ScrollIntoView(const CDrawObject& object);

    CHDiagram* m_pDiagram;
    CCommands* m_commands = nullptr;
    bool m_sized = false;  // SetScrollSizes has run
};
