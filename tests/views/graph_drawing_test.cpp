// Drawing a hierarchy graph on the recording backend: the class box with
// its fill, corner mark and name, the link lines, the picture as a whole
// (graph font, order, the too-large text), and the selection kept beside it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/graphs.h"
#include "platform/dc.h"
#include "platform/system_info.h"
#include "views/graph/graph_picture.h"
#include "views_fixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The view's screen mapping at 100 %: twips, y up, 96 pixels per inch.
void TwipsMapping(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(96, -96);
}

// The last entry starting with `kind` before the first entry starting with
// `call`: the brush or pen in force for that call.
QString InForce(const QStringList& log, const QString& kind, const QString& call)
{
    QString last;
    for (const QString& entry : log) {
        if (entry.startsWith(call))
            return last;
        if (entry.startsWith(kind))
            last = entry;
    }
    return {};
}
QString Before(const QStringList& log, const QString& call)
{
    for (int i = 1; i < log.size(); ++i)
        if (log[i].startsWith(call))
            return log[i - 1];
    return {};
}

class GraphDrawingTest : public DesignFixture {
protected:
    CRecordingDC dc;
    void SetUp() override
    {
        DesignFixture::SetUp();
        TwipsMapping(dc);
    }
    // The width of "M" in the graph font, as the box measures it.
    int LetterM()
    {
        const CFont old = dc.SelectObject(CFont{GraphFontDesc(doc)});
        const int m = dc.GetTextExtent(QStringLiteral("M")).cx;
        dc.SelectObject(old);
        return m;
    }
};

TEST_F(GraphDrawingTest, BoxFillAndAbstractMark)
{
    struct Case {
        bool selected, abstract;
        const char* fill;
    };
    const Case cases[] = {
        {false, false, "SelectBrush(solid,0xFFFFFF)"},
        {true, false, "SelectBrush(solid,0xC0C0C0)"},
        {false, true, "SelectBrush(solid,0xFFFFFF)"},
        {true, true, "SelectBrush(solid,0xC0C0C0)"},
    };
    CClass* c = Class("Account");
    // The pen and brush the box must give back.
    dc.SelectObject(CPen{PS_DOT, 3, RGB(1, 2, 3)});
    dc.SelectObject(CBrush{BS_SOLID, RGB(4, 5, 6), 0});
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << k.selected << " abstract " << k.abstract);
        c->SetAbstract(k.abstract);
        CDrawClass box(CRect32{150, -300, 1590, -1100}, c);
        dc.ClearLog();
        DrawClassBox(dc, box, k.selected);
        const QStringList& log = dc.Log();
        EXPECT_EQ(dc.Calls("Rectangle("), QStringList{"Rectangle(150,-300,1590,-1100)"});
        EXPECT_EQ(InForce(log, "SelectPen(", "Rectangle("), "SelectPen(solid,0,0x000000)");
        EXPECT_EQ(InForce(log, "SelectBrush(", "Rectangle("), k.fill);
        if (k.abstract) {
            // Legs of a fifth of the 800-twip height, in the top-left corner.
            EXPECT_EQ(dc.Calls("Polygon("), QStringList{"Polygon((150,-300),(150,-460),(310,-300))"});
            EXPECT_EQ(InForce(log, "SelectPen(", "Polygon("), "SelectPen(null)");
            EXPECT_EQ(InForce(log, "SelectBrush(", "Polygon("), "SelectBrush(solid,0x000000)");
        } else {
            EXPECT_TRUE(dc.Calls("Polygon(").isEmpty());
        }
        EXPECT_EQ(dc.GetCurrentPen(), (CPen{PS_DOT, 3, RGB(1, 2, 3)}));
        EXPECT_EQ(dc.GetCurrentBrush(), (CBrush{BS_SOLID, RGB(4, 5, 6), 0}));
    }
}

TEST_F(GraphDrawingTest, NameIsLeftAlignedWordBrokenInTheLowerPartOfTheBox)
{
    CClass* c = Class("Savings & Loans");
    CDrawClass box(CRect32{150, -300, 1590, -1100}, c);
    const int m = LetterM();
    ASSERT_GT(m, 0);
    dc.SelectObject(CFont{GraphFontDesc(doc)});
    dc.ClearLog();
    DrawClassBox(dc, box, false);
    // Top a quarter of the height down; sides in by m, bottom at the box's.
    const QString expected = QStringLiteral("DrawText(%1,-500,%2,%3,0x2910,\"Savings & Loans\")")
                                 .arg(150 + m).arg(1590 - m).arg(-1100);
    EXPECT_EQ(dc.Calls("DrawText("), QStringList{expected});
    EXPECT_EQ(InForce(dc.Log(), "SetBkMode(", "DrawText("), "SetBkMode(transparent)");
    // Held inside the box, as a word may reach past the text rectangle.
    EXPECT_EQ(Before(dc.Log(), "DrawText("), "IntersectClipRect(150,-300,1590,-1100)");
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_FALSE(dc.IsClipped());
}

// On a real device the box bounds the name: a word that fits the box but
// not its text rectangle is drawn whole, from the text's left edge into the
// right margin, and a longer one is cut at the box's edge.
TEST_F(GraphDrawingTest, LongNameIsClippedToTheBox)
{
    CClass* c = Class("W");
    CDrawClass box(CRect32{150, -300, 1590, -1100}, c);
    QImage image(200, 150, QImage::Format_ARGB32);
    auto draw = [&](const std::string& name) {
        c->SetName(name);
        image.fill(Qt::white);
        CPainterDC painter(&image);
        TwipsMapping(painter);
        painter.SelectObject(CFont{GraphFontDesc(doc)});
        DrawClassBox(painter, box, false);
    };
    // Ink in device columns [from, to) on the rows of the first text line.
    const int row0 = 500 * 96 / 1440, row1 = row0 + GraphFontDesc(doc).height * 96 / 1440;
    auto inked = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = row0; y < row1; ++y)
                n += image.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    const int boxLeft = 150 * 96 / 1440, boxRight = 1590 * 96 / 1440;  // 10, 106

    // A word wider than the text rectangle, but narrower than the text's
    // left edge to the box's right edge.
    std::string word;
    int m = 0;
    {
        CPainterDC measure(&image);
        TwipsMapping(measure);
        measure.SelectObject(CFont{GraphFontDesc(doc)});
        m = measure.GetTextExtent(QStringLiteral("M")).cx;
        while (measure.GetTextExtent(QString::fromStdString(word)).cx <= 1440 - 2 * m + m / 2)
            word += 'l';
        ASSERT_LT(measure.GetTextExtent(QString::fromStdString(word)).cx, 1440 - m - 30);
    }
    const int textLeft = (150 + m) * 96 / 1440, textRight = (1590 - m) * 96 / 1440;
    ASSERT_LT(boxLeft + 2, textLeft - 1);
    draw(word);
    EXPECT_EQ(inked(boxLeft + 1, textLeft - 1), 0) << "left margin";
    EXPECT_GT(inked(textRight + 2, boxRight - 1), 0) << "right margin";

    // Too long for the box: nothing beside it.
    draw("ExtraordinarilyLongUnbreakableClassName");
    EXPECT_GT(inked(boxLeft + 1, boxRight), 0);
    EXPECT_EQ(inked(0, boxLeft), 0);
    EXPECT_EQ(inked(boxRight + 1, 200), 0);

    // A name of many lines: nothing below the box's lower edge.
    draw("Money Market Fund Account With A Very Long Name Indeed");
    const int boxBottom = 1100 * 96 / 1440;  // 73
    int below = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = boxBottom + 1; y < 150; ++y)
            below += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(below, 0);
}

TEST_F(GraphDrawingTest, LinksStartAndEndInsideTheirEndPoints)
{
    struct Case {
        CRect32 position;
        const char* moveTo;
        const char* lineTo;
    };
    const Case cases[] = {
        {{2610, -1100, 870, -1900}, "MoveTo(2610,-1100)", "LineTo(871,-1899)"},   // down and left
        {{2610, -1100, 4350, -1900}, "MoveTo(2611,-1100)", "LineTo(4350,-1899)"},  // down and right
        {{100, -900, 100, -100}, "MoveTo(101,-899)", "LineTo(100,-100)"},          // upward
    };
    for (const Case& k : cases) {
        CDrawRect link(k.position);
        link.m_shape = CDrawRect::line;
        dc.ClearLog();
        DrawGraphObject(dc, link);
        EXPECT_EQ(dc.Calls("MoveTo("), QStringList{k.moveTo});
        EXPECT_EQ(dc.Calls("LineTo("), QStringList{k.lineTo});
        EXPECT_TRUE(dc.Log().contains("SelectPen(insideframe,1,0x000000)"));
    }
}

TEST_F(GraphDrawingTest, RectangleShapesFollowTheirPenAndBrushFields)
{
    struct Case {
        const char* what;
        int32_t shape, useBrush, usePen;
        const char* call;
        const char* pen;    // in force for the call
        const char* brush;
    };
    const Case cases[] = {
        {"rectangle, no pen, no brush", CDrawRect::rectangle, 0, 0, "Rectangle(0,0,100,-50)", "SelectPen(null)",
         "SelectBrush(null)"},
        {"round rectangle, red pen", CDrawRect::roundRectangle, 0, 1, "RoundRect(0,0,100,-50,16,16)",
         "SelectPen(insideframe,1,0x0000FF)", "SelectBrush(null)"},
        {"ellipse, pen and brush", CDrawRect::ellipse, 1, 1, "Ellipse(0,0,100,-50)",
         "SelectPen(insideframe,1,0x0000FF)", "SelectBrush(solid,0xFFFFFF)"},
    };
    // The pen and brush the shape must give back.
    dc.SelectObject(CPen{PS_DOT, 3, RGB(1, 2, 3)});
    dc.SelectObject(CBrush{BS_SOLID, RGB(4, 5, 6), 0});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CDrawRect r(CRect32{0, 0, 100, -50});
        r.m_shape = k.shape;
        r.m_useBrush = k.useBrush;
        r.m_usePen = k.usePen;
        r.m_penColor = RGB(255, 0, 0);
        dc.ClearLog();
        DrawRectObject(dc, r);
        const QString call = QString::fromLatin1(k.call);
        const QString name = call.left(call.indexOf('(') + 1);
        EXPECT_EQ(dc.Calls(name), QStringList{call});
        EXPECT_EQ(InForce(dc.Log(), "SelectPen(", name), k.pen);
        EXPECT_EQ(InForce(dc.Log(), "SelectBrush(", name), k.brush);
        EXPECT_EQ(dc.GetCurrentPen(), (CPen{PS_DOT, 3, RGB(1, 2, 3)}));
        EXPECT_EQ(dc.GetCurrentBrush(), (CBrush{BS_SOLID, RGB(4, 5, 6), 0}));
    }
}

TEST_F(GraphDrawingTest, PictureDrawsInListOrderInTheGraphFont)
{
    CClass* root = Class("Root");
    CClass* leaf = Class("Leaf");
    leaf->AddSuperclass(root);
    CGraphPicture picture;
    picture.Layout(root, -300);
    const CRect area(0, 0, 1740, -3200);
    dc.ClearLog();
    picture.Draw(dc, doc, area);
    const QStringList& log = dc.Log();
    const QString fill = QString::asprintf("FillRect(0,0,1740,-3200,solid,0x%06X)", unsigned(GetSysColor(COLOR_WINDOW)));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), fill);
    EXPECT_EQ(log[1], "SelectFont(Arial,200,400)");
    EXPECT_EQ(dc.Calls("Rectangle("), (QStringList{"Rectangle(150,-300,1590,-1100)", "Rectangle(150,-1900,1590,-2700)"}));
    const int firstBox = log.indexOf("Rectangle(150,-300,1590,-1100)");
    const int link = log.indexOf("MoveTo(871,-1100)");
    const int secondBox = log.indexOf("Rectangle(150,-1900,1590,-2700)");
    EXPECT_TRUE(firstBox < link && link < secondBox);
    EXPECT_EQ(dc.GetCurrentFont(), CFont{});

    // Selected in the picture: that box alone turns gray.
    picture.Select(picture.Objects()[2].get(), false);
    dc.ClearLog();
    picture.Draw(dc, doc, area);
    EXPECT_EQ(dc.Calls("SelectBrush(solid,0xC0C0C0)").size(), 1);
    EXPECT_EQ(InForce(dc.Log(), "SelectBrush(", "Rectangle(150,-1900"), "SelectBrush(solid,0xC0C0C0)");
}

// A window repaints only part of the picture: everything that can reach
// into that part is drawn, the rest may be left out.
TEST_F(GraphDrawingTest, RepaintOfPartDrawsWhatReachesIt)
{
    CClass* root = Class("Root");
    Class("Left")->AddSuperclass(root);
    Class("Right")->AddSuperclass(root);
    CGraphPicture picture;
    picture.Layout(root, -300);  // Root 1020..2460 x -300..-1100, Left 150..1590, Right 1890..3330 below
    struct Case {
        const char* what;
        CRect area;
        QStringList boxes;
    };
    const Case cases[] = {
        {"the whole picture", CRect(0, 0, 3480, -3200),
         {"Rectangle(1020,-300,2460,-1100)", "Rectangle(150,-1900,1590,-2700)", "Rectangle(1890,-1900,3330,-2700)"}},
        {"one pixel beside Right's edge", CRect(3345, -2000, 3360, -2100), {"Rectangle(1890,-1900,3330,-2700)"}},
        {"far right of Right", CRect(6000, -2000, 7000, -2100), {}},
        {"between the levels", CRect(2500, -1500, 2600, -1600), {}},
    };
    for (const Case& k : cases) {
        dc.ClearLog();
        picture.Draw(dc, doc, k.area, true);
        EXPECT_EQ(dc.Calls("Rectangle("), k.boxes) << k.what;
    }
    // Everything, whatever the area, when asked to draw in full.
    dc.ClearLog();
    picture.Draw(dc, doc, CRect(6000, -2000, 7000, -2100));
    EXPECT_EQ(dc.Calls("Rectangle(").size(), 3);
}

TEST_F(GraphDrawingTest, TooLargeShowsOnlyTheText)
{
    CClass* root = Class("Root");
    for (int i = 0; i < 19; ++i)
        Class("C" + std::to_string(i))->AddSuperclass(root);
    CGraphPicture picture;
    picture.Layout(root, -300);
    ASSERT_TRUE(picture.IsTooLarge());
    const CRect area(0, 0, 500, -500);
    picture.Draw(dc, doc, area);
    EXPECT_EQ(dc.Calls("FillRect(").size(), 1);
    EXPECT_EQ(dc.Calls("TextOut("), QStringList{"TextOut(20,-20,\"Graph is too large to draw\")"});
    EXPECT_EQ(Before(dc.Log(), "TextOut("), "SetBkMode(transparent)");
    EXPECT_TRUE(dc.Calls("SelectFont(").isEmpty());
    EXPECT_TRUE(dc.Calls("Rectangle(").isEmpty());

    // Paper is not filled; no root at all draws nothing.
    CRecordingDC printer(600, 600, {4800, 6600}, true);
    picture.Draw(printer, doc, area);
    EXPECT_TRUE(printer.Calls("FillRect(").isEmpty());
    EXPECT_EQ(printer.Calls("TextOut(").size(), 1);
    picture.Layout(nullptr, -300);
    printer.ClearLog();
    picture.Draw(printer, doc, area);
    EXPECT_TRUE(printer.Calls("TextOut(").isEmpty());
}

class GraphSelectionTest : public DesignFixture {
protected:
    CGraphPicture picture;
    std::vector<const CDrawObject*> repainted;
    CDrawObject* root = nullptr;
    CDrawObject* left = nullptr;
    CDrawObject* right = nullptr;

    void SetUp() override
    {
        DesignFixture::SetUp();
        CClass* r = Class("Root");
        Class("Left")->AddSuperclass(r);
        Class("Right")->AddSuperclass(r);
        picture.Layout(r, -300);  // root box, line, Left, line, Right
        root = picture.Objects()[0].get();
        left = picture.Objects()[2].get();
        right = picture.Objects()[4].get();
        picture.SetRepaintHook([this](const CDrawObject& o) { repainted.push_back(&o); });
    }
    using Objects = std::vector<const CDrawObject*>;
    Objects Selection() const { return {picture.Selection().begin(), picture.Selection().end()}; }
};

TEST_F(GraphSelectionTest, ObjectAtFindsBoxesOnly)
{
    EXPECT_EQ(picture.ObjectAt({1740, -700}), root);
    EXPECT_EQ(picture.ObjectAt({150, -1900 - 1}), left);
    EXPECT_EQ(picture.ObjectAt({149, -2000}), nullptr);    // just left of Left
    EXPECT_EQ(picture.ObjectAt({1740, -1101}), nullptr);   // on the link, between the boxes
    EXPECT_EQ(picture.ObjectAt({1740, -100}), nullptr);    // above the root
}

TEST_F(GraphSelectionTest, SelectAddDeselectRepaintWhatChanges)
{
    picture.Select(left, false);
    EXPECT_EQ(Selection(), (Objects{left}));
    EXPECT_EQ(repainted, (Objects{left}));

    repainted.clear();
    picture.Select(right, true);
    picture.Select(right, true);  // already selected: nothing
    EXPECT_EQ(Selection(), (Objects{left, right}));
    EXPECT_EQ(repainted, (Objects{right}));

    repainted.clear();
    picture.Select(root, false);
    EXPECT_EQ(Selection(), (Objects{root}));
    EXPECT_EQ(repainted, (Objects{left, right, root}));

    repainted.clear();
    picture.Deselect(left);  // not selected: nothing
    picture.Deselect(root);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(repainted, (Objects{root}));
}

TEST_F(GraphSelectionTest, SelectWithinTakesEveryBoxTheRectangleMeets)
{
    picture.Select(root, false);
    // Across the lower corners of both children, not reaching the root.
    picture.SelectWithin(CRect(1000, -2600, 2500, -2800), false);
    EXPECT_EQ(Selection(), (Objects{left, right}));
    picture.SelectWithin(CRect(1700, -400, 1800, -500), true);
    EXPECT_EQ(Selection(), (Objects{left, right, root}));
    picture.SelectWithin(CRect(1650, -1200, 1800, -1800), false);  // only links there
    EXPECT_TRUE(Selection().empty());
}

}  // namespace
