// Designs made through the model's operations save, load and save again to
// the same bytes, with every link and count as it was; designs at the
// limits of the file do too.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "file_test_util.h"
#include "fuzz/load_exercise.h"

namespace {

std::vector<std::string> ClassNames(const CRecordList<CClass>& list)
{
    std::vector<std::string> out;
    for (const CClass* c : list)
        out.push_back(c->GetName());
    return out;
}

TEST(RoundTrip, RichDesignComesBackTheSame)
{
    CTavDoc original;
    BuildRichDesign(original);
    Bytes saved = original.SaveToBytes();

    CTavDoc doc;
    doc.OnNewDocument();
    doc.SetModifiedFlag(true);
    ExpectLoads(doc, saved);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.SaveToBytes(), saved);

    EXPECT_EQ(ClassNames(doc.GetClasses()), ClassNames(original.GetClasses()));
    EXPECT_EQ(doc.GetSubsystems().GetCount(), original.GetSubsystems().GetCount());
    EXPECT_EQ(doc.GetResponsibilities().GetCount(), original.GetResponsibilities().GetCount());
    EXPECT_EQ(doc.GetHierarchyGraphs().GetCount(), 2u);
    EXPECT_EQ(doc.GetCardFont(), original.GetCardFont());
    EXPECT_EQ(doc.GetGraphFont(), original.GetGraphFont());
    EXPECT_EQ(doc.GetPrintSides(), 1);
    EXPECT_EQ(doc.GetLineHeight(), 12);
    EXPECT_EQ(doc.GetCardSize(), CARD_5X7);
    ExpectUseCountsMatchLinks(doc);
    for (auto [c, n] : CountUses(doc))
        EXPECT_EQ(c->UseCount(), original.FindClass(c->GetName())->UseCount()) << c->GetName();

    int32_t number = 1;
    for (const CClass* c : doc.GetClasses())
        for (const CContract* k : c->GetContracts())
            EXPECT_EQ(k->Number(), number++);

    // Every record belongs to the document it was loaded into; every loaded
    // class, subsystem and graph is selected for printing but the top level.
    for (const CClass* c : doc.GetClasses()) {
        EXPECT_EQ(c->GetDocument(), &doc);
        EXPECT_TRUE(c->GetPrint());
    }
    for (const CSubsystem* s : doc.GetSubsystems())
        EXPECT_EQ(s->GetPrint(), s != doc.GetTopLevel());
    EXPECT_EQ(doc.m_classesToPrint, int32_t(doc.GetClasses().GetCount()));
    EXPECT_EQ(doc.m_subsystemsToPrint, int32_t(doc.GetSubsystems().GetCount()) - 1);
    EXPECT_EQ(doc.m_graphsToPrint, 2);

    const CClass* account = doc.FindClass("Account");
    const CContract* open = account->GetContracts().GetHead();
    EXPECT_EQ(open->GetClients().GetCount(), 2u);
    for (const CCollaboration* c : open->GetClients())
        EXPECT_EQ(c->GetContract(), open);
    const CResponsibility* handle = doc.FindClass("Teller")->GetResponsibilities().GetHead();
    EXPECT_EQ(handle->GetName(), "Handle customer \x80\xE9");
    const CProtocol* p = handle->GetProtocols().GetHead();
    EXPECT_EQ(p->SignatureText(), "handle(Integer, List of Account) returns Boolean");
    EXPECT_EQ(p->GetCollaborations().GetCount(), 2u);
    EXPECT_EQ(handle->GetAttributes().GetTail()->DisplayText(), "Set of Checking accounts");
    EXPECT_EQ(doc.FindClass("alpha")->GetDescription().size(), 70000u);
    EXPECT_TRUE(doc.FindSubsystem("Banking")->IsExpanded());
}

TEST(RoundTrip, EditsAfterLoadingKeepTheDesignWhole)
{
    CTavDoc original;
    BuildRichDesign(original);
    Bytes saved = original.SaveToBytes();
    CTavDoc doc;
    ExpectLoads(doc, saved);

    // Take the design apart the way the editors do, and save between steps.
    while (!doc.GetResponsibilities().IsEmpty())
        doc.DeleteResponsibility(doc.GetResponsibilities().GetHead());
    while (!doc.GetHierarchyGraphs().IsEmpty())
        doc.DeleteHierarchyGraph(doc.GetHierarchyGraphs().GetHead());
    while (!doc.GetContracts().IsEmpty())
        ASSERT_TRUE(doc.DeleteContract(doc.GetContracts().GetHead()));
    ExpectUseCountsMatchLinks(doc);
    for (const CClass* c : doc.GetClasses())
        EXPECT_EQ(c->UseCount(), 0) << c->GetName();
    CTavDoc again;
    ExpectLoads(again, doc.SaveToBytes());
    EXPECT_EQ(again.GetClasses().GetCount(), 7u);
}

TEST(RoundTrip, ProtocolLosesCollaborationsItsResponsibilityLost)
{
    CTavDoc doc;
    BuildRichDesign(doc);
    CResponsibility* handle = doc.FindClass("Teller")->GetResponsibilities().GetHead();
    CCollaboration* first = handle->GetCollaborations().GetHead();
    handle->RemoveCollaboration(first);
    delete first;

    CTavDoc loaded;
    ExpectLoads(loaded, doc.SaveToBytes());
    const CResponsibility* r = loaded.FindClass("Teller")->GetResponsibilities().GetHead();
    ASSERT_EQ(r->GetProtocols().GetHead()->GetCollaborations().GetCount(), 1u);
    EXPECT_EQ(r->GetProtocols().GetHead()->GetCollaborations().GetHead()->GetServer()->GetName(), "Savings");
}

TEST(RoundTrip, InheritanceChainAtTheIndexLimit)
{
    // 32,000 classes, each the subclass of the one before: every class is
    // written nested inside its superclass.
    CTavDoc doc;
    doc.OnNewDocument();
    CDesignBuilder b{doc};
    CClass* previous = nullptr;
    char name[16];
    for (int i = 0; i < 32000; ++i) {
        snprintf(name, sizeof name, "C%05d", i);
        CClass* c = b.Class(name);
        if (previous)
            c->AddSuperclass(previous);
        previous = c;
    }
    Bytes saved = doc.SaveToBytes();
    CTavDoc loaded;
    ExpectLoads(loaded, saved);
    ASSERT_EQ(loaded.GetClasses().GetCount(), 32000u);
    EXPECT_EQ(loaded.GetClasses().GetTail()->GetSuperclasses().GetHead()->GetName(), "C31998");
    EXPECT_EQ(loaded.SaveToBytes(), saved);

    // One more record of a new kind would leave no free index.
    b.Responsibility(doc.GetClasses().GetHead(), "one too many");
    for (int i = 0; i < 800; ++i)
        b.Responsibility(doc.GetClasses().GetHead(), "more");
    EXPECT_THROW(doc.SaveToBytes(), CArchiveException);
    // Nothing of such a save reaches the disk.
    auto path = std::filesystem::temp_directory_path() / ("tav_limit_" + std::to_string(getpid()) + ".tav");
    std::ofstream(path) << "old";
    CFileError e = doc.OnSaveDocument(path.string());
    EXPECT_EQ(e.m_cause, CFileError::badFormat);
    EXPECT_EQ(e.Message(), "Unexpected file format.");
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    std::filesystem::remove(path);
}

TEST(RoundTrip, SubsystemsNestedTenThousandDeep)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CDesignBuilder b{doc};
    CSubsystem* s = doc.GetTopLevel();
    for (int i = 0; i < 10000; ++i)
        s = b.Subsystem("S" + std::to_string(i), s);
    b.Class("Deep", s);
    Bytes saved = doc.SaveToBytes();
    CTavDoc loaded;
    ExpectLoads(loaded, saved);
    EXPECT_EQ(loaded.GetSubsystems().GetCount(), 10001u);
    EXPECT_EQ(loaded.FindClass("Deep")->GetSubsystem()->GetName(), "S9999");
    EXPECT_EQ(loaded.SaveToBytes(), saved);
}

TEST(RoundTrip, NestingDeeperThanAnyWriterCanIsRefused)
{
    // Subsystems each holding the next in its list, deeper than the index
    // table can number: the reader must stop cleanly, not run out of stack.
    const unsigned depth = 40000;
    CBytes b;
    b.W(6);
    for (unsigned i = 0; i < depth; ++i) {
        if (i == 0)
            b.NewClass("CSubsystem");
        else
            b.W(0x8001);
        b.W(1);
    }
    b.W(0);
    for (unsigned i = depth; i-- > 0;)
        b.W(0).W(0).T(i == 0 ? "<TopLevel>" : "s").T("").W(0).W(0);
    b.W(0).W(0).W(0).W(0).W(0).Settings(6);
    CTavDoc doc;
    BuildRichDesign(doc);
    ExpectRefused(doc, b.Get(), "deep nesting");
}

}  // namespace

namespace {

// Records the editors allow to stand alone, and records whose owner the file
// forgot on both sides, still open: nothing the user made is lost.
TEST(RoundTrip, UnownedRecordsStayOrGoToTheTopLevel)
{
    CTavDoc source;
    source.OnNewDocument();
    auto* loose = new CResponsibility;
    loose->SetName("log every change");
    source.AddResponsibility(loose);
    auto* orphan = new CClass;
    orphan->SetName("Orphan");
    source.AddClass(orphan);  // in the document's list, in no subsystem
    auto* stray = new CSubsystem;
    stray->SetName("Stray");
    source.AddSubsystem(stray);  // no parent, listed by none
    Bytes saved = source.SaveToBytes();

    CTavDoc doc;
    ExpectLoads(doc, saved);
    ASSERT_EQ(doc.GetResponsibilities().GetCount(), 1u);
    EXPECT_EQ(doc.GetResponsibilities().GetHead()->GetClass(), nullptr);
    CClass* c = doc.FindClass("Orphan");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSubsystem(), doc.GetTopLevel());
    EXPECT_TRUE(doc.GetTopLevel()->GetClasses().Contains(c));
    CSubsystem* s = doc.FindSubsystem("Stray");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetParent(), doc.GetTopLevel());
    EXPECT_EQ(tav_fuzz::FirstBrokenInvariant(doc), "");

    // Once mended, the design saves and loads to the same bytes.
    Bytes mended = doc.SaveToBytes();
    CTavDoc again;
    ExpectLoads(again, mended);
    EXPECT_EQ(again.SaveToBytes(), mended);
}

}  // namespace
