/*
 * Keeps two radio buttons and three combos in step and copies them to the type fields.
 * ExchangeType moves the radio choice and the collection and builtin indices; m_pClass is kept
 * apart, by FillTypeClassList and the class handler. The combos need their entries before
 * ExchangeType(false) can select one.
 */
#include "dialogs/type_dialog.h"

#include <algorithm>

#include "dialogs/class_dialog.h"
#include "model/document.h"

namespace {
// The collection combo's texts; the prefixes of the type texts without their blank.
const char* const kCollectionItems[kCollectionCount] = {"<none>", "List of", "Array of", "Set of"};
}

CTypeDialog::CTypeDialog(int templateId, CTavDoc& doc, QWidget* parent) : CBaseDialog(templateId, doc, parent)
{
    OnControl(IDC_TYPE_CLASS, CBN_SELCHANGE, [this] { OnClassChosen(); });
    OnControl(IDC_BUILTIN_TYPE, CBN_SELCHANGE, [this] { OnBuiltinChosen(); });
}

void CTypeDialog::FillTypeCombos()
{
    ResetContent(IDC_COLLECTION);
    for (const char* text : kCollectionItems)
        AddString(IDC_COLLECTION, QString::fromLatin1(text));
    // The position in the combo is the stored index, so the entries are added in table order.
    ResetContent(IDC_BUILTIN_TYPE);
    for (int i = 0; i < kBuiltinTypeCount; ++i)
        AddString(IDC_BUILTIN_TYPE, QString::fromLatin1(BuiltinTypeName(i)));
}

// Keeps m_pClass if the list still shows it. Otherwise the pointer is dropped and the first class
// takes its place, or builtin is forced when there is no class.
void CTypeDialog::FillTypeClassList()
{
    FillClassList(IDC_TYPE_CLASS, m_pClass);
    if (m_pClass && GetCurSel(IDC_TYPE_CLASS) >= 0)
        return;
    m_pClass = nullptr;
    if (GetCount(IDC_TYPE_CLASS) == 0) {
        m_typeKind = 0;
        CheckRadioButton(IDC_RADIO_BUILTIN, IDC_RADIO_CLASS, IDC_RADIO_BUILTIN);
        DisableControl(IDC_RADIO_CLASS);
    } else {
        SetCurSel(IDC_TYPE_CLASS, 0);
        m_pClass = ItemAt<CClass>(IDC_TYPE_CLASS, 0);
        EnableDlgItem(IDC_RADIO_CLASS, true);
    }
}

void CTypeDialog::ExchangeType(bool save)
{
    if (save) {
        m_typeKind = IsDlgButtonChecked(IDC_RADIO_BUILTIN) ? 0 : IsDlgButtonChecked(IDC_RADIO_CLASS) ? 1 : -1;
        // A combo showing nothing (a damaged value at opening) stores the first entry.
        m_collectionIndex = std::max(0, GetCurSel(IDC_COLLECTION));
        m_builtinIndex = std::max(0, GetCurSel(IDC_BUILTIN_TYPE));
    } else {
        CheckDlgButton(IDC_RADIO_BUILTIN, m_typeKind == 0 ? 1 : 0);
        CheckDlgButton(IDC_RADIO_CLASS, m_typeKind == 1 ? 1 : 0);
        SetCurSel(IDC_COLLECTION, m_collectionIndex);
        SetCurSel(IDC_BUILTIN_TYPE, m_builtinIndex);
    }
}

// Picking a class also checks its radio button; m_typeKind follows only at the next
// ExchangeType(true).
void CTypeDialog::OnClassChosen()
{
    m_pClass = SelectedItem<CClass>(IDC_TYPE_CLASS);
    CheckRadioButton(IDC_RADIO_BUILTIN, IDC_RADIO_CLASS, IDC_RADIO_CLASS);
}

void CTypeDialog::OnBuiltinChosen()
{
    CheckRadioButton(IDC_RADIO_BUILTIN, IDC_RADIO_CLASS, IDC_RADIO_BUILTIN);
}

// The current pick is saved first, so that the refill after the class dialog can select it again.
void CTypeDialog::RunClassDialog()
{
    m_pClass = SelectedItem<CClass>(IDC_TYPE_CLASS);
    CClassDialog dlg(GetDocument(), GetParentWindow());
    dlg.DoModal();
    FillTypeClassList();
}
