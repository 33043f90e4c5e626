// A class name in its graph box: whole lines only, from the top of the
// text rectangle, broken between words, the last line that fits ending in
// "..." when more of the name would follow.
#include <gtest/gtest.h>

#include <QStringList>

#include "model/graphs.h"
#include "platform/dc.h"
#include "views/graph/graph_picture.h"
#include "views_fixture.h"

namespace {

constexpr int kPixel = 15;

class GraphBoxNameTest : public DesignFixture {
protected:
    CRecordingDC dc;
    const CRect32 box{150, -300, 1590, -1100};
    void SetUp() override
    {
        DesignFixture::SetUp();
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1440, 1440);
        dc.SetViewportExt(96, -96);
        dc.SelectObject(CFont{GraphFontDesc(doc)});
    }
    std::vector<CRecordingDC::DrawnLine> Draw(const std::string& name)
    {
        CClass* c = Class(name);
        CDrawClass drawn(box, c);
        dc.ClearLog();
        DrawClassBox(dc, drawn, false);
        return dc.DrawnLines();
    }
    int LineHeight() const { return dc.GetTextMetrics().tmHeight; }
    int LetterM() const { return dc.GetTextExtent(QStringLiteral("M")).cx; }
};

TEST_F(GraphBoxNameTest, OnlyWholeLinesTheLastSayingThatMoreFollows)
{
    const int lineHeight = LineHeight();
    ASSERT_GT(lineHeight, 0);
    const struct {
        const char* name;
        bool cut;
    } cases[] = {
        {"Account", false},
        {"Savings & Loans", false},
        {"Very Long Class Name Of Many Words That Cannot Fit In One Small Box", true},
        {"Supercalifragilisticexpialidocious", false},   // one word: one line, held by the box
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = Draw(c.name);
        ASSERT_FALSE(lines.empty());
        QStringList words;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            // Left-aligned from the text rectangle's top-left, line under
            // line (to the pixel, 15 units at 96 pixels an inch).
            EXPECT_NEAR(line.topLeft.x, box.left + LetterM(), kPixel);
            EXPECT_NEAR(line.topLeft.y, -500 - int(i) * lineHeight, kPixel);
            // Whole: the line ends above the box's bottom edge.
            EXPECT_GE(line.topLeft.y - lineHeight, box.bottom - kPixel) << line.text.toStdString();
            QString text = line.text;
            const bool dots = text.endsWith(QStringLiteral("..."));
            EXPECT_EQ(dots, c.cut && i + 1 == lines.size()) << text.toStdString();
            if (dots)
                text.chop(3);
            words << text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
        // Broken between words: the lines hold the name's first words whole
        // (the last one shown may be shortened to make room for the dots).
        const QStringList name = QString::fromLatin1(c.name).split(QLatin1Char(' '));
        ASSERT_LE(words.size(), name.size());
        for (int w = 0; w + 1 < words.size(); ++w)
            EXPECT_EQ(words[w], name[w]);
        if (!c.cut) {
            EXPECT_EQ(words, name);
        } else {
            EXPECT_LT(words.size(), name.size());
            EXPECT_GE(lines.size(), 2u);
            // Every line there is room for is used.
            EXPECT_LT(lines.back().topLeft.y - 2 * lineHeight, box.bottom);
        }
    }
}

}  // namespace
