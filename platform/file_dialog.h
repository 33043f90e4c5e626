#pragma once
// Open and save choosers: one call each, answering the chosen path or an
// empty string on cancel. Filters are given in the classic form
//   "Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||"
// Under a CUiScript the path comes from the script.

#include <QFileDialog>
#include <QString>
#include <functional>

// "Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||" ->
// "Tav Designs (*.tav);;All Files (*)". Descriptions keep their text; the
// pattern list of each pair is what Qt filters by ("*.*" means every file).
QString ConvertFilter(const QString& classicFilter);

// defaultExt is ".tav" or "tav"; a typed name without an extension gets it
// in the save chooser.
QString TavFileOpen(const QString& filter, const QString& defaultExt = {}, const QString& initialPath = {},
                    const QString& title = {});
// `refuse`, when given, is asked about the chosen path before the chooser
// closes (and before it asks whether to replace an existing file): a
// non-empty answer is shown in a message box and the chooser stays open.
using SaveRefusal = std::function<QString(const QString& path)>;
QString TavFileSave(const QString& filter, const QString& defaultExt = {}, const QString& initialPath = {},
                    const QString& title = {}, const SaveRefusal& refuse = {});

// A chooser for a folder to be written whole (an export of many files):
// the user names a new folder, or an existing one, which is then replaced
// after the usual question. initialPath is the suggested folder. A name
// that is a file is refused and the chooser opens again; so is one that
// `refuse` answers. Answers the path, or an empty string on cancel. Under
// a CUiScript the path comes from the script's file answers (the filter
// of the call is empty) and the replace question from its message boxes.
QString TavFolderSave(const QString& initialPath = {}, const QString& title = {}, const SaveRefusal& refuse = {});

// The save chooser's window, apart for tests: accept() asks `refuse` first.
class CSaveChooser : public QFileDialog {
public:
    CSaveChooser(QWidget* parent, const QString& title, SaveRefusal refuse);
    void accept() override;

private:
    SaveRefusal m_refuse;
};
