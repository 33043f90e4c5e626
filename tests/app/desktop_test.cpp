// What the desktop hands the program: the files a launcher passes (one
// argument each), and Help > Examples, each example opened as an untitled
// copy of the shipped file, so saving asks for a name and never writes
// over the example.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "app_fixture.h"
#include "model/classes.h"
#include "platform/colour_scheme.h"
#include "platform/command_ids.h"
#include "platform/profile.h"
#include "resources/examples.h"

namespace {

class DesktopTest : public AppTest {};

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(DesktopTest, HelpExamplesListsEachAndOpensItAsAnUntitledCopy)
{
    Start();
    // The submenu lists the examples in order with their ids, all enabled.
    QMenu* examples = nullptr;
    for (QAction* top : Frame().menuBar()->actions())
        if (top->text() == QStringLiteral("&Help"))
            for (QAction* a : top->menu()->actions())
                if (a->menu() && a->text() == QStringLiteral("&Examples"))
                    examples = a->menu();
    ASSERT_NE(examples, nullptr);
    ASSERT_EQ(examples->actions().size(), qsizetype(ExampleDesigns().size()));
    for (size_t i = 0; i < ExampleDesigns().size(); ++i) {
        EXPECT_EQ(examples->actions()[i]->text(), QString::fromUtf8(ExampleDesigns()[i].menuText));
        EXPECT_EQ(ExampleDesigns()[i].id, ID_HELP_EXAMPLE_FIRST + i);
        EXPECT_LE(ExampleDesigns()[i].id, ID_HELP_EXAMPLE_LAST);
        EXPECT_TRUE(Enabled(ExampleDesigns()[i].id));
    }

    for (const ExampleDesign& e : ExampleDesigns()) {
        SCOPED_TRACE(e.fileName);
        const QString path = CTavApp::ExamplePath(QString::fromUtf8(e.fileName));
        ASSERT_FALSE(path.isEmpty());
        const QByteArray before = Bytes(path);
        const size_t open = m_app->Documents().size();
        ASSERT_TRUE(Send(e.id));
        ASSERT_EQ(m_app->Documents().size(), open + 1);
        CTavDocTarget* doc = ActiveDoc();
        EXPECT_TRUE(doc->GetPathName().isEmpty());
        EXPECT_FALSE(doc->GetDoc().IsModified());
        EXPECT_GT(doc->GetDoc().GetClasses().GetCount(), 10u);

        // Save asks for a name; the copy goes there and the example stays.
        const QString copy = TempPath(QFileInfo(path).fileName());
        const size_t asked = m_script.FileRequests().size();
        m_script.ChooseFile(copy);
        Send(ID_FILE_SAVE);
        EXPECT_EQ(m_script.FileRequests().size(), asked + 1);
        EXPECT_EQ(doc->GetPathName(), CanonicalFilePath(copy));
        EXPECT_EQ(Bytes(copy), before);
        EXPECT_EQ(Bytes(path), before);
    }
    EXPECT_TRUE(m_script.AllAnswersUsed());
}

TEST_F(DesktopTest, ALauncherOpensEachFileItPasses)
{
    const QString a = WriteDesign("a b.tav", {"Alpha"});
    const QString b = WriteDesign("b.tav", {"Beta", "Gamma"});
    EXPECT_EQ(CTavApp::CommandLinePaths({a, b}), QStringList({a, b}));
    // Not all files: the one path with blanks, as typed in a shell.
    EXPECT_EQ(CTavApp::CommandLinePaths({TempPath("a"), "b.tav"}), QStringList({TempPath("a") + " b.tav"}));
    EXPECT_EQ(CTavApp::CommandLinePaths({}), QStringList());
    Start({a, b});
    ASSERT_EQ(m_app->Documents().size(), 2u);
    EXPECT_EQ(m_app->Documents()[0]->GetTitle(), "a b.tav");
    EXPECT_EQ(m_app->Documents()[1]->GetDoc().GetClasses().GetCount(), 2u);
}

TEST_F(DesktopTest, ColoursAreChosenOnceAndKeptInTheProfile)
{
    Start();
    const QPalette light = QApplication::palette();
    const unsigned ids[] = {ID_VIEW_THEME_SYSTEM, ID_VIEW_THEME_LIGHT, ID_VIEW_THEME_DARK};
    auto checkedOnly = [&](unsigned on) {
        for (unsigned id : ids)
            EXPECT_EQ(Checked(id), id == on ? 1 : 0) << id;
    };
    checkedOnly(ID_VIEW_THEME_SYSTEM);
    ASSERT_TRUE(Send(ID_VIEW_THEME_DARK));
    checkedOnly(ID_VIEW_THEME_DARK);
    EXPECT_TRUE(ColourHints::PaletteIsDark(QApplication::palette()));
    QApplication::processEvents();   // widgets take the new palette from the queue
    EXPECT_TRUE(ColourHints::PaletteIsDark(Frame().palette()));

    // The next start is dark from its first window on.
    m_app.reset();
    EXPECT_EQ(QApplication::palette(), light);
    m_app = std::make_unique<CTavApp>(ProfilePath());
    EXPECT_FALSE(ColourHints::PaletteIsDark(QApplication::palette()));
    Start();
    EXPECT_TRUE(ColourHints::PaletteIsDark(QApplication::palette()));
    checkedOnly(ID_VIEW_THEME_DARK);
    ASSERT_TRUE(Send(ID_VIEW_THEME_LIGHT));
    checkedOnly(ID_VIEW_THEME_LIGHT);
    EXPECT_FALSE(ColourHints::PaletteIsDark(QApplication::palette()));
    ASSERT_TRUE(Send(ID_VIEW_THEME_SYSTEM));
    EXPECT_EQ(QApplication::palette(), light);
}

}  // namespace
