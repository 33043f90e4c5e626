/*
 * Maps a submenu kind and entry index to a command id and back. The first entries of a kind use
 * its own id range; later ones go to an overflow range split into one block per kind.
 */
#include "views/cards/card_submenus.h"

namespace CardSubmenus {
namespace {

// Indexed by the CardSubmenu value, so the order must match that enum and the length must equal
// kKinds.
constexpr unsigned kFirst[] = {ID_VIEW_COLLABORATOR_FIRST, ID_EDIT_COLLABORATOR_FIRST, ID_VIEW_SUPERCLASS_FIRST,
                               ID_VIEW_SUBCLASS_FIRST,     ID_EDIT_SUPERCLASS_FIRST,   ID_EDIT_SUBCLASS_FIRST};
constexpr int kKinds = 6;

}  // namespace

unsigned EntryId(CardSubmenu kind, size_t index)
{
    const int k = static_cast<int>(kind);
    if (index < CONTEXT_MENU_ENTRY_LIMIT)
        return kFirst[k] + static_cast<unsigned>(index);
    // 0 stands for an index with no id.
    if (index >= kCapacity)
        return 0;
    return ID_CARD_SUBMENU_OVERFLOW_FIRST + k * ID_CARD_SUBMENU_OVERFLOW_BLOCK +
           static_cast<unsigned>(index - CONTEXT_MENU_ENTRY_LIMIT);
}

std::optional<Entry> FromId(unsigned id)
{
    for (int k = 0; k < kKinds; ++k)
        if (id >= kFirst[k] && id < kFirst[k] + CONTEXT_MENU_ENTRY_LIMIT)
            return Entry{static_cast<CardSubmenu>(k), id - kFirst[k]};
    if (id >= ID_CARD_SUBMENU_OVERFLOW_FIRST && id <= ID_CARD_SUBMENU_OVERFLOW_LAST) {
        // Undoes EntryId: an offset of 2 blocks plus 3 gives kind 2 and index
        // CONTEXT_MENU_ENTRY_LIMIT + 3.
        const unsigned offset = id - ID_CARD_SUBMENU_OVERFLOW_FIRST;
        return Entry{static_cast<CardSubmenu>(offset / ID_CARD_SUBMENU_OVERFLOW_BLOCK),
                     CONTEXT_MENU_ENTRY_LIMIT + offset % ID_CARD_SUBMENU_OVERFLOW_BLOCK};
    }
    return std::nullopt;
}

}  // namespace CardSubmenus
