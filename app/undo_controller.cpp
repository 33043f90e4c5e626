#include "app/undo_controller.h"

#include <QMdiSubWindow>
#include <QObject>
#include <algorithm>

#include "app/child_frame.h"
#include "app/doc_target.h"
#include "app/main_frame.h"
#include "app/tav_app.h"
#include "views/undo_record_view.h"
#include "model/document.h"
#include "platform/action_scope.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "resources/string_table.h"

namespace {

QString MenuText(const char* verb, const std::string& name, const char* keys)
{
    QString text = QString::fromLatin1(verb);
    if (!name.empty())
        text += QLatin1Char(' ') + FromAnsi(name);
    return text + QLatin1Char('\t') + QString::fromLatin1(keys);
}

bool Contains(const std::vector<CDocObserver*>& views, const CDocObserver* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

// Undo and redo replace every record of the design. While another action
// runs (a dialog or sheet is open, a command is asking a question) its
// windows hold records that would be gone under them, and its writes would
// land in none; so neither may start then.
bool OtherActionRunning()
{
    if (!CActionScope::Active())
        return false;
    const unsigned id = CActionScope::CurrentCommand();
    return id != ID_EDIT_UNDO && id != ID_EDIT_REDO;
}

}  // namespace

CUndoController::CUndoController(CTavApp& app, CTavDocTarget& target)
    : m_app(app), m_target(target), m_history(target.GetDoc()), m_context(std::make_unique<QObject>())
{
    m_history.SetListener(this);
    m_target.GetDoc().AddView(this);
}

CUndoController::~CUndoController()
{
    m_target.GetDoc().RemoveView(this);
    m_history.SetListener(nullptr);
}

void CUndoController::Install(CTavApp& app)
{
    CTavApp* owner = &app;
    CActionScope::SetBeginHandler([owner](unsigned) {
        for (const auto& d : owner->Documents())
            d->UndoSupport().OnActionBegin();
    });
    CActionScope::SetEndHandler([owner](unsigned commandId) {
        // A copy, asked again before each use: a step's work may close a
        // design (a window closing with its record).
        std::vector<CTavDocTarget*> docs;
        for (const auto& d : owner->Documents())
            docs.push_back(d.get());
        for (CTavDocTarget* d : docs) {
            const auto& open = owner->Documents();
            if (std::any_of(open.begin(), open.end(), [d](const auto& o) { return o.get() == d; }))
                d->UndoSupport().OnActionEnd(commandId);
        }
    });
}

void CUndoController::Uninstall(CTavApp&)
{
    CActionScope::SetBeginHandler(nullptr);
    CActionScope::SetEndHandler(nullptr);
}

void CUndoController::RegisterCommands(CCmdTarget& t)
{
    t.OnCommand(ID_EDIT_UNDO, [this] { Undo(); });
    t.OnUpdateCommand(ID_EDIT_UNDO, [this](CCmdUI& ui) {
        ui.Enable(m_history.CanUndo() && !OtherActionRunning());
        ui.SetText(MenuText("&Undo", m_history.UndoName(), "Ctrl+Z"));
    });
    t.OnCommand(ID_EDIT_REDO, [this] { Redo(); });
    t.OnUpdateCommand(ID_EDIT_REDO, [this](CCmdUI& ui) {
        ui.Enable(m_history.CanRedo() && !OtherActionRunning());
        ui.SetText(MenuText("&Redo", m_history.RedoName(), "Ctrl+Y"));
    });
}

std::string CUndoController::StepName(unsigned id, const CUndoHistory::Counts& before,
                                      const CUndoHistory::Counts& after)
{
    if (id >= ID_OPTIONS_CARD_SIZE_3X5 && id <= ID_OPTIONS_CARD_SIZE_HALF_PAGE)
        return "Card Size";
    if (id >= ID_OPTIONS_LINE_HEIGHT_12PT && id <= ID_OPTIONS_LINE_HEIGHT_18PT)
        return "Line Height";
    switch (id) {
    case ID_CREATE_CLASS: return "Create Class";
    case ID_CREATE_SUBCLASS: return "Create Subclass";
    case ID_CREATE_SUPERCLASS: return "Create Superclass";
    case ID_CREATE_SUBSYSTEM: return "Create Subsystem";
    case ID_CREATE_RESPONSIBILITY: return "Create Responsibility";
    case ID_CREATE_CONTRACT: return "Create Contract";
    case ID_CREATE_HIERARCHY_GRAPH: return "Create Hierarchy Graph";
    case ID_EDIT_EDIT: return "Edit";
    case ID_EDIT_SUPERCLASSES: return "Edit Superclasses";
    case ID_EDIT_CONTRACTS: return "Edit Contracts";
    case ID_EDIT_RESPONSIBILITIES: return "Edit Responsibilities";
    case ID_EDIT_COLLABORATIONS: return "Edit Collaborations";
    case ID_EDIT_PROTOCOLS: return "Edit Protocols";
    case ID_EDIT_ATTRIBUTES: return "Edit Attributes";
    case ID_OPTIONS_CARD_FONT:
    case ID_CARD_FACE_COMBO:
    case ID_CARD_SIZE_COMBO: return "Card Font";
    case ID_OPTIONS_GRAPH_FONT: return "Graph Font";
    case ID_OPTIONS_PRINT: return "Print Options";
    case ID_FILE_IMPORT_CLASS_NAMES: return "Import Class Names";
    case ID_EDIT_DELETE:
        // What went, when one kind of record did; a class takes its
        // responsibilities with it, so classes are asked first.
        if (after.classes < before.classes)
            return "Delete Class";
        if (after.subsystems < before.subsystems)
            return "Delete Subsystem";
        if (after.graphs < before.graphs)
            return "Delete Hierarchy Graph";
        if (after.contracts < before.contracts)
            return "Delete Contract";
        if (after.responsibilities < before.responsibilities)
            return before.responsibilities - after.responsibilities > 1 ? "Delete Responsibilities"
                                                                        : "Delete Responsibility";
        return "Delete";
    default: return {};
    }
}

void CUndoController::OnActionBegin()
{
    // A design saved outside any action (the main window's close box saved
    // it, then another design's question was cancelled) is seen here, before
    // the action edits it: otherwise an undo back to the state saved before
    // would clear the unsaved mark although the file now holds this state.
    if (!m_restoring && !m_target.GetDoc().IsModified())
        m_history.Checkpoint();
}

void CUndoController::OnActionEnd(unsigned commandId)
{
    if (m_restoring)
        return;
    if (commandId == 0) {
        // A window no command opened: its caller may still write once the
        // run is over.
        ScheduleSettle();
        return;
    }
    const CUndoHistory::Counts before = m_history.LastCounts();
    m_history.Checkpoint(StepName(commandId, before, CUndoHistory::CountsOf(m_target.GetDoc())));
    TellOverBound();
}

bool CUndoController::Settle()
{
    if (m_restoring)
        return false;
    const bool made = m_history.Checkpoint();
    TellOverBound();
    return made;
}

void CUndoController::TellOverBound()
{
    // Said once when undo stops keeping steps, not after every edit; again
    // only after the design has been small enough to keep one.
    if (!m_history.OverBound()) {
        m_toldOverBound = false;
        return;
    }
    if (m_toldOverBound)
        return;
    m_toldOverBound = true;
    if (CMainFrame* frame = m_app.GetMainFrame())
        frame->SetMessageText(LoadString(IDS_UNDO_TOO_LARGE));
}

void CUndoController::ScheduleSettle()
{
    if (m_settlePending)
        return;
    m_settlePending = true;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            m_settlePending = false;
            // An action open now ends with its own step, which takes these
            // changes along.
            if (CActionScope::Active())
                return;
            if (Settle())
                m_app.UpdateUI();
        },
        Qt::QueuedConnection);
}

void CUndoController::OnUpdate(CDocObserver*, long, void*)
{
    // Inside an action its end makes the step; an update outside one comes
    // from a view's own handling of an event.
    if (!m_restoring && !CActionScope::Active())
        ScheduleSettle();
}

bool CUndoController::Undo()
{
    if (OtherActionRunning() || m_restoring)
        return false;
    m_restoring = true;
    const bool done = m_history.Undo();
    m_restoring = false;
    AfterStep();
    return done;
}

bool CUndoController::Redo()
{
    if (OtherActionRunning() || m_restoring)
        return false;
    m_restoring = true;
    const bool done = m_history.Redo();
    m_restoring = false;
    AfterStep();
    return done;
}

void CUndoController::AfterStep()
{
    CMainFrame* frame = m_app.GetMainFrame();
    if (frame && m_app.ActiveDocument() == &m_target) {
        // The toolbar boxes show the card font of the active design.
        const CTavDoc& doc = m_target.GetDoc();
        frame->SelectCardFace(FromAnsi(doc.GetCardFaceName()));
        frame->SelectCardSize(QString::number(doc.GetCardFontSize() / 10));
    }
    m_app.UpdateUI();
}

CChildFrame* CUndoController::FrameOf(const CDocObserver* view) const
{
    for (CChildFrame* frame : m_target.Frames())
        if (frame->HoldsView(view))
            return frame;
    return nullptr;
}

CDocObserver* CUndoController::WindowViewOf(CObject* record) const
{
    if (!record)
        return nullptr;
    switch (record->Kind()) {
    case RecordKind::Class: return static_cast<CClass*>(record)->GetCardView();
    case RecordKind::Subsystem: return static_cast<CSubsystem*>(record)->GetCardView();
    case RecordKind::HDiagram: return static_cast<CHDiagram*>(record)->GetView();
    default: return nullptr;
    }
}

void CUndoController::BeforeRestore(const std::function<bool(CUndoHistory::RecordId)>& survives)
{
    CTavDoc& doc = m_target.GetDoc();
    m_follow.clear();
    m_reopen.clear();
    m_unclosed.clear();
    CMainFrame* mainFrame = m_app.GetMainFrame();
    CChildFrame* active = mainFrame ? mainFrame->ActiveChild() : nullptr;
    m_activeWindow = active;

    std::vector<CDocObserver*> closing;
    // Views that follow their record in place.
    for (CDocObserver* view : doc.GetViews())
        if (auto* follower = dynamic_cast<CUndoRecordView*>(view)) {
            CObject* record = follower->UndoRecord();
            const CUndoHistory::RecordId id = record ? m_history.IdOf(record) : 0;
            if (id && survives(id))
                m_follow.push_back({view, follower, id});
            else
                closing.push_back(view);
        }
    // Record windows whose views cannot: closed now, made again after.
    auto reopenWindow = [&](CObject* record) {
        CDocObserver* view = WindowViewOf(record);
        if (!view || dynamic_cast<CUndoRecordView*>(view))
            return;
        closing.push_back(view);
        const CUndoHistory::RecordId id = m_history.IdOf(record);
        if (!survives(id))
            return;
        Reopen r{id, {}, Qt::WindowNoState, false};
        if (CChildFrame* frame = FrameOf(view)) {
            if (QMdiSubWindow* window = frame->SubWindow()) {
                r.geometry = window->geometry();
                r.state = window->windowState();
            }
            r.active = frame == active;
        }
        m_reopen.push_back(r);
    };
    for (CClass* c : doc.GetClasses())
        reopenWindow(c);
    for (CSubsystem* s : doc.GetSubsystems())
        reopenWindow(s);
    for (CHDiagram* g : doc.GetHierarchyGraphs())
        reopenWindow(g);
    if (closing.empty())
        return;

    // The design keeps a window while its record windows close and open.
    const auto& frames = m_target.Frames();
    const bool allClose = !frames.empty() && std::all_of(frames.begin(), frames.end(), [&](CChildFrame* f) {
        return std::any_of(closing.begin(), closing.end(), [f](CDocObserver* v) { return f->HoldsView(v); });
    });
    if (allClose)
        m_app.CreateBrowserFrame(m_target, false);

    CDesignHost* host = doc.GetHost();
    for (CDocObserver* view : closing)
        if (host && Contains(doc.GetViews(), view))
            host->CloseView(view);
    for (CDocObserver* view : closing)
        if (Contains(doc.GetViews(), view))
            m_unclosed.push_back(view);
}

void CUndoController::AfterRestore()
{
    CTavDoc& doc = m_target.GetDoc();
    for (const Follow& f : m_follow)
        if (Contains(doc.GetViews(), f.view))
            f.record->UndoRetarget(m_history.RecordOf(f.id));
    for (CDocObserver* view : m_unclosed)
        if (Contains(doc.GetViews(), view))
            if (auto* follower = dynamic_cast<CUndoRecordView*>(view))
                follower->UndoRetarget(nullptr);

    CDesignHost* host = doc.GetHost();
    CMainFrame* mainFrame = m_app.GetMainFrame();
    CChildFrame* activate = qobject_cast<CChildFrame*>(m_activeWindow.data());
    for (const Reopen& r : m_reopen) {
        CObject* record = m_history.RecordOf(r.id);
        if (!record || !host)
            continue;
        switch (record->Kind()) {
        case RecordKind::Class: host->ShowClassCard(*static_cast<CClass*>(record)); break;
        case RecordKind::Subsystem: host->ShowSubsystemCard(*static_cast<CSubsystem*>(record)); break;
        case RecordKind::HDiagram: host->OpenGraphWindow(*static_cast<CHDiagram*>(record)); break;
        default: continue;
        }
        CChildFrame* frame = FrameOf(WindowViewOf(record));
        if (!frame)
            continue;
        if (QMdiSubWindow* window = frame->SubWindow()) {
            if (r.geometry.isValid())
                window->setGeometry(r.geometry);
            window->setWindowState(r.state);
        }
        if (r.active)
            activate = frame;
    }
    // When the active window went with its record, the window area has
    // already gone back to the one used before it.
    if (mainFrame && activate &&
        std::find(m_target.Frames().begin(), m_target.Frames().end(), activate) != m_target.Frames().end())
        mainFrame->ActivateChild(activate);
    m_follow.clear();
    m_reopen.clear();
    m_unclosed.clear();
}
