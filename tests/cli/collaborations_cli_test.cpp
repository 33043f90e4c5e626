// `tav collaborations`: the collaboration graph a window shows, as an SVG
// or PDF file, with the window's choices as options.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/model_builder.h"
#include "model/document.h"
#include "model/responsibilities.h"

namespace {

namespace fs = std::filesystem;

// Runs the built command line program as a child process on design files that the tests write with
// the model code. SetUp saves a small design into a directory of its own, Tav runs one command and
// keeps its exit status and error text, and the tests then read the output file or check that
// there is none. If the program lacks the command, every test is skipped.
class CollaborationsCli : public ::testing::Test {
protected:
    // Process id and test name together keep tests that run at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("tav_collab_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string err;

    void SetUp() override
    {
        // The directory must exist before the first Tav call, which redirects the error output
        // into it.
        fs::create_directories(dir);
        if (Tav("collaborations --help") != 0)
            GTEST_SKIP() << "built without the picture commands";
        // Teller -> Account (contract), Account -> Ledger, Ledger -> Ledger; Spare alone.
        CTavDoc doc;
        doc.OnNewDocument();
        CModelBuilder make(doc);
        // The names hold "&", "<", ">" and blanks on purpose, to try the escaping in the SVG and
        // the quoting on the command line.
        CSubsystem* bank = make.Subsystem("Bank & Co");
        CClass *teller = make.Class("Teller"), *account = make.Class("Account <main>", bank),
               *ledger = make.Class("Ledger", bank);
        make.Class("Spare");
        CContract* keep = make.Contract(account, "Keep");
        make.Collaboration(make.Responsibility(teller, "pay"), account, keep);
        make.Collaboration(make.Responsibility(account, "record"), ledger);
        make.Collaboration(make.Responsibility(ledger, "check"), ledger);
        // OnSaveDocument gives a value that tests false on success.
        ASSERT_FALSE(doc.OnSaveDocument(Path("bank.tav")));
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // A file that cannot be opened reads as an empty string, so a missing output shows up as
    // failed content checks.
    static std::string ReadAll(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The arguments pass through a shell, so callers put single quotes around paths and names with
    // blanks or "&". The error file is overwritten on each run, so err holds the text of the last
    // one only. A program that did not exit normally gives -1, which matches no expected status.
    int Tav(const std::string& args)
    {
        const std::string cmd = std::string("'") + TAV_CLI_PATH + "' " + args + " >/dev/null 2>'" +
                                Path("stderr") + "'";
        const int status = std::system(cmd.c_str());
        err = ReadAll(Path("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

TEST_F(CollaborationsCli, WritesTheGraphOfAClassSubsystemOrDesign)
{
    // By default a class is drawn with its direct neighbours, so Teller brings Account but not
    // Ledger; depth 2 follows Teller, Account, Ledger. The subsystem case shows Teller too, which
    // lies outside but collaborates with Account inside. Spare has no collaborations and appears
    // only with --all.
    const struct {
        std::string options;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {"--class Teller", {"Teller", "Account &lt;main&gt;"}, {"Ledger", "Spare"}},
        {"--class Teller --depth 2 --direction right", {"Teller", "Ledger"}, {"Spare"}},
        {"--subsystem 'Bank & Co'", {"Bank &amp; Co", "Ledger", "Teller"}, {"Spare"}},
        {"--all", {"Teller", "Ledger", "Spare"}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Tav("collaborations '" + Path("bank.tav") + "' '" + Path("out.svg") + "' " + c.options), 0)
            << c.options << err;
        EXPECT_EQ(err, "") << c.options;
        const std::string svg = ReadAll(Path("out.svg"));
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        EXPECT_NE(svg.find("<title>Collaborations of"), std::string::npos) << c.options;
        // The angle brackets make the name match an element's whole text, so "Teller" inside the
        // title "Collaborations of Teller" does not count.
        for (const std::string& s : c.shown)
            EXPECT_NE(svg.find(">" + s + "<"), std::string::npos) << c.options << ": " << s;
        for (const std::string& s : c.hidden)
            EXPECT_EQ(svg.find(">" + s + "<"), std::string::npos) << c.options << ": " << s;
    }
    ASSERT_EQ(Tav("collaborations '" + Path("bank.tav") + "' '" + Path("out.pdf") + "' --all"), 0) << err;
    EXPECT_EQ(ReadAll(Path("out.pdf")).rfind("%PDF-", 0), 0u);
}

TEST_F(CollaborationsCli, RefusesWhatItCannotDrawAndWritesNothing)
{
    // Status 2 stands for a request that cannot be met as written, including unknown names; status
    // 1 is for the design file that is not there.
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"'" + Path("bank.tav") + "' '" + Path("x.svg") + "'", 2},                           // no record
        {"'" + Path("bank.tav") + "' '" + Path("x.svg") + "' --all --class Teller", 2},      // two
        {"'" + Path("bank.tav") + "' '" + Path("x.png") + "' --all", 2},                     // no such format
        {"'" + Path("bank.tav") + "' '" + Path("x.svg") + "' --class Teller --depth 0", 2},
        {"'" + Path("bank.tav") + "' '" + Path("x.svg") + "' --class Nobody", 2},  // as tav export names them
        {"'" + Path("bank.tav") + "' '" + Path("x.svg") + "' --subsystem Nowhere", 2},
        {"'" + Path("missing.tav") + "' '" + Path("x.svg") + "' --all", 1},
        {"'" + Path("bank.tav") + "' '" + Path("bank.tav") + "' --all", 2},                  // over its input
    };
    // Read before the runs, because the last case names the design itself as output and must leave
    // it byte for byte as it was.
    const std::string design = ReadAll(Path("bank.tav"));
    for (const auto& c : cases) {
        EXPECT_EQ(Tav("collaborations " + c.args), c.status) << c.args;
        EXPECT_FALSE(err.empty()) << c.args;
        EXPECT_FALSE(fs::exists(Path("x.svg")) || fs::exists(Path("x.png"))) << c.args;
    }
    EXPECT_EQ(ReadAll(Path("bank.tav")), design);
}

TEST_F(CollaborationsCli, ATooLargeGraphIsRefusedWithWhatToDrawInstead)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder make(doc);
    CSubsystem* mail = make.Subsystem("Mail");
    CClass* hub = make.Class("Hub", mail);
    // Mail holds Hub and 201 classes that each collaborate with it, 202 in all, and Lone outside
    // makes 203. From Lone, depth 1 reaches just Hub, while depth 2 takes in all of Hub's
    // neighbours.
    for (int i = 0; i < 201; ++i)
        make.Collaboration(make.Responsibility(make.Class("C" + std::to_string(i), mail), "send"), hub);
    make.Collaboration(make.Responsibility(make.Class("Lone"), "send"), hub);
    ASSERT_FALSE(doc.OnSaveDocument(Path("mail.tav")));
    const struct {
        std::string options, advice;
    } cases[] = {
        {"--all", "draw a subsystem (--subsystem) or a class (--class) instead"},
        {"--class Lone --depth 2", "choose a smaller --depth"},
        {"--class Hub", "the class has too many neighbours to draw"},
        {"--subsystem Mail", "draw one of its subsystems or classes instead"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tav("collaborations '" + Path("mail.tav") + "' '" + Path("x.svg") + "' " + c.options), 1) << c.options;
        // The line break right after the advice makes sure that nothing follows it on the line.
        EXPECT_NE(err.find("too many to lay out in a few seconds; " + c.advice + "\n"), std::string::npos)
            << c.options << ": " << err;
        EXPECT_FALSE(fs::exists(Path("x.svg"))) << c.options;
    }
    // The same design is drawn when the choice is small: Lone and Hub only. The refusals above
    // therefore depend on the part chosen, not on the size of the file.
    EXPECT_EQ(Tav("collaborations '" + Path("mail.tav") + "' '" + Path("x.svg") + "' --class Lone"), 0) << err;
}
