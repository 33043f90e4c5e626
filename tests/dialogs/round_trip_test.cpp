// A design built only through the record dialogs survives a save and load.
#include "dialog_fixture.h"
#include "dialogs/record_dialogs.h"

namespace {
// Turns a visible text into its index, then chooses that index, so the test doesn't depend on list
// order. A failed ASSERT here returns from Pick alone; the dialog handler that called it goes on
// with its next line.
void Pick(CDialog& d, int id, const char* text)
{
    int i = d.FindStringExact(id, -1, text);
    ASSERT_GE(i, 0) << text;
    ASSERT_TRUE(d.ChooseDlgItem(id, i));
}
}  // namespace

using RoundTripTest = DialogTest;

TEST_F(RoundTripTest, DesignMadeThroughDialogsSurvivesSaveAndLoad)
{
    // Subsystem, then classes (one a subclass), a graph.
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Bank");
        // The lone line feed comes back as "\r\n" after loading, which the description check
        // further down expects.
        d.SetDlgItemText(IDC_DESCRIPTION, "Money\nand more");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_EQ(DoSubsystemDialog(doc, nullptr), IDOK);
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Account");
        Pick(d, IDC_SUBSYSTEM_LIST, "Bank");
        // Stores Account and leaves the dialog open for the next class, so one handler and one
        // IDOK result cover both Account and Customer.
        d.ClickDlgButton(IDC_ANOTHER);
        d.SetDlgItemText(IDC_NAME, "Customer");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_EQ(DoClassDialog(doc, nullptr), IDOK);
    CClass* account = doc.FindClass("Account");
    ASSERT_NE(account, nullptr);
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Savings");
        d.ClickDlgButton(IDOK);
    });
    // Passing account makes it the superclass of the new class. The handler picks no subsystem, so
    // Savings has to take Bank from Account.
    ASSERT_EQ(DoClassDialog(doc, nullptr, account), IDOK);
    CHDiagram* graph = nullptr;
    // Pressing OK alone is enough: title, root class and subsystem come from the account passed
    // in, as the checks on the loaded graph show.
    script.HandleDialog([](CDialog& d) { d.ClickDlgButton(IDOK); });
    ASSERT_EQ(DoHierarchyGraphDialog(doc, nullptr, nullptr, account, &graph), IDOK);
    ASSERT_NE(graph, nullptr);

    // Responsibilities of Account, a contract holding one, a collaboration.
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Know balance");
        d.ClickDlgButton(IDC_ANOTHER);
        d.SetDlgItemText(IDC_NAME, "Deposit");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_EQ(DoResponsibilityDialog(doc, nullptr, account), IDOK);
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "money");
        CListControl avail = d.List(IDC_AVAILABLE_RESPONSIBILITIES);
        avail.SetSel(avail.FindStringExact(-1, "Deposit"), true);
        // As in Windows, selecting an item from code sends no LBN_SELCHANGE. The handler sends it
        // itself, so the dialog learns of the selection before Add is pressed.
        d.SendCommand(IDC_AVAILABLE_RESPONSIBILITIES, LBN_SELCHANGE);
        ASSERT_TRUE(d.ClickDlgButton(IDC_ADD));
        d.ClickDlgButton(IDOK);
    });
    // Only "Deposit" was moved into the contract; "Know balance" stays outside it. After loading,
    // the contract therefore holds one responsibility while Account has two.
    ASSERT_EQ(DoContractDialog(doc, nullptr, account), IDOK);
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Pay in");
        Pick(d, IDC_CLASS_LIST, "Customer");
        d.ClickDlgButton(IDOK);
    });
    // No class is passed this time, so the handler has to pick Customer from the class list.
    ASSERT_EQ(DoResponsibilityDialog(doc, nullptr), IDOK);
    // Relies on a new responsibility going to the end of the document's list; the dialog function
    // hands back only its result code.
    CResponsibility* payIn = doc.GetResponsibilities().GetTail();
    script.HandleDialog([](CDialog& d) {
        Pick(d, IDC_SERVER_LIST, "Savings");
        // The contract belongs to Account but is offered for the server Savings, its subclass. The
        // list shows it with the owning class in front.
        Pick(d, IDC_CONTRACT_LIST, "Account::money");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_EQ(DoCollaborationDialog(doc, nullptr, payIn), IDOK);

    // A protocol with a parameter, a return type and its collaboration; an
    // attribute. The nested dialogs take the next handlers in turn.
    script.HandleDialog([](CDialog& protocol) {
        // The three buttons open nested dialogs while this handler is still running. Their order
        // must match the three handlers queued below: parameter, return type, collaborations.
        // Swapping two clicks would give a dialog the wrong handler.
        protocol.SetDlgItemText(IDC_NAME, "payIn");
        protocol.ClickDlgButton(IDC_PARAMETER_ADD);
        protocol.ClickDlgButton(IDC_RETURN_EDIT);
        protocol.ClickDlgButton(IDC_PROTOCOL_COLLABORATIONS);
        protocol.ClickDlgButton(IDOK);
    });
    script.HandleDialog([](CDialog& parameter) {
        Pick(parameter, IDC_TYPE_CLASS, "Account");
        // Index 1 is the choice that appears as "List of" in the signature text checked later.
        parameter.ChooseDlgItem(IDC_COLLECTION, 1);
        parameter.ClickDlgButton(IDOK);
    });
    script.HandleDialog([](CDialog& returnType) {
        Pick(returnType, IDC_BUILTIN_TYPE, "Boolean");
        returnType.ClickDlgButton(IDOK);
    });
    script.HandleDialog([](CDialog& collaborations) {
        // Index 0 is enough because payIn has just one collaboration at this point.
        collaborations.List(IDC_COLLABORATION_CHOICES).SetSel(0, true);
        collaborations.ClickDlgButton(IDOK);
    });
    ASSERT_EQ(DoProtocolDialog(doc, nullptr, payIn), IDOK);
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "amount");
        Pick(d, IDC_BUILTIN_TYPE, "Fixed Point");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_EQ(DoAttributeDialog(doc, nullptr, payIn), IDOK);
    // A leftover handler would mean that some expected dialog, such as a nested one, never opened.
    EXPECT_TRUE(script.AllAnswersUsed());

    std::vector<uint8_t> bytes = doc.SaveToBytes();
    CTavDoc loaded;
    loaded.OnNewDocument();
    // A false result means success here; anything else stops the test before the loaded design is
    // looked at.
    ASSERT_FALSE(loaded.LoadFromBytes(bytes.data(), bytes.size()));

    CSubsystem* bank = loaded.FindSubsystem("Bank");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->GetDescription(), "Money\r\nand more");
    // Compared with the top level of the loaded document, so a parent link still pointing into the
    // old design would fail.
    EXPECT_EQ(bank->GetParent(), loaded.GetTopLevel());
    CClass* a = loaded.FindClass("Account");
    CClass* savings = loaded.FindClass("Savings");
    CClass* customer = loaded.FindClass("Customer");
    ASSERT_TRUE(a && savings && customer);
    EXPECT_EQ(a->GetSubsystem(), bank);
    EXPECT_EQ(savings->GetSubsystem(), bank);  // a subclass goes into its superclass's subsystem
    EXPECT_EQ(customer->GetSubsystem(), bank);  // "Another" kept the subsystem
    EXPECT_TRUE(savings->GetSuperclasses().Contains(a));
    ASSERT_EQ(loaded.GetHierarchyGraphs().GetCount(), 1u);
    CHDiagram* g = loaded.GetHierarchyGraphs().GetHead();
    EXPECT_EQ(g->GetTitle(), "Account");
    EXPECT_EQ(g->GetRootClass(), a);
    EXPECT_EQ(g->GetSubsystem(), bank);

    ASSERT_EQ(a->GetContracts().GetCount(), 1u);
    CContract* money = a->GetContracts().GetHead();
    EXPECT_EQ(money->GetName(), "money");
    ASSERT_EQ(money->GetResponsibilities().GetCount(), 1u);
    EXPECT_EQ(money->GetResponsibilities().GetHead()->GetName(), "Deposit");
    EXPECT_EQ(a->GetResponsibilities().GetCount(), 2u);

    CResponsibility* pay = customer->GetResponsibilities().GetHead();
    ASSERT_NE(pay, nullptr);
    ASSERT_EQ(pay->GetCollaborations().GetCount(), 1u);
    CCollaboration* c = pay->GetCollaborations().GetHead();
    // Server and contract are compared by address with objects found through the loaded classes,
    // which proves that links were restored and not duplicated as copies.
    EXPECT_EQ(c->GetServer(), savings);
    EXPECT_EQ(c->GetContract(), money);
    EXPECT_EQ(c->ServerText(), "Savings(1)");
    ASSERT_EQ(pay->GetProtocols().GetCount(), 1u);
    CProtocol* p = pay->GetProtocols().GetHead();
    EXPECT_EQ(p->SignatureText(), "payIn(List of Account) returns Boolean");
    // The protocol has to refer to the very collaboration that its responsibility lists.
    EXPECT_EQ(p->GetCollaborations().Items(), std::vector<CCollaboration*>({c}));
    ASSERT_EQ(pay->GetAttributes().GetCount(), 1u);
    EXPECT_EQ(pay->GetAttributes().GetHead()->DisplayText(), "Fixed Point amount");

    // Uses: two responsibilities, a contract, a parameter and the graph.
    EXPECT_EQ(a->UseCount(), 5);
    // The one use of Savings is as server of the collaboration. Being a subclass of Account adds
    // nothing to Account's five.
    EXPECT_EQ(savings->UseCount(), 1);
    // Saving the loaded design must give the same bytes again, which also covers fields not
    // checked one by one above.
    EXPECT_EQ(loaded.SaveToBytes(), bytes);
}
