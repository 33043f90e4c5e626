// Printed pages on the recording backend and on an image: where each card
// goes, its outline and its clipping, subsystems before classes, and graph
// pages.
#include <QImage>
#include <QRegularExpression>

#include "common/model_builder.h"
#include "model/protocols.h"

#include "output/print_layout.h"
#include "platform/dc.h"
#include "views/graph/graph_picture.h"
#include "views/print/print_job.h"
#include "views_fixture.h"

namespace {

// 8 x 10.5 inches at 1200 dots per inch: 11520 x 15120 logical units.
CRecordingDC PageDC() { return CRecordingDC(1200, 1200, CSize(9600, 12600), true); }

class PrintPagesTest : public DesignFixture {
protected:
    // The window origins the page set, in order; (0, 0) of the page itself left out.
    static QStringList CardOrigins(const CRecordingDC& dc)
    {
        QStringList out;
        for (const QString& call : dc.Calls("SetWindowOrg("))
            if (call != "SetWindowOrg(0,0)")
                out << call;
        return out;
    }
    // Finds the first recorded call at or after from that contains the text, or -1. As the log is
    // in drawing order, comparing two results tells which was drawn first.
    static int IndexOf(const QStringList& log, const QString& text, int from = 0)
    {
        for (int i = from; i < log.size(); ++i)
            if (log[i].contains(text))
                return i;
        return -1;
    }
};

TEST_F(PrintPagesTest, PageExtentIsThePrintableAreaInLogicalUnits)
{
    CRecordingDC dc = PageDC();
    // The height is negative because logical y runs upwards, so the foot of the page lies at
    // -15120. In size it is 12600 dots * 1440 / 1200.
    EXPECT_EQ(CDesignPrintJob::PageExtent(dc), CSize(11520, -15120));
}

TEST_F(PrintPagesTest, BothSidesOfThreeClassesOnFourByFourSixCards)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        Class(name);
    CDesignPrintJob job(doc, true);
    CRecordingDC info = PageDC();
    // Counting comes before printing, and the global card sizes checked below are read after it.
    // It has its own recording, so its calls don't mix with those of the page. Three classes with
    // two sides make six cards, two to a page.
    ASSERT_EQ(job.CountPages(info), 3);
    EXPECT_EQ(g_printCardWidth, 8640);
    EXPECT_EQ(g_printCardHeight, 5760);

    CRecordingDC dc = PageDC();
    job.PrintPage(dc, 1);
    // The card is centred in its half of the page: (11520 - 8640) / 2 = 1440 across and (7560 -
    // 5760) / 2 = 900 down. The second card is 7560, half the page height, further on. The x value
    // is negative because moving the origin left shifts the card right.
    EXPECT_EQ(CardOrigins(dc), QStringList({"SetWindowOrg(-1440,900)", "SetWindowOrg(-1440,8460)"}));
    // Each card is kept to its own rectangle (one device pixel more for its
    // outline) and ends with the outline.
    const QStringList log = dc.Log();
    const int first = IndexOf(log, "SetWindowOrg(-1440,900)");
    const int clip = IndexOf(log, "IntersectClipRect(", first);
    const int outline = IndexOf(log, "Rectangle(0,0,8640,-5760)", first);
    const int second = IndexOf(log, "SetWindowOrg(-1440,8460)");
    ASSERT_GE(clip, 0);
    EXPECT_EQ(log[clip], "IntersectClipRect(-60,60,8700,-5820)");
    EXPECT_GT(outline, clip);
    EXPECT_LT(outline, second);
    EXPECT_EQ(dc.Calls("Rectangle(0,0,8640,-5760)").size(), 2);
    // Front of Alpha, then its back below it.
    EXPECT_GE(IndexOf(log, "\"Alpha\""), 0);
    EXPECT_EQ(IndexOf(log, "Beta"), -1);

    CRecordingDC last = PageDC();
    job.PrintPage(last, 3);
    EXPECT_GE(IndexOf(last.Log(), "\"Gamma\""), 0);
    EXPECT_EQ(IndexOf(last.Log(), "Beta"), -1);
}

TEST_F(PrintPagesTest, SubsystemCardsComeBeforeClassCards)
{
    doc.SetCardSize(CARD_3X5);   // three a page
    // The options come as a copy, so the change takes effect only when they are set again below.
    auto p = doc.GetPrintOptions();
    p.printSides = 0;
    doc.SetPrintOptions(p);
    for (const char* name : {"Class1", "Class2", "Class3", "Class4", "Class5"})
        Class(name);
    // The subsystems are created after the classes, so their place at the front comes from the
    // print order and not from the order of creation. Seven fronts at three a page make three
    // pages, the first with SubA, SubB and Class1.
    Subsystem("SubA");
    Subsystem("SubB");
    CDesignPrintJob job(doc, true);
    CRecordingDC info = PageDC();
    ASSERT_EQ(job.CountPages(info), 3);
    CRecordingDC dc = PageDC();
    job.PrintPage(dc, 1);
    const QStringList log = dc.Log();
    const int a = IndexOf(log, "SubA"), b = IndexOf(log, "SubB"), c = IndexOf(log, "Class1");
    EXPECT_TRUE(a >= 0 && a < b && b < c) << a << " " << b << " " << c;
    EXPECT_EQ(IndexOf(log, "Class2"), -1);
}

TEST_F(PrintPagesTest, ACardWithMoreLinesThanRoomDoesNotRunIntoTheNextCard)
{
    doc.SetCardSize(CARD_3X5);
    auto p = doc.GetPrintOptions();
    p.printSides = 0;
    doc.SetPrintOptions(p);
    CClass* busy = Class("Busy");
    for (int i = 0; i < 40; ++i)
        Responsibility("a responsibility with a long name " + std::to_string(i), busy);
    Class("Quiet");
    CDesignPrintJob job(doc, true);

    // 100 dots per inch: the first card ends at 4680 units (325 pixels),
    // the second starts at 5400 (375 pixels).
    QImage page(800, 1050, QImage::Format_RGB32);
    // 3937 dots per metre are 100 per inch, so the 800 x 1050 pixels are the same 8 x 10.5 inches
    // as the recorded pages.
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::white);
    {
        // The device context lives in a block of its own, so that painting on the image has ended
        // before its pixels are read.
        CPainterDC dc(&page);
        CRecordingDC info(100, 100, CSize(800, 1050), true);
        ASSERT_EQ(job.CountPages(info), 1);
        job.PrintPage(dc, 1);
    }
    auto inked = [&page](int y) {
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        return false;
    };
    // The rows keep five pixels away from both card edges, at 325 and 375, so that the outlines
    // themselves don't count as ink in the gap.
    for (int y = 330; y < 370; ++y)
        ASSERT_FALSE(inked(y)) << "ink in the gap between the cards at y = " << y;
    // Row 200 lies well inside the first card. Without this check a page left blank would pass the
    // test too.
    EXPECT_TRUE(inked(200));   // the busy card's own lines are there
}

TEST_F(PrintPagesTest, GraphPagesScaleCentreOrRefuse)
{
    CClass* root = Class("Root");
    CClass* wideRoot = Class("WideRoot");
    for (int i = 0; i < 19; ++i) {   // 19 leaves of 1740: wider than 32000
        CClass* leaf = Class("Leaf" + std::to_string(i));
        leaf->AddSuperclass(wideRoot);
    }
    CClass* tenRoot = Class("TenRoot");
    for (int i = 0; i < 10; ++i)   // 17400 wide: scaled to 66 %
        Class("Ten" + std::to_string(i))->AddSuperclass(tenRoot);
    Class("Child")->AddSuperclass(root);
    Graph("Small", root);
    Graph("Huge", wideRoot);
    Graph("Wide", tenRoot);
    CDesignPrintJob job(doc, false);
    CRecordingDC info = PageDC();
    ASSERT_EQ(job.CountPages(info), 3);

    CRecordingDC small = PageDC();
    job.PrintPage(small, 1);
    for (const QString& call : small.Calls("SetViewportExt("))
        EXPECT_EQ(call, "SetViewportExt(1200,-1200)");   // fits: not scaled
    EXPECT_EQ(IndexOf(small.Log(), "too large"), -1);
    EXPECT_GE(IndexOf(small.Log(), "\"Child\""), 0);
    const QStringList origins = CardOrigins(small);
    ASSERT_EQ(origins.size(), 1);
    EXPECT_TRUE(origins[0].startsWith("SetWindowOrg(-")) << origins[0].toStdString();   // centred across

    CRecordingDC huge = PageDC();
    job.PrintPage(huge, 2);
    // The note must be the only text on the page, so nothing of a graph that can't be drawn shows
    // up beside it.
    EXPECT_EQ(huge.Calls("TextOut(").join(' '), "TextOut(20,-20,\"Graph is too large to draw\")");
    EXPECT_EQ(IndexOf(huge.Log(), "Leaf"), -1);

    CRecordingDC wide = PageDC();
    job.PrintPage(wide, 3);
    // 11520 / 17400 is 66.2 %, rounded down to 66, and 1200 * 66 / 100 = 792. Rounding up would
    // make the tree wider than the page.
    EXPECT_EQ(wide.Calls("SetViewportExt(").back(), "SetViewportExt(792,-792)");
    CGraphPicture picture;
    const CSize tree = picture.LayoutExtent(*tenRoot);
    ASSERT_EQ(tree.cx, 17400);
    // At 66 % the page holds 15120 * 100 / 66 = 22909 units in height, and half of what the tree
    // leaves free goes above it. Across, the scaled tree starts at 0.
    EXPECT_EQ(CardOrigins(wide).back(), QString("SetWindowOrg(0,%1)").arg((MulDivRound(15120, 100, 66) - tree.cy) / 2));

    CRecordingDC none = PageDC();
    // A page number past the last one draws no text instead of failing.
    job.PrintPage(none, 4);
    EXPECT_TRUE(none.Calls("TextOut(").isEmpty());
}

TEST_F(PrintPagesTest, NothingSelectedCountsNoPages)
{
    Class("Alone")->SetPrint(false);
    CRecordingDC info = PageDC();
    EXPECT_EQ(CDesignPrintJob(doc, true).CountPages(info), 0);
    EXPECT_EQ(CDesignPrintJob(doc, false).CountPages(info), 0);
}

TEST_F(PrintPagesTest, CardsCutAtTheirEdgeAreNamedWithTheLinesTheyShow)
{
    // Fronts: a 4 x 6 card at 16 pt holds list lines 4 to 17.
    const struct {
        int cardSize, lineHeight, items;
        int shown;   // -1: the card holds them all
    } fronts[] = {
        {CARD_4X6, 16, 45, 14}, {CARD_4X6, 16, 14, -1}, {CARD_4X6, 16, 15, 14},
        {CARD_4X6, 12, 45, 20}, {CARD_3X5, 18, 45, 8},  {CARD_FULL_PAGE, 16, 45, 41},
    };
    // The rows with 14 and 15 items mark the limit: 14 fit on the card exactly and nothing is
    // reported, while with 15 the notice says that 14 of them show.
    for (const auto& f : fronts) {
        SCOPED_TRACE(testing::Message() << f.cardSize << " " << f.lineHeight << " " << f.items);
        CTavDoc fresh;
        fresh.OnNewDocument();
        CModelBuilder make(fresh);
        CClass* c = make.Class("Ledger");
        for (int i = 0; i < f.items; ++i)
            make.Responsibility(c, "Duty " + std::to_string(i));
        // A second class that fits, so that a single entry in Cuts() shows that only the overfull
        // card is named.
        make.Class("Short");
        fresh.SetCardSize(f.cardSize);
        fresh.SetLineHeight(f.lineHeight);
        CDesignPrintJob job(fresh, true);
        CRecordingDC info = PageDC();
        // Counting the pages also works out which cards are cut, so Cuts() and Notice() are read
        // only after it, and no page has to be printed.
        job.CountPages(info);
        if (f.shown < 0) {
            EXPECT_TRUE(job.Cuts().empty());
            EXPECT_TRUE(job.Notice().isEmpty());
            continue;
        }
        ASSERT_EQ(job.Cuts().size(), 1u);
        const CCardCut& cut = job.Cuts()[0];
        EXPECT_EQ(cut.card, "Ledger");
        EXPECT_FALSE(cut.back);
        EXPECT_EQ(cut.part.part, CardOverflow::Items);
        EXPECT_EQ(cut.part.shown, f.shown);
        EXPECT_EQ(cut.part.total, f.items);
        EXPECT_TRUE(job.Notice().contains(QString("Ledger, front: %1 of %2 lines").arg(f.shown).arg(f.items)))
            << job.Notice().toStdString();
    }
}

TEST_F(PrintPagesTest, BacksAreCutByTheirDescriptionAndAttributes)
{
    std::string words;
    for (int i = 0; i < 400; ++i)
        words += "word" + std::to_string(i) + " ";
    CClass* wordy = Class("Wordy");
    wordy->SetDescription(words);
    CClass* typed = Class("Typed");
    CResponsibility* r = Responsibility("Keep", typed);
    // The new attribute is tied to the responsibility by its constructor, so the pointer isn't
    // kept. All 40 are expected again in the notice.
    for (int i = 0; i < 40; ++i)
        new CAttribute(r, true, nullptr, 0, 0, "field" + std::to_string(i), "");
    Class("Plain")->SetDescription("Fits.");
    Subsystem("Talky")->SetDescription(words);
    doc.SetCardSize(CARD_3X5);
    auto p = doc.GetPrintOptions();
    // The value 1 prints backs only, which is why each cut found below must be of a back.
    p.printSides = 1;
    p.printAttributes = 1;
    doc.SetPrintOptions(p);

    CDesignPrintJob job(doc, true);
    CRecordingDC info = PageDC();
    job.CountPages(info);
    QStringList found;
    for (const CCardCut& cut : job.Cuts()) {
        EXPECT_TRUE(cut.back);
        EXPECT_GT(cut.part.shown, 0);
        EXPECT_LT(cut.part.shown, cut.part.total);
        // The card's name and the part that was cut go into one string, so that a single
        // comparison checks the order, the kind and the absence of the card that fits.
        found << QString("%1 %2").arg(cut.card).arg(int(cut.part.part));
    }
    // Subsystems first, as they print; of the class with attributes only
    // the long column is cut.
    EXPECT_EQ(found, QStringList({QString("Talky %1").arg(int(CardOverflow::Description)),
                                  QString("Typed %1").arg(int(CardOverflow::Attributes)),
                                  QString("Wordy %1").arg(int(CardOverflow::Description))}));
    const QString notice = job.Notice();
    EXPECT_TRUE(notice.contains(QRegularExpression("Typed, back: \\d+ of 40 attributes"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QRegularExpression("Wordy, back: \\d+ of \\d+ lines of the description")));

    // A whole page gives the attributes room; the description still runs on.
    doc.SetCardSize(CARD_FULL_PAGE);
    // Counting again on the same job must start a new list of cuts. If it added to the old one,
    // "Typed" from the smaller card would still be in it.
    job.CountPages(info);
    QStringList cards;
    for (const CCardCut& cut : job.Cuts())
        cards << cut.card;
    EXPECT_FALSE(cards.contains("Typed"));
}

TEST_F(PrintPagesTest, TheNoticeNamesTwentyCardsAndCountsTheRest)
{
    std::vector<CCardCut> cuts;
    for (int i = 0; i < 23; ++i)
        cuts.push_back({QString("C%1").arg(i), false, {CardOverflow::Items, 14, 45}});
    // The 23 cards run from C0 to C22, so a limit of 20 names them up to C19 and leaves three to
    // be counted. Without the second argument they are all named.
    const QString notice = CDesignPrintJob::CutsText(cuts, CDesignPrintJob::kNoticeCards);
    EXPECT_TRUE(notice.contains("C19, front"));
    EXPECT_FALSE(notice.contains("C20, front"));
    EXPECT_TRUE(notice.contains("and 3 more"));
    EXPECT_TRUE(CDesignPrintJob::CutsText(cuts).contains("C22, front"));
    EXPECT_TRUE(CDesignPrintJob::CutsText({}).isEmpty());
}

}  // namespace
