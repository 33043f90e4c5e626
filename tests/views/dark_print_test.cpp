// Dark on screen, black on white on paper: printed cards and graphs are
// the same pixels whether the program is drawn light or dark, and a
// graph's links on screen take the window's text colour.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/colour_scheme.h"
#include "platform/dc.h"
#include "platform/system_info.h"
#include "views/graph/graph_picture.h"
#include "views/print/print_job.h"
#include "views_fixture.h"

namespace {

class DarkPrintTest : public DesignFixture {
protected:
    // Page 1 of the cards (or graphs) at 100 dots per inch.
    QImage Page(bool cards)
    {
        CDesignPrintJob job(doc, cards);
        QImage page(800, 1050, QImage::Format_RGB32);
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        page.fill(Qt::white);
        QPainter painter(&page);
        CPainterDC dc(&painter, &page, true);
        CRecordingDC info(100, 100, CSize(800, 1050), true);
        EXPECT_GE(job.CountPages(info), 1);
        job.PrintPage(dc, 1);
        return page;
    }
};

TEST_F(DarkPrintTest, PrintedCardsAndGraphsAreTheSameInDark)
{
    CClass* shape = Class("Shape");
    Responsibility("Draw itself", shape);
    CClass* circle = Class("Circle");
    circle->AddSuperclass(shape);
    Responsibility("Know its radius", circle);
    Graph("Shapes", shape);

    const QImage cards = Page(true), graphs = Page(false);
    CColourScheme scheme;
    scheme.SetChoice(ColourChoice::Dark);
    ASSERT_TRUE(ColourHints::PaletteIsDark(QApplication::palette()));
    EXPECT_TRUE(Page(true) == cards);
    EXPECT_TRUE(Page(false) == graphs);
}

TEST_F(DarkPrintTest, GraphLinksOnScreenTakeTheWindowTextColour)
{
    CClass* root = Class("Root");
    Class("Leaf")->AddSuperclass(root);
    CGraphPicture picture;
    picture.Layout(root, -300);
    CColourScheme scheme;
    scheme.SetChoice(ColourChoice::Dark);
    const QString text = QString::asprintf("SelectPen(insideframe,1,0x%06X)", unsigned(GetSysColor(COLOR_WINDOWTEXT)));
    ASSERT_NE(text, "SelectPen(insideframe,1,0x000000)");
    for (bool printing : {false, true}) {
        CRecordingDC dc(96, 96, CSize(800, 600), printing);
        picture.Draw(dc, doc, CRect(0, 0, 1740, -3200));
        const QStringList& log = dc.Log();
        // The pen in force at a call: the last one selected before it.
        auto penAt = [&log](const QString& call) {
            const int at = log.indexOf(call);
            for (int i = at; i >= 0; --i)
                if (log[i].startsWith("SelectPen("))
                    return log[i];
            return QString("none at %1").arg(call);
        };
        EXPECT_EQ(penAt("MoveTo(871,-1100)"), printing ? "SelectPen(insideframe,1,0x000000)" : text) << printing;
        // The boxes keep their black outline on white, on either.
        EXPECT_EQ(penAt("Rectangle(150,-300,1590,-1100)"), "SelectPen(solid,0,0x000000)") << printing;
    }
}

}  // namespace
