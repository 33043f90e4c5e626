#pragma once
// The right-button menus of the browser lists: built from a table of
// (command id, text) entries, brought up to date through the command route
// and, once an item is chosen, sent through the same route as a menu
// command would be. A test installs a chooser instead of the modal menu.

#include <QPoint>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QMenu;
class QWidget;

struct CMenuEntry {
    CMenuEntry(unsigned entryId, QString entryText, std::vector<CMenuEntry> entries = {})
        : id(entryId), text(std::move(entryText)), submenu(std::move(entries))
    {
    }
    unsigned id;      // 0: a separator, or a submenu when `submenu` has entries
    QString text;
    std::vector<CMenuEntry> submenu;
};

// The class commands both a class's line in the browser and its card offer:
// its three sheet pages, a separator, then the five Create commands.
void AppendClassCommandEntries(std::vector<CMenuEntry>& entries);

// "Where Used": the uses of the line's class, contract or subsystem (the
// browser's tree and the cards offer it; disabled on other lines).
CMenuEntry WhereUsedEntry();

// Answers the id of the chosen item, or 0.
using ContextMenuChooser = std::function<unsigned(QMenu& menu)>;
void SetContextMenuChooser(ContextMenuChooser chooser);

// Shows the menu at the global point and sends the chosen command through
// the current command router. Answers the id sent, or 0.
unsigned RunContextMenu(const std::vector<CMenuEntry>& entries, QPoint globalPos, QWidget* parent);

// Helpers for choosers: the ids of the menu's items (0 for separators) and
// whether an item is enabled.
std::vector<unsigned> MenuIds(const QMenu& menu);
bool IsMenuItemEnabled(const QMenu& menu, unsigned id);
