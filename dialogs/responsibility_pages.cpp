/*
 * Shows and changes one responsibility through the pages of its sheet. Every page copies the
 * responsibility and the view from the sheet when it is initialised. The general page collects
 * edits in its controls and members, and OnKillActive checks the name and hands them to Write. The
 * list pages share a base that wires the buttons, guards against a missing responsibility or
 * selection and rebuilds the list, while the derived pages supply the records and the dialogs.
 * List items carry raw record pointers, so a list must be refilled after any change to the records
 * behind it.
 */
#include "dialogs/responsibility_pages.h"

#include "dialogs/record_dialogs.h"
#include "dialogs/responsibility_sheet.h"
#include "model/document.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "resources/dialog_templates_sheets.h"
#include "resources/string_table.h"

namespace {

// Gives null when the page's sheet is not a CResponsibilitySheet, which is why the callers test
// the result.
CResponsibilitySheet* SheetOf(const CPropertyPage& page)
{
    return qobject_cast<CResponsibilitySheet*>(page.GetSheet());
}

}  // namespace

// --- CResponsibilityPage ("General") -------------------------------------------

CResponsibilityPage::CResponsibilityPage(CTavDoc& doc)
    : CTavPropertyPage(GetRespSheetTemplate(IDD_RESP_GENERAL), doc)
{
    OnControl(IDC_RESP_SHEET_NAME, EN_CHANGE, [this] { SetModified(); });
    // Setting the text from DoDataExchange also raises EN_CHANGE; the flag keeps that from
    // counting as an edit.
    OnControl(IDC_RESP_SHEET_DESCRIPTION, EN_CHANGE, [this] {
        if (!m_exchanging)
            SetModified();
    });
    OnControl(IDC_RESP_SHEET_CLASS_LIST, CBN_SELCHANGE, [this] { OnClassChanged(); });
    OnControl(IDC_RESP_SHEET_CONTRACT_LIST, CBN_SELCHANGE, [this] { OnContractChanged(); });
    OnControl(IDC_RESP_SHEET_UNASSIGN_CLASS, BN_CLICKED, [this] { OnUnassignClass(); });
    OnControl(IDC_RESP_SHEET_UNASSIGN_CONTRACT, BN_CLICKED, [this] { OnUnassignContract(); });
    OnControl(IDC_RESP_SHEET_CREATE_CLASS, BN_CLICKED, [this] { OnCreateClass(); });
    OnControl(IDC_RESP_SHEET_CREATE_CONTRACT, BN_CLICKED, [this] { OnCreateContract(); });
}

bool CResponsibilityPage::OnInitDialog()
{
    if (CResponsibilitySheet* sheet = SheetOf(*this)) {
        m_pView = sheet->m_pView;
        m_pParent = sheet->m_pParent;
        m_pResponsibility = sheet->m_pResponsibility;
    }
    // Loaded before DoDataExchange(false) and the list fills below, which copy these members into
    // the controls.
    if (m_pResponsibility) {
        m_name = m_pResponsibility->GetName();
        m_description = m_pResponsibility->GetDescription();
        m_pClass = m_pResponsibility->GetClass();
        m_pContract = m_pResponsibility->GetContract();
    }
    CTavPropertyPage::OnInitDialog();
    // The name edit reports the opening's text as a change, as a typed one
    // would: a named responsibility's page starts out modified.
    DoDataExchange(false);
    FillClassList();
    FillContractList();
    GotoDlgCtrl(IDC_RESP_SHEET_NAME);
    return false;
}

bool CResponsibilityPage::DoDataExchange(bool save)
{
    if (save) {
        m_name = GetText(IDC_RESP_SHEET_NAME);
        m_description = GetMultiLineText(IDC_RESP_SHEET_DESCRIPTION);
        return true;
    }
    SetText(IDC_RESP_SHEET_NAME, m_name);
    // Raised only around the description, so the name's change notice still gets through.
    m_exchanging = true;
    SetMultiLineText(IDC_RESP_SHEET_DESCRIPTION, m_description);
    m_exchanging = false;
    return true;
}

void CResponsibilityPage::FillClassList()
{
    ResetContent(IDC_RESP_SHEET_CLASS_LIST);
    for (CClass* c : GetDocument().GetClasses())
        AddItem(IDC_RESP_SHEET_CLASS_LIST, c->GetName(), c);
    // Selects by record pointer, so the choice survives a rebuild even when the class moves to
    // another position.
    SelectItem(IDC_RESP_SHEET_CLASS_LIST, m_pClass);
}

void CResponsibilityPage::FillContractList()
{
    ResetContent(IDC_RESP_SHEET_CONTRACT_LIST);
    if (!m_pClass)
        return;
    // Own contracts only: a responsibility belongs to a contract of its own class.
    for (CContract* k : m_pClass->GetContracts())
        AddItem(IDC_RESP_SHEET_CONTRACT_LIST, k->GetName(), k);
    // With m_pContract null this clears the selection.
    SelectItem(IDC_RESP_SHEET_CONTRACT_LIST, m_pContract);
}

void CResponsibilityPage::OnClassChanged()
{
    m_pClass = SelectedItem<CClass>(IDC_RESP_SHEET_CLASS_LIST);
    // Contracts belong to one class, so a new class starts with none chosen, even when the user
    // picks the responsibility's present class again.
    m_pContract = nullptr;
    if (m_pClass)
        EnableDlgItem(IDC_RESP_SHEET_CREATE_CONTRACT, true);
    else
        DisableControl(IDC_RESP_SHEET_CREATE_CONTRACT);
    FillContractList();
    SetModified();
}

void CResponsibilityPage::OnContractChanged()
{
    m_pContract = SelectedItem<CContract>(IDC_RESP_SHEET_CONTRACT_LIST);
    SetModified();
}

void CResponsibilityPage::OnUnassignClass()
{
    // With nothing selected there is nothing to take back, and the page must not become modified
    // for it.
    if (GetCurSel(IDC_RESP_SHEET_CLASS_LIST) < 0)
        return;
    SetCurSel(IDC_RESP_SHEET_CLASS_LIST, -1);
    // Members, contract list and modified state are brought into line by hand here, as
    // OnClassChanged does for a choice made in the list.
    m_pClass = nullptr;
    m_pContract = nullptr;
    FillContractList();
    SetModified();
    DisableControl(IDC_RESP_SHEET_CREATE_CONTRACT);
}

void CResponsibilityPage::OnUnassignContract()
{
    if (GetCurSel(IDC_RESP_SHEET_CONTRACT_LIST) < 0)
        return;
    SetCurSel(IDC_RESP_SHEET_CONTRACT_LIST, -1);
    m_pContract = nullptr;
    SetModified();
}

// The selection is saved before the dialog runs and restored by the refills. The dialog's result
// is not needed, since refilling an unchanged list shows the same choice.
void CResponsibilityPage::OnCreateClass()
{
    m_pClass = SelectedItem<CClass>(IDC_RESP_SHEET_CLASS_LIST);
    DoClassDialog(GetDocument(), m_pView);
    FillClassList();
    FillContractList();
}

void CResponsibilityPage::OnCreateContract()
{
    // A contract can't be made without a class, so the click does nothing when none is selected.
    CClass* selected = SelectedItem<CClass>(IDC_RESP_SHEET_CLASS_LIST);
    if (!selected)
        return;
    DoContractDialog(GetDocument(), m_pView, selected);
    // The new contract is listed but not chosen: the choice goes back to
    // what the responsibility has.
    if (m_pResponsibility && selected == m_pResponsibility->GetClass())
        m_pContract = m_pResponsibility->GetContract();
    FillContractList();
}

// Returns false to keep the user on this page. The name is checked even when the page is
// unmodified, so an empty name blocks leaving in either case; only after that does an unmodified
// page leave without writing.
bool CResponsibilityPage::OnKillActive()
{
    if (!DoDataExchange(true))
        return false;
    if (m_name.empty()) {
        ShowMessage(IDS_INVALID_NAME);
        GotoDlgCtrl(IDC_RESP_SHEET_NAME);
        return false;
    }
    if (!IsModified() || !m_pResponsibility)
        return true;
    Write();
    UpdateAllViews();
    GetDocument().SetModifiedFlag();
    // The design has changed by now and the sheet's Cancel would not take that back, so the button
    // turns into Close.
    CancelToClose();
    // Cleared last, so that leaving the page again without further edits writes nothing.
    SetModified(false);
    return true;
}

// Moves the responsibility from its present class q and contract to the selected p and k, where
// null means unassigned. Example: for a responsibility in class A with contract K1, choosing class
// B and no contract gives p = B, k = null and q = A, so it leaves A, and K1 with it, and joins B.
// With p and q both null nothing moves.
void CResponsibilityPage::Write()
{
    CResponsibility* r = m_pResponsibility;
    r->SetName(m_name);
    r->SetDescription(m_description);
    r->SetDocument(&GetDocument());

    CClass* p = SelectedItem<CClass>(IDC_RESP_SHEET_CLASS_LIST);
    CContract* k = p ? SelectedItem<CContract>(IDC_RESP_SHEET_CONTRACT_LIST) : nullptr;
    if (k && k->GetClass() != p)
        k = nullptr;   // the list only holds P's own contracts; never join a foreign one
    CClass* q = r->GetClass();

    if (q && p == q) {
        // Same class, so only the contract may differ: from K1 to K2 it leaves K1 and joins K2,
        // from K1 to none it just leaves, and an unchanged contract keeps its lists untouched.
        if (k != r->GetContract()) {
            if (CContract* current = r->GetContract())
                current->RemoveResponsibility(r);
            if (k)
                k->AddResponsibility(r);
        }
    } else {
        if (q)
            q->RemoveResponsibility(r);   // also leaves its contract
        if (p) {
            // The class is joined before the contract, because the contract is one of that class's
            // own.
            p->AddResponsibility(r);
            if (k)
                k->AddResponsibility(r);
        }
    }
    if (CResponsibilitySheet* sheet = SheetOf(*this))
        sheet->m_pResponsibility = r;
}

// --- CResponsibilityListPage ---------------------------------------------------

CResponsibilityListPage::CResponsibilityListPage(int templateId, int listId, int createId, CTavDoc& doc)
    : CTavPropertyPage(GetRespSheetTemplate(templateId), doc), m_listId(listId)
{
    // The handlers call virtual methods, but only when a control reports, which is after the
    // derived page has been constructed.
    OnControl(listId, LBN_SELCHANGE, [this] { EnableLineButtons(); });
    OnControl(createId, BN_CLICKED, [this] {
        // The derived OnCreate, OnDelete and OnEdit use m_pResponsibility or the record without
        // testing it; the tests in these handlers are what they rely on.
        if (m_pResponsibility)
            OnCreate();
    });
    OnControl(IDC_RESP_SHEET_DELETE, BN_CLICKED, [this] {
        if (void* record = SelectedRecord())
            OnDelete(record);
    });
    OnControl(IDC_RESP_SHEET_EDIT, BN_CLICKED, [this] {
        if (void* record = SelectedRecord())
            OnEdit(record);
    });
}

bool CResponsibilityListPage::OnInitDialog()
{
    if (CResponsibilitySheet* sheet = SheetOf(*this)) {
        m_pView = sheet->m_pView;
        m_pParent = sheet->m_pParent;
        m_pResponsibility = sheet->m_pResponsibility;
    }
    CTavPropertyPage::OnInitDialog();
    SetNameStatic(IDC_RESP_SHEET_NAME, m_name);
    return true;
}

// Runs on each visit, so both the name and the list follow changes made on other pages. Without a
// responsibility the label is empty and the list stays empty.
bool CResponsibilityListPage::OnSetActive()
{
    // "General" may have renamed the responsibility since the last visit.
    m_name = m_pResponsibility ? m_pResponsibility->GetName() : std::string();
    SetNameStatic(IDC_RESP_SHEET_NAME, m_name);
    Refill();
    return true;
}

// FillList dereferences the responsibility, hence the test. The buttons are set afterwards because
// emptying the list drops the selection they depend on.
void CResponsibilityListPage::Refill()
{
    ResetContent(m_listId);
    if (m_pResponsibility)
        FillList();
    EnableLineButtons();
}

void CResponsibilityListPage::EnableLineButtons()
{
    const bool line = GetCurSel(m_listId) >= 0;
    if (line) {
        EnableDlgItem(IDC_RESP_SHEET_DELETE, true);
        EnableDlgItem(IDC_RESP_SHEET_EDIT, true);
    } else {
        DisableControl(IDC_RESP_SHEET_DELETE);
        DisableControl(IDC_RESP_SHEET_EDIT);
    }
}

// Null means no line is selected. Otherwise it is the pointer FillList passed to AddItem, which
// the derived pages cast back to the same record type.
void* CResponsibilityListPage::SelectedRecord() const
{
    const int i = GetCurSel(m_listId);
    return i < 0 ? nullptr : GetItemDataPtr(m_listId, i);
}

// The record's text is converted from the design's code page before it replaces %1 in the
// question.
bool CResponsibilityListPage::ConfirmDelete(unsigned stringId, const std::string& text) const
{
    return TavMessageBox(FormatString(LoadString(stringId), FromAnsi(text)), MB_YESNO) == IDYES;
}

// --- CCollaborationPage --------------------------------------------------------

CCollaborationPage::CCollaborationPage(CTavDoc& doc)
    : CResponsibilityListPage(IDD_RESP_COLLABORATIONS, IDC_RESP_SHEET_COLLABORATION_LIST,
                              IDC_RESP_SHEET_CREATE_COLLABORATION, doc)
{
}

void CCollaborationPage::FillList()
{
    for (CCollaboration* c : m_pResponsibility->GetCollaborations())
        AddItem(ListId(), c->QualifiedText(), c);
}

void CCollaborationPage::OnCreate()
{
    // The count tells whether anything was made, as records may have been committed before the
    // dialog was cancelled. Going from 2 to 4 lines turns Cancel into Close; staying at 2 leaves
    // it.
    const int before = GetCount(ListId());
    DoCollaborationDialog(GetDocument(), m_pView, m_pResponsibility);
    // The collaboration dialog sends no update hint, so the views are told here, whatever the
    // result.
    UpdateAllViews();
    Refill();
    if (GetCount(ListId()) != before)
        CancelToClose();
}

void CCollaborationPage::OnDelete(void* record)
{
    auto* c = static_cast<CCollaboration*>(record);
    if (!ConfirmDelete(IDS_DELETE_COLLABORATION, c->QualifiedText()))
        return;
    // Taken out of the responsibility before it is deleted, so the owner keeps no pointer to freed
    // memory. The list still carries that pointer until Refill, which therefore comes next.
    m_pResponsibility->RemoveCollaboration(c);
    delete c;
    Refill();
    CancelToClose();
    UpdateAllViews();
}

void CCollaborationPage::OnEdit(void* record)
{
    DoCollaborationDialog(GetDocument(), m_pView, m_pResponsibility, static_cast<CCollaboration*>(record));
    Refill();
    // Done without looking at the dialog's result, so Cancel becomes Close even after a cancelled
    // edit.
    CancelToClose();
    UpdateAllViews();
}

// --- CProtocolPage -------------------------------------------------------------

CProtocolPage::CProtocolPage(CTavDoc& doc)
    : CResponsibilityListPage(IDD_RESP_PROTOCOLS, IDC_RESP_SHEET_PROTOCOL_LIST, IDC_RESP_SHEET_CREATE_PROTOCOL, doc)
{
}

void CProtocolPage::FillList()
{
    for (CProtocol* p : m_pResponsibility->GetProtocols())
        AddItem(ListId(), p->SignatureText(), p);
}

void CProtocolPage::OnCreate()
{
    // As with collaborations, the number of lines and not the dialog's result decides whether
    // Cancel becomes Close.
    const int before = GetCount(ListId());
    DoProtocolDialog(GetDocument(), m_pView, m_pResponsibility);
    Refill();
    if (GetCount(ListId()) != before)
        CancelToClose();
}

void CProtocolPage::OnDelete(void* record)
{
    auto* p = static_cast<CProtocol*>(record);
    // The signature is read for the question while the protocol still exists.
    if (!ConfirmDelete(IDS_DELETE_PROTOCOL, p->SignatureText()))
        return;
    m_pResponsibility->RemoveProtocol(p);
    delete p;
    Refill();
    CancelToClose();
}

void CProtocolPage::OnEdit(void* record)
{
    DoProtocolDialog(GetDocument(), m_pView, m_pResponsibility, static_cast<CProtocol*>(record));
    Refill();
    // The protocol dialog writes into the design as it goes, so even a cancelled edit may have
    // left changes behind.
    CancelToClose();
}

// --- CAttributePage ------------------------------------------------------------

CAttributePage::CAttributePage(CTavDoc& doc)
    : CResponsibilityListPage(IDD_RESP_ATTRIBUTES, IDC_RESP_SHEET_ATTRIBUTE_LIST, IDC_RESP_SHEET_CREATE_ATTRIBUTE,
                              doc)
{
}

void CAttributePage::FillList()
{
    for (CAttribute* a : m_pResponsibility->GetAttributes())
        AddItem(ListId(), a->DisplayText(), a);
}

void CAttributePage::OnCreate()
{
    const int before = GetCount(ListId());
    DoAttributeDialog(GetDocument(), m_pView, m_pResponsibility);
    Refill();
    if (GetCount(ListId()) != before)
        CancelToClose();
}

void CAttributePage::OnDelete(void* record)
{
    auto* a = static_cast<CAttribute*>(record);
    if (!ConfirmDelete(IDS_DELETE_ATTRIBUTE, a->DisplayText()))
        return;
    // Removal, deletion and refill must stay in this order: the first ends the responsibility's
    // hold on the record, the last the list's.
    m_pResponsibility->RemoveAttribute(a);
    delete a;
    Refill();
    CancelToClose();
}

void CAttributePage::OnEdit(void* record)
{
    DoAttributeDialog(GetDocument(), m_pView, m_pResponsibility, static_cast<CAttribute*>(record));
    Refill();
}
