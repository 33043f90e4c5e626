/*
 * Runs template dialogs and property sheets as real Qt widgets and checks them through control
 * ids, notifications, focus and end codes. A dialog test creates the dialog without blocking,
 * sends it clicks or keys, and reads the commands its subclass recorded. Sheet tests have several
 * pages write into one shared list, so that the order of calls across pages can be compared. Where
 * DoModal itself is tested, a script is filled with handlers first; each modal call takes the next
 * one, and a call left open or without a handler ends as cancelled and is counted as an error.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/command_router.h"
#include "platform/dialog.h"
#include "platform/drop_down.h"
#include "platform/property_sheet.h"
#include "platform/ui_script.h"

namespace {

// Shaped like the record dialogs: name, sorted list, check box, a
// multi-line description, OK / Cancel and the default button "Another".
DialogTemplate ClassLikeTemplate(unsigned descriptionStyle = CTL_TABSTOP | CTL_WANTRETURN)
{
    // Positions and sizes are in dialog units, not pixels. The order of the rows matters: a
    // label's mnemonic goes to the row after it, and Tab follows the rows, so moving a row changes
    // both. The labels share IDC_STATIC and cannot be looked up by id.
    return DialogTemplate{
        207, "Class", 263, 179, 8, "MS Sans Serif",
        {
            {CtlKind::Label, IDC_STATIC, "&Name:", 7, 9, 28, 10, 0},
            {CtlKind::Edit, 2023, "", 49, 8, 144, 12, CTL_TABSTOP | CTL_AUTOHSCROLL},
            {CtlKind::Label, IDC_STATIC, "&Subsystem:", 7, 30, 39, 10, 0},
            {CtlKind::ComboDropList, 1032, "", 49, 28, 144, 65, CTL_TABSTOP | CTL_SORT | CTL_VSCROLL},
            {CtlKind::CheckBox, 1011, "&Abstract", 7, 49, 45, 10, CTL_TABSTOP},
            {CtlKind::Label, IDC_STATIC, "&Description", 7, 67, 75, 8, 0},
            {CtlKind::MultiLineEdit, 1010, "", 7, 78, 248, 73, descriptionStyle},
            {CtlKind::PushButton, 1, "&OK", 207, 6, 50, 14, CTL_TABSTOP},
            {CtlKind::PushButton, 2, "Cancel", 207, 23, 50, 14, CTL_TABSTOP},
            {CtlKind::DefPushButton, 2020, "Ano&ther", 207, 40, 50, 14, CTL_TABSTOP},
            {CtlKind::ListBox, 1040, "", 7, 156, 60, 20, CTL_TABSTOP},
            {CtlKind::RadioButton, 1045, "&Builtin", 80, 156, 40, 10, CTL_TABSTOP | CTL_GROUP},
            {CtlKind::RadioButton, 1046, "Cla&ss", 125, 156, 40, 10, CTL_TABSTOP},
        }};
}

// A dialog that keeps what the tests want to look at afterwards: the notifications in order of
// arrival, the name as it stood when OK was pressed, and how often it was initialised. The base
// class still does the actual work in OnOK and OnCommand.
class CRecordingDialog : public CDialog {
public:
    explicit CRecordingDialog(const DialogTemplate& tpl) : CDialog(tpl) {}
    std::vector<std::pair<int, unsigned>> commands;
    QString nameAtOk;
    int inits = 0;

protected:
    bool OnInitDialog() override
    {
        // Runs on each Create, so a dialog created twice counts two. The entries go in out of
        // order, and in mixed case, to give the sorted list something to do.
        ++inits;
        AddString(1032, "Zeta");
        AddString(1032, "alpha");
        AddString(1032, "Beta");
        return true;
    }
    void OnOK() override
    {
        // Read before the base class ends the dialog, which proves that the controls still hold
        // their text at this point.
        nameAtOk = GetDlgItemText(2023);
        CDialog::OnOK();
    }
    bool OnCommand(int id, unsigned code) override
    {
        // Recorded before the base class acts, so a command is in the list even if handling it
        // ends the dialog. The base result is returned unchanged, so recording does not alter the
        // treatment.
        commands.emplace_back(id, code);
        return CDialog::OnCommand(id, code);
    }
};

// Each test gets its own fresh template.
struct DialogFixture : ::testing::Test {
    DialogTemplate tpl = ClassLikeTemplate();
};

TEST_F(DialogFixture, BuilderGivesIdsKindsAndDialogUnitPositions)
{
    CRecordingDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), "Class");
    EXPECT_NE(dlg.GetDlgItemAs<QLineEdit>(2023), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QComboBox>(1032), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QCheckBox>(1011), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QPlainTextEdit>(1010), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QListWidget>(1040), nullptr);
    EXPECT_NE(dlg.GetDlgItemAs<QRadioButton>(1046), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(9999), nullptr);
    // Three labels carry this id, so it names no control in particular and the lookup gives null.
    EXPECT_EQ(dlg.GetDlgItem(IDC_STATIC), nullptr);

    // A second builder on the same template works out the same units, so its figures can be held
    // against the dialog already built.
    CDialogBuilder builder(tpl);
    // The classic 8-point sans gives base units near 6 x 13.
    EXPECT_GE(builder.BaseUnitX(), 5);
    EXPECT_LE(builder.BaseUnitX(), 7);
    EXPECT_GE(builder.BaseUnitY(), 11);
    EXPECT_LE(builder.BaseUnitY(), 15);
    const int bx = builder.BaseUnitX(), by = builder.BaseUnitY();
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height, rounded to nearest. With a base width of 6, x = 49 gives (294 + 2) / 4 = 74 pixels.
    // The expected rectangle rounds position and size separately.
    auto du = [](int v, int base, int div) { return (v * base + div / 2) / div; };
    const QRect edit = dlg.GetDlgItem(2023)->geometry();
    EXPECT_EQ(edit, QRect(du(49, bx, 4), du(8, by, 8), du(144, bx, 4), du(12, by, 8)));
    EXPECT_EQ(dlg.GetDlgItem(1010)->geometry(), builder.MapDialogRect(7, 78, 248, 73));
    EXPECT_EQ(dlg.size(), QSize(du(263, bx, 4), du(179, by, 8)));
    // The drop list's field is as high as it needs, not the dropped height.
    EXPECT_LT(dlg.GetDlgItem(1032)->height(), du(65, by, 8));
    EXPECT_EQ(dlg.GetDefaultButton(), dlg.GetDlgItem(2020));
}

TEST_F(DialogFixture, ListsSortTheirEntriesAndKeepItemData)
{
    CRecordingDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create());
    // Sorted: alphabetical whatever the insertion order.
    ASSERT_EQ(dlg.GetCount(1032), 3);
    // The order ignores case: by character code \"Beta\" and \"Zeta\" would both come before
    // \"alpha\".
    EXPECT_EQ(dlg.GetLBText(1032, 0), "alpha");
    EXPECT_EQ(dlg.GetLBText(1032, 1), "Beta");
    EXPECT_EQ(dlg.GetLBText(1032, 2), "Zeta");
    EXPECT_EQ(dlg.GetCurSel(1032), -1);   // nothing chosen yet
    int record = 42;
    // A start of -1 searches from the first entry.
    const int beta = dlg.FindStringExact(1032, -1, "Beta");
    EXPECT_EQ(beta, 1);
    dlg.SetItemDataPtr(1032, beta, &record);
    // The return value is the place after sorting: \"Gamma\" goes in front of \"Zeta\", at 2.
    EXPECT_EQ(dlg.AddString(1032, "Gamma"), 2);   // data stays with its entry
    EXPECT_EQ(dlg.GetItemDataPtr(1032, 1), &record);
    // The exact search refuses a mere beginning, while FindString accepts one and ignores case, so
    // \"ga\" finds \"Gamma\".
    EXPECT_EQ(dlg.FindStringExact(1032, -1, "Bet"), CB_ERR);
    EXPECT_EQ(dlg.List(1032).FindString(-1, "ga"), 2);
    EXPECT_EQ(dlg.SetCurSel(1032, 3), 3);
    EXPECT_EQ(dlg.GetCurSel(1032), 3);
    EXPECT_EQ(dlg.GetDlgItemText(1032), "Zeta");
    // An index past the end is an error and also clears the selection that was there.
    EXPECT_EQ(dlg.SetCurSel(1032, 9), CB_ERR);
    EXPECT_EQ(dlg.GetCurSel(1032), -1);

    // Unsorted lists keep insertion order; setting a selection by code
    // sends no notification, a chosen entry does.
    dlg.AddString(1040, "second");
    dlg.List(1040).InsertString(0, "first");
    EXPECT_EQ(dlg.GetLBText(1040, 0), "first");
    dlg.commands.clear();
    dlg.SetCurSel(1040, 1);
    EXPECT_TRUE(dlg.commands.empty());
    // Acts as the user would, so unlike SetCurSel it has to notify.
    EXPECT_TRUE(dlg.ChooseDlgItem(1040, 0));
    ASSERT_FALSE(dlg.commands.empty());
    EXPECT_EQ(dlg.commands.back(), std::make_pair(1040, LBN_SELCHANGE));
    EXPECT_EQ(dlg.GetCurSel(1040), 0);
}

TEST_F(DialogFixture, ButtonsChecksAndRadioGroups)
{
    CRecordingDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.ClickDlgButton(1011));
    EXPECT_EQ(dlg.IsDlgButtonChecked(1011), 1);
    EXPECT_EQ(dlg.commands.back(), std::make_pair(1011, BN_CLICKED));
    dlg.CheckDlgButton(1011, 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1011), 0);
    // Takes the first and last id of the group and then the one to check; the others in that range
    // are cleared.
    dlg.CheckRadioButton(1045, 1046, 1046);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1045), 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1046), 1);
    dlg.ClickDlgButton(1045);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1046), 0);
    // Qt on its own does not let the checked button of an exclusive group be unchecked, so this
    // call has to get round that.
    dlg.CheckDlgButton(1045, 0);   // even the last checked one of a group can be cleared
    EXPECT_EQ(dlg.IsDlgButtonChecked(1045), 0);
    // Disabled buttons cannot be pressed.
    dlg.EnableDlgItem(2020, false);
    EXPECT_FALSE(dlg.ClickDlgButton(2020));
    // Multi-line text comes out with CR LF line ends, as stored.
    dlg.SetDlgItemText(1010, "line one\r\nline two");
    // The widget keeps plain line feeds; the carriage returns are put back when the text is read
    // through the dialog.
    EXPECT_EQ(dlg.GetDlgItemAs<QPlainTextEdit>(1010)->toPlainText(), "line one\nline two");
    EXPECT_EQ(dlg.GetDlgItemText(1010), "line one\r\nline two");
}

TEST_F(DialogFixture, EnterPressesTheDefaultButtonUnlessTheEditWantsReturn)
{
    for (bool wantReturn : {true, false}) {
        DialogTemplate t = ClassLikeTemplate(CTL_TABSTOP | (wantReturn ? CTL_WANTRETURN : 0));
        CRecordingDialog dlg(t);
        ASSERT_TRUE(dlg.Create());
        // From the single-line edit, Enter is the default button's.
        dlg.commands.clear();
        QTest::keyClick(dlg.GetDlgItem(2023), Qt::Key_Return);
        // Exactly one command: Enter in the one-line edit is passed to the default button once and
        // brings no second notification.
        ASSERT_EQ(dlg.commands.size(), 1u);
        EXPECT_EQ(dlg.commands[0], std::make_pair(2020, BN_CLICKED));

        dlg.commands.clear();
        auto* description = dlg.GetDlgItemAs<QPlainTextEdit>(1010);
        QTest::keyClicks(description, "ab");
        QTest::keyClick(description, Qt::Key_Return);
        // Typing may log notifications of the edit's own, so the test looks for the button's click
        // among them and does not count the entries.
        const bool pressed = std::count(dlg.commands.begin(), dlg.commands.end(), std::make_pair(2020, BN_CLICKED)) > 0;
        EXPECT_EQ(pressed, !wantReturn);
        EXPECT_EQ(description->toPlainText(), wantReturn ? "ab\n" : "ab");
        // The default button here is \"Another\", not OK, so pressing it leaves the dialog open.
        EXPECT_FALSE(dlg.IsEnded());
    }
    // Escape cancels; OK ends with IDOK after the dialog read its controls.
    CRecordingDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetEndCode(), IDCANCEL);
    // An ended dialog can be created again; it is initialised anew, hence the two inits checked at
    // the end.
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(2023, "Account");
    // IDOK is 1, the id of the \"&OK\" row in the template.
    dlg.ClickDlgButton(IDOK);
    EXPECT_EQ(dlg.GetEndCode(), IDOK);
    EXPECT_EQ(dlg.nameAtOk, "Account");
    EXPECT_EQ(dlg.inits, 2);
}

TEST_F(DialogFixture, MnemonicsFocusTheNextControlAndTabFollowsTheTable)
{
    CRecordingDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create());
    // Each label's buddy is the control after it in the table.
    std::vector<QLabel*> labels;
    // Keeps the labels that have a mnemonic. They go into a map by text, so the order in which Qt
    // lists the children does not matter.
    for (QLabel* label : dlg.findChildren<QLabel*>())
        if (label->text().contains('&'))
            labels.push_back(label);
    ASSERT_EQ(labels.size(), 3u);
    std::map<QString, QWidget*> buddies;
    for (QLabel* label : labels)
        buddies[label->text()] = label->buddy();
    EXPECT_EQ(buddies["&Name:"], dlg.GetDlgItem(2023));
    EXPECT_EQ(buddies["&Subsystem:"], dlg.GetDlgItem(1032));
    EXPECT_EQ(buddies["&Description"], dlg.GetDlgItem(1010));

    // Without an active window Qt reports no focus widget, and the checks below would compare
    // against null.
    QApplication::setActiveWindow(&dlg);
    dlg.GotoDlgCtrl(2023);
    QTest::keyClick(&dlg, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(1010));
    QTest::keyClick(&dlg, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(2023));

    // A button's key presses it at once, not a moment later: Alt+A and a
    // quick Enter must not make the record before the box is ticked.
    QTest::keyClick(&dlg, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1011), 1);
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(1011));
    // The same key again clears the box, so the mnemonic toggles like a click and does more than
    // move the focus.
    QTest::keyClick(&dlg, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1011), 0);

    // An Alt key that is nobody's mnemonic types nothing and selects nothing.
    dlg.AddString(1032, "Banking");
    // Gives the combo an entry starting with Q: if Alt+Q reached its keyboard search, the
    // selection would jump away from entry 0.
    dlg.AddString(1032, "Quotes");
    dlg.SetCurSel(1032, 0);
    // The three kinds of control handle keys differently, so each is tried with the focus on it.
    for (int id : {2023, 1010, 1032}) {
        dlg.GotoDlgCtrl(id);
        QTest::keyClick(dlg.GetDlgItem(id), Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(id)) << id;
    }
    EXPECT_EQ(dlg.GetDlgItemText(2023), "");
    EXPECT_EQ(dlg.GetDlgItemText(1010), "");
    EXPECT_EQ(dlg.GetCurSel(1032), 0);
    QTest::keyClick(dlg.GetDlgItem(2023), Qt::Key_Q);   // without Alt it types
    EXPECT_EQ(dlg.GetDlgItemText(2023), "q");

    // Tab order is table order.
    const std::vector<int> order = {2023, 1032, 1011, 1010, 1, 2, 2020};
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        // Qt's focus chain also holds labels and inner widgets. Those that Tab does not stop at
        // are skipped before the comparison with the next id.
        QWidget* next = dlg.GetDlgItem(order[i])->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, dlg.GetDlgItem(order[i + 1])) << order[i];
    }
    // A control that has the focus hands it on before it is disabled.
    dlg.GotoDlgCtrl(1011);
    ASSERT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(1011));
    // The focus has to go to 1010, the next row Tab would reach; left on a disabled control it
    // would leave the keyboard without a target.
    dlg.DisableControl(1011);
    EXPECT_FALSE(dlg.GetDlgItem(1011)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(1010));
}

// Dropped lists stay below their field, as wide as it, and within the
// height the layout gives (or the toolbar's 200 pixels), however many and
// however long the entries.
TEST_F(DialogFixture, DroppedListsKeepTheirBounds)
{
    CRecordingDialog dlg(tpl);
    ASSERT_TRUE(dlg.Create());
    auto* dialogCombo = dlg.GetDlgItemAs<QComboBox>(1032);
    QComboBox toolbarCombo;
    // This combo belongs to no dialog and has no template row, so its bound has to be given
    // explicitly.
    toolbarCombo.setGeometry(40, 40, 160, 22);
    BoundDropDown(&toolbarCombo, 200);
    toolbarCombo.show();

    const CDialogBuilder builder(tpl);
    // The template's 65 units cover field and list together, so the list may use what the field
    // leaves. With a base height of 13 that is 106 pixels less the field.
    const int templateList = builder.MapDialogRect(0, 0, 0, tpl.Find(1032)->h).height() - dialogCombo->height();
    struct Case {
        QComboBox* combo;
        int bound;
    };
    for (const Case& c : {Case{dialogCombo, templateList}, Case{&toolbarCombo, 200}}) {
        EXPECT_EQ(DropDownBound(c.combo), c.bound);
        // Sixty long names would burst both the height and the width if the popup followed its
        // contents.
        for (int i = 0; i < 60; ++i)
            c.combo->addItem(QStringLiteral("Class %1 with a name much longer than any field could show").arg(i));
        c.combo->showPopup();
        // The view sits inside a popup window of its own, and it is that window's size and place
        // that the user sees.
        QWidget* popup = c.combo->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const QRect field(c.combo->mapToGlobal(QPoint(0, 0)), c.combo->size());
        EXPECT_LE(popup->height(), c.bound);
        // The upper limit alone would also be met by a list squeezed down to a row or two.
        EXPECT_GT(popup->height(), c.bound / 2);
        EXPECT_EQ(popup->width(), c.combo->width());
        // QRect::bottom() is the last row inside the field, so a popup that touches the field
        // passes as well.
        EXPECT_GE(popup->y(), field.bottom());
        EXPECT_EQ(c.combo->view()->textElideMode(), Qt::ElideRight);
        EXPECT_TRUE(c.combo->view()->verticalScrollBar()->isVisible());
        c.combo->hidePopup();
    }
}

// List boxes show whole rows: the height given drops to the rows that fit,
// unless the table says "no integral height". Nothing else changes size.
TEST(DialogBuilder, ListBoxesShrinkToWholeRows)
{
    // List 3 is too low for a single row, list 4 asks to keep its height, and the edit 5 shows
    // that other controls are left alone.
    const DialogTemplate tpl{0, "Lists", 200, 200, 8, "MS Sans Serif",
                             {{CtlKind::ListBox, 1, "", 5, 5, 80, 35, CTL_TABSTOP | CTL_BORDER},
                              {CtlKind::ListBox, 2, "", 5, 45, 80, 41, CTL_TABSTOP | CTL_BORDER | CTL_MULTISEL},
                              {CtlKind::ListBox, 3, "", 5, 90, 80, 3, CTL_TABSTOP},
                              {CtlKind::ListBox, 4, "", 100, 5, 80, 35, CTL_TABSTOP | CTL_NOINTEGRALHEIGHT},
                              {CtlKind::Edit, 5, "", 100, 45, 80, 35, CTL_TABSTOP}}};
    QWidget parent;
    CDialogBuilder builder(tpl);
    const auto controls = builder.Build(&parent);
    for (int id : {1, 2, 3}) {
        auto* list = qobject_cast<QListWidget*>(controls.at(id));
        const int given = builder.MapDialogRect(*tpl.Find(id)).height();
        const int row = ListRowHeight(list);
        // The frame takes its width at the top and at the bottom, and the remainder is what the
        // rows can use.
        const int inside = list->height() - 2 * list->frameWidth();
        if (given - 2 * list->frameWidth() < row) {
            EXPECT_EQ(list->height(), given) << id;   // never grows over what follows
            continue;
        }
        EXPECT_EQ(inside % row, 0) << id;
        EXPECT_LE(list->height(), given) << id;
        // Together with the two checks above this pins the height to the largest that fits. With
        // 70 pixels given, a frame of 1 and rows of 16, four rows make 66, and a fifth would need
        // 82.
        EXPECT_GT(list->height() + row, given) << id;
    }
    for (int id : {4, 5})
        EXPECT_EQ(controls.at(id)->height(), builder.MapDialogRect(*tpl.Find(id)).height()) << id;
}

TEST_F(DialogFixture, ScriptedDoModalNeverBlocks)
{
    // The handlers are used up in the order they are queued, one for each DoModal below, so the
    // order of the blocks matters.
    CUiScript script;
    script.HandleDialog([](CDialog& d) {
        d.SetDlgItemText(2023, "Customer");
        d.ClickDlgButton(IDOK);
    });
    // Ends with a code of its own, which DoModal has to return unchanged.
    script.HandleDialog([](CDialog& d) { d.EndDialog(IDNO); });
    script.HandleDialog([](CDialog&) {});   // leaves it open
    {
        CRecordingDialog dlg(tpl);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.nameAtOk, "Customer");
    }
    {
        CRecordingDialog dlg(tpl);
        EXPECT_EQ(dlg.DoModal(), IDNO);
    }
    EXPECT_TRUE(script.Errors().isEmpty());
    {
        CRecordingDialog dlg(tpl);
        // The handler returned without ending the dialog. Instead of waiting for input, DoModal
        // cancels and the script notes one error.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(script.Errors().size(), 1);
    {
        CRecordingDialog dlg(tpl);   // nothing queued
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(script.Errors().size(), 2);
    // All four dialogs are listed, including the one for which no handler was left.
    EXPECT_EQ(script.DialogCaptions(), QStringList({"Class", "Class", "Class", "Class"}));
}

// --- Property sheets ------------------------------------------------------------

DialogTemplate PageTemplate(const QString& caption)
{
    // The caption becomes the page title that the log entries start with. All pages use the same
    // control ids, so a control has to be looked up on its own page.
    return DialogTemplate{0, caption, 280, 220, 8, "MS Sans Serif",
                          {{CtlKind::ComboDropList, 2023, "", 7, 7, 100, 60, CTL_TABSTOP | CTL_SORT},
                           {CtlKind::Edit, 1011, "", 7, 30, 100, 12, CTL_TABSTOP},
                           {CtlKind::PushButton, 1030, "Edit...", 115, 200, 50, 14, CTL_TABSTOP}}};
}

// A page that writes each call it gets, with its title in front, into a list owned by the test.
// Several pages share that list, which makes the order between them visible. OnOK and OnCancel do
// nothing beyond logging.
class CLoggingPage : public CPropertyPage {
public:
    CLoggingPage(const DialogTemplate& tpl, QStringList& log) : CPropertyPage(tpl), m_log(log) {}
    bool refuseLeave = false;
    bool OnInitDialog() override { m_log << GetTitle() + " init"; return true; }
    bool OnSetActive() override { m_log << GetTitle() + " set"; return true; }
    // Logs before it answers, so a refused attempt to leave shows up in the list too.
    bool OnKillActive() override { m_log << GetTitle() + " kill"; return !refuseLeave; }
    void OnOK() override { m_log << GetTitle() + " ok"; }
    void OnCancel() override { m_log << GetTitle() + " cancel"; }

private:
    // A reference, so the list has to outlive the page.
    QStringList& m_log;
};

// Holds the log and templates as members, so they outlive the sheets and pages that a test makes
// as locals.
struct SheetFixture : ::testing::Test {
    QStringList log;
    DialogTemplate generalTpl = PageTemplate("General");
    DialogTemplate collabTpl = PageTemplate("Collaborations");
    DialogTemplate protoTpl = PageTemplate("Protocols");
};

TEST_F(SheetFixture, PagesAreBuiltWhenShownAndLeavingCanBeRefused)
{
    CPropertySheet sheet("Responsibility");
    CLoggingPage general(generalTpl, log), collabs(collabTpl, log), protos(protoTpl, log);
    sheet.AddPage(&general);
    sheet.AddPage(&collabs);
    sheet.AddPage(&protos);
    sheet.SetActivePage(1);   // before the start: where it opens
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(log, QStringList({"Collaborations init", "Collaborations set"}));
    // Page 0 was added but not shown, so it has no controls yet.
    EXPECT_FALSE(general.IsBuilt());
    EXPECT_NE(collabs.GetDlgItem(2023), nullptr);

    log.clear();
    collabs.refuseLeave = true;
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // The tab bar must not run ahead: after a refusal the visible tab still has to match the
    // active index.
    EXPECT_EQ(sheet.TabWidget()->currentIndex(), 1);
    collabs.refuseLeave = false;
    EXPECT_TRUE(sheet.SetActivePage(0));
    // The first kill is the refused attempt and the second the one that went through. The first
    // page is built at that moment, with init before set.
    EXPECT_EQ(log, QStringList({"Collaborations kill", "Collaborations kill", "General init", "General set"}));

    // OK: the active page is left, then every built page applies; the
    // page never shown is not asked.
    log.clear();
    EXPECT_TRUE(sheet.PressButton(IDOK));
    EXPECT_EQ(sheet.GetEndCode(), IDOK);
    // \"Collaborations\" gets no second kill, having been left earlier, but it was built and so is
    // applied. \"Protocols\" was never built and does not appear.
    EXPECT_EQ(log, QStringList({"General kill", "General ok", "Collaborations ok"}));
}

TEST_F(SheetFixture, CancelToCloseAndScriptedSheets)
{
    CUiScript script;
    script.HandleSheet([](CPropertySheet& s) {
        s.CancelToClose();
        EXPECT_FALSE(s.GetButton(IDCANCEL)->isEnabled());
        EXPECT_EQ(s.GetButton(IDOK)->text(), "Close");
        EXPECT_FALSE(s.PressButton(IDCANCEL));   // Cancel is gone
        // The sheet is still open after this, so the handler has to end it through the button now
        // labelled Close.
        s.reject();                              // and Escape with it
        EXPECT_FALSE(s.IsEnded());
        EXPECT_TRUE(s.PressButton(IDOK));
    });
    script.HandleSheet([](CPropertySheet& s) { s.PressButton(IDCANCEL); });
    {
        CPropertySheet sheet("Class");
        CLoggingPage general(generalTpl, log);
        sheet.AddPage(&general);
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    // The first sheet wrote to the same list.
    log.clear();
    {
        CPropertySheet sheet("Class");
        CLoggingPage general(generalTpl, log);
        sheet.AddPage(&general);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    // Cancelling does not ask the active page whether it may be left: there is no kill before the
    // cancel.
    EXPECT_EQ(log, QStringList({"General init", "General set", "General cancel"}));
    EXPECT_TRUE(script.Errors().isEmpty());
    // Both handlers were taken, so neither DoModal returned without being answered.
    EXPECT_TRUE(script.AllAnswersUsed());
}

// Enter presses the focused button, page's or sheet's; elsewhere (an edit,
// a list) it presses OK. Once Cancel is Close, Escape and the close box
// leave the sheet open with the page's edits unwritten.
TEST_F(SheetFixture, EnterPressesTheFocusedButtonAndCloseStateIgnoresEscape)
{
    enum Focus { PageButton, CancelButton, ApplyButton, OneLineEdit, Combo };
    struct Case {
        Focus focus;
        bool ends;
        int endCode;
        QStringList log;
    };
    // The end code is compared just for the cases that end the sheet; the zeros are fillers. Apply
    // makes the same page calls as OK but leaves the sheet open.
    const std::vector<Case> cases = {
        {PageButton, false, 0, {"General edit"}},
        {CancelButton, true, IDCANCEL, {"General cancel"}},
        {ApplyButton, false, 0, {"General kill", "General ok"}},
        {OneLineEdit, true, IDOK, {"General kill", "General ok"}},
        {Combo, true, IDOK, {"General kill", "General ok"}},
    };
    for (const Case& c : cases) {
        // Some cases end the sheet, so each starts with a new one.
        CPropertySheet sheet("Class");
        CLoggingPage general(generalTpl, log);
        sheet.AddPage(&general);
        ASSERT_TRUE(sheet.Create());
        // Writes into the same list as the page, so a press of the page's button is checked like
        // the page calls.
        general.OnControl(1030, BN_CLICKED, [&] { log << "General edit"; });
        // Marks the page as changed before Apply is given the focus, since a disabled button takes
        // neither focus nor keys.
        general.SetModified();
        QApplication::setActiveWindow(&sheet);
        QWidget* target = c.focus == PageButton     ? general.GetDlgItem(1030)
                          : c.focus == CancelButton ? sheet.GetButton(IDCANCEL)
                          : c.focus == ApplyButton  ? sheet.GetButton(ID_APPLY_NOW)
                          : c.focus == OneLineEdit  ? general.GetDlgItem(1011)
                                                    : general.GetDlgItem(2023);
        target->setFocus(Qt::TabFocusReason);
        // Removes the init and set entries, leaving what the key press causes.
        log.clear();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(sheet.IsEnded(), c.ends) << c.focus;
        if (c.ends)
            EXPECT_EQ(sheet.GetEndCode(), c.endCode) << c.focus;
        EXPECT_EQ(log, c.log) << c.focus;
    }

    CPropertySheet sheet("Class");
    CLoggingPage general(generalTpl, log);
    sheet.AddPage(&general);
    ASSERT_TRUE(sheet.Create());
    sheet.CancelToClose();
    general.SetModified();
    log.clear();
    QTest::keyClick(general.GetDlgItem(1011), Qt::Key_Escape);
    // close() returns false when the widget turns the close event down.
    EXPECT_FALSE(sheet.close());
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_TRUE(sheet.isVisible());
    // No cancel and no ok: neither Escape nor the close box reached the page.
    EXPECT_TRUE(log.isEmpty());
    // Enter in the edit still presses the OK button under its new label, and that writes the page.
    QTest::keyClick(general.GetDlgItem(1011), Qt::Key_Return);   // Close
    EXPECT_EQ(sheet.GetEndCode(), IDOK);
    EXPECT_EQ(log, QStringList({"General kill", "General ok"}));
}

// The sheet's Help button sends the program's help command, as F1 does,
// and leaves the sheet open.
TEST_F(SheetFixture, HelpSendsTheHelpCommand)
{
    CCmdTarget app;
    int helps = 0;
    app.OnCommand(ID_HELP, [&] { ++helps; });
    CCommandRouter router;
    router.SetRoute([&] { return std::vector<CCmdTarget*>{&app}; });
    // The current router is shared by the whole program, so the earlier one is remembered and put
    // back at the end. Otherwise later tests would find a pointer to a local that no longer
    // exists.
    CCommandRouter* previous = CCommandRouter::Current();
    CCommandRouter::SetCurrent(&router);

    CPropertySheet sheet("Class");
    CLoggingPage general(generalTpl, log);
    sheet.AddPage(&general);
    ASSERT_TRUE(sheet.Create());
    ASSERT_NE(sheet.GetButton(ID_HELP), nullptr);
    EXPECT_EQ(sheet.GetButton(ID_HELP)->text(), "&Help");
    sheet.GetButton(ID_HELP)->click();
    EXPECT_EQ(helps, 1);
    EXPECT_TRUE(sheet.isVisible());
    CCommandRouter::SetCurrent(previous);
}

}  // namespace
