/*
 * Shows a tree as an indented list whose item data are TreeLineData pointers. MakeLine creates and
 * places a line for both AppendLine and InsertLine; Expand lets the subclass's InsertChildren add
 * lines and then sets the last-sibling flags, and Collapse deletes the descendants again. The list
 * owns the line data, which DeleteItem or the destructor frees. m_bulkUpdate makes DeleteItem
 * leave the flags alone while many lines go at once.
 */
#include "views/browser/tree_list_box.h"

#include <memory>
#include <new>

#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "views/browser/list_resources.h"
#include "views/view_messages.h"

CTreeListBox::CTreeListBox(QWidget* parent) : CListBoxEx(parent) {}

CTreeListBox::~CTreeListBox()
{
    // The lines' data is ours; the base cannot call DeleteItem any more.
    m_bulkUpdate = true;
    for (int i = 0; i < GetCount(); ++i)
        delete GetLine(i);
}

int CTreeListBox::MakeLine(CObject* record, TreeLineData* parent, int index, bool append)
{
    // A parent at level 15 still passes: its child gets level 16 and, as own flag, bit 15, the top
    // bit of the 16-bit mask.
    if (parent && parent->m_level > kMaxParentLevel) {
        ViewMessageBox(IDS_MAX_INDENT_LEVELS, MB_OK);
        return -1;
    }
    std::unique_ptr<TreeLineData> line(new (std::nothrow) TreeLineData);
    if (!line)
        return -2;
    line->m_pRecord = record;
    line->m_pParentLine = parent;
    if (parent) {
        // The copied mask carries the ancestors' bits, so the new line's connector columns
        // continue those of its parent.
        line->m_lastMask = parent->m_lastMask;
        line->m_level = static_cast<uint16_t>(parent->m_level + 1);
    }
    const int result = append ? AddItem(line.get()) : InsertItem(index, line.get());
    if (result < 0)
        return result;
    // The list now holds the raw pointer; after a refused insert above, the unique_ptr still frees
    // the data.
    line.release();
    // An inserted line gets no flag here: during an expansion MarkLastChild sets it once the last
    // child is known.
    if (append)
        MoveOwnFlagOnAppend(*this, result);
    return result;
}

int CTreeListBox::AppendLine(CObject* record, TreeLineData* parent)
{
    return MakeLine(record, parent, -1, true);
}

int CTreeListBox::InsertLine(CObject* record, TreeLineData* parent, int index)
{
    return MakeLine(record, parent, index, false);
}

bool CTreeListBox::Expand(int index, bool redraw)
{
    TreeLineData* line = GetLine(index);
    if (!line)
        return false;
    if (redraw)
        SetRedraw(false);
    int last = index;
    line->m_expanded = InsertChildren(line, last, redraw);
    if (last > index) {
        MarkLastChild(*this, index, last);
        EnsureVisible(index, last);
    }
    if (redraw)
        SetRedraw(true);
    return line->m_expanded;
}

bool CTreeListBox::Collapse(int index)
{
    TreeLineData* line = GetLine(index);
    if (!line || !line->m_expanded)
        return false;
    const int last = LastDescendant(index);
    CWaitCursor wait;
    SetRedraw(false);
    m_bulkUpdate = true;
    // Bottom up, so a deletion does not shift the indexes still to be visited, and a nested
    // expanded line reports OnCollapsed before its data is freed.
    for (int i = last; i > index; --i) {
        TreeLineData* below = GetLine(i);
        if (!below || below->m_level <= line->m_level)
            continue;
        if (below->m_expanded) {
            below->m_expanded = false;
            OnCollapsed(below);
        }
        DeleteString(i);
    }
    line->m_expanded = false;
    OnCollapsed(line);
    m_bulkUpdate = false;
    SetRedraw(true);
    return true;
}

void CTreeListBox::EnsureVisible(int expandedIndex, int lastInsertedIndex)
{
    if (lastInsertedIndex == -1)
        return;
    const QPoint corner(viewport()->width() - 1, viewport()->height() - 1);
    const int bottom = ItemFromPoint(corner);
    if (bottom >= 0 && bottom < lastInsertedIndex)
        SetTopIndex(expandedIndex);
}

void CTreeListBox::SetShowLines(bool on)
{
    if (on == m_showLines)
        return;
    m_showLines = on;
    Invalidate();
}

void CTreeListBox::DeleteItem(int index, void* data)
{
    // The fix-up reads the line and its predecessor, so it must run before the delete.
    if (!m_bulkUpdate)
        FixUpBeforeDelete(*this, index);
    delete static_cast<TreeLineData*>(data);
}

void CTreeListBox::AdjustEmptyFocusRect(CRect& rc) const
{
    if (m_showLines)
        rc.left += m_indent;
}

void CTreeListBox::DrawItem(const DRAWITEMSTRUCT& di)
{
    if (di.itemID < 0) {
        CListBoxEx::DrawItem(di);
        return;
    }
    const auto* line = static_cast<const TreeLineData*>(di.itemData);
    if (!line)
        return;
    DRAWITEMSTRUCT moved = di;
    moved.rcItem.left += m_indent * line->m_level;
    if (m_showLines && (di.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        const int imageHeight = m_pResources ? m_pResources->m_imageHeight : MeasureItem();
        const COLORREF ink = ColorWindowText();
        // Connectors use the unshifted rectangle, the content the moved one: at level 2 with an
        // indent of 16 the content starts 32 pixels further right.
        for (const CConnectorRect& r : ConnectorRects(*line, m_indent, imageHeight, di.rcItem.top, di.rcItem.bottom))
            di.pDC->FillSolidRect(CRect(di.rcItem.left + r.left, r.top, di.rcItem.left + r.right, r.bottom), ink);
    }
    CListBoxEx::DrawItem(moved);
}
