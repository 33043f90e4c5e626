/*
 * Keeps the records of a design consistent while they are added, removed and destroyed, and
 * applies changes to its settings. The Add and Remove methods only link and unlink records and
 * adjust the print counters and contract numbers; the Delete methods detach a record from its
 * neighbours, call the matching Remove where a global list holds it, and then free it. Class
 * lookups rest on the class list staying in name order, so a rename has to be followed by a
 * re-sort. Edits set the modified flag, and settings that alter what views show also send them an
 * update.
 */
#include "model/document.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

// ---------------------------------------------------------------- CFontDesc

void CFontDesc::SetFaceName(const std::string& face)
{
    // The stored field is 32 bytes with its terminating zero; a zero byte
    // inside the text ends the name there, as it would in that field.
    std::string name = face.substr(0, face.find('\0'));
    // The length is cut after the zero byte has been looked for, so a short name followed by
    // leftover bytes keeps only its real text. 31 bytes and the terminating zero fill the 32-byte
    // field.
    if (name.size() > kMaxFaceName)
        name.resize(kMaxFaceName);
    faceName = std::move(name);
}

// ---------------------------------------------------------------- construction

CTavDoc::CTavDoc() = default;

CTavDoc::~CTavDoc()
{
    DeleteContents();
}

bool CTavDoc::OnNewDocument()
{
    DeleteContents();
    // DeleteContents has set the pointer to null, so a new design gets a fresh top level. It is
    // appended directly, without the counting and marking of AddSubsystem.
    if (!m_topLevel) {
        m_topLevel = new CSubsystem(this);
        m_subsystems.AddTail(m_topLevel);
    }
    // Clears the flag last, after all steps that might set it. The edit count stays as it is,
    // since only marking raises it.
    SetModifiedFlag(false);
    return true;
}

namespace {

// Deletes every record of a list once, even if a damaged list named one twice.
template <class T>
void DeleteAll(CRecordList<T>& list, std::unordered_set<const void*>& deleted)
{
    // The list is emptied before the first delete, so a destructor that reaches back to it finds
    // no pointers to records already freed.
    CRecordList<T> doomed = std::move(list);
    list.RemoveAll();
    for (T* p : doomed)
        if (p && deleted.insert(p).second)
            delete p;
}

}  // namespace

void CTavDoc::DeleteContents()
{
    // Everything goes, so the contracts' lists need not be taken apart one
    // entry at a time as each collaboration and responsibility leaves.
    for (CContract* k : m_contracts) {
        // Only links that point back to this contract are cut; a collaboration listed here but
        // tied to another contract keeps its pointer until that contract's turn.
        for (CCollaboration* c : k->m_clients)
            if (c->m_contract == k)
                c->m_contract = nullptr;
        k->m_clients.RemoveAll();
        for (CResponsibility* r : k->m_responsibilities)
            if (r->GetContract() == k)
                r->SetContract(nullptr);
        k->m_responsibilities.RemoveAll();
    }
    // The print selections point to records the main lists own, so they are emptied without
    // deleting anything.
    m_printClasses.RemoveAll();
    m_printSubsystems.RemoveAll();
    m_printGraphs.RemoveAll();

    // One set serves all five lists, so a record named in two of them is also freed only once.
    std::unordered_set<const void*> deleted;
    // Responsibilities first: they give back the uses of classes that are
    // all still alive.
    DeleteAll(m_responsibilities, deleted);
    // The top level is freed through the subsystem list. If it is missing there it is added first,
    // or it would leak when the pointer is cleared below.
    if (m_topLevel && !m_subsystems.Contains(m_topLevel))
        m_subsystems.AddTail(m_topLevel);
    DeleteAll(m_subsystems, deleted);
    m_topLevel = nullptr;
    DeleteAll(m_hierarchyGraphs, deleted);
    DeleteAll(m_contracts, deleted);
    DeleteAll(m_classes, deleted);

    m_classesToPrint = 0;
    m_subsystemsToPrint = 0;
    m_graphsToPrint = 0;
}

// ---------------------------------------------------------------- lookups

namespace {

// First entry of a name-ordered class list whose name is not less than name.
std::vector<CClass*>::const_iterator LowerBound(const std::vector<CClass*>& items, const std::string& name)
{
    // The comparison must order names exactly as InsertSortedByName does, because a binary search
    // on a differently ordered list can miss entries.
    return std::lower_bound(items.begin(), items.end(), name,
                            [](const CClass* c, const std::string& n) { return CompareNames(c->GetName(), n) < 0; });
}

}  // namespace

// m_classes is in name order at all times, so the first class of that name
// is found by binary search.
CClass* CTavDoc::FindClass(const std::string& name) const
{
    const auto& items = m_classes.Items();
    auto it = LowerBound(items, name);
    // The bound may be the next larger name or the end of the list, so only an equal name counts
    // as found.
    return it != items.end() && (*it)->GetName() == name ? *it : nullptr;
}

// Subsystems are kept in the order they were added, hence the walk; among equal names the earliest
// in the list wins.
CSubsystem* CTavDoc::FindSubsystem(const std::string& name) const
{
    for (CSubsystem* s : m_subsystems)
        if (s->GetName() == name)
            return s;
    return nullptr;
}

std::ptrdiff_t CTavDoc::IndexOfClass(const CClass* c) const
{
    if (!c)
        return -1;
    const auto& items = m_classes.Items();
    // Several classes can share a name, so the whole run of equal names is compared by pointer.
    // With names A, B, B, C and the second B sought, the search starts at 1 and returns 2.
    for (auto it = LowerBound(items, c->GetName()); it != items.end() && (*it)->GetName() == c->GetName(); ++it)
        if (*it == c)
            return it - items.begin();
    return m_classes.Find(c);
}

// ---------------------------------------------------------------- add and remove

void CTavDoc::AddClass(CClass* c)
{
    if (!c)
        return;
    // A class that already has a document keeps it; only an unattached one is tied to this design.
    if (!c->GetDocument())
        c->SetDocument(this);
    m_classes.InsertSortedByName(c);
    // The counter follows the print flags of the listed classes, so adding counts a flag that was
    // set beforehand and RemoveClass takes it off again.
    if (c->GetPrint())
        ++m_classesToPrint;
    SetModifiedFlag(true);
}

// Call this after renaming a class. Until then the list may be out of order, and FindClass can
// miss this class or others. Membership does not change, so the print counter is left alone.
void CTavDoc::ResortClass(CClass* c)
{
    std::ptrdiff_t at = m_classes.Find(c);  // by walk: the name has changed
    if (at < 0)
        return;
    m_classes.RemoveAt(static_cast<size_t>(at));
    m_classes.InsertSortedByName(c);
    SetModifiedFlag(true);
}

// Unlinks the class without freeing it; the caller still owns the object afterwards. A null or
// unlisted class changes nothing, not even the modified flag.
void CTavDoc::RemoveClass(CClass* c)
{
    std::ptrdiff_t at = IndexOfClass(c);
    if (at < 0)
        return;
    m_classes.RemoveAt(static_cast<size_t>(at));
    if (c->GetPrint())
        --m_classesToPrint;
    m_printClasses.Remove(c);
    SetModifiedFlag(true);
}

void CTavDoc::AddSubsystem(CSubsystem* s)
{
    if (!s)
        return;
    if (!s->GetDocument())
        s->SetDocument(this);
    m_subsystems.AddTail(s);
    if (s->GetPrint())
        ++m_subsystemsToPrint;
    SetModifiedFlag(true);
}

void CTavDoc::RemoveSubsystem(CSubsystem* s)
{
    // A subsystem that was not listed was never counted, so leaving here keeps the counter from
    // falling too low.
    if (!m_subsystems.Remove(s))
        return;
    if (s->GetPrint())
        --m_subsystemsToPrint;
    m_printSubsystems.Remove(s);
    SetModifiedFlag(true);
}

void CTavDoc::AddResponsibility(CResponsibility* r)
{
    if (!r)
        return;
    if (!r->GetDocument())
        r->SetDocument(this);
    m_responsibilities.AddTail(r);
    SetModifiedFlag(true);
}

void CTavDoc::RemoveResponsibility(CResponsibility* r)
{
    if (m_responsibilities.Remove(r))
        SetModifiedFlag(true);
}

void CTavDoc::AddContract(CContract* k)
{
    if (!k)
        return;
    if (!k->GetDocument())
        k->SetDocument(this);
    m_contracts.AddTail(k);
    // Numbers are given by walking the classes, so a contract not yet in its class's list gets
    // none here.
    RenumberContracts();
    SetModifiedFlag(true);
}

void CTavDoc::RemoveContract(CContract* k)
{
    if (!m_contracts.Remove(k))
        return;
    RenumberContracts();
    SetModifiedFlag(true);
}

void CTavDoc::AddHierarchyGraph(CHDiagram* g)
{
    if (!g)
        return;
    if (!g->GetDocument())
        g->SetDocument(this);
    m_hierarchyGraphs.AddTail(g);
    if (g->GetPrint())
        ++m_graphsToPrint;
    SetModifiedFlag(true);
}

void CTavDoc::RemoveHierarchyGraph(CHDiagram* g)
{
    if (!m_hierarchyGraphs.Remove(g))
        return;
    if (g->GetPrint())
        --m_graphsToPrint;
    m_printGraphs.Remove(g);
    SetModifiedFlag(true);
}

// Numbers run from 1 without gaps, by class name order and then by each class's own contract
// order. If class A has two contracts and class B has one, they become 1, 2 and 3.
void CTavDoc::RenumberContracts()
{
    int32_t number = 1;
    for (CClass* c : m_classes)
        for (CContract* k : c->GetContracts())
            k->SetNumber(number++);
}

// Counts afresh from the print flags, so the result does not depend on the running counts kept by
// the Add and Remove methods.
void CTavDoc::CountPrintSelections()
{
    auto count = [](const auto& list) {
        int32_t n = 0;
        for (const auto* p : list)
            n += p->GetPrint() ? 1 : 0;
        return n;
    };
    m_classesToPrint = count(m_classes);
    m_subsystemsToPrint = count(m_subsystems);
    m_graphsToPrint = count(m_hierarchyGraphs);
}

namespace {

// A contract is offered by the class that owns it and by classes inheriting from that one. A
// missing server or owner counts as not offered.
bool OffersContract(const CClass* server, const CContract* k)
{
    const CClass* owner = k->GetClass();
    return server && owner && (server == owner || server->InheritsFrom(owner));
}

}  // namespace

void CTavDoc::CheckCollaborations()
{
    // By index: a message box runs the user interface, which may not change
    // the lists, but a stale iterator here would be a crash if it did.
    for (size_t i = 0; i < m_responsibilities.GetCount(); ++i) {
        CResponsibility* r = m_responsibilities.GetAt(i);
        // The invalid ones are gathered first, because removing them during the walk would change
        // the list being walked. Collaborations without a contract are left alone.
        std::vector<CCollaboration*> invalid;
        for (CCollaboration* c : r->GetCollaborations())
            if (c->GetContract() && !OffersContract(c->GetServer(), c->GetContract()))
                invalid.push_back(c);
        for (CCollaboration* c : invalid) {
            CContract* k = c->GetContract();
            const CClass* owner = k->GetClass();
            // Both texts are copied before the collaboration is freed, so the message below uses
            // nothing that the deletion or the host could take away.
            std::string contractText = (owner ? owner->GetName() : std::string()) + "::" + k->GetName();
            std::string responsibilityText = r->GetName();
            r->RemoveCollaboration(c);
            delete c;
            if (CDesignHost* host = GetHost())
                host->Message(IDS_INVALID_COLLABORATION, contractText, responsibilityText);
        }
    }
}

// ---------------------------------------------------------------- deletions

bool CTavDoc::CanDeleteClass(const CClass* c)
{
    return c && c->GetSubclasses().IsEmpty() && c->UseCount() == 0;
}

bool CTavDoc::DeleteClass(CClass* c)
{
    if (!CanDeleteClass(c))
        return false;
    // The card's view is closed while the class is still whole, since the view may use it as it
    // closes.
    if (c->GetCardView())
        if (CDesignHost* host = GetHost())
            host->CloseView(c->GetCardView());
    // All links to the class are cut before it is freed: superclasses, then its subsystem, then
    // the global and print lists. Subclasses and users need no such step, as CanDeleteClass has
    // ruled them out.
    c->RemoveAllSuperclasses();
    if (CSubsystem* s = c->GetSubsystem())
        s->RemoveClass(c);
    RemoveClass(c);
    delete c;
    // Marks the design even when RemoveClass did not find the class. One deletion can thus raise
    // the edit count more than once, so the count shows that something changed, not how many edits
    // were made.
    SetModifiedFlag(true);
    return true;
}

bool CTavDoc::DeleteSubsystem(CSubsystem* s)
{
    // Contents are not deleted along with the subsystem, so a caller has to empty it first. The
    // top level is refused even when empty.
    if (!s || s == m_topLevel || !s->IsEmpty())
        return false;
    s->CloseCard();
    if (CSubsystem* parent = s->GetParent())
        parent->RemoveSubsystem(s);
    RemoveSubsystem(s);
    delete s;
    SetModifiedFlag(true);
    return true;
}

void CTavDoc::DeleteResponsibility(CResponsibility* r)
{
    if (!r)
        return;
    // The class is asked first; the contract is used as the owner only for a responsibility that
    // has no class.
    if (CClass* c = r->GetClass())
        c->RemoveResponsibility(r);
    else if (CContract* k = r->GetContract())
        k->RemoveResponsibility(r);
    RemoveResponsibility(r);
    delete r;
    SetModifiedFlag(true);
}

bool CTavDoc::DeleteContract(CContract* k)
{
    if (!k || !k->GetClients().IsEmpty())
        return false;
    // The contract leaves its class before RemoveContract renumbers, so it is no longer counted
    // and the gap closes: deleting number 2 of 3 turns 3 into 2.
    if (CClass* c = k->GetClass())
        c->RemoveContract(k);
    k->ReleaseResponsibilities();
    RemoveContract(k);
    delete k;
    SetModifiedFlag(true);
    return true;
}

void CTavDoc::DeleteCollaboration(CCollaboration* c)
{
    if (!c)
        return;
    // Collaborations have no global list in the document, so the responsibility is the only holder
    // to detach from here.
    if (CResponsibility* r = c->GetResponsibility())
        r->RemoveCollaboration(c);
    delete c;
    SetModifiedFlag(true);
}

void CTavDoc::DeleteHierarchyGraph(CHDiagram* g)
{
    if (!g)
        return;
    // The window goes first, while the graph it shows still exists; then the subsystem, the global
    // list and the print list let go of the graph.
    g->CloseWindow();
    if (CSubsystem* s = g->GetSubsystem())
        s->RemoveHierarchyGraph(g);
    RemoveHierarchyGraph(g);
    delete g;
    SetModifiedFlag(true);
}

// ---------------------------------------------------------------- views

void CTavDoc::AddView(CDocObserver* view)
{
    // A view is listed once at most, so an update does not reach it twice. The pointer is not
    // owned, and a view must call RemoveView before it is destroyed.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CTavDoc::RemoveView(CDocObserver* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // The browser view is held in a second pointer, which would dangle if it were not cleared with
    // the list entry.
    if (m_browserView == view)
        m_browserView = nullptr;
}

// A view may close itself, or others, while it answers; the loop works on a
// copy and skips every view that has left meanwhile.
void CTavDoc::UpdateAllViews(CDocObserver* sender, long hint, void* hintObject)
{
    // The sender is passed on but not skipped, so it is updated too if it is listed. Views added
    // during the loop wait for the next update.
    const std::vector<CDocObserver*> views = m_views;
    for (CDocObserver* v : views)
        if (std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnUpdate(sender, hint, hintObject);
}

// ---------------------------------------------------------------- settings

int32_t CTavDoc::FontHeightForSize(int pixelsPerInch, int32_t sizeTenths)
{
    // The product is formed in 64 bits, as it can exceed 32. At 96 pixels per inch, size 100 (10
    // points) gives 9600 / -720 = -13; the negative sign means character height.
    int64_t h = int64_t(pixelsPerInch) * sizeTenths / -720;  // truncates toward zero
    return static_cast<int32_t>(std::clamp<int64_t>(h, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

namespace {

// Relies on the CARD_ values running without gaps from the first to the last named here.
bool ValidCardSize(int32_t size)
{
    return size >= CARD_3X5 && size <= CARD_HALF_PAGE;
}

bool ValidLineHeight(int32_t points)
{
    return points == 12 || points == 14 || points == 16 || points == 18;
}

// Point sizes the card font can take; anything else from the editable size
// box is ignored rather than turned into a font nothing can draw.
constexpr int32_t kMaxFontPoints = 999;

}  // namespace

// False means either an invalid size or one already set; in both cases the design is not marked
// modified.
bool CTavDoc::SetCardSize(int32_t size)
{
    if (!ValidCardSize(size) || size == m_cardSize)
        return false;
    m_cardSize = size;
    SetModifiedFlag(true);
    return true;
}

bool CTavDoc::SetLineHeight(int32_t points)
{
    if (!ValidLineHeight(points) || points == m_lineHeight)
        return false;
    m_lineHeight = points;
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    return true;
}

void CTavDoc::SetCardFont(const CFontDesc& font, int32_t sizeTenths)
{
    m_cardFont = font;
    // Sent through SetFaceName again because the copied description may carry a name longer than
    // the field allows.
    m_cardFont.SetFaceName(font.faceName);
    // A size out of range does not reject the call: the new font is taken and the old size stays.
    // The limit is in tenths of a point, so 9990 is the largest accepted.
    if (sizeTenths > 0 && sizeTenths <= kMaxFontPoints * 10)
        m_cardFontSize = sizeTenths;
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}

void CTavDoc::SetGraphFont(const CFontDesc& font, int32_t sizeTenths)
{
    m_graphFont = font;
    m_graphFont.SetFaceName(font.faceName);
    if (sizeTenths > 0 && sizeTenths <= kMaxFontPoints * 10)
        m_graphFontSize = sizeTenths;
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}

void CTavDoc::SelectCardFace(const std::string& face)
{
    m_cardFont.SetFaceName(face);
    // The old pitch and family described the previous face, so they are reset with the name; the
    // other font fields stay.
    m_cardFont.pitchAndFamily = 0;
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}

void CTavDoc::SelectCardFontSize(int32_t points)
{
    // Checked before multiplying, so the stored value is at most 9990 and the product cannot
    // overflow.
    if (points <= 0 || points > kMaxFontPoints)
        return;
    m_cardFontSize = points * 10;
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}

CTavDoc::PrintOptions CTavDoc::GetPrintOptions() const
{
    // The order must match the declaration of PrintOptions. All fields have the same type, so a
    // swapped pair would still compile.
    return {m_printSides, m_printOrder, m_dottedLines, m_dividerPosition, m_printAttributes, m_cardSize, m_lineHeight};
}

void CTavDoc::SetPrintOptions(const PrintOptions& o)
{
    // Values the dialog cannot produce keep the setting as it was.
    PrintOptions n = GetPrintOptions();
    if (o.printSides >= 0 && o.printSides <= 2)
        n.printSides = o.printSides;
    if (o.printOrder == 0 || o.printOrder == 1)
        n.printOrder = o.printOrder;
    // Any nonzero value is stored as 1, so 1 and 5 compare as equal below and do not count as a
    // change.
    n.dottedLines = o.dottedLines ? 1 : 0;
    if (o.dividerPosition >= 25 && o.dividerPosition <= 75)
        n.dividerPosition = o.dividerPosition;
    n.printAttributes = o.printAttributes ? 1 : 0;
    if (ValidCardSize(o.cardSize))
        n.cardSize = o.cardSize;
    if (ValidLineHeight(o.lineHeight))
        n.lineHeight = o.lineHeight;

    // The members are written directly rather than through SetCardSize and SetLineHeight, so a
    // change of several options marks the design once and sends a single update.
    const PrintOptions old = GetPrintOptions();
    m_printSides = n.printSides;
    m_printOrder = n.printOrder;
    m_dottedLines = n.dottedLines;
    m_dividerPosition = n.dividerPosition;
    m_printAttributes = n.printAttributes;
    m_cardSize = n.cardSize;
    m_lineHeight = n.lineHeight;
    bool changed = old.printSides != n.printSides || old.printOrder != n.printOrder ||
                   old.dottedLines != n.dottedLines || old.dividerPosition != n.dividerPosition ||
                   old.printAttributes != n.printAttributes || old.cardSize != n.cardSize ||
                   old.lineHeight != n.lineHeight;
    if (changed) {
        SetModifiedFlag(true);
        UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    }
    // Runs even when no option changed, so the counters match the print flags after every call.
    CountPrintSelections();
}
