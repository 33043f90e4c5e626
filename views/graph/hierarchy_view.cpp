#include "views/graph/hierarchy_view.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"
#include "output/print_layout.h"
#include "platform/cmd_target.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "views/browser/pane_support.h"
#include "views/context_menu.h"
#include "views/zoom_math.h"

// Adds nothing to its base; the named nested type lets the header hold a pointer with only a
// forward declaration.
class CHierarchyView::CCommands : public CCmdTarget {};

namespace {

// Zero in both directions until some view has been prepared for the screen, so readers need a
// fallback for that state, as Relayout has.
CSize& RememberedPixelsPerInch()
{
    static CSize ppi;
    return ppi;
}

CHierarchyView::PrintHandler& Printing()
{
    static CHierarchyView::PrintHandler handler;
    return handler;
}

// m_pDiagram points here instead of being null, which lets GetGraph always return a reference.
// Since views share the object, none registers itself on it; HasGraph guards those calls.
CHDiagram& NoGraph()
{
    static CHDiagram none;
    return none;
}

constexpr int kRootTop = -300;  // the root box's top edge below the picture's top

// Maps 1440 logical units to one inch, with y pointing up because of the negative vertical extent.
// At 96 pixels per inch, y = -300 lands at -300 * -96 / 1440 = 20 pixels below the origin.
void SetGraphMapping(CDC& dc, CSize ppi)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(ppi.cx, -ppi.cy);
}

}  // namespace

// Relayout comes last, as it needs the graph and fills the picture and scroll sizes for the first
// paint.
CHierarchyView::CHierarchyView(CTavDoc& doc, CHDiagram& graph, QWidget* parent)
    : CDrawView(doc, parent), m_pDiagram(&graph), m_commands(new CCommands)
{
    setFocusPolicy(Qt::StrongFocus);
    RegisterCommands();
    m_pDiagram->SetView(this);
    m_doc.AddView(this);
    Relayout();
}

// The graph is let go only if it still names this view, so another view that has since taken it
// over stays registered. The command handlers capture this view, so their target is deleted along
// with it.
CHierarchyView::~CHierarchyView()
{
    m_doc.RemoveView(this);
    if (HasGraph() && m_pDiagram->GetView() == this)
        m_pDiagram->SetView(nullptr);
    delete m_commands;
}

// Compares addresses, not contents: a real graph with no root class still counts as a graph.
bool CHierarchyView::HasGraph() const
{
    return m_pDiagram != &NoGraph();
}

CObject* CHierarchyView::UndoRecord() const
{
    return HasGraph() ? m_pDiagram : nullptr;
}

void CHierarchyView::UndoRetarget(CObject* record)
{
    // The boxes name classes of the design that is gone.
    m_picture.Clear();
    m_pDiagram = record && record->Kind() == RecordKind::HDiagram ? static_cast<CHDiagram*>(record) : &NoGraph();
    if (HasGraph())
        m_pDiagram->SetView(this);
    // No tree is built here: the view stays empty until the next Relayout.
    Invalidate();
}

CCmdTarget* CHierarchyView::CommandTarget() const
{
    return m_commands;
}

void CHierarchyView::SetPrintHandler(PrintHandler handler)
{
    Printing() = std::move(handler);
}

CSize CHierarchyView::ScreenPixelsPerInch()
{
    return RememberedPixelsPerInch();
}

// The order differs on purpose of effect: on screen the base runs after the mapping is set and can
// adjust it, while for printing the mapping is set last and stands as given. Only screen values
// are remembered, so a printer's resolution never enters the scroll sizes.
void CHierarchyView::OnPrepareDC(CDC* pDC, bool printing)
{
    if (!printing) {
        const CSize ppi(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
        RememberedPixelsPerInch() = ppi;
        SetGraphMapping(*pDC, ppi);
        CDrawView::OnPrepareDC(pDC, false);
    } else {
        CDrawView::OnPrepareDC(pDC, true);
        SetGraphMapping(*pDC, CSize(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY)));
    }
}

void CHierarchyView::OnUpdate(CDocObserver*, long hint, void* hintObject)
{
    if (!HasGraph())
        return;
    // The hint object is only compared by address, never dereferenced, so a box belonging to
    // another view's picture is ignored. Returning here also keeps the selection, which Relayout
    // would empty.
    if (hint == HINT_UPDATE_DRAWOBJ) {
        // Only an object of this view's own picture can be repainted here.
        for (const auto& o : m_picture.Objects())
            if (o.get() == hintObject)
                InvalidateObject(*o);
        return;
    }
    Relayout();
}

// Rebuilds the boxes from the current root class, so pointers to earlier boxes must not be kept
// across a call.
void CHierarchyView::Relayout()
{
    const CSize extent = m_picture.Layout(m_pDiagram->GetRootClass(), kRootTop);
    CSize ppi = RememberedPixelsPerInch();
    if (ppi.cx <= 0 || ppi.cy <= 0)
        ppi = CSize(viewport()->logicalDpiX(), viewport()->logicalDpiY());
    // Converts twips to pixels at 100% zoom: an extent of 2880 x 1440 at 96 pixels per inch gives
    // 192 x 96. The rectangle below has a negative bottom because y points up, and m_extent100
    // keeps its height with the opposite sign to size100, hence the negation in the comparison.
    const CSize size100(MulDiv(extent.cx, ppi.cx, 1440), MulDiv(extent.cy, ppi.cy, 1440));
    const CRect logRect(0, 0, extent.cx, -extent.cy);
    // Most edits leave the tree's size alone; the bars then stay as they are.
    if (!m_sized || size100 != CSize(m_extent100.cx, -m_extent100.cy) || logRect != GetLogRect()) {
        SetScrollSizes(size100, logRect, 25, 5);
        m_sized = true;
    }
    Invalidate();
}

void CHierarchyView::OnActivateView()
{
    FollowCardFont(m_doc);
    SetActive(true);
}

void CHierarchyView::OnDeactivateView()
{
    SetActive(false);
}

// Several selected boxes give null just as none does, and so does a lone object that is not a
// class box.
CClass* CHierarchyView::SelectedClass() const
{
    const auto& selection = m_picture.Selection();
    if (selection.size() != 1 || selection.front()->Kind() != RecordKind::DrawClass)
        return nullptr;
    return static_cast<const CDrawClass*>(selection.front())->m_class;
}

void CHierarchyView::focusInEvent(QFocusEvent* event)
{
    CDrawView::focusInEvent(event);
    emit paneActivated(this);
}

void CHierarchyView::mousePressEvent(QMouseEvent* event)
{
    // A press used up by ending a drag in progress goes no further: it neither activates the view
    // nor opens the menu.
    if (DropTrackingOnOtherButton(event))
        return;
    // A click activates the view before it selects.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    // Taking the focus can already have emitted this through focusInEvent, so one click may signal
    // twice; receivers must accept the repeat.
    emit paneActivated(this);
    if (event->button() == Qt::RightButton) {
        event->accept();
        ShowContextMenu(event->position().toPoint());
        return;
    }
    CDrawView::mousePressEvent(event);
}

void CHierarchyView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        CDrawView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    OnLButtonDblClk(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier);
}

// In an inactive view, or away from a box, the second click is handled as an ordinary press.
void CHierarchyView::OnLButtonDblClk(QPoint client, bool shift)
{
    CDrawObject* o = m_active ? ObjectAt(ClientToLogical(CPoint(client.x(), client.y()))) : nullptr;
    if (!o || o->Kind() != RecordKind::DrawClass) {
        OnLButtonDown(client, shift);
        return;
    }
    // The first click may have been a Shift+click that took the box out of
    // the selection, or added it to others: the card is for this box.
    Select(o, false);
    ShowSelectedCard();
}

// Delete and Create Hierarchy Graph get no handler in RegisterCommands, so they are left to the
// rest of the command route.
unsigned CHierarchyView::ShowContextMenu(QPoint client)
{
    const std::vector<CMenuEntry> entries = {
        {ID_EDIT_EDIT, QStringLiteral("Edit..."), {}},
        {ID_EDIT_DELETE, QStringLiteral("Delete..."), {}},
        {0, {}, {}},
        {ID_VIEW_CARD, QStringLiteral("View"), {}},
        {0, {}, {}},
        {ID_EDIT_SUPERCLASSES, QStringLiteral("Edit Superclasses..."), {}},
        {ID_EDIT_CONTRACTS, QStringLiteral("Edit Contracts..."), {}},
        {ID_EDIT_RESPONSIBILITIES, QStringLiteral("Edit Responsibilities..."), {}},
        {0, {}, {}},
        {ID_CREATE_SUPERCLASS, QStringLiteral("Create Superclass..."), {}},
        {ID_CREATE_SUBCLASS, QStringLiteral("Create Subclass..."), {}},
        {ID_CREATE_RESPONSIBILITY, QStringLiteral("Create Responsibility..."), {}},
        {ID_CREATE_CONTRACT, QStringLiteral("Create Contract..."), {}},
        {ID_CREATE_HIERARCHY_GRAPH, QStringLiteral("Create Hierarchy Graph..."), {}},
    };
    return RunContextMenu(entries, viewport()->mapToGlobal(client), this);
}

// The page numbers come from the table in RegisterCommands, 0 for Edit up to 3 for
// responsibilities. The relayout follows however the sheet was closed, as its result is not looked
// at.
void CHierarchyView::EditSheet(int page)
{
    CClass* c = SelectedClass();
    if (!c)
        return;
    DoClassSheet(m_doc, this, c, page);
    // The sheet may have changed the tree; the selection does not outlive it.
    m_picture.Select(nullptr, false);
    Relayout();
}

void CHierarchyView::ShowSelectedCard()
{
    if (CClass* c = SelectedClass())
        c->ShowCard();
}

void CHierarchyView::RegisterCommands()
{
    CCmdTarget& t = *m_commands;
    auto oneBox = [this](CCmdUI& ui) { ui.Enable(SelectedClass() != nullptr); };

    const std::pair<unsigned, int> sheetPages[] = {
        {ID_EDIT_EDIT, 0}, {ID_EDIT_SUPERCLASSES, 1}, {ID_EDIT_CONTRACTS, 2}, {ID_EDIT_RESPONSIBILITIES, 3}};
    // Each handler captures its own copy of page, so it outlives the local table.
    for (auto [id, page] : sheetPages) {
        t.OnCommand(id, [this, page] { EditSheet(page); });
        t.OnUpdateCommand(id, oneBox);
    }

    t.OnCommand(ID_VIEW_CARD, [this] { ShowSelectedCard(); });
    t.OnUpdateCommand(ID_VIEW_CARD, oneBox);

    // The selected class goes in the last argument here and in the one before it for Create
    // Subclass; swapping them would reverse the relation between the new class and the selected
    // one.
    t.OnCommand(ID_CREATE_SUPERCLASS, [this] {
        if (CClass* c = SelectedClass())
            DoClassDialog(m_doc, this, nullptr, c);
    });
    t.OnUpdateCommand(ID_CREATE_SUPERCLASS, oneBox);
    t.OnCommand(ID_CREATE_SUBCLASS, [this] {
        if (CClass* c = SelectedClass())
            DoClassDialog(m_doc, this, c, nullptr);
    });
    t.OnUpdateCommand(ID_CREATE_SUBCLASS, oneBox);
    t.OnCommand(ID_CREATE_CONTRACT, [this] {
        if (CClass* c = SelectedClass())
            DoContractDialog(m_doc, this, c);
    });
    t.OnUpdateCommand(ID_CREATE_CONTRACT, oneBox);

    // Without one box selected the document opens the dialog without a class.
    t.OnCommandOrPass(ID_CREATE_RESPONSIBILITY, [this] {
        CClass* c = SelectedClass();
        if (!c)
            return false;
        DoResponsibilityDialog(m_doc, this, c);
        return true;
    });
    // Stays enabled without a selection, because the handler then returns false and passes the
    // command on.
    t.OnUpdateCommand(ID_CREATE_RESPONSIBILITY, [](CCmdUI& ui) { ui.Enable(true); });

    t.OnCommand(ID_ZOOM_100, [this] { SetZoom(100); });
    t.OnUpdateCommand(ID_ZOOM_100, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_zoom == 100 ? 1 : 0);
    });
    t.OnCommand(ID_ZOOM_UP, [this] { SetZoom(ZoomMath::ZoomUpStep(m_zoom)); });
    t.OnUpdateCommand(ID_ZOOM_UP, [this](CCmdUI& ui) { ui.Enable(m_zoom < ZoomMath::kMaxZoom); });
    t.OnCommand(ID_ZOOM_DOWN, [this] { SetZoom(ZoomMath::ZoomDownStep(m_zoom)); });
    t.OnUpdateCommand(ID_ZOOM_DOWN, [this](CCmdUI& ui) { ui.Enable(m_zoom > ZoomMath::kMinZoom); });
    t.OnCommand(ID_ZOOM_TO_WINDOW, [this] { ZoomToWindow(); });
    t.OnUpdateCommand(ID_ZOOM_TO_WINDOW, [](CCmdUI& ui) { ui.Enable(true); });

    const std::pair<unsigned, int> printCommands[] = {
        {ID_FILE_PRINT_CARDS, 1}, {ID_FILE_PRINT_PREVIEW_CARDS, 1},
        {ID_FILE_PRINT_GRAPHS, 0}, {ID_FILE_PRINT_PREVIEW_GRAPHS, 0}};
    for (auto [id, cards] : printCommands) {
        t.OnCommand(id, [this, id, cards] {
            if (!Printing())
                return;
            // Set before the handler is called, which receives only the view and the command id: 1
            // for cards, 0 for graphs.
            g_printCards = cards;
            Printing()(*this, id);
        });
        // Disabled with no print handler installed (tests without the
        // printing code); otherwise what there is to print of their kind
        // decides.
        t.OnUpdateCommand(id, [this, cards](CCmdUI& ui) {
            ui.Enable(Printing() && m_doc.HasSomethingToPrint(cards != 0));
        });
    }
}
