#pragma once
// Dialog 100, "About Tav Tool".

#include "platform/dialog_template.h"

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDC_ABOUT_MEMORY = 101;      // total physical memory, "%lu KB"
constexpr int IDC_ABOUT_DISK = 107;        // free disk space, "%lu KB Free" or "Unavailable"
constexpr int IDC_ABOUT_ICON = 1008;       // the application icon at twice its size

const DialogTemplate& AboutDialogTemplate();
