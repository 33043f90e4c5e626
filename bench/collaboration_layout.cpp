// Collaboration graphs.
//   - 100 classes and 300 arrows (each class uses three others through a
//     contract): making the layout request, the layout itself and turning
//     it into the picture. Target: under 0.3 s together.
//   - The largest graphs the window still lays out (kMaxCollaborationClasses
//     classes, kMaxCollaborationArrows arrows): reported, so the limits can
//     be checked against the "few seconds" the window promises.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/collaboration_graph.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/responsibilities.h"
#include "tests/common/model_builder.h"
#include "views/collab/collaboration_picture.h"

namespace {

// n classes, each using `fanOut` others (chosen by a fixed seed) through
// one of their two contracts.
std::unique_ptr<CTavDoc> Design(int n, int fanOut)
{
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    CModelBuilder make(*doc);
    std::vector<CClass*> classes;
    std::vector<CContract*> contracts;
    for (int i = 0; i < n; ++i) {
        CClass* c = make.Class("Class " + std::to_string(i));
        classes.push_back(c);
        contracts.push_back(make.Contract(c, "First"));
        contracts.push_back(make.Contract(c, "Second"));
    }
    std::mt19937 random(7);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < fanOut; ++k) {
            int j = int(random() % unsigned(n));
            if (j == i)
                j = (j + 1) % n;
            CResponsibility* r = make.Responsibility(classes[size_t(i)], "uses " + std::to_string(j));
            make.Collaboration(r, classes[size_t(j)], contracts[size_t(2 * j + k % 2)]);
        }
    return doc;
}

void LayOutWhole(benchmark::State& state, int n, int fanOut)
{
    auto doc = Design(n, fanOut);
    const CCollaborationGraph graph = BuildWholeDesignCollaborationGraph(*doc);
    for (auto _ : state) {
        const CCollaborationLayoutInput input = CCollaborationPicture::MakeRequest(graph, *doc, layered::Direction::down);
        const layered::Result result = layered::LayOut(input.request);
        CCollaborationPicture picture;
        picture.SetLayout(graph, input, result);
        benchmark::DoNotOptimize(picture.Extent());
    }
    state.counters["classes"] = double(graph.classes.size());
    state.counters["arrows"] = double(graph.arrows.size());
}

void BM_Collaborations100x300(benchmark::State& state) { LayOutWhole(state, 100, 3); }
BENCHMARK(BM_Collaborations100x300)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_CollaborationsSized(benchmark::State& state) { LayOutWhole(state, int(state.range(0)), int(state.range(1))); }
BENCHMARK(BM_CollaborationsSized)->Args({int(kMaxCollaborationClasses), int(kMaxCollaborationArrows / kMaxCollaborationClasses)})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
