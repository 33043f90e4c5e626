// `tav pdf` of 2,200 classes on 4 x 6 cards, both sides (2,200 pages of
// two cards each): loading the file and writing every page. Target: under
// 2 s.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "model/document.h"
#include "views/print/pdf_output.h"

namespace {

// Pads to five digits: 42 under "Class" gives Class00042. i must have no more than five, because
// the subtraction is unsigned and would wrap; the largest passed here is 2199.
std::string Name(const char* prefix, int i)
{
    std::string digits = std::to_string(i);
    return prefix + std::string(5 - digits.size(), '0') + digits;
}

// 2,200 classes in 20 subsystems (printed too), each with a description,
// a contract, three responsibilities with collaborations and an attribute.
void SaveDesign(const std::string& path)
{
    CTavDoc doc;
    doc.OnNewDocument();
    std::vector<CSubsystem*> subsystems;
    for (int i = 0; i < 20; ++i) {
        auto* s = new CSubsystem(doc.GetTopLevel(), Name("Subsystem", i), "A part of the design");
        doc.AddSubsystem(s);
        subsystems.push_back(s);
    }
    std::vector<CClass*> classes;
    for (int i = 0; i < 2200; ++i) {
        auto* c = new CClass;
        c->SetName(Name("Class", i));
        c->SetDescription("What the class is for,\r\nin a few words on two lines.");
        c->SetDocument(&doc);
        doc.AddClass(c);
        subsystems[size_t(i % 20)]->AddClass(c);
        // A tree with four subclasses to a class: 1 to 4 inherit from class 0, 5 to 8 from class
        // 1. The index is below i, so the superclass is already in the vector.
        if (i > 0)
            c->AddSuperclass(classes[size_t((i - 1) / 4)]);
        classes.push_back(c);
    }
    // A second pass, since collaborations may point to classes with higher numbers. Class 0 uses
    // 1, 2 and 3; for class 314 the sums are 2199, 2200 and 2201, which wrap to 2199, 0 and 1.
    for (int i = 0; i < 2200; ++i) {
        CClass* c = classes[size_t(i)];
        auto* k = new CContract(c, "Offers of " + c->GetName(), "");
        c->AddContract(k);
        doc.AddContract(k);
        for (int j = 0; j < 3; ++j) {
            auto* r = new CResponsibility;
            r->SetName("Responsibility " + std::to_string(j) + " of " + c->GetName());
            r->SetDocument(&doc);
            c->AddResponsibility(r);
            doc.AddResponsibility(r);
            if (j == 0)
                k->AddResponsibility(r);
            new CCollaboration(r, classes[size_t((i * 7 + j + 1) % 2200)], nullptr);
            if (j == 1)
                new CAttribute(r, true, nullptr, 2, 0, "count", "");
        }
    }
    doc.OnSaveDocument(path);
}

void BM_PdfOfCards(benchmark::State& state)
{
    // Removed with both files when the function is left, also by the early returns below.
    QTemporaryDir dir;
    const std::string design = dir.filePath(QStringLiteral("large.tav")).toStdString();
    const std::string pdf = dir.filePath(QStringLiteral("large.pdf")).toStdString();
    SaveDesign(design);
    int pages = 0;
    for (auto _ : state) {
        // Declared inside the loop so that every iteration loads the file anew; destroying the
        // document is timed as well.
        CTavDoc doc;
        if (doc.OnOpenDocument(design)) {
            state.SkipWithError("design not loaded");
            return;
        }
        CPdfResult result = WritePrintPdf(doc, pdf, {});
        if (result.error) {
            state.SkipWithError("pdf not written");
            return;
        }
        pages = result.pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PdfOfCards)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when it is
    // constructed. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
