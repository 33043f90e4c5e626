// The design checks: for each rule, a small design with what it must report
// and the near misses it must leave alone.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "analysis/checks.h"
#include "common/model_builder.h"
#include "model/document.h"

namespace {

using analysis::CProblem;

// Builds the list of rules to switch off so that one rule runs alone: each id but the given one
// goes into the set that RunChecks takes as its disabled rules. An id that no rule has leaves
// every rule off.
std::set<std::string> AllBut(const std::string& rule)
{
    std::set<std::string> off;
    for (const analysis::CRule& r : analysis::Rules())
        if (rule != r.id)
            off.insert(r.id);
    return off;
}

// "kind name" of each problem of one rule.
std::vector<std::string> Found(const CTavDoc& doc, const std::string& rule)
{
    std::vector<std::string> out;
    for (const CProblem& p : analysis::RunChecks(doc, AllBut(rule))) {
        // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a vector. A stray problem counts as a failure and
        // still lands in the list.
        EXPECT_EQ(p.rule, rule);
        out.push_back(std::string(analysis::KindName(p.ref.kind)) + " " + p.name);
    }
    return out;
}

struct RuleCase {
    const char* rule;
    std::function<void(CModelBuilder&, CTavDoc&)> build;
    std::vector<std::string> expected;  // in report order; anything else is a false alarm
};

class CheckRules : public ::testing::TestWithParam<RuleCase> {};

// Runs one row on a fresh document: build, number the contracts, then check. The whole vector is
// compared, so a missing report, an extra one, a repeat or a changed order each fail the test.
TEST_P(CheckRules, ReportsWhatItShouldAndNothingElse)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder make(doc);
    GetParam().build(make, doc);
    doc.RenumberContracts();
    EXPECT_EQ(Found(doc, GetParam().rule), GetParam().expected);
}

// One row per rule. gtest needs distinct test names within a suite and the name comes from the
// rule id, so a second row for the same rule would clash; further cases for a rule go into its
// existing design.
const RuleCase kRuleCases[] = {
    {"no-responsibilities",
     [](CModelBuilder& m, CTavDoc&) {
         m.Class("Empty");
         m.Responsibility(m.Class("Busy"), "work");
         // A contract is no responsibility.
         m.Contract(m.Class("OnlyContract"), "serve");
     },
     {"class Empty", "class OnlyContract"}},
    {"empty-contract",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         m.Contract(a, "close");
         CContract* open = m.Contract(a, "open");
         m.Responsibility(a, "open an account", open);
         // A responsibility outside any contract fills no contract.
         m.Responsibility(a, "log");
     },
     {"contract close"}},
    {"unused-contract",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         CClass* t = m.Class("Teller");
         CContract* used = m.Contract(a, "open");
         // "close" is added before "audit" and is expected first, so contracts are reported in the
         // order they were added, not by name.
         m.Contract(a, "close");
         m.Collaboration(m.Responsibility(t, "serve"), a, used);
         // Naming the class without the contract does not use the contract.
         CContract* audit = m.Contract(a, "audit");
         (void)audit;
         m.Collaboration(m.Responsibility(t, "check"), a);
     },
     {"contract close", "contract audit"}},
    {"abstract-leaf",
     [](CModelBuilder& m, CTavDoc&) {
         // The last argument makes the class abstract. Shape has no subclass and is reported; Base
         // is abstract too but Derived inherits from it, and Concrete is a leaf that is not
         // abstract.
         m.Class("Shape", nullptr, "", true);
         CClass* base = m.Class("Base", nullptr, "", true);
         m.Class("Derived")->AddSuperclass(base);
         m.Class("Concrete");
     },
     {"class Shape"}},
    {"isolated-class",
     [](CModelBuilder& m, CTavDoc&) {
         m.Responsibility(m.Class("Alone"), "sit");
         CClass* client = m.Class("Client");
         CClass* server = m.Class("Server");
         m.Collaboration(m.Responsibility(client, "ask"), server);  // neither is isolated
         CClass* root = m.Class("Root");
         m.Class("Leaf")->AddSuperclass(root);  // inheritance either way is a link
         // A class named by a contract's collaboration is a server.
         CClass* offerer = m.Class("Offerer");
         CContract* k = m.Contract(offerer, "offer");
         m.Collaboration(m.Responsibility(client, "take"), offerer, k);
     },
     {"class Alone"}},
    {"duplicate-responsibility",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         m.Responsibility(a, "keep balance");
         m.Responsibility(a, "Keep balance");  // case differs: another text
         // Repeats the first text exactly within the same class. The pair gives one problem, not
         // one for each of the two.
         m.Responsibility(a, "keep balance");
         m.Responsibility(m.Class("Ledger"), "keep balance");  // another class
     },
     {"responsibility keep balance"}},
    {"empty-subsystem",
     [](CModelBuilder& m, CTavDoc&) {
         m.Subsystem("Nothing");
         CSubsystem* outer = m.Subsystem("Outer");
         m.Subsystem("Inner", outer);  // Outer holds a subsystem; Inner nothing
         m.Class("Member", m.Subsystem("Full"));
         // A graph alone does not fill a subsystem.
         CSubsystem* graphs = m.Subsystem("Graphs");
         m.Graph(m.Class("Root"), "Tree", graphs);
     },
     {"subsystem Nothing", "subsystem Inner", "subsystem Graphs"}},
    {"self-collaboration",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         CClass* b = m.Class("Bank");
         CContract* k = m.Contract(a, "open");
         m.Collaboration(m.Responsibility(a, "reopen"), a, k);
         m.Collaboration(m.Responsibility(a, "ask bank"), b);
         // A subclass using its superclass is another class.
         CClass* sub = m.Class("Savings");
         sub->AddSuperclass(a);
         // A false alarm here would also be named Account::open, so it would show only as a second
         // entry in the list.
         m.Collaboration(m.Responsibility(sub, "open base"), a, k);
     },
     {"collaboration Account::open"}},
    {"unassigned-responsibility",
     [](CModelBuilder& m, CTavDoc&) {
         m.Responsibility(nullptr, "someone must do this");
         m.Responsibility(m.Class("Owner"), "owned");
     },
     {"responsibility someone must do this"}},
    {"duplicate-contract",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         m.Contract(a, "open");
         m.Contract(a, "open");
         m.Contract(m.Class("Bank"), "open");
     },
     {"contract open"}},
    {"contract-not-offered",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         CClass* b = m.Class("Bank");
         CClass* sub = m.Class("Savings");
         sub->AddSuperclass(a);
         CContract* k = m.Contract(a, "open");
         CClass* t = m.Class("Teller");
         // The problem is named after the server and the contract of the collaboration, hence
         // Bank::open although the contract belongs to Account.
         m.Collaboration(m.Responsibility(t, "wrong"), b, k);     // Bank has no such contract
         m.Collaboration(m.Responsibility(t, "inherited"), sub, k);  // Savings inherits it
         m.Collaboration(m.Responsibility(t, "own"), a, k);
     },
     {"collaboration Bank::open"}},
    {"duplicate-collaboration",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         CContract* k = m.Contract(a, "open");
         CClass* t = m.Class("Teller");
         CResponsibility* r = m.Responsibility(t, "serve");
         m.Collaboration(r, a, k);
         m.Collaboration(r, a);  // another contract (none): not a repeat
         // Repeats the first collaboration in all three parts: responsibility, server and
         // contract. The two near misses each differ in one part, the contract above and the
         // responsibility below.
         m.Collaboration(r, a, k);
         m.Collaboration(m.Responsibility(t, "again"), a, k);  // another responsibility
     },
     {"collaboration Account::open"}},
    {"redundant-superclass",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* top = m.Class("Top");
         CClass* mid = m.Class("Middle");
         mid->AddSuperclass(top);
         CClass* low = m.Class("Low");
         low->AddSuperclass(mid);
         // Low already reaches Top by way of Middle, so the direct link adds nothing. Mixed has
         // two superclasses as well, but Middle and Other are not related.
         low->AddSuperclass(top);  // inherited through Middle already
         CClass* other = m.Class("Other");
         CClass* mixed = m.Class("Mixed");
         mixed->AddSuperclass(mid);
         mixed->AddSuperclass(other);  // two unrelated superclasses are fine
     },
     {"class Low"}},
    {"collaboration-without-contract",
     [](CModelBuilder& m, CTavDoc&) {
         CClass* a = m.Class("Account");
         m.Contract(a, "open");
         CClass* sub = m.Class("Savings");
         sub->AddSuperclass(a);
         CClass* plain = m.Class("Plain");
         CClass* t = m.Class("Teller");
         m.Collaboration(m.Responsibility(t, "direct"), a);
         m.Collaboration(m.Responsibility(t, "inherits"), sub);  // Savings offers Account's contract
         m.Collaboration(m.Responsibility(t, "plain"), plain);   // Plain offers none
     },
     {"collaboration Account", "collaboration Savings"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, CheckRules, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             std::string name = info.param.rule;
                             // gtest accepts only letters, digits and underscores in a parameter's
                             // test name, so the hyphens go: no-responsibilities becomes
                             // noresponsibilities.
                             std::erase(name, '-');
                             return name;
                         });

TEST(Checks, EveryRuleHasACaseAndAUniqueId)
{
    std::set<std::string> ids, covered;
    for (const analysis::CRule& r : analysis::Rules()) {
        EXPECT_TRUE(ids.insert(r.id).second) << r.id;
        // Compares addresses, not contents: FindRule must point into the same table that Rules()
        // refers to, so that table has to be one lasting object.
        EXPECT_EQ(analysis::FindRule(r.id), &r);
    }
    for (const RuleCase& c : kRuleCases)
        covered.insert(c.rule);
    // Equal sets check both directions: a new rule without a row fails, and so does a row whose id
    // is not in the table.
    EXPECT_EQ(ids, covered);
    EXPECT_EQ(analysis::FindRule("no-such-rule"), nullptr);
}

TEST(Checks, ProblemNamesNumberAndOwnerTheRecord)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder m(doc);
    CClass* a = m.Class("Account");
    m.Contract(a, "audit");
    CContract* close = m.Contract(a, "close");
    m.Responsibility(a, "close", close);
    doc.RenumberContracts();
    // No rule is disabled here, so the list holds other problems as well, and the one wanted is
    // picked out by its rule.
    const auto problems = analysis::RunChecks(doc);
    auto it = std::find_if(problems.begin(), problems.end(),
                           [](const CProblem& p) { return p.rule == "empty-contract"; });
    ASSERT_NE(it, problems.end());
    EXPECT_EQ(it->name, "audit");
    // "audit" was added first, so renumbering gives it 1; the message below must carry the same
    // number and owner.
    EXPECT_EQ(it->number, 1);
    EXPECT_EQ(it->owner, "Account");
    EXPECT_EQ(it->message, "contract 1 of 'Account' groups no responsibilities");
    EXPECT_EQ(it->ref.record->Kind(), RecordKind::Contract);

    // A class's own problems have no owner and no number.
    for (const CProblem& p : problems)
        if (p.ref.kind == RecordKind::Class) {
            // Account has neither a superclass nor a collaboration, so at least its isolated-class
            // problem gets here and the loop does check something.
            EXPECT_FALSE(p.owner.has_value());
            EXPECT_FALSE(p.number.has_value());
        }
}

TEST(Checks, DisabledRulesStaySilentAndTheRestRunInTableOrder)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder m(doc);
    m.Class("Empty", nullptr, "", true);  // no responsibilities, abstract leaf, isolated
    std::vector<std::string> rules;
    // The second argument names the rules to skip, so two of the three problems remain.
    for (const CProblem& p : analysis::RunChecks(doc, {"abstract-leaf"}))
        rules.push_back(p.rule);
    EXPECT_EQ(rules, (std::vector<std::string>{"no-responsibilities", "isolated-class"}));
}

TEST(Checks, DeepInheritanceChainIsCheckedWithoutRunningOutOfStack)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder m(doc);
    CClass* base = m.Class("C00000");
    m.Contract(base, "k");
    CClass* prev = base;
    for (int i = 1; i < 20000; ++i) {
        // Adding 100000 keeps these names the same length, from C100001 to C119999, so sorting
        // them by name gives the order of creation, with C00000 still first.
        CClass* c = m.Class("C" + std::to_string(100000 + i));
        c->AddSuperclass(prev);
        prev = c;
    }
    // The deepest class uses the leaf without a contract: the rule walks
    // all the way up to find the base's contract.
    m.Collaboration(m.Responsibility(m.Class("Client"), "ask"), prev);
    // The way from the last class up to C00000 is 19999 links long, and a walk that called itself
    // once per link would need as many stack frames. One problem is expected, for the client's
    // single collaboration.
    EXPECT_EQ(Found(doc, "collaboration-without-contract").size(), 1u);
}

}  // namespace
