/*
 * A single-selection list box that keeps one untyped pointer per line and scrolls by whole lines.
 * Changes to the lines, the font or the resources end in UpdateScrollBar, which brings m_top back
 * into range, and Invalidate, which asks for a repaint. Painting runs from paintEvent through
 * DrawLines and DrawItem to DrawItemEx, which gets the line's data. Mouse and keys move the
 * selection through MoveSelection, which reports changes by signal. Between SetRedraw(false) and
 * the matching SetRedraw(true), bar updates and painting are held back.
 */
#include "views/browser/list_box_ex.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/system_info.h"
#include "views/browser/list_resources.h"

CListBoxEx::CListBoxEx(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // The bar counts lines, not pixels, so one step is one line.
    verticalScrollBar()->setSingleStep(1);
    m_font.faceName = QStringLiteral("MS Sans Serif");
    m_font.height = -11;
}

CListBoxEx::~CListBoxEx() = default;

// Only the pointer is kept, so the resources must outlive their use here. A new image height can
// change the line height, hence the bar update.
void CListBoxEx::SetResources(const CListBoxExResources* resources)
{
    if (resources == m_pResources)
        return;
    m_pResources = resources;
    UpdateScrollBar();
    Invalidate();
}

void CListBoxEx::SetListFont(const LogFontDesc& font)
{
    m_font = font;
    MeasureFont();
}

// Measures on a recording DC at the widget's resolution, so no paint needs to be under way. The
// line height may change, and with it the number of visible lines.
void CListBoxEx::MeasureFont()
{
    CRecordingDC dc(logicalDpiX(), logicalDpiY());
    dc.SelectObject(CFont{m_font});
    m_textHeight = static_cast<int16_t>(dc.GetTextMetrics().tmHeight);
    UpdateScrollBar();
    Invalidate();
}

int CListBoxEx::MeasureItem() const
{
    const int image = m_pResources ? m_pResources->m_imageHeight : 0;
    // The taller of image and text decides: 15 and 13 give 15. The floor of 1 keeps the divisions
    // by this height valid before a font or resources are set.
    return std::max({image, static_cast<int>(m_textHeight), 1});
}

// Null can mean a bad index or a line stored with null data; callers that must tell them apart
// have to check the index.
void* CListBoxEx::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

// An index outside the list, such as -1, appends. The result is the index really used, or
// LB_ERRSPACE with the list unchanged when it is full.
int CListBoxEx::InsertItem(int index, void* data)
{
    if (GetCount() >= m_capacity)
        return LB_ERRSPACE;
    if (index < 0 || index > GetCount())
        index = GetCount();
    m_items.insert(m_items.begin() + index, data);
    if (m_curSel >= index)
        ++m_curSel;
    UpdateScrollBar();
    Invalidate();
    return index;
}

int CListBoxEx::DeleteString(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    // DeleteItem runs while the line is still in the list, so the index and the neighbouring lines
    // are valid during the call. ResetContent does the opposite.
    DeleteItem(index, m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (m_curSel == index)
        m_curSel = -1;
    else if (m_curSel > index)
        --m_curSel;
    // Needed here because UpdateScrollBar does nothing while redraw is off, and m_top must not
    // point past the end in the meantime.
    m_top = std::min(m_top, std::max(0, GetCount() - 1));
    UpdateScrollBar();
    Invalidate();
    return GetCount();
}

void CListBoxEx::ResetContent()
{
    // The lines leave the list before they are told, so a subclass's
    // per-line fix-ups never look at a line already freed.
    std::vector<void*> gone;
    gone.swap(m_items);
    // The indexes are those the lines had before; GetCount() is already 0 during these calls.
    for (size_t i = 0; i < gone.size(); ++i)
        DeleteItem(static_cast<int>(i), gone[i]);
    m_curSel = -1;
    m_top = 0;
    UpdateScrollBar();
    Invalidate();
}

// -1 clears the selection, and so does an index out of range; both return -1. Unlike MoveSelection
// it neither scrolls to the line nor emits selectionChanged.
int CListBoxEx::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount()) {
        m_curSel = -1;
        Invalidate();
        return -1;
    }
    m_curSel = index;
    Invalidate();
    return index;
}

// Counts whole lines only: 80 pixels with lines of 15 give 5. It is at least 1, so paging and
// scrolling still advance in a very low window.
int CListBoxEx::VisibleLineCount() const
{
    return std::max(1, viewport()->height() / MeasureItem());
}

// The last top line that still fills the view: 20 lines with 5 visible give 15. It is 0 when
// everything fits.
int CListBoxEx::MaxTopIndex() const
{
    return std::max(0, GetCount() - VisibleLineCount());
}

int CListBoxEx::SetTopIndex(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    // A valid index near the end is limited, not refused: with a maximum of 15, asking for 18
    // shows 15 and still returns 0.
    m_top = std::min(index, MaxTopIndex());
    UpdateScrollBar();
    Invalidate();
    return 0;
}

// Client coordinates relative to the top line, so lines above it get negative tops. The index is
// not checked, which lets DrawLines ask for a rectangle in an empty list.
CRect CListBoxEx::GetItemRect(int index) const
{
    const int h = MeasureItem();
    const int top = (index - m_top) * h;
    return CRect(0, top, viewport()->width(), top + h);
}

int CListBoxEx::ItemFromPoint(QPoint client) const
{
    const QRect area = viewport()->rect();
    if (!area.contains(client))
        return -1;
    // With m_top 4 and lines of 15 pixels, y = 32 gives 4 + 2 = 6. The space below the last line
    // gives -1.
    const int index = m_top + client.y() / MeasureItem();
    return index < GetCount() ? index : -1;
}

void CListBoxEx::SetRedraw(bool on)
{
    if (!on) {
        ++m_redrawOff;
        return;
    }
    // Calls nest, and only the one that brings the count to 0 refreshes. A surplus SetRedraw(true)
    // refreshes too but never takes the count below 0.
    if (m_redrawOff > 0 && --m_redrawOff > 0)
        return;
    UpdateScrollBar();
    Invalidate();
}

void CListBoxEx::Invalidate()
{
    if (m_redrawOff == 0)
        viewport()->update();
}

void CListBoxEx::UpdateScrollBar()
{
    if (m_redrawOff > 0)
        return;
    m_top = std::clamp(m_top, 0, MaxTopIndex());
    // Setting the range or value can call scrollContentsBy at once, which would copy a
    // half-updated bar value into m_top. The flag makes it return.
    m_syncingScrollBar = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, MaxTopIndex());
    bar->setPageStep(VisibleLineCount());
    bar->setValue(m_top);
    m_syncingScrollBar = false;
}

// The pixel offsets are ignored: the bar's value is the new top line, and the whole viewport is
// repainted.
void CListBoxEx::scrollContentsBy(int, int)
{
    if (m_syncingScrollBar)
        return;
    m_top = verticalScrollBar()->value();
    viewport()->update();
}

COLORREF CListBoxEx::ColorWindow() const
{
    return m_pResources ? m_pResources->m_colorWindow : GetSysColor(COLOR_WINDOW);
}
COLORREF CListBoxEx::ColorHighlight() const
{
    return m_pResources ? m_pResources->m_colorHighlight : GetSysColor(COLOR_HIGHLIGHT);
}
COLORREF CListBoxEx::ColorWindowText() const
{
    return m_pResources ? m_pResources->m_colorWindowText : GetSysColor(COLOR_WINDOWTEXT);
}
COLORREF CListBoxEx::ColorHighlightText() const
{
    return m_pResources ? m_pResources->m_colorHighlightText : GetSysColor(COLOR_HIGHLIGHTTEXT);
}

void CListBoxEx::DrawLines(CDC& dc, bool hasFocus)
{
    dc.SelectObject(CFont{m_font});
    // An empty list still needs something to show the focus, so one pseudo line with itemID -1 is
    // passed to DrawItem.
    if (GetCount() == 0) {
        DRAWITEMSTRUCT di;
        di.itemID = -1;
        di.itemAction = hasFocus ? unsigned(ODA_FOCUS) : unsigned(ODA_DRAWENTIRE);
        di.itemState = hasFocus ? unsigned(ODS_FOCUS) : 0u;
        di.pDC = &dc;
        di.rcItem = GetItemRect(m_top);
        DrawItem(di);
        return;
    }
    const int focusLine = m_curSel >= 0 ? m_curSel : 0;
    const int h = MeasureItem();
    const int last = std::min(GetCount() - 1, m_top + viewport()->height() / h);
    for (int i = m_top; i <= last; ++i) {
        DRAWITEMSTRUCT di;
        di.itemID = i;
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (i == m_curSel ? ODS_SELECTED : 0u) | (hasFocus && i == focusLine ? ODS_FOCUS : 0u);
        di.pDC = &dc;
        di.rcItem = GetItemRect(i);
        di.itemData = m_items[static_cast<size_t>(i)];
        DrawItem(di);
    }
}

void CListBoxEx::DrawItem(const DRAWITEMSTRUCT& di)
{
    CDC& dc = *di.pDC;
    if (di.itemID < 0) {
        if (di.itemAction & ODA_FOCUS) {
            CRect rc = di.rcItem;
            rc.bottom = rc.top + m_textHeight;
            AdjustEmptyFocusRect(rc);
            dc.DrawFocusRect(rc);
        }
        return;
    }
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    if (di.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const COLORREF back = selected ? ColorHighlight() : ColorWindow();
        dc.SetBkColor(back);
        dc.SetTextColor(selected ? ColorHighlightText() : ColorWindowText());
        dc.FillSolidRect(di.rcItem, back);
        ListDrawInfo info;
        info.m_pResources = m_pResources;
        info.m_pDC = &dc;
        info.m_rect = di.rcItem;
        info.m_selected = selected;
        info.m_itemData = di.itemData;
        info.m_index = di.itemID;
        DrawItemEx(info);
    }
    // Drawn last, because the background fill and DrawItemEx would otherwise cover the frame.
    if ((di.itemAction & ODA_FOCUS) || ((di.itemAction & ODA_DRAWENTIRE) && (di.itemState & ODS_FOCUS)))
        dc.DrawFocusRect(di.rcItem);
}

void CListBoxEx::paintEvent(QPaintEvent*)
{
    // While drawing is suspended the lines may be half built: leave the
    // screen as it was until SetRedraw(true) repaints.
    if (m_redrawOff > 0)
        return;
    QPainter painter(viewport());
    CPainterDC dc(&painter, viewport());
    const QRect area = viewport()->rect();
    // QRect's right and bottom are the last pixels inside, while CRect ends one past them, hence
    // the + 1.
    dc.FillSolidRect(CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1), ColorWindow());
    DrawLines(dc, hasFocus());
}

void CListBoxEx::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void CListBoxEx::MoveSelection(int index)
{
    if (GetCount() == 0)
        return;
    index = std::clamp(index, 0, GetCount() - 1);
    if (index < m_top)
        m_top = index;
    else if (index >= m_top + VisibleLineCount())
        m_top = index - VisibleLineCount() + 1;
    const bool changed = index != m_curSel;
    m_curSel = index;
    UpdateScrollBar();
    Invalidate();
    // Emitted last, when selection and scroll position already agree, so a slot sees the final
    // state.
    if (changed)
        emit selectionChanged(index);
}

void CListBoxEx::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int index = ItemFromPoint(pos);
        if (index >= 0)
            MoveSelection(index);
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        // The right button takes the focus but leaves the selection alone; OnRButtonDown gets the
        // position.
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        OnRButtonDown(pos);
        event->accept();
    } else {
        QAbstractScrollArea::mousePressEvent(event);
    }
}

void CListBoxEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = ItemFromPoint(event->position().toPoint());
    if (index >= 0)
        emit lineDoubleClicked(index);
    event->accept();
}

void CListBoxEx::keyPressEvent(QKeyEvent* event)
{
    // One line less than the view, so a line of the old page stays visible.
    const int page = std::max(1, VisibleLineCount() - 1);
    switch (event->key()) {
    case Qt::Key_Up:
        MoveSelection(m_curSel < 0 ? 0 : m_curSel - 1);
        break;
    case Qt::Key_Down:
        MoveSelection(m_curSel < 0 ? 0 : m_curSel + 1);
        break;
    case Qt::Key_PageUp:
        MoveSelection(m_curSel - page);
        break;
    case Qt::Key_PageDown:
        MoveSelection(m_curSel < 0 ? page : m_curSel + page);
        break;
    case Qt::Key_Home:
        MoveSelection(0);
        break;
    case Qt::Key_End:
        MoveSelection(GetCount() - 1);
        break;
    // Without a mouse the keys do what the buttons do: Enter opens the
    // selected line as a double click would, the menu key and Shift+F10
    // bring up the right-button menu at that line.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_curSel < 0)
            return QAbstractScrollArea::keyPressEvent(event);
        emit lineDoubleClicked(m_curSel);
        break;
    case Qt::Key_Menu:
        OnRButtonDown(ContextMenuKeyPoint());
        break;
    case Qt::Key_F10:
        // The modifiers must be Shift alone; F10 with any other combination goes to the base
        // class.
        if (event->modifiers() != Qt::ShiftModifier)
            return QAbstractScrollArea::keyPressEvent(event);
        OnRButtonDown(ContextMenuKeyPoint());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

QPoint CListBoxEx::ContextMenuKeyPoint() const
{
    // With no selection the top line stands in. The point lies one pixel inside the line's corner,
    // so it falls on that line and not on its edge.
    const CRect line = GetItemRect(m_curSel >= 0 ? m_curSel : m_top);
    return QPoint(line.left + 1, line.top + 1);
}

void CListBoxEx::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // DrawLines draws the focus frame only when the list has the focus, so gaining or losing it
    // needs a repaint.
    viewport()->update();
}

void CListBoxEx::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
