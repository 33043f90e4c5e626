/*
 * Runs one input through load, check, save, reload and edit, and aborts the process at the first
 * broken expectation. ExerciseLoad drives the rest: BuildSmallDesign gives the document something
 * to lose, SmallDesignBytes holds the bytes it must still save after a refusal,
 * FirstBrokenInvariant judges a loaded or edited design, and Edit takes it apart.
 */
#pragma once
// What the load fuzzer does with one input, shared with the test that
// replays the corpus: load it into a document holding a design, and then
// either the old design is untouched, or the new one satisfies every
// invariant, saves to bytes that load back to the same bytes, and survives
// the editors' operations.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/document.h"

// The harness's own setup and checks are left out of the fuzzer's coverage:
// their loops count records, so their edge counts would make the fuzzer keep
// inputs that differ only in size, and every edge costs feature bookkeeping
// on each run. The model code they call is still covered.
#if defined(__clang__)
#define TAV_FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define TAV_FUZZ_NO_COVERAGE
#endif

namespace tav_fuzz {

// The first broken invariant of the design, or "".
TAV_FUZZ_NO_COVERAGE inline std::string FirstBrokenInvariant(const CTavDoc& doc)
{
    // Later checks lean on earlier ones: the global lists are known to hold no null before their
    // entries are dereferenced. The top level itself has to be in the document's list.
    const CSubsystem* top = doc.GetTopLevel();
    if (!top || top->GetParent() || top->GetPrint() || !doc.GetSubsystems().Contains(top))
        return "top level";
    // Fails on a null entry as well as on a duplicate; insert reports false in second when the
    // pointer is already in the set.
    auto unique = [](const auto& list) {
        std::unordered_set<const void*> seen;
        for (const auto* p : list)
            if (!p || !seen.insert(p).second)
                return false;
        return true;
    };
    if (!unique(doc.GetClasses()) || !unique(doc.GetSubsystems()) || !unique(doc.GetResponsibilities()) ||
        !unique(doc.GetContracts()) || !unique(doc.GetHierarchyGraphs()))
        return "global list entries";
    // Comparing neighbours is enough for an ascending list. Equal names side by side pass, as only
    // a result above 0 fails.
    auto sorted = [](const CRecordList<CClass>& list) {
        for (size_t i = 1; i < list.GetCount(); ++i)
            if (CompareNames(list.GetAt(i - 1)->GetName(), list.GetAt(i)->GetName()) > 0)
                return false;
        return true;
    };
    if (!sorted(doc.GetClasses()))
        return "class order";

    // Walks the tree breadth first. The top level counts as reached from the start, so a child
    // list leading back to it, or a subsystem listed under two parents, makes insert fail and the
    // walk cannot go round for ever.
    std::unordered_set<const CSubsystem*> reached{top};
    std::vector<const CSubsystem*> queue{top};
    // An index and a copied pointer, because push_back in the loop may move the vector's storage.
    for (size_t i = 0; i < queue.size(); ++i) {
        const CSubsystem* s = queue[i];
        if (!sorted(s->GetClasses()) || !unique(s->GetClasses()) || !unique(s->GetSubsystems()))
            return "subsystem lists";
        if (s->IsExpanded() && s->IsEmpty())
            return "expanded empty subsystem";
        for (const CSubsystem* child : s->GetSubsystems()) {
            if (child->GetParent() != s || !reached.insert(child).second)
                return "subsystem parent";
            queue.push_back(child);
        }
        for (const CClass* c : s->GetClasses())
            if (c->GetSubsystem() != s)
                return "class subsystem";
        for (const CHDiagram* g : s->GetHierarchyGraphs())
            if (g->GetSubsystem() != s)
                return "graph subsystem";
    }
    // A listed subsystem that hangs on no parent is never reached: with 3 listed and 2 reached the
    // counts differ.
    if (reached.size() != doc.GetSubsystems().GetCount())
        return "subsystem tree";

    // Built once because the class, collaboration, type and graph checks below all ask it. It is
    // asked before a linked class is dereferenced, so a null or foreign pointer is reported
    // instead of followed.
    std::unordered_set<const CClass*> classes(doc.GetClasses().begin(), doc.GetClasses().end());
    for (const CClass* c : doc.GetClasses()) {
        if (!c->GetSubsystem() || !c->GetSubsystem()->GetClasses().Contains(c))
            return "class not in its subsystem";
        // Inheritance is stored on both sides, so each link is checked from either end; a class
        // that is its own superclass fails even if both lists agree.
        for (const CClass* s : c->GetSuperclasses())
            if (!classes.count(s) || !s->GetSubclasses().Contains(c) || s == c)
                return "superclass mirror";
        for (const CClass* s : c->GetSubclasses())
            if (!classes.count(s) || !s->GetSuperclasses().Contains(c))
                return "subclass mirror";
        for (const CResponsibility* r : c->GetResponsibilities())
            if (r->GetClass() != c || !doc.GetResponsibilities().Contains(r))
                return "class responsibility";
        for (const CContract* k : c->GetContracts())
            if (k->GetClass() != c || !doc.GetContracts().Contains(k))
                return "class contract";
    }
    for (const CContract* k : doc.GetContracts()) {
        if (!k->GetClass() || !k->GetClass()->GetContracts().Contains(k))
            return "contract class";
        for (const CResponsibility* r : k->GetResponsibilities())
            if (r->GetContract() != k)
                return "contract responsibility";
        for (const CCollaboration* c : k->GetClients())
            if (c->GetContract() != k || !c->GetResponsibility() ||
                !c->GetResponsibility()->GetCollaborations().Contains(c))
                return "contract client";
    }
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        // A responsibility may belong to no class.
        if (r->GetClass() && !r->GetClass()->GetResponsibilities().Contains(r))
            return "responsibility class";
        if (!r->GetClass() && r->GetContract())
            return "responsibility contract";
        if (const CContract* k = r->GetContract())
            if (k->GetClass() != r->GetClass() || !k->GetResponsibilities().Contains(r))
                return "responsibility contract";
        for (const CCollaboration* c : r->GetCollaborations()) {
            if (c->GetResponsibility() != r || !c->GetServer() || !classes.count(c->GetServer()))
                return "collaboration";
            if (c->GetContract() && !c->GetContract()->GetClients().Contains(c))
                return "collaboration contract";
        }
        // A builtin type carries no class, and a class type needs one from the document. A null
        // entry fails, so the return type, which may be missing, is tested for null before the
        // call and a parameter is not.
        auto typeOk = [&](const CParameter* t) {
            return t && (t->IsBuiltin() ? !t->GetClass() : t->GetClass() && classes.count(t->GetClass()));
        };
        for (const CProtocol* p : r->GetProtocols()) {
            if (p->GetResponsibility() != r)
                return "protocol owner";
            for (const CCollaboration* c : p->GetCollaborations())
                if (!r->GetCollaborations().Contains(c))
                    return "protocol collaboration";
            if (p->GetReturnType() && !typeOk(p->GetReturnType()))
                return "return type";
            for (const CParameter* t : p->GetParameters())
                if (!typeOk(t))
                    return "parameter";
        }
        for (const CAttribute* a : r->GetAttributes())
            if (a->GetResponsibility() != r ||
                (a->IsBuiltin() ? a->GetClass() != nullptr : !a->GetClass() || !classes.count(a->GetClass())))
                return "attribute";
    }
    for (const CHDiagram* g : doc.GetHierarchyGraphs())
        if (!g->GetRootClass() || !classes.count(g->GetRootClass()) || !g->GetSubsystem() ||
            !g->GetSubsystem()->GetHierarchyGraphs().Contains(g))
            return "graph";
    return std::string();
}

// abort raises a signal that the fuzzer counts as a crash, so it keeps the input; the text on
// stderr tells which check failed.
[[noreturn]] inline void Abort(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "load exercise: %s %s\n", what, detail.c_str());
    std::abort();
}

// A small design of every record kind, made through the operations.
TAV_FUZZ_NO_COVERAGE inline void BuildSmallDesign(CTavDoc& doc)
{
    doc.OnNewDocument();
    auto* sub = new CSubsystem(doc.GetTopLevel(), "Sub", "");
    doc.AddSubsystem(sub);
    CClass* classes[2];
    const char* names[2] = {"Base", "Derived"};
    // Index 0 puts Base into the top level and index 1 puts Derived into Sub, so the superclass
    // link added below crosses subsystems. A class is entered twice, in the document's list and in
    // its subsystem's, as FirstBrokenInvariant demands.
    for (int i = 0; i < 2; ++i) {
        auto* c = new CClass;
        c->SetName(names[i]);
        c->SetDocument(&doc);
        doc.AddClass(c);
        (i ? sub : doc.GetTopLevel())->AddClass(c);
        classes[i] = c;
    }
    classes[1]->AddSuperclass(classes[0]);
    auto* k = new CContract(classes[0], "k", "");
    classes[0]->AddContract(k);
    doc.AddContract(k);
    auto* r = new CResponsibility;
    r->SetName("r");
    r->SetDocument(&doc);
    classes[1]->AddResponsibility(r);
    doc.AddResponsibility(r);
    auto* c = new CCollaboration(r, classes[1], k);
    auto* p = new CProtocol(r, "p", "");
    p->AddParameter(new CParameter(false, classes[0], 0, 1));
    p->AddCollaboration(c);
    new CAttribute(r, true, nullptr, 2, 0, "a", "");
    auto* g = new CHDiagram(sub, classes[0], "g");
    doc.AddHierarchyGraph(g);
}

// The editors' operations on whatever was loaded.
TAV_FUZZ_NO_COVERAGE inline void Edit(CTavDoc& doc)
{
    doc.CheckCollaborations();
    for (const CResponsibility* r : doc.GetResponsibilities())
        for (const CCollaboration* c : r->GetCollaborations())
            (void)(c->ServerText().size() + c->QualifiedText().size() + c->SubsystemServerText().size());
    for (const CContract* k : doc.GetContracts())
        (void)k->AllClientsInside(nullptr);
    for (const CResponsibility* r : doc.GetResponsibilities())
        for (const CProtocol* p : r->GetProtocols())
            (void)p->SignatureText();
    // Take the design apart as far as the deletion rules allow.
    while (!doc.GetHierarchyGraphs().IsEmpty())
        doc.DeleteHierarchyGraph(doc.GetHierarchyGraphs().GetHead());
    // This loop and the one above end only if each call removes the head, so neither kind of
    // record may refuse deletion.
    while (!doc.GetResponsibilities().IsEmpty())
        doc.DeleteResponsibility(doc.GetResponsibilities().GetHead());
    // Deletions here can be refused, and one that succeeds may make another possible, so passes
    // repeat until one deletes nothing. An entry that slides into a freed position is skipped by
    // ++i and gets its turn in the next pass, which follows because the deletion set progress.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < doc.GetContracts().GetCount(); ++i)
            progress |= doc.DeleteContract(doc.GetContracts().GetAt(i));
        for (size_t i = 0; i < doc.GetClasses().GetCount(); ++i)
            progress |= doc.DeleteClass(doc.GetClasses().GetAt(i));
        for (size_t i = 0; i < doc.GetSubsystems().GetCount(); ++i)
            progress |= doc.DeleteSubsystem(doc.GetSubsystems().GetAt(i));
    }
}

// The bytes of the small design; every document built by BuildSmallDesign
// saves to them, so they are made once rather than for every input.
inline const std::vector<uint8_t>& SmallDesignBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        CTavDoc doc;
        BuildSmallDesign(doc);
        return doc.SaveToBytes();
    }();
    return bytes;
}

inline void ExerciseLoad(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t>& before = SmallDesignBytes();
    CTavDoc doc;
    BuildSmallDesign(doc);
    // The document already holds a design, so that a refused load can be seen to leave it alone. A
    // true CFileError means failure, and badFormat is the one cause accepted for bytes in memory.
    CFileError e = doc.LoadFromBytes(data, size);
    if (e) {
        if (e.m_cause != CFileError::badFormat)
            Abort("unexpected failure", e.Message());
        if (doc.SaveToBytes() != before)
            Abort("a refused file changed the open design");
        return;
    }
    if (std::string broken = FirstBrokenInvariant(doc); !broken.empty())
        Abort("loaded design breaks", broken);
    std::vector<uint8_t> saved = doc.SaveToBytes();
    CTavDoc again;
    if (CFileError e2 = again.LoadFromBytes(saved.data(), saved.size()))
        Abort("a saved design does not load", e2.Message());
    // The comparison is with the saved bytes, not the input, because the reader accepts forms that
    // the writer does not produce, such as wide text.
    if (again.SaveToBytes() != saved)
        Abort("a saved design does not save back to the same bytes");
    // Comes after the round trip, since it takes doc apart; the save at the end only has to
    // finish.
    Edit(doc);
    if (std::string broken = FirstBrokenInvariant(doc); !broken.empty())
        Abort("edited design breaks", broken);
    (void)doc.SaveToBytes();
}

}  // namespace tav_fuzz
