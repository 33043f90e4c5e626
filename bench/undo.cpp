// Undo and redo: one undo of a design near the file's index-table limit
// with both browser panes updated and repainted (target: under 40 ms), and
// the memory 200 steps of a typical design (100 classes) hold.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/undo_history.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_view.h"

namespace {

// `classes` classes in `subsystems` subsystems, each with two
// responsibilities, a contract, a collaboration, a protocol or attribute;
// one graph per subsystem. With 2,900 classes it comes close to the 32,765
// indexes a file can hold.
void BuildDesign(CTavDoc& doc, int subsystemCount, int classCount)
{
    doc.OnNewDocument();
    std::vector<CSubsystem*> subsystems;
    for (int i = 0; i < subsystemCount; ++i) {
        CSubsystem* parent = i < 10 ? doc.GetTopLevel() : subsystems[size_t(i % 10)];
        auto* s = new CSubsystem(parent, "Subsystem " + std::to_string(i), "A group of classes");
        doc.AddSubsystem(s);
        subsystems.push_back(s);
    }
    std::vector<CClass*> classes;
    std::vector<CContract*> contracts;
    for (int i = 0; i < classCount; ++i) {
        auto* c = new CClass;
        c->SetName("Class" + std::to_string((i * 7919) % classCount));
        c->SetDescription("What this class is for, in a sentence or two of ordinary length.");
        c->SetDocument(&doc);
        doc.AddClass(c);
        subsystems[size_t(i % subsystemCount)]->AddClass(c);
        if (i > 0)
            c->AddSuperclass(classes[size_t(i / 3)]);
        auto* k = new CContract(c, "Contract " + std::to_string(i), "");
        c->AddContract(k);
        doc.AddContract(k);
        classes.push_back(c);
        contracts.push_back(k);
    }
    for (int i = 0; i < classCount; ++i) {
        CClass* c = classes[size_t(i)];
        for (int j = 0; j < 2; ++j) {
            auto* r = new CResponsibility;
            r->SetName("Responsibility " + std::to_string(j) + " of class " + std::to_string(i));
            r->SetDocument(&doc);
            c->AddResponsibility(r);
            doc.AddResponsibility(r);
            if (j == 0)
                contracts[size_t(i)]->AddResponsibility(r);
            const size_t server = size_t((i + 1 + j * 13) % classCount);
            auto* collab = new CCollaboration(r, classes[server], j == 0 ? contracts[server] : nullptr);
            if (j == 0) {
                auto* p = new CProtocol(r, "operation" + std::to_string(i), "");
                p->AddParameter(new CParameter(false, classes[server], 0, 1));
                p->SetReturnType(new CParameter(true, nullptr, 1, 0));
                p->AddCollaboration(collab);
            } else {
                new CAttribute(r, true, nullptr, 5, 0, "name" + std::to_string(i), "");
            }
        }
    }
    for (int i = 0; i < subsystemCount; ++i) {
        auto* g = new CHDiagram(subsystems[size_t(i)], classes[size_t(i)], "Graph " + std::to_string(i));
        doc.AddHierarchyGraph(g);
    }
    for (size_t i = 0; i < subsystems.size(); i += 2)
        subsystems[i]->SetExpanded(true);
    doc.SetModifiedFlag(false);
}

// One step: a class renamed, as the class sheet does it.
void Rename(CTavDoc& doc, int n)
{
    CClass* c = doc.GetClasses().GetAt(size_t(n) % doc.GetClasses().GetCount());
    c->SetName(c->GetName() + "x");
    doc.ResortClass(c);
    c->GetSubsystem()->ResortClass(c);
}

void BM_UndoNearFileLimit(benchmark::State& state)
{
    CTavDoc doc;
    BuildDesign(doc, 100, 2900);
    QWidget frame;
    frame.resize(600, 800);
    auto* upper = new CResponsibilityView(doc, &frame);
    auto* lower = new CSystemView(doc, &frame);
    upper->setGeometry(0, 0, 600, 400);
    lower->setGeometry(0, 400, 600, 400);
    frame.show();
    QApplication::processEvents();
    CUndoHistory history(doc);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Rename(doc, n++);
        if (!history.Checkpoint("Edit"))
            state.SkipWithError("no step was made");
        state.ResumeTiming();
        if (!history.Undo())
            state.SkipWithError("the step did not undo");
        upper->repaint();
        lower->repaint();
        QApplication::processEvents();
    }
    state.counters["file_bytes"] = double(doc.SaveToBytes().size());
    state.counters["records"] = double(doc.GetClasses().GetCount() + doc.GetResponsibilities().GetCount() +
                                       doc.GetContracts().GetCount() + doc.GetSubsystems().GetCount());
}
BENCHMARK(BM_UndoNearFileLimit)->Unit(benchmark::kMillisecond);

// The memory of a full history (200 steps) of a 100-class design.
void BM_History200Steps(benchmark::State& state)
{
    for (auto _ : state) {
        CTavDoc doc;
        BuildDesign(doc, 10, 100);
        CUndoHistory history(doc);
        for (int i = 0; i < 200; ++i) {
            Rename(doc, i);
            history.Checkpoint("Edit");
        }
        state.counters["steps"] = double(history.UndoCount());
        state.counters["file_bytes"] = double(doc.SaveToBytes().size());
        state.counters["history_KiB"] = double(history.MemoryBytes()) / 1024.0;
    }
}
BENCHMARK(BM_History200Steps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
