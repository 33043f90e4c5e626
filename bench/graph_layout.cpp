// Hierarchy graphs at their limits.
//   - Relayout and paint of the largest graph that still draws: a root over
//     18 chains of 19 classes (343 boxes, 31,320 x 32,000 twips). Target:
//     under 5 ms for the relayout and one full repaint of the window.
//   - A "ladder" of 60 classes, each a subclass of the two before it: the
//     layout decides "too large" in under 1 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "model/classes.h"
#include "model/document.h"
#include "tests/common/model_builder.h"
#include "model/graphs.h"
#include "views/graph/graph_picture.h"
#include "views/graph/hierarchy_view.h"

namespace {

struct Design {
    std::unique_ptr<CTavDoc> doc = std::make_unique<CTavDoc>();
    CClass* root = nullptr;

    Design() { doc->OnNewDocument(); }
    CClass* Class(const std::string& name) { return CModelBuilder(*doc).Class(name); }
};

std::unique_ptr<Design> WidestTree()
{
    auto d = std::make_unique<Design>();
    d->root = d->Class("Root");
    for (int i = 0; i < 18; ++i) {
        CClass* above = d->root;
        for (int level = 1; level < 20; ++level) {
            CClass* c = d->Class("C" + std::to_string(i) + "." + std::to_string(level));
            c->AddSuperclass(above);
            above = c;
        }
    }
    return d;
}

std::unique_ptr<Design> Ladder(int rungs)
{
    auto d = std::make_unique<Design>();
    std::vector<CClass*> r;
    for (int i = 0; i < rungs; ++i) {
        r.push_back(d->Class("R" + std::to_string(i)));
        if (i >= 1)
            r[i]->AddSuperclass(r[i - 1]);
        if (i >= 2)
            r[i]->AddSuperclass(r[i - 2]);
    }
    d->root = r.front();
    return d;
}

// Arg 0: a 1280 x 900 window at 100 %; arg 1: zoomed to fit the window, so
// every box is drawn.
void BM_WidestGraphRelayoutAndPaint(benchmark::State& state)
{
    auto d = WidestTree();
    auto* graph = new CHDiagram(d->doc->GetTopLevel(), d->root, "Widest");
    d->doc->AddHierarchyGraph(graph);
    CHierarchyView view(*d->doc, *graph, nullptr);
    view.resize(1280, 900);
    view.show();
    QApplication::processEvents();
    if (state.range(0))
        view.ZoomToWindow();
    for (auto _ : state) {
        d->doc->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
        view.viewport()->repaint();
    }
    if (view.Picture().IsTooLarge())
        state.SkipWithError("the tree did not draw");
    state.counters["objects"] = static_cast<double>(view.Picture().Objects().size());
    state.counters["zoom"] = view.GetZoom();
}
BENCHMARK(BM_WidestGraphRelayoutAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The layout alone, without a window, as graph printing runs it.
void BM_WidestGraphLayout(benchmark::State& state)
{
    auto d = WidestTree();
    CGraphPicture picture;
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.Layout(d->root, 0));
    state.counters["objects"] = static_cast<double>(picture.Objects().size());
}
BENCHMARK(BM_WidestGraphLayout)->Unit(benchmark::kMicrosecond);

void BM_LadderTooLarge(benchmark::State& state)
{
    auto d = Ladder(static_cast<int>(state.range(0)));
    CGraphPicture picture;
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.Layout(d->root, -300));
    if (!picture.IsTooLarge())
        state.SkipWithError("the ladder was not found too large");
}
BENCHMARK(BM_LadderTooLarge)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
