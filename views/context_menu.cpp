#include "views/context_menu.h"

#include <QAction>
#include <QMenu>

#include "platform/command_router.h"

namespace {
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

namespace {
void AddEntries(QMenu& menu, const std::vector<CMenuEntry>& entries)
{
    for (const CMenuEntry& e : entries) {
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
    for (const QAction* a : menu.actions())
        ids.push_back(a->isSeparator() ? 0u : CCommandRouter::ActionId(a));
    return ids;
}

bool IsMenuItemEnabled(const QMenu& menu, unsigned id)
{
    for (const QAction* a : menu.actions())
        if (!a->isSeparator() && CCommandRouter::ActionId(a) == id)
            return a->isEnabled();
    return false;
}

QMenu* FindSubmenu(const QMenu& menu, const QString& title)
{
    for (const QAction* a : menu.actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}
