#include "layout/layered_layout.h"

#include <dlfcn.h>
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

// The layout library is loaded when the first graph is laid out, not when
// the program starts: most sessions never draw a collaboration graph, and
// linking it would make every start load and relocate its five libraries.
struct Graphviz {
    decltype(&::gvContext) gvContext = nullptr;
    decltype(&::gvLayout) gvLayout = nullptr;
    decltype(&::gvFreeLayout) gvFreeLayout = nullptr;
    decltype(&::agopen) agopen = nullptr;
    decltype(&::agclose) agclose = nullptr;
    decltype(&::agsubg) agsubg = nullptr;
    decltype(&::agnode) agnode = nullptr;
    decltype(&::agsubnode) agsubnode = nullptr;
    decltype(&::agedge) agedge = nullptr;
    decltype(&::agsafeset) agsafeset = nullptr;
    decltype(&::agstrdup_html) agstrdup_html = nullptr;
    decltype(&::agstrfree) agstrfree = nullptr;
    const Agdesc_t* directed = nullptr;
    GVC_t* context = nullptr;
    std::string error;
};

template <typename F>
bool Resolve(void* lib, const char* name, F& fn)
{
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

Graphviz LoadGraphviz()
{
    Graphviz gv;
    // The library keeps its context for the program's life, so it is never
    // unloaded; its own plugin list (written when it was installed) names
    // the dot layout, which it loads when first asked for.
    void* lib = dlopen(TAV_GVC_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        gv.error = std::string("The layout library (" TAV_GVC_SONAME ") could not be loaded") + (why ? ": " : ".") +
                   (why ? std::string(why) + "." : std::string());
        return gv;
    }
    const bool all = Resolve(lib, "gvContext", gv.gvContext) && Resolve(lib, "gvLayout", gv.gvLayout) &&
                     Resolve(lib, "gvFreeLayout", gv.gvFreeLayout) && Resolve(lib, "agopen", gv.agopen) &&
                     Resolve(lib, "agclose", gv.agclose) && Resolve(lib, "agsubg", gv.agsubg) &&
                     Resolve(lib, "agnode", gv.agnode) && Resolve(lib, "agsubnode", gv.agsubnode) &&
                     Resolve(lib, "agedge", gv.agedge) && Resolve(lib, "agsafeset", gv.agsafeset) &&
                     Resolve(lib, "agstrdup_html", gv.agstrdup_html) && Resolve(lib, "agstrfree", gv.agstrfree) &&
                     Resolve(lib, "Agdirected", gv.directed);
    if (!all) {
        gv.error = "The layout library (" TAV_GVC_SONAME ") lacks a function the layout needs.";
        return gv;
    }
    gv.context = gv.gvContext();
    if (!gv.context)
        gv.error = "The layout library could not be started.";
    return gv;
}

// Loaded once, under the layout lock.
const Graphviz& Library()
{
    static const Graphviz gv = LoadGraphviz();
    return gv;
}

void Set(const Graphviz& gv, void* object, const char* name, const std::string& value)
{
    gv.agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()), const_cast<char*>(""));
}

// An HTML-like value (a label of a given size, not a text).
void SetHtml(const Graphviz& gv, Agraph_t* root, void* object, const char* name, const std::string& value)
{
    std::string copy = value;
    char* html = gv.agstrdup_html(root, copy.data());
    gv.agsafeset(object, const_cast<char*>(name), html, const_cast<char*>(""));
    gv.agstrfree(root, html);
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
    const Graphviz& gv = Library();
    if (!gv.context) {
        result.error = gv.error;
        return result;
    }
    GVC_t* gvc = gv.context;
    Agraph_t* g = gv.agopen(const_cast<char*>("g"), *gv.directed, nullptr);
    if (!g) {
        result.error = "Not enough memory to lay the graph out.";
        return result;
    }
    Set(gv, g, "rankdir", request.direction == Direction::right ? "LR" : "TB");
    Set(gv, g, "nodesep", Number(std::max(0.02, request.boxGap / unitsPerInch)));
    Set(gv, g, "ranksep", Number(std::max(0.02, request.layerGap / unitsPerInch)));
    // Measured (bench/collaboration_layout.cpp): with fewer crossing-
    // reduction and ranking rounds than the library's own, 100 classes and
    // 300 arrows take about a tenth of a second routed around the boxes;
    // past some 400 arrows routing dominates and arrows are drawn straight,
    // which halves the time again.
    Set(gv, g, "splines", request.arrows.size() > kRoutedArrows ? "line" : "polyline");
    // With frames, the library's own crossing-reduction rounds: arrows
    // then cross about a tenth fewer frames that hold neither of their ends
    // (BM_CollaborationsFramed), for a tenth more time; without frames those
    // rounds would take seven tenths more and are left out.
    Set(gv, g, "mclimit", request.frames.empty() ? "0.1" : "1");
    Set(gv, g, "nslimit", "3");
    Set(gv, g, "nslimit1", "3");
    Set(gv, g, "searchsize", "10");
    Set(gv, g, "remincross", "false");
    Set(gv, g, "outputorder", "edgesfirst");

    std::vector<Agraph_t*> clusters(request.frames.size(), nullptr);
    for (size_t i = 0; i < request.frames.size(); ++i) {
        const Frame& f = request.frames[i];
        Agraph_t* parent = (f.parent >= 0 && size_t(f.parent) < i) ? clusters[size_t(f.parent)] : g;
        std::string name = "cluster_" + std::to_string(i);
        clusters[i] = gv.agsubg(parent, const_cast<char*>(name.c_str()), 1);
        // The room for the frame's name is a label of just its size (an
        // empty table), which the library keeps at the frame's top and makes
        // the frame wide enough for, while the margin stays the same small
        // one all round: measured, the pictures of designs in subsystems are
        // a fifth smaller, and fewer arrows cross other frames' margins.
        const std::string room =
            "<TABLE BORDER=\"0\" CELLPADDING=\"0\" CELLSPACING=\"0\" FIXEDSIZE=\"TRUE\" WIDTH=\"" +
            std::to_string(std::max(1L, std::lround(f.labelWidth * toPoints))) + "\" HEIGHT=\"" +
            std::to_string(std::max(1L, std::lround(f.labelHeight * toPoints))) + "\"><TR><TD></TD></TR></TABLE>";
        SetHtml(gv, g, clusters[i], "label", room);
        // The name is drawn at the frame's top left; the room is kept there.
        Set(gv, clusters[i], "labeljust", "l");
        Set(gv, clusters[i], "margin", Number(request.frameMargin * toPoints));
    }

    std::vector<Agnode_t*> nodes(request.boxes.size(), nullptr);
    for (size_t i = 0; i < request.boxes.size(); ++i) {
        const Box& b = request.boxes[i];
        std::string name = "n" + std::to_string(i);
        nodes[i] = gv.agnode(g, const_cast<char*>(name.c_str()), 1);
        Set(gv, nodes[i], "shape", "box");
        Set(gv, nodes[i], "fixedsize", "true");
        Set(gv, nodes[i], "label", "");
        Set(gv, nodes[i], "width", Number(std::max(0.01, b.width / unitsPerInch)));
        Set(gv, nodes[i], "height", Number(std::max(0.01, b.height / unitsPerInch)));
        if (b.frame >= 0 && size_t(b.frame) < clusters.size())
            gv.agsubnode(clusters[size_t(b.frame)], nodes[i], 1);
    }

    std::vector<Agedge_t*> edges(request.arrows.size(), nullptr);
    for (size_t i = 0; i < request.arrows.size(); ++i) {
        const Arrow& a = request.arrows[i];
        if (a.tail >= nodes.size() || a.head >= nodes.size() || a.tail == a.head)
            continue;
        std::string name = "e" + std::to_string(i);
        edges[i] = gv.agedge(g, nodes[a.tail], nodes[a.head], const_cast<char*>(name.c_str()), 1);
        if (a.toFront)
            Set(gv, edges[i], "headport", request.direction == Direction::right ? "w" : "n");
    }

    if (gv.gvLayout(gvc, g, "dot") != 0) {
        gv.agclose(g);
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
    gv.gvFreeLayout(gvc, g);
    gv.agclose(g);
    result.ok = true;
    return result;
}

}  // namespace layered
