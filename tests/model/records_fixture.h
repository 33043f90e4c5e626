#pragma once
// A design built through the records' own operations, the way the dialogs
// build one, with a host and a view that record what the model asks of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document.h"

struct CFakeHost : CDesignHost {
    struct Msg {
        unsigned id;
        std::string arg1, arg2;
    };
    std::vector<Msg> messages;
    std::vector<std::string> shown;   // "class:X", "subsystem:X", "graph:X"
    std::vector<CDocObserver*> closed;

    void ShowClassCard(CClass& c) override { shown.push_back("class:" + c.GetName()); }
    void ShowSubsystemCard(CSubsystem& s) override { shown.push_back("subsystem:" + s.GetName()); }
    void OpenGraphWindow(CHDiagram& g) override { shown.push_back("graph:" + g.GetTitle()); }
    void CloseView(CDocObserver* view) override { closed.push_back(view); }
    void Message(unsigned id, const std::string& a1, const std::string& a2) override
    {
        messages.push_back({id, a1, a2});
    }
};

struct CCountingView : CDocObserver {
    std::vector<long> hints;
    void OnUpdate(CDocObserver*, long hint, void*) override { hints.push_back(hint); }
};

class DesignTest : public ::testing::Test {
public:
    CTavDoc doc;
    CFakeHost host;

    void SetUp() override
    {
        doc.OnNewDocument();
        doc.SetHost(&host);
    }

    CSubsystem* Top() const { return doc.GetTopLevel(); }

    CSubsystem* Subsystem(const std::string& name, CSubsystem* parent = nullptr)
    {
        auto* s = new CSubsystem(parent ? parent : Top(), name, "");
        doc.AddSubsystem(s);
        return s;
    }

    CClass* Class(const std::string& name, CSubsystem* s = nullptr)
    {
        auto* c = new CClass;
        c->SetName(name);
        c->SetDocument(&doc);
        doc.AddClass(c);
        (s ? s : Top())->AddClass(c);
        return c;
    }

    CContract* Contract(CClass* c, const std::string& name)
    {
        auto* k = new CContract(c, name, "");
        c->AddContract(k);
        doc.AddContract(k);
        return k;
    }

    CResponsibility* Responsibility(CClass* c, const std::string& name, CContract* k = nullptr)
    {
        auto* r = new CResponsibility;
        r->SetName(name);
        r->SetDocument(&doc);
        c->AddResponsibility(r);
        doc.AddResponsibility(r);
        if (k)
            k->AddResponsibility(r);
        return r;
    }

    CHDiagram* Graph(CClass* root, const std::string& title, CSubsystem* s = nullptr)
    {
        auto* g = new CHDiagram(s ? s : Top(), root, title);
        doc.AddHierarchyGraph(g);
        return g;
    }

    static std::vector<std::string> Names(const CRecordList<CClass>& list)
    {
        std::vector<std::string> out;
        for (const CClass* c : list)
            out.push_back(c->GetName());
        return out;
    }
};
