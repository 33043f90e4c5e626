#include "resources/accelerators.h"

#include "platform/command_ids.h"

// Ctrl+E is shown on the Edit item, so it edits as the item does; Ctrl+P
// goes to the print command of the mode last chosen, not to Print Cards.
const std::vector<AcceleratorEntry>& AcceleratorTable()
{
    static const std::vector<AcceleratorEntry> kTable = {
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+Ins", ID_EDIT_COPY},
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Shift+Ins", ID_EDIT_PASTE},
        {"Alt+Backspace", ID_EDIT_UNDO},
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Ctrl+Y", ID_EDIT_REDO},
        {"Ctrl+Shift+Z", ID_EDIT_REDO},
        {"Ctrl+E", ID_EDIT_EDIT},
        {"Ctrl+F", ID_EDIT_FIND},
        {"F3", ID_EDIT_FIND_NEXT},
        {"Shift+F3", ID_EDIT_FIND_PREVIOUS},
        {"Del", ID_EDIT_DELETE},
        {"Shift+Del", ID_EDIT_CUT},
        {"Ctrl+X", ID_EDIT_CUT},
        {"F1", ID_HELP},
        {"Shift+F1", ID_CONTEXT_HELP},
        {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
    };
    return kTable;
}
