#pragma once
// Undo and redo of a design, by whole states: each state is the design in
// its own file form, so taking a step back is loading the bytes the design
// had. Beside the bytes each state keeps a stable identity for every class,
// subsystem and graph (in the order of the document's lists, which a load
// gives back unchanged), so that whoever shows a record can find the same
// record again once the design has been reloaded.
//
// What is not an edit stays out of the states: the tree's expanded flags
// are left out of the bytes compared and kept (with the print flags, which
// the file does not hold) from the design as it is when a state is loaded;
// a record the load brings back takes the print flag it had when it went.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CTavDoc;
class CObject;

class CUndoHistory {
public:
    struct Limits {
        size_t maxSteps = 200;
        size_t maxBytes = size_t(64) << 20;  // every state kept, the current one included
    };
    // A record's identity; 0 names no record.
    using RecordId = uint64_t;

    // Told around a load of a state, so windows can follow their records.
    class CListener {
    public:
        virtual ~CListener() = default;
        // The design is about to be replaced; every record is still alive.
        // `survives` tells whether the record of an identity exists after.
        virtual void BeforeRestore(const std::function<bool(RecordId)>& survives) = 0;
        // The design has been replaced and the identities hold for the new
        // records; the views are updated right after.
        virtual void AfterRestore() = 0;
    };

    explicit CUndoHistory(CTavDoc& doc);
    CUndoHistory(CTavDoc& doc, Limits limits);
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // Forgets every step: the design as it is now is where undo stops.
    void Reset();
    // A new bound, kept from the next step on.
    void SetLimits(Limits limits) { m_limits = limits; }

    // Ends a user action: when the design differs from the last state, the
    // last state becomes the undo step `name` and the redo list is cleared.
    // Answers whether a step was made. A design that is not marked modified
    // here is the one last saved; one marked modified whose state equals the
    // one last saved (an edit that wrote what was there) is unmarked.
    bool Checkpoint(const std::string& name = {});

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The name of the step Undo / Redo would take; empty when unnamed.
    const std::string& UndoName() const;
    const std::string& RedoName() const;
    // Loads the state before / after the current one into the document and
    // updates all views. Changes not yet made a step become one first.
    // False when there is nothing to take, or the state would not load (the
    // design is then left as it was).
    bool Undo();
    bool Redo();

    size_t UndoCount() const { return m_undo.size(); }
    size_t RedoCount() const { return m_redo.size(); }
    // Bytes held by every state kept.
    size_t MemoryBytes() const { return m_memory; }
    // The last step made could not be kept: with the current state the byte
    // bound has no room for the one before it, so nothing can be undone
    // until the design is smaller.
    bool OverBound() const { return m_overBound; }

    // The identity of a record of the current design, and back.
    RecordId IdOf(const CObject* record) const;
    CObject* RecordOf(RecordId id) const;

    void SetListener(CListener* listener) { m_listener = listener; }

    // The counts of the document's lists of the last state taken, to name
    // the step an action makes ("Delete Class").
    struct Counts {
        size_t classes = 0, subsystems = 0, graphs = 0, responsibilities = 0, contracts = 0;
    };
    Counts LastCounts() const { return m_current.counts; }
    static Counts CountsOf(const CTavDoc& doc);

private:
    struct State {
        std::vector<uint8_t> bytes;
        // Identities in the order of the document's lists.
        std::vector<RecordId> classes, subsystems, graphs;
        Counts counts;
        std::string name;  // of the step that led to this state
        uint64_t serial = 0;
        size_t Memory() const;
    };

    std::vector<uint8_t> CanonicalBytes();
    // Identities of the current design: known records keep theirs.
    void TakeIdentities(State& state);
    bool Restore(State& target);
    void Trim();
    void NoteSaved();
    // Whether a state holds the bytes of the state last saved.
    bool EqualsSaved(const State& state) const;
    // The print flags of the records as they are now, kept by identity.
    void NotePrintFlags();
    // HINT_UPDATE_ALL with the remap of the reload just made.
    void UpdateViewsAfterReload();

    CTavDoc& m_doc;
    Limits m_limits;
    std::vector<State> m_undo;  // oldest first
    State m_current;
    std::vector<State> m_redo;  // the next redo last
    size_t m_memory = 0;
    uint64_t m_editCount = 0;
    bool m_captured = false;  // m_editCount is that of m_current
    uint64_t m_nextSerial = 0;
    uint64_t m_savedSerial = 0;  // the state last saved, 0 when none kept
    bool m_overBound = false;
    // Records last seen not selected for printing, gone ones included.
    std::unordered_set<RecordId> m_notPrinted;
    RecordId m_nextId = 0;
    // The serial tells a record from a later one made at its address.
    struct Known {
        RecordId id;
        uint64_t serial;
    };
    std::unordered_map<const CObject*, Known> m_ids;
    std::unordered_map<RecordId, CObject*> m_records;
    CListener* m_listener = nullptr;
    // Of the last reload: the old records' addresses to the new records,
    // for the update that follows it.
    std::unordered_map<const CObject*, CObject*> m_remap;
};
