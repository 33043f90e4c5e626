#pragma once
// The pictures of the owner-drawn lists, composed once per colour scheme
// over the window and highlight colours, so that drawing a line's picture
// is one plain copy of a cell. The main frame owns one of each for the
// whole run and calls Rebuild when the system colours change.

#include <cstdint>

#include <QImage>

#include "platform/color.h"
#include "platform/dc.h"

// Composes a two-row strip: a pixel is transparent where the upper row is
// key1 and the lower row is key2 at the same place; every other pixel is
// the upper row's. The answer is W x 2H: the upper row over `highlight`
// (selected lines), the lower row over `window`.
QImage ComposeStrip(const QImage& source, COLORREF key1, COLORREF key2, COLORREF highlight, COLORREF window);

class CPictureStrip {
public:
    CPictureStrip(unsigned bitmapId, int cellWidth, COLORREF key1, COLORREF key2);
    virtual ~CPictureStrip() = default;

    // Re-reads the four system colours and composes the strip again.
    void Rebuild();
    // Same with explicit colours (tests, and a colour scheme of one's own).
    void Rebuild(COLORREF window, COLORREF highlight, COLORREF windowText, COLORREF highlightText);

    // The composed strip, W x 2H; row 0 over the highlight colour, kept
    // ready for block copies.
    const QImage& GetComposed() const { return m_composed.Image(); }
    const CBitmap& GetBitmap() const { return m_composed; }
    // Copies one cell at (x, y): source x = cell * width, y = 0 when selected, H otherwise.
    void DrawCell(CDC& dc, int x, int y, int cell, bool selected) const;
    // The picture of one cell over the line's background.
    QImage Cell(int cell, bool selected) const;

    COLORREF m_colorWindow = 0;
    COLORREF m_colorHighlight = 0;
    COLORREF m_colorWindowText = 0;
    COLORREF m_colorHighlightText = 0;
    COLORREF m_keyColour1;
    COLORREF m_keyColour2;
    uint16_t m_bitmapId;
    uint16_t m_imageHeight = 0;
    uint16_t m_imageWidth;

private:
    QImage m_source;
    CBitmap m_composed;
};

// Bitmap 999 (browser tree: folders, class page, graph), cells of 17 x 15.
class CListBoxExResources : public CPictureStrip {
public:
    enum : int { closedFolder = 0, openFolder = 1, closedRedFolder = 2, openRedFolder = 3, classPage = 4, graphTree = 5 };
    CListBoxExResources();
};

// Bitmap 119 (the TrueType mark), one cell of 16 x 14.
class CFontComboResources : public CPictureStrip {
public:
    CFontComboResources();
};
