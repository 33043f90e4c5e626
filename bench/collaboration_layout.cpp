// Collaboration graphs.
//   - 100 classes and 300 arrows (each class uses three others through a
//     contract): making the layout request, the layout itself and turning
//     it into the picture. Target: under 0.3 s together.
//   - The largest graphs the window still lays out (kMaxCollaborationClasses
//     classes, kMaxCollaborationArrows arrows): reported, so the limits can
//     be checked against the "few seconds" the window promises.
//   - Designs in subsystems (frames, some nested), most collaborations
//     within a subsystem: besides the time, "foreign" counts the routes
//     that cross a frame holding neither of their ends (each route and
//     frame once), which the layout's settings are chosen to keep low.

#include <benchmark/benchmark.h>

#include <algorithm>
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

// n classes in `areas` subsystems, each area holding two nested parts; a
// class uses `fanOut` others, four in five of them in its own area.
std::unique_ptr<CTavDoc> FramedDesign(int n, int areas, int fanOut, unsigned seed)
{
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    CModelBuilder make(*doc);
    std::vector<std::vector<CSubsystem*>> homes;
    for (int a = 0; a < areas; ++a) {
        CSubsystem* area = make.Subsystem("Area " + std::to_string(a));
        homes.push_back({area, make.Subsystem("Part " + std::to_string(a) + "a", area),
                         make.Subsystem("Part " + std::to_string(a) + "b", area)});
    }
    std::vector<CClass*> classes;
    std::vector<CContract*> contracts;
    for (int i = 0; i < n; ++i) {
        CClass* c = make.Class("Class " + std::to_string(i), homes[size_t(i % areas)][size_t(i / areas % 3)]);
        classes.push_back(c);
        contracts.push_back(make.Contract(c, "First"));
    }
    std::mt19937 random(seed);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < fanOut; ++k) {
            int j = int(random() % unsigned(n));
            if (random() % 5 != 0)
                j = j - j % areas + i % areas;  // the same area
            if (j >= n || j == i)
                continue;
            CResponsibility* r = make.Responsibility(classes[size_t(i)], "uses " + std::to_string(j));
            make.Collaboration(r, classes[size_t(j)], random() % 3 ? contracts[size_t(j)] : nullptr);
        }
    return doc;
}

bool SegmentMeets(CPoint a, CPoint b, const CRect& r)
{
    // Liang-Barsky against the rectangle (y up: top > bottom).
    double lo = 0, hi = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x - r.left), double(r.right - a.x), double(a.y - r.bottom), double(r.top - a.y)};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            lo = std::max(lo, t);
        else
            hi = std::min(hi, t);
    }
    return lo <= hi;
}

// Routes crossing a frame that holds neither of their ends.
int ForeignCrossings(const CCollaborationGraph& graph, const CCollaborationPicture& picture)
{
    if (picture.Lines().size() != graph.arrows.size())
        return -1;
    const auto holders = [&](size_t box) {
        std::vector<bool> in(graph.frames.size(), false);
        for (long f = graph.FrameOf(box); f >= 0; f = graph.frames[size_t(f)].parent)
            in[size_t(f)] = true;
        return in;
    };
    int crossings = 0;
    for (size_t i = 0; i < graph.arrows.size(); ++i) {
        const CCollaborationArrow& a = graph.arrows[i];
        if (a.IsLoop())
            continue;
        const std::vector<bool> from = holders(a.client), to = holders(a.server);
        const std::vector<CPoint>& points = picture.Lines()[i].points;
        for (size_t f = 0; f < graph.frames.size() && f < picture.Frames().size(); ++f) {
            if (from[f] || to[f])
                continue;
            for (size_t k = 0; k + 1 < points.size(); ++k)
                if (SegmentMeets(points[k], points[k + 1], picture.Frames()[f].rect)) {
                    ++crossings;
                    break;
                }
        }
    }
    return crossings;
}

// Several designs of one size (seeds 1 to 8), laid out in turn: the time
// is theirs together, "foreign" their sum.
void LayOutFramed(benchmark::State& state, int n, int areas, int fanOut, layered::Direction direction)
{
    std::vector<std::unique_ptr<CTavDoc>> docs;
    std::vector<CCollaborationGraph> graphs;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        docs.push_back(FramedDesign(n, areas, fanOut, seed));
        graphs.push_back(BuildWholeDesignCollaborationGraph(*docs.back()));
    }
    int foreign = 0;
    double width = 0, height = 0;
    for (auto _ : state) {
        foreign = 0;
        width = height = 0;
        for (size_t d = 0; d < docs.size(); ++d) {
            const CCollaborationLayoutInput input = CCollaborationPicture::MakeRequest(graphs[d], *docs[d], direction);
            const layered::Result result = layered::LayOut(input.request);
            if (!result.ok) {
                state.SkipWithError(result.error.c_str());
                return;
            }
            CCollaborationPicture picture;
            picture.SetLayout(graphs[d], input, result);
            foreign += ForeignCrossings(graphs[d], picture);
            width += picture.Extent().cx / 1440.0;
            height += picture.Extent().cy / 1440.0;
        }
    }
    state.counters["arrows"] = double(graphs[0].arrows.size());
    state.counters["frames"] = double(graphs[0].frames.size());
    state.counters["foreign"] = foreign;
    state.counters["inches"] = width * height / double(docs.size() * docs.size());  // mean width times mean height
}

void BM_CollaborationsFramed(benchmark::State& state)
{
    LayOutFramed(state, int(state.range(0)), int(state.range(1)), int(state.range(2)),
                 state.range(3) ? layered::Direction::right : layered::Direction::down);
}
BENCHMARK(BM_CollaborationsFramed)
    ->Args({20, 2, 2, 0})
    ->Args({40, 3, 2, 0})
    ->Args({40, 3, 2, 1})
    ->Args({60, 4, 2, 0})
    ->Args({100, 5, 2, 0})
    ->Args({100, 5, 3, 0})
    ->Args({100, 5, 3, 1})
    ->Args({200, 8, 3, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1);

void BM_Collaborations100x300(benchmark::State& state) { LayOutWhole(state, 100, 3); }
BENCHMARK(BM_Collaborations100x300)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_CollaborationsSized(benchmark::State& state) { LayOutWhole(state, int(state.range(0)), int(state.range(1))); }
BENCHMARK(BM_CollaborationsSized)->Args({int(kMaxCollaborationClasses), int(kMaxCollaborationArrows / kMaxCollaborationClasses)})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
