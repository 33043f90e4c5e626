/*
 * The protocol is built up in the design step by step rather than collected for OK. Adding a
 * parameter, editing the return type and choosing collaborations first pass through
 * EnsureProtocol, which has CommitRecord create the record if there is none yet. From then on
 * OnCancel goes by the state of the Cancel button, until OnAnother clears the form for the next
 * protocol. The rows of the parameter list carry pointers to the protocol's own parameters, so the
 * list has to be refilled or patched whenever those change.
 */
#include "dialogs/protocol_dialog.h"

#include "dialogs/arrow_button.h"
#include "dialogs/dialog_messages.h"
#include "dialogs/parameter_dialog.h"
#include "dialogs/protocol_collaborations_dialog.h"
#include "model/document.h"
#include "platform/system_info.h"

CProtocolDialog::CProtocolDialog(CTavDoc& doc, QWidget* parent) : CBaseDialog(IDD_PROTOCOL, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
    OnControl(IDC_PARAMETER_ADD, BN_CLICKED, [this] { OnAddParameter(); });
    OnControl(IDC_PARAMETER_EDIT, BN_CLICKED, [this] { OnEditParameter(); });
    OnControl(IDC_PARAMETER_DELETE, BN_CLICKED, [this] { OnDeleteParameter(); });
    OnControl(IDC_PARAMETER_UP, BN_CLICKED, [this] { MoveSelectedParameter(-1); });
    OnControl(IDC_PARAMETER_DOWN, BN_CLICKED, [this] { MoveSelectedParameter(+1); });
    OnControl(IDC_RETURN_EDIT, BN_CLICKED, [this] { OnEditReturn(); });
    OnControl(IDC_RETURN_DELETE, BN_CLICKED, [this] { OnDeleteReturn(); });
    OnControl(IDC_PROTOCOL_COLLABORATIONS, BN_CLICKED, [this] { OnCollaborations(); });
    OnControl(IDC_PROTOCOL_RESPONSIBILITY, CBN_SELCHANGE, [this] { OnResponsibilityChanged(); });
    // The four buttons act on the selected row, so they follow the selection.
    OnControl(IDC_PARAMETER_LIST, LBN_SELCHANGE,
              [this] { EnableParameterButtons(GetCurSel(IDC_PARAMETER_LIST) >= 0); });
}

bool CProtocolDialog::OnInitDialog()
{
    // The responsibility is not taken from the protocol here; the caller must set
    // m_pResponsibility for an edited protocol too.
    if (m_pProtocol) {
        m_name = m_pProtocol->GetName();
        m_description = m_pProtocol->GetDescription();
        m_returnText = m_pProtocol->GetReturnType() ? m_pProtocol->GetReturnType()->TypeText() : std::string();
    }
    CBaseDialog::OnInitDialog();
    UpdateData(false);
    if (auto* b = GetDlgItemAs<CArrowButton>(IDC_PARAMETER_UP))
        b->SetDirection(CArrowButton::up);
    if (auto* b = GetDlgItemAs<CArrowButton>(IDC_PARAMETER_DOWN))
        b->SetDirection(CArrowButton::down);
    GotoDlgCtrl(IDC_NAME);
    if (m_pProtocol)
        HideAnother();
    // OnEditReturn enables the button again once a return type exists.
    if (!m_pProtocol || !m_pProtocol->GetReturnType())
        DisableControl(IDC_RETURN_DELETE);
    CenterWindow();
    FillParameterList();
    FillResponsibilityList();
    GotoDlgCtrl(IDC_NAME);
    return false;  // the focus is placed
}

bool CProtocolDialog::UpdateData(bool save)
{
    ExchangeNameAndDescription(save, m_name, m_description);
    // The return text is for display and is not read back; it changes through OnEditReturn and
    // OnDeleteReturn.
    if (!save)
        SetText(IDC_RETURN_TEXT, m_returnText);
    return true;
}

void CProtocolDialog::FillResponsibilityList()
{
    ResetContent(IDC_PROTOCOL_RESPONSIBILITY);
    for (CResponsibility* r : GetDocument().GetResponsibilities())
        AddItem(IDC_PROTOCOL_RESPONSIBILITY, r->GetName(), r);
    SelectItem(IDC_PROTOCOL_RESPONSIBILITY, m_pResponsibility);
}

void CProtocolDialog::EnableParameterButtons(bool enable)
{
    for (int id : {IDC_PARAMETER_DELETE, IDC_PARAMETER_EDIT, IDC_PARAMETER_UP, IDC_PARAMETER_DOWN}) {
        if (enable)
            EnableDlgItem(id, true);
        else
            DisableControl(id);
    }
}

void CProtocolDialog::FillParameterList()
{
    ResetContent(IDC_PARAMETER_LIST);
    if (m_pProtocol)
        for (CParameter* t : m_pProtocol->GetParameters())
            AddItem(IDC_PARAMETER_LIST, t->TypeText(), t);
    // A refilled list has no selection, so the buttons stay off until a row is chosen.
    EnableParameterButtons(false);
}

void CProtocolDialog::DisableCancel()
{
    DisableControl(IDCANCEL);
}

// With no row selected the result is null and the index, if asked for, is -1.
CParameter* CProtocolDialog::SelectedParameter(int* index) const
{
    int i = GetCurSel(IDC_PARAMETER_LIST);
    if (index)
        *index = i;
    return i < 0 ? nullptr : ItemAt<CParameter>(IDC_PARAMETER_LIST, i);
}

// Expects m_name and m_description to be read already and, for a new protocol, m_pResponsibility
// to be set. A protocol made earlier by EnsureProtocol takes the first branch on OK, so it is
// updated and not created twice.
bool CProtocolDialog::CommitRecord()
{
    if (!m_pProtocol && !CheckRoomFor(RecordKind::Protocol))
        return false;
    if (m_pProtocol) {
        m_pProtocol->SetName(m_name);
        m_pProtocol->SetDescription(m_description);
    } else {
        m_pProtocol = new CProtocol(m_pResponsibility, m_name, m_description);
        DisableCancel();
    }
    // Kept apart from m_pProtocol, which OnAnother resets.
    m_pLastCommitted = m_pProtocol;
    GetDocument().SetModifiedFlag(true);
    return true;
}

// For an existing protocol this just reads the controls into the members; the name is neither
// checked nor written until OK or "Another".
bool CProtocolDialog::EnsureProtocol()
{
    if (!UpdateData(true))
        return false;
    if (!m_pProtocol) {
        if (!CheckName(m_name))
            return false;
        if (!m_pResponsibility)
            return false;  // a protocol always belongs to a responsibility
        if (!CommitRecord())
            return false;
        DisableCancel();
    }
    return true;
}

void CProtocolDialog::OnAddParameter()
{
    if (!EnsureProtocol())
        return;
    // The count decides, not the dialog's result, because its "Another" appends at once. With 2
    // rows before, two uses of "Another" and then Cancel give 4 rows, and Cancel must be disabled
    // here as well.
    int before = GetCount(IDC_PARAMETER_LIST);
    CParameterDialog dlg(GetDocument(), GetParentWindow());
    dlg.m_pProtocol = m_pProtocol;
    dlg.DoModal();
    FillParameterList();
    if (GetCount(IDC_PARAMETER_LIST) != before)
        DisableCancel();
}

void CProtocolDialog::OnEditParameter()
{
    CParameter* t = SelectedParameter();
    if (!t || !m_pProtocol)
        return;
    CParameterDialog dlg(GetDocument(), GetParentWindow());
    dlg.m_pProtocol = m_pProtocol;
    dlg.m_pParameter = t;
    if (dlg.DoModal() == IDOK) {
        FillParameterList();
        DisableCancel();
    }
}

void CProtocolDialog::OnDeleteParameter()
{
    CParameter* t = SelectedParameter();
    if (!t || !m_pProtocol)
        return;
    // The protocol has to let go of the parameter before it is deleted, or it would keep a
    // dangling pointer. The refill below drops the list's own pointer to it.
    m_pProtocol->RemoveParameter(t);
    delete t;
    GetDocument().SetModifiedFlag(true);
    FillParameterList();
    DisableCancel();
}

void CProtocolDialog::MoveSelectedParameter(int delta)
{
    int i = -1;
    CParameter* t = SelectedParameter(&i);
    if (!t || !m_pProtocol)
        return;
    int to = i + delta;
    // With three rows, moving the first up gives -1 and moving the last down gives 3; both are
    // refused. The check also makes the cast to size_t below valid.
    if (to < 0 || to >= GetCount(IDC_PARAMETER_LIST))
        return;
    m_pProtocol->MoveParameter(t, size_t(to));
    GetDocument().SetModifiedFlag(true);
    // Patching the one row keeps it selected and the buttons enabled, which a refill would not.
    // The target index holds for the list after the deletion: moving A down in A, B, C leaves B,
    // C, and inserting at 1 gives B, A, C.
    CListControl list = List(IDC_PARAMETER_LIST);
    list.SetRedraw(false);
    QString text = list.GetText(i);
    list.DeleteString(i);
    list.InsertString(to, text);
    // The record pointer went with the deleted row and must be attached again, or
    // SelectedParameter would not find the parameter.
    list.SetItemDataPtr(to, t);
    list.SetCurSel(to);
    list.SetRedraw(true);
    DisableCancel();
}

void CProtocolDialog::OnEditReturn()
{
    if (!EnsureProtocol())
        return;
    // The parameter dialog appends to the protocol when m_pParameter is null, so a return type
    // must exist before it is opened.
    if (!m_pProtocol->GetReturnType()) {
        if (!CheckRoomFor(RecordKind::Parameter))
            return;
        m_pProtocol->SetReturnType(new CParameter);
        GetDocument().SetModifiedFlag(true);
    }
    CParameterDialog dlg(GetDocument(), GetParentWindow());
    dlg.m_pProtocol = m_pProtocol;
    dlg.m_pParameter = m_pProtocol->GetReturnType();
    if (dlg.DoModal() == IDOK)
        DisableCancel();
    // Refreshed whatever the dialog's result, since a return type exists by now.
    m_returnText = m_pProtocol->GetReturnType()->TypeText();
    SetText(IDC_RETURN_TEXT, m_returnText);
    EnableDlgItem(IDC_RETURN_DELETE, true);
}

void CProtocolDialog::OnDeleteReturn()
{
    if (!m_pProtocol)
        return;
    m_pProtocol->SetReturnType(nullptr);
    GetDocument().SetModifiedFlag(true);
    m_returnText.clear();
    SetText(IDC_RETURN_TEXT, m_returnText);
    DisableControl(IDC_RETURN_DELETE);
    DisableCancel();
}

void CProtocolDialog::OnCollaborations()
{
    if (!EnsureProtocol())
        return;
    CProtocolCollaborationsDialog dlg(GetDocument(), GetParentWindow());
    dlg.m_pProtocol = m_pProtocol;
    if (dlg.DoModal() == IDOK)
        DisableCancel();
}

void CProtocolDialog::OnResponsibilityChanged()
{
    auto* r = SelectedItem<CResponsibility>(IDC_PROTOCOL_RESPONSIBILITY);
    if (!r)
        return;
    // An existing protocol moves to the chosen responsibility at once. For a new one the choice is
    // just remembered until CommitRecord creates it.
    if (m_pProtocol && r != m_pResponsibility) {
        m_pProtocol->SetResponsibility(r);
        GetDocument().SetModifiedFlag(true);
        DisableCancel();
    }
    m_pResponsibility = r;
}

// OK and "Another": a new protocol needs a responsibility to belong to.
bool CProtocolDialog::ReadAndCommit()
{
    if (!ReadAndCheckName(m_name))
        return false;
    if (!m_pProtocol && !m_pResponsibility)
        return false;
    return CommitRecord();
}

void CProtocolDialog::OnOK()
{
    if (!ReadAndCommit())
        return;
    EndDialog(IDOK);
}

void CProtocolDialog::OnAnother()
{
    if (!ReadAndCommit())
        return;
    // With no protocol set, the next commit creates a new one. The responsibility is kept, so a
    // series of protocols can be entered for the same owner.
    m_pProtocol = nullptr;
    m_name.clear();
    m_description.clear();
    m_returnText.clear();
    UpdateData(false);
    DisableControl(IDC_RETURN_DELETE);
    // The finished protocol stays in the design; Cancel now concerns the next one, of which
    // nothing is written yet.
    EnableDlgItem(IDCANCEL, true);
    GotoDlgCtrl(IDC_NAME);
    // With no protocol set, this empties the list and turns its buttons off.
    FillParameterList();
}

void CProtocolDialog::OnCancel()
{
    // With Cancel disabled the writes stand: Escape and the close box do
    // nothing, as a disabled Cancel button would; OK ends the dialog.
    if (QWidget* cancel = GetDlgItem(IDCANCEL); cancel && !cancel->isEnabled()) {
        MessageBeep();
        return;
    }
    CBaseDialog::OnCancel();
}
