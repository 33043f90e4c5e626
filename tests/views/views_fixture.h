#pragma once
// A design built through the records' own operations, with a host that
// records the windows the model asks for, and a command route that puts a
// pane first and a stand-in for the document's commands after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/model_fakes.h"
#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/command_router.h"

using CHintCounter = CHintRecorder;

class DesignFixture : public CDesignTestBase {
protected:
    CHDiagram* Graph(const std::string& title, CClass* root, CSubsystem* s = nullptr)
    {
        return m_make.Graph(root, title, s);
    }
    CResponsibility* Responsibility(const std::string& name, CClass* c = nullptr)
    {
        return m_make.Responsibility(c, name);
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
