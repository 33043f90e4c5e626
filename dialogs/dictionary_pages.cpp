/*
 * Lists the records of one kind on each dictionary page, shows details of the selected one and
 * opens its editor. CDictionaryPage drives the flow: OnSetActive calls Fill and Show, which reach
 * the derived page through AddEntries and ShowDetails, and OnEdit calls Edit. m_pSelected is the
 * shared state and must match an entry in the list or be null. Pages whose Edit refills the list
 * do so through Fill, which checks that.
 */
#include "dialogs/dictionary_pages.h"

#include "dialogs/dictionary_sheet.h"
#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/protocols.h"
#include "model/responsibilities.h"
#include "platform/action_scope.h"
#include "platform/command_ids.h"
#include "resources/dialog_templates_sheets.h"

namespace {

// The answer is dereferenced without a test, so each id passed by a page must have a dictionary
// template.
const DialogTemplate& PageTemplate(int id) { return *FindDictionaryTemplate(id); }

const std::string& NameOrEmpty(const CClass* c)
{
    // A static string, because the function returns a reference that has to outlive the call.
    static const std::string none;
    return c ? c->GetName() : none;
}

const std::string& NameOrEmpty(const CSubsystem* s)
{
    static const std::string none;
    return s ? s->GetName() : none;
}

}  // namespace

// --- CDictionaryPage -------------------------------------------------------------

CDictionaryPage::CDictionaryPage(int templateId, CTavDoc& doc, unsigned editCommand)
    : CTavPropertyPage(PageTemplate(templateId), doc), m_editCommand(editCommand)
{
    OnControl(IDC_DICT_ENTRIES, CBN_SELCHANGE, [this] { OnSelChange(); });
    OnControl(IDC_DICT_EDIT, BN_CLICKED, [this] { OnEdit(); });
}

bool CDictionaryPage::OnInitDialog()
{
    // The cast is unchecked: these pages must be placed in a CDictionarySheet. Its view is copied
    // here for the editors to use.
    auto* sheet = static_cast<CDictionarySheet*>(GetSheet());
    m_pView = sheet->m_pView;
    m_pParent = sheet->m_pParent;
    return CTavPropertyPage::OnInitDialog();
}

bool CDictionaryPage::OnSetActive()
{
    // Each visit starts afresh at the first entry, so a pointer kept from an earlier visit, whose
    // record may be gone by now, is not used.
    m_pSelected = nullptr;
    Fill();
    Show();
    return CTavPropertyPage::OnSetActive();
}

// The parameter type matters: a record becomes a CObject pointer here, before it turns into void,
// and is read back as exactly that. Storing the derived pointer directly could give a wrong
// address if CObject were not at its start.
void CDictionaryPage::AddEntry(const std::string& text, CObject* record)
{
    // Items carry CObject pointers so that one cast back serves every kind.
    AddItem(IDC_DICT_ENTRIES, text, static_cast<void*>(record));
}

void CDictionaryPage::ShowDescription(const std::string& text) { SetMultiLineText(IDC_DICT_DESCRIPTION, text); }

void CDictionaryPage::ShowResponsibility(const CResponsibility* r)
{
    SetNameStatic(IDC_DICT_RESPONSIBILITY, r ? r->GetName() : std::string());
    // A responsibility without a class shows no class, rather than the one
    // of the record shown before.
    SetNameStatic(IDC_DICT_CLASS, r ? NameOrEmpty(r->GetClass()) : std::string());
}

void CDictionaryPage::Fill()
{
    ResetContent(IDC_DICT_ENTRIES);
    AddEntries();
    // A record the editor took out of the list must not stay shown: the
    // page would read a record that may be gone.
    if (m_pSelected && FindItem(IDC_DICT_ENTRIES, m_pSelected) < 0)
        m_pSelected = nullptr;
    // A surviving selection is kept by pointer, so a renamed record stays selected. If it is gone
    // the first entry takes over: with three entries and the selected second one deleted, index 0
    // is selected. An empty list leaves null.
    if (m_pSelected) {
        SelectItem(IDC_DICT_ENTRIES, m_pSelected);
    } else if (GetCount(IDC_DICT_ENTRIES) > 0) {
        SetCurSel(IDC_DICT_ENTRIES, 0);
        m_pSelected = ItemAt<CObject>(IDC_DICT_ENTRIES, 0);
    }
}

void CDictionaryPage::Show()
{
    // Null is passed on when the list is empty, so each ShowDetails must accept it and blank its
    // fields.
    ShowDetails(m_pSelected);
    if (m_pSelected)
        EnableDlgItem(IDC_DICT_EDIT, true);
    else
        DisableControl(IDC_DICT_EDIT);
}

void CDictionaryPage::OnSelChange()
{
    m_pSelected = SelectedItem<CObject>(IDC_DICT_ENTRIES);
    Show();
}

void CDictionaryPage::OnEdit()
{
    // The overrides of Edit rely on this test: the protocol and attribute pages dereference the
    // record straight away.
    if (!m_pSelected)
        return;
    Edit(m_pSelected);
    // Each editor's run is an edit of its own, to be undone alone, though
    // the dictionary stays open around several.
    CActionScope::EndStep(m_editCommand);
    // Whatever the editor did is written; it can no longer be cancelled here.
    CancelToClose();
}

// --- CSubsystemDictionaryPage ----------------------------------------------------

CSubsystemDictionaryPage::CSubsystemDictionaryPage(CTavDoc& doc) : CDictionaryPage(IDD_DICT_SUBSYSTEMS, doc, ID_EDIT_EDIT) {}

void CSubsystemDictionaryPage::AddEntries()
{
    // The top level is the subsystem without a parent, and it is not offered as an entry.
    for (CSubsystem* s : GetDocument().GetSubsystems())
        if (s->GetParent())
            AddEntry(s->GetName(), s);
}

void CSubsystemDictionaryPage::ShowDetails(CObject* record)
{
    // The cast back is sound because AddEntries of this page puts in nothing but subsystems; the
    // other pages follow the same rule for their own kind.
    auto* s = static_cast<CSubsystem*>(record);
    ShowDescription(s ? s->GetDescription() : std::string());
    SetNameStatic(IDC_DICT_SUBSYSTEM, s ? NameOrEmpty(s->GetParent()) : std::string());
}

void CSubsystemDictionaryPage::Edit(CObject* record)
{
    DoSubsystemDialog(GetDocument(), m_pView, static_cast<CSubsystem*>(record));
    // The editor may have changed the name or the set of subsystems, so the list is rebuilt before
    // the details are shown again.
    Fill();
    Show();
}

// --- CClassDictionaryPage --------------------------------------------------------

CClassDictionaryPage::CClassDictionaryPage(CTavDoc& doc) : CDictionaryPage(IDD_DICT_CLASSES, doc, ID_EDIT_EDIT) {}

void CClassDictionaryPage::AddEntries()
{
    for (CClass* c : GetDocument().GetClasses())
        AddEntry(c->GetName(), c);
}

void CClassDictionaryPage::ShowDetails(CObject* record)
{
    auto* c = static_cast<CClass*>(record);
    ShowDescription(c ? c->GetDescription() : std::string());
    SetNameStatic(IDC_DICT_SUBSYSTEM, c ? NameOrEmpty(c->GetSubsystem()) : std::string());
}

void CClassDictionaryPage::Edit(CObject* record)
{
    // The page keeps showing what it showed before the sheet ran; the next
    // visit lists the classes as they are now.
    DoClassSheet(GetDocument(), m_pView, static_cast<CClass*>(record), 0);
}

// --- CContractDictionaryPage -----------------------------------------------------

CContractDictionaryPage::CContractDictionaryPage(CTavDoc& doc) : CDictionaryPage(IDD_DICT_CONTRACTS, doc, ID_EDIT_EDIT) {}

void CContractDictionaryPage::AddEntries()
{
    for (CContract* k : GetDocument().GetContracts())
        AddEntry(k->GetName(), k);
}

void CContractDictionaryPage::ShowDetails(CObject* record)
{
    auto* k = static_cast<CContract*>(record);
    ShowDescription(k ? k->GetDescription() : std::string());
    SetNameStatic(IDC_DICT_CLASS, k ? NameOrEmpty(k->GetClass()) : std::string());
    // Each client class once, however many of its responsibilities use the contract.
    ResetContent(IDC_DICT_CLIENTS);
    // The client list is emptied before this return, so a page without contracts does not keep
    // showing the clients of an earlier one.
    if (!k)
        return;
    for (CCollaboration* client : k->GetClients()) {
        CResponsibility* r = client->GetResponsibility();
        CClass* c = r ? r->GetClass() : nullptr;
        // Looks for the class in the list built so far. If class A uses the contract from two
        // responsibilities and class B from one, three collaborations give two entries. A client
        // without a responsibility or class is skipped.
        if (c && FindItem(IDC_DICT_CLIENTS, c) < 0)
            AddItem(IDC_DICT_CLIENTS, c->GetName(), c);
    }
}

void CContractDictionaryPage::Edit(CObject* record)
{
    DoContractDialog(GetDocument(), m_pView, nullptr, static_cast<CContract*>(record));
    Fill();
    Show();
}

// --- CResponsibilityDictionaryPage -----------------------------------------------

CResponsibilityDictionaryPage::CResponsibilityDictionaryPage(CTavDoc& doc)
    : CDictionaryPage(IDD_DICT_RESPONSIBILITIES, doc, ID_EDIT_EDIT)
{
}

void CResponsibilityDictionaryPage::AddEntries()
{
    for (CResponsibility* r : GetDocument().GetResponsibilities())
        AddEntry(r->GetName(), r);
}

void CResponsibilityDictionaryPage::ShowDetails(CObject* record)
{
    auto* r = static_cast<CResponsibility*>(record);
    ShowDescription(r ? r->GetDescription() : std::string());
    SetNameStatic(IDC_DICT_CLASS, r ? NameOrEmpty(r->GetClass()) : std::string());
}

void CResponsibilityDictionaryPage::Edit(CObject* record)
{
    // The sheet leaves telling the views to its opener; the page itself is
    // not refreshed.
    DoResponsibilitySheet(GetDocument(), m_pView, static_cast<CResponsibility*>(record), 0);
    UpdateAllViews();
}

// --- CProtocolDictionaryPage -----------------------------------------------------

CProtocolDictionaryPage::CProtocolDictionaryPage(CTavDoc& doc) : CDictionaryPage(IDD_DICT_PROTOCOLS, doc, ID_EDIT_PROTOCOLS) {}

void CProtocolDictionaryPage::AddEntries()
{
    // Protocols are reached through their responsibilities, so entries are added responsibility by
    // responsibility. Two responsibilities with 2 and 3 protocols give five entries, and one
    // without protocols adds nothing.
    for (CResponsibility* r : GetDocument().GetResponsibilities())
        for (CProtocol* p : r->GetProtocols())
            AddEntry(p->SignatureText(), p);
}

void CProtocolDictionaryPage::ShowDetails(CObject* record)
{
    auto* p = static_cast<CProtocol*>(record);
    ShowDescription(p ? p->GetDescription() : std::string());
    // A null here blanks both the responsibility and the class.
    ShowResponsibility(p ? p->GetResponsibility() : nullptr);
}

void CProtocolDictionaryPage::Edit(CObject* record)
{
    auto* p = static_cast<CProtocol*>(record);
    DoProtocolDialog(GetDocument(), m_pView, p->GetResponsibility(), p);
    // The signature shown in the list may have changed; Fill finds the protocol again by its
    // pointer, not its text.
    Fill();
    Show();
}

// --- CAttributeDictionaryPage ----------------------------------------------------

CAttributeDictionaryPage::CAttributeDictionaryPage(CTavDoc& doc) : CDictionaryPage(IDD_DICT_ATTRIBUTES, doc, ID_EDIT_ATTRIBUTES) {}

void CAttributeDictionaryPage::AddEntries()
{
    // Gathered in the same way as the protocols, with the display text as the entry.
    for (CResponsibility* r : GetDocument().GetResponsibilities())
        for (CAttribute* a : r->GetAttributes())
            AddEntry(a->DisplayText(), a);
}

void CAttributeDictionaryPage::ShowDetails(CObject* record)
{
    auto* a = static_cast<CAttribute*>(record);
    ShowDescription(a ? a->GetDescription() : std::string());
    ShowResponsibility(a ? a->GetResponsibility() : nullptr);
}

void CAttributeDictionaryPage::Edit(CObject* record)
{
    auto* a = static_cast<CAttribute*>(record);
    // The owning responsibility is handed over with the attribute, since the list entry carries
    // the attribute alone.
    DoAttributeDialog(GetDocument(), m_pView, a->GetResponsibility(), a);
    Fill();
    Show();
}
