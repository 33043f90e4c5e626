// Layouts of the data dictionary's six pages (dialog units, 8 point "MS Sans Serif").
#include <map>

#include "resources/dialog_template_building.h"
#include "resources/dialog_templates_sheets.h"

namespace {

using namespace TemplateBuild;

// The client list sorts the names and reports double clicks.
constexpr unsigned kClients = CTL_TABSTOP | CTL_SORT | CTL_NOTIFY | CTL_VSCROLL | CTL_BORDER;

// Completes a dictionary page by appending the shared Edit button, which thus comes last in the
// control list. The vector is the function's own copy, so the append doesn't touch the caller's
// data. Page layouts must leave y 200 to 214 free; the lowest description, on the Contracts page,
// ends at 113 + 79 = 192.
DialogTemplate Make(int id, const char* caption, std::vector<DialogControl> controls)
{
    // Centred on the page: 115 + 50 + 115 = 280.
    controls.push_back(Ctl(K::PushButton, IDC_DICT_EDIT, "Edit...", 115, 200, 50, 14, kTab));
    return MakeTemplate(id, caption, 280, 220, std::move(controls));
}

// Starts empty and takes an id, unlike Label, so that code can find it and fill in an owner's
// name.
DialogControl NameStatic(int id, int x, int y, int w, int h) { return Ctl(K::Label, id, "", x, y, w, h, kNone); }

// The id is the same on the six pages; only the row and the sorting vary. The height of 185 covers
// the opened list, not just the closed field.
DialogControl Entries(int y, unsigned style) { return Ctl(K::ComboDropList, IDC_DICT_ENTRIES, "", 15, y, 248, 185, style); }

// Read-only: the page shows the text of the chosen entry, and the field itself can't be typed in.
DialogControl Description(int y, int h)
{
    return Ctl(K::MultiLineEdit, IDC_DICT_DESCRIPTION, "", 15, y, 248, h, kReadOnlyText);
}

// Protocols and attributes share one layout; only the entry label and the sorting differ.
std::vector<DialogControl> ResponsibilityPartControls(const char* entryLabel, unsigned entryStyle)
{
    // The entry label's width of 43 has to fit both texts passed in. The description ends at 77 +
    // 110 = 187, clear of the button that Make adds at 200.
    return {
        Label("Responsibility:", 15, 8, 50, 8),
        NameStatic(IDC_DICT_RESPONSIBILITY, 67, 8, 196, 8),
        Label("Class:", 15, 23, 24, 8),
        NameStatic(IDC_DICT_CLASS, 39, 23, 222, 8),
        Label(entryLabel, 15, 36, 43, 8),
        Entries(47, entryStyle),
        Label("D&escription:", 15, 66, 75, 8),
        Description(77, 110),
    };
}

std::map<int, DialogTemplate> MakeTables()
{
    std::map<int, DialogTemplate> m;

    // Same positions as the Classes page below, but the owner static has another meaning: here it
    // names the parent, there the subsystem of the class.
    m[IDD_DICT_SUBSYSTEMS] = Make(IDD_DICT_SUBSYSTEMS, "Subsystems", {
        Label("Subsystem:", 15, 9, 38, 8),
        NameStatic(IDC_DICT_SUBSYSTEM, 56, 9, 207, 8),
        Label("&Name:", 15, 23, 28, 8),
        Entries(34, kSorted),
        Label("D&escription:", 15, 52, 75, 8),
        Description(63, 120),
    });

    m[IDD_DICT_CLASSES] = Make(IDD_DICT_CLASSES, "Classes", {
        Label("Subsystem:", 15, 9, 38, 8),
        NameStatic(IDC_DICT_SUBSYSTEM, 56, 9, 207, 8),
        Label("&Name:", 15, 23, 28, 8),
        Entries(34, kSorted),
        Label("D&escription:", 15, 52, 75, 8),
        Description(63, 120),
    });

    // The client list takes y 56 to 98, so the description starts lower and is cut to 79 units.
    // The entries are unsorted and stay in the order in which they are added.
    m[IDD_DICT_CONTRACTS] = Make(IDD_DICT_CONTRACTS, "Contracts", {
        Label("Class:", 15, 5, 24, 8),
        NameStatic(IDC_DICT_CLASS, 39, 5, 222, 8),
        Label("&Contract:", 15, 18, 77, 8),
        Entries(29, kUnsorted),
        Label("Clients:", 14, 45, 55, 8),
        Ctl(K::ListBox, IDC_DICT_CLIENTS, "", 15, 56, 248, 42, kClients),
        Label("D&escription:", 15, 102, 75, 8),
        Description(113, 79),
    });

    // From y 23 down, the rows match those of ResponsibilityPartControls, which adds the
    // responsibility row at y 8. Move both together to keep the pages aligned.
    m[IDD_DICT_RESPONSIBILITIES] = Make(IDD_DICT_RESPONSIBILITIES, "Responsibilities", {
        Label("Class:", 15, 23, 24, 8),
        NameStatic(IDC_DICT_CLASS, 39, 23, 222, 8),
        Label("&Responsibility:", 15, 36, 77, 8),
        Entries(47, kUnsorted),
        Label("D&escription:", 15, 66, 75, 8),
        Description(77, 110),
    });

    m[IDD_DICT_PROTOCOLS] = Make(IDD_DICT_PROTOCOLS, "Protocols", ResponsibilityPartControls("&Protocol:", kUnsorted));
    m[IDD_DICT_ATTRIBUTES] =
        Make(IDD_DICT_ATTRIBUTES, "Attributes", ResponsibilityPartControls("&Attribute:", kSorted));

    return m;
}

}  // namespace

// Returns null for an id outside the six pages. Other ids, such as those of the class sheet, have
// lookups of their own.
const DialogTemplate* FindDictionaryTemplate(int id)
{
    static const std::map<int, DialogTemplate> tables = MakeTables();
    auto it = tables.find(id);
    return it == tables.end() ? nullptr : &it->second;
}
