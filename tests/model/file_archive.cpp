// The archive's encodings on their own: text prefixes, the wide form, the
// shared numbering of classes and objects and the limits of the table.

#include <memory>

#include "file_test_util.h"
#include "model/archive.h"
#include "model/classes.h"
#include "model/protocols.h"
#include "model/responsibilities.h"

namespace {

// Takes ints so that hex numbers and characters such as 'a' can share one list; each is cut to its
// low byte.
Bytes Hex(std::initializer_list<int> v)
{
    Bytes b;
    for (int x : v)
        b.push_back(uint8_t(x));
    return b;
}

// The lengths sit on both sides of each change of form. 254 still fits the single byte; 255 needs
// 0xFF and a WORD, because 0xFF is the escape. 65534 is 0xFFFE, the mark of a wide text, so it
// moves on to 0xFFFF and a DWORD. 70000 is 0x11170, stored low byte first as 70 11 01 00.
struct PrefixCase {
    size_t length;
    Bytes prefix;
};

class TextPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(TextPrefix, IsWrittenByLengthAndReadBack)
{
    const PrefixCase& c = GetParam();
    std::string text(c.length, 'q');
    CArchive out(nullptr);
    out.WriteText(text);
    Bytes written = out.Buffer();
    ASSERT_EQ(written.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + long(c.prefix.size())), c.prefix);

    CArchive in(nullptr, written.data(), written.size());
    EXPECT_EQ(in.ReadText(), text);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, TextPrefix,
                         ::testing::Values(PrefixCase{0, Hex({0x00})}, PrefixCase{254, Hex({0xFE})},
                                           PrefixCase{255, Hex({0xFF, 0xFF, 0x00})},
                                           PrefixCase{65533, Hex({0xFF, 0xFD, 0xFF})},
                                           PrefixCase{65534, Hex({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
                                           PrefixCase{70000, Hex({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}));

// A wide text: 0xFF, 0xFFFE, the length in characters, UTF-16LE.
Bytes WideText(const std::u16string& s)
{
    CBytes b;
    b.B(0xFF).W(0xFFFE);
    // The length after the mark has its own escape, as in the narrow form: 300 units give 0xFF,
    // 0x2C, 0x01. A text of more than 65535 units would have its length cut by the cast.
    if (s.size() < 255)
        b.B(uint8_t(s.size()));
    else
        b.B(0xFF).W(uint16_t(s.size()));
    for (char16_t u : s)
        b.W(uint16_t(u));
    return b.Get();
}

TEST(WideText, IsConvertedToTheCodePage)
{
    // The expected bytes are those of Windows code page 1252, where the euro sign U+20AC is byte
    // 0x80. That byte being taken, U+0080 becomes '?', while U+0081 and U+008D pass through. The
    // length prefix counts units, so the text with the surrogate pair has length 4 and yields
    // three bytes.
    struct {
        std::u16string wide;
        std::string ansi;
    } cases[] = {
        {u"", ""},
        {u"Account", "Account"},
        {u"caf\u00E9 \u00FF", "caf\xE9 \xFF"},
        {u"\u20AC\u201C\u0178\u2122", "\x80\x93\x9F\x99"},
        {u"\u0081\u008D", "\x81\x8D"},          // undefined bytes keep their controls
        {u"\u4E2D\u0080x", "??x"},              // outside the code page
        {u"a\U0001F600b", "a?b"},               // one character, two units
        {u"\xD800z\xDC00", "?z?"},              // lone surrogates
        {std::u16string(300, u'\u00E4'), std::string(300, '\xE4')},  // WORD length inside
    };
    for (const auto& c : cases) {
        Bytes b = WideText(c.wide);
        CArchive in(nullptr, b.data(), b.size());
        EXPECT_EQ(in.ReadText(), c.ansi);
        EXPECT_EQ(in.BytesLeft(), 0u);
    }
}

TEST(ReadText, ShortOrHugeLengthIsEndOfFileWithoutAllocating)
{
    // A length here promises more than follows: 5 against three bytes, 0x0010 against one, three
    // wide characters (6 bytes) against 5. The last entry stops at the wide mark, with no length
    // at all.
    const Bytes cases[] = {
        Hex({0x05, 'a', 'b', 'c'}),
        Hex({0xFF, 0x10, 0x00, 'a'}),
        Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),        // 4 GiB
        Hex({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}),        // 2 GiB
        Hex({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),  // wide, 4 G characters
        Hex({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c'}),     // wide, one byte short
        Hex({0xFF, 0xFE}),
    };
    for (const Bytes& b : cases) {
        CArchive in(nullptr, b.data(), b.size());
        // Only CArchiveException is caught. A std::bad_alloc from trying to reserve a promised 4
        // GiB would escape and fail the test, as a normal return does.
        try {
            in.ReadText();
            ADD_FAILURE() << "read a text from " << b.size() << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

TEST(Numbering, ClassesAndObjectsShareTheIndexes)
{
    CClass a, b;
    CArchive out(nullptr);
    out.WriteObject(&a);
    out.WriteObject(&b);
    out.WriteObject(&a);
    out.WriteObject(nullptr);
    // Fields of an empty class: four empty lists, two empty texts, WORD 0, no subsystem.
    Bytes fields = CBytes().W(0).W(0).W(0).W(0).T("").T("").W(0).W(0).Get();
    // The description of CClass takes index 1, a takes 2, and b takes 3 behind the tag 0x8001,
    // which is class index 1 with the high bit set. Writing a again gives only its index 2, and
    // null gives 0.
    Bytes expected = CBytes().NewClass("CClass").Raw(fields).W(0x8001).Raw(fields).W(0x0002).W(0).Get();
    EXPECT_EQ(out.Buffer(), expected);

    CArchive in(nullptr, expected.data(), expected.size());
    CObject* first = in.ReadObject(RecordKind::Class);
    CObject* second = in.ReadObject(RecordKind::Class);
    EXPECT_NE(first, second);
    EXPECT_EQ(in.ReadObject(RecordKind::Class), first);
    EXPECT_EQ(in.ReadObject(RecordKind::Class), nullptr);
    EXPECT_EQ(in.LoadedObjects().size(), 2u);
}

// A builtin "any" CParameter as the first record: class 1, object 2.
CBytes FirstParameter()
{
    return CBytes().NewClass("CParameter").W(0).W(0).W(0).W(1);
}

TEST(Numbering, TagsThatNameNoUsableSlot)
{
    // A tag with the high bit set names a class, a lower one an object. The first record fills
    // slots 1 and 2, so 0x0030 (slot 48) is empty but within the first 64 and reads as null, while
    // 0x0040 (slot 64) is out of range. The same empty slot asked for as a class, 0x8030, is an
    // error.
    struct {
        uint16_t tag;
        bool ok;  // reads as null
        CArchiveException::Cause cause;
    } cases[] = {
        {0x0000, true, {}},
        {0x0030, true, {}},  // inside the table, never assigned
        {0x0001, false, CArchiveException::badClass},  // a class, not a record
        {0x0040, false, CArchiveException::badIndex},  // beyond the first block of 64
        {0x7FFF, false, CArchiveException::badIndex},
        {0x8000, false, CArchiveException::badIndex},  // class index 0
        {0x8002, false, CArchiveException::badIndex},  // an object, not a class
        {0x8030, false, CArchiveException::badIndex},
        {0xFFFE, false, CArchiveException::badIndex},
    };
    for (const auto& c : cases) {
        Bytes b = FirstParameter().W(c.tag).Get();
        CArchive in(nullptr, b.data(), b.size());
        ASSERT_NE(in.ReadObject(RecordKind::Parameter), nullptr);
        try {
            EXPECT_EQ(in.ReadObject(RecordKind::Parameter), nullptr) << std::hex << c.tag;
            // Reached only when no exception came, so a tag that ought to fail is reported here
            // even if the result above was null.
            EXPECT_TRUE(c.ok) << std::hex << c.tag;
        } catch (const CArchiveException& e) {
            EXPECT_FALSE(c.ok) << std::hex << c.tag;
            EXPECT_EQ(e.m_cause, c.cause) << std::hex << c.tag;
        }
    }
}

TEST(Numbering, ClassDescriptionsAreChecked)
{
    // The kind asked for matters as much as the bytes: CClass is a known name but is refused where
    // a subsystem is expected. A name that ends early, 4 bytes of a promised 6, counts as a bad
    // class and not as end of file.
    struct {
        const char* what;
        Bytes bytes;
        RecordKind expected;
        CArchiveException::Cause cause;
    } cases[] = {
        {"unknown name", CBytes().NewClass("CThing").Get(), RecordKind::Class, CArchiveException::badClass},
        {"name of 64 bytes", CBytes().NewClass(std::string(64, 'C')).Get(), RecordKind::Class,
         CArchiveException::badClass},
        {"name cut short", CBytes().W(0xFFFF).W(0).W(6).Raw("CCla").Get(), RecordKind::Class,
         CArchiveException::badClass},
        {"case matters", CBytes().NewClass("cclass").Get(), RecordKind::Class, CArchiveException::badClass},
        {"wrong kind", CBytes().NewClass("CClass").Get(), RecordKind::Subsystem, CArchiveException::badClass},
        {"drawing object, other schema", CBytes().NewClass("CDrawRect", 1).Get(), RecordKind::DrawRect,
         CArchiveException::badSchema},
        {"drawing object in a design", CBytes().NewClass("CDrawClass").Get(), RecordKind::Class,
         CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        CArchive in(nullptr, c.bytes.data(), c.bytes.size());
        try {
            in.ReadObject(c.expected);
            ADD_FAILURE() << c.what;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
        // A refused description must not leave a half-built record in the archive's list.
        EXPECT_TRUE(in.LoadedObjects().empty()) << c.what;
    }
}

TEST(Numbering, VersionableSchemaIsAcceptedAndCachedPerKind)
{
    // Collaborations with no links: schema 7 on the description, then a second by back-reference.
    Bytes b = CBytes().NewClass("CCollaboration", 7).W(0).W(0).W(0).W(0x8001).W(0).W(0).W(0).Get();
    CArchive in(nullptr, b.data(), b.size());
    EXPECT_NE(in.ReadObject(RecordKind::Collaboration), nullptr);
    EXPECT_NE(in.ReadObject(RecordKind::Collaboration), nullptr);
    // The schema is remembered by kind, so it is still 7 after the second record, which came by
    // the tag 0x8001.
    EXPECT_EQ(in.CachedSchema(RecordKind::Collaboration), 7u);
    EXPECT_EQ(in.GetObjectSchema(), 0xFFFFu);  // the second came without a description
}

TEST(IndexTable, WriterStopsAtTheLimit)
{
    // Class 1, then objects 2 to 32765; the next would leave no free index.
    std::vector<std::unique_ptr<CParameter>> types;
    CArchive out(nullptr);
    for (unsigned i = 2; i <= 32765; ++i) {
        // Every object stays alive in the vector. If one were freed and its address reused, the
        // archive would take the next object for a record already written and give it no new
        // index.
        types.push_back(std::make_unique<CParameter>());
        out.WriteObject(types.back().get());
    }
    types.push_back(std::make_unique<CParameter>());
    try {
        out.WriteObject(types.back().get());
        ADD_FAILURE() << "wrote index 32766";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
}

TEST(IndexTable, ReaderStopsAtTheLimit)
{
    auto file = [](unsigned objects, bool thenNewClass) {
        // FirstParameter brings class 1 and object 2, so the loop starts at 1 and adds objects - 1
        // more. With 32765 objects the last index is 32766, one more than the writer gives out.
        CBytes b = FirstParameter();
        for (unsigned i = 1; i < objects; ++i)
            b.W(0x8001).W(0).W(0).W(0).W(1);
        // The added class would need index 32767. CClass is also the wrong kind for this reader,
        // yet badIndex is expected, so the limit has to be tested before the kind.
        if (thenNewClass)
            b.NewClass("CClass");
        return b.Get();
    };
    auto readAll = [](const Bytes& b) {
        CArchive in(nullptr, b.data(), b.size());
        while (in.BytesLeft() > 0)
            in.ReadObject(RecordKind::Parameter);
        return in.LoadedObjects().size();
    };
    // Objects 2 to 32766 fit; a further class or object does not.
    EXPECT_EQ(readAll(file(32765, false)), 32765u);
    for (const Bytes& b : {file(32766, false), file(32765, true)}) {
        try {
            readAll(b);
            ADD_FAILURE();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
}

}  // namespace
