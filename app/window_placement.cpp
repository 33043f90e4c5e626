/*
 * Converts the main window's placement to and from the profile's text, and fits a stored rectangle
 * to the screens present now. Parsing checks the form of the text but not the rectangle in it, so
 * HasUsableRect must hold before NormalRect is taken and passed to BringOntoScreen.
 */
#include "app/window_placement.h"

#include <QStringList>
#include <algorithm>
#include <climits>

void CWindowPlacement::SetNormalRect(const QRect& r)
{
    left = r.left();
    top = r.top();
    // QRect::right() is the last pixel inside, so the exclusive edge comes from the width: left
    // 100 and width 800 store 900, not 899.
    right = r.left() + r.width();
    bottom = r.top() + r.height();
}

bool CWindowPlacement::HasUsableRect() const
{
    constexpr long long kLimit = 1000000;
    auto inRange = [](long long v) { return v > -kLimit && v < kLimit; };
    // Widened before subtracting, since corners far apart would overflow an int.
    long long w = (long long)right - left;
    long long h = (long long)bottom - top;
    return inRange(left) && inRange(top) && inRange(right) && inRange(bottom) && w > 0 && h > 0;
}

QString FormatWindowPlacement(const CWindowPlacement& p)
{
    return QString::asprintf("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY,
                             p.left, p.top, p.right, p.bottom);
}

std::optional<CWindowPlacement> ParseWindowPlacement(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // split keeps empty pieces, so a trailing comma makes eleven parts and is refused.
    if (parts.size() != 10)
        return std::nullopt;
    int values[10];
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        // A negative number would turn into a huge unsigned one below.
        if (i < 2 && values[i] < 0)
            return std::nullopt;
    }
    CWindowPlacement p;
    p.flags = unsigned(values[0]);
    p.showCmd = unsigned(values[1]);
    p.minX = values[2];
    p.minY = values[3];
    p.maxX = values[4];
    p.maxY = values[5];
    p.left = values[6];
    p.top = values[7];
    p.right = values[8];
    p.bottom = values[9];
    return p;
}

unsigned EffectiveShowCommand(unsigned stored, unsigned programShowCmd)
{
    // Stored 3 with program 1 gives 3; program 7 gives 7 whatever was stored.
    return programShowCmd == SW_SHOWNORMAL ? stored : programShowCmd;
}

QRect BringOntoScreen(const QRect& normal, const std::vector<QRect>& screens)
{
    // Widths and heights from the file are arbitrary ints: work in 64 bits.
    const long long width = (long long)normal.right() - normal.left() + 1;
    const long long height = (long long)normal.bottom() - normal.top() + 1;
    if (width <= 0 || height <= 0 || screens.empty())
        return {};
    // Enough of the window to take hold of it with the mouse.
    constexpr int kGrip = 32;
    for (const QRect& s : screens) {
        QRect grip = normal.intersected(s);
        // A window narrower or lower than the grip must show its whole width or height: one 20
        // wide needs 20, not 32.
        if (grip.width() >= std::min<long long>(kGrip, width) && grip.height() >= std::min<long long>(kGrip, height))
            return normal;
    }
    // The screen whose centre is nearest to the window's.
    const QPoint centre = normal.center();
    const QRect* best = &screens.front();
    long long bestDistance = LLONG_MAX;
    for (const QRect& s : screens) {
        long long dx = (long long)s.center().x() - centre.x();
        long long dy = (long long)s.center().y() - centre.y();
        long long d = dx * dx + dy * dy;
        // On a tie the earlier screen stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = &s;
        }
    }
    // Capped by the screen's size, the value fits an int again: 3000 wide on a 1920 screen becomes
    // 1920.
    int w = int(std::min<long long>(width, best->width()));
    int h = int(std::min<long long>(height, best->height()));
    return QRect(best->left(), best->top(), w, h);
}
