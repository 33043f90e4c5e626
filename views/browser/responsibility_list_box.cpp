/*
 * Shows responsibilities as sorted text lines and turns mouse and keyboard input into a menu or a
 * double-click signal. SetLines on the view hands the lines to the model, which builds and sorts
 * them aside and swaps them in under a model reset. A line holds an offset into one shared text
 * buffer, so buffer and lines must be replaced together. Row numbers are the common currency:
 * selection, scrolling and hit testing all speak in rows of the current sort order, and a refill
 * makes earlier ones stale.
 */
#include "views/browser/responsibility_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "platform/command_ids.h"

namespace {

// Windows-1252 letters folded to lower case, everything else unchanged.
const std::array<unsigned char, 256>& FoldTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<unsigned char>(i);
        for (int c = 'A'; c <= 'Z'; ++c)
            t[c] = static_cast<unsigned char>(c + 32);
        // 0xC0 to 0xDE lie 32 below their lower-case forms, except 0xD7, the multiplication sign,
        // which would otherwise fold to the division sign at 0xF7.
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7)
                t[c] = static_cast<unsigned char>(c + 32);
        // These four capitals do not follow the distance of 32, so each pair is set by hand.
        t[0x8A] = 0x9A;
        t[0x8C] = 0x9C;
        t[0x8E] = 0x9E;
        t[0x9F] = 0xFF;
        return t;
    }();
    return table;
}

}  // namespace

int CResponsibilityListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

// The view points into m_texts, so it is valid only until the next SetLines; a row outside the
// list gives an empty view.
std::string_view CResponsibilityListModel::Text(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return {};
    const Line& line = m_lines[static_cast<size_t>(row)];
    return std::string_view(m_texts).substr(line.offset, line.length);
}

QVariant CResponsibilityListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_lines.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return FromAnsi(std::string(Text(index.row())));
    return {};
}

void CResponsibilityListModel::SetLines(const std::vector<CResponsibility*>& responsibilities, TextFn text)
{
    std::string texts;
    texts.reserve(responsibilities.size() * 24);
    std::vector<Line> lines;
    lines.reserve(responsibilities.size());
    for (CResponsibility* r : responsibilities) {
        // An offset is kept rather than a pointer because the buffer may move as later texts are
        // appended.
        const size_t offset = texts.size();
        text(*r, texts);
        lines.push_back({static_cast<uint32_t>(offset), static_cast<uint32_t>(texts.size() - offset), r});
    }
    // Fold the whole buffer once; comparing folded bytes is then a plain
    // memory compare, with the raw bytes deciding only between texts that
    // differ in case alone.
    std::string folded(texts);
    const auto& fold = FoldTable();
    for (char& c : folded)
        c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    const char* f = folded.data();
    const char* t = texts.data();
    // Folding maps byte to byte, so one offset serves both buffers. "Add" sorts before "add"
    // (equal when folded, then 0x41 < 0x61), and both come before "Addr", which is longer. The
    // lambda holds raw pointers into the local buffers, so sorting must finish before texts is
    // moved.
    std::stable_sort(lines.begin(), lines.end(), [f, t](const Line& a, const Line& b) {
        const uint32_t n = std::min(a.length, b.length);
        if (int c = std::memcmp(f + a.offset, f + b.offset, n))
            return c < 0;
        if (a.length != b.length)
            return a.length < b.length;
        return std::memcmp(t + a.offset, t + b.offset, n) < 0;
    });
    // Only the swap happens inside the reset, so the view never sees new lines with the old
    // buffer. The reset also clears the view's selection and current line.
    beginResetModel();
    m_texts = std::move(texts);
    m_lines = std::move(lines);
    endResetModel();
}

// The model is a child of the view, so Qt deletes it along with the view.
CResponsibilityListBox::CResponsibilityListBox(QWidget* parent)
    : QListView(parent), m_model(new CResponsibilityListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    // Scrolling per item makes the scroll bar's value a row number, which GetTopIndex and
    // SetTopIndex rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setFrameShape(QFrame::Box);
}

CResponsibilityListBox::~CResponsibilityListBox() = default;

void CResponsibilityListBox::SetLines(const std::vector<CResponsibility*>& responsibilities,
                                      CResponsibilityListModel::TextFn text)
{
    m_model->SetLines(responsibilities, text);
    // Lays out at once instead of waiting for the event loop, so that the scroll bar's range fits
    // the new lines when a caller sets the top index straight afterwards.
    doItemsLayout();
}

int CResponsibilityListBox::GetCount() const
{
    return m_model->rowCount();
}

CResponsibility* CResponsibilityListBox::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_model->Lines()[static_cast<size_t>(index)].data;
}

std::vector<int> CResponsibilityListBox::GetSelItems() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows.push_back(i.row());
    // Qt returns selected indexes in no promised order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CResponsibilityListBox::GetSelCount() const
{
    return static_cast<int>(selectionModel()->selectedIndexes().size());
}

// Adds or removes the given line and leaves the rest of the selection alone; an index past the end
// is ignored.
void CResponsibilityListBox::SetSel(int index, bool select)
{
    const auto flag = select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    if (index < 0) {
        if (GetCount() > 0)
            selectionModel()->select(QItemSelection(m_model->index(0), m_model->index(GetCount() - 1)), flag);
        return;
    }
    if (index < GetCount())
        selectionModel()->select(m_model->index(index), flag);
}

int CResponsibilityListBox::GetTopIndex() const
{
    // Also protects the clamp below, whose upper bound would be -1 for an empty list.
    if (GetCount() == 0)
        return 0;
    return std::clamp(verticalScrollBar()->value(), 0, GetCount() - 1);
}

void CResponsibilityListBox::SetTopIndex(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    verticalScrollBar()->setValue(index);
}

int CResponsibilityListBox::ItemFromPoint(QPoint client) const
{
    const QModelIndex i = indexAt(client);
    return i.isValid() ? i.row() : -1;
}

std::vector<CMenuEntry> CResponsibilityListBox::MenuEntries()
{
    return {
        {ID_EDIT_EDIT, QStringLiteral("Edit...")},
        {ID_EDIT_DELETE, QStringLiteral("Delete...")},
        {0, {}},
        {ID_EDIT_COLLABORATIONS, QStringLiteral("Edit Collaborations...")},
        {ID_EDIT_PROTOCOLS, QStringLiteral("Edit Protocols...")},
        {ID_EDIT_ATTRIBUTES, QStringLiteral("Edit Attributes...")},
    };
}

void CResponsibilityListBox::RightButtonAt(QPoint client)
{
    RunContextMenu(MenuEntries(), viewport()->mapToGlobal(client), this);
}

void CResponsibilityListBox::mousePressEvent(QMouseEvent* event)
{
    // The base class is not called for the right button, so the press leaves the selection as it
    // was. Focus moves here before the menu opens.
    if (event->button() == Qt::RightButton) {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        RightButtonAt(event->position().toPoint());
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void CResponsibilityListBox::keyPressEvent(QKeyEvent* event)
{
    // The keys stand in for the mouse: Enter on the one selected line opens
    // it as a double click does; the menu key and Shift+F10 bring up the
    // right-button menu at the current line.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool menu = event->key() == Qt::Key_Menu ||
                      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    // With no line or several lines selected, Enter falls through to the base class.
    if (enter && GetSelCount() == 1) {
        emit lineDoubleClicked(GetSelItems().front());
        event->accept();
        return;
    }
    if (menu) {
        const QRect line = visualRect(currentIndex());
        // The offset of one pixel puts the point inside the current line; without a current line
        // the rectangle is invalid and the menu opens at the viewport's corner.
        RightButtonAt(line.isValid() ? line.topLeft() + QPoint(1, 1) : QPoint(0, 0));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void CResponsibilityListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A double click below the last line yields -1 and emits nothing.
    const int index = ItemFromPoint(event->position().toPoint());
    if (index >= 0)
        emit lineDoubleClicked(index);
}
