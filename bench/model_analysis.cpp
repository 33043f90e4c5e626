// Find and the design checks on designs of 2,200 classes: a keystroke in
// the find window is one search of the built index (target: under 16 ms),
// a full check runs every rule (target: under 50 ms). Building the index,
// done once per edit of the design, is measured beside them.

#include <benchmark/benchmark.h>

#include "analysis/checks.h"
#include "analysis/find_index.h"
#include "analysis/statistics.h"
#include "bench/common/bench_designs.h"
#include "model/document.h"

namespace {

// The browser's design: 2,200 classes with 13 responsibilities each.
CTavDoc& BrowserDesign()
{
    static CTavDoc* doc = [] {
        auto* d = new CTavDoc;
        d->OnNewDocument();
        BuildBrowserDesign(*d);
        return d;
    }();
    return *doc;
}

// Every record kind: 2,200 classes with contracts, collaborations,
// protocols, attributes and inheritance.
CTavDoc& LargeDesign()
{
    static CTavDoc* doc = [] {
        auto* d = new CTavDoc;
        BuildLargeDesign(*d, 100, 2200, 100);
        return d;
    }();
    return *doc;
}

const analysis::CFindIndex& IndexOf(CTavDoc& doc)
{
    static analysis::CFindIndex browser, large;
    analysis::CFindIndex& index = &doc == &BrowserDesign() ? browser : large;
    if (index.Size() == 0)
        index.Build(doc);
    return index;
}

// One keystroke after another, typing "do thing 12" as a user would: each
// step searches the whole index again.
void BM_FindKeystroke(benchmark::State& state, CTavDoc& (*design)(), const char* typed)
{
    const analysis::CFindIndex& index = IndexOf(design());
    const std::string query = typed;
    size_t length = 1, results = 0;
    for (auto _ : state) {
        results = index.Search(std::string_view(query).substr(0, length), false).size();
        benchmark::DoNotOptimize(results);
        length = length % query.size() + 1;
    }
    state.counters["records"] = double(index.Size());
}
BENCHMARK_CAPTURE(BM_FindKeystroke, BrowserDesign, BrowserDesign, "do thing 12")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindKeystroke, LargeDesign, LargeDesign, "class 12")->Unit(benchmark::kMillisecond);

void BM_FindKeystrokeWithDescriptions(benchmark::State& state)
{
    const analysis::CFindIndex& index = IndexOf(LargeDesign());
    for (auto _ : state)
        benchmark::DoNotOptimize(index.Search("group 1", true).size());
}
BENCHMARK(BM_FindKeystrokeWithDescriptions)->Unit(benchmark::kMillisecond);

void BM_FindIndexBuild(benchmark::State& state, CTavDoc& (*design)())
{
    CTavDoc& doc = design();
    for (auto _ : state) {
        analysis::CFindIndex index;
        index.Build(doc);
        benchmark::DoNotOptimize(index.Size());
    }
}
BENCHMARK_CAPTURE(BM_FindIndexBuild, BrowserDesign, BrowserDesign)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindIndexBuild, LargeDesign, LargeDesign)->Unit(benchmark::kMillisecond);

void BM_FullCheck(benchmark::State& state, CTavDoc& (*design)())
{
    CTavDoc& doc = design();
    size_t problems = 0;
    for (auto _ : state) {
        problems = analysis::RunChecks(doc).size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = double(problems);
}
BENCHMARK_CAPTURE(BM_FullCheck, BrowserDesign, BrowserDesign)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullCheck, LargeDesign, LargeDesign)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State& state)
{
    CTavDoc& doc = LargeDesign();
    for (auto _ : state)
        benchmark::DoNotOptimize(analysis::ComputeStatistics(doc).classes.size());
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
