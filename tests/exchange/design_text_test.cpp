// The text form: lossless against what a save writes, diff-stable under
// small edits, and editable by hand.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "exchange/text_test_util.h"

using namespace texttest;
using tavx::DumpDesign;
using tavx::LoadDesign;

namespace {

// The dump of a file's design loads to exactly the bytes a resave of the
// file writes, and that file dumps to the same text. Answers the text.
std::string ExpectLossless(const Bytes& file, const std::string& what)
{
    SCOPED_TRACE(what);
    CTavDoc opened;
    CFileError e = opened.LoadFromBytes(file.data(), file.size());
    EXPECT_FALSE(e) << e.Message();
    const Bytes resaved = opened.SaveToBytes();
    const std::string text = DumpDesign(opened);
    CTavDoc loaded;
    try {
        LoadDesign(text, loaded);
    } catch (const tavx::CTextError& x) {
        ADD_FAILURE() << x.what();
        return text;
    }
    EXPECT_TRUE(loaded.SaveToBytes() == resaved) << "the text loads to other bytes than a resave";
    CTavDoc again;
    EXPECT_FALSE(again.LoadFromBytes(resaved.data(), resaved.size()));
    EXPECT_EQ(DumpDesign(again), text);
    ExpectUseCountsMatchLinks(loaded);
    return text;
}

TEST(DesignText, LosslessForGeneratedAndOldVersionDesigns)
{
    std::vector<std::string> texts;
    CTavDoc rich;
    BuildRichDesign(rich);
    const Bytes richBytes = rich.SaveToBytes();
    texts.push_back(ExpectLossless(richBytes, "rich design"));
    for (unsigned v = 1; v <= 6; ++v) {
        texts.push_back(ExpectLossless(NewDesignFile(v), "new design, version " + std::to_string(v)));
        texts.push_back(ExpectLossless(AsVersion(rich, richBytes, v), "rich design, version " + std::to_string(v)));
    }
    for (unsigned seed = 1; seed <= 6; ++seed) {
        CTavDoc g;
        GeneratedDesign(g, seed, 10 + seed * 15);
        const std::array<std::string, 4> spare{"spare one", "two\r\nlines", std::string(200, '\xFF'),
                                               "\x81\x8D\x8F\x90\x9D"};
        const Bytes bytes = AsVersion(g, g.SaveToBytes(), 6, &spare);
        texts.push_back(ExpectLossless(bytes, "generated " + std::to_string(seed)));
        if (seed == 1)
            for (unsigned v = 1; v <= 5; ++v)
                texts.push_back(ExpectLossless(AsVersion(g, g.SaveToBytes(), v, &spare),
                                               "generated, version " + std::to_string(v)));
    }
    ExpectMatchSchema(texts);
}

TEST(DesignText, TextsNearTheFormatsLimitsAndEveryByte)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder b(doc);
    std::string every;
    for (int c = 1; c < 256; ++c)
        every.push_back(char(c));
    every += std::string("\0tail", 5);
    CClass* c = b.Class("Every", nullptr, every);
    b.Class(std::string(1000, 'N'), nullptr, std::string(70000, 'x') + "\r\n\r" + "\n\r\n");
    b.Responsibility(c, "\r\n", nullptr, "\r\n");
    const std::string text = ExpectLossless(doc.SaveToBytes(), "limits");
    // A description with line breaks is one line of the text per line.
    EXPECT_NE(text.find("\"description\": [\n        \"\",\n        \"\"\n      ]"), std::string::npos);
    ExpectMatchSchema({text});
}

// A chain as long as the index allows goes through text and back.
TEST(DesignText, InheritanceChainNearTheIndexLimit)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder b(doc);
    CClass* prev = nullptr;
    for (int i = 0; i < 16000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "C%05d", i);
        CClass* c = b.Class(name);
        if (prev)
            c->AddSuperclass(prev);
        prev = c;
    }
    ExpectLossless(doc.SaveToBytes(), "chain");
}

std::string Dump(const CTavDoc& doc) { return DumpDesign(doc); }

// A design of twelve classes with the links between them.
void TwelveClasses(CTavDoc& doc)
{
    doc.OnNewDocument();
    CModelBuilder b(doc);
    CSubsystem* s = b.Subsystem("Core");
    std::vector<CClass*> cs;
    for (int i = 0; i < 12; ++i)
        cs.push_back(b.Class("Class" + std::string(1, char('A' + i)), i % 2 ? s : nullptr));
    for (int i = 1; i < 12; ++i)
        cs[i]->AddSuperclass(cs[(i - 1) / 2]);
    for (int i = 0; i < 12; ++i) {
        CContract* k = b.Contract(cs[i], "serve", "");
        CResponsibility* r = b.Responsibility(cs[i], "know", k);
        b.Responsibility(cs[i], "do");
        b.Collaboration(r, cs[(i + 5) % 12], nullptr);
    }
    for (int i = 0; i < 12; ++i) {
        CResponsibility* r = cs[i]->GetResponsibilities().GetAt(1);
        CClass* server = cs[(i + 3) % 12];
        b.Collaboration(r, server, server->GetContracts().GetHead());
    }
    b.Graph(cs[0], "All");
}

bool IsStructure(std::string t)
{
    t.erase(0, t.find_first_not_of(' '));
    return t == "{" || t == "}" || t == "[" || t == "]" || t == "[]" ||
           (t.size() > 2 && t.substr(t.size() - 3) == ": [") ||
           (t.size() > 3 && t.substr(t.size() - 4) == ": []");
}

// The changed lines that neither name one of `words` nor only open or
// close a block.
std::vector<std::string> Unexplained(const std::vector<std::string>& lines, const std::vector<std::string>& words)
{
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        bool named = false;
        for (const std::string& w : words)
            named = named || l.find(w) != std::string::npos;
        if (!named && !IsStructure(l))
            out.push_back(l);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(DesignText, SmallEditsGiveSmallDiffs)
{
    CTavDoc doc;
    TwelveClasses(doc);
    const std::string before = Dump(doc);
    const std::vector<std::string> none;

    {  // Adding a class: its own block and its subsystem's entry, nothing removed.
        CTavDoc d;
        TwelveClasses(d);
        CModelBuilder(d).Class("ClassF2");
        LineDiff diff = Diff(before, Dump(d));
        EXPECT_TRUE(diff.removed.empty()) << diff.removed.size();
        EXPECT_EQ(diff.added.size(), 11u);
        EXPECT_EQ(Unexplained(diff.added, {"ClassF2", "\"subsystem\": \"<TopLevel>\"", "\"abstract\": false",
                                          "\"description\": \"\""}),
                  none);
    }
    {  // Renaming a class: the lines that name it change, its block moves to
       // its new place in name order, and nothing else changes.
        CTavDoc d;
        TwelveClasses(d);
        CClass* c = d.FindClass("ClassE");
        c->SetName("Renamed");
        d.ResortClass(c);
        c->GetSubsystem()->ResortClass(c);
        LineDiff diff = Diff(before, Dump(d));
        EXPECT_EQ(Unexplained(diff.removed, {"ClassE"}), Unexplained(diff.added, {"Renamed"}));
        EXPECT_LE(diff.added.size(), 45u);
    }
    {  // Deleting a responsibility: its block and the entries naming it go.
        CTavDoc d;
        TwelveClasses(d);
        CResponsibility* r = d.FindClass("ClassC")->GetResponsibilities().GetAt(1);
        d.DeleteResponsibility(r);
        LineDiff diff = Diff(before, Dump(d));
        EXPECT_EQ(Unexplained(diff.added, {}), none);
        EXPECT_EQ(Unexplained(diff.removed, {"ClassC/do", "\"name\": \"do\"", "\"class\": \"ClassC\"",
                                            "\"contract\": ", "\"description\": \"\"", "\"server\": \"ClassF\""}),
                  none);
        EXPECT_LE(diff.removed.size(), 22u);
    }
    {  // A second responsibility of the same name leaves the first one's id alone.
        CTavDoc d;
        TwelveClasses(d);
        CModelBuilder(d).Responsibility(d.FindClass("ClassA"), "know");
        LineDiff diff = Diff(before, Dump(d));
        EXPECT_TRUE(diff.removed.empty()) << diff.removed.size();
        EXPECT_EQ(Unexplained(diff.added, {"ClassA/know ~2", "\"name\": \"know\"", "\"class\": \"ClassA\"",
                                          "\"contract\": null", "\"description\": \"\""}),
                  none);
    }
}

// A person adds records in an editor, giving only one end of each link.
TEST(DesignText, HandEditsWithOneEndOfALinkGetTheOther)
{
    CTavDoc doc;
    TwelveClasses(doc);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(Dump(doc));
    j["classes"].push_back({{"name", "Added"},
                            {"subsystem", "Core"},
                            {"abstract", false},
                            {"description", {"first line", "second line"}},
                            {"superclasses", {"ClassA"}},
                            {"subclasses", nlohmann::ordered_json::array()},
                            {"responsibilities", nlohmann::ordered_json::array()},
                            {"contracts", nlohmann::ordered_json::array()}});
    j["responsibilities"].push_back({{"id", "mine"},
                                     {"name", "help"},
                                     {"class", "Added"},
                                     {"contract", "ClassB/serve"},
                                     {"description", ""},
                                     {"collaborations",
                                      {{{"id", "c"}, {"server", "ClassB"}, {"contract", "ClassB/serve"}}}},
                                     {"protocols", nlohmann::ordered_json::array()},
                                     {"attributes", nlohmann::ordered_json::array()}});
    // A contract of another class is refused, with the record and key named.
    CTavDoc loaded;
    try {
        LoadDesign(j.dump(2), loaded);
        FAIL() << "a responsibility in another class's contract was taken";
    } catch (const tavx::CTextError& e) {
        EXPECT_STREQ(e.what(), "responsibilities[24] \"mine\", key \"contract\": "
                               "contract \"ClassB/serve\" is one of another class");
    }
    j["responsibilities"].back()["contract"] = nullptr;
    LoadDesign(j.dump(2), loaded);
    CClass* added = loaded.FindClass("Added");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetDescription(), "first line\r\nsecond line");
    EXPECT_TRUE(loaded.FindSubsystem("Core")->GetClasses().Contains(added));
    EXPECT_EQ(loaded.FindClass("ClassA")->GetSubclasses().GetTail(), added);
    ASSERT_EQ(added->GetResponsibilities().GetCount(), 1u);
    const CCollaboration* c = added->GetResponsibilities().GetHead()->GetCollaborations().GetHead();
    EXPECT_EQ(loaded.FindClass("ClassB")->GetContracts().GetHead()->GetClients().GetTail(), c);
    EXPECT_EQ(loaded.FindClass("ClassB")->UseCount(), doc.FindClass("ClassB")->UseCount() + 1);
    // The dump of the result writes both ends, and the ids it gives.
    const std::string text = Dump(loaded);
    EXPECT_NE(text.find("\"Added/help\""), std::string::npos);
    EXPECT_NE(text.find("\"Added/help -> ClassB/serve\""), std::string::npos);
}

// Orders no sequence of edits makes (subclass lists against superclass
// lists) are data of the file, and the text keeps them.
TEST(DesignText, ListOrdersAreKeptAsWritten)
{
    CTavDoc doc;
    doc.OnNewDocument();
    CModelBuilder b(doc);
    for (const char* n : {"A", "B", "X", "Y"})
        b.Class(n);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(Dump(doc));
    j["classes"][0]["superclasses"] = {"X", "Y"};
    j["classes"][1]["superclasses"] = {"Y", "X"};
    j["classes"][2]["subclasses"] = {"B", "A"};
    j["classes"][3]["subclasses"] = {"A", "B"};
    const std::string text = j.dump(2) + "\n";
    CTavDoc loaded;
    LoadDesign(text, loaded);
    EXPECT_EQ(Dump(loaded), text);
}

}  // namespace
