/*
 * Implements four pages of the class sheet: the class's own data, its superclasses, its contracts
 * and its responsibilities. A page takes the view, parent and class from the sheet in
 * OnInitDialog; the last three read the class again in OnSetActive and rebuild their lists from
 * the model. Moving lines between lists leaves the model alone until OnKillActive writes a
 * modified page, refreshes the views, turns Cancel into Close and clears the flag. Nested dialogs
 * change the design at once, so creating or editing a contract and creating a responsibility run
 * OnKillActive first.
 */
#include "dialogs/class_pages.h"

#include <set>
#include <vector>

#include "dialogs/arrow_button.h"
#include "dialogs/class_sheet.h"
#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/responsibilities.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "resources/dialog_templates.h"
#include "resources/dialog_templates_sheets.h"
#include "resources/string_table.h"

namespace {

// The id must name a template that the lookup finds, because its result is dereferenced at once.
const DialogTemplate& PageTemplate(int id) { return *FindClassSheetTemplate(id); }

// The cast is unchecked at run time, so these pages belong in a CClassSheet and in no other sheet.
CClassSheet* SheetOf(const CPropertyPage& page) { return static_cast<CClassSheet*>(page.GetSheet()); }

void SetArrow(const CControlHost& host, int id, int direction)
{
    if (auto* b = host.GetDlgItemAs<CArrowButton>(id))
        b->SetDirection(direction);
}

// Puts up to two names into a string-table message; callers with one name pass {} for the second.
// The button pressed is stored only if the caller gives a place for it.
void ShowNamedMessage(unsigned id, const std::string& a1, const std::string& a2, unsigned type, unsigned icon,
                      int* answer = nullptr)
{
    int r = TavMessageBox(FormatString(LoadString(id), FromAnsi(a1), FromAnsi(a2)), type, icon);
    if (answer)
        *answer = r;
}

}  // namespace

// --- CClassPage ---------------------------------------------------------------

CClassPage::CClassPage(CTavDoc& doc) : CTavPropertyPage(PageTemplate(IDD_CLASS_PAGE), doc)
{
    for (int id : {IDC_NAME, IDC_DESCRIPTION})
        OnControl(id, EN_CHANGE, [this] { OnEdited(); });
    OnControl(IDC_SUBSYSTEM_LIST, CBN_SELCHANGE, [this] { OnEdited(); });
    OnControl(IDC_ABSTRACT, BN_CLICKED, [this] { OnEdited(); });
    OnControl(IDC_CREATE_SUBSYSTEM, BN_CLICKED, [this] { OnCreateSubsystem(); });
}

bool CClassPage::OnInitDialog()
{
    CClassSheet* sheet = SheetOf(*this);
    m_pView = sheet->m_pView;
    m_pParent = sheet->m_pParent;
    m_pClass = sheet->m_pClass;
    m_name = m_pClass->GetName();
    m_description = m_pClass->GetDescription();
    m_abstract = m_pClass->IsAbstract();
    m_pSubsystem = m_pClass->GetSubsystem();
    CTavPropertyPage::OnInitDialog();
    // Filling the controls can raise the same change notifications as typing. The flag makes
    // OnEdited ignore them, so the fill itself does not mark the page as modified.
    m_opening = true;
    DoDataExchange(false);
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pSubsystem);
    m_opening = false;
    // Putting a name into the edit counts as an edit: a named class is
    // always written when the page is left.
    if (!m_name.empty())
        SetModified(true);
    GotoDlgCtrl(IDC_NAME);
    return false;
}

void CClassPage::DoDataExchange(bool save)
{
    if (save) {
        m_name = GetText(IDC_NAME);
        m_description = GetMultiLineText(IDC_DESCRIPTION);
        m_abstract = IsDlgButtonChecked(IDC_ABSTRACT) == 1;
    } else {
        SetText(IDC_NAME, m_name);
        SetMultiLineText(IDC_DESCRIPTION, m_description);
        CheckDlgButton(IDC_ABSTRACT, m_abstract ? 1 : 0);
    }
}

void CClassPage::OnEdited()
{
    if (!m_opening)
        SetModified(true);
}

void CClassPage::OnCreateSubsystem()
{
    DoSubsystemDialog(GetDocument(), m_pView);
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pSubsystem);
}

bool CClassPage::OnKillActive()
{
    // The controls are read and the name is tested before the modified flag is looked at, so an
    // empty name keeps the user on the page even when nothing is to be written.
    DoDataExchange(true);
    if (m_name.empty()) {
        ShowMessage(IDS_INVALID_NAME);
        GotoDlgCtrl(IDC_NAME);
        return false;
    }
    if (!IsModified())
        return true;
    if (!Write())
        return false;
    GetDocument().SetModifiedFlag(true);
    UpdateAllViews();
    // The model has been changed, and Cancel could no longer take that back, so the button becomes
    // Close.
    CancelToClose();
    SetModified(false);
    return true;
}

bool CClassPage::Write()
{
    CTavDoc& doc = GetDocument();
    CClass* c = m_pClass;
    // Compared before SetName overwrites the old name. The conflict search runs only for a changed
    // name, since with an unchanged one it could find this very class and report a conflict with
    // itself.
    const bool renamed = m_name != c->GetName();
    if (renamed && doc.FindClass(m_name)) {
        ShowMessage(IDS_CLASS_NAME_CONFLICT);
        GotoDlgCtrl(IDC_NAME);
        return false;
    }
    c->SetName(m_name);
    c->SetDescription(m_description);
    c->SetAbstract(m_abstract);
    c->SetDocument(&doc);
    CSubsystem* chosen = SelectedItem<CSubsystem>(IDC_SUBSYSTEM_LIST);
    if (!chosen)
        chosen = doc.GetTopLevel();
    CSubsystem* old = c->GetSubsystem();
    // The new name is already set here, so AddClass receives the class under it and a rename
    // leaves just the document's list to resort. A move without a rename leaves the document's
    // order alone. A rename within the same subsystem has to resort both lists: "Order" renamed to
    // "Account" changes its place in each.
    if (chosen != old) {
        if (old)
            old->RemoveClass(c);
        c->SetSubsystem(chosen);
        chosen->AddClass(c);
        if (renamed)
            doc.ResortClass(c);
    } else if (renamed) {
        if (old)
            old->ResortClass(c);
        doc.ResortClass(c);
    }
    SheetOf(*this)->m_pClass = c;
    return true;
}

// --- CSuperclassPage ----------------------------------------------------------

CSuperclassPage::CSuperclassPage(CTavDoc& doc) : CTavPropertyPage(PageTemplate(IDD_SUPERCLASS_PAGE), doc)
{
    OnControl(IDC_SUPER_ADD, BN_CLICKED, [this] { OnAdd(); });
    OnControl(IDC_AVAILABLE_CLASSES, LBN_DBLCLK, [this] { OnAdd(); });
    OnControl(IDC_SUPER_REMOVE, BN_CLICKED, [this] { OnRemove(); });
    OnControl(IDC_SUPERCLASSES, LBN_DBLCLK, [this] { OnRemove(); });
    OnControl(IDC_SUPER_REMOVE_ALL, BN_CLICKED, [this] { OnRemoveAll(); });
    OnControl(IDC_AVAILABLE_CLASSES, LBN_SELCHANGE, [this] { UpdateAddRemove(); });
    OnControl(IDC_SUPERCLASSES, LBN_SELCHANGE, [this] { UpdateAddRemove(); });
}

bool CSuperclassPage::OnInitDialog()
{
    CClassSheet* sheet = SheetOf(*this);
    m_pView = sheet->m_pView;
    m_pParent = sheet->m_pParent;
    m_pClass = sheet->m_pClass;
    CTavPropertyPage::OnInitDialog();
    SetArrow(*this, IDC_SUPER_ADD, CArrowButton::right);
    SetArrow(*this, IDC_SUPER_REMOVE, CArrowButton::left);
    SetArrow(*this, IDC_SUPER_REMOVE_ALL, CArrowButton::left);
    return true;
}

bool CSuperclassPage::OnSetActive()
{
    m_pClass = SheetOf(*this)->m_pClass;
    SetNameStatic(IDC_PAGE_CLASS_NAME, m_pClass->GetName());
    ResetContent(IDC_AVAILABLE_CLASSES);
    // The class itself is left out, so it cannot be chosen as its own superclass.
    for (CClass* c : GetDocument().GetClasses())
        if (c != m_pClass)
            AddItem(IDC_AVAILABLE_CLASSES, c->GetName(), c);
    FillSuperclassList();
    return CTavPropertyPage::OnSetActive();
}

void CSuperclassPage::FillSuperclassList()
{
    ResetContent(IDC_SUPERCLASSES);
    for (CClass* s : m_pClass->GetSuperclasses())
        AddItem(IDC_SUPERCLASSES, s->GetName(), s);
    UpdateAddRemove();
    EnableButton(IDC_SUPER_REMOVE_ALL, GetCount(IDC_SUPERCLASSES) > 0);
}

void CSuperclassPage::EnableButton(int id, bool enable)
{
    // Disabling goes through DisableControl, which moves the focus away from the control first.
    if (enable)
        EnableDlgItem(id, true);
    else
        DisableControl(id);
}

void CSuperclassPage::UpdateAddRemove()
{
    EnableButton(IDC_SUPER_REMOVE, GetSelCount(IDC_SUPERCLASSES) > 0);
    EnableButton(IDC_SUPER_ADD, GetSelCount(IDC_AVAILABLE_CLASSES) > 0);
}

void CSuperclassPage::OnAdd()
{
    // Adding copies lines: the class stays in the available list and just loses its selection. A
    // class already listed is not entered twice, yet the page still counts as modified. Repeated
    // inheritance and cycles are not tested here but in Write.
    bool any = false;
    for (int i = 0; i < GetCount(IDC_AVAILABLE_CLASSES); ++i) {
        if (!IsItemSelected(IDC_AVAILABLE_CLASSES, i))
            continue;
        any = true;
        auto* c = ItemAt<CClass>(IDC_AVAILABLE_CLASSES, i);
        if (FindItem(IDC_SUPERCLASSES, c) < 0)
            AddItem(IDC_SUPERCLASSES, c->GetName(), c);
        SetItemSelected(IDC_AVAILABLE_CLASSES, i, false);
    }
    if (any) {
        SetModified(true);
        EnableButton(IDC_SUPER_REMOVE_ALL, true);
    }
    UpdateAddRemove();
}

void CSuperclassPage::OnRemove()
{
    bool any = false;
    for (int i = GetCount(IDC_SUPERCLASSES) - 1; i >= 0; --i) {
        if (IsItemSelected(IDC_SUPERCLASSES, i)) {
            DeleteItem(IDC_SUPERCLASSES, i);
            any = true;
        }
    }
    if (any) {
        SetModified(true);
        if (GetCount(IDC_SUPERCLASSES) == 0)
            EnableButton(IDC_SUPER_REMOVE_ALL, false);
    }
    EnableButton(IDC_SUPER_REMOVE, GetSelCount(IDC_SUPERCLASSES) > 0);
}

void CSuperclassPage::OnRemoveAll()
{
    // Clearing a list that is already empty is no edit and leaves the flag as it was.
    if (GetCount(IDC_SUPERCLASSES) > 0)
        SetModified(true);
    ResetContent(IDC_SUPERCLASSES);
    EnableButton(IDC_SUPER_REMOVE, false);
    EnableButton(IDC_SUPER_REMOVE_ALL, false);
}

bool CSuperclassPage::OnKillActive()
{
    if (!IsModified())
        return true;
    Write();
    // Runs after Write so that the check sees the new superclass links.
    GetDocument().CheckCollaborations();
    // After "Apply" the page stays in view: refused lines must not go on
    // looking like superclasses.
    FillSuperclassList();
    UpdateAllViews();
    CancelToClose();
    SetModified(false);
    return true;
}

void CSuperclassPage::Write()
{
    CClass* c = m_pClass;
    const int n = GetCount(IDC_SUPERCLASSES);
    if (n == 0) {
        c->RemoveAllSuperclasses();
        return;
    }
    std::vector<CClass*> listed;
    for (int i = 0; i < n; ++i)
        listed.push_back(ItemAt<CClass>(IDC_SUPERCLASSES, i));
    // A copy is walked because RemoveSuperclass changes the collection itself. Removals come
    // before additions, since an old link could make a wanted one look redundant. Say C has
    // superclass B and B has A, and the list now holds A alone: with B removed first, C no longer
    // inherits from A and the link is accepted; in the other order A would be refused.
    const std::vector<CClass*> current(c->GetSuperclasses().begin(), c->GetSuperclasses().end());
    for (CClass* s : current)
        if (std::find(listed.begin(), listed.end(), s) == listed.end())
            c->RemoveSuperclass(s);
    // A link accepted in one round counts in the tests of the next. If B inherits from A and the
    // list holds B and then A, B is linked and A is refused as already inherited. In the messages
    // the first name is the class that inherits, the second the one inherited from, hence the
    // swapped arguments in the cycle case.
    for (CClass* q : listed) {
        if (c->GetSuperclasses().Contains(q))
            continue;
        // A link that would repeat an inheritance or close a cycle is refused.
        if (c->InheritsFrom(q))
            ShowNamedMessage(IDS_ALREADY_INHERITS, c->GetName(), q->GetName(), MB_OK, MB_ICONINFORMATION);
        else if (q->InheritsFrom(c))
            ShowNamedMessage(IDS_ALREADY_INHERITS, q->GetName(), c->GetName(), MB_OK, MB_ICONINFORMATION);
        else
            c->AddSuperclass(q);
    }
}

// --- CContractPage ------------------------------------------------------------

CContractPage::CContractPage(CTavDoc& doc) : CTavPropertyPage(PageTemplate(IDD_CONTRACT_PAGE), doc)
{
    // ShowContract sets m_filling while it puts the description into the edit, so showing another
    // contract does not count as an edit of it.
    OnControl(IDC_DESCRIPTION, EN_CHANGE, [this] {
        if (!m_filling)
            SetModified(true);
    });
    OnControl(IDC_PAGE_CONTRACTS, CBN_SELCHANGE, [this] { OnContractChosen(); });
    OnControl(IDC_CREATE_CONTRACT, BN_CLICKED, [this] { OnCreate(); });
    OnControl(IDC_DELETE_CONTRACT, BN_CLICKED, [this] { OnDelete(); });
    OnControl(IDC_EDIT_CONTRACT, BN_CLICKED, [this] { OnEdit(); });
}

bool CContractPage::OnInitDialog()
{
    CClassSheet* sheet = SheetOf(*this);
    m_pView = sheet->m_pView;
    m_pParent = sheet->m_pParent;
    m_pClass = sheet->m_pClass;
    CTavPropertyPage::OnInitDialog();
    return true;
}

bool CContractPage::OnSetActive()
{
    m_pClass = SheetOf(*this)->m_pClass;
    SetNameStatic(IDC_PAGE_CLASS_NAME, m_pClass->GetName());
    Refill();
    return CTavPropertyPage::OnSetActive();
}

// Walks the superclasses depth first and adds their contracts to the combo box. The class itself
// has depth 0, so among 5 classes a chain without a cycle reaches depth 4 at most, and the limit
// does not shorten it.
void CContractPage::AddInheritedContracts(const CClass* c, int depth)
{
    // Superclass links never form a cycle, but a damaged design must not
    // make the walk endless.
    if (depth > int(GetDocument().GetClasses().GetCount()))
        return;
    for (CClass* s : c->GetSuperclasses()) {
        // A superclass reached along two paths would offer its contracts twice; FindItem keeps the
        // first entry. The prefix names the owner, so contract "Draw" of class "Shape" appears as
        // "Shape::Draw", while the class's own contracts are listed without one.
        for (CContract* k : s->GetContracts())
            if (FindItem(IDC_PAGE_CONTRACTS, k) < 0)
                AddItem(IDC_PAGE_CONTRACTS, s->GetName() + "::" + k->GetName(), k);
        AddInheritedContracts(s, depth + 1);
    }
}

void CContractPage::Refill()
{
    ResetContent(IDC_PAGE_CONTRACTS);
    for (CContract* k : m_pClass->GetContracts())
        AddItem(IDC_PAGE_CONTRACTS, k->GetName(), k);
    AddInheritedContracts(m_pClass, 0);
    // Keeps the shown contract across a refill if it is still listed. Otherwise the first line
    // takes over, and with an empty combo box m_pContract stays null, which ShowContract answers
    // by clearing the description and disabling the controls.
    if (m_pContract) {
        int i = FindItem(IDC_PAGE_CONTRACTS, m_pContract);
        if (i < 0)
            m_pContract = nullptr;
        else
            SetCurSel(IDC_PAGE_CONTRACTS, i);
    }
    if (!m_pContract && GetCount(IDC_PAGE_CONTRACTS) > 0) {
        SetCurSel(IDC_PAGE_CONTRACTS, 0);
        m_pContract = ItemAt<CContract>(IDC_PAGE_CONTRACTS, 0);
    }
    // Offers the class's own responsibilities that belong to no contract yet.
    ResetContent(IDC_PAGE_FREE_RESPS);
    for (CResponsibility* r : m_pClass->GetResponsibilities())
        if (!r->GetContract())
            AddItem(IDC_PAGE_FREE_RESPS, r->GetName(), r);
    ShowContract();
}

void CContractPage::ShowContract()
{
    ResetContent(IDC_PAGE_CONTRACT_RESPS);
    m_filling = true;
    if (m_pContract) {
        for (CResponsibility* r : m_pContract->GetResponsibilities())
            AddItem(IDC_PAGE_CONTRACT_RESPS, r->GetName(), r);
        for (int id : {IDC_DELETE_CONTRACT, IDC_EDIT_CONTRACT, IDC_DESCRIPTION})
            EnableDlgItem(id, true);
        SetMultiLineText(IDC_DESCRIPTION, m_pContract->GetDescription());
    } else {
        SetText(IDC_DESCRIPTION, "");
        for (int id : {IDC_DELETE_CONTRACT, IDC_EDIT_CONTRACT, IDC_DESCRIPTION})
            DisableControl(id);
    }
    m_filling = false;
}

void CContractPage::OnContractChosen()
{
    // The combo box already shows the new choice, but m_pContract still points to the previous
    // contract. OnKillActive therefore writes the pending edits to the right record, and the
    // pointer may change only after that.
    if (!OnKillActive()) {
        SelectItem(IDC_PAGE_CONTRACTS, m_pContract);
        return;
    }
    m_pContract = SelectedItem<CContract>(IDC_PAGE_CONTRACTS);
    ShowContract();
}

bool CContractPage::OnKillActive()
{
    if (!m_pContract || !IsModified())
        return true;
    m_pContract->SetDescription(GetMultiLineText(IDC_DESCRIPTION));
    const int n = GetCount(IDC_PAGE_CONTRACT_RESPS);
    if (n == 0) {
        m_pContract->ReleaseResponsibilities();
    } else {
        // Brings the contract in line with the list by differences: members no longer listed are
        // removed, listed ones not yet members are added, and the rest are left alone. The members
        // are copied first because RemoveResponsibility changes the collection being walked.
        std::vector<CResponsibility*> listed;
        for (int i = 0; i < n; ++i)
            listed.push_back(ItemAt<CResponsibility>(IDC_PAGE_CONTRACT_RESPS, i));
        const std::vector<CResponsibility*> members(m_pContract->GetResponsibilities().begin(),
                                                    m_pContract->GetResponsibilities().end());
        for (CResponsibility* r : members)
            if (std::find(listed.begin(), listed.end(), r) == listed.end())
                m_pContract->RemoveResponsibility(r);
        for (CResponsibility* r : listed)
            if (!m_pContract->GetResponsibilities().Contains(r))
                m_pContract->AddResponsibility(r);
    }
    UpdateAllViews();
    CancelToClose();
    SetModified(false);
    return true;
}

void CContractPage::OnCreate()
{
    // Pending edits are written first, because Refill reloads the description and the lists from
    // the model and would discard them.
    OnKillActive();
    const int before = GetCount(IDC_PAGE_CONTRACTS);
    DoContractDialog(GetDocument(), m_pView, m_pClass, nullptr);
    Refill();
    // A changed count shows that the nested dialog has altered the design, which Cancel cannot
    // undo. The contract shown before stays selected, as Refill looks for m_pContract first.
    if (GetCount(IDC_PAGE_CONTRACTS) != before)
        CancelToClose();
}

void CContractPage::OnDelete()
{
    CContract* k = m_pContract;
    if (!k)
        return;
    // A contract that still has clients is kept, and the user is told so instead of being asked.
    if (!k->GetClients().IsEmpty()) {
        ShowNamedMessage(IDS_CONTRACT_HAS_CLIENTS, k->GetName(), {}, MB_OK, MB_ICONINFORMATION);
        return;
    }
    // Preset to "no", so nothing but an explicit yes deletes the contract.
    int answer = IDNO;
    ShowNamedMessage(IDS_DELETE_CONTRACT, k->GetName(), {}, MB_YESNO, MB_ICONEXCLAMATION, &answer);
    if (answer != IDYES)
        return;
    // The document's deletion also frees the contract's responsibilities,
    // which would otherwise keep pointing at the destroyed contract.
    GetDocument().DeleteContract(k);
    // Cleared before Refill, which would otherwise search for the deleted contract; with null it
    // picks the first remaining line.
    m_pContract = nullptr;
    Refill();
    UpdateAllViews();
    CancelToClose();
}

void CContractPage::OnEdit()
{
    OnKillActive();
    const int before = GetCount(IDC_PAGE_CONTRACTS);
    // A confirmed edit may leave the number of contracts unchanged, so the dialog's result decides
    // here in addition to the count below.
    if (m_pContract && DoContractDialog(GetDocument(), nullptr, nullptr, m_pContract) == IDOK)
        CancelToClose();
    Refill();
    if (GetCount(IDC_PAGE_CONTRACTS) != before)
        CancelToClose();
}

// --- CClassRespPage -----------------------------------------------------------

CClassRespPage::CClassRespPage(CTavDoc& doc) : CTavPropertyPage(PageTemplate(IDD_CLASS_RESP_PAGE), doc)
{
    OnControl(IDC_UNOWNED_RESPS, LBN_SELCHANGE,
              [this] { EnableButton(IDC_RESP_ADD, GetSelCount(IDC_UNOWNED_RESPS) > 0); });
    OnControl(IDC_CLASS_RESPS, LBN_SELCHANGE, [this] { OnClassListChanged(); });
    OnControl(IDC_RESP_ADD, BN_CLICKED, [this] { OnAdd(); });
    OnControl(IDC_UNOWNED_RESPS, LBN_DBLCLK, [this] { OnAdd(); });
    OnControl(IDC_RESP_REMOVE, BN_CLICKED, [this] { OnRemove(); });
    OnControl(IDC_CLASS_RESPS, LBN_DBLCLK, [this] { OnRemove(); });
    OnControl(IDC_RESP_REMOVE_ALL, BN_CLICKED, [this] { OnRemoveAll(); });
    OnControl(IDC_CREATE_RESPONSIBILITY, BN_CLICKED, [this] { OnCreate(); });
    OnControl(IDC_EDIT_RESPONSIBILITY, BN_CLICKED, [this] { OnEdit(); });
}

bool CClassRespPage::OnInitDialog()
{
    CClassSheet* sheet = SheetOf(*this);
    m_pView = sheet->m_pView;
    m_pParent = sheet->m_pParent;
    m_pClass = sheet->m_pClass;
    CTavPropertyPage::OnInitDialog();
    SetArrow(*this, IDC_RESP_ADD, CArrowButton::up);
    SetArrow(*this, IDC_RESP_REMOVE, CArrowButton::down);
    SetArrow(*this, IDC_RESP_REMOVE_ALL, CArrowButton::down);
    return true;
}

bool CClassRespPage::OnSetActive()
{
    m_pClass = SheetOf(*this)->m_pClass;
    SetNameStatic(IDC_PAGE_CLASS_NAME, m_pClass->GetName());
    FillLists();
    return CTavPropertyPage::OnSetActive();
}

void CClassRespPage::FillLists()
{
    ResetContent(IDC_CLASS_RESPS);
    for (CResponsibility* r : m_pClass->GetResponsibilities())
        AddItem(IDC_CLASS_RESPS, r->GetName(), r);
    ResetContent(IDC_UNOWNED_RESPS);
    // Unowned means without a class anywhere in the document, so responsibilities of other classes
    // are not offered.
    for (CResponsibility* r : GetDocument().GetResponsibilities())
        if (!r->GetClass())
            AddItem(IDC_UNOWNED_RESPS, r->GetName(), r);
    // The refilled lists start without a selection, and these three buttons need one. "Remove all"
    // depends on the number of lines instead.
    for (int id : {IDC_RESP_ADD, IDC_RESP_REMOVE, IDC_EDIT_RESPONSIBILITY})
        DisableControl(id);
    EnableDlgItem(IDC_CLASS_RESPS, true);
    EnableDlgItem(IDC_UNOWNED_RESPS, true);
    EnableButton(IDC_RESP_REMOVE_ALL, GetCount(IDC_CLASS_RESPS) > 0);
}

void CClassRespPage::EnableButton(int id, bool enable)
{
    if (enable)
        EnableDlgItem(id, true);
    else
        DisableControl(id);
}

void CClassRespPage::OnClassListChanged()
{
    const int selected = GetSelCount(IDC_CLASS_RESPS);
    EnableButton(IDC_RESP_REMOVE, selected > 0);
    // Several responsibilities can be removed together, but the sheet opened by OnEdit shows one,
    // so exactly one line must be selected.
    EnableButton(IDC_EDIT_RESPONSIBILITY, selected == 1);
}

int CClassRespPage::MoveSelected(int from, int to)
{
    int moved = 0;
    for (int i = GetCount(from) - 1; i >= 0; --i) {
        if (!IsItemSelected(from, i))
            continue;
        auto* r = ItemAt<CResponsibility>(from, i);
        DeleteItem(from, i);
        AddItem(to, r->GetName(), r);
        ++moved;
    }
    return moved;
}

void CClassRespPage::OnAdd()
{
    if (MoveSelected(IDC_UNOWNED_RESPS, IDC_CLASS_RESPS) > 0) {
        SetModified(true);
        EnableButton(IDC_RESP_REMOVE_ALL, true);
    }
    // The moved lines took their selection with them, so nothing is left to add.
    EnableButton(IDC_RESP_ADD, false);
}

void CClassRespPage::OnRemove()
{
    if (MoveSelected(IDC_CLASS_RESPS, IDC_UNOWNED_RESPS) > 0) {
        SetModified(true);
        if (GetCount(IDC_CLASS_RESPS) == 0)
            EnableButton(IDC_RESP_REMOVE_ALL, false);
    }
    EnableButton(IDC_EDIT_RESPONSIBILITY, false);
    EnableButton(IDC_RESP_REMOVE, false);
}

void CClassRespPage::OnRemoveAll()
{
    int moved = 0;
    while (GetCount(IDC_CLASS_RESPS) > 0) {
        auto* r = ItemAt<CResponsibility>(IDC_CLASS_RESPS, 0);
        DeleteItem(IDC_CLASS_RESPS, 0);
        AddItem(IDC_UNOWNED_RESPS, r->GetName(), r);
        ++moved;
    }
    if (moved > 0) {
        SetModified(true);
        EnableButton(IDC_RESP_REMOVE_ALL, false);
    }
    EnableButton(IDC_EDIT_RESPONSIBILITY, false);
    EnableButton(IDC_RESP_REMOVE, false);
}

bool CClassRespPage::OnKillActive()
{
    if (!IsModified())
        return true;
    CClass* c = m_pClass;
    const int n = GetCount(IDC_CLASS_RESPS);
    if (n == 0) {
        c->RemoveAllResponsibilities();
    } else {
        std::vector<CResponsibility*> listed;
        for (int i = 0; i < n; ++i)
            listed.push_back(ItemAt<CResponsibility>(IDC_CLASS_RESPS, i));
        // Copied because RemoveResponsibility changes the collection being walked. Removals
        // compare against the list, so a responsibility that is still listed keeps its place in
        // the class.
        const std::vector<CResponsibility*> owned(c->GetResponsibilities().begin(), c->GetResponsibilities().end());
        for (CResponsibility* r : owned)
            if (std::find(listed.begin(), listed.end(), r) == listed.end())
                c->RemoveResponsibility(r);
        // The test for a missing class also passes over the responsibilities this class already
        // owns, so they are not added a second time.
        for (CResponsibility* r : listed)
            // Lines came from the unowned list; one given to another class
            // meanwhile (a nested dialog) is not taken from it.
            if (!r->GetClass())
                c->AddResponsibility(r);
    }
    UpdateAllViews();
    CancelToClose();
    SetModified(false);
    return true;
}

void CClassRespPage::OnCreate()
{
    // Pending moves go into the model first, because FillLists rebuilds both lists from it and
    // would drop them.
    OnKillActive();
    DoResponsibilityDialog(GetDocument(), nullptr, m_pClass);
    FillLists();
    CancelToClose();
    // The lists now match the model, so there is nothing left for OnKillActive to write.
    SetModified(false);
}

void CClassRespPage::OnEdit()
{
    // A double click or a button press may arrive with another number of selected lines, so the
    // rule set in OnClassListChanged is tested again here.
    if (GetSelCount(IDC_CLASS_RESPS) != 1)
        return;
    CResponsibility* r = nullptr;
    for (int i = 0; i < GetCount(IDC_CLASS_RESPS); ++i)
        if (IsItemSelected(IDC_CLASS_RESPS, i))
            r = ItemAt<CResponsibility>(IDC_CLASS_RESPS, i);
    if (!r)
        return;
    DoResponsibilitySheet(GetDocument(), m_pView, r, 0);
    FillLists();
    CancelToClose();
    SetModified(false);
    UpdateAllViews();
}
