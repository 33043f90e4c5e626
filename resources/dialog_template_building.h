#pragma once
// Building blocks of the layout tables: control styles the tables share and
// short constructors, so each table reads like the resource it stands for.

#include <QString>
#include <utility>
#include <vector>

#include "platform/dialog_template.h"

namespace TemplateBuild {

constexpr unsigned kEdit = CTL_TABSTOP | CTL_AUTOHSCROLL | CTL_BORDER;
constexpr unsigned kText = CTL_TABSTOP | CTL_WANTRETURN | CTL_VSCROLL | CTL_BORDER;  // Enter makes a new line
constexpr unsigned kMemo = CTL_TABSTOP | CTL_VSCROLL | CTL_BORDER;                   // Enter presses the default
constexpr unsigned kReadOnlyText = CTL_TABSTOP | CTL_READONLY | CTL_VSCROLL | CTL_BORDER;
constexpr unsigned kSorted = CTL_TABSTOP | CTL_SORT | CTL_VSCROLL;
constexpr unsigned kUnsorted = CTL_TABSTOP | CTL_VSCROLL;
constexpr unsigned kSingle = CTL_TABSTOP | CTL_SORT | CTL_VSCROLL | CTL_BORDER;
constexpr unsigned kPicks = CTL_TABSTOP | CTL_SORT | CTL_MULTISEL | CTL_NOTIFY | CTL_VSCROLL | CTL_BORDER;
constexpr unsigned kWidePicks = kPicks | CTL_HSCROLL;
constexpr unsigned kLines = CTL_TABSTOP | CTL_NOTIFY | CTL_VSCROLL | CTL_BORDER;  // unsorted, single selection
constexpr unsigned kTab = CTL_TABSTOP;
constexpr unsigned kNone = 0;

using K = CtlKind;

inline DialogControl Ctl(CtlKind kind, int id, const char* text, int x, int y, int w, int h, unsigned style)
{
    DialogControl c;
    c.kind = kind;
    c.id = id;
    c.text = QString::fromUtf8(text);
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.style = style;
    return c;
}

inline DialogControl Label(const char* text, int x, int y, int w, int h)
{
    return Ctl(CtlKind::Label, IDC_STATIC, text, x, y, w, h, kNone);
}

inline DialogTemplate MakeTemplate(int id, const char* caption, int w, int h, std::vector<DialogControl> controls)
{
    DialogTemplate t;
    t.id = id;
    t.caption = QString::fromUtf8(caption);
    t.width = w;
    t.height = h;
    t.controls = std::move(controls);
    return t;
}

}  // namespace TemplateBuild
