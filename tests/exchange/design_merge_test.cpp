// Three-way merge of designs: what merges cleanly, what conflicts, and that
// a conflict keeps ours.

#include <gtest/gtest.h>

#include <functional>

#include "exchange/design_merge.h"
#include "exchange/text_test_util.h"

namespace {

using Edit = std::function<void(CTavDoc&)>;

// Fills a document with the small design from which each side of a merge starts. Merge builds it
// three times, as base, ours and theirs, applies one edit to each of the last two and hands all
// three to MergeDesigns, so the sides differ by those edits alone. The tests then read the merged
// document and the conflict list from a Merged. They count on the links made here: Account lies in
// Core and owns the contract "open", Teller's "serve" collaborates with Account through it, and
// Bank starts with no responsibilities.
void BaseDesign(CTavDoc& doc)
{
    doc.OnNewDocument();
    CModelBuilder b(doc);
    CSubsystem* core = b.Subsystem("Core");
    CClass* account = b.Class("Account", core, "holds money");
    b.Class("Bank", nullptr, "a bank");
    CClass* teller = b.Class("Teller");
    CContract* open = b.Contract(account, "open");
    b.Responsibility(account, "know balance", open);
    CResponsibility* serve = b.Responsibility(teller, "serve");
    b.Collaboration(serve, account, open);
    b.Graph(b.Class("Chart"), "Charts");
}

// The document and the class's subsystem each keep the class in a sorted list, so both must
// re-sort once the name has changed. The name in `from` must belong to an existing class, since
// the result of the lookup is used directly.
void Rename(CTavDoc& doc, const std::string& from, const std::string& to)
{
    CClass* c = doc.FindClass(from);
    c->SetName(to);
    doc.ResortClass(c);
    c->GetSubsystem()->ResortClass(c);
}

// The test owns this and Merge fills it. The three input documents end with Merge, so ours
// survives only as text, ready to compare with a dump of `doc`.
struct Merged {
    CTavDoc doc;
    std::vector<tavx::CMergeConflict> conflicts;
    std::string oursText;
};

void Merge(const Edit& ours, const Edit& theirs, Merged& m)
{
    CTavDoc b, o, t;
    for (CTavDoc* d : {&b, &o, &t})
        BaseDesign(*d);
    ours(o);
    theirs(t);
    // Taken after the edit and before the merge, so it is ours as edited, with nothing from
    // theirs.
    m.oursText = tavx::DumpDesign(o);
    m.conflicts = tavx::MergeDesigns(tavx::DesignFromDocument(b), tavx::DesignFromDocument(o),
                                     tavx::DesignFromDocument(t), m.doc);
}

// A missing class gives "(none)", so a comparison fails with a readable value instead of reading
// through a null pointer.
std::string Description(const CTavDoc& doc, const char* cls)
{
    const CClass* c = doc.FindClass(cls);
    return c ? c->GetDescription() : "(none)";
}

TEST(DesignMerge, EditsOfDifferentRecordsMergeCleanly)
{
    Merged m;
    Merge([](CTavDoc& d) { d.FindClass("Account")->SetDescription("ours"); },
          [](CTavDoc& d) {
              d.FindClass("Bank")->SetDescription("theirs");
              CModelBuilder(d).Responsibility(d.FindClass("Bank"), "lend");
              d.SetLineHeight(12);
          },
          m);
    EXPECT_TRUE(m.conflicts.empty());
    EXPECT_EQ(Description(m.doc, "Account"), "ours");
    EXPECT_EQ(Description(m.doc, "Bank"), "theirs");
    EXPECT_EQ(m.doc.FindClass("Bank")->GetResponsibilities().GetCount(), 1u);
    EXPECT_EQ(m.doc.GetLineHeight(), 12);
}

// Theirs still calls the class "Account", so its edits must reach the class that ours renamed, not
// a second one under the old name.
TEST(DesignMerge, RenameOnOneSideAndEditOnTheOtherMeetInTheRenamedClass)
{
    Merged m;
    Merge([](CTavDoc& d) { Rename(d, "Account", "BankAccount"); },
          [](CTavDoc& d) {
              CClass* a = d.FindClass("Account");
              CModelBuilder(d).Responsibility(a, "pay interest", a->GetContracts().GetHead());
              a->SetDescription("holds money, pays interest");
          },
          m);
    // The streamed part is evaluated only when the expectation fails, so conflicts[0] is not read
    // from an empty list.
    EXPECT_TRUE(m.conflicts.empty()) << m.conflicts[0].record << " " << m.conflicts[0].key;
    EXPECT_EQ(m.doc.FindClass("Account"), nullptr);
    const CClass* a = m.doc.FindClass("BankAccount");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetDescription(), "holds money, pays interest");
    ASSERT_EQ(a->GetResponsibilities().GetCount(), 2u);
    EXPECT_EQ(a->GetResponsibilities().GetAt(1)->GetName(), "pay interest");
    // "know balance" from the base and "pay interest" from theirs: the added responsibility also
    // joins the contract's own list.
    EXPECT_EQ(a->GetContracts().GetHead()->GetResponsibilities().GetCount(), 2u);
    const CResponsibility* serve = m.doc.FindClass("Teller")->GetResponsibilities().GetHead();
    // Neither side edited this collaboration, yet its server must be the renamed class object of
    // the merged document, hence the pointer comparison.
    EXPECT_EQ(serve->GetCollaborations().GetHead()->GetServer(), a);
    EXPECT_TRUE(m.doc.FindSubsystem("Core")->GetClasses().Contains(a));
}

TEST(DesignMerge, ARetitledGraphIsStillTheSameGraph)
{
    auto graph = [](CTavDoc& d) { return d.GetHierarchyGraphs().GetHead(); };
    Merged m;
    Merge([&](CTavDoc& d) { graph(d)->SetTitle("Ours"); }, [&](CTavDoc& d) { graph(d)->SetTitle("Theirs"); }, m);
    ASSERT_EQ(m.conflicts.size(), 1u);
    // The record is named by the title in the base, although both sides have since changed it.
    EXPECT_EQ(m.conflicts[0].record, "graph \"Charts\"");
    EXPECT_EQ(m.conflicts[0].key, "title");
    ASSERT_EQ(m.doc.GetHierarchyGraphs().GetCount(), 1u);
    EXPECT_EQ(graph(m.doc)->GetTitle(), "Ours");

    // Here the sides touch different things, the graph's title and the name of its root class, so
    // both changes are kept.
    Merged r;
    Merge([&](CTavDoc& d) { graph(d)->SetTitle("Ours"); }, [](CTavDoc& d) { Rename(d, "Chart", "Diagram"); }, r);
    EXPECT_TRUE(r.conflicts.empty());
    ASSERT_EQ(r.doc.GetHierarchyGraphs().GetCount(), 1u);
    EXPECT_EQ(graph(r.doc)->GetTitle(), "Ours");
    EXPECT_EQ(graph(r.doc)->GetRootClass()->GetName(), "Diagram");
}

// Both sides add to the same lists: a class's responsibilities, a
// responsibility's collaborations, a contract's clients.
TEST(DesignMerge, AdditionsOfBothSidesToOneRecordAreBothTaken)
{
    Merged m;
    // Looks the responsibility up in the document it is given, because each side has its own
    // objects.
    auto serve = [](CTavDoc& d) { return d.FindClass("Teller")->GetResponsibilities().GetHead(); };
    Merge(
        [&](CTavDoc& d) {
            CModelBuilder(d).Collaboration(serve(d), d.FindClass("Bank"));
            CModelBuilder(d).Responsibility(d.FindClass("Teller"), "count cash");
        },
        [&](CTavDoc& d) {
            CClass* a = d.FindClass("Account");
            // The base already has a collaboration with the same server and contract. This second
            // one still counts as an addition: 1 from the base, 1 from ours and 1 from theirs make
            // the 3 expected below.
            CModelBuilder(d).Collaboration(serve(d), a, a->GetContracts().GetHead());
            CModelBuilder(d).Responsibility(d.FindClass("Teller"), "open drawer");
        },
        m);
    EXPECT_TRUE(m.conflicts.empty());
    const CClass* teller = m.doc.FindClass("Teller");
    ASSERT_EQ(teller->GetResponsibilities().GetCount(), 3u);
    // The base's entry stays first, then come the additions of ours, then those of theirs.
    EXPECT_EQ(teller->GetResponsibilities().GetAt(1)->GetName(), "count cash");
    EXPECT_EQ(teller->GetResponsibilities().GetAt(2)->GetName(), "open drawer");
    const CResponsibility* r = teller->GetResponsibilities().GetHead();
    ASSERT_EQ(r->GetCollaborations().GetCount(), 3u);
    EXPECT_EQ(r->GetCollaborations().GetAt(1)->GetServer()->GetName(), "Bank");
    // Ours names no contract for Bank, so only the base's collaboration and the one from theirs
    // are clients.
    EXPECT_EQ(m.doc.FindClass("Account")->GetContracts().GetHead()->GetClients().GetCount(), 2u);
}

TEST(DesignMerge, ARenamedResponsibilityIsStillTheSameResponsibility)
{
    auto know = [](CTavDoc& d) { return d.FindClass("Account")->GetResponsibilities().GetHead(); };
    Merged m;
    Merge([&](CTavDoc& d) { know(d)->SetName("know the balance"); },
          [&](CTavDoc& d) { know(d)->SetDescription("to the cent"); }, m);
    EXPECT_TRUE(m.conflicts.empty());
    // Matching by name alone would not pair "know the balance" with "know balance"; one entry
    // carrying both edits shows that they were paired.
    ASSERT_EQ(m.doc.FindClass("Account")->GetResponsibilities().GetCount(), 1u);
    EXPECT_EQ(know(m.doc)->GetName(), "know the balance");
    EXPECT_EQ(know(m.doc)->GetDescription(), "to the cent");
    EXPECT_EQ(know(m.doc)->GetContract(), m.doc.FindClass("Account")->GetContracts().GetHead());
}

TEST(DesignMerge, TheSameChangeOnBothSidesIsTakenOnce)
{
    Merged m;
    auto edit = [](CTavDoc& d) {
        Rename(d, "Bank", "Lender");
        CModelBuilder(d).Class("Branch", nullptr, "same");
    };
    Merge(edit, edit, m);
    EXPECT_TRUE(m.conflicts.empty());
    // Comparing whole dumps also catches a "Branch" that was added twice.
    EXPECT_EQ(tavx::DumpDesign(m.doc), m.oursText);
}

// `record` and `key` are what the single conflict must report. The key is empty when the clash
// concerns a whole record or the whole design and not one field.
struct ConflictCase {
    const char* what;
    Edit ours, theirs;
    const char* record;
    const char* key;
};

// Apart from the clash, theirs changes nothing, so the merge must equal ours in each case; where
// ours deleted Bank, it stays deleted. The last two pairs are edits that are valid alone but
// cannot stand together, so they are reported against "the merged design".
const ConflictCase kConflicts[] = {
    {"two renames of one class", [](CTavDoc& d) { Rename(d, "Account", "Purse"); },
     [](CTavDoc& d) { Rename(d, "Account", "Wallet"); }, "class \"Purse\"", "name"},
    {"two changes of one field", [](CTavDoc& d) { d.FindClass("Bank")->SetDescription("ours"); },
     [](CTavDoc& d) { d.FindClass("Bank")->SetDescription("theirs"); }, "class \"Bank\"", "description"},
    {"deleted by ours, changed by theirs", [](CTavDoc& d) { ASSERT_TRUE(d.DeleteClass(d.FindClass("Bank"))); },
     [](CTavDoc& d) { d.FindClass("Bank")->SetDescription("theirs"); }, "class \"Bank\"", ""},
    {"changed by ours, deleted by theirs", [](CTavDoc& d) { d.FindClass("Bank")->SetDescription("ours"); },
     [](CTavDoc& d) { ASSERT_TRUE(d.DeleteClass(d.FindClass("Bank"))); }, "class \"Bank\"", ""},
    {"both add a class of one name", [](CTavDoc& d) { CModelBuilder(d).Class("New", nullptr, "ours"); },
     [](CTavDoc& d) { CModelBuilder(d).Class("New", nullptr, "theirs"); }, "class \"New\"", "description"},
    {"one deletes a class, the other collaborates with it",
     [](CTavDoc& d) { ASSERT_TRUE(d.DeleteClass(d.FindClass("Bank"))); },
     [](CTavDoc& d) {
         // With ours applied as well, this collaboration would have a server that no longer
         // exists.
         CModelBuilder(d).Collaboration(d.FindClass("Teller")->GetResponsibilities().GetHead(), d.FindClass("Bank"));
     },
     "the merged design", ""},
    {"a rename onto a name the other side gives a new class", [](CTavDoc& d) { Rename(d, "Bank", "Lender"); },
     [](CTavDoc& d) { CModelBuilder(d).Class("Lender", nullptr, "theirs"); }, "the merged design", ""},
};

TEST(DesignMerge, ConflictsAreListedAndKeepOurs)
{
    for (const ConflictCase& c : kConflicts) {
        SCOPED_TRACE(c.what);
        Merged m;
        Merge(c.ours, c.theirs, m);
        // A wrong count ends the whole test, not just this case, since conflicts[0] is read next.
        ASSERT_EQ(m.conflicts.size(), 1u);
        EXPECT_EQ(m.conflicts[0].record, c.record);
        EXPECT_EQ(m.conflicts[0].key, c.key);
        // Ours in each conflicting field; here, where nothing else changed, ours whole.
        EXPECT_EQ(tavx::DumpDesign(m.doc), m.oursText);
    }
}

TEST(DesignMerge, ConflictNamesTheValues)
{
    Merged m;
    Merge([](CTavDoc& d) { Rename(d, "Account", "Purse"); }, [](CTavDoc& d) { Rename(d, "Account", "Wallet"); }, m);
    ASSERT_EQ(m.conflicts.size(), 1u);
    // Text values are reported with their quotes, so the expected strings include them.
    EXPECT_EQ(m.conflicts[0].base, "\"Account\"");
    EXPECT_EQ(m.conflicts[0].ours, "\"Purse\"");
    EXPECT_EQ(m.conflicts[0].theirs, "\"Wallet\"");
}

}  // namespace
