#pragma once
// Item operations on a combo box or list box by index, in the classic
// terms: sorted insertion, exact and prefix search, the current selection,
// and an item data word or pointer per entry. Works on the widgets the
// dialog builder makes (QComboBox, QListWidget) and on the toolbar combos.

#include <QString>
#include <cstdint>
#include <vector>

class QWidget;
class QComboBox;
class QListWidget;

constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

class CListControl {
public:
    explicit CListControl(QWidget* control);   // a QComboBox or QListWidget; anything else answers errors
    bool IsValid() const;

    // The sorted flag (set by the builder from CTL_SORT, or here).
    static void SetSorted(QWidget* control, bool sorted);
    bool IsSorted() const;

    // Sorted: alphabetical, ignoring case, after entries that compare equal; else at the end.
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);    // -1: at the end; never re-sorts
    int DeleteString(int index);                         // answers the count left, or -1
    void ResetContent();
    int GetCount() const;
    // Searches start after `start` (-1: from the top) and wrap round; case-insensitive as the classic controls.
    int FindString(int start, const QString& prefix) const;
    int FindStringExact(int start, const QString& text) const;
    int SelectString(int start, const QString& prefix);  // selects the found entry; answers its index or -1
    int SetCurSel(int index);                            // -1 clears; answers index or -1 when out of range
    int GetCurSel() const;
    QString GetText(int index) const;                    // GetLBText
    int SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;
    int SetItemDataPtr(int index, void* p) { return SetItemData(index, reinterpret_cast<std::uintptr_t>(p)); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }

    // Multi-selection list boxes.
    int GetSel(int index) const;                         // >0 selected, 0 not, -1 error
    int SetSel(int index, bool select = true);           // index -1: every item
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    void SetRedraw(bool on);

private:
    QComboBox* m_combo = nullptr;
    QListWidget* m_list = nullptr;
};
