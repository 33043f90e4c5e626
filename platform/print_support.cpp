#include "platform/print_support.h"

#include <QAction>
#include <QBoxLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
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
    if (!info.pdfPath.isEmpty())
        PresetPrintToFile(dlg, info.pdfPath);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setMinMax(info.minPage, info.maxPage);
    dlg.setFromTo(info.fromPage, info.toPage);
    if (dlg.exec() != QDialog::Accepted)
        return false;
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

void CPrintUi::PreviewWindow(QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                             const std::function<bool(QWidget*)>& print, const QString& notice, QWidget* parent)
{
    QPrintPreviewDialog dlg(&printer, parent);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) { paint(p); });
    TakeOverPreviewPrintButton(dlg, print);
    if (!notice.isEmpty()) {
        // Under the pages, in the window itself: read before printing,
        // and never in the way as a box would be.
        if (auto* box = qobject_cast<QBoxLayout*>(dlg.layout())) {
            auto* label = new QLabel(notice, &dlg);
            label->setWordWrap(true);
            label->setTextFormat(Qt::PlainText);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setContentsMargins(8, 4, 8, 4);
            label->setObjectName(QStringLiteral("printNotice"));
            box->insertWidget(1, label);
        }
    }
    dlg.exec();
}

bool TakeOverPreviewPrintButton(QPrintPreviewDialog& dialog, const std::function<bool(QWidget*)>& print)
{
    // Qt's button would open Qt's own print dialog, which with no printer
    // offers a file in the home folder; ours prints as Print does.
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() != text)
            continue;
        QObject::disconnect(action, nullptr, &dialog, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [&dialog, print] {
            if (print && print(&dialog))
                dialog.accept();
        });
        return true;
    }
    return false;
}

bool PresetPrintToFile(QPrintDialog& dialog, const QString& path)
{
    // The dialog fills its file field once, when it is made, from the
    // working folder or the home folder.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!edit)
        return false;
    edit->setText(path);
    return true;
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
    if (!savePdf)
        return 0;
    QByteArray bytes;
    int pages = 0;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(client.Title());
        const int count = CountPagesOn(writer, client);
        if (count <= 0)
            return 0;
        from = std::clamp(from, 1, count);
        to = std::clamp(to, from, count);
        if (!PrintPages(writer, client, from, to))
            return 0;
        pages = to - from + 1;
    }
    return savePdf(path, bytes) ? pages : 0;
}

// Print on `printer` as it is set up: the print dialog, or with no printer
// installed the chooser and the PDF writer.
int PrintOn(QPrinter& printer, CPrintClient& client, QWidget* parent, const PdfChooser& choosePdf,
            const PdfSaver& savePdf)
{
    printer.setDocName(client.Title());
    int pages = CountPagesOn(printer, client);
    if (pages <= 0)
        return 0;
    if (!HasInstalledPrinter()) {
        const QString path = choosePdf ? choosePdf(client.PdfPath()) : QString();
        if (path.isEmpty() || !savePdf)
            return 0;
        return PrintToPdfFile(client, printer, path, 1, pages, savePdf);
    }
    CPrintInfo info;
    info.maxPage = pages;
    info.toPage = pages;
    info.pdfPath = client.PdfPath();
    if (!PrintUi().PrintDialog(printer, info, parent))
        return 0;
    // The chosen printer may have another page: count again and keep the
    // chosen range within it.
    pages = CountPagesOn(printer, client);
    if (pages <= 0)
        return 0;
    info.maxPage = pages;
    info.fromPage = std::clamp(info.fromPage, 1, pages);
    info.toPage = std::clamp(info.toPage, info.fromPage, pages);
    // Printing to a file: the printer would open the file itself and write
    // it page by page, over whatever it names, saying nothing when it
    // cannot. The caller's writer makes it whole, atomically, or tells why.
    if (savePdf && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrintToPdfFile(client, printer, printer.outputFileName(), info.fromPage, info.toPage, savePdf);
    return PrintPages(printer, client, info.fromPage, info.toPage) ? info.toPage - info.fromPage + 1 : 0;
}

}  // namespace

int DoPrint(CPrintClient& client, QWidget* parent, const PdfChooser& choosePdf, const PdfSaver& savePdf,
            const std::function<bool(const QString& notice)>& confirm)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    if (CountPagesOn(printer, client) <= 0)
        return 0;
    if (const QString notice = client.Notice(); confirm && !notice.isEmpty() && !confirm(notice))
        return 0;
    return PrintOn(printer, client, parent, choosePdf, savePdf);
}

int DoPrintPreview(CPrintClient& client, QWidget* parent, const PdfChooser& choosePdf, const PdfSaver& savePdf)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    printer.setDocName(client.Title());
    const int pages = CountPagesOn(printer, client);
    if (pages <= 0)
        return 0;
    const QString notice = client.Notice();
    PrintUi().PreviewWindow(
        printer,
        [&client](QPrinter* p) {
            const int count = CountPagesOn(*p, client);
            if (count > 0)
                PrintPages(*p, client, 1, count);
        },
        [&](QWidget* window) { return PrintOn(printer, client, window, choosePdf, savePdf) > 0; }, notice, parent);
    return pages;
}
