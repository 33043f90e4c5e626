#pragma once
// Makes records through the records' and the document's own operations, the
// way the dialogs make them. Shared by the tests and the benchmarks, so it
// needs nothing but the model.

#include <string>

#include "model/document.h"

class CModelBuilder {
public:
    explicit CModelBuilder(CTavDoc& doc) : m_doc(doc) {}

    CSubsystem* Top() const { return m_doc.GetTopLevel(); }

    CSubsystem* Subsystem(const std::string& name, CSubsystem* parent = nullptr, const std::string& description = "")
    {
        auto* s = new CSubsystem(parent ? parent : Top(), name, description);
        m_doc.AddSubsystem(s);
        return s;
    }

    CClass* Class(const std::string& name, CSubsystem* s = nullptr, const std::string& description = "",
                  bool abstract = false)
    {
        auto* c = new CClass;
        c->SetName(name);
        c->SetDescription(description);
        c->SetAbstract(abstract);
        c->SetDocument(&m_doc);
        m_doc.AddClass(c);
        (s ? s : Top())->AddClass(c);
        return c;
    }

    CContract* Contract(CClass* c, const std::string& name, const std::string& description = "")
    {
        auto* k = new CContract(c, name, description);
        c->AddContract(k);
        m_doc.AddContract(k);
        return k;
    }

    // With no class the responsibility is one of no class.
    CResponsibility* Responsibility(CClass* c, const std::string& name, CContract* k = nullptr,
                                    const std::string& description = "")
    {
        auto* r = new CResponsibility;
        r->SetName(name);
        r->SetDescription(description);
        r->SetDocument(&m_doc);
        if (c)
            c->AddResponsibility(r);
        m_doc.AddResponsibility(r);
        if (k)
            k->AddResponsibility(r);
        return r;
    }

    CCollaboration* Collaboration(CResponsibility* r, CClass* server, CContract* k = nullptr)
    {
        return new CCollaboration(r, server, k);
    }

    CHDiagram* Graph(CClass* root, const std::string& title, CSubsystem* s = nullptr)
    {
        auto* g = new CHDiagram(s ? s : Top(), root, title);
        m_doc.AddHierarchyGraph(g);
        return g;
    }

private:
    CTavDoc& m_doc;
};
