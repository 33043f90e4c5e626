#pragma once
// For the views of record windows (a class card, a subsystem card, a
// hierarchy graph): how they follow their record through undo and redo.
//
// Undo and redo load an earlier state of the design, which replaces every
// record with a fresh one; the old records are deleted. A view that
// implements this interface is kept and moved to its record's fresh copy
// (so its zoom, scroll position and window stay as they are). A view that
// does not is closed before the load and its record's window opened again
// at the same place after it. Either way the window of a record the undo
// removes is closed (through CDesignHost::CloseView) while its old record
// is still alive.
//
// Header only, no Qt: the views include it and inherit it beside
// CDocObserver; the undo support finds them among the document's views.

class CObject;

class CUndoRecordView {
public:
    virtual ~CUndoRecordView() = default;

    // The record shown: a CClass, CSubsystem or CHDiagram of the view's
    // document (null while it shows none).
    virtual CObject* UndoRecord() const = 0;

    // The design has just been reloaded. `record` is the shown record as
    // it is now, of the same kind; the old one is gone and must not be
    // read again, not even to clear its card view: take the new one and
    // set its card view (graph: SetView) to this view. Anything else the
    // view keeps of the old design (a selected line's record, laid-out
    // boxes) must be dropped or found again. A HINT_UPDATE_ALL update
    // follows at once. `record` is null only when the view could not be
    // closed although its record went: show nothing until it closes.
    virtual void UndoRetarget(CObject* record) = 0;
};
