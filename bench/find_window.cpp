// A keystroke in the Find window on the browser's design (2,200 classes,
// about 31,000 records), as the user sees it: the search, the list's model
// reset and the repaint of the rows shown. Target: under 16 ms. The index
// alone is measured in bench_model_analysis.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "app/analysis_windows.h"
#include "app/doc_target.h"
#include "app/tav_app.h"
#include "bench/common/bench_designs.h"
#include "model/document.h"

namespace {

void BM_FindWindowKeystroke(benchmark::State& state)
{
    QTemporaryDir dir;
    CTavApp app(dir.filePath(QStringLiteral("profile.ini")));
    if (!app.InitInstance({})) {
        state.SkipWithError("no main window");
        return;
    }
    CTavDocTarget* doc = app.ActiveDocument();
    BuildBrowserDesign(doc->GetDoc());
    doc->GetDoc().UpdateAllViews(nullptr, HINT_UPDATE_ALL);
    CFindWindow& find = doc->Analysis().Find();
    find.Present();
    QCoreApplication::processEvents();
    // "do thing 12", one key more each time, then from the start again.
    const QString typed = QStringLiteral("do thing 12");
    int length = 1;
    for (auto _ : state) {
        find.Edit()->setText(typed.left(length));
        find.Table()->viewport()->repaint();
        length = length % int(typed.size()) + 1;
    }
    state.counters["results_at_end"] = double(find.RowCount());
    doc->GetDoc().SetModifiedFlag(false);
}
BENCHMARK(BM_FindWindowKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
