#pragma once
// A design built through the records' own operations, the way the dialogs
// build one, with a host and a view that record what the model asks of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/model_fakes.h"
#include "model/document.h"

using CFakeHost = CRecordingHost;
using CCountingView = CHintRecorder;

class DesignTest : public CDesignTestBase {
public:
    CContract* Contract(CClass* c, const std::string& name) { return m_make.Contract(c, name); }
    CResponsibility* Responsibility(CClass* c, const std::string& name, CContract* k = nullptr)
    {
        return m_make.Responsibility(c, name, k);
    }
    CHDiagram* Graph(CClass* root, const std::string& title, CSubsystem* s = nullptr)
    {
        return m_make.Graph(root, title, s);
    }

    static std::vector<std::string> Names(const CRecordList<CClass>& list)
    {
        std::vector<std::string> out;
        for (const CClass* c : list)
            out.push_back(c->GetName());
        return out;
    }
};
