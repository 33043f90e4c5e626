// What the owner-drawn lines draw, read back from the recording device
// context: connector lines, the picture cell of the line's state, the text
// beside it, focus rectangles, and the font box's TrueType mark.
#include <gtest/gtest.h>

#include "platform/dc.h"
#include "views/font_combo_box.h"
#include "views/browser/list_resources.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"
#include "views_fixture.h"

namespace {

constexpr COLORREF kWindow = RGB(255, 255, 255);
// The log prints colours with blue in the high byte and red in the low one, so this appears as
// 0xC8140A and kInk as 0x030201.
constexpr COLORREF kHighlight = RGB(10, 20, 200);
constexpr COLORREF kInk = RGB(1, 2, 3);

class ListDrawingTest : public DesignFixture {
protected:
    // Views receive the address of this object, so it has to outlive them. They are locals of the
    // tests and are destroyed first.
    CListBoxExResources resources;
    void SetUp() override
    {
        DesignFixture::SetUp();
        resources.Rebuild(kWindow, kHighlight, kInk, RGB(255, 255, 254));
    }
    // Keeps the calls that put something on the screen, in their original order, and drops the
    // rest of the log. No prefix begins another, so a call is never taken twice.
    static QStringList Drawing(const QStringList& log)
    {
        QStringList out;
        for (const QString& call : log)
            for (const char* kind : {"FillRect(", "BitBlt(", "TextOut(", "DrawText(", "DrawFocusRect("})
                if (call.startsWith(QLatin1String(kind)))
                    out << call;
        return out;
    }
};

TEST_F(ListDrawingTest, TreeLinesWithConnectorsPicturesAndText)
{
    CSubsystem* s = Subsystem("S");
    Class("A", s);
    Class("B", s);
    // Without this the two classes would be hidden, and the tree would not have the three lines
    // asserted below.
    s->SetExpanded(true);
    CSystemView view(doc, nullptr);
    view.SetResources(&resources);
    view.resize(240, 200);
    view.show();
    CSystemListBox& tree = view.GetTree();
    ASSERT_EQ(tree.GetCount(), 3);
    // The expected coordinates rest on this height: the lines start at y = 0, 15 and 30.
    ASSERT_EQ(tree.MeasureItem(), 15);
    view.SelectLine(2);

    CRecordingDC dc;
    tree.DrawLines(dc, true);
    // Taken from the viewport because the right edge of the fills depends on the widget's frame
    // and style.
    const QString w = QString::number(tree.viewport()->width());
    // Rectangles are logged as left, top, right, bottom. A child's content starts 16 pixels
    // further right, so its text moves from 20 to 36. The connector's horizontal part lies 7
    // pixels below the top of the line: at 22 for A, and at 37 for B, where the vertical part ends
    // too. Source x is the cell number times 17, so 68 is cell 4, and source y is 0 for the
    // selected line and 15 for the others.
    EXPECT_EQ(Drawing(dc.Log()),
              (QStringList{
                  // S: open folder (cell 1) over the window colour, text after the cell.
                  "FillRect(0,0," + w + ",15,solid,0xFFFFFF)",
                  "BitBlt(1,0,17,15,src 17,15,17,15,SRCCOPY)",
                  "TextOut(20,0,\"S\")",
                  // A: a later sibling follows, so the line runs through.
                  "FillRect(8,15,9,30,solid,0x030201)",
                  "FillRect(8,22,16,23,solid,0x030201)",
                  "FillRect(16,15," + w + ",30,solid,0xFFFFFF)",
                  "BitBlt(17,15,17,15,src 68,15,17,15,SRCCOPY)",
                  "TextOut(36,15,\"A\")",
                  // B, selected and focused, last child: an elbow, the page
                  // from the row over the highlight colour.
                  "FillRect(8,30,9,37,solid,0x030201)",
                  "FillRect(8,37,16,38,solid,0x030201)",
                  "FillRect(16,30," + w + ",45,solid,0xC8140A)",
                  "BitBlt(17,30,17,15,src 68,0,17,15,SRCCOPY)",
                  "TextOut(36,30,\"B\")",
                  "DrawFocusRect(16,30," + w + ",45)",
              }));
}

TEST_F(ListDrawingTest, EmptyFocusedTreeDrawsOneTextLineOfFocus)
{
    CSystemView view(doc, nullptr);
    view.SetResources(&resources);
    view.resize(240, 200);
    view.show();
    CSystemListBox& tree = view.GetTree();
    CRecordingDC dc;
    tree.DrawLines(dc, true);
    // There is no line to take a height from, so the rectangle is one text line high. It starts at
    // x = 16, like the content of a child line.
    const QString expected = QStringLiteral("DrawFocusRect(16,0,%1,%2)")
                                 .arg(tree.viewport()->width())
                                 .arg(tree.GetTextHeight());
    EXPECT_EQ(Drawing(dc.Log()), QStringList{expected});
    // The log accumulates, so without this the first focus rectangle would still be in it.
    dc.ClearLog();
    tree.DrawLines(dc, false);
    EXPECT_TRUE(Drawing(dc.Log()).isEmpty());
}

TEST_F(ListDrawingTest, WithoutResourcesOnlyTheBackgroundIsDrawn)
{
    Class("A");
    CSystemView view(doc, nullptr);
    view.SetResources(nullptr);
    view.resize(240, 200);
    view.show();
    CRecordingDC dc;
    view.GetTree().DrawLines(dc, false);
    const QStringList calls = Drawing(dc.Log());
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].startsWith("FillRect(0,0,")) << calls[0].toStdString();
}

TEST(FontComboDrawing, TrueTypeMarkOnlyInTheDropDownList)
{
    CFontComboResources resources;
    resources.Rebuild(kWindow, kHighlight, kInk, RGB(255, 255, 254));
    CFontComboBox box;
    box.SetResources(&resources);
    const int arial = box.AddFont("Arial", CFontComboBox::kTrueTypeFontType);
    box.AddFont("Courier", 0x1);
    EXPECT_EQ(box.itemText(0), "Arial");
    EXPECT_GE(box.MeasureItem(), 14);

    // `left` decides the case: 0 draws the item as in the drop-down list, 3 as in the closed
    // field. Each call uses a fresh device context, so the logs do not mix.
    auto draw = [&](int index, int left) {
        CRecordingDC dc;
        DRAWITEMSTRUCT di;
        di.itemID = index;
        di.pDC = &dc;
        di.rcItem = CRect(left, 20, 160, 36);
        box.DrawItem(di);
        QStringList out;
        for (const QString& call : dc.Log())
            if (call.startsWith("BitBlt(") || call.startsWith("DrawText("))
                out << call;
        return out;
    };
    const QStringList list = draw(arial, 0);
    ASSERT_EQ(list.size(), 2);
    // The mark is 16 pixels wide and starts at 1. The text follows at 19, two pixels after it.
    EXPECT_EQ(list[0], "BitBlt(1,20,16,14,src 0,14,16,14,SRCCOPY)");
    EXPECT_TRUE(list[1].startsWith("DrawText(19,20,160,36,")) << list[1].toStdString();

    const QStringList field = draw(arial, 3);
    // The same font with the rectangle starting at 3: no mark is drawn, and the text begins at the
    // rectangle's edge with no room kept for one.
    ASSERT_EQ(field.size(), 1);
    EXPECT_TRUE(field[0].startsWith("DrawText(3,20,160,36,")) << field[0].toStdString();

    // A font without the TrueType flag gets no mark, but its text still starts at 19 so that the
    // names in the list line up.
    const QStringList plain = draw(box.findText("Courier"), 0);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_TRUE(plain[0].startsWith("DrawText(19,20,160,36,")) << plain[0].toStdString();
}

TEST(FontComboBoxTest, SortedInsertAndPrefixSelection)
{
    CFontComboBox box;
    for (const char* face : {"Times", "arial", "Courier", "Arial Black"})
        box.AddFont(face, 4);
    QStringList order;
    for (int i = 0; i < box.count(); ++i)
        order << box.itemText(i);
    // The order ignores case. By character code the lower-case "arial" would come last, after
    // "Times".
    EXPECT_EQ(order, (QStringList{"arial", "Arial Black", "Courier", "Times"}));
    EXPECT_EQ(box.SelectString("cour"), 2);
    EXPECT_EQ(box.currentIndex(), 2);
    // A failed search returns -1 and leaves the earlier selection, Courier at 2, in place.
    EXPECT_EQ(box.SelectString("Nothing"), -1);
    EXPECT_EQ(box.currentIndex(), 2);
}

}  // namespace
