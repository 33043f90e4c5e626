// Start-up to a shown main window, and opening a design of about 31,000
// records (2,200 classes) to a filled browser, with the memory the process
// holds afterwards. Targets: start-up under 100 ms at under 45 MB; the
// open under 150 ms at under 80 MB. Run under xvfb for figures that
// include a real display connection (xvfb-run -a bench/bench_startup).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_designs.h"
#include "app/doc_target.h"
#include "app/main_frame.h"
#include "app/tav_app.h"
#include "model/document.h"

namespace {

QTemporaryDir& TempDir()
{
    static QTemporaryDir dir;
    return dir;
}

double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// 110 subsystems, 2,200 classes, 13 responsibilities a class: 30,910
// records, every other subsystem expanded.
QString LargeDesignPath()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    CTavDoc doc;
    doc.OnNewDocument();
    BuildBrowserDesign(doc);
    path = TempDir().filePath("large.tav");
    if (doc.OnSaveDocument(QFile::encodeName(path).toStdString()))
        path.clear();
    return path;
}

void StartOnce(benchmark::State& state, std::unique_ptr<CTavApp>& app, int run)
{
    app = std::make_unique<CTavApp>(TempDir().filePath(QStringLiteral("profile%1.ini").arg(run)));
    if (!app->InitInstance({}))
        state.SkipWithError("main window not made");
    QApplication::processEvents();
}

// The first start of the process: the font list and the platform's first
// windows are made here, as at a real start.
void BM_ColdStartUp(benchmark::State& state)
{
    std::unique_ptr<CTavApp> app;
    int run = 0;
    for (auto _ : state)
        StartOnce(state, app, run++);
    state.counters["rss_MB"] = ResidentMB();
    app.reset();
}
BENCHMARK(BM_ColdStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state)
{
    std::unique_ptr<CTavApp> app;
    int run = 0;
    for (auto _ : state) {
        StartOnce(state, app, run++);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_OpenLargeDesign(benchmark::State& state)
{
    const QString path = LargeDesignPath();
    if (path.isEmpty()) {
        state.SkipWithError("design not written");
        return;
    }
    CTavApp app(TempDir().filePath("profile-open.ini"));
    app.InitInstance({});
    QApplication::processEvents();
    size_t records = 0;
    double rss = 0;
    for (auto _ : state) {
        CTavDocTarget* doc = app.OpenDocumentFile(path);
        QApplication::processEvents();   // the browser painted
        state.PauseTiming();
        if (!doc) {
            state.SkipWithError("open failed");
            break;
        }
        records = doc->GetDoc().GetResponsibilities().GetCount() + doc->GetDoc().GetClasses().GetCount() +
                  doc->GetDoc().GetSubsystems().GetCount();
        rss = ResidentMB();
        app.CloseDocument(doc, false);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["records"] = double(records);
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_OpenLargeDesign)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
