/*
 * Runs page setup, printing and preview on Qt printers for a client that counts and draws its own
 * pages. Each of the three jobs builds a fresh QPrinter and puts the session's choice on it with
 * SetUpPrinter; printing and preview then count pages before drawing, as the count bounds the page
 * range. Dialogs are reached through PrintUi(), and HasInstalledPrinter() decides between a
 * printer and a PDF. The interface pointer, the forced answer and the session's choice outlive a
 * job.
 */
#include "platform/print_support.h"

#include <QBuffer>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/dc.h"

namespace {

CPrintUi& RealPrintUi()
{
    static CPrintUi ui;
    return ui;
}

// Not owned: whoever sets it keeps the object alive until another pointer or nullptr replaces it.
CPrintUi* g_printUi = nullptr;
// -1 asks the system, 0 answers that no printer is installed, 1 that one is.
int g_forcedPrinter = -1;

QPageSize DefaultPaperSize()
{
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

}  // namespace

bool CPrintUi::PrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent)
{
    QPrintDialog dlg(&printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setMinMax(info.minPage, info.maxPage);
    dlg.setFromTo(info.fromPage, info.toPage);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // A first page of 0 means Qt has no range set, so that case takes the whole document. The
    // maximum keeps the range ordered: 5 to 3 becomes 5 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        info.fromPage = printer.fromPage();
        info.toPage = std::max(printer.fromPage(), printer.toPage());
    } else {
        info.fromPage = info.minPage;
        info.toPage = info.maxPage;
    }
    return true;
}

bool CPrintUi::PageSetupDialog(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

void CPrintUi::PreviewWindow(QPrinter& printer, const std::function<void(QPrinter*)>& paint, QWidget* parent)
{
    QPrintPreviewDialog dlg(&printer, parent);
    // The lambda may hold paint by reference because exec() returns only after the window closes,
    // and the connection ends with dlg.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    dlg.exec();
}

CPrintUi& PrintUi() { return g_printUi ? *g_printUi : RealPrintUi(); }

void SetPrintUi(CPrintUi* ui) { g_printUi = ui; }

bool HasInstalledPrinter()
{
    if (g_forcedPrinter >= 0)
        return g_forcedPrinter != 0;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void ForceInstalledPrinter(int installed) { g_forcedPrinter = installed < 0 ? -1 : installed != 0; }

CPrinterChoice& SessionPrinter()
{
    static CPrinterChoice choice;
    return choice;
}

void SetUpPrinter(QPrinter& printer)
{
    const CPrinterChoice& choice = SessionPrinter();
    if (HasInstalledPrinter()) {
        if (!choice.printerName.isEmpty())
            printer.setPrinterName(choice.printerName);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(DefaultPaperSize());
    }
    // Set last, so that a layout kept from page setup replaces the default paper size chosen
    // above.
    if (choice.layoutSet)
        printer.setPageLayout(choice.layout);
}

void DoPrintSetup(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    if (!PrintUi().PageSetupDialog(printer, parent))
        return;
    CPrinterChoice& choice = SessionPrinter();
    // Without an installed printer the kept name stays as it was, while the layout below is stored
    // either way.
    if (HasInstalledPrinter())
        choice.printerName = printer.printerName();
    choice.layout = printer.pageLayout();
    choice.layoutSet = true;
}

int CountPagesOn(QPagedPaintDevice& device, CPrintClient& client)
{
    // The count depends on this resolution and page size, so it holds only for the device as it is
    // now; after a change of printer or layout it must be taken again.
    CRecordingDC info(device.logicalDpiX(), device.logicalDpiY(), CSize(device.width(), device.height()), true);
    return client.CountPages(info);
}

bool PrintPages(QPagedPaintDevice& device, CPrintClient& client, int from, int to)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = from; page <= to; ++page) {
        // begin() has already opened the first page, so a call for it would leave a blank sheet.
        // For pages 3 to 5, newPage() runs before 4 and 5 only.
        if (page > from)
            device.newPage();
        // Each page gets its own context on the shared painter, destroyed at the end of the pass,
        // before the next newPage().
        CPainterDC dc(&painter, &device, true);
        client.PrintPage(dc, page);
    }
    painter.end();
    return true;
}

namespace {

// Pages from..to (kept within what there is) of a PDF document laid out as
// `printer` is, drawn whole before the file is touched, so a file that
// cannot be written is reported by the writer instead of leaving nothing,
// or half a document, without a word.
int PrintToPdfFile(CPrintClient& client, const QPrinter& printer, const QString& path, int from, int to,
                   const PdfSaver& savePdf)
{
    // Calling an empty std::function throws, so a missing saver ends the job before any drawing.
    if (!savePdf)
        return 0;
    QByteArray bytes;
    int pages = 0;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Resolution and layout are copied before counting, since the client counts from the
        // writer's own measures.
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        const int count = CountPagesOn(writer, client);
        if (count <= 0)
            return 0;
        // The lower end is clamped first because it bounds the upper one. With 5 pages, 0 to 9
        // becomes 1 to 5 and 7 to 9 becomes 5 to 5. The check above keeps count at 1 or more,
        // which std::clamp needs for ordered bounds.
        from = std::clamp(from, 1, count);
        to = std::clamp(to, from, count);
        if (!PrintPages(writer, client, from, to))
            return 0;
        pages = to - from + 1;
    }
    // The writer and buffer are gone by now, so bytes holds the finished document. Pages count as
    // printed only if the saver succeeds.
    return savePdf(path, bytes) ? pages : 0;
}

}  // namespace

int DoPrint(CPrintClient& client, QWidget* parent, const std::function<QString()>& choosePdf,
            const PdfSaver& savePdf)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    // Counted before any dialog, to give the print dialog its limits and to end an empty job
    // without asking the user anything.
    int pages = CountPagesOn(printer, client);
    if (pages <= 0)
        return 0;
    if (!HasInstalledPrinter()) {
        const QString path = choosePdf ? choosePdf() : QString();
        if (path.isEmpty() || !savePdf)
            return 0;
        return PrintToPdfFile(client, printer, path, 1, pages, savePdf);
    }
    CPrintInfo info;
    info.maxPage = pages;
    info.toPage = pages;
    if (!PrintUi().PrintDialog(printer, info, parent))
        return 0;
    // The chosen printer may have another page: count again and keep the
    // chosen range within it.
    pages = CountPagesOn(printer, client);
    if (pages <= 0)
        return 0;
    info.maxPage = pages;
    // If 3 to 12 was chosen and the new count is 8, pages 3 to 8 are printed; with a count of 2 it
    // is page 2 alone.
    info.fromPage = std::clamp(info.fromPage, 1, pages);
    info.toPage = std::clamp(info.toPage, info.fromPage, pages);
    return PrintPages(printer, client, info.fromPage, info.toPage) ? info.toPage - info.fromPage + 1 : 0;
}

int DoPrintPreview(CPrintClient& client, QWidget* parent, const PdfSaver& savePdf)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    const int pages = CountPagesOn(printer, client);
    if (pages <= 0)
        return 0;
    // The callback refers to the caller's client and savePdf, so an implementation of
    // PreviewWindow must not keep it past its return.
    PrintUi().PreviewWindow(
        printer,
        [&client, &savePdf](QPrinter* p) {
            // The window's print button comes here too, with the range its
            // print dialog chose.
            const int count = CountPagesOn(*p, client);
            int from = 1, to = count;
            if (p->printRange() == QPrinter::PageRange && p->fromPage() > 0) {
                // Taking the minimum keeps from at or below count even when count is 0, so the
                // clamp on the next line has ordered bounds before the empty case returns.
                from = std::min(p->fromPage(), count);
                to = std::clamp(p->toPage(), from, count);
            }
            if (count <= 0)
                return;
            // Printing to a file (no printer installed): written as Print
            // writes it, whole or not at all, and the reason told.
            if (p->outputFormat() == QPrinter::PdfFormat && !p->outputFileName().isEmpty() &&
                p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Pdf) {
                // The engine test matters because a PDF printer also comes here while the window
                // collects pages to show; its engine is then not the PDF one, and the pages go to
                // PrintPages instead.
                PrintToPdfFile(client, *p, p->outputFileName(), from, to, savePdf);
                return;
            }
            PrintPages(*p, client, from, to);
        },
        parent);
    return pages;
}
