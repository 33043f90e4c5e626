// The print commands in the running program: their enabling, the mode they
// leave for Ctrl+P, the same commands from every window of a design,
// printing to a PDF file when no printer is installed (named and titled
// after the design, in its folder), the print dialog's range, the cards
// that do not fit named before printing, and Print Setup kept for the
// session.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include "app_fixture.h"
#include "app/child_frame.h"
#include "model/classes.h"
#include "output/print_layout.h"
#include "views/cards/front_card_view.h"
#include "views/graph/hierarchy_view.h"
#include "platform/message_box.h"
#include "platform/print_support.h"

namespace {

int PdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Whether the PDF's information names `title`, which it writes in UTF-16.
bool PdfTitled(const QString& path, const QString& title)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray utf16;
    for (QChar c : title)
        utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xFF);
    const QByteArray pdf = f.readAll();
    const qsizetype at = pdf.indexOf("/Title");
    return at >= 0 && pdf.indexOf(utf16, at) >= 0 && pdf.indexOf(utf16, at) < at + 20 + utf16.size() * 2;
}

// Answers the print dialogs as a user printing to a file would; the
// preview draws its pages into a file too.
class CFakePrintUi : public CPrintUi {
public:
    explicit CFakePrintUi(QString pdf) : m_pdf(std::move(pdf)) { SetPrintUi(this); }
    ~CFakePrintUi() override { SetPrintUi(nullptr); }

    bool PrintDialog(QPrinter& printer, CPrintInfo& info, QWidget*) override
    {
        offered.push_back(info);
        if (!acceptPrint)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        if (from > 0) {
            info.fromPage = from;
            info.toPage = to;
        }
        return true;
    }
    bool PageSetupDialog(QPrinter& printer, QWidget*) override
    {
        printer.setPageOrientation(QPageLayout::Landscape);
        return acceptSetup;
    }
    // Shows the pages by drawing them into the file; with pressPrint the
    // window's print button is pressed too.
    void PreviewWindow(QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                       const std::function<bool(QWidget*)>& print, const QString& notice, QWidget*) override
    {
        previewed.push_back(printer.pageLayout());
        notices.push_back(notice);
        QPrinter out(QPrinter::HighResolution);
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setPageLayout(printer.pageLayout());
        out.setOutputFileName(m_pdf);
        paint(&out);
        if (pressPrint)
            printed.push_back(print(nullptr));
    }

    bool pressPrint = false;
    std::vector<bool> printed;
    QStringList notices;
    bool acceptPrint = true;
    bool acceptSetup = true;
    int from = 0, to = 0;
    std::vector<CPrintInfo> offered;
    std::vector<QPageLayout> previewed;

private:
    QString m_pdf;
};

class PrintCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start();
        m_doc = &ActiveDoc()->GetDoc();
        SessionPrinter() = CPrinterChoice();
    }
    void TearDown() override
    {
        ForceInstalledPrinter(-1);
        SessionPrinter() = CPrinterChoice();
        g_printCards = 1;
        AppTest::TearDown();
    }
    CClass* AddClass(const std::string& name)
    {
        auto* c = new CClass;
        c->SetName(name);
        c->SetDocument(m_doc);
        m_doc->GetTopLevel()->AddClass(c);
        m_doc->AddClass(c);
        return c;
    }
    CTavDoc* m_doc = nullptr;
};

TEST_F(PrintCommandsTest, EnabledOnlyWhileSomethingOfTheirKindIsSelected)
{
    const unsigned cards[] = {ID_FILE_PRINT_CARDS, ID_FILE_PRINT_PREVIEW_CARDS};
    const unsigned graphs[] = {ID_FILE_PRINT_GRAPHS, ID_FILE_PRINT_PREVIEW_GRAPHS};
    for (unsigned id : cards)
        EXPECT_FALSE(Enabled(id)) << id;
    CClass* c = AddClass("Account");
    for (unsigned id : cards)
        EXPECT_TRUE(Enabled(id)) << id;
    for (unsigned id : graphs)
        EXPECT_FALSE(Enabled(id)) << id;
    auto* g = new CHDiagram(m_doc->GetTopLevel(), c, "Tree");
    m_doc->AddHierarchyGraph(g);
    for (unsigned id : graphs)
        EXPECT_TRUE(Enabled(id)) << id;
    c->SetPrint(false);
    for (unsigned id : cards)
        EXPECT_FALSE(Enabled(id)) << id;

    // Ctrl+P and the standard preview follow the mode last set.
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        g_printCards = 1;
        EXPECT_FALSE(Enabled(id)) << id;
        g_printCards = 0;
        EXPECT_TRUE(Enabled(id)) << id;
    }
}

TEST_F(PrintCommandsTest, NoPrinterPrintsToTheChosenPdfFile)
{
    ForceInstalledPrinter(0);
    for (const char* name : {"A", "B", "C"})
        AddClass(name);
    const QString pdf = TempPath("cards.pdf");
    m_script.ChooseFile(pdf);
    EXPECT_TRUE(Send(ID_FILE_PRINT_CARDS));
    EXPECT_EQ(PdfPageCount(pdf), 3);   // both sides, two cards a page

    // Cancelling the chooser prints nothing.
    QFile::remove(pdf);
    m_script.CancelFile();
    Send(ID_FILE_PRINT_CARDS);
    EXPECT_FALSE(QFile::exists(pdf));

    // A file that cannot be written is reported, as a save would be.
    m_script.ChooseFile(TempPath("no such folder/cards.pdf"));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_PRINT_CARDS);
    EXPECT_EQ(m_script.MessageTexts(),
              QStringList({"cards.pdf\nCannot find this file.\nPlease verify that the correct path and file name "
                           "are given."}));

    // The preview window's own print button asks and writes its file the
    // same way.
    CFakePrintUi ui(TempPath("shown.pdf"));
    ui.pressPrint = true;
    m_script.ChooseFile(TempPath("no such folder/preview.pdf"));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_PRINT_PREVIEW_CARDS);
    ASSERT_EQ(m_script.MessageTexts().size(), 2);
    EXPECT_TRUE(m_script.MessageTexts()[1].startsWith("preview.pdf\nCannot find this file.")) << m_script.MessageTexts()[1].toStdString();
    EXPECT_EQ(ui.printed, std::vector<bool>{false});
    m_script.ChooseFile(TempPath("preview.pdf"));
    Send(ID_FILE_PRINT_PREVIEW_CARDS);
    EXPECT_EQ(PdfPageCount(TempPath("preview.pdf")), 3);
    EXPECT_EQ(ui.printed, (std::vector<bool>{false, true}));
}

// Printing to a file from the print dialog goes through the same writer as
// printing with no printer: whole or not at all, its failure told, and
// never over the file of an open design.
TEST_F(PrintCommandsTest, PrintToFileFromThePrintDialogIsWrittenAsAnyPdf)
{
    ForceInstalledPrinter(1);
    AddClass("A");
    const QString design = TempPath("design.tav");
    ASSERT_FALSE(m_doc->OnSaveDocument(QFile::encodeName(design).toStdString()));
    ActiveDoc()->SetPathName(QFileInfo(design).canonicalFilePath());
    QFile f(design);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray designBytes = f.readAll();
    f.close();
    const struct {
        QString file;
        QString message;  // the start of what is said; empty: printed
    } cases[] = {
        {design, "design.tav is a design open in Tav Tool."},
        {TempPath("no such folder/cards.pdf"), "cards.pdf\nCannot find this file."},
        {TempPath("cards.pdf"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        CFakePrintUi ui(c.file);
        const qsizetype shown = m_script.MessageTexts().size();
        if (!c.message.isEmpty())
            m_script.AnswerMessageBox(IDOK);
        Send(ID_FILE_PRINT_CARDS);
        if (c.message.isEmpty()) {
            EXPECT_EQ(m_script.MessageTexts().size(), shown);
            EXPECT_EQ(PdfPageCount(c.file), 1);
        } else {
            ASSERT_EQ(m_script.MessageTexts().size(), shown + 1);
            EXPECT_TRUE(m_script.MessageTexts().back().startsWith(c.message))
                << m_script.MessageTexts().back().toStdString();
        }
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), designBytes);
}

TEST_F(PrintCommandsTest, PreviewGraphsLeavesGraphModeForCtrlP)
{
    ForceInstalledPrinter(1);
    CClass* root = AddClass("Root");
    AddClass("Other");
    m_doc->AddHierarchyGraph(new CHDiagram(m_doc->GetTopLevel(), root, "Tree"));
    const QString pdf = TempPath("out.pdf");
    CFakePrintUi ui(pdf);
    EXPECT_TRUE(Send(ID_FILE_PRINT_PREVIEW_GRAPHS));
    EXPECT_EQ(g_printCards, 0);
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // Ctrl+P: the dialog offers the graph pages; a range past them is cut.
    ui.from = 1;
    ui.to = 9;
    QFile::remove(pdf);
    EXPECT_TRUE(Send(ID_FILE_PRINT));
    ASSERT_EQ(ui.offered.size(), 1u);
    EXPECT_EQ(ui.offered[0].minPage, 1);
    EXPECT_EQ(ui.offered[0].maxPage, 1);
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // Cancel in the print dialog prints nothing.
    ui.acceptPrint = false;
    QFile::remove(pdf);
    Send(ID_FILE_PRINT_CARDS);
    EXPECT_EQ(g_printCards, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommandsTest, PrintSetupIsKeptForLaterJobsOfTheSession)
{
    ForceInstalledPrinter(0);
    AddClass("Account");
    CFakePrintUi ui(TempPath("p.pdf"));
    ui.acceptSetup = false;
    EXPECT_TRUE(Send(ID_FILE_PRINT_SETUP));
    Send(ID_FILE_PRINT_PREVIEW_CARDS);
    ui.acceptSetup = true;
    Send(ID_FILE_PRINT_SETUP);
    Send(ID_FILE_PRINT_PREVIEW_CARDS);
    ASSERT_EQ(ui.previewed.size(), 2u);
    EXPECT_EQ(ui.previewed[0].orientation(), QPageLayout::Portrait);
    EXPECT_EQ(ui.previewed[1].orientation(), QPageLayout::Landscape);
}

TEST_F(PrintCommandsTest, CardAndGraphWindowsPrintThroughTheDesign)
{
    ForceInstalledPrinter(0);
    CClass* account = AddClass("Account");
    auto* tree = new CHDiagram(m_doc->GetTopLevel(), account, "Tree");
    m_doc->AddHierarchyGraph(tree);
    struct Case {
        const char* window;
        unsigned command;
        int mode;
    };
    const Case cases[] = {{"card", ID_FILE_PRINT_GRAPHS, 0}, {"card", ID_FILE_PRINT_CARDS, 1},
                          {"graph", ID_FILE_PRINT_GRAPHS, 0}, {"graph", ID_FILE_PRINT, 0},
                          {"graph", ID_FILE_PRINT_CARDS, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.command));
        if (std::string(c.window) == "card")
            account->ShowCard();
        else
            tree->OpenWindow();
        ASSERT_NE(Frame().ActiveChild(), nullptr);
        CChildFrame* window = Frame().ActiveChild();
        EXPECT_TRUE(std::string(c.window) == "card" ? dynamic_cast<CCardFrame*>(window) != nullptr
                                                    : dynamic_cast<CHierarchyFrame*>(window) != nullptr);
        EXPECT_TRUE(Enabled(c.command));
        const QString pdf = TempPath(QStringLiteral("%1-%2.pdf").arg(c.window).arg(c.command));
        m_script.ChooseFile(pdf);
        EXPECT_TRUE(Send(c.command));
        EXPECT_EQ(g_printCards, c.mode);
        EXPECT_EQ(PdfPageCount(pdf), 1);   // two sides of one card, or one graph
    }
    // Nothing of a kind to print: off in those windows too.
    account->SetPrint(false);
    EXPECT_FALSE(Enabled(ID_FILE_PRINT_CARDS));
    EXPECT_FALSE(Enabled(ID_FILE_PRINT_PREVIEW_CARDS));
    EXPECT_TRUE(Enabled(ID_FILE_PRINT_PREVIEW_GRAPHS));
}

TEST_F(PrintCommandsTest, PdfFilesStartInTheDesignsFolderWithItsName)
{
    ForceInstalledPrinter(0);
    ASSERT_TRUE(QDir(TempPath({})).mkpath(QStringLiteral("designs")));
    const QString design = WriteDesign(QStringLiteral("designs/Bank.tav"), {"Account"});
    CTavDocTarget* bank = m_app->OpenDocumentFile(design);
    ASSERT_NE(bank, nullptr);
    const QString expected = QDir(TempPath(QStringLiteral("designs"))).filePath(QStringLiteral("Bank.pdf"));

    // Print, and the preview window's print button, offer the same file.
    m_script.ChooseFile(TempPath(QStringLiteral("printed.pdf")));
    EXPECT_TRUE(Send(ID_FILE_PRINT_CARDS));
    CFakePrintUi ui(TempPath(QStringLiteral("shown.pdf")));
    ui.pressPrint = true;
    m_script.ChooseFile(TempPath(QStringLiteral("previewed.pdf")));
    EXPECT_TRUE(Send(ID_FILE_PRINT_PREVIEW_CARDS));
    ASSERT_EQ(m_script.FileRequests().size(), 2u);
    for (const CUiScript::FileCall& call : m_script.FileRequests())
        EXPECT_EQ(QFileInfo(call.initialPath).absoluteFilePath(), expected);
    // Both files, and a printer's file too, are titled with the design's name.
    EXPECT_TRUE(PdfTitled(TempPath(QStringLiteral("printed.pdf")), QStringLiteral("Bank")));
    EXPECT_TRUE(PdfTitled(TempPath(QStringLiteral("previewed.pdf")), QStringLiteral("Bank")));

    ForceInstalledPrinter(1);
    EXPECT_TRUE(Send(ID_FILE_PRINT_CARDS));
    ASSERT_EQ(ui.offered.size(), 1u);
    EXPECT_EQ(QFileInfo(ui.offered[0].pdfPath).absoluteFilePath(), expected);
    EXPECT_TRUE(PdfTitled(TempPath(QStringLiteral("shown.pdf")), QStringLiteral("Bank")));
}

TEST_F(PrintCommandsTest, CardsThatDoNotFitAreNamedBeforePrinting)
{
    ForceInstalledPrinter(0);
    CClass* ledger = AddClass("Ledger");
    for (int i = 1; i <= 45; ++i) {
        auto* r = new CResponsibility;
        r->SetName("Duty " + std::to_string(i));
        r->SetDocument(m_doc);
        ledger->AddResponsibility(r);
        m_doc->AddResponsibility(r);
    }
    AddClass("Short");
    CTavDoc::PrintOptions fronts = m_doc->GetPrintOptions();
    fronts.printSides = 0;
    m_doc->SetPrintOptions(fronts);
    // 4 x 6 cards at 16 pt: fourteen of the forty-five lines.
    const QString line = QStringLiteral("Ledger, front: 14 of 45 lines");

    // Print names them and asks first; Cancel prints nothing.
    m_script.AnswerMessageBox(IDCANCEL);
    Send(ID_FILE_PRINT_CARDS);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    const QString asked = m_script.MessageBoxes()[0].text;
    EXPECT_TRUE(asked.contains(line)) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("Short")));
    EXPECT_TRUE(asked.contains(QStringLiteral("larger card size")));
    EXPECT_EQ(m_script.MessageBoxes()[0].type, unsigned(MB_OKCANCEL));
    EXPECT_TRUE(m_script.FileRequests().empty());
    const QString pdf = TempPath(QStringLiteral("cut.pdf"));
    m_script.AnswerMessageBox(IDOK);
    m_script.ChooseFile(pdf);
    Send(ID_FILE_PRINT_CARDS);
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // The preview shows the list with its pages and asks nothing.
    CFakePrintUi ui(TempPath(QStringLiteral("shown.pdf")));
    Send(ID_FILE_PRINT_PREVIEW_CARDS);
    ASSERT_EQ(ui.notices.size(), 1u);
    EXPECT_TRUE(ui.notices[0].contains(line)) << ui.notices[0].toStdString();
    EXPECT_EQ(m_script.MessageBoxes().size(), 2u);

    // Room enough: nothing to say.
    m_doc->SetCardSize(CARD_FULL_PAGE);
    Send(ID_FILE_PRINT_PREVIEW_CARDS);
    ASSERT_EQ(ui.notices.size(), 2u);
    EXPECT_TRUE(ui.notices[1].isEmpty()) << ui.notices[1].toStdString();
}

}  // namespace
