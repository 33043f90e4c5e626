// The room a design file has left is what a save would find: an edit the
// check lets through saves, the next one would not.

#include "file_test_util.h"

namespace {

TEST(RecordRoom, MatchesWhatASaveCanWrite)
{
    CTavDoc doc;
    BuildRichDesign(doc);
    CDesignBuilder b{doc};
    const size_t room = doc.RecordRoom();
    EXPECT_EQ(doc.FileRecordCount() + room, CTavDoc::kMaxFileRecords);
    EXPECT_TRUE(doc.HasRoomFor(RecordKind::Responsibility, room));
    EXPECT_FALSE(doc.HasRoomFor(RecordKind::Responsibility, room + 1));
    EXPECT_FALSE(doc.HasRoomFor(RecordKind::Responsibility, SIZE_MAX));

    CClass* bank = doc.FindClass("Bank");
    for (size_t i = 0; i < room; ++i)
        b.Responsibility(bank, "r");
    EXPECT_EQ(doc.RecordRoom(), 0u);
    EXPECT_FALSE(doc.HasRoomFor(RecordKind::Collaboration));
    EXPECT_NO_THROW(doc.SaveToBytes());

    b.Responsibility(bank, "one too many");
    EXPECT_THROW(doc.SaveToBytes(), CArchiveException);
}

TEST(RecordRoom, TheFirstRecordOfAKindAlsoTakesItsDescription)
{
    CTavDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(doc.FileRecordCount(), 2u);  // the top level and its kind
    CDesignBuilder b{doc};
    const size_t room = doc.RecordRoom();
    // Classes: their kind's description and room - 1 of them.
    EXPECT_TRUE(doc.HasRoomFor(RecordKind::Class, room - 1));
    EXPECT_FALSE(doc.HasRoomFor(RecordKind::Class, room));
    b.Class("A");
    EXPECT_EQ(doc.RecordRoom(), room - 2);
    EXPECT_TRUE(doc.HasRoomFor(RecordKind::Class, room - 2));
}

}  // namespace
