/*
 * Answers Windows-style questions about colours, metrics, memory and disk space from Qt and Linux
 * calls. The functions keep no state and ask afresh each time, so a changed palette or style shows
 * at the next call.
 */
#include "platform/system_info.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyle>

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

COLORREF GetSysColor(SysColor which)
{
    const QPalette pal = QApplication::palette();
    auto c = [&](QPalette::ColorRole role) { return FromQColor(pal.color(QPalette::Active, role)); };
    switch (which) {
    case COLOR_WINDOW: return c(QPalette::Base);
    case COLOR_WINDOWTEXT: return c(QPalette::Text);
    case COLOR_HIGHLIGHT: return c(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return c(QPalette::HighlightedText);
    case COLOR_BTNFACE: return c(QPalette::Button);
    case COLOR_BTNTEXT: return c(QPalette::ButtonText);
    case COLOR_BTNSHADOW: return c(QPalette::Mid);
    case COLOR_BTNHIGHLIGHT: return c(QPalette::Light);
    // Grey text is the one colour taken from the disabled group, where Qt keeps the faded text
    // colour.
    case COLOR_GRAYTEXT: return FromQColor(pal.color(QPalette::Disabled, QPalette::Text));
    case COLOR_WINDOWFRAME: return c(QPalette::Shadow);
    case COLOR_3DDKSHADOW: return c(QPalette::Shadow);
    case COLOR_3DLIGHT: return c(QPalette::Midlight);
    }
    // A value outside the list gives 0, which is black.
    return 0;
}

int GetSystemMetrics(int which)
{
    QStyle* style = QApplication::style();
    switch (which) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXVSCROLL:
    // The scroll bar width follows the current style, with 16 as the fallback when there is none.
    // Other metrics not listed give 0.
    case SM_CYHSCROLL: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    }
    return 0;
}

std::uint64_t GetPhysicalMemoryKB()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes. It is widened before multiplying: 4194304 units of
    // 4096 bytes give 16777216 KB.
    return std::uint64_t(info.totalram) * info.mem_unit / 1024;
}

bool GetFreeDiskSpaceKB(const QString& path, std::uint64_t* kilobytes)
{
    const QString where = path.isEmpty() ? QDir::currentPath() : path;
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(where).constData(), &fs) != 0)
        return false;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000000 blocks of
    // 4096 bytes give 4000000 KB. On failure the output is left untouched.
    if (kilobytes)
        *kilobytes = std::uint64_t(fs.f_bavail) * fs.f_frsize / 1024;
    return true;
}

void MessageBeep() { QApplication::beep(); }
