#pragma once
// The program's message boxes: one call, captioned with the application
// title. Under a CUiScript the answer comes from the script and nothing is
// shown.

#include <QString>

#include "platform/command_ids.h"

class QWidget;

// Button sets.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_TYPEMASK = 0x000F;
// Icons.
constexpr unsigned MB_ICONSTOP = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_ICONMASK = 0x00F0;

// The application title, the caption of every box.
QString AppTitle();

// Answers IDOK, IDCANCEL, IDYES or IDNO. Icon bits may also be given inside
// `type`; a box for which no icon is named shows the exclamation icon.
// Closing the box with Escape answers IDCANCEL where the box has a Cancel
// button, IDNO for Yes/No and IDOK for OK.
int TavMessageBox(const QString& text, unsigned type = MB_OK, unsigned icon = MB_ICONEXCLAMATION);

// How wide a box must be for the window manager to show its whole caption
// beside the title bar's icon and buttons.
int CaptionMinWidth(const QString& caption);
// Builds the box TavMessageBox shows (title, text, icon, buttons), at
// least CaptionMinWidth wide.
class QMessageBox;
void PrepareMessageBox(QMessageBox& box, const QString& text, unsigned buttons, unsigned icon);

// The parent window of real boxes and choosers (the main frame); may be null.
void SetDialogParent(QWidget* parent);
QWidget* DialogParent();
