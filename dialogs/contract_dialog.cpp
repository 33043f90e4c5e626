/*
 * Edits a contract's name, description, class and set of responsibilities. Responsibilities move
 * between two list boxes, available and held, and those moves touch no record until CommitRecord
 * compares the held list with the model. m_pContract tells editing from creating, and m_pClass
 * decides what both lists show. After the lists are refilled UpdateButtons has to run, since it
 * goes by their contents.
 */
#include "dialogs/contract_dialog.h"

#include <algorithm>

#include "dialogs/arrow_button.h"
#include "dialogs/dialog_messages.h"
#include "model/document.h"

CContractDialog::CContractDialog(CTavDoc& doc, QWidget* parent) : CBaseDialog(IDD_CONTRACT, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
    OnControl(IDC_ADD, BN_CLICKED, [this] { OnAdd(); });
    OnControl(IDC_AVAILABLE_RESPONSIBILITIES, LBN_DBLCLK, [this] { OnAdd(); });
    OnControl(IDC_REMOVE, BN_CLICKED, [this] { OnRemove(); });
    OnControl(IDC_CONTRACT_RESPONSIBILITIES, LBN_DBLCLK, [this] { OnRemove(); });
    OnControl(IDC_REMOVE_ALL, BN_CLICKED, [this] { OnRemoveAll(); });
    OnControl(IDC_CLASS_LIST, CBN_SELCHANGE, [this] { OnClassChanged(); });
    OnControl(IDC_AVAILABLE_RESPONSIBILITIES, LBN_SELCHANGE,
              [this] { EnableDlgItem(IDC_ADD, List(IDC_AVAILABLE_RESPONSIBILITIES).GetSelCount() > 0); });
    OnControl(IDC_CONTRACT_RESPONSIBILITIES, LBN_SELCHANGE,
              [this] { EnableDlgItem(IDC_REMOVE, List(IDC_CONTRACT_RESPONSIBILITIES).GetSelCount() > 0); });
}

bool CContractDialog::OnInitDialog()
{
    // The record is copied into the members before UpdateData shows them, and its class replaces
    // one given by the opener.
    if (m_pContract) {
        m_name = m_pContract->GetName();
        m_description = m_pContract->GetDescription();
        m_pClass = m_pContract->GetClass();
    }
    CBaseDialog::OnInitDialog();
    UpdateData(false);
    if (auto* b = GetDlgItemAs<CArrowButton>(IDC_ADD))
        b->SetDirection(CArrowButton::up);
    if (auto* b = GetDlgItemAs<CArrowButton>(IDC_REMOVE))
        b->SetDirection(CArrowButton::down);
    if (auto* b = GetDlgItemAs<CArrowButton>(IDC_REMOVE_ALL))
        b->SetDirection(CArrowButton::down);
    CenterWindow();
    FillClassList(IDC_CLASS_LIST, m_pClass);
    FillAvailableList();
    FillContractList();
    GotoDlgCtrl(IDC_NAME);
    UpdateButtons();
    if (m_pContract)
        HideAnother();
    return false;  // the focus is placed
}

bool CContractDialog::UpdateData(bool save)
{
    ExchangeNameAndDescription(save, m_name, m_description);
    return true;
}

void CContractDialog::FillAvailableList()
{
    ResetContent(IDC_AVAILABLE_RESPONSIBILITIES);
    if (!m_pClass)
        return;
    // Responsibilities held by another contract are left out, so this dialog cannot take them away
    // from it.
    for (CResponsibility* r : m_pClass->GetResponsibilities())
        if (!r->GetContract())
            AddItem(IDC_AVAILABLE_RESPONSIBILITIES, r->GetName(), r);
}

void CContractDialog::FillContractList()
{
    ResetContent(IDC_CONTRACT_RESPONSIBILITIES);
    // The contract's own responsibilities belong to its present class. With another class chosen
    // the list starts empty; choosing the first class again refills it from the record, which
    // drops moves not yet committed.
    if (m_pContract && m_pContract->GetClass() == m_pClass)
        for (CResponsibility* r : m_pContract->GetResponsibilities())
            AddItem(IDC_CONTRACT_RESPONSIBILITIES, r->GetName(), r);
}

// Both lists were just filled: nothing is selected in either.
void CContractDialog::UpdateButtons()
{
    DisableControl(IDC_ADD);
    DisableControl(IDC_REMOVE);
    if (GetCount(IDC_CONTRACT_RESPONSIBILITIES) > 0)
        EnableDlgItem(IDC_REMOVE_ALL, true);
    else
        DisableControl(IDC_REMOVE_ALL);
}

std::vector<CResponsibility*> CContractDialog::ListedResponsibilities() const
{
    std::vector<CResponsibility*> out;
    int n = GetCount(IDC_CONTRACT_RESPONSIBILITIES);
    for (int i = 0; i < n; ++i)
        out.push_back(ItemAt<CResponsibility>(IDC_CONTRACT_RESPONSIBILITIES, i));
    return out;
}

// Moves the selected items of one list to the other, last to first;
// answers how many moved.
int CContractDialog::MoveSelected(int from, int to)
{
    CListControl src = List(from);
    std::vector<int> selected = src.GetSelItems();
    std::sort(selected.begin(), selected.end());
    int moved = 0;
    // Going from the highest index down keeps the remaining ones valid. With 1 and 3 selected, 3
    // is deleted first and 1 still names the same item; the other way round, deleting 1 would turn
    // the old item 4 into item 3.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        auto* r = ItemAt<CResponsibility>(from, *it);
        AddItem(to, r->GetName(), r);
        src.DeleteString(*it);
        ++moved;
    }
    return moved;
}

void CContractDialog::OnAdd()
{
    if (MoveSelected(IDC_AVAILABLE_RESPONSIBILITIES, IDC_CONTRACT_RESPONSIBILITIES) > 0)
        EnableDlgItem(IDC_REMOVE_ALL, true);
    // The selected items have left the source list, so there is nothing more to add until a new
    // selection enables the button again.
    DisableControl(IDC_ADD);
}

void CContractDialog::OnRemove()
{
    MoveSelected(IDC_CONTRACT_RESPONSIBILITIES, IDC_AVAILABLE_RESPONSIBILITIES);
    if (GetCount(IDC_CONTRACT_RESPONSIBILITIES) == 0)
        DisableControl(IDC_REMOVE_ALL);
    DisableControl(IDC_REMOVE);
}

void CContractDialog::OnRemoveAll()
{
    // Counts down for the same reason as MoveSelected: deleting the last item shifts no other.
    for (int i = GetCount(IDC_CONTRACT_RESPONSIBILITIES) - 1; i >= 0; --i) {
        auto* r = ItemAt<CResponsibility>(IDC_CONTRACT_RESPONSIBILITIES, i);
        AddItem(IDC_AVAILABLE_RESPONSIBILITIES, r->GetName(), r);
        List(IDC_CONTRACT_RESPONSIBILITIES).DeleteString(i);
    }
    DisableControl(IDC_REMOVE_ALL);
}

void CContractDialog::OnClassChanged()
{
    // Without a selection the previous class and both lists stay as they are.
    CClass* c = SelectedItem<CClass>(IDC_CLASS_LIST);
    if (!c)
        return;
    m_pClass = c;
    FillAvailableList();
    FillContractList();
    // The refilled lists have no selection and perhaps no items: the
    // buttons follow, so none offers a move that cannot happen.
    UpdateButtons();
}

bool CContractDialog::CommitRecord()
{
    CTavDoc& doc = GetDocument();
    // Taken before anything changes, as this list is the wanted end state for each of the branches
    // below.
    std::vector<CResponsibility*> listed = ListedResponsibilities();
    if (!m_pContract) {
        if (!m_pClass)
            return true;  // a contract is always made for a class
        // Asked before the contract is created, so a refusal leaves the class and the document
        // untouched.
        if (!CheckRoomFor(RecordKind::Contract))
            return false;
        auto* k = new CContract(m_pClass, m_name, m_description);
        m_pClass->AddContract(k);
        doc.AddContract(k);
        for (CResponsibility* r : listed)
            k->AddResponsibility(r);
        m_pContract = k;
        return true;
    }
    CContract* k = m_pContract;
    k->SetName(m_name);
    k->SetDescription(m_description);
    if (k->GetClass() == m_pClass) {
        if (listed.empty()) {
            k->ReleaseResponsibilities();
            return true;
        }
        // Works on a copy, because RemoveResponsibility changes the contract's own list while the
        // loop runs. If the contract holds A and B and the dialog lists B and C, this pass removes
        // A, the next adds C, and B is not touched.
        std::vector<CResponsibility*> held(k->GetResponsibilities().begin(), k->GetResponsibilities().end());
        for (CResponsibility* r : held)
            if (std::find(listed.begin(), listed.end(), r) == listed.end())
                k->RemoveResponsibility(r);
        for (CResponsibility* r : listed)
            if (!k->GetResponsibilities().Contains(r))
                k->AddResponsibility(r);
        return true;
    }
    // Here the class has changed. The listed responsibilities were picked from the new class's
    // free ones, so they are added without comparing them with those held before.
    if (CClass* old = k->GetClass())
        old->RemoveContract(k);
    m_pClass->AddContract(k);
    for (CResponsibility* r : listed)
        k->AddResponsibility(r);
    // Numbers follow the class order, and the contract changed class.
    doc.RenumberContracts();
    // A collaboration pairs a server with one of its own or inherited contracts, and the move can
    // break that pair, so the check waits until the contract is in its new class.
    doc.CheckCollaborations();
    return true;
}

void CContractDialog::OnOK()
{
    // The order of the tests matters: the commit uses the members that the first test reads, and a
    // refusal by either leaves the dialog open.
    if (!ReadAndCheckName(m_name) || !CommitRecord())
        return;
    UpdateAllViews();
    EndDialog(IDOK);
}

void CContractDialog::OnAnother()
{
    if (!ReadAndCheckName(m_name) || !CommitRecord())
        return;
    // Cleared before the lists are filled, so the held list comes up empty and the next commit
    // makes a new contract. The class stays, and responsibilities just taken no longer appear as
    // available.
    m_pContract = nullptr;
    FillAvailableList();
    FillContractList();
    m_name.clear();
    m_description.clear();
    UpdateData(false);
    GotoDlgCtrl(IDC_NAME);
    UpdateButtons();
    UpdateAllViews();
}
