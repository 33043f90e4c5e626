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
#include "views/cards/front_card_view.h"

namespace {

std::unique_ptr<CTavDoc> MakeDesign(CClass** card)
{
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    auto makeClass = [&](const std::string& name) {
        auto* c = new CClass;
        c->SetName(name);
        c->SetDocument(doc.get());
        doc->AddClass(c);
        doc->GetTopLevel()->AddClass(c);
        return c;
    };
    CClass* account = makeClass("Account");
    CClass* bank = makeClass("Bank");
    CClass* ledger = makeClass("Ledger");
    auto* clear = new CContract(bank, "Clear", "");
    bank->AddContract(clear);
    doc->AddContract(clear);
    int made = 0;
    auto responsibility = [&](CContract* k) {
        auto* r = new CResponsibility;
        r->SetName("responsibility number " + std::to_string(made++));
        r->SetDocument(doc.get());
        account->AddResponsibility(r);
        doc->AddResponsibility(r);
        if (k)
            k->AddResponsibility(r);
        new CCollaboration(r, bank, clear);
        new CCollaboration(r, ledger, nullptr);
    };
    for (int i = 0; i < 20; ++i) {
        auto* k = new CContract(account, "Contract " + std::to_string(i), "");
        account->AddContract(k);
        doc->AddContract(k);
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
