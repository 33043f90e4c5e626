// The picture exports of a design of 2,200 classes (110 subsystems, 100
// hierarchy graphs, a ternary inheritance tree): every card side and graph
// drawn and encoded in memory, as the SVG folder's files and as the HTML
// page. The folder's file writes are left out of the figure.
// Target: each under 1 s.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/bench_designs.h"
#include "model/document.h"
#include "views/export/html_export.h"
#include "views/export/svg_folder.h"

namespace {

CTavDoc& Design()
{
    static std::unique_ptr<CTavDoc> doc = [] {
        auto d = std::make_unique<CTavDoc>();
        d->OnNewDocument();
        BuildLargeDesign(*d, 110, 2200, 100);
        return d;
    }();
    return *doc;
}

void BM_SvgFolder(benchmark::State& state)
{
    CTavDoc& doc = Design();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<CExportFile> files;
        CExportWarnings warnings;
        std::string error;
        BuildSvgFolder(doc, {}, files, warnings, error);
        bytes = 0;
        for (const CExportFile& f : files)
            bytes += f.bytes.size();
        benchmark::DoNotOptimize(files.data());
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_SvgFolder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HtmlPage(benchmark::State& state)
{
    CTavDoc& doc = Design();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string html, error;
        CExportWarnings warnings;
        BuildHtmlDocument(doc, {}, html, warnings, error);
        bytes = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_HtmlPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
