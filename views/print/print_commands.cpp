#include "views/print/print_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "model/document.h"
#include "model/file_io.h"
#include "output/print_layout.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "resources/string_table.h"
#include "views/print/print_job.h"

namespace {

struct PrintCommand {
    unsigned id;
    int mode;      // 1 cards, 0 graphs, -1 the mode as it is
    bool preview;
};

constexpr PrintCommand kPrintCommands[] = {
    {ID_FILE_PRINT_CARDS, 1, false},          {ID_FILE_PRINT_GRAPHS, 0, false},
    {ID_FILE_PRINT_PREVIEW_CARDS, 1, true},   {ID_FILE_PRINT_PREVIEW_GRAPHS, 0, true},
    {ID_FILE_PRINT, -1, false},               {ID_FILE_PRINT_PREVIEW, -1, true},
};

const PrintCommand* FindCommand(unsigned id)
{
    for (const PrintCommand& c : kPrintCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

std::function<QString(const QString&)>& PdfFileRefusal()
{
    static std::function<QString(const QString&)> refuse;
    return refuse;
}

QString ChoosePdfFile(const QString& suggested)
{
    const auto& refuse = PdfFileRefusal();
    const QString path = TavFileSave(LoadString(IDS_PDF_FILTER), QStringLiteral("pdf"), suggested,
                                     LoadString(IDS_PRINT_TO_FILE_TITLE), refuse);
    // The chooser has asked already; a scripted answer has not.
    if (const QString why = refuse && !path.isEmpty() ? refuse(path) : QString(); !why.isEmpty()) {
        TavMessageBox(why, MB_OK, MB_ICONEXCLAMATION);
        return {};
    }
    return path;
}

// Before anything is printed, so the user can make room first.
bool PrintDespiteCuts(const QString& notice)
{
    return TavMessageBox(notice + QStringLiteral("\n\nPrint anyway?"), MB_OKCANCEL, MB_ICONEXCLAMATION) == IDOK;
}

// As the other writers do: whole or not at all, and the reason told.
bool SavePdfFile(const QString& path, const QByteArray& pdf)
{
    // A file named in the print dialog has not been asked about yet.
    if (const auto& refuse = PdfFileRefusal(); refuse)
        if (const QString why = refuse(path); !why.isEmpty()) {
            TavMessageBox(why, MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
    CFileError error = WriteFileAtomically(QFile::encodeName(path).toStdString(), pdf.toStdString());
    if (!error)
        return true;
    // The title keeps its own characters rather than the design's code page.
    error.m_title = "%1";
    TavMessageBox(FormatString(FromAnsi(error.Message()), QFileInfo(path).fileName()), MB_OK, MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

void SetPdfFileRefusal(std::function<QString(const QString& path)> refuse) { PdfFileRefusal() = std::move(refuse); }

int RunPrintClient(CPrintClient& client, bool preview, QWidget* parent)
{
    QWidget* owner = parent ? parent->window() : nullptr;
    return preview ? DoPrintPreview(client, owner, ChoosePdfFile, SavePdfFile)
                   : DoPrint(client, owner, ChoosePdfFile, SavePdfFile, PrintDespiteCuts);
}

int RunPrintCommand(CTavDoc& doc, unsigned id, QWidget* parent, const QString& pdfFolder)
{
    const PrintCommand* c = FindCommand(id);
    if (!c)
        return 0;
    if (c->mode >= 0)
        g_printCards = c->mode;
    CDesignPrintJob job(doc, g_printCards != 0, pdfFolder);
    return RunPrintClient(job, c->preview, parent);
}

void RegisterDocumentPrintCommands(CCmdTarget& target, CTavDoc& doc, QWidget* parent,
                                   std::function<QString()> pdfFolder)
{
    for (const PrintCommand& c : kPrintCommands)
        target.OnCommand(c.id, [&doc, parent, pdfFolder, id = c.id] {
            RunPrintCommand(doc, id, parent, pdfFolder ? pdfFolder() : QString());
        });
    auto cards = [&doc](CCmdUI& ui) { ui.Enable(doc.HasSomethingToPrint(true)); };
    auto graphs = [&doc](CCmdUI& ui) { ui.Enable(doc.HasSomethingToPrint(false)); };
    target.OnUpdateCommand(ID_FILE_PRINT_CARDS, cards);
    target.OnUpdateCommand(ID_FILE_PRINT_PREVIEW_CARDS, cards);
    target.OnUpdateCommand(ID_FILE_PRINT_GRAPHS, graphs);
    target.OnUpdateCommand(ID_FILE_PRINT_PREVIEW_GRAPHS, graphs);
    // Ctrl+P and the standard preview print in the mode last chosen, so
    // what there is of that kind decides.
    auto lastMode = [&doc](CCmdUI& ui) { ui.Enable(doc.HasSomethingToPrint(g_printCards != 0)); };
    target.OnUpdateCommand(ID_FILE_PRINT, lastMode);
    target.OnUpdateCommand(ID_FILE_PRINT_PREVIEW, lastMode);
}
