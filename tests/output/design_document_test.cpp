// The design document, byte for byte, on small designs built through the
// model's operations. Expected texts are written by hand from the document
// layout, one RTF line per source line (see Crlf).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "output/design_document.h"
#include "tests/output/design_builder.h"

namespace {

namespace fs = std::filesystem;

// Both Body and the whole-text comparisons depend on this prefix. The group opened by its first
// brace stays open here and is closed by the last line of a document, which is why an expected
// text ends in an extra "}\r\n". The numbers \s15 to \s29 are the ones the expected sections below
// refer to, so a renumbered style has to change in both places.
const std::string kHeader = Crlf(R"rtf({\rtf1\ansi
{\stylesheet
{\fs24\sbasedon222\snext0 Normal;}
{\s15\fs24\tqr\tx8640\sbasedon0\snext15 Class;}
{\s16\fs24\sbasedon0\snext16 Superclasses;}
{\s17\fs24\sbasedon0\snext17 Subclasses;}
{\s18\fs24\li432\sbasedon0\snext18 Responsibility;}
{\s19\fs24\li1296\sbasedon0\snext19 Uses;}
{\s20\fs24\li864\sbasedon0\snext20 Protocol;}
{\s21\fs24\li864\sbasedon0\snext21 Protocol Description;}
{\s22\fs24\li432\sbasedon0\snext22 Inherited Contract;}
{\s23\fs24\tx540\sbasedon0\snext23 Contract;}
{\s24\fs24\sbasedon0\snext24 Subsystem;}
{\s25\fs24\li432\sbasedon0\snext25 Subsystem Server;}
{\s26\fs24\sbasedon0\snext26 Description;}
{\s27\fs24\sbasedon0\snext27 Section Title;}
{\s28\fs24\sbasedon0\snext28 Classes;}
{\s29\fs24\li432\sbasedon0\snext29 Resp Description;}
}
)rtf");

// The document between the style sheet and the closing brace.
std::string Body(const CTavDoc& doc)
{
    // The 3 is the length of the closing brace with its CR LF. The checks are EXPECT because
    // gtest's ASSERT forms need a function returning void; a wrong header is therefore reported
    // and the caller's comparison still runs on the rest.
    std::string text = DesignDocumentText(doc);
    EXPECT_EQ(text.substr(0, kHeader.size()), kHeader);
    EXPECT_GE(text.size(), kHeader.size() + 3);
    EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
    return text.substr(kHeader.size(), text.size() - kHeader.size() - 3);
}

TEST(DesignDocument, TopLevelOnlyIsStyleSheetAndClosingBrace)
{
    // Nothing is added after the OnNewDocument in the builder's constructor, so no section, page
    // break or contract appendix may appear. The whole text is compared, which also pins that the
    // closing brace follows the style sheet directly.
    CDesignBuilder d;
    EXPECT_EQ(DesignDocumentText(d.doc), kHeader + "}\r\n");
}

// Two classes in the top level: the class section in full, both forms of
// the responsibility block, protocols with and without collaborations, and
// a protocol collaboration its responsibility no longer has.
struct AccountDesign : CDesignBuilder {
    // The member initialisers run in declaration order, after the base has set up doc. A record
    // must therefore stand below the ones it is given: balance needs account, and know needs both.
    // The last argument makes the heading say "(Abstract)"; Bank leaves it out and gets
    // "(Concrete)".
    CClass* account = Class("Account", nullptr, "Holds money\r\nfor a customer", true);
    CClass* bank = Class("Bank");
    CContract* balance = Contract(account, "Balance", "Keeps the balance");
    CResponsibility* know = Responsibility(account, "Know balance", balance, "Current amount");
    CResponsibility* audit = Responsibility(account, "Audit");
    CResponsibility* open = Responsibility(bank, "Open accounts");
    // Both stay null until the constructor body sets them; the destructor relies on both being
    // set.
    CCollaboration* stale = nullptr;
    CProtocol* openProtocol = nullptr;

    AccountDesign()
    {
        // No contract is given, so the text is "uses Bank" without a number. The collaboration
        // made for open below names balance and is written as "uses Account(1)".
        Uses(know, bank);
        Protocol(know, "balance")->SetReturnType(Builtin(2));
        CProtocol* a = Protocol(audit, "audit", "Checks\r\nall");
        a->AddParameter(OfClass(bank, 1));
        a->AddParameter(Builtin(5));
        CCollaboration* uses = Uses(open, account, balance);
        openProtocol = Protocol(open, "open");
        // The same collaboration now hangs on the responsibility and on its protocol, so Bank's
        // section shows "uses Account(1)" twice, once under each.
        openProtocol->AddCollaboration(uses);
        // One its responsibility does not have (the editors never make one;
        // a file can hold one).
        stale = new CCollaboration;
        openProtocol->AddCollaboration(stale);
        // The flag is cleared after the last change to the design, so a later IsModified tells
        // what the writer did and not what the building did.
        doc.SetModifiedFlag(false);
    }
    ~AccountDesign()
    {
        // This body runs before the base holding doc is destroyed, so the protocol is still there
        // to be unlinked from. The fixture owns stale: the document must not be left pointing at
        // it, and the writer's pruning may unlink it but not delete it. After the file test the
        // protocol has already lost it, and this call then finds nothing to remove.
        openProtocol->RemoveCollaboration(stale);
        delete stale;
    }
};

// Shared by the string test and the file test. A responsibility under a contract has a description
// line in style 29 ("Current amount"), while the private ones go without it. Audit has no
// collaborations and so no "uses" line. The CR LF inside a description turns into a line break
// followed by \par. The stale collaboration leaves no trace: the line under open() names
// Account(1) alone.
const std::string kAccountBody = Crlf(R"rtf(\pard\plain\s15\tqr\tx8640{\b Class:} Account\tab (Abstract)\par
\pard\plain\s16{\b Superclasses:} none\par\pard
\pard\s17{\b Subclasses:} none\par\pard
\pard\plain\s26{\b Description:} Holds money
\par for a customer\par\pard
\pard\plain\s27{\b Contracts}\par
\pard\plain\s23\tx540\b 1.\tab Balance\b0\par\pard
\pard\plain\s18\li432{\i Know balance}\par
\pard\plain\s29\li432 Current amount\par
\pard\plain\s19\li1296 uses Bank\par\pard
\pard\plain\s20\li864 {\b balance() returns Integer}\par
\pard\plain\s21\li864 \par\pard
\pard\plain\s27{\b Private Responsibilities} \par\pard
\pard\plain\s18\li432{\i Audit}\par\pard
\pard\plain\s20\li864 {\b audit(List of Bank, String)}\par\pard
\pard\plain\s21\li864 Checks
\par all\par\pard
\page
\pard\plain\s15\tqr\tx8640{\b Class:} Bank\tab (Concrete)\par
\pard\plain\s16{\b Superclasses:} none\par\pard
\pard\s17{\b Subclasses:} none\par\pard
\pard\plain\s26{\b Description:} \par\pard
\pard\plain\s27{\b Private Responsibilities} \par\pard
\pard\plain\s18\li432{\i Open accounts}\par\pard
\pard\plain\s19\li1296 uses Account(1)\par\pard
\pard\plain\s20\li864 {\b open()}\par\pard
\pard\plain\s19\li1296 uses Account(1)\par\pard
\pard\plain\s21\li864 \par\pard
\page
\pard\plain{\b Contract 1: }Balance\keepn\par\pard
{\b Server: }Account\keepn\par\pard
{\b Clients: }Bank\keepn\par\pard
\pard\plain\s26{\b Description:} Keeps the balance\keep\par\pard
\pard\plain\par_______________\par\par
)rtf");

TEST(DesignDocument, ClassSectionsResponsibilityBlocksAndAppendix)
{
    AccountDesign d;
    // The count of 2 in the next check is the real collaboration plus the stale one: the string
    // writer skips the stale one in its output but leaves it in the protocol. The file test
    // expects 1 at the same place.
    EXPECT_EQ(Body(d.doc), kAccountBody);
    // Writing to a string leaves the design as it was.
    EXPECT_EQ(d.openProtocol->GetCollaborations().GetCount(), 2u);
    EXPECT_FALSE(d.doc.IsModified());
}

// A diamond: Bottom reaches Base through Left and through Right.
TEST(DesignDocument, InheritedContractsMostDistantFirstOncePerPath)
{
    CDesignBuilder d;
    CClass* base = d.Class("Base");
    CClass* left = d.Class("Left");
    CClass* right = d.Class("Right");
    CClass* bottom = d.Class("Bottom");
    // The order of these calls matters: Bottom gets Left before Right, so its inherited contracts
    // are gathered through Left first.
    left->AddSuperclass(base);
    right->AddSuperclass(base);
    bottom->AddSuperclass(left);
    bottom->AddSuperclass(right);
    // Numbers follow the class names, Base before Left, so Id is 1 and L is 2.
    d.Contract(base, "Id");
    d.Contract(left, "L");

    // Bottom's list reads 1, 2, 1: through Left come Base's Id and then Left's L, and through
    // Right comes Base's Id again. Left shows its own L first, without an "inherited" line, and Id
    // after it. The appendix at the end is not per path and holds Id and L once, with empty client
    // lists since nobody collaborates.
    EXPECT_EQ(Body(d.doc), Crlf(R"rtf(\pard\plain\s15\tqr\tx8640{\b Class:} Base\tab (Concrete)\par
\pard\plain\s16{\b Superclasses:} none\par\pard
\pard\s17{\b Subclasses:} Left, Right\par\pard
\pard\plain\s26{\b Description:} \par\pard
\pard\plain\s27{\b Contracts}\par
\pard\plain\s23\tx540\b 1.\tab Id\b0\par\pard
\page
\pard\plain\s15\tqr\tx8640{\b Class:} Bottom\tab (Concrete)\par
\pard\plain\s16{\b Superclasses:} Left, Right\par\pard
\pard\s17{\b Subclasses:} none\par\pard
\pard\plain\s26{\b Description:} \par\pard
\pard\plain\s27{\b Contracts}\par
\pard\plain\s23\tx540\b 1.\tab Id\b0\par\pard
\pard\plain\s22\li432 This contract is inherited from Base.\par\pard
\pard\plain\s23\tx540\b 2.\tab L\b0\par\pard
\pard\plain\s22\li432 This contract is inherited from Left.\par\pard
\pard\plain\s23\tx540\b 1.\tab Id\b0\par\pard
\pard\plain\s22\li432 This contract is inherited from Base.\par\pard
\page
\pard\plain\s15\tqr\tx8640{\b Class:} Left\tab (Concrete)\par
\pard\plain\s16{\b Superclasses:} Base\par\pard
\pard\s17{\b Subclasses:} Bottom\par\pard
\pard\plain\s26{\b Description:} \par\pard
\pard\plain\s27{\b Contracts}\par
\pard\plain\s23\tx540\b 2.\tab L\b0\par\pard
\pard\plain\s23\tx540\b 1.\tab Id\b0\par\pard
\pard\plain\s22\li432 This contract is inherited from Base.\par\pard
\page
\pard\plain\s15\tqr\tx8640{\b Class:} Right\tab (Concrete)\par
\pard\plain\s16{\b Superclasses:} Base\par\pard
\pard\s17{\b Subclasses:} Bottom\par\pard
\pard\plain\s26{\b Description:} \par\pard
\pard\plain\s27{\b Contracts}\par
\pard\plain\s23\tx540\b 1.\tab Id\b0\par\pard
\pard\plain\s22\li432 This contract is inherited from Base.\par\pard
\page
\pard\plain{\b Contract 1: }Id\keepn\par\pard
{\b Server: }Base\keepn\par\pard
{\b Clients: }\keepn\par\pard
\pard\plain\s26{\b Description:} \keep\par\pard
\pard\plain\par_______________\par\par
\pard\plain{\b Contract 2: }L\keepn\par\pard
{\b Server: }Left\keepn\par\pard
{\b Clients: }\keepn\par\pard
\pard\plain\s26{\b Description:} \keep\par\pard
\pard\plain\par_______________\par\par
)rtf"));
}

// Banking holds Teller and the nested Ledger with Journal; Web holds Page;
// Misc is empty; Tools' contract is used only inside Tools.
struct BankingDesign : CDesignBuilder {
    // The sections come out in this order, Ledger after its parent and Web before Misc, whereas
    // the classes are listed by name. Moving a declaration here moves a section in the expected
    // text.
    CSubsystem* banking = Subsystem("Banking");
    CSubsystem* ledger = Subsystem("Ledger", banking);
    CSubsystem* web = Subsystem("Web");
    CSubsystem* misc = Subsystem("Misc");
    CSubsystem* tools = Subsystem("Tools", nullptr, "Hand tools");
    CClass* teller = Class("Teller", banking);
    CClass* journal = Class("Journal", ledger);
    CClass* page = Class("Page", web);
    CClass* hammer = Class("Hammer", tools);
    CClass* nail = Class("Nail", tools);
    CContract* serve = Contract(teller, "Serve");
    CContract* idle = Contract(teller, "Idle");  // no clients: never offered
    CContract* record = Contract(journal, "Record");
    CContract* hit = Contract(hammer, "Hit");
    // These are left unset here and assigned in the constructor body, because the responsibilities
    // they start from are made there.
    CCollaboration* tellerToJournal;
    CCollaboration* pageToJournal;
    CCollaboration* pageToTeller;
    CCollaboration* journalToItself;
    CCollaboration* nailToHammer;

    BankingDesign()
    {
        CResponsibility* post = Responsibility(teller, "Post");
        // Record gets its clients in the order of these calls: Teller here, then Page, then
        // Journal. The expected client list at the end of the next test has that order, not the
        // alphabetical one.
        tellerToJournal = Uses(post, journal, record);
        CResponsibility* show = Responsibility(page, "Show");
        pageToJournal = Uses(show, journal, record);
        pageToTeller = Uses(show, teller, serve);
        CResponsibility* again = Responsibility(page, "Show again");
        Uses(again, journal, record);  // Page a second time: listed once among the clients
        // A class that uses its own contract still counts as a client in the appendix, but it
        // gives no reason for a subsystem to offer the contract.
        journalToItself = Uses(Responsibility(journal, "Check"), journal, record);
        nailToHammer = Uses(Responsibility(nail, "Be hit"), hammer, hit);
    }
};

TEST(DesignDocument, SubsystemSectionsOfferContractsUsedFromOutside)
{
    BankingDesign d;
    // Contracts are numbered in class name order: Hammer, Journal, ..., Teller.
    ASSERT_EQ(d.hit->Number(), 1);
    // The numbers are written into the expected text below, so a change in numbering stops the
    // test here instead of showing up as a long text difference.
    ASSERT_EQ(d.record->Number(), 2);
    ASSERT_EQ(d.serve->Number(), 3);
    const std::string body = Body(d.doc);
    // Style 15 opens a class section, and the subsystem sections stand before the first of those,
    // so the cut keeps exactly the subsystem part.
    const std::string sections = body.substr(0, body.find("\\pard\\plain\\s15"));
    // Banking offers Serve and Record because Page uses both from Web; its own class's contract
    // comes first, hence 3 before 2. Ledger offers Record to Teller, who is in Banking but outside
    // Ledger. Hit has a client, Nail, but that one is inside Tools, so Tools has no contracts
    // block. The heading "Contracts" is followed by a lone line feed here, unlike in the class
    // sections.
    EXPECT_EQ(sections, Crlf(R"rtf(\pard\plain\s24{\b Subsystem:} Banking\par\pard
\pard\plain\s28{\b Classes:} Teller\par\pard
\pard\plain\s26{\b Description:} \par\pard
\pard\plain\s27{\b Contracts}\par<LF>\pard\plain\s23\tx540\b 3.\tab Serve\b0\par\pard
\pard\plain\s25\li432{\b Server: }Teller\par\pard
\pard\plain\s23\tx540\b 2.\tab Record\b0\par\pard
\pard\plain\s25\li432{\b Server: }Journal\par\pard
\page
\pard\plain\s24{\b Subsystem:} Ledger\par\pard
\pard\plain\s28{\b Classes:} Journal\par\pard
\pard\plain\s26{\b Description:} \par\pard
\pard\plain\s27{\b Contracts}\par<LF>\pard\plain\s23\tx540\b 2.\tab Record\b0\par\pard
\pard\plain\s25\li432{\b Server: }Journal\par\pard
\page
\pard\plain\s24{\b Subsystem:} Web\par\pard
\pard\plain\s28{\b Classes:} Page\par\pard
\pard\plain\s26{\b Description:} \par\pard
\page
\pard\plain\s24{\b Subsystem:} Misc\par\pard
\pard\plain\s28{\b Classes:} none\par\pard
\pard\plain\s26{\b Description:} \par\pard
\page
\pard\plain\s24{\b Subsystem:} Tools\par\pard
\pard\plain\s28{\b Classes:} Hammer, Nail\par\pard
\pard\plain\s26{\b Description:} Hand tools\par\pard
\page
)rtf"));
    EXPECT_NE(body.find(Crlf("{\\b Clients: }Teller, Page, Journal\\keepn\\par\\pard\n")), std::string::npos);
}

// A client sees a server in another subsystem through the outermost
// subsystem around the server that does not hold the client.
TEST(DesignDocument, CollaborationsSeenThroughSubsystems)
{
    BankingDesign d;
    // Journal lies in Ledger, which lies in Banking. For Teller, Banking holds the client too, so
    // the name shown is Ledger; for Page, neither holds it, so the outer one, Banking, is shown.
    // The number in brackets is that of the contract used.
    const struct {
        CCollaboration* co;
        const char* text;
    } cases[] = {
        {d.tellerToJournal, "Ledger(2)"},   // the client is one level out
        {d.pageToJournal, "Banking(2)"},    // the client is elsewhere in the design
        {d.pageToTeller, "Banking(3)"},
        {d.journalToItself, "Journal(2)"},  // the same subsystem
        {d.nailToHammer, "Hammer(1)"},
    };
    const std::string body = Body(d.doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.co->SubsystemServerText(), c.text);
        // The leading space and the closing \par ask for the last or sole entry of a "uses" line.
        // "Banking(2)" is found thanks to the responsibility "Show again", which has just that
        // one; in the line of "Show" it is followed by "Banking(3)", as checked after the loop.
        EXPECT_NE(body.find(std::string(" ") + c.text + "\\par"), std::string::npos);
    }
    EXPECT_NE(body.find(Crlf("\\pard\\plain\\s19\\li1296 uses Banking(2), Banking(3)\\par\\pard\n")),
              std::string::npos);
}

TEST(DesignDocument, RecordTextsEscapeBackslashAndBraces)
{
    // The two functions differ in one point: the description form puts "\par " after a CR LF pair,
    // even a trailing one. A lone LF or CR is passed on unchanged, and so is the byte \xE9.
    const struct {
        const char* in;
        const char* text;
        const char* description;
    } cases[] = {
        {"", "", ""},
        {"plain text", "plain text", "plain text"},
        {"a\\b", "a\\\\b", "a\\\\b"},
        {"{x}", "\\{x\\}", "\\{x\\}"},
        {"one\r\ntwo", "one\r\ntwo", "one\r\n\\par two"},
        {"end\r\n", "end\r\n", "end\r\n\\par "},
        {"\r\n\r\n", "\r\n\r\n", "\r\n\\par \r\n\\par "},
        {"lone\nfeed\r", "lone\nfeed\r", "lone\nfeed\r"},
        {"{\r\n}\xE9", "\\{\r\n\\}\xE9", "\\{\r\n\\par \\}\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string text, description;
        AppendRtfText(text, c.in);
        AppendRtfDescription(description, c.in);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(description, c.description);
    }

    CDesignBuilder d;
    // Special characters go into the subsystem, class, contract and responsibility names and a
    // description, so that each place where the writer puts such a text is exercised in one
    // design.
    CClass* set = d.Class("Set{T}", d.Subsystem("Lib\\1"), "a\\b");
    // User shares the subsystem with its server; from another one, the "uses" text would name the
    // subsystem and not Set{T}. Making it a subclass as well brings in the "Superclasses" and
    // "inherited from" texts.
    CClass* user = d.Class("User", set->GetSubsystem());
    user->AddSuperclass(set);
    CContract* k = d.Contract(set, "get}");
    CResponsibility* r = d.Responsibility(user, "r{");
    d.Uses(r, set, k);
    d.Protocol(r, "at")->AddParameter(CDesignBuilder::OfClass(set));
    const std::string body = Body(d.doc);
    for (const char* expected : {
             "{\\b Subsystem:} Lib\\\\1\\par", "{\\b Classes:} Set\\{T\\}, User\\par",
             "{\\b Class:} Set\\{T\\}\\tab", "{\\b Description:} a\\\\b\\par", "{\\b Superclasses:} Set\\{T\\}\\par",
             "1.\\tab get\\}\\b0", "{\\i r\\{}", "uses Set\\{T\\}(1)\\par", "{\\b at(Set\\{T\\})}",
             "{\\b Server: }Set\\{T\\}\\keepn", "{\\b Clients: }User\\keepn",
             "inherited from Set\\{T\\}.\\par"}) {
        EXPECT_NE(body.find(expected), std::string::npos) << expected;
    }
}

TEST(DesignDocument, FileIsWrittenWholeAndProtocolsArePruned)
{
    AccountDesign d;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tav_rtf_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "design.rtf";

    // The returned CFileError converts to true on failure, so false means the file was written.
    EXPECT_FALSE(WriteDesignDocumentFile(d.doc, out.string()));
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is read in binary mode so that the CR LF pairs reach the comparison unchanged on
    // any platform.
    EXPECT_EQ(bytes, kHeader + kAccountBody + "}\r\n");
    EXPECT_EQ(d.openProtocol->GetCollaborations().GetCount(), 1u);  // the stale one is gone
    EXPECT_FALSE(d.doc.IsModified());
    // A single entry in the folder shows that no temporary file is left beside the document.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // A folder that is not there gives an error marked as one of saving (m_loading false), and the
    // writer must not create the folder.
    CFileError e = WriteDesignDocumentFile(d.doc, (dir / "missing" / "design.rtf").string());
    EXPECT_TRUE(e);
    EXPECT_FALSE(e.m_loading);
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::remove_all(dir);
}

// Designs the file format allows but a naive writer cannot survive: deep
// chains (recursion) and lattices of diamonds (one section per path).
TEST(DesignDocument, DeepAndExplosiveDesignsEndCleanly)
{
    {
        CDesignBuilder d;
        CClass* below = nullptr;
        CSubsystem* s = nullptr;
        // S5000 is the outermost subsystem and S1 the innermost. Each class made becomes the
        // superclass of the one before, so C15000 stands at the bottom of a chain of 5000. Adding
        // 10000 gives the names equal length, which makes their text order the same as their
        // number order.
        for (int i = 5000; i > 0; --i) {  // names descend, so each insertion is at the head
            s = d.Subsystem("S" + std::to_string(i), s);
            CClass* c = d.Class("C" + std::to_string(10000 + i), s);
            if (below)
                below->AddSuperclass(c);
            below = c;
        }
        CClass* leaf = d.Class("Leaf", s);
        CContract* k = d.Contract(leaf, "Deepest");
        // Outside is in no subsystem, so none of the 5000 around Leaf holds it and the outermost,
        // S5000, is named. Deepest is the sole contract and has number 1.
        d.Uses(d.Responsibility(d.Class("Outside"), "Call"), leaf, k);
        std::string text;
        ASSERT_NO_THROW(WriteDesignDocument(d.doc, text));
        // Every enclosing subsystem offers the contract; the outermost names it for the client.
        EXPECT_NE(text.find("uses S5000(1)"), std::string::npos);
    }
    {
        CDesignBuilder d;
        CClass* top = d.Class("D0");
        d.Contract(top, "Root");
        // Each round adds two ways from the new D class to the previous one, so 40 rounds double
        // the paths 40 times with just 121 classes in the design.
        for (int i = 1; i <= 40; ++i) {
            CClass* l = d.Class("L" + std::to_string(i));
            CClass* r = d.Class("R" + std::to_string(i));
            CClass* next = d.Class("D" + std::to_string(i));
            l->AddSuperclass(top);
            r->AddSuperclass(top);
            next->AddSuperclass(l);
            next->AddSuperclass(r);
            top = next;
        }
        // 2^40 paths to D0: the writer stops at its size limit (how soon is
        // measured in bench/rtf.cpp).
        std::string text;
        // The limit is lowered to 2^20 characters to keep the test quick. Going past it is
        // reported by an exception, not by a cut text.
        EXPECT_THROW(WriteDesignDocument(d.doc, text, size_t{1} << 20), CDesignDocumentTooLarge);
    }
}

}  // namespace
