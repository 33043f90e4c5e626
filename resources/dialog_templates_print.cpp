// Layout of the Print Options dialog (dialog units, 8 point "MS Sans Serif").
#include "resources/dialog_templates_print.h"

#include "platform/command_ids.h"
#include "resources/dialog_template_building.h"

namespace {

using namespace TemplateBuild;

// Multiple selection with extended keys, in the document's own order.
constexpr unsigned kPrintPicks = CTL_TABSTOP | CTL_EXTENDEDSEL | CTL_NOTIFY | CTL_VSCROLL | CTL_BORDER;
// CTL_GROUP marks where a radio group begins, and the group runs on to the next control with that
// flag. The radios that follow the first one must therefore not carry it, or they would split off
// into a group of their own.
constexpr unsigned kFirstRadio = CTL_TABSTOP | CTL_GROUP;

// Four radio groups (sides, order, line height, size) are followed by three lists with their
// buttons and then the loose options. The frames share IDC_STATIC, since no code needs to tell
// them apart by id.
DialogTemplate MakePrintOptions()
{
    // Control order matters: a radio button inserted after another group's first button would join
    // that group. The line height ids are consecutive, so 16 pt is 1064 + 2 = 1066 and an index
    // can be had by subtraction. The size ids are not (1053 is followed by 1084 and 1094), so they
    // need an explicit mapping. Ids 1 and 2 are the standard Windows OK and Cancel ids.
    return MakeTemplate(IDD_PRINT_OPTIONS, "Print Options", 355, 306, {
        Ctl(K::GroupBox, IDC_STATIC, "Print Card Sides", 11, 7, 79, 43, kNone),
        Ctl(K::RadioButton, IDC_SIDES_FRONT, "Front", 23, 17, 35, 10, kFirstRadio),
        Ctl(K::RadioButton, IDC_SIDES_BACK, "Back", 23, 27, 35, 10, kNone),
        Ctl(K::RadioButton, IDC_SIDES_BOTH, "Both", 23, 37, 35, 10, kNone),
        Ctl(K::GroupBox, IDC_STATIC, "Card Print Order", 98, 7, 79, 43, kNone),
        Ctl(K::RadioButton, IDC_ORDER_COLUMN, "Column Major", 109, 21, 61, 10, kFirstRadio),
        Ctl(K::RadioButton, IDC_ORDER_ROW, "Row Major", 109, 34, 61, 10, kNone),
        Ctl(K::GroupBox, IDC_STATIC, "Card Line Height", 11, 56, 79, 77, kNone),
        Ctl(K::RadioButton, IDC_LINE_12PT, "12 pt", 23, 69, 35, 10, kFirstRadio),
        Ctl(K::RadioButton, IDC_LINE_12PT + 1, "14 pt", 23, 81, 35, 10, kNone),
        Ctl(K::RadioButton, IDC_LINE_12PT + 2, "16 pt", 23, 93, 35, 10, kNone),
        Ctl(K::RadioButton, IDC_LINE_18PT, "18 pt", 23, 105, 35, 10, kNone),
        Ctl(K::GroupBox, IDC_STATIC, "Card Size", 98, 56, 79, 77, kNone),
        Ctl(K::RadioButton, IDC_SIZE_3X5, "3 X 5", 109, 69, 35, 10, kFirstRadio),
        Ctl(K::RadioButton, IDC_SIZE_4X6, "4 X 6", 109, 81, 35, 10, kNone),
        Ctl(K::RadioButton, IDC_SIZE_5X7, "5 X 7", 109, 93, 35, 10, kNone),
        Ctl(K::RadioButton, IDC_SIZE_FULL_PAGE, "Full Page", 109, 105, 45, 10, kNone),
        Ctl(K::RadioButton, IDC_SIZE_HALF_PAGE, "Half Page", 109, 118, 54, 10, kNone),
        Ctl(K::GroupBox, IDC_STATIC, "Class Cards To Print", 11, 137, 154, 160, kNone),
        Ctl(K::ListBox, IDC_PRINT_CLASSES, "", 18, 151, 140, 121, kPrintPicks),
        Ctl(K::PushButton, IDC_CLASSES_SELECT_ALL, "Select All", 28, 276, 50, 14, kTab),
        Ctl(K::PushButton, IDC_CLASSES_DESELECT_ALL, "Deselect All", 88, 276, 50, 14, kTab),
        Ctl(K::GroupBox, IDC_STATIC, "Subsystem Cards To Print", 187, 55, 154, 78, kNone),
        Ctl(K::ListBox, IDC_PRINT_SUBSYSTEMS, "", 194, 67, 140, 43, kPrintPicks),
        Ctl(K::PushButton, IDC_SUBSYSTEMS_SELECT_ALL, "Select All", 206, 113, 50, 14, kTab),
        Ctl(K::PushButton, IDC_SUBSYSTEMS_DESELECT_ALL, "Deselect All", 266, 113, 50, 14, kTab),
        Ctl(K::GroupBox, IDC_STATIC, "Graphs To Print", 187, 137, 154, 160, kNone),
        Ctl(K::ListBox, IDC_PRINT_GRAPHS, "", 194, 151, 140, 121, kPrintPicks),
        Ctl(K::PushButton, IDC_GRAPHS_SELECT_ALL, "Select All", 206, 276, 50, 14, kTab),
        Ctl(K::PushButton, IDC_GRAPHS_DESELECT_ALL, "Deselect All", 266, 276, 50, 14, kTab),
        Ctl(K::DefPushButton, 1, "OK", 299, 6, 50, 14, kTab),
        Ctl(K::PushButton, 2, "Cancel", 299, 23, 50, 14, kTab),
        Ctl(K::CheckBox, IDC_DOTTED_LINES, "Use dotted lines", 192, 8, 95, 10, kTab),
        Ctl(K::CheckBox, IDC_PRINT_ATTRIBUTES, "Print Attributes", 192, 22, 95, 10, kTab),
        Label("Divider position", 192, 37, 54, 8),
        Ctl(K::Edit, IDC_DIVIDER_POSITION, "", 251, 35, 20, 13, kEdit),
        Label("%", 274, 38, 12, 8),
        Ctl(K::PushButton, ID_HELP, "&Help", 299, 40, 50, 14, kTab),
    });
}

}  // namespace

// Gives direct access to this one layout. The record dialogs' table stores a copy of it under
// IDD_PRINT_OPTIONS, so the two lookups yield equal contents at different addresses; compare ids,
// not pointers.
const DialogTemplate& PrintOptionsTemplate()
{
    // Being local to the function, the layout is built when first asked for. That lets the table
    // in the records source call this function while building itself, whatever order the sources
    // are initialised in.
    static const DialogTemplate t = MakePrintOptions();
    return t;
}
