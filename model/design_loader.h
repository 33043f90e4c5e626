#pragma once
// The checks a design read from a file passes before the document takes
// it over, and the repairs where a gap has one plain answer. Used only by
// the document's reading (serialize.cpp).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/archive.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/graphs.h"
#include "model/protocols.h"
#include "model/responsibilities.h"

class CTavDoc::CDesignLoader {
public:
    CDesignLoader(CTavDoc& doc, CArchive& ar) : m_doc(doc), m_ar(ar) {}

    // Refuses (CArchiveException) a design whose links contradict each
    // other in a way no repair can settle without guessing; repairs the
    // rest, so the design satisfies every invariant of the model.
    void Run();

    // The lists let go of their records without deleting them.
    static void Forget(CTavDoc& doc)
    {
        doc.m_responsibilities.RemoveAll();
        doc.m_classes.RemoveAll();
        doc.m_subsystems.RemoveAll();
        doc.m_hierarchyGraphs.RemoveAll();
        doc.m_contracts.RemoveAll();
        doc.m_topLevel = nullptr;
    }

    // `to` has been emptied; it takes the design and the settings of `from`.
    static void TakeOver(CTavDoc& to, CTavDoc& from)
    {
        to.m_responsibilities = std::move(from.m_responsibilities);
        to.m_classes = std::move(from.m_classes);
        to.m_subsystems = std::move(from.m_subsystems);
        to.m_hierarchyGraphs = std::move(from.m_hierarchyGraphs);
        to.m_contracts = std::move(from.m_contracts);
        to.m_topLevel = from.m_topLevel;
        Forget(from);
        to.m_cardFont = from.m_cardFont;
        to.m_cardFontSize = from.m_cardFontSize;
        to.m_graphFont = from.m_graphFont;
        to.m_graphFontSize = from.m_graphFontSize;
        to.m_cardSize = from.m_cardSize;
        to.m_printOrder = from.m_printOrder;
        to.m_printSides = from.m_printSides;
        to.m_lineHeight = from.m_lineHeight;
        to.m_dottedLines = from.m_dottedLines;
        to.m_dividerPosition = from.m_dividerPosition;
        to.m_printAttributes = from.m_printAttributes;
        to.m_spareTexts = from.m_spareTexts;
    }

private:
    CTavDoc& m_doc;
    CArchive& m_ar;
    CPointerMap m_id;
    // The one record whose list holds each record: the subsystem of a class,
    // subsystem or graph; the class of a responsibility or contract; the
    // responsibility of a collaboration, protocol or attribute; the protocol
    // of a parameter. For responsibilities also the contract.
    std::vector<CObject*> m_owner;
    std::vector<CObject*> m_contractOwner;
    std::vector<uint8_t> m_inGlobalList;
    std::vector<uint32_t> m_stamp;
    uint32_t m_serial = 0;

    std::vector<CClass*> m_classes;
    std::vector<CSubsystem*> m_subsystems;
    std::vector<CResponsibility*> m_responsibilities;
    std::vector<CContract*> m_contracts;
    std::vector<CCollaboration*> m_collaborations;
    std::vector<CProtocol*> m_protocols;
    std::vector<CParameter*> m_parameters;
    std::vector<CAttribute*> m_attributes;
    std::vector<CHDiagram*> m_graphs;

    [[noreturn]] static void Refuse(const char* why)
    {
        throw CArchiveException(CArchiveException::badLinks, why);
    }

    uint32_t Id(const CObject* p) const
    {
        uint32_t id = m_id.Find(p);
        if (id == CPointerMap::kNone)
            Refuse("reference to a record of no load");
        return id;
    }

    // Entries are records, each at most once.
    template <class T>
    void CheckEntries(const CRecordList<T>& list)
    {
        ++m_serial;
        for (T* p : list) {
            if (!p)
                Refuse("empty list entry");
            uint32_t id = Id(p);
            if (m_stamp[id] == m_serial)
                Refuse("record listed twice");
            m_stamp[id] = m_serial;
        }
    }

    // Each entry gets `owner` as the one record that lists it.
    template <class T>
    void Claim(const CRecordList<T>& list, CObject* owner, std::vector<CObject*>& owners)
    {
        for (T* p : list) {
            if (!p)
                Refuse("empty list entry");
            CObject*& slot = owners[Id(p)];
            if (slot)
                Refuse("record listed twice");
            slot = owner;
        }
    }

    template <class T>
    void ClaimGlobal(const CRecordList<T>& list)
    {
        for (T* p : list) {
            if (!p)
                Refuse("empty list entry");
            uint8_t& in = m_inGlobalList[Id(p)];
            if (in)
                Refuse("record listed twice");
            in = 1;
        }
    }

    // A record's reference to the owner that should list it, against the
    // owner that does: a missing half is filled in from the other, two
    // different owners are a contradiction.
    // A record with no owner on either side goes to `fallback` (the top
    // level for classes, subsystems and graphs), or stays unowned when the
    // design allows that (a responsibility of no class); with neither it is
    // refused.
    template <class Owner, class Rec, class AddFn>
    void Reconcile(Rec* r, Owner*& field, AddFn addToList, const char* why, Owner* fallback = nullptr,
                   bool mayBeUnowned = false)
    {
        CObject* owner = m_owner[Id(r)];
        if (owner) {
            if (!field)
                field = static_cast<Owner*>(owner);
            else if (field != owner)
                Refuse(why);
        } else {
            if (!field) {
                if (mayBeUnowned)
                    return;
                if (!fallback)
                    Refuse(why);
                field = fallback;
            }
            addToList(field, r);
        }
    }

    static void SortByName(CRecordList<CClass>& list)
    {
        const auto& items = list.Items();
        auto byName = [](const CClass* a, const CClass* b) { return CompareNames(a->GetName(), b->GetName()) < 0; };
        if (std::is_sorted(items.begin(), items.end(), byName))
            return;
        std::vector<CClass*> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(), byName);
        list.RemoveAll();
        for (CClass* c : sorted)
            list.AddTail(c);
    }

    void Index();
    void CheckLists();
    void ReconcileOwners();
    void CompleteGlobalLists();
    void MirrorInheritance();
    void CheckInheritanceCycles();
    void CheckSubsystemTree();
    void Finish();
};
