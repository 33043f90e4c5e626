// The text form and the merge on a design near the file's index-table
// limit (about 32,100 records): dump and load each under 100 ms, a merge of
// three such designs under 300 ms, all in process. Measured on a shared
// 15-core machine (RelWithDebInfo): dump 47 ms, load 77 ms, merge 157 ms
// (191 ms of CPU on its threads together).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/common/bench_designs.h"
#include "exchange/design_merge.h"
#include "exchange/design_text.h"
#include "model/document.h"

namespace {

const std::string& LargeText()
{
    static const std::string text = [] {
        CTavDoc doc;
        BuildLargeDesign(doc);
        return tavx::DumpDesign(doc);
    }();
    return text;
}

void BM_DumpText(benchmark::State& state)
{
    CTavDoc doc;
    BuildLargeDesign(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(tavx::DumpDesign(doc));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LargeText().size()));
}

void BM_LoadText(benchmark::State& state)
{
    const std::string& text = LargeText();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTavDoc>();
        state.ResumeTiming();
        tavx::LoadDesign(text, *doc);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Ours edits descriptions of every tenth class, theirs renames every tenth
// other class and adds a responsibility to some: a merge that matches and
// merges every record and conflicts nowhere.
void BM_MergeThree(benchmark::State& state)
{
    CTavDoc base, ours, theirs;
    for (CTavDoc* d : {&base, &ours, &theirs})
        BuildLargeDesign(*d);
    for (size_t i = 0; i < ours.GetClasses().GetCount(); i += 10)
        ours.GetClasses().GetAt(i)->SetDescription("changed by ours");
    std::vector<CClass*> renamed;
    for (size_t i = 5; i < theirs.GetClasses().GetCount(); i += 10)
        renamed.push_back(theirs.GetClasses().GetAt(i));
    for (CClass* c : renamed) {
        c->SetName(c->GetName() + " renamed");
        theirs.ResortClass(c);
        c->GetSubsystem()->ResortClass(c);
    }
    for (size_t i = 0; i < 200; ++i) {
        auto* r = new CResponsibility;
        r->SetName("added by theirs");
        r->SetDocument(&theirs);
        theirs.GetClasses().GetAt(i * 7)->AddResponsibility(r);
        theirs.AddResponsibility(r);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto result = std::make_unique<CTavDoc>();
        state.ResumeTiming();
        auto conflicts = tavx::MergeDesigns(tavx::DesignFromDocument(base), tavx::DesignFromDocument(ours),
                                            tavx::DesignFromDocument(theirs), *result);
        if (!conflicts.empty())
            state.SkipWithError(("conflict: " + conflicts[0].record + " " + conflicts[0].key).c_str());
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_DumpText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);
// The merge readies the three designs on threads of their own: CPU is
// that of the whole process, the time is wall-clock time.
BENCHMARK(BM_MergeThree)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_MAIN();
