#pragma once
// System colours and the facts the about box shows.

#include <QString>
#include <cstdint>

#include "platform/color.h"

enum SysColor {
    COLOR_WINDOW,
    COLOR_WINDOWTEXT,
    COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT,
    COLOR_BTNFACE,
    COLOR_BTNTEXT,
    COLOR_BTNSHADOW,
    COLOR_BTNHIGHLIGHT,
    COLOR_GRAYTEXT,
    COLOR_WINDOWFRAME,
    COLOR_3DDKSHADOW,
    COLOR_3DLIGHT,
};

// From the application palette (active group).
COLORREF GetSysColor(SysColor which);

constexpr int SM_CXICON = 0;
constexpr int SM_CYICON = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
int GetSystemMetrics(int which);

// Total physical memory in kilobytes (0 when unknown).
std::uint64_t GetPhysicalMemoryKB();
// Free space, in kilobytes, of the file system holding path (the current
// directory when empty); false when it cannot be determined.
bool GetFreeDiskSpaceKB(const QString& path, std::uint64_t* kilobytes);

// Sounds the system beep (a refused key, an invalid entry).
void MessageBeep();
