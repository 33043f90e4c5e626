/*
 * Shows the design's subsystems, classes and hierarchy graphs as a tree in which the model record
 * behind a line decides its picture, text and children. Expanding a subsystem line leads to
 * InsertChildren, which adds a line per child and reopens child subsystems whose stored flag says
 * expanded, so a branch fills by recursion through Expand. That flag is written back on expanding
 * and collapsing, and the folder picture is read from it. A right click first selects the line
 * under it, then offers the menu that suits its record.
 */
#include "views/browser/system_list_box.h"

#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "views/browser/list_resources.h"
#include "views/view_messages.h"

namespace {

const std::string* RecordText(const CObject* record)
{
    if (!record)
        return nullptr;
    switch (record->Kind()) {
    case RecordKind::Subsystem:
        return &static_cast<const CSubsystem*>(record)->GetName();
    case RecordKind::Class:
        return &static_cast<const CClass*>(record)->GetName();
    case RecordKind::HDiagram:
        return &static_cast<const CHDiagram*>(record)->GetTitle();
    default:
        return nullptr;
    }
}

}  // namespace

CSystemListBox::CSystemListBox(QWidget* parent) : CTreeListBox(parent) {}

CSystemListBox::~CSystemListBox() = default;

CObject* CSystemListBox::GetRecord(int index) const
{
    const TreeLineData* line = GetLine(index);
    return line ? line->m_pRecord : nullptr;
}

int CSystemListBox::PictureCell(const CObject* record)
{
    if (!record)
        return -1;
    switch (record->Kind()) {
    case RecordKind::Subsystem:
        return static_cast<const CSubsystem*>(record)->IsExpanded() ? CListBoxExResources::openFolder
                                                                    : CListBoxExResources::closedFolder;
    case RecordKind::Class:
        return CListBoxExResources::classPage;
    case RecordKind::HDiagram:
        return CListBoxExResources::graphTree;
    default:
        return -1;
    }
}

void CSystemListBox::DrawItemEx(const ListDrawInfo& info)
{
    if (!info.m_pResources)
        return;
    const auto* line = static_cast<const TreeLineData*>(info.m_itemData);
    if (!line)
        return;
    // A record without a picture cell gets no text either, since the line is given up here before
    // the text is looked up.
    const int cell = PictureCell(line->m_pRecord);
    if (cell < 0)
        return;
    info.m_pResources->DrawCell(*info.m_pDC, info.m_rect.left + 1, info.m_rect.top, cell, info.m_selected);
    if (const std::string* text = RecordText(line->m_pRecord))
        info.m_pDC->TextOut(info.m_rect.left + info.m_pResources->m_imageWidth + 3, info.m_rect.top, FromAnsi(*text));
}

bool CSystemListBox::InsertChildren(TreeLineData* line, int& index, bool redraw)
{
    if (!line || !line->m_pRecord || line->m_pRecord->Kind() != RecordKind::Subsystem)
        return false;
    auto* subsystem = static_cast<CSubsystem*>(line->m_pRecord);
    if (redraw)
        SetRedraw(false);

    bool any = false;
    bool depthRefused = false;
    int lastAtThisDepth = -1;
    // One refusal for depth stands for every child, which would all be
    // refused the same way: the message is shown once and filling stops.
    auto insert = [&](CObject* record) -> int {
        if (depthRefused)
            return -1;
        m_bulkUpdate = true;
        const int at = InsertLine(record, line, index + 1);
        m_bulkUpdate = false;
        if (at == -1) {
            depthRefused = true;
            return -1;
        }
        // The depth refusal, -1, has already shown its own message, so only the other negative
        // answers are reported here.
        if (at < 0) {
            ViewMessageBox(IDS_SYSTEM_VIEW_TOO_MANY, MB_OK);
            return at;
        }
        index = at;
        any = true;
        lastAtThisDepth = at;
        return at;
    };

    for (CSubsystem* child : subsystem->GetSubsystems()) {
        const int at = insert(child);
        // index has to jump over the child's own descendants, or the next sibling would land among
        // them. With the child at 4 and its children at 5 and 6, LastDescendant answers 6 and the
        // next sibling goes in at 7. An expanded child that turns out to be empty leaves index on
        // the child itself.
        if (at >= 0 && child->IsExpanded() && Expand(at, redraw)) {
            const int last = LastDescendant(at);
            if (last >= 0)
                index = last;
        }
    }
    for (CClass* c : subsystem->GetClasses())
        insert(c);
    for (CHDiagram* g : subsystem->GetHierarchyGraphs())
        insert(g);

    // The flag belongs to the last direct child, which need not be the last line inserted.
    // Children sit below their parent, so a valid index is at least 1, and -1 means nothing went
    // in.
    if (lastAtThisDepth > 0)
        SetOwnFlag(*GetLine(lastAtThisDepth), true);
    if (redraw)
        SetRedraw(true);
    // A subsystem that got no lines is stored as collapsed, so it shows the closed folder and the
    // next rebuild does not try to expand it.
    subsystem->SetExpanded(any);
    return any;
}

void CSystemListBox::OnCollapsed(TreeLineData* line)
{
    if (line && line->m_pRecord && line->m_pRecord->Kind() == RecordKind::Subsystem)
        static_cast<CSubsystem*>(line->m_pRecord)->SetExpanded(false);
}

std::vector<CMenuEntry> CSystemListBox::MenuEntries(bool classMenu)
{
    std::vector<CMenuEntry> entries = {
        {ID_EDIT_EDIT, QStringLiteral("Edit...")},
        {ID_EDIT_DELETE, QStringLiteral("Delete...")},
        {0, {}},
        {ID_VIEW_CARD, QStringLiteral("View")},
        WhereUsedEntry(),
    };
    if (classMenu) {
        entries.push_back({ID_VIEW_COLLABORATION_GRAPH, QStringLiteral("Co&llaboration Graph")});
        entries.push_back({0, {}});
        AppendClassCommandEntries(entries);
    }
    return entries;
}

void CSystemListBox::RightButtonAt(QPoint client)
{
    const int index = ItemFromPoint(client);
    // A click that hits no line leaves the selection alone, and the missing record then yields the
    // short menu.
    if (index >= 0)
        SetCurSel(index);
    const CObject* record = GetRecord(index);
    const bool classMenu = record && record->Kind() == RecordKind::Class;
    RunContextMenu(MenuEntries(classMenu), viewport()->mapToGlobal(client), this);
}

void CSystemListBox::OnRButtonDown(QPoint client)
{
    RightButtonAt(client);
}
