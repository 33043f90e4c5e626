// How much of the design file's index table a design takes. The writer
// gives out indexes in CArchive::TakeIndex; these counts must match what a
// save of the design would use, so an edit refused here is exactly one
// whose save would fail.

#include <array>

#include "model/document.h"

namespace {

using Counts = std::array<size_t, kRecordKindCount>;

// The records a save writes: those of the five lists and those they own.
// Drawing objects are never stored.
Counts StoredRecords(const CTavDoc& doc)
{
    Counts n{};
    n[size_t(RecordKind::Subsystem)] = doc.GetSubsystems().GetCount();
    n[size_t(RecordKind::Class)] = doc.GetClasses().GetCount();
    n[size_t(RecordKind::Responsibility)] = doc.GetResponsibilities().GetCount();
    n[size_t(RecordKind::Contract)] = doc.GetContracts().GetCount();
    n[size_t(RecordKind::HDiagram)] = doc.GetHierarchyGraphs().GetCount();
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        if (!r)
            continue;
        n[size_t(RecordKind::Collaboration)] += r->GetCollaborations().GetCount();
        n[size_t(RecordKind::Attribute)] += r->GetAttributes().GetCount();
        for (const CProtocol* p : r->GetProtocols()) {
            if (!p)
                continue;
            ++n[size_t(RecordKind::Protocol)];
            n[size_t(RecordKind::Parameter)] += p->GetParameters().GetCount() + (p->GetReturnType() ? 1 : 0);
        }
    }
    return n;
}

// Each record, and one kind description for each kind present.
size_t Indexes(const Counts& n)
{
    size_t sum = 0;
    for (size_t k : n)
        sum += k + (k ? 1 : 0);
    return sum;
}

}  // namespace

size_t CTavDoc::FileRecordCount() const { return Indexes(StoredRecords(*this)); }

size_t CTavDoc::RecordRoom() const
{
    const size_t used = FileRecordCount();
    return used < kMaxFileRecords ? kMaxFileRecords - used : 0;
}

bool CTavDoc::HasRoomFor(RecordKind kind, size_t count) const
{
    Counts n = StoredRecords(*this);
    const size_t used = Indexes(n);
    n[size_t(kind)] += count;
    const size_t after = Indexes(n);
    return after >= used && after <= kMaxFileRecords;
}
