// Layouts of the class sheet's four pages (dialog units, 8 point "MS Sans Serif").
#include <map>

#include "resources/dialog_template_building.h"
#include "resources/dialog_templates.h"
#include "resources/dialog_templates_sheets.h"

namespace {

using namespace TemplateBuild;

// Gives the four class sheet pages one size, 280 by 220, so a control must end inside that area.
// The lowest ones, the buttons at y 200 with height 14, end at 214. The controls are taken by
// value and moved on, so a braced list can be passed directly.
DialogTemplate Make(int id, const char* caption, std::vector<DialogControl> controls)
{
    return MakeTemplate(id, caption, 280, 220, std::move(controls));
}

// Each id is written twice, as the map key and as the template's own id, and the two must agree:
// lookup goes by the key. A second assignment to the same key would silently replace the first
// page.
std::map<int, DialogTemplate> MakeTables()
{
    std::map<int, DialogTemplate> m;

    // The subsystem combo's height of 126 includes its opened list, as is usual for Windows combo
    // boxes. Its rectangle therefore runs from y 28 to 154, across the check box and the
    // description.
    m[IDD_CLASS_PAGE] = Make(IDD_CLASS_PAGE, "Class", {
        Label("&Name:", 15, 9, 28, 8),
        Ctl(K::Edit, IDC_NAME, "", 57, 8, 162, 12, kEdit),
        Label("&Subsystem:", 15, 29, 39, 8),
        Ctl(K::ComboDropList, IDC_SUBSYSTEM_LIST, "", 57, 28, 162, 126, kSorted),
        Ctl(K::CheckBox, IDC_ABSTRACT, "A&bstract", 15, 49, 45, 10, kTab),
        Label("D&escription:", 15, 67, 75, 8),
        Ctl(K::MultiLineEdit, IDC_DESCRIPTION, "", 15, 78, 248, 110, kText),
        Ctl(K::PushButton, IDC_CREATE_SUBSYSTEM, "&Create Subsystem...", 102, 200, 75, 14, kTab),
    });

    // Three columns with gaps of 7 units: lists at x 10 to 103 and 177 to 270, buttons at 110 to
    // 170 between them. Widening one column means moving the others.
    m[IDD_SUPERCLASS_PAGE] = Make(IDD_SUPERCLASS_PAGE, "Superclasses", {
        Label("Class:", 10, 6, 27, 8),
        Ctl(K::Label, IDC_PAGE_CLASS_NAME, "ClassName", 39, 6, 218, 8, kNone),
        Label("Available &Classes:", 10, 22, 84, 8),
        Ctl(K::ListBox, IDC_AVAILABLE_CLASSES, "", 10, 32, 93, 178, kWidePicks),
        Ctl(K::OwnerDrawButton, IDC_SUPER_ADD, "&Add", 110, 90, 60, 14, kTab),
        Ctl(K::OwnerDrawButton, IDC_SUPER_REMOVE, "&Remove", 110, 112, 60, 14, kTab),
        Ctl(K::OwnerDrawButton, IDC_SUPER_REMOVE_ALL, "Re&move All", 110, 134, 60, 14, kTab),
        Label("&Superclasses:", 177, 22, 78, 8),
        Ctl(K::ListBox, IDC_SUPERCLASSES, "", 177, 32, 93, 178, kWidePicks),
    });

    // Both list ids, 2000 and 1025, and the Edit id, 1030, occur again on the Responsibilities
    // page, so an id identifies a control only together with its page.
    m[IDD_CONTRACT_PAGE] = Make(IDD_CONTRACT_PAGE, "Contracts", {
        Label("Class: ", 23, 9, 24, 8),
        Ctl(K::Label, IDC_PAGE_CLASS_NAME, "Name", 52, 9, 195, 8, kNone),
        Label("&Contract:", 23, 24, 51, 8),
        Ctl(K::ComboDropList, IDC_PAGE_CONTRACTS, "", 23, 34, 230, 58, kSorted),
        Label("&Responsibilites:", 23, 52, 61, 8),
        Ctl(K::ListBox, IDC_PAGE_CONTRACT_RESPS, "", 23, 62, 230, 35, kSingle),
        Label("Available Res&ponsibilites:", 23, 94, 99, 8),
        Ctl(K::ListBox, IDC_PAGE_FREE_RESPS, "", 23, 104, 230, 35, kSingle),
        Label("D&escription:", 23, 141, 61, 8),
        Ctl(K::MultiLineEdit, IDC_DESCRIPTION, "", 23, 151, 230, 35, kReadOnlyText),
        Ctl(K::PushButton, IDC_CREATE_CONTRACT, "Create Contract...", 35, 200, 75, 14, kTab),
        Ctl(K::PushButton, IDC_DELETE_CONTRACT, "&Delete...", 126, 200, 51, 14, kTab),
        Ctl(K::PushButton, IDC_EDIT_CONTRACT, "&Edit...", 193, 200, 51, 14, kTab),
    });

    // Remove and Remove All have the same ids as on the Superclasses page (1016 and 1017), but Add
    // is 1022 here and 1015 there. Code that serves both pages can't assume a matching trio.
    m[IDD_CLASS_RESP_PAGE] = Make(IDD_CLASS_RESP_PAGE, "Responsibilities", {
        Label("Class: ", 23, 9, 24, 8),
        Ctl(K::Label, IDC_PAGE_CLASS_NAME, "Name", 52, 9, 195, 8, kNone),
        Label("&Responsibilites:", 23, 26, 61, 8),
        Ctl(K::ListBox, IDC_CLASS_RESPS, "", 23, 36, 230, 43, kPicks),
        Ctl(K::OwnerDrawButton, IDC_RESP_ADD, "&Add", 35, 85, 61, 14, kTab),
        Ctl(K::OwnerDrawButton, IDC_RESP_REMOVE, "&Remove", 105, 85, 61, 14, kTab),
        Ctl(K::OwnerDrawButton, IDC_RESP_REMOVE_ALL, "Re&move All", 175, 85, 61, 14, kTab),
        Label("Available Res&ponsibilites:", 23, 106, 99, 8),
        Ctl(K::ListBox, IDC_UNOWNED_RESPS, "", 23, 117, 230, 77, kPicks),
        Ctl(K::PushButton, IDC_CREATE_RESPONSIBILITY, "Create Responsibility...", 62, 200, 90, 14, kTab),
        Ctl(K::PushButton, IDC_EDIT_RESPONSIBILITY, "&Edit...", 168, 200, 50, 14, kTab),
    });

    return m;
}

}  // namespace

// The returned pointer refers into a table that lives until the program ends, so callers must not
// delete it. They do have to check it for null.
const DialogTemplate* FindClassSheetTemplate(int id)
{
    // Built on the first call and then reused; the language makes this initialisation happen once
    // even if several threads arrive together.
    static const std::map<int, DialogTemplate> tables = MakeTables();
    auto it = tables.find(id);
    // Handing out the address is sound because the map is const after construction and its nodes
    // don't move.
    return it == tables.end() ? nullptr : &it->second;
}
