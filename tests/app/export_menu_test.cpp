// File > Export: one handler for every format of the export table, its
// chooser, replace question, errors and warnings; an entry without a
// format stays disabled.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "app_fixture.h"
#include "model/file_io.h"
#include "output/export_formats.h"
#include "views/export/picture_exports.h"
#include "platform/message_box.h"
#include "platform/print_support.h"
#include "resources/menus.h"

namespace {

class ExportMenuTest : public AppTest {
protected:
    // Opens a design of classes A and B saved as shapes.tav.
    void OpenShapes()
    {
        const QString design = WriteDesign("shapes.tav", {"A", "B"});
        Start({design});
        ASSERT_NE(ActiveDoc(), nullptr);
        m_design = QFileInfo(design).canonicalFilePath();
        m_folder = QFileInfo(m_design).absolutePath();
    }
    QString m_design, m_folder;
};

TEST_F(ExportMenuTest, EveryFormatOfTheTableHasItsEntryAndOnlyThose)
{
    OpenShapes();
    for (unsigned id : {ID_FILE_EXPORT_MERMAID, ID_FILE_EXPORT_PLANTUML, ID_FILE_EXPORT_MARKDOWN, ID_FILE_EXPORT_HTML,
                        ID_FILE_EXPORT_SVG}) {
        bool inTable = false;
        for (const CExportFormat& f : ExportFormats())
            inTable = inTable || f.commandId == id;
        EXPECT_EQ(Enabled(id), inTable) << id;
    }
    EXPECT_TRUE(Enabled(ID_FILE_EXPORT_HTML));
    EXPECT_TRUE(Enabled(ID_FILE_EXPORT_SVG));
}

TEST_F(ExportMenuTest, EachChooserIsCaptionedWithItsMenuEntrysWords)
{
    OpenShapes();
    for (const MenuEntry& e : MenuTable(128)) {
        if (e.kind != MenuEntry::Item || e.id < ID_FILE_EXPORT_MERMAID || e.id > ID_FILE_EXPORT_SVG)
            continue;
        // "&Mermaid Class Diagram..." is chosen in "Export Mermaid Class Diagram".
        QString words = QString::fromUtf8(e.text).remove(QLatin1Char('&'));
        words.chop(3);
        m_script.CancelFile();
        Send(e.id);
        ASSERT_FALSE(m_script.FileRequests().empty()) << e.text;
        EXPECT_EQ(m_script.FileRequests().back().title, "Export " + words);
    }
    EXPECT_TRUE(m_script.AllAnswersUsed());
}

TEST_F(ExportMenuTest, EveryFormatLeavesTheOpenDesignWhole)
{
    OpenShapes();
    CTavDoc& doc = ActiveDoc()->GetDoc();
    const std::vector<uint8_t> before = doc.SaveToBytes();
    int n = 0;
    for (const CExportFormat& f : ExportFormats()) {
        for (int twice = 0; twice < 2; ++twice) {
            m_script.ChooseFile(m_folder + "/out" + QString::number(n++));
            m_script.AnswerMessageBox(IDOK);  // what the format could not express, if anything
            Send(f.commandId);
        }
        ASSERT_EQ(ActiveDoc()->GetTitle(), "shapes.tav") << f.name;
        ASSERT_EQ(doc.GetClasses().GetCount(), 2u) << f.name;
        EXPECT_EQ(doc.SaveToBytes(), before) << f.name;
    }
}

TEST_F(ExportMenuTest, HtmlGoesWhereTheChooserSaysStartingWithTheDesignsName)
{
    OpenShapes();
    m_script.ChooseFile(m_folder + "/page");
    Send(ID_FILE_EXPORT_HTML);
    ASSERT_EQ(m_script.FileRequests().size(), 1u);
    const auto& call = m_script.FileRequests()[0];
    EXPECT_FALSE(call.open);
    EXPECT_EQ(call.initialPath, m_folder + "/shapes.html");
    EXPECT_EQ(call.defaultExt, ".html");
    EXPECT_EQ(call.title, "Export HTML Document");
    QFile page(m_folder + "/page.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("data-name=\"A\"") && html.contains("data-name=\"B\""));
    EXPECT_TRUE(m_script.MessageBoxes().empty());
}

TEST_F(ExportMenuTest, SvgAsksForAFolderAndBeforeReplacingOne)
{
    OpenShapes();
    const QString out = m_folder + "/pictures";
    m_script.ChooseFile(out);
    Send(ID_FILE_EXPORT_SVG);
    ASSERT_EQ(m_script.FileRequests().size(), 1u);
    EXPECT_EQ(m_script.FileRequests()[0].initialPath, m_folder + "/shapes");
    EXPECT_EQ(m_script.FileRequests()[0].filter, "");
    EXPECT_TRUE(QFileInfo::exists(out + "/classes/A-front.svg"));
    EXPECT_TRUE(QFileInfo::exists(out + "/classes/B-back.svg"));
    EXPECT_TRUE(m_script.MessageBoxes().empty());

    // Again: asked first; No goes back to the chooser, which is cancelled.
    QFile::remove(out + "/classes/A-front.svg");
    m_script.ChooseFile(out);
    m_script.AnswerMessageBox(IDNO);
    m_script.CancelFile();
    Send(ID_FILE_EXPORT_SVG);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.MessageBoxes()[0].text, "pictures already exists.\nDo you want to replace it?");
    EXPECT_FALSE(QFileInfo::exists(out + "/classes/A-front.svg"));
    m_script.ChooseFile(out);
    m_script.AnswerMessageBox(IDYES);
    Send(ID_FILE_EXPORT_SVG);
    EXPECT_TRUE(QFileInfo::exists(out + "/classes/A-front.svg"));
}

TEST_F(ExportMenuTest, RefusalsAndSaveErrorsAreShown)
{
    OpenShapes();
    // The design's own file, refused in the chooser, which opens again.
    m_script.ChooseFile(m_design);
    m_script.AnswerMessageBox(IDOK);
    m_script.CancelFile();
    Send(ID_FILE_EXPORT_SVG);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.MessageBoxes()[0].text, "shapes.tav is the design being exported.\nChoose another name.");
    // A folder of other files: the writer's refusal.
    ASSERT_TRUE(QDir(m_folder).mkdir("mine"));
    QFile keep(m_folder + "/mine/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    m_script.ChooseFile(m_folder + "/mine");
    m_script.AnswerMessageBox(IDYES);
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_EXPORT_SVG);
    ASSERT_EQ(m_script.MessageBoxes().size(), 3u);
    EXPECT_TRUE(m_script.MessageBoxes()[2].text.contains("not an earlier export")) << m_script.MessageBoxes()[2].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_folder + "/mine/keep.txt"));
    // A folder that cannot be written: the saving message.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QDir(m_folder).mkdir("locked"));
        ::chmod(QFile::encodeName(m_folder + "/locked").constData(), 0555);
        m_script.ChooseFile(m_folder + "/locked/page.html");
        m_script.AnswerMessageBox(IDOK);
        Send(ID_FILE_EXPORT_HTML);
        ASSERT_EQ(m_script.MessageBoxes().size(), 4u);
        EXPECT_TRUE(m_script.MessageBoxes()[3].text.contains("page.html")) << m_script.MessageBoxes()[3].text.toStdString();
    }
    // A folder that is not there.
    m_script.ChooseFile(m_folder + "/gone/page.html");
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_EXPORT_HTML);
    EXPECT_TRUE(m_script.MessageBoxes().back().text.contains("page.html")) << m_script.MessageBoxes().back().text.toStdString();
    EXPECT_TRUE(m_script.AllAnswersUsed());
}

TEST_F(ExportMenuTest, WhatAFormatCouldNotExpressIsShownInOneMessage)
{
    // A format of the table's kind, added as another layer would add it.
    AddExportFormat({"html", "HTML Document", "HTML Pages (*.html)|*.html||", ".html", false, ID_FILE_EXPORT_HTML,
                     [](const CTavDoc&, const std::string& out, const CExportOptions&, CExportWarnings& warnings,
                        std::string&) {
                         warnings = {"notes are left out", "long names are cut"};
                         return WriteFileAtomically(out, std::string("x"));
                     }});
    OpenShapes();
    m_script.ChooseFile(m_folder + "/page.html");
    m_script.AnswerMessageBox(IDOK);
    Send(ID_FILE_EXPORT_HTML);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.MessageBoxes()[0].text,
              "The export could not express everything in this format:\n\n- notes are left out\n- long names are cut");
    EXPECT_EQ(m_script.MessageBoxes()[0].icon, MB_ICONINFORMATION);
    RegisterPictureExports();  // the real one back for the tests after
}

}  // namespace

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Only a design's own Save may replace the file of an open design: after any
// other writer the design would still look saved while its file held an
// RTF, a text or a PDF, and closing it would lose it. This design's file and
// another open design's are refused by every writer, and nothing is written.
TEST_F(ExportMenuTest, NoOtherWriterReplacesTheFileOfAnOpenDesign)
{
    const QString other = QFileInfo(WriteDesign("other.tav", {"C"})).canonicalFilePath();
    OpenShapes();
    ASSERT_NE(m_app->OpenDocumentFile(other), nullptr);
    Frame().ActivateChild(m_app->FindDocumentByPath(m_design)->Frames().front());
    ASSERT_EQ(ActiveDoc()->GetPathName(), m_design);
    const QByteArray shapesBytes = FileBytes(m_design), otherBytes = FileBytes(other);
    ForceInstalledPrinter(0);  // printing writes a PDF file
    for (unsigned id : {ID_FILE_WRITE_DESIGN_DOCUMENT, ID_FILE_EXPORT_CLASS_NAMES, ID_FILE_EXPORT_MARKDOWN,
                        ID_FILE_EXPORT_MERMAID, ID_FILE_PRINT_CARDS}) {
        for (const QString& target : {m_design, other}) {
            SCOPED_TRACE(std::to_string(id) + " " + target.toStdString());
            const size_t shown = m_script.MessageBoxes().size();
            m_script.ChooseFile(target);
            m_script.AnswerMessageBox(IDOK);
            Send(id);
            ASSERT_EQ(m_script.MessageBoxes().size(), shown + 1);
            EXPECT_TRUE(m_script.MessageBoxes().back().text.endsWith("\nChoose another name."))
                << m_script.MessageBoxes().back().text.toStdString();
            EXPECT_EQ(FileBytes(m_design), shapesBytes);
            EXPECT_EQ(FileBytes(other), otherBytes);
        }
    }
    ForceInstalledPrinter(-1);
    EXPECT_TRUE(m_script.AllAnswersUsed());
}
