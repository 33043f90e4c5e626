/*
 * Edits one attribute, or adds new ones to a responsibility when no attribute is set. Opening
 * copies the attribute, or defaults, into members and from there to the controls. OK and Another
 * both validate first and then commit; OK closes the dialog, while Another empties it for the next
 * attribute.
 */
#include "dialogs/attribute_dialog.h"

#include "dialogs/dialog_messages.h"
#include "model/document.h"

CAttributeDialog::CAttributeDialog(CTavDoc& doc, QWidget* parent) : CTypeDialog(IDD_ATTRIBUTE, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
}

bool CAttributeDialog::OnInitDialog()
{
    if (m_pAttribute) {
        // Type kind 0 is a built-in type and 1 a class; the class pointer stays null for a
        // built-in one.
        m_typeKind = m_pAttribute->IsBuiltin() ? 0 : 1;
        m_pClass = m_pAttribute->IsBuiltin() ? nullptr : m_pAttribute->GetClass();
        m_collectionIndex = m_pAttribute->GetCollection();
        m_builtinIndex = m_pAttribute->GetBuiltinType();
        m_name = m_pAttribute->GetName();
        m_description = m_pAttribute->GetDescription();
    } else {
        m_typeKind = 0;
        m_pClass = nullptr;
        m_collectionIndex = 0;
        m_builtinIndex = 0;
    }
    if (m_pResponsibility)
        m_responsibilityName = m_pResponsibility->GetName();
    CBaseDialog::OnInitDialog();
    FillTypeCombos();
    // Moves the members to the controls, so it comes after the members are set and the type combos
    // filled.
    UpdateData(false);
    SetNameStatic(IDC_RESPONSIBILITY_NAME, m_responsibilityName);
    if (m_pAttribute)
        HideAnother();
    CenterWindow();
    FillTypeClassList();
    GotoDlgCtrl(IDC_NAME);
    return false;  // the focus is placed
}

bool CAttributeDialog::UpdateData(bool save)
{
    ExchangeNameAndDescription(save, m_name, m_description);
    ExchangeType(save);
    return true;
}

bool CAttributeDialog::Validate()
{
    if (!ReadAndCheckName(m_name))
        return false;
    // A built-in type passes without a class; a class type needs one chosen.
    if (m_typeKind != 0 && !m_pClass) {
        ShowMessage(IDS_CLASS_MUST_BE_SELECTED);
        return false;
    }
    return true;
}

bool CAttributeDialog::CommitRecord()
{
    // Room matters only when a record is added; editing an existing attribute adds none.
    if (!m_pAttribute && m_pResponsibility && !CheckRoomFor(RecordKind::Attribute))
        return false;
    bool builtin = IsBuiltinChosen();
    if (m_pAttribute) {
        m_pAttribute->SetName(m_name);
        m_pAttribute->SetDescription(m_description);
        m_pAttribute->SetType(builtin, ChosenClass(), m_builtinIndex, m_collectionIndex);
    } else if (m_pResponsibility) {
        new CAttribute(m_pResponsibility, builtin, ChosenClass(), m_builtinIndex, m_collectionIndex, m_name,
                       m_description);
    }
    GetDocument().SetModifiedFlag(true);
    return true;
}

void CAttributeDialog::OnOK()
{
    if (!Validate() || !CommitRecord())
        return;
    EndDialog(IDOK);
}

void CAttributeDialog::OnAnother()
{
    if (!Validate() || !CommitRecord())
        return;
    // From here on a commit creates a new attribute instead of overwriting the last one.
    m_pAttribute = nullptr;
    m_name.clear();
    m_description.clear();
    SetText(IDC_NAME, m_name);
    SetMultiLineText(IDC_DESCRIPTION, m_description);
    GotoDlgCtrl(IDC_NAME);
    // The chosen class is dropped along with its selection, while the type kind, collection and
    // built-in index are left for the next attribute.
    SetCurSel(IDC_TYPE_CLASS, -1);
    m_pClass = nullptr;
    FillTypeClassList();
}
