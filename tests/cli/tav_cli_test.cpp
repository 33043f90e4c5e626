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

// Runs each command of the program through the shell on files in a temporary folder, and checks
// the exit code, both output streams and the bytes written. The input is either the byte-exact
// empty design from NewDesignBytes or the design that SaveRichDesign builds through the model
// classes and saves. Tests often feed the output of one command to the next, such as dump, load
// and dump again, and compare the results. Tav replaces out and err on each run, so text needed
// later has to be copied first. Many tests also check that a refused command leaves no output file
// and does not touch its input.
std::string ReadAll(const fs::path& p)
{
    // Binary mode keeps line ends and zero bytes as they are. A file that cannot be opened reads
    // as an empty string, not as an error.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file if it exists. The temporary stream is closed at the end of the statement, so a
// command run next sees all the bytes.
void WriteAll(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// The new, empty design of 142 bytes, as the file layout gives it.
std::string NewDesignBytes()
{
    const unsigned char font[] = {0xF0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x90, 0x01, 0, 0,
                                  0,    0,    0,    0,    3, 2, 1, 0x22, 5, 'A', 'r', 'i', 'a', 'l'};
    // Pieces that contain zero bytes are built with a length or a count, since a plain literal
    // would end at the first zero. This part makes 68 bytes; the font's 34, then 6 more and the
    // font again give 142.
    std::string b = std::string("\x06\x00\xFF\xFF\x00\x00\x0A\x00", 8) + "CSubsystem" + std::string(6, '\0') +
                    "\x0A<TopLevel>" + std::string(5, '\0') + std::string("\x01\x00\x02\x00", 4) +
                    std::string(8, '\0') +
                    std::string("\x01\x00\x02\x00\x00\x00\x64\x00\x10\x00\x00\x00\x37\x00\x00\x00", 16);
    // Appended by size because the array contains zeros and has no terminator.
    b.append(reinterpret_cast<const char*>(font), sizeof font);
    b += std::string(4, '\0') + "\x64";
    // Added as a single character: a zero written at the end of the literal above would be taken
    // for its terminator and lost.
    b += '\0';
    b.append(reinterpret_cast<const char*>(font), sizeof font);
    return b;
}

class TavCli : public ::testing::Test {
protected:
    // One folder for each process and test, so tests run in parallel do not share files.
    fs::path dir = fs::temp_directory_path() / ("tav_cli_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string out, err;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    fs::path P(const std::string& name) const { return dir / name; }

    // `env`: a prefix for the command, such as "env -u NAME".
    int Tav(const std::string& args, const std::string& env = "")
    {
        const std::string cmd = env + " '" + TAV_CLI_PATH + "' " + args + " >'" + P("stdout").string() +
                                "' 2>'" + P("stderr").string() + "'";
        int status = std::system(cmd.c_str());
        out = ReadAll(P("stdout"));
        err = ReadAll(P("stderr"));
        // The value from std::system is a wait status; the exit code must be taken out of it, and
        // is there only after a normal exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The quotes keep a name with a space, such as "Big Ledger.tav", in one argument.
    std::string Q(const std::string& name) const { return "'" + P(name).string() + "'"; }

    // Account (abstract) with a contract, Bank using it, in subsystem Money;
    // every record kind once.
    void SaveRichDesign(const std::string& name)
    {
        CTavDoc doc;
        doc.OnNewDocument();
        auto* money = new CSubsystem(doc.GetTopLevel(), "Money", "All of it");
        doc.AddSubsystem(money);
        // A class is registered twice, with the document and with its subsystem, and needs its
        // document set as well.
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
        // The contract goes to both its class and the document, and further down it is given the
        // responsibility "Know balance", which it offers.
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
        // No add call follows for the collaboration or the attribute. The info test still counts
        // one of each, so their constructors must attach them to the responsibility passed in.
        new CCollaboration(open, account, k);
        new CAttribute(know, true, nullptr, 2, 0, "count", "");
        auto* p = new CProtocol(know, "size", "");
        // The return type is a parameter too, which is why info counts two. In the names file this
        // protocol reads "size(List of Café€) returns Integer": the values 2, 0 give Integer, and
        // 0, 1 with a class give a list of it.
        p->SetReturnType(new CParameter(true, nullptr, 2, 0));
        p->AddParameter(new CParameter(false, bank, 0, 1));
        // The graph's name is what the markdown export test passes to --graph.
        auto* g = new CHDiagram(money, account, "Accounts");
        doc.AddHierarchyGraph(g);
        // A failed ASSERT leaves only this helper, and the calling test goes on. The macro also
        // needs a function that returns void, so the helper cannot return a value.
        ASSERT_FALSE(doc.OnSaveDocument(P(name).string()));
    }
};

TEST_F(TavCli, ExitCodesAndMessages)
{
    WriteAll(P("good.tav"), NewDesignBytes());
    // Cut after 60 of 142 bytes, so the header is intact and the data stops short of the first
    // font.
    WriteAll(P("damaged.tav"), NewDesignBytes().substr(0, 60));
    const struct {
        std::string args;
        int code;
        bool onStdout;  // where the text is expected
        // Looked for anywhere in the chosen stream. An empty text matches any output, so such a
        // case checks the exit code and, on failure, that something was said.
        std::string text;
    } cases[] = {
        {"", 2, false, "usage: tav COMMAND"},
        {"--help", 0, true, "import-names IN.tav NAMES.txt OUT.tav"},
        {"--version", 0, true, "tav " TAV_VERSION "\n"},
        {"help check", 0, true, "usage: tav check FILE.tav\n"},
        {"help frobnicate", 2, false, "no command 'frobnicate'"},
        {"help check info", 2, false, "usage: tav COMMAND"},
        {"frobnicate", 2, false, "unknown command 'frobnicate'"},
        {"new", 2, false, "usage: tav new OUT.tav"},
        {"dump", 2, false, "usage: tav dump FILE.tav [OUT.json]\n  the whole design as text"},
        // An empty name (a script's unset variable) is no name, not the whole design.
        {"export mermaid " + Q("good.tav") + " " + Q("x.mmd") + " --subsystem ''", 2, false,
         "--subsystem takes a name"},
        {"export markdown " + Q("good.tav") + " " + Q("x.md") + " --graph ''", 2, false, "--graph takes a name"},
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
    // These names were given as outputs in cases that had to fail, so a file here would mean the
    // output was created before the command was refused.
    EXPECT_FALSE(fs::exists(P("x.rtf")));
    EXPECT_FALSE(fs::exists(P("x.mmd")));
    EXPECT_FALSE(fs::exists(P("x.tav")));
    // Several cases named good.tav as the output, once spelled "./good.tav", so a comparison of
    // the path texts alone would not have protected it.
    EXPECT_EQ(ReadAll(P("good.tav")), NewDesignBytes());
}

// Standard output that takes nothing (a full disk, a closed pipe's reader
// gone) loses the report: that is a failure to write, said and exit 1.
TEST_F(TavCli, ReportsThatCannotBeWrittenAreFileErrors)
{
    // On Linux, each write to this device fails as if the disk were full. Systems without it skip
    // the test.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    SaveRichDesign("rich.tav");
    // The list includes very short outputs such as --version. These can sit in a buffer until the
    // program ends, so the error may show only when the buffer is flushed.
    const std::string cases[] = {
        "info " + Q("rich.tav"), "stats " + Q("rich.tav"), "stats " + Q("rich.tav") + " --format json",
        "lint --list-rules",     "dump " + Q("rich.tav"),  "--version",
        "help",                  "help info",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        // Tav is not used here because it always sends standard output to a file in the test
        // folder.
        const std::string cmd =
            "'" + std::string(TAV_CLI_PATH) + "' " + args + " >/dev/full 2>'" + P("stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(ReadAll(P("stderr")).find("standard output"), std::string::npos) << ReadAll(P("stderr"));
    }
}

TEST_F(TavCli, NewWritesTheEmptyDesignAndResaveKeepsBytes)
{
    ASSERT_EQ(Tav("new " + Q("new.tav")), 0);
    EXPECT_EQ(ReadAll(P("new.tav")), NewDesignBytes());

    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("resave " + Q("rich.tav") + " " + Q("again.tav")), 0);
    // Equal bytes show that loading and saving lose nothing and reorder nothing, for a design that
    // has every kind of record.
    EXPECT_EQ(ReadAll(P("again.tav")), ReadAll(P("rich.tav")));

    // A version 5 file lacks the three print options; saved again it is version 6.
    std::string v5 = NewDesignBytes();
    // The first byte holds the file version.
    v5[0] = 5;
    // The pair 37 00 is found at offset 64, so bytes 62 to 67 go: the last three two-byte values
    // before the first font. 136 bytes remain. The search string needs its length so that the zero
    // is part of the match.
    v5.erase(v5.find(std::string("\x37\x00", 2)) - 2, 6);
    WriteAll(P("v5.tav"), v5);
    ASSERT_EQ(Tav("resave " + Q("v5.tav") + " " + Q("v6.tav")), 0) << err;
    // The result equals a new design, so values missing from the old file must be filled with the
    // same defaults a new design gets.
    EXPECT_EQ(ReadAll(P("v6.tav")), NewDesignBytes());
    ASSERT_EQ(Tav("info " + Q("v5.tav")), 0);
    // info reports the version found in the file, not the one a save would write.
    EXPECT_NE(out.find("File version: 5\n"), std::string::npos) << out;
}

TEST_F(TavCli, InfoCountsEveryRecordKind)
{
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("info " + Q("rich.tav")), 0) << err;
    // The line end in these texts closes the number, so "Classes: 2" cannot match "Classes: 20".
    // The two subsystems are Money and the top level.
    for (const char* line : {"File version: 6\n", "Classes: 2\n", "Subsystems: 2 (including the top level)\n",
                             "Responsibilities: 2\n", "Contracts: 1\n", "Collaborations: 1\n", "Protocols: 1\n",
                             "Parameters: 2 (including return types)\n", "Attributes: 1\n",
                             "Hierarchy graphs: 1\n", "Card size: 1 (4 x 6)\n", "Line height: 16 pt\n",
                             "Divider position: 55\n", "Card font: Arial, 10.0 pt"}) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
}

TEST_F(TavCli, DumpAndLoadGoThroughTextAndBack)
{
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("dump " + Q("rich.tav")), 0) << err;
    // Copied because the runs below replace out, and the last check compares against this first
    // dump.
    const std::string text = out;
    const nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_EQ(j["format"], "tav design");
    EXPECT_EQ(j["classes"][0]["name"], "Account");
    EXPECT_EQ(j["classes"][0]["subsystem"], "Money");
    EXPECT_EQ(j["classes"][1]["name"], "Caf\u00e9\u20ac");  // Windows-1252 E9 80 in UTF-8
    // A collaboration is identified by client class and responsibility, then server class and
    // contract. The contract's client list repeats the same id.
    EXPECT_EQ(j["responsibilities"][1]["collaborations"][0]["id"], "Caf\u00e9\u20ac/Open -> Account/Balance");
    EXPECT_EQ(j["contracts"][0]["clients"][0], "Caf\u00e9\u20ac/Open -> Account/Balance");

    // To a file, the same text; from a file and from standard input, the
    // bytes a resave writes.
    ASSERT_EQ(Tav("dump " + Q("rich.tav") + " " + Q("rich.json")), 0) << err;
    EXPECT_EQ(ReadAll(P("rich.json")), text);
    ASSERT_EQ(Tav("resave " + Q("rich.tav") + " " + Q("resaved.tav")), 0) << err;
    ASSERT_EQ(Tav("load " + Q("rich.json") + " " + Q("loaded.tav")), 0) << err;
    EXPECT_EQ(ReadAll(P("loaded.tav")), ReadAll(P("resaved.tav")));
    // A dash as the input name means standard input, which the shell connects to the JSON file.
    ASSERT_EQ(Tav("load - " + Q("piped.tav") + " <" + Q("rich.json")), 0) << err;
    EXPECT_EQ(ReadAll(P("piped.tav")), ReadAll(P("resaved.tav")));
    ASSERT_EQ(Tav("dump " + Q("loaded.tav")), 0);
    EXPECT_EQ(out, text);
}

TEST_F(TavCli, LoadRefusesBadTextsAndWritesNothing)
{
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("dump " + Q("rich.tav") + " " + Q("rich.json")), 0) << err;
    std::string text = ReadAll(P("rich.json"));
    // Half of the text can never be complete JSON, so this case fails in the parser.
    WriteAll(P("cut.json"), text.substr(0, text.size() / 2));
    std::string bad = text;
    // Still valid JSON, but with a number where a boolean belongs, so only the check of the
    // design's content can refuse it. The 16 characters replaced are the key, the colon with its
    // space, and "true"; the first match belongs to Account.
    bad.replace(bad.find("\"abstract\": true"), 16, "\"abstract\": 1");
    WriteAll(P("bad.json"), bad);

    EXPECT_EQ(Tav("load " + Q("cut.json") + " " + Q("new.tav")), 1);
    EXPECT_NE(err.find("cut.json: not valid JSON at line "), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(P("new.tav")));
    // An existing output stays as it was.
    WriteAll(P("old.tav"), "old bytes");
    EXPECT_EQ(Tav("load " + Q("bad.json") + " " + Q("old.tav")), 1);
    // The message is compared as a whole: file, place in the document, class name, key, and what
    // was expected against what was found.
    EXPECT_EQ(err, "tav load: " + P("bad.json").string() +
                       ": classes[0] \"Account\", key \"abstract\": must be true or false, not a number\n");
    EXPECT_EQ(ReadAll(P("old.tav")), "old bytes");
    // Looks through the folder for leftovers: a refused load must not leave a temporary file
    // behind either.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    EXPECT_EQ(Tav("load " + Q("rich.json")), 2);
    EXPECT_EQ(Tav("dump"), 2);
    EXPECT_EQ(Tav("dump " + Q("rich.tav") + " " + Q("rich.tav")), 2);
    EXPECT_EQ(Tav("load " + Q("rich.json") + " " + Q("rich.json")), 2);
    // The last load named its own input as the output, and the JSON must have survived that.
    EXPECT_EQ(ReadAll(P("rich.json")), text);
    EXPECT_EQ(Tav("dump " + Q("missing.tav")), 1);
}

TEST_F(TavCli, MergeExitCodesAndWhatItWrites)
{
    SaveRichDesign("base.tav");
    const std::string base = ReadAll(P("base.tav"));
    // Ours: Account renamed; theirs: the same class given another description.
    ASSERT_EQ(Tav("dump " + Q("base.tav") + " " + Q("base.json")), 0) << err;
    std::string text = ReadAll(P("base.json"));
    std::string ours = text, theirs = text;
    // The 8 characters are the opening quote and "Account", so only strings that begin with the
    // name change; an id with "-> Account" in its middle keeps it. The loop ends because the new
    // text does not contain the one searched for.
    for (size_t at; (at = ours.find("\"Account")) != std::string::npos;)
        ours.replace(at, 8, "\"Purse");
    WriteAll(P("ours.json"), ours);
    // "All of it" is the description SaveRichDesign gives the subsystem Money, so this side
    // changes a different record from the one renamed in ours. The two changes can therefore be
    // merged without a conflict.
    theirs.replace(theirs.find("\"description\": \"All of it\""), 26, "\"description\": \"theirs\"");
    WriteAll(P("theirs.json"), theirs);
    ASSERT_EQ(Tav("load " + Q("ours.json") + " " + Q("ours.tav")), 0) << err;
    ASSERT_EQ(Tav("load " + Q("theirs.json") + " " + Q("theirs.tav")), 0) << err;
    // Kept because a merge without -o writes its result over ours, so the failed runs and the -o
    // run below must be shown not to have done so.
    const std::string oursBytes = ReadAll(P("ours.tav"));

    // Usage errors and a side that does not load write nothing.
    EXPECT_EQ(Tav("merge " + Q("base.tav") + " " + Q("ours.tav")), 2);
    EXPECT_EQ(Tav("merge " + Q("base.tav") + " " + Q("ours.tav") + " " + Q("theirs.tav") + " -x"), 2);
    EXPECT_EQ(Tav("merge " + Q("base.tav") + " " + Q("ours.tav") + " " + Q("theirs.tav") + " -o " + Q("base.tav")), 2);
    WriteAll(P("broken.tav"), "not a design");
    // The unreadable file is the third one, so base and ours load before the command fails; ours
    // must still be unchanged.
    EXPECT_EQ(Tav("merge " + Q("base.tav") + " " + Q("ours.tav") + " " + Q("broken.tav")), 1);
    EXPECT_NE(err.find("Unexpected file format."), std::string::npos) << err;
    EXPECT_EQ(ReadAll(P("ours.tav")), oursBytes);
    EXPECT_EQ(ReadAll(P("base.tav")), base);

    // A clean merge: to OUT with -o, ours left alone.
    ASSERT_EQ(Tav("merge " + Q("base.tav") + " " + Q("ours.tav") + " " + Q("theirs.tav") + " -o " + Q("out.tav")),
              0)
        << err;
    EXPECT_EQ(ReadAll(P("ours.tav")), oursBytes);
    ASSERT_EQ(Tav("dump " + Q("out.tav")), 0);
    // The result must hold both sides' changes: the new name from ours and the new description
    // from theirs.
    EXPECT_NE(out.find("\"name\": \"Purse\""), std::string::npos);
    EXPECT_NE(out.find("\"description\": \"theirs\""), std::string::npos);

    // A conflict: the result over ours, the conflict listed, status 1.
    WriteAll(P("theirs2.json"), [&] {
        // Starts from the base text again, so both sides now rename the same class, one to Purse
        // and one to Wallet.
        std::string t = text;
        for (size_t at; (at = t.find("\"Account")) != std::string::npos;)
            t.replace(at, 8, "\"Wallet");
        return t;
    }());
    ASSERT_EQ(Tav("load " + Q("theirs2.json") + " " + Q("theirs2.tav")), 0) << err;
    EXPECT_EQ(Tav("merge " + Q("base.tav") + " " + Q("ours.tav") + " " + Q("theirs2.tav")), 1);
    // The class is named as in ours, followed by all three values of the key, so the user can
    // settle the conflict from the message alone.
    EXPECT_NE(err.find("conflict: class \"Purse\", key \"name\": base \"Account\", ours \"Purse\", theirs \"Wallet\""),
              std::string::npos)
        << err;
    // On a conflict the value from ours stays and the other one appears nowhere in the design; it
    // is reported only on standard error.
    ASSERT_EQ(Tav("dump " + Q("ours.tav")), 0);
    EXPECT_NE(out.find("\"name\": \"Purse\""), std::string::npos);
    EXPECT_EQ(out.find("Wallet"), std::string::npos);
}

TEST_F(TavCli, RtfAndClassNamesEndToEnd)
{
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("rtf " + Q("rich.tav") + " " + Q("design.rtf")), 0) << err;
    const std::string rtf = ReadAll(P("design.rtf"));
    // rfind with position 0 can match only at the start, so this checks how the file begins
    // without searching the rest.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\r\n{\\stylesheet\r\n", 0), 0u);
    EXPECT_NE(rtf.find("\\pard\\plain\\s24{\\b Subsystem:} Money\\par\\pard\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("{\\b Class:} Account\\tab (Abstract)\\par\r\n"), std::string::npos);
    EXPECT_NE(rtf.find("uses Money(1)\\par\\pard\r\n"), std::string::npos);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");

    ASSERT_EQ(Tav("export-names " + Q("rich.tav") + " " + Q("names.txt")), 0) << err;
    // Attributes and protocols are indented by a tab under their class. The names stay in
    // Windows-1252 here, unlike in dump, which writes UTF-8.
    EXPECT_EQ(ReadAll(P("names.txt")), "Account\r\n\tInteger count\r\n\tsize(List of Caf\xE9\x80) returns Integer\r\n"
                                       "Caf\xE9\x80\r\n");

    // Five lines, one new class: Account is already there, the blank line and the second Zed add
    // nothing, and the name with a control character is the one counted as unusable.
    WriteAll(P("import.txt"), "Zed\r\nAccount\r\n\r\nBad\x01name\r\nZed\r\n");
    ASSERT_EQ(Tav("import-names " + Q("rich.tav") + " " + Q("import.txt") + " " + Q("more.tav")), 0) << err;
    EXPECT_NE(out.find("Classes added: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("not usable as a class name): 1\n"), std::string::npos) << out;
    ASSERT_EQ(Tav("dump " + Q("more.tav")), 0) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    ASSERT_EQ(j["classes"].size(), 3u);
    EXPECT_EQ(j["classes"][2]["name"], "Zed");  // name order: Account, Café, Zed
    // The names file says nothing about subsystems, so an imported class lands in the top level.
    EXPECT_EQ(j["classes"][2]["subsystem"], "<TopLevel>");

    // A UTF-8 names file: "Café€" is the design's own class, Omega has no
    // place in a design.
    WriteAll(P("utf8.txt"), "Caf\xC3\xA9\xE2\x82\xAC\r\nNa\xC3\xAFve\r\n\xCE\xA9\r\n");
    ASSERT_EQ(Tav("import-names " + Q("more.tav") + " " + Q("utf8.txt") + " " + Q("utf8.tav")), 0) << err;
    EXPECT_NE(out.find("Classes added: 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("cannot hold): 1\n"), std::string::npos) << out;
    ASSERT_EQ(Tav("dump " + Q("utf8.tav")), 0) << err;
    const nlohmann::json k = nlohmann::json::parse(out);
    // Three classes plus Naïve make four. In name order they are Account, Café€, Naïve and Zed,
    // which puts the new one at index 2.
    ASSERT_EQ(k["classes"].size(), 4u);
    EXPECT_EQ(k["classes"][2]["name"], "Na\xC3\xAFve");
}

TEST_F(TavCli, ExportWritesEachTextFormatSayingWhatItLeftOut)
{
    SaveRichDesign("rich.tav");
    const std::string design = ReadAll(P("rich.tav"));
    ASSERT_EQ(Tav("export mermaid " + Q("rich.tav") + " " + Q("d.mmd")), 0) << err;
    const std::string mermaid = ReadAll(P("d.mmd"));
    // The subsystem becomes a namespace, and classes get short ids in order, so Account is C1 and
    // Café€ is C2 in the lines that follow.
    EXPECT_EQ(mermaid.rfind("classDiagram\n  namespace N1[\"Money\"] {\n    class C1[\"Account\"]\n", 0), 0u);
    // The arrow runs from the client to the class it uses, labelled with the contract's number.
    EXPECT_NE(mermaid.find("  C2 ..> C1 : 1\n"), std::string::npos);
    EXPECT_NE(mermaid.find("class C2[\"Caf\xC3\xA9\xE2\x82\xAC\"]"), std::string::npos);  // UTF-8
    // Once per kind, on standard error.
    EXPECT_EQ(err, "tav export: warning: Descriptions were left out: a Mermaid class diagram has no place for them.\n"
                   "tav export: warning: Hierarchy graphs were left out: the class diagram draws the inheritance they "
                   "show.\n");

    ASSERT_EQ(Tav("export plantuml " + Q("rich.tav") + " " + Q("d.puml") + " --subsystem Money"), 0) << err;
    const std::string plantuml = ReadAll(P("d.puml"));
    EXPECT_NE(plantuml.find("abstract class \"Account\" as C1 {"), std::string::npos);
    // Characters outside ASCII are written as decimal character references here, é as 233 and € as
    // 8364, while the Mermaid export writes them as UTF-8.
    EXPECT_NE(plantuml.find("{method} size(List of Caf&#233;&#8364;) : Integer\n"), std::string::npos);
    EXPECT_EQ(plantuml.find("as C2"), std::string::npos);  // outside Money, and used by nothing in it

    ASSERT_EQ(Tav("export markdown " + Q("rich.tav") + " " + Q("d.md") + " --graph Accounts"), 0) << err;
    const std::string markdown = ReadAll(P("d.md"));
    // The heading comes from the name of the design file without its extension, not from the
    // output file d.md.
    EXPECT_EQ(markdown.rfind("# rich\n", 0), 0u);
    EXPECT_NE(markdown.find("```mermaid\nflowchart TD\n"), std::string::npos);
    // Nothing is left out of this format, so no warning may appear.
    EXPECT_EQ(err, "");

    const struct {
        std::string args;
        int status;
        std::string message;
    } refusals[] = {
        {"export", 2, "usage: tav export FORMAT IN.tav OUT"},
        {"export gif " + Q("rich.tav") + " " + Q("x"), 2, "unknown format 'gif'"},
        {"export plantuml " + Q("rich.tav") + " " + Q("x") + " --flat", 2, "--flat is for the mermaid format only"},
        {"export mermaid " + Q("rich.tav") + " " + Q("x") + " --subsystem", 2, "--subsystem takes a name"},
        {"export mermaid " + Q("rich.tav") + " " + Q("x") + " --colour", 2, "unknown option '--colour'"},
        {"export mermaid " + Q("rich.tav") + " " + Q("x") + " --subsystem Nowhere", 2,
         "the design has no subsystem named 'Nowhere'"},
        {"export mermaid " + Q("rich.tav") + " " + Q("rich.tav"), 2, "is the design being read"},
        {"export mermaid " + Q("missing.tav") + " " + Q("x"), 1, ""},
        {"export markdown " + Q("rich.tav") + " " + Q("no/such/folder.md"), 1, ""},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(Tav(r.args), r.status) << r.args;
        EXPECT_NE(err.find(r.message), std::string::npos) << r.args << "\n" << err;
        // Checked after each case, so a refusal that left a file behind is reported with its own
        // arguments.
        EXPECT_FALSE(fs::exists(P("x"))) << r.args;
    }
    EXPECT_EQ(ReadAll(P("rich.tav")), design);
}

// Names past what the design file can hold: nothing is written, and the
// message says how many more the design can take.
TEST_F(TavCli, ImportNamesPastTheFileLimitIsRefused)
{
    WriteAll(P("new.tav"), NewDesignBytes());
    // The new design takes two indexes; the classes take one each and one for their kind.
    const size_t fits = CTavDoc::kMaxFileRecords - 3;
    std::string names;
    // Each name must be different, since a repeated name adds no class and the design would not
    // fill up.
    for (size_t i = 0; i < fits; ++i)
        names += "C" + std::to_string(i) + "\n";
    WriteAll(P("full.txt"), names);
    // Fills the design to the last index: two for the new design, one for the kind of record and
    // one for each class. It must still succeed, which fixes the limit from below.
    ASSERT_EQ(Tav("import-names " + Q("new.tav") + " " + Q("full.txt") + " " + Q("full.tav")), 0) << err;
    WriteAll(P("more.txt"), names + "One\nTwo\n");
    EXPECT_EQ(Tav("import-names " + Q("new.tav") + " " + Q("more.txt") + " " + Q("over.tav")), 1);
    // Two names too many refuse the whole import, not just the last two, and the number given is
    // the room in the design, not the excess.
    EXPECT_NE(err.find("can take only " + std::to_string(fits) + " more. Nothing was imported."), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(P("over.tav")));
    WriteAll(P("one.txt"), "One\n");
    // Reads the full design back, so the room left is worked out from a loaded file: one more name
    // finds room for 0.
    EXPECT_EQ(Tav("import-names " + Q("full.tav") + " " + Q("one.txt") + " " + Q("over.tav")), 1);
    EXPECT_NE(err.find("can take only 0 more."), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(P("over.tav")));
}

}  // namespace

namespace {

// Counts of "/Type /Page" objects and the page size of the first, in points.
struct PdfPages {
    int count = 0;
    // The text between the brackets, exactly as the file has it; empty if there is no such entry.
    std::string mediaBox;
};

// Searches the raw bytes, so it works only while the page objects are stored as plain text in this
// spelling.
PdfPages ReadPdfPages(const std::string& pdf)
{
    PdfPages p;
    // The node that holds the page list has the type "/Pages", which also matches the search.
    // Comparing 12 characters, one more than the search text, keeps it out of the count.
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
    // Help for a command that was not built in does not return 0, so the test is skipped rather
    // than failed.
    if (Tav("pdf --help") != 0)
        GTEST_SKIP() << "built without the pdf command";
    SaveRichDesign("rich.tav");
    WriteAll(P("empty.tav"), NewDesignBytes());
    const struct {
        std::string options;
        // Three cards with two sides each make six, and two to a page give three pages.
        int pages;
        std::string mediaBox;
    } cases[] = {
        // A subsystem and two classes, both sides, two 4 x 6 cards a page.
        {"", 3, "0 0 612.000000 792.000000"},
        {"--paper a4", 3, "0 0 595.000000 842.000000"},
        {"--graphs --paper letter", 1, "0 0 612.000000 792.000000"},
    };
    // A plain shell: no session's runtime folder and no display. Only the
    // command's own line is printed.
    ASSERT_EQ(Tav("pdf " + Q("rich.tav") + " " + Q("out.pdf"), "env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM -u DISPLAY"),
              0);
    EXPECT_EQ(out, "Pages: 3\n");
    EXPECT_EQ(err, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // Removed first, so that a run that writes nothing cannot pass on the file of the previous
        // case.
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
    // The command before tried to write the PDF over the design; the file must still load.
    EXPECT_EQ(Tav("check " + Q("rich.tav")), 0);
    // A path that cannot be written is a file error, 1, while the wrong command lines above give
    // 2.
    EXPECT_EQ(Tav("pdf " + Q("rich.tav") + " " + Q("no/such/dir/x.pdf")), 1);
    EXPECT_FALSE(err.empty());
}

TEST_F(TavCli, PdfNamesTheCutCardsAndTakesTheDesignsName)
{
    if (Tav("pdf --help") != 0)
        GTEST_SKIP() << "built without the pdf command";
    {
        CTavDoc doc;
        doc.OnNewDocument();
        auto* ledger = new CClass;
        ledger->SetName("Ledger");
        ledger->SetDocument(&doc);
        doc.AddClass(ledger);
        doc.GetTopLevel()->AddClass(ledger);
        // 45 responsibilities are far more than the front of one card holds; the message expected
        // below says 14 of them were printed.
        for (int i = 1; i <= 45; ++i) {
            auto* r = new CResponsibility;
            r->SetName("Duty " + std::to_string(i));
            r->SetDocument(&doc);
            ledger->AddResponsibility(r);
            doc.AddResponsibility(r);
        }
        ASSERT_FALSE(doc.OnSaveDocument(P("Big Ledger.tav").string()));
    }
    // The pages are written and the run succeeds; what was cut is said.
    ASSERT_EQ(Tav("pdf " + Q("Big Ledger.tav") + " " + Q("out.pdf")), 0) << err;
    EXPECT_NE(err.find("Ledger, front: 14 of 45 lines"), std::string::npos) << err;
    EXPECT_NE(err.find("larger card size"), std::string::npos) << err;
    EXPECT_NE(out.find("Pages: 1"), std::string::npos) << out;
    // Titled with the design's name (in UTF-16), not the output file's.
    const std::string pdf = ReadAll(P("out.pdf"));
    // In UTF-16 with the high byte first, each of these plain letters is a zero byte followed by
    // the letter, so "Big Ledger" takes 20 bytes.
    std::string title;
    for (char c : std::string("Big Ledger"))
        title += std::string(1, '\0') + c;
    const size_t at = pdf.find("/Title");
    ASSERT_NE(at, std::string::npos);
    // The title text starts 10 bytes after the slash: 6 for "/Title", a space, an opening
    // parenthesis and the two-byte order mark.
    EXPECT_EQ(pdf.find(title, at), at + 10) << pdf.substr(at, 40);

    // Nothing cut: nothing said.
    SaveRichDesign("rich.tav");
    ASSERT_EQ(Tav("pdf " + Q("rich.tav") + " " + Q("rich.pdf")), 0);
    EXPECT_EQ(err.find("not printed"), std::string::npos) << err;
}
