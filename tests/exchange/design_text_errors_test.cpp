// Texts that cannot become a design: each is refused with a message naming
// the record and the key, and the open design stays as it was.

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "exchange/text_test_util.h"

using nlohmann::ordered_json;

namespace {

// Builds the valid design whose text the error cases damage. The first test dumps it once, lets
// each case spoil a fresh parse of that text, and loads the result into a document already holding
// the same design; the load must throw the expected message and leave that document unchanged. The
// second test feeds in text that is broken as JSON and checks the reported position. The cases
// address records by index, so changing what is built here, or its order, can break them: Account,
// Bank and Teller are classes 0 to 2, and Core is subsystem 1, after the top level.
void SmallDesign(CTavDoc& doc)
{
    doc.OnNewDocument();
    CModelBuilder b(doc);
    CSubsystem* core = b.Subsystem("Core");
    CClass* account = b.Class("Account", core);
    CClass* bank = b.Class("Bank");
    CClass* teller = b.Class("Teller");
    // The inheritance cycle case relies on this link: making Bank inherit from Teller closes the
    // loop Bank, Teller, Bank.
    teller->AddSuperclass(bank);
    CContract* open = b.Contract(account, "open");
    // Made before "know", so it is responsibilities[0] in the text and "know" is
    // responsibilities[1].
    CResponsibility* serve = b.Responsibility(teller, "serve");
    CCollaboration* c = b.Collaboration(serve, account, open);
    // Passing `serve` to the constructor is what attaches the protocol; no other call adds it, and
    // the cases find it at protocols[0].
    auto* p = new CProtocol(serve, "serve", "");
    p->AddCollaboration(c);
    b.Responsibility(account, "know", open);
    b.Graph(bank, "Banks", core);
}

struct ErrorCase {
    const char* what;
    std::function<void(ordered_json&)> edit;  // on the dump of SmallDesign
    const char* message;                      // the whole message, or its start when it ends in "..."
};

// A message gives the place, then the key, then the reason; a nested record adds its own step, as
// in responsibilities[0] "Teller/serve".collaborations[0]. Loading stops at the first fault it
// meets, so an edit that would cause several also clears the others away, leaving the one under
// test.
const ErrorCase kCases[] = {
    {"unknown key", [](ordered_json& j) { j["classes"][0]["colour"] = "red"; },
     "classes[0] \"Account\", key \"colour\": not a key of this record"},
    {"missing key", [](ordered_json& j) { j["classes"][1].erase("abstract"); },
     "classes[1] \"Bank\", key \"abstract\": missing"},
    {"wrong type", [](ordered_json& j) { j["classes"][0]["abstract"] = "yes"; },
     "classes[0] \"Account\", key \"abstract\": must be true or false, not a string"},
    {"wrong type of a list entry", [](ordered_json& j) { j["classes"][2]["superclasses"] = {1}; },
     "classes[2] \"Teller\", key \"superclasses\": an entry must be a string, not a number"},
    {"a setting out of range", [](ordered_json& j) { j["settings"]["lineHeight"] = 13; },
     "settings, key \"lineHeight\": must be 12, 14, 16 or 18"},
    {"no such class", [](ordered_json& j) { j["classes"][2]["superclasses"] = {"Nowhere"}; },
     "classes[2] \"Teller\", key \"superclasses\": no class \"Nowhere\" in the design"},
    {"no such contract",
     [](ordered_json& j) { j["responsibilities"][0]["collaborations"][0]["contract"] = "Account/shut"; },
     "responsibilities[0] \"Teller/serve\".collaborations[0], key \"contract\": "
     "no contract \"Account/shut\" in the design"},
    {"two classes of one name",
     [](ordered_json& j) {
         // The copy of Bank would also claim Teller as a subclass; with its lists emptied, the
         // repeated name is the fault left to report. Appended after three classes, it is
         // classes[3].
         ordered_json c = j["classes"][1];
         c["responsibilities"] = ordered_json::array();
         c["subclasses"] = ordered_json::array();
         j["classes"].push_back(c);
     },
     "classes[3] \"Bank\", key \"name\": two classes have this name; each must be unique"},
    {"two subsystems of one name",
     [](ordered_json& j) {
         // Core lists Account and the graph "Banks", and a copy listing them too would be a second
         // fault.
         ordered_json s = j["subsystems"][1];
         s["classes"] = s["graphs"] = ordered_json::array();
         j["subsystems"].push_back(s);
     },
     "subsystems[2] \"Core\", key \"name\": two subsystems have this name; each must be unique"},
    {"inheritance cycle", [](ordered_json& j) { j["classes"][1]["superclasses"] = {"Teller"}; },
     "classes[1] \"Bank\", key \"superclasses\": inheritance cycle: the class inherits from itself through \"Teller\""},
    {"subsystem its own ancestor",
     [](ordered_json& j) {
         // Core becomes its own parent. The top level must then stop listing it, or the two ends
         // of that link would disagree as well.
         j["subsystems"][1]["parent"] = "Core";
         j["subsystems"][0]["subsystems"] = ordered_json::array();
     },
     "subsystems[1] \"Core\", key \"parent\": the subsystem is its own ancestor"},
    {"class deleted while a collaboration names it",
     [](ordered_json& j) {
         // Removing Account leaves two dangling names, in Core's class list and in the
         // collaboration. Emptying Core's list lets the load get as far as the collaboration; the
         // next case leaves the list alone and gets the subsystem's message instead.
         j["classes"].erase(0);
         j["subsystems"][1]["classes"] = ordered_json::array();
     },
     "responsibilities[0] \"Teller/serve\".collaborations[0], key \"server\": no class \"Account\" in the design"},
    {"class deleted while its subsystem lists it", [](ordered_json& j) { j["classes"].erase(0); },
     "subsystems[1] \"Core\", key \"classes\": no class \"Account\" in the design"},
    {"both ends disagree", [](ordered_json& j) { j["classes"][0]["subsystem"] = "<TopLevel>"; },
     "subsystems[1] \"Core\", key \"classes\": \"Account\" names \"<TopLevel>\" as its subsystem, not this one"},
    {"listed by an owner it does not name",
     [](ordered_json& j) { j["classes"][1]["responsibilities"] = {"Teller/serve"}; },
     "classes[1] \"Bank\", key \"responsibilities\": \"Teller/serve\" names \"Teller\" as its class, not this one"},
    {"listed twice", [](ordered_json& j) { j["classes"][2]["responsibilities"] = {"Teller/serve", "Teller/serve"}; },
     "classes[2] \"Teller\", key \"responsibilities\": \"Teller/serve\" is listed twice"},
    {"a contract the server does not offer",
     [](ordered_json& j) { j["responsibilities"][0]["collaborations"][0]["server"] = "Bank"; },
     "responsibilities[0] \"Teller/serve\".collaborations[0], key \"contract\": "
     "contract \"Account/open\" is neither the server's nor one it inherits"},
    {"a client of another contract",
     [](ordered_json& j) { j["responsibilities"][0]["collaborations"][0]["contract"] = nullptr; },
     "contracts[0] \"Account/open\", key \"clients\": "
     "collaboration \"Teller/serve -> Account/open\" names another contract"},
    {"a protocol naming a collaboration of no responsibility of its own",
     [](ordered_json& j) { j["responsibilities"][0]["protocols"][0]["collaborations"] = {"x"}; },
     "responsibilities[0] \"Teller/serve\".protocols[0], key \"collaborations\": "
     "no collaboration \"x\" of this responsibility"},
    {"a character Windows-1252 cannot hold", [](ordered_json& j) { j["classes"][1]["description"] = "\xCE\xA9"; },
     "classes[1] \"Bank\", key \"description\": the character U+03A9 (\"\xCE\xA9\") is not one Windows-1252 can hold"},
    {"a text longer than the file stores",
     [](ordered_json& j) { j["settings"]["cardFont"]["faceName"] = std::string(32, 'F'); },
     "settings.cardFont, key \"faceName\": longer than the 31 bytes a design file stores for it"},
    {"no top level", [](ordered_json& j) { j["subsystems"][0]["name"] = "Top"; },
     "subsystems[0] \"Top\", key \"parent\": every subsystem but the top level \"<TopLevel>\" has a parent"},
    {"a class type without its class",
     [](ordered_json& j) {
         // One parameter that says it is not a builtin type yet has a null class.
         j["responsibilities"][0]["protocols"][0]["parameters"] = {
             {{"builtin", false}, {"builtinType", 0}, {"class", nullptr}, {"collection", 0}}};
     },
     "responsibilities[0] \"Teller/serve\".protocols[0].parameters[0], key \"class\": a class type needs its class"},
    {"more records than the index holds",
     [](ordered_json& j) {
         // "know" has no collaborations or protocols to copy. Without class and contract the
         // copies belong to no owner that would have to list them, and the ids "r0" to "r32999"
         // are distinct, so the number of records is what is refused.
         ordered_json r = j["responsibilities"][1];
         r["class"] = r["contract"] = nullptr;
         for (int i = 0; i < 33000; ++i) {
             r["id"] = "r" + std::to_string(i);
             j["responsibilities"].push_back(r);
         }
     },
     "the design: more records than a design file can hold..."},
    {"not a design text", [](ordered_json& j) { j["format"] = "something else"; },
     "the design, key \"format\": must be \"tav design\""},
};

TEST(DesignTextErrors, EachIsRefusedWithItsPlaceAndTheDesignKept)
{
    CTavDoc source;
    SmallDesign(source);
    const std::string text = tavx::DumpDesign(source);
    for (const ErrorCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so no edit carries over into the next.
        ordered_json j = ordered_json::parse(text);
        c.edit(j);
        CTavDoc open;
        SmallDesign(open);
        const Bytes before = open.SaveToBytes();
        // Kept as a pointer: finding the same object afterwards shows that the design was not
        // replaced by an equal one, which the byte comparison alone would miss.
        CSubsystem* top = open.GetTopLevel();
        try {
            tavx::LoadDesign(j.dump(2), open);
            // Reached only when the load did not throw. The failure is not fatal, so the checks
            // after the handler still run.
            ADD_FAILURE() << "taken";
        } catch (const tavx::CTextError& e) {
            std::string want = c.message;
            // The length test comes first because substr throws when its start lies past the end,
            // as it would for a message shorter than three characters. For a message ending in
            // "...", both sides are cut to its length less 3, so the rest of the actual message is
            // left open.
            if (want.size() > 3 && want.substr(want.size() - 3) == "...")
                EXPECT_EQ(std::string(e.what()).substr(0, want.size() - 3), want.substr(0, want.size() - 3));
            else
                EXPECT_EQ(std::string(e.what()), want);
        }
        EXPECT_EQ(open.GetTopLevel(), top);
        EXPECT_TRUE(open.SaveToBytes() == before);
    }
}

TEST(DesignTextErrors, MalformedJsonGivesLineAndColumn)
{
    // Lines and columns count from 1. In the first text the third line is two blanks, "settings"
    // with its quotes in columns 3 to 12, the colon in 13, a blank, the brace in 15 and the stray
    // comma in 16. For the number that overflows, column 7 is where it starts, not where it ends.
    // The repeated key is reported without a position.
    const struct {
        const char* text;
        const char* start;
    } cases[] = {
        {"{\n  \"format\": \"tav design\",\n  \"settings\": {,\n", "not valid JSON at line 3, column 16: "},
        {"", "not valid JSON at line 1, column 1: "},
        {"{\"format\": \"tav design\"} x", "not valid JSON at line 1, column 26: "},
        {"{\"a\": \"\xFF\"}", "not valid JSON at line 1, column 8: "},
        {"{\"a\": 1, \"b\": {\"a\": 2, \"a\": 3}}", "the key \"a\" appears twice in one object"},
        {"{\n \"a\": 9e999}", "not valid JSON at line 2, column 7: number overflow parsing '9e999'"},
    };
    for (const auto& c : cases) {
        CTavDoc doc;
        try {
            tavx::LoadDesign(c.text, doc);
            ADD_FAILURE() << c.text;
        } catch (const tavx::CTextError& e) {
            // rfind with position 0 can match only at the very start, so this is a prefix test;
            // the parser's own wording after the position is not fixed by it.
            EXPECT_EQ(std::string(e.what()).rfind(c.start, 0), 0u) << e.what();
        }
    }
}

}  // namespace
