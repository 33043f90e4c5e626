/*
 * Turns window events into line selection, scrolling and menus for a card shown on the screen, and
 * chooses the frame a card is drawn in on screen or paper. A document update or an undo takes the
 * line list again from the record, fits the card's height to it, pulls the selection back onto the
 * card and repaints. Clicks and arrow keys end in SelectLine, which repaints two bands instead of
 * the card. FirstItemLine is the switch for all selection: where it answers 0, as on the two backs
 * at the end, these methods do nothing.
 */
#include "views/cards/card_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "model/document.h"
#include "output/print_layout.h"
#include "platform/cmd_target.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/system_info.h"
#include "views/browser/pane_support.h"
#include "views/cards/card_geometry.h"

using namespace CardGeometry;

// The document pointer is kept, not owned; the command target is owned and deleted in the
// destructor.
CCardView::CCardView(CTavDoc* doc, QWidget* parent, bool registered)
    : CZoomView(parent), m_pDocument(doc), m_registered(registered), m_commands(new CCmdTarget)
{
    setFocusPolicy(Qt::StrongFocus);
    if (m_registered && m_pDocument)
        m_pDocument->AddView(this);
}

// The test matches the constructor's, so a view that was added is removed again. A registered view
// therefore needs its document alive until this has run.
CCardView::~CCardView()
{
    if (m_registered && m_pDocument)
        m_pDocument->RemoveView(this);
    delete m_commands;
}

CCmdTarget* CCardView::CommandTarget() const
{
    return m_commands;
}

void CCardView::OnUpdate(CDocObserver*, long, void*)
{
    // The lines are taken again now, not only at the next paint, so no
    // command acts on a record the update has just removed.
    TakeCurrentLines();
    // Has to follow TakeCurrentLines, since it compares the selection with the new line count.
    KeepSelectionOnTheCard();
    Invalidate();
}

void CCardView::KeepSelectionOnTheCard()
{
    // When the last lines went (a deletion, an undo), the bar moves up to
    // the last line there is rather than stay on an empty band.
    if (m_lineCount > 0 && m_selectedLine > m_lineCount)
        m_selectedLine = m_lineCount;
}

void CCardView::FitCardHeight()
{
    // Cards without item lines keep the starting height of 20 inches.
    if (!m_pDocument || FirstItemLine() == 0)
        return;
    // Never so long that 100 % would be past the zoom view's largest
    // picture (32,000 pixels); lines beyond that are out of reach.
    const int longest = std::max(kScreenCardHeight, PixelsToUnits(32000, viewport()->logicalDpiY()));
    // With 12 point lines L is 240 units: 118 lines need (118 + 2) * 240 = 28800 and keep the 20
    // inches, while 119 lines need 29040 and lengthen the card. At 96 pixels per inch the cap is
    // 480000 units.
    const int height =
        std::min(ScreenCardHeight(m_lineCount, LineHeight(m_pDocument->GetLineHeight())), longest);
    if (height == m_cardHeight)
        return;
    m_cardHeight = height;
    // Before the first size change there is no scroll area to correct; the first OnSize then picks
    // up m_cardHeight by itself.
    if (m_totalLog.cx > 0)
        OnSize(GetClientSize());
}

CObject* CCardView::UndoRecord() const
{
    if (m_pClass)
        return m_pClass;
    return m_pSubsystem;
}

// Whichever pointer is set tells which kind of card this is. A null record, or one of the other
// kind, leaves the pointer null; the Kind test has to come before the cast, because static_cast
// checks nothing.
void CCardView::UndoRetarget(CObject* record)
{
    // The old record is gone: nothing of it may be read, its lines neither.
    m_lineItems.clear();
    m_lineCount = 0;
    if (m_pClass)
        m_pClass = record && record->Kind() == RecordKind::Class ? static_cast<CClass*>(record) : nullptr;
    else if (m_pSubsystem)
        m_pSubsystem = record && record->Kind() == RecordKind::Subsystem ? static_cast<CSubsystem*>(record) : nullptr;
    if (m_registered) {
        if (m_pClass)
            m_pClass->SetCardView(this);
        if (m_pSubsystem)
            m_pSubsystem->SetCardView(this);
    }
    // Comes after the pointer has been moved, so that the lines are taken from the new record and
    // not from the old one.
    TakeCurrentLines();
    KeepSelectionOnTheCard();
    Invalidate();
}

void CCardView::OnPrepareDC(CDC* dc, bool printing)
{
    CardDrawing::SetCardMapping(*dc);
    // Until the first size change there is no scroll area to zoom in.
    if (!printing && m_totalLog.cx > 0 && m_totalLog.cy > 0)
        CZoomView::OnPrepareDC(dc, false);
}

void CCardView::OnDraw(CDC*) {}

void CCardView::OnActivateView()
{
    if (m_pDocument)
        FollowCardFont(*m_pDocument);
}

int CCardView::ScreenWidth() const
{
    return PixelsToUnits(viewport()->width(), viewport()->logicalDpiX());
}

CardFrame CCardView::ScreenFrame() const
{
    return CardFrame::Screen(ScreenWidth(), m_cardHeight, FirstItemLine() ? m_selectedLine : 0);
}

CardFrame CCardView::FrameFor(const CDC& dc) const
{
    // The two globals must hold the printed card's size before a view is drawn on a printing
    // device context.
    if (dc.IsPrinting())
        return CardFrame::Paper(g_printCardWidth, g_printCardHeight);
    CardFrame frame = ScreenFrame();
    // A repaint draws only what lies in the area being repainted.
    const CRect update = GetUpdateRect();
    if (!update.IsRectEmpty()) {
        // The area is widened by one pixel above and below so that lines and rules on its edge are
        // drawn too. As logical y grows upwards, the top pixel gives the larger value. With an
        // empty update rectangle the frame keeps its limitless defaults and the whole card is
        // drawn.
        frame.visibleTop = dc.DPtoLP(CPoint(0, update.top - 1)).y;
        frame.visibleBottom = dc.DPtoLP(CPoint(0, update.bottom + 1)).y;
    }
    return frame;
}

void CCardView::TakeLines(CardLines lines)
{
    m_lineCount = lines.lineCount;
    m_lineItems = std::move(lines.items);
}

CObject* CCardView::GetLineItem(int line) const
{
    const int first = FirstItemLine();
    if (first == 0 || line < first || line > m_lineCount)
        return nullptr;
    const size_t index = static_cast<size_t>(line - first);
    return index < m_lineItems.size() ? m_lineItems[index] : nullptr;
}

CObject* CCardView::GetSelectedItem() const
{
    return GetLineItem(m_selectedLine);
}

// --- selection ------------------------------------------------------------

void CCardView::InvalidateLine(int line)
{
    if (!m_pDocument)
        return;
    // The band is computed in card units and then converted, so it follows the current zoom and
    // scroll position. The extra pixel row takes in the band's lower edge.
    const CRect band = LogicalToClient(LineBand(line, LineHeight(m_pDocument->GetLineHeight()), ScreenWidth()));
    viewport()->update(QRect(0, band.top, viewport()->width(), band.Height() + 1));
}

void CCardView::SelectLine(int line)
{
    if (line == m_selectedLine)
        return;
    // Both bands need repainting: the old one to lose the bar, the new one to get it.
    InvalidateLine(m_selectedLine);
    InvalidateLine(line);
    m_selectedLine = line;
}

bool CCardView::SelectItemLine(const CObject* item)
{
    if (!m_pDocument || FirstItemLine() == 0 || !item)
        return false;
    // Taken afresh so that a record added since the last paint is found, and so that the scroll
    // area already has room for its line.
    TakeCurrentLines();
    for (size_t i = 0; i < m_lineItems.size(); ++i)
        if (m_lineItems[i] == item) {
            const int line = FirstItemLine() + int(i);
            SelectLine(line);
            ScrollLineIntoView(line);
            return true;
        }
    return false;
}

void CCardView::SelectLineAt(QPoint client)
{
    if (!m_pDocument || FirstItemLine() == 0)
        return;
    SelectLine(LineAt(ClientToLogical(CPoint(client.x(), client.y())).y, LineHeight(m_pDocument->GetLineHeight()), m_lineCount));
}

void CCardView::MoveSelection(int delta)
{
    if (FirstItemLine() == 0)
        return;
    int line = m_selectedLine + delta;
    if (line > m_lineCount)
        line = m_lineCount;
    if (line < 1)
        line = 1;
    SelectLine(line);
    // Runs even when the line did not change, so an arrow key at either end brings a bar that was
    // scrolled away back into view.
    ScrollLineIntoView(line);
}

void CCardView::ScrollLineIntoView(int line)
{
    // The keys would otherwise walk the bar out of the window.
    const CRect band = LogicalToClient(LineBand(line, LineHeight(m_pDocument->GetLineHeight()), ScreenWidth()));
    // All of this is in client pixels. In a window 400 high, a band from 390 to 410 moves the
    // position down by 10; a band starting at -15 moves it up by 15. A band taller than the window
    // is not scrolled down to, as its top would leave the view.
    const int height = viewport()->height();
    CPoint position = GetScrollPosition();
    if (band.top < 0)
        position.y += band.top;
    else if (band.bottom > height && band.Height() <= height)
        position.y += band.bottom - height;
    else
        return;
    ScrollToPosition(position);
}

unsigned CCardView::ShowContextMenu(QPoint client)
{
    const std::vector<CMenuEntry> entries = ContextMenuEntries();
    if (entries.empty())
        return 0;
    return RunContextMenu(entries, viewport()->mapToGlobal(client), this);
}

// --- events ---------------------------------------------------------------

void CCardView::OnSize(CSize client)
{
    // Setting the scroll sizes can show or hide a scroll bar, which resizes the viewport and leads
    // back here; m_sizing drops that nested call and so stops the recursion.
    if (client.cx <= 0 || client.cy <= 0 || m_sizing)
        return;
    m_sizing = true;
    m_scrollArea = CardScrollArea(client, viewport()->logicalDpiX(), viewport()->logicalDpiY(), m_cardHeight);
    SetScrollSizes(m_scrollArea.pixels, m_scrollArea.logical, 25, 5);
    m_sizing = false;
}

void CCardView::resizeEvent(QResizeEvent* event)
{
    OnSize(GetClientSize());
    CZoomView::resizeEvent(event);
}

bool CCardView::viewportEvent(QEvent* event)
{
    // A bar coming or going changes the client area as a size change does.
    if (event->type() == QEvent::Resize)
        OnSize(GetClientSize());
    return CZoomView::viewportEvent(event);
}

void CCardView::mousePressEvent(QMouseEvent* event)
{
    // The arrow keys and Enter act on the card that was clicked.
    setFocus(Qt::MouseFocusReason);
    emit paneActivated(this);
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        SelectLineAt(at);
    } else if (event->button() == Qt::RightButton) {
        // The line is selected before the menu entries are asked for, so they can depend on the
        // record that was clicked.
        SelectLineAt(at);
        ShowContextMenu(at);
    }
    CZoomView::mousePressEvent(event);
    // Set after the base class has run, which may have ignored the event; an ignored mouse press
    // would go on to the parent widget.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        event->accept();
}

void CCardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Selecting first lets OnDoubleClick work on the selected line.
        SelectLineAt(event->position().toPoint());
        OnDoubleClick();
        return;
    }
    CZoomView::mouseDoubleClickEvent(event);
}

void CCardView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        MoveSelection(-1);
        break;
    case Qt::Key_Down:
        MoveSelection(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:  // the desktop's own keys for a menu, as Enter
        ShowContextMenu(QPoint(0, 0));
        // Returning here keeps the key accepted, so it does not travel on to the parent as the
        // keys that reach the default handler can.
        return;
    case Qt::Key_F10:
        // The comparison is exact: F10 with Shift and a further modifier does not open the menu.
        if (event->modifiers() == Qt::ShiftModifier) {
            ShowContextMenu(QPoint(0, 0));
            return;
        }
        break;
    default:
        break;
    }
    // The platform's default for a key, not the scroll area's own scrolling.
    QWidget::keyPressEvent(event);
}

void CCardView::focusInEvent(QFocusEvent* event)
{
    CZoomView::focusInEvent(event);
    // A click that also brings the focus emits this here and again from mousePressEvent, so a
    // receiver has to cope with repeats.
    emit paneActivated(this);
}

// --- the backs --------------------------------------------------------------

CBackCardView::CBackCardView(CTavDoc* doc, CClass* cls, QWidget* parent) : CCardView(doc, parent, false)
{
    // Set in the body because the member belongs to the base class, whose constructor takes no
    // record.
    m_pClass = cls;
}

void CBackCardView::OnDraw(CDC* dc)
{
    if (m_pClass && m_pDocument)
        CardDrawing::DrawClassBack(*dc, *m_pDocument, *m_pClass, FrameFor(*dc));
}

CBackSubsystemView::CBackSubsystemView(CTavDoc* doc, CSubsystem* sub, QWidget* parent)
    : CCardView(doc, parent, false)
{
    m_pSubsystem = sub;
}

void CBackSubsystemView::OnDraw(CDC* dc)
{
    // FrameFor picks paper or screen from the device context, so the same call serves both.
    if (m_pSubsystem && m_pDocument)
        CardDrawing::DrawSubsystemBack(*dc, *m_pDocument, *m_pSubsystem, FrameFor(*dc));
}
