// The picture exports (a folder of SVG pictures, one HTML page with inline
// SVG) on hostile designs: every picture is well-formed XML with its
// record's name as title and its texts as text; the folder is written
// whole and replaces only what it may; the page loads in a real browser
// and its filter works.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "common/model_builder.h"
#include "model/classes.h"
#include "model/file_io.h"
#include "model/graphs.h"
#include "model/protocols.h"
#include "model/responsibilities.h"
#include "output/export_formats.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "views/export/design_pictures.h"
#include "views/export/export_names.h"
#include "views/export/html_export.h"
#include "views/export/picture_exports.h"
#include "views/export/svg_folder.h"

namespace fs = std::filesystem;

namespace {

// What ParseSvg gathers from one picture. The counts and texts are filled as the parser goes, so
// with ok false they hold only what came before the error. The error string is set on success too,
// so it has meaning only when ok is false.
struct Svg {
    bool ok = false;
    QString error;
    QString title;
    QString texts;  // every <text>, joined
    int textCount = 0;
};

// Walks the whole document once, so that a fault anywhere in it clears ok. The loop also ends on
// malformed XML, because atEnd() turns true once the reader has an error.
Svg ParseSvg(const QByteArray& bytes)
{
    Svg svg;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"text") {
            // IncludeChildElements takes in the text of nested elements and moves the reader past
            // the closing tag. The texts are joined with no separator, so a contains() check on
            // them could also match across two neighbouring elements.
            svg.texts += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            ++svg.textCount;
        } else if (xml.name() == u"title" && svg.title.isEmpty()) {
            // Only the first title that isn't empty is kept. Without IncludeChildElements, a child
            // element inside the title is a parse error, so a name that slipped through as markup
            // makes the picture fail.
            svg.title = xml.readElementText();
        }
    }
    svg.ok = !xml.hasError();
    svg.error = xml.errorString() + " at line " + QString::number(xml.lineNumber());
    return svg;
}

// Records hold their names as bytes of the Windows code page, the pictures hold Unicode.
// Comparisons must go through the same two conversions, or a name with a character XML can't hold
// would never match.
QString Expected(const std::string& name) { return CSvgDC::XmlSafe(FromAnsi(name)); }

std::string Printable1252()
{
    std::string s;
    // The counter is an int, because a char could not run past 0xFF to end the loop. Left out are
    // DEL and the five bytes Windows-1252 assigns to no character, which leaves 224 - 6 = 218
    // characters.
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D)
            s += char(c);
    return s;
}

// One bad design: what labels the trace of a failing check, and build fills a document that has
// just been reset.
struct HostileDesign {
    const char* what;
    std::function<void(CTavDoc&, CModelBuilder&)> build;
};

// Other tests count on the exact make-up of this design: seven classes, two of them in the one
// subsystem, and a graph whose root has two subclasses. Adding or moving a class here changes the
// numbers expected of the options and of the browser filter.
void Hostile(CTavDoc&, CModelBuilder& m)
{
    CSubsystem* s = m.Subsystem("Sub <&> \"quoted\" {braces}", nullptr, "a < b && c > \"d\"\r\nsecond line");
    CClass* a = m.Class("Say \"hi\" <b>&amp;</b>", s, "desc with ' and \" and <script>alert(1)</script>");
    CClass* b = m.Class("{braces} ~tilde +plus -minus #hash", s);
    // These two names differ only in case, so their files would overwrite each other on a file
    // system that ignores case. They are also the two hits of the filter test's "acc".
    CClass* c = m.Class("acc", nullptr);
    CClass* d = m.Class("ACC", nullptr);
    CClass* e = m.Class(" spaced  out ", nullptr);
    CClass* f = m.Class("a/b\\c:d*e?f|g", nullptr);
    CClass* con = m.Class("CON", nullptr);
    b->AddSuperclass(a);
    c->AddSuperclass(a);
    CContract* k = m.Contract(a, "Give <it> & \"take\"");
    CResponsibility* r = m.Responsibility(a, "resp {x} ~ <y>", k);
    m.Collaboration(r, b);
    CResponsibility* r2 = m.Responsibility(b, "+leading plus");
    m.Collaboration(r2, a, k);
    new CAttribute(r2, true, nullptr, 2, 1, "count<&>", "");
    new CProtocol(r2, "open<T>", "returns \"x\"");
    m.Graph(a, "Graph \"A\" <&>", s);
    (void)d, (void)e, (void)f, (void)con;
}

// One string with every character serves as name and description of each kind of record, so the
// same markup, slashes and quotes reach file names, titles and drawn texts. The subclass gets a
// suffix to keep its name apart from its parent's.
void Every1252(CTavDoc&, CModelBuilder& m)
{
    const std::string all = Printable1252();
    CSubsystem* s = m.Subsystem(all, nullptr, all);
    CClass* c = m.Class(all, s, all);
    CClass* sub = m.Class(all + " sub", s, all);
    sub->AddSuperclass(c);
    CContract* k = m.Contract(c, all, all);
    CResponsibility* r = m.Responsibility(c, all, k, all);
    m.Collaboration(r, sub);
    m.Graph(c, all, s);
}

void LongTexts(CTavDoc&, CModelBuilder& m)
{
    const std::string name(300, 'N');
    std::string description;
    // A line break follows every word whose number divides by 37, beginning with word0, so the
    // description mixes long lines to be wrapped with breaks of its own.
    for (int i = 0; i < 2000; ++i)
        description += "word" + std::to_string(i) + (i % 37 == 0 ? "\r\n" : " ");
    CClass* c = m.Class(name, nullptr, description);
    CContract* k = m.Contract(c, std::string(500, 'K'), description);
    // Odd numbers go under the contract and even ones under none, 30 each. The letters start again
    // after 26, so responsibility 26 has the same name as responsibility 0 and duplicates are
    // covered as well.
    for (int i = 0; i < 60; ++i)
        m.Responsibility(c, std::string(400, char('a' + i % 26)), i % 2 ? k : nullptr, description);
    m.Graph(c, name);
}

// Two classes share the empty name, one in a subsystem and one outside, so their files must still
// get different names. The last graph has no root class at all.
void EmptyRecords(CTavDoc&, CModelBuilder& m)
{
    CSubsystem* s = m.Subsystem("");
    CClass* c = m.Class("", s);
    m.Class("", nullptr);
    m.Contract(c, "");
    m.Responsibility(c, "");
    m.Graph(c, "");
    m.Graph(nullptr, "rootless");
}

void DeepNesting(CTavDoc&, CModelBuilder& m)
{
    CSubsystem* s = nullptr;
    // Each subsystem becomes the parent of the next, so the last one lies 300 levels down. The
    // classes made below all sit in it and form a chain of 151, one under the other.
    for (int i = 0; i < 300; ++i)
        s = m.Subsystem("Level" + std::to_string(i), s);
    CClass* c = m.Class("Bottom", s);
    CClass* prev = c;
    for (int i = 0; i < 150; ++i) {
        CClass* next = m.Class("Chain" + std::to_string(i), s);
        next->AddSuperclass(prev);
        prev = next;
    }
    m.Graph(c, "Deep chain", s);
}

void MultipleInheritance(CTavDoc&, CModelBuilder& m)
{
    // A lattice of diamonds: every path is drawn, 2^9 leaves, far wider
    // than a window or page draws.
    CClass* root = m.Class("Root");
    std::vector<CClass*> level{root};
    for (int depth = 0; depth < 9; ++depth) {
        CClass* left = m.Class("L" + std::to_string(depth));
        CClass* right = m.Class("R" + std::to_string(depth));
        // Both new classes take every class of the level above as a superclass, so the number of
        // paths doubles with each level while only two classes are added. Nine levels make 19
        // classes, but the bottom level is drawn 2^9 = 512 times.
        for (CClass* parent : level) {
            left->AddSuperclass(parent);
            right->AddSuperclass(parent);
        }
        level = {left, right};
    }
    m.Graph(root, "Lattice");
}

// Tests pick designs by position, such as Designs()[5] for the lattice, so a new design belongs at
// the end. The list is built once, but it holds functions, so each use makes fresh records.
const std::vector<HostileDesign>& Designs()
{
    static const std::vector<HostileDesign> designs = {
        {"quotes, markup and names that clash", Hostile},
        {"every printable Windows-1252 character", Every1252},
        {"long texts", LongTexts},
        {"empty records", EmptyRecords},
        {"deep subsystem nesting", DeepNesting},
        {"multiple inheritance", MultipleInheritance},
    };
    return designs;
}

class PictureExportTest : public ::testing::Test {
protected:
    void Build(const HostileDesign& d)
    {
        // Several tests build one design after another in the same document. Without this reset
        // the records would pile up and fixed counts, such as the seven classes of the first
        // design, would no longer hold.
        doc.OnNewDocument();
        CModelBuilder m(doc);
        d.build(doc, m);
    }
    CTavDoc doc;
};

TEST_F(PictureExportTest, EverySvgOfEveryHostileDesignIsWellFormedWithItsNameAsTitle)
{
    for (const HostileDesign& d : Designs()) {
        SCOPED_TRACE(d.what);
        Build(d);
        std::vector<CExportFile> files;
        CExportWarnings warnings;
        std::string error;
        ASSERT_TRUE(BuildSvgFolder(doc, {}, files, warnings, error)) << error;
        // Only subsystems with a parent are counted, as the one without a parent gets no card. The
        // builder's top-level subsystems do have a parent, which is why the first design counts
        // one here.
        size_t subsystems = 0;
        for (const CSubsystem* s : doc.GetSubsystems())
            subsystems += s->GetParent() ? 1 : 0;
        // Each class and subsystem gives a front and a back, each graph one picture, and
        // contents.txt is the last one. The first design gives 2 * (7 + 1) + 1 + 1 = 18 files.
        EXPECT_EQ(files.size(), 2 * (doc.GetClasses().GetCount() + subsystems) + doc.GetHierarchyGraphs().GetCount() + 1);
        std::set<std::string> lowerPaths;
        for (const CExportFile& f : files) {
            SCOPED_TRACE(f.path);
            // The lambda takes an unsigned char because isalnum() is undefined for negative
            // values, which bytes above 0x7F would be as a plain char.
            EXPECT_TRUE(std::all_of(f.path.begin(), f.path.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '/';
            }));
            // insert() reports false for a path already seen, so two paths that differ only in
            // case fail here.
            EXPECT_TRUE(lowerPaths.insert(QString::fromStdString(f.path).toLower().toStdString()).second);
            // The list of contents is plain text, not XML. Its path has been checked like the
            // others by now.
            if (f.path == "contents.txt")
                continue;
            const Svg svg = ParseSvg(QByteArray::fromStdString(f.bytes));
            ASSERT_TRUE(svg.ok) << svg.error.toStdString();
            // Graphs are left out of this check because one of the designs has a graph with no
            // root, which has no class to draw.
            if (f.path.rfind("graphs/", 0) != 0)
                EXPECT_GT(svg.textCount, 0);
        }
        // Titles and texts by record.
        const auto find = [&](const std::string& prefix) -> const CExportFile* {
            for (const CExportFile& f : files)
                if (f.path.rfind(prefix, 0) == 0)
                    return &f;
            return nullptr;
        };
        // The suffix of a clashing name depends on the names taken before it, so this loop replays
        // the export: a fresh CUniqueNames, and the classes in document order. Skipping a class
        // would shift the names of later ones and the files would not be found.
        CUniqueNames names;
        for (const CClass* c : doc.GetClasses()) {
            const std::string base = "classes/" + names.Take(c->GetName());
            const CExportFile* front = find(base + "-front.svg");
            ASSERT_NE(front, nullptr) << base;
            const Svg svg = ParseSvg(QByteArray::fromStdString(front->bytes));
            EXPECT_EQ(svg.title, Expected(c->GetName()));
            EXPECT_TRUE(svg.texts.contains(Expected(c->GetName()))) << svg.texts.left(200).toStdString();
            const CExportFile* back = find(base + "-back.svg");
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(ParseSvg(QByteArray::fromStdString(back->bytes)).title, Expected(c->GetName()) + " (back)");
        }
    }
}

TEST_F(PictureExportTest, AGraphTooLargeForTheWindowIsDrawnWhole)
{
    Build(Designs()[5]);  // the lattice: 512 leaves, 30 times the window's limit
    const CHDiagram* g = doc.GetHierarchyGraphs().GetHead();
    // It starts as true, so the check below passes only if GraphSvg itself sets it to false.
    bool tooLarge = true;
    const Svg svg = ParseSvg(DesignPictures::GraphSvg(doc, *g, "Lattice", &tooLarge));
    ASSERT_TRUE(svg.ok) << svg.error.toStdString();
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(svg.title, "Lattice");
    // The sum is 1023, one text for each box of the lattice from the root down to the 512 leaves.
    // A picture cut short at any level falls below it.
    EXPECT_GE(svg.textCount, 1 + 2 + 4 + 8 + 16 + 32 + 64 + 128 + 256 + 512);
    // The window's own picture of it is the note.
    const Svg window = ParseSvg(DesignPictures::GraphWindowSvg(doc, *g, "Lattice"));
    EXPECT_EQ(window.textCount, 1);
}

TEST_F(PictureExportTest, PicturesDrawnSideBySideAreThoseDrawnOneByOne)
{
    doc.OnNewDocument();
    CModelBuilder m(doc);
    std::vector<CClass*> classes;
    for (int i = 0; i < 120; ++i) {
        CClass* c = m.Class("Class" + std::to_string(i), nullptr, "described " + std::to_string(i));
        // Class i goes under class i / 2, so 1 goes under 0 and 5 under 2. The index is below i
        // for each i above 0, so the superclass already exists and no class becomes its own
        // ancestor.
        if (i > 0)
            c->AddSuperclass(classes[size_t(i / 2)]);
        m.Responsibility(c, "does " + std::to_string(i), m.Contract(c, "Offer " + std::to_string(i)));
        classes.push_back(c);
    }
    m.Graph(classes[0], "All");
    std::vector<CExportFile> files;
    CExportWarnings warnings;
    std::string error;
    ASSERT_TRUE(BuildSvgFolder(doc, {}, files, warnings, error));
    CUniqueNames names;
    size_t compared = 0;
    for (const CClass* c : doc.GetClasses()) {
        const std::string path = "classes/" + names.Take(c->GetName()) + "-front.svg";
        for (const CExportFile& f : files)
            if (f.path == path) {
                // The title is part of the bytes compared, so it has to be the one the folder
                // export gives, the decoded name of the class.
                const QByteArray alone = DesignPictures::ClassCardSvg(doc, *c, false, FromAnsi(c->GetName()));
                EXPECT_EQ(f.bytes, alone.toStdString()) << path;
                ++compared;
            }
    }
    // Without this count the test would pass with nothing compared, for instance if the paths
    // built here matched no file.
    EXPECT_EQ(compared, classes.size());
}

TEST_F(PictureExportTest, ACardWhoseLinesRunPastItsFootGrowsDownwardsOnly)
{
    Build(Designs()[2]);  // long texts: 60 responsibilities, a 300-letter name
    const CClass* c = doc.GetClasses().GetHead();
    const QByteArray svg = DesignPictures::ClassCardSvg(doc, *c, false, "long");
    QXmlStreamReader xml(svg);
    // Stops on the root element's start tag, since the reader gives attributes only while it
    // stands on one. ParseSvg later reads the bytes again from the beginning.
    while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg")) {
    }
    const CSize card = DesignPictures::CardSize(doc);  // 4 x 6 inches: 576 x 384 pixels
    // Card sizes are in 1/1440 inch. Six inches are 8640 units, and 8640 * 96 / 1440 gives the 576
    // pixels, so the width must stay that of the card.
    EXPECT_EQ(xml.attributes().value("width").toInt(), card.cx * DesignPictures::kDpi / 1440);
    // 60 lines of 16 make 960, far more than the card's own 384 pixels, so this holds only if the
    // picture has grown.
    EXPECT_GT(xml.attributes().value("height").toInt(), 60 * 16);  // every line, 16 points each
    const Svg parsed = ParseSvg(svg);
    EXPECT_TRUE(parsed.texts.contains(QString(300, 'N')));  // cut by the picture's edge, kept in the file
}

TEST(ExportNames, OneRuleSafeForEveryFileSystem)
{
    struct Case {
        std::string name, safe;
    };
    const std::vector<Case> cases = {
        {"Account", "Account"},
        {"a b/c\\d:e*f?g\"h<i>j|k", "a_b_c_d_e_f_g_h_i_j_k"},
        {"", "_"},
        {".hidden", "_.hidden"},
        {"..", "_.._"},
        {"ends.", "ends._"},
        {"CON", "_CON"},
        {"lpt1.txt", "_lpt1.txt"},
        {"COM10", "COM10"},
        {"caf\xE9", "caf_"},
        {std::string(150, 'x'), std::string(100, 'x')},
    };
    // Among the cases, a reserved device name gets an underscore in front even with an extension,
    // while COM10 is not reserved and stays. The byte E9 becomes a single underscore, and 150
    // letters are cut to 100.
    for (const Case& c : cases)
        EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name;
    CUniqueNames unique;
    // Names are compared after they are made safe and without regard to case. So "a:c" clashes
    // with "a/c", and "acc-2" clashes with the "ACC-2" handed out before and needs a suffix of its
    // own.
    EXPECT_EQ(unique.Take("Acc"), "Acc");
    EXPECT_EQ(unique.Take("ACC"), "ACC-2");
    EXPECT_EQ(unique.Take("a/c"), "a_c");
    EXPECT_EQ(unique.Take("a:c"), "a_c-2");
    EXPECT_EQ(unique.Take("acc-2"), "acc-2-2");
}

TEST_F(PictureExportTest, OptionsNarrowTheExportAndUnknownNamesAreRefused)
{
    Build(Designs()[0]);
    // The counts are of records, not files: a class or subsystem stands for two files, a graph for
    // one. When ok is false the counts are not looked at.
    struct Case {
        CExportOptions options;
        size_t classes, subsystems, graphs;
        bool ok;
    };
    const std::vector<Case> cases = {
        {{}, 7, 1, 1, true},
        {{"Sub <&> \"quoted\" {braces}", "", false}, 2, 1, 1, true},
        {{"", "Graph \"A\" <&>", false}, 3, 0, 1, true},  // the root and its two subclasses
        {{"nope", "", false}, 0, 0, 0, false},
        {{"", "nope", false}, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.subsystem + "|" + c.options.graph);
        std::vector<CExportFile> files;
        CExportWarnings warnings;
        std::string error;
        ASSERT_EQ(BuildSvgFolder(doc, c.options, files, warnings, error), c.ok);
        if (!c.ok) {
            // A refusal must quote the unknown name, so that the user can see which option was
            // wrong.
            EXPECT_NE(error.find("nope"), std::string::npos);
            continue;
        }
        size_t classes = 0, subsystems = 0, graphs = 0;
        for (const CExportFile& f : files) {
            classes += f.path.rfind("classes/", 0) == 0;
            subsystems += f.path.rfind("subsystems/", 0) == 0;
            graphs += f.path.rfind("graphs/", 0) == 0;
        }
        EXPECT_EQ(classes, 2 * c.classes);
        EXPECT_EQ(subsystems, 2 * c.subsystems);
        EXPECT_EQ(graphs, c.graphs);
    }
}

// --- the folder on the disk ---------------------------------------------------

std::string Read(const fs::path& p)
{
    // A file that can't be opened reads as an empty string rather than an error, so the callers
    // compare with text that isn't empty.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // The order of a directory_iterator is unspecified, so the names are sorted for comparison.
    // Hidden entries are listed too, so a leftover temporary folder shows up whatever its name.
    std::sort(names.begin(), names.end());
    return names;
}

class SvgFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        // The folder is named but not created, so the first write has to make it itself.
        out = root / "pictures";
    }
    void TearDown() override
    {
        // Tests swap these operations for failing ones, and they outlive the test. TearDown runs
        // even when an ASSERT has left the test early, so the next test doesn't inherit a fake.
        ResetFileOps();
        FolderExchangeOp() = nullptr;
    }

    // A tiny export of two files. The marker lands in the picture, so reading it back tells which
    // of several writes is on the disk.
    std::vector<CExportFile> Files(const std::string& marker)
    {
        return {{"contents.txt", std::string(kSvgFolderMark) + "\n"}, {"classes/A-front.svg", marker}};
    }

    QTemporaryDir dir;
    fs::path root, out;
};

TEST_F(SvgFolderTest, WritesWholeAndReplacesAnEarlierExportOrAnEmptyFolder)
{
    std::string error;
    // There are two results to check: the returned CFileError is true when a file operation
    // failed, while a refusal is told through the error text alone. Success is a false value
    // together with an empty text.
    EXPECT_FALSE(WriteFolderWhole(out.string(), Files("first"), error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(Read(out / "classes/A-front.svg"), "first");
    EXPECT_FALSE(WriteFolderWhole(out.string(), Files("second"), error));
    EXPECT_EQ(Read(out / "classes/A-front.svg"), "second");
    EXPECT_EQ(Entries(root), std::vector<std::string>{"pictures"});  // nothing left beside it
    fs::create_directory(root / "empty");
    EXPECT_FALSE(WriteFolderWhole((root / "empty").string(), Files("third"), error));
    EXPECT_EQ(Read(root / "empty/classes/A-front.svg"), "third");
}

TEST_F(SvgFolderTest, RefusesAFileOrAFolderOfOtherFiles)
{
    fs::create_directory(out);
    std::ofstream(out / "thesis.txt") << "years of work";
    std::ofstream(root / "plain.txt") << "a file";
    for (const fs::path& target : {out, root / "plain.txt"}) {
        // A new string for each target, so that the text from the first refusal can't satisfy the
        // check for the second.
        std::string error;
        EXPECT_FALSE(WriteFolderWhole(target.string(), Files("x"), error));
        EXPECT_NE(error, "") << target;
    }
    EXPECT_EQ(Read(out / "thesis.txt"), "years of work");
    EXPECT_EQ(Read(root / "plain.txt"), "a file");
}

TEST_F(SvgFolderTest, AFailedWriteLeavesTheEarlierExportAndNoTemporaryFolder)
{
    std::string error;
    ASSERT_FALSE(WriteFolderWhole(out.string(), Files("first"), error));
    // The replacement below captures nothing, so its counter must be static. It is set to 0 in a
    // separate statement because a static keeps its value when the test is repeated in one
    // process.
    static int calls;
    calls = 0;
    FileOps().write = [](int fd, const void* data, size_t size) -> ssize_t {
        // The first write goes through, so the disk fills up with part of the new folder already
        // written. That part must be gone afterwards, and the earlier export must still be there.
        if (++calls == 2) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
    const CFileError e = WriteFolderWhole(out.string(), Files("second"), error);
    EXPECT_EQ(e.m_cause, CFileError::diskFull);
    EXPECT_FALSE(e.m_loading);
    EXPECT_EQ(Read(out / "classes/A-front.svg"), "first");
    EXPECT_EQ(Entries(root), std::vector<std::string>{"pictures"});
}

// A file system that cannot exchange two names: the old folder steps aside,
// and comes back when the new one cannot take its place.
TEST_F(SvgFolderTest, WithoutAnExchangeTheOldFolderStepsAsideAndComesBackOnFailure)
{
    std::string error;
    ASSERT_FALSE(WriteFolderWhole(out.string(), Files("first"), error));
    FolderExchangeOp() = [](const char*, const char*) {
        errno = EINVAL;
        return -1;
    };
    // With the exchange refused, the write must still succeed by plain renames, and the old folder
    // that stepped aside must be gone at the end.
    EXPECT_FALSE(WriteFolderWhole(out.string(), Files("second"), error));
    EXPECT_EQ(Read(out / "classes/A-front.svg"), "second");
    EXPECT_EQ(Entries(root), std::vector<std::string>{"pictures"});

    static int renames;
    renames = 0;
    FileOps().rename = [](const char* from, const char* to) {
        if (++renames == 2) {  // the new folder into place
            errno = EIO;
            return -1;
        }
        // The first rename moves the old folder aside and must succeed, as must the later one that
        // brings it back. Only the second fails, so "second" has to be in place again.
        return ::rename(from, to);
    };
    const CFileError e = WriteFolderWhole(out.string(), Files("third"), error);
    EXPECT_EQ(e.m_cause, CFileError::ioError);
    EXPECT_EQ(Read(out / "classes/A-front.svg"), "second");
    EXPECT_EQ(Entries(root), std::vector<std::string>{"pictures"});
}

TEST_F(SvgFolderTest, TheFormatsRefuseToReplaceTheDesign)
{
    RegisterPictureExports();
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder(doc).Class("A");
    // The design lies inside the folder that the SVG export is told to replace, and is itself the
    // target of the HTML export, so either one would destroy it if it went ahead.
    const fs::path design = out / "design.tav";
    fs::create_directory(out);
    ASSERT_FALSE(doc.OnSaveDocument(design.string()));
    doc.SetPathName(design.string());
    for (const char* name : {"svg", "html"}) {
        const CExportFormat* format = FindExportFormat(name);
        ASSERT_NE(format, nullptr);
        CExportWarnings warnings;
        std::string error;
        const std::string target = std::string(name) == "svg" ? out.string() : design.string();
        EXPECT_FALSE(format->write(doc, target, {}, warnings, error));
        EXPECT_NE(error, "") << name;
    }
    EXPECT_TRUE(fs::exists(design));
    const CExportFormat* svg = FindExportFormat("svg");
    EXPECT_TRUE(svg->folder);
    EXPECT_EQ(svg->commandId, ID_FILE_EXPORT_SVG);
    EXPECT_EQ(FindExportFormat("html")->commandId, ID_FILE_EXPORT_HTML);
}

// --- the page -------------------------------------------------------------------

// Every inline picture of the page, each parsed on its own.
std::vector<Svg> InlinePictures(const std::string& html)
{
    std::vector<Svg> pictures;
    size_t at = 0;
    // The search is by plain text, which works because a "<" in a record's text is escaped and so
    // can't start a picture. An opening tag with no closing one ends the loop and leaves the list
    // short, which the caller's count shows.
    while ((at = html.find("<svg ", at)) != std::string::npos) {
        const size_t end = html.find("</svg>", at);
        if (end == std::string::npos)
            break;
        // The 6 is the length of "</svg>", so that each piece is a complete document for the
        // parser.
        pictures.push_back(ParseSvg(QByteArray::fromStdString(html.substr(at, end + 6 - at))));
        at = end;
    }
    return pictures;
}

TEST_F(PictureExportTest, ThePageIsSelfContainedWithEveryCardAndGraphInline)
{
    for (const HostileDesign& d : Designs()) {
        SCOPED_TRACE(d.what);
        Build(d);
        std::string html, error;
        CExportWarnings warnings;
        ASSERT_TRUE(BuildHtmlDocument(doc, {}, html, warnings, error)) << error;
        size_t subsystems = 0;
        for (const CSubsystem* s : doc.GetSubsystems())
            subsystems += s->GetParent() ? 1 : 0;
        const std::vector<Svg> pictures = InlinePictures(html);
        // The same count as for the folder, without contents.txt: 2 * (7 + 1) + 1 = 17 for the
        // first design.
        EXPECT_EQ(pictures.size(), 2 * (doc.GetClasses().GetCount() + subsystems) + doc.GetHierarchyGraphs().GetCount());
        for (const Svg& svg : pictures)
            ASSERT_TRUE(svg.ok) << svg.error.toStdString();
        // Nothing from outside: no source, style or script by address.
        static const QRegularExpression external(R"((src|href)\s*=\s*"(?!#))");
        // The pattern's lookahead lets through only values that start with "#", so any src or href
        // that leads out of the page is a match.
        EXPECT_FALSE(QString::fromStdString(html).contains(external));
        EXPECT_EQ(html.find("<script>alert"), std::string::npos);  // texts are escaped
        // Every link lands on an anchor of the page.
        static const QRegularExpression href("href=\"#([^\"]+)\"");
        const QString page = QString::fromStdString(html);
        for (auto it = href.globalMatch(page); it.hasNext();) {
            const QString id = it.next().captured(1);
            EXPECT_TRUE(page.contains("id=\"" + id + "\"")) << id.toStdString();
        }
    }
}

TEST_F(PictureExportTest, ThePageIsTitledByTheDesignsNameAsTheProgramShowsIt)
{
    doc.OnNewDocument();
    struct Case {
        std::string title, path, shown;
    };
    const std::vector<Case> cases = {
        {"M\xC3\xBCller & <Co>.tav", "", "M\xC3\xBCller &amp; &lt;Co&gt;"},  // the program's title, UTF-8
        {"", "/tmp/designs/Caf\xC3\xA9.tav", "Caf\xC3\xA9"},                 // else the file's name
        {"", "", "Untitled"},
    };
    for (const Case& c : cases) {
        // Title and path are both set for each case, even when empty, so that nothing from the
        // case before decides the result.
        doc.SetTitle(c.title);
        doc.SetPathName(c.path);
        std::string html, error;
        CExportWarnings warnings;
        ASSERT_TRUE(BuildHtmlDocument(doc, {}, html, warnings, error));
        EXPECT_NE(html.find("<title>" + c.shown + "</title>"), std::string::npos) << c.shown;
    }
}

// --- a real browser -------------------------------------------------------------

QString Chromium()
{
    for (const char* name : {"chromium", "chromium-browser", "google-chrome"}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool InCi() { return qEnvironmentVariable("CI") == "true"; }

// The page after its script ran, and what the browser said on the way.
struct Loaded {
    QString dom;
    QString log;
    bool ran = false;
};

// Runs the browser once without a window and takes the document as it stands after the script. The
// hash is added after the file's path has become a URL, so its "#" starts a fragment instead of
// being encoded as part of the name.
Loaded Load(const QString& chromium, const QString& file, const QString& hash)
{
    // A new profile for each run keeps settings and locks of another browser, or of the run
    // before, out of the result.
    QTemporaryDir profile;
    QProcess p;
    p.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-extensions",
                       "--enable-logging=stderr", "--v=0", "--user-data-dir=" + profile.path(),
                       "--virtual-time-budget=2000", "--dump-dom",
                       QUrl::fromLocalFile(file).toString() + hash});
    Loaded out;
    // Waits up to two minutes. On a timeout ran stays false, and the caller stops there instead of
    // judging an incomplete page.
    out.ran = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    out.dom = QString::fromUtf8(p.readAllStandardOutput());
    out.log = QString::fromUtf8(p.readAllStandardError());
    return out;
}

TEST_F(PictureExportTest, ThePageLoadsInABrowserWithEveryClassAndTheFilterNarrowsThem)
{
    const QString chromium = Chromium();
    // A missing browser fails the test on the build server, where a skip could go unnoticed, but
    // only skips it on a developer's machine.
    if (chromium.isEmpty()) {
        if (InCi())
            FAIL() << "chromium is not installed (scripts/setup.sh installs it)";
        GTEST_SKIP() << "chromium is not installed";
    }
    QTemporaryDir dir;
    for (const HostileDesign& d : {Designs()[0], Designs()[1], Designs()[4]}) {
        SCOPED_TRACE(d.what);
        Build(d);
        const QString file = dir.filePath("design.html");
        CExportWarnings warnings;
        std::string error;
        RegisterPictureExports();
        ASSERT_FALSE(FindExportFormat("html")->write(doc, file.toStdString(), {}, warnings, error)) << error;
        const Loaded all = Load(chromium, file, "");
        ASSERT_TRUE(all.ran) << all.log.toStdString();
        EXPECT_FALSE(all.log.contains("Uncaught")) << all.log.toStdString();
        EXPECT_FALSE(all.log.contains(":CONSOLE")) << all.log.toStdString();
        const int classes = int(doc.GetClasses().GetCount());
        EXPECT_EQ(all.dom.count("<article class=\"class\""), classes);
        // The pattern's [^>]* keeps the match inside one tag, so a hidden attribute on some later
        // element doesn't count as a hidden class.
        EXPECT_EQ(all.dom.count(QRegularExpression("<article class=\"class\"[^>]* hidden")), 0);
        EXPECT_TRUE(all.dom.contains(QString::number(classes) + " of " + QString::number(classes) + " classes"));
        // The browser writes text back with &, <, > and no-break spaces escaped.
        for (const CClass* c : doc.GetClasses()) {
            QString text = CSvgDC::XmlSafe(FromAnsi(c->GetName()));
            // The ampersand has to be replaced first. Done last, it would turn the "&lt;" made
            // from "<" into "&amp;lt;", which the page doesn't contain.
            text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace(QChar(0xA0), "&nbsp;");
            EXPECT_TRUE(all.dom.contains(text)) << c->GetName();
        }
    }
    // The filter, by the address's #filter=: "acc" holds two of the seven
    // (case ignored), "braces" one.
    Build(Designs()[0]);
    const QString file = dir.filePath("filter.html");
    std::string html, error;
    CExportWarnings warnings;
    ASSERT_TRUE(BuildHtmlDocument(doc, {}, html, warnings, error));
    ASSERT_FALSE(WriteFileAtomically(file.toStdString(), html));
    for (const auto& [query, shown] : std::vector<std::pair<QString, int>>{{"acc", 2}, {"BRACES", 1}, {"zzz", 0}}) {
        const Loaded narrowed = Load(chromium, file, "#filter=" + query);
        ASSERT_TRUE(narrowed.ran);
        // The filter hides classes but leaves them in the page, so all seven are still found. For
        // "acc" 7 - 2 = 5 of them carry the hidden attribute.
        EXPECT_EQ(narrowed.dom.count("<article class=\"class\""), 7);
        EXPECT_EQ(narrowed.dom.count(QRegularExpression("<article class=\"class\"[^>]* hidden")), 7 - shown) << query.toStdString();
        EXPECT_TRUE(narrowed.dom.contains(QString::number(shown) + " of 7 classes")) << query.toStdString();
    }
}

}  // namespace
