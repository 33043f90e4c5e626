// The commands that hand over to the dialogs and the output writers, and
// the model's side of the application (its messages).

#include <QFile>

#include "app/design_host.h"
#include "app_fixture.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "resources/dialog_templates.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_view.h"

// Sends menu commands to the running application and checks what reaches the dialogs, the files
// and the message boxes, then checks the command route and the calls the model makes back through
// its host. Dialogs, file choices and message boxes are answered by a script, and an answer has to
// be queued before the command that asks for it. The script also records the requests, in order
// over the whole test, so later ones are found at higher indexes.
TEST_F(AppTest, CreateClassRunsTheClassDialogOnTheActiveDesign)
{
    Start();
    CTavDoc& doc = ActiveDoc()->GetDoc();
    // The counter is attached before the command so that it hears the update hints the command
    // sends.
    CHintCounter hints(doc);
    // Runs in place of the user when the dialog comes up: it fills in the name and presses OK.
    m_script.HandleDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_NAME, "Account");
        dlg.ClickDlgButton(IDOK);
    });
    Send(ID_CREATE_CLASS);
    ASSERT_NE(doc.FindClass("Account"), nullptr);
    EXPECT_FALSE(hints.hints.empty());
}

TEST_F(AppTest, ExportAndImportClassNames)
{
    Start();
    CTavDoc& doc = ActiveDoc()->GetDoc();
    const QString names = TempPath("names.txt");
    {
        // The inner block closes the file, which puts its bytes on disk before the import reads
        // them.
        QFile f(names);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Four lines with a blank one and a repeated name, so two classes are expected.
        f.write("Account\r\nTeller\r\n\r\nAccount\r\n");
    }
    CHintCounter hints(doc);
    m_script.ChooseFile(names);
    Send(ID_FILE_IMPORT_CLASS_NAMES);
    ASSERT_EQ(m_script.FileRequests().size(), 1u);
    // True marks a request to open a file, false one to save.
    EXPECT_TRUE(m_script.FileRequests()[0].open);
    EXPECT_EQ(m_script.FileRequests()[0].title, "Read Class Names From");
    EXPECT_EQ(m_script.FileRequests()[0].filter, "Text file (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(doc.GetClasses().GetCount(), 2u);
    // One hint for the whole import, not one for each class added; comparing the whole vector
    // catches extra hints.
    EXPECT_EQ(hints.hints, std::vector<long>{HINT_UPDATE_ALL});

    const QString exported = TempPath("export.txt");
    m_script.ChooseFile(exported);
    Send(ID_FILE_EXPORT_CLASS_NAMES);
    // Index 1, because the import's request is still at index 0.
    EXPECT_EQ(m_script.FileRequests()[1].title, "Write Class Names To");
    QFile f(exported);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One name to a line with CR LF endings, without the blank line and the repeat of the imported
    // file.
    EXPECT_EQ(f.readAll(), QByteArray("Account\r\nTeller\r\n"));

    // An import file that is not there: the reading message, nothing added.
    m_script.ChooseFile(TempPath("absent.txt"));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_IMPORT_CLASS_NAMES);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    // The message starts with the bare file name, without its folder.
    EXPECT_TRUE(m_script.MessageBoxes()[0].text.startsWith("absent.txt\n"));
    EXPECT_EQ(doc.GetClasses().GetCount(), 2u);
}

TEST_F(AppTest, WriteDesignDocumentAsksWhereAndWrites)
{
    Start();
    const QString rtf = TempPath("design.rtf");
    m_script.ChooseFile(rtf);
    Send(ID_FILE_WRITE_DESIGN_DOCUMENT);
    ASSERT_EQ(m_script.FileRequests().size(), 1u);
    EXPECT_FALSE(m_script.FileRequests()[0].open);
    EXPECT_EQ(m_script.FileRequests()[0].title, "Write As");
    EXPECT_EQ(m_script.FileRequests()[0].filter, "Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*||");
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Looks at the opening of the file only; the command-line tests check more of the RTF text.
    EXPECT_TRUE(f.readAll().startsWith("{\\rtf"));
    // Cancel writes nothing and asks nothing more.
    m_script.CancelFile();
    Send(ID_FILE_WRITE_DESIGN_DOCUMENT);
    // Cancelling is not an error, so no message may follow it.
    EXPECT_TRUE(m_script.MessageBoxes().empty());
}

TEST_F(AppTest, RouteStartsAtTheActivePane)
{
    Start();
    auto* browser = dynamic_cast<CTavFrame*>(ActiveDoc()->Frames().front());
    ASSERT_NE(browser, nullptr);
    browser->SetActivePane(CTavFrame::ResponsibilityPane);
    std::vector<CCmdTarget*> route = Router().Route();
    // A fatal check, since the lines below index the route up to 4. The order is the active pane's
    // view, the document, its frame, the main frame and the application, from the narrowest to the
    // widest.
    ASSERT_EQ(route.size(), 5u);
    EXPECT_EQ(route[0], browser->GetResponsibilityView()->CommandTarget());
    EXPECT_EQ(route[1], ActiveDoc());
    EXPECT_EQ(route[2], browser);
    EXPECT_EQ(route[3], &Frame());
    EXPECT_EQ(route[4], m_app.get());
    // F6 goes to the other pane.
    Send(ID_NEXT_PANE);
    EXPECT_EQ(browser->ActivePane(), CTavFrame::SystemPane);
    // The route is asked for again because the vector taken above is a copy from before the pane
    // changed.
    EXPECT_EQ(Router().Route()[0], browser->GetSystemView()->CommandTarget());
}

TEST_F(AppTest, ModelMessagesFillBothNames)
{
    Start();
    CDesignHost* host = ActiveDoc()->GetDoc().GetHost();
    ASSERT_NE(host, nullptr);
    m_script.AnswerMessageBox(IDOK);
    // Windows-1252 bytes in the names come out as their characters.
    host->Message(20015, "Caf\xe9", "%1 Base");
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    // The second name contains "%1" itself and must come out as written, not be taken as a place
    // to fill. The first holds the single byte E9, which is not valid UTF-8 alone, so the text is
    // right only if it was converted from Windows-1252.
    EXPECT_EQ(m_script.MessageBoxes()[0].text, QString::fromUtf8("'Café' already inherits from '%1 Base'"));
    EXPECT_EQ(m_script.MessageBoxes()[0].type, MB_OK);
    EXPECT_EQ(m_script.MessageBoxes()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(m_script.MessageBoxes()[0].caption, "Tav Tool");
}

TEST_F(AppTest, CloseViewClosesTheFrameAroundIt)
{
    Start();
    CTavDocTarget* doc = ActiveDoc();
    Send(ID_VIEW_BROWSER);   // the open browser comes forward, no second one
    ASSERT_EQ(doc->Frames().size(), 1u);
    CTavFrame* second = m_app->CreateBrowserFrame(*doc, true);
    ASSERT_EQ(doc->Frames().size(), 2u);
    // The model's side knows just the view; the host has to find the frame around it. The first
    // browser stays open, so the document does too.
    doc->GetDoc().GetHost()->CloseView(second->GetSystemView());
    EXPECT_EQ(doc->Frames().size(), 1u);
    EXPECT_EQ(m_app->Documents().size(), 1u);
}
