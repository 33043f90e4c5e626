#pragma once
// The ids of the class card's six record submenus. Entries 0 to 9 take the
// ids of their own short range (ID_VIEW_COLLABORATOR_FIRST + i, ...); entries from the eleventh
// on take ids of that submenu's own block from ID_CARD_SUBMENU_OVERFLOW_FIRST, so a long list never
// borrows ids of the next range and every entry shown opens what it names.

#include <cstddef>
#include <optional>

#include "platform/command_ids.h"

enum class CardSubmenu {
    ViewCollaborator = 0,
    EditCollaborator = 1,
    ViewSuperclass = 2,
    ViewSubclass = 3,
    EditSuperclass = 4,
    EditSubclass = 5,
};

namespace CardSubmenus {

constexpr size_t kCapacity = CONTEXT_MENU_ENTRY_LIMIT + ID_CARD_SUBMENU_OVERFLOW_BLOCK;

// The id of entry `index` (0 for an index beyond the capacity).
unsigned EntryId(CardSubmenu kind, size_t index);

struct Entry {
    CardSubmenu kind;
    size_t index;
};
// The submenu and entry an id stands for, if it is one of theirs.
std::optional<Entry> FromId(unsigned id);

}  // namespace CardSubmenus
