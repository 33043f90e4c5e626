#pragma once
// The two forms of the browser's panes.

#include "platform/dialog_template.h"
#include "platform/font_desc.h"

class QFont;

enum : int {
    IDD_RESPONSIBILITY_FORM = 102,
    IDD_SYSTEM_FORM = 302,
    IDC_PANE_LABEL = 1037,
    IDC_RESPONSIBILITY_LIST = 2000,
    IDC_SYSTEM_TREE = 1001,
};

const DialogTemplate& ResponsibilityForm();  // 102: "Responsibilities:" and the list
const DialogTemplate& SystemForm();          // 302: "System:" and the tree

// The stored form of a form's font at the screen's resolution.
LogFontDesc FormFontDesc(const DialogTemplate& form, int pixelsPerInch);
