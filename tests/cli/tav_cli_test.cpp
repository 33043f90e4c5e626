// The `tav` program, run as a user runs it, on small files in a temporary
// folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "model/document.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// The new, empty design of 142 bytes, as the file layout gives it.
std::string NewDesignBytes()
{
    const unsigned char font[] = {0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x90, 0x01, 0, 0,
                                  0,    0,    0,    0,    3, 2, 1, 0x22, 5, 'A', 'r', 'i', 'a', 'l'};
    std::string b = std::string("\x06\x00\xFF\xFF\x00\x00\x0A\x00", 8) + "CSubsystem" + std::string(6, '\0') +
                    "\x0A<TopLevel>" + std::string(5, '\0') + std::string("\x01\x00\x02\x00", 4) +
                    std::string(8, '\0') +
                    std::string("\x01\x00\x02\x00\x00\x00\x64\x00\x10\x00\x00\x00\x37\x00\x00\x00", 16);
    b.append(reinterpret_cast<const char*>(font), sizeof font);
    b += std::string(4, '\0') + "\x64";
    b += '\0';
    b.append(reinterpret_cast<const char*>(font), sizeof font);
    return b;
}

class TavCli : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tav_cli_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string out, err;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    fs::path P(const std::string& name) const { return dir / name; }

    int Tav(const std::string& args)
    {
        const std::string cmd = std::string("'") + TAV_CLI_PATH + "' " + args + " >'" + P("stdout").string() +
                                "' 2>'" + P("stderr").string() + "'";
        int status = std::system(cmd.c_str());
        out = ReadAll(P("stdout"));
        err = ReadAll(P("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Q(const std::string& name) const { return "'" + P(name).string() + "'"; }

    // Account (abstract) with a contract, Bank using it, in subsystem Money;
    // every record kind once.
    void SaveRichDesign(const std::string& name)
    {
        CTavDoc doc;
        doc.OnNewDocument();
        auto* money = new CSubsystem(doc.GetTopLevel(), "Money", "All of it");
        doc.AddSubsystem(money);
        auto makeClass = [&](const std::string& n, CSubsystem* s) {
            auto* c = new CClass;
            c->SetName(n);
            c->SetDocument(&doc);
            doc.AddClass(c);
            s->AddClass(c);
            return c;
        };
        CClass* account = makeClass("Account", money);
        account->SetAbstract(true);
        CClass* bank = makeClass("Caf\xE9\x80", doc.GetTopLevel());
        auto* k = new CContract(account, "Balance", "");
        account->AddContract(k);
        doc.AddContract(k);
        auto* know = new CResponsibility;
        know->SetName("Know balance");
        know->SetDocument(&doc);
        account->AddResponsibility(know);
        doc.AddResponsibility(know);
        k->AddResponsibility(know);
        auto* open = new CResponsibility;
        open->SetName("Open");
        open->SetDocument(&doc);
        bank->AddResponsibility(open);
        doc.AddResponsibility(open);
        new CCollaboration(open, account, k);
        new CAttribute(know, true, nullptr, 2, 0, "count", "");
        auto* p = new CProtocol(know, "size", "");
        p->SetReturnType(new CParameter(true, nullptr, 2, 0));
        p->AddParameter(new CParameter(false, bank, 0, 1));
        auto* g = new CHDiagram(money, account, "Accounts");
        doc.AddHierarchyGraph(g);
        ASSERT_FALSE(doc.OnSaveDocument(P(name).string()));
    }
};

TEST_F(TavCli, ExitCodesAndMessages)
{
    WriteAll(P("good.tav"), NewDesignBytes());
    WriteAll(P("damaged.tav"), NewDesignBytes().substr(0, 60));
    const struct {
        std::string args;
        int code;
        bool onStdout;  // where the text is expected
        std::string text;
    } cases[] = {
        {"", 2, false, "usage: tav COMMAND"},
        {"--help", 0, true, "import-names IN.tav NAMES.txt OUT.tav"},
        {"frobnicate", 2, false, "unknown command 'frobnicate'"},
        {"new", 2, false, "usage: tav new OUT.tav"},
        {"resave " + Q("good.tav"), 2, false, "usage: tav resave IN.tav OUT.tav"},
        {"check a b", 2, false, "usage: tav check"},
        {"rtf --help", 0, true, "usage: tav rtf IN.tav OUT.rtf"},
        {"check " + Q("good.tav"), 0, true, ""},
        {"check " + Q("missing.tav"), 1, false, "Cannot find this file."},
        {"check " + Q("damaged.tav"), 1, false, "Unexpected file format."},
        {"info " + Q("damaged.tav"), 1, false, "Unexpected file format."},
        {"rtf " + Q("damaged.tav") + " " + Q("x.rtf"), 1, false, "Unexpected file format."},
        {"resave " + Q("good.tav") + " " + Q("no/such/dir/x.tav"), 1, false, ""},
        {"import-names " + Q("good.tav") + " " + Q("missing.txt") + " " + Q("x.tav"), 1, false,
         "Cannot find this file."},
        // A writer never replaces the design it reads.
        {"rtf " + Q("good.tav") + " " + Q("good.tav"), 2, false, "is the design being read"},
        {"export-names " + Q("good.tav") + " " + Q("./good.tav"), 2, false, "is the design being read"},
        {"import-names " + Q("good.tav") + " " + Q("good.tav") + " " + Q("good.tav"), 2, false,
         "is the names file being read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Tav(c.args), c.code);
        EXPECT_NE((c.onStdout ? out : err).find(c.text), std::string::npos) << out << err;
        if (c.code != 0) {
            EXPECT_FALSE(err.empty());
        }
    }
    EXPECT_FALSE(fs::exists(P("x.rtf")));
    EXPECT_FALSE(fs::exists(P("x.tav")));
    EXPECT_EQ(ReadAll(P("good.tav")), NewDesignBytes());
}

TEST_F(TavCli, NewWritesTheEmptyDesignAndResaveKeepsBytes)
{
    ASSERT_EQ(Tav("new " + Q("new.tav")), 0);
    EXPECT_EQ(ReadAll(P("new.tav")), NewDesignBytes());

    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("resave " + Q("rich.tav") + " " + Q("again.tav")), 0);
    EXPECT_EQ(ReadAll(P("again.tav")), ReadAll(P("rich.tav")));

    // A version 5 file lacks the three print options; saved again it is version 6.
    std::string v5 = NewDesignBytes();
    v5[0] = 5;
    v5.erase(v5.find(std::string("\x37\x00", 2)) - 2, 6);
    WriteAll(P("v5.tav"), v5);
    ASSERT_EQ(Tav("resave " + Q("v5.tav") + " " + Q("v6.tav")), 0) << err;
    EXPECT_EQ(ReadAll(P("v6.tav")), NewDesignBytes());
    ASSERT_EQ(Tav("info " + Q("v5.tav")), 0);
    EXPECT_NE(out.find("File version: 5\n"), std::string::npos) << out;
}

TEST_F(TavCli, InfoCountsEveryRecordKind)
{
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("info " + Q("rich.tav")), 0) << err;
    for (const char* line : {"File version: 6\n", "Classes: 2\n", "Subsystems: 2 (including the top level)\n",
                             "Responsibilities: 2\n", "Contracts: 1\n", "Collaborations: 1\n", "Protocols: 1\n",
                             "Parameters: 2 (including return types)\n", "Attributes: 1\n",
                             "Hierarchy graphs: 1\n", "Card size: 1 (4 x 6)\n", "Line height: 16 pt\n",
                             "Divider position: 55\n", "Card font: Arial, 10.0 pt"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
}

TEST_F(TavCli, DumpGivesEveryRecordWithStableIds)
{
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("dump " + Q("rich.tav")), 0) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    EXPECT_EQ(j["version"], 6);
    EXPECT_EQ(j["settings"]["cardFont"]["faceName"], "Arial");
    EXPECT_EQ(j["settings"]["dividerPosition"], 55);
    EXPECT_EQ(j["topLevel"], "subsystem:0");
    ASSERT_EQ(j["classes"].size(), 2u);
    const auto& account = j["classes"][0];
    EXPECT_EQ(account["id"], "class:0");
    EXPECT_EQ(account["name"], "Account");
    EXPECT_EQ(account["abstract"], true);
    EXPECT_EQ(account["subsystem"], "subsystem:1");
    EXPECT_EQ(j["subsystems"][1]["name"], "Money");
    EXPECT_EQ(j["subsystems"][1]["classes"][0], "class:0");
    EXPECT_EQ(j["classes"][1]["name"], "Caf\u00e9\u20ac");  // Windows-1252 E9 80 in UTF-8
    const auto& open = j["responsibilities"][1];
    EXPECT_EQ(open["collaborations"][0]["id"], "collaboration:1.0");
    EXPECT_EQ(open["collaborations"][0]["server"], "class:0");
    EXPECT_EQ(open["collaborations"][0]["contract"], "contract:0");
    EXPECT_EQ(j["contracts"][0]["clients"][0], "collaboration:1.0");
    const auto& size = j["responsibilities"][0]["protocols"][0];
    EXPECT_EQ(size["signature"], "size(List of Caf\u00e9\u20ac) returns Integer");
    EXPECT_EQ(size["parameters"][0]["class"], "class:1");
    EXPECT_EQ(j["responsibilities"][0]["attributes"][0]["type"]["text"], "Integer count");
    EXPECT_EQ(j["hierarchyGraphs"][0]["rootClass"], "class:0");

    // The same design dumps to the same text.
    const std::string first = out;
    ASSERT_EQ(Tav("resave " + Q("rich.tav") + " " + Q("again.tav")), 0);
    ASSERT_EQ(Tav("dump " + Q("again.tav")), 0);
    EXPECT_EQ(out, first);
}

TEST_F(TavCli, RtfAndClassNamesEndToEnd)
{
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("rtf " + Q("rich.tav") + " " + Q("design.rtf")), 0) << err;
    const std::string rtf = ReadAll(P("design.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\r\n{\\stylesheet\r\n", 0), 0u);
    EXPECT_NE(rtf.find("\\pard\\plain\\s24{\\b Subsystem:} Money\\par\\pard\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("{\\b Class:} Account\\tab (Abstract)\\par\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("uses Money(1)\\par\\pard\r\n"), std::string::npos);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");

    ASSERT_EQ(Tav("export-names " + Q("rich.tav") + " " + Q("names.txt")), 0) << err;
    EXPECT_EQ(ReadAll(P("names.txt")), "Account\r\n\tInteger count\r\n\tsize(List of Caf\xE9\x80) returns Integer\r\n"
                                       "Caf\xE9\x80\r\n");

    WriteAll(P("import.txt"), "Zed\r\nAccount\r\n\r\nBad\x01name\r\nZed\r\n");
    ASSERT_EQ(Tav("import-names " + Q("rich.tav") + " " + Q("import.txt") + " " + Q("more.tav")), 0) << err;
    EXPECT_NE(out.find("Classes added: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("not usable as a class name): 1\n"), std::string::npos) << out;
    ASSERT_EQ(Tav("dump " + Q("more.tav")), 0) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    ASSERT_EQ(j["classes"].size(), 3u);
    EXPECT_EQ(j["classes"][2]["name"], "Zed");  // name order: Account, Café, Zed
    EXPECT_EQ(j["classes"][2]["subsystem"], "subsystem:0");

    // A UTF-8 names file: "Café€" is the design's own class, Omega has no
    // place in a design.
    WriteAll(P("utf8.txt"), "Caf\xC3\xA9\xE2\x82\xAC\r\nNa\xC3\xAFve\r\n\xCE\xA9\r\n");
    ASSERT_EQ(Tav("import-names " + Q("more.tav") + " " + Q("utf8.txt") + " " + Q("utf8.tav")), 0) << err;
    EXPECT_NE(out.find("Classes added: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("cannot hold): 1\n"), std::string::npos) << out;
    ASSERT_EQ(Tav("dump " + Q("utf8.tav")), 0) << err;
    const nlohmann::json k = nlohmann::json::parse(out);
    ASSERT_EQ(k["classes"].size(), 4u);
    EXPECT_EQ(k["classes"][2]["name"], "Na\xC3\xAFve");
}

// Names past what the design file can hold: nothing is written, and the
// message says how many more the design can take.
TEST_F(TavCli, ImportNamesPastTheFileLimitIsRefused)
{
    WriteAll(P("new.tav"), NewDesignBytes());
    // The new design takes two indexes; the classes take one each and one for their kind.
    const size_t fits = CTavDoc::kMaxFileRecords - 3;
    std::string names;
    for (size_t i = 0; i < fits; ++i)
        names += "C" + std::to_string(i) + "\n";
    WriteAll(P("full.txt"), names);
    ASSERT_EQ(Tav("import-names " + Q("new.tav") + " " + Q("full.txt") + " " + Q("full.tav")), 0) << err;
    WriteAll(P("more.txt"), names + "One\nTwo\n");
    EXPECT_EQ(Tav("import-names " + Q("new.tav") + " " + Q("more.txt") + " " + Q("over.tav")), 1);
    EXPECT_NE(err.find("can take only " + std::to_string(fits) + " more. Nothing was imported."), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(P("over.tav")));
    WriteAll(P("one.txt"), "One\n");
    EXPECT_EQ(Tav("import-names " + Q("full.tav") + " " + Q("one.txt") + " " + Q("over.tav")), 1);
    EXPECT_NE(err.find("can take only 0 more."), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(P("over.tav")));
}

}  // namespace

namespace {

// Counts of "/Type /Page" objects and the page size of the first, in points.
struct PdfPages {
    int count = 0;
    std::string mediaBox;
};

PdfPages ReadPdfPages(const std::string& pdf)
{
    PdfPages p;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++p.count;
    const size_t box = pdf.find("/MediaBox [");
    if (box != std::string::npos)
        p.mediaBox = pdf.substr(box + 11, pdf.find(']', box) - box - 11);
    return p;
}

}  // namespace

TEST_F(TavCli, PdfWritesThePrintersPagesOnLetterOrA4)
{
    if (Tav("pdf --help") != 0)
        GTEST_SKIP() << "built without the pdf command";
    SaveRichDesign("rich.tav");
    WriteAll(P("empty.tav"), NewDesignBytes());
    const struct {
        std::string options;
        int pages;
        std::string mediaBox;
    } cases[] = {
        // A subsystem and two classes, both sides, two 4 x 6 cards a page.
        {"", 3, "0 0 612.000000 792.000000"},
        {"--paper a4", 3, "0 0 595.000000 842.000000"},
        {"--graphs --paper letter", 1, "0 0 612.000000 792.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        fs::remove(P("out.pdf"));
        ASSERT_EQ(Tav("pdf " + Q("rich.tav") + " " + Q("out.pdf") + " " + c.options), 0) << err;
        const PdfPages pages = ReadPdfPages(ReadAll(P("out.pdf")));
        EXPECT_EQ(pages.count, c.pages);
        EXPECT_EQ(pages.mediaBox, c.mediaBox);
    }

    // Nothing to print: a message, exit 1 and no file.
    EXPECT_EQ(Tav("pdf " + Q("empty.tav") + " " + Q("none.pdf")), 1);
    EXPECT_NE(err.find("Nothing to print"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(P("none.pdf")));
    EXPECT_EQ(Tav("pdf " + Q("empty.tav") + " " + Q("none.pdf") + " --graphs"), 1);
    EXPECT_FALSE(fs::exists(P("none.pdf")));

    EXPECT_EQ(Tav("pdf " + Q("rich.tav") + " " + Q("x.pdf") + " --paper legal"), 2);
    EXPECT_EQ(Tav("pdf " + Q("rich.tav")), 2);
    EXPECT_EQ(Tav("pdf " + Q("rich.tav") + " " + Q("rich.tav")), 2);
    EXPECT_EQ(Tav("check " + Q("rich.tav")), 0);
    EXPECT_EQ(Tav("pdf " + Q("rich.tav") + " " + Q("no/such/dir/x.pdf")), 1);
    EXPECT_FALSE(err.empty());
}
