// Repainting one class card window whose card has 300 item lines (20
// contracts of 10 responsibilities, 80 responsibilities of no contract,
// each with two collaborations), at 100 % and at 400 %, in a window of
// 800 x 600 pixels and in one of 1600 x 1200.
// Target: under 2 ms a repaint.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "model/document.h"
#include "tests/common/model_builder.h"
#include "views/cards/front_card_view.h"

namespace {

std::unique_ptr<CTavDoc> MakeDesign(CClass** card)
{
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    CModelBuilder make(*doc);
    CClass* account = make.Class("Account");
    CClass* bank = make.Class("Bank");
    CClass* ledger = make.Class("Ledger");
    CContract* clear = make.Contract(bank, "Clear");
    int made = 0;
    auto responsibility = [&](CContract* k) {
        CResponsibility* r = make.Responsibility(account, "responsibility number " + std::to_string(made++), k);
        make.Collaboration(r, bank, clear);
        make.Collaboration(r, ledger);
    };
    for (int i = 0; i < 20; ++i) {
        CContract* k = make.Contract(account, "Contract " + std::to_string(i));
        for (int j = 0; j < 9; ++j)
            responsibility(k);
    }
    for (int i = 0; i < 100; ++i)
        responsibility(nullptr);
    *card = account;
    return doc;
}

void BM_RepaintClassCard(benchmark::State& state)
{
    CClass* account = nullptr;
    auto doc = MakeDesign(&account);
    CFrontCardView view(*doc, *account, nullptr);
    view.resize(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    view.show();
    QApplication::processEvents();
    view.SetZoom(static_cast<int>(state.range(0)));
    view.SelectLine(10);
    QApplication::processEvents();
    for (auto _ : state)
        view.viewport()->repaint();
    state.counters["item_lines"] = static_cast<double>(view.GetLineItems().size());
    state.counters["zoom"] = view.GetZoom();
}
// Zoom, then the window's width and height in pixels.
BENCHMARK(BM_RepaintClassCard)
    ->Args({100, 800, 600})
    ->Args({400, 800, 600})
    ->Args({100, 1600, 1200})
    ->Args({400, 1600, 1200})
    ->Unit(benchmark::kMillisecond);

}  // namespace
