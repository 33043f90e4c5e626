/*
 * Shows the front of a class card and carries out the commands that act on its class or its
 * selected line. Construction wires the commands as lambdas that read m_pClass and m_pDocument
 * when they run, so the handlers test them at that moment and not at registration. The kind of the
 * selected record decides what Edit and Delete work on. A submenu choice travels as one command id
 * that holds a kind and a position: ContextMenuEntries numbers the names, and OnSubmenuCommand
 * walks the same lists again to find the class, so both must count in the same way.
 */
#include "views/collab/collaboration_view.h"
#include "views/cards/front_card_view.h"

#include <utility>

#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "views/cards/card_submenus.h"
#include "views/view_messages.h"

namespace {

// Checks the record's kind tag before the cast, so a null record and a record of another kind both
// come back as null. Callers can try one type after another on the same selection.
template <class T>
T* As(CObject* record)
{
    return record && record->Kind() == T::classKind ? static_cast<T*>(record) : nullptr;
}

// Counts along the list, since it is reached by iteration only here. An index past the end answers
// null, which the caller treats as nothing to do.
template <class List>
CClass* At(const List& list, size_t index)
{
    size_t i = 0;
    for (CClass* c : list)
        if (i++ == index)
            return c;
    return nullptr;
}

// The index counts collaborations, including those without a server, so null means either a
// position past the end or a collaboration that names no server.
CClass* ServerAt(const CResponsibility& r, size_t index)
{
    size_t i = 0;
    for (const CCollaboration* c : r.GetCollaborations())
        if (i++ == index)
            return c->GetServer();
    return nullptr;
}

}  // namespace

// The class is stored before TakeCurrentLines, because CurrentLines answers an empty set of lines
// while m_pClass is null.
CFrontCardView::CFrontCardView(CTavDoc& doc, CClass& cls, QWidget* parent) : CCardView(&doc, parent, true)
{
    m_pClass = &cls;
    cls.SetCardView(this);
    RegisterCommands();
    TakeCurrentLines();
}

// Leaves the class's card view pointer alone, so printing a card does not displace the window that
// shows it.
CFrontCardView::CFrontCardView(CTavDoc* doc, CClass* cls) : CCardView(doc, nullptr, false)
{
    m_pClass = cls;
    RegisterCommands();
}

CFrontCardView::~CFrontCardView()
{
    // The pointer is cleared only if it still names this view; if another view has taken the class
    // over since, its entry must stay.
    if (m_registered && m_pClass && m_pClass->GetCardView() == this)
        m_pClass->SetCardView(nullptr);
}

CardLines CFrontCardView::CurrentLines() const
{
    CardLines lines;
    if (!m_pClass)
        return lines;
    lines.items = CardDrawing::ClassFrontItems(*m_pClass);
    lines.lineCount = 3 + static_cast<int>(lines.items.size());
    return lines;
}

void CFrontCardView::OnDraw(CDC* dc)
{
    if (!m_pClass || !m_pDocument)
        return;
    // Drawing answers the lines it has drawn, and they are taken over here so that the selection
    // works on what is on the card now.
    TakeLines(CardDrawing::DrawClassFront(*dc, *m_pDocument, *m_pClass, FrameFor(*dc)));
}

CResponsibility* CFrontCardView::SelectedResponsibility() const
{
    return As<CResponsibility>(GetSelectedItem());
}

void CFrontCardView::OnDoubleClick()
{
    EditSelected();
}

// Chooses the dialog by the kind of the selected record. With no selection, or a record of some
// other kind, the class's own sheet opens on page 0.
void CFrontCardView::EditSelected()
{
    if (!m_pClass || !m_pDocument)
        return;
    CObject* item = GetSelectedItem();
    if (CResponsibility* r = As<CResponsibility>(item)) {
        DoResponsibilitySheet(*m_pDocument, this, r, 0);
        // The sheet's result is not looked at: the views are refreshed however it was closed.
        m_pDocument->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    } else if (CContract* k = As<CContract>(item)) {
        DoContractDialog(*m_pDocument, this, nullptr, k);
    } else {
        DoClassSheet(*m_pDocument, this, m_pClass, 0);
    }
}

// Deletes a responsibility or a contract after asking. Any other selection, or none, leaves the
// document as it is; the class itself is not deleted from here.
void CFrontCardView::DeleteSelected()
{
    if (!m_pDocument)
        return;
    CObject* item = GetSelectedItem();
    if (CResponsibility* r = As<CResponsibility>(item)) {
        if (ViewMessageBox(IDS_DELETE_RESPONSIBILITY, MB_YESNO, r->GetName()) != IDYES)
            return;
        m_pDocument->DeleteResponsibility(r);
    } else if (CContract* k = As<CContract>(item)) {
        // A contract that still has clients is refused before the question is put, so the user is
        // not asked to confirm something that will not happen.
        if (!k->GetClients().IsEmpty()) {
            ViewMessageBox(IDS_CONTRACT_HAS_CLIENTS, MB_OK | MB_ICONINFORMATION, k->GetName());
            return;
        }
        if (ViewMessageBox(IDS_DELETE_CONTRACT, MB_YESNO, k->GetName()) != IDYES)
            return;
        // The document can decline as well; then nothing has changed and the views are not
        // refreshed.
        if (!m_pDocument->DeleteContract(k))
            return;
    } else {
        return;
    }
    // Reached only after a delete call, since every refusal above has returned.
    m_pDocument->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}

// Works in two steps: the kind picks the list in which the position is looked up, then the kind is
// read again to choose between showing the card and opening the sheet.
void CFrontCardView::OnSubmenuCommand(unsigned id)
{
    const auto entry = CardSubmenus::FromId(id);
    if (!entry || !m_pClass || !m_pDocument)
        return;
    CClass* target = nullptr;
    switch (entry->kind) {
    case CardSubmenu::ViewCollaborator:
    case CardSubmenu::EditCollaborator:
        // The selection is read afresh, so the position counts in the responsibility that is
        // selected when the command runs.
        if (CResponsibility* r = SelectedResponsibility())
            target = ServerAt(*r, entry->index);
        break;
    case CardSubmenu::ViewSuperclass:
    case CardSubmenu::EditSuperclass:
        target = At(m_pClass->GetSuperclasses(), entry->index);
        break;
    case CardSubmenu::ViewSubclass:
    case CardSubmenu::EditSubclass:
        target = At(m_pClass->GetSubclasses(), entry->index);
        break;
    }
    // Null here covers a position past the end of its list, no selected responsibility, and a
    // collaboration without a server.
    if (!target)
        return;
    switch (entry->kind) {
    case CardSubmenu::ViewCollaborator:
    case CardSubmenu::ViewSuperclass:
    case CardSubmenu::ViewSubclass:
        target->ShowCard();
        break;
    // Only the three Edit kinds come this far.
    default:
        DoClassSheet(*m_pDocument, this, target, 0);
        break;
    }
}

void CFrontCardView::RegisterCommands()
{
    CCmdTarget& t = Commands();
    t.OnCommand(ID_EDIT_EDIT, [this] { EditSelected(); });
    t.OnCommand(ID_EDIT_DELETE, [this] { DeleteSelected(); });
    t.OnUpdateCommand(ID_EDIT_DELETE, [this](CCmdUI& ui) { ui.Enable(IsItemSelected()); });
    t.OnCommand(ID_VIEW_COLLABORATION_GRAPH, [this] {
        if (m_pClass && GetDocument())
            OpenCollaborationGraph(*GetDocument(), m_pClass);
    });
    t.OnUpdateCommand(ID_VIEW_COLLABORATION_GRAPH, [this](CCmdUI& ui) { ui.Enable(m_pClass && GetDocument()); });

    // Each command opens the same class sheet on its own page: ID_EDIT_CONTRACTS, for example,
    // opens page 2. Page 0 is the one EditSelected uses.
    const std::pair<unsigned, int> sheetPages[] = {
        {ID_EDIT_SUPERCLASSES, 1}, {ID_EDIT_CONTRACTS, 2}, {ID_EDIT_RESPONSIBILITIES, 3}};
    for (auto [id, page] : sheetPages)
        t.OnCommand(id, [this, page] {
            if (m_pClass && m_pDocument)
                DoClassSheet(*m_pDocument, this, m_pClass, page);
        });

    // Wraps a function so that it runs only while there are a class and a document, and receives
    // both. The test happens at each command, not when the wrapper is made.
    auto withClass = [this](auto fn) {
        return [this, fn] {
            if (m_pClass && m_pDocument)
                fn(*m_pDocument, m_pClass);
        };
    };
    // The position of the argument sets the relation: this class goes last when a superclass is
    // created for it, and one place earlier when a subclass is.
    t.OnCommand(ID_CREATE_SUPERCLASS,
                withClass([this](CTavDoc& d, CClass* c) { DoClassDialog(d, this, nullptr, c); }));
    t.OnCommand(ID_CREATE_SUBCLASS, withClass([this](CTavDoc& d, CClass* c) { DoClassDialog(d, this, c, nullptr); }));
    t.OnCommand(ID_CREATE_RESPONSIBILITY,
                withClass([this](CTavDoc& d, CClass* c) { DoResponsibilityDialog(d, this, c); }));
    t.OnCommand(ID_CREATE_CONTRACT, withClass([this](CTavDoc& d, CClass* c) { DoContractDialog(d, this, c); }));
    t.OnCommand(ID_CREATE_HIERARCHY_GRAPH, withClass([this](CTavDoc& d, CClass* c) {
                    // Stays null unless the dialog hands back a diagram, so both the IDOK answer
                    // and the pointer are tested before a window is opened.
                    CHDiagram* made = nullptr;
                    if (DoHierarchyGraphDialog(d, this, nullptr, c, &made) == IDOK && made)
                        made->OpenWindow();
                }));

    auto submenu = [this](unsigned id) { OnSubmenuCommand(id); };
    // All these ranges share one handler, because CardSubmenus::FromId recovers the kind and the
    // position from the id alone. The overflow range must be routed too, or ids in it would not
    // reach the handler.
    const std::pair<unsigned, unsigned> ranges[] = {
        {ID_VIEW_COLLABORATOR_FIRST, ID_VIEW_COLLABORATOR_LAST}, {ID_EDIT_COLLABORATOR_FIRST, ID_EDIT_COLLABORATOR_LAST},
        {ID_VIEW_SUPERCLASS_FIRST, ID_VIEW_SUPERCLASS_LAST},     {ID_VIEW_SUBCLASS_FIRST, ID_VIEW_SUBCLASS_LAST},
        {ID_EDIT_SUPERCLASS_FIRST, ID_EDIT_SUPERCLASS_LAST},     {ID_EDIT_SUBCLASS_FIRST, ID_EDIT_SUBCLASS_LAST},
        {ID_CARD_SUBMENU_OVERFLOW_FIRST, ID_CARD_SUBMENU_OVERFLOW_LAST}};
    for (auto [first, last] : ranges)
        t.OnCommandRange(first, last, submenu);
}

std::vector<CMenuEntry> CFrontCardView::ContextMenuEntries() const
{
    std::vector<CMenuEntry> menu = {{ID_EDIT_EDIT, QStringLiteral("Edit...")},
                                    {ID_EDIT_DELETE, QStringLiteral("Delete...")},
                                    WhereUsedEntry(),
                                    {0, {}}};
    if (!m_pClass)
        return menu;
    auto names = [](CardSubmenu kind, const std::vector<std::string>& list) {
        std::vector<CMenuEntry> entries;
        // An id of 0 means that there is no command for this position: the name is left out, but i
        // still advances, so later entries keep their true positions.
        for (size_t i = 0; i < list.size(); ++i)
            if (const unsigned id = CardSubmenus::EntryId(kind, i)) {
                // A menu takes "&" for a mnemonic; a class name shows as it is.
                QString text = FromAnsi(list[i]);
                text.replace(QLatin1Char('&'), QStringLiteral("&&"));
                entries.push_back({id, text});
            }
        return entries;
    };
    auto classNames = [](const CRecordList<CClass>& list) {
        std::vector<std::string> out;
        for (const CClass* c : list)
            out.push_back(c->GetName());
        return out;
    };
    if (const CResponsibility* r = SelectedResponsibility(); r && !r->GetCollaborations().IsEmpty()) {
        std::vector<std::string> servers;
        // A collaboration without a server still adds an empty name to hold its place. With
        // servers A, none and C, C keeps index 2, which is where ServerAt finds it.
        for (const CCollaboration* c : r->GetCollaborations())
            servers.push_back(c->GetServer() ? c->GetServer()->GetName() : std::string());
        menu.push_back({0, QStringLiteral("View Collaborator"), names(CardSubmenu::ViewCollaborator, servers)});
        menu.push_back({0, QStringLiteral("Edit Collaborator"), names(CardSubmenu::EditCollaborator, servers)});
        menu.push_back({0, {}});
    }
    AppendClassCommandEntries(menu);
    const auto supers = classNames(m_pClass->GetSuperclasses());
    const auto subs = classNames(m_pClass->GetSubclasses());
    // Returning before the next separator keeps the menu from ending in empty groups when the
    // class has no relatives.
    if (supers.empty() && subs.empty())
        return menu;
    menu.push_back({0, {}});
    if (!supers.empty())
        menu.push_back({0, QStringLiteral("View Superclass"), names(CardSubmenu::ViewSuperclass, supers)});
    if (!subs.empty())
        menu.push_back({0, QStringLiteral("View Subclass"), names(CardSubmenu::ViewSubclass, subs)});
    menu.push_back({0, {}});
    if (!supers.empty())
        menu.push_back({0, QStringLiteral("Edit Superclass"), names(CardSubmenu::EditSuperclass, supers)});
    if (!subs.empty())
        menu.push_back({0, QStringLiteral("Edit Subclass"), names(CardSubmenu::EditSubclass, subs)});
    return menu;
}
