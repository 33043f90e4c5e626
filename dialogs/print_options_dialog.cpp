/*
 * Lets the user choose card printing settings and mark the records that print. DoPrintOptions
 * copies the design's settings into the dialog's members, runs it and writes them back on IDOK.
 * Inside the dialog UpdateData moves the settings between members and controls, while FillLists
 * and StorePrintFlags move the print flags between the records and the list selections. The flags
 * go straight into the records in OnOK, so they are stored before DoPrintOptions writes the
 * settings.
 */
#include "dialogs/print_options_dialog.h"

#include <QLineEdit>
#include <array>

#include "model/document.h"
#include "platform/command_router.h"
#include "platform/message_box.h"
#include "resources/dialog_templates_print.h"
#include "resources/string_table.h"

namespace {

// In these tables a button's position is the value kept in the member: m_printSides 1 means
// IDC_SIDES_BACK. Reordering a table would change the meaning of stored settings.
constexpr std::array<int, 3> kSides = {IDC_SIDES_FRONT, IDC_SIDES_BACK, IDC_SIDES_BOTH};
constexpr std::array<int, 2> kOrders = {IDC_ORDER_COLUMN, IDC_ORDER_ROW};
// The two middle buttons have no names here and are reached by offset, so their ids must directly
// follow IDC_LINE_12PT.
constexpr std::array<int, 4> kLineHeights = {IDC_LINE_12PT, IDC_LINE_12PT + 1, IDC_LINE_12PT + 2, IDC_LINE_18PT};
constexpr std::array<int, 5> kSizes = {IDC_SIZE_3X5, IDC_SIZE_4X6, IDC_SIZE_5X7, IDC_SIZE_FULL_PAGE,
                                       IDC_SIZE_HALF_PAGE};

// Sets every button of the group, so an index of -1 turns them all off.
template <size_t N>
void SetRadio(CControlHost& host, const std::array<int, N>& ids, int index)
{
    for (size_t i = 0; i < N; ++i)
        host.CheckDlgButton(ids[i], int(i) == index ? 1 : 0);
}

// Gives the position of the first button that is on, or -1 when none is.
template <size_t N>
int GetRadio(const CControlHost& host, const std::array<int, N>& ids)
{
    for (size_t i = 0; i < N; ++i)
        if (host.IsDlgButtonChecked(ids[i]))
            return int(i);
    return -1;
}

// The inverse of 12 + 2 * index: 16 points gives 2, while 13 or 20 gives -1 and leaves the group
// without a button on.
int LineHeightIndex(int points)
{
    for (int i = 0; i < 4; ++i)
        if (points == 12 + 2 * i)
            return i;
    return -1;
}

}  // namespace

CPrintOptionsDialog::CPrintOptionsDialog(CTavDoc& doc, QWidget* parent) : CBaseDialog(IDD_PRINT_OPTIONS, doc, parent)
{
    const std::array<std::array<int, 3>, 3> buttons = {{
        {IDC_PRINT_CLASSES, IDC_CLASSES_SELECT_ALL, IDC_CLASSES_DESELECT_ALL},
        {IDC_PRINT_SUBSYSTEMS, IDC_SUBSYSTEMS_SELECT_ALL, IDC_SUBSYSTEMS_DESELECT_ALL},
        {IDC_PRINT_GRAPHS, IDC_GRAPHS_SELECT_ALL, IDC_GRAPHS_DESELECT_ALL},
    }};
    for (const auto& b : buttons) {
        // Copied so that the handlers hold the id by value; the table `b` refers to ends with the
        // constructor, long before a button is clicked.
        const int list = b[0];
        // Index -1 addresses every entry of the list, as in a Windows multiple-selection list box.
        OnControl(b[1], BN_CLICKED, [this, list] { List(list).SetSel(-1, true); });
        OnControl(b[2], BN_CLICKED, [this, list] { List(list).SetSel(-1, false); });
    }
    // Help is the program's: the command goes the way F1 does.
    OnControl(ID_HELP, BN_CLICKED, [] {
        if (CCommandRouter* router = CCommandRouter::Current())
            router->SendCommand(ID_HELP);
    });
}

bool CPrintOptionsDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    UpdateData(false);
    FillLists();
    CenterWindow();
    return true;
}

void CPrintOptionsDialog::FillLists()
{
    CTavDoc& doc = GetDocument();
    // Each entry carries its record, which is how StorePrintFlags finds it again. `skip` names the
    // records a list does not offer.
    auto fill = [this](int id, const auto& records, auto skip) {
        ResetContent(id);
        for (auto* r : records) {
            if (skip(r))
                continue;
            // The returned index is used instead of a running count, which skipped records or a
            // sorted list would put out of step.
            const int index = AddItem(id, r->GetName(), r);
            if (r->GetPrint())
                List(id).SetSel(index, true);
        }
        List(id).SetTopIndex(0);
    };
    auto none = [](const auto*) { return false; };
    fill(IDC_PRINT_CLASSES, doc.GetClasses(), none);
    fill(IDC_PRINT_GRAPHS, doc.GetHierarchyGraphs(), none);
    // The "<TopLevel>" subsystem gets no entry, so StorePrintFlags leaves its flag as it was.
    fill(IDC_PRINT_SUBSYSTEMS, doc.GetSubsystems(), [](const CSubsystem* s) { return s->GetName() == "<TopLevel>"; });
}

bool CPrintOptionsDialog::UpdateData(bool save)
{
    if (!save) {
        SetRadio(*this, kSides, m_printSides);
        SetRadio(*this, kOrders, m_printOrder);
        SetRadio(*this, kLineHeights, m_lineHeightIndex);
        SetRadio(*this, kSizes, m_cardSize);
        CheckDlgButton(IDC_DOTTED_LINES, m_dottedLines ? 1 : 0);
        CheckDlgButton(IDC_PRINT_ATTRIBUTES, m_printAttributes ? 1 : 0);
        SetDlgItemText(IDC_DIVIDER_POSITION, QString::number(m_dividerPosition));
        return true;
    }
    // The divider is checked before a single member is written, so refused input leaves them all
    // unchanged. 25 and 75 pass; 24, 76, an empty field and "abc" bring up the message, and the
    // field's text is selected for retyping.
    bool ok = false;
    const int divider = GetDlgItemText(IDC_DIVIDER_POSITION).trimmed().toInt(&ok);
    if (!ok || divider < kMinDivider || divider > kMaxDivider) {
        TavMessageBox(FormatString(LoadString(IDS_PARSE_INT_RANGE), QString::number(kMinDivider),
                                   QString::number(kMaxDivider)),
                      MB_OK, MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_DIVIDER_POSITION);
        if (auto* edit = GetDlgItemAs<QLineEdit>(IDC_DIVIDER_POSITION))
            edit->selectAll();
        return false;
    }
    m_printSides = GetRadio(*this, kSides);
    m_printOrder = GetRadio(*this, kOrders);
    m_lineHeightIndex = GetRadio(*this, kLineHeights);
    m_cardSize = GetRadio(*this, kSizes);
    m_dottedLines = IsDlgButtonChecked(IDC_DOTTED_LINES) ? 1 : 0;
    m_printAttributes = IsDlgButtonChecked(IDC_PRINT_ATTRIBUTES) ? 1 : 0;
    m_dividerPosition = divider;
    return true;
}

void CPrintOptionsDialog::StorePrintFlags()
{
    // The pointer argument is never read; it only tells the template which record type the list
    // holds.
    auto store = [this]<class T>(int id, T*) {
        for (int i = 0; i < GetCount(id); ++i)
            if (T* r = ItemAt<T>(id, i))
                r->SetPrint(List(id).GetSel(i) > 0);
    };
    store(IDC_PRINT_CLASSES, static_cast<CClass*>(nullptr));
    store(IDC_PRINT_SUBSYSTEMS, static_cast<CSubsystem*>(nullptr));
    store(IDC_PRINT_GRAPHS, static_cast<CHDiagram*>(nullptr));
}

void CPrintOptionsDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // Comes after the check, so a refused divider position leaves the records' flags alone.
    StorePrintFlags();
    EndDialog(IDOK);
}

int DoPrintOptions(CTavDoc& doc, QWidget* parent)
{
    CPrintOptionsDialog dlg(doc, parent);
    const CTavDoc::PrintOptions old = doc.GetPrintOptions();
    dlg.m_printSides = old.printSides;
    dlg.m_printOrder = old.printOrder;
    dlg.m_cardSize = old.cardSize;
    // The dialog works with an index where the design keeps points: 14 becomes index 1 here and 12
    // + 2 * 1 = 14 again on the way back.
    dlg.m_lineHeightIndex = LineHeightIndex(old.lineHeight);
    dlg.m_dottedLines = old.dottedLines;
    dlg.m_dividerPosition = old.dividerPosition;
    dlg.m_printAttributes = old.printAttributes;
    const int result = dlg.DoModal();
    // Without OK the design's settings are not written at all.
    if (result != IDOK)
        return result;
    CTavDoc::PrintOptions n;
    n.printSides = dlg.m_printSides;
    n.printOrder = dlg.m_printOrder;
    n.cardSize = dlg.m_cardSize;
    // A group left with no button on keeps its setting.
    n.lineHeight = dlg.m_lineHeightIndex < 0 ? -1 : 12 + 2 * dlg.m_lineHeightIndex;
    n.dottedLines = dlg.m_dottedLines;
    n.dividerPosition = dlg.m_dividerPosition;
    n.printAttributes = dlg.m_printAttributes;
    doc.SetPrintOptions(n);
    return result;
}
