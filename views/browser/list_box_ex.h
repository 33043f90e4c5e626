#pragma once
// CListBoxEx: an owner-drawn list of fixed-height lines whose item data is a
// reference chosen by the subclass. Each line is painted in the window or
// highlight colours through the device context, and its contents are left
// to DrawItemEx. The list keeps its own lines (no widget per line), so
// filling thousands of lines is a matter of a vector.
//
// The classic list-box operations are here by index (InsertItem,
// DeleteString, ResetContent, GetTopIndex, SetCurSel, ...). SetRedraw(false)
// suspends painting and scroll-bar updates until the matching
// SetRedraw(true), which repaints once.

#include <QAbstractScrollArea>
#include <functional>
#include <vector>

#include "platform/dc.h"

class CListBoxExResources;

// What DrawItem is asked to draw.
enum : unsigned { ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4 };
enum : unsigned { ODS_SELECTED = 0x1, ODS_FOCUS = 0x10 };

struct DRAWITEMSTRUCT {
    int itemID = -1;          // -1: the list is empty
    unsigned itemAction = ODA_DRAWENTIRE;
    unsigned itemState = 0;
    CDC* pDC = nullptr;
    CRect rcItem;
    void* itemData = nullptr;
};

struct ListDrawInfo {
    const CListBoxExResources* m_pResources = nullptr;
    CDC* m_pDC = nullptr;
    CRect m_rect;             // after indentation
    bool m_selected = false;
    void* m_itemData = nullptr;
    int m_index = -1;
};

// List-box answers.
constexpr int LB_ERRSPACE = -2;

class CListBoxEx : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CListBoxEx(QWidget* parent = nullptr);
    ~CListBoxEx() override;

    // --- resources and measuring
    void SetResources(const CListBoxExResources* resources);
    const CListBoxExResources* GetResources() const { return m_pResources; }
    // The list's font, as the drawing context realises it; also measures.
    void SetListFont(const LogFontDesc& font);
    const LogFontDesc& GetListFont() const { return m_font; }
    // m_textHeight from the list's font (cell height of its text metrics).
    void MeasureFont();
    int GetTextHeight() const { return m_textHeight; }
    // The line height: the larger of the pictures' row height and the text height.
    virtual int MeasureItem() const;

    // --- lines
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Null for an index outside the list (the classic -1 item data).
    void* GetItemData(int index) const;
    // At `index` (-1 or the count: at the end). Answers the index, or
    // LB_ERRSPACE when the list is full.
    int InsertItem(int index, void* data);
    int AddItem(void* data) { return InsertItem(-1, data); }
    // DeleteItem is told first. Answers the count left, or -1.
    int DeleteString(int index);
    void ResetContent();
    // Lines the list takes at most (the platform's capacity); tests lower it.
    void SetCapacity(int lines) { m_capacity = lines; }
    int GetCapacity() const { return m_capacity; }

    // --- selection (one line) and scrolling
    int GetCurSel() const { return m_curSel; }
    int SetCurSel(int index);         // -1 clears; answers the index or -1
    bool GetSel(int index) const { return index >= 0 && index == m_curSel; }
    int GetTopIndex() const { return m_top; }
    int SetTopIndex(int index);       // answers 0, or -1 for an index outside the list
    int VisibleLineCount() const;     // lines that fit wholly in the client area
    CRect GetItemRect(int index) const;
    // The line under a client point, or -1.
    int ItemFromPoint(QPoint client) const;
    void SetRedraw(bool on);
    bool IsRedrawOn() const { return m_redrawOff == 0; }
    void EnableDrag(bool on) { m_dragEnabled = on; }
    bool IsDragEnabled() const { return m_dragEnabled; }
    bool IsMultiSelect() const { return m_multiSelect; }

    // Draws the visible lines (or the empty list's focus) onto dc, whose
    // origin is the client area's top-left. The widget paints with this; a
    // test can pass a recording context.
    void DrawLines(CDC& dc, bool hasFocus);
    // Draws one line as the platform asks for it.
    virtual void DrawItem(const DRAWITEMSTRUCT& di);

signals:
    void selectionChanged(int index);
    void lineDoubleClicked(int index);

protected:
    // Contents of one line; the colours of the context are set already.
    virtual void DrawItemEx(const ListDrawInfo& info) = 0;
    // A line is deleted (singly or by ResetContent); its data is the
    // subclass's to free.
    virtual void DeleteItem(int index, void* data) {}
    // The right button went down over the client point (after the focus moved here).
    virtual void OnRButtonDown(QPoint client) {}
    // The empty list's focus rectangle, before it is drawn (a tree moves it).
    virtual void AdjustEmptyFocusRect(CRect& rc) const {}

    // Colours of the line states: the resources' system colours, or the palette's.
    COLORREF ColorWindow() const;
    COLORREF ColorHighlight() const;
    COLORREF ColorWindowText() const;
    COLORREF ColorHighlightText() const;

    void Invalidate();
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    int16_t m_textHeight = 0;
    bool m_multiSelect = false;
    bool m_dragEnabled = true;
    const CListBoxExResources* m_pResources = nullptr;

private:
    void UpdateScrollBar();
    int MaxTopIndex() const;
    void MoveSelection(int index);
    // Where a menu opened from the keyboard appears: on the selected line.
    QPoint ContextMenuKeyPoint() const;

    std::vector<void*> m_items;
    LogFontDesc m_font;
    int m_curSel = -1;
    int m_top = 0;
    int m_redrawOff = 0;
    int m_capacity = 1 << 22;
    bool m_syncingScrollBar = false;
};
