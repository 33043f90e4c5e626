// The pictures of the lists: their sizes, and the two-key transparency rule
// of the composed strips.
#include <gtest/gtest.h>

#include "resources/list_pictures.h"
#include "views/browser/list_resources.h"

namespace {

// ComposeStrip gets these two as its keys, and the cell tests compare strip pixels with them, so
// they must equal the background colours drawn in the stored strips: kBlue in the upper row,
// kMagenta in the lower one.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The two backgrounds differ from each other and from both keys, so one pixel of a result tells
// which background was put in, or that a key was left standing.
constexpr COLORREF kHighlight = RGB(10, 20, 200);
constexpr COLORREF kWindow = RGB(250, 250, 240);

// Reads a pixel as a COLORREF, so that pictures can be compared directly with the RGB constants.
COLORREF At(const QImage& image, int x, int y)
{
    return FromQColor(image.pixelColor(x, y));
}

TEST(ListPictures, TransparentOnlyWhereBothRowsShowTheirKeys)
{
    // One row of four pixels: both keys, blue alone, magenta alone below
    // an ordinary colour, and an ordinary colour on both rows.
    QImage source(4, 2, QImage::Format_RGB32);
    // Column 1 is the telling one: its upper pixel is the blue key, but the pixel below is green,
    // so the blue counts as part of the picture and has to come out as blue.
    const COLORREF upper[4] = {kBlue, kBlue, RGB(200, 0, 0), RGB(0, 128, 0)};
    const COLORREF lower[4] = {kMagenta, RGB(0, 128, 0), kMagenta, RGB(0, 128, 0)};
    for (int x = 0; x < 4; ++x) {
        source.setPixelColor(x, 0, ToQColor(upper[x]));
        source.setPixelColor(x, 1, ToQColor(lower[x]));
    }
    // The highlight colour is passed before the window colour. The result keeps the source's size,
    // with the upper row on the highlight and the lower row on the window colour.
    const QImage out = ComposeStrip(source, kBlue, kMagenta, kHighlight, kWindow);
    ASSERT_EQ(out.size(), QSize(4, 2));
    EXPECT_EQ(At(out, 0, 0), kHighlight);  // transparent: the backgrounds
    EXPECT_EQ(At(out, 0, 1), kWindow);
    for (int x = 1; x < 4; ++x) {          // everything else: the upper row's pixel
        EXPECT_EQ(At(out, x, 0), upper[x]) << x;
        EXPECT_EQ(At(out, x, 1), upper[x]) << x;
    }
}

TEST(ListPictures, StripsHaveTheSizesOfTheirCells)
{
    const QImage browser = LoadListPictures(IDB_LISTBOX_PICTURES);
    // Six cells of 17 make 102 across, and two rows of 15 make 30 down. The mark is one cell of 16
    // with two rows of 14.
    EXPECT_EQ(browser.size(), QSize(102, 30));
    const QImage mark = LoadListPictures(IDB_TRUETYPE_MARK);
    EXPECT_EQ(mark.size(), QSize(16, 28));
    // An unknown id yields a null image, which a caller can test for.
    EXPECT_TRUE(LoadListPictures(12345).isNull());

    const CListBoxExResources list;
    EXPECT_EQ(list.m_imageWidth, 17);
    EXPECT_EQ(list.m_imageHeight, 15);
    EXPECT_EQ(list.m_bitmapId, 999);
    const CFontComboResources combo;
    EXPECT_EQ(combo.m_imageWidth, 16);
    EXPECT_EQ(combo.m_imageHeight, 14);
}

TEST(ListPictures, EveryCellIsAPictureOnItsKeys)
{
    // Each cell draws something, and outside the background both rows show
    // the same picture, as the transparency rule needs.
    const QImage strip = LoadListPictures(IDB_LISTBOX_PICTURES);
    for (int cell = 0; cell < 6; ++cell) {
        int drawn = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 17; ++x) {
                const COLORREF up = At(strip, cell * 17 + x, y);
                // The same pixel of the same cell in the lower row lies one cell height, 15,
                // further down.
                const COLORREF down = At(strip, cell * 17 + x, y + 15);
                if (!(up == kBlue && down == kMagenta)) {
                    ++drawn;
                    EXPECT_EQ(up, down) << "cell " << cell << " at " << x << "," << y;
                }
            }
        // A cell has 17 * 15 = 255 pixels. The floor of 30 fails a blank or nearly blank cell,
        // which the comparison above would let pass.
        EXPECT_GT(drawn, 30) << "cell " << cell;
    }
}

TEST(ListPictures, ComposedCellsShowNoKeyFringeAndFollowColourChanges)
{
    CListBoxExResources list;
    // Rebuild takes the window colour first and the highlight second, the reverse of ComposeStrip.
    list.Rebuild(kWindow, kHighlight, RGB(0, 0, 0), RGB(255, 255, 255));
    for (bool selected : {true, false}) {
        const QImage page = list.Cell(CListBoxExResources::classPage, selected);
        ASSERT_EQ(page.size(), QSize(17, 15));
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 17; ++x) {
                const COLORREF c = At(page, x, y);
                EXPECT_NE(c, kBlue);
                EXPECT_NE(c, kMagenta);
            }
        // The corner of this cell is background, so it shows which of the two rows was cut out.
        EXPECT_EQ(At(page, 0, 0), selected ? kHighlight : kWindow);
    }
    const COLORREF newWindow = RGB(30, 30, 30);
    // A second Rebuild on the same object must replace the cells composed with the first colours.
    list.Rebuild(newWindow, RGB(200, 100, 0), RGB(255, 255, 255), RGB(0, 0, 0));
    EXPECT_EQ(list.m_colorWindow, newWindow);
    EXPECT_EQ(At(list.Cell(0, false), 0, 0), newWindow);
    EXPECT_EQ(At(list.Cell(0, true), 0, 0), RGB(200, 100, 0));
}

}  // namespace
