// The design-wide settings: which changes mark the design modified and
// which send the update hint.

#include <functional>

#include "records_fixture.h"

namespace {

// Registers a counting view after the base set-up, so hints sent by settings changes made in the
// tests on the fixture's document can be counted.
class SettingsTest : public DesignTest {
protected:
    CCountingView view;
    void SetUp() override
    {
        DesignTest::SetUp();
        doc.AddView(&view);
    }
};

TEST_F(SettingsTest, EachCommandMarksAndHintsAsItShould)
{
    CFontDesc courier;
    courier.faceName = "Courier New";
    courier.weight = 700;
    // One command with its expected effect. The modified flag and the number of hints are separate
    // because a change can mark the design without telling the views.
    struct Row {
        const char* what;
        std::function<void(CTavDoc&)> op;
        bool modified;
        size_t hints;
    };
    // Unchanged values repeat the defaults of 1 and 16. Card size marks the design but sends no
    // hint, while line height and the fonts do both. Rejected values do neither; the huge size
    // would overflow 32 bits if multiplied by ten.
    const Row rows[] = {
        {"card size unchanged", [](CTavDoc& d) { d.SetCardSize(1); }, false, 0},
        {"card size", [](CTavDoc& d) { d.SetCardSize(3); }, true, 0},
        {"card size out of range", [](CTavDoc& d) { d.SetCardSize(5); }, false, 0},
        {"line height unchanged", [](CTavDoc& d) { d.SetLineHeight(16); }, false, 0},
        {"line height", [](CTavDoc& d) { d.SetLineHeight(18); }, true, 1},
        {"line height not offered", [](CTavDoc& d) { d.SetLineHeight(15); }, false, 0},
        {"card font", [&](CTavDoc& d) { d.SetCardFont(courier, 120); }, true, 1},
        {"graph font", [&](CTavDoc& d) { d.SetGraphFont(courier, 80); }, true, 1},
        {"face combo", [](CTavDoc& d) { d.SelectCardFace("Times New Roman"); }, true, 1},
        {"size combo", [](CTavDoc& d) { d.SelectCardFontSize(14); }, true, 1},
        {"size combo nonsense", [](CTavDoc& d) { d.SelectCardFontSize(0); }, false, 0},
        {"size combo huge", [](CTavDoc& d) { d.SelectCardFontSize(2000000000); }, false, 0},
    };
    for (const Row& row : rows) {
        // A new document for each row keeps one command's change from affecting the next row's
        // result.
        CTavDoc d;
        d.OnNewDocument();
        CCountingView v;
        d.AddView(&v);
        row.op(d);
        EXPECT_EQ(d.IsModified(), row.modified) << row.what;
        EXPECT_EQ(v.hints.size(), row.hints) << row.what;
        for (long h : v.hints)
            EXPECT_EQ(h, HINT_UPDATE_ALL) << row.what;
    }
}

// Sizes passed with a font are in tenths of a point, while the size combo works in whole points:
// 14 is stored as 140. Long face names are cut on both the card and the graph path.
TEST_F(SettingsTest, FontCommandsStoreWhatTheySay)
{
    CFontDesc f;
    f.faceName = std::string(40, 'F');
    f.italic = 1;
    doc.SetCardFont(f, 120);
    EXPECT_EQ(doc.GetCardFontSize(), 120);
    EXPECT_EQ(doc.GetCardFaceName(), std::string(31, 'F'));
    EXPECT_EQ(doc.GetCardFont().italic, 1);

    doc.SelectCardFace("Times New Roman");
    EXPECT_EQ(doc.GetCardFaceName(), "Times New Roman");
    // Choosing a face by name alone leaves pitchAndFamily at 0, while other attributes such as
    // italic carry over from the previous font.
    EXPECT_EQ(doc.GetCardFont().pitchAndFamily, 0);
    EXPECT_EQ(doc.GetCardFont().italic, 1);

    doc.SelectCardFontSize(14);
    EXPECT_EQ(doc.GetCardFontSize(), 140);
    doc.SetGraphFont(f, 90);
    EXPECT_EQ(doc.GetGraphFontSize(), 90);
    EXPECT_EQ(doc.GetGraphFont().faceName.size(), 31u);
}

// The limit leaves room for a terminating zero in a 32-byte field: 31 bytes pass whole, 32 lose
// one. An embedded zero ends the name early, so six bytes "Ar\0ial" become "Ar".
TEST(FontDescTest, FaceNameIsCutTo31Bytes)
{
    const std::pair<std::string, std::string> rows[] = {
        {"Arial", "Arial"},
        {std::string(31, 'x'), std::string(31, 'x')},
        {std::string(32, 'x'), std::string(31, 'x')},
        {std::string(300, 'y'), std::string(31, 'y')},
        {"", ""},
        {std::string("Ar\0ial", 6), "Ar"},
    };
    for (const auto& [in, out] : rows) {
        CFontDesc f;
        f.SetFaceName(in);
        EXPECT_EQ(f.faceName, out);
    }
}

// Height is ppi times size divided by -720, that is 72 points per inch times ten. For 96 and 5
// this is 480 / -720 = -0.67, which becomes 0 and not -1.
TEST(FontHeightTest, TruncatesTowardZero)
{
    const struct {
        int ppi;
        int32_t size, height;
    } rows[] = {
        {96, 100, -13},  // 9600 / -720 = -13.33
        {96, 120, -16},
        {72, 100, -10},
        {120, 90, -15},
        {96, 0, 0},
        {96, 5, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CTavDoc::FontHeightForSize(row.ppi, row.size), row.height) << row.ppi << " " << row.size;
}

// Passing the current options back must have no effect on the flag or the views.
TEST_F(SettingsTest, PrintOptionsHintOnlyWhenSomethingChanged)
{
    doc.SetModifiedFlag(false);
    CTavDoc::PrintOptions o = doc.GetPrintOptions();
    doc.SetPrintOptions(o);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());

    // Print flags alone: counted again, but no change to the design.
    CClass* a = Class("A");
    doc.SetModifiedFlag(false);
    a->SetPrint(false);
    // A wrong count is planted to show that SetPrintOptions recounts even when no option differs.
    // The only class has printing off, so the result is 0.
    doc.m_classesToPrint = 5;
    doc.SetPrintOptions(o);
    EXPECT_EQ(doc.m_classesToPrint, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());

    o.dividerPosition = 60;
    o.lineHeight = 12;
    // Two options change in one call, yet the views get a single hint.
    doc.SetPrintOptions(o);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.hints, std::vector<long>{HINT_UPDATE_ALL});
    EXPECT_EQ(doc.GetDividerPosition(), 60);
    EXPECT_EQ(doc.GetLineHeight(), 12);

    // Values no dialog can give leave the settings as they were.
    CTavDoc::PrintOptions bad = {7, -1, 0, 90, 0, 9, 13};
    // The divider and line height must stay at 60 and 12 from the previous call, not fall back to
    // their defaults of 55 and 16.
    doc.SetPrintOptions(bad);
    EXPECT_EQ(doc.GetPrintOptions().dividerPosition, 60);
    EXPECT_EQ(doc.GetLineHeight(), 12);
    EXPECT_EQ(doc.GetCardSize(), o.cardSize);
    EXPECT_EQ(doc.GetPrintSides(), o.printSides);
}

}  // namespace
