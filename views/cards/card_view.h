#pragma once
// The base of the four card views: the front and back of a class card and
// of a subsystem card. It holds the record (m_pClass or m_pSubsystem) and
// the document, sets the card mapping, keeps the line selection of the two
// front views, runs their keys, clicks and right-button menu, and routes the
// print commands to the printing hook.
//
// Drawing a card on paper (what the page printer does, with or without a
// shown widget):
//
//   1. Put the page's device context into the card mapping:
//        CardDrawing::SetCardMapping(dc);
//      (anisotropic, window extent (1440, 1440), viewport extent (pixels per
//      inch across, minus pixels per inch down) of dc's device). A card
//      view's OnPrepareDC(dc, true) does exactly this and nothing more.
//   2. Set g_printCardWidth / g_printCardHeight (output/print_layout.h) to
//      the printed card's W and H; on paper every card view draws in the
//      rectangle (0, 0, W, -H) of those two numbers.
//   3. Move the card to its place with dc.SetWindowOrg(-x, y): the card's
//      top-left corner lands x units right of and y units below the page's
//      top-left corner.
//   4. Draw, either
//        - with a view: make a CFrontCardView / CBackCardView /
//          CFrontSubsystemView / CBackSubsystemView with its printing
//          constructor (document and record pointers, no parent: it
//          registers neither with the document nor as the record's card
//          view), and call view.OnDraw(&dc) on a device context whose
//          IsPrinting() is true (CPainterDC(painter, device, true), or
//          CRecordingDC(..., printing = true)); or
//        - with no widget at all: CardDrawing::DrawClassFront / DrawClassBack /
//          DrawSubsystemFront / DrawSubsystemBack(dc, doc, record,
//          CardFrame::Paper(W, H)), whatever dc.IsPrinting() says.
//      Either way the card is drawn as printed: black text, no highlight,
//      the cut outline (0, 0, W, -H) last, ruled and cut lines dotted when
//      the design says so. Lines beyond the card's height run on below it;
//      nothing is clipped. The drawing leaves the device context's mapping,
//      window origin, colours, modes, font, pen and brush as it found them.
//
// Commands: CommandTarget() is the view's command target; the frame puts it
// first on the route while the view is active. The print commands are not
// the view's: they go on to the design (views/print/print_commands.h).

#include <vector>

#include "views/undo_record_view.h"
#include "model/observer.h"
#include "views/cards/card_drawing.h"
#include "views/cards/card_geometry.h"
#include "views/context_menu.h"
#include "views/zoom_view.h"

class CDC;
class CTavDoc;
class CObject;
class CClass;
class CSubsystem;
class CContract;
class CResponsibility;
class CCmdTarget;

class CCardView : public CZoomView, public CDocObserver, public CUndoRecordView {
    Q_OBJECT
public:
    ~CCardView() override;

    CTavDoc* GetDocument() const { return m_pDocument; }

    // CDocObserver: every hint repaints the whole view.
    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;

    // CUndoRecordView: a window view moves to its record's fresh copy
    // after an undo or redo, keeping its zoom, scroll position and line.
    CObject* UndoRecord() const override;
    void UndoRetarget(CObject* record) override;

    // The card mapping; on the screen then the zoom and scroll position.
    void OnPrepareDC(CDC* dc, bool printing) override;
    // Draws the card with the device context already prepared.
    void OnDraw(CDC* dc) override;

    // The toolbar's face and size boxes follow the design's card font.
    void OnActivateView();
    CCmdTarget* CommandTarget() const;

    // The card's frame as the view draws it now: on the screen the window's
    // width at 100 % and 20 inches (more when the lines need more), the
    // selection and the system colours.
    CardFrame ScreenFrame() const;

    // Line selection (front views; the back views have no lines).
    int GetSelectedLine() const { return m_selectedLine; }
    // The record of item line `line`, or null for the fixed lines and for
    // lines not drawn.
    CObject* GetLineItem(int line) const;
    CObject* GetSelectedItem() const;
    bool IsItemSelected() const { return GetSelectedItem() != nullptr; }
    int GetLineCount() const { return m_lineCount; }
    const std::vector<CObject*>& GetLineItems() const { return m_lineItems; }
    // Selects the line under a client point, as a left click does.
    void SelectLineAt(QPoint client);
    // Moves the selection by delta lines (the arrow keys).
    void MoveSelection(int delta);
    void SelectLine(int line);
    // Selects the line that shows the record (a contract or responsibility
    // on a class card, an offered contract on a subsystem card) and scrolls
    // it into view, as finding the record does; false when no line shows it.
    bool SelectItemLine(const CObject* item);

    // Shows the right-button menu at a client point (Enter: at (0, 0)).
    // Answers the id chosen, or 0.
    unsigned ShowContextMenu(QPoint client);

signals:
    // The user clicked or focused the view: the frame makes it active.
    void paneActivated(QWidget* pane);

protected:
    // A window view registers with the document; a printing view does not.
    CCardView(CTavDoc* doc, QWidget* parent, bool registered);

    // The first item line (4 on a class card, 2 on a subsystem card); 0
    // for the back views, which have no selection.
    virtual int FirstItemLine() const { return 0; }
    virtual std::vector<CMenuEntry> ContextMenuEntries() const { return {}; }
    virtual void OnDoubleClick() {}

    // The lines of the card as it stands (a front's item records).
    virtual CardLines CurrentLines() const { return {}; }
    // After drawing a front: the lines as drawn.
    void TakeLines(CardLines lines);
    // The lines as the record now stands, and the card's height for them.
    void TakeCurrentLines()
    {
        TakeLines(CurrentLines());
        FitCardHeight();
    }
    // On paper the printed card's size; on the screen the window's.
    CardFrame FrameFor(const CDC& dc) const;
    int ScreenWidth() const;

    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    CCmdTarget& Commands() const { return *m_commands; }
    void InvalidateLine(int line);
    void KeepSelectionOnTheCard();
    void ScrollLineIntoView(int line);

    CTavDoc* m_pDocument = nullptr;
    CClass* m_pClass = nullptr;
    CSubsystem* m_pSubsystem = nullptr;
    int m_selectedLine = 1;
    int m_lineCount = 0;
    std::vector<CObject*> m_lineItems;
    bool m_registered = false;
    CardGeometry::ScrollArea m_scrollArea;

private:
    // The scroll area for a client area of that many pixels.
    void OnSize(CSize client);
    // A card longer than 20 inches makes the scroll area longer.
    void FitCardHeight();
    CCmdTarget* m_commands = nullptr;
    int m_cardHeight = CardGeometry::kScreenCardHeight;
    bool m_sizing = false;
};

// The backs of the two cards: drawn only on paper and in print preview.
class CBackCardView : public CCardView {
    Q_OBJECT
public:
    // A printing view: not registered anywhere, no window of its own.
    CBackCardView(CTavDoc* doc, CClass* cls, QWidget* parent = nullptr);
    void OnDraw(CDC* dc) override;
    CClass* GetClass() const { return m_pClass; }
};

class CBackSubsystemView : public CCardView {
    Q_OBJECT
public:
    CBackSubsystemView(CTavDoc* doc, CSubsystem* sub, QWidget* parent = nullptr);
    void OnDraw(CDC* dc) override;
    CSubsystem* GetSubsystem() const { return m_pSubsystem; }
};
