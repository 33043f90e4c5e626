/*
 * Draws the toolbar and application icons in code instead of loading picture files. Each picture
 * is a function that paints on a grid of 16 by 16 units; ToolbarIcon() looks one up by command id
 * and wraps it in an icon engine. When the framework asks for a size, the engine has Render()
 * scale the grid to it, greys the result if the button is disabled, and keeps small results for
 * the next request. The small shape helpers share one palette and the pen that Render() sets up,
 * so a drawing changes the pen only where it departs from the common outline.
 */
#include "app/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

#include "platform/colour_scheme.h"
#include "platform/command_ids.h"

namespace {

// One palette for every button, so the bar reads as one set.
const QColor kInk(40, 48, 64);
const QColor kPaper(255, 255, 255);
const QColor kCard(255, 244, 200);
const QColor kFolder(236, 184, 64);
const QColor kBlue(56, 112, 200);
const QColor kRed(200, 64, 56);
const QColor kGreen(60, 150, 80);
const QColor kGrey(150, 156, 168);

using Draw = std::function<void(QPainter&)>;

// Coordinates ending in .5 put a line of width 1 on whole pixels at size 16: a line at 1.5 covers
// 1 to 2. At size 32 the scale is 2 and the same line covers pixels 2 to 4.
QPixmap Render(int size, const Draw& draw)
{
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined, so it has to be cleared before anything is painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    QPen pen(kInk, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    draw(p);
    return pm;
}

// Draws at whatever size is asked for, when it is asked for: start-up makes
// no pictures that are never shown.
class CDrawnIconEngine : public QIconEngine {
public:
    explicit CDrawnIconEngine(Draw draw) : m_draw(std::move(draw)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The picture is made in device pixels: a 16 by 16 rectangle at ratio 1.5 asks for 24 by
        // 24. The ratio is then set on this copy, which detaches, so the cached picture keeps
        // ratio 1.
        QPixmap pm = pixmap(rect.size() * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, pm);
    }
    // Pictures are square, with the shorter side of the request and at least one pixel. The on/off
    // state is ignored, so both states look the same.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = std::max(1, std::min(size.width(), size.height()));
        // Disabled pictures fade toward the ground they stand on, so the
        // colours in use are part of the key.
        const bool dark = mode == QIcon::Disabled && ColourHints::PaletteIsDark(QApplication::palette());
        // The mode takes the low four bits, the dark flag the next and the side everything from
        // bit 8 up, so keys cannot collide. A disabled picture of side 16 has key 4097 on a light
        // ground and 4113 on a dark one.
        const quint64 key = (quint64(side) << 8) | (quint64(dark) << 4) | quint64(mode);
        auto it = m_cache.find(key);
        if (it != m_cache.end())
            return it->second;
        QPixmap pm = Render(side, m_draw);
        if (mode == QIcon::Disabled) {
            // Greyed and lighter, like a framework's disabled button; on a
            // dark ground greyed and darker, so it still looks out of use.
            QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < img.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    // On a light ground greys land in 128 to 255, on a dark one in 50 to 135, so
                    // contrast shrinks but shapes stay readable. The ink colour has grey 47 and
                    // becomes 151 or 65.
                    int g = dark ? 50 + qGray(line[x]) / 3 : 128 + qGray(line[x]) / 2;
                    // Opaque pixels drop to alpha 170 and transparent ones stay at 0. The colours
                    // are written unpremultiplied, which is why the image was converted to ARGB32
                    // first.
                    line[x] = qRgba(g, g, g, qAlpha(line[x]) * 2 / 3);
                }
            }
            pm = QPixmap::fromImage(img);
        }
        // Large pictures are asked for once (the window's icon) and would
        // only sit in memory.
        if (side <= kLargestCached)
            m_cache.emplace(key, pm);
        return pm;
    }
    // The sizes a window manager is handed with the window. Without a list
    // the framework renders and sends four sizes up to 128 pixels with every
    // window; desktops that know the program take its themed icon from the
    // desktop entry instead, so the small sizes are what is used.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }
    // Agrees with the square that pixmap() returns: a request of 24 by 16 is answered with 16 by
    // 16.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }
    // The copy takes the drawing but starts with an empty cache; the caller owns it.
    QIconEngine* clone() const override { return new CDrawnIconEngine(m_draw); }

private:
    // Compared with device pixels: a 32 unit icon at ratio 1.5 is 48 and is kept, at ratio 2 it is
    // 64 and is drawn anew on each request.
    static constexpr int kLargestCached = 48;
    Draw m_draw;
    // Nothing is ever evicted, but the size limit and the few modes bound the number of entries.
    std::map<quint64, QPixmap> m_cache;
};

// The icon takes ownership of the engine.
QIcon MakeIcon(const Draw& draw) { return QIcon(new CDrawnIconEngine(draw)); }

// A sheet with its top right corner folded over 3 units, so width and height must be larger than
// that. The outline uses the caller's pen, and the fill stays set as the brush afterwards.
void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& fill)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// The pen's square caps add 1 unit to each arm, so a plus centred on 12.5 spans 9 to 16 and just
// reaches the edge of the grid.
void Plus(QPainter& p, qreal cx, qreal cy)
{
    p.save();
    p.setPen(QPen(kGreen, 2.0));
    p.drawLine(QPointF(cx - 2.5, cy), QPointF(cx + 2.5, cy));
    p.drawLine(QPointF(cx, cy - 2.5), QPointF(cx, cy + 2.5));
    p.restore();
}

void Card(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    p.setBrush(kCard);
    p.drawRect(QRectF(x, y, w, h));
    p.save();
    p.setPen(QPen(kRed, 1.0));
    p.drawLine(QPointF(x + 1, y + 3.5), QPointF(x + w - 1, y + 3.5));
    p.setPen(QPen(kBlue, 0.8));
    // Blue lines appear only where they fit: a card at y 2.5 with height 9 gets one at 8.5, as the
    // next would fall at 11, past the limit of 10.5. A card 4 high gets none.
    for (qreal ly = y + 6; ly < y + h - 1; ly += 2.5)
        p.drawLine(QPointF(x + 1.5, ly), QPointF(x + w - 1.5, ly));
    p.restore();
}

// The tab ends 10 units from the left edge, so the width must be larger than that.
void Folder(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.moveTo(x, y + 2);
    path.lineTo(x + 4, y + 2);
    path.lineTo(x + 5, y);
    path.lineTo(x + 9, y);
    path.lineTo(x + 10, y + 2);
    path.lineTo(x + w, y + 2);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setBrush(kFolder);
    p.drawPath(path);
}

// A positive sign draws a plus in the lens, a negative one a minus, and zero leaves it empty.
void Magnifier(QPainter& p, int sign)
{
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.save();
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    p.setPen(QPen(kBlue, 1.4));
    if (sign != 0)
        p.drawLine(QPointF(4, 6), QPointF(8, 6));
    if (sign > 0)
        p.drawLine(QPointF(6, 4), QPointF(6, 8));
    p.restore();
}

// An id without a picture yields an empty function, which ToolbarIcon() tests for. Drawings may
// leave pen and brush changed, because Render() makes a new painter for each picture.
Draw Drawing(unsigned id)
{
    switch (id) {
    case ID_FILE_NEW:
        return [](QPainter& p) { Page(p, 3.5, 1.5, 10, 13, kPaper); };
    case ID_FILE_OPEN:
        return [](QPainter& p) {
            Folder(p, 1.5, 3.5, 12, 10);
            // The lighter front flap comes last so that it covers the lower part of the folder.
            p.setBrush(QColor(250, 214, 120));
            QPolygonF lid({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)});
            p.drawPolygon(lid);
        };
    case ID_FILE_SAVE:
        return [](QPainter& p) {
            p.setBrush(kBlue);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(kGrey);
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
        };
    case ID_EDIT_CUT:
        return [](QPainter& p) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(2, 10, 4, 4));
            p.drawEllipse(QRectF(10, 10, 4, 4));
            p.drawLine(QPointF(5.5, 10.5), QPointF(11, 1.5));
            p.drawLine(QPointF(10.5, 10.5), QPointF(5, 1.5));
        };
    case ID_EDIT_COPY:
        return [](QPainter& p) {
            Page(p, 1.5, 1.5, 8, 10, kPaper);
            Page(p, 6.5, 4.5, 8, 10, kPaper);
        };
    case ID_EDIT_PASTE:
        return [](QPainter& p) {
            p.setBrush(QColor(190, 140, 90));
            p.drawRect(QRectF(2.5, 2.5, 10, 12));
            p.setBrush(kGrey);
            p.drawRect(QRectF(5.5, 1.5, 4, 2));
            Page(p, 7.5, 6.5, 7, 8, kPaper);
        };
    case ID_FILE_PRINT_CARDS:
        return [](QPainter& p) {
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(kGrey);
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            // Painted after the printer's body, so the card seems to come out of it.
            Card(p, 4.5, 10.5, 7, 4);
        };
    case ID_CREATE_RESPONSIBILITY:
        return [](QPainter& p) {
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 11, 11));
            p.save();
            p.setPen(QPen(kBlue, 1.2));
            for (qreal y = 5; y < 12; y += 3)
                p.drawLine(QPointF(3.5, y), QPointF(10.5, y));
            p.restore();
            Plus(p, 12.5, 12.5);
        };
    case ID_CREATE_CLASS:
        return [](QPainter& p) {
            Card(p, 1.5, 2.5, 12, 9);
            Plus(p, 12.5, 12.5);
        };
    case ID_CREATE_SUBSYSTEM:
        return [](QPainter& p) {
            Folder(p, 1.5, 2.5, 12, 9);
            Plus(p, 12.5, 12.5);
        };
    case ID_CREATE_HIERARCHY_GRAPH:
        return [](QPainter& p) {
            // The connectors go first so that the top box covers the end at y 5. The lower ends
            // stop at 10 and meet the boxes at 10.5 through the pen's square cap.
            p.drawLine(QPointF(8, 5), QPointF(8, 8));
            p.drawLine(QPointF(3.5, 8), QPointF(12.5, 8));
            p.drawLine(QPointF(3.5, 8), QPointF(3.5, 10));
            p.drawLine(QPointF(12.5, 8), QPointF(12.5, 10));
            p.setBrush(kCard);
            p.drawRect(QRectF(5.5, 1.5, 5, 4));
            p.drawRect(QRectF(1.5, 10.5, 4, 4));
            p.drawRect(QRectF(10.5, 10.5, 4, 4));
        };
    case ID_ZOOM_UP:
        return [](QPainter& p) { Magnifier(p, 1); };
    case ID_ZOOM_DOWN:
        return [](QPainter& p) { Magnifier(p, -1); };
    case ID_ZOOM_TO_WINDOW:
        return [](QPainter& p) {
            p.save();
            p.setPen(QPen(kGrey, 1.0, Qt::DashLine));
            p.drawRect(QRectF(0.5, 0.5, 15, 15));
            p.restore();
            Magnifier(p, 0);
        };
    case ID_APP_ABOUT:
        return [](QPainter& p) {
            p.setBrush(kBlue);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setPen(QPen(kPaper, 2.0));
            p.drawLine(QPointF(8, 7), QPointF(8, 12));
            p.drawPoint(QPointF(8, 4.5));
        };
    case ID_CONTEXT_HELP:
        return [](QPainter& p) {
            QPolygonF arrow({QPointF(1.5, 1.5), QPointF(1.5, 12), QPointF(4, 9.5), QPointF(6, 13.5),
                             QPointF(7.5, 12.5), QPointF(5.5, 8.5), QPointF(9, 8.5)});
            p.setBrush(kPaper);
            p.drawPolygon(arrow);
            p.setPen(QPen(kBlue, 1.6));
            p.setBrush(Qt::NoBrush);
            // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock.
            // Starting at the left and turning 270 degrees clockwise, the hook ends at (12, 6.5),
            // where the stem begins.
            p.drawArc(QRectF(9.5, 1.5, 5, 5), 180 * 16, -270 * 16);
            p.drawLine(QPointF(12, 6.5), QPointF(12, 9));
            p.drawPoint(QPointF(12, 12));
        };
    default:
        return {};
    }
}

}  // namespace

// A command without a drawing gets a null icon.
QIcon ToolbarIcon(unsigned commandId)
{
    Draw d = Drawing(commandId);
    return d ? MakeIcon(d) : QIcon();
}

namespace {
// Two class cards, the front one lined like a card's front.
void DrawAppIcon(QPainter& p)
{
    // Card() outlines with the pen it finds, so this thinner pen serves both cards.
    p.setPen(QPen(kInk, 0.6));
    p.setBrush(QColor(200, 220, 250));
    p.drawRoundedRect(QRectF(4.5, 1.0, 10.5, 8.0), 0.8, 0.8);
    Card(p, 1.0, 6.0, 11.5, 9.0);
}
}  // namespace

// Bypasses the engine and its cache, so each call paints a new pixmap.
QPixmap AppIconPixmap(int size) { return Render(size, DrawAppIcon); }

QIcon AppIcon()
{
    // Built on the first call, not at program start. Copies of a QIcon share their engine, so its
    // cached sizes serve every user of the icon.
    static const QIcon icon = MakeIcon(DrawAppIcon);
    return icon;
}
