// Damaged and contradictory files: every one is refused with the format
// message and leaves the open design as it was, or, where the repair is
// plain, loads into a design that keeps every invariant.

#include <functional>

#include "file_test_util.h"
#include "fuzz/load_exercise.h"

namespace {

// Feeds CTavDoc loads with bad input made in two ways: raw records assembled byte by byte with
// CBytes, and sound designs whose links are broken in memory and then saved. The byte builders
// nest, ClassA inside OneList inside TopLevel inside File, and a case swaps a single piece.
// Refused files are loaded over the fixture's filled document, so a partial load would show up as
// a change there; repaired files go into a fresh document, which is checked, saved and loaded
// again. Object references in the raw files are positions in reading order, so inserting a record
// shifts the numbers after it.
class DamagedFile : public ::testing::Test {
protected:
    // Target of the loads that must fail. It is filled before each test, so it holds a design that
    // a failed load could spoil.
    CTavDoc open;
    void SetUp() override { BuildRichDesign(open); }
};

TEST_F(DamagedFile, TruncatedAnywhereIsRefused)
{
    CTavDoc source;
    BuildRichDesign(source);
    source.FindClass("alpha")->SetDescription("short");  // keep the file small enough to cut at every byte
    Bytes file = source.SaveToBytes();
    // Taken before the loop, because the comparison afterwards needs the state that no cut has
    // touched.
    Bytes before = open.SaveToBytes();
    // Runs from 0, the empty input, to size - 1, one byte short of the whole; the full length is
    // left out because it must load.
    for (size_t n = 0; n < file.size(); ++n) {
        CFileError e = open.LoadFromBytes(file.data(), n);
        // ASSERT stops at the first bad cut, since a truncated load that succeeded would have
        // replaced the design the later cuts rely on.
        ASSERT_EQ(e.m_cause, CFileError::badFormat) << "cut at " << n;
    }
    EXPECT_EQ(open.SaveToBytes(), before);
    // The uncut bytes load, which shows that the refusals above came from the cutting and not from
    // a fault in the file itself.
    ExpectLoads(open, file);
}

// A design of the top level and one class A: class 1 and object 2 are the
// top level, class 3 and object 4 the class.
Bytes ClassA(uint16_t subsystemRef = 2, Bytes superclasses = CBytes().W(0).Get(),
             Bytes subclasses = CBytes().W(0).Get())
{
    // Introducing CClass takes one index and the object the next, which is why A is 4 after the
    // top level's 1 and 2. The default subsystemRef of 2 therefore names the top level. The
    // superclass and subclass lists come as raw bytes with their own counts, so a case can make
    // them refer to A itself.
    return CBytes()
        .NewClass("CClass")
        .Raw(superclasses)
        .Raw(subclasses)
        .W(0)
        .W(0)
        .T("A")
        .T("")
        .W(0)
        .W(subsystemRef)
        .Get();
}

Bytes TopLevel(Bytes classes, Bytes subsystems = CBytes().W(0).Get(), uint16_t parent = 0,
               const std::string& name = "<TopLevel>")
{
    // The child subsystems are written before the classes, and both before the name and parent.
    // Records nested in the lists thus get their indices first: a subsystem in the first list is
    // object 3 and pushes the class that follows to 5. A parent of 0 is the null reference.
    return CBytes().NewClass("CSubsystem").Raw(subsystems).Raw(classes).W(0).T(name).T("").W(parent).W(0).Get();
}

// The default lists are what the document itself holds: one subsystem, object 2, one class, object
// 4, then three empty lists. They only suit a top level that holds ClassA alone; a case with more
// records must pass its own.
Bytes File(Bytes top, Bytes lists = CBytes().W(1).W(2).W(1).W(4).W(0).W(0).W(0).Get())
{
    return CBytes().W(6).Raw(top).Raw(lists).Settings(6).Get();
}

Bytes OneList(Bytes entry)
{
    // The count is fixed at 1, so a case that needs a wrong count or a second entry writes the
    // list by hand.
    return CBytes().W(1).Raw(entry).Get();
}

TEST_F(DamagedFile, MalformedFilesAreRefused)
{
    // The file these variations start from loads.
    {
        CTavDoc doc;
        // Without this check a mistake in the builders would make every case below pass for the
        // wrong reason.
        ExpectLoads(doc, File(TopLevel(OneList(ClassA()))));
        ASSERT_NE(doc.FindClass("A"), nullptr);
        EXPECT_EQ(doc.FindClass("A")->GetSubsystem(), doc.GetTopLevel());
    }
    const Bytes none = CBytes().W(0).Get();
    // A subsystem S (object 5) that only the document lists.
    auto looseSubsystem = [none](uint16_t parent, Bytes children, Bytes classes) {
        // The tag 0x8001 is the high bit plus class index 1, the CSubsystem already introduced by
        // the top level, so S uses up just one index. After ClassA's object 4 it becomes 5, and a
        // child nested in its first list becomes 6, which lets S name that child as its parent
        // further on in the same record.
        return CBytes().W(0x8001).Raw(children).Raw(classes).W(0).T("S").T("").W(parent).W(0).Get();
    };
    // Each file differs from the sound one in one respect where it can. "Own superclass" puts A,
    // object 4, in both its superclass and subclass lists, so the two ends agree and only the
    // cycle is wrong. "Class as a record" style slips use real indices: 1 is the class entry, not
    // an object, and 4 as the subsystem is A itself. Indices 0x0030 and 0x0100 lie past the four
    // entries in use.
    struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty file", {}},
        {"no top level", CBytes().W(6).W(0).W(0).W(0).W(0).W(0).W(0).Settings(6).Get()},
        {"first subsystem not the top level", File(TopLevel(OneList(ClassA()), CBytes().W(0).Get(), 0, "Top"))},
        {"top level with a parent", File(TopLevel(OneList(ClassA()), CBytes().W(0).Get(), 2))},
        {"class in the subsystem list",
         File(TopLevel(OneList(ClassA())), CBytes().W(1).W(4).W(1).W(4).W(0).W(0).W(0).Get())},
        {"subsystem in a class list", File(TopLevel(CBytes().W(1).W(2).Get()))},
        {"class in the contract list",
         File(TopLevel(OneList(ClassA())), CBytes().W(1).W(2).W(1).W(4).W(0).W(0).W(1).W(4).Get())},
        {"class index as a record", File(TopLevel(OneList(ClassA(1))))},
        {"class as its own subsystem", File(TopLevel(OneList(ClassA(4))))},
        {"unknown class", File(TopLevel(OneList(CBytes().NewClass("CKlass").Get())))},
        {"class name of 64 bytes", File(TopLevel(OneList(CBytes().NewClass(std::string(64, 'C')).Get())))},
        {"drawing object", File(TopLevel(OneList(CBytes().NewClass("CDrawClass").Get())))},
        {"class tag 0x8000", File(TopLevel(OneList(CBytes().W(0x8000).Get())))},
        {"class tag of no class", File(TopLevel(OneList(CBytes().W(0x8007).Get())))},
        {"index beyond the table", File(TopLevel(OneList(CBytes().W(0x0100).Get())))},
        {"null entry in a global list",
         File(TopLevel(OneList(ClassA())), CBytes().W(1).W(2).W(2).W(4).W(0).W(0).W(0).W(0).Get())},
        {"unassigned index in a list", File(TopLevel(CBytes().W(2).Raw(ClassA()).W(0x0030).Get()))},
        {"null class entry in a subsystem", File(TopLevel(CBytes().W(2).Raw(ClassA()).W(0).Get()))},
        {"record twice in one list", File(TopLevel(CBytes().W(2).Raw(ClassA()).W(4).Get()))},
        {"huge text length",
         File(TopLevel(OneList(CBytes().NewClass("CClass").W(0).W(0).W(0).W(0).B(0xFF).W(0xFFFF).L(0x7FFFFFFF).Get())))},
        {"huge list count", File(TopLevel(CBytes().W(0xFFFF).Raw(ClassA()).Get()))},
        {"own superclass", File(TopLevel(OneList(ClassA(2, CBytes().W(1).W(4).Get(), CBytes().W(1).W(4).Get()))))},
        {"class listed by a subsystem other than its own",
         // The top level lists S (object 3) and then A (object 5), which names S.
         File(TopLevel(OneList(ClassA(3)), OneList(CBytes().W(0x8001).W(0).W(0).W(0).T("S").T("").W(2).W(0).Get())),
              CBytes().W(2).W(2).W(3).W(1).W(5).W(0).W(0).W(0).Get())},

        {"cycle of subsystem parents",
         // S lists T (object 6) as its child, T is S's parent.
         File(TopLevel(OneList(ClassA())),
              CBytes()
                  .W(3)
                  .W(2)
                  .Raw(looseSubsystem(6, OneList(CBytes().W(0x8001).W(0).W(0).W(0).T("T").T("").W(5).W(0).Get()),
                                      none))
                  .W(6)
                  .W(1)
                  .W(4)
                  .W(0)
                  .W(0)
                  .W(0)
                  .Get())},
        {"class in two subsystems",
         File(TopLevel(OneList(ClassA())),
              CBytes().W(2).W(2).Raw(looseSubsystem(2, none, OneList(CBytes().W(4).Get()))).W(1).W(4).W(0).W(0).W(0).Get())},
    };
    // The cases share one open document, so each refusal has to leave it fit for the next.
    for (const auto& c : cases)
        ExpectRefused(open, c.file, c.what);
}

// The top level is the subsystem at the head of the file. A child that
// carries its name is an ordinary subsystem: once the loader lists it under
// the top level, a save writes it before the top level's own name, and that
// file must load back to the same design.
TEST_F(DamagedFile, ChildNamedLikeTheTopLevelSurvivesASave)
{
    // S (object 5), named "<TopLevel>" with the top level as its parent,
    // is listed only by the document.
    const Bytes child = CBytes().W(0x8001).W(0).W(0).W(0).T("<TopLevel>").T("").W(2).W(0).Get();
    // The top level's own subsystem list stays empty while the document lists two subsystems,
    // object 2 and the child. Only the child's parent field ties it to the top level, and the
    // loader has to add the missing listing.
    const Bytes file =
        File(TopLevel(OneList(ClassA())), CBytes().W(2).W(2).Raw(child).W(1).W(4).W(0).W(0).W(0).Get());
    CTavDoc doc;
    ExpectLoads(doc, file);
    EXPECT_EQ(tav_fuzz::FirstBrokenInvariant(doc), "");
    const CSubsystem* top = doc.GetTopLevel();
    // The count of 1 can only come from the loader, as the file gave the top level no children.
    ASSERT_EQ(top->GetSubsystems().GetCount(), 1u);
    const CSubsystem* named = top->GetSubsystems().GetHead();
    EXPECT_EQ(named->GetName(), "<TopLevel>");
    // The print flag tells the two namesakes apart: true on this child, false on the top level
    // after the second load.
    EXPECT_TRUE(named->GetPrint());
    EXPECT_EQ(doc.FindClass("A")->GetSubsystem(), top);

    const Bytes saved = doc.SaveToBytes();
    CTavDoc again;
    ExpectLoads(again, saved);
    // A sits directly in the real top level and the namesake child has no classes, so picking the
    // wrong one would give 0 here.
    EXPECT_EQ(again.GetTopLevel()->GetClasses().GetCount(), 1u);
    EXPECT_FALSE(again.GetTopLevel()->GetPrint());
    EXPECT_EQ(again.SaveToBytes(), saved);
}

// Contradictions made in memory through the records' plain field setters
// (which leave the other end alone), then saved and loaded.
TEST_F(DamagedFile, ContradictoryLinksAreRefused)
{
    struct {
        const char* what;
        std::function<void(CTavDoc&)> damage;
    } cases[] = {
        {"class listed by a subsystem other than its own",
         [](CTavDoc& d) { d.FindClass("Account")->SetSubsystem(d.FindSubsystem("UI")); }},
        {"responsibility listed by another class",
         [](CTavDoc& d) { d.FindClass("Savings")->GetResponsibilities().GetHead()->SetClass(d.FindClass("Bank")); }},
        {"responsibility in a contract of another class",
         [](CTavDoc& d) {
             // Account's responsibility now names a contract that belongs to Bank, while both
             // classes' own lists stay as they were.
             d.FindClass("Account")->GetResponsibilities().GetHead()->SetContract(
                 d.FindClass("Bank")->GetContracts().GetHead());
         }},
        {"contract lists a responsibility whose contract is another",
         [](CTavDoc& d) {
             CClass* a = d.FindClass("Account");
             // The head responsibility belongs to the head contract, which goes on listing it, so
             // naming the tail one sets the two ends against each other. This needs Account to
             // have at least two contracts.
             a->GetResponsibilities().GetHead()->SetContract(a->GetContracts().GetTail());
         }},
        {"private responsibility naming a contract of another class",
         [](CTavDoc& d) {
             d.FindClass("Savings")->GetResponsibilities().GetHead()->SetContract(
                 d.FindClass("Account")->GetContracts().GetHead());
         }},
        {"collaboration owned by one responsibility and pointing at another",
         [](CTavDoc& d) {
             // The collaboration stays in the Teller responsibility's list but now names the
             // Savings one as its owner.
             d.FindClass("Teller")->GetResponsibilities().GetHead()->GetCollaborations().GetHead()->SetResponsibility(
                 d.FindClass("Savings")->GetResponsibilities().GetHead());
         }},
        {"inheritance cycle", [](CTavDoc& d) { d.FindClass("Account")->AddSuperclass(d.FindClass("Zeta")); }},
        {"class in two subsystems", [](CTavDoc& d) { d.FindSubsystem("UI")->AddClass(d.FindClass("Bank")); }},
        {"subsystem under two parents",
         [](CTavDoc& d) { d.FindSubsystem("UI")->AddSubsystem(d.FindSubsystem("Accounts")); }},
    };
    for (const auto& c : cases) {
        // A new source for each case keeps one contradiction from adding to the next.
        CTavDoc source;
        BuildRichDesign(source);
        c.damage(source);
        ExpectRefused(open, source.SaveToBytes(), c.what);
        // The damaged design must still be taken apart by its own document.
        source.DeleteContents();
    }
}

// Contradictions with one plain answer are mended on loading.
TEST_F(DamagedFile, PlainGapsAreRepaired)
{
    CTavDoc reference;
    BuildRichDesign(reference);
    // The yardstick for cases marked sameAsSound: after mending, the design must save to exactly
    // these bytes.
    const Bytes sound = reference.SaveToBytes();
    struct {
        const char* what;
        std::function<void(CTavDoc&)> damage;
        std::function<void(CTavDoc&)> undo;  // after the save, so the source deletes cleanly
        bool sameAsSound;                    // the mended design is the undamaged one
    } cases[] = {
        {"class without its subsystem field",
         [](CTavDoc& d) { d.FindClass("Account")->SetSubsystem(nullptr); },
         [](CTavDoc& d) { d.FindClass("Account")->SetSubsystem(d.FindSubsystem("Accounts")); }, true},
        {"class missing from the document's list",
         [](CTavDoc& d) { d.RemoveClass(d.FindClass("Bank")); },
         [](CTavDoc& d) { d.AddClass(d.FindSubsystem("Banking")->GetClasses().GetHead()); }, true},
        {"responsibility without its contract field",
         [](CTavDoc& d) { d.FindClass("Account")->GetResponsibilities().GetHead()->SetContract(nullptr); },
         [](CTavDoc& d) {
             CClass* a = d.FindClass("Account");
             // Puts back the link that the damage cleared; the contract's own list still held the
             // responsibility, which is what lets the loader work out the answer.
             a->GetResponsibilities().GetHead()->SetContract(a->GetContracts().GetHead());
         },
         true},
        {"responsibility without its class field",
         [](CTavDoc& d) { d.FindClass("Bank")->GetResponsibilities().GetHead()->SetClass(nullptr); },
         [](CTavDoc& d) { d.FindClass("Bank")->GetResponsibilities().GetHead()->SetClass(d.FindClass("Bank")); },
         true},
        {"collaboration missing from its contract's clients",
         [](CTavDoc& d) {
             CCollaboration* c = d.FindClass("Savings")->GetResponsibilities().GetHead()->GetCollaborations().GetHead();
             // Only the contract's side is cut. The collaboration keeps its contract pointer, so
             // the undo can reach the same contract by the same path.
             c->GetContract()->RemoveClient(c);
         },
         [](CTavDoc& d) {
             CCollaboration* c = d.FindClass("Savings")->GetResponsibilities().GetHead()->GetCollaborations().GetHead();
             c->GetContract()->AddClient(c);
         },
         true},
        {"responsibility naming a contract that does not list it",
         [](CTavDoc& d) {
             CClass* a = d.FindClass("Account");
             // The tail responsibility had no contract, as the undo shows by setting null. The
             // contract does not list it, so the two ends disagree without a second contract
             // laying claim to it.
             a->GetResponsibilities().GetTail()->SetContract(a->GetContracts().GetHead());
         },
         [](CTavDoc& d) { d.FindClass("Account")->GetResponsibilities().GetTail()->SetContract(nullptr); }, false},
        {"class type without a class",
         [](CTavDoc& d) {
             // The null pointer is the missing class. It leaves no link half made, so the undo has
             // nothing to do.
             d.FindClass("Teller")->GetResponsibilities().GetHead()->GetProtocols().GetHead()->AddParameter(
                 new CParameter(false, nullptr, 5, 1));
         },
         [](CTavDoc&) {}, false},
    };
    for (const auto& c : cases) {
        CTavDoc source;
        BuildRichDesign(source);
        c.damage(source);
        // Must come before the undo, or the saved bytes would be those of the sound design.
        Bytes damaged = source.SaveToBytes();
        c.undo(source);

        CTavDoc doc;
        ExpectLoads(doc, damaged, c.what);
        EXPECT_EQ(tav_fuzz::FirstBrokenInvariant(doc), "") << c.what;
        ExpectUseCountsMatchLinks(doc);
        Bytes mended = doc.SaveToBytes();
        // A false flag only skips this comparison; it does not demand that the bytes differ.
        if (c.sameAsSound) {
            EXPECT_EQ(mended, sound) << c.what;
        }
        CTavDoc again;
        ExpectLoads(again, mended, c.what);
        // Mending has to settle in one pass: loading the mended file and saving it again must
        // change nothing.
        EXPECT_EQ(again.SaveToBytes(), mended) << c.what;
    }
    // The loop shows that the parameter without a class loads and saves steadily, but not what it
    // turns into. Here the signature is read: the first two parameters are unchanged and the added
    // one appears as "List of any".
    CTavDoc doc;
    CTavDoc source;
    BuildRichDesign(source);
    source.FindClass("Teller")->GetResponsibilities().GetHead()->GetProtocols().GetHead()->AddParameter(
        new CParameter(false, nullptr, 5, 1));
    ExpectLoads(doc, source.SaveToBytes());
    EXPECT_EQ(doc.FindClass("Teller")->GetResponsibilities().GetHead()->GetProtocols().GetHead()->SignatureText(),
              "handle(Integer, List of Account, List of any) returns Boolean");
}

}  // namespace
