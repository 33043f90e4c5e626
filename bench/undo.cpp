// Undo and redo: one undo of a design near the file's index-table limit
// with both browser panes updated and repainted (target: under 40 ms), and
// the memory 200 steps of a typical design (100 classes) hold.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_designs.h"
#include "model/document.h"
#include "model/undo_history.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_view.h"

namespace {

// Every other subsystem open, as a browsing user leaves them; nothing to save.
void ExpandAndSettle(CTavDoc& doc)
{
    const auto& subsystems = doc.GetSubsystems();
    size_t i = 0;
    for (CSubsystem* s : subsystems)
        if (i++ % 2 == 0)
            s->SetExpanded(true);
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
    BuildLargeDesign(doc, 100, 2900, 100);
    ExpandAndSettle(doc);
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
        BuildLargeDesign(doc, 10, 100, 10);
        ExpandAndSettle(doc);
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
