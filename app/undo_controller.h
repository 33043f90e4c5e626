#pragma once
// The undo history of one open design in the program: Undo and Redo on the
// route, one step at the end of every user action, and the record windows
// following their records when a step is undone or redone.
//
// Steps: a command or a toolbar notification ends as one step (named after
// what it did where that is plain: "Delete Class"); a dialog or sheet that
// no command opened (a double click) and any update the design sends
// outside an action settle once the event that caused them has been
// handled, so writes after a window's run still belong to it.

#include <QPointer>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "model/observer.h"
#include "model/undo_history.h"

class QObject;
class CCmdTarget;
class CTavApp;
class CTavDocTarget;
class CChildFrame;
class CUndoRecordView;
class QMdiSubWindow;

class CUndoController : public CDocObserver, private CUndoHistory::CListener {
public:
    CUndoController(CTavApp& app, CTavDocTarget& target);
    ~CUndoController() override;
    CUndoController(const CUndoController&) = delete;
    CUndoController& operator=(const CUndoController&) = delete;

    CUndoHistory& History() { return m_history; }
    void RegisterCommands(CCmdTarget& target);

    // The outermost user action begins: a design not modified now is the
    // one saved, whatever saved it.
    void OnActionBegin();
    // The outermost user action ended; commandId 0 when no command began it.
    void OnActionEnd(unsigned commandId);
    // Makes the step of the changes not yet one; true when one was made.
    bool Settle();

    // Refused (false) while another user action runs: a dialog, a sheet
    // or a command's question is open.
    bool Undo();
    bool Redo();

    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;

    // The step's name for the Edit menu, from the command that made it and
    // the list counts before and after; empty when nothing plain fits.
    static std::string StepName(unsigned commandId, const CUndoHistory::Counts& before,
                                const CUndoHistory::Counts& after);
    // Installs the end of every user action as the moment steps are made.
    static void Install(CTavApp& app);
    static void Uninstall(CTavApp& app);

private:
    void ScheduleSettle();
    void AfterStep();
    // Tells the user, once, when the design is too large for any step.
    void TellOverBound();
    void BeforeRestore(const std::function<bool(CUndoHistory::RecordId)>& survives) override;
    void AfterRestore() override;
    CChildFrame* FrameOf(const CDocObserver* view) const;
    CDocObserver* WindowViewOf(CObject* record) const;

    CTavApp& m_app;
    CTavDocTarget& m_target;
    CUndoHistory m_history;
    std::unique_ptr<QObject> m_context;  // owns the queued settle
    bool m_settlePending = false;
    bool m_restoring = false;
    bool m_toldOverBound = false;

    // Around a reload: views moved in place, and windows made again.
    struct Follow {
        CDocObserver* view;
        CUndoRecordView* record;
        CUndoHistory::RecordId id;
    };
    struct Reopen {
        CUndoHistory::RecordId id;
        QRect geometry;
        Qt::WindowStates state;
        bool active;
    };
    std::vector<Follow> m_follow;
    std::vector<Reopen> m_reopen;
    std::vector<CDocObserver*> m_unclosed;  // record gone, window would not close
    QPointer<QObject> m_activeWindow;
};
