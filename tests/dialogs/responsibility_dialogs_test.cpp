// The Responsibility, Contract and Collaboration dialogs.
#include <QListWidget>
#include <QPushButton>

#include "dialog_fixture.h"
#include "dialogs/collaboration_dialog.h"
#include "dialogs/contract_dialog.h"
#include "dialogs/record_dialogs.h"
#include "dialogs/responsibility_dialog.h"

namespace {
// Selects the list box items with these texts (several may be selected)
// and sends the selection change, as clicks would.
void PickItems(CControlHost& dlg, int id, const QStringList& texts)
{
    auto* list = dlg.GetDlgItemAs<QListWidget>(id);
    // A fatal assertion in a helper returns from the helper alone, so the calling test runs on
    // with the old selection if the control is missing.
    ASSERT_NE(list, nullptr);
    // Dropping the old selection first makes the result exactly the given texts. A text that is
    // not in the list is passed over without a failure, so a misspelt one shows up later as a
    // disabled button or a missing move.
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (texts.contains(list->item(i)->text()))
            list->item(i)->setSelected(true);
}
}  // namespace

using ResponsibilityDialogTest = DialogTest;

// Walks the plain path of creation: the class is preset by the caller, the contract is picked in
// the dialog, and OK writes a record that is linked both ways.
TEST_F(ResponsibilityDialogTest, MakesResponsibilityForClassAndContract)
{
    CClass* account = MakeClass("Account");
    // Gives the class list a second entry, so that finding Account selected cannot come from its
    // being the only one.
    MakeClass("Bank");
    CContract* open = MakeContract(account, "open");
    MakeContract(account, "close");

    CResponsibilityDialog dlg(doc, nullptr);
    // The preset has to be in place before Create, which fills the lists and selects from it.
    dlg.m_pClass = account;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(Selected(dlg, IDC_CLASS_LIST), "Account");
    // The contracts were made in the order open, close, so this order shows that the list sorts.
    // Bringing up a preset class does not choose a contract for the user.
    EXPECT_EQ(Items(dlg, IDC_CONTRACT_LIST), QStringList({"close", "open"}));
    EXPECT_EQ(dlg.GetCurSel(IDC_CONTRACT_LIST), -1);
    dlg.SetDlgItemText(IDC_NAME, "Know balance");
    ASSERT_TRUE(Choose(dlg, IDC_CONTRACT_LIST, "open"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);

    ASSERT_EQ(doc.GetResponsibilities().GetCount(), 1u);
    CResponsibility* r = doc.GetResponsibilities().GetHead();
    EXPECT_EQ(r->GetName(), "Know balance");
    EXPECT_EQ(r->GetClass(), account);
    EXPECT_EQ(r->GetContract(), open);
    EXPECT_TRUE(open->GetResponsibilities().Contains(r));
    EXPECT_EQ(account->UseCount(), 3);  // two contracts and the responsibility
    // One hint for the record written by OK. The two classes and two contracts made up front do
    // not count.
    EXPECT_EQ(Hints(), 1u);
}

// Runs one dialog per table row. The row's function works the controls, then the shared loop names
// the record, presses OK and checks which of the two links were written.
TEST_F(ResponsibilityDialogTest, ClassChangeAndUnassignButtons)
{
    CClass* account = MakeClass("Account");
    CClass* bank = MakeClass("Bank");
    MakeContract(account, "open");
    MakeContract(bank, "lend");

    // The text in what serves three times: as the trace label, as the name typed into the dialog,
    // and as the key that proves the right record is being checked.
    struct Case {
        const char* what;
        // An ASSERT inside one of these functions leaves that function only; the loop still goes
        // on to press OK.
        std::function<void(CResponsibilityDialog&)> act;
        bool hasClass;
        bool hasContract;
    } cases[] = {
        {"class only", [](CResponsibilityDialog& d) { ASSERT_TRUE(Choose(d, IDC_CLASS_LIST, "Account")); }, true, false},
        {"unassign contract",
         [](CResponsibilityDialog& d) {
             ASSERT_TRUE(Choose(d, IDC_CLASS_LIST, "Account"));
             ASSERT_TRUE(Choose(d, IDC_CONTRACT_LIST, "open"));
             ASSERT_TRUE(d.ClickDlgButton(IDC_UNASSIGN_CONTRACT));
             EXPECT_EQ(d.GetCurSel(IDC_CONTRACT_LIST), -1);
         },
         true, false},
        // A contract chosen before the class was unassigned is not looked at.
        {"unassign class",
         [](CResponsibilityDialog& d) {
             ASSERT_TRUE(Choose(d, IDC_CLASS_LIST, "Account"));
             ASSERT_TRUE(Choose(d, IDC_CONTRACT_LIST, "open"));
             // Unassigning the class also empties the contract list, since the contracts on offer
             // are those of the chosen class.
             ASSERT_TRUE(d.ClickDlgButton(IDC_UNASSIGN_CLASS));
             EXPECT_EQ(d.GetCurSel(IDC_CLASS_LIST), -1);
             EXPECT_EQ(d.GetCount(IDC_CONTRACT_LIST), 0);
         },
         false, false},
        // Changing the class refills the contracts with none chosen.
        {"class change",
         [](CResponsibilityDialog& d) {
             ASSERT_TRUE(Choose(d, IDC_CLASS_LIST, "Account"));
             ASSERT_TRUE(Choose(d, IDC_CONTRACT_LIST, "open"));
             // Picks the second class without unassigning the first, so the contract chosen under
             // Account must be dropped by the class change itself.
             ASSERT_TRUE(Choose(d, IDC_CLASS_LIST, "Bank"));
             EXPECT_EQ(Items(d, IDC_CONTRACT_LIST), QStringList({"lend"}));
             EXPECT_EQ(d.GetCurSel(IDC_CONTRACT_LIST), -1);
         },
         true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CResponsibilityDialog dlg(doc, nullptr);
        ASSERT_TRUE(dlg.Create());
        k.act(dlg);
        dlg.SetDlgItemText(IDC_NAME, k.what);
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
        // The rows share one document and their records pile up, so the newest is at the tail. The
        // name check stops the test if OK wrote nothing and the tail is still the previous row's
        // record.
        CResponsibility* r = doc.GetResponsibilities().GetTail();
        ASSERT_EQ(r->GetName(), k.what);
        EXPECT_EQ(r->GetClass() != nullptr, k.hasClass);
        EXPECT_EQ(r->GetContract() != nullptr, k.hasContract);
    }
}

// Covers both ways of saving with an empty name, then two rounds of Another, which saves and
// leaves the dialog open for the next record.
TEST_F(ResponsibilityDialogTest, EmptyNameRefusedAndAnotherKeepsClassNotContract)
{
    CClass* account = MakeClass("Account");
    CContract* open = MakeContract(account, "open");
    CResponsibilityDialog dlg(doc, nullptr);
    dlg.m_pClass = account;
    ASSERT_TRUE(dlg.Create());
    // Announced before the clicks that raise them: one box for OK and one for Another.
    ExpectBoxes(2);
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_EQ(Boxes(), QStringList({"Invalid name", "Invalid name"}));
    // A refused OK leaves the dialog open, which is why the same object can be used for the rounds
    // below.
    EXPECT_FALSE(dlg.IsEnded());

    // Names need not be unique.
    for (int i = 0; i < 2; ++i) {
        dlg.SetDlgItemText(IDC_NAME, "Same");
        // Has to be repeated in each round, because Another clears the contract along with the
        // name while the class stays selected.
        ASSERT_TRUE(Choose(dlg, IDC_CONTRACT_LIST, "open"));
        ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
        EXPECT_EQ(Selected(dlg, IDC_CLASS_LIST), "Account");
        EXPECT_EQ(dlg.GetCurSel(IDC_CONTRACT_LIST), -1);
    }
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));
    // Cancel does not take back what Another has saved: two rounds give two records, both in the
    // contract open.
    EXPECT_EQ(doc.GetResponsibilities().GetCount(), 2u);
    EXPECT_EQ(open->GetResponsibilities().GetCount(), 2u);
    // One hint per saved record. Neither the two refusals nor the final Cancel adds one.
    EXPECT_EQ(Hints(), 2u);
}

TEST_F(ResponsibilityDialogTest, CreateClassButtonKeepsSelectedClass)
{
    CClass* account = MakeClass("Account");
    // The handler is registered before the click, because the Class dialog opens and closes inside
    // the ClickDlgButton call further down.
    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Class");
        d.SetDlgItemText(IDC_NAME, "Zebra");
        d.ClickDlgButton(IDOK);
    });
    CResponsibilityDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(Choose(dlg, IDC_CLASS_LIST, "Account"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_CREATE_CLASS));
    EXPECT_EQ(Items(dlg, IDC_CLASS_LIST), QStringList({"Account", "Zebra"}));
    // The list has been refilled to take in Zebra, yet the new class does not take over the
    // selection.
    EXPECT_EQ(Selected(dlg, IDC_CLASS_LIST), "Account");
    // The test never sets m_pClass here, so this value was written by the choice in the list box
    // and has outlived the refill.
    EXPECT_EQ(dlg.m_pClass, account);
}

// Sets up two classes for the contract dialog. Account has two free responsibilities, Deposit and
// Withdraw, and a third, Balance, that already sits in the contract held; Bank has the free Lend.
// The tests move these between the dialog's two list boxes and then check the links in the design
// after OK.
class ContractDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        account = MakeClass("Account");
        bank = MakeClass("Bank");
        // Made before Balance, which is handed this contract when it is created.
        held = MakeContract(account, "held");
        deposit = MakeResponsibility("Deposit", account);
        withdraw = MakeResponsibility("Withdraw", account);
        balance = MakeResponsibility("Balance", account, held);
        lend = MakeResponsibility("Lend", bank);
    }
    // Kept so that the tests can compare identities instead of names. GoogleTest builds a new
    // fixture object for each test, so these start out null and are filled by SetUp.
    CClass* account = nullptr;
    CClass* bank = nullptr;
    CContract* held = nullptr;
    CResponsibility *deposit = nullptr, *withdraw = nullptr, *balance = nullptr, *lend = nullptr;
};

// Creates a contract after moving responsibilities in and back out, checking the state of the
// buttons after each move. Only what stands in the contract's list when OK is pressed may reach
// the design.
TEST_F(ContractDialogTest, CreateListsOnlyFreeResponsibilitiesAndMovesThem)
{
    CContractDialog dlg(doc, nullptr);
    dlg.m_pClass = account;
    ASSERT_TRUE(dlg.Create());
    // A responsibility already in a contract is never available.
    EXPECT_EQ(Items(dlg, IDC_AVAILABLE_RESPONSIBILITIES), QStringList({"Deposit", "Withdraw"}));
    EXPECT_EQ(dlg.GetCount(IDC_CONTRACT_RESPONSIBILITIES), 0);
    // At the start nothing is selected in either list and the contract's list is empty, so none of
    // the three moves has anything to work on.
    for (int id : {IDC_ADD, IDC_REMOVE, IDC_REMOVE_ALL})
        EXPECT_FALSE(IsEnabled(dlg, id)) << id;

    PickItems(dlg, IDC_AVAILABLE_RESPONSIBILITIES, {"Deposit", "Withdraw"});
    EXPECT_TRUE(IsEnabled(dlg, IDC_ADD));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ADD));
    EXPECT_EQ(Items(dlg, IDC_CONTRACT_RESPONSIBILITIES), QStringList({"Deposit", "Withdraw"}));
    EXPECT_EQ(dlg.GetCount(IDC_AVAILABLE_RESPONSIBILITIES), 0);
    // Add depends on a selection in the available list, which is now empty. Remove All needs no
    // selection, just a contract list that is not empty.
    EXPECT_FALSE(IsEnabled(dlg, IDC_ADD));
    EXPECT_TRUE(IsEnabled(dlg, IDC_REMOVE_ALL));

    PickItems(dlg, IDC_CONTRACT_RESPONSIBILITIES, {"Withdraw"});
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_REMOVE));
    EXPECT_EQ(Items(dlg, IDC_AVAILABLE_RESPONSIBILITIES), QStringList({"Withdraw"}));
    // The removed line took the selection with it, while Deposit still stands in the contract's
    // list. This is the state that tells the two buttons apart: Remove is off, Remove All is on.
    EXPECT_FALSE(IsEnabled(dlg, IDC_REMOVE));
    EXPECT_TRUE(IsEnabled(dlg, IDC_REMOVE_ALL));

    dlg.SetDlgItemText(IDC_NAME, "money");
    dlg.SetDlgItemText(IDC_DESCRIPTION, "in and out");
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    // The new contract is appended after held. The next line stops the test if nothing was made
    // and the tail is still held.
    CContract* k = account->GetContracts().GetTail();
    ASSERT_NE(k, held);
    EXPECT_EQ(k->GetName(), "money");
    EXPECT_EQ(k->GetDescription(), "in and out");
    EXPECT_EQ(k->GetClass(), account);
    EXPECT_TRUE(doc.GetContracts().Contains(k));
    // Copied into a vector to compare the whole content at once. Withdraw, moved in and out again,
    // must have left no trace.
    EXPECT_EQ(std::vector<CResponsibility*>(k->GetResponsibilities().begin(), k->GetResponsibilities().end()),
              std::vector<CResponsibility*>({deposit}));
    EXPECT_EQ(deposit->GetContract(), k);
    EXPECT_EQ(withdraw->GetContract(), nullptr);
    // Numbers count within the class from 1: held is Account's first contract and this is its
    // second.
    EXPECT_EQ(k->Number(), 2);
    // The whole creation gives a single hint, however many responsibilities were moved.
    EXPECT_EQ(Hints(), 1u);
}

// Checks the quick ways of moving. OK is never pressed, so this concerns the list boxes and
// buttons and not the design.
TEST_F(ContractDialogTest, DoubleClicksAndRemoveAllMoveToo)
{
    CContractDialog dlg(doc, nullptr);
    // Setting the contract instead of the class puts the dialog into edit mode. The lists still
    // show Account's responsibilities, because that is the class held belongs to.
    dlg.m_pContract = held;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(Items(dlg, IDC_CONTRACT_RESPONSIBILITIES), QStringList({"Balance"}));
    EXPECT_TRUE(IsEnabled(dlg, IDC_REMOVE_ALL));
    PickItems(dlg, IDC_AVAILABLE_RESPONSIBILITIES, {"Deposit"});
    // The notification is sent directly and carries no line, so the line to move must have been
    // selected just before.
    ASSERT_TRUE(dlg.SendCommand(IDC_AVAILABLE_RESPONSIBILITIES, LBN_DBLCLK));
    EXPECT_EQ(Items(dlg, IDC_CONTRACT_RESPONSIBILITIES), QStringList({"Balance", "Deposit"}));
    PickItems(dlg, IDC_CONTRACT_RESPONSIBILITIES, {"Balance"});
    ASSERT_TRUE(dlg.SendCommand(IDC_CONTRACT_RESPONSIBILITIES, LBN_DBLCLK));
    EXPECT_EQ(Items(dlg, IDC_CONTRACT_RESPONSIBILITIES), QStringList({"Deposit"}));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_REMOVE_ALL));
    EXPECT_EQ(dlg.GetCount(IDC_CONTRACT_RESPONSIBILITIES), 0);
    // All three are back in sorted order, including Balance, which was in the contract when the
    // dialog opened.
    EXPECT_EQ(Items(dlg, IDC_AVAILABLE_RESPONSIBILITIES), QStringList({"Balance", "Deposit", "Withdraw"}));
    EXPECT_FALSE(IsEnabled(dlg, IDC_REMOVE_ALL));
}

// Edits the same contract four times and compares the result with the expected set, from both ends
// of the link.
TEST_F(ContractDialogTest, EditModeWritesListDifferences)
{
    struct Case {
        const char* what;
        QStringList add;      // picked in the available list and added
        bool removeAll;
        std::vector<CResponsibility*> expected;
    };
    // Filled inside the test body because the rows hold fixture pointers, which are null until
    // SetUp has run.
    std::vector<Case> cases = {
        {"keep", {}, false, {balance}},
        {"add two", {"Deposit", "Withdraw"}, false, {balance, deposit, withdraw}},
        {"empty it", {}, true, {}},
        {"replace", {"Withdraw"}, true, {withdraw}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Start each case from the contract holding Balance alone.
        held->ReleaseResponsibilities();
        // Without the reset, "empty it" would start with the three left by "add two", and
        // "replace" would start from an empty contract and prove nothing about the removal of
        // Balance.
        held->AddResponsibility(balance);
        CContractDialog dlg(doc, nullptr);
        dlg.m_pContract = held;
        ASSERT_TRUE(dlg.Create());
        // Another makes further records, so it is hidden while an existing one is edited, and OK
        // becomes the default button.
        EXPECT_FALSE(IsShown(dlg, IDC_ANOTHER));
        EXPECT_EQ(dlg.GetDefaultButton()->property("tavId").toInt(), IDOK);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "held");
        // Remove All comes before the adding. In "replace" it first sends Balance to the available
        // list, then Withdraw alone is picked and added, which leaves just Withdraw.
        if (k.removeAll) {
            ASSERT_TRUE(dlg.ClickDlgButton(IDC_REMOVE_ALL));
        }
        if (!k.add.isEmpty()) {
            PickItems(dlg, IDC_AVAILABLE_RESPONSIBILITIES, k.add);
            ASSERT_TRUE(dlg.ClickDlgButton(IDC_ADD));
        }
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
        std::vector<CResponsibility*> got(held->GetResponsibilities().begin(), held->GetResponsibilities().end());
        // Both sides are sorted by pointer value, so the comparison covers the members and not
        // their order.
        std::sort(got.begin(), got.end());
        std::vector<CResponsibility*> want = k.expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        // The contract's list is one end of the link and each responsibility's own pointer is the
        // other. One that was removed must point to no contract at all.
        for (CResponsibility* r : {deposit, withdraw, balance}) {
            bool in = std::find(want.begin(), want.end(), r) != want.end();
            EXPECT_EQ(r->GetContract(), in ? held : nullptr) << r->GetName();
        }
    }
}

// Moves a contract to another class while it is in use by two collaborations, and follows the
// effects on the lists, the buttons, the responsibilities, the collaborations and the contract's
// number.
TEST_F(ContractDialogTest, ClassChangeRefillsListsUpdatesButtonsAndChecksCollaborations)
{
    // Once the contract moves to Bank, a collaboration with server Bank
    // keeps it; one with server Account (which does not inherit from Bank)
    // is removed by the check.
    bank->AddSuperclass(account);
    CClass* client = MakeClass("Client");
    CResponsibility* pay = MakeResponsibility("Pay", client);
    // The constructor enters the new collaboration in pay, as the count of 2 below confirms, so
    // nothing needs to be added by hand.
    auto* viaBank = new CCollaboration(pay, bank, held);
    auto* viaAccount = new CCollaboration(pay, account, held);
    ASSERT_EQ(pay->GetCollaborations().GetCount(), 2u);

    CContractDialog dlg(doc, nullptr);
    dlg.m_pContract = held;
    ASSERT_TRUE(dlg.Create());
    // Leaves a selection behind on purpose, with Add enabled, to show that the class change clears
    // it.
    PickItems(dlg, IDC_AVAILABLE_RESPONSIBILITIES, {"Deposit"});
    ASSERT_TRUE(IsEnabled(dlg, IDC_ADD));
    ASSERT_TRUE(Choose(dlg, IDC_CLASS_LIST, "Bank"));
    EXPECT_EQ(Items(dlg, IDC_AVAILABLE_RESPONSIBILITIES), QStringList({"Lend"}));
    // Balance is still in the contract as far as the design goes, but it belongs to Account and so
    // is not offered under Bank.
    EXPECT_EQ(dlg.GetCount(IDC_CONTRACT_RESPONSIBILITIES), 0);
    // The buttons follow the refilled lists.
    for (int id : {IDC_ADD, IDC_REMOVE, IDC_REMOVE_ALL})
        EXPECT_FALSE(IsEnabled(dlg, id)) << id;
    PickItems(dlg, IDC_AVAILABLE_RESPONSIBILITIES, {"Lend"});
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ADD));
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));

    EXPECT_EQ(held->GetClass(), bank);
    EXPECT_FALSE(account->GetContracts().Contains(held));
    EXPECT_TRUE(bank->GetContracts().Contains(held));
    // Balance stays with Account and is released, since a contract's responsibilities come from
    // the contract's own class.
    EXPECT_EQ(balance->GetContract(), nullptr);
    EXPECT_EQ(lend->GetContract(), held);
    ASSERT_EQ(pay->GetCollaborations().GetCount(), 1u);
    EXPECT_EQ(pay->GetCollaborations().GetHead(), viaBank);
    (void)viaAccount;  // deleted by the check
    // The removal is reported in one message. Its first argument already names the contract under
    // Bank, so the move was made before the text was built.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].id, 20017u);
    EXPECT_EQ(host.messages[0].arg1, "Bank::held");
    EXPECT_EQ(host.messages[0].arg2, "Pay");
    EXPECT_EQ(held->Number(), 1);  // renumbered for its new class
    EXPECT_EQ(Hints(), 1u);
}

TEST_F(ContractDialogTest, RefusalAndAnotherSurvivesCancel)
{
    CContractDialog dlg(doc, nullptr);
    dlg.m_pClass = account;
    ASSERT_TRUE(dlg.Create());
    // In create mode Another is the default button, where edit mode has OK.
    EXPECT_EQ(dlg.GetDefaultButton()->property("tavId").toInt(), IDC_ANOTHER);
    ExpectBoxes(2);
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_EQ(Boxes(), QStringList({"Invalid name", "Invalid name"}));

    dlg.SetDlgItemText(IDC_NAME, "held");  // names need not be unique
    dlg.SetDlgItemText(IDC_DESCRIPTION, "d");
    PickItems(dlg, IDC_AVAILABLE_RESPONSIBILITIES, {"Deposit"});
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ADD));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DESCRIPTION), "");
    // Deposit now belongs to the contract that Another has just saved, so the refilled list offers
    // Withdraw alone.
    EXPECT_EQ(Items(dlg, IDC_AVAILABLE_RESPONSIBILITIES), QStringList({"Withdraw"}));
    EXPECT_EQ(dlg.GetCount(IDC_CONTRACT_RESPONSIBILITIES), 0);
    EXPECT_EQ(Selected(dlg, IDC_CLASS_LIST), "Account");
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));

    // The contract from SetUp and the one saved by Another. Both are called held, so the check on
    // Deposit tells them apart by pointer.
    ASSERT_EQ(account->GetContracts().GetCount(), 2u);
    EXPECT_EQ(account->GetContracts().GetTail()->GetName(), "held");
    EXPECT_EQ(deposit->GetContract(), account->GetContracts().GetTail());
    EXPECT_EQ(Hints(), 1u);
}

TEST_F(ContractDialogTest, EntryPointNeedsClassOrContract)
{
    // With neither a class nor a contract given, the entry point answers as if cancelled, and the
    // empty caption list shows that no dialog was opened.
    EXPECT_EQ(DoContractDialog(doc, nullptr), IDCANCEL);
    EXPECT_TRUE(script.DialogCaptions().isEmpty());
}

class CollaborationDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // C inherits from B, B from A; D is a second superclass of C.
        a = MakeClass("A");
        b = MakeClass("B");
        c = MakeClass("C");
        d = MakeClass("D");
        b->AddSuperclass(a);
        // The order of these two calls matters: B becomes the first superclass of C and D the
        // second, and the insertion order test below relies on it.
        c->AddSuperclass(b);
        c->AddSuperclass(d);
        ka = MakeContract(a, "alpha");
        kb = MakeContract(b, "beta");
        kc = MakeContract(c, "gamma");
        kd = MakeContract(d, "delta");
        // The responsibility that uses the others belongs to a class outside the hierarchy, so it
        // does not disturb the use counts of A to D.
        client = MakeResponsibility("Use", MakeClass("Client"));
    }
    CClass *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    CContract *ka = nullptr, *kb = nullptr, *kc = nullptr, *kd = nullptr;
    CResponsibility* client = nullptr;
};

// Follows a server choice to the contracts on offer, then checks that picking an inherited one
// records the chosen class as server and the ancestor's contract.
TEST_F(CollaborationDialogTest, ContractListHoldsOwnAndInheritedContracts)
{
    CCollaborationDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = client;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RESPONSIBILITY_NAME), "Use");
    EXPECT_EQ(dlg.GetDlgItem(IDC_RESPONSIBILITY_NAME)->font().weight(), QFont::Light);
    // The contracts depend on the server, so the list stays empty until one is chosen.
    EXPECT_EQ(dlg.GetCount(IDC_CONTRACT_LIST), 0);
    ASSERT_TRUE(Choose(dlg, IDC_SERVER_LIST, "C"));
    // The combo sorts; each text names its contract's class past the first level.
    EXPECT_EQ(Items(dlg, IDC_CONTRACT_LIST), QStringList({"A::alpha", "B::beta", "D::delta", "gamma"}));
    int i = dlg.FindStringExact(IDC_CONTRACT_LIST, -1, "A::alpha");
    // The item carries the contract itself; the class prefix exists just in the text.
    EXPECT_EQ(dlg.GetItemDataPtr(IDC_CONTRACT_LIST, i), ka);

    ASSERT_TRUE(Choose(dlg, IDC_CONTRACT_LIST, "A::alpha"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    ASSERT_EQ(client->GetCollaborations().GetCount(), 1u);
    CCollaboration* made = client->GetCollaborations().GetHead();
    // The server stays C, the class chosen, even though the contract belongs to its ancestor A.
    EXPECT_EQ(made->GetServer(), c);
    EXPECT_EQ(made->GetContract(), ka);
    EXPECT_TRUE(ka->GetClients().Contains(made));
    EXPECT_EQ(Hints(), 0u);  // the caller updates
}

TEST_F(CollaborationDialogTest, DepthFirstOrderOfInsertion)
{
    // Sorted combos hide the insertion order; an unsorted list shows it.
    CCollaborationDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = client;
    ASSERT_TRUE(dlg.Create());
    // Must come before the server is chosen, as the contracts are inserted at that moment.
    CListControl::SetSorted(dlg.GetDlgItem(IDC_CONTRACT_LIST), false);
    ASSERT_TRUE(Choose(dlg, IDC_SERVER_LIST, "C"));
    // C's own contract comes first, then B and everything above B, then D. Going level by level
    // would have put D::delta before A::alpha.
    EXPECT_EQ(Items(dlg, IDC_CONTRACT_LIST), QStringList({"gamma", "B::beta", "A::alpha", "D::delta"}));
}

TEST_F(CollaborationDialogTest, ServerRequiredUnassignAndAnother)
{
    CCollaborationDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = client;
    ASSERT_TRUE(dlg.Create());
    ExpectBoxes(2);
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_EQ(Boxes(), QStringList({"A server must be selected", "A server must be selected"}));

    ASSERT_TRUE(Choose(dlg, IDC_SERVER_LIST, "B"));
    ASSERT_TRUE(Choose(dlg, IDC_CONTRACT_LIST, "beta"));
    // Clears the contract alone. The server stays chosen, so the next click saves a collaboration
    // with B as a whole.
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_COLLABORATION_UNASSIGN));
    EXPECT_EQ(dlg.GetCurSel(IDC_CONTRACT_LIST), -1);
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    // Another clears the server as well here, while the responsibility dialog keeps its class, so
    // the next round has to choose both again.
    EXPECT_EQ(dlg.GetCurSel(IDC_SERVER_LIST), -1);
    EXPECT_EQ(dlg.GetCount(IDC_CONTRACT_LIST), 0);

    ASSERT_TRUE(Choose(dlg, IDC_SERVER_LIST, "D"));
    ASSERT_TRUE(Choose(dlg, IDC_CONTRACT_LIST, "delta"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));

    // Both records came from Another and outlast the Cancel.
    ASSERT_EQ(client->GetCollaborations().GetCount(), 2u);
    EXPECT_EQ(client->GetCollaborations().GetAt(0)->ServerText(), "B");
    EXPECT_EQ(client->GetCollaborations().GetAt(1)->QualifiedText(), "D::delta");
    EXPECT_EQ(b->UseCount(), 2);  // its contract and the collaboration
}

TEST_F(CollaborationDialogTest, EditModeSetsServerAndContract)
{
    auto* collab = new CCollaboration(client, b, kb);
    CCollaboration* made = nullptr;
    // Registered first because the entry point runs the dialog to its end before it returns.
    script.HandleDialog([](CDialog& dlg) {
        EXPECT_TRUE(dlg.GetDlgItem(IDC_ANOTHER)->isHidden());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_SERVER_LIST), "B");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_CONTRACT_LIST), "beta");
        ASSERT_TRUE(dlg.ChooseDlgItem(IDC_SERVER_LIST, dlg.FindStringExact(IDC_SERVER_LIST, -1, "D")));
        // beta is not a contract of D, so the change of server drops it, and OK then writes a
        // collaboration without a contract.
        EXPECT_EQ(dlg.GetCurSel(IDC_CONTRACT_LIST), -1);
        dlg.ClickDlgButton(IDOK);
    });
    EXPECT_EQ(DoCollaborationDialog(doc, nullptr, client, collab, &made), IDOK);
    // In edit mode the out parameter gives back the edited object itself, not a new one.
    EXPECT_EQ(made, collab);
    EXPECT_EQ(collab->GetServer(), d);
    EXPECT_EQ(collab->GetContract(), nullptr);
    EXPECT_FALSE(kb->GetClients().Contains(collab));
    // B had two uses, its contract and this collaboration, and keeps the first.
    EXPECT_EQ(b->UseCount(), 1);
    EXPECT_EQ(client->GetCollaborations().GetCount(), 1u);
}

TEST_F(CollaborationDialogTest, ResponsibilityNameShownAsItIs)
{
    // The name holds an ampersand and the single byte E9. The ampersand must be shown and not be
    // swallowed as a shortcut marker. E9 on its own is not valid UTF-8, so the byte has to be
    // converted as a one-byte character to come out as U+00E9.
    client->SetName("R&D \xE9");
    CCollaborationDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = client;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RESPONSIBILITY_NAME), QString::fromUtf8("R&D \u00e9"));
}

TEST_F(CollaborationDialogTest, CreateClassKeepsServer)
{
    script.HandleDialog([](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_NAME, "E");
        dlg.ClickDlgButton(IDOK);
    });
    CCollaborationDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = client;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(Choose(dlg, IDC_SERVER_LIST, "B"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_COLLABORATION_CREATE_CLASS));
    EXPECT_TRUE(Items(dlg, IDC_SERVER_LIST).contains("E"));
    // B was chosen in the dialog but not saved, so the refill has to restore it from the dialog's
    // own state.
    EXPECT_EQ(Selected(dlg, IDC_SERVER_LIST), "B");
}
