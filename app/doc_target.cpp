/*
 * Carries out the commands that act on one open design and holds the design with the list of its
 * windows, its undo controller and its analysis windows. The constructor registers the handlers,
 * and commands and toolbar box notices then lead to the model, a dialog or a file writer. DoSave
 * does the saving, for the save commands as well as for SaveModified, and SetPathName gives the
 * design its new name afterwards. The output and import commands choose a path, do the work and
 * then report what went wrong.
 */
#include "app/doc_target.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/analysis_windows.h"
#include "app/child_frame.h"
#include "app/doc_template.h"
#include "app/export_commands.h"
#include "app/main_frame.h"
#include "app/tav_app.h"
#include "app/undo_controller.h"
#include "model/document.h"
#include "platform/codepage.h"
#include "platform/command_router.h"
#include "platform/file_dialog.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/wait_cursor.h"
#include "resources/string_table.h"
#include "views/font_combo_box.h"
#include "dialogs/print_options_dialog.h"
#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "platform/stored_font.h"
#include "output/class_names.h"
#include "output/design_document.h"
#include "views/print/print_commands.h"

namespace {

// The model holds paths as bytes in the system's file name encoding. GetPathName undoes this with
// decodeName, so the two conversions must stay a pair.
std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

CTavDocTarget::CTavDocTarget(CTavApp& app, CDocTemplate& tpl, std::unique_ptr<CTavDoc> doc)
    : m_app(app), m_template(tpl), m_doc(std::move(doc))
{
    // RegisterCommands calls through m_undo, so the controller has to exist first.
    m_undo = std::make_unique<CUndoController>(app, *this);
    RegisterCommands();
}

CTavDocTarget::~CTavDocTarget() = default;

QString CTavDocTarget::GetTitle() const { return QString::fromStdString(m_doc->GetTitle()); }

QString CTavDocTarget::GetPathName() const { return QFile::decodeName(QByteArray::fromStdString(m_doc->GetPathName())); }

void CTavDocTarget::SetPathName(const QString& path)
{
    m_doc->SetPathName(NativePath(path));
    // The title is the last part of the path with its extension: "/work/shop.txt" gives
    // "shop.txt".
    m_doc->SetTitle(QFileInfo(path).fileName().toStdString());
    if (m_analysis)
        m_analysis->UpdateCaptions();
}

void CTavDocTarget::AddFrame(CChildFrame* frame) { m_frames.push_back(frame); }

// Only takes the pointer off the list: the frame is not deleted here, and one that is not listed
// changes nothing.
void CTavDocTarget::RemoveFrame(CChildFrame* frame) { std::erase(m_frames, frame); }

namespace {

// The text `message` gives with %1 left in place, so the title keeps its own
// characters instead of passing through the design's code page.
template <class MessageFn>
QString WithTitle(const CFileError& error, const QString& title, MessageFn message)
{
    // The message is made from a copy whose title is "%1", so the caller's error keeps its own
    // title. A file named "Ω.txt" is filled in only after FromAnsi, and its Ω never has to fit the
    // code page.
    CFileError e = error;
    e.m_title = "%1";
    return FormatString(FromAnsi(message(e)), title);
}

// Export and import name their file's trouble as the class-name rules do.
void ShowClassNameFileError(const CFileError& error, const QString& path)
{
    TavMessageBox(WithTitle(error, QFileInfo(path).fileName(), ClassNameFileMessage), MB_OK, MB_ICONEXCLAMATION);
}

}  // namespace

QString CTavDocTarget::FileErrorText(const CFileError& error, const QString& title)
{
    return WithTitle(error, title, [](const CFileError& e) { return e.Message(); });
}

// Gives true only once the file is written. A cancelled chooser, a name that is open elsewhere and
// a failed write all give false, and SaveModified hands that answer on. The chooser opens for Save
// As and also for a plain save of a design that has no path yet.
bool CTavDocTarget::DoSave(bool saveAs)
{
    QString path = GetPathName();
    if (saveAs || path.isEmpty()) {
        QString initial = path;
        // A design without a path is offered under its title in the chooser's folder, or under the
        // bare title when there is no such folder.
        if (initial.isEmpty()) {
            const QString folder = m_app.ChooserFolder(this);
            initial = folder.isEmpty() ? GetTitle() : QDir(folder).filePath(GetTitle());
        }
        // One file, one open design: two windows writing one file would
        // each overwrite the other's saves. The chooser asks before it asks
        // whether to replace the file, and stays open for another name.
        auto openElsewhere = [this](const QString& chosen) {
            // Finding this same design is no conflict, so Save As may write over the design's own
            // file.
            CTavDocTarget* other = m_app.FindDocumentByPath(CanonicalFilePath(chosen));
            return other && other != this
                       ? FormatString(LoadString(IDS_OPEN_ELSEWHERE), QFileInfo(chosen).fileName())
                       : QString();
        };
        path = TavFileSave(DesignFilter(), DocStringPart(4), initial, LoadString(IDS_SAVE_AS_TITLE), openElsewhere);
        if (path.isEmpty())
            return false;
        m_app.RememberChooserFolder(path);
        path = CanonicalFilePath(path);
        // The chooser's check is repeated on the canonical path, the one that is actually written
        // and stored, before anything touches the file.
        if (const QString why = openElsewhere(path); !why.isEmpty()) {
            TavMessageBox(why, MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
    }
    CFileError error;
    {
        // The block ends the wait cursor before a message box can open.
        CWaitCursor wait;
        error = m_doc->OnSaveDocument(NativePath(path));
    }
    if (error) {
        TavMessageBox(FileErrorText(error, QFileInfo(path).fileName()), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only after a successful write, so a Save As that fails does not give the design the
    // new path or put it on the recent list.
    SetPathName(path);
    m_app.RecentFiles().Add(path);
    m_app.RecentFiles().WriteList();
    m_app.UpdateUI();
    return true;
}

// True means that the caller may go on: nothing was changed, the changes were saved, or the user
// chose No. Yes followed by a cancelled file chooser gives false, just as Cancel does.
bool CTavDocTarget::SaveModified()
{
    if (!m_doc->IsModified())
        return true;
    QString text = FormatString(LoadString(IDS_SAVE_CHANGES), GetTitle());
    switch (TavMessageBox(text, MB_YESNOCANCEL)) {
    case IDYES: return DoSave(false);
    case IDNO: return true;
    default: return false;
    }
}

void CTavDocTarget::RegisterCommands()
{
    OnCommand(ID_FILE_CLOSE, [this] { m_app.CloseDocument(this); });
    OnCommand(ID_FILE_SAVE, [this] { DoSave(false); });
    OnCommand(ID_FILE_SAVE_AS, [this] { DoSave(true); });
    m_undo->RegisterCommands(*this);
    m_analysis = std::make_unique<CDesignAnalysis>(m_app, *this);
    m_analysis->RegisterCommands(*this);

    // The main frame is read once, at registration, and the dialogs below keep this pointer as
    // their parent. It must therefore exist before the design's target is made; the font and
    // toolbar box handlers ask for it anew each time.
    QWidget* parent = m_app.GetMainFrame();
    OnCommand(ID_CREATE_CLASS, [this, parent] { DoClassDialog(*m_doc, parent); });
    OnCommand(ID_CREATE_SUBSYSTEM, [this, parent] { DoSubsystemDialog(*m_doc, parent); });
    OnCommand(ID_CREATE_RESPONSIBILITY, [this, parent] { DoResponsibilityDialog(*m_doc, parent); });
    OnCommand(ID_CREATE_HIERARCHY_GRAPH, [this, parent] {
        CHDiagram* made = nullptr;
        // A window opens only if the dialog ended with OK and handed back a graph; a design
        // without a host keeps the new graph but opens no window.
        if (DoHierarchyGraphDialog(*m_doc, parent, nullptr, nullptr, &made) == IDOK && made)
            if (CDesignHost* host = m_doc->GetHost())
                host->OpenGraphWindow(*made);
    });
    // The dictionary's editors open over the design's first window, as a
    // view of the design would.
    OnCommand(ID_VIEW_DATA_DICTIONARY, [this, parent] {
        QWidget* view = m_frames.empty() ? static_cast<QWidget*>(parent) : m_frames.front();
        DoDictionarySheet(*m_doc, view);
    });

    OnCommand(ID_OPTIONS_CARD_FONT, [this] { OnCardFont(); });
    OnCommand(ID_OPTIONS_GRAPH_FONT, [this] { OnGraphFont(); });
    OnCommand(ID_OPTIONS_PRINT, [this, parent] { DoPrintOptions(*m_doc, parent); });
    RegisterDocumentPrintCommands(*this, *m_doc, parent, [this] { return m_app.ChooserFolder(this); });

    // The card size is the command's distance from the first ID: the 3X5 command gives 0, the next
    // one 1. The IDs must stay consecutive and in the order of the model's size numbers.
    OnCommandRange(ID_OPTIONS_CARD_SIZE_3X5, ID_OPTIONS_CARD_SIZE_HALF_PAGE,
                   [this](unsigned id) { m_doc->SetCardSize(int32_t(id - ID_OPTIONS_CARD_SIZE_3X5)); });
    OnUpdateCommandRange(ID_OPTIONS_CARD_SIZE_3X5, ID_OPTIONS_CARD_SIZE_HALF_PAGE, [this](CCmdUI& ui) {
        ui.SetCheck(int32_t(ui.m_nID - ID_OPTIONS_CARD_SIZE_3X5) == m_doc->GetCardSize() ? 1 : 0);
    });
    // Each step in the IDs adds 2 points: the first gives 12, the second 12 + 2 * 1 = 14, and a
    // distance of 3 gives 18. An ID put in between would shift the heights after it.
    OnCommandRange(ID_OPTIONS_LINE_HEIGHT_12PT, ID_OPTIONS_LINE_HEIGHT_18PT, [this](unsigned id) {
        m_doc->SetLineHeight(int32_t(12 + 2 * (id - ID_OPTIONS_LINE_HEIGHT_12PT)));
    });
    // Uses the same formula as the command above, and the two must change together. A stored
    // height that no entry stands for, such as 13, leaves them all unchecked.
    OnUpdateCommandRange(ID_OPTIONS_LINE_HEIGHT_12PT, ID_OPTIONS_LINE_HEIGHT_18PT, [this](CCmdUI& ui) {
        ui.SetCheck(int32_t(12 + 2 * (ui.m_nID - ID_OPTIONS_LINE_HEIGHT_12PT)) == m_doc->GetLineHeight() ? 1 : 0);
    });

    OnNotify(ID_CARD_FACE_COMBO, CBN_SELCHANGE, [this] { OnFaceComboChanged(); });
    OnNotify(ID_CARD_SIZE_COMBO, CBN_SELCHANGE, [this] { OnSizeComboChanged(); });
    // Closing the list is handled apart from a change, because it can also close with the same
    // entry still chosen, and the focus has to go back then too.
    OnNotify(ID_CARD_FACE_COMBO, CBN_CLOSEUP, [this] { OnComboCloseUp(); });
    OnNotify(ID_CARD_SIZE_COMBO, CBN_CLOSEUP, [this] { OnComboCloseUp(); });

    OnCommand(ID_FILE_WRITE_DESIGN_DOCUMENT, [this] { OnWriteDesignDocument(); });
    OnCommand(ID_FILE_EXPORT_CLASS_NAMES, [this] { OnExportClassNames(); });
    OnCommand(ID_FILE_IMPORT_CLASS_NAMES, [this] { OnImportClassNames(); });
    RegisterExportCommands(*this, m_app, *m_doc);
}

namespace {
// The chooser's answer over the stored font. The height follows the size:
// a size left as it was keeps the stored height, which another screen may
// have computed differently, so OK without a change writes nothing new.
CFontDesc ChosenFont(const CFontDialog& dlg, const CFontDesc& stored, int32_t storedSize)
{
    CFontDesc chosen = FromLogFont(dlg.GetLogFont(), stored);
    // Sizes are in tenths of a point. If the stored size is 120 and the dialog returns 120, the
    // stored height replaces the one worked out for this screen; if it returns 140, the new height
    // stays.
    if (dlg.GetSize() == storedSize)
        chosen.height = stored.height;
    return chosen;
}
}

void CTavDocTarget::OnCardFont()
{
    CMainFrame* frame = m_app.GetMainFrame();
    // Without a main frame there is no screen to ask, and 96 dots per inch is assumed.
    const int ppi = frame ? frame->logicalDpiY() : 96;
    // The chooser starts from the stored font at the height of its size on
    // this screen. The stored height is left alone on Cancel: changing the
    // design without marking it modified would be a change nobody sees.
    CFontDesc start = m_doc->GetCardFont();
    start.height = CTavDoc::FontHeightForSize(ppi, m_doc->GetCardFontSize());
    CFontDialog dlg(ToLogFont(start), m_doc->GetCardFontSize(), frame, ppi, QStringLiteral("Card Font"));
    if (dlg.DoModal() != IDOK)
        return;
    m_doc->SetCardFont(ChosenFont(dlg, m_doc->GetCardFont(), m_doc->GetCardFontSize()), dlg.GetSize());
    // The dialog changes the design without going through the toolbar's boxes, so they are set
    // from the design afterwards. The size goes from tenths to whole points, 120 showing as "12";
    // the division drops a remainder, so 125 shows as "12" too.
    if (frame) {
        frame->SelectCardFace(FromAnsi(m_doc->GetCardFaceName()));
        frame->SelectCardSize(QString::number(m_doc->GetCardFontSize() / 10));
    }
}

// Takes the same steps as OnCardFont for the graph font, but leaves the toolbar's boxes alone,
// since they show the card font.
void CTavDocTarget::OnGraphFont()
{
    CMainFrame* frame = m_app.GetMainFrame();
    const int ppi = frame ? frame->logicalDpiY() : 96;
    CFontDesc start = m_doc->GetGraphFont();
    start.height = CTavDoc::FontHeightForSize(ppi, m_doc->GetGraphFontSize());
    CFontDialog dlg(ToLogFont(start), m_doc->GetGraphFontSize(), frame, ppi, QStringLiteral("Graph Font"));
    if (dlg.DoModal() != IDOK)
        return;
    m_doc->SetGraphFont(ChosenFont(dlg, m_doc->GetGraphFont(), m_doc->GetGraphFontSize()), dlg.GetSize());
}

void CTavDocTarget::OnFaceComboChanged()
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (!frame || !frame->FaceCombo())
        return;
    // The index is -1 while nothing is selected, and then there is no face to take.
    int index = frame->FaceCombo()->currentIndex();
    if (index < 0)
        return;
    // The entry the box shows for the stored face may be the local stand-in
    // for it ("Liberation Serif" for "Times New Roman"): picking it again is
    // no choice, and must not put the stand-in's name into the design.
    if (index == frame->FaceIndexShown(FromAnsi(m_doc->GetCardFaceName())))
        return;
    QString face = frame->FaceCombo()->itemText(index);
    m_doc->SelectCardFace(ToAnsi(face));
    frame->SetMessageText(face);
}

void CTavDocTarget::OnSizeComboChanged()
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (!frame || !frame->SizeCombo())
        return;
    int index = frame->SizeCombo()->currentIndex();
    if (index < 0)
        return;
    bool ok = false;
    // SelectCardFontSize takes whole points, unlike the tenths that GetCardFontSize returns. An
    // entry that is not a whole number, such as "10.5", leaves ok false and the design unchanged.
    int points = frame->SizeCombo()->itemText(index).toInt(&ok);
    if (ok)
        m_doc->SelectCardFontSize(points);
}

// The browser is tested first because it is a CChildFrame too, but has two panes: the focus must
// go to its active pane, not to the frame. With no active child both tests fail and the main frame
// takes the focus.
void CTavDocTarget::OnComboCloseUp()
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (!frame)
        return;
    // Back to the pane the user was in, so the keys work there at once.
    if (auto* browser = dynamic_cast<CTavFrame*>(frame->ActiveChild()))
        browser->SetActivePane(browser->ActivePane(), true);
    else if (CChildFrame* child = frame->ActiveChild())
        child->setFocus(Qt::OtherFocusReason);
    else
        frame->setFocus(Qt::OtherFocusReason);
}

// Gives an empty path both when the user cancels and when the chosen file is refused, so the
// callers need only one test. The refusal is applied inside the chooser and once more to its
// answer, and the folder is remembered only for a path that passes.
QString CTavDocTarget::ChooseOutputFile(unsigned filterId, const QString& extension, unsigned titleId)
{
    const SaveRefusal refuse = m_app.OpenDesignRefusal(m_doc.get());
    const QString path =
        TavFileSave(LoadString(filterId), extension, m_app.ChooserFolder(this), LoadString(titleId), refuse);
    if (path.isEmpty() || CTavApp::TellRefusal(refuse, path))
        return {};
    m_app.RememberChooserFolder(path);
    return path;
}

// The file is an output and not the design itself: unlike DoSave, this leaves the design's path,
// title and place on the recent list as they are.
void CTavDocTarget::OnWriteDesignDocument()
{
    const QString path = ChooseOutputFile(IDS_RTF_FILTER, QStringLiteral("rtf"), IDS_WRITE_AS_TITLE);
    if (path.isEmpty())
        return;
    CFileError error;
    {
        CWaitCursor wait;
        error = WriteDesignDocumentFile(*m_doc, NativePath(path));
    }
    if (error)
        TavMessageBox(FileErrorText(error, QFileInfo(path).fileName()), MB_OK, MB_ICONEXCLAMATION);
}

void CTavDocTarget::OnExportClassNames()
{
    const QString path = ChooseOutputFile(IDS_TEXT_FILTER, QStringLiteral("txt"), IDS_EXPORT_TITLE);
    if (path.isEmpty())
        return;
    CFileError error;
    {
        CWaitCursor wait;
        error = ExportClassNames(*m_doc, NativePath(path));
    }
    // Takes its wording from ClassNameFileMessage, as the import does, and not from the error's
    // own Message as the design document does.
    if (error)
        ShowClassNameFileError(error, path);
}

void CTavDocTarget::OnImportClassNames()
{
    QString path = TavFileOpen(LoadString(IDS_TEXT_FILTER), QStringLiteral("txt"), m_app.ChooserFolder(this),
                               LoadString(IDS_IMPORT_TITLE));
    if (path.isEmpty())
        return;
    m_app.RememberChooserFolder(path);
    CFileError error;
    CImportResult result;
    {
        CWaitCursor wait;
        error = ImportClassNamesFromFile(*m_doc, NativePath(path), result);
    }
    // An error goes before the record limit, and both go before the notice of unencodable names
    // below, so an import shows at most one of these messages.
    if (error)
        ShowClassNameFileError(error, path);
    else if (result.limitReached)
        ShowRecordLimit(result.room);
    // Runs whatever the outcome, so names that did get in before an error or the limit appear in
    // the views.
    m_doc->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    // The count serves as the condition as well: 0 shows nothing, while 3 puts "3" into the
    // message.
    if (!error && !result.limitReached && result.unencodable)
        TavMessageBox(FormatString(LoadString(IDS_IMPORT_UNENCODABLE), QString::number(result.unencodable)), MB_OK,
                      MB_ICONEXCLAMATION);
}
