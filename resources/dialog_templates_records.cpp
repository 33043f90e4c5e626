// Layouts of the ten record dialogs (dialog units, 8 point "MS Sans Serif").
#include <map>
#include <stdexcept>

#include "resources/dialog_template_building.h"
#include "resources/dialog_templates.h"
#include "resources/dialog_templates_print.h"

namespace {

using namespace TemplateBuild;

// Builds the ten record dialogs and adds the print dialog. Unlike the sheet pages, these have
// individual sizes, but they share a pattern: OK and Cancel stand in a right-hand column at y 6
// and 23, and where there is an Another button it follows at 40. Nearly the whole column is placed
// 6 units from the right edge, for example 207 + 50 = 257 in a width of 263. A change of width
// means moving that column too.
std::map<int, DialogTemplate> MakeTables()
{
    std::map<int, DialogTemplate> m;

    // Another is the default button here, not OK, so by Windows convention Enter triggers Another.
    // The other dialogs that have this button do the same.
    m[IDD_CLASS] = MakeTemplate(IDD_CLASS, "Class", 263, 179, {
        Label("&Name:", 7, 9, 28, 10),
        Ctl(K::Edit, IDC_NAME, "", 49, 8, 144, 12, kEdit),
        Label("&Subsystem:", 7, 30, 39, 10),
        Ctl(K::ComboDropList, IDC_SUBSYSTEM_LIST, "", 49, 28, 144, 65, kSorted),
        Ctl(K::CheckBox, IDC_ABSTRACT, "&Abstract", 7, 49, 45, 10, kTab),
        Label("&Description", 7, 67, 75, 8),
        Ctl(K::MultiLineEdit, IDC_DESCRIPTION, "", 7, 78, 248, 73, kText),
        Ctl(K::PushButton, IDC_CREATE_SUBSYSTEM, "&Create Subsystem...", 94, 156, 75, 14, kTab),
        Ctl(K::PushButton, 1, "&OK", 207, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 207, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "Ano&ther", 207, 40, 50, 14, kTab),
    });

    // Uses the same ids for name, subsystem list and description as the class dialog, so code has
    // to know which dialog it is serving.
    m[IDD_SUBSYSTEM] = MakeTemplate(IDD_SUBSYSTEM, "Subsystem", 263, 151, {
        Label("&Name:", 7, 13, 28, 10),
        Ctl(K::Edit, IDC_NAME, "", 49, 12, 144, 12, kEdit),
        Label("&Subsystem:", 7, 33, 39, 10),
        Ctl(K::ComboDropList, IDC_SUBSYSTEM_LIST, "", 49, 32, 144, 65, kSorted),
        Label("&Description", 7, 57, 75, 8),
        Ctl(K::MultiLineEdit, IDC_DESCRIPTION, "", 7, 68, 248, 70, kText),
        Ctl(K::PushButton, 1, "&OK", 207, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 207, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "Ano&ther", 207, 40, 50, 14, kTab),
    });

    // With no Another button, OK is the default. The subsystem combo reaches 54 + 65 = 119
    // although the dialog is only 82 high; the surplus is room for the opened list, which may
    // extend beyond the dialog.
    m[IDD_HIERARCHY_GRAPH] = MakeTemplate(IDD_HIERARCHY_GRAPH, "Hierarchy Graph", 287, 82, {
        Label("&Title:", 9, 9, 24, 10),
        Ctl(K::Edit, IDC_GRAPH_TITLE, "", 50, 7, 158, 13, kEdit),
        Label("&Class:", 9, 33, 24, 10),
        Ctl(K::ComboDropList, IDC_CLASS_LIST, "", 50, 31, 158, 56, kSorted),
        Label("&Subsystem:", 9, 56, 39, 10),
        Ctl(K::ComboDropList, IDC_SUBSYSTEM_LIST, "", 50, 54, 158, 65, kSorted),
        Ctl(K::DefPushButton, 1, "OK", 231, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 231, 23, 50, 14, kTab),
    });

    // The two Unassign buttons look alike but differ in id and in access key: U clears the way for
    // the class row, S for the contract row. Each sits one unit above its combo, at 25 beside 26
    // and 45 beside 46.
    m[IDD_RESPONSIBILITY] = MakeTemplate(IDD_RESPONSIBILITY, "Responsibility", 317, 99, {
        Label("&Name:", 4, 7, 28, 10),
        Ctl(K::Edit, IDC_NAME, "", 39, 6, 206, 12, kEdit),
        Label("&Class:", 4, 27, 28, 10),
        Ctl(K::ComboDropList, IDC_CLASS_LIST, "", 39, 26, 152, 56, kSorted),
        Ctl(K::PushButton, IDC_UNASSIGN_CLASS, "&Unassign", 194, 25, 50, 14, kTab),
        Label("Cont&ract:", 4, 47, 32, 10),
        Ctl(K::ComboDropList, IDC_CONTRACT_LIST, "", 39, 46, 152, 54, kSorted),
        Ctl(K::PushButton, IDC_UNASSIGN_CONTRACT, "Una&ssign", 194, 45, 50, 14, kTab),
        Ctl(K::PushButton, IDC_CREATE_CLASS, "Cr&eate Class...", 128, 79, 60, 14, kTab),
        Ctl(K::PushButton, 1, "&OK", 261, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 261, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "Ano&ther", 261, 40, 50, 14, kTab),
    });

    // The transfer buttons lie between the two lists: the upper list ends at 62 + 41 = 103, the
    // buttons take 110 to 124, and the lower list starts at 141. Both lists use the same style, so
    // they select and scroll alike.
    m[IDD_CONTRACT] = MakeTemplate(IDD_CONTRACT, "Contract", 255, 247, {
        Label("&Name:", 7, 12, 23, 8),
        Ctl(K::Edit, IDC_NAME, "", 34, 11, 157, 12, kEdit),
        Label("&Class:", 7, 34, 25, 10),
        Ctl(K::ComboDropList, IDC_CLASS_LIST, "", 34, 32, 157, 56, kSorted),
        Label("&Responsibilites:", 7, 52, 61, 8),
        Ctl(K::ListBox, IDC_CONTRACT_RESPONSIBILITIES, "", 7, 62, 228, 41, kPicks),
        Ctl(K::OwnerDrawButton, IDC_ADD, "&Add", 24, 110, 61, 14, kTab | CTL_OWNERDRAW),
        Ctl(K::OwnerDrawButton, IDC_REMOVE, "&Remove", 90, 110, 61, 14, kTab | CTL_OWNERDRAW),
        Ctl(K::OwnerDrawButton, IDC_REMOVE_ALL, "Re&move All", 156, 110, 61, 14, kTab | CTL_OWNERDRAW),
        Label("Available Res&ponsibilites:", 7, 130, 99, 8),
        Ctl(K::ListBox, IDC_AVAILABLE_RESPONSIBILITIES, "", 7, 141, 228, 41, kPicks),
        Label("D&escription:", 7, 186, 63, 8),
        Ctl(K::MultiLineEdit, IDC_DESCRIPTION, "", 7, 196, 228, 41, kText),
        Ctl(K::PushButton, 1, "&OK", 199, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 199, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "Ano&ther", 199, 40, 50, 14, kTab),
    });

    // The responsibility's name is shown in a static with an id of its own, so code can replace
    // the text "Name". The contract combo has the same id as in the responsibility dialog, but
    // Unassign and Create Class have ids specific to this one.
    m[IDD_COLLABORATION] = MakeTemplate(IDD_COLLABORATION, "Collaboration", 321, 101, {
        Label("Responsibility:", 6, 9, 64, 8),
        Ctl(K::Label, IDC_RESPONSIBILITY_NAME, "Name", 6, 18, 195, 8, kNone),
        Label("&Server:", 6, 34, 30, 10),
        Ctl(K::ComboDropList, IDC_SERVER_LIST, "", 39, 33, 163, 52, kSorted),
        Label("&Contract:", 6, 55, 30, 10),
        Ctl(K::ComboDropList, IDC_CONTRACT_LIST, "", 39, 54, 163, 45, kSorted),
        Ctl(K::PushButton, IDC_COLLABORATION_UNASSIGN, "&Unassign", 205, 53, 50, 14, kTab),
        Ctl(K::PushButton, IDC_COLLABORATION_CREATE_CLASS, "Create Class...", 125, 81, 70, 14, kTab),
        Ctl(K::PushButton, 1, "&OK", 265, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 265, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "Ano&ther", 265, 40, 50, 14, kTab),
    });

    // CTL_GROUP on Builtin opens the radio pair, and the same flag on the builtin type combo
    // closes it. Without the second flag the group would run on into the controls below.
    // Collection and builtin type are unsorted, so they keep the order in which they are filled;
    // the class list sorts itself, so a row there says nothing about the order of filling.
    m[IDD_ATTRIBUTE] = MakeTemplate(IDD_ATTRIBUTE, "Attribute", 265, 210, {
        Label("Responsibility:", 6, 9, 64, 8),
        Ctl(K::Label, IDC_RESPONSIBILITY_NAME, "Name", 6, 18, 195, 8, kNone),
        Label("&Name:", 6, 33, 23, 10),
        Ctl(K::Edit, IDC_NAME, "", 34, 32, 155, 12, kEdit),
        Label("Co&llection:", 6, 54, 36, 8),
        Ctl(K::ComboDropList, IDC_COLLECTION, "", 50, 52, 117, 47, kUnsorted),
        Ctl(K::GroupBox, IDC_STATIC, " Type ", 6, 70, 182, 72, kNone),
        Ctl(K::RadioButton, IDC_RADIO_BUILTIN, "&Builtin", 62, 84, 35, 10, kTab | CTL_GROUP),
        Ctl(K::RadioButton, IDC_RADIO_CLASS, "Cla&ss", 124, 84, 35, 10, kNone),
        Label("Builtin &Type:", 16, 101, 45, 8),
        Ctl(K::ComboDropList, IDC_BUILTIN_TYPE, "", 63, 100, 112, 61, kUnsorted | CTL_GROUP),
        Label("&Class:", 16, 121, 36, 8),
        Ctl(K::ComboDropList, IDC_TYPE_CLASS, "", 63, 120, 112, 57, kSorted),
        Label("&Description:", 6, 151, 59, 8),
        Ctl(K::MultiLineEdit, IDC_DESCRIPTION, "", 6, 162, 251, 39, kMemo),
        Ctl(K::PushButton, 1, "&OK", 209, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 209, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "&Another", 209, 40, 50, 14, kTab),
    });

    // Repeats the type controls of the attribute dialog with the same ids, about 42 units higher,
    // so the same code can address them in either dialog. The radio group is bounded in the same
    // way and the order of the controls must be kept. The protocol text is a read-only edit with
    // horizontal scrolling, so a text longer than the 247 units can still be read.
    m[IDD_PARAMETER] = MakeTemplate(IDD_PARAMETER, "Parameter", 261, 156, {
        Label("Co&llection:", 8, 12, 40, 8),
        Ctl(K::ComboDropList, IDC_COLLECTION, "", 51, 10, 117, 47, kUnsorted),
        Ctl(K::GroupBox, IDC_STATIC, " Type ", 8, 28, 182, 70, kNone),
        Ctl(K::RadioButton, IDC_RADIO_BUILTIN, "&Builtin", 63, 42, 35, 10, kTab | CTL_GROUP),
        Ctl(K::RadioButton, IDC_RADIO_CLASS, "Cla&ss", 125, 42, 35, 10, kNone),
        Label("Builtin &Type:", 17, 59, 45, 8),
        Ctl(K::ComboDropList, IDC_BUILTIN_TYPE, "", 64, 58, 112, 61, kUnsorted | CTL_GROUP),
        Label("&Class:", 17, 80, 36, 8),
        Ctl(K::ComboDropList, IDC_TYPE_CLASS, "", 64, 79, 112, 57, kSorted),
        Ctl(K::PushButton, IDC_CREATE_CLASS, "Create Class...", 97, 136, 66, 14, kTab),
        Label("Protocol:", 8, 106, 40, 8),
        Ctl(K::ReadOnlyEdit, IDC_PROTOCOL_TEXT, "", 8, 115, 247, 13, kTab | CTL_AUTOHSCROLL | CTL_READONLY | CTL_BORDER),
        Ctl(K::PushButton, 1, "&OK", 205, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 205, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "&Another", 205, 40, 50, 14, kTab),
    });

    // The parameter list spells out its flags and leaves out CTL_SORT, because the order of the
    // rows matters: a sorting list would defeat the Up and Down buttons.
    // IDC_PROTOCOL_COLLABORATIONS is the id of a button here, while IDD_PROTOCOL_COLLABORATIONS is
    // the id of the next dialog; the two are easily confused.
    m[IDD_PROTOCOL] = MakeTemplate(IDD_PROTOCOL, "Protocol", 242, 247, {
        Label("Responsibility:", 6, 4, 64, 8),
        Ctl(K::ComboDropList, IDC_PROTOCOL_RESPONSIBILITY, "", 6, 14, 169, 85, kSorted),
        Label("&Name:", 6, 35, 25, 8),
        Ctl(K::Edit, IDC_NAME, "", 33, 34, 142, 12, kEdit),
        Ctl(K::GroupBox, IDC_STATIC, " &Return ", 6, 50, 161, 50, kNone),
        Ctl(K::ReadOnlyEdit, IDC_RETURN_TEXT, "", 14, 64, 145, 13, kTab | CTL_AUTOHSCROLL | CTL_READONLY | CTL_BORDER),
        Ctl(K::PushButton, IDC_RETURN_DELETE, "Delete", 41, 81, 40, 14, kTab),
        Ctl(K::PushButton, IDC_RETURN_EDIT, "Edit...", 91, 81, 40, 14, kTab),
        Ctl(K::GroupBox, IDC_STATIC, " &Parameters ", 6, 104, 227, 80, kNone),
        Ctl(K::ListBox, IDC_PARAMETER_LIST, "", 15, 118, 145, 41, CTL_TABSTOP | CTL_NOTIFY | CTL_VSCROLL | CTL_BORDER),
        Ctl(K::PushButton, IDC_PARAMETER_ADD, "Add...", 15, 164, 40, 14, kTab),
        Ctl(K::PushButton, IDC_PARAMETER_DELETE, "Delete", 67, 164, 40, 14, kTab),
        Ctl(K::PushButton, IDC_PARAMETER_EDIT, "Edit...", 119, 164, 40, 14, kTab),
        Ctl(K::OwnerDrawButton, IDC_PARAMETER_UP, "&Up", 168, 122, 50, 14, kTab | CTL_OWNERDRAW),
        Ctl(K::OwnerDrawButton, IDC_PARAMETER_DOWN, "&Down", 168, 140, 50, 14, kTab | CTL_OWNERDRAW),
        Label("&Description:", 6, 190, 45, 8),
        Ctl(K::MultiLineEdit, IDC_DESCRIPTION, "", 6, 200, 228, 38, kMemo),
        Ctl(K::PushButton, 1, "&OK", 185, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 185, 23, 50, 14, kTab),
        Ctl(K::DefPushButton, IDC_ANOTHER, "&Another", 185, 40, 50, 14, kTab),
        Ctl(K::PushButton, IDC_PROTOCOL_COLLABORATIONS, "Collaborations...", 172, 63, 63, 14, kTab),
    });

    // CTL_MULTISEL allows several rows to be chosen, each click toggling one, in contrast to the
    // extended selection of the print lists. CTL_NOTIFY is left out, so by the Windows rule the
    // dialog isn't told of clicks, and the choice has to be read from the list itself.
    // IDC_PROTOCOL_TEXT is a plain static here but an edit in the parameter dialog.
    m[IDD_PROTOCOL_COLLABORATIONS] = MakeTemplate(IDD_PROTOCOL_COLLABORATIONS, "Protocol Collaborations", 279, 180, {
        Ctl(K::DefPushButton, 1, "OK", 223, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 223, 23, 50, 14, kTab),
        Label("Responsibility:", 10, 7, 64, 8),
        Ctl(K::Label, IDC_RESPONSIBILITY_NAME, "Name", 10, 16, 195, 8, kNone),
        Label("Protocol:", 10, 30, 64, 8),
        Ctl(K::Label, IDC_PROTOCOL_TEXT, "Name", 10, 39, 195, 8, kNone),
        Label("Responsibility Collaborations:", 10, 55, 120, 8),
        Ctl(K::ListBox, IDC_COLLABORATION_CHOICES, "", 10, 65, 256, 85,
            CTL_TABSTOP | CTL_MULTISEL | CTL_VSCROLL | CTL_BORDER),
        Ctl(K::PushButton, IDC_CREATE_COLLABORATION, "Create Collaboration...", 98, 158, 83, 14, kTab),
    });

    // Stores a copy, so that the print dialog can be found by id like the record dialogs.
    m[IDD_PRINT_OPTIONS] = PrintOptionsTemplate();
    return m;
}

// Single owner of the table. The lookup calls it twice, and both calls must yield the same map,
// since iterators of different maps can't be compared.
const std::map<int, DialogTemplate>& Tables()
{
    static const std::map<int, DialogTemplate> tables = MakeTables();
    return tables;
}

}  // namespace

// For callers that can cope with an unknown id: they get null and no exception. GetDialogTemplate
// builds on this.
const DialogTemplate* FindDialogTemplate(int id)
{
    auto it = Tables().find(id);
    return it == Tables().end() ? nullptr : &it->second;
}

// For callers that regard a missing layout as an error. The reference stays valid until the
// program ends, as the table is never changed after it is built.
const DialogTemplate& GetDialogTemplate(int id)
{
    const DialogTemplate* t = FindDialogTemplate(id);
    // The message carries the number, so an id of 999 without an entry would give "no dialog
    // template 999".
    if (!t)
        throw std::out_of_range("no dialog template " + std::to_string(id));
    return *t;
}
