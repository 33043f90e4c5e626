/*
 * Makes subsystems, or edits the one set in m_pSubsystemEdited before the dialog opens. OK and
 * Another read the controls into the members, then CommitRecord checks the name, takes the parent
 * from the list and writes to the design. With an empty name OK just closes, still answering IDOK,
 * and Another does nothing.
 */
#include "dialogs/subsystem_dialog.h"

#include "dialogs/dialog_messages.h"
#include "model/document.h"

CSubsystemDialog::CSubsystemDialog(CTavDoc& doc, QWidget* parent) : CBaseDialog(IDD_SUBSYSTEM, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
}

bool CSubsystemDialog::OnInitDialog()
{
    // The members are loaded before UpdateData(false), which copies them into the controls.
    if (m_pSubsystemEdited) {
        m_name = m_pSubsystemEdited->GetName();
        m_description = m_pSubsystemEdited->GetDescription();
        m_pParentSubsystem = m_pSubsystemEdited->GetParent();
    } else {
        m_pParentSubsystem = GetDocument().GetTopLevel();
    }
    CBaseDialog::OnInitDialog();
    UpdateData(false);
    if (m_pSubsystemEdited)
        HideAnother();
    CenterWindow();
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pParentSubsystem, m_pSubsystemEdited);
    GotoDlgCtrl(IDC_NAME);
    return false;  // the focus is placed
}

bool CSubsystemDialog::UpdateData(bool save)
{
    ExchangeNameAndDescription(save, m_name, m_description);
    return true;
}

bool CSubsystemDialog::CommitRecord()
{
    CTavDoc& doc = GetDocument();
    CSubsystem* edited = m_pSubsystemEdited;
    // An edit that keeps its name skips the search, which would find the edited subsystem itself
    // and report a conflict.
    bool checkName = !edited || m_name != edited->GetName();
    if (checkName && doc.FindSubsystem(m_name)) {
        ShowMessage(IDS_SUBSYSTEM_NAME_CONFLICT);
        return false;
    }
    CSubsystem* parent = SelectedItem<CSubsystem>(IDC_SUBSYSTEM_LIST);
    // With nothing picked the subsystem goes directly below the top level.
    if (!parent)
        parent = doc.GetTopLevel();
    if (edited) {
        edited->SetName(m_name);
        edited->SetDescription(m_description);
        // The top level has no parent and never moves; nor may a subsystem
        // move below itself (the list never offers that, a stale pick might).
        if (!edited->IsTopLevel() && !edited->ContainsSubsystem(parent))
            edited->SetParent(parent);
    } else {
        // Only a new record takes up room, so an edit is not held to the limit.
        if (!CheckRoomFor(RecordKind::Subsystem))
            return false;
        auto* s = new CSubsystem(parent, m_name, m_description);
        doc.AddSubsystem(s);
    }
    return true;
}

void CSubsystemDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_name.empty()) {
        EndDialog(IDOK);
        return;
    }
    if (!CommitRecord())
        return;
    UpdateAllViews();
    EndDialog(IDOK);
}

void CSubsystemDialog::OnAnother()
{
    if (!UpdateData(true) || m_name.empty())
        return;
    if (!CommitRecord())
        return;
    // From here on the dialog creates: the next subsystem is a new one, with the top level as its
    // parent again.
    m_pSubsystemEdited = nullptr;
    m_pParentSubsystem = GetDocument().GetTopLevel();
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pParentSubsystem);
    m_name.clear();
    SetText(IDC_NAME, m_name);
    GotoDlgCtrl(IDC_NAME);
    UpdateAllViews();
}
