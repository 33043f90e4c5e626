/*
 * Hooks one pair of handlers to the export id range of a command target and carries an export from
 * menu click to closing message. The id picks the format, the format decides between a file and a
 * folder chooser, and the chosen path goes to the format's writer. Its outcome is told by gravity,
 * error before refusal before warnings, and at most one of the three is shown.
 */
#include "app/export_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "app/doc_target.h"
#include "app/tav_app.h"
#include "model/document.h"
#include "output/export_formats.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/wait_cursor.h"

namespace {

// The result points into the table, so ExportFormats() has to hand out one that outlives the call.
const CExportFormat* FormatFor(unsigned id)
{
    for (const CExportFormat& f : ExportFormats())
        if (f.commandId == id)
            return &f;
    return nullptr;
}

// A writer's words hold paths (the file system's UTF-8) and record names
// (the design's Windows-1252); UTF-8 that decodes is taken as such.
QString WriterText(const std::string& text)
{
    // The byte E9 (é in Windows-1252) followed by a plain letter is malformed UTF-8, so such a
    // name sets the error and is read again as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(QByteArray::fromStdString(text));
    return utf8.hasError() ? FromAnsi(text) : decoded;
}

CTavDocTarget* TargetOf(CCmdTarget& target) { return dynamic_cast<CTavDocTarget*>(&target); }

void Export(CCmdTarget& target, CTavApp& app, CTavDoc& doc, unsigned id)
{
    const CExportFormat* format = FormatFor(id);
    if (!format)
        return;
    CTavDocTarget* docTarget = TargetOf(target);
    // The design's folder and its name, the extension the format's own.
    const QString folder = app.ChooserFolder(docTarget);
    const QString title = docTarget ? docTarget->GetTitle() : QStringLiteral("Design");
    // Only the last suffix goes: Design1.v2.tav gives Design1.v2. A title like .tav has nothing
    // before its dot and is used whole.
    const QString base = QFileInfo(title).completeBaseName().isEmpty() ? title : QFileInfo(title).completeBaseName();
    const QString suggested = (folder.isEmpty() ? base : folder + QLatin1Char('/') + base) +
                              QString::fromStdString(format->extension);
    const QString caption = QStringLiteral("Export ") + QString::fromStdString(format->menuText);
    const SaveRefusal refuse = app.OpenDesignRefusal(&doc);
    const QString path = format->folder
                             ? TavFolderSave(suggested, caption, refuse)
                             : TavFileSave(QString::fromStdString(format->filter),
                                           QString::fromStdString(format->extension), suggested, caption, refuse);
    if (path.isEmpty() || CTavApp::TellRefusal(refuse, path))
        return;
    app.RememberChooserFolder(path);
    CExportWarnings warnings;
    std::string refusal;
    CFileError error;
    {
        // The block ends the wait cursor before a message box can wait for the user.
        CWaitCursor wait;
        error = format->write(doc, QFile::encodeName(path).toStdString(), CExportOptions{}, warnings, refusal);
    }
    if (error) {
        TavMessageBox(CTavDocTarget::FileErrorText(error, QFileInfo(path).fileName()), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!refusal.empty()) {
        TavMessageBox(WriterText(refusal), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!warnings.empty()) {
        QString text = QStringLiteral("The export could not express everything in this format:\n");
        for (const std::string& w : warnings)
            text += QStringLiteral("\n- ") + WriterText(w);
        TavMessageBox(text, MB_OK, MB_ICONINFORMATION);
    }
}

}  // namespace

// The handlers keep references, so the application and the design must live as long as the target
// can still receive commands.
void RegisterExportCommands(CCmdTarget& target, CTavApp& app, CTavDoc& doc)
{
    target.OnCommandRange(ID_FILE_EXPORT_MERMAID, ID_FILE_EXPORT_SVG,
                          [&target, &app, &doc](unsigned id) { Export(target, app, doc, id); });
    target.OnUpdateCommandRange(ID_FILE_EXPORT_MERMAID, ID_FILE_EXPORT_SVG,
                                [](CCmdUI& ui) { ui.Enable(FormatFor(ui.m_nID) != nullptr); });
}
