// Writing the design document (and the class-name export) of a design near
// the design file's limit of about 32,000 records. Target: under 20 ms.
// And how soon the writer gives up on a lattice of diamonds whose document
// would be endless. Target: well under a second.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document.h"
#include "output/class_names.h"
#include "output/design_document.h"
#include "tests/common/model_builder.h"

namespace {

// Pads the number with zeros to six digits, so Name("Class", 42) gives "Class000042" and the names
// sort in the order they were made. The number may take up at most six characters: the subtraction
// is unsigned, so a seventh would wrap it to a huge count and the string constructor would throw.
std::string Name(const char* prefix, int i)
{
    std::string digits = std::to_string(i);
    return prefix + std::string(6 - digits.size(), '0') + digits;
}

// 60 subsystems three deep, 4,000 classes in a shallow inheritance forest,
// a contract each, two responsibilities each, collaborations across
// subsystems, protocols with parameters and return types, attributes:
// about 32,000 records.
std::unique_ptr<CTavDoc> MakeLargeDesign()
{
    auto doc = std::make_unique<CTavDoc>();
    doc->OnNewDocument();
    std::vector<CSubsystem*> subsystems;
    for (int i = 0; i < 60; ++i) {
        // Subsystems 0 to 5 go under the top level, 6 to 41 under those six, and 42 to 59 under
        // subsystems 6 to 8, which makes three levels. The parent's index is always below i, so
        // the parent already exists.
        CSubsystem* parent = i < 6 ? doc->GetTopLevel() : subsystems[static_cast<size_t>(i / 6 - 1)];
        auto* s = new CSubsystem(parent, Name("Subsystem", i), "A subsystem\r\nof the large design");
        doc->AddSubsystem(s);
        subsystems.push_back(s);
    }
    // The loops below make about eight objects per class: with the subsystems, some 32,500 in all.
    // Raising this count soon takes the design past what a file can hold.
    const int classCount = 4000;
    std::vector<CClass*> classes;
    std::vector<CContract*> contracts;
    for (int i = 0; i < classCount; ++i) {
        auto* c = new CClass;
        c->SetName(Name("Class", i));
        c->SetDescription("Class description,\r\nsecond line {with braces}");
        c->SetAbstract(i % 5 == 0);
        c->SetDocument(doc.get());
        doc->AddClass(c);
        subsystems[static_cast<size_t>(i % 60)]->AddClass(c);
        // Classes 1 to 4 get class 0 as superclass, 5 to 8 get class 1, and so on, so the last
        // class sits six levels below the root.
        if (i > 0)
            c->AddSuperclass(classes[static_cast<size_t>((i - 1) / 4)]);
        auto* k = new CContract(c, "Contract of " + c->GetName(), "What it offers");
        c->AddContract(k);
        doc->AddContract(k);
        classes.push_back(c);
        contracts.push_back(k);
    }
    // A second pass, because a collaboration can point to a class and contract further on in the
    // list; all of them must exist first.
    for (int i = 0; i < classCount; ++i) {
        CClass* c = classes[static_cast<size_t>(i)];
        for (int j = 0; j < 2; ++j) {
            auto* r = new CResponsibility;
            r->SetName("Responsibility " + std::to_string(j) + " of " + c->GetName());
            r->SetDescription(j ? "" : "Does things");
            r->SetDocument(doc.get());
            c->AddResponsibility(r);
            doc->AddResponsibility(r);
            // Only the first responsibility joins the class's contract, so the document has
            // responsibilities both inside and outside contracts.
            if (j == 0)
                contracts[static_cast<size_t>(i)]->AddResponsibility(r);
            // Spreads the servers over the whole design by wrapping around: class 1000 uses class
            // 3001 with its first responsibility and class 3014 with its second.
            const size_t server = static_cast<size_t>((i * 7 + j * 13 + 1) % classCount);
            auto* co = new CCollaboration(r, classes[server], j == 0 ? contracts[server] : nullptr);
            if (i % 4 == 0) {
                auto* p = new CProtocol(r, "operation" + std::to_string(j), "Protocol description");
                p->AddParameter(new CParameter(true, nullptr, 2, 0));
                p->AddParameter(new CParameter(false, classes[server], 0, 1));
                p->SetReturnType(new CParameter(true, nullptr, 1, 0));
                p->AddCollaboration(co);
            }
            if (i % 16 == 0)
                new CAttribute(r, true, nullptr, 5, 0, "name", "");
        }
    }
    return doc;
}

// The design is built once, outside the timed loop, while the output string starts empty in each
// pass, so its growth is part of the time.
void BM_DesignDocument(benchmark::State& state)
{
    auto doc = MakeLargeDesign();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        WriteDesignDocument(*doc, out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["records"] = static_cast<double>(doc->FileRecordCount());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DesignDocument)->Unit(benchmark::kMillisecond);

void BM_ClassNameExport(benchmark::State& state)
{
    auto doc = MakeLargeDesign();
    for (auto _ : state) {
        std::string out = ClassNamesText(*doc);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ClassNameExport)->Unit(benchmark::kMillisecond);

// 40 diamonds in a row: 2^40 inheritance paths to the root's contract, so
// the writer must stop at its size limit (1 MB here).
void BM_DesignDocumentSizeLimit(benchmark::State& state)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder b(doc);
    CClass* top = b.Class("D0");
    b.Contract(top, "Root");
    // Each round doubles the paths to D0: two from D1, four from D2. The lattice itself stays
    // small, at 121 classes.
    for (int i = 1; i <= 40; ++i) {
        CClass* l = b.Class("L" + std::to_string(i));
        CClass* r = b.Class("R" + std::to_string(i));
        CClass* next = b.Class("D" + std::to_string(i));
        l->AddSuperclass(top);
        r->AddSuperclass(top);
        next->AddSuperclass(l);
        next->AddSuperclass(r);
        top = next;
    }
    for (auto _ : state) {
        // Declared outside the try block so that the partial text still exists after the
        // exception.
        std::string out;
        bool stopped = false;
        try {
            WriteDesignDocument(doc, out, size_t{1} << 20);
        } catch (const CDesignDocumentTooLarge&) {
            stopped = true;
        }
        if (!stopped)
            state.SkipWithError("the writer did not stop at its size limit");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DesignDocumentSizeLimit)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it stands outside the unnamed namespace and may appear only once in the
// executable.
BENCHMARK_MAIN();
