#pragma once
// The main window's placement as the profile keeps it: one text of ten
// numbers, "flags,showCmd,minX,minY,maxX,maxY,left,top,right,bottom".

#include <QRect>
#include <QString>
#include <optional>
#include <vector>

// Show states, by the numbers the profile stores.
enum : unsigned {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
    SW_SHOWDEFAULT = 10,
};
constexpr unsigned WPF_RESTORETOMAXIMIZED = 2;

struct CWindowPlacement {
    unsigned flags = 0;
    unsigned showCmd = SW_SHOWNORMAL;
    int minX = -1, minY = -1;
    int maxX = -1, maxY = -1;
    // The normal (restored) rectangle; right and bottom are exclusive.
    int left = 0, top = 0, right = 0, bottom = 0;

    // Only for a usable rectangle (below).
    QRect NormalRect() const { return QRect(left, top, right - left, bottom - top); }
    // A normal rectangle of positive size that a screen could show (sizes
    // and corners within a million pixels), so that the arithmetic on it
    // cannot overflow.
    bool HasUsableRect() const;
    void SetNormalRect(const QRect& r);
    bool operator==(const CWindowPlacement&) const = default;
};

QString FormatWindowPlacement(const CWindowPlacement& p);
// Exactly ten integers separated by commas (blanks around them allowed),
// the first two not negative; anything else answers nothing.
std::optional<CWindowPlacement> ParseWindowPlacement(const QString& text);

// The show state to use at start-up: the stored one, unless the program
// was asked for another than the plain normal show.
unsigned EffectiveShowCommand(unsigned stored, unsigned programShowCmd);

// The normal rectangle moved (and if need be shrunk) so that it lies on a
// screen: unchanged when at least a grip of it (the title bar's height by a
// few widths) is visible on one of `screens` (available geometries);
// otherwise placed at the top-left of the screen it is nearest to. An empty
// or inverted rectangle answers an empty rectangle.
QRect BringOntoScreen(const QRect& normal, const std::vector<QRect>& screens);
