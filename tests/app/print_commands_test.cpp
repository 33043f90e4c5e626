// The print commands in the running program: their enabling, the mode they
// leave for Ctrl+P, printing to a PDF file when no printer is installed,
// the print dialog's range, and Print Setup kept for the session.

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include "app_fixture.h"
#include "model/classes.h"
#include "output/print_layout.h"
#include "platform/print_support.h"

namespace {

int PdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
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
    void PreviewWindow(QPrinter& printer, const std::function<void(QPrinter*)>& paint, QWidget*) override
    {
        previewed.push_back(printer.pageLayout());
        QPrinter out(QPrinter::HighResolution);
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setPageLayout(printer.pageLayout());
        out.setOutputFileName(m_pdf);
        paint(&out);
    }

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

    // The preview window's own print button writes its file the same way.
    CFakePrintUi ui(TempPath("no such folder/preview.pdf"));
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_PRINT_PREVIEW_CARDS);
    ASSERT_EQ(m_script.MessageTexts().size(), 2);
    EXPECT_TRUE(m_script.MessageTexts()[1].startsWith("preview.pdf\nCannot find this file.")) << m_script.MessageTexts()[1].toStdString();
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

}  // namespace
