#pragma once
// CTreeListBox: a tree shown as an indented list. Every line carries a
// TreeLineData (depth, parent line, expanded flag, last-sibling flags) and
// is drawn indented by its depth, with connector lines when they are on.
// Depth is limited to 16 levels of indentation; a deeper line is refused
// with message 20012. Subclasses say what a line's children are.

#include "views/browser/list_box_ex.h"
#include "views/browser/tree_lines.h"

class CTreeListBox : public CListBoxEx, private CTreeLines {
    Q_OBJECT
public:
    explicit CTreeListBox(QWidget* parent = nullptr);
    ~CTreeListBox() override;

    // Answer the new index; -1 when the depth limit refuses the line (the
    // message has been shown), -2 when no line data could be made, or the
    // list's own negative answer when it is full.
    int AppendLine(CObject* record, TreeLineData* parent);
    int InsertLine(CObject* record, TreeLineData* parent, int index);

    // Shows the line's children below it; answers its new expanded state.
    virtual bool Expand(int index, bool redraw);
    // Removes the line's descendants; answers whether anything was collapsed.
    bool Collapse(int index);
    int LastChild(int index) const { return ::LastChild(*this, index); }
    int LastDescendant(int index) const { return ::LastDescendant(*this, index); }
    // After an expansion: when the last inserted line lies below the client
    // area, the expanded line becomes the top line.
    void EnsureVisible(int expandedIndex, int lastInsertedIndex);

    TreeLineData* GetLine(int index) const { return static_cast<TreeLineData*>(GetItemData(index)); }
    const CTreeLines& Lines() const { return *this; }

    void SetShowLines(bool on);
    bool IsShowingLines() const { return m_showLines; }
    int GetIndent() const { return m_indent; }

    void DrawItem(const DRAWITEMSTRUCT& di) override;

protected:
    // Insert the line's children below `index` (the line's own index, which
    // comes back as the last line inserted, descendants included). Answers
    // whether any child was inserted.
    virtual bool InsertChildren(TreeLineData* line, int& index, bool redraw) = 0;
    // The line's children were removed.
    virtual void OnCollapsed(TreeLineData* line) = 0;

    void DeleteItem(int index, void* data) override;
    void AdjustEmptyFocusRect(CRect& rc) const override;

    bool m_showLines = false;
    uint16_t m_indent = 16;
    bool m_bulkUpdate = false;

private:
    int LineCount() const override { return GetCount(); }
    TreeLineData* LineAt(int index) const override { return GetLine(index); }
    int MakeLine(CObject* record, TreeLineData* parent, int index, bool append);
};
