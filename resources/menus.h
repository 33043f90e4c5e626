#pragma once
// The menu resources as tables: 2 (no design open), 128 (browser), 127
// (hierarchy graph), 4 (class card) and 5 (subsystem card). The app builds
// QMenus from them; every item carries its command id.

#include <vector>

struct MenuEntry {
    enum Kind { Popup, Item, Separator, EndPopup };
    Kind kind;
    unsigned id;        // Item: the command id; otherwise 0
    const char* text;   // Popup and Item: the resource text (UTF-8)
};

// The entries of a menu resource, popups opened and closed in order; an
// empty table for an unknown id.
const std::vector<MenuEntry>& MenuTable(unsigned menuId);
