// Printing's side of the platform: lines on paper survive a shrunken
// preview, and pages go onto a paged device one after another.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include "platform/dc.h"
#include "platform/print_support.h"

namespace {

bool RowInked(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 200)
            return true;
    return false;
}

class PaperLines : public testing::TestWithParam<int> {};

TEST_P(PaperLines, StayVisibleWhenThePageIsShownSmall)
{
    // A page of 1200 dots per inch recorded as the preview records it, then
    // shown at a twentieth of its size.
    QPicture picture;
    {
        QPainter painter(&picture);
        CPainterDC dc(&painter, &picture, true);
        dc.SelectObject(CPen{GetParam(), 0, RGB(0, 0, 0)});
        dc.MoveTo(0, 600);
        dc.LineTo(9600, 600);   // across
        dc.MoveTo(4800, 0);
        dc.LineTo(4800, 1200);  // down
        dc.MoveTo(0, 0);
        dc.LineTo(1600, 1200);  // slanting, as a graph's line to a subclass
    }
    QImage shown(480, 80, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        painter.scale(0.05, 0.05);
        painter.drawPicture(0, 0, picture);
    }
    bool across = false;
    for (int y = 28; y <= 32; ++y)
        across = across || RowInked(shown, y);
    EXPECT_TRUE(across);
    bool down = false;
    for (int y = 0; y < 60; ++y)
        down = down || qGray(shown.pixel(239, y)) < 200 || qGray(shown.pixel(240, y)) < 200 ||
               qGray(shown.pixel(241, y)) < 200;
    EXPECT_TRUE(down);
    // Shown at (0, 0) to (80, 60): inked near every point along the way.
    int slantInked = 0;
    for (int step = 1; step < 10; ++step) {
        const int x = 8 * step, y = 6 * step;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                near = near || qGray(shown.pixel(x + dx, y + dy)) < 200;
        slantInked += near ? 1 : 0;
    }
    EXPECT_EQ(slantInked, 9);
}

// Solid, and dotted as the cards' "Use dotted lines" draws them.
INSTANTIATE_TEST_SUITE_P(Pens, PaperLines, testing::Values(PS_SOLID, PS_DOT));

class CCountingClient : public CPrintClient {
public:
    int CountPages(CDC& info) override
    {
        seenWidth = info.GetDeviceCaps(HORZRES);
        seenDpi = info.GetDeviceCaps(LOGPIXELSX);
        return 3;
    }
    void PrintPage(CDC& dc, int page) override
    {
        printed.push_back(page);
        EXPECT_TRUE(dc.IsPrinting());
    }
    int seenWidth = 0, seenDpi = 0;
    std::vector<int> printed;
};

TEST(PrintPages, CountOnTheDevicesPrintableAreaThenPrintTheRange)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    CCountingClient client;
    EXPECT_EQ(CountPagesOn(writer, client), 3);
    EXPECT_EQ(client.seenWidth, 9600);   // 8 inches
    EXPECT_EQ(client.seenDpi, 1200);
    EXPECT_TRUE(PrintPages(writer, client, 2, 3));
    EXPECT_EQ(client.printed, (std::vector<int>{2, 3}));
}

}  // namespace
