// The text exports (Mermaid, PlantUML, Markdown) of a design of 2,200
// classes with every record kind, in memory. Target: each under 1 s.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/bench_designs.h"
#include "model/document.h"
#include "output/markdown_export.h"
#include "output/mermaid_export.h"
#include "output/plantuml_export.h"

namespace {

using Writer = std::string (*)(const CTavDoc&, const CExportOptions&, CExportWarnings&, std::string&);

// The design is built once, before the timed loop, so the figure covers only the writer and the
// construction of its arguments. Each round gets fresh warnings and error text, which keeps one
// round's messages from piling up in the next.
void Run(benchmark::State& state, Writer write)
{
    CTavDoc doc;
    BuildLargeDesign(doc, 100, 2200, 100);
    size_t bytes = 0;
    for (auto _ : state) {
        CExportWarnings warnings;
        std::string error;
        std::string out = write(doc, {}, warnings, error);
        bytes = out.size();
        // The text is otherwise used only for its size; this keeps the compiler from dropping work
        // whose result nobody reads.
        benchmark::DoNotOptimize(out.data());
    }
    // This is the size from the last round, so a change in time can be set against a change in
    // output.
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_MermaidExport(benchmark::State& state) { Run(state, &MermaidText); }
void BM_PlantUmlExport(benchmark::State& state) { Run(state, &PlantUmlText); }
void BM_MarkdownExport(benchmark::State& state) { Run(state, &MarkdownText); }
BENCHMARK(BM_MermaidExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlantUmlExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkdownExport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
