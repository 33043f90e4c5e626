// A full update of both browser panes on a design of about 31,000 records
// (2,200 classes): the tree rebuilt with its stored expansion, the
// responsibility list refilled and sorted, and one repaint of each pane.
// Target: under 16 ms (one frame).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_designs.h"
#include "model/document.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"

namespace {

std::unique_ptr<CTavDoc> MakeDesign()
{
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    BuildBrowserDesign(*doc);
    return doc;
}


void BM_BrowserFullUpdate(benchmark::State& state)
{
    auto doc = MakeDesign();
    QWidget frame;
    frame.resize(600, 800);
    auto* upper = new CResponsibilityView(*doc, &frame);
    auto* lower = new CSystemView(*doc, &frame);
    upper->setGeometry(0, 0, 600, 400);
    lower->setGeometry(0, 400, 600, 400);
    frame.show();
    QApplication::processEvents();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        doc->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
        if (paint) {
            upper->repaint();
            lower->repaint();
            QApplication::processEvents();
        }
    }
    state.counters["records"] = static_cast<double>(doc->GetResponsibilities().GetCount() +
                                                    doc->GetClasses().GetCount() + doc->GetSubsystems().GetCount());
    state.counters["tree_lines"] = lower->GetTree().GetCount();
}
BENCHMARK(BM_BrowserFullUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each pane's rebuild on its own, to see where the time goes.
void BM_PaneRebuild(benchmark::State& state)
{
    auto doc = MakeDesign();
    QWidget frame;
    frame.resize(600, 800);
    auto* upper = new CResponsibilityView(*doc, &frame);
    auto* lower = new CSystemView(*doc, &frame);
    upper->setGeometry(0, 0, 600, 400);
    lower->setGeometry(0, 400, 600, 400);
    frame.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (state.range(0) == 0)
            lower->Rebuild();
        else
            upper->Rebuild();
    }
    state.SetLabel(state.range(0) == 0 ? "tree" : "responsibilities");
}
BENCHMARK(BM_PaneRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
