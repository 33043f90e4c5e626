/*
 * Makes classes and ties each to its subsystem, the document and, if the opener gave one, a
 * related class. OnInitDialog settles the starting subsystem, and OnOK and OnAnother both read the
 * name, check it and go through CommitRecord. OnAnother then empties the fields and stays open,
 * keeping the subsystem and the relation for the next class.
 */
#include "dialogs/class_dialog.h"

#include "dialogs/dialog_messages.h"
#include "dialogs/subsystem_dialog.h"
#include "model/document.h"
#include "platform/codepage.h"

CClassDialog::CClassDialog(CTavDoc& doc, QWidget* parent) : CBaseDialog(IDD_CLASS, doc, parent)
{
    OnControl(IDC_ANOTHER, BN_CLICKED, [this] { OnAnother(); });
    OnControl(IDC_CREATE_SUBSYSTEM, BN_CLICKED, [this] { OnCreateSubsystem(); });
}

bool CClassDialog::OnInitDialog()
{
    CTavDoc& doc = GetDocument();
    // A related class decides the subsystem, replacing whatever the opener put in the member;
    // m_pSubclassOf wins when both are set.
    if (m_pSubclassOf)
        m_pSubsystem = m_pSubclassOf->GetSubsystem();
    else if (m_pSuperclassOf)
        m_pSubsystem = m_pSuperclassOf->GetSubsystem();
    else
        m_pSubsystem = doc.GetTopLevel();

    CBaseDialog::OnInitDialog();
    UpdateData(false);

    if (m_pSubclassOf || m_pSuperclassOf) {
        const char* prefix = m_pSubclassOf ? "Subclass of " : "Superclass of ";
        CClass* related = m_pSubclassOf ? m_pSubclassOf : m_pSuperclassOf;
        setWindowTitle(QString::fromLatin1(prefix) + FromAnsi(related->GetName()));
        // The list is disabled but still filled and selected below, because CommitRecord takes the
        // subsystem from its selection.
        DisableControl(IDC_SUBSYSTEM_LIST);
    }
    CenterWindow();
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pSubsystem);
    GotoDlgCtrl(IDC_NAME);
    return false;  // the focus is placed
}

bool CClassDialog::UpdateData(bool save)
{
    ExchangeNameAndDescription(save, m_name, m_description);
    if (save)
        m_abstract = IsDlgButtonChecked(IDC_ABSTRACT) == 1;
    else
        CheckDlgButton(IDC_ABSTRACT, m_abstract ? 1 : 0);
    return true;
}

bool CClassDialog::CommitRecord()
{
    CTavDoc& doc = GetDocument();
    // Both refusals come before the class is created, so a name clash or a full design leaves the
    // document as it was.
    if (doc.FindClass(m_name)) {
        ShowMessage(IDS_CLASS_NAME_CONFLICT);
        return false;
    }
    if (!CheckRoomFor(RecordKind::Class))
        return false;
    auto* c = new CClass;
    c->SetName(m_name);
    c->SetDescription(m_description);
    c->SetAbstract(m_abstract);
    c->SetDocument(&doc);

    CSubsystem* s = SelectedItem<CSubsystem>(IDC_SUBSYSTEM_LIST);
    if (!s)
        s = doc.GetTopLevel();
    // Remembered so that the refill in OnAnother selects the same subsystem again.
    m_pSubsystem = s;
    c->SetSubsystem(s);
    s->AddClass(c);
    doc.AddClass(c);

    // The two relations run in opposite directions: making Circle as a subclass of Shape gives
    // Circle the superclass Shape, while making it as a superclass of Shape gives Shape the
    // superclass Circle.
    if (m_pSubclassOf)
        c->AddSuperclass(m_pSubclassOf);
    if (m_pSuperclassOf)
        m_pSuperclassOf->AddSuperclass(c);
    m_pLastMade = c;
    return true;
}

void CClassDialog::OnOK()
{
    if (!ReadAndCheckName(m_name))
        return;
    if (!CommitRecord()) {
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    UpdateAllViews();
    EndDialog(IDOK);
}

void CClassDialog::OnAnother()
{
    if (!ReadAndCheckName(m_name))
        return;
    if (!CommitRecord()) {
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pSubsystem);
    m_name.clear();
    m_description.clear();
    m_abstract = false;
    UpdateData(false);
    GotoDlgCtrl(IDC_NAME);
    UpdateAllViews();
}

void CClassDialog::OnCreateSubsystem()
{
    CSubsystemDialog dlg(GetDocument(), GetParentWindow());
    dlg.DoModal();
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pSubsystem);
}
