/*
 * Turns a table of entries into a QMenu, lets the user or an installed chooser pick an item, and
 * routes the picked id as a command. The command id attached to each action while the menu is
 * built is what the later steps read back, both to send the choice and to answer a chooser's
 * questions about the menu.
 */
#include "views/context_menu.h"

#include <QAction>
#include <QMenu>

#include "platform/command_ids.h"
#include "platform/command_router.h"

namespace {
// Empty until a chooser is set, and an empty one means the real menu is shown.
ContextMenuChooser& Chooser()
{
    static ContextMenuChooser chooser;
    return chooser;
}
}  // namespace

void SetContextMenuChooser(ContextMenuChooser chooser)
{
    Chooser() = std::move(chooser);
}

void AppendClassCommandEntries(std::vector<CMenuEntry>& entries)
{
    entries.insert(entries.end(), {{ID_EDIT_SUPERCLASSES, QStringLiteral("Edit Superclasses...")},
                                   {ID_EDIT_CONTRACTS, QStringLiteral("Edit Contracts...")},
                                   {ID_EDIT_RESPONSIBILITIES, QStringLiteral("Edit Responsibilities...")},
                                   {0, {}},
                                   {ID_CREATE_SUPERCLASS, QStringLiteral("Create Superclass...")},
                                   {ID_CREATE_SUBCLASS, QStringLiteral("Create Subclass...")},
                                   {ID_CREATE_RESPONSIBILITY, QStringLiteral("Create Responsibility...")},
                                   {ID_CREATE_CONTRACT, QStringLiteral("Create Contract...")},
                                   {ID_CREATE_HIERARCHY_GRAPH, QStringLiteral("Create Hierarchy Graph...")}});
}

CMenuEntry WhereUsedEntry() { return {ID_EDIT_WHERE_USED, QStringLiteral("Where Used")}; }

namespace {
void AddEntries(QMenu& menu, const std::vector<CMenuEntry>& entries)
{
    for (const CMenuEntry& e : entries) {
        // Tested before the id, since a submenu's entry may also have id 0 and would otherwise
        // become a separator.
        if (!e.submenu.empty()) {
            AddEntries(*menu.addMenu(e.text), e.submenu);
            continue;
        }
        if (e.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(e.text);
        CCommandRouter::SetActionId(action, e.id);
    }
}
}  // namespace

unsigned RunContextMenu(const std::vector<CMenuEntry>& entries, QPoint globalPos, QWidget* parent)
{
    QMenu menu(parent);
    AddEntries(menu, entries);
    CCommandRouter* router = CCommandRouter::Current();
    // Must come before the choice, so that the user or chooser sees the items' current state.
    if (router)
        router->UpdateMenu(&menu);

    unsigned chosen = 0;
    if (Chooser()) {
        chosen = Chooser()(menu);
    } else if (QAction* action = menu.exec(globalPos)) {
        chosen = CCommandRouter::ActionId(action);
    }
    if (chosen && router)
        router->SendCommand(chosen);
    return chosen;
}

std::vector<unsigned> MenuIds(const QMenu& menu)
{
    std::vector<unsigned> ids;
    // Keeps menu order without descending into submenus: the class commands alone give nine ids,
    // the fourth being 0.
    for (const QAction* a : menu.actions())
        ids.push_back(a->isSeparator() ? 0u : CCommandRouter::ActionId(a));
    return ids;
}

bool IsMenuItemEnabled(const QMenu& menu, unsigned id)
{
    // An id not found at this level answers false, just as a disabled item does.
    for (const QAction* a : menu.actions())
        if (!a->isSeparator() && CCommandRouter::ActionId(a) == id)
            return a->isEnabled();
    return false;
}
