/*
 * Lets the user choose which collaborations of the responsibility a protocol uses. The caller sets
 * m_pProtocol before the dialog runs. FillList offers the responsibility's collaborations and
 * selects those the protocol already has, and OnOK replaces the protocol's list with the selection
 * if the two differ. OnCreateCollaboration adds to the choices by running another dialog and then
 * fills the list again.
 */
#include "dialogs/protocol_collaborations_dialog.h"

#include <vector>

#include "dialogs/collaboration_dialog.h"
#include "model/document.h"

CProtocolCollaborationsDialog::CProtocolCollaborationsDialog(CTavDoc& doc, QWidget* parent)
    : CBaseDialog(IDD_PROTOCOL_COLLABORATIONS, doc, parent)
{
    OnControl(IDC_CREATE_COLLABORATION, BN_CLICKED, [this] { OnCreateCollaboration(); });
}

bool CProtocolCollaborationsDialog::OnInitDialog()
{
    // Without a protocol there is nothing to list, so the dialog ends before its controls are set
    // up.
    if (!m_pProtocol) {
        EndDialog(IDCANCEL);
        return false;
    }
    if (CResponsibility* r = m_pProtocol->GetResponsibility())
        m_responsibilityName = r->GetName();
    m_protocolText = m_pProtocol->SignatureText();
    CBaseDialog::OnInitDialog();
    SetNameStatic(IDC_RESPONSIBILITY_NAME, m_responsibilityName);
    SetNameStatic(IDC_PROTOCOL_TEXT, m_protocolText);
    CenterWindow();
    FillList();
    return true;  // the first tab stop, OK, takes the focus
}

void CProtocolCollaborationsDialog::FillList()
{
    // Runs before the protocol's collaborations are compared below, so the selection reflects what
    // remains after it.
    m_pProtocol->PurgeCollaborations();
    ResetContent(IDC_COLLABORATION_CHOICES);
    CResponsibility* r = m_pProtocol->GetResponsibility();
    // A protocol without a responsibility has no choices; the list stays empty.
    if (!r)
        return;
    CListControl list = List(IDC_COLLABORATION_CHOICES);
    for (CCollaboration* c : r->GetCollaborations()) {
        int i = AddItem(IDC_COLLABORATION_CHOICES, c->QualifiedText(), c);
        if (i >= 0 && m_pProtocol->GetCollaborations().Contains(c))
            list.SetSel(i, true);
    }
}

void CProtocolCollaborationsDialog::OnCreateCollaboration()
{
    CResponsibility* r = m_pProtocol->GetResponsibility();
    if (!r)
        return;
    CCollaborationDialog dlg(GetDocument(), GetParentWindow());
    dlg.m_pResponsibility = r;
    dlg.DoModal();
    // The collaboration dialog leaves the update to its caller.
    UpdateAllViews();
    // Filled again whatever the result of the collaboration dialog, which is not looked at here.
    FillList();
}

void CProtocolCollaborationsDialog::OnOK()
{
    // Collected in list order. The comparison below also heeds order, so the same collaborations
    // in another order count as a change.
    std::vector<CCollaboration*> chosen;
    int n = GetCount(IDC_COLLABORATION_CHOICES);
    CListControl list = List(IDC_COLLABORATION_CHOICES);
    for (int i = 0; i < n; ++i)
        if (list.GetSel(i) > 0)
            chosen.push_back(ItemAt<CCollaboration>(IDC_COLLABORATION_CHOICES, i));
    const auto& old = m_pProtocol->GetCollaborations().Items();
    // The design changes only when the list does; then it is marked, so
    // closing the design asks to save.
    if (old != chosen) {
        m_pProtocol->RemoveAllCollaborations();
        for (CCollaboration* c : chosen)
            m_pProtocol->AddCollaboration(c);
        GetDocument().SetModifiedFlag(true);
    }
    EndDialog(IDOK);
}
