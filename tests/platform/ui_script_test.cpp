/*
 * Checks that CUiScript can stand in for the user: while one is active, message boxes, file
 * choosers and font choosers take their answers from its queues instead of waiting, and it logs
 * what was asked. Answers must be queued before the call that uses them, and a missing or
 * unfitting one is recorded in Errors(). The later tests work on real widgets, a prepared
 * QMessageBox and a CSaveChooser, to check what a user would see. Filter conversion, font sizes
 * and face name fallbacks are checked along the way.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/file_dialog.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/ui_script.h"

namespace {

TEST(UiScript, MessageBoxesTakeAnswersInOrderAndAreLogged)
{
    // Constructing the script makes it the active one, which is how the free functions below find
    // it without being passed it.
    CUiScript script;
    script.AnswerMessageBox(IDYES);
    script.AnswerMessageBox(IDNO);
    script.AnswerMessageBox(IDCANCEL);
    script.AnswerMessageBox(IDOK);
    EXPECT_EQ(TavMessageBox("Delete class 'A'?", MB_YESNO), IDYES);
    EXPECT_EQ(TavMessageBox("Delete responsibility\n'B'?", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(TavMessageBox("Delete responsibility\n'C'?", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(TavMessageBox("Invalid name", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_TRUE(script.AllAnswersUsed());
    EXPECT_TRUE(script.Errors().isEmpty());

    const auto& boxes = script.MessageBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (const auto& box : boxes)
        EXPECT_EQ(box.caption, "Tav Tool");
    EXPECT_EQ(boxes[0].type, MB_YESNO);
    EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);   // no icon named
    EXPECT_EQ(boxes[1].type, MB_YESNOCANCEL);
    EXPECT_EQ(boxes[3].icon, MB_ICONINFORMATION);   // named inside the type
    EXPECT_EQ(script.MessageTexts().front(), "Delete class 'A'?");
}

TEST(UiScript, ExhaustedOrWrongAnswersFailLoudlyWithoutBlocking)
{
    CUiScript script;
    script.AnswerMessageBox(IDYES);
    // The unfitting answer is still returned and used up; the mismatch shows only in Errors().
    EXPECT_EQ(TavMessageBox("Invalid name"), IDYES);   // an OK box cannot answer Yes
    EXPECT_EQ(script.Errors().size(), 1);
    // With the queue empty the result is IDCANCEL, even though an OK box has no such button, so
    // the caller goes on instead of hanging.
    EXPECT_EQ(TavMessageBox("Class name conflict"), IDCANCEL);   // nothing left
    EXPECT_EQ(script.Errors().size(), 2);
    EXPECT_TRUE(script.Errors().back().contains("Class name conflict"));
    // File and font choosers with nothing queued act as cancelled and add one error each, taking
    // the count from 2 to 4.
    EXPECT_EQ(TavFileOpen("Tav Designs (*.tav)|*.tav||"), QString());
    LogFontDesc font;
    CFontDialog fonts(font, 100);
    EXPECT_EQ(fonts.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Errors().size(), 4);
}

TEST(UiScript, NestedScriptsRestoreTheOuterOne)
{
    CUiScript outer;
    {
        // The inner script takes over while it lives and hands back to the outer one when
        // destroyed, so scripts have to end in the reverse order of their creation.
        CUiScript inner;
        EXPECT_EQ(CUiScript::Active(), &inner);
    }
    EXPECT_EQ(CUiScript::Active(), &outer);
}

TEST(FileChooser, ClassicFiltersConvertAndScriptedPathsReturn)
{
    struct Case {
        const char* classic;
        const char* qt;
    };
    // A classic filter is a run of label|patterns pairs closed by "||". The patterns come from the
    // second half of the pair: in the third row the label names *.txt alone, yet the result lists
    // *.text too. Semicolons between patterns become spaces, and *.* becomes *, which also takes
    // names without a dot.
    const Case cases[] = {
        {"Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||", "Tav Designs (*.tav);;All Files (*)"},
        {"Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*||", "Rich Text Format (*.rtf);;All Files (*)"},
        {"Text Files (*.txt)|*.txt;*.text||", "Text Files (*.txt *.text)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertFilter(c.classic), c.qt) << c.classic;

    CUiScript script;
    script.ChooseFile("/tmp/design one.tav");
    script.ChooseFile("/tmp/export");
    script.CancelFile();
    const QString filter = "Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||";
    // Answers are used in the order queued, by open and save alike. The first path already has its
    // extension and comes back as given.
    EXPECT_EQ(TavFileOpen(filter, ".tav"), "/tmp/design one.tav");
    EXPECT_EQ(TavFileSave(filter, ".tav", "/tmp/Design1"), "/tmp/export.tav");   // default extension added
    EXPECT_EQ(TavFileSave(filter, ".tav"), QString());
    // The cancelled request is logged as well, hence three.
    ASSERT_EQ(script.FileRequests().size(), 3u);
    EXPECT_TRUE(script.FileRequests()[0].open);
    EXPECT_FALSE(script.FileRequests()[1].open);
    EXPECT_EQ(script.FileRequests()[1].initialPath, "/tmp/Design1");
    EXPECT_EQ(script.FileRequests()[1].filter, filter);
    EXPECT_TRUE(script.Errors().isEmpty());
}

TEST(FontChooser, ScriptedFontComesBackWithItsSize)
{
    CUiScript script;
    LogFontDesc chosen;
    chosen.faceName = "Times New Roman";
    chosen.weight = FW_BOLD;
    script.ChooseFont(chosen, 140);
    script.CancelFont();
    LogFontDesc start;
    start.faceName = "Arial";
    CFontDialog dlg(start, 100, nullptr, 96);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFaceName(), "Times New Roman");
    EXPECT_EQ(dlg.GetSize(), 140);
    EXPECT_EQ(dlg.GetLogFont().weight, FW_BOLD);
    // 140 * 96 / 720 is 18.67, rounded to 19; the scripted description gave no height, so it comes
    // from the size and the 96 passed to the dialog.
    EXPECT_EQ(dlg.GetLogFont().height, -19);   // 14 pt at 96 pixels per inch
    CFontDialog again(start, 100);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(again.GetSize(), 100);           // unchanged on cancel
    ASSERT_EQ(script.FontRequests().size(), 2u);
    EXPECT_EQ(script.FontRequests()[0].initial.faceName, "Arial");
    EXPECT_EQ(script.FontRequests()[0].initialSizeTenths, 100);
}

TEST(FontChooser, HeightsAndSizesConvert)
{
    // Height is tenths * resolution / 720 with a minus sign: 100 * 96 / 720 = 13.33 rounds to 13,
    // and 120 * 1440 / 720 is exactly 240. The way back turns 16 pixels at 96 into 16 * 720 / 96 =
    // 120 tenths.
    EXPECT_EQ(FontHeightFromTenths(100, 96), -13);
    EXPECT_EQ(FontHeightFromTenths(120, 1440), -240);
    EXPECT_EQ(FontTenthsFromHeight(-240, 1440), 120);
    EXPECT_EQ(FontTenthsFromHeight(-16, 96), 120);
    bool sans = false;
    for (const FontFamilyInfo& f : EnumFontFamilies())
        if (f.name == "Liberation Sans") {
            sans = true;
            // Masked before comparing, so other bits in the type do not matter.
            EXPECT_EQ(f.fontType & TRUETYPE_FONTTYPE, TRUETYPE_FONTTYPE);
        }
    EXPECT_TRUE(sans);
    EXPECT_EQ(ResolveFaceName("Arial"), "Liberation Sans");
    EXPECT_EQ(ResolveFaceName("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(ResolveFaceName("Times New Roman"), "Liberation Serif");
    // An unknown name falls back on the family class passed with it, here to the fixed-pitch face.
    EXPECT_EQ(ResolveFaceName("No Such Face", FF_MODERN), "Liberation Mono");
}

}  // namespace

// Real boxes: the caption is never cut however short the text, and each
// button set has its default and Escape answers.
TEST(MessageBox, RealBoxesFitTheirCaptionAndButtons)
{
    // The first three fields go into PrepareMessageBox; the others are what the finished box must
    // show, with the icon translated to Qt's own.
    struct Case {
        QString text;
        unsigned buttons;
        unsigned icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton escape;
        QMessageBox::Icon shownIcon;
    };
    // Escape gives Cancel where there is one, otherwise No, and OK when that is the only button.
    const Case cases[] = {
        {"OK", MB_OK, MB_ICONEXCLAMATION, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning},
        {"Delete?", MB_YESNO, MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Question},
        {"Save changes to a design whose name is long enough to need more than the caption's width?",
         MB_YESNOCANCEL, MB_ICONEXCLAMATION, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, QMessageBox::Warning},
        {"x", MB_OKCANCEL, MB_ICONSTOP, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
         QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        QMessageBox box;
        PrepareMessageBox(box, c.text, c.buttons, c.icon);
        // The box has to be shown before its width is read, since its layout settles the size
        // then. show() does not wait for an answer as exec() would.
        box.show();
        EXPECT_EQ(box.windowTitle(), "Tav Tool");
        EXPECT_GE(box.width(), CaptionMinWidth("Tav Tool")) << c.text.toStdString();
        EXPECT_EQ(box.standardButtons(), c.shown) << c.text.toStdString();
        ASSERT_NE(box.escapeButton(), nullptr);
        EXPECT_EQ(box.standardButton(box.escapeButton()), c.escape) << c.text.toStdString();
        EXPECT_EQ(box.icon(), c.shownIcon) << c.text.toStdString();
        box.hide();
    }
    // The minimum has to exceed the bare text, because a title bar needs room for more than its
    // caption.
    EXPECT_GT(CaptionMinWidth("Tav Tool"), QFontMetrics(QApplication::font()).horizontalAdvance("Tav Tool"));
}

// The save chooser asks its refusal before it closes, and before it would
// ask whether to replace the file: a refused name keeps it open.
TEST(SaveChooser, ARefusedNameKeepsTheChooserOpenBeforeAnyReplaceQuestion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString taken = dir.filePath("open.tav");
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CUiScript script;
    QStringList asked;
    // The callback receives the chosen path and returns the refusal to display; an empty string
    // lets the name through. It also notes the names it was asked about, in order.
    CSaveChooser chooser(nullptr, "Save As", [&](const QString& path) {
        asked << QFileInfo(path).fileName();
        return QFileInfo(path).fileName() == "open.tav" ? QStringLiteral("open.tav is open elsewhere") : QString();
    });
    // Qt's own dialog is used so that selectFile() and accept() act on widgets inside this
    // process, and this has to be chosen before the dialog is shown.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDirectory(dir.path());
    chooser.show();

    // An existing file that is refused: our message, no replace question
    // (which would block here), and the chooser stays.
    chooser.selectFile(taken);
    // Queued ahead of accept(), because the refusal box is raised and answered inside that call.
    script.AnswerMessageBox(IDOK);
    chooser.accept();
    EXPECT_EQ(script.MessageTexts(), QStringList{"open.tav is open elsewhere"});
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_NE(chooser.result(), QDialog::Accepted);

    // Another, new name closes it.
    chooser.selectFile(dir.filePath("new.tav"));
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    // Two accepts, two names: the callback ran once for each, including the one that was refused.
    EXPECT_EQ(asked, QStringList({"open.tav", "new.tav"}));
    EXPECT_TRUE(script.AllAnswersUsed());
}
