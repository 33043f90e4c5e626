// Find: which records match a query, in which order, and how the index
// tells a record still there from one gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/find_index.h"
#include "common/model_builder.h"
#include "model/document.h"

namespace {

class FindTest : public ::testing::Test {
protected:
    // Builds a small banking design, numbers its contracts and indexes it last. A test that
    // changes records afterwards has to call Build again before it searches.
    void SetUp() override
    {
        doc.OnNewDocument();
        banking = make.Subsystem("Banking", nullptr, "money matters");
        account = make.Class("Account", banking, "holds the customer's money");
        teller = make.Class("Teller");
        open = make.Contract(account, "open account");
        openR = make.Responsibility(account, "Open a new account", open);
        serve = make.Responsibility(teller, "serve the customer");
        collab = make.Collaboration(serve, account, open);
        // The constructor attaches the protocol to serve, as the attribute's does below; no
        // separate add call is needed.
        protocol = new CProtocol(serve, "serveCustomer", "");
        protocol->AddParameter(new CParameter(false, account, 0, 1));  // List of Account
        attribute = new CAttribute(serve, true, nullptr, 0, 0, "queue length", "");
        graph = make.Graph(account, "Account tree");
        doc.RenumberContracts();
        index.Build(doc);
    }

    // "Kind text" of each result.
    std::vector<std::string> Find(const std::string& query, bool descriptions = false) const
    {
        std::vector<std::string> out;
        for (uint32_t i : index.Search(query, descriptions))
            out.push_back(std::string(analysis::KindLabel(index.At(i).kind)) + " " + analysis::RecordText(index.At(i)));
        return out;
    }

    // doc is declared first because make is built from it, and it is destroyed last, after the
    // index whose entries refer to its records.
    CTavDoc doc;
    CModelBuilder make{doc};
    CSubsystem* banking = nullptr;
    CClass *account = nullptr, *teller = nullptr;
    CContract* open = nullptr;
    CResponsibility *openR = nullptr, *serve = nullptr;
    CCollaboration* collab = nullptr;
    CProtocol* protocol = nullptr;
    CAttribute* attribute = nullptr;
    CHDiagram* graph = nullptr;
    analysis::CFindIndex index;
};

TEST_F(FindTest, EveryWordInAnyOrderAndCase)
{
    struct Case {
        std::string query;
        std::vector<std::string> expected;
    } cases[] = {
        // Names starting with the first word lead; the rest keep the index's kind order.
        {"account",
         {"Class Account", "Graph Account tree", "Collaboration Account::open account", "Contract open account",
          "Responsibility Open a new account", "Parameter List of Account"}},
        {"ACCOUNT new", {"Responsibility Open a new account"}},
        {"new   OPEN", {"Responsibility Open a new account"}},
        {"teller", {"Class Teller"}},
        {"custom", {"Responsibility serve the customer", "Protocol serveCustomer"}},
        {"queue", {"Attribute queue length"}},
        {"bank", {"Subsystem Banking"}},
        {"account zebra", {}},
        {"", {}},
        {"   ", {}},
    };
    // A word may match inside another, as "custom" does in serveCustomer, but each word must
    // match, so "account zebra" finds nothing. The owner is not searched: "teller" does not bring
    // up the collaboration that belongs to Teller. A blank query finds nothing rather than
    // everything.
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.query), c.expected) << "query '" << c.query << "'";
}

TEST_F(FindTest, DescriptionsOnlyWhenAsked)
{
    EXPECT_EQ(Find("money"), std::vector<std::string>{});
    EXPECT_EQ(Find("money", true), (std::vector<std::string>{"Class Account", "Subsystem Banking"}));
    // One word in the name, the other in the description.
    EXPECT_EQ(Find("account customer's", true), std::vector<std::string>{"Class Account"});
}

TEST_F(FindTest, AccentedLettersFoldToo)
{
    // Names are single bytes in Windows-1252. É and é lie 0x20 apart (C9, E9) but Š and š only
    // 0x10 (8A, 9A), so no single offset folds both.
    make.Class("\xC9TAT");                                  // ÉTAT
    make.Class("\x8A" "koda");                              // Škoda
    index.Build(doc);
    EXPECT_EQ(Find("\xE9tat"), std::vector<std::string>{"Class \xC9TAT"});
    EXPECT_EQ(Find("\x9A" "KODA"), std::vector<std::string>{"Class \x8A" "koda"});
    // × and ÷ are no letters: they stay apart.
    EXPECT_EQ(analysis::FoldByte(0xD7), 0xD7);
}

TEST_F(FindTest, OwnersAndCardLinesOfResults)
{
    const auto ref = [&](CObject* r) { return index.At(size_t(index.IndexOf(analysis::RefOf(*r)))); };
    EXPECT_EQ(analysis::OwnerText(ref(account)), "Banking");
    EXPECT_EQ(analysis::OwnerText(ref(teller)), "");  // top level
    EXPECT_EQ(analysis::OwnerText(ref(open)), "Account");
    EXPECT_EQ(analysis::OwnerText(ref(collab)), "Teller: serve the customer");
    EXPECT_EQ(ref(collab).line, serve);
    EXPECT_EQ(ref(collab).ownerClass, teller);
    EXPECT_EQ(ref(open).line, open);
    EXPECT_EQ(ref(graph).ownerClass, nullptr);
    const auto params = index.Search("list", false);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(analysis::OwnerText(index.At(params[0])), "Teller::serveCustomer");
    // A parameter's line is found by going up through its protocol to the responsibility.
    EXPECT_EQ(index.At(params[0]).line, serve);
}

TEST_F(FindTest, ADeletedRecordLeavesAndARenamedOneIsFoundByItsNewName)
{
    // Both references are taken while the records are alive; Contains is later asked about one
    // whose record has been deleted.
    const analysis::CRecordRef tellerRef = analysis::RefOf(*teller);
    const analysis::CRecordRef attributeRef = analysis::RefOf(*attribute);
    // Unlinked before the delete, so that serve does not keep a pointer to a freed attribute when
    // the index is built again.
    serve->RemoveAttribute(attribute);
    delete attribute;
    account->SetName("Ledger");
    doc.ResortClass(account);
    index.Build(doc);
    EXPECT_FALSE(index.Contains(attributeRef));
    EXPECT_TRUE(index.Contains(tellerRef));
    EXPECT_EQ(Find("queue"), std::vector<std::string>{});
    // The collaboration and the parameter were not edited: their text is made from the class's
    // name. The graph has a name of its own, still "Account tree", and so is not found.
    EXPECT_EQ(Find("ledger"), (std::vector<std::string>{"Class Ledger", "Collaboration Ledger::open account",
                                                        "Parameter List of Ledger"}));
    // A record made later at a freed address is another record.
    analysis::CRecordRef stale = tellerRef;
    stale.serial += 1000000;
    EXPECT_FALSE(index.Contains(stale));
}

TEST(FindWords, SplitAtBlanksAndFold)
{
    // Tabs and line ends split words just as spaces do, and a run of them makes no empty word.
    EXPECT_EQ(analysis::CFindIndex::Words("  Open\tNEW\r\nAccount "),
              (std::vector<std::string>{"open", "new", "account"}));
    EXPECT_TRUE(analysis::CFindIndex::Words("").empty());
}

}  // namespace
