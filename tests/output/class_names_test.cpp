// Class-name export and import.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "output/class_names.h"
#include "tests/output/design_builder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ClassNames(const CRecordList<CClass>& list)
{
    std::vector<std::string> names;
    for (const CClass* c : list)
        names.push_back(c->GetName());
    return names;
}

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tav_names_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

TEST(ClassNameExport, AttributesOfEveryResponsibilityComeBeforeProtocols)
{
    CDesignBuilder d;
    CClass* b = d.Class("B");
    CClass* a = d.Class("A");
    CResponsibility* first = d.Responsibility(a, "first");
    d.Attribute(first, "count", 2);
    d.Protocol(first, "size")->SetReturnType(CDesignBuilder::Builtin(2));
    CResponsibility* second = d.Responsibility(a, "second");
    new CAttribute(second, false, b, 0, 1, "items", "");
    CProtocol* add = d.Protocol(second, "add");
    add->AddParameter(CDesignBuilder::OfClass(b));
    add->AddParameter(CDesignBuilder::Builtin(0, 3));

    EXPECT_EQ(ClassNamesText(d.doc), "A\r\n"
                                     "\tInteger count\r\n"
                                     "\tList of B items\r\n"
                                     "\tsize() returns Integer\r\n"
                                     "\tadd(B, Set of any)\r\n"
                                     "B\r\n");

    TempDir dir;
    EXPECT_FALSE(ExportClassNames(d.doc, (dir.path / "names.txt").string()));
    EXPECT_EQ(ReadAll(dir.path / "names.txt"), ClassNamesText(d.doc));
    CFileError e = ExportClassNames(d.doc, (dir.path / "no" / "names.txt").string());
    EXPECT_TRUE(e);
    EXPECT_FALSE(e.m_loading);
    EXPECT_FALSE(fs::exists(dir.path / "no"));
}

TEST(ClassNameImport, LinesBecomeClassesOnce)
{
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> classes;  // the design's classes afterwards, in order
        size_t added, unusable;
    } cases[] = {
        {"empty lines skipped, a repeated name added once", "A\n\nB\nA\n", {"A", "B", "Existing"}, 2, 0},
        {"CR LF and a last line without end", "b\r\nZeta\r\nalpha", {"Existing", "Zeta", "alpha", "b"}, 3, 0},
        {"existing name, other letter case", "Existing\nexisting\n", {"Existing", "existing"}, 1, 0},
        {"spaces and tabs belong to the name", " x \n\tInteger count\n", {"\tInteger count", " x ", "Existing"}, 2, 0},
        {"control bytes are no name", std::string("a\0b\nc\rd\n\x7F\n\x1B[0m\nok\n", 18), {"Existing", "ok"}, 1, 4},
        {"a lone CR before the end is a line end", "one\r", {"Existing", "one"}, 1, 0},
        {"only empty lines", "\n\r\n\n", {"Existing"}, 0, 0},
        {"high bytes are letters", "Caf\xE9\n", {"Caf\xE9", "Existing"}, 1, 0},
        // A long line is one name, not pieces of 511.
        {"long line", std::string(600, 'n') + "\r\n", {"Existing", std::string(600, 'n')}, 1, 0},
        {"longest usable name", std::string(kMaxImportedNameLength, 'm'),
         {"Existing", std::string(kMaxImportedNameLength, 'm')}, 1, 0},
        {"longer than any usable name", std::string(kMaxImportedNameLength + 1, 'm') + "\nok\n", {"Existing", "ok"},
         1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignBuilder d;
        d.Class("Existing");
        d.doc.CountPrintSelections();
        d.doc.SetModifiedFlag(false);
        const int32_t printed = d.doc.m_classesToPrint;

        CImportResult result = ImportClassNames(d.doc, c.input);
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(result.unusable, c.unusable);
        EXPECT_FALSE(result.limitReached);
        EXPECT_EQ(ClassNames(d.doc.GetClasses()), c.classes);
        EXPECT_EQ(ClassNames(d.Top()->GetClasses()), c.classes);
        EXPECT_EQ(d.doc.m_classesToPrint, printed + static_cast<int32_t>(c.added));
        EXPECT_EQ(d.doc.IsModified(), c.added > 0);
        for (const CClass* k : d.doc.GetClasses()) {
            EXPECT_EQ(k->GetSubsystem(), d.Top());
            EXPECT_EQ(k->GetDocument(), &d.doc);
            EXPECT_TRUE(k->GetPrint());
            EXPECT_FALSE(k->IsAbstract());
        }
    }
}

// A UTF-8 file (with a byte-order mark, or valid and with a multi-byte
// sequence) is read as UTF-8 into Windows-1252; anything else byte for byte.
TEST(ClassNameImport, Utf8FilesAreConverted)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string longUtf8 = [] {
        std::string s;
        for (size_t i = 0; i < kMaxImportedNameLength; ++i)
            s += "\xE2\x82\xAC";  // the euro sign, three bytes in UTF-8, one in the design
        return s;
    }();
    const struct {
        const char* name;
        std::string input;
        CNamesEncoding encoding;
        std::vector<std::string> classes;  // besides "Existing" and "M\xFCller", in order
        size_t added, unusable, unencodable;
    } cases[] = {
        {"UTF-8 letters", "Stra\xC3\x9F" "e\nM\xC3\xBCller\n", CNamesEncoding::utf8, {"Stra\xDF" "e"}, 1, 0, 0},
        {"mark dropped, ASCII names", bom + "Order\r\nItem\r\n", CNamesEncoding::utf8, {"Item", "Order"}, 2, 0, 0},
        {"mark alone", bom, CNamesEncoding::utf8, {}, 0, 0, 0},
        {"euro and quotes of the code page", "\xE2\x82\xAC\n\xE2\x80\x9Cq\xE2\x80\x9D\n", CNamesEncoding::utf8,
         {"\x80", "\x93q\x94"}, 2, 0, 0},
        {"characters the code page lacks are skipped and counted",
         "\xCE\xA9mega\nsmile \xF0\x9F\x98\x80\nok\n", CNamesEncoding::utf8, {"ok"}, 1, 0, 2},
        {"Windows-1252 bytes read as today", "Caf\xE9\nM\xC3\xBCller\n", CNamesEncoding::ansi,
         {"Caf\xE9", "M\xC3\xBCller"}, 2, 0, 0},
        {"over-long and surrogate forms are no UTF-8", "\xC0\xAF\n\xED\xA0\x80\n", CNamesEncoding::ansi,
         {"\xC0\xAF", "\xED\xA0\x80"}, 2, 0, 0},
        {"sequence cut at the end is no UTF-8", "a\xC3\xBC\n\xC3", CNamesEncoding::ansi, {"\xC3", "a\xC3\xBC"}, 2, 0, 0},
        {"with a mark, a broken line is no name", bom + "good\nbad\xFF\n", CNamesEncoding::utf8, {"good"}, 1, 1, 0},
        {"longest name counts characters, not bytes", longUtf8 + "\r\n" + longUtf8 + "\xE2\x82\xAC\n",
         CNamesEncoding::utf8, {std::string(kMaxImportedNameLength, '\x80')}, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectNamesEncoding(c.input), c.encoding);
        // The decision does not depend on how the bytes come in.
        CNamesEncodingScan scan;
        for (char ch : c.input)
            scan.Feed(std::string_view(&ch, 1));
        EXPECT_EQ(scan.Result(), c.encoding);

        CDesignBuilder d;
        d.Class("Existing");
        d.Class("M\xFCller");  // the UTF-8 "Müller" of a file is this class, not a new one
        CImportResult result = ImportClassNames(d.doc, c.input);
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(result.unusable, c.unusable);
        EXPECT_EQ(result.unencodable, c.unencodable);
        std::vector<std::string> expected = c.classes;
        expected.push_back("Existing");
        expected.push_back("M\xFCller");
        std::sort(expected.begin(), expected.end(),
                  [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
        EXPECT_EQ(ClassNames(d.doc.GetClasses()), expected);
    }
}

// However the bytes come in pieces, the lines are the same.
TEST(ClassNameImport, PiecesAndHostileInput)
{
    const std::string input = "alpha\r\n" + std::string(9000, 'x') + "\nbeta\r\n\r\ngamma";
    for (size_t piece : {1, 2, 7, 4096, 100000}) {
        CDesignBuilder d;
        CClassNameImporter importer(d.doc);
        for (size_t i = 0; i < input.size(); i += piece)
            importer.Feed(std::string_view(input).substr(i, piece));
        CImportResult result = importer.Finish();
        EXPECT_EQ(result.added, 3u) << piece;
        EXPECT_EQ(result.unusable, 1u) << piece;
        EXPECT_EQ(ClassNames(d.doc.GetClasses()), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    }

    // Binary noise, a 64 MB line and a million repeated names: no crash, no hang.
    CDesignBuilder d;
    std::mt19937 rng(7);
    std::string noise(1 << 20, '\0');
    for (char& ch : noise)
        ch = static_cast<char>(rng());
    CImportResult result = ImportClassNames(d.doc, noise);
    EXPECT_EQ(d.doc.GetClasses().GetCount(), result.added);
    for (const CClass* c : d.doc.GetClasses())
        EXPECT_EQ(c->GetName().find('\0'), std::string::npos);

    CClassNameImporter huge(d.doc);
    const std::string block(1 << 20, 'y');
    for (int i = 0; i < 64; ++i)
        huge.Feed(block);
    EXPECT_EQ(huge.Finish().unusable, 1u);

    std::string repeated;
    for (int i = 0; i < 1000000; ++i)
        repeated += "Same\n";
    EXPECT_EQ(ImportClassNames(d.doc, repeated).added, 1u);
}

// A design file holds at most 32765 records: an import that would go past
// that adds nothing, so the design can still be saved.
TEST(ClassNameImport, NamesPastTheFileLimitAddNothing)
{
    CDesignBuilder d;
    d.Class("Existing");
    d.doc.SetModifiedFlag(false);
    // Names in falling order, so that each one goes in near the head.
    auto name = [](size_t i) {
        std::string digits = std::to_string(999999 - i);
        return "N" + std::string(6 - digits.size(), '0') + digits + "\n";
    };
    std::string names;
    for (size_t i = 0; i < 40000; ++i)
        names += name(i);
    CImportResult result = ImportClassNames(d.doc, names);
    EXPECT_TRUE(result.limitReached);
    EXPECT_EQ(result.room, d.doc.RecordRoom());
    EXPECT_EQ(result.added, 0u);
    EXPECT_EQ(ClassNames(d.doc.GetClasses()), std::vector<std::string>{"Existing"});
    EXPECT_EQ(d.Top()->GetClasses().GetCount(), 1u);
    EXPECT_FALSE(d.doc.IsModified());

    // Up to the limit is fine: two subsystems (with their kind) and the classes.
    const size_t room = d.doc.RecordRoom();
    names.clear();
    for (size_t i = 0; i < room; ++i)
        names += name(i);
    result = ImportClassNames(d.doc, names);
    EXPECT_FALSE(result.limitReached);
    EXPECT_EQ(result.added, room);
    EXPECT_EQ(d.doc.FileRecordCount(), CTavDoc::kMaxFileRecords);
    EXPECT_NO_THROW(d.doc.SaveToBytes());
}

TEST(ClassNameImport, FromFile)
{
    TempDir dir;
    const fs::path names = dir.path / "names.txt";
    std::ofstream(names, std::ios::binary) << "Order\r\nItem\r\n";
    CDesignBuilder d;
    CImportResult result;
    EXPECT_FALSE(ImportClassNamesFromFile(d.doc, names.string(), result));
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(ClassNames(d.doc.GetClasses()), (std::vector<std::string>{"Item", "Order"}));
    // A UTF-8 file is recognised from all of its bytes, past the first
    // piece read, and converted.
    std::ofstream(names, std::ios::binary) << std::string(100000, '\n') + "M\xC3\xBCller\n";
    EXPECT_FALSE(ImportClassNamesFromFile(d.doc, names.string(), result));
    EXPECT_EQ(result.added, 1u);
    EXPECT_NE(d.doc.FindClass("M\xFCller"), nullptr);

    CDesignBuilder empty;
    empty.doc.SetModifiedFlag(false);
    CFileError e = ImportClassNamesFromFile(empty.doc, (dir.path / "missing.txt").string(), result);
    EXPECT_EQ(e.m_cause, CFileError::fileNotFound);
    EXPECT_TRUE(e.m_loading);
    EXPECT_EQ(e.m_title, "missing.txt");
    // A folder, a device that never ends, and a named pipe nobody writes to
    // (whose plain open waits for a writer) are no names files.
    const fs::path fifo = dir.path / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Should the open wait after all, a writer comes by and ends the wait, so
    // the fault shows as a failed check instead of a hung test.
    std::atomic<bool> done{false}, rescued{false};
    std::thread rescue([&] {
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued = true;
                ::close(fd);
            }
        }
    });
    for (const std::string& odd : {dir.path.string(), std::string("/dev/zero"), fifo.string()}) {
        e = ImportClassNamesFromFile(empty.doc, odd, result);
        EXPECT_EQ(e.m_cause, CFileError::ioError) << odd;
    }
    done = true;
    rescue.join();
    EXPECT_FALSE(rescued) << "opening the named pipe waited for a writer";
    fs::resize_file(names, kMaxNamesFileSize + 1);  // sparse: nothing is written
    EXPECT_EQ(ImportClassNamesFromFile(empty.doc, names.string(), result).m_cause, CFileError::badFormat);
    EXPECT_TRUE(empty.doc.GetClasses().IsEmpty());
    EXPECT_FALSE(empty.doc.IsModified());

    // A cause with no text of its own is told as a file that cannot be found.
    EXPECT_EQ(ClassNameFileMessage(CFileError{CFileError::other, true, "n.txt"}),
              "n.txt\nCannot find this file.\nPlease verify that the correct path and file name are given.");
    EXPECT_EQ(ClassNameFileMessage(CFileError{CFileError::diskFull, false, "n.txt"}), "Destination disk drive is full.");
}

}  // namespace
