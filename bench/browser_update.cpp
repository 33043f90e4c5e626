// A full update of both browser panes on a design of about 31,000 records
// (2,200 classes): the tree rebuilt with its stored expansion, the
// responsibility list refilled and sorted, and one repaint of each pane.
// Target: under 16 ms (one frame).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "model/document.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_list_box.h"
#include "views/browser/system_view.h"

namespace {

std::string Name(const char* prefix, int i)
{
    std::string digits = std::to_string(i);
    return prefix + std::string(5 - digits.size(), '0') + digits;
}

// 110 subsystems (ten top ones with ten children each), every other one
// expanded; 2,200 classes spread over them; 13 responsibilities a class.
std::unique_ptr<CTavDoc> MakeDesign()
{
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    std::vector<CSubsystem*> subsystems;
    for (int i = 0; i < 10; ++i) {
        auto* top = new CSubsystem(doc->GetTopLevel(), Name("Area", i), "");
        doc->AddSubsystem(top);
        subsystems.push_back(top);
        for (int j = 0; j < 10; ++j) {
            auto* s = new CSubsystem(top, Name("Part", i * 10 + j), "");
            doc->AddSubsystem(s);
            subsystems.push_back(s);
        }
    }
    for (int i = 0; i < 2200; ++i) {
        auto* c = new CClass;
        c->SetName(Name("Class", (i * 7919) % 2200));
        c->SetDocument(doc.get());
        doc->AddClass(c);
        CSubsystem* home = i < 100 ? doc->GetTopLevel() : subsystems[static_cast<size_t>(i) % subsystems.size()];
        home->AddClass(c);
        for (int k = 0; k < 13; ++k) {
            auto* r = new CResponsibility;
            r->SetName(Name("do thing ", (i * 13 + k) % 9973));
            r->SetDocument(doc.get());
            c->AddResponsibility(r);
            doc->AddResponsibility(r);
        }
    }
    for (size_t i = 0; i < subsystems.size(); i += 2)
        subsystems[i]->SetExpanded(true);
    return doc;
}

void BM_BrowserFullUpdate(benchmark::State& state)
{
    auto doc = MakeDesign();
    QWidget frame;
    frame.resize(600, 800);
    auto* upper = new CResponsibilityView(*doc, &frame);
    auto* lower = new CSystemView(*doc, &frame);
    upper->setGeometry(0, 0, 600, 400);
    lower->setGeometry(0, 400, 600, 400);
    frame.show();
    QApplication::processEvents();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        doc->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
        if (paint) {
            upper->repaint();
            lower->repaint();
            QApplication::processEvents();
        }
    }
    state.counters["records"] = static_cast<double>(doc->GetResponsibilities().GetCount() +
                                                    doc->GetClasses().GetCount() + doc->GetSubsystems().GetCount());
    state.counters["tree_lines"] = lower->GetTree().GetCount();
}
BENCHMARK(BM_BrowserFullUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each pane's rebuild on its own, to see where the time goes.
void BM_PaneRebuild(benchmark::State& state)
{
    auto doc = MakeDesign();
    QWidget frame;
    frame.resize(600, 800);
    auto* upper = new CResponsibilityView(*doc, &frame);
    auto* lower = new CSystemView(*doc, &frame);
    upper->setGeometry(0, 0, 600, 400);
    lower->setGeometry(0, 400, 600, 400);
    frame.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (state.range(0) == 0)
            lower->Rebuild();
        else
            upper->Rebuild();
    }
    state.SetLabel(state.range(0) == 0 ? "tree" : "responsibilities");
}
BENCHMARK(BM_PaneRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
