#pragma once
// The browser's tree: subsystems (folders), classes (pages) and hierarchy
// graphs (small trees). A subsystem's children are its child subsystems,
// its classes and its graphs; whether a subsystem is shown expanded is the
// subsystem's own stored m_expanded, which this list keeps up to date.

#include <vector>

#include "views/context_menu.h"
#include "views/browser/tree_list_box.h"

class CObject;

class CSystemListBox : public CTreeListBox {
    Q_OBJECT
public:
    explicit CSystemListBox(QWidget* parent = nullptr);
    ~CSystemListBox() override;

    CObject* GetRecord(int index) const;
    // The picture cell of a line's record: 0/1 closed/open folder, 4 class, 5 graph; -1 none.
    static int PictureCell(const CObject* record);

    // The right-button menus: the long one for a class line, else the short one.
    static std::vector<CMenuEntry> MenuEntries(bool classMenu);
    // What the right button does at a client point: select the line there
    // (without a selection-change notification) and show the menu.
    void RightButtonAt(QPoint client);

protected:
    void DrawItemEx(const ListDrawInfo& info) override;
    bool InsertChildren(TreeLineData* line, int& index, bool redraw) override;
    void OnCollapsed(TreeLineData* line) override;
    void OnRButtonDown(QPoint client) override;
};
