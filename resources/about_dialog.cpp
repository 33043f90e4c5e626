/*
 * Supplies the fixed layout of the about box as a table of controls in dialog units.
 */
#include "resources/about_dialog.h"

#include "platform/command_ids.h"

const DialogTemplate& AboutDialogTemplate()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference.
    static const DialogTemplate kTemplate = [] {
        DialogTemplate t;
        t.id = IDD_ABOUTBOX;
        t.caption = QStringLiteral("About Tav Tool");
        t.width = 234;
        t.height = 86;
        // Controls with empty text are filled at run time. Captions end at 48 + 64 = 112 and
        // values start at 114, ending at 224 within the width of 234.
        t.controls = {
            {CtlKind::Picture, IDC_ABOUT_ICON, {}, 8, 8, 32, 32, 0},
            {CtlKind::Label, IDC_STATIC, QStringLiteral("Tav Tool Version 1.0"), 48, 10, 130, 8, 0},
            {CtlKind::Label, IDC_STATIC, QStringLiteral("Class cards for object-oriented design"), 48, 22, 136, 8, 0},
            {CtlKind::Label, IDC_STATIC, QStringLiteral("Physical Memory:"), 48, 46, 64, 8, 0},
            {CtlKind::Label, IDC_ABOUT_MEMORY, {}, 114, 46, 110, 8, 0},
            {CtlKind::Label, IDC_STATIC, QStringLiteral("Disk Space:"), 48, 58, 64, 8, 0},
            {CtlKind::Label, IDC_ABOUT_DISK, {}, 114, 58, 110, 8, 0},
            {CtlKind::DefPushButton, IDOK, QStringLiteral("OK"), 192, 6, 36, 14, CTL_TABSTOP | CTL_GROUP},
        };
        return t;
    }();
    return kTemplate;
}
