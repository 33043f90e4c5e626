// Designs in a git repository, with the attributes and configuration the
// README gives: git diff shows the text form, and git merge merges designs
// through tav merge.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <functional>

#include "exchange/text_test_util.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own repository with one committed design on main. A test usually edits that
// design on two branches, merges them through git and opens the file that git leaves behind.
class GitFlow : public ::testing::Test {
protected:
    fs::path repo = texttest::TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string out;

    void TearDown() override { fs::remove_all(repo); }

    // Runs a shell command in the repository; its exit status, output in `out`.
    int Sh(const std::string& cmd)
    {
        // The parentheses make the redirection cover a whole && chain, not just its last command.
        // The output file lies in the repository, so SetUp lists it in .gitignore to keep git add
        // -A from committing it.
        const std::string full = "cd '" + repo.string() + "' && (" + cmd + ") >'" + (repo / ".out").string() +
                                 "' 2>&1";
        int status = std::system(full.c_str());
        // Each call replaces `out`, so a check of the output must come before the next Sh.
        out = texttest::ReadFile(repo / ".out");
        // A shell ended by a signal has no exit status; -1 keeps it from passing for 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void SetUp() override
    {
        if (std::system("git --version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "git is not installed";
        const std::string tav = std::string("'") + TAV_CLI_PATH + "'";
        // The identity and the signing setting are local, so commits don't depend on the user's
        // own configuration. The branch name is fixed because CommitOnBranch starts from main. Git
        // puts the files of the base, our side and their side in place of %O, %A and %B.
        ASSERT_EQ(Sh("git init -q -b main . && git config user.email t@example.org && git config user.name T && "
                     "git config commit.gpgsign false && "
                     "printf '*.tav diff=tav merge=tav\\n' > .gitattributes && printf '.out\\n' > .gitignore && "
                     "git config diff.tav.textconv \"" + tav + " dump\" && "
                     "git config merge.tav.name 'Tav Tool designs' && "
                     "git config merge.tav.driver \"" + tav + " merge %O %A %B\""),
                  0)
            << out;
        CTavDoc doc;
        doc.OnNewDocument();
        CModelBuilder b(doc);
        CClass* account = b.Class("Account", nullptr, "holds money");
        b.Class("Bank", nullptr, "a bank");
        CClass* teller = b.Class("Teller");
        CContract* open = b.Contract(account, "open");
        b.Responsibility(account, "know balance", open);
        b.Collaboration(b.Responsibility(teller, "serve"), account, open);
        Save(doc);
        ASSERT_EQ(Sh("git add -A && git commit -qm base"), 0) << out;
    }

    // The document's open and save calls answer something that tests true on failure, hence
    // ASSERT_FALSE.
    void Save(CTavDoc& doc) { ASSERT_FALSE(doc.OnSaveDocument((repo / "design.tav").string())); }

    void EditDesign(const std::function<void(CTavDoc&)>& edit)
    {
        CTavDoc doc;
        ASSERT_FALSE(doc.OnOpenDocument((repo / "design.tav").string()));
        edit(doc);
        Save(doc);
    }

    // Starts from main whatever is checked out, so two branches made this way have the SetUp
    // commit as their merge base. The new branch stays checked out.
    void CommitOnBranch(const std::string& branch, const std::function<void(CTavDoc&)>& edit)
    {
        ASSERT_EQ(Sh("git checkout -q -b " + branch + " main"), 0) << out;
        EditDesign(edit);
        ASSERT_EQ(Sh("git commit -qam " + branch), 0) << out;
    }

    void Open(CTavDoc& doc) { ASSERT_FALSE(doc.OnOpenDocument((repo / "design.tav").string())); }
};

// The name must change before the two lists, the document's and the subsystem's, are put in order
// again. `from` must name a class of the design.
void Rename(CTavDoc& doc, const std::string& from, const std::string& to)
{
    CClass* c = doc.FindClass(from);
    c->SetName(to);
    doc.ResortClass(c);
    c->GetSubsystem()->ResortClass(c);
}

TEST_F(GitFlow, DiffShowsTheTextForm)
{
    // The description has a line break, so the check below can see that the dump puts "two" on a
    // line of its own.
    EditDesign([](CTavDoc& d) { CModelBuilder(d).Class("Branch", nullptr, "one\r\ntwo"); });
    ASSERT_EQ(Sh("git diff"), 0) << out;
    EXPECT_NE(out.find("+      \"name\": \"Branch\","), std::string::npos) << out;
    EXPECT_NE(out.find("+        \"two\""), std::string::npos) << out;
    EXPECT_EQ(out.find("Binary files"), std::string::npos) << out;
}

TEST_F(GitFlow, EditsOfDifferentClassesMergeCleanly)
{
    CommitOnBranch("ours", [](CTavDoc& d) { d.FindClass("Account")->SetDescription("ours"); });
    CommitOnBranch("theirs", [](CTavDoc& d) { d.FindClass("Bank")->SetDescription("theirs"); });
    // The working tree is still on theirs here; ours has to be checked out first to be the side
    // merged into.
    ASSERT_EQ(Sh("git checkout -q ours && git merge -q --no-edit theirs"), 0) << out;
    CTavDoc doc;
    Open(doc);
    EXPECT_EQ(doc.FindClass("Account")->GetDescription(), "ours");
    EXPECT_EQ(doc.FindClass("Bank")->GetDescription(), "theirs");
}

TEST_F(GitFlow, RenameAndEditOfOneClassMergeCleanly)
{
    // Their side still finds the class as Account, so the merge has to pair it with BankAccount to
    // put the new responsibility there.
    CommitOnBranch("ours", [](CTavDoc& d) { Rename(d, "Account", "BankAccount"); });
    CommitOnBranch("theirs",
                   [](CTavDoc& d) { CModelBuilder(d).Responsibility(d.FindClass("Account"), "pay interest"); });
    ASSERT_EQ(Sh("git checkout -q ours && git merge -q --no-edit theirs"), 0) << out;
    CTavDoc doc;
    Open(doc);
    ASSERT_NE(doc.FindClass("BankAccount"), nullptr);
    EXPECT_EQ(doc.FindClass("Account"), nullptr);
    EXPECT_EQ(doc.FindClass("BankAccount")->GetResponsibilities().GetTail()->GetName(), "pay interest");
}

TEST_F(GitFlow, TwoRenamesOfOneClassConflictAndKeepOurs)
{
    CommitOnBranch("ours", [](CTavDoc& d) { Rename(d, "Account", "Purse"); });
    CommitOnBranch("theirs", [](CTavDoc& d) { Rename(d, "Account", "Wallet"); });
    EXPECT_NE(Sh("git checkout -q ours && git merge --no-edit theirs"), 0);
    EXPECT_NE(out.find("CONFLICT"), std::string::npos) << out;
    EXPECT_NE(out.find("class \"Purse\", key \"name\": base \"Account\", ours \"Purse\", theirs \"Wallet\""),
              std::string::npos)
        << out;
    CTavDoc doc;
    Open(doc);
    EXPECT_NE(doc.FindClass("Purse"), nullptr);
    EXPECT_EQ(doc.FindClass("Wallet"), nullptr);
    ASSERT_EQ(Sh("git status --porcelain design.tav"), 0);
    // Searching backwards from position 0 can match only at the start. UU is git's mark for a file
    // both sides changed and nobody has resolved.
    EXPECT_EQ(out.rfind("UU design.tav", 0), 0u) << out;
}

}  // namespace
