#include "model/undo_history.h"

#include <unordered_set>

#include "model/document.h"

namespace {

const std::string kNoName;

}  // namespace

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
    m_current.counts = CountsOf(m_doc);
    m_editCount = m_doc.GetEditCount();
    m_savedSerial = m_doc.IsModified() ? 0 : m_current.serial;
    m_memory = m_current.Memory();
}

// The file form with every subsystem collapsed: expanding a subsystem in the
// tree is stored in the file but is no edit, so it must not make a step.
std::vector<uint8_t> CUndoHistory::CanonicalBytes()
{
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
            expanded.subsystems.push_back(s);
            s->SetExpanded(false);
        }
    std::vector<uint8_t> bytes = m_doc.SaveToBytes();
    bytes.shrink_to_fit();  // kept for many steps: no spare room
    return bytes;
}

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

void CUndoHistory::NoteSaved()
{
    if (!m_doc.IsModified())
        m_savedSerial = m_current.serial;
}

bool CUndoHistory::Checkpoint(const std::string& name)
{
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
        NoteSaved();
        return false;
    }
    State next;
    next.bytes = std::move(bytes);
    TakeIdentities(next);
    next.counts = CountsOf(m_doc);
    next.name = name;
    next.serial = ++m_nextSerial;
    m_redo.clear();
    if (hadState)
        m_undo.push_back(std::move(m_current));
    m_current = std::move(next);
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
    m_undo.erase(m_undo.begin(), m_undo.begin() + static_cast<std::ptrdiff_t>(drop));
}

const std::string& CUndoHistory::UndoName() const { return m_undo.empty() ? kNoName : m_current.name; }

const std::string& CUndoHistory::RedoName() const { return m_redo.empty() ? kNoName : m_redo.back().name; }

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
    m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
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
    m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    return true;
}

bool CUndoHistory::Restore(State& target)
{
    // What is no edit is taken from the design as it is now.
    std::unordered_set<RecordId> expanded, notPrinted;
    for (CSubsystem* s : m_doc.GetSubsystems()) {
        if (s->IsExpanded())
            expanded.insert(IdOf(s));
        if (!s->GetPrint())
            notPrinted.insert(IdOf(s));
    }
    for (CClass* c : m_doc.GetClasses())
        if (!c->GetPrint())
            notPrinted.insert(IdOf(c));
    for (CHDiagram* g : m_doc.GetHierarchyGraphs())
        if (!g->GetPrint())
            notPrinted.insert(IdOf(g));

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
    m_doc.SetModifiedFlag(target.serial != m_savedSerial);

    if (m_listener)
        m_listener->AfterRestore();
    return true;
}
