// Layouts of the four pages of the responsibility sheet (dialog units,
// 8 point "MS Sans Serif"). The three list pages share one layout and
// differ only in their ids, texts and a few positions.
#include <map>
#include <stdexcept>
#include <string>

#include "resources/dialog_template_building.h"
#include "resources/dialog_templates_sheets.h"

namespace {

using namespace TemplateBuild;

// Sets the common page size of 250 by 180 for the general page and the three list pages alike.
DialogTemplate Page(int id, const char* caption, std::vector<DialogControl> controls)
{
    return MakeTemplate(id, caption, 250, 180, std::move(controls));
}

// Filled by position in MakeTables, so the order of the fields is part of the contract: two
// swapped numbers would still compile and merely misplace a control.
struct ListPage {
    int id;
    const char* caption;
    const char* listLabel;
    int listLabelWidth;
    int listId;
    // Top of the list, which is 100 high: 35 gives an end at 135, above the buttons at 160.
    int listY;
    // Not unique across the sheet: id 6 creates a collaboration here but a contract on the general
    // page.
    int createId;
    const char* createText;
    int createX, createW;
    // Follows from the create button, with a gap of 16: 19 + 80 + 16 = 115 for collaborations.
    int deleteX;
    // Delete's position plus its width of 50 and another gap of 16: 115 + 66 = 181.
    int editX;
};

// Delete and Edit have the same ids on the three list pages, so a handler must know which page is
// showing. The name control is a static here but an edit field on the general page, under the same
// id.
DialogTemplate MakeListPage(const ListPage& p)
{
    return Page(p.id, p.caption, {
        Label("Responsibility:", 8, 7, 48, 8),
        Ctl(K::Label, IDC_RESP_SHEET_NAME, "Static", 60, 7, 180, 8, kNone),
        Label(p.listLabel, 8, 25, p.listLabelWidth, 8),
        Ctl(K::ListBox, p.listId, "", 8, p.listY, 234, 100, kLines),
        Ctl(K::PushButton, p.createId, p.createText, p.createX, 160, p.createW, 14, kTab),
        Ctl(K::PushButton, IDC_RESP_SHEET_DELETE, "&Delete...", p.deleteX, 160, 50, 14, kTab),
        Ctl(K::PushButton, IDC_RESP_SHEET_EDIT, "&Edit...", p.editX, 160, 50, 14, kTab),
    });
}

std::map<int, DialogTemplate> MakeTables()
{
    std::map<int, DialogTemplate> m;

    // Written out by hand because its fields fit no list page. The two Unassign buttons are told
    // apart by their ids, 7 and 8.
    m[IDD_RESP_GENERAL] = Page(IDD_RESP_GENERAL, "General", {
        Label("&Name:", 5, 11, 28, 10),
        Ctl(K::Edit, IDC_RESP_SHEET_NAME, "", 39, 10, 205, 12, kEdit),
        Label("&Class:", 5, 31, 28, 10),
        Ctl(K::ComboDropList, IDC_RESP_SHEET_CLASS_LIST, "", 39, 30, 152, 56, kSorted),
        Ctl(K::PushButton, IDC_RESP_SHEET_UNASSIGN_CLASS, "&Unassign", 194, 29, 50, 14, kTab),
        Label("Cont&ract:", 5, 51, 32, 10),
        Ctl(K::ComboDropList, IDC_RESP_SHEET_CONTRACT_LIST, "", 39, 50, 152, 54, kSorted),
        Ctl(K::PushButton, IDC_RESP_SHEET_UNASSIGN_CONTRACT, "Una&ssign", 194, 49, 50, 14, kTab),
        Label("&Description:", 5, 68, 80, 8),
        Ctl(K::MultiLineEdit, IDC_RESP_SHEET_DESCRIPTION, "", 5, 78, 240, 69, kText),
        Ctl(K::PushButton, IDC_RESP_SHEET_CREATE_CLASS, "Create Class...", 50, 160, 60, 14, kTab),
        Ctl(K::PushButton, IDC_RESP_SHEET_CREATE_CONTRACT, "Create Contract...", 126, 160, 73, 14, kTab),
    });

    // When a create text changes, adjust its width and then both positions after it, so that the
    // row stays evenly spaced and roughly centred.
    const ListPage lists[] = {
        {IDD_RESP_COLLABORATIONS, "Collaborations", "Co&llaborations:", 50, IDC_RESP_SHEET_COLLABORATION_LIST, 35,
         IDC_RESP_SHEET_CREATE_COLLABORATION, "Create C&ollaboration...", 19, 80, 115, 181},
        {IDD_RESP_PROTOCOLS, "Protocols", "&Protocols:", 45, IDC_RESP_SHEET_PROTOCOL_LIST, 36,
         IDC_RESP_SHEET_CREATE_PROTOCOL, "Create &Protocol...", 23, 71, 110, 176},
        {IDD_RESP_ATTRIBUTES, "Attributes", "&Attributes:", 50, IDC_RESP_SHEET_ATTRIBUTE_LIST, 35,
         IDC_RESP_SHEET_CREATE_ATTRIBUTE, "Create A&ttribute...", 25, 68, 109, 175},
    };
    // The key comes from the same field as the template's id, so the two can't disagree for these
    // pages.
    for (const ListPage& p : lists)
        m[p.id] = MakeListPage(p);
    return m;
}

const std::map<int, DialogTemplate>& Tables()
{
    static const std::map<int, DialogTemplate> tables = MakeTables();
    return tables;
}

}  // namespace

// Null means that the id is not one of the four pages; GetRespSheetTemplate turns that into an
// exception.
const DialogTemplate* FindRespSheetTemplate(int id)
{
    auto it = Tables().find(id);
    return it == Tables().end() ? nullptr : &it->second;
}

// Never returns a null-based reference: an unknown id throws std::out_of_range before the
// dereference.
const DialogTemplate& GetRespSheetTemplate(int id)
{
    const DialogTemplate* t = FindRespSheetTemplate(id);
    if (!t)
        throw std::out_of_range("no responsibility sheet page " + std::to_string(id));
    return *t;
}
