#pragma once
// Helpers of the design-file tests: a byte builder for hand-made files, a
// rich design made through the model's own operations, and the check that
// a refused file leaves the open design as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/model_fakes.h"
#include "model/document.h"

using Bytes = std::vector<uint8_t>;

// Little-endian bytes, written the way the archive writes them.
class CBytes {
public:
    CBytes& B(uint8_t v)
    {
        m_b.push_back(v);
        return *this;
    }
    CBytes& W(uint16_t v) { return B(uint8_t(v)).B(uint8_t(v >> 8)); }
    CBytes& L(int32_t v)
    {
        uint32_t u = uint32_t(v);
        return W(uint16_t(u)).W(uint16_t(u >> 16));
    }
    CBytes& Raw(const std::string& s)
    {
        m_b.insert(m_b.end(), s.begin(), s.end());
        return *this;
    }
    CBytes& Raw(const Bytes& b)
    {
        m_b.insert(m_b.end(), b.begin(), b.end());
        return *this;
    }
    // A TEXT of up to 254 bytes.
    CBytes& T(const std::string& s) { return B(uint8_t(s.size())).Raw(s); }
    // Tag 0xFFFF and a class description.
    CBytes& NewClass(const std::string& name, uint16_t schema = 0)
    {
        return W(0xFFFF).W(schema).W(uint16_t(name.size())).Raw(name);
    }
    // A top-level subsystem with empty lists, arriving as the first record
    // (class 1, object 2).
    CBytes& EmptyTopLevel() { return NewClass("CSubsystem").W(0).W(0).W(0).T("<TopLevel>").T("").W(0).W(0); }
    // The font as a new design has it.
    CBytes& DefaultFont()
    {
        L(-16).L(0).L(0).L(0).L(400);
        B(0).B(0).B(0).B(0).B(3).B(2).B(1).B(0x22);
        return T("Arial");
    }
    // Items 8 to 21 for a file of `version`, with the defaults of a new
    // design (print sides written as the version stores it).
    CBytes& Settings(unsigned version, uint16_t printSides = 2)
    {
        W(1).W(printSides).W(0).W(100);
        if (version >= 3)
            W(16);
        if (version >= 6)
            W(0).W(55).W(0);
        DefaultFont();
        T("").T("").T("").T("");
        if (version >= 5) {
            W(100);
            DefaultFont();
        }
        return *this;
    }
    const Bytes& Get() const { return m_b; }
    size_t Size() const { return m_b.size(); }

private:
    Bytes m_b;
};

// The new design of a file of `version`: the empty top level and lists.
inline Bytes NewDesignFile(unsigned version)
{
    return CBytes().W(uint16_t(version)).EmptyTopLevel().W(1).W(2).W(0).W(0).W(0).W(0).Settings(version).Get();
}

// Records made the way the dialogs make them, every subsystem and contract
// with a description of its own.
struct CDesignBuilder {
    CTavDoc& doc;

    CSubsystem* Top() const { return doc.GetTopLevel(); }
    CSubsystem* Subsystem(const std::string& name, CSubsystem* parent = nullptr)
    {
        return Make().Subsystem(name, parent, "about " + name);
    }
    CClass* Class(const std::string& name, CSubsystem* s = nullptr) { return Make().Class(name, s); }
    CContract* Contract(CClass* c, const std::string& name) { return Make().Contract(c, name, "contract " + name); }
    CResponsibility* Responsibility(CClass* c, const std::string& name, CContract* k = nullptr)
    {
        return Make().Responsibility(c, name, k);
    }
    CCollaboration* Collaboration(CResponsibility* r, CClass* server, CContract* k = nullptr)
    {
        return Make().Collaboration(r, server, k);
    }
    CHDiagram* Graph(CClass* root, const std::string& title, CSubsystem* s = nullptr)
    {
        return Make().Graph(root, title, s);
    }

private:
    CModelBuilder Make() const { return CModelBuilder(doc); }
};

// A design that uses every record kind, every link and every setting, with
// texts of every length prefix.
inline void BuildRichDesign(CTavDoc& doc)
{
    doc.OnNewDocument();
    CDesignBuilder b{doc};
    CSubsystem* banking = b.Subsystem("Banking");
    CSubsystem* accounts = b.Subsystem("Accounts", banking);
    CSubsystem* ui = b.Subsystem("UI");
    CClass* account = b.Class("Account", accounts);
    account->SetAbstract(true);
    account->SetDescription(std::string(300, 'd'));  // WORD length prefix
    CClass* savings = b.Class("Savings", accounts);
    CClass* checking = b.Class("Checking", accounts);
    CClass* bank = b.Class("Bank", banking);
    CClass* teller = b.Class("Teller", ui);
    CClass* zeta = b.Class("Zeta");
    CClass* alpha = b.Class("alpha");
    alpha->SetDescription(std::string(70000, 'x'));  // LONG length prefix
    savings->AddSuperclass(account);
    checking->AddSuperclass(account);
    zeta->AddSuperclass(savings);
    zeta->AddSuperclass(bank);

    CContract* open = b.Contract(account, "open");
    CContract* close = b.Contract(account, "close");
    CContract* serve = b.Contract(bank, "serve");
    b.Responsibility(account, "Know balance", open);
    b.Responsibility(account, "Close down", close);
    b.Responsibility(account, "Keep history");
    CResponsibility* accrue = b.Responsibility(savings, "Accrue interest");
    b.Responsibility(bank, "Serve customers", serve);
    CResponsibility* handle = b.Responsibility(teller, "Handle customer \x80\xE9");
    handle->SetDescription("line one\r\nline two");

    CCollaboration* c1 = b.Collaboration(handle, account, open);
    b.Collaboration(handle, bank);
    CCollaboration* c3 = b.Collaboration(handle, savings, open);  // inherited contract
    b.Collaboration(accrue, bank, serve);

    auto* p = new CProtocol(handle, "handle", "serves one customer");
    p->AddParameter(new CParameter(true, nullptr, 2, 0));
    p->AddParameter(new CParameter(false, account, 0, 1));
    p->SetReturnType(new CParameter(true, nullptr, 1, 0));
    p->AddCollaboration(c1);
    p->AddCollaboration(c3);
    new CProtocol(accrue, "accrue", "");
    new CAttribute(handle, true, nullptr, 2, 1, "count", "how many");
    new CAttribute(handle, false, checking, 0, 3, "accounts", "");

    b.Graph(account, "Accounts tree", accounts);
    b.Graph(bank, "Banks", banking);
    banking->SetExpanded(true);
    accounts->SetExpanded(true);

    CFontDesc cardFont;
    cardFont.SetFaceName("Times New Roman");
    cardFont.weight = 700;
    cardFont.italic = 1;
    doc.SetCardFont(cardFont, 120);
    CFontDesc graphFont;
    graphFont.height = -20;
    graphFont.SetFaceName("Courier New");
    doc.SetGraphFont(graphFont, 140);
    CTavDoc::PrintOptions o = doc.GetPrintOptions();
    o.printSides = 1;
    o.printOrder = 1;
    o.dottedLines = 1;
    o.dividerPosition = 40;
    o.printAttributes = 1;
    o.cardSize = CARD_5X7;
    o.lineHeight = 12;
    doc.SetPrintOptions(o);
}

// Every class's uses, counted from the design's links.
inline std::map<const CClass*, int32_t> CountUses(const CTavDoc& doc)
{
    std::map<const CClass*, int32_t> uses;
    auto use = [&](const CClass* c) {
        if (c)
            ++uses[c];
    };
    for (const CClass* c : doc.GetClasses())
        uses[c];
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        use(r->GetClass());
        for (const CCollaboration* c : r->GetCollaborations())
            use(c->GetServer());
        for (const CAttribute* a : r->GetAttributes())
            use(a->GetClass());
        for (const CProtocol* p : r->GetProtocols()) {
            if (p->GetReturnType())
                use(p->GetReturnType()->GetClass());
            for (const CParameter* t : p->GetParameters())
                use(t->GetClass());
        }
    }
    for (const CContract* k : doc.GetContracts())
        use(k->GetClass());
    for (const CHDiagram* g : doc.GetHierarchyGraphs())
        use(g->GetRootClass());
    return uses;
}

inline void ExpectUseCountsMatchLinks(const CTavDoc& doc)
{
    for (auto [c, n] : CountUses(doc))
        EXPECT_EQ(c->UseCount(), n) << c->GetName();
}

// A file the open design must refuse: the one format message, and the open
// design exactly as it was.
inline void ExpectRefused(CTavDoc& open, const Bytes& file, const std::string& what = "")
{
    Bytes before = open.SaveToBytes();
    CSubsystem* top = open.GetTopLevel();
    CFileError e = open.LoadFromBytes(file.data(), file.size());
    EXPECT_EQ(e.m_cause, CFileError::badFormat) << what;
    EXPECT_EQ(e.Message(), "Unexpected file format.") << what;
    EXPECT_EQ(open.GetTopLevel(), top) << what;
    EXPECT_EQ(open.SaveToBytes(), before) << what;
}

// Loads `file` into a new document, which must accept it.
inline void ExpectLoads(CTavDoc& doc, const Bytes& file, const std::string& what = "")
{
    CFileError e = doc.LoadFromBytes(file.data(), file.size());
    ASSERT_FALSE(e) << what << ": " << e.Message();
}
