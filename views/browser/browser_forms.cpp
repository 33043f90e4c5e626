/*
 * Describes the forms of the two browser panes as dialog templates and derives the font
 * description that goes with a form. Each template is built on the first call and kept in a
 * function-local static, so callers may hold the returned reference until the program ends.
 */
#include "views/browser/browser_forms.h"

#include "platform/fonts.h"

const DialogTemplate& ResponsibilityForm()
{
    // The lambda fills the template before the const object exists; later calls skip it.
    static const DialogTemplate form = [] {
        DialogTemplate t;
        t.id = IDD_RESPONSIBILITY_FORM;
        t.width = 196;
        t.height = 116;
        t.controls = {
            {CtlKind::Label, IDC_PANE_LABEL, QStringLiteral("Responsibilities:"), 4, 2, 81, 8, 0},
            {CtlKind::ListBox, IDC_RESPONSIBILITY_LIST, {}, 4, 13, 168, 80,
             CTL_BORDER | CTL_VSCROLL | CTL_TABSTOP | CTL_NOTIFY | CTL_SORT | CTL_EXTENDEDSEL | CTL_NOINTEGRALHEIGHT},
        };
        return t;
    }();
    return form;
}

const DialogTemplate& SystemForm()
{
    static const DialogTemplate form = [] {
        DialogTemplate t;
        t.id = IDD_SYSTEM_FORM;
        t.width = 191;
        t.height = 123;
        t.controls = {
            {CtlKind::Label, IDC_PANE_LABEL, QStringLiteral("System:"), 4, 2, 46, 8, 0},
            {CtlKind::ListBox, IDC_SYSTEM_TREE, {}, 4, 13, 168, 80,
             CTL_BORDER | CTL_VSCROLL | CTL_TABSTOP | CTL_NOTIFY | CTL_OWNERDRAW | CTL_NOINTEGRALHEIGHT},
        };
        return t;
    }();
    return form;
}

LogFontDesc FormFontDesc(const DialogTemplate& form, int pixelsPerInch)
{
    LogFontDesc font;
    // The conversion takes tenths of a point, so a size of 8 is passed as 80.
    font.height = FontHeightFromTenths(form.fontPointSize * 10, pixelsPerInch);
    font.faceName = form.fontFace;
    font.pitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    return font;
}
