// Printing's side of the platform: lines on paper are a hairline at least
// with dots a reader can see, the preview shows them as the page has them,
// and pages go onto a paged device one after another.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QPrinter>
#include <algorithm>

#include "platform/dc.h"
#include "platform/print_support.h"

namespace {

// Ink along row y of the image from x0 to x1: the lengths of the inked
// and blank runs, starting with the first inked one.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1, int threshold = 200)
{
    std::vector<int> runs;
    bool inked = false;
    for (int x = x0; x < x1; ++x) {
        const bool here = qGray(image.pixel(x, y)) < threshold;
        if (runs.empty() && !here)
            continue;
        if (runs.empty() || here != inked)
            runs.push_back(0);
        inked = here;
        ++runs.back();
    }
    return runs;
}

int InkedRows(const QImage& image, int x)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return rows;
}

// A page strip of 1.5 x 0.25 inches at `dpi` with one line across it in
// pen `style`, drawn as printing draws (one logical unit a device dot).
QImage PaperStrip(int dpi, int style)
{
    QImage page(dpi * 3 / 2, dpi / 4, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    page.fill(Qt::white);
    QPainter painter(&page);
    CPainterDC dc(&painter, &page, true);
    dc.SelectObject(CPen{style, 0, RGB(0, 0, 0)});
    dc.MoveTo(0, dpi / 8);
    dc.LineTo(page.width(), dpi / 8);
    return page;
}

TEST(PaperLines, AreAHairlineAtLeastWithDotsAHundredthOfAnInch)
{
    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const QImage solid = PaperStrip(dpi, PS_SOLID);
        // A quarter point: one dot at 300 dpi, four at 1200, never fewer.
        const int hairline = std::max(1, dpi / 288);
        EXPECT_GE(InkedRows(solid, dpi / 2), hairline);
        EXPECT_LE(InkedRows(solid, dpi / 2), hairline + 2);
        EXPECT_EQ(Runs(solid, dpi / 8, 0, solid.width() - 2).size(), 1u);

        const QImage dotted = PaperStrip(dpi, PS_DOT);
        EXPECT_GE(InkedRows(dotted, 0), hairline);
        const std::vector<int> runs = Runs(dotted, dpi / 8, 0, dotted.width() - dpi / 50);
        ASSERT_GE(runs.size(), 100u);   // 150 dots and their gaps
        for (size_t i = 0; i + 1 < runs.size(); ++i)
            EXPECT_NEAR(runs[i], dpi / 100, 1) << (i % 2 ? "gap " : "dot ") << i;
    }
}

class PreviewedLines : public testing::TestWithParam<int> {};

TEST_P(PreviewedLines, ShowAsThePageHasThem)
{
    // The preview window's own drawing of a 1200 dots per inch page, shown
    // whole in a window 600 pixels wide (about 70 pixels an inch).
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(1200);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [](QPrinter* p) {
        QPainter painter(p);
        CPainterDC dc(&painter, p, true);
        dc.SelectObject(CPen{GetParam(), 0, RGB(0, 0, 0)});
        dc.MoveTo(1200, 1200);
        dc.LineTo(9000, 1200);    // across, an inch down
        dc.MoveTo(4800, 1800);
        dc.LineTo(4800, 6000);    // down
    });
    preview.resize(600, 800);
    preview.fitInView();
    preview.updatePreview();
    const QImage shown = preview.grab().toImage();
    // The page is what is white; the window around it is gray.
    QRect page;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == qRgb(255, 255, 255))
                page |= QRect(x, y, 1, 1);
    ASSERT_GT(page.width(), 500);
    const QImage onPage = shown.copy(page.adjusted(2, 2, -2, -2));
    // The line across: the row with the most ink.
    int across = -1;
    int longest = 0;
    for (int y = 0; y < onPage.height(); ++y) {
        const std::vector<int> runs = Runs(onPage, y, 0, onPage.width(), 235);
        int ink = 0;
        for (size_t i = 0; i < runs.size(); i += 2)
            ink += runs[i];
        if (ink > longest) {
            longest = ink;
            across = y;
        }
    }
    ASSERT_GE(across, 0);
    // Six and a half inches of line at about 70 pixels an inch, dotted
    // when the page has it dotted.
    const std::vector<int> runs = Runs(onPage, across, 0, onPage.width(), 235);
    EXPECT_GT(longest, GetParam() == PS_DOT ? 150 : 400);
    if (GetParam() == PS_DOT)
        EXPECT_GT(runs.size(), 40u) << "the dots run together";
    else
        EXPECT_LE(runs.size(), 2u) << "a solid line with gaps";
    // The line down, three and a half inches of it.
    int down = 0;
    for (int x = 0; x < onPage.width(); ++x) {
        int inked = 0;
        for (int y = across + 10; y < onPage.height(); ++y)
            inked += qGray(onPage.pixel(x, y)) < 235 ? 1 : 0;
        down = std::max(down, inked);
    }
    EXPECT_GT(down, GetParam() == PS_DOT ? 80 : 200);
}

// Solid, and dotted as the cards' "Use dotted lines" draws them.
INSTANTIATE_TEST_SUITE_P(Pens, PreviewedLines, testing::Values(PS_SOLID, PS_DOT));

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

TEST(QtPrintWindows, ThePreviewsPrintButtonAndTheFileToPrintIntoAreOurs)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    QWidget* askedOver = nullptr;
    ASSERT_TRUE(TakeOverPreviewPrintButton(preview, [&](QWidget* window) {
        askedOver = window;
        return true;
    }));
    QAction* print = nullptr;
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            print = a;
    ASSERT_NE(print, nullptr);
    // Were Qt's own print dialog still to come up, it is closed again
    // rather than waited for.
    bool qtDialog = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            qtDialog = true;
            modal->close();
        }
    });
    print->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(qtDialog);
    EXPECT_EQ(askedOver, &preview);
    EXPECT_EQ(preview.result(), QDialog::Accepted);

    QPrintDialog dialog(&printer);
    const QString path = QStringLiteral("/designs/Bank.pdf");
    ASSERT_TRUE(PresetPrintToFile(dialog, path));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->text(), path);
}

}  // namespace
