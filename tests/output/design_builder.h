#pragma once
// Small designs for the writer tests, built only through the records' and
// the document's own operations, the way the dialogs build them.

#include <string>

#include "common/model_fakes.h"
#include "model/document.h"

struct CDesignDoc {
    CTavDoc doc;
};

// The document comes first among the bases, so it is there when the
// builder is bound to it.
struct CDesignBuilder : CDesignDoc, CModelBuilder {
    CDesignBuilder() : CModelBuilder(doc) { doc.OnNewDocument(); }

    CCollaboration* Uses(CResponsibility* r, CClass* server, CContract* k = nullptr)
    {
        return Collaboration(r, server, k);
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
