/*
 * One type choice is loaded into the controls and stored back in one of two ways. CommitRecord
 * appends a new parameter to the protocol at once, but for an edited one it fills just
 * m_workingCopy, and OnOK then carries the copy over if it differs.
 */
#include "dialogs/parameter_dialog.h"

#include "model/document.h"

CParameterDialog::CParameterDialog(CTavDoc& doc, QWidget* parent) : CTypeDialog(IDD_PARAMETER, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
    OnControl(IDC_CREATE_CLASS, BN_CLICKED, [this] { RunClassDialog(); });
}

CParameterDialog::~CParameterDialog() = default;

bool CParameterDialog::OnInitDialog()
{
    if (m_pParameter) {
        m_workingCopy = std::make_unique<CParameter>(*m_pParameter);
        // Kind 0 is a built-in type and 1 a class; the class pointer is filled for kind 1 alone.
        m_typeKind = m_workingCopy->IsBuiltin() ? 0 : 1;
        m_pClass = m_workingCopy->IsBuiltin() ? nullptr : m_workingCopy->GetClass();
        m_collectionIndex = m_workingCopy->GetCollection();
        m_builtinIndex = m_workingCopy->GetBuiltinType();
    } else {
        m_typeKind = 0;
        m_pClass = nullptr;
        m_collectionIndex = 0;
        m_builtinIndex = 0;
    }
    if (m_pProtocol)
        m_protocolText = m_pProtocol->SignatureText();
    CBaseDialog::OnInitDialog();
    FillTypeCombos();
    UpdateData(false);
    if (m_pParameter)
        HideAnother();
    CenterWindow();
    FillTypeClassList();
    return true;
}

bool CParameterDialog::UpdateData(bool save)
{
    if (!save)
        SetText(IDC_PROTOCOL_TEXT, m_protocolText);
    ExchangeType(save);
    return true;
}

bool CParameterDialog::CommitRecord()
{
    // Editing replaces a type in place and needs no room for another record.
    if (!m_pParameter && m_pProtocol && !CheckRoomFor(RecordKind::Parameter))
        return false;
    bool builtin = IsBuiltinChosen();
    if (m_pParameter) {
        m_workingCopy->SetType(builtin, ChosenClass(), m_builtinIndex, m_collectionIndex);
    } else if (m_pProtocol) {
        m_pProtocol->AddParameter(new CParameter(builtin, ChosenClass(), m_builtinIndex, m_collectionIndex));
        GetDocument().SetModifiedFlag(true);
    }
    return true;
}

void CParameterDialog::OnOK()
{
    if (!UpdateData(true) || !CommitRecord())
        return;
    if (m_pParameter) {
        // An unchanged parameter ends as IDCANCEL, so the caller does not treat the visit as an
        // edit and the document is not marked modified.
        if (m_pParameter->Equals(*m_workingCopy)) {
            EndDialog(IDCANCEL);
            return;
        }
        m_pParameter->Assign(*m_workingCopy);
        GetDocument().SetModifiedFlag(true);
    }
    EndDialog(IDOK);
}

// Parameters appended here stay even if the dialog is then cancelled.
void CParameterDialog::OnAnother()
{
    if (!UpdateData(true) || !CommitRecord())
        return;
    m_pParameter = nullptr;
    m_protocolText = m_pProtocol ? m_pProtocol->SignatureText() : std::string();
    SetText(IDC_PROTOCOL_TEXT, m_protocolText);
}
