#pragma once
// The design file's byte stream: little-endian integers, counted texts,
// counted lists and object references with class tags, sharing one index
// table of classes and objects per save or load.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/record_list.h"

class CTavDoc;
class CObject;
class CArchive;

// Kinds of persistent record; used for the kind check of every reference.
enum class RecordKind {
    Subsystem,
    Class,
    Responsibility,
    Contract,
    Collaboration,
    Protocol,
    Parameter,
    Attribute,
    HDiagram,
    DrawObject,
    DrawRect,
    DrawPoly,
    DrawClass,
};
constexpr size_t kRecordKindCount = 13;

struct CRuntimeClass {
    const char* m_className;  // the name written to the file
    uint16_t m_schema;        // schema number written
    bool m_versionable;
    RecordKind m_kind;
    CObject* (*m_create)();   // an empty record of the kind

    static const CRuntimeClass* FromName(const std::string& name);
    // True when a record of this run-time class may stand where `expected` is asked for.
    bool IsKindOf(RecordKind expected) const;
};

// Base of every persistent record.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) : m_serial(NextSerial()) {}
    CObject& operator=(const CObject&) { return *this; }
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(CArchive& ar) = 0;
    RecordKind Kind() const { return GetRuntimeClass()->m_kind; }
    // Unique among the records made in this run: a record made later at
    // the address of one deleted is still told apart from it.
    uint64_t Serial() const { return m_serial; }

private:
    static uint64_t NextSerial()
    {
        static std::atomic<uint64_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    uint64_t m_serial = NextSerial();
};

// A format error of the file: end of file, bad index, bad class, bad schema.
class CArchiveException : public std::runtime_error {
public:
    // badLinks: the records' links contradict each other (refused after reading).
    enum Cause { endOfFile, badIndex, badClass, badSchema, unsupported, badLinks };
    CArchiveException(Cause cause, const char* what) : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

// Open-addressing map from a record (or run-time class) to its number: the
// archive looks one up for every reference, and a node-based map's
// allocations would cost more than the rest of a save.
class CPointerMap {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    void Reserve(size_t n);
    uint32_t Find(const void* p) const;
    // p must not be in the map yet.
    void Insert(const void* p, uint32_t value);
    size_t Size() const { return m_count; }

private:
    struct Entry {
        const void* key = nullptr;
        uint32_t value = 0;
    };
    std::vector<Entry> m_slots;
    size_t m_count = 0;
    static size_t Hash(const void* p)
    {
        uint64_t x = reinterpret_cast<uintptr_t>(p);
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    void Rehash(size_t slots);
};

class CArchive {
public:
    // `discard` is the state of a failed load taking its records apart:
    // each record's Serialize then only forgets its links, so that deleting
    // the records one by one never follows a link into one already gone.
    enum Mode { store, load, discard };

    // Storing: the bytes go to an in-memory buffer (Buffer()).
    explicit CArchive(CTavDoc* doc);
    // Loading from bytes the caller keeps alive for the archive's lifetime.
    CArchive(CTavDoc* doc, const uint8_t* data, size_t size);
    // Deletes the records of a load that were not released to a document.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    bool IsDiscarding() const { return m_mode == discard; }

    CTavDoc* m_pDocument;

    // Storing.
    void WriteByte(uint8_t v);
    void WriteWord(uint16_t v);
    void WriteLong(int32_t v);
    void WriteText(const std::string& s);
    void WriteObject(CObject* obj);
    template <class T>
    void WriteList(const CRecordList<T>& list)
    {
        WriteWord(static_cast<uint16_t>(list.GetCount()));
        for (T* p : list)
            WriteObject(p);
    }
    const std::vector<uint8_t>& Buffer() const { return m_out; }
    std::vector<uint8_t> TakeBuffer() { return std::move(m_out); }

    // Loading. Every read checks what is left first; a short file throws
    // CArchiveException(endOfFile) before anything is allocated.
    uint8_t ReadByte();
    uint16_t ReadWord();
    int32_t ReadLong();
    std::string ReadText();
    // Reads a reference and checks its kind; a record of another kind is badClass.
    CObject* ReadObject(RecordKind expected);
    template <class T>
    T* ReadRef()
    {
        return static_cast<T*>(ReadObject(T::classKind));
    }
    // Reads a list whose entries must all be of T's kind, appending at the
    // tail. No room is reserved from the stored count: nested lists could
    // each claim 65535 entries while sharing the same few bytes.
    template <class T>
    void ReadList(CRecordList<T>& list)
    {
        uint16_t n = ReadWord();
        for (uint16_t i = 0; i < n; ++i)
            list.AddTail(ReadRef<T>());
    }
    size_t BytesLeft() const { return m_size - m_pos; }
    size_t Position() const { return m_pos; }

    // The schema of the record being read, reported once (reading resets it).
    // 0xFFFF when none is known: the record arrived with a class back-reference.
    unsigned GetObjectSchema();
    // The cached schema of a versionable kind for this load or save (0xFFFF
    // until the first record of the kind sets it).
    unsigned& CachedSchema(RecordKind kind) { return m_cachedSchema[static_cast<size_t>(kind)]; }
    void ResetSchemaCaches() { m_cachedSchema.fill(0xFFFF); }

    // Every record created by this load, in creation order, so a failed load
    // can delete them all and a good one can be checked.
    const std::vector<CObject*>& LoadedObjects() const { return m_loaded; }
    // The document has taken the records over.
    void ReleaseLoadedObjects() { m_loaded.clear(); }
    // Unlinks and deletes every record this load made.
    void DiscardLoadedObjects();

    // Nesting depth of records being written or read; the reader refuses
    // files nested deeper than any design the writer can produce.
    unsigned m_depth = 0;

    static constexpr unsigned kMaxIndex = 32766;
    static constexpr unsigned kMaxDepth = 40000;
    static constexpr unsigned kMaxClassNameLength = 63;

private:
    Mode m_mode;
    // storing
    std::vector<uint8_t> m_out;
    CPointerMap m_storeIndex;  // record or class -> index
    // loading
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    struct Slot {
        const CRuntimeClass* cls = nullptr;  // a class slot (obj null) or the object's class
        CObject* obj = nullptr;
    };
    std::vector<Slot> m_loadTable;
    std::vector<CObject*> m_loaded;
    unsigned m_nextIndex = 1;
    unsigned m_schema = 0xFFFF;
    std::array<unsigned, kRecordKindCount> m_cachedSchema;

    void Need(size_t n);
    uint32_t TakeIndex();
    size_t ReadTextLength();
    const CRuntimeClass* ReadClassDescription(unsigned& schema);
    Slot& LoadSlot(unsigned index);
};

// Runs f on a thread with a stack large enough for the deepest nesting a
// design can hold (a 32,000-class inheritance chain is written and read
// recursively), and rethrows whatever f threw. Falls back to the calling
// thread when no such thread can be made.
void RunOnLargeStack(const std::function<void()>& f);

