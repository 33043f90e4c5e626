#pragma once
// The print loop: Qt's print dialog, page setup dialog and preview window
// in the places of the classic framework's. A job is a CPrintClient that
// counts its pages on an information device context of the printer and
// draws one page at a time on the page's device context.
//
// The printer chosen in Print Setup (its name and page layout) is kept for
// the session and used by every later job. On a machine with no printer
// installed, printing writes a PDF file the user names, and the preview
// shows pages of the system's default paper size.
//
// Everything modal goes through CPrintUi; a test installs its own with
// SetPrintUi, so no test shows a dialog or waits on one.

#include <QPageLayout>
#include <QString>
#include <functional>

class CDC;
class QPrinter;
class QPagedPaintDevice;
class QWidget;

// The page range of a job, as the print dialog offers and answers it.
struct CPrintInfo {
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    bool preview = false;
};

class CPrintClient {
public:
    virtual ~CPrintClient() = default;
    // The number of pages on a device like `info` (its resolution and
    // printable size; nothing is drawn on it). 0: nothing to print.
    virtual int CountPages(CDC& info) = 0;
    // Draws page `page` (from 1) on a fresh device context of the page.
    virtual void PrintPage(CDC& dc, int page) = 0;
};

class CPrintUi {
public:
    virtual ~CPrintUi() = default;
    // The print dialog on `printer`: answers false on Cancel; on OK the
    // printer is the one chosen and info's from/to the pages chosen.
    virtual bool PrintDialog(QPrinter& printer, CPrintInfo& info, QWidget* parent);
    // The page setup dialog: false on Cancel.
    virtual bool PageSetupDialog(QPrinter& printer, QWidget* parent);
    // The preview window; `paint` draws every page onto the printer it is
    // given. The window's own print button prints through the same call.
    virtual void PreviewWindow(QPrinter& printer, const std::function<void(QPrinter*)>& paint, QWidget* parent);
};

// The interface in use: the one set last, else the real dialogs. nullptr
// puts the real dialogs back.
CPrintUi& PrintUi();
void SetPrintUi(CPrintUi* ui);

// Whether the system has a printer to print on; false makes printing write
// a PDF file. Tests may force the answer; -1 asks the system again.
bool HasInstalledPrinter();
void ForceInstalledPrinter(int installed);

// The session's printer: its name (empty: the default) and page layout.
struct CPrinterChoice {
    QString printerName;
    bool layoutSet = false;
    QPageLayout layout;
};
CPrinterChoice& SessionPrinter();
// A printer set up as the session's choice says; with no printer installed
// a PDF printer on the system's default paper size.
void SetUpPrinter(QPrinter& printer);

// Print Setup (ID_FILE_PRINT_SETUP): the page setup dialog; OK keeps the choice.
void DoPrintSetup(QWidget* parent);

// Print: the range is counted on the default printer, the print dialog
// runs, the pages are counted again on the chosen printer and the chosen
// range is kept within them. With no printer installed `choosePdf` names
// the file instead (empty: cancelled), every page is drawn into a PDF
// document in memory and `savePdf` writes it to that file, answering false
// (having told the user why) when it cannot. Answers the number of pages
// printed.
using PdfSaver = std::function<bool(const QString& path, const QByteArray& pdf)>;
int DoPrint(CPrintClient& client, QWidget* parent, const std::function<QString()>& choosePdf,
            const PdfSaver& savePdf);
// Preview of every page in the preview window. Answers the page count
// (0: nothing was shown). The window's print button, with no printer
// installed, writes its file through `savePdf` as Print does.
int DoPrintPreview(CPrintClient& client, QWidget* parent, const PdfSaver& savePdf);

// Draws pages from..to onto a paged device (printer, PDF writer) through
// one painter; answers false when the device cannot be painted on.
bool PrintPages(QPagedPaintDevice& device, CPrintClient& client, int from, int to);
// The information device context's counting on `device`: resolution and
// printable size.
int CountPagesOn(QPagedPaintDevice& device, CPrintClient& client);
