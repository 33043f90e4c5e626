// `tav lint` and `tav stats`, run as a user runs them: exit codes, the two
// output formats, and a design that does not load.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "common/model_builder.h"
#include "model/document.h"

namespace {

namespace fs = std::filesystem;

// Runs the lint and stats commands as child processes on two small designs and checks exit code,
// standard output and standard error. SetUp writes both files into a folder of the test's own:
// design.tav breaks four rules on purpose, and clean.tav breaks none. Each test calls Tav, which
// overwrites out and err, so the checks on one run must come before the next. The expected lines,
// numbers and counts all follow from what SetUp builds, so a change there shifts nearly every
// test.
class LintStats : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so tests running side by side in
    // separate processes cannot delete or overwrite each other's files.
    fs::path dir = fs::temp_directory_path() / ("tav_lint_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // What the latest Tav call printed; the next call replaces both.
    std::string out, err;

    void SetUp() override
    {
        fs::create_directories(dir);
        // Account (abstract, no subclass) offers "Balance" (number 1) and
        // an unused "Close"; Café€ uses Balance; Empty is alone.
        CTavDoc doc;
        doc.OnNewDocument();
        CModelBuilder m(doc);
        CSubsystem* money = m.Subsystem("Money");
        CClass* account = m.Class("Account", money, "", true);
        // The name is held in Windows-1252, where E9 is é and 80 is €. The stats test expects the
        // same name back in UTF-8.
        CClass* cafe = m.Class("Caf\xE9\x80");
        CContract* balance = m.Contract(account, "Balance");
        CContract* close = m.Contract(account, "Close");
        CContract* shut = m.Contract(account, "Shut");
        m.Responsibility(account, "Know balance", balance);
        m.Responsibility(account, "Close", close);
        m.Responsibility(account, "Shut", shut);
        // Both collaborations run from Café€ to Account, one through Balance and one through Shut.
        // Close is left as the one contract without a client, which is what unused-contract must
        // report.
        m.Collaboration(m.Responsibility(cafe, "Open"), account, balance);
        m.Collaboration(m.Responsibility(cafe, "Shut"), account, shut);
        // With neither a responsibility nor a collaboration, Empty breaks two rules at once:
        // no-responsibilities and isolated-class.
        m.Class("Empty");
        // Numbers the contracts before saving; the lint tests rely on Close being contract 2 of
        // Account.
        doc.RenumberContracts();
        ASSERT_FALSE(doc.OnSaveDocument(P("design.tav").string()));
        clean.OnNewDocument();
        CModelBuilder c(clean);
        CClass* a = c.Class("A");
        CClass* b = c.Class("B");
        // A uses B and both have a responsibility, so neither is isolated or empty. B needs no
        // collaboration of its own, because being used counts too.
        c.Collaboration(c.Responsibility(a, "use b"), b);
        c.Responsibility(b, "serve");
        ASSERT_FALSE(clean.OnSaveDocument(P("clean.tav").string()));
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path P(const std::string& name) const { return dir / name; }
    // Quoted for the shell that Tav starts, so a path with spaces stays one argument.
    std::string Q(const std::string& name) const { return "'" + P(name).string() + "'"; }

    // Runs the program through the shell and returns its exit code, or -1 if it did not exit
    // normally. The arguments are pasted in unescaped, so file names must come through Q.
    int Tav(const std::string& args)
    {
        const std::string cmd = std::string("'") + TAV_CLI_PATH + "' " + args + " >'" + P("stdout").string() +
                                "' 2>'" + P("stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        auto read = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        out = read(P("stdout"));
        err = read(P("stderr"));
        // std::system returns a wait status, not the exit code, and WEXITSTATUS means something
        // only after WIFEXITED holds.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A member rather than a local of SetUp, so that a test can add to the design and save it
    // under another name.
    CTavDoc clean;
};

TEST_F(LintStats, LintExitCodes)
{
    // The length is given because the second byte is zero; without it the string would end after
    // one byte. The temporary stream closes at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(P("damaged.tav"), std::ios::binary) << std::string("\x06\x00\xFF\xFF", 4);
    const struct {
        std::string args;
        // 0 means no finding, 1 a finding or a file that does not load, and 2 a wrong command
        // line.
        int code;
        bool output;  // something on standard output
    } cases[] = {
        {"lint " + Q("clean.tav"), 0, false},
        {"lint " + Q("design.tav"), 1, true},
        {"lint " + Q("design.tav") + " --disable abstract-leaf --disable unused-contract --disable isolated-class "
                                     "--disable no-responsibilities",
         0, false},
        {"lint " + Q("damaged.tav"), 1, false},
        {"lint " + Q("missing.tav"), 1, false},
        {"lint", 2, false},
        {"lint " + Q("design.tav") + " --format xml", 2, false},
        {"lint " + Q("design.tav") + " --format", 2, false},
        {"lint " + Q("design.tav") + " --disable no-such-rule", 2, false},
        {"lint " + Q("design.tav") + " --disable", 2, false},
        {"lint " + Q("design.tav") + " " + Q("clean.tav"), 2, false},
        {"lint " + Q("design.tav") + " --frobnicate", 2, false},
        {"lint --list-rules", 0, true},
        {"lint --list-rules " + Q("design.tav"), 2, false},
        {"stats " + Q("design.tav"), 0, true},
        {"stats " + Q("damaged.tav"), 1, false},
        {"stats", 2, false},
        {"stats " + Q("design.tav") + " --format=yaml", 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tav(c.args), c.code) << c.args << "\n" << err;
        EXPECT_EQ(!out.empty(), c.output) << c.args << "\n" << out;
        // Exit code 1 stands for both findings and a failed load, so the stream that was written
        // to is what tells them apart.
        if (c.code != 0)
            EXPECT_EQ(err.empty(), c.output) << c.args;  // a failure says why, a finding does not
    }
}

TEST_F(LintStats, LintTextLines)
{
    ASSERT_EQ(Tav("lint " + Q("design.tav")), 1);
    const std::string f = P("design.tav").string();
    // The whole output is compared, so the order counts as well: findings come grouped by rule,
    // and Empty therefore appears in two separate places.
    EXPECT_EQ(out, f + ": no-responsibilities: class 'Empty': has no responsibilities\n" +
                       f + ": unused-contract: contract 'Close': contract 2 of 'Account' is named by no "
                           "collaboration\n" +
                       f + ": abstract-leaf: class 'Account': is abstract but has no subclass\n" +
                       f + ": isolated-class: class 'Empty': has no collaboration either way, no superclass and no "
                           "subclass\n");
}

TEST_F(LintStats, ALineBreakInANameStaysOnItsLine)
{
    // The new class has no responsibilities and no collaborations. With isolated-class disabled
    // below, exactly one finding is left to compare.
    CModelBuilder(clean).Class("Two\nLines\x01");
    ASSERT_FALSE(clean.OnSaveDocument(P("odd.tav").string()));
    ASSERT_EQ(Tav("lint " + Q("odd.tav") + " --disable isolated-class"), 1);
    EXPECT_EQ(out, P("odd.tav").string() +
                       ": no-responsibilities: class 'Two\\nLines\\x01': has no responsibilities\n");
    ASSERT_EQ(Tav("stats " + Q("odd.tav")), 0);
    EXPECT_NE(out.find("  Two\\nLines\\x01: 0, 0, 0, 0, 0\n"), std::string::npos) << out;
    // JSON keeps the text as the design holds it.
    ASSERT_EQ(Tav("lint " + Q("odd.tav") + " --format json --disable isolated-class"), 1);
    EXPECT_EQ(nlohmann::json::parse(out)[0]["name"], "Two\nLines\x01");
}

TEST_F(LintStats, LintJsonNamesNumbersAndOwners)
{
    // Disabling isolated-class takes the four findings of this design down to three.
    ASSERT_EQ(Tav("lint " + Q("design.tav") + " --format json --disable isolated-class"), 1);
    const auto j = nlohmann::json::parse(out);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0], nlohmann::json::parse(R"({"rule":"no-responsibilities","kind":"class","name":"Empty",
        "number":null,"owner":null,"message":"has no responsibilities"})"));
    EXPECT_EQ(j[1]["kind"], "contract");
    EXPECT_EQ(j[1]["name"], "Close");
    EXPECT_EQ(j[1]["number"], 2);
    EXPECT_EQ(j[1]["owner"], "Account");
    EXPECT_EQ(j[2]["rule"], "abstract-leaf");
    // Keys in the documented order.
    std::vector<std::string> keys;
    // nlohmann::json sorts its keys, so the order in the text shows only when it is parsed again
    // as ordered_json.
    const auto ordered = nlohmann::ordered_json::parse(out);
    for (const auto& [key, value] : ordered[0].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"rule", "kind", "name", "number", "owner", "message"}));
    EXPECT_EQ(Tav("lint " + Q("clean.tav") + " --format=json"), 0);
    // Without findings the JSON output is still a valid document, an empty array, whereas the text
    // format prints nothing.
    EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::array());
}

TEST_F(LintStats, StatsTextAndJson)
{
    ASSERT_EQ(Tav("stats " + Q("design.tav")), 0);
    EXPECT_NE(out.find("Classes: 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Contracts: 3\n"), std::string::npos);
    EXPECT_NE(out.find("Deepest subsystem nesting: 1 ('Money')\n"), std::string::npos);
    // Café€ has two collaborations, but both go to Account, so its fan-out is 1: classes are
    // counted, not collaborations.
    EXPECT_NE(out.find("  Caf\xC3\xA9\xE2\x82\xAC: fan-in 0, fan-out 1\n"), std::string::npos) << out;  // UTF-8

    ASSERT_EQ(Tav("stats " + Q("design.tav") + " --format json"), 0);
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["counts"]["classes"], 3);
    EXPECT_EQ(j["counts"]["responsibilities"], 5);
    EXPECT_EQ(j["counts"]["collaborations"], 2);
    EXPECT_EQ(j["counts"]["subsystems"], 1);
    // No class here has a superclass, so the depth is 0 and there is no class to name.
    EXPECT_EQ(j["deepestInheritance"]["depth"], 0);
    EXPECT_TRUE(j["deepestInheritance"]["class"].is_null());
    // Only Account and Café€ take part in a collaboration; Empty is left out of the list.
    ASSERT_EQ(j["busiest"].size(), 2u);
    EXPECT_EQ(j["busiest"][0]["name"], "Account");
    EXPECT_EQ(j["busiest"][0]["fanIn"], 1);
    const auto& account = j["classes"][0];
    EXPECT_EQ(account["name"], "Account");
    EXPECT_EQ(account["responsibilities"], 3);
    EXPECT_EQ(account["contracts"], 3);
}

}  // namespace
