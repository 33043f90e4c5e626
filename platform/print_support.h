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
class QPrintDialog;
class QPrintPreviewDialog;
class QPagedPaintDevice;
class QWidget;

// The page range of a job, as the print dialog offers and answers it.
struct CPrintInfo {
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    bool preview = false;
    // Where the dialog's printing to a file starts: a folder and file name.
    QString pdfPath;
};

class CPrintClient {
public:
    virtual ~CPrintClient() = default;
    // The number of pages on a device like `info` (its resolution and
    // printable size; nothing is drawn on it). 0: nothing to print.
    virtual int CountPages(CDC& info) = 0;
    // Draws page `page` (from 1) on a fresh device context of the page.
    virtual void PrintPage(CDC& dc, int page) = 0;
    // The name of what is printed: the printer's job name and the title of
    // a PDF file. Empty: none.
    virtual QString Title() const { return {}; }
    // Where a PDF file of the pages is first offered: folder and name.
    virtual QString PdfPath() const { return {}; }
    // What the user should know about the pages last counted before they
    // print them (what will not be printed); empty when nothing.
    virtual QString Notice() const { return {}; }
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
    // given. The window's own print button calls `print` with the window,
    // which prints as Print does over it and answers whether it printed
    // (the window then closes). A non-empty `notice` is shown under the
    // pages.
    virtual void PreviewWindow(QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                               const std::function<bool(QWidget*)>& print, const QString& notice, QWidget* parent);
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

// Print: the range is counted on the default printer; when the client has
// a notice then, `confirm` is asked with it and false ends the job. The
// print dialog runs (its printing to a file offered at the client's
// PdfPath), the pages are counted again on the chosen printer and the
// chosen range is kept within them. With no printer installed `choosePdf`
// names the file instead, starting from the client's PdfPath (empty:
// cancelled), every page is drawn into a PDF document in memory and
// `savePdf` writes it to that file, answering false (having told the user
// why) when it cannot. Answers the number of pages printed.
using PdfChooser = std::function<QString(const QString& suggested)>;
using PdfSaver = std::function<bool(const QString& path, const QByteArray& pdf)>;
int DoPrint(CPrintClient& client, QWidget* parent, const PdfChooser& choosePdf, const PdfSaver& savePdf,
            const std::function<bool(const QString& notice)>& confirm = {});
// Preview of every page in the preview window, with the client's notice.
// Answers the page count (0: nothing was shown). The window's print button
// prints as Print does, on the printer the preview shows (its page setup
// kept): the same print dialog, or with no printer installed the same
// chooser and writer.
int DoPrintPreview(CPrintClient& client, QWidget* parent, const PdfChooser& choosePdf, const PdfSaver& savePdf);

// Apart for tests, the two changes made to Qt's own windows: the preview's
// print button calls `print` instead of Qt's print dialog (and closes the
// window when it answers true), and the print dialog's printing to a file
// starts at `path`. Each answers whether it found what it changes.
bool TakeOverPreviewPrintButton(QPrintPreviewDialog& dialog, const std::function<bool(QWidget*)>& print);
bool PresetPrintToFile(QPrintDialog& dialog, const QString& path);

// Draws pages from..to onto a paged device (printer, PDF writer) through
// one painter; answers false when the device cannot be painted on.
bool PrintPages(QPagedPaintDevice& device, CPrintClient& client, int from, int to);
// The information device context's counting on `device`: resolution and
// printable size.
int CountPagesOn(QPagedPaintDevice& device, CPrintClient& client);
