/*
 * Runs the pane that holds the design tree: it builds the form, puts the tree list in it, and
 * turns menu commands and double clicks into dialogs, cards, graph windows and deletions. The
 * document drives the contents, as its updates arrive in OnUpdate and lead to Rebuild, which
 * refills the list from the top-level subsystem and tries to keep scroll position and selection.
 * Commands start from the selected line's record, narrowed to its kind by the As... helpers, which
 * answer null for a wrong or missing record. Line data points straight at model records, so after
 * a deletion the views must be updated before those lines are used again.
 */
#include "views/browser/system_view.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <utility>

#include "views/main_frame_access.h"
#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "views/browser/browser_forms.h"
#include "views/browser/list_resources.h"
#include "views/browser/pane_support.h"
#include "views/browser/system_list_box.h"
#include "views/collab/collaboration_view.h"
#include "views/view_messages.h"

class CSystemView::CCommands : public CCmdTarget {};

namespace {

CClass* AsClass(CObject* record)
{
    return record && record->Kind() == RecordKind::Class ? static_cast<CClass*>(record) : nullptr;
}
CSubsystem* AsSubsystem(CObject* record)
{
    return record && record->Kind() == RecordKind::Subsystem ? static_cast<CSubsystem*>(record) : nullptr;
}
CHDiagram* AsGraph(CObject* record)
{
    return record && record->Kind() == RecordKind::HDiagram ? static_cast<CHDiagram*>(record) : nullptr;
}

}  // namespace

CSystemView::CSystemView(CTavDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_commands(new CCommands)
{
    CDialogBuilder builder(SystemForm());
    // The factory puts a CSystemListBox in the place of the form's tree control and answers null
    // for other controls. p becomes the list's parent, so Qt deletes the list along with it.
    builder.SetFactory([this](const DialogControl& c, QWidget* p) -> QWidget* {
        if (c.id != IDC_SYSTEM_TREE)
            return nullptr;
        m_tree = new CSystemListBox(p);
        return m_tree;
    });
    const auto controls = builder.Build(this);
    m_label = qobject_cast<QLabel*>(controls.count(IDC_PANE_LABEL) ? controls.at(IDC_PANE_LABEL) : nullptr);
    // The code below uses m_tree unchecked, so a form that lacks the control still gets a list.
    if (!m_tree)
        m_tree = new CSystemListBox(this);

    // The window is made: the main frame's pictures. First shown: the
    // font's height, connector lines on, no dragging.
    SetResources(PaneListResources());
    m_tree->SetListFont(FormFontDesc(SystemForm(), logicalDpiY()));
    m_tree->SetShowLines(true);
    m_tree->EnableDrag(false);
    m_tree->installEventFilter(this);
    // Focusing the pane (F6, activation) focuses its list.
    setFocusProxy(m_tree);
    connect(m_tree, &CListBoxEx::lineDoubleClicked, this, [this](int index) { DoubleClickLine(index); });

    RegisterCommands();
    // Joining the document's views comes last, so that an update finds the list and the commands
    // in place.
    m_doc.AddView(this);
}

CSystemView::~CSystemView()
{
    // Leaving the document's views comes first, so that no update can reach a pane that is being
    // torn down.
    m_doc.RemoveView(this);
    delete m_commands;
}

CCmdTarget* CSystemView::CommandTarget() const
{
    return m_commands;
}

void CSystemView::SetResources(const CListBoxExResources* resources)
{
    m_tree->SetResources(resources);
}

void CSystemView::OnUpdate(CDocObserver*, long hint, void* hintObject)
{
    // hintObject is untyped: it is read as a remap only under HINT_UPDATE_ALL, and with another
    // hint Rebuild compares records by address.
    Rebuild(hint == HINT_UPDATE_ALL ? static_cast<const CRecordRemap*>(hintObject) : nullptr);
}

void CSystemView::Rebuild(const CRecordRemap* reloaded)
{
    CSystemListBox& tree = *m_tree;
    // What is needed of the old lines must be read before ResetContent empties the list.
    // selectedRecord may already be deleted, for instance after DeleteSelected, so without a remap
    // it serves only for comparing addresses and must not be dereferenced.
    const int top = tree.GetTopIndex();
    const int selected = tree.GetCurSel();
    const CObject* selectedRecord = selected >= 0 ? tree.GetRecord(selected) : nullptr;
    // Undo and redo replace every record: the selected one is found again
    // by what it is, not by its address.
    const CObject* reselect = reloaded && selectedRecord ? reloaded->NewRecordOf(selectedRecord) : nullptr;

    tree.SetRedraw(false);
    tree.ResetContent();
    if (CSubsystem* topLevel = m_doc.GetTopLevel()) {
        auto append = [&](CObject* record) {
            const int at = tree.AppendLine(record, nullptr);
            if (at < 0)
                ViewMessageBox(IDS_SYSTEM_VIEW_TOO_MANY, MB_OK);
            return at;
        };
        for (CSubsystem* s : topLevel->GetSubsystems()) {
            const int at = append(s);
            // Redraw is already off; passing true would let InsertChildren switch it back on while
            // the list is still half filled.
            if (at >= 0 && s->IsExpanded())
                tree.Expand(at, false);
        }
        for (CClass* c : topLevel->GetClasses())
            append(c);
        for (CHDiagram* g : topLevel->GetHierarchyGraphs())
            append(g);
    }
    if (top >= 0 && top < tree.GetCount())
        tree.SetTopIndex(top);
    const CObject* same = reloaded ? reselect : selectedRecord;
    if (selected >= 0 && selected < tree.GetCount() && same && tree.GetRecord(selected) == same)
        tree.SetCurSel(selected);
    else
        tree.SetCurSel(-1);
    tree.SetRedraw(true);
}

int CSystemView::GetSelectedIndex() const
{
    return m_tree->GetCurSel();
}

CObject* CSystemView::GetSelectedRecord() const
{
    return m_tree->GetRecord(m_tree->GetCurSel());
}

void CSystemView::SelectLine(int index)
{
    m_tree->SetCurSel(index);
}

void CSystemView::DoubleClickLine(int index)
{
    CObject* record = m_tree->GetRecord(index);
    if (CClass* c = AsClass(record)) {
        c->ShowCard();
    } else if (AsSubsystem(record)) {
        // line cannot be null here, because the record that passed the test was read from it.
        const TreeLineData* line = m_tree->GetLine(index);
        if (line->m_expanded)
            m_tree->Collapse(index);
        else
            m_tree->Expand(index, true);
    } else if (CHDiagram* g = AsGraph(record)) {
        g->OpenWindow();
    }
}

void CSystemView::OnActivateView()
{
    FollowCardFont(m_doc);
}

void CSystemView::Layout()
{
    LayoutPane(this, m_label, m_tree);
}

void CSystemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CSystemView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing measures the font and fills the tree, in that order. Later showings
    // keep the lines they find, since document updates rebuild them even while the pane is hidden.
    if (m_firstShown)
        return;
    m_firstShown = true;
    Layout();
    m_tree->MeasureFont();
    Rebuild();
}

bool CSystemView::eventFilter(QObject* watched, QEvent* event)
{
    // The focus proxy hands the pane's focus to the list, so the list is the widget to watch. The
    // event is reported but not consumed, and the list still handles it.
    if (watched == m_tree && event->type() == QEvent::FocusIn)
        emit paneActivated(this);
    return QWidget::eventFilter(watched, event);
}

void CSystemView::RegisterCommands()
{
    CCmdTarget& t = *m_commands;
    // Tests the index alone, so enabling a command does not read a record that may be gone.
    auto needsSelection = [this](CCmdUI& ui) { ui.Enable(GetSelectedIndex() >= 0); };

    // Edit: a class opens its property sheet; subsystems and graphs open
    // their dialogs.
    t.OnCommand(ID_EDIT_EDIT, [this] {
        CObject* record = GetSelectedRecord();
        if (CClass* c = AsClass(record))
            DoClassSheet(m_doc, this, c, 0);
        else if (CSubsystem* s = AsSubsystem(record))
            DoSubsystemDialog(m_doc, this, s);
        else if (CHDiagram* g = AsGraph(record))
            DoHierarchyGraphDialog(m_doc, this, g);
    });
    t.OnUpdateCommand(ID_EDIT_EDIT, needsSelection);

    t.OnCommand(ID_EDIT_DELETE, [this] { DeleteSelected(); });
    t.OnUpdateCommand(ID_EDIT_DELETE, needsSelection);

    t.OnCommand(ID_VIEW_CARD, [this] {
        CObject* record = GetSelectedRecord();
        if (CClass* c = AsClass(record))
            c->ShowCard();
        else if (CSubsystem* s = AsSubsystem(record))
            s->ShowCard();
        else if (CHDiagram* g = AsGraph(record))
            g->OpenWindow();
    });
    t.OnUpdateCommand(ID_VIEW_CARD, needsSelection);

    // The selected line's record, when it is a class or subsystem of the
    // design (compared by address only: while undo reloads the design the
    // lines may still name records that are gone).
    auto collaborationRecord = [this]() -> CObject* {
        // With nothing selected record is null, matches no entry and leaves the command disabled.
        // AsClass would not do here, because it reads the record's Kind.
        CObject* record = GetSelectedRecord();
        for (CClass* c : m_doc.GetClasses())
            if (static_cast<CObject*>(c) == record)
                return record;
        for (CSubsystem* s : m_doc.GetSubsystems())
            if (static_cast<CObject*>(s) == record)
                return record;
        return nullptr;
    };
    t.OnCommand(ID_VIEW_COLLABORATION_GRAPH, [this, collaborationRecord] {
        if (CObject* record = collaborationRecord())
            OpenCollaborationGraph(m_doc, record);
    });
    t.OnUpdateCommand(ID_VIEW_COLLABORATION_GRAPH,
                      [collaborationRecord](CCmdUI& ui) { ui.Enable(collaborationRecord() != nullptr); });

    // The class sheet opened on one of its later pages.
    const std::pair<unsigned, int> sheetPages[] = {
        {ID_EDIT_SUPERCLASSES, 1}, {ID_EDIT_CONTRACTS, 2}, {ID_EDIT_RESPONSIBILITIES, 3}};
    // page is copied into each handler, so the handlers do not depend on this local table after
    // the function returns.
    for (auto [id, page] : sheetPages)
        t.OnCommand(id, [this, page] {
            if (CClass* c = AsClass(GetSelectedRecord()))
                DoClassSheet(m_doc, this, c, page);
        });

    // The selected class is passed in the last place here, as the subclass of the new one;
    // ID_CREATE_SUBCLASS below passes it one place earlier, as the superclass.
    t.OnCommand(ID_CREATE_SUPERCLASS, [this] {
        if (CClass* c = AsClass(GetSelectedRecord()))
            DoClassDialog(m_doc, this, nullptr, c);
    });
    t.OnCommand(ID_CREATE_SUBCLASS, [this] {
        if (CClass* c = AsClass(GetSelectedRecord()))
            DoClassDialog(m_doc, this, c, nullptr);
    });
    t.OnCommand(ID_CREATE_CONTRACT, [this] {
        if (CClass* c = AsClass(GetSelectedRecord()))
            DoContractDialog(m_doc, this, c);
    });
    // Without a class selected these go on to the document's own commands.
    t.OnCommandOrPass(ID_CREATE_RESPONSIBILITY, [this] {
        CClass* c = AsClass(GetSelectedRecord());
        if (!c)
            return false;
        DoResponsibilityDialog(m_doc, this, c);
        return true;
    });
    t.OnCommandOrPass(ID_CREATE_HIERARCHY_GRAPH, [this] {
        CClass* c = AsClass(GetSelectedRecord());
        if (!c)
            return false;
        // made stays null unless the dialog fills it in. A cancelled dialog still ends in true,
        // otherwise the command would travel on and start the document's own version as well.
        CHDiagram* made = nullptr;
        if (DoHierarchyGraphDialog(m_doc, this, nullptr, c, &made) == IDOK && made)
            made->OpenWindow();
        return true;
    });
    // The print and preview commands are the document's (next on the
    // route), which prints what the design has selected for printing.
}

// Obstacles are reported before the user is asked to confirm, so nobody confirms a deletion that
// is then refused for a known reason. The early returns skip the update at the end, as nothing was
// deleted on those paths.
void CSystemView::DeleteSelected()
{
    CObject* record = GetSelectedRecord();
    if (CClass* c = AsClass(record)) {
        if (!CTavDoc::CanDeleteClass(c)) {
            TavMessageBox(ClassInUseText(c->GetName()), MB_OK);
            return;
        }
        if (TavMessageBox(DeleteClassQuestion(c->GetName()), MB_YESNO) != IDYES)
            return;
        if (!m_doc.DeleteClass(c))
            return;
    } else if (CSubsystem* s = AsSubsystem(record)) {
        if (!s->IsEmpty()) {
            TavMessageBox(SubsystemNotEmptyText(s->GetName()), MB_OK);
            return;
        }
        if (TavMessageBox(DeleteSubsystemQuestion(s->GetName()), MB_YESNO) != IDYES)
            return;
        if (!m_doc.DeleteSubsystem(s))
            return;
    } else if (CHDiagram* g = AsGraph(record)) {
        if (TavMessageBox(DeleteGraphQuestion(g->GetTitle()), MB_YESNO) != IDYES)
            return;
        m_doc.DeleteHierarchyGraph(g);
    } else {
        return;
    }
    // Until this update rebuilds the tree, its lines still point to the deleted record, so nothing
    // may read record or ask for the selected record's kind in between.
    m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}
