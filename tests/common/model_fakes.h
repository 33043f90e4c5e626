#pragma once
// Stand-ins the model, view and writer tests share: a host that records
// what the model asks of the program, an observer that records the hints
// it is sent, and a builder that makes records through the records' and
// the document's own operations, the way the dialogs make them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/document.h"
#include "tests/common/model_builder.h"

struct CRecordingHost : CDesignHost {
    struct Msg {
        unsigned id;
        std::string arg1, arg2;
    };
    std::vector<Msg> messages;
    std::vector<std::string> shown;  // "class:X", "subsystem:X", "graph:X"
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

struct CHintRecorder : CDocObserver {
    std::vector<long> hints;  // in the order they came
    int updates = 0;
    void OnUpdate(CDocObserver*, long hint, void*) override
    {
        hints.push_back(hint);
        ++updates;
    }
};

// A new design with a recording host, and a builder bound to it.
class CDesignTestBase : public ::testing::Test {
public:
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
        return m_make.Subsystem(name, parent);
    }
    CClass* Class(const std::string& name, CSubsystem* s = nullptr) { return m_make.Class(name, s); }

protected:
    CModelBuilder m_make{doc};
};
