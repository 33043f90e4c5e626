#include "layout/layered_layout.h"

#include <graphviz/gvc.h>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace layered {

namespace {

constexpr size_t kRoutedArrows = 400;

// The layout library keeps global state: one context, one call at a time.
std::mutex& LayoutMutex()
{
    static std::mutex m;
    return m;
}

// The library's own plugin list (written when it was installed) names the
// dot layout; plugins are loaded when first asked for, so a layout loads
// that one alone.
GVC_t* Context()
{
    static GVC_t* gvc = gvContext();
    return gvc;
}

void Set(void* object, const char* name, const std::string& value)
{
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()), const_cast<char*>(""));
}

// An HTML-like value (a label of a given size, not a text).
void SetHtml(Agraph_t* root, void* object, const char* name, const std::string& value)
{
    std::string copy = value;
    char* html = agstrdup_html(root, copy.data());
    agsafeset(object, const_cast<char*>(name), html, const_cast<char*>(""));
    agstrfree(root, html);
}

std::string Number(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// A cubic Bézier from p[0] to p[3], as a few straight pieces (the end
// point excluded, so pieces join without doubled points).
void Flatten(const pointf* p, std::vector<Point>& out, double scale, const boxf& bb)
{
    constexpr int kSteps = 8;
    for (int s = 0; s < kSteps; ++s) {
        const double t = double(s) / kSteps, u = 1 - t;
        const double x = u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x;
        const double y = u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y;
        out.push_back({(x - bb.LL.x) * scale, (bb.UR.y - y) * scale});
    }
}

}  // namespace

Result LayOut(const Request& request)
{
    Result result;
    const double unitsPerInch = request.unitsPerInch > 0 ? request.unitsPerInch : 1440;
    const double toPoints = 72.0 / unitsPerInch;
    const double scale = unitsPerInch / 72.0;

    std::lock_guard<std::mutex> lock(LayoutMutex());
    GVC_t* gvc = Context();
    if (!gvc) {
        result.error = "The layout library could not be started.";
        return result;
    }
    Agraph_t* g = agopen(const_cast<char*>("g"), Agdirected, nullptr);
    if (!g) {
        result.error = "Not enough memory to lay the graph out.";
        return result;
    }
    Set(g, "rankdir", request.direction == Direction::right ? "LR" : "TB");
    Set(g, "nodesep", Number(std::max(0.02, request.boxGap / unitsPerInch)));
    Set(g, "ranksep", Number(std::max(0.02, request.layerGap / unitsPerInch)));
    // Measured (bench/collaboration_layout.cpp): with fewer crossing-
    // reduction and ranking rounds than the library's own, 100 classes and
    // 300 arrows take about a tenth of a second routed around the boxes;
    // past some 400 arrows routing dominates and arrows are drawn straight,
    // which halves the time again.
    Set(g, "splines", request.arrows.size() > kRoutedArrows ? "line" : "polyline");
    // With frames, the library's own crossing-reduction rounds: arrows
    // then cross about a tenth fewer frames that hold neither of their ends
    // (BM_CollaborationsFramed), for a tenth more time; without frames those
    // rounds would take seven tenths more and are left out.
    Set(g, "mclimit", request.frames.empty() ? "0.1" : "1");
    Set(g, "nslimit", "3");
    Set(g, "nslimit1", "3");
    Set(g, "searchsize", "10");
    Set(g, "remincross", "false");
    Set(g, "outputorder", "edgesfirst");

    std::vector<Agraph_t*> clusters(request.frames.size(), nullptr);
    for (size_t i = 0; i < request.frames.size(); ++i) {
        const Frame& f = request.frames[i];
        Agraph_t* parent = (f.parent >= 0 && size_t(f.parent) < i) ? clusters[size_t(f.parent)] : g;
        std::string name = "cluster_" + std::to_string(i);
        clusters[i] = agsubg(parent, const_cast<char*>(name.c_str()), 1);
        // The room for the frame's name is a label of just its size (an
        // empty table), which the library keeps at the frame's top and makes
        // the frame wide enough for, while the margin stays the same small
        // one all round: measured, the pictures of designs in subsystems are
        // a fifth smaller, and fewer arrows cross other frames' margins.
        const std::string room =
            "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\" FIXEDSIZE=\"TRUE\" WIDTH=\"" +
            std::to_string(std::max(1L, std::lround(f.labelWidth * toPoints))) + "\" HEIGHT=\"" +
            std::to_string(std::max(1L, std::lround(f.labelHeight * toPoints))) + "\"><TR><TD></TD></TR></TABLE>";
        SetHtml(g, clusters[i], "label", room);
        Set(clusters[i], "margin", Number(request.frameMargin * toPoints));
    }

    std::vector<Agnode_t*> nodes(request.boxes.size(), nullptr);
    for (size_t i = 0; i < request.boxes.size(); ++i) {
        const Box& b = request.boxes[i];
        std::string name = "n" + std::to_string(i);
        nodes[i] = agnode(g, const_cast<char*>(name.c_str()), 1);
        Set(nodes[i], "shape", "box");
        Set(nodes[i], "fixedsize", "true");
        Set(nodes[i], "label", "");
        Set(nodes[i], "width", Number(std::max(0.01, b.width / unitsPerInch)));
        Set(nodes[i], "height", Number(std::max(0.01, b.height / unitsPerInch)));
        if (b.frame >= 0 && size_t(b.frame) < clusters.size())
            agsubnode(clusters[size_t(b.frame)], nodes[i], 1);
    }

    std::vector<Agedge_t*> edges(request.arrows.size(), nullptr);
    for (size_t i = 0; i < request.arrows.size(); ++i) {
        const Arrow& a = request.arrows[i];
        if (a.tail >= nodes.size() || a.head >= nodes.size() || a.tail == a.head)
            continue;
        std::string name = "e" + std::to_string(i);
        edges[i] = agedge(g, nodes[a.tail], nodes[a.head], const_cast<char*>(name.c_str()), 1);
        if (a.toFront)
            Set(edges[i], "headport", request.direction == Direction::right ? "w" : "n");
    }

    if (gvLayout(gvc, g, "dot") != 0) {
        agclose(g);
        result.error = "The graph could not be laid out.";
        return result;
    }

    const boxf bb = GD_bb(g);
    result.width = (bb.UR.x - bb.LL.x) * scale;
    result.height = (bb.UR.y - bb.LL.y) * scale;
    result.centres.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const pointf c = ND_coord(nodes[i]);
        result.centres[i] = {(c.x - bb.LL.x) * scale, (bb.UR.y - c.y) * scale};
    }
    result.arrows.resize(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        if (!edges[i] || !ED_spl(edges[i]))
            continue;
        std::vector<Point>& line = result.arrows[i];
        const splines* spl = ED_spl(edges[i]);
        for (int k = 0; k < spl->size; ++k) {
            const bezier& bz = spl->list[k];
            if (bz.sflag)
                line.push_back({(bz.sp.x - bb.LL.x) * scale, (bb.UR.y - bz.sp.y) * scale});
            for (int p = 0; p + 3 < bz.size; p += 3)
                Flatten(bz.list + p, line, scale, bb);
            if (bz.size > 0)
                line.push_back({(bz.list[bz.size - 1].x - bb.LL.x) * scale, (bb.UR.y - bz.list[bz.size - 1].y) * scale});
            if (bz.eflag)
                line.push_back({(bz.ep.x - bb.LL.x) * scale, (bb.UR.y - bz.ep.y) * scale});
        }
    }
    result.frames.resize(clusters.size());
    for (size_t i = 0; i < clusters.size(); ++i) {
        const boxf f = GD_bb(clusters[i]);
        result.frames[i] = {(f.LL.x - bb.LL.x) * scale, (bb.UR.y - f.UR.y) * scale, (f.UR.x - bb.LL.x) * scale,
                            (bb.UR.y - f.LL.y) * scale};
    }
    gvFreeLayout(gvc, g);
    agclose(g);
    result.ok = true;
    return result;
}

}  // namespace layered
