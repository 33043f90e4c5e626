// The document's file: the new design byte for byte, the old versions and
// their defaults, the settings as stored, and the user's messages.

#include <filesystem>
#include <fstream>

#include "file_test_util.h"
#include "model/file_io.h"

namespace {

// As the new design's file is given, field by field.
const Bytes kNewDesign = [] {
    // Version 6, then the tag 0xFFFF of a new class, schema 0 and the name's length 10, all WORDs
    // stored low byte first.
    Bytes b = {0x06, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00};
    for (char c : std::string("CSubsystem"))
        b.push_back(uint8_t(c));
    // Three empty lists, then the length byte 10 of the name.
    Bytes rest = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A};
    b.insert(b.end(), rest.begin(), rest.end());
    for (char c : std::string("<TopLevel>"))
        b.push_back(uint8_t(c));
    // Five zero bytes close the top level: an empty text and two WORDs. The document's lists
    // follow, one entry with index 2 and then four empty ones, and last the eight settings words
    // 1, 2, 0, 100, 16, 0, 55 and 0.
    Bytes tail = {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                  0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x64, 0x00, 0x10, 0x00, 0x00, 0x00, 0x37, 0x00, 0x00,
                  0x00};
    b.insert(b.end(), tail.begin(), tail.end());
    // Laid out like a Windows LOGFONT: five 32-bit numbers, here -16, three zeros and 400
    // (0x0190), then eight single bytes. The face name follows as a text with its length byte 5.
    // Both the card font and the graph font use these bytes.
    Bytes font = {0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  0x90, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x02, 0x01, 0x22, 0x05};
    for (char c : std::string("Arial"))
        font.push_back(uint8_t(c));
    b.insert(b.end(), font.begin(), font.end());
    // Four empty texts, then the graph font's size 100 as a WORD.
    b.insert(b.end(), {0, 0, 0, 0, 0x64, 0x00});
    b.insert(b.end(), font.begin(), font.end());
    return b;
}();

TEST(DesignFile, NewDesignIsTheKnown142Bytes)
{
    ASSERT_EQ(kNewDesign.size(), 142u);
    CTavDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(doc.SaveToBytes(), kNewDesign);
    EXPECT_EQ(NewDesignFile(6), kNewDesign);  // the tests' own builder agrees

    CTavDoc loaded;
    ExpectLoads(loaded, kNewDesign);
    ASSERT_EQ(loaded.GetSubsystems().GetCount(), 1u);
    EXPECT_EQ(loaded.GetSubsystems().GetHead(), loaded.GetTopLevel());
    EXPECT_EQ(loaded.GetTopLevel()->GetName(), "<TopLevel>");
    EXPECT_FALSE(loaded.GetTopLevel()->GetPrint());
    EXPECT_EQ(loaded.GetTopLevel()->GetDocument(), &loaded);
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetCardFont(), CFontDesc());
    EXPECT_EQ(loaded.SaveToBytes(), kNewDesign);
}

// Items 8 to 21 of a file of `version` holding non-default values where
// the version stores them.
Bytes OldFile(unsigned version, uint16_t printSides)
{
    // Fields are found by position alone, so what a version adds must go in at exactly this place:
    // line height from 3, then dotted lines, divider and print attributes from 6, and the graph
    // font with its size from 5 at the very end.
    CBytes b;
    b.W(uint16_t(version)).EmptyTopLevel().W(1).W(2).W(0).W(0).W(0).W(0);
    b.W(3).W(printSides).W(1).W(120);
    if (version >= 3)
        b.W(12);
    if (version >= 6)
        b.W(1).W(40).W(1);
    b.DefaultFont().T("a").T("b").T("c").T("d");
    if (version >= 5) {
        b.W(140);
        b.L(-20).L(0).L(0).L(0).L(700).B(1).B(0).B(0).B(0).B(3).B(2).B(1).B(0x31).T("Courier New");
    }
    return b.Get();
}

// The sides as stored and as expected after loading. In the files older than 6 a nonzero value, 1
// or 7, comes back as 2 and 0 stays 0; from 6 on a 1 is kept. Versions 7 and 0xFFFF are read with
// the layout of 6.
struct VersionCase {
    unsigned version;
    uint16_t storedSides;
    int32_t sides;
};

class OldVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(OldVersion, LoadsWithTheDefaultsOfWhatItLacks)
{
    const VersionCase& c = GetParam();
    CTavDoc doc;
    ExpectLoads(doc, OldFile(c.version, c.storedSides));
    // Whatever the file said, the document in memory is of version 6, which is also what a save
    // writes.
    EXPECT_EQ(doc.GetVersion(), 6);
    EXPECT_EQ(doc.GetCardSize(), 3);
    EXPECT_EQ(doc.GetPrintSides(), c.sides);
    EXPECT_EQ(doc.GetPrintOrder(), 1);
    EXPECT_EQ(doc.GetCardFontSize(), 120);
    EXPECT_EQ(doc.GetLineHeight(), c.version >= 3 ? 12 : 16);
    EXPECT_EQ(doc.GetDottedLines(), c.version >= 6 ? 1 : 0);
    EXPECT_EQ(doc.GetDividerPosition(), c.version >= 6 ? 40 : 55);
    EXPECT_EQ(doc.GetPrintAttributes(), c.version >= 6 ? 1 : 0);
    EXPECT_EQ(doc.GetSpareTexts()[3], "d");
    EXPECT_EQ(doc.GetGraphFontSize(), c.version >= 5 ? 140 : 100);
    EXPECT_EQ(doc.GetGraphFont().faceName, c.version >= 5 ? "Courier New" : "Arial");
    EXPECT_EQ(doc.GetGraphFont().pitchAndFamily, c.version >= 5 ? 0x31 : 0x22);

    // Written back as version 6 with everything it now holds.
    Bytes saved = doc.SaveToBytes();
    CTavDoc again;
    ExpectLoads(again, saved);
    EXPECT_EQ(saved[0], 6);
    EXPECT_EQ(again.GetPrintSides(), c.sides);
    EXPECT_EQ(again.GetGraphFontSize(), doc.GetGraphFontSize());
    EXPECT_EQ(again.SaveToBytes(), saved);
}

INSTANTIATE_TEST_SUITE_P(Versions, OldVersion,
                         ::testing::Values(VersionCase{1, 1, 2}, VersionCase{2, 1, 2}, VersionCase{2, 0, 0},
                                           VersionCase{3, 7, 2}, VersionCase{4, 0, 0}, VersionCase{5, 1, 2},
                                           VersionCase{6, 1, 1}, VersionCase{6, 0, 0}, VersionCase{7, 1, 1},
                                           VersionCase{0xFFFF, 2, 2}));

TEST(DesignFile, WideTextsLoadAndAreWrittenBackAsAnsi)
{
    CBytes b;
    b.W(6).NewClass("CSubsystem").W(0).W(0).W(0);
    // 0xFFFE marks the name as wide, and 10 counts characters, so 20 bytes follow.
    b.B(0xFF).W(0xFFFE).B(10);
    for (char c : std::string("<TopLevel>"))
        b.W(uint16_t(c));
    b.B(0xFF).W(0xFFFE).B(0);  // an empty description in the wide form
    b.W(0).W(0).W(1).W(2).W(0).W(0).W(0).W(0).Settings(6);
    CTavDoc doc;
    ExpectLoads(doc, b.Get());
    EXPECT_EQ(doc.GetTopLevel()->GetName(), "<TopLevel>");
    // Equality with the narrow design shows that the wide form leaves no trace in the document.
    EXPECT_EQ(doc.SaveToBytes(), kNewDesign);
}

TEST(DesignFile, FaceNameIsCutTo31Bytes)
{
    Bytes file = NewDesignFile(6);
    std::string longFace(40, 'F');
    // The card font's face is the first "Arial" after the settings words.
    auto at = std::search(file.begin(), file.end(), std::begin("\x05" "Arial"), std::end("\x05" "Arial") - 1);
    ASSERT_NE(at, file.end());
    size_t pos = size_t(at - file.begin());
    // Six bytes go: the length 5 and the letters of Arial. The replacement brings its own length
    // byte, 40.
    file.erase(file.begin() + long(pos), file.begin() + long(pos) + 6);
    Bytes face = CBytes().T(longFace).Get();
    file.insert(file.begin() + long(pos), face.begin(), face.end());

    CTavDoc doc;
    ExpectLoads(doc, file);
    // 31 is the room a LOGFONT face name has beside its closing zero. The graph font further on
    // still reads as Arial, which shows that all 40 bytes were consumed and only the kept name was
    // cut.
    EXPECT_EQ(doc.GetCardFaceName(), std::string(31, 'F'));
    EXPECT_EQ(doc.GetGraphFont().faceName, "Arial");
}

TEST(DesignFile, SettingsNoEditCanMakeTakeTheirDefaults)
{
    // Some rows lie just inside or outside what is accepted: card size 4 stays and 5 falls back to
    // 1, divider 75 stays and 24 becomes 55. Line height 18 stays while 0 and 13 become 16. Dotted
    // lines keeps its 9, so that field is not held to 0 and 1.
    struct {
        size_t word;  // index of the WORD among items 8 to 15
        uint16_t stored;
        int32_t (CTavDoc::*get)() const;
        int32_t expected;
    } cases[] = {
        {0, 5, &CTavDoc::GetCardSize, 1},         {0, 4, &CTavDoc::GetCardSize, 4},
        {1, 3, &CTavDoc::GetPrintSides, 2},       {2, 2, &CTavDoc::GetPrintOrder, 0},
        {4, 0, &CTavDoc::GetLineHeight, 16},      {4, 13, &CTavDoc::GetLineHeight, 16},
        {4, 18, &CTavDoc::GetLineHeight, 18},     {6, 24, &CTavDoc::GetDividerPosition, 55},
        {6, 75, &CTavDoc::GetDividerPosition, 75}, {5, 9, &CTavDoc::GetDottedLines, 9},
    };
    // Items 8 to 15 follow the version (2), the top level (38) and the five lists (12).
    const size_t settings = 52;
    for (const auto& c : cases) {
        Bytes file = NewDesignFile(6);
        // The word is overwritten in place, low byte first, so nothing behind it moves. The
        // divider position, word 6, lies at 52 + 12 = 64.
        file[settings + 2 * c.word] = uint8_t(c.stored);
        file[settings + 2 * c.word + 1] = uint8_t(c.stored >> 8);
        CTavDoc doc;
        ExpectLoads(doc, file);
        EXPECT_EQ((doc.*c.get)(), c.expected) << c.word << " " << c.stored;
    }
}

TEST(FileMessages, AreTheUsersTexts)
{
    // The direction changes the words for accessDenied, ioError and other, but not for badFormat,
    // whose text names no file either.
    struct {
        CFileError::Cause cause;
        bool loading;
        const char* text;
    } cases[] = {
        {CFileError::badFormat, true, "Unexpected file format."},
        {CFileError::badFormat, false, "Unexpected file format."},
        {CFileError::fileNotFound, true,
         "d.tav\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {CFileError::diskFull, false, "Destination disk drive is full."},
        {CFileError::accessDenied, true, "Unable to read from d.tav, it is opened by someone else."},
        {CFileError::accessDenied, false, "Unable to write to d.tav, it is read-only or opened by someone else."},
        {CFileError::ioError, true, "An unexpected error occurred while reading d.tav."},
        {CFileError::ioError, false, "An unexpected error occurred while writing d.tav."},
        {CFileError::other, true, "Failed to open document."},
        {CFileError::other, false, "Failed to save document."},
    };
    for (const auto& c : cases)
        EXPECT_EQ((CFileError{c.cause, c.loading, "d.tav"}.Message()), c.text);
}

class OpenFile : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        // The test's name keeps the tests of this fixture apart. The same path can come up again
        // after a run that died before TearDown, so the folder is removed before it is made.
        dir = std::filesystem::temp_directory_path() /
              ("tav_open_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::filesystem::path& p, const Bytes& b)
    {
        // The stream is a temporary and closes at the end of the statement, so the bytes are
        // written out before a test opens the file.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
    }
};

TEST_F(OpenFile, FailuresNameTheFileAndKeepTheDesign)
{
    Write(dir / "short.tav", Bytes(kNewDesign.begin(), kNewDesign.end() - 1));
    // A folder exists but cannot be read as a file, which must give the reading error and not the
    // message for a file that is absent.
    std::filesystem::create_directories(dir / "folder.tav");
    struct {
        std::filesystem::path path;
        CFileError::Cause cause;
        std::string text;
    } cases[] = {
        {dir / "missing.tav", CFileError::fileNotFound,
         "missing.tav\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {dir / "no" / "such" / "d.tav", CFileError::fileNotFound,
         "d.tav\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {dir / "folder.tav", CFileError::ioError, "An unexpected error occurred while reading folder.tav."},
        {dir / "short.tav", CFileError::badFormat, "Unexpected file format."},
    };
    CTavDoc doc;
    BuildRichDesign(doc);
    Bytes before = doc.SaveToBytes();
    // All four failures hit the same document, which is compared with its earlier bytes once,
    // after the last.
    for (const auto& c : cases) {
        CFileError e = doc.OnOpenDocument(c.path.string());
        EXPECT_EQ(e.m_cause, c.cause) << c.path;
        EXPECT_TRUE(e.m_loading);
        EXPECT_EQ(e.Message(), c.text);
    }
    EXPECT_EQ(doc.SaveToBytes(), before);

    Write(dir / "good.tav", kNewDesign);
    // The returned CFileError converts to false when there was no error.
    EXPECT_FALSE(doc.OnOpenDocument((dir / "good.tav").string()));
    EXPECT_EQ(doc.SaveToBytes(), kNewDesign);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(OpenFile, AFileOverTheLimitIsNotRead)
{
    Write(dir / "d.tav", kNewDesign);
    Bytes out;
    // The file has 142 bytes, so a limit of 141 is one too few and 142 just enough: the limit
    // itself is allowed.
    EXPECT_EQ(ReadWholeFile((dir / "d.tav").string(), out, 141).m_cause, CFileError::badFormat);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(ReadWholeFile((dir / "d.tav").string(), out, 142));
    EXPECT_EQ(out, kNewDesign);
}

}  // namespace
