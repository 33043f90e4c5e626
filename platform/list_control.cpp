/*
 * Drives a combo box or a list box through one set of index-based calls. The constructor works out
 * which kind of widget it was given and keeps at most one of two pointers, and the other methods
 * branch on that. Inserting, deleting, clearing and selecting run under a QSignalBlocker, so slots
 * connected to the widget do not react to changes made from code. Texts, data words and the sorted
 * flag live in the widget itself, so several wrappers on one widget see the same state.
 */
#include "platform/list_control.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVariant>

namespace {
const char* const kSortedProperty = "tavSorted";
}

// A null or unsuitable control leaves both pointers null, and the calls then answer errors or do
// nothing. The widget is not owned and must outlive the wrapper.
CListControl::CListControl(QWidget* control)
{
    m_combo = qobject_cast<QComboBox*>(control);
    if (!m_combo)
        m_list = qobject_cast<QListWidget*>(control);
}

bool CListControl::IsValid() const { return m_combo || m_list; }

void CListControl::SetSorted(QWidget* control, bool sorted)
{
    if (control)
        control->setProperty(kSortedProperty, sorted);
}

// A widget that never had the flag set yields an invalid variant, which reads as false: unsorted.
bool CListControl::IsSorted() const
{
    QWidget* w = m_combo ? static_cast<QWidget*>(m_combo) : static_cast<QWidget*>(m_list);
    return w && w->property(kSortedProperty).toBool();
}

// The -1 for an invalid wrapper matters to the range checks elsewhere: with a count of -1 no index
// passes "index < 0 || index >= GetCount()", so those methods need no separate IsValid test before
// using m_list.
int CListControl::GetCount() const
{
    if (m_combo)
        return m_combo->count();
    if (m_list)
        return m_list->count();
    return CB_ERR;
}

int CListControl::AddString(const QString& text)
{
    if (!IsValid())
        return CB_ERR;
    int index = GetCount();
    if (IsSorted()) {
        // After the last entry that does not sort after the new one, so
        // equal entries keep their insertion order.
        int lo = 0, hi = GetCount();
        // Binary search, which relies on the entries already being in order; an InsertString at a
        // chosen index can break that. With Ann, bob, Bob, Cy and a new "BOB", mid 2 moves lo to
        // 3, mid 3 moves hi to 3, and the entry goes in at 3.
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            if (QString::compare(GetText(mid), text, Qt::CaseInsensitive) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        index = lo;
    }
    return InsertString(index, text);
}

// An index outside 0..count appends, and the answer is the index really used. The new entry's data
// word starts at 0.
int CListControl::InsertString(int index, const QString& text)
{
    if (!IsValid())
        return CB_ERR;
    const int count = GetCount();
    if (index < 0 || index > count)
        index = count;
    if (m_combo) {
        QSignalBlocker block(m_combo);
        // Qt makes the first entry put into an empty combo current by itself, so the state before
        // the insertion is needed to undo that.
        const int current = m_combo->currentIndex();
        m_combo->insertItem(index, text, QVariant::fromValue<qulonglong>(0));
        // A drop list shows no entry until one is chosen; inserting keeps that.
        if (current < 0)
            m_combo->setCurrentIndex(-1);
    } else {
        QSignalBlocker block(m_list);
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
        m_list->insertItem(index, item);
    }
    return index;
}

int CListControl::DeleteString(int index)
{
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    if (m_combo) {
        QSignalBlocker block(m_combo);
        m_combo->removeItem(index);
    } else {
        QSignalBlocker block(m_list);
        // takeItem hands the item over to the caller, so it must be deleted here.
        delete m_list->takeItem(index);
    }
    return GetCount();
}

void CListControl::ResetContent()
{
    if (m_combo) {
        QSignalBlocker block(m_combo);
        m_combo->clear();
    } else if (m_list) {
        QSignalBlocker block(m_list);
        m_list->clear();
    }
}

int CListControl::FindString(int start, const QString& prefix) const
{
    const int count = GetCount();
    if (count <= 0)
        return CB_ERR;
    // With 5 entries and start 3 the visit order is 4, 0, 1, 2, 3: the start entry comes last, so
    // it can still be the answer. Starting at the last entry gives first == count, which the
    // modulo wraps to 0.
    int first = (start < -1 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        if (GetText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return CB_ERR;
}

// Walks like FindString but compares the whole text. Passing the last answer back as start steps
// through entries with equal text.
int CListControl::FindStringExact(int start, const QString& text) const
{
    const int count = GetCount();
    if (count <= 0)
        return CB_ERR;
    int first = (start < -1 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int i = (first + n) % count;
        if (QString::compare(GetText(i), text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return CB_ERR;
}

// When nothing matches, the present selection stays as it is.
int CListControl::SelectString(int start, const QString& prefix)
{
    int i = FindString(start, prefix);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

// An index out of range clears the selection and answers CB_ERR, so a deliberate clear with -1
// answers CB_ERR too.
int CListControl::SetCurSel(int index)
{
    if (!IsValid())
        return CB_ERR;
    const bool valid = index >= 0 && index < GetCount();
    if (m_combo) {
        QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(valid ? index : -1);
    } else {
        QSignalBlocker block(m_list);
        if (valid) {
            m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            m_list->scrollToItem(m_list->item(index));
        } else {
            // Clearing the selection leaves the current row in place, and GetCurSel reports that
            // row for a multi-selection list, so both are reset.
            m_list->clearSelection();
            m_list->setCurrentRow(-1);
        }
    }
    return valid ? index : CB_ERR;
}

int CListControl::GetCurSel() const
{
    if (m_combo)
        return m_combo->currentIndex();
    if (m_list) {
        // The current item may be unselected, so being current is not enough to count as the
        // selection here.
        if (m_list->selectionMode() == QAbstractItemView::SingleSelection) {
            QListWidgetItem* item = m_list->currentItem();
            return item && item->isSelected() ? m_list->row(item) : LB_ERR;
        }
        // Several may be selected: the caret line, as the classic list answers.
        return m_list->currentRow();
    }
    return CB_ERR;
}

QString CListControl::GetText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    if (m_combo)
        return m_combo->itemText(index);
    return m_list->item(index)->text();
}

// Stored as an unsigned 64-bit value, wide enough for the pointers SetItemDataPtr passes. Answers
// 0 on success. Signals stay on here, so a list can emit itemChanged.
int CListControl::SetItemData(int index, std::uintptr_t data)
{
    if (index < 0 || index >= GetCount())
        return CB_ERR;
    QVariant v = QVariant::fromValue<qulonglong>(data);
    if (m_combo)
        m_combo->setItemData(index, v, Qt::UserRole);
    else
        m_list->item(index)->setData(Qt::UserRole, v);
    return 0;
}

// 0 stands for a bad index as well as for an entry without data.
std::uintptr_t CListControl::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return 0;
    QVariant v = m_combo ? m_combo->itemData(index, Qt::UserRole) : m_list->item(index)->data(Qt::UserRole);
    return std::uintptr_t(v.toULongLong());
}

int CListControl::GetSel(int index) const
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    if (m_combo)
        return m_combo->currentIndex() == index ? 1 : 0;
    return m_list->item(index)->isSelected() ? 1 : 0;
}

// List boxes only; a combo answers LB_ERR.
int CListControl::SetSel(int index, bool select)
{
    if (!m_list)
        return LB_ERR;
    QSignalBlocker block(m_list);
    if (index == -1) {
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setSelected(select);
        return 0;
    }
    if (index < 0 || index >= m_list->count())
        return LB_ERR;
    m_list->item(index)->setSelected(select);
    return 0;
}

int CListControl::GetSelCount() const
{
    if (!m_list)
        return LB_ERR;
    return int(m_list->selectedItems().size());
}

// Walking the rows gives the indices in ascending order.
std::vector<int> CListControl::GetSelItems() const
{
    std::vector<int> out;
    if (!m_list)
        return out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            out.push_back(i);
    return out;
}

int CListControl::GetTopIndex() const
{
    if (!m_list || m_list->count() == 0)
        return 0;
    // The item just inside the viewport's top left corner is the first visible one; with none
    // there the answer falls back to 0.
    QListWidgetItem* item = m_list->itemAt(1, 1);
    return item ? m_list->row(item) : 0;
}

int CListControl::SetTopIndex(int index)
{
    if (!m_list || index < 0 || index >= m_list->count())
        return LB_ERR;
    m_list->scrollToItem(m_list->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

// Painting stays off until a matching call with true, so each false needs its true.
void CListControl::SetRedraw(bool on)
{
    QWidget* w = m_combo ? static_cast<QWidget*>(m_combo) : static_cast<QWidget*>(m_list);
    if (w) {
        w->setUpdatesEnabled(on);
        if (on)
            w->update();
    }
}
