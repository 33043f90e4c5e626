#pragma once
// The application object: start-up, the document templates, the open
// designs, the recent files, Exit, About and Help. The QApplication is
// main()'s; everything else lives here so that tests can drive it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "app/help_window.h"
#include "platform/cmd_target.h"
#include "platform/file_dialog.h"

class CCommandRouter;
class CDocTemplate;
class CMainFrame;
class CProfile;
class CColourScheme;
class CRecentFileList;
class CTavDocTarget;
class CChildFrame;
class CTavFrame;
class CAppDesignHost;
class CTavDoc;
class CClass;
class CSubsystem;
class CHDiagram;
class CDocObserver;
class CObject;

class CTavApp : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    // profilePath: an ini file of its own (tests); empty for the user's profile.
    explicit CTavApp(const QString& profilePath = {});
    ~CTavApp() override;

    static CTavApp* Instance();

    // Start-up. `arguments` are the command-line arguments after the
    // program name (CommandLinePaths: several files, or one path taken
    // whole, so an unquoted path with blanks still opens). False when
    // the main window could not be made.
    bool InitInstance(const QStringList& arguments);
    // The text the command line stands for (arguments joined by blanks).
    static QString CommandLinePath(const QStringList& arguments);
    // The designs the command line names: each argument when there are
    // several and every one is an existing file (the desktop's launchers
    // pass one argument a file), else the one joined path.
    static QStringList CommandLinePaths(const QStringList& arguments);

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CCommandRouter& Router() const { return *m_router; }
    CProfile& Profile() const { return *m_profile; }
    CRecentFileList& RecentFiles() const { return *m_recentFiles; }
    // View > Colours, kept in the profile ("Settings", "Colours": 0 System,
    // 1 Light, 2 Dark).
    CColourScheme& Colours() const { return *m_colours; }
    CDocTemplate& Template(int index) const { return *m_templates.at(index); }
    enum { BrowserTemplate, SecondBrowserTemplate, ClassCardTemplate, HierarchyTemplate, SubsystemCardTemplate };

    // --- designs
    const std::vector<std::unique_ptr<CTavDocTarget>>& Documents() const { return m_documents; }
    CTavDocTarget* ActiveDocument() const;
    CTavDocTarget* FindDocument(const CTavDoc& doc) const;
    // File New: a new design in a browser window.
    CTavDocTarget* NewDocument();
    // File Open of one path: an open design of that path comes to the
    // front; otherwise it is loaded into a new browser window. Null on
    // failure, after the message; nothing is left open then. Every route
    // (Open, the command line, drops, the recent files) comes here, and
    // paths are compared in their canonical form (CanonicalFilePath).
    CTavDocTarget* OpenDocumentFile(const QString& path);
    // The open design stored at this canonical path, or null.
    CTavDocTarget* FindDocumentByPath(const QString& canonicalPath) const;
    // For every writer but a design's own Save: the file of an open design
    // is refused, since that design would go on looking saved while its
    // file held something else. `exported` is the design being written
    // from (named so in the refusal), or null. The chooser shows the
    // refusal and stays open; TellRefusal checks the answer once more.
    SaveRefusal OpenDesignRefusal(const CTavDoc* exported) const;
    // True, and the refusal shown, when `refuse` refuses `path`.
    static bool TellRefusal(const SaveRefusal& refuse, const QString& path);

    // --- file choosers
    // Where a chooser starts: the folder of the design, when it has a
    // file, else the folder last chosen in (kept in the profile, section
    // "Settings", key "LastFolder"); empty for the working directory.
    QString ChooserFolder(const CTavDocTarget* doc) const;
    // A chooser answered with this path: its folder is the one last used.
    void RememberChooserFolder(const QString& chosenPath);
    // A browser window (second browser template) for an open design.
    CTavFrame* CreateBrowserFrame(CTavDocTarget& doc, bool secondBrowser);
    // A record's window: the one open already comes to the top (restored
    // when minimised); otherwise the record's template makes a new one.
    // Null when the record's design is not open here.
    CChildFrame* ShowClassCard(CClass& c);
    CChildFrame* ShowSubsystemCard(CSubsystem& s);
    CChildFrame* OpenGraphWindow(CHDiagram& g);
    // The frame around a view, or null.
    CChildFrame* FindFrame(const CDocObserver* view) const;
    // Closes the frame around a record's view because the record goes. The
    // design stays open even when that was its last window: the caller is
    // still working on it, so a browser window takes the frame's place.
    void CloseRecordFrame(CChildFrame* frame);

    // Closing. The frame's design closes with its last window, asking to
    // save when modified; false when the user kept it.
    bool CanCloseFrame(CChildFrame* frame);
    void DestroyFrame(CChildFrame* frame);
    bool CloseDocument(CTavDocTarget* doc, bool ask = true);
    // Asks for every modified design in turn; false on Cancel.
    bool SaveAllModified();
    // Exit: closes every design (asking), saves the placement, closes the
    // main window. False when the user cancelled.
    bool ExitApplication();

    // --- help
    // How a page goes to the desktop's web browser (tests replace it).
    using UrlOpener = std::function<bool(const QUrl&)>;
    void SetUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    // The user guide: beside the program, in its share folder, or in the
    // source tree; empty when none is found.
    static QString UserGuidePath();
    // Opens the guide (at the anchor) in the program's own help window,
    // whose button hands it to the web browser.
    bool OpenHelp(const QString& anchor = {});
    // The program's own help window, once it has been needed.
    CHelpWindow* HelpWindow() const { return m_helpWindow; }
    // An example design of Help > Examples: beside the program in a build
    // tree, in the share folder once installed, else in the source tree;
    // empty when none is found.
    static QString ExamplePath(const QString& fileName);
    // Opens a design as an untitled copy, so that saving asks for a name
    // and the file itself is never written. Null after the message when
    // it does not load.
    CTavDocTarget* OpenUntitledCopy(const QString& path);

    // Refreshes titles, menus, toolbar and status panes (after commands
    // and activation changes).
    void UpdateUI();

private:
    void RegisterCommands();
    void OnFileOpen();
    void OnOpenRecentFile(unsigned id);
    void OnAppAbout();
    CChildFrame* ShowRecordFrame(CTavDoc* doc, const CDocObserver* openView, int templateIndex, CObject* record);
    CTavDocTarget* AddDocument(std::unique_ptr<CTavDoc> doc, const QString& path, const QString& title);

    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<CCommandRouter> m_router;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<std::unique_ptr<CTavDocTarget>> m_documents;
    std::unique_ptr<CAppDesignHost> m_host;
    std::unique_ptr<CColourScheme> m_colours;
    std::unique_ptr<CMainFrame> m_mainFrame;
    UrlOpener m_urlOpener;
    QPointer<CHelpWindow> m_helpWindow;
    bool m_exiting = false;
};
