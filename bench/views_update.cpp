// One edit in a design of 2,200 classes while 20 class card windows and 5
// hierarchy graph windows are open beside the browser: the update reaches
// every view, and each view paints once. Target: under 16 ms (one frame).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_designs.h"
#include "app/child_frame.h"
#include "app/doc_target.h"
#include "app/main_frame.h"
#include "app/tav_app.h"
#include "model/document.h"
#include "model/graphs.h"
#include "views/zoom_view.h"

namespace {

// 110 subsystems, 2,200 classes with 13 responsibilities each, and five
// inheritance trees of 40 classes (three subclasses a class, four levels).
std::vector<CClass*> Populate(CTavDoc& doc)
{
    std::vector<CClass*> classes = BuildBrowserDesign(doc);
    for (int t = 0; t < 5; ++t) {
        const int base = t * 40;
        for (int k = 1; k < 40; ++k)
            classes[static_cast<size_t>(base + k)]->AddSuperclass(classes[static_cast<size_t>(base + (k - 1) / 3)]);
        auto* g = new CHDiagram(doc.GetTopLevel(), classes[static_cast<size_t>(base)], NumberedName("Tree", t));
        doc.AddHierarchyGraph(g);
    }
    return classes;
}

void BM_OneEditWithWindowsOpen(benchmark::State& state)
{
    QTemporaryDir dir;
    CTavApp app(dir.filePath(QStringLiteral("profile.ini")));
    if (!app.InitInstance({})) {
        state.SkipWithError("no main window");
        return;
    }
    app.GetMainFrame()->resize(1280, 900);
    CTavDocTarget* target = app.ActiveDocument();
    CTavDoc& doc = target->GetDoc();
    const std::vector<CClass*> classes = Populate(doc);
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    // Cards of classes inside the trees and outside them.
    for (int i = 0; i < 20; ++i)
        classes[static_cast<size_t>(i * 97 % 2200)]->ShowCard();
    for (CHDiagram* g : doc.GetHierarchyGraphs())
        g->OpenWindow();
    QApplication::processEvents();

    std::vector<QWidget*> surfaces;
    for (CChildFrame* frame : target->Frames()) {
        if (auto* record = dynamic_cast<CRecordFrame*>(frame))
            if (auto* zoom = qobject_cast<CZoomView*>(record->ViewWidget()))
                surfaces.push_back(zoom->viewport());
        if (auto* browser = dynamic_cast<CTavFrame*>(frame))
            surfaces.push_back(browser);
    }

    CResponsibility* edited = classes[97]->GetResponsibilities().GetHead();
    const bool paint = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        edited->SetName(NumberedName("renamed ", ++round % 1000));
        doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
        if (paint)
            for (QWidget* w : surfaces)
                w->repaint();
        // What the event loop runs afterwards is not the views' (the undo
        // history takes its step there); it is kept out of the figure.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["windows"] = static_cast<double>(target->Frames().size());
    state.counters["views"] = static_cast<double>(doc.GetViews().size());
}
// Arg 0: the update alone (relayouts, rebuilt lists); 1: with the repaints.
BENCHMARK(BM_OneEditWithWindowsOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
