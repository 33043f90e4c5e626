// Saving and loading a design near the file's index-table limit, against
// plain copying, writing and reading of the same bytes.
//
//   bench_model_file                      the benchmarks
//   bench_model_file --write-design PATH  writes the design, for `tav resave`
//
// Saving and loading run on the archive's large-stack thread, so the
// figures are wall-clock times.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_designs.h"
#include "model/document.h"
#include "model/file_io.h"

namespace {


// Built on the first call and kept for the whole process, so the benchmarks share one copy and
// repeated runs of a benchmark do not build it again. Only the bytes stay; the document goes when
// the lambda returns.
const std::vector<uint8_t>& LargeDesignBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        CTavDoc doc;
        BuildLargeDesign(doc);
        return doc.SaveToBytes();
    }();
    return bytes;
}

// The document is built before the clock starts and is not changed between iterations. Its size is
// taken from LargeDesignBytes, which comes from the same builder with the same defaults.
void BM_SaveToBytes(benchmark::State& state)
{
    CTavDoc doc;
    BuildLargeDesign(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveToBytes());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LargeDesignBytes().size()));
}

// Each iteration loads into a fresh document. Making and destroying it happens with the clock
// stopped, so that freeing some 32,000 records is not counted as loading.
void BM_LoadFromBytes(benchmark::State& state)
{
    const auto& bytes = LargeDesignBytes();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTavDoc>();
        state.ResumeTiming();
        if (doc->LoadFromBytes(bytes.data(), bytes.size()))
            state.SkipWithError("the design did not load");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The lower bound for the two benchmarks above. It includes allocating the vector and filling it
// with zeros before the copy.
void BM_CopyBytes(benchmark::State& state)
{
    const auto& bytes = LargeDesignBytes();
    for (auto _ : state) {
        std::vector<uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The process id keeps two runs at the same time apart. Within one process the benchmarks share
// the path, so each removes the file when it ends.
std::string BenchPath()
{
    return "/tmp/bench_model_file_" + std::to_string(getpid()) + ".tav";
}

// Times open, truncate, write and close, with no fsync or rename; the distance to
// BM_SaveDocumentAtomically therefore holds more than the cost of making the bytes.
void BM_WritePlainFile(benchmark::State& state)
{
    const auto& bytes = LargeDesignBytes();
    std::string path = BenchPath();
    for (auto _ : state) {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            state.SkipWithError("write failed");
        close(fd);
    }
    unlink(path.c_str());
}

// The file is written and the buffer allocated before timing, so an iteration is only open, read
// and close.
void BM_ReadPlainFile(benchmark::State& state)
{
    const auto& bytes = LargeDesignBytes();
    std::string path = BenchPath();
    WriteFileAtomically(path, bytes.data(), bytes.size());
    std::vector<uint8_t> in(bytes.size());
    for (auto _ : state) {
        int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0 || read(fd, in.data(), in.size()) != ssize_t(in.size()))
            state.SkipWithError("read failed");
        close(fd);
    }
    unlink(path.c_str());
}

// The whole user-visible save: bytes, temporary file, fsync, rename.
void BM_SaveDocumentAtomically(benchmark::State& state)
{
    CTavDoc doc;
    BuildLargeDesign(doc);
    std::string path = BenchPath();
    // The same unchanged document is saved over the same path each time, so from the second
    // iteration on a file is being replaced.
    for (auto _ : state)
        if (doc.OnSaveDocument(path))
            state.SkipWithError("save failed");
    unlink(path.c_str());
}

// As BM_LoadFromBytes, but from a path: the difference between the two is the cost of getting the
// bytes from the file.
void BM_OpenDocument(benchmark::State& state)
{
    const auto& bytes = LargeDesignBytes();
    std::string path = BenchPath();
    WriteFileAtomically(path, bytes.data(), bytes.size());
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTavDoc>();
        state.ResumeTiming();
        if (doc->OnOpenDocument(path))
            state.SkipWithError("open failed");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    unlink(path.c_str());
}

// By default Google Benchmark goes by the main thread's CPU time, which would miss work done on
// another thread. The plain copies use real time too, so that the rates compare.
BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePlainFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPlainFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDocumentAtomically)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // Checked before Google Benchmark sees the arguments. It needs exactly the option and a path;
    // anything else goes on to the benchmarks.
    if (argc == 3 && std::strcmp(argv[1], "--write-design") == 0) {
        CTavDoc doc;
        BuildLargeDesign(doc);
        // A CFileError tests true when there is an error, so this branch is the failure.
        if (CFileError e = doc.OnSaveDocument(argv[2])) {
            std::fprintf(stderr, "%s\n", e.Message().c_str());
            return 1;
        }
        std::printf("%zu bytes, %zu classes, %zu responsibilities\n", doc.SaveToBytes().size(),
                    doc.GetClasses().GetCount(), doc.GetResponsibilities().GetCount());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
