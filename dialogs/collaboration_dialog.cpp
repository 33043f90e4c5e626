/*
 * Links a responsibility to a server class and, optionally, to one of the contracts that class
 * offers. m_pServer and m_pContract hold the current choice, and FillContractList rebuilds the
 * contract list from them, so they must be set before it runs. OnOK and OnAnother insist on a
 * server, then CommitRecord changes the edited collaboration or makes a new one.
 */
#include "dialogs/collaboration_dialog.h"

#include <algorithm>
#include <vector>

#include "dialogs/class_dialog.h"
#include "dialogs/dialog_messages.h"
#include "model/document.h"

CCollaborationDialog::CCollaborationDialog(CTavDoc& doc, QWidget* parent)
    : CBaseDialog(IDD_COLLABORATION, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
    OnControl(IDC_SERVER_LIST, CBN_SELCHANGE, [this] { OnServerChanged(); });
    OnControl(IDC_COLLABORATION_UNASSIGN, BN_CLICKED, [this] { OnUnassign(); });
    OnControl(IDC_COLLABORATION_CREATE_CLASS, BN_CLICKED, [this] { OnCreateClass(); });
}

bool CCollaborationDialog::OnInitDialog()
{
    if (m_pResponsibility)
        m_responsibilityName = m_pResponsibility->GetName();
    // When editing, the server and contract come from the record before the lists are filled, so
    // that the fills can select them.
    if (m_pCollaboration) {
        m_pServer = m_pCollaboration->GetServer();
        m_pContract = m_pCollaboration->GetContract();
    }
    CBaseDialog::OnInitDialog();
    SetNameStatic(IDC_RESPONSIBILITY_NAME, m_responsibilityName);
    if (m_pCollaboration)
        HideAnother();
    CenterWindow();
    FillClassList(IDC_SERVER_LIST, m_pServer);
    FillContractList();
    GotoDlgCtrl(IDC_SERVER_LIST);
    return false;  // the focus is placed
}

void CCollaborationDialog::FillContractList()
{
    ResetContent(IDC_CONTRACT_LIST);
    if (!m_pServer)
        return;
    for (CContract* k : m_pServer->GetContracts())
        AddItem(IDC_CONTRACT_LIST, k->GetName(), k);
    // The path starts with the server itself, so a superclass chain that leads back to it stops
    // there.
    std::vector<const CClass*> path{m_pServer};
    AddInheritedContracts(m_pServer, path);
    SelectItem(IDC_CONTRACT_LIST, m_pContract);
}

// Depth first up the superclass lists. `path` holds the classes on the way
// up, so a damaged design with circular inheritance cannot loop forever.
void CCollaborationDialog::AddInheritedContracts(CClass* c, std::vector<const CClass*>& path)
{
    for (CClass* super : c->GetSuperclasses()) {
        // The test covers the current way up, not every class seen. If D has superclasses B and C,
        // and both have A, then A's contracts are added once through B and once through C; both
        // entries carry the same pointer.
        if (std::find(path.begin(), path.end(), super) != path.end())
            continue;
        for (CContract* k : super->GetContracts())
            AddItem(IDC_CONTRACT_LIST, super->GetName() + "::" + k->GetName(), k);
        path.push_back(super);
        AddInheritedContracts(super, path);
        path.pop_back();
    }
}

bool CCollaborationDialog::CommitRecord()
{
    // Changing an existing collaboration adds no record, so room is asked for only when one will
    // be made.
    if (!m_pCollaboration && m_pResponsibility && !CheckRoomFor(RecordKind::Collaboration))
        return false;
    // No selection gives null, meaning a collaboration without a contract. The server was already
    // read and checked by the caller.
    m_pContract = SelectedItem<CContract>(IDC_CONTRACT_LIST);
    if (m_pCollaboration)
        m_pCollaboration->SetServerAndContract(m_pServer, m_pContract);
    else if (m_pResponsibility)
        m_pCollaboration = new CCollaboration(m_pResponsibility, m_pServer, m_pContract);
    m_pLastCommitted = m_pCollaboration;
    GetDocument().SetModifiedFlag(true);
    return true;
}

void CCollaborationDialog::OnOK()
{
    m_pServer = SelectedItem<CClass>(IDC_SERVER_LIST);
    if (!m_pServer) {
        ShowMessage(IDS_SERVER_MUST_BE_SELECTED);
        return;
    }
    if (!CommitRecord())
        return;
    EndDialog(IDOK);
}

void CCollaborationDialog::OnAnother()
{
    m_pServer = SelectedItem<CClass>(IDC_SERVER_LIST);
    if (!m_pServer) {
        ShowMessage(IDS_SERVER_MUST_BE_SELECTED);
        return;
    }
    if (!CommitRecord())
        return;
    // Without this the next commit would change the collaboration just made instead of making
    // another.
    m_pCollaboration = nullptr;
    SetCurSel(IDC_SERVER_LIST, -1);
    m_pServer = nullptr;
    m_pContract = nullptr;
    FillContractList();
    GotoDlgCtrl(IDC_SERVER_LIST);
}

void CCollaborationDialog::OnServerChanged()
{
    m_pServer = SelectedItem<CClass>(IDC_SERVER_LIST);
    // The old contract was chosen for the previous server, so it is dropped before the list is
    // rebuilt.
    m_pContract = nullptr;
    FillContractList();
}

void CCollaborationDialog::OnUnassign()
{
    // CommitRecord reads the contract from the list, so clearing the selection is what takes
    // effect, and only on commit.
    SetCurSel(IDC_CONTRACT_LIST, -1);
    m_pContract = nullptr;
}

void CCollaborationDialog::OnCreateClass()
{
    // Takes the current choice from the list so that the refill, which now includes new classes,
    // can select it again.
    m_pServer = SelectedItem<CClass>(IDC_SERVER_LIST);
    CClassDialog dlg(GetDocument(), GetParentWindow());
    dlg.DoModal();
    FillClassList(IDC_SERVER_LIST, m_pServer);
}
