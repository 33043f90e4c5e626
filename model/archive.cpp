/*
 * Turns linked records into a flat byte stream and back, low byte first. WriteObject and
 * ReadObject recurse through each record's Serialize and number classes and records from one
 * shared count, so both sides have to meet them in the same order; a record met again is written
 * as its number alone. Failures are thrown as CArchiveException, and records still on m_loaded are
 * freed by the destructor. Because the recursion can go deep, RunOnLargeStack offers one kept
 * thread with a large stack.
 */
#include "model/archive.h"

#include "model/codepage.h"

#include <pthread.h>

#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>

namespace {

// Tags of an object reference.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;  // + class index
// TEXT prefixes.
constexpr uint8_t kByteLengthEscape = 0xFF;
constexpr uint16_t kWideMarker = 0xFFFE;
constexpr uint16_t kWordLengthEscape = 0xFFFF;
// The reader's table grows in blocks of this many slots.
constexpr size_t kTableBlock = 64;

[[noreturn]] void Fail(CArchiveException::Cause cause, const char* what)
{
    throw CArchiveException(cause, what);
}

// One thread with a large stack, made on first use and kept: a new thread
// per save or load would pay for fresh stack pages and a fresh malloc arena
// every time, about a third of a large load.
class CLargeStackWorker {
public:
    // The static is set once, even if several threads arrive together; a failed start is
    // remembered as null and not tried again.
    static CLargeStackWorker* Instance()
    {
        static CLargeStackWorker* worker = [] {
            auto* w = new CLargeStackWorker;  // kept for the life of the process
            if (!w->Start()) {
                delete w;
                return static_cast<CLargeStackWorker*>(nullptr);
            }
            return w;
        }();
        return worker;
    }

    bool IsWorkerThread() const { return pthread_equal(pthread_self(), m_thread) != 0; }

    // Hands f to the worker and waits. m_runLock is held throughout, so a second caller cannot
    // replace m_job or m_done while the first still waits. Passing the address of f is enough
    // because this call does not return before the job is done. An exception from the job is
    // rethrown here, on the caller's thread.
    void Run(const std::function<void()>& f)
    {
        std::lock_guard<std::mutex> one(m_runLock);  // one job at a time
        std::unique_lock<std::mutex> lock(m_lock);
        m_job = &f;
        m_error = nullptr;
        m_done = false;
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_done; });
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    pthread_t m_thread{};
    std::mutex m_runLock;
    std::mutex m_lock;
    std::condition_variable m_wake;
    const std::function<void()>* m_job = nullptr;
    bool m_done = false;
    std::exception_ptr m_error;

    bool Start()
    {
        // Only touched pages cost memory, so a generous reservation is cheap.
        for (size_t stackSize : {size_t(512) << 20, size_t(64) << 20}) {
            pthread_attr_t attr;
            if (pthread_attr_init(&attr) != 0)
                return false;
            int rc = pthread_attr_setstacksize(&attr, stackSize);
            if (rc == 0)
                rc = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
            if (rc == 0)
                rc = pthread_create(&m_thread, &attr, &CLargeStackWorker::Main, this);
            pthread_attr_destroy(&attr);
            if (rc == 0)
                return true;
        }
        return false;
    }

    static void* Main(void* self)
    {
        auto* w = static_cast<CLargeStackWorker*>(self);
        std::unique_lock<std::mutex> lock(w->m_lock);
        for (;;) {
            w->m_wake.wait(lock, [&] { return w->m_job != nullptr; });
            const std::function<void()>* job = w->m_job;
            // The lock is dropped while the job runs and taken again to publish the result. m_job
            // is cleared before the next wait, or the same job would run twice.
            lock.unlock();
            std::exception_ptr error;
            try {
                (*job)();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            w->m_job = nullptr;
            w->m_error = error;
            w->m_done = true;
            w->m_wake.notify_all();
        }
        return nullptr;
    }
};

}  // namespace

// Runs f directly when already on the worker, where waiting for the worker would never end, and
// also when no thread could be made.
void RunOnLargeStack(const std::function<void()>& f)
{
    CLargeStackWorker* worker = CLargeStackWorker::Instance();
    if (!worker || worker->IsWorkerThread()) {
        f();
        return;
    }
    worker->Run(f);
}

// --- CPointerMap

void CPointerMap::Rehash(size_t slots)
{
    // slots has to be a power of two, since slots - 1 serves as the bit mask. Entries are placed
    // anew because their position depends on that mask; on a collision the next free slot is
    // taken, wrapping at the end.
    std::vector<Entry> old = std::move(m_slots);
    m_slots.assign(slots, Entry{});
    size_t mask = slots - 1;
    for (const Entry& e : old) {
        if (!e.key)
            continue;
        size_t i = Hash(e.key) & mask;
        while (m_slots[i].key)
            i = (i + 1) & mask;
        m_slots[i] = e;
    }
}

void CPointerMap::Reserve(size_t n)
{
    // Sized so that n entries fill at most half of the table: n = 256 gives 512 slots.
    size_t slots = 16;
    while (slots < 2 * n)
        slots *= 2;
    if (slots > m_slots.size())
        Rehash(slots);
}

// The search ends at the first free slot, which exists because Insert keeps at least half of them
// free. A null key marks a free slot, so null is not a valid p.
uint32_t CPointerMap::Find(const void* p) const
{
    if (m_slots.empty())
        return kNone;
    size_t mask = m_slots.size() - 1;
    for (size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
        if (m_slots[i].key == p)
            return m_slots[i].value;
        if (!m_slots[i].key)
            return kNone;
    }
}

// Grows before the table gets more than half full: with 16 slots the eighth entry fits and the
// ninth doubles the table to 32. A pointer already present is not looked for, so callers have to
// use Find first.
void CPointerMap::Insert(const void* p, uint32_t value)
{
    if (2 * (m_count + 1) > m_slots.size())
        Rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    size_t mask = m_slots.size() - 1;
    size_t i = Hash(p) & mask;
    while (m_slots[i].key)
        i = (i + 1) & mask;
    m_slots[i] = Entry{p, value};
    ++m_count;
}

// --- CRuntimeClass

bool CRuntimeClass::IsKindOf(RecordKind expected) const
{
    if (m_kind == expected)
        return true;
    switch (m_kind) {
    case RecordKind::DrawRect:
    case RecordKind::DrawPoly:
        return expected == RecordKind::DrawObject;
    case RecordKind::DrawClass:
        return expected == RecordKind::DrawRect || expected == RecordKind::DrawObject;
    default:
        return false;
    }
}

// --- CArchive

CArchive::CArchive(CTavDoc* doc) : m_pDocument(doc), m_mode(store)
{
    m_out.reserve(4096);
    m_storeIndex.Reserve(256);
    ResetSchemaCaches();
}

CArchive::CArchive(CTavDoc* doc, const uint8_t* data, size_t size)
    : m_pDocument(doc), m_mode(load), m_data(data), m_size(size)
{
    m_loadTable.resize(kTableBlock);
    ResetSchemaCaches();
}

CArchive::~CArchive()
{
    DiscardLoadedObjects();
}

// The records are all serialized in discard mode before the first is deleted, so no Serialize
// meets a record that is already gone. A null entry is one whose creation threw. The slots are
// cleared so that no index leads to a deleted record.
void CArchive::DiscardLoadedObjects()
{
    if (m_loaded.empty())
        return;
    Mode mode = m_mode;
    m_mode = discard;
    for (CObject* obj : m_loaded)
        if (obj)
            obj->Serialize(*this);
    for (CObject* obj : m_loaded)
        delete obj;
    m_loaded.clear();
    for (Slot& s : m_loadTable)
        s.obj = nullptr;
    m_mode = mode;
}

// --- storing

void CArchive::WriteByte(uint8_t v)
{
    m_out.push_back(v);
}

void CArchive::WriteWord(uint16_t v)
{
    uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    m_out.insert(m_out.end(), b, b + 2);
}

void CArchive::WriteLong(int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                    static_cast<uint8_t>(u >> 24)};
    m_out.insert(m_out.end(), b, b + 4);
}

// Uses the shortest prefix that fits: in hex, 254 characters take FE, 255 take FF FF 00, and 65534
// take FF FF FF and four length bytes.
void CArchive::WriteText(const std::string& s)
{
    size_t n = s.size();
    if (n < kByteLengthEscape) {
        WriteByte(static_cast<uint8_t>(n));
    } else if (n < kWideMarker) {
        WriteByte(kByteLengthEscape);
        WriteWord(static_cast<uint16_t>(n));
    } else {
        if (n > 0x7FFFFFFF)
            Fail(CArchiveException::unsupported, "text too long to store");
        WriteByte(kByteLengthEscape);
        WriteWord(kWordLengthEscape);
        WriteLong(static_cast<int32_t>(n));
    }
    m_out.insert(m_out.end(), s.begin(), s.end());
}

uint32_t CArchive::TakeIndex()
{
    if (IsStoring()) {
        uint32_t index = m_nextIndex++;
        if (m_nextIndex > kMaxIndex)
            Fail(CArchiveException::badIndex, "too many records for one file");
        return index;
    }
    // The writer never gives out more, so a file asking for more is not one
    // of ours; refusing also bounds what a crafted file can make us allocate.
    if (m_nextIndex > kMaxIndex)
        Fail(CArchiveException::badIndex, "index table full");
    return m_nextIndex++;
}

// obj gets its number before its Serialize runs, so a cycle leading back to it ends in a plain
// reference. A class is numbered just before its first record: if the class is 1, that record is
// 2, and the next new record of the class starts with the tag 0x8001.
void CArchive::WriteObject(CObject* obj)
{
    if (!obj) {
        WriteWord(kNullTag);
        return;
    }
    uint32_t known = m_storeIndex.Find(obj);
    if (known != CPointerMap::kNone) {
        WriteWord(static_cast<uint16_t>(known));
        return;
    }
    const CRuntimeClass* cls = obj->GetRuntimeClass();
    uint32_t knownClass = m_storeIndex.Find(cls);
    if (knownClass == CPointerMap::kNone) {
        WriteWord(kNewClassTag);
        WriteWord(cls->m_schema);
        size_t n = std::strlen(cls->m_className);
        WriteWord(static_cast<uint16_t>(n));
        m_out.insert(m_out.end(), cls->m_className, cls->m_className + n);
        m_storeIndex.Insert(cls, TakeIndex());
    } else {
        WriteWord(static_cast<uint16_t>(kClassTag | knownClass));
    }
    m_storeIndex.Insert(obj, TakeIndex());
    ++m_depth;
    obj->Serialize(*this);
    --m_depth;
}

// --- loading

void CArchive::Need(size_t n)
{
    // n is compared with the bytes left rather than added to m_pos, so a huge n cannot overflow.
    if (n > BytesLeft())
        Fail(CArchiveException::endOfFile, "unexpected end of file");
}

uint8_t CArchive::ReadByte()
{
    Need(1);
    return m_data[m_pos++];
}

uint16_t CArchive::ReadWord()
{
    Need(2);
    uint16_t v = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

int32_t CArchive::ReadLong()
{
    Need(4);
    uint32_t v = uint32_t(m_data[m_pos]) | (uint32_t(m_data[m_pos + 1]) << 8) | (uint32_t(m_data[m_pos + 2]) << 16) |
                 (uint32_t(m_data[m_pos + 3]) << 24);
    m_pos += 4;
    return static_cast<int32_t>(v);
}

// The length of a TEXT after its first escape has been dealt with.
size_t CArchive::ReadTextLength()
{
    uint8_t b = ReadByte();
    if (b < kByteLengthEscape)
        return b;
    uint16_t w = ReadWord();
    if (w < kWordLengthEscape)
        return w;
    return static_cast<uint32_t>(ReadLong());
}

// Reads the prefixes of WriteText and also FF FE FF, which marks 16-bit text and is followed by a
// second length, counted in units of two bytes.
std::string CArchive::ReadText()
{
    size_t length;
    bool wide = false;
    uint8_t b = ReadByte();
    if (b < kByteLengthEscape) {
        length = b;
    } else {
        uint16_t w = ReadWord();
        if (w == kWideMarker) {
            wide = true;
            length = ReadTextLength();
        } else if (w < kWordLengthEscape) {
            length = w;
        } else {
            length = static_cast<uint32_t>(ReadLong());
        }
    }
    if (!wide) {
        Need(length);
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        return s;
    }
    // Halving the bytes left avoids doubling length, and the test comes before the vector is
    // allocated, so a false length costs no memory.
    if (length > BytesLeft() / 2)
        Fail(CArchiveException::endOfFile, "unexpected end of file");
    std::vector<uint16_t> units(length);
    for (size_t i = 0; i < length; ++i)
        units[i] = static_cast<uint16_t>(m_data[m_pos + 2 * i] | (m_data[m_pos + 2 * i + 1] << 8));
    m_pos += 2 * length;
    return Utf16ToCp1252(units.data(), units.size());
}

const CRuntimeClass* CArchive::ReadClassDescription(unsigned& schema)
{
    schema = ReadWord();
    uint16_t n = ReadWord();
    if (n > kMaxClassNameLength)
        Fail(CArchiveException::badClass, "class name too long");
    if (n > BytesLeft())
        Fail(CArchiveException::badClass, "class name cut short");
    std::string name(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    const CRuntimeClass* cls = CRuntimeClass::FromName(name);
    if (!cls)
        Fail(CArchiveException::badClass, "unknown class");
    // Only a versionable class may be stored under a schema other than its current one.
    if (!cls->m_versionable && schema != cls->m_schema)
        Fail(CArchiveException::badSchema, "bad schema");
    return cls;
}

CArchive::Slot& CArchive::LoadSlot(unsigned index)
{
    if (index >= m_loadTable.size())
        Fail(CArchiveException::badIndex, "index beyond the table");
    return m_loadTable[index];
}

CObject* CArchive::ReadObject(RecordKind expected)
{
    uint16_t tag = ReadWord();
    if (tag == kNullTag)
        return nullptr;
    // A reference to a record already met. That record may still be inside its own Serialize,
    // because its slot is filled before that runs.
    if (tag < kClassTag) {
        Slot& slot = LoadSlot(tag);
        if (slot.obj) {
            if (!slot.obj->GetRuntimeClass()->IsKindOf(expected))
                Fail(CArchiveException::badClass, "record of the wrong kind");
            return slot.obj;
        }
        if (slot.cls)
            Fail(CArchiveException::badClass, "class index used as a record");
        return nullptr;  // inside the table but never assigned
    }

    const CRuntimeClass* cls;
    unsigned schema = 0xFFFF;
    if (tag == kNewClassTag) {
        unsigned storedSchema;
        cls = ReadClassDescription(storedSchema);
        schema = storedSchema;
        unsigned classIndex = TakeIndex();
        if (classIndex >= m_loadTable.size())
            m_loadTable.resize(m_loadTable.size() + kTableBlock);
        m_loadTable[classIndex].cls = cls;
    } else {
        Slot& slot = LoadSlot(tag & 0x7FFF);
        if (!slot.cls || slot.obj)
            Fail(CArchiveException::badIndex, "no class of that index");
        cls = slot.cls;
    }
    // Checked before the record exists, so a record of the wrong kind never
    // gets to read fields it would misinterpret.
    if (!cls->IsKindOf(expected))
        Fail(CArchiveException::badClass, "record of the wrong kind");
    // Each nested record is another round of recursion, so the limit bounds the stack a file can
    // use.
    if (m_depth >= kMaxDepth)
        Fail(CArchiveException::badIndex, "records nested too deeply");

    unsigned index = TakeIndex();
    if (index >= m_loadTable.size())
        m_loadTable.resize(m_loadTable.size() + kTableBlock);
    // The place in m_loaded is made first: if growing the list throws, no record exists yet that
    // could leak.
    m_loaded.push_back(nullptr);
    CObject* obj = cls->m_create();
    m_loaded.back() = obj;
    m_loadTable[index].cls = cls;
    m_loadTable[index].obj = obj;

    // Set just before Serialize, which has to fetch it with GetObjectSchema before it reads a
    // nested record, as that sets m_schema again.
    m_schema = schema;
    ++m_depth;
    obj->Serialize(*this);
    --m_depth;
    return obj;
}

// Gives the number once: a second call returns 0xFFFF, and so does the first call for a record
// whose class was named by index instead of by a description.
unsigned CArchive::GetObjectSchema()
{
    unsigned schema = m_schema;
    m_schema = 0xFFFF;
    return schema;
}
