// The Protocol, Parameter, Attribute and Protocol Collaborations dialogs.
#include <QListWidget>
#include <QPushButton>

#include "dialog_fixture.h"
#include "dialogs/attribute_dialog.h"
#include "dialogs/parameter_dialog.h"
#include "dialogs/protocol_collaborations_dialog.h"
#include "dialogs/protocol_dialog.h"
#include "dialogs/record_dialogs.h"

namespace {
// Position in the builtin type combo and also the type number given to CParameter. In both, 2
// means Integer.
constexpr int kInteger = 2;
constexpr int kListOf = 1;
}  // namespace

// Starts with a responsibility and no class, so a test adds just the classes it needs. Most tests
// here drive the dialog directly: set its public members, call Create(), then act on the controls
// by id.
class AttributeDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        owner = MakeResponsibility("Keep balance");
    }
    CResponsibility* owner = nullptr;
};

TEST_F(AttributeDialogTest, WithoutClassesOnlyBuiltinTypes)
{
    CAttributeDialog dlg(doc, nullptr);
    // Set before Create(), which fills the controls from it; the name checked below comes from
    // this responsibility.
    dlg.m_pResponsibility = owner;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RESPONSIBILITY_NAME), "Keep balance");
    EXPECT_EQ(Items(dlg, IDC_COLLECTION), QStringList({"<none>", "List of", "Array of", "Set of"}));
    EXPECT_EQ(dlg.GetCount(IDC_BUILTIN_TYPE), 9);
    EXPECT_EQ(Selected(dlg, IDC_BUILTIN_TYPE), "any");
    EXPECT_EQ(Selected(dlg, IDC_COLLECTION), "<none>");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_BUILTIN), 1);
    // With no class in the design there is nothing to choose, so the class radio is disabled.
    EXPECT_FALSE(IsEnabled(dlg, IDC_RADIO_CLASS));

    dlg.SetDlgItemText(IDC_NAME, "count");
    ASSERT_TRUE(dlg.ChooseDlgItem(IDC_COLLECTION, kListOf));
    ASSERT_TRUE(dlg.ChooseDlgItem(IDC_BUILTIN_TYPE, kInteger));
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    ASSERT_EQ(owner->GetAttributes().GetCount(), 1u);
    CAttribute* a = owner->GetAttributes().GetHead();
    // The text is built from collection, type and name, in that order.
    EXPECT_EQ(a->DisplayText(), "List of Integer count");
    EXPECT_TRUE(a->IsBuiltin());
    EXPECT_EQ(a->GetResponsibility(), owner);
    EXPECT_EQ(Hints(), 0u);
}

TEST_F(AttributeDialogTest, ClassComboShowsFirstClassAndRadiosFollowCombos)
{
    CClass* account = MakeClass("Account");
    CClass* bank = MakeClass("Bank");
    CAttributeDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(IsEnabled(dlg, IDC_RADIO_CLASS));
    EXPECT_EQ(Selected(dlg, IDC_TYPE_CLASS), "Account");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_BUILTIN), 1);

    // Choosing in either combo also checks that combo's radio, and the radio decides which of the
    // two types is stored.
    ASSERT_TRUE(Choose(dlg, IDC_TYPE_CLASS, "Bank"));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_CLASS), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_BUILTIN), 0);
    ASSERT_TRUE(dlg.ChooseDlgItem(IDC_BUILTIN_TYPE, kInteger));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_BUILTIN), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_CLASS), 0);

    // Builtin chosen: the class shown is not stored and gains no use.
    dlg.SetDlgItemText(IDC_NAME, "n");
    // Bank is still shown in the class combo at this point, but the builtin radio is checked, so
    // Integer is what gets stored.
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    CAttribute* first = owner->GetAttributes().GetTail();
    EXPECT_EQ(first->GetClass(), nullptr);
    EXPECT_EQ(bank->UseCount(), 0);
    // "Another" clears name and class, keeps the type choice.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
    EXPECT_EQ(Selected(dlg, IDC_TYPE_CLASS), "Account");
    EXPECT_EQ(Selected(dlg, IDC_BUILTIN_TYPE), "Integer");

    ASSERT_TRUE(Choose(dlg, IDC_TYPE_CLASS, "Bank"));
    dlg.SetDlgItemText(IDC_NAME, "n");  // names need not be unique
    dlg.SetDlgItemText(IDC_DESCRIPTION, "the bank");
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    // "Another" has already stored each attribute, so Cancel only closes the dialog and both
    // remain.
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));
    ASSERT_EQ(owner->GetAttributes().GetCount(), 2u);
    CAttribute* second = owner->GetAttributes().GetTail();
    EXPECT_EQ(second->GetClass(), bank);
    EXPECT_FALSE(second->IsBuiltin());
    EXPECT_EQ(second->GetDescription(), "the bank");
    // A use is counted when a class is stored as a type, not when it is merely shown; Account was
    // only shown and stays at 0.
    EXPECT_EQ(bank->UseCount(), 1);
    EXPECT_EQ(account->UseCount(), 0);
}

TEST_F(AttributeDialogTest, RefusesEmptyNameAndClassTypeWithoutClass)
{
    CAttributeDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    ASSERT_TRUE(dlg.Create());
    ExpectBoxes(2);
    // The empty name is refused first. With a name given, the second attempt gets as far as the
    // type check.
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    // No class exists, but a class type could still be asked for.
    dlg.SetDlgItemText(IDC_NAME, "x");
    // The class radio is disabled and cannot be clicked, so its state is set directly to reach the
    // missing class check.
    dlg.CheckRadioButton(IDC_RADIO_BUILTIN, IDC_RADIO_CLASS, IDC_RADIO_CLASS);
    ASSERT_TRUE(dlg.SendCommand(IDC_ANOTHER));
    EXPECT_EQ(Boxes(), QStringList({"Invalid name", "A class must be selected"}));
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_TRUE(owner->GetAttributes().IsEmpty());
}

TEST_F(AttributeDialogTest, EditModeSetsTypeAndMovesUse)
{
    CClass* account = MakeClass("Account");
    CClass* bank = MakeClass("Bank");
    // The arguments after the owner are the builtin flag, the class, the builtin type and the
    // collection. As a class type it counts one use of Account.
    auto* a = new CAttribute(owner, false, account, 0, 0, "owner", "");
    // Runs while DoAttributeDialog has the dialog open. An ASSERT that fails in here leaves only
    // this lambda, not the whole test.
    script.HandleDialog([](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_ANOTHER)->isHidden());
        EXPECT_EQ(d.GetDlgItemText(IDC_NAME), "owner");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_RADIO_CLASS), 1);
        EXPECT_EQ(d.GetDlgItemText(IDC_TYPE_CLASS), "Account");
        // A start index of -1 makes the search begin at the first item.
        ASSERT_TRUE(d.ChooseDlgItem(IDC_TYPE_CLASS, d.FindStringExact(IDC_TYPE_CLASS, -1, "Bank")));
        // Item 3 is "Set of".
        ASSERT_TRUE(d.ChooseDlgItem(IDC_COLLECTION, 3));
        d.SetDlgItemText(IDC_NAME, "banks");
        d.ClickDlgButton(IDOK);
    });
    EXPECT_EQ(DoAttributeDialog(doc, nullptr, owner, a), IDOK);
    // The attribute is changed in place: the same object shows the new type and name, and the
    // owner still has one attribute.
    EXPECT_EQ(a->DisplayText(), "Set of Bank banks");
    // Replacing the class releases the old one and counts the new one, so the single use moves
    // from Account to Bank.
    EXPECT_EQ(account->UseCount(), 0);
    EXPECT_EQ(bank->UseCount(), 1);
    EXPECT_EQ(owner->GetAttributes().GetCount(), 1u);
}

// Shared by the parameter, protocol and protocol collaborations tests through type aliases, which
// give each group its own suite name. Account begins with two uses, one from each responsibility,
// and the use counts in the tests build on that.
class ProtocolTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        account = MakeClass("Account");
        owner = MakeResponsibility("Open accounts", account);
        other = MakeResponsibility("Close accounts", account);
    }
    // A protocol open(Integer, Account, Boolean) for the reorder cases.
    CProtocol* MakeProtocol()
    {
        auto* p = new CProtocol(owner, "open", "");
        // The arguments are the builtin flag, the class, the builtin type and the collection.
        // Builtin type 1, used for the third parameter, is Boolean.
        p->AddParameter(new CParameter(true, nullptr, kInteger, 0));
        // Adds a use of Account, bringing it to three.
        p->AddParameter(new CParameter(false, account, 0, 0));
        p->AddParameter(new CParameter(true, nullptr, 1, 0));
        return p;
    }
    CClass* account = nullptr;
    CResponsibility* owner = nullptr;
    CResponsibility* other = nullptr;
};

using ParameterDialogTest = ProtocolTest;

TEST_F(ParameterDialogTest, AnotherAppendsAndShowsSignature)
{
    auto* p = new CProtocol(owner, "open", "");
    CParameterDialog dlg(doc, nullptr);
    dlg.m_pProtocol = p;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PROTOCOL_TEXT), "open()");
    ASSERT_TRUE(dlg.ChooseDlgItem(IDC_BUILTIN_TYPE, kInteger));
    // Appends to the protocol at once and keeps the dialog open, so the signature shown already
    // includes the new parameter.
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PROTOCOL_TEXT), "open(Integer)");
    ASSERT_TRUE(Choose(dlg, IDC_TYPE_CLASS, "Account"));
    ASSERT_TRUE(dlg.ChooseDlgItem(IDC_COLLECTION, kListOf));
    // OK appends the parameter set up since the last "Another", so the protocol ends with two.
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    EXPECT_EQ(p->SignatureText(), "open(Integer, List of Account)");
    EXPECT_EQ(account->UseCount(), 3);  // two responsibilities and the parameter
}

TEST_F(ParameterDialogTest, EditWithoutChangeEndsWithCancel)
{
    CProtocol* p = MakeProtocol();
    CParameter* t = p->GetParameters().GetAt(1);
    // Three here: two responsibilities and the Account parameter.
    int uses = account->UseCount();
    // The unchanged round has to come first, as the second one stores "Array of" in the same
    // parameter.
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        // Created inside the loop so that each round's dialog, and the working copy it holds, is
        // gone before the next one counts uses.
        CParameterDialog dlg(doc, nullptr);
        dlg.m_pProtocol = p;
        dlg.m_pParameter = t;
        ASSERT_TRUE(dlg.Create());
        EXPECT_FALSE(IsShown(dlg, IDC_ANOTHER));
        EXPECT_EQ(account->UseCount(), uses + 1);  // the working copy
        if (change) {
            ASSERT_TRUE(dlg.ChooseDlgItem(IDC_COLLECTION, 2));
        }
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
        // OK without a change reports IDCANCEL, which lets the caller tell that nothing was
        // written. The Protocol dialog depends on this to keep its own Cancel enabled.
        EXPECT_EQ(dlg.GetEndCode(), change ? IDOK : IDCANCEL);
    }
    EXPECT_EQ(t->TypeText(), "Array of Account");
    EXPECT_EQ(account->UseCount(), uses);  // working copies gone with their dialogs
}

TEST_F(ParameterDialogTest, CreateClassEnablesClassType)
{
    // A document of its own, because the fixture's already has the class Account. It is declared
    // before the dialog that refers to it and so is destroyed after it.
    CTavDoc empty;
    empty.OnNewDocument();
    auto* r = new CResponsibility;
    r->SetName("r");
    r->SetDocument(&empty);
    empty.AddResponsibility(r);
    auto* p = new CProtocol(r, "go", "");
    // Answers the class dialog opened by "Create Class...", and so must be registered before that
    // button is clicked.
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Only");
        d.ClickDlgButton(IDOK);
    });
    CParameterDialog dlg(empty, nullptr);
    dlg.m_pProtocol = p;
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(IsEnabled(dlg, IDC_RADIO_CLASS));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_CREATE_CLASS));
    EXPECT_TRUE(IsEnabled(dlg, IDC_RADIO_CLASS));
    // The new class is selected right away, with no need to reopen the dialog.
    EXPECT_EQ(Selected(dlg, IDC_TYPE_CLASS), "Only");
}

using ProtocolDialogTest = ProtocolTest;

TEST_F(ProtocolDialogTest, AddNeedsNameThenWritesAtOnceAndDisablesCancel)
{
    CProtocolDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    ASSERT_TRUE(dlg.Create());
    // The responsibility handed in is preselected in the combo.
    EXPECT_EQ(Selected(dlg, IDC_PROTOCOL_RESPONSIBILITY), "Open accounts");
    EXPECT_FALSE(IsEnabled(dlg, IDC_RETURN_DELETE));
    // The read-only return edit looks like the dialog face.
    EXPECT_EQ(dlg.GetDlgItem(IDC_RETURN_TEXT)->palette().color(QPalette::Base), dlg.FaceColor());
    for (int id : {IDC_PARAMETER_DELETE, IDC_PARAMETER_EDIT, IDC_PARAMETER_UP, IDC_PARAMETER_DOWN})
        EXPECT_FALSE(IsEnabled(dlg, id)) << id;

    // With an empty name no protocol and no parameter dialog.
    ExpectBoxes(1);
    // A parameter needs a protocol to belong to and a protocol needs a name, so the name is
    // checked before anything is created or opened.
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_PARAMETER_ADD));
    EXPECT_EQ(Boxes(), QStringList({"Invalid name"}));
    EXPECT_TRUE(script.DialogCaptions().isEmpty());
    EXPECT_TRUE(owner->GetProtocols().IsEmpty());
    EXPECT_TRUE(IsEnabled(dlg, IDCANCEL));

    dlg.SetDlgItemText(IDC_NAME, "open");
    script.HandleDialog([](CDialog& d) {
        // The nested dialog already shows "open()": the protocol was created before it opened.
        EXPECT_EQ(d.GetDlgItemText(IDC_PROTOCOL_TEXT), "open()");
        ASSERT_TRUE(d.ChooseDlgItem(IDC_BUILTIN_TYPE, kInteger));
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_PARAMETER_ADD));
    ASSERT_EQ(owner->GetProtocols().GetCount(), 1u);
    CProtocol* p = owner->GetProtocols().GetHead();
    EXPECT_EQ(p->SignatureText(), "open(Integer)");
    EXPECT_EQ(Items(dlg, IDC_PARAMETER_LIST), QStringList({"Integer"}));
    // The protocol is now in the design, so Cancel could no longer undo it and is disabled.
    EXPECT_FALSE(IsEnabled(dlg, IDCANCEL));
    // Escape cannot cancel what is written; OK ends the dialog.
    ASSERT_TRUE(dlg.SendCommand(IDCANCEL));
    EXPECT_FALSE(dlg.IsEnded());
    // The description is written only on OK, to the protocol that already exists; the count below
    // shows that no second one is made.
    dlg.SetDlgItemText(IDC_DESCRIPTION, "opens one");
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    EXPECT_EQ(p->GetDescription(), "opens one");
    EXPECT_EQ(owner->GetProtocols().GetCount(), 1u);
    EXPECT_EQ(Hints(), 0u);
}

TEST_F(ProtocolDialogTest, ParameterOrderMovesAndDelete)
{
    CProtocol* p = MakeProtocol();
    CProtocolDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    dlg.m_pProtocol = p;
    ASSERT_TRUE(dlg.Create());
    // Editing an existing protocol offers no "Another", and OK becomes the default button.
    EXPECT_FALSE(IsShown(dlg, IDC_ANOTHER));
    EXPECT_EQ(dlg.GetDefaultButton()->property("tavId").toInt(), IDOK);
    EXPECT_EQ(Items(dlg, IDC_PARAMETER_LIST), QStringList({"Integer", "Account", "Boolean"}));

    // The steps work on one protocol in turn, so each signature starts from the one before. In the
    // third, Integer moves from 0 to 1, giving Account, Integer, Boolean; in the fourth, Boolean
    // moves from 2 to 1, giving Account, Boolean, Integer. The selection follows the moved
    // parameter.
    struct Step {
        int select;
        int button;
        const char* signature;
        int selectedAfter;
    } steps[] = {
        {0, IDC_PARAMETER_UP, "open(Integer, Account, Boolean)", 0},    // first: nothing
        {2, IDC_PARAMETER_DOWN, "open(Integer, Account, Boolean)", 2},  // last: nothing
        {0, IDC_PARAMETER_DOWN, "open(Account, Integer, Boolean)", 1},
        {2, IDC_PARAMETER_UP, "open(Account, Boolean, Integer)", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.signature);
        ASSERT_TRUE(dlg.ChooseDlgItem(IDC_PARAMETER_LIST, s.select));
        // Up and Down stay enabled at the ends of the list, where a click simply does nothing.
        ASSERT_TRUE(IsEnabled(dlg, s.button));
        ASSERT_TRUE(dlg.ClickDlgButton(s.button));
        EXPECT_EQ(p->SignatureText(), s.signature);
        EXPECT_EQ(dlg.GetCurSel(IDC_PARAMETER_LIST), s.selectedAfter);
        // The list is compared with the stored parameters after each step, so the two cannot drift
        // apart unnoticed.
        QStringList shown = Items(dlg, IDC_PARAMETER_LIST);
        QStringList stored;
        for (CParameter* t : p->GetParameters())
            stored << FromAnsi(t->TypeText());
        EXPECT_EQ(shown, stored);
    }
    EXPECT_FALSE(IsEnabled(dlg, IDCANCEL));

    int uses = account->UseCount();
    // After the moves, index 0 is Account, so deleting it must release one use of the class.
    ASSERT_TRUE(dlg.ChooseDlgItem(IDC_PARAMETER_LIST, 0));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_PARAMETER_DELETE));
    EXPECT_EQ(p->SignatureText(), "open(Boolean, Integer)");
    EXPECT_EQ(account->UseCount(), uses - 1);
    // The deletion leaves no parameter selected, so there is nothing for the button to act on.
    EXPECT_FALSE(IsEnabled(dlg, IDC_PARAMETER_DELETE));
}

TEST_F(ProtocolDialogTest, ReturnTypeAnyStaysAfterCancelledEditAndDeleteRemovesIt)
{
    CProtocolDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_NAME, "open");
    // Cancels only the nested dialog. The return type "any" was created before it opened, and
    // stays.
    script.HandleDialog([](CDialog& d) { d.ClickDlgButton(IDCANCEL); });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_RETURN_EDIT));
    CProtocol* p = owner->GetProtocols().GetHead();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetReturnType(), nullptr);
    EXPECT_EQ(p->SignatureText(), "open() returns any");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RETURN_TEXT), "any");
    EXPECT_TRUE(IsEnabled(dlg, IDC_RETURN_DELETE));

    // The second edit changes the existing return type. Choosing a class is enough; the class
    // radio need not be clicked.
    script.HandleDialog([](CDialog& d) {
        ASSERT_TRUE(d.ChooseDlgItem(IDC_TYPE_CLASS, d.FindStringExact(IDC_TYPE_CLASS, -1, "Account")));
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_RETURN_EDIT));
    EXPECT_EQ(p->SignatureText(), "open() returns Account");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RETURN_TEXT), "Account");

    int uses = account->UseCount();
    // Unlike a return type of "any", no return type at all leaves the signature without "returns".
    // The use of Account goes with it.
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_RETURN_DELETE));
    EXPECT_EQ(p->GetReturnType(), nullptr);
    EXPECT_EQ(p->SignatureText(), "open()");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RETURN_TEXT), "");
    EXPECT_FALSE(IsEnabled(dlg, IDC_RETURN_DELETE));
    EXPECT_EQ(account->UseCount(), uses - 1);
}

TEST_F(ProtocolDialogTest, UnchangedParameterEditKeepsCancel)
{
    CProtocol* p = MakeProtocol();
    CProtocolDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    dlg.m_pProtocol = p;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(dlg.ChooseDlgItem(IDC_PARAMETER_LIST, 1));
    // OK with nothing changed, which the parameter dialog reports as IDCANCEL.
    script.HandleDialog([](CDialog& d) { d.ClickDlgButton(IDOK); });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_PARAMETER_EDIT));
    // Nothing was written, so the outer dialog can still be cancelled.
    EXPECT_TRUE(IsEnabled(dlg, IDCANCEL));
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));
    EXPECT_EQ(dlg.GetEndCode(), IDCANCEL);
}

TEST_F(ProtocolDialogTest, ResponsibilityChangeMovesProtocolAndPurges)
{
    CProtocol* p = MakeProtocol();
    // Belongs to the responsibility "Open accounts", which matters once the protocol moves to
    // another one.
    auto* c = new CCollaboration(owner, account, nullptr);
    p->AddCollaboration(c);
    CProtocolDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    dlg.m_pProtocol = p;
    ASSERT_TRUE(dlg.Create());
    // The move is written as soon as the choice is made. A protocol's collaborations must belong
    // to its responsibility, so the one from "Open accounts" is dropped.
    ASSERT_TRUE(Choose(dlg, IDC_PROTOCOL_RESPONSIBILITY, "Close accounts"));
    EXPECT_EQ(p->GetResponsibility(), other);
    EXPECT_TRUE(other->GetProtocols().Contains(p));
    EXPECT_FALSE(owner->GetProtocols().Contains(p));
    EXPECT_TRUE(p->GetCollaborations().IsEmpty());
    EXPECT_FALSE(IsEnabled(dlg, IDCANCEL));
}

TEST_F(ProtocolDialogTest, AnotherStartsOverForSameResponsibility)
{
    CProtocolDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    ASSERT_TRUE(dlg.Create());
    ExpectBoxes(2);
    // OK and "Another" both check the name, and neither closes the dialog when it is empty.
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_EQ(Boxes(), QStringList({"Invalid name", "Invalid name"}));

    dlg.SetDlgItemText(IDC_NAME, "open");
    script.HandleDialog([](CDialog& d) { d.ClickDlgButton(IDOK); });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_RETURN_EDIT));
    // For a new parameter, OK without a choice counts as "any" and is appended; only when editing
    // does an unchanged OK act as Cancel.
    script.HandleDialog([](CDialog& d) { d.ClickDlgButton(IDOK); });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_PARAMETER_ADD));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    // The dialog now stands for a new protocol that is not yet written, so Cancel is enabled
    // again.
    EXPECT_TRUE(IsEnabled(dlg, IDCANCEL));
    EXPECT_FALSE(IsEnabled(dlg, IDC_RETURN_DELETE));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RETURN_TEXT), "");
    EXPECT_EQ(dlg.GetCount(IDC_PARAMETER_LIST), 0);

    dlg.SetDlgItemText(IDC_NAME, "open");  // names need not be unique
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    // Closes the empty third round; the two protocols written by "Another" remain.
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));
    ASSERT_EQ(owner->GetProtocols().GetCount(), 2u);
    EXPECT_EQ(owner->GetProtocols().GetAt(0)->SignatureText(), "open(any) returns any");
    EXPECT_EQ(owner->GetProtocols().GetAt(1)->SignatureText(), "open()");
}

using ProtocolCollaborationsTest = ProtocolTest;

TEST_F(ProtocolCollaborationsTest, PurgesShowsStoredChoiceAndReplacesOnOk)
{
    CClass* bank = MakeClass("Bank");
    CContract* lend = MakeContract(bank, "lend");
    auto* p = new CProtocol(owner, "open", "");
    // The constructor also enters the collaboration in the responsibility's list, so the order of
    // these three lines is the order in which the dialog shows them.
    auto* toBank = new CCollaboration(owner, bank, lend);
    auto* toAccount = new CCollaboration(owner, account, nullptr);
    auto* gone = new CCollaboration(owner, bank, nullptr);
    p->AddCollaboration(gone);
    p->AddCollaboration(toAccount);
    // The protocol still holds its pointer after the delete. Purging it can only compare addresses
    // with the responsibility's list, since reading through the pointer would be undefined.
    owner->RemoveCollaboration(gone);
    delete gone;

    CProtocolCollaborationsDialog dlg(doc, nullptr);
    dlg.m_pProtocol = p;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RESPONSIBILITY_NAME), "Open accounts");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_PROTOCOL_TEXT), "open()");
    // The collaboration no longer of the responsibility is dropped at once.
    EXPECT_EQ(p->GetCollaborations().Items(), std::vector<CCollaboration*>({toAccount}));
    // The choices are all collaborations of the responsibility, shown as server and contract, or
    // as the server alone when there is no contract. Only the one stored in the protocol, at index
    // 1, is selected.
    EXPECT_EQ(Items(dlg, IDC_COLLABORATION_CHOICES), QStringList({"Bank::lend", "Account"}));
    CListControl list = dlg.List(IDC_COLLABORATION_CHOICES);
    EXPECT_EQ(list.GetSelItems(), std::vector<int>({1}));

    // Adds to the selection, so both items are chosen when OK is clicked.
    list.SetSel(0, true);
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    // OK replaces the stored collaborations in list order: toBank comes first although it was
    // selected last.
    EXPECT_EQ(p->GetCollaborations().Items(), std::vector<CCollaboration*>({toBank, toAccount}));
}

TEST_F(ProtocolCollaborationsTest, CreateCollaborationRefillsFromStoredChoice)
{
    auto* p = new CProtocol(owner, "open", "");
    // The result is not kept, because the constructor attaches the collaboration to its
    // responsibility.
    new CCollaboration(owner, account, nullptr);
    CProtocolCollaborationsDialog dlg(doc, nullptr);
    dlg.m_pProtocol = p;
    ASSERT_TRUE(dlg.Create());
    dlg.List(IDC_COLLABORATION_CHOICES).SetSel(0, true);  // not confirmed yet
    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Collaboration");
        EXPECT_EQ(d.GetDlgItemText(IDC_RESPONSIBILITY_NAME), "Open accounts");
        ASSERT_TRUE(d.ChooseDlgItem(IDC_SERVER_LIST, 0));
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_CREATE_COLLABORATION));
    // The existing collaboration and the one just created.
    EXPECT_EQ(dlg.GetCount(IDC_COLLABORATION_CHOICES), 2);
    // The refill selects what the protocol has stored, which is nothing, so the unconfirmed
    // selection is lost.
    EXPECT_EQ(dlg.List(IDC_COLLABORATION_CHOICES).GetSelCount(), 0);
    EXPECT_EQ(Hints(), 1u);
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));
    // Cancel leaves the protocol's choice untouched, though the new collaboration was already
    // announced with a hint.
    EXPECT_TRUE(p->GetCollaborations().IsEmpty());
}

TEST_F(ProtocolDialogTest, CollaborationsButtonEnsuresProtocolAndDisablesCancelOnOk)
{
    new CCollaboration(owner, account, nullptr);
    CProtocolDialog dlg(doc, nullptr);
    dlg.m_pResponsibility = owner;
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_NAME, "open");
    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Protocol Collaborations");
        d.List(IDC_COLLABORATION_CHOICES).SetSel(0, true);
        d.ClickDlgButton(IDOK);
    });
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_PROTOCOL_COLLABORATIONS));
    // The button created the protocol first, since the nested dialog needs one to work on.
    ASSERT_EQ(owner->GetProtocols().GetCount(), 1u);
    EXPECT_EQ(owner->GetProtocols().GetHead()->GetCollaborations().GetCount(), 1u);
    // The nested OK wrote to the design, so this dialog can no longer be cancelled.
    EXPECT_FALSE(IsEnabled(dlg, IDCANCEL));
}

// Tab order is the layout table's: OK and Cancel lead in the Protocol
// Collaborations dialog, which opens on OK; "Create Class..." comes before
// the protocol text in the Parameter dialog.
TEST_F(ProtocolTest, TabOrderFollowsTheLayoutTables)
{
    // Lists control ids in tab order. Qt's focus chain is a ring, so the walk starts at the dialog
    // and stops on coming back to it. Widgets without tab focus, in another window or without a
    // "tavId" property, such as the inner parts of a control, are skipped.
    auto tabOrder = [](CDialog& dlg) {
        std::vector<int> ids;
        QWidget* w = &dlg;
        while ((w = w->nextInFocusChain()) != &dlg)
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &dlg && w->property("tavId").isValid())
                ids.push_back(w->property("tavId").toInt());
        return ids;
    };
    auto* p = new CProtocol(owner, "open", "");
    {
        CProtocolCollaborationsDialog dlg(doc, nullptr);
        dlg.m_pProtocol = p;
        ASSERT_TRUE(dlg.Create());
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(tabOrder(dlg), (std::vector<int>{IDOK, IDCANCEL, IDC_COLLABORATION_CHOICES, IDC_CREATE_COLLABORATION}));
        // focusWidget() gives the control holding the focus within the dialog, even if its window
        // is not the active one.
        EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDOK));
    }
    {
        CParameterDialog dlg(doc, nullptr);
        dlg.m_pProtocol = p;
        ASSERT_TRUE(dlg.Create());
        // IDC_RADIO_CLASS is not among the expected stops; the type radios are reached through
        // IDC_RADIO_BUILTIN alone.
        EXPECT_EQ(tabOrder(dlg), (std::vector<int>{IDC_COLLECTION, IDC_RADIO_BUILTIN, IDC_BUILTIN_TYPE, IDC_TYPE_CLASS,
                                                   IDC_CREATE_CLASS, IDC_PROTOCOL_TEXT, IDOK, IDCANCEL, IDC_ANOTHER}));
    }
}
