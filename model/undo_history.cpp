#include "model/undo_history.h"

#include <algorithm>

#include "model/document.h"

namespace {

// UndoName and RedoName return references, so the empty result needs storage that outlives the
// call.
const std::string kNoName;

}  // namespace

// Counts capacity rather than size, because the limit concerns memory held, not memory in use.
size_t CUndoHistory::State::Memory() const
{
    return bytes.capacity() + (classes.capacity() + subsystems.capacity() + graphs.capacity()) * sizeof(RecordId) +
           name.capacity() + sizeof(State);
}

CUndoHistory::CUndoHistory(CTavDoc& doc) : CUndoHistory(doc, Limits()) {}

CUndoHistory::CUndoHistory(CTavDoc& doc, Limits limits) : m_doc(doc), m_limits(limits) { Reset(); }

CUndoHistory::~CUndoHistory() = default;

CUndoHistory::Counts CUndoHistory::CountsOf(const CTavDoc& doc)
{
    Counts c;
    c.classes = doc.GetClasses().GetCount();
    c.subsystems = doc.GetSubsystems().GetCount();
    c.graphs = doc.GetHierarchyGraphs().GetCount();
    c.responsibilities = doc.GetResponsibilities().GetCount();
    c.contracts = doc.GetContracts().GetCount();
    return c;
}

void CUndoHistory::Reset()
{
    m_undo.clear();
    m_redo.clear();
    m_notPrinted.clear();
    m_overBound = false;
    m_current = State{};
    m_current.serial = ++m_nextSerial;
    m_captured = false;
    try {
        m_current.bytes = CanonicalBytes();
        m_captured = true;
    } catch (...) {
        // A design beyond what its file can hold has no state to return to.
        m_current.bytes.clear();
    }
    TakeIdentities(m_current);
    NotePrintFlags();
    m_current.counts = CountsOf(m_doc);
    m_editCount = m_doc.GetEditCount();
    m_savedSerial = m_doc.IsModified() ? 0 : m_current.serial;
    m_memory = m_current.Memory();
}

// The file form with every subsystem collapsed: expanding a subsystem in the
// tree is stored in the file but is no edit, so it must not make a step.
std::vector<uint8_t> CUndoHistory::CanonicalBytes()
{
    // Restores the expansion and the modified flag on every way out, including a throw from
    // SaveToBytes. The flag goes last, so whatever SetExpanded does to it is overwritten.
    struct Expanded {
        CTavDoc& doc;
        bool modified;
        std::vector<CSubsystem*> subsystems;
        ~Expanded()
        {
            for (CSubsystem* s : subsystems)
                s->SetExpanded(true);
            doc.SetModifiedFlag(modified);
        }
    } expanded{m_doc, m_doc.IsModified(), {}};
    for (CSubsystem* s : m_doc.GetSubsystems())
        if (s->IsExpanded()) {
            // Noted before it is collapsed: if push_back throws, no subsystem is left collapsed
            // without being on the list.
            expanded.subsystems.push_back(s);
            s->SetExpanded(false);
        }
    std::vector<uint8_t> bytes = m_doc.SaveToBytes();
    bytes.shrink_to_fit();  // kept for many steps: no spare room
    return bytes;
}

// Fills the state's id lists in document order and rebuilds both lookup maps. A record keeps its
// id only if address and Serial both match, since a new object can occupy a deleted one's address.
void CUndoHistory::TakeIdentities(State& state)
{
    std::unordered_map<const CObject*, Known> ids;
    std::unordered_map<RecordId, CObject*> records;
    auto take = [&](const auto& list, std::vector<RecordId>& out) {
        out.clear();
        out.reserve(list.GetCount());
        for (CObject* record : list) {
            auto known = m_ids.find(record);
            const bool same = known != m_ids.end() && known->second.serial == record->Serial();
            const RecordId id = same ? known->second.id : ++m_nextId;
            // A record listed twice keeps one identity.
            auto [at, fresh] = ids.emplace(record, Known{id, record->Serial()});
            // A new record listed twice, with m_nextId at 7, draws 8 and then 9, but the second
            // emplace fails and both positions get 8.
            if (fresh)
                records.emplace(id, record);
            out.push_back(at->second.id);
        }
    };
    take(m_doc.GetClasses(), state.classes);
    take(m_doc.GetSubsystems(), state.subsystems);
    take(m_doc.GetHierarchyGraphs(), state.graphs);
    m_ids = std::move(ids);
    m_records = std::move(records);
}

void CUndoHistory::NotePrintFlags()
{
    auto note = [this](const auto& list) {
        for (const auto* record : list)
            if (const RecordId id = IdOf(record)) {
                if (record->GetPrint())
                    m_notPrinted.erase(id);
                else
                    m_notPrinted.insert(id);
            }
    };
    note(m_doc.GetClasses());
    note(m_doc.GetSubsystems());
    note(m_doc.GetHierarchyGraphs());
}

// An unmodified document equals its file, so the current state becomes the saved one. Checkpoint
// must therefore call this after m_current is up to date.
void CUndoHistory::NoteSaved()
{
    if (!m_doc.IsModified())
        m_savedSerial = m_current.serial;
}

bool CUndoHistory::EqualsSaved(const State& state) const
{
    if (state.bytes.empty() || m_savedSerial == 0)
        return false;
    if (state.serial == m_savedSerial)
        return true;
    auto saved = [this](const State& s) { return s.serial == m_savedSerial; };
    const State* found = saved(m_current) ? &m_current : nullptr;
    if (!found)
        if (auto it = std::find_if(m_undo.begin(), m_undo.end(), saved); it != m_undo.end())
            found = &*it;
    if (!found)
        if (auto it = std::find_if(m_redo.begin(), m_redo.end(), saved); it != m_redo.end())
            found = &*it;
    return found && found->bytes == state.bytes;
}

bool CUndoHistory::Checkpoint(const std::string& name)
{
    // Before anything an action deleted is forgotten: its records keep the
    // print flags they had as the last action ended.
    NotePrintFlags();
    if (m_captured && m_doc.GetEditCount() == m_editCount) {
        NoteSaved();
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = CanonicalBytes();
    } catch (...) {
        // Edits that add records are refused before the design outgrows its
        // file, so this is not reached; were it, the steps kept still lead
        // back to designs that save, and the next checkpoint tries again.
        return false;
    }
    const bool hadState = !m_current.bytes.empty();
    m_editCount = m_doc.GetEditCount();
    m_captured = true;
    if (hadState && bytes == m_current.bytes) {
        // Records may have been replaced by equal ones.
        TakeIdentities(m_current);
        NotePrintFlags();
        // Marked modified by a command that wrote what was there.
        if (m_doc.IsModified() && EqualsSaved(m_current))
            m_doc.SetModifiedFlag(false);
        NoteSaved();
        return false;
    }
    State next;
    next.bytes = std::move(bytes);
    TakeIdentities(next);
    NotePrintFlags();
    next.counts = CountsOf(m_doc);
    next.name = name;
    next.serial = ++m_nextSerial;
    m_redo.clear();
    if (hadState)
        m_undo.push_back(std::move(m_current));
    m_current = std::move(next);
    // An edit that takes the design back to the file as saved (a size
    // chosen and then the one before) leaves nothing to save.
    if (m_doc.IsModified() && EqualsSaved(m_current))
        m_doc.SetModifiedFlag(false);
    Trim();
    NoteSaved();
    return hadState;
}

void CUndoHistory::Trim()
{
    auto total = [this] {
        size_t sum = m_current.Memory();
        for (const State& s : m_undo)
            sum += s.Memory();
        for (const State& s : m_redo)
            sum += s.Memory();
        return sum;
    };
    m_memory = total();
    size_t drop = 0;
    while (drop < m_undo.size() && (m_undo.size() - drop > m_limits.maxSteps || m_memory > m_limits.maxBytes)) {
        m_memory -= m_undo[drop].Memory();
        ++drop;
    }
    // With every step dropped, the current state alone leaves no room.
    m_overBound = drop > 0 && drop == m_undo.size();
    m_undo.erase(m_undo.begin(), m_undo.begin() + static_cast<std::ptrdiff_t>(drop));
}

// A state carries the name of the step that led to it, so undo takes its name from the current
// state and redo from the state it would return to.
const std::string& CUndoHistory::UndoName() const { return m_undo.empty() ? kNoName : m_current.name; }

const std::string& CUndoHistory::RedoName() const { return m_redo.empty() ? kNoName : m_redo.back().name; }

// Returns 0 for an unknown record. The pointer must be to a live object, as its Serial is read
// whenever the address is found.
CUndoHistory::RecordId CUndoHistory::IdOf(const CObject* record) const
{
    auto it = m_ids.find(record);
    return it == m_ids.end() || it->second.serial != record->Serial() ? 0 : it->second.id;
}

CObject* CUndoHistory::RecordOf(RecordId id) const
{
    auto it = m_records.find(id);
    return it == m_records.end() ? nullptr : it->second;
}

bool CUndoHistory::Undo()
{
    Checkpoint();
    if (m_undo.empty())
        return false;
    State target = std::move(m_undo.back());
    m_undo.pop_back();
    if (!Restore(target)) {
        m_undo.push_back(std::move(target));
        return false;
    }
    m_redo.push_back(std::move(m_current));
    m_current = std::move(target);
    m_editCount = m_doc.GetEditCount();
    UpdateViewsAfterReload();
    return true;
}

bool CUndoHistory::Redo()
{
    // An edit not yet made a step is a new step, and a new step ends redo.
    Checkpoint();
    if (m_redo.empty())
        return false;
    State target = std::move(m_redo.back());
    m_redo.pop_back();
    if (!Restore(target)) {
        m_redo.push_back(std::move(target));
        return false;
    }
    m_undo.push_back(std::move(m_current));
    m_current = std::move(target);
    m_editCount = m_doc.GetEditCount();
    UpdateViewsAfterReload();
    return true;
}

void CUndoHistory::UpdateViewsAfterReload()
{
    struct Remap : CRecordRemap {
        const std::unordered_map<const CObject*, CObject*>& map;
        explicit Remap(const std::unordered_map<const CObject*, CObject*>& m) : map(m) {}
        CObject* NewRecordOf(const CObject* old) const override
        {
            auto it = map.find(old);
            return it == map.end() ? nullptr : it->second;
        }
    } remap(m_remap);
    m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL, &remap);
    m_remap.clear();
}

bool CUndoHistory::Restore(State& target)
{
    // What is no edit is taken from the design as it is now; a record that
    // comes back takes the print flag it had when it went.
    std::unordered_set<RecordId> expanded;
    for (CSubsystem* s : m_doc.GetSubsystems())
        if (s->IsExpanded())
            expanded.insert(IdOf(s));
    NotePrintFlags();
    const std::unordered_set<RecordId>& notPrinted = m_notPrinted;

    std::unordered_set<RecordId> survivors;
    for (const auto* ids : {&target.classes, &target.subsystems, &target.graphs})
        survivors.insert(ids->begin(), ids->end());
    if (m_listener)
        m_listener->BeforeRestore([&survivors](RecordId id) { return id != 0 && survivors.count(id) != 0; });

    const CFileError error = m_doc.LoadFromBytes(target.bytes.data(), target.bytes.size());
    if (error) {
        // The design is as it was; so are the identities.
        if (m_listener)
            m_listener->AfterRestore();
        return false;
    }

    // A load gives back the lists in the order they were saved in.
    const std::unordered_map<const CObject*, Known> oldIds = std::move(m_ids);
    m_ids.clear();
    m_records.clear();
    auto adopt = [this](const auto& list, std::vector<RecordId>& ids) {
        std::vector<RecordId> out;
        out.reserve(list.GetCount());
        size_t i = 0;
        for (CObject* record : list) {
            RecordId id = i < ids.size() ? ids[i] : ++m_nextId;
            ++i;
            if (!m_records.emplace(id, record).second) {
                id = ++m_nextId;  // never two records for one identity
                m_records.emplace(id, record);
            }
            m_ids[record] = Known{id, record->Serial()};
            out.push_back(id);
        }
        ids = std::move(out);
    };
    adopt(m_doc.GetClasses(), target.classes);
    adopt(m_doc.GetSubsystems(), target.subsystems);
    adopt(m_doc.GetHierarchyGraphs(), target.graphs);
    m_remap.clear();
    for (const auto& [old, known] : oldIds)
        if (CObject* now = RecordOf(known.id))
            m_remap.emplace(old, now);

    for (CSubsystem* s : m_doc.GetSubsystems()) {
        if (expanded.count(IdOf(s)))
            s->SetExpanded(true);
        if (notPrinted.count(IdOf(s)))
            s->SetPrint(false);
    }
    for (CClass* c : m_doc.GetClasses())
        if (notPrinted.count(IdOf(c)))
            c->SetPrint(false);
    for (CHDiagram* g : m_doc.GetHierarchyGraphs())
        if (notPrinted.count(IdOf(g)))
            g->SetPrint(false);
    m_doc.SetModifiedFlag(!EqualsSaved(target));

    if (m_listener)
        m_listener->AfterRestore();
    return true;
}
