/*
 * Each kind of record gets one entry function that checks its preconditions, hands the presets to
 * a dialog through public fields, runs it modally and returns its result. IDCANCEL also stands for
 * a dialog that was not opened because something it needs is absent. Protocols, attributes and
 * collaborations share RunOwnedDialog, as all three belong to a responsibility.
 */
#include "dialogs/record_dialogs.h"

#include "dialogs/attribute_dialog.h"
#include "dialogs/class_dialog.h"
#include "dialogs/collaboration_dialog.h"
#include "dialogs/contract_dialog.h"
#include "dialogs/hierarchy_graph_dialog.h"
#include "dialogs/protocol_dialog.h"
#include "dialogs/responsibility_dialog.h"
#include "dialogs/subsystem_dialog.h"
#include "model/document.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

void ShowRecordLimit(size_t room)
{
    TavMessageBox(FormatString(LoadString(IDS_RECORD_LIMIT), QString::number(room),
                               QString::number(CTavDoc::kMaxFileRecords)),
                  MB_OK, MB_ICONEXCLAMATION);
}

namespace {

// The dialogs of a responsibility's records: an edited record brings its
// owner along, and with no owner there is nothing to open.
template <class Dialog, class Record>
int RunOwnedDialog(CTavDoc& doc, QWidget* parent, CResponsibility* owner, Record* edited,
                   Record* Dialog::*editedSlot, Record** made = nullptr)
{
    // Cleared first, so that the caller finds null after an early return or a cancelled dialog.
    if (made)
        *made = nullptr;
    // An owner passed in takes precedence; the edited record's own is used when none is given.
    if (!owner && edited)
        owner = edited->GetResponsibility();
    if (!owner)
        return IDCANCEL;
    Dialog dlg(doc, parent);
    dlg.m_pResponsibility = owner;
    // The member pointer names the field that receives the record and also fixes the dialog's
    // type: &CProtocolDialog::m_pProtocol makes Dialog a CProtocolDialog.
    dlg.*editedSlot = edited;
    int result = dlg.DoModal();
    // Compiled for dialogs that have LastCommitted; for others *made stays null. After several
    // records made with "Another", the last one is reported.
    if constexpr (requires { dlg.LastCommitted(); }) {
        if (result == IDOK && made)
            *made = dlg.LastCommitted();
    }
    return result;
}

}  // namespace

int DoClassDialog(CTavDoc& doc, QWidget* parent, CClass* subclassOf, CClass* superclassOf)
{
    if (!doc.GetTopLevel())
        return IDCANCEL;
    CClassDialog dlg(doc, parent);
    dlg.m_pSubclassOf = subclassOf;
    // A new class is placed on one side at most; if both are given, subclassOf wins.
    dlg.m_pSuperclassOf = subclassOf ? nullptr : superclassOf;
    return dlg.DoModal();
}

int DoSubsystemDialog(CTavDoc& doc, QWidget* parent, CSubsystem* edited)
{
    if (!doc.GetTopLevel())
        return IDCANCEL;
    CSubsystemDialog dlg(doc, parent);
    dlg.m_pSubsystemEdited = edited;
    return dlg.DoModal();
}

int DoHierarchyGraphDialog(CTavDoc& doc, QWidget* parent, CHDiagram* edited, CClass* rootPreset, CHDiagram** made)
{
    if (made)
        *made = nullptr;
    if (!doc.GetTopLevel())
        return IDCANCEL;
    CHierarchyGraphDialog dlg(doc, parent);
    dlg.m_pDiagram = edited;
    // An edited graph brings its own root class, so the preset counts for a new one alone.
    if (!edited)
        dlg.m_pClass = rootPreset;
    int result = dlg.DoModal();
    if (result == IDOK && made)
        *made = dlg.m_pDiagram;
    return result;
}

int DoResponsibilityDialog(CTavDoc& doc, QWidget* parent, CClass* classPreset, CResponsibility*)
{
    CResponsibilityDialog dlg(doc, parent);
    dlg.m_pClass = classPreset;
    return dlg.DoModal();
}

int DoContractDialog(CTavDoc& doc, QWidget* parent, CClass* classPreset, CContract* edited)
{
    // A new contract needs a class to start from, while an edited one can be opened without a
    // preset.
    if (!edited && !classPreset)
        return IDCANCEL;
    CContractDialog dlg(doc, parent);
    dlg.m_pClass = classPreset;
    dlg.m_pContract = edited;
    return dlg.DoModal();
}

int DoCollaborationDialog(CTavDoc& doc, QWidget* parent, CResponsibility* client, CCollaboration* edited,
                          CCollaboration** made)
{
    return RunOwnedDialog(doc, parent, client, edited, &CCollaborationDialog::m_pCollaboration, made);
}

int DoProtocolDialog(CTavDoc& doc, QWidget* parent, CResponsibility* owner, CProtocol* edited)
{
    return RunOwnedDialog(doc, parent, owner, edited, &CProtocolDialog::m_pProtocol);
}

int DoAttributeDialog(CTavDoc& doc, QWidget* parent, CResponsibility* owner, CAttribute* edited)
{
    return RunOwnedDialog(doc, parent, owner, edited, &CAttributeDialog::m_pAttribute);
}
