// The Print Options dialog run through its command's entry point, driven
// by control id.
#include "dialog_fixture.h"
#include "dialogs/print_options_dialog.h"
#include "resources/dialog_templates_print.h"

namespace {

// The design built here is small and starts unmodified, so a test can tell the dialog's own writes
// from the set-up. Run goes through DoPrintOptions, and the lambda given to it acts as the user,
// because the dialog exists only during that call.
class PrintOptionsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        bank = MakeSubsystem("Bank");
        MakeSubsystem("Audit");
        // Added out of order and differing only by case, so the list must sort to show "B", "a",
        // "b". That is character code order (66, 97, 98); ignoring case would put "a" first.
        for (const char* name : {"b", "B", "a"})
            MakeClass(name);
        graph = new CHDiagram(doc.GetTopLevel(), doc.FindClass("a"), "Tree");
        doc.AddHierarchyGraph(graph);
        // Cleared last, so that a later IsModified() reports only what the dialog did.
        doc.SetModifiedFlag(false);
    }

    // Runs the command with `drive` as the user and answers how it ended.
    int Run(std::function<void(CPrintOptionsDialog&)> drive)
    {
        // The handler is registered before the command runs, since DoPrintOptions returns only
        // once the dialog has ended. The cast is unchecked, so the next dialog to open has to be
        // the print options one.
        script.HandleDialog([drive](CDialog& d) { drive(static_cast<CPrintOptionsDialog&>(d)); });
        return DoPrintOptions(doc, nullptr);
    }

    static QStringList SelectedItems(const CControlHost& dlg, int id)
    {
        QStringList out;
        for (int i : dlg.List(id).GetSelItems())
            out << dlg.GetLBText(id, i);
        return out;
    }

    CSubsystem* bank = nullptr;
    CHDiagram* graph = nullptr;
};

TEST_F(PrintOptionsTest, OpensOnTheDesignsSettingsAndSelections)
{
    doc.FindClass("b")->SetPrint(false);
    bank->SetPrint(false);
    Run([](CPrintOptionsDialog& dlg) {
        // Lists every class, whether printed or not; only the selection below reflects the flags.
        EXPECT_EQ(Items(dlg, IDC_PRINT_CLASSES), QStringList({"B", "a", "b"}));
        EXPECT_EQ(SelectedItems(dlg, IDC_PRINT_CLASSES), QStringList({"B", "a"}));
        EXPECT_EQ(Items(dlg, IDC_PRINT_SUBSYSTEMS), QStringList({"Bank", "Audit"}));   // no top level
        EXPECT_EQ(SelectedItems(dlg, IDC_PRINT_SUBSYSTEMS), QStringList({"Audit"}));
        EXPECT_EQ(Items(dlg, IDC_PRINT_GRAPHS), QStringList({"Tree"}));
        // Only the first entry names std::pair, and the element type deduced from it lets the rest
        // be plain braces. IDC_LINE_12PT + 2 relies on the line height ids being consecutive.
        for (auto [id, on] : {std::pair{IDC_SIDES_BOTH, 1}, {IDC_SIDES_FRONT, 0}, {IDC_ORDER_COLUMN, 1},
                              {IDC_ORDER_ROW, 0}, {IDC_LINE_12PT + 2, 1}, {IDC_LINE_18PT, 0}, {IDC_SIZE_4X6, 1},
                              {IDC_SIZE_HALF_PAGE, 0}, {IDC_DOTTED_LINES, 0}, {IDC_PRINT_ATTRIBUTES, 0}})
            EXPECT_EQ(dlg.IsDlgButtonChecked(id), on) << id;
        EXPECT_EQ(dlg.GetDlgItemText(IDC_DIVIDER_POSITION), "55");
        dlg.ClickDlgButton(IDCANCEL);
    });
}

TEST_F(PrintOptionsTest, OkWritesEverySettingWithOneHint)
{
    ASSERT_EQ(Run([](CPrintOptionsDialog& dlg) {
                  dlg.CheckRadioButton(IDC_SIDES_FRONT, IDC_SIDES_BOTH, IDC_SIDES_BACK);
                  dlg.CheckRadioButton(IDC_ORDER_COLUMN, IDC_ORDER_ROW, IDC_ORDER_ROW);
                  dlg.CheckRadioButton(IDC_LINE_12PT, IDC_LINE_18PT, IDC_LINE_18PT);
                  // The card sizes are set one by one, so the old choice is cleared by hand to
                  // leave half page as the only one checked.
                  dlg.CheckDlgButton(IDC_SIZE_4X6, 0);
                  dlg.CheckDlgButton(IDC_SIZE_HALF_PAGE, 1);
                  dlg.CheckDlgButton(IDC_DOTTED_LINES, 1);
                  dlg.CheckDlgButton(IDC_PRINT_ATTRIBUTES, 1);
                  // The blanks around the number are accepted, and 70 is stored.
                  dlg.SetDlgItemText(IDC_DIVIDER_POSITION, " 70 ");
                  dlg.ClickDlgButton(IDC_CLASSES_DESELECT_ALL);
                  // Index 2 is "b" in the sorted list "B", "a", "b", so one class remains to be
                  // printed.
                  dlg.List(IDC_PRINT_CLASSES).SetSel(2, true);
                  dlg.ClickDlgButton(IDOK);
              }),
              IDOK);
    CTavDoc::PrintOptions o = doc.GetPrintOptions();
    EXPECT_EQ(o.printSides, 1);
    EXPECT_EQ(o.printOrder, 1);
    EXPECT_EQ(o.lineHeight, 18);
    EXPECT_EQ(o.cardSize, CARD_HALF_PAGE);
    EXPECT_EQ(o.dottedLines, 1);
    EXPECT_EQ(o.printAttributes, 1);
    EXPECT_EQ(o.dividerPosition, 70);
    EXPECT_TRUE(doc.IsModified());
    // Seven settings changed, yet the views get a single hint.
    EXPECT_EQ(Hints(), 1u);
    EXPECT_TRUE(doc.FindClass("b")->GetPrint());
    EXPECT_FALSE(doc.FindClass("a")->GetPrint());
    EXPECT_EQ(doc.m_classesToPrint, 1);
    EXPECT_EQ(doc.m_subsystemsToPrint, 2);
    EXPECT_EQ(doc.m_graphsToPrint, 1);
}

TEST_F(PrintOptionsTest, ChangedPrintFlagsAloneNeitherModifyNorHint)
{
    Run([](CPrintOptionsDialog& dlg) {
        dlg.ClickDlgButton(IDC_SUBSYSTEMS_DESELECT_ALL);
        dlg.ClickDlgButton(IDC_GRAPHS_DESELECT_ALL);
        dlg.ClickDlgButton(IDOK);
    });
    // The flags below are written although the document stays unmodified: a selection is not a
    // setting.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Hints(), 0u);
    EXPECT_FALSE(bank->GetPrint());
    EXPECT_EQ(doc.m_subsystemsToPrint, 0);
    EXPECT_EQ(doc.m_graphsToPrint, 0);
    EXPECT_EQ(doc.m_classesToPrint, 3);
}

TEST_F(PrintOptionsTest, CancelKeepsFlagsAndSettingsAfterSelectAll)
{
    // Flags start off so that Select All has something to change, which Cancel must then discard.
    doc.FindClass("a")->SetPrint(false);
    graph->SetPrint(false);
    EXPECT_EQ(Run([](CPrintOptionsDialog& dlg) {
                  dlg.ClickDlgButton(IDC_CLASSES_SELECT_ALL);
                  dlg.ClickDlgButton(IDC_GRAPHS_SELECT_ALL);
                  EXPECT_EQ(dlg.List(IDC_PRINT_CLASSES).GetSelCount(), 3);
                  dlg.CheckDlgButton(IDC_DOTTED_LINES, 1);
                  dlg.ClickDlgButton(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_FALSE(doc.FindClass("a")->GetPrint());
    EXPECT_FALSE(graph->GetPrint());
    EXPECT_EQ(doc.GetDottedLines(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PrintOptionsTest, DividerOutsideItsRangeIsRefusedAndTheDialogStays)
{
    // 24 and 76 lie just outside the range; the others are not whole integers.
    for (const char* text : {"24", "76", "abc", "", "5x"}) {
        SCOPED_TRACE(text);
        ExpectBoxes(1);
        Run([text](CPrintOptionsDialog& dlg) {
            dlg.SetDlgItemText(IDC_DIVIDER_POSITION, text);
            // A second, valid change shows that a refused OK writes nothing at all, not just no
            // divider.
            dlg.CheckDlgButton(IDC_DOTTED_LINES, 1);
            dlg.ClickDlgButton(IDOK);
            EXPECT_FALSE(dlg.IsEnded());
            // The refused OK left the dialog open, so the handler has to end it itself.
            dlg.ClickDlgButton(IDCANCEL);
        });
        // Calling back() on an empty list is undefined, so the test stops here if no box came up.
        ASSERT_FALSE(Boxes().isEmpty());
        EXPECT_EQ(Boxes().back(), "Please enter an integer between 25 and 75.");
        EXPECT_EQ(doc.GetDottedLines(), 0);
        EXPECT_EQ(doc.GetDividerPosition(), 55);
    }
    // Both limits belong to the range and are stored without a message box.
    for (const char* text : {"25", "75"}) {
        Run([text](CPrintOptionsDialog& dlg) {
            dlg.SetDlgItemText(IDC_DIVIDER_POSITION, text);
            dlg.ClickDlgButton(IDOK);
        });
        EXPECT_EQ(doc.GetDividerPosition(), QString(text).toInt());
    }
}

}  // namespace
