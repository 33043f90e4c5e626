/*
 * Composes two-row picture strips for list lines, so that painting only copies a finished cell.
 * The constructor loads the source picture once and keeps it in m_source. Each Rebuild starts
 * again from that source, because a composed strip no longer tells which pixels were transparent.
 * DrawCell and Cell read only the composed strip.
 */
#include "views/browser/list_resources.h"

#include "platform/system_info.h"
#include "resources/list_pictures.h"

QImage ComposeStrip(const QImage& source, COLORREF key1, COLORREF key2, COLORREF highlight, COLORREF window)
{
    const int w = source.width();
    const int h = source.height() / 2;
    QImage out(w, 2 * h, QImage::Format_RGB32);
    const QRgb k1 = ToQColor(key1).rgb();
    const QRgb k2 = ToQColor(key2).rgb();
    const QRgb over[2] = {ToQColor(highlight).rgb(), ToQColor(window).rgb()};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The keys come from QColor::rgb(), whose alpha is 255, and the comparison covers all
            // 32 bits, so the source's alpha is forced to 255 too.
            const QRgb upper = source.pixel(x, y) | 0xFF000000u;
            const QRgb lower = source.pixel(x, y + h) | 0xFF000000u;
            const bool transparent = upper == k1 && lower == k2;
            // The source's lower row serves only as a mask: an opaque pixel puts the upper row's
            // colour in both output rows.
            for (int row = 0; row < 2; ++row)
                out.setPixel(x, row * h + y, transparent ? over[row] : upper);
        }
    }
    return out;
}

CPictureStrip::CPictureStrip(unsigned bitmapId, int cellWidth, COLORREF key1, COLORREF key2)
    : m_keyColour1(key1),
      m_keyColour2(key2),
      m_bitmapId(static_cast<uint16_t>(bitmapId)),
      m_imageWidth(static_cast<uint16_t>(cellWidth))
{
    m_source = LoadListPictures(bitmapId);
    m_imageHeight = static_cast<uint16_t>(m_source.height() / 2);
    Rebuild();
}

void CPictureStrip::Rebuild()
{
    Rebuild(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOWTEXT),
            GetSysColor(COLOR_HIGHLIGHTTEXT));
}

void CPictureStrip::Rebuild(COLORREF window, COLORREF highlight, COLORREF windowText, COLORREF highlightText)
{
    m_colorWindow = window;
    m_colorHighlight = highlight;
    m_colorWindowText = windowText;
    m_colorHighlightText = highlightText;
    m_composed = CBitmap(ComposeStrip(m_source, m_keyColour1, m_keyColour2, highlight, window));
}

// With cells of 17 x 15, cell 2 is copied from x = 34, at y = 0 when selected and y = 15
// otherwise.
QImage CPictureStrip::Cell(int cell, bool selected) const
{
    return m_composed.Image().copy(cell * m_imageWidth, selected ? 0 : m_imageHeight, m_imageWidth, m_imageHeight);
}

void CPictureStrip::DrawCell(CDC& dc, int x, int y, int cell, bool selected) const
{
    dc.BitBlt(x, y, m_imageWidth, m_imageHeight, m_composed, cell * m_imageWidth, selected ? 0 : m_imageHeight);
}

CListBoxExResources::CListBoxExResources()
    : CPictureStrip(IDB_LISTBOX_PICTURES, 17, RGB(0, 0, 255), RGB(255, 0, 255))
{
}

CFontComboResources::CFontComboResources() : CPictureStrip(IDB_TRUETYPE_MARK, 16, RGB(0, 0, 255), RGB(255, 0, 255))
{
}
