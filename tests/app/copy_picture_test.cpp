// Edit > Copy in a card or graph window: the picture on the clipboard as
// PNG and SVG, drawn as the export draws it; the browser copies nothing.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QXmlStreamReader>
#include <QAction>
#include <QToolBar>

#include "app_fixture.h"
#include "common/model_builder.h"
#include "model/graphs.h"
#include "platform/codepage.h"
#include "views/export/design_pictures.h"

namespace {

// Copies a class card, a subsystem card and a graph to the clipboard and compares each with the
// picture the export functions draw. SetUp starts the program, fills its active design with one
// small banking model and empties the clipboard; the test then opens each window in turn, sends
// the copy command and reads back both formats.
class CopyPictureTest : public AppTest {
protected:
    void SetUp() override
    {
        // The program must be started first, since Doc() reaches the design through the active
        // document.
        AppTest::SetUp();
        Start();
        CModelBuilder make(Doc());
        // The markup characters here and the quotes in the class name make the title check
        // meaningful: the SVG parses back to the same name only if they were escaped.
        banking = make.Subsystem("Banking <&>");
        account = make.Class("Account \"A\"", banking);
        CClass* savings = make.Class("Savings", banking);
        savings->AddSuperclass(account);
        make.Responsibility(account, "knows its balance", make.Contract(account, "Hold money"));
        tree = make.Graph(account, "Accounts");
        Doc().UpdateAllViews(nullptr);
        QGuiApplication::clipboard()->clear();
    }
    CTavDoc& Doc() const { return ActiveDoc()->GetDoc(); }

    // The title of the copied SVG, or an error.
    static QString SvgTitle(const QByteArray& svg)
    {
        // Reading goes on to the end after the first title is found, so an error anywhere later in
        // the SVG is still reported instead of the title.
        QXmlStreamReader xml(svg);
        QString title;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"title" && title.isEmpty())
                title = xml.readElementText();
        return xml.hasError() ? "error: " + xml.errorString() : title;
    }

    CSubsystem* banking = nullptr;
    CClass* account = nullptr;
    CHDiagram* tree = nullptr;
};

TEST_F(CopyPictureTest, CardAndGraphWindowsCopyTheirPictureAsPngAndSvg)
{
    QAction* button = nullptr;
    for (QAction* a : Frame().ToolBar()->actions())
        if (a->toolTip() == "Copy")
            button = a;
    ASSERT_NE(button, nullptr);
    m_app->UpdateUI();
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));  // the browser has nothing to copy
    EXPECT_FALSE(button->isEnabled());
    struct Case {
        const char* what;
        std::function<void()> open;
        QString title;
        QImage expected;
    };
    // The expected images are drawn while this list is built, before any of the three windows is
    // open.
    const std::vector<Case> cases = {
        {"class card", [&] { account->ShowCard(); }, FromAnsi(account->GetName()),
         DesignPictures::ClassCardImage(Doc(), *account, false)},
        {"subsystem card", [&] { banking->ShowCard(); }, FromAnsi(banking->GetName()),
         DesignPictures::SubsystemCardImage(Doc(), *banking, false)},
        {"graph", [&] { tree->OpenWindow(); }, "Accounts", DesignPictures::GraphImage(Doc(), *tree)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(Enabled(ID_EDIT_COPY));
        // Brings the toolbar button up to date with the window just opened, before its state is
        // read.
        m_app->UpdateUI();
        EXPECT_TRUE(button->isEnabled());
        ASSERT_TRUE(Send(ID_EDIT_COPY));
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        ASSERT_TRUE(mime->hasImage());
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        // QImage also compares formats, so both sides are converted to the same one first.
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), c.expected.convertToFormat(QImage::Format_ARGB32));
        // Two blank images would be equal too, so dark pixels are counted as well: a grey of 127
        // counts, 128 does not.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(ink, 200);  // outlines, boxes and names, not a blank page
        EXPECT_EQ(SvgTitle(mime->data("image/svg+xml")), c.title);
        // Emptied so that the next case cannot pass on the picture this one left.
        QGuiApplication::clipboard()->clear();
    }
}

}  // namespace
