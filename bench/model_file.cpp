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

#include "model/document.h"
#include "model/file_io.h"

namespace {

// About 32,100 records of every kind, which with the nine class
// descriptions comes close to the 32,765 indexes a file can hold.
void BuildLargeDesign(CTavDoc& doc)
{
    doc.OnNewDocument();
    constexpr int kSubsystems = 100, kClasses = 2900, kGraphs = 100;
    std::vector<CSubsystem*> subsystems;
    for (int i = 0; i < kSubsystems; ++i) {
        CSubsystem* parent = i < 10 ? doc.GetTopLevel() : subsystems[size_t(i % 10)];
        auto* s = new CSubsystem(parent, "Subsystem " + std::to_string(i), "A group of classes");
        doc.AddSubsystem(s);
        subsystems.push_back(s);
    }
    std::vector<CClass*> classes;
    std::vector<CContract*> contracts;
    for (int i = 0; i < kClasses; ++i) {
        auto* c = new CClass;
        c->SetName("Class" + std::to_string((i * 7919) % kClasses));
        c->SetDescription("What this class is for, in a sentence or two of ordinary length.");
        c->SetDocument(&doc);
        doc.AddClass(c);
        subsystems[size_t(i % kSubsystems)]->AddClass(c);
        if (i > 0)
            c->AddSuperclass(classes[size_t(i / 3)]);
        auto* k = new CContract(c, "Contract " + std::to_string(i), "");
        c->AddContract(k);
        doc.AddContract(k);
        classes.push_back(c);
        contracts.push_back(k);
    }
    for (int i = 0; i < kClasses; ++i) {
        CClass* c = classes[size_t(i)];
        for (int j = 0; j < 2; ++j) {
            auto* r = new CResponsibility;
            r->SetName("Responsibility " + std::to_string(j) + " of class " + std::to_string(i));
            r->SetDocument(&doc);
            c->AddResponsibility(r);
            doc.AddResponsibility(r);
            if (j == 0)
                contracts[size_t(i)]->AddResponsibility(r);
            size_t server = size_t((i + 1 + j * 13) % kClasses);
            auto* collab = new CCollaboration(r, classes[server], j == 0 ? contracts[server] : nullptr);
            if (j == 0) {
                auto* p = new CProtocol(r, "operation" + std::to_string(i), "");
                p->AddParameter(new CParameter(true, nullptr, 2, 0));
                p->AddParameter(new CParameter(false, classes[server], 0, 1));
                p->SetReturnType(new CParameter(true, nullptr, 1, 0));
                p->AddCollaboration(collab);
            } else {
                new CAttribute(r, true, nullptr, 5, 0, "name" + std::to_string(i), "");
            }
        }
    }
    for (int i = 0; i < kGraphs; ++i) {
        auto* g = new CHDiagram(subsystems[size_t(i)], classes[size_t(i)], "Graph " + std::to_string(i));
        doc.AddHierarchyGraph(g);
    }
}

const std::vector<uint8_t>& LargeDesignBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        CTavDoc doc;
        BuildLargeDesign(doc);
        return doc.SaveToBytes();
    }();
    return bytes;
}

void BM_SaveToBytes(benchmark::State& state)
{
    CTavDoc doc;
    BuildLargeDesign(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveToBytes());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(LargeDesignBytes().size()));
}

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

std::string BenchPath()
{
    return "/tmp/bench_model_file_" + std::to_string(getpid()) + ".tav";
}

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
    for (auto _ : state)
        if (doc.OnSaveDocument(path))
            state.SkipWithError("save failed");
    unlink(path.c_str());
}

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
    if (argc == 3 && std::strcmp(argv[1], "--write-design") == 0) {
        CTavDoc doc;
        BuildLargeDesign(doc);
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
