// The responsibility sheet: the General page's refusals and its class and
// contract reassignment, the three list pages' create / edit / delete
// through scripted dialogs and boxes, and the browser pane opening it.
#include <QListView>
#include <QPushButton>

#include "dialog_fixture.h"
#include "dialogs/responsibility_sheet.h"
#include "dialogs/sheets.h"
#include "model/protocols.h"
#include "platform/cmd_target.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "resources/dialog_templates_sheets.h"
#include "views/browser/responsibility_list_box.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"

namespace {

// These are the indexes passed to the sheet as the starting page and to SetActivePage, so their
// order must match the order of the sheet's pages.
enum Page { kGeneral = 0, kCollaborations = 1, kProtocols = 2, kAttributes = 3 };

// Opens the sheet on one responsibility, Know balance, which belongs to Account and sits in its
// contract open. Account has a second contract, close, and Bank has lend, which gives the tests
// somewhere to move it. A test opens a page, works its controls and presses the sheet's buttons,
// then reads the records; nested dialogs and message boxes are answered by handlers registered
// beforehand.
class ResponsibilitySheetTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        account = MakeClass("Account");
        bank = MakeClass("Bank");
        open = MakeContract(account, "open");
        close = MakeContract(account, "close");
        lend = MakeContract(bank, "lend");
        r = MakeResponsibility("Know balance", account, open);
    }
    void TearDown() override
    {
        // The sheet was built on doc, so it is destroyed before the base class takes down its own
        // part.
        sheet.reset();
        DialogTest::TearDown();
    }

    // A sheet on r, shown without a modal loop, on `page`.
    CResponsibilitySheet& Open(int page)
    {
        // Assigning here destroys a sheet left from an earlier call, so a test may open several in
        // turn. References to the earlier sheet or its pages are dead after that.
        sheet = std::make_unique<CResponsibilitySheet>("Responsibility", doc, nullptr, nullptr, page);
        // Comes before Create, which brings up the starting page from this record.
        sheet->m_pResponsibility = r;
        // An EXPECT because the ASSERT macros return without a value, which does not compile in a
        // function that returns a reference.
        EXPECT_TRUE(sheet->Create());
        return *sheet;
    }
    // Together with the text of OK this shows whether a change has been written that Cancel cannot
    // take back: Cancel is then disabled and OK reads Close.
    bool CancelEnabled() const { return sheet->GetButton(IDCANCEL)->isEnabled(); }
    QString OkText() const { return sheet->GetButton(IDOK)->text(); }

    CClass* account = nullptr;
    CClass* bank = nullptr;
    CContract* open = nullptr;
    CContract* close = nullptr;
    CContract* lend = nullptr;
    CResponsibility* r = nullptr;
    std::unique_ptr<CResponsibilitySheet> sheet;
};

// --- General ------------------------------------------------------------------

TEST_F(ResponsibilitySheetTest, GeneralOpensOnTheRecordAndOwnContractsOnly)
{
    // A second contract of Bank, which must stay out of the contract list while Account is the
    // class.
    MakeContract(bank, "borrow");
    r->SetDescription("line one\r\nline two");
    Open(kGeneral);
    CResponsibilityPage& g = sheet->m_general;
    EXPECT_EQ(g.GetDlgItemText(IDC_RESP_SHEET_NAME), "Know balance");
    EXPECT_EQ(Items(g, IDC_RESP_SHEET_CLASS_LIST), QStringList({"Account", "Bank"}));
    EXPECT_EQ(Selected(g, IDC_RESP_SHEET_CLASS_LIST), "Account");
    EXPECT_EQ(Items(g, IDC_RESP_SHEET_CONTRACT_LIST), QStringList({"close", "open"}));
    EXPECT_EQ(Selected(g, IDC_RESP_SHEET_CONTRACT_LIST), "open");
    // A named responsibility's page starts modified: leaving it writes.
    EXPECT_TRUE(g.IsModified());
    EXPECT_TRUE(sheet->GetButton(ID_APPLY_NOW)->isEnabled());

    // No control was touched, yet Apply is enabled and writes, because the page starts out
    // modified.
    ASSERT_TRUE(sheet->PressButton(ID_APPLY_NOW));
    EXPECT_EQ(r->GetDescription(), "line one\r\nline two");  // CR LF survives the edit
    EXPECT_FALSE(CancelEnabled());
    EXPECT_EQ(OkText(), "Close");
    EXPECT_EQ(Hints(), 1u);
}

// Tries the three ways of writing the General page with an empty name: changing the page, OK and
// Apply. Each must be refused with a box and leave the record alone.
TEST_F(ResponsibilitySheetTest, EmptyNameKeepsTheUserOnGeneralAndWritesNothing)
{
    Open(kGeneral);
    CResponsibilityPage& g = sheet->m_general;
    g.SetDlgItemText(IDC_RESP_SHEET_NAME, "");
    // A second pending change, valid in itself, to show that a refusal holds back the whole page
    // and not just the name.
    ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CLASS_LIST, "Bank"));
    ExpectBoxes(3);
    EXPECT_FALSE(sheet->SetActivePage(kAttributes));
    EXPECT_FALSE(sheet->PressButton(IDOK));
    EXPECT_FALSE(sheet->PressButton(ID_APPLY_NOW));
    EXPECT_EQ(Boxes(), QStringList({"Invalid name", "Invalid name", "Invalid name"}));
    EXPECT_EQ(script.MessageBoxes()[0].icon, MB_ICONEXCLAMATION);
    // The refused page change must leave General active, with the bad name in reach.
    EXPECT_EQ(sheet->GetActiveIndex(), kGeneral);
    EXPECT_FALSE(sheet->IsEnded());
    EXPECT_EQ(r->GetName(), "Know balance");
    EXPECT_EQ(r->GetClass(), account);
    EXPECT_EQ(Hints(), 0u);
    // Cancel still cancels: nothing was written.
    EXPECT_TRUE(sheet->PressButton(IDCANCEL));
    EXPECT_EQ(sheet->GetEndCode(), IDCANCEL);
}

// Each row changes the class or contract on the General page and presses OK, then every possible
// owner is checked for having gained or lost the responsibility.
TEST_F(ResponsibilitySheetTest, ReassignmentOfClassAndContract)
{
    struct Case {
        const char* what;
        std::function<void(CResponsibilityPage&)> act;
        // The owners expected after OK, with null for unassigned.
        CClass* cls;
        CContract* contract;
    };
    const Case cases[] = {
        {"another class clears the contract",
         [](CResponsibilityPage& g) {
             ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CLASS_LIST, "Bank"));
             EXPECT_EQ(Items(g, IDC_RESP_SHEET_CONTRACT_LIST), QStringList({"lend"}));
             EXPECT_EQ(g.GetCurSel(IDC_RESP_SHEET_CONTRACT_LIST), -1);
             // The page's own pointer must be cleared with the selection, or OK could still write
             // the contract of the old class.
             EXPECT_EQ(g.m_pContract, nullptr);
         },
         bank, nullptr},
        {"another class and its contract",
         [](CResponsibilityPage& g) {
             ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CLASS_LIST, "Bank"));
             ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CONTRACT_LIST, "lend"));
         },
         bank, lend},
        {"same class, other contract",
         [](CResponsibilityPage& g) { ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CONTRACT_LIST, "close")); },
         account, close},
        {"contract unassigned",
         [](CResponsibilityPage& g) { ASSERT_TRUE(g.ClickDlgButton(IDC_RESP_SHEET_UNASSIGN_CONTRACT)); },
         account, nullptr},
        {"class unassigned",
         [](CResponsibilityPage& g) {
             ASSERT_TRUE(g.ClickDlgButton(IDC_RESP_SHEET_UNASSIGN_CLASS));
             EXPECT_EQ(g.GetCount(IDC_RESP_SHEET_CONTRACT_LIST), 0);
             // A contract needs a class to belong to, so without one there is nothing to create it
             // in.
             EXPECT_FALSE(IsEnabled(g, IDC_RESP_SHEET_CREATE_CONTRACT));
         },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start each case from Account::open.
        if (r->GetClass() != account) {
            // Guards against a record left without a class. The row that unassigns the class is
            // the last one now, so this matters once another row is added after it.
            if (r->GetClass())
                r->GetClass()->RemoveResponsibility(r);
            account->AddResponsibility(r);
        }
        // Runs in every round, also in the first, where the responsibility is already in this
        // contract.
        open->AddResponsibility(r);
        // Counted after the reset and before the sheet opens, so the difference is due to the
        // sheet alone.
        const int accountUses = account->UseCount();
        const int bankUses = bank->UseCount();

        Open(kGeneral);
        c.act(sheet->m_general);
        ASSERT_TRUE(sheet->PressButton(IDOK));
        EXPECT_EQ(sheet->GetEndCode(), IDOK);

        CClass* cls = c.cls;
        CContract* k = c.contract;
        EXPECT_EQ(r->GetClass(), cls);
        EXPECT_EQ(r->GetContract(), k);
        // Looks at all owners, not just the expected one, to catch a responsibility that was added
        // to the new owner but left in the old.
        for (CClass* x : {account, bank})
            EXPECT_EQ(x->GetResponsibilities().Contains(r), x == cls) << x->GetName();
        for (CContract* x : {open, close, lend})
            EXPECT_EQ(x->GetResponsibilities().Contains(r), x == k) << x->GetName();
        // A move takes one use from Account and gives one to Bank, so the sum stays: 3 and 1
        // become 2 and 2. Unassigning the class gives 2 and 1, one less in all.
        EXPECT_EQ(account->UseCount() + bank->UseCount(), accountUses + bankUses - (cls ? 0 : 1));
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(ResponsibilitySheetTest, UnassignButtonsNeedASelection)
{
    // Replaces the fixture's record before the sheet is opened, as Open reads this field. The new
    // one has neither class nor contract.
    r = MakeResponsibility("loose");
    Open(kGeneral);
    CResponsibilityPage& g = sheet->m_general;
    // A named responsibility's page opens as modified, so the flag is cleared first; otherwise the
    // check below could not tell whether a button had set it.
    g.SetModified(false);
    for (int id : {IDC_RESP_SHEET_UNASSIGN_CLASS, IDC_RESP_SHEET_UNASSIGN_CONTRACT, IDC_RESP_SHEET_CREATE_CONTRACT})
        g.ClickDlgButton(id);
    EXPECT_FALSE(g.IsModified());
    // Without a class the button for creating a contract must not open its dialog either.
    EXPECT_EQ(script.DialogCaptions(), QStringList());
}

TEST_F(ResponsibilitySheetTest, CreateContractListsItButKeepsTheCurrentChoice)
{
    Open(kGeneral);
    CResponsibilityPage& g = sheet->m_general;
    // This pick is not applied, so the responsibility's contract in the design is still open.
    ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CONTRACT_LIST, "close"));
    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Contract");
        d.SetDlgItemText(IDC_NAME, "audit");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(g.ClickDlgButton(IDC_RESP_SHEET_CREATE_CONTRACT));
    EXPECT_EQ(Items(g, IDC_RESP_SHEET_CONTRACT_LIST), QStringList({"audit", "close", "open"}));
    // After the refill the selection is back on open, the contract the design holds, and
    // m_pContract agrees with it. The pending pick of close is gone.
    EXPECT_EQ(Selected(g, IDC_RESP_SHEET_CONTRACT_LIST), "open");
    EXPECT_EQ(g.m_pContract, open);
}

// Creating a class refills the class list. Here both pending picks, Bank and lend, come through
// the refill, although neither has been written yet.
TEST_F(ResponsibilitySheetTest, CreateClassKeepsTheSelectedClass)
{
    Open(kGeneral);
    CResponsibilityPage& g = sheet->m_general;
    ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CLASS_LIST, "Bank"));
    ASSERT_TRUE(Choose(g, IDC_RESP_SHEET_CONTRACT_LIST, "lend"));
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Teller");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(g.ClickDlgButton(IDC_RESP_SHEET_CREATE_CLASS));
    EXPECT_EQ(Items(g, IDC_RESP_SHEET_CLASS_LIST), QStringList({"Account", "Bank", "Teller"}));
    EXPECT_EQ(Selected(g, IDC_RESP_SHEET_CLASS_LIST), "Bank");
    EXPECT_EQ(Selected(g, IDC_RESP_SHEET_CONTRACT_LIST), "lend");
}

// --- Collaborations -------------------------------------------------------------

TEST_F(ResponsibilitySheetTest, CollaborationsAddEditDelete)
{
    // The test is one long sequence on a single sheet, so each hint count below builds on the
    // steps before it.
    Open(kCollaborations);
    CCollaborationPage& p = sheet->m_collaborations;
    EXPECT_EQ(p.GetDlgItemText(IDC_RESP_SHEET_NAME), "Know balance");
    EXPECT_EQ(p.GetCount(IDC_RESP_SHEET_COLLABORATION_LIST), 0);
    EXPECT_FALSE(IsEnabled(p, IDC_RESP_SHEET_DELETE));
    EXPECT_FALSE(IsEnabled(p, IDC_RESP_SHEET_EDIT));

    // A create dialog cancelled at once changes nothing but still updates.
    script.HandleDialog([](CDialog& d) { d.ClickDlgButton(IDCANCEL); });
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_CREATE_COLLABORATION));
    EXPECT_TRUE(CancelEnabled());
    EXPECT_EQ(Hints(), 1u);

    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Collaboration");
        ASSERT_TRUE(Choose(d, IDC_SERVER_LIST, "Bank"));
        ASSERT_TRUE(Choose(d, IDC_CONTRACT_LIST, "lend"));
        // Saves the first collaboration and keeps the dialog open, so one click on the page's
        // button yields two records.
        d.ClickDlgButton(IDC_ANOTHER);
        ASSERT_TRUE(Choose(d, IDC_SERVER_LIST, "Account"));
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_CREATE_COLLABORATION));
    // Unsorted: the responsibility's own order.
    EXPECT_EQ(Items(p, IDC_RESP_SHEET_COLLABORATION_LIST), QStringList({"Bank::lend", "Account"}));
    EXPECT_FALSE(CancelEnabled());
    // One hint for the dialog as a whole: two collaborations were made, yet the count goes from 1
    // to 2.
    EXPECT_EQ(Hints(), 2u);
    CCollaboration* toBank = r->GetCollaborations().GetAt(0);
    EXPECT_TRUE(lend->GetClients().Contains(toBank));
    // Taken while the collaboration with Bank exists, for comparison after its deletion.
    const int bankUses = bank->UseCount();

    ASSERT_TRUE(p.ChooseDlgItem(IDC_RESP_SHEET_COLLABORATION_LIST, 1));
    EXPECT_TRUE(IsEnabled(p, IDC_RESP_SHEET_EDIT));
    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_SERVER_LIST), "Account");
        ASSERT_TRUE(Choose(d, IDC_CONTRACT_LIST, "close"));
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_EDIT));
    // The line changes in place: the same record now has a contract and keeps its position.
    EXPECT_EQ(Items(p, IDC_RESP_SHEET_COLLABORATION_LIST), QStringList({"Bank::lend", "Account::close"}));
    EXPECT_FALSE(IsEnabled(p, IDC_RESP_SHEET_EDIT));   // the refill leaves no line selected
    EXPECT_EQ(Hints(), 3u);

    // No keeps it; Yes deletes it, its contract loses the client and its server a use.
    ASSERT_TRUE(p.ChooseDlgItem(IDC_RESP_SHEET_COLLABORATION_LIST, 0));
    script.AnswerMessageBox(IDNO);
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_DELETE));
    EXPECT_EQ(r->GetCollaborations().GetCount(), 2u);
    // Answering No neither deletes nor updates, unlike the cancelled create dialog above.
    EXPECT_EQ(Hints(), 3u);
    script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_DELETE));
    // Two boxes, one for each answer, with the same text, since the first left the line selected.
    EXPECT_EQ(Boxes(), QStringList({"Delete collaboration\n'Bank::lend'?", "Delete collaboration\n'Bank::lend'?"}));
    EXPECT_EQ(script.MessageBoxes()[0].type, MB_YESNO);
    EXPECT_EQ(Items(p, IDC_RESP_SHEET_COLLABORATION_LIST), QStringList({"Account::close"}));
    EXPECT_TRUE(lend->GetClients().IsEmpty());
    EXPECT_EQ(bank->UseCount(), bankUses - 1);
    EXPECT_EQ(Hints(), 4u);
}

// --- Protocols and attributes --------------------------------------------------------

TEST_F(ResponsibilitySheetTest, ProtocolsAddAndDeleteWithoutUpdates)
{
    Open(kProtocols);
    CProtocolPage& p = sheet->m_protocols;
    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Protocol");
        d.SetDlgItemText(IDC_NAME, "balance");
        d.ClickDlgButton(IDC_ANOTHER);
        d.SetDlgItemText(IDC_NAME, "deposit");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_CREATE_PROTOCOL));
    // The list adds the parentheses; the names were typed without them.
    EXPECT_EQ(Items(p, IDC_RESP_SHEET_PROTOCOL_LIST), QStringList({"balance()", "deposit()"}));
    // Two protocols were written by the dialog, so Cancel can no longer undo everything.
    EXPECT_FALSE(CancelEnabled());

    ASSERT_TRUE(p.ChooseDlgItem(IDC_RESP_SHEET_PROTOCOL_LIST, 0));
    script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_DELETE));
    EXPECT_EQ(Boxes(), QStringList({"Delete protocol\n'balance()'?"}));
    EXPECT_EQ(Items(p, IDC_RESP_SHEET_PROTOCOL_LIST), QStringList({"deposit()"}));
    ASSERT_EQ(r->GetProtocols().GetCount(), 1u);
    EXPECT_EQ(r->GetProtocols().GetHead()->GetName(), "deposit");
    // Neither creating nor deleting a protocol sends a hint, whereas the collaborations page sends
    // one for both.
    EXPECT_EQ(Hints(), 0u);
}

TEST_F(ResponsibilitySheetTest, AttributesEmptyPageThenAddEditDelete)
{
    Open(kAttributes);
    CAttributePage& p = sheet->m_attributes;
    EXPECT_EQ(p.GetCount(IDC_RESP_SHEET_ATTRIBUTE_LIST), 0);
    EXPECT_FALSE(IsEnabled(p, IDC_RESP_SHEET_DELETE));
    EXPECT_FALSE(IsEnabled(p, IDC_RESP_SHEET_EDIT));
    // Buttons on a line do nothing without one.
    p.SendCommand(IDC_RESP_SHEET_DELETE);
    // Sent as commands, which bypasses the disabled buttons, so the handlers' own check for a
    // selected line is what gets tested.
    p.SendCommand(IDC_RESP_SHEET_EDIT);

    // The attribute is made directly so that only the page's own rules show.
    auto* a = new CAttribute;
    a->SetName("count");
    a->SetDocument(&doc);
    r->AddAttribute(a);
    // The attribute was added behind the page's back. Leaving the page and returning is what makes
    // the list show it.
    ASSERT_TRUE(sheet->SetActivePage(kCollaborations));
    ASSERT_TRUE(sheet->SetActivePage(kAttributes));   // a page becoming active rebuilds its list
    EXPECT_EQ(Items(p, IDC_RESP_SHEET_ATTRIBUTE_LIST), QStringList({QString::fromStdString(a->DisplayText())}));

    // Editing does not turn Cancel into Close.
    ASSERT_TRUE(p.ChooseDlgItem(IDC_RESP_SHEET_ATTRIBUTE_LIST, 0));
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "total");
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_EDIT));
    // The edit reaches the record as soon as the nested dialog closes, without Apply.
    EXPECT_EQ(a->GetName(), "total");
    EXPECT_TRUE(CancelEnabled());

    // Deleting does.
    ASSERT_TRUE(p.ChooseDlgItem(IDC_RESP_SHEET_ATTRIBUTE_LIST, 0));
    script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(p.ClickDlgButton(IDC_RESP_SHEET_DELETE));
    EXPECT_EQ(Boxes().size(), 1);
    // Checks the start alone, as the rest of the text is the attribute's display text.
    EXPECT_TRUE(Boxes()[0].startsWith("Delete attribute\n'"));
    EXPECT_TRUE(r->GetAttributes().IsEmpty());
    EXPECT_FALSE(CancelEnabled());
    EXPECT_EQ(OkText(), "Close");
}

// Leaving General writes its name to the record, and the page that becomes active reads it from
// there. The ampersand must come through both steps unchanged.
TEST_F(ResponsibilitySheetTest, ListPagesShowTheNameWrittenByGeneral)
{
    Open(kGeneral);
    sheet->m_general.SetDlgItemText(IDC_RESP_SHEET_NAME, "Know & tell");
    ASSERT_TRUE(sheet->SetActivePage(kProtocols));
    EXPECT_EQ(r->GetName(), "Know & tell");
    EXPECT_EQ(sheet->m_protocols.GetDlgItemText(IDC_RESP_SHEET_NAME), "Know & tell");
}

// --- Opening from the browser pane ---------------------------------------------------

TEST_F(ResponsibilitySheetTest, PaneCommandsOpenTheSheetOnTheirPageAndPanesRebuildAfterCancel)
{
    // The two panes share the document with the sheet. The upper one lists the responsibilities
    // and launches the commands; the lower one holds a tree that must pick up new classes.
    CResponsibilityView upper(doc, nullptr);
    CSystemView lower(doc, nullptr);
    upper.Rebuild();
    lower.Rebuild();
    // The starting point for the tree check: each round adds one class.
    const int treeLines = lower.GetTree().GetCount();
    // Listed in the order of the sheet's pages, so that the loop index is also the page expected
    // to open.
    const unsigned commands[] = {ID_EDIT_EDIT, ID_EDIT_COLLABORATIONS, ID_EDIT_PROTOCOLS, ID_EDIT_ATTRIBUTES};
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        // The command acts on the selected line, and the panes are rebuilt after each round, so
        // the line is selected anew.
        upper.SetSelectedIndexes({0});
        // Runs inside OnCmdMsg, while the sheet is open, and has to close the sheet itself or the
        // command would not return.
        script.HandleSheet([this, page](CPropertySheet& s) {
            EXPECT_EQ(s.windowTitle(), "Responsibility");
            EXPECT_EQ(s.GetActiveIndex(), page);
            EXPECT_EQ(static_cast<CResponsibilitySheet&>(s).m_pResponsibility, r);
            // A change that reaches the design while the sheet is open...
            MakeClass("Extra" + std::to_string(page));
            r->SetName("renamed " + std::to_string(page));
            s.PressButton(IDCANCEL);
        });
        // Read before the command, so the check allows exactly one hint for each opening of the
        // sheet.
        const size_t hints = Hints();
        ASSERT_TRUE(upper.CommandTarget()->OnCmdMsg(commands[page], 0, nullptr));
        // ...shows in both panes once it is closed, even by Cancel.
        EXPECT_EQ(Hints(), hints + 1);
        EXPECT_EQ(upper.GetList().Model().data(upper.GetList().Model().index(0), Qt::DisplayRole).toString(),
                  QString("renamed %1 (Account)").arg(page));
        // One line more per round: after page 2, three extra classes have been made, so the tree
        // has three more lines than at the start.
        EXPECT_EQ(lower.GetTree().GetCount(), treeLines + page + 1);
    }
    // A double click does what Edit does.
    upper.SetSelectedIndexes({0});
    script.HandleSheet([](CPropertySheet& s) {
        EXPECT_EQ(s.GetActiveIndex(), 0);
        s.PressButton(IDCANCEL);
    });
    upper.DoubleClickLine(0);
    // Four commands and the double click, each of which opened one sheet and nothing else.
    EXPECT_EQ(script.DialogCaptions().size(), 5);
}

}  // namespace
