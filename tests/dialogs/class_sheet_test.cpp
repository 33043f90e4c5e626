// The class sheet: its pages write as they are left, refuse bad names,
// report refused superclasses, drop collaborations a superclass change made
// invalid, guard contract deletion and turn Cancel into Close.
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "dialog_fixture.h"
#include "dialogs/class_sheet.h"
#include "dialogs/sheets.h"
#include "model/responsibilities.h"
#include "platform/message_box.h"
#include "resources/dialog_templates_sheets.h"
#include "resources/string_table.h"

namespace {

// Holds the one sheet a test works on. Each test builds its records first and then calls Open,
// because the sheet's lists are filled from the model and the tests compare them with exact
// contents.
class ClassSheetTest : public DialogTest {
protected:
    void TearDown() override
    {
        // The sheet goes first, so that a script error raised while it is being destroyed still
        // reaches the check in DialogTest::TearDown.
        sheet.reset();
        DialogTest::TearDown();
    }

    // Opens the sheet without a modal loop on page `first`.
    void Open(CClass* c, int first)
    {
        // A failed ASSERT in this helper returns from Open only; the calling test goes on.
        sheet = std::make_unique<CClassSheet>(QStringLiteral("Class"), doc, nullptr, nullptr, first);
        // The class has to be set between construction and Create: the page named by `first` is
        // already filled when Create returns, and tests read its lists straight after Open.
        sheet->m_pClass = c;
        ASSERT_TRUE(sheet->Create());
    }
    // A disabled Cancel is the sign of the closing state, which the tests expect once a page has
    // written something or a nested editor has run.
    bool CancelEnabled() const { return sheet->GetButton(IDCANCEL)->isEnabled(); }
    // Selects lines as clicks would, with the list's notification.
    static void SelectLines(CPropertyPage& page, int id, const QStringList& texts)
    {
        // Selections add up: SetSel marks a further line and leaves those already marked. A text
        // that is not on the list ends the helper at the ASSERT, before the notification is sent.
        for (const QString& t : texts) {
            int i = page.FindStringExact(id, -1, t);
            ASSERT_GE(i, 0) << t.toStdString();
            page.List(id).SetSel(i, true);
        }
        // Sent once, after the last line, so the page sets its buttons for the whole selection.
        // Without it Add, Remove and Edit would stay as they were.
        page.SendCommand(id, LBN_SELCHANGE);
    }
    // Names in the model's own order, so comparisons with a list of strings check the order too.
    std::vector<std::string> Superclasses(const CClass* c) const
    {
        std::vector<std::string> out;
        for (CClass* s : c->GetSuperclasses())
            out.push_back(s->GetName());
        return out;
    }

    std::unique_ptr<CClassSheet> sheet;
};

using Strings = std::vector<std::string>;

// --- "Class" page ----------------------------------------------------------------

TEST_F(ClassSheetTest, NameChecksKeepThePageOrWriteByteWise)
{
    // The first two rows expect a refusal with the given message, the last one expects the name to
    // be written.
    struct Case {
        const char* typed;
        int message;          // 0: written
    } const cases[] = {
        {"", IDS_INVALID_NAME},
        {"Teller", IDS_CLASS_NAME_CONFLICT},
        {"account", 0},       // only the case differs: a different name
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // Each row starts from an empty design with the host set again, as in SetUp. The observer
        // stays attached over OnNewDocument, which is why the last row can still count a hint.
        doc.OnNewDocument();
        doc.SetHost(&host);
        CClass* account = MakeClass("Account");
        MakeClass("Teller");
        Open(account, 0);
        // Hints pile up in the observer over all rows; clearing them here leaves only those sent
        // by the sheet.
        views.hints.clear();
        // The script keeps the boxes of earlier rows, so a new box shows as growth by one and not
        // as a fixed total.
        const size_t before = script.MessageBoxes().size();
        sheet->m_classPage.SetDlgItemText(IDC_NAME, QString::fromLatin1(k.typed));
        // The box runs inside SetActivePage, so its answer must be queued before the call.
        if (k.message)
            script.AnswerMessageBox(IDOK);
        // Leaving page 0 is what makes it check and write its fields. A refusal makes the call
        // return false and keeps index 0 active.
        const bool left = sheet->SetActivePage(1);
        if (k.message) {
            EXPECT_FALSE(left);
            EXPECT_EQ(sheet->GetActiveIndex(), 0);
            ASSERT_EQ(script.MessageBoxes().size(), before + 1);
            EXPECT_EQ(script.MessageBoxes().back().text, LoadString(unsigned(k.message)));
            EXPECT_EQ(script.MessageBoxes().back().icon, MB_ICONEXCLAMATION);
            EXPECT_EQ(account->GetName(), "Account");
            EXPECT_EQ(Hints(), 0u);
            EXPECT_TRUE(CancelEnabled());
            // OK is refused the same way.
            script.AnswerMessageBox(IDOK);
            EXPECT_FALSE(sheet->PressButton(IDOK));
            EXPECT_FALSE(sheet->IsEnded());
        } else {
            EXPECT_TRUE(left);
            EXPECT_EQ(account->GetName(), "account");
            // The rename also moves the class: 'T' is 0x54 and 'a' is 0x61, so by bytes "Teller"
            // now comes before "account", where "Account" came before "Teller".
            EXPECT_EQ(ClassNames(), (Strings{"Teller", "account"}));
            EXPECT_EQ(Hints(), 1u);
        }
        // This row's sheet still points at this row's class, so it has to go before the next row
        // calls OnNewDocument.
        sheet.reset();
    }
}

TEST_F(ClassSheetTest, ApplyMovesTheClassAndTurnsCancelIntoClose)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    // The class starts in the top-level subsystem, the default of MakeClass, so choosing Bank
    // below is a real move.
    CClass* c = MakeClass("Account");
    Open(c, 0);
    auto& page = sheet->m_classPage;
    // A named class counts as edited from the start.
    EXPECT_TRUE(sheet->GetButton(ID_APPLY_NOW)->isEnabled());
    ASSERT_TRUE(Choose(page, IDC_SUBSYSTEM_LIST, QStringLiteral("Bank")));
    page.CheckDlgButton(IDC_ABSTRACT, 1);
    page.GetDlgItemAs<QPlainTextEdit>(IDC_DESCRIPTION)->setPlainText(QStringLiteral("one\ntwo"));
    ASSERT_TRUE(sheet->PressButton(ID_APPLY_NOW));
    EXPECT_FALSE(sheet->IsEnded());
    // A move touches three places, and each is checked: the class's own pointer, the list of the
    // new subsystem and the list of the old one.
    EXPECT_EQ(c->GetSubsystem(), bank);
    EXPECT_TRUE(bank->GetClasses().Contains(c));
    EXPECT_FALSE(doc.GetTopLevel()->GetClasses().Contains(c));
    EXPECT_TRUE(c->IsAbstract());
    // The edit control breaks lines with "\n", the model with "\r\n", so the 7 characters set
    // above are stored as 8.
    EXPECT_EQ(c->GetDescription(), "one\r\ntwo");
    // Subsystem, abstract flag and description changed together, yet observers get one hint for
    // the whole write.
    EXPECT_EQ(Hints(), 1u);
    EXPECT_FALSE(CancelEnabled());
    EXPECT_EQ(sheet->GetButton(IDOK)->text(), QStringLiteral("Close"));
    // Nothing is left unwritten after Apply, so the button goes off until the next edit.
    EXPECT_FALSE(sheet->GetButton(ID_APPLY_NOW)->isEnabled());
}

TEST_F(ClassSheetTest, EnterMakesANewLineInTheDescriptionAndElsewherePressesOk)
{
    CClass* c = MakeClass("Account");
    Open(c, 0);
    // Qt lets a widget take the keyboard focus only once it is visible, so a test that depends on
    // focus has to show the sheet.
    sheet->show();
    auto* description = sheet->m_classPage.GetDlgItemAs<QPlainTextEdit>(IDC_DESCRIPTION);
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("one"));
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QStringLiteral("two"));
    // The Return typed between the two words must have stayed in the description; had it reached
    // the sheet, OK would have ended it here.
    EXPECT_FALSE(sheet->IsEnded());
    QWidget* name = sheet->m_classPage.GetDlgItem(IDC_NAME);
    name->setFocus();
    // The same key in a one-line field acts as OK, which also writes the page. That is how the two
    // typed lines reach the model.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(sheet->IsEnded());
    EXPECT_EQ(sheet->GetEndCode(), IDOK);
    EXPECT_EQ(c->GetDescription(), "one\r\ntwo");
}

// Enter on Cancel cancels: the rename typed on the page is dropped.
TEST_F(ClassSheetTest, EnterOnCancelDropsTheRename)
{
    CClass* c = MakeClass("Account");
    Open(c, 0);
    sheet->show();
    // The new name is only in the control at this point; the model gets it when the page is left
    // or OK is pressed.
    sheet->m_classPage.SetDlgItemText(IDC_NAME, "Ledger");
    QPushButton* cancel = sheet->GetButton(IDCANCEL);
    cancel->setFocus();
    // With the focus on Cancel, Return must press that button and not OK, which would write
    // "Ledger".
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_TRUE(sheet->IsEnded());
    EXPECT_EQ(sheet->GetEndCode(), IDCANCEL);
    EXPECT_EQ(c->GetName(), "Account");
    EXPECT_EQ(Hints(), 0u);
}

// --- "Superclasses" page ---------------------------------------------------------

TEST_F(ClassSheetTest, CyclesAndRepeatsAreRefusedOneByOneTheRestWritten)
{
    CClass* a = MakeClass("A");
    CClass* b = MakeClass("B");
    CClass* c = MakeClass("C");
    CClass* d = MakeClass("D");
    CClass* e = MakeClass("E");
    b->AddSuperclass(a);   // B already inherits from A
    c->AddSuperclass(e);   // A will inherit from E through C
    a->AddSuperclass(c);
    Open(a, 1);
    auto& page = sheet->m_superclassPage;
    // The left list offers every class but A itself, including C, which already is a superclass.
    EXPECT_EQ(Items(page, IDC_AVAILABLE_CLASSES), (QStringList{"B", "C", "D", "E"}));
    EXPECT_EQ(Items(page, IDC_SUPERCLASSES), (QStringList{"C"}));
    SelectLines(page, IDC_AVAILABLE_CLASSES, {"B", "D", "E"});
    ASSERT_TRUE(page.ClickDlgButton(IDC_SUPER_ADD));
    // Add merges the chosen lines in name order: C, there from the start, now stands between B and
    // D. Only the list has changed so far.
    EXPECT_EQ(Items(page, IDC_SUPERCLASSES), (QStringList{"B", "C", "D", "E"}));
    EXPECT_EQ(page.List(IDC_AVAILABLE_CLASSES).GetSelCount(), 0);
    EXPECT_FALSE(IsEnabled(page, IDC_SUPER_ADD));
    // Two of the three new lines will be refused: B would close a cycle, and E is already reached
    // by way of C. D passes without a box.
    ExpectBoxes(2);
    ASSERT_TRUE(sheet->SetActivePage(2));
    // The boxes come in list order. For the cycle the candidate is named first, for the repeat A
    // is, since in each case the first class is the one that inherits.
    EXPECT_EQ(Boxes(), (QStringList{"'B' already inherits from 'A'", "'A' already inherits from 'E'"}));
    for (const auto& box : script.MessageBoxes())
        EXPECT_EQ(box.icon, MB_ICONINFORMATION);
    // A refusal skips just its own class: C stays, D is added, B and E are left out.
    EXPECT_EQ(Superclasses(a), (Strings{"C", "D"}));
    EXPECT_EQ(Superclasses(d).size(), 0u);
    // The link is kept from both ends, so D must list A as a subclass while having no superclass
    // itself.
    EXPECT_TRUE(d->GetSubclasses().Contains(a));
    EXPECT_FALSE(CancelEnabled());
}


TEST_F(ClassSheetTest, ApplyLeavesOnlyTheWrittenSuperclassesListed)
{
    CClass* a = MakeClass("A");
    CClass* b = MakeClass("B");
    MakeClass("D");
    b->AddSuperclass(a);
    Open(a, 1);
    auto& page = sheet->m_superclassPage;
    SelectLines(page, IDC_AVAILABLE_CLASSES, {"B", "D"});
    ASSERT_TRUE(page.ClickDlgButton(IDC_SUPER_ADD));
    // One answer, for B, which inherits from A already; D is accepted silently.
    ExpectBoxes(1);
    // Unlike a page change, Apply writes while the page stays open, so its list has to be brought
    // into line with the model.
    ASSERT_TRUE(sheet->PressButton(ID_APPLY_NOW));
    EXPECT_FALSE(sheet->IsEnded());
    EXPECT_EQ(Superclasses(a), (Strings{"D"}));
    // The page is still in view: the refused B must not stay on its list.
    EXPECT_EQ(Items(page, IDC_SUPERCLASSES), (QStringList{"D"}));
    // D is still on the list, so there is something to remove.
    EXPECT_TRUE(IsEnabled(page, IDC_SUPER_REMOVE_ALL));
    EXPECT_FALSE(sheet->GetButton(ID_APPLY_NOW)->isEnabled());
}
TEST_F(ClassSheetTest, DroppingASuperclassRemovesCollaborationsOnItsContract)
{
    CClass* base = MakeClass("Base");
    CClass* server = MakeClass("Server");
    CClass* client = MakeClass("Client");
    // The contract belongs to Base. Server offers it only for as long as it inherits from Base.
    CContract* k = MakeContract(base, "Service");
    server->AddSuperclass(base);
    CResponsibility* r = MakeResponsibility("Ask", client);
    new CCollaboration(r, server, k);  // adds itself to r
    new CCollaboration(r, base, k);    // still valid afterwards
    Open(server, 1);
    auto& page = sheet->m_superclassPage;
    EXPECT_TRUE(IsEnabled(page, IDC_SUPER_REMOVE_ALL));
    // This empties the list on the page; the model keeps the superclass until OK.
    ASSERT_TRUE(page.ClickDlgButton(IDC_SUPER_REMOVE_ALL));
    EXPECT_FALSE(IsEnabled(page, IDC_SUPER_REMOVE_ALL));
    ASSERT_TRUE(sheet->PressButton(IDOK));
    EXPECT_TRUE(server->GetSuperclasses().IsEmpty());
    // Two collaborations shrink to one: Server lost the contract with its superclass, while Base
    // still owns it.
    ASSERT_EQ(r->GetCollaborations().GetCount(), 1u);
    EXPECT_EQ(r->GetCollaborations().GetAt(0)->GetServer(), base);
    // The loss is reported through the host's Message and not by a message box, so no answer is
    // queued for it.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].id, unsigned(IDS_COLLABORATION_INVALID));
    EXPECT_EQ(host.messages[0].arg1, "Base::Service");
}

// --- "Contracts" page ------------------------------------------------------------

TEST_F(ClassSheetTest, ContractsListOwnAndInheritedAndLookingWritesNothing)
{
    CClass* base = MakeClass("Base");
    CClass* c = MakeClass("Account");
    c->AddSuperclass(base);
    CContract* own = MakeContract(c, "Own");
    CContract* other = MakeContract(c, "Other");
    own->SetDescription("kept\r\nsafe");
    MakeContract(base, "Root");
    MakeResponsibility("Deposit", c, own);
    MakeResponsibility("Audit", c);
    // Building the records may have marked the document; cleared here, the flag can later be set
    // only by the sheet.
    doc.SetModifiedFlag(false);
    Open(c, 2);
    auto& page = sheet->m_contractPage;
    // An inherited contract is shown with its class in front, an own one by its bare name, and the
    // lines are sorted by that text.
    EXPECT_EQ(Items(page, IDC_PAGE_CONTRACTS), (QStringList{"Base::Root", "Other", "Own"}));
    ASSERT_TRUE(Choose(page, IDC_PAGE_CONTRACTS, QStringLiteral("Own")));
    EXPECT_EQ(page.m_pContract, own);
    // The two lists split the class's responsibilities: those in the chosen contract, and those in
    // no contract at all.
    EXPECT_EQ(Items(page, IDC_PAGE_CONTRACT_RESPS), (QStringList{"Deposit"}));
    EXPECT_EQ(Items(page, IDC_PAGE_FREE_RESPS), (QStringList{"Audit"}));
    EXPECT_EQ(page.GetDlgItemAs<QPlainTextEdit>(IDC_DESCRIPTION)->toPlainText(), QStringLiteral("kept\nsafe"));
    EXPECT_TRUE(page.GetDlgItemAs<QPlainTextEdit>(IDC_DESCRIPTION)->isReadOnly());
    // Choosing another contract and then leaving the page are the two moments at which the shown
    // data could be written back. Neither may touch the model.
    ASSERT_TRUE(Choose(page, IDC_PAGE_CONTRACTS, QStringLiteral("Other")));
    ASSERT_TRUE(sheet->SetActivePage(3));
    EXPECT_TRUE(CancelEnabled());
    EXPECT_EQ(Hints(), 0u);
    EXPECT_FALSE(doc.IsModified());
    // The page showed this text with "\n"; the stored "\r\n" proves that it was not written back.
    EXPECT_EQ(own->GetDescription(), "kept\r\nsafe");
    EXPECT_EQ(other->GetResponsibilities().GetCount(), 0u);
}

TEST_F(ClassSheetTest, ClassWithoutContractsShowsEmptyDisabledPage)
{
    Open(MakeClass("Account"), 2);
    auto& page = sheet->m_contractPage;
    for (int id : {IDC_PAGE_CONTRACTS, IDC_PAGE_CONTRACT_RESPS, IDC_PAGE_FREE_RESPS})
        EXPECT_EQ(page.GetCount(id), 0) << id;
    EXPECT_TRUE(page.GetDlgItemAs<QPlainTextEdit>(IDC_DESCRIPTION)->toPlainText().isEmpty());
    for (int id : {IDC_DELETE_CONTRACT, IDC_EDIT_CONTRACT, IDC_DESCRIPTION})
        EXPECT_FALSE(IsEnabled(page, id)) << id;
    EXPECT_TRUE(IsEnabled(page, IDC_CREATE_CONTRACT));
    // A click on a disabled button is not delivered and gives false, so no box appears and no
    // answer is needed.
    EXPECT_FALSE(page.ClickDlgButton(IDC_DELETE_CONTRACT));
}

TEST_F(ClassSheetTest, ContractDeletionIsGuardedAndConfirmed)
{
    CClass* base = MakeClass("Base");
    CClass* c = MakeClass("Account");
    c->AddSuperclass(base);
    CContract* used = MakeContract(c, "Used");
    CContract* inherited = MakeContract(base, "Root");
    // Belongs to the contract that is deleted below and shows what becomes of a contract's
    // members.
    CResponsibility* member = MakeResponsibility("Hold", base, inherited);
    CResponsibility* client = MakeResponsibility("Ask", MakeClass("Client"));
    new CCollaboration(client, c, used);  // adds itself to client
    Open(c, 2);
    auto& page = sheet->m_contractPage;

    // A contract with clients stays.
    ASSERT_TRUE(Choose(page, IDC_PAGE_CONTRACTS, QStringLiteral("Used")));
    script.AnswerMessageBox(IDOK);
    ASSERT_TRUE(page.ClickDlgButton(IDC_DELETE_CONTRACT));
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text, QStringLiteral("Contract 'Used'\nhas clients. Can't delete."));
    EXPECT_EQ(script.MessageBoxes()[0].icon, MB_ICONINFORMATION);
    EXPECT_EQ(c->GetContracts().GetCount(), 1u);

    // An inherited one goes from its own class once confirmed; No keeps it.
    ASSERT_TRUE(Choose(page, IDC_PAGE_CONTRACTS, QStringLiteral("Base::Root")));
    // The answers are used up in order, so the No is queued for the first click and the Yes only
    // before the second.
    script.AnswerMessageBox(IDNO);
    ASSERT_TRUE(page.ClickDlgButton(IDC_DELETE_CONTRACT));
    EXPECT_EQ(base->GetContracts().GetCount(), 1u);
    // Neither the refused nor the declined deletion wrote anything, so Cancel is still available.
    EXPECT_TRUE(CancelEnabled());
    script.AnswerMessageBox(IDYES);
    ASSERT_TRUE(page.ClickDlgButton(IDC_DELETE_CONTRACT));
    // The question names the contract without its class, although the list shows it as
    // "Base::Root".
    EXPECT_EQ(script.MessageBoxes().back().text, QStringLiteral("Delete contract\n'Root'?"));
    EXPECT_EQ(script.MessageBoxes().back().type, MB_YESNO);
    EXPECT_TRUE(base->GetContracts().IsEmpty());
    // Of two contracts in the document, Used remains. The responsibility that was in Root survives
    // and merely loses its contract.
    EXPECT_EQ(doc.GetContracts().GetCount(), 1u);
    EXPECT_EQ(member->GetContract(), nullptr);
    EXPECT_EQ(Items(page, IDC_PAGE_CONTRACTS), (QStringList{"Used"}));
    // The selection moves to the contract that is left, so m_pContract does not keep pointing at
    // the deleted one.
    EXPECT_EQ(page.m_pContract, used);
    EXPECT_FALSE(CancelEnabled());
    EXPECT_GE(Hints(), 1u);
}

TEST_F(ClassSheetTest, CreatedContractIsShownAndClosesCancel)
{
    CClass* c = MakeClass("Account");
    Open(c, 2);
    auto& page = sheet->m_contractPage;
    // A contract dialog cancelled makes nothing and leaves Cancel alone.
    script.HandleDialog([](CDialog& d) { d.SendCommand(IDCANCEL); });
    ASSERT_TRUE(page.ClickDlgButton(IDC_CREATE_CONTRACT));
    EXPECT_TRUE(CancelEnabled());
    // Each nested dialog uses up one handler, so the second click needs its own, queued before the
    // click because the dialog runs inside it.
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, QStringLiteral("Banking"));
        d.SendCommand(IDOK);
    });
    ASSERT_TRUE(page.ClickDlgButton(IDC_CREATE_CONTRACT));
    EXPECT_EQ(Items(page, IDC_PAGE_CONTRACTS), (QStringList{"Banking"}));
    ASSERT_EQ(c->GetContracts().GetCount(), 1u);
    // The page selects the new contract at once, which is also what enables Edit.
    EXPECT_EQ(page.m_pContract, c->GetContracts().GetAt(0));
    EXPECT_TRUE(IsEnabled(page, IDC_EDIT_CONTRACT));
    EXPECT_FALSE(CancelEnabled());
}

// --- "Responsibilities" page -----------------------------------------------------

TEST_F(ClassSheetTest, ResponsibilityMovedOutOnOkLosesClassAndContract)
{
    CClass* c = MakeClass("Account");
    CContract* k = MakeContract(c, "Banking");
    CResponsibility* deposit = MakeResponsibility("Deposit", c, k);
    CResponsibility* keep = MakeResponsibility("Keep", c);
    // Having no class puts it on the unowned list. "Elsewhere" has a class other than Account and
    // so appears on neither list.
    CResponsibility* loose = MakeResponsibility("Loose");
    MakeResponsibility("Elsewhere", MakeClass("Other"));
    Open(c, 3);
    auto& page = sheet->m_respPage;
    EXPECT_EQ(Items(page, IDC_CLASS_RESPS), (QStringList{"Deposit", "Keep"}));
    EXPECT_EQ(Items(page, IDC_UNOWNED_RESPS), (QStringList{"Loose"}));
    // Lines are listed but none is selected, so there is nothing for these buttons to act on.
    for (int id : {IDC_RESP_ADD, IDC_RESP_REMOVE, IDC_EDIT_RESPONSIBILITY})
        EXPECT_FALSE(IsEnabled(page, id)) << id;

    SelectLines(page, IDC_CLASS_RESPS, {"Deposit"});
    EXPECT_TRUE(IsEnabled(page, IDC_EDIT_RESPONSIBILITY));
    ASSERT_TRUE(page.ClickDlgButton(IDC_RESP_REMOVE));
    SelectLines(page, IDC_UNOWNED_RESPS, {"Loose"});
    ASSERT_TRUE(page.ClickDlgButton(IDC_RESP_ADD));
    EXPECT_EQ(Items(page, IDC_CLASS_RESPS), (QStringList{"Keep", "Loose"}));
    // Still Deposit and Keep: Add and Remove move lines between the two lists, and OK writes the
    // result.
    EXPECT_EQ(c->GetResponsibilities().GetCount(), 2u);  // nothing written yet
    ASSERT_TRUE(sheet->PressButton(IDOK));
    EXPECT_EQ(deposit->GetClass(), nullptr);
    // The contract is one of Account's, so a responsibility that leaves the class has to leave the
    // contract too, on both ends of the link.
    EXPECT_EQ(deposit->GetContract(), nullptr);
    EXPECT_TRUE(k->GetResponsibilities().IsEmpty());
    EXPECT_EQ(keep->GetClass(), c);
    EXPECT_EQ(loose->GetClass(), c);
    EXPECT_EQ(Hints(), 1u);
}

TEST_F(ClassSheetTest, EditingAResponsibilityDropsUnwrittenMoves)
{
    CClass* c = MakeClass("Account");
    MakeResponsibility("Deposit", c);
    MakeResponsibility("Loose");
    Open(c, 3);
    auto& page = sheet->m_respPage;
    SelectLines(page, IDC_UNOWNED_RESPS, {"Loose"});
    // Puts Loose on the class's list without writing it, which is the state the editor call below
    // throws away.
    ASSERT_TRUE(page.ClickDlgButton(IDC_RESP_ADD));
    SelectLines(page, IDC_CLASS_RESPS, {"Deposit"});
    QString caption;
    script.HandleSheet([&](CPropertySheet& s) {
        caption = s.windowTitle();
        s.PressButton(IDCANCEL);
    });
    ASSERT_TRUE(page.ClickDlgButton(IDC_EDIT_RESPONSIBILITY));
    EXPECT_EQ(caption, QStringLiteral("Responsibility"));
    // After the editor both lists are read from the model again, where Loose has no class yet.
    EXPECT_EQ(Items(page, IDC_CLASS_RESPS), (QStringList{"Deposit"}));
    EXPECT_EQ(Items(page, IDC_UNOWNED_RESPS), (QStringList{"Loose"}));
    EXPECT_FALSE(IsEnabled(page, IDC_EDIT_RESPONSIBILITY));
    // Cancelling the inner sheet makes no difference: having opened it is enough to turn Cancel
    // off.
    EXPECT_FALSE(CancelEnabled());
    ASSERT_TRUE(sheet->PressButton(IDOK));
    // OK writes the lists as refilled, so the count stays at Deposit alone.
    EXPECT_EQ(c->GetResponsibilities().GetCount(), 1u);
}

TEST_F(ClassSheetTest, CancelAfterAWritingPageIsClose)
{
    CClass* c = MakeClass("Account");
    MakeResponsibility("Loose");
    Open(c, 3);
    auto& page = sheet->m_respPage;
    SelectLines(page, IDC_UNOWNED_RESPS, {"Loose"});
    ASSERT_TRUE(page.ClickDlgButton(IDC_RESP_ADD));
    ASSERT_TRUE(sheet->SetActivePage(0));   // written when left
    EXPECT_EQ(c->GetResponsibilities().GetCount(), 1u);
    // Cancel is disabled by now, so the press is not delivered.
    EXPECT_FALSE(sheet->PressButton(IDCANCEL));
    sheet->reject();                        // Escape does what Cancel does: nothing
    EXPECT_FALSE(sheet->IsEnded());
    // Close is the OK button under another text, hence the end code IDOK below.
    ASSERT_TRUE(sheet->PressButton(IDOK));  // Close
    EXPECT_TRUE(sheet->IsEnded());
    EXPECT_EQ(sheet->GetEndCode(), IDOK);
    EXPECT_EQ(c->GetResponsibilities().GetCount(), 1u);
}

TEST_F(ClassSheetTest, EntryPointRunsTheSheetOnTheGivenPage)
{
    CClass* c = MakeClass("Account");
    int shown = -1;
    QString tab;
    // The call below is modal, so the handler has to be queued first. It copies what it sees into
    // locals, to be checked after the sheet has ended.
    script.HandleSheet([&](CPropertySheet& s) {
        shown = s.GetActiveIndex();
        tab = s.TabWidget()->tabText(shown);
        s.PressButton(IDCANCEL);
    });
    EXPECT_EQ(DoClassSheet(doc, nullptr, c, 2), IDCANCEL);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(tab, QStringLiteral("Contracts"));
    EXPECT_EQ(script.DialogCaptions(), (QStringList{"Class"}));
    // Without a class the answer is IDCANCEL. No handler is queued for this call, so no sheet is
    // expected to run.
    EXPECT_EQ(DoClassSheet(doc, nullptr, nullptr, 0), IDCANCEL);
}

}  // namespace
