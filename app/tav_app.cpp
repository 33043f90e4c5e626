/*
 * Owns the open designs, the main window, the profile, the recent files, the colours and the
 * command router, and carries out the commands that open, show and close designs. Each design is a
 * CTavDocTarget in m_documents with a list of its frames: new and loaded designs enter through
 * AddDocument, which gives them a browser, while cards and graphs go through ShowRecordFrame,
 * which reuses a window already showing the record. Frames are deleted in DestroyFrame, and a
 * design goes with its last frame, so questions about unsaved changes have to be asked before that
 * call. The constructor makes no window; InitInstance must follow it.
 */
#include "app/tav_app.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>

#include "app/about_dialog.h"
#include "app/child_frame.h"
#include "app/collaboration_frame.h"
#include "app/design_host.h"
#include "app/doc_target.h"
#include "app/doc_template.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/undo_controller.h"
#include "platform/print_support.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"
#include "platform/colour_scheme.h"
#include "platform/command_router.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/wait_cursor.h"
#include "resources/examples.h"
#include "resources/string_table.h"
#include "views/collab/collaboration_view.h"
#include "views/export/picture_exports.h"
#include "views/print/print_commands.h"

namespace {
// Set by the constructor; the destructor clears it only while it still points at the instance
// being destroyed.
CTavApp* g_app = nullptr;
const QString kColours = QStringLiteral("Colours");
}

CTavApp::CTavApp(const QString& profilePath)
{
    g_app = this;
    // File > Export offers the formats of the table; the drawn ones join it here.
    RegisterPictureExports();
    m_profile = profilePath.isEmpty() ? std::make_unique<CProfile>() : std::make_unique<CProfile>(profilePath);
    m_recentFiles = std::make_unique<CRecentFileList>(*m_profile, CRecentFileList::kDefaultSize);
    m_colours = std::make_unique<CColourScheme>();
    m_router = std::make_unique<CCommandRouter>();
    CCommandRouter::SetCurrent(m_router.get());
    // The route is built afresh on each call, so it follows whichever child is active then. It
    // runs from the innermost target outwards: view, design, child frame, main window,
    // application. Without a window or a child those entries are left out, and the application is
    // still there.
    m_router->SetRoute([this] {
        std::vector<CCmdTarget*> route;
        if (m_mainFrame) {
            if (CChildFrame* child = m_mainFrame->ActiveChild()) {
                if (CCmdTarget* view = child->ActiveViewTarget())
                    route.push_back(view);
                route.push_back(&child->GetDocTarget());
                route.push_back(child);
            }
            route.push_back(m_mainFrame.get());
        }
        route.push_back(this);
        return route;
    });
    // The five templates, in this order; File New and Open use the first.
    m_templates.push_back(std::make_unique<CDocTemplate>(IDR_BROWSER, CDocTemplate::BrowserFrame, CDocTemplate::SystemView));
    // The later positions matter too: BrowserTemplate, ClassCardTemplate, HierarchyTemplate and
    // SubsystemCardTemplate are used as subscripts into m_templates, so inserting or moving an
    // entry changes which window ShowRecordFrame makes.
    m_templates.push_back(
        std::make_unique<CDocTemplate>(IDR_BROWSER, CDocTemplate::BrowserFrame, CDocTemplate::ResponsibilityView));
    m_templates.push_back(std::make_unique<CDocTemplate>(IDR_CLASSCARD, CDocTemplate::CardFrame, CDocTemplate::FrontCardView));
    m_templates.push_back(
        std::make_unique<CDocTemplate>(IDR_HIERARCHYGRAPH, CDocTemplate::HierarchyFrame, CDocTemplate::HierarchyView));
    m_templates.push_back(std::make_unique<CDocTemplate>(IDR_SUBSYSTEMCARD, CDocTemplate::SubsystemCardFrame,
                                                         CDocTemplate::FrontSubsystemView));
    m_host = std::make_unique<CAppDesignHost>(*this);
    CTavDoc::SetDefaultHost(m_host.get());
    CUndoController::Install(*this);
    InstallCollaborationOpener(*this);
    // With no exported design given, no open design can equal it, so each open design's file is
    // refused with the "open in Tav Tool" wording.
    SetPdfFileRefusal(OpenDesignRefusal(nullptr));
    RegisterCommands();
}

CTavApp::~CTavApp()
{
    CUndoController::Uninstall(*this);
    // Views leave their document as they go, so the windows go first.
    while (!m_documents.empty())
        CloseDocument(m_documents.back().get(), false);
    // The main window goes after the designs but before the colours and the default host are taken
    // away.
    m_mainFrame.reset();
    CCollaborationOpener::Set(nullptr);
    // The installed refusal captures this, so it must be withdrawn before the application is gone.
    SetPdfFileRefusal({});
    m_colours.reset();
    CTavDoc::SetDefaultHost(nullptr);
    // Another router may have been made current since; only our own is withdrawn.
    if (CCommandRouter::Current() == m_router.get())
        CCommandRouter::SetCurrent(nullptr);
    if (g_app == this)
        g_app = nullptr;
}

CTavApp* CTavApp::Instance() { return g_app; }

// The arguments are joined with single spaces so that an unquoted path with spaces still arrives
// whole: "My" and "Design" give "My Design". Blank input gives an empty string; otherwise the path
// is returned untrimmed.
QString CTavApp::CommandLinePath(const QStringList& arguments)
{
    QString path = arguments.join(QLatin1Char(' '));
    return path.trimmed().isEmpty() ? QString() : path;
}

// Several arguments count as separate paths only when each one is an existing file. With files a
// and b the result is two paths; if b does not exist, it is the single path "a b".
QStringList CTavApp::CommandLinePaths(const QStringList& arguments)
{
    if (arguments.size() > 1
        && std::all_of(arguments.begin(), arguments.end(), [](const QString& a) { return QFileInfo(a).isFile(); }))
        return arguments;
    const QString path = CommandLinePath(arguments);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

bool CTavApp::InitInstance(const QStringList& arguments)
{
    m_recentFiles->ReadList();
    // The colours before the first window, so it is drawn once, in them.
    const int colours = m_profile->GetProfileInt(QStringLiteral("Settings"), kColours, 0);
    // Only Light and Dark are applied. A missing, System or unknown value leaves the scheme at the
    // choice it started with, so a damaged setting is never cast to ColourChoice.
    if (colours == int(ColourChoice::Light) || colours == int(ColourChoice::Dark))
        m_colours->SetChoice(ColourChoice(colours));
    // Dialogs take their look from the Qt style; there is no separate 3-D
    // control library to switch on.
    m_mainFrame = std::make_unique<CMainFrame>(*this);
    // The window goes to the window manager first, and its bars and the new
    // design's browser are made while the manager frames and places it:
    // nothing is painted before the event loop runs, so the first picture
    // is the finished window, only sooner (about 2 ms, bench/startup-figures.md).
    m_mainFrame->ShowWithPlacement(*m_profile);
    // The window is already shown here, so on failure it is destroyed and the caller gets false
    // with no main window left.
    if (!m_mainFrame->Create()) {
        m_mainFrame.reset();
        return false;
    }
    const QStringList paths = CommandLinePaths(arguments);
    for (const QString& path : paths)
        OpenDocumentFile(path);
    // An untitled design is made only when no path was named; a path that failed to open has
    // already told the user in OpenDocumentFile.
    if (paths.isEmpty())
        NewDocument();
    UpdateUI();
    return true;
}

// --- designs -------------------------------------------------------------

CTavDocTarget* CTavApp::ActiveDocument() const
{
    if (!m_mainFrame)
        return nullptr;
    CChildFrame* child = m_mainFrame->ActiveChild();
    return child ? &child->GetDocTarget() : nullptr;
}

CTavDocTarget* CTavApp::FindDocument(const CTavDoc& doc) const
{
    for (const auto& d : m_documents)
        if (&d->GetDoc() == &doc)
            return d.get();
    return nullptr;
}

// Takes over the loaded or new document. A non-empty path names the design by its file and the
// title is ignored; with an empty path the title is used instead. The returned pointer is not
// owned by the caller and is valid until the design's last frame is destroyed.
CTavDocTarget* CTavApp::AddDocument(std::unique_ptr<CTavDoc> doc, const QString& path, const QString& title)
{
    auto target = std::make_unique<CTavDocTarget>(*this, *m_templates[BrowserTemplate], std::move(doc));
    if (!path.isEmpty())
        target->SetPathName(path);
    else
        target->GetDoc().SetTitle(title.toStdString());
    CTavDocTarget* raw = target.get();
    // The design is listed before its browser is made, so a lookup during the window's creation
    // already finds it.
    m_documents.push_back(std::move(target));
    CreateBrowserFrame(*raw, false);
    return raw;
}

CTavDocTarget* CTavApp::NewDocument()
{
    auto doc = std::make_unique<CTavDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    QString title = m_templates[BrowserTemplate]->NextUntitledTitle();
    CTavDocTarget* target = AddDocument(std::move(doc), {}, title);
    UpdateUI();
    return target;
}

// Compares the strings exactly, so the caller must pass a path that has been through
// CanonicalFilePath. The check for empty keeps an empty path from matching a design that has no
// file.
CTavDocTarget* CTavApp::FindDocumentByPath(const QString& canonicalPath) const
{
    if (canonicalPath.isEmpty())
        return nullptr;
    for (const auto& d : m_documents)
        if (d->GetPathName() == canonicalPath)
            return d.get();
    return nullptr;
}

// The returned function looks the path up when it is called, so designs opened later are covered
// too. An empty string means the path may be used. It keeps this and exported as plain pointers:
// the application must outlive it, while exported is only compared by address.
SaveRefusal CTavApp::OpenDesignRefusal(const CTavDoc* exported) const
{
    return [this, exported](const QString& path) {
        const CTavDocTarget* open = FindDocumentByPath(CanonicalFilePath(path));
        if (!open)
            return QString();
        const QString name = QFileInfo(path).fileName();
        return &open->GetDoc() == exported
                   ? QStringLiteral("%1 is the design being exported.\nChoose another name.").arg(name)
                   : QStringLiteral("%1 is a design open in Tav Tool.\nChoose another name.").arg(name);
    };
}

// True means the path was refused and the user has been told, so the caller should stop or ask
// again. An unset refusal or an empty path counts as not refused.
bool CTavApp::TellRefusal(const SaveRefusal& refuse, const QString& path)
{
    const QString why = refuse && !path.isEmpty() ? refuse(path) : QString();
    if (why.isEmpty())
        return false;
    TavMessageBox(why, MB_OK, MB_ICONEXCLAMATION);
    return true;
}

CTavDocTarget* CTavApp::OpenDocumentFile(const QString& path)
{
    QFileInfo info(path);
    const QString absolute = CanonicalFilePath(path);
    // A design that is already open is brought to the front instead of being loaded a second time,
    // which would give two copies writing to one file. The recent files are left as they are in
    // this case.
    if (CTavDocTarget* open = FindDocumentByPath(absolute); open && !open->Frames().empty()) {
        if (m_mainFrame)
            m_mainFrame->ActivateChild(open->Frames().front());
        UpdateUI();
        return open;
    }
    auto doc = std::make_unique<CTavDoc>();
    CFileError error;
    {
        // The inner block ends the wait cursor before a message box can appear.
        CWaitCursor wait;
        error = doc->OnOpenDocument(QFile::encodeName(absolute).toStdString());
    }
    // The half-loaded document is still held by the unique_ptr and goes with this return;
    // m_documents and the recent files have not been touched. OnOpenRecentFile relies on the null
    // to drop its entry.
    if (error) {
        TavMessageBox(CTavDocTarget::FileErrorText(error, info.fileName()), MB_OK, MB_ICONEXCLAMATION);
        return nullptr;
    }
    CTavDocTarget* target = AddDocument(std::move(doc), absolute, {});
    m_recentFiles->Add(absolute);
    m_recentFiles->WriteList();
    UpdateUI();
    return target;
}

// Loads like OpenDocumentFile but gives the design no path and leaves the recent files alone, so
// nothing ties it to the file it was read from. No check for an open design is needed, as each
// call makes a separate copy.
CTavDocTarget* CTavApp::OpenUntitledCopy(const QString& path)
{
    auto doc = std::make_unique<CTavDoc>();
    CFileError error;
    {
        CWaitCursor wait;
        error = doc->OnOpenDocument(QFile::encodeName(path).toStdString());
    }
    if (error) {
        TavMessageBox(CTavDocTarget::FileErrorText(error, QFileInfo(path).fileName()), MB_OK, MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The copy counts as unchanged until it is edited, although it has no file of its own.
    doc->SetModifiedFlag(false);
    CTavDocTarget* target = AddDocument(std::move(doc), {}, m_templates[BrowserTemplate]->NextUntitledTitle());
    UpdateUI();
    return target;
}

// Makes a browser on the system pane, or on the responsibility pane for a second one. Null only
// without a main window. The frame is entered in the design's list before it joins the MDI area;
// DestroyFrame later finds it through that list and deletes it.
CTavFrame* CTavApp::CreateBrowserFrame(CTavDocTarget& doc, bool secondBrowser)
{
    if (!m_mainFrame)
        return nullptr;
    auto* frame = new CTavFrame(doc, secondBrowser ? CTavFrame::ResponsibilityPane : CTavFrame::SystemPane);
    doc.AddFrame(frame);
    m_mainFrame->AddChild(frame);
    frame->UpdateTitle();
    frame->OnActivateFrame();
    UpdateUI();
    return frame;
}

// Shared by class cards, subsystem cards and graphs. openView is the view the record currently
// reports, null when it has none; if a frame holds it, that frame is activated and templateIndex
// is not used. Null comes back without a main window, for a document not in m_documents, or when
// the template makes no frame.
CChildFrame* CTavApp::ShowRecordFrame(CTavDoc* doc, const CDocObserver* openView, int templateIndex, CObject* record)
{
    if (!m_mainFrame || !doc)
        return nullptr;
    if (CChildFrame* open = FindFrame(openView)) {
        m_mainFrame->ActivateChild(open);
        UpdateUI();
        return open;
    }
    CTavDocTarget* target = FindDocument(*doc);
    if (!target)
        return nullptr;
    CChildFrame* frame = m_templates[templateIndex]->CreateFrame(*target, *record);
    if (!frame)
        return nullptr;
    // The design must know the frame before it is shown or activated, since FindFrame and
    // DestroyFrame reach frames only through the designs' lists.
    target->AddFrame(frame);
    m_mainFrame->AddChild(frame);
    m_mainFrame->ActivateChild(frame);
    frame->setFocus(Qt::OtherFocusReason);
    frame->UpdateTitle();
    frame->OnActivateFrame();
    UpdateUI();
    return frame;
}

CChildFrame* CTavApp::ShowClassCard(CClass& c)
{
    return ShowRecordFrame(c.GetDocument(), c.GetCardView(), ClassCardTemplate, &c);
}

CChildFrame* CTavApp::ShowSubsystemCard(CSubsystem& s)
{
    return ShowRecordFrame(s.GetDocument(), s.GetCardView(), SubsystemCardTemplate, &s);
}

CChildFrame* CTavApp::OpenGraphWindow(CHDiagram& g)
{
    return ShowRecordFrame(g.GetDocument(), g.GetView(), HierarchyTemplate, &g);
}

CChildFrame* CTavApp::FindFrame(const CDocObserver* view) const
{
    if (!view)
        return nullptr;
    for (const auto& doc : m_documents)
        for (CChildFrame* frame : doc->Frames())
            if (frame->HoldsView(view))
                return frame;
    return nullptr;
}

// Closes the window of a record without asking about changes and without letting the design go
// with it. A frame that no design lists is ignored.
void CTavApp::CloseRecordFrame(CChildFrame* frame)
{
    CTavDocTarget* doc = nullptr;
    for (const auto& d : m_documents)
        if (std::find(d->Frames().begin(), d->Frames().end(), frame) != d->Frames().end())
            doc = d.get();
    if (!doc)
        return;
    if (doc->Frames().size() > 1) {
        DestroyFrame(frame);
        return;
    }
    // The record's window goes at once (its view refers to the record); the
    // design, which the caller is still changing, keeps a browser window.
    CreateBrowserFrame(*doc, false);
    // With the browser added first, the design's frame count goes from 1 to 2 and back to 1.
    // Destroying first would bring it to 0, and DestroyFrame would then erase the design the
    // caller is still working on.
    DestroyFrame(frame);
}

// Only the last frame of a design raises the question of saving, because only its closing ends the
// design. Nothing is closed here; false means the frame must stay.
bool CTavApp::CanCloseFrame(CChildFrame* frame)
{
    CTavDocTarget& doc = frame->GetDocTarget();
    if (doc.Frames().size() > 1)
        return true;
    return doc.SaveModified();
}

void CTavApp::DestroyFrame(CChildFrame* frame)
{
    // The frame may have gone already (a queued close after its design
    // was closed another way).
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
        CTavDocTarget& doc = **it;
        const auto& frames = doc.Frames();
        if (std::find(frames.begin(), frames.end(), frame) == frames.end())
            continue;
        // The frame leaves the list before it is deleted, so the list never holds a dangling
        // pointer.
        doc.RemoveFrame(frame);
        // Deleting the MDI window takes the frame inside it along, as a Qt parent deletes its
        // children. A frame without such a window is deleted directly.
        if (QMdiSubWindow* window = frame->SubWindow())
            delete window;
        else
            delete frame;
        // Erasing destroys the design and invalidates both it and doc, which is why the function
        // returns below instead of going on with the loop.
        if (doc.Frames().empty())
            m_documents.erase(it);
        UpdateUI();
        return;
    }
}

// Closes a design with all its frames. False means the question about saving stopped it and
// nothing was closed; with ask false there is no question. After true, doc no longer points to a
// design.
bool CTavApp::CloseDocument(CTavDocTarget* doc, bool ask)
{
    if (ask && !doc->SaveModified())
        return false;
    // DestroyFrame finds a design through its frames, so one without frames has to be erased here.
    if (doc->Frames().empty()) {
        std::erase_if(m_documents, [doc](const auto& d) { return d.get() == doc; });
        UpdateUI();
        return true;
    }
    // The last frame takes the design with it.
    while (!doc->Frames().empty()) {
        CChildFrame* last = doc->Frames().back();
        // Has to be worked out before DestroyFrame: with the last frame the design is deleted, and
        // testing the loop condition again would read freed memory.
        bool lastOne = doc->Frames().size() == 1;
        DestroyFrame(last);
        if (lastOne)
            break;
    }
    return true;
}

// Stops at the first design whose question is not settled; those asked before it have already been
// dealt with and stay that way.
bool CTavApp::SaveAllModified()
{
    for (const auto& d : m_documents)
        if (!d->SaveModified())
            return false;
    return true;
}

bool CTavApp::ExitApplication()
{
    // A call made while an exit is under way, for instance from the close() below, reports success
    // without starting over.
    if (m_exiting)
        return true;
    // Each design is asked before any is closed, so a refusal leaves the whole session open.
    if (!SaveAllModified())
        return false;
    m_exiting = true;
    while (!m_documents.empty())
        CloseDocument(m_documents.back().get(), false);
    m_recentFiles->WriteList();
    if (m_mainFrame) {
        // The placement is stored while the window still stands, and the closing flag is set
        // before close() so that the close event can see it.
        m_mainFrame->SavePlacement(*m_profile);
        m_mainFrame->SetClosing(true);
        m_mainFrame->close();
    }
    m_exiting = false;
    return true;
}

// --- commands ------------------------------------------------------------

void CTavApp::RegisterCommands()
{
    OnCommand(ID_FILE_NEW, [this] { NewDocument(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](unsigned id) { OnOpenRecentFile(id); });
    OnUpdateCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](CCmdUI& ui) {
        // The offset from the first id is the list index. With two files listed, the first two ids
        // give 0 and 1 and are enabled, while the third gives 2 and is not.
        ui.Enable(int(ui.m_nID - ID_FILE_MRU_FILE1) < m_recentFiles->GetCount());
    });
    OnCommand(ID_APP_EXIT, [this] { ExitApplication(); });
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_HELP_INDEX, [this] { OpenHelp(); });
    OnCommand(ID_HELP, [this] { OpenHelp(); });
    OnCommand(ID_CONTEXT_HELP, [this] { OpenHelp(); });
    OnCommand(ID_HELP_USING, [this] { OpenHelp(QStringLiteral("using-help")); });
    const std::pair<unsigned, ColourChoice> colours[] = {{ID_VIEW_THEME_SYSTEM, ColourChoice::System},
                                                         {ID_VIEW_THEME_LIGHT, ColourChoice::Light},
                                                         {ID_VIEW_THEME_DARK, ColourChoice::Dark}};
    for (auto [id, choice] : colours) {
        // Each handler keeps its own copy of the choice, since the loop variable is gone when the
        // command runs. The choice is stored under the same key InitInstance reads at the next
        // start.
        OnCommand(id, [this, choice = choice] {
            m_colours->SetChoice(choice);
            m_profile->WriteProfileInt(QStringLiteral("Settings"), kColours, int(choice));
        });
        OnUpdateCommand(id, [this, choice = choice](CCmdUI& ui) { ui.SetRadio(m_colours->Choice() == choice); });
    }
    // The handler copies the file name but looks for the file only when the command runs. The
    // example opens as an untitled copy, so a plain save does not go over the installed file.
    for (const ExampleDesign& e : ExampleDesigns())
        OnCommand(e.id, [this, file = QString::fromUtf8(e.fileName)] {
            const QString path = ExamplePath(file);
            if (path.isEmpty())
                TavMessageBox(LoadString(IDS_EXAMPLE_NOT_FOUND).arg(file), MB_OK, MB_ICONEXCLAMATION);
            else
                OpenUntitledCopy(path);
        });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { DoPrintSetup(m_mainFrame.get()); });
}

void CTavApp::OnFileOpen()
{
    QString path = TavFileOpen(DesignFilter(), DocStringPart(4), ChooserFolder(ActiveDocument()),
                               LoadString(IDS_OPEN_TITLE));
    if (path.isEmpty())
        return;
    // Remembered before the file is read, so the next chooser starts in this folder even if the
    // file does not open.
    RememberChooserFolder(path);
    OpenDocumentFile(path);
}

// --- file choosers -------------------------------------------------------

namespace {
const QString kLastFolder = QStringLiteral("LastFolder");
}

// Prefers the folder of the design's own file, then the last one remembered, then an empty string.
// Each is checked to exist, so a folder that has been removed falls through to the next choice. A
// null doc is allowed.
QString CTavApp::ChooserFolder(const CTavDocTarget* doc) const
{
    if (doc && !doc->GetPathName().isEmpty()) {
        const QString folder = QFileInfo(doc->GetPathName()).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    const QString last = m_profile->GetProfileString(QStringLiteral("Settings"), kLastFolder);
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QString();
}

void CTavApp::RememberChooserFolder(const QString& chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    const QString folder = QFileInfo(CanonicalFilePath(chosenPath)).absolutePath();
    // The profile is written only when the folder differs from the stored one.
    if (m_profile->GetProfileString(QStringLiteral("Settings"), kLastFolder) != folder)
        m_profile->WriteProfileString(QStringLiteral("Settings"), kLastFolder, folder);
}

void CTavApp::OnOpenRecentFile(unsigned id)
{
    int index = int(id - ID_FILE_MRU_FILE1);
    // A copy of the path is needed: OpenDocumentFile may reorder the list, and Remove below must
    // still name the same file.
    QString path = (*m_recentFiles)[index];
    if (path.isEmpty())
        return;
    // An entry that cannot be opened is taken off the list, after OpenDocumentFile has shown the
    // reason.
    if (!OpenDocumentFile(path)) {
        m_recentFiles->Remove(path);
        m_recentFiles->WriteList();
    }
}

void CTavApp::OnAppAbout()
{
    CAboutDlg dlg(m_mainFrame.get());
    dlg.DoModal();
}

// --- help ----------------------------------------------------------------

namespace {

// The first of the places a file may be installed in that holds it, or "".
QString FirstFile(const QStringList& candidates)
{
    // Earlier candidates win. The canonical form also removes the ".." parts: with the program in
    // /opt/t/bin, "/opt/t/bin/../docs/x" comes back as "/opt/t/docs/x" if there are no links on
    // the way.
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile())
            return QFileInfo(c).canonicalFilePath();
    return {};
}

}  // namespace

QString CTavApp::UserGuidePath()
{
    const QString name = QStringLiteral("user-guide.html");
    const QString exeDir = QCoreApplication::applicationDirPath();
    // Tried in order: beside the program, below it, in an installed share tree, then in docs
    // folders one and two levels up. The source tree comes last, and only in builds that define
    // TAV_SOURCE_DIR.
    QStringList candidates = {
        exeDir + QLatin1Char('/') + name,
        exeDir + QStringLiteral("/docs/") + name,
        exeDir + QStringLiteral("/../share/doc/tav-tool/") + name,
        exeDir + QStringLiteral("/../docs/") + name,
        exeDir + QStringLiteral("/../../docs/") + name,
    };
#ifdef TAV_SOURCE_DIR
    candidates << QStringLiteral(TAV_SOURCE_DIR "/docs/") + name;
#endif
    return FirstFile(candidates);
}

// Returns an empty string when no place holds the example; the menu handler tells the user then.
QString CTavApp::ExamplePath(const QString& fileName)
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    QStringList candidates = {
        exeDir + QStringLiteral("/examples/") + fileName,
        exeDir + QStringLiteral("/../share/tav-tool/examples/") + fileName,
    };
#ifdef TAV_SOURCE_DIR
    candidates << QStringLiteral(TAV_SOURCE_DIR "/docs/examples/") + fileName;
#endif
    return FirstFile(candidates);
}

// Shows the user guide, at the given anchor if there is one. False means the guide was not found
// or could not be shown, and the user has already been told.
bool CTavApp::OpenHelp(const QString& anchor)
{
    const QString path = UserGuidePath();
    if (path.isEmpty()) {
        TavMessageBox(LoadString(IDS_HELP_NOT_FOUND), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The guide is plain HTML, so the program shows it itself: a desktop
    // may offer a browser that never comes up (one that will not run as
    // this user), and nothing would then say why help showed nothing. The
    // help window hands the page to the web browser on request.
    if (!m_helpWindow) {
        // Made on the first request and used again while m_helpWindow is set.
        m_helpWindow = new CHelpWindow(m_mainFrame.get());
        // m_urlOpener is read when a page is handed over, not now, so an opener set later still
        // takes effect; without one the desktop's own is used.
        m_helpWindow->SetUrlOpener(
            [this](const QUrl& page) { return m_urlOpener ? m_urlOpener(page) : QDesktopServices::openUrl(page); });
    }
    m_helpWindow->FollowModal(m_mainFrame.get());
    if (m_helpWindow->ShowPage(url))
        return true;
    TavMessageBox(LoadString(IDS_HELP_NOT_FOUND), MB_OK, MB_ICONEXCLAMATION);
    return false;
}

// Does nothing without a main window, so the document methods can call it at any stage without
// checking.
void CTavApp::UpdateUI()
{
    if (m_mainFrame)
        m_mainFrame->UpdateFrameUI();
}
