/*
 * Fills a document with one of two synthetic designs for the benchmarks to measure. Names, parents
 * and links are computed from loop counters, so a design has the same content on every run.
 * Subsystems come first and classes next, kept in vectors so that later records can pick their
 * partners by index. BuildBrowserDesign adds to a document its caller has already started with
 * OnNewDocument; BuildLargeDesign makes that call itself.
 */
#include "bench/common/bench_designs.h"

#include "model/document.h"

std::string NumberedName(const char* prefix, int i)
{
    std::string digits = std::to_string(i);
    // Padding makes text order equal number order: 42 gets three zeros. Six or more digits get
    // none, which keeps the unsigned subtraction from wrapping.
    return prefix + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

std::vector<CClass*> BuildBrowserDesign(CTavDoc& doc)
{
    std::vector<CSubsystem*> subsystems;
    for (int i = 0; i < 10; ++i) {
        auto* top = new CSubsystem(doc.GetTopLevel(), NumberedName("Area", i), "");
        doc.AddSubsystem(top);
        subsystems.push_back(top);
        for (int j = 0; j < 10; ++j) {
            auto* s = new CSubsystem(top, NumberedName("Part", i * 10 + j), "");
            doc.AddSubsystem(s);
            subsystems.push_back(s);
        }
    }
    std::vector<CClass*> classes;
    for (int i = 0; i < 2200; ++i) {
        auto* c = new CClass;
        // 7919 and 2200 share no factor, so the names are distinct but out of order: i = 1 gives
        // Class01319.
        c->SetName(NumberedName("Class", (i * 7919) % 2200));
        c->SetDocument(&doc);
        doc.AddClass(c);
        CSubsystem* home = i < 100 ? doc.GetTopLevel() : subsystems[size_t(i) % subsystems.size()];
        home->AddClass(c);
        for (int k = 0; k < 13; ++k) {
            auto* r = new CResponsibility;
            r->SetName(NumberedName("do thing ", (i * 13 + k) % 9973));
            r->SetDocument(&doc);
            c->AddResponsibility(r);
            doc.AddResponsibility(r);
        }
        classes.push_back(c);
    }
    for (size_t i = 0; i < subsystems.size(); i += 2)
        subsystems[i]->SetExpanded(true);
    return classes;
}

// Each class brings 11 records: itself, a contract, two responsibilities, two collaborations, a
// protocol with three parameters, and an attribute. The defaults give 2900 x 11 + 100 + 100 =
// 32,100. With classes to place, subsystemCount must not be 0, as it is a divisor.
void BuildLargeDesign(CTavDoc& doc, int subsystemCount, int classCount, int graphCount)
{
    doc.OnNewDocument();
    std::vector<CSubsystem*> subsystems;
    for (int i = 0; i < subsystemCount; ++i) {
        CSubsystem* parent = i < 10 ? doc.GetTopLevel() : subsystems[size_t(i % 10)];
        auto* s = new CSubsystem(parent, "Subsystem " + std::to_string(i), "A group of classes");
        doc.AddSubsystem(s);
        subsystems.push_back(s);
    }
    std::vector<CClass*> classes;
    std::vector<CContract*> contracts;
    for (int i = 0; i < classCount; ++i) {
        auto* c = new CClass;
        c->SetName("Class" + std::to_string((i * 7919) % classCount));
        c->SetDescription("What this class is for, in a sentence or two of ordinary length.");
        c->SetDocument(&doc);
        doc.AddClass(c);
        subsystems[size_t(i % subsystemCount)]->AddClass(c);
        // i / 3 is below i, so the superclass already exists and no cycle can form: classes 3, 4
        // and 5 inherit from class 1.
        if (i > 0)
            c->AddSuperclass(classes[size_t(i / 3)]);
        auto* k = new CContract(c, "Contract " + std::to_string(i), "");
        c->AddContract(k);
        doc.AddContract(k);
        classes.push_back(c);
        contracts.push_back(k);
    }
    // A second pass, because collaborations also point ahead: class 0 uses classes 1 and 14.
    for (int i = 0; i < classCount; ++i) {
        CClass* c = classes[size_t(i)];
        for (int j = 0; j < 2; ++j) {
            auto* r = new CResponsibility;
            r->SetName("Responsibility " + std::to_string(j) + " of class " + std::to_string(i));
            r->SetDocument(&doc);
            c->AddResponsibility(r);
            doc.AddResponsibility(r);
            if (j == 0)
                contracts[size_t(i)]->AddResponsibility(r);
            const size_t server = size_t((i + 1 + j * 13) % classCount);
            auto* collab = new CCollaboration(r, classes[server], j == 0 ? contracts[server] : nullptr);
            if (j == 0) {
                auto* p = new CProtocol(r, "operation" + std::to_string(i), "");
                p->AddParameter(new CParameter(true, nullptr, 2, 0));
                p->AddParameter(new CParameter(false, classes[server], 0, 1));
                p->SetReturnType(new CParameter(true, nullptr, 1, 0));
                p->AddCollaboration(collab);
            } else {
                new CAttribute(r, true, nullptr, 5, 0, "name" + std::to_string(i), "");
            }
        }
    }
    // Class i was put in subsystem i for these i, so each graph pairs a subsystem with one of its
    // own classes.
    for (int i = 0; i < graphCount && i < subsystemCount && i < classCount; ++i) {
        auto* g = new CHDiagram(subsystems[size_t(i)], classes[size_t(i)], "Graph " + std::to_string(i));
        doc.AddHierarchyGraph(g);
    }
}
