// Where Used: what refers to a class, a contract and a subsystem.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/where_used.h"
#include "common/model_builder.h"
#include "model/document.h"

namespace {

// Sets up one small design and checks, row by row and in order, what WhereUsed reports for a
// class, a contract and a subsystem. SetUp rebuilds the design for each test, with uses that enter
// Banking, leave it and stay inside it. Uses flattens each result into one line, so a test
// compares the whole list at once and a missing, extra or misplaced row fails it. A new record or
// link in SetUp can therefore change the expected lists of several tests.
class WhereUsedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.OnNewDocument();
        banking = make.Subsystem("Banking");
        vault = make.Subsystem("Vault", banking);
        account = make.Class("Account", banking);
        savings = make.Class("Savings", vault);
        savings->AddSuperclass(account);
        teller = make.Class("Teller");
        open = make.Contract(account, "open");
        // Account's own responsibility for the contract is no use of it: it shows up in none of
        // the lists below.
        make.Responsibility(account, "open", open);
        serve = make.Responsibility(teller, "serve");
        make.Collaboration(serve, account, open);                          // in to Banking
        make.Collaboration(serve, savings, open);                          // inherited contract
        make.Collaboration(make.Responsibility(teller, "count"), account);  // no contract
        make.Collaboration(make.Responsibility(savings, "report"), teller);  // out of Banking
        make.Collaboration(make.Responsibility(savings, "grow"), account, open);  // inside Banking
        auto* p = new CProtocol(serve, "serve", "");
        p->AddParameter(new CParameter(false, account, 0, 0));
        // No class is given here, so the return type adds no row to the lists.
        p->SetReturnType(new CParameter(true, nullptr, 1, 0));
        new CAttribute(serve, false, savings, 0, 0, "current", "");
        make.Graph(account, "Accounts");
        make.Graph(teller, "Tellers");
        // Gives the contract the number 1 that the expected texts show, as in 'contract 1 open'
        // and 'Account(1)'.
        doc.RenumberContracts();
    }

    std::vector<std::string> Uses(CObject* subject) const
    {
        std::vector<std::string> out;
        // One line is relation, kind with text, then owner; a record with no owner leaves the line
        // ending in ' | '.
        for (const analysis::CUsage& u : analysis::WhereUsed(doc, analysis::RefOf(*subject)))
            out.push_back(u.relation + " | " + analysis::KindName(u.ref.kind) + " " + analysis::RecordText(u.ref) +
                          " | " + analysis::OwnerText(u.ref));
        return out;
    }

    CTavDoc doc;
    // Bound to doc as the fixture is constructed, so doc has to be declared before it.
    CModelBuilder make{doc};
    CSubsystem *banking = nullptr, *vault = nullptr;
    CClass *account = nullptr, *savings = nullptr, *teller = nullptr;
    CContract* open = nullptr;
    CResponsibility* serve = nullptr;
};

TEST_F(WhereUsedTest, ClassListsCollaborationsInheritanceGraphsTypesAndSubsystem)
{
    // Direct uses come first, then the one that reaches Account's contract through Savings, though
    // SetUp makes that one second. The parameter is given no name and shows its type, Account.
    EXPECT_EQ(Uses(account), (std::vector<std::string>{
                                 "uses contract 1 open | collaboration Account::open | Teller: serve",
                                 "uses the class, no contract | collaboration Account | Teller: count",
                                 "uses contract 1 open | collaboration Account::open | Savings: grow",
                                 "uses inherited contract 1 open | collaboration Savings::open | Teller: serve",
                                 "subclass | class Savings | Vault",
                                 "graph drawn from it | graph Accounts | ",
                                 "parameter of its type | parameter Account | Teller::serve",
                                 "its subsystem | subsystem Banking | ",
                             }));
    // Savings' own collaborations, 'report' and 'grow', are missing because they go out from it;
    // the one that names it as server is a use. The graph starts at Account and shows Savings as
    // its subclass.
    EXPECT_EQ(Uses(savings), (std::vector<std::string>{
                                 "uses contract 1 open | collaboration Savings::open | Teller: serve",
                                 "superclass | class Account | Banking",
                                 "graph showing it | graph Accounts | ",
                                 "attribute of its type | attribute current | Teller: serve",
                                 "its subsystem | subsystem Vault | Banking",
                             }));
}

TEST_F(WhereUsedTest, ContractListsItsClients)
{
    // 'count' also collaborates with Account but names no contract, so it is left out.
    EXPECT_EQ(Uses(open), (std::vector<std::string>{
                              "client | collaboration Account::open | Teller: serve",
                              "client | collaboration Savings::open | Teller: serve",
                              "client | collaboration Account::open | Savings: grow",
                          }));
}

TEST_F(WhereUsedTest, SubsystemListsCrossingsOutThenIn)
{
    // Savings sits in Vault, below Banking: its use of Account stays inside.
    EXPECT_EQ(Uses(banking), (std::vector<std::string>{
                                 "out to Teller | collaboration Teller | Savings: report",
                                 "in to Account(1) | collaboration Account::open | Teller: serve",
                                 "in to Savings(1) | collaboration Savings::open | Teller: serve",
                                 "in to Account | collaboration Account | Teller: count",
                             }));
    // From Vault, Savings' use of Account leaves the subsystem.
    EXPECT_EQ(Uses(vault), (std::vector<std::string>{
                               "out to Teller | collaboration Teller | Savings: report",
                               "out to Account(1) | collaboration Account::open | Savings: grow",
                               "in to Savings(1) | collaboration Savings::open | Teller: serve",
                           }));
}

TEST_F(WhereUsedTest, OtherKindsHaveNoUses)
{
    // serve has a protocol, an attribute and two collaborations of its own, yet nothing counts as
    // using it.
    EXPECT_TRUE(analysis::WhereUsed(doc, analysis::RefOf(*serve)).empty());
    EXPECT_FALSE(analysis::HasWhereUsed(RecordKind::Responsibility));
    EXPECT_TRUE(analysis::HasWhereUsed(RecordKind::Subsystem));
}

}  // namespace
