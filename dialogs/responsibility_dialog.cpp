/*
 * Creates responsibilities from the name, class and contract controls. OK and Another take the
 * same path: read and check the name, commit one record, tell the views; OK then closes, while
 * Another clears the name for the next record. m_pClass follows the class list and decides which
 * contracts are offered, so picking or unassigning a class also drops the contract and refills its
 * list.
 */
#include "dialogs/responsibility_dialog.h"

#include "dialogs/class_dialog.h"
#include "dialogs/dialog_messages.h"
#include "model/document.h"

CResponsibilityDialog::CResponsibilityDialog(CTavDoc& doc, QWidget* parent)
    : CBaseDialog(IDD_RESPONSIBILITY, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
    OnControl(IDC_CLASS_LIST, CBN_SELCHANGE, [this] { OnClassChanged(); });
    OnControl(IDC_UNASSIGN_CLASS, BN_CLICKED, [this] { OnUnassignClass(); });
    OnControl(IDC_UNASSIGN_CONTRACT, BN_CLICKED, [this] { OnUnassignContract(); });
    OnControl(IDC_CREATE_CLASS, BN_CLICKED, [this] { OnCreateClass(); });
}

bool CResponsibilityDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    UpdateData(false);
    CenterWindow();
    FillClassList(IDC_CLASS_LIST, m_pClass);
    m_pContract = nullptr;
    FillContractList();
    GotoDlgCtrl(IDC_NAME);
    return false;  // the focus is placed
}

bool CResponsibilityDialog::UpdateData(bool save)
{
    if (save)
        m_name = GetText(IDC_NAME);
    else
        SetText(IDC_NAME, m_name);
    return true;
}

void CResponsibilityDialog::FillContractList()
{
    // Emptied before the class test, so that without a class no contracts of the previous one stay
    // on offer.
    ResetContent(IDC_CONTRACT_LIST);
    if (!m_pClass)
        return;
    for (CContract* k : m_pClass->GetContracts())
        AddItem(IDC_CONTRACT_LIST, k->GetName(), k);
    SelectItem(IDC_CONTRACT_LIST, m_pContract);
}

bool CResponsibilityDialog::CommitRecord()
{
    // Asked before anything is created or linked, so a refusal leaves the design as it was.
    if (!CheckRoomFor(RecordKind::Responsibility))
        return false;
    CTavDoc& doc = GetDocument();
    auto* r = new CResponsibility;
    r->SetName(m_name);
    r->SetDocument(&doc);
    if (CClass* c = SelectedItem<CClass>(IDC_CLASS_LIST)) {
        c->AddResponsibility(r);
        CContract* k = SelectedItem<CContract>(IDC_CONTRACT_LIST);
        // The two lists are read separately, so the contract is linked only when it belongs to the
        // class just read.
        if (k && k->GetClass() == c)
            k->AddResponsibility(r);
    }
    doc.AddResponsibility(r);
    return true;
}

void CResponsibilityDialog::OnOK()
{
    if (!ReadAndCheckName(m_name) || !CommitRecord())
        return;
    UpdateAllViews();
    EndDialog(IDOK);
}

void CResponsibilityDialog::OnAnother()
{
    if (!ReadAndCheckName(m_name) || !CommitRecord())
        return;
    UpdateAllViews();
    m_name.clear();
    UpdateData(false);
    GotoDlgCtrl(IDC_NAME);
    FillClassList(IDC_CLASS_LIST, m_pClass);
    FillContractList();
}

void CResponsibilityDialog::OnClassChanged()
{
    m_pClass = SelectedItem<CClass>(IDC_CLASS_LIST);
    m_pContract = nullptr;
    FillContractList();
}

void CResponsibilityDialog::OnUnassignClass()
{
    SetCurSel(IDC_CLASS_LIST, -1);
    m_pClass = nullptr;
    m_pContract = nullptr;
    FillContractList();
}

void CResponsibilityDialog::OnUnassignContract()
{
    SetCurSel(IDC_CONTRACT_LIST, -1);
    m_pContract = nullptr;
}

void CResponsibilityDialog::OnCreateClass()
{
    // The current pick is saved first, because the refill after the class dialog selects m_pClass
    // again. The dialog's result is not looked at: the lists are rebuilt either way.
    m_pClass = SelectedItem<CClass>(IDC_CLASS_LIST);
    CClassDialog dlg(GetDocument(), GetParentWindow());
    dlg.DoModal();
    FillClassList(IDC_CLASS_LIST, m_pClass);
    FillContractList();
}
