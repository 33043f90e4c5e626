/*
 * Asks for a file to open, a file to save or a folder to save into, and answers its path, or an
 * empty string when the user cancels. Choose and ChooseFolder first look for an active CUiScript
 * and, if there is one, take the path from it without showing a chooser. The two kinds of save
 * handle a refusal differently: CSaveChooser checks inside accept() and simply stays open, while
 * TavFolderSave checks after its chooser has closed and opens a new one.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "platform/message_box.h"
#include "platform/ui_script.h"

// Turns "Text (*.txt)|*.txt|All (*.*)|*.*||" into "Text (*.txt);;All (*)": pairs of description
// and patterns become Qt's entries, joined by ";;".
QString ConvertFilter(const QString& classicFilter)
{
    QStringList parts = classicFilter.split(QLatin1Char('|'));
    // The classic form ends with "||": drop the empty tail.
    while (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // As a plain wildcard "*.*" asks for a dot in the name, while the classic filter means
            // every file.
            if (p == QStringLiteral("*.*"))
                p = QStringLiteral("*");
        }
        // Qt reads the patterns from the parentheses of the description, so
        // the description's own text is replaced by one that names them.
        int paren = description.indexOf(QLatin1Char('('));
        QString label = (paren >= 0 ? description.left(paren) : description).trimmed();
        // Giving both strings to one arg call fills the places in a single pass, so a percent sign
        // and digit in the label are not taken for a place.
        out << QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
    }
    // A text without any bar is passed on unchanged, so a filter already in Qt's form works. After
    // complete pairs, a leftover description is dropped.
    if (parts.size() % 2 == 1 && !parts.back().isEmpty() && out.isEmpty())
        out << parts.back();
    return out.join(QStringLiteral(";;"));
}

namespace {
// "report" with "txt" or ".txt" becomes "report.txt". Any suffix counts as present, so "report.v2"
// stays as it is.
QString WithDefaultExt(const QString& path, const QString& defaultExt)
{
    if (path.isEmpty() || defaultExt.isEmpty())
        return path;
    QString ext = defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt;
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + ext;
}

QString Choose(bool open, const QString& filter, const QString& defaultExt, const QString& initialPath,
               const QString& title, const SaveRefusal& refuse = {})
{
    if (CUiScript* script = CUiScript::Active()) {
        CUiScript::FileCall call{open, filter, defaultExt, initialPath, title, {}};
        QString path;
        if (!script->NextFile(call, &path))
            return {};
        // A scripted path never meets the dialog's default suffix, so saving adds the extension
        // here; a path to open must name the file exactly.
        return open ? path : WithDefaultExt(path, defaultExt);
    }
    CSaveChooser dialog(DialogParent(), title.isEmpty() ? (open ? QStringLiteral("Open") : QStringLiteral("Save As")) : title,
                        open ? SaveRefusal() : refuse);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(ConvertFilter(filter));
    if (!defaultExt.isEmpty())
        dialog.setDefaultSuffix(defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt);
    if (!initialPath.isEmpty()) {
        // An existing folder opens with no name filled in. Any other path is split into the folder
        // to show and the name to preselect.
        QFileInfo info(initialPath);
        if (info.isDir())
            dialog.setDirectory(initialPath);
        else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    // An accepted dialog without a selection counts as cancelled too.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
}

QString TavFileOpen(const QString& filter, const QString& defaultExt, const QString& initialPath, const QString& title)
{
    return Choose(true, filter, defaultExt, initialPath, title);
}

QString TavFileSave(const QString& filter, const QString& defaultExt, const QString& initialPath, const QString& title,
                    const SaveRefusal& refuse)
{
    return Choose(false, filter, defaultExt, initialPath, title, refuse);
}

CSaveChooser::CSaveChooser(QWidget* parent, const QString& title, SaveRefusal refuse)
    : QFileDialog(parent, title), m_refuse(std::move(refuse))
{
}

// Leaving without calling the base accept() keeps the dialog open, so the user can correct the
// name after reading the reason.
void CSaveChooser::accept()
{
    if (m_refuse && acceptMode() == QFileDialog::AcceptSave) {
        const QStringList files = selectedFiles();
        // A folder is not put to m_refuse: the base accept() enters it rather than saving.
        if (!files.isEmpty() && !QFileInfo(files.front()).isDir()) {
            const QString why = m_refuse(files.front());
            if (!why.isEmpty()) {
                TavMessageBox(why, MB_OK, MB_ICONEXCLAMATION);
                return;
            }
        }
    }
    QFileDialog::accept();
}

namespace {

// The save chooser in folder form: Save with a name typed (or picked) in
// the name box takes that name even when it is an existing folder, where
// the plain chooser would open it.
class CFolderChooser : public QFileDialog {
public:
    CFolderChooser(QWidget* parent, const QString& title) : QFileDialog(parent, title)
    {
        // accept() reads the name box of Qt's own dialog, which a native one does not have.
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontConfirmOverwrite);  // asked after, for folders too
        setLabelText(QFileDialog::FileName, QStringLiteral("Folder name:"));
        // Only folders are listed: a file is no place for a folder of pictures.
        setNameFilter(QStringLiteral("Folders (*)"));
        setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    }
    QString chosen;

    void accept() override
    {
        const QLineEdit* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = name ? name->text().trimmed() : QString();
        if (!typed.isEmpty()) {
            // A bare name is taken relative to the folder on display: "Trip" typed while /home/u
            // is shown gives /home/u/Trip.
            chosen = QFileInfo(typed).isAbsolute() ? typed : directory().absoluteFilePath(typed);
            // Closes through QDialog, since the accept() of QFileDialog would step into an
            // existing folder. If the name box is empty or not found, chosen stays empty and
            // ChooseFolder falls back on selectedFiles().
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

QString ChooseFolder(const QString& initialPath, const QString& title)
{
    if (CUiScript* script = CUiScript::Active()) {
        CUiScript::FileCall call{false, {}, {}, initialPath, title, {}};
        QString path;
        return script->NextFile(call, &path) ? path : QString();
    }
    CFolderChooser dialog(DialogParent(), title.isEmpty() ? QStringLiteral("Export") : title);
    if (!initialPath.isEmpty()) {
        const QFileInfo info(initialPath);
        // Shows the parent folder with the last part of the path in the name box, so that pressing
        // Save at once takes the initial folder itself.
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (!dialog.chosen.isEmpty())
        return dialog.chosen;
    return dialog.selectedFiles().isEmpty() ? QString() : dialog.selectedFiles().front();
}

}  // namespace

// Repeats until a path passes the checks or the user cancels. This function itself neither creates
// nor clears the folder; it only settles the path. With a script active, each further round asks
// the script for another answer.
QString TavFolderSave(const QString& initialPath, const QString& title, const SaveRefusal& refuse)
{
    QString start = initialPath;
    for (;;) {
        const QString path = ChooseFolder(start, title);
        if (path.isEmpty())
            return {};
        // The next round starts from the rejected path, so the user can edit it instead of typing
        // it anew.
        start = path;
        const QFileInfo info(path);
        // The caller's reason comes first, then the check for a plain file. The question about
        // replacing is asked only once nothing else stands against the path, and any answer but
        // Yes leads back to the chooser.
        QString why = refuse ? refuse(path) : QString();
        if (why.isEmpty() && info.exists() && !info.isDir())
            why = QStringLiteral("%1 is a file, not a folder.\nChoose a folder to hold the pictures.").arg(info.fileName());
        if (!why.isEmpty()) {
            TavMessageBox(why, MB_OK, MB_ICONEXCLAMATION);
            continue;
        }
        if (info.exists() &&
            TavMessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                          MB_YESNO, MB_ICONEXCLAMATION) != IDYES)
            continue;
        return path;
    }
}
