#pragma once
// A design built through the records' own operations, with a host that
// records the windows the model asks for, and a command route that puts a
// pane first and a stand-in for the document's commands after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/command_router.h"

struct CRecordingHost : CDesignHost {
    std::vector<std::string> shown;  // "class:X", "subsystem:X", "graph:X"
    std::vector<CDocObserver*> closed;
    void ShowClassCard(CClass& c) override { shown.push_back("class:" + c.GetName()); }
    void ShowSubsystemCard(CSubsystem& s) override { shown.push_back("subsystem:" + s.GetName()); }
    void OpenGraphWindow(CHDiagram& g) override { shown.push_back("graph:" + g.GetTitle()); }
    void CloseView(CDocObserver* view) override { closed.push_back(view); }
    void Message(unsigned, const std::string&, const std::string&) override {}
};

struct CHintCounter : CDocObserver {
    int updates = 0;
    void OnUpdate(CDocObserver*, long, void*) override { ++updates; }
};

class DesignFixture : public ::testing::Test {
protected:
    CTavDoc doc;
    CRecordingHost host;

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

    CHDiagram* Graph(const std::string& title, CClass* root, CSubsystem* s = nullptr)
    {
        auto* g = new CHDiagram(s ? s : Top(), root, title);
        doc.AddHierarchyGraph(g);
        return g;
    }

    CResponsibility* Responsibility(const std::string& name, CClass* c = nullptr)
    {
        auto* r = new CResponsibility;
        r->SetName(name);
        r->SetDocument(&doc);
        if (c)
            c->AddResponsibility(r);
        doc.AddResponsibility(r);
        return r;
    }
};

// The route of a test: the pane's target, then the document's stand-in,
// which records the commands that were passed on to it.
class CTestRoute {
public:
    explicit CTestRoute(CCmdTarget* pane)
    {
        for (unsigned id : {32809u, 32772u})
            m_document.OnCommand(id, [this, id] { passedOn.push_back(id); });
        m_router.SetRoute([pane, this] { return std::vector<CCmdTarget*>{pane, &m_document}; });
        m_previous = CCommandRouter::Current();
        CCommandRouter::SetCurrent(&m_router);
    }
    ~CTestRoute() { CCommandRouter::SetCurrent(m_previous); }

    bool Send(unsigned id) { return m_router.SendCommand(id); }
    bool Enabled(unsigned id) const { return m_router.QueryState(id).IsEnabled(); }

    std::vector<unsigned> passedOn;

private:
    CCmdTarget m_document;
    CCommandRouter m_router;
    CCommandRouter* m_previous = nullptr;
};
