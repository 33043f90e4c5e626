// The Class, Subsystem and Hierarchy Graph dialogs, driven by control id.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "dialog_fixture.h"
#include "dialogs/class_dialog.h"
#include "dialogs/hierarchy_graph_dialog.h"
#include "dialogs/record_dialogs.h"
#include "dialogs/subsystem_dialog.h"

using ClassDialogTest = DialogTest;

// Create opens the dialog without a modal loop, so the test can fill controls, click, and still
// read the end code from the living object afterwards.
TEST_F(ClassDialogTest, OkMakesClassInChosenSubsystemAndUpdates)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    CClassDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    // The top level is offered first although the test made only Bank, and it is the selection
    // when nothing was preset.
    EXPECT_EQ(Items(dlg, IDC_SUBSYSTEM_LIST), QStringList({"<TopLevel>", "Bank"}));
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "<TopLevel>");
    dlg.SetDlgItemText(IDC_NAME, "Account");
    dlg.SetDlgItemText(IDC_DESCRIPTION, "first line\nsecond");
    dlg.CheckDlgButton(IDC_ABSTRACT, 1);
    ASSERT_TRUE(Choose(dlg, IDC_SUBSYSTEM_LIST, "Bank"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));

    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    CClass* c = doc.FindClass("Account");
    ASSERT_NE(c, nullptr);
    // The link between class and subsystem is checked from both ends, since each side keeps its
    // own record of it.
    EXPECT_EQ(c->GetSubsystem(), bank);
    EXPECT_TRUE(bank->GetClasses().Contains(c));
    EXPECT_TRUE(c->IsAbstract());
    EXPECT_EQ(c->GetDescription(), "first line\r\nsecond");  // the design keeps CR LF
    EXPECT_EQ(c->GetDocument(), &doc);
    // One commit counts as one hint, although it sets the name, the text, the flag and the
    // subsystem.
    EXPECT_EQ(Hints(), 1u);
    EXPECT_TRUE(doc.IsModified());
}

// Each bad name is tried with both committing buttons, four refusals in all. Every round uses a
// new dialog, so no state of an earlier refusal carries over.
TEST_F(ClassDialogTest, RefusalsKeepDialogOpenAndMakeNothing)
{
    MakeClass("Account");
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Invalid name"},
        {"Account", "Class name conflict"},
    };
    for (const Case& k : cases) {
        for (int button : {IDOK, IDC_ANOTHER}) {
            SCOPED_TRACE(std::string(k.name) + " button " + std::to_string(button));
            CClassDialog dlg(doc, nullptr);
            ASSERT_TRUE(dlg.Create());
            dlg.SetDlgItemText(IDC_NAME, k.name);
            // The box comes up during the click, so it has to be announced before it.
            ExpectBoxes(1);
            ASSERT_TRUE(dlg.ClickDlgButton(button));
            EXPECT_FALSE(dlg.IsEnded());
            ASSERT_FALSE(Boxes().isEmpty());
            EXPECT_EQ(Boxes().back(), k.message);
            // The one class is the Account made at the start. The hint count also stays at zero
            // over all four rounds, so a refusal must not notify the observers.
            EXPECT_EQ(doc.GetClasses().GetCount(), 1u);
            EXPECT_EQ(Hints(), 0u);
        }
    }
}

// The conflict check compares names exactly, so Account is accepted beside account.
TEST_F(ClassDialogTest, NamesDifferingInCaseAreDifferent)
{
    MakeClass("account");
    CClassDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_NAME, "Account");
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    // The names come back in byte order, where A (65) precedes a (97), not in the order in which
    // the classes were made.
    EXPECT_EQ(ClassNames(), (std::vector<std::string>{"Account", "account"}));
}

// Two classes are made in one dialog with the button that commits and stays open. The test
// separates what is cleared between them from what is kept, and shows that a later Cancel does not
// take them back.
TEST_F(ClassDialogTest, AnotherIsDefaultCommitsClearsAndSurvivesCancel)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    CClassDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    ASSERT_NE(dlg.GetDefaultButton(), nullptr);
    // A button carries its control id in the tavId property, which is how the default button is
    // told apart here.
    EXPECT_EQ(dlg.GetDefaultButton()->property("tavId").toInt(), IDC_ANOTHER);

    dlg.SetDlgItemText(IDC_NAME, "A");
    dlg.SetDlgItemText(IDC_DESCRIPTION, "text");
    dlg.CheckDlgButton(IDC_ABSTRACT, 1);
    ASSERT_TRUE(Choose(dlg, IDC_SUBSYSTEM_LIST, "Bank"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DESCRIPTION), "");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ABSTRACT), 0);
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "Bank");  // the last class's subsystem stays
    // A widget only has the focus while its window is active. On a platform that does not activate
    // the window the focus cannot be checked, so the condition then passes.
    EXPECT_TRUE(dlg.GetDlgItem(IDC_NAME)->hasFocus() || !dlg.isActiveWindow());

    // Only the name is entered for B. Its subsystem and abstract flag therefore show what the
    // dialog kept and what it cleared after A.
    dlg.SetDlgItemText(IDC_NAME, "B");
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));
    // Cancel ends the dialog with its own code but only drops what has not been committed; A and B
    // stay in the design.
    EXPECT_EQ(dlg.GetEndCode(), IDCANCEL);
    EXPECT_EQ(ClassNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(doc.FindClass("B")->GetSubsystem(), bank);
    // A was made abstract, so a check box left set would show up here.
    EXPECT_FALSE(doc.FindClass("B")->IsAbstract());
    // One hint for each of the two commits and none for Cancel.
    EXPECT_EQ(Hints(), 2u);
}

// Return means two things in this dialog: a line break inside the multi-line description and the
// default button from the name field. Real key events are sent to the widgets, because setting the
// texts directly would bypass that choice.
TEST_F(ClassDialogTest, EnterMakesNewLineInDescriptionAndCommitsFromName)
{
    CClassDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    auto* description = dlg.GetDlgItemAs<QPlainTextEdit>(IDC_DESCRIPTION);
    ASSERT_NE(description, nullptr);
    description->setFocus();
    QTest::keyClicks(description, "one");
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, "two");
    // Still no class after Return in the description: the key stayed in the editor and did not
    // press the default button.
    EXPECT_TRUE(doc.GetClasses().IsEmpty());

    QWidget* name = dlg.GetDlgItem(IDC_NAME);
    name->setFocus();
    QTest::keyClicks(name, "Account");
    QTest::keyClick(name, Qt::Key_Return);  // the default button: "Another"
    EXPECT_FALSE(dlg.IsEnded());
    ASSERT_NE(doc.FindClass("Account"), nullptr);
    // The line break typed with Return arrives in the design as CR LF, like one set through the
    // control text.
    EXPECT_EQ(doc.FindClass("Account")->GetDescription(), "one\r\ntwo");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
}

// The dialog works in Unicode while the design stores one byte per character. The six characters
// become six bytes: U+00E9 is E9 and U+20AC is 80, as in Windows-1252. Stored as UTF-8 the name
// would take nine bytes.
TEST_F(ClassDialogTest, NamesAreStoredInTheDesignCodePage)
{
    CClassDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_NAME, QString::fromUtf8("Caf\u00e9 \u20ac"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    ASSERT_EQ(ClassNames().size(), 1u);
    EXPECT_EQ(ClassNames()[0], "Caf\xE9 \x80");
}

// The same dialog makes a class below or above a given one, depending on which of the two pointers
// is set. Each round makes one class with the button that stays open and one with OK, which shows
// that the preset survives the clearing in between.
TEST_F(ClassDialogTest, SubclassAndSuperclassPresets)
{
    CSubsystem* shapes = MakeSubsystem("Shapes");
    CClass* shape = MakeClass("Shape", shapes);
    for (bool sub : {true, false}) {
        SCOPED_TRACE(sub ? "subclass" : "superclass");
        CClassDialog dlg(doc, nullptr);
        (sub ? dlg.m_pSubclassOf : dlg.m_pSuperclassOf) = shape;
        // The preset pointer is assigned before Create, as the title, the selected subsystem and
        // the disabled list are already checked right after it.
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.windowTitle(), sub ? "Subclass of Shape" : "Superclass of Shape");
        // The list is disabled because the new class goes into the subsystem of the class it is
        // related to.
        EXPECT_FALSE(IsEnabled(dlg, IDC_SUBSYSTEM_LIST));
        EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "Shapes");
        // Row 0 holds the subclass names and row 1 the superclass names. All four differ, as both
        // rounds add to the same design and a repeated name would be refused.
        const char* names[2][2] = {{"Circle", "Square"}, {"Figure", "Thing"}};
        dlg.SetDlgItemText(IDC_NAME, names[sub ? 0 : 1][0]);
        ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
        dlg.SetDlgItemText(IDC_NAME, names[sub ? 0 : 1][1]);
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
        for (const char* name : names[sub ? 0 : 1]) {
            CClass* c = doc.FindClass(name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_EQ(c->GetSubsystem(), shapes);
            // The direction of the link differs: a new subclass lists Shape as its superclass,
            // while a new superclass appears in the list of Shape itself.
            if (sub) {
                EXPECT_TRUE(c->GetSuperclasses().Contains(shape));
            } else {
                EXPECT_TRUE(shape->GetSuperclasses().Contains(c));
            }
        }
    }
    // Both rounds together leave Circle and Square below Shape, Figure and Thing above it.
    EXPECT_EQ(shape->GetSubclasses().GetCount(), 2u);
    EXPECT_EQ(shape->GetSuperclasses().GetCount(), 2u);
}

TEST_F(ClassDialogTest, CreateSubsystemButtonRunsNestedDialogAndKeepsSelection)
{
    MakeSubsystem("Bank");
    // The handler is set up before the click, since the nested dialog runs and ends inside that
    // click.
    script.HandleDialog([](CDialog& nested) {
        EXPECT_EQ(nested.windowTitle(), "Subsystem");
        nested.SetDlgItemText(IDC_NAME, "Alpha");
        nested.ClickDlgButton(IDOK);
    });
    CClassDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(Choose(dlg, IDC_SUBSYSTEM_LIST, "Bank"));  // not remembered: only commits and opening fix it
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_CREATE_SUBSYSTEM));
    EXPECT_EQ(script.DialogCaptions(), QStringList({"Subsystem"}));
    EXPECT_TRUE(Items(dlg, IDC_SUBSYSTEM_LIST).contains("Alpha"));
    // After the nested dialog the list is filled again and the remembered subsystem selected. That
    // is still the top level; neither the choice of Bank nor the new Alpha replaces it.
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "<TopLevel>");
    ASSERT_NE(doc.FindSubsystem("Alpha"), nullptr);
}

TEST_F(ClassDialogTest, EntryPointRunsModallyUnderScript)
{
    // DoClassDialog returns only when its dialog has ended, so the script that fills in the name
    // and presses OK must be in place before the call.
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(IDC_NAME, "Account");
        d.ClickDlgButton(IDOK);
    });
    EXPECT_EQ(DoClassDialog(doc, nullptr), IDOK);
    EXPECT_NE(doc.FindClass("Account"), nullptr);
}

using SubsystemDialogTest = DialogTest;

TEST_F(SubsystemDialogTest, CreateUnderChosenParentOrTopLevel)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    {
        // The block destroys the first dialog before the design is checked, so the results cannot
        // depend on a dialog still being open.
        CSubsystemDialog dlg(doc, nullptr);
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "<TopLevel>");
        dlg.SetDlgItemText(IDC_NAME, "Loans");
        dlg.SetDlgItemText(IDC_DESCRIPTION, "about loans");
        ASSERT_TRUE(Choose(dlg, IDC_SUBSYSTEM_LIST, "Bank"));
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
        EXPECT_EQ(dlg.GetEndCode(), IDOK);
    }
    CSubsystem* loans = doc.FindSubsystem("Loans");
    ASSERT_NE(loans, nullptr);
    EXPECT_EQ(loans->GetParent(), bank);
    EXPECT_EQ(loans->GetDescription(), "about loans");
    EXPECT_TRUE(doc.GetSubsystems().Contains(loans));
    {
        // Nothing selected in the parent list: the top level.
        CSubsystemDialog dlg(doc, nullptr);
        ASSERT_TRUE(dlg.Create());
        // An index of -1 clears the selection. Without a chosen parent the new subsystem must
        // still get one, and it is the top level.
        dlg.SetCurSel(IDC_SUBSYSTEM_LIST, -1);
        dlg.SetDlgItemText(IDC_NAME, "Misc");
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    }
    EXPECT_EQ(doc.FindSubsystem("Misc")->GetParent(), doc.GetTopLevel());
    // One hint from each of the two dialogs.
    EXPECT_EQ(Hints(), 2u);
}

// An empty name is no error here, unlike in the Class dialog: OK ends the dialog as if it had
// succeeded, the other button leaves it open, and neither makes a record or shows a box.
TEST_F(SubsystemDialogTest, EmptyNameClosesWithoutChangeAndAnotherDoesNothing)
{
    // The count is taken first rather than assumed to be zero, because the top level is itself in
    // the list of subsystems.
    size_t before = doc.GetSubsystems().GetCount();
    CSubsystemDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_FALSE(dlg.IsEnded());
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    EXPECT_EQ(doc.GetSubsystems().GetCount(), before);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(Hints(), 0u);
}

// The top level counts in the conflict check under its own name, so that name is refused like any
// other taken one. A name that differs only in case is accepted.
TEST_F(SubsystemDialogTest, NameConflictIsCaseSensitive)
{
    MakeSubsystem("Bank");
    struct Case {
        const char* name;
        bool refused;
    } cases[] = {{"Bank", true}, {"bank", false}, {"<TopLevel>", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CSubsystemDialog dlg(doc, nullptr);
        ASSERT_TRUE(dlg.Create());
        dlg.SetDlgItemText(IDC_NAME, k.name);
        if (k.refused)
            ExpectBoxes(1);
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
        // A refusal keeps the dialog open and an accepted name ends it, so the end state mirrors
        // the expected result of each case.
        EXPECT_EQ(dlg.IsEnded(), !k.refused);
        if (k.refused) {
            EXPECT_EQ(Boxes().back(), "Subsystem name conflict");
        }
    }
    EXPECT_NE(doc.FindSubsystem("bank"), nullptr);
}

// What stays between two commits is the reverse of the Class dialog: the description is kept and
// the parent goes back to the top level.
TEST_F(SubsystemDialogTest, AnotherKeepsDescriptionAndResetsParent)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    CSubsystemDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_NAME, "Loans");
    dlg.SetDlgItemText(IDC_DESCRIPTION, "shared");
    ASSERT_TRUE(Choose(dlg, IDC_SUBSYSTEM_LIST, "Bank"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DESCRIPTION), "shared");
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "<TopLevel>");
    // The list is refilled after the commit, so the subsystem just made can be the parent of the
    // next one.
    EXPECT_TRUE(Items(dlg, IDC_SUBSYSTEM_LIST).contains("Loans"));
    // No parent and no description are set for Cards. It must land at the top level with the text
    // left over from Loans.
    dlg.SetDlgItemText(IDC_NAME, "Cards");
    ASSERT_TRUE(dlg.ClickDlgButton(IDC_ANOTHER));
    ASSERT_TRUE(dlg.ClickDlgButton(IDCANCEL));
    EXPECT_EQ(doc.FindSubsystem("Loans")->GetParent(), bank);
    EXPECT_EQ(doc.FindSubsystem("Cards")->GetParent(), doc.GetTopLevel());
    EXPECT_EQ(doc.FindSubsystem("Cards")->GetDescription(), "shared");
    EXPECT_EQ(Hints(), 2u);
}

// Setting the edited subsystem before Create switches the dialog from making a record to changing
// one. Moving a subsystem below itself would make the tree a loop, so its whole subtree is missing
// from the parent list.
TEST_F(SubsystemDialogTest, EditModeLeavesOutItsSubtreeAndMoves)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    CSubsystem* loans = MakeSubsystem("Loans", bank);
    MakeSubsystem("Mortgages", loans);
    CSubsystem* other = MakeSubsystem("Other");

    CSubsystemDialog dlg(doc, nullptr);
    dlg.m_pSubsystemEdited = bank;
    ASSERT_TRUE(dlg.Create());
    // Making another record has no meaning while editing. The button is both hidden and disabled,
    // and OK takes over as default.
    EXPECT_FALSE(IsShown(dlg, IDC_ANOTHER));
    EXPECT_FALSE(IsEnabled(dlg, IDC_ANOTHER));
    ASSERT_NE(dlg.GetDefaultButton(), nullptr);
    EXPECT_EQ(dlg.GetDefaultButton()->property("tavId").toInt(), IDOK);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "Bank");
    // Neither itself nor anything nested in it can become its parent.
    QStringList parents = Items(dlg, IDC_SUBSYSTEM_LIST);
    // Sorting makes the comparison independent of the order in which the list was filled.
    parents.sort();
    EXPECT_EQ(parents, QStringList({"<TopLevel>", "Other"}));
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "<TopLevel>");

    // Keeping its own name is no conflict.
    dlg.SetDlgItemText(IDC_DESCRIPTION, "money");
    ASSERT_TRUE(Choose(dlg, IDC_SUBSYSTEM_LIST, "Other"));
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    EXPECT_EQ(bank->GetName(), "Bank");
    EXPECT_EQ(bank->GetDescription(), "money");
    EXPECT_EQ(bank->GetParent(), other);
    // Top level, Bank, Loans, Mortgages and Other make five: the edit changed the existing record
    // and added none.
    EXPECT_EQ(doc.GetSubsystems().GetCount(), 5u);
}

// A refused rename leaves the dialog usable, so a free name entered in the same dialog then goes
// through.
TEST_F(SubsystemDialogTest, EditRenameRefusedWhenTaken)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    MakeSubsystem("Other");
    CSubsystemDialog dlg(doc, nullptr);
    dlg.m_pSubsystemEdited = bank;
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_NAME, "Other");
    ExpectBoxes(1);
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(Boxes(), QStringList({"Subsystem name conflict"}));
    dlg.SetDlgItemText(IDC_NAME, "Money");
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(bank->GetName(), "Money");
}

using GraphDialogTest = DialogTest;

// With a preset class the dialog starts with a title, and each class chosen afterwards selects
// that class's subsystem: Account gives Bank, Loose gives the top level.
TEST_F(GraphDialogTest, ClassPresetGivesTitleAndSubsystemAndClassChangeMovesIt)
{
    CSubsystem* shapes = MakeSubsystem("Shapes");
    CSubsystem* bank = MakeSubsystem("Bank");
    CClass* shape = MakeClass("Shape", shapes);
    MakeClass("Account", bank);
    MakeClass("Loose");

    CHierarchyGraphDialog dlg(doc, nullptr);
    dlg.m_pClass = shape;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GRAPH_TITLE), "Shape");
    EXPECT_EQ(Selected(dlg, IDC_CLASS_LIST), "Shape");
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "Shapes");
    ASSERT_TRUE(Choose(dlg, IDC_CLASS_LIST, "Account"));
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "Bank");
    ASSERT_TRUE(Choose(dlg, IDC_CLASS_LIST, "Loose"));
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "<TopLevel>");

    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    CHDiagram* g = dlg.m_pDiagram;
    ASSERT_NE(g, nullptr);
    // The title was taken from the preset class and does not follow later choices, so the graph of
    // Loose is still called Shape.
    EXPECT_EQ(g->GetTitle(), "Shape");
    EXPECT_EQ(g->GetRootClass(), doc.FindClass("Loose"));
    EXPECT_EQ(g->GetSubsystem(), doc.GetTopLevel());
    EXPECT_TRUE(doc.GetHierarchyGraphs().Contains(g));
    EXPECT_TRUE(doc.GetTopLevel()->GetHierarchyGraphs().Contains(g));
    // Being the root of a graph counts as one use of the class.
    EXPECT_EQ(doc.FindClass("Loose")->UseCount(), 1);
    EXPECT_EQ(Hints(), 1u);
}

// Whether choosing a class moves the subsystem depends on the title the dialog holds, not on the
// text in the edit field. The same choice is made before and after the title is read, with
// different results.
TEST_F(GraphDialogTest, HeldTitleDecidesWhetherClassChangeMovesSubsystem)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    MakeClass("Account", bank);
    CHierarchyGraphDialog dlg(doc, nullptr);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GRAPH_TITLE), "");
    // A typed title is not held until an OK reads it.
    dlg.SetDlgItemText(IDC_GRAPH_TITLE, "Money");
    ASSERT_TRUE(Choose(dlg, IDC_CLASS_LIST, "Account"));
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "<TopLevel>");

    // A refused OK reads the title; from then on the class change counts.
    dlg.SetCurSel(IDC_CLASS_LIST, -1);
    ExpectBoxes(1);
    ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
    ASSERT_TRUE(Choose(dlg, IDC_CLASS_LIST, "Account"));
    EXPECT_EQ(Selected(dlg, IDC_SUBSYSTEM_LIST), "Bank");
}

// Title and class are each left out alone and then both together; one message covers all three
// cases.
TEST_F(GraphDialogTest, TitleAndClassAreRequired)
{
    MakeClass("Account");
    struct Case {
        const char* title;
        bool chooseClass;
    } cases[] = {{"", true}, {"Money", false}, {"", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        CHierarchyGraphDialog dlg(doc, nullptr);
        ASSERT_TRUE(dlg.Create());
        dlg.SetDlgItemText(IDC_GRAPH_TITLE, k.title);
        if (k.chooseClass) {
            ASSERT_TRUE(Choose(dlg, IDC_CLASS_LIST, "Account"));
        }
        ExpectBoxes(1);
        ASSERT_TRUE(dlg.ClickDlgButton(IDOK));
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(Boxes().back(), "A title and class must be specified");
    }
    EXPECT_TRUE(doc.GetHierarchyGraphs().IsEmpty());
}

TEST_F(GraphDialogTest, EditModeChangesGraphAndMovesUse)
{
    CSubsystem* bank = MakeSubsystem("Bank");
    CClass* a = MakeClass("A");
    CClass* b = MakeClass("B", bank);
    // The graph is built directly at the top level with A as its root, so that the edit has both a
    // use and a subsystem to move.
    auto* g = new CHDiagram(doc.GetTopLevel(), a, "Old");
    doc.AddHierarchyGraph(g);

    CHDiagram* made = nullptr;
    script.HandleDialog([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_GRAPH_TITLE), "Old");
        d.SetDlgItemText(IDC_GRAPH_TITLE, "New");
        ASSERT_TRUE(d.ChooseDlgItem(IDC_CLASS_LIST, d.FindStringExact(IDC_CLASS_LIST, -1, "B")));
        EXPECT_EQ(d.GetDlgItemText(IDC_SUBSYSTEM_LIST), "Bank");
        d.ClickDlgButton(IDOK);
    });
    EXPECT_EQ(DoHierarchyGraphDialog(doc, nullptr, g, nullptr, &made), IDOK);
    // The dialog hands back the graph it was given: an edit changes the record in place, so
    // pointers to it stay valid.
    EXPECT_EQ(made, g);
    EXPECT_EQ(g->GetTitle(), "New");
    EXPECT_EQ(g->GetRootClass(), b);
    EXPECT_EQ(g->GetSubsystem(), bank);
    // The use moves with the root, from A down to 0 and to B up to 1. A count left on A would mark
    // it as used by a graph that no longer shows it.
    EXPECT_EQ(a->UseCount(), 0);
    EXPECT_EQ(b->UseCount(), 1);
    EXPECT_TRUE(bank->GetHierarchyGraphs().Contains(g));
    // The graph must leave the old subsystem's list as well as join the new one, or it would be
    // listed twice.
    EXPECT_FALSE(doc.GetTopLevel()->GetHierarchyGraphs().Contains(g));
    EXPECT_EQ(doc.GetHierarchyGraphs().GetCount(), 1u);
}
