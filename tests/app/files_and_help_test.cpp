// Which file a design is (one spelling, one window), where the file
// choosers start, UTF-8 names files, and help without a desktop browser.

#include <QDialog>
#include <QDir>
#include <QWindow>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QDropEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextBrowser>
#include <QTextCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/help_window.h"
#include "app/undo_controller.h"
#include "app_fixture.h"
#include "resources/string_table.h"
#include "platform/message_box.h"
#include "platform/profile.h"

namespace {

class FilesTest : public AppTest {
protected:
    // A folder and a link to it: one folder reached by two routes.
    void MakeLinkedFolder()
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("real"));
        m_real = QFileInfo(TempPath("real")).canonicalFilePath();
        ASSERT_TRUE(QFile::link(m_real, TempPath("link")));
    }
    QString StartFolder(size_t request) const { return m_script.FileRequests().at(request).initialPath; }
    void Drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Frame(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Frame(), &drop);
    }
    QString m_real;
};

}  // namespace

// Saved through the link, opened by its real path, dropped and reopened from
// the recent files: always the one design in its one window.
TEST_F(FilesTest, ADesignReachedByTwoPathsIsOpenOnce)
{
    MakeLinkedFolder();
    Start();
    CTavDocTarget* doc = ActiveDoc();
    m_script.ChooseFile(TempPath("link/shapes.tav"));
    Send(ID_FILE_SAVE_AS);
    const QString real = m_real + "/shapes.tav";
    EXPECT_EQ(doc->GetPathName(), real);
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList({real}));

    Send(ID_FILE_NEW);
    ASSERT_NE(ActiveDoc(), doc);
    m_script.ChooseFile(real);
    Send(ID_FILE_OPEN);
    EXPECT_EQ(ActiveDoc(), doc);
    Send(ID_FILE_NEW);
    Drop(TempPath("real/../link/./shapes.tav"));
    EXPECT_EQ(ActiveDoc(), doc);
    Send(ID_FILE_NEW);
    EXPECT_TRUE(Enabled(ID_FILE_MRU_FILE1));
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList({real}));
    Send(ID_FILE_MRU_FILE1);
    EXPECT_EQ(ActiveDoc(), doc);
    EXPECT_EQ(m_app->Documents().size(), 4u);  // the design and three new ones
    EXPECT_EQ(m_app->RecentFiles().Entries(), QStringList({real}));

    // Another design may not take over the open design's file.
    const QByteArray before = [&] {
        QFile f(real);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Send(ID_FILE_NEW);
    Send(ID_OPTIONS_CARD_SIZE_3X5);
    m_script.ChooseFile(TempPath("link/shapes.tav"));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.MessageBoxes()[0].text,
              "shapes.tav\nThis design is open in another window. Close it there, or choose another name.");
    EXPECT_TRUE(ActiveDoc()->GetPathName().isEmpty());
    EXPECT_TRUE(ActiveDoc()->GetDoc().IsModified());
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Saving the design itself again under its other spelling is no conflict.
    Frame().ActivateChild(doc->Frames().front());
    m_script.ChooseFile(TempPath("link/shapes.tav"));
    EXPECT_TRUE(Router().SendCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(doc->GetPathName(), real);
}

// A chooser starts in the active design's folder; a design without a file
// starts where the last chooser was answered, also after a restart.
TEST_F(FilesTest, ChoosersStartInTheDesignsFolderElseTheLastOne)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("designs"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("texts"));
    const QString designs = QFileInfo(TempPath("designs")).canonicalFilePath();
    const QString texts = QFileInfo(TempPath("texts")).canonicalFilePath();
    Start();
    m_script.CancelFile();
    Send(ID_FILE_OPEN);
    EXPECT_EQ(StartFolder(0), "");  // nothing chosen yet: the working folder

    m_script.ChooseFile(designs + "/a.tav");
    Send(ID_FILE_SAVE);
    m_script.ChooseFile(texts + "/names.txt");
    Send(ID_FILE_EXPORT_CLASS_NAMES);
    for (unsigned id : {ID_FILE_IMPORT_CLASS_NAMES, ID_FILE_WRITE_DESIGN_DOCUMENT, ID_FILE_OPEN}) {
        m_script.CancelFile();
        Send(id);
        EXPECT_EQ(m_script.FileRequests().back().initialPath, designs) << id;
    }

    Send(ID_FILE_NEW);
    m_script.CancelFile();
    Send(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_script.FileRequests().back().initialPath, texts + "/Design2");
    m_script.CancelFile();
    Send(ID_FILE_IMPORT_CLASS_NAMES);
    EXPECT_EQ(m_script.FileRequests().back().initialPath, texts);

    m_app.reset();
    m_app = std::make_unique<CTavApp>(ProfilePath());
    Start();
    m_script.CancelFile();
    Send(ID_FILE_OPEN);
    EXPECT_EQ(m_script.FileRequests().back().initialPath, texts);
    // A remembered folder that has gone is no place to start.
    ASSERT_TRUE(QDir(texts).removeRecursively());
    m_script.CancelFile();
    Send(ID_FILE_OPEN);
    EXPECT_EQ(m_script.FileRequests().back().initialPath, "");
}

// The "Müller" of a UTF-8 names file is a class "Müller"; a name the design
// cannot hold is left out and the user is told how many.
TEST_F(FilesTest, Utf8NamesFileImportsItsLetters)
{
    Start();
    CTavDoc& doc = ActiveDoc()->GetDoc();
    const QString names = TempPath("utf8.txt");
    {
        QFile f(names);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("M\xC3\xBCller\n\xCE\xA9mega\n\xE2\x82\xACuro\n");
    }
    m_script.ChooseFile(names);
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_IMPORT_CLASS_NAMES);
    EXPECT_NE(doc.FindClass("M\xFCller"), nullptr);
    EXPECT_NE(doc.FindClass("\x80uro"), nullptr);
    EXPECT_EQ(doc.GetClasses().GetCount(), 2u);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_TRUE(m_script.MessageBoxes()[0].text.startsWith("Names not imported: 1.\n"))
        << m_script.MessageBoxes()[0].text.toStdString();
}

// Names past what the design file can hold: none is added, the user is
// told how many more records the design can take, and undo is as it was.
TEST_F(FilesTest, NamesPastTheFileLimitAreRefusedWithTheRoomLeft)
{
    Start();
    CTavDoc& doc = ActiveDoc()->GetDoc();
    CUndoHistory& history = ActiveDoc()->UndoSupport().History();
    auto* c = new CClass;
    c->SetName("Existing");
    c->SetDocument(&doc);
    doc.GetTopLevel()->AddClass(c);
    doc.AddClass(c);
    auto addFiller = [&doc] {
        auto* r = new CResponsibility;
        r->SetName("filler");
        r->SetDocument(&doc);
        doc.AddResponsibility(r);
    };
    addFiller();  // the first also brings its kind
    for (size_t room = doc.RecordRoom(); room > 1; --room)
        addFiller();
    ASSERT_EQ(doc.RecordRoom(), 1u);
    ASSERT_TRUE(history.Checkpoint("Fill"));
    const std::vector<uint8_t> before = doc.SaveToBytes();

    const QString names = TempPath("names.txt");
    {
        QFile f(names);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("One\nTwo\n");
    }
    m_script.ChooseFile(names);
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_IMPORT_CLASS_NAMES);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_TRUE(m_script.MessageBoxes()[0].text.contains("room for only 1 more.\nNothing was changed."))
        << m_script.MessageBoxes()[0].text.toStdString();
    EXPECT_EQ(doc.SaveToBytes(), before);
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.UndoName(), "Fill");
}

// The guide opens in the program's own window, at the part asked for.
TEST_F(FilesTest, HelpShowsTheGuideItself)
{
    Start();
    Send(ID_HELP_USING);
    CHelpWindow* help = m_app->HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->windowTitle(), "Tav Tool Help");
    EXPECT_EQ(help->Browser()->documentTitle(), "Tav Tool User Guide");
    EXPECT_EQ(help->Browser()->source().fragment(), "using-help");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Using this guide"));
    // The screenshots shrink with the window: no sideways scrolling.
    for (int width : {820, 640}) {
        help->resize(width, 500);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(help->Browser()->horizontalScrollBar()->maximum(), 0) << width;
        // Every paragraph is laid out, none left as a blank space by the
        // fitting of the pictures above it.
        int unlaid = 0;
        for (QTextBlock b = help->Browser()->document()->begin(); b.isValid(); b = b.next())
            unlaid += !b.text().isEmpty() && (!b.layout() || b.layout()->lineCount() == 0);
        EXPECT_EQ(unlaid, 0) << width;
    }
    // F1 again: the same window, not a second one.
    help->hide();
    Send(ID_HELP);
    EXPECT_EQ(m_app->HelpWindow(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(m_script.MessageBoxes().empty());

    // Its button hands the page shown to the web browser, and says so when
    // none would start; the guide stays open either way.
    auto* web = help->findChild<QPushButton*>("helpWebBrowser");
    ASSERT_NE(web, nullptr);
    // Each notice is shown whole in a window of the size it opens at.
    help->resize(820, 640);
    const auto shownWhole = [help] {
        QCoreApplication::processEvents();
        const QLabel* n = help->Notice();
        const QRect needed = n->fontMetrics().boundingRect(QRect(0, 0, n->width(), 10000), Qt::TextWordWrap, n->text());
        return n->width() > 0 && needed.height() <= n->height();
    };
    web->click();
    ASSERT_EQ(m_openedUrls.size(), 1u);
    EXPECT_EQ(m_openedUrls[0].adjusted(QUrl::RemoveFragment), help->Browser()->source().adjusted(QUrl::RemoveFragment));
    EXPECT_EQ(help->Notice()->text(), LoadString(IDS_HELP_HANDED_TO_BROWSER));
    EXPECT_TRUE(shownWhole());
    m_app->SetUrlOpener([](const QUrl&) { return false; });
    web->click();
    EXPECT_EQ(help->Notice()->text(), LoadString(IDS_HELP_NO_BROWSER));
    EXPECT_TRUE(shownWhole());
    EXPECT_TRUE(help->isVisible());
}

// Find in the help window: Ctrl+F goes to its field, Enter finds the next
// place and Shift+Enter the one before, both starting over at the far end,
// and a word the guide lacks is said to be missing.
TEST_F(FilesTest, HelpWindowFindsText)
{
    Start();
    Send(ID_HELP_INDEX);
    CHelpWindow* help = m_app->HelpWindow();
    ASSERT_NE(help, nullptr);
    QTextBrowser* browser = help->Browser();
    help->activateWindow();
    QApplication::processEvents();
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), help->FindField());

    const QString word = QStringLiteral("hierarchy graph");
    const QString plain = browser->toPlainText();
    const int count = plain.count(word, Qt::CaseInsensitive);
    ASSERT_GE(count, 2);
    QTest::keyClicks(help->FindField(), word);
    std::vector<int> at;
    for (int i = 0; i <= count; ++i) {
        QTest::keyClick(help->FindField(), Qt::Key_Return);
        ASSERT_EQ(browser->textCursor().selectedText().toLower(), word);
        at.push_back(browser->textCursor().selectionStart());
    }
    // Marked where it was found, though the keys stay in the Find field.
    ASSERT_EQ(browser->extraSelections().size(), 1);
    EXPECT_EQ(browser->extraSelections()[0].cursor.selectionStart(), at[count]);
    EXPECT_LT(at[0], at[1]);
    EXPECT_EQ(at[count], at[0]) << "over again from the top";
    QTest::keyClick(help->FindField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(browser->textCursor().selectionStart(), at[count - 1]) << "back past the top to the last";
    EXPECT_TRUE(help->Notice()->text().isEmpty());

    help->FindField()->setText("xyzzy");
    QTest::keyClick(help->FindField(), Qt::Key_Return);
    EXPECT_EQ(help->Notice()->text(), "Not found: xyzzy");
    EXPECT_EQ(browser->textCursor().selectionStart(), at[count - 1]) << "the place found before stays";
    QTest::keyClick(help->FindField(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), browser);
}

// A link inside the guide brings its heading to the top of the window, once
// the pictures above it are shrunk to the window; so does opening the guide
// at a heading far down.
TEST_F(FilesTest, HelpLinksLandOnTheirHeading)
{
    const auto topLineNames = [](QTextBrowser* browser, const QString& anchor) {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QTextBlock line = browser->document()->findBlock(browser->cursorForPosition(QPoint(40, 4)).position());
        for (QTextBlock::iterator it = line.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << anchor.toStdString() << ": top line is \"" << line.text().toStdString()
                                             << "\"";
    };
    Start();
    m_app->SetUrlOpener([](const QUrl&) { return false; });
    Send(ID_HELP_INDEX);
    CHelpWindow* help = m_app->HelpWindow();
    ASSERT_NE(help, nullptr);
    QTextBrowser* browser = help->Browser();
    const QUrl page = browser->source();
    for (const char* anchor : {"options", "printing", "files", "starting"}) {
        QUrl link = page;
        link.setFragment(anchor);
        browser->setSource(link);
        EXPECT_TRUE(topLineNames(browser, anchor));
    }

    QUrl far = page;
    far.setFragment("output");
    CHelpWindow fresh(&Frame());
    ASSERT_TRUE(fresh.ShowPage(far));
    EXPECT_TRUE(topLineNames(fresh.Browser(), "output"));
}

// Help asked for from a dialog or sheet (its Help button, F1) comes up over
// it and takes the keys and the mouse, although the dialog holds the rest of
// the program; when that dialog closes over another (a record dialog opened
// from the data dictionary) the guide is usable over that one, and once all
// are done it stays open.
TEST_F(FilesTest, HelpFromAModalWindowIsUsableOverIt)
{
    Start();
    auto typesInto = [](CHelpWindow* help, const std::string& text) {
        QWindow* window = help->windowHandle();
        auto* find = help->findChild<QLineEdit*>("helpFind");
        if (!window || !find || !help->isVisible())
            return false;
        find->clear();
        QTest::mouseClick(window, Qt::LeftButton, {}, find->mapTo(help, find->rect().center()));
        for (char c : text)
            QTest::keyClick(window, c);
        return find->text().toStdString() == text;
    };
    {
        QDialog outer(&Frame());
        outer.setModal(true);
        outer.show();
        auto* inner = new QDialog(&outer);
        inner->setModal(true);
        inner->show();
        ASSERT_EQ(QApplication::activeModalWidget(), inner);
        Send(ID_HELP);
        ASSERT_NE(m_app->HelpWindow(), nullptr);
        EXPECT_TRUE(typesInto(m_app->HelpWindow(), "guide"));
        inner->reject();  // as a dialog ends
        delete inner;
        ASSERT_NE(m_app->HelpWindow(), nullptr);
        EXPECT_TRUE(typesInto(m_app->HelpWindow(), "card"));
    }
    CHelpWindow* help = m_app->HelpWindow();
    ASSERT_NE(help, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), &Frame());
}
