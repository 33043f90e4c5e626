#include "resources/list_pictures.h"

#include <QColor>

// Pixel art drawn pixel by pixel, so the pictures are exact at their small
// size and the key colours stay pure.
namespace {

const QColor kBlueKey(0, 0, 255);
const QColor kMagentaKey(255, 0, 255);

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);
const QColor kLightGray(192, 192, 192);
const QColor kYellow(255, 255, 0);
const QColor kDarkYellow(128, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kCyan(0, 255, 255);

class CCellPainter {
public:
    CCellPainter(QImage& image, int ox, int oy, int w, int h) : m_image(image), m_ox(ox), m_oy(oy), m_w(w), m_h(h) {}

    void Px(int x, int y, const QColor& c)
    {
        if (x >= 0 && y >= 0 && x < m_w && y < m_h)
            m_image.setPixelColor(m_ox + x, m_oy + y, c);
    }
    void HLine(int x0, int x1, int y, const QColor& c)
    {
        for (int x = x0; x <= x1; ++x)
            Px(x, y, c);
    }
    void VLine(int x, int y0, int y1, const QColor& c)
    {
        for (int y = y0; y <= y1; ++y)
            Px(x, y, c);
    }
    void Fill(int x0, int y0, int x1, int y1, const QColor& c)
    {
        for (int y = y0; y <= y1; ++y)
            HLine(x0, x1, y, c);
    }
    // Outline (inclusive corners) with an optional fill inside.
    void Box(int x0, int y0, int x1, int y1, const QColor& outline, const QColor* fill = nullptr)
    {
        if (fill)
            Fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, *fill);
        HLine(x0, x1, y0, outline);
        HLine(x0, x1, y1, outline);
        VLine(x0, y0, y1, outline);
        VLine(x1, y0, y1, outline);
    }

private:
    QImage& m_image;
    int m_ox, m_oy, m_w, m_h;
};

void ClosedFolder(CCellPainter& p, const QColor& face, const QColor& shade)
{
    // Tab, then the body below it, with a light top edge and a shaded base.
    p.Box(1, 2, 7, 4, kBlack, &face);
    p.Box(1, 4, 15, 13, kBlack, &face);
    p.HLine(2, 14, 5, kWhite);
    p.VLine(2, 5, 12, kWhite);
    p.HLine(2, 14, 12, shade);
    p.VLine(14, 6, 12, shade);
}

void OpenFolder(CCellPainter& p, const QColor& face, const QColor& shade)
{
    // The back of the folder, in its shaded colour ...
    p.Box(1, 2, 7, 4, kBlack, &shade);
    p.Box(1, 4, 14, 13, kBlack, &shade);
    p.HLine(3, 12, 5, kWhite);
    // ... and the front flap folded down towards the viewer.
    for (int y = 7; y <= 13; ++y) {
        const int left = 1 + (13 - y) / 2 + (y == 7 ? 1 : 0);
        const int right = 15 - (y - 7) / 2 + (y == 7 ? 1 : 0);
        p.HLine(left, right, y, face);
        p.Px(left, y, kBlack);
        p.Px(right, y, kBlack);
    }
    p.HLine(5, 16, 7, kBlack);
    p.HLine(1, 12, 13, kBlack);
    p.HLine(5, 13, 8, kWhite);
}

void ClassPage(CCellPainter& p)
{
    // A sheet with its top right corner folded, and lines of writing.
    const QColor white = kWhite;
    p.Fill(4, 2, 12, 13, white);
    p.HLine(3, 10, 1, kBlack);
    p.VLine(3, 1, 14, kBlack);
    p.HLine(3, 13, 14, kBlack);
    p.VLine(13, 5, 14, kBlack);
    for (int i = 0; i < 4; ++i) {
        p.Px(10 + i, 1 + i, kBlack);   // the fold's diagonal
        p.Px(10, 1 + i, kBlack);       // the fold's back edge
        p.Px(10 + i, 4, kBlack);
    }
    p.Fill(11, 1, 13, 3, kBlueKey);  // outside the sheet again (upper row's key)
    p.Px(11, 2, kBlack);
    p.Px(12, 3, kBlack);
    p.Px(11, 3, kLightGray);
    for (int y : {4, 6, 8, 10, 12})
        p.HLine(5, y == 4 ? 8 : 11, y, kNavy);
    p.Px(10, 4, kBlack);
}

void GraphTree(CCellPainter& p)
{
    // A root box linked to two boxes below it.
    const QColor fill = kCyan;
    p.Box(6, 1, 10, 4, kTeal, &fill);
    p.Box(1, 10, 5, 13, kTeal, &fill);
    p.Box(11, 10, 15, 13, kTeal, &fill);
    p.VLine(8, 5, 7, kBlack);
    p.HLine(3, 13, 7, kBlack);
    p.VLine(3, 8, 9, kBlack);
    p.VLine(13, 8, 9, kBlack);
}

void TrueTypeMark(CCellPainter& p)
{
    // Two overlapping T's: a gray one behind, a black one in front.
    p.HLine(1, 8, 1, kGray);
    p.HLine(1, 8, 2, kGray);
    p.VLine(4, 3, 9, kGray);
    p.VLine(5, 3, 9, kGray);
    p.HLine(6, 14, 4, kBlack);
    p.HLine(6, 14, 5, kBlack);
    p.VLine(9, 6, 13, kBlack);
    p.VLine(10, 6, 13, kBlack);
    p.HLine(8, 11, 13, kBlack);
}

using DrawFn = void (*)(CCellPainter&);

QImage MakeStrip(int cellWidth, int rowHeight, const std::vector<DrawFn>& cells, int width)
{
    QImage image(width, 2 * rowHeight, QImage::Format_RGB32);
    for (int row = 0; row < 2; ++row) {
        const QColor& key = row == 0 ? kBlueKey : kMagentaKey;
        for (int y = 0; y < rowHeight; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelColor(x, row * rowHeight + y, key);
        for (size_t i = 0; i < cells.size(); ++i) {
            CCellPainter p(image, static_cast<int>(i) * cellWidth, row * rowHeight, cellWidth, rowHeight);
            cells[i](p);
        }
        if (row == 1) {
            // Drawing may put the upper row's key inside a cell to cut a
            // shape; below, the same place is background too.
            for (int y = 0; y < rowHeight; ++y)
                for (int x = 0; x < width; ++x)
                    if (image.pixelColor(x, rowHeight + y) == kBlueKey)
                        image.setPixelColor(x, rowHeight + y, kMagentaKey);
        }
    }
    return image;
}

}  // namespace

QImage LoadListPictures(unsigned bitmapId)
{
    switch (bitmapId) {
    case IDB_LISTBOX_PICTURES:
        return MakeStrip(17, 15,
                         {[](CCellPainter& p) { ClosedFolder(p, kYellow, kDarkYellow); },
                          [](CCellPainter& p) { OpenFolder(p, kYellow, kDarkYellow); },
                          [](CCellPainter& p) { ClosedFolder(p, kRed, kDarkRed); },
                          [](CCellPainter& p) { OpenFolder(p, kRed, kDarkRed); },
                          ClassPage, GraphTree},
                         102);
    case IDB_TRUETYPE_MARK:
        return MakeStrip(16, 14, {TrueTypeMark}, 16);
    default:
        return {};
    }
}
