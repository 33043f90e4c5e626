// Start-up, the command route and its enabling, the status panes, and the
// File commands with their questions.

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QCoreApplication>
#include <QDropEvent>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <map>

#include <QTextBrowser>

#include "app/help_window.h"
#include "app_fixture.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/property_sheet.h"
#include "resources/menus.h"
#include <QToolBar>
#include "resources/string_table.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"

namespace {

// Pane() is dereferenced unchecked, so the id must name a pane that the status bar has.
QString PaneText(CMainFrame& f, unsigned id) { return f.Pane(id)->text(); }
bool PaneEnabled(CMainFrame& f, unsigned id) { return f.Pane(id)->isEnabled(); }

}  // namespace

TEST_F(AppTest, StartsWithNewDesignInBrowser)
{
    Start();
    ASSERT_EQ(m_app->Documents().size(), 1u);
    CTavDocTarget* doc = ActiveDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Design1");
    EXPECT_FALSE(doc->GetDoc().IsModified());
    ASSERT_EQ(doc->Frames().size(), 1u);
    EXPECT_EQ(doc->Frames().front()->SubWindow()->windowTitle(), "Design1 - Browser");
    // The menu follows the active window: IDR_BROWSER while a browser is in front, IDR_MAINFRAME
    // once no design is open.
    EXPECT_EQ(Frame().CurrentMenuId(), IDR_BROWSER);
    // These are the values a new design starts with. Other tests lean on them: a switch to 5X7 or
    // 12pt counts as a change only because it differs from 4X6 and 16pt.
    EXPECT_EQ(PaneText(Frame(), ID_INDICATOR_SIZE), "4X6");
    EXPECT_EQ(PaneText(Frame(), ID_INDICATOR_LHPT), "16pt");
    EXPECT_TRUE(PaneEnabled(Frame(), ID_INDICATOR_SIZE));
    // The tree pane is the browser's first active view.
    auto* browser = dynamic_cast<CTavFrame*>(doc->Frames().front());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->ActivePane(), CTavFrame::SystemPane);
    // The active pane's target stands first on the route, so the tree is offered a command before
    // the targets behind it.
    EXPECT_EQ(Router().Route().front(), browser->GetSystemView()->CommandTarget());

    Send(ID_FILE_NEW);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Design2");
    EXPECT_EQ(m_app->Documents().size(), 2u);
}

TEST_F(AppTest, CommandLineIsTakenWholeAsOnePath)
{
    // The words are joined with one space, giving "/a/my design.tav" here. A lone space yields an
    // empty path, the same as no words at all.
    EXPECT_EQ(CTavApp::CommandLinePath({"/a/my", "design.tav"}), "/a/my design.tav");
    EXPECT_EQ(CTavApp::CommandLinePath({}), "");
    EXPECT_EQ(CTavApp::CommandLinePath({" "}), "");

    // The space in the name makes the split below cut the path into several words, so Start has to
    // put them together again to find the file.
    QString path = WriteDesign("my shapes.tav", {"Circle", "Square"});
    Start(path.split(QLatin1Char(' ')));
    ASSERT_EQ(m_app->Documents().size(), 1u);
    CTavDocTarget* doc = ActiveDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "my shapes.tav");
    EXPECT_EQ(doc->GetDoc().GetClasses().GetCount(), 2u);
    EXPECT_EQ(doc->Frames().front()->SubWindow()->windowTitle(), "my shapes.tav - Browser");
    // A file opened from the command line enters the recent list just as one opened by File Open
    // does.
    EXPECT_EQ(m_app->RecentFiles().GetCount(), 1);
}

// A file that does not load leaves nothing open, whether it comes from the
// command line or File Open, and says why.
TEST_F(AppTest, FailedOpenLeavesNothingOpen)
{
    QString damaged = TempPath("damaged.tav");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the second byte is zero, where a plain string would end: two
        // bytes and the seven letters of "garbage" make 9. The letter g is not a hex digit, so it
        // also ends the \x00 escape; a word starting with a to f would be drawn into it.
        f.write("\x06\x00garbage", 9);
    }
    // The answer is queued before Start because the load, and with it the message box, happens
    // inside that call.
    m_script.AnswerMessageBox(IDOK);
    Start({damaged});
    EXPECT_TRUE(m_app->Documents().empty());
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 0);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.MessageBoxes()[0].text, "Unexpected file format.");
    EXPECT_EQ(m_script.MessageBoxes()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(Frame().CurrentMenuId(), IDR_MAINFRAME);

    m_script.ChooseFile(TempPath("missing.tav"));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_OPEN);
    EXPECT_TRUE(m_app->Documents().empty());
    ASSERT_EQ(m_script.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_script.MessageBoxes()[1].text,
              "missing.tav\nCannot find this file.\nPlease verify that the correct path and file name are given.");
    // Neither the damaged file nor the missing one was entered in the recent list.
    EXPECT_EQ(m_app->RecentFiles().GetCount(), 0);
}

TEST_F(AppTest, OpeningAnOpenFileBringsItsWindowForward)
{
    QString a = WriteDesign("a.tav");
    Start({a});
    Send(ID_FILE_NEW);
    // The number counts new designs, not open ones: a.tav was already open and did not use up
    // "Design1".
    EXPECT_EQ(ActiveDoc()->GetTitle(), "Design1");
    m_script.ChooseFile(a);
    Send(ID_FILE_OPEN);
    // Still two and not three, so the second open found the loaded design instead of reading the
    // file again.
    EXPECT_EQ(m_app->Documents().size(), 2u);
    EXPECT_EQ(ActiveDoc()->GetTitle(), "a.tav");
}

// Which commands the route takes, with and without a design.
TEST_F(AppTest, EnablingTable)
{
    Start();
    struct Row {
        unsigned id;
        bool withDesign;
        bool withoutDesign;
    };
    // The recent file entry is off in both columns because this test neither opens nor saves a
    // file, which leaves the list empty.
    const Row rows[] = {
        {ID_EDIT_UNDO, false, false},        {ID_EDIT_CUT, false, false},
        {ID_EDIT_COPY, false, false},        {ID_EDIT_PASTE, false, false},
        {ID_WINDOW_NEW, false, false},       {ID_FILE_NEW, true, true},
        {ID_FILE_OPEN, true, true},          {ID_APP_EXIT, true, true},
        {ID_APP_ABOUT, true, true},          {ID_HELP_INDEX, true, true},
        {ID_VIEW_TOOLBAR, true, true},       {ID_VIEW_STATUS_BAR, true, true},
        {ID_FILE_SAVE, true, false},         {ID_FILE_SAVE_AS, true, false},
        {ID_FILE_CLOSE, true, false},        {ID_OPTIONS_CARD_FONT, true, false},
        {ID_OPTIONS_GRAPH_FONT, true, false}, {ID_OPTIONS_CARD_SIZE_5X7, true, false},
        {ID_OPTIONS_LINE_HEIGHT_14PT, true, false}, {ID_VIEW_BROWSER, true, false},
        {ID_CREATE_CLASS, true, false},      {ID_CREATE_SUBSYSTEM, true, false},
        {ID_FILE_MRU_FILE1, false, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Enabled(r.id), r.withDesign) << "with a design: " << r.id;
    // Disabled commands do nothing when sent.
    EXPECT_FALSE(Send(ID_EDIT_UNDO));

    // The new design is unmodified, so closing it asks nothing and no answer has to be queued.
    Send(ID_FILE_CLOSE);
    ASSERT_TRUE(m_app->Documents().empty());
    for (const Row& r : rows)
        EXPECT_EQ(Enabled(r.id), r.withoutDesign) << "without a design: " << r.id;
    EXPECT_EQ(Frame().CurrentMenuId(), IDR_MAINFRAME);
    // The panes show settings of the active design, so without one they are both blank and
    // disabled.
    for (unsigned pane : {ID_INDICATOR_SIZE, ID_INDICATOR_LHPT}) {
        EXPECT_EQ(PaneText(Frame(), pane), "");
        EXPECT_FALSE(PaneEnabled(Frame(), pane));
    }
}

TEST_F(AppTest, ToolbarAndStatusBarToggle)
{
    Start();
    EXPECT_EQ(Checked(ID_VIEW_TOOLBAR), 1);
    Send(ID_VIEW_TOOLBAR);
    // isHidden() tells whether the toolbar itself was hidden, whereas isVisible() would also be
    // false if only its window were not shown.
    EXPECT_TRUE(Frame().ToolBar()->isHidden());
    EXPECT_EQ(Checked(ID_VIEW_TOOLBAR), 0);
    Send(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(Checked(ID_VIEW_STATUS_BAR), 0);
    Send(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(Checked(ID_VIEW_STATUS_BAR), 1);
}

// --- closing and saving --------------------------------------------------

class SavePromptTest : public AppTest {
protected:
    // Starts with Design1 and changes its card size from 4X6 to 5X7, so that closing it raises the
    // save question. The design has no file yet, so answering Yes leads on to the file chooser as
    // well.
    CTavDocTarget* StartModified()
    {
        Start();
        CTavDocTarget* doc = ActiveDoc();
        Send(ID_OPTIONS_CARD_SIZE_5X7);
        EXPECT_TRUE(doc->GetDoc().IsModified());
        return doc;
    }
};

TEST_F(SavePromptTest, YesSavesThenCloses)
{
    StartModified();
    QString path = TempPath("saved.tav");
    // Both answers are queued up front, in the order the close needs them: first the question,
    // then the chooser for a design without a path.
    m_script.AnswerMessageBox(IDYES);
    m_script.ChooseFile(path);
    Send(ID_FILE_CLOSE);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.MessageBoxes()[0].text, "Save changes to Design1?");
    EXPECT_EQ(m_script.MessageBoxes()[0].type, MB_YESNOCANCEL);
    ASSERT_EQ(m_script.FileRequests().size(), 1u);
    EXPECT_FALSE(m_script.FileRequests()[0].open);
    // The filter is a row of description and pattern pairs split by "|", and "||" ends it.
    EXPECT_EQ(m_script.FileRequests()[0].filter, "Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||");
    EXPECT_TRUE(m_app->Documents().empty());
    // Reading the file into a fresh document shows what reached the disk, not what the closed
    // design held in memory. OnOpenDocument gives a false value on success, hence ASSERT_FALSE.
    CTavDoc reread;
    ASSERT_FALSE(reread.OnOpenDocument(QFile::encodeName(path).toStdString()));
    EXPECT_EQ(reread.GetCardSize(), CARD_5X7);
}

TEST_F(SavePromptTest, NoClosesWithoutSaving)
{
    StartModified();
    m_script.AnswerMessageBox(IDNO);
    Send(ID_FILE_CLOSE);
    EXPECT_TRUE(m_app->Documents().empty());
    // No file chooser came up either, so the answer No skips the save altogether.
    EXPECT_TRUE(m_script.FileRequests().empty());
}

TEST_F(SavePromptTest, CancelKeepsTheDesignOpen)
{
    CTavDocTarget* doc = StartModified();
    m_script.AnswerMessageBox(IDCANCEL);
    Send(ID_FILE_CLOSE);
    ASSERT_EQ(m_app->Documents().size(), 1u);
    EXPECT_TRUE(doc->GetDoc().IsModified());
    // Cancelling the chooser after Yes keeps it too.
    m_script.AnswerMessageBox(IDYES);
    m_script.CancelFile();
    Send(ID_FILE_CLOSE);
    EXPECT_EQ(m_app->Documents().size(), 1u);
}

TEST_F(SavePromptTest, ExitAsksForEveryModifiedDesign)
{
    StartModified();
    Send(ID_FILE_NEW);                       // Design2, unmodified: no question
    m_script.AnswerMessageBox(IDCANCEL);
    Send(ID_APP_EXIT);
    // Cancel stops the whole exit: the unmodified Design2 stays open along with the design that
    // was asked about.
    EXPECT_EQ(m_app->Documents().size(), 2u);
    EXPECT_TRUE(Frame().isVisible());

    m_script.AnswerMessageBox(IDNO);
    Send(ID_APP_EXIT);
    EXPECT_TRUE(m_app->Documents().empty());
    EXPECT_FALSE(Frame().isVisible());
    // One question for each of the two exit attempts, both for the modified design. A question for
    // Design2 would have raised the count.
    EXPECT_EQ(m_script.MessageBoxes().size(), 2u);
    // The placement was written on the way out.
    CProfile profile(ProfilePath());
    EXPECT_FALSE(profile.GetProfileString("Settings", "WindowPos").isEmpty());
}

TEST_F(AppTest, FailedSaveKeepsDesignModifiedAndOldFile)
{
    QString path = WriteDesign("kept.tav", {"Old"});
    // Taken before the failed save, to show afterwards that the attempt left the old file's
    // permissions alone.
    QFile::Permissions before = QFile::permissions(path);
    Start({path});
    CTavDocTarget* doc = ActiveDoc();
    Send(ID_OPTIONS_LINE_HEIGHT_12PT);
    ASSERT_TRUE(doc->GetDoc().IsModified());

    // A path inside a folder that does not exist cannot be written.
    m_script.ChooseFile(TempPath("no such folder/new.tav"));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_TRUE(m_script.MessageBoxes()[0].text.contains("new.tav")) << m_script.MessageBoxes()[0].text.toStdString();
    EXPECT_TRUE(doc->GetDoc().IsModified());
    EXPECT_EQ(doc->GetTitle(), "kept.tav");
    // The design keeps its old path as well as its title, so a later plain Save would still go to
    // kept.tav. The path is compared in canonical form because that is how the design holds it.
    EXPECT_EQ(doc->GetPathName(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(QFile::permissions(path), before);
    CTavDoc reread;
    ASSERT_FALSE(reread.OnOpenDocument(QFile::encodeName(path).toStdString()));
    // The 12pt change lives only in memory; the file on disk still has the 16 it was written with.
    EXPECT_EQ(reread.GetLineHeight(), 16);
}

TEST_F(AppTest, SaveAsRenamesAndRemembersTheFile)
{
    Start();
    QString path = TempPath("renamed.tav");
    m_script.ChooseFile(path);
    // A design that has no file yet makes plain Save ask for a name, as Save As does.
    Send(ID_FILE_SAVE);
    CTavDocTarget* doc = ActiveDoc();
    EXPECT_EQ(doc->GetTitle(), "renamed.tav");
    EXPECT_EQ(doc->Frames().front()->SubWindow()->windowTitle(), "renamed.tav - Browser");
    EXPECT_EQ(Frame().windowTitle(), "Tav Tool - renamed.tav");
    ASSERT_EQ(m_app->RecentFiles().GetCount(), 1);
    // Save again: no chooser.
    Send(ID_OPTIONS_CARD_SIZE_3X5);
    Send(ID_FILE_SAVE);
    // The count is still the one from the first save, so the second wrote to the remembered path
    // without asking.
    EXPECT_EQ(m_script.FileRequests().size(), 1u);
    EXPECT_FALSE(doc->GetDoc().IsModified());

    // The recent file opens again after the design was closed.
    Send(ID_FILE_CLOSE);
    EXPECT_TRUE(Enabled(ID_FILE_MRU_FILE1));
    Send(ID_FILE_MRU_FILE1);
    ASSERT_NE(ActiveDoc(), nullptr);
    // 3X5 was set after the first save, so finding it here shows that the second save reached the
    // file.
    EXPECT_EQ(ActiveDoc()->GetDoc().GetCardSize(), CARD_3X5);
}

TEST_F(AppTest, RecentFileThatFailsIsDropped)
{
    QString path = WriteDesign("gone.tav");
    // Opening the file puts it in the recent list, which gives the menu command below an entry to
    // fail on.
    Start({path});
    Send(ID_FILE_CLOSE);
    ASSERT_TRUE(QFile::remove(path));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(m_app->Documents().empty());
    EXPECT_EQ(m_app->RecentFiles().GetCount(), 0);
}

// --- help and about -------------------------------------------------------

// Every way to help opens the guide in the program's own window, whatever
// browser the desktop offers: none of them depends on one starting.
TEST_F(AppTest, HelpOpensTheUserGuide)
{
    Start();
    ASSERT_FALSE(CTavApp::UserGuidePath().isEmpty());
    for (unsigned id : {ID_HELP_INDEX, ID_HELP, ID_CONTEXT_HELP, ID_HELP_USING}) {
        ASSERT_TRUE(Send(id)) << id;
        ASSERT_NE(m_app->HelpWindow(), nullptr) << id;
        EXPECT_TRUE(m_app->HelpWindow()->isVisible()) << id;
        const QUrl shown = m_app->HelpWindow()->Browser()->source();
        EXPECT_TRUE(shown.toLocalFile().endsWith("user-guide.html")) << id;
        // Only the "using help" command jumps to a section of the guide; the other three open it
        // at the top, with an empty fragment.
        EXPECT_EQ(shown.fragment(), id == ID_HELP_USING ? "using-help" : "") << id;
    }
    // Nothing was handed to the desktop to open.
    EXPECT_TRUE(m_openedUrls.empty());
}

// F1 and Shift+F1 open the guide from inside a dialog or a sheet too, as
// they do from any window (the dialog holds the keys of the main window's).
TEST_F(AppTest, HelpKeysWorkInDialogsAndSheets)
{
    Start();
    // Two keys by two windows make four cases: each key is tried in a dialog and in a property
    // sheet.
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::ShiftModifier, Qt::Key_F1)}) {
        for (unsigned id : {ID_CREATE_CLASS, ID_VIEW_DATA_DICTIONARY}) {
            SCOPED_TRACE(std::to_string(id) + (key.keyboardModifiers() ? " Shift+F1" : " F1"));
            // The help window outlives a case, so it is hidden first. Otherwise it would still be
            // visible from the case before and the check would pass without the key doing
            // anything.
            if (m_app->HelpWindow())
                m_app->HelpWindow()->hide();
            bool shown = false;
            auto press = [&](QWidget& window) {
                window.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
                QTest::keyClick(&window, key.key(), key.keyboardModifiers());
                // Read while the dialog or sheet is still open, so the guide has to appear over it
                // and not after it closes.
                shown = m_app->HelpWindow() && m_app->HelpWindow()->isVisible();
            };
            // The handler is set before the command is sent, since it runs while Send is showing
            // the window. It must also close that window, or Send would not return.
            if (id == ID_CREATE_CLASS)
                m_script.HandleDialog([&](CDialog& d) {
                    press(d);
                    d.EndDialog(IDCANCEL);
                });
            else
                m_script.HandleSheet([&](CPropertySheet& s) {
                    press(s);
                    s.PressButton(IDCANCEL);
                });
            Send(id);
            // This stays false too when no window came up and the handler never ran.
            EXPECT_TRUE(shown);
        }
    }
}

TEST_F(AppTest, AboutBoxShowsMemoryAndDiskSpace)
{
    Start();
    QString memory, disk, caption;
    m_script.HandleDialog([&](CDialog& dlg) {
        caption = dlg.windowTitle();
        memory = dlg.GetDlgItemText(101);
        disk = dlg.GetDlgItemText(107);
        // The doubled icon must not lie under the texts, and all stays inside.
        QWidget* icon = dlg.GetDlgItem(1008);
        ASSERT_NE(icon, nullptr);
        // Only direct children are taken, because their geometry is in the dialog's own
        // coordinates and can be compared with its rect() and with the icon.
        for (QWidget* c : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(dlg.rect().contains(c->geometry())) << c->objectName().toStdString();
            if (c != icon) {
                EXPECT_FALSE(c->geometry().intersects(icon->geometry())) << c->objectName().toStdString();
            }
        }
        dlg.ClickDlgButton(IDOK);
    });
    Send(ID_APP_ABOUT);
    EXPECT_EQ(caption, "About Tav Tool");
    EXPECT_TRUE(QRegularExpression("^\\d+ KB$").match(memory).hasMatch()) << memory.toStdString();
    // The free space may not be obtainable on the machine running the test, so the fallback word
    // is accepted too.
    EXPECT_TRUE(QRegularExpression("^\\d+ KB Free$").match(disk).hasMatch() || disk == "Unavailable")
        << disk.toStdString();
}

TEST_F(AppTest, DroppedFilesOpenEachInItsBrowser)
{
    Start();
    QString a = WriteDesign("dropped a.tav", {"One"});
    QString b = WriteDesign("dropped b.tav", {"Two"});
    QMimeData data;
    // Two local files and one web address: only the local ones are to be opened.
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl("https://example.com/c.tav")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &drop);
    // Design1 from the start plus the two files makes three; the web address added none.
    ASSERT_EQ(m_app->Documents().size(), 3u);
    EXPECT_EQ(m_app->Documents()[1]->GetTitle(), "dropped a.tav");
    EXPECT_EQ(m_app->Documents()[2]->GetTitle(), "dropped b.tav");
    // The recent list has its newest entry first, so the file dropped last stands at index 0.
    EXPECT_EQ(m_app->RecentFiles()[0], QFileInfo(b).canonicalFilePath());
}

// A key printed beside a menu item has to do what the item does.
TEST_F(AppTest, EveryKeyShownOnAMenuIsBound)
{
    Start();
    std::map<QKeySequence, unsigned> bound;
    // Each shortcut carries its command's id in a property, which lets the table map a key to the
    // command it sends. If two shortcuts had the same key, the later one would replace the
    // earlier.
    for (QShortcut* s : Frame().findChildren<QShortcut*>())
        bound[s->key()] = s->property("tavCommandId").toUInt();
    for (unsigned menu : {IDR_MAINFRAME, IDR_BROWSER, IDR_HIERARCHYGRAPH, IDR_CLASSCARD, IDR_SUBSYSTEMCARD})
        for (const MenuEntry& e : MenuTable(menu)) {
            if (e.kind != MenuEntry::Item)
                continue;
            const QString text = QString::fromUtf8(e.text);
            // A menu text holds its label, a tab and then the key, so a label followed by a tab
            // and "Ctrl+E" yields "Ctrl+E". An item without a tab shows no key and is skipped.
            const int tab = text.indexOf(QLatin1Char('\t'));
            if (tab < 0)
                continue;
            const QKeySequence key(text.mid(tab + 1), QKeySequence::PortableText);
            // count() is used because looking a key up with [] would insert it with id 0.
            EXPECT_TRUE(bound.count(key)) << menu << ": " << text.toStdString();
        }
    EXPECT_EQ(bound[QKeySequence(QStringLiteral("Ctrl+E"))], ID_EDIT_EDIT);
}

TEST_F(AppTest, CtrlEEditsTheSelectedClass)
{
    Start({WriteDesign("keys.tav", {"Shape"})});
    auto* browser = dynamic_cast<CTavFrame*>(ActiveDoc()->Frames().front());
    ASSERT_NE(browser, nullptr);
    // The command acts on the tree's selection, so a row has to be selected before the key is
    // used.
    browser->GetSystemView()->GetTree().SetCurSel(0);
    QShortcut* ctrlE = nullptr;
    for (QShortcut* s : Frame().findChildren<QShortcut*>())
        if (s->key() == QKeySequence(QStringLiteral("Ctrl+E")))
            ctrlE = s;
    ASSERT_NE(ctrlE, nullptr);
    QString caption;
    m_script.HandleSheet([&](CPropertySheet& s) {
        caption = s.windowTitle();
        s.PressButton(IDCANCEL);
    });
    // The shortcut's signal is raised directly, so the test checks what the key is tied to without
    // depending on keyboard focus. The sheet is shown and closed within this line.
    emit ctrlE->activated();
    // An empty caption here would mean that no sheet opened.
    EXPECT_EQ(caption, "Class");
}
