#pragma once
// Small designs for the writer tests, built only through the records' and
// the document's own operations, the way the dialogs build them.

#include <string>

#include "model/document.h"

struct CDesignBuilder {
    CTavDoc doc;

    CDesignBuilder() { doc.OnNewDocument(); }

    CSubsystem* Top() const { return doc.GetTopLevel(); }

    CSubsystem* Subsystem(const std::string& name, CSubsystem* parent = nullptr, const std::string& description = "")
    {
        auto* s = new CSubsystem(parent ? parent : Top(), name, description);
        doc.AddSubsystem(s);
        return s;
    }

    CClass* Class(const std::string& name, CSubsystem* s = nullptr, const std::string& description = "",
                  bool abstract = false)
    {
        auto* c = new CClass;
        c->SetName(name);
        c->SetDescription(description);
        c->SetAbstract(abstract);
        c->SetDocument(&doc);
        doc.AddClass(c);
        (s ? s : Top())->AddClass(c);
        return c;
    }

    CContract* Contract(CClass* c, const std::string& name, const std::string& description = "")
    {
        auto* k = new CContract(c, name, description);
        c->AddContract(k);
        doc.AddContract(k);
        return k;
    }

    CResponsibility* Responsibility(CClass* c, const std::string& name, CContract* k = nullptr,
                                    const std::string& description = "")
    {
        auto* r = new CResponsibility;
        r->SetName(name);
        r->SetDescription(description);
        r->SetDocument(&doc);
        c->AddResponsibility(r);
        doc.AddResponsibility(r);
        if (k)
            k->AddResponsibility(r);
        return r;
    }

    CCollaboration* Uses(CResponsibility* r, CClass* server, CContract* k = nullptr)
    {
        return new CCollaboration(r, server, k);
    }

    CProtocol* Protocol(CResponsibility* r, const std::string& name, const std::string& description = "")
    {
        return new CProtocol(r, name, description);
    }

    static CParameter* Builtin(int32_t type, int32_t collection = 0)
    {
        return new CParameter(true, nullptr, type, collection);
    }
    static CParameter* OfClass(CClass* c, int32_t collection = 0) { return new CParameter(false, c, 0, collection); }

    CAttribute* Attribute(CResponsibility* r, const std::string& name, int32_t builtinType, int32_t collection = 0)
    {
        return new CAttribute(r, true, nullptr, builtinType, collection, name, "");
    }
};

// Expected texts are written one line per source line: every "\n" of the
// literal stands for CR LF, and "<LF>" for a lone line feed.
inline std::string Crlf(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 4, "<LF>") == 0) {
            out += '\n';
            i += 3;
        } else if (s[i] == '\n') {
            out += "\r\n";
        } else {
            out += s[i];
        }
    }
    return out;
}
