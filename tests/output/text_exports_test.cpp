// The text exports (Mermaid, PlantUML, Markdown): what each writes for a
// small design, the parts chosen by --subsystem and --graph, the escaping of
// every text, and what each says it could not express. The real renderers
// read the same writers' outputs in tests/render.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "design_builder.h"
#include "output/export_formats.h"
#include "output/export_text.h"
#include "output/markdown_export.h"
#include "output/mermaid_export.h"
#include "output/plantuml_export.h"

namespace {

namespace fs = std::filesystem;

// Bank (top level) opens accounts through Account's contract, twice, and
// also without one; Account (abstract, in Money) keeps a history with an
// attribute and a protocol and asks Bank; Savings inherits from Account.
struct CSmallDesign : CDesignBuilder {
    // The constructor body assigns these one by one, since the order in which the records are made
    // matters there.
    CSubsystem* money;
    CClass *account, *bank, *savings;
    CContract* balance;
    CHDiagram* graph;

    CSmallDesign()
    {
        money = Subsystem("Money", nullptr, "All of it");
        // Bank is made before Account, yet the exports number classes by name: Account is C1, Bank
        // C2 and Savings C3 in the expected texts.
        bank = Class("Bank");
        account = Class("Account", money, "", true);
        savings = Class("Savings", money);
        savings->AddSuperclass(account);
        balance = Contract(account, "Balance");
        // With a contract the responsibility is listed under "1. Balance"; the next one has none
        // and goes under "Private responsibilities".
        Responsibility(account, "Know balance", balance);
        CResponsibility* history = Responsibility(account, "Keep history");
        Attribute(history, "count", 2);
        CProtocol* size = Protocol(history, "size");
        size->AddParameter(OfClass(bank, 1));
        size->SetReturnType(Builtin(2));
        Uses(history, bank);
        CResponsibility* open = Responsibility(bank, "Open");
        // The same use is made twice on purpose. The diagrams merge equal links, giving one "C2
        // ..> C1 : 1" beside one "C2 ..> C1" for the use without a contract, while the Markdown
        // table lists three collaborators.
        Uses(open, account, balance);
        Uses(open, account, balance);
        Uses(open, account);
        graph = Graph(account, "Accounts", money);
        // The contract number is part of the expected labels, so the numbering is brought up to
        // date once the records are in place.
        doc.RenumberContracts();
    }
};

// Collects what a writer gives back in three ways: the returned text, the error (empty on success,
// and with an empty text when a request is refused) and the warnings, which do not stop an export.
struct CResult {
    std::string text, error;
    CExportWarnings warnings;
};

using Writer = std::string (*)(const CTavDoc&, const CExportOptions&, CExportWarnings&, std::string&);

CResult Export(Writer write, const CTavDoc& doc, CExportOptions options = {})
{
    // Each call starts with an empty error and an empty warning list, so a test can compare them
    // whole without leftovers from an earlier export.
    CResult r;
    r.text = write(doc, options, r.warnings, r.error);
    return r;
}

TEST(MermaidExport, WritesClassesMembersLinksNotesAndNamespaces)
{
    CSmallDesign d;
    CResult r = Export(&MermaidText, d.doc);
    // The order is part of the check: namespaces with their classes, then top-level classes, marks
    // and members, links, and notes last. Contracts and responsibilities have no member syntax of
    // their own and go into the notes; \xE2\x80\xA2 is the UTF-8 form of the bullet.
    EXPECT_EQ(r.text,
              "classDiagram\n"
              "  namespace N1[\"Money\"] {\n"
              "    class C1[\"Account\"]\n"
              "    class C3[\"Savings\"]\n"
              "  }\n"
              "  class C2[\"Bank\"]\n"
              "  <<abstract>> C1\n"
              "  C1 : Integer count\n"
              "  C1 : size(List of Bank) Integer\n"
              "  C1 ..> C2\n"
              "  C2 ..> C1 : 1\n"
              "  C2 ..> C1\n"
              "  C1 <|-- C3\n"
              "  note for C1 \"1. Balance<br>\xE2\x80\xA2 Know balance<br>Private responsibilities<br>\xE2\x80\xA2 "
              "Keep history\"\n"
              "  note for C2 \"Private responsibilities<br>\xE2\x80\xA2 Open\"\n");
    EXPECT_EQ(r.error, "");
    // Money's text "All of it" brings the first warning and the graph "Accounts" the second. A
    // design with neither exports without warnings, as the test of the limits shows at its end.
    EXPECT_EQ(r.warnings,
              (CExportWarnings{"Descriptions were left out: a Mermaid class diagram has no place for them.",
                               "Hierarchy graphs were left out: the class diagram draws the inheritance they show."}));
}

TEST(MermaidExport, FlatLeavesTheNamespacesOutAndSaysSo)
{
    CSmallDesign d;
    // The three option values are the subsystem, the graph and the flat switch, in that order.
    CResult r = Export(&MermaidText, d.doc, {"", "", true});
    EXPECT_EQ(r.text.find("namespace"), std::string::npos);
    // The line break and two spaces in front pin the indentation of a class at the top level;
    // inside a namespace the same line is indented by four.
    EXPECT_NE(r.text.find("\n  class C1[\"Account\"]\n"), std::string::npos);
    EXPECT_NE(std::find(r.warnings.begin(), r.warnings.end(), "Subsystems were left out (--flat)."),
              r.warnings.end());
}

// A part shows the classes it holds; what they inherit from or use outside
// it is there by name only, so the links still lead somewhere.
TEST(TextExports, SubsystemAndGraphChooseThePartAndRefuseUnknownNames)
{
    CSmallDesign d;
    CResult part = Export(&MermaidText, d.doc, {"Money", "", false});
    EXPECT_EQ(part.text.find("namespace"), std::string::npos);  // the chosen subsystem is the root
    EXPECT_NE(part.text.find("  class C2[\"Bank\"]\n"), std::string::npos);
    // Bank lies outside Money and is there by name alone: no members, no note and no links going
    // out from it. The link from Account to it stays, which is why it has to be declared.
    EXPECT_EQ(part.text.find("C2 :"), std::string::npos);
    EXPECT_EQ(part.text.find("note for C2"), std::string::npos);
    EXPECT_EQ(part.text.find("C2 ..>"), std::string::npos);
    EXPECT_NE(part.text.find("C1 ..> C2\n"), std::string::npos);
    EXPECT_NE(std::find(part.warnings.begin(), part.warnings.end(),
                        "Classes outside the exported part that it inherits from or uses are shown by name only."),
              part.warnings.end());

    // The new class sorts between Bank and Savings, so Savings moves from C3 to C4. The graph was
    // made before Checking existed and still takes it in, through Savings, as a descendant of its
    // root.
    d.Class("Checking", d.money)->AddSuperclass(d.savings);
    CResult graph = Export(&PlantUmlText, d.doc, {"", "Accounts", false});
    for (const char* shown : {"\"Account\" as C1 {", "\"Savings\" as C4 {", "\"Checking\" as C3 {"})
        EXPECT_NE(graph.text.find(shown), std::string::npos) << shown;
    // The line ends right after the alias, without an opening brace: the mark of a class shown by
    // name only in PlantUML. The classes held by the graph have one.
    EXPECT_NE(graph.text.find("class \"Bank\" as C2\n"), std::string::npos);  // used, so named

    struct Case {
        CExportOptions options;
        const char* error;
    } cases[] = {
        {{"Nowhere", "", false}, "the design has no subsystem named 'Nowhere'"},
        {{"", "Nothing", false}, "the design has no hierarchy graph titled 'Nothing'"},
        {{"Money", "Accounts", false}, "give --subsystem or --graph, not both"},
    };
    // The three writers must refuse a bad choice with the same words and an empty text, so no
    // caller can take a refused export for an empty diagram.
    for (Writer w : {&MermaidText, &PlantUmlText, &MarkdownText})
        for (const Case& c : cases) {
            CResult r = Export(w, d.doc, c.options);
            EXPECT_EQ(r.error, c.error);
            EXPECT_EQ(r.text, "");
        }
}

TEST(PlantUmlExport, WritesCompartmentsPerContractPackagesAndLinks)
{
    CSmallDesign d;
    CResult r = Export(&PlantUmlText, d.doc);
    // The member list is split by ".." headings for the contract and the private responsibilities
    // and by "--" before attributes and protocols. The {field} and {method} marks state the kind
    // explicitly instead of leaving it to be read from the brackets in the text. Savings has
    // nothing to show but keeps its braces, and the links come in the same order as in Mermaid.
    EXPECT_EQ(r.text,
              "@startuml\n"
              "set namespaceSeparator none\n"
              "hide empty members\n"
              "package \"Money\" as P1 {\n"
              "  abstract class \"Account\" as C1 {\n"
              "    .. 1 Balance ..\n"
              "    {field} Know balance\n"
              "    .. Private responsibilities ..\n"
              "    {field} Keep history\n"
              "    --\n"
              "    {field} Integer count\n"
              "    --\n"
              "    {method} size(List of Bank) : Integer\n"
              "  }\n"
              "  class \"Savings\" as C3 {\n"
              "  }\n"
              "}\n"
              "class \"Bank\" as C2 {\n"
              "  .. Private responsibilities ..\n"
              "  {field} Open\n"
              "}\n"
              "C1 ..> C2\n"
              "C2 ..> C1 : 1\n"
              "C2 ..> C1\n"
              "C1 <|-- C3\n"
              "@enduml\n");
}

// PlantUML 1.2020 takes time and memory doubling with each level of nested
// packages; deeper subsystems are put one level below the deepest, named by
// the last steps of their path.
TEST(PlantUmlExport, DeepSubsystemsStopNestingAtNineLevels)
{
    CDesignBuilder b;
    CSubsystem* s = nullptr;
    // The 30 subsystems lie one inside the other, with a class in each so that none is empty. L0
    // becomes P1 and L29 becomes P30.
    for (int depth = 0; depth < 30; ++depth) {
        s = b.Subsystem("L" + std::to_string(depth), s);
        b.Class("K" + std::to_string(depth), s);
    }
    CResult r = Export(&PlantUmlText, b.doc);
    size_t deepest = 0;
    // The nesting level is worked out from the indentation of two spaces a level: a package at
    // column 0 is level 1, and one at column 16 is 16 / 2 + 1 = 9.
    for (size_t at = r.text.find("package"); at != std::string::npos; at = r.text.find("package", at + 1))
        deepest = std::max(deepest, (at - r.text.rfind('\n', at) - 1) / 2 + 1);
    EXPECT_EQ(deepest, 9u);
    // L0 to L7 are truly nested; from L8 on the packages stand side by side at level 9 with the
    // path from L8 as their name. L10 still shows its path in full, while for L29 the earlier
    // steps are replaced by an ellipsis, character 8230.
    EXPECT_NE(r.text.find("package \"&#8230; / L26 / L27 / L28 / L29\" as P30 {\n"), std::string::npos);
    EXPECT_NE(r.text.find("package \"L8 / L9 / L10\" as P11 {\n"), std::string::npos);
    EXPECT_EQ(std::count(r.text.begin(), r.text.end(), '{'), std::count(r.text.begin(), r.text.end(), '}'));
    // The warning is given once for the export, not once for each subsystem that was moved up.
    EXPECT_EQ(std::count_if(r.warnings.begin(), r.warnings.end(),
                            [](const std::string& w) { return w.find("nested more than 8") != std::string::npos; }),
              1);
}

// Each text as typed, in each target: what the grammar or the markup could
// read is coded, the rest stays readable.
TEST(TextExports, EscapeEveryTextForItsTarget)
{
    // The inputs are single-byte texts: \xE9 comes out as U+00E9 and \x80 as the euro sign,
    // U+20AC. Mermaid codes are written #n; and PlantUML ones &#n;, while Markdown puts a
    // backslash in front. A CR LF counts as one line break, just like a lone LF, and becomes a
    // space in PlantUML. In "a..b" only the second dot needs coding for PlantUML, enough to break
    // up the pair. Mermaid also gets a word joiner, 8288, between \xB6 and \xDF.
    struct Case {
        std::string text, mermaid, plantuml, markdown;
    } cases[] = {
        {"Plain name 42", "Plain name 42", "Plain name 42", "Plain name 42"},
        {"\"q\" {b}", "#34;q#34; #123;b#125;", "&#34;q&#34; &#123;b&#125;", "\\\"q\\\" \\{b\\}"},
        {"<b>&amp;", "#60;b#62;#38;amp#59;", "&#60;b&#62;&#38;amp&#59;", "\\<b\\>\\&amp\\;"},
        {"#x; ~T~", "#35;x#59; #126;T#126;", "&#35;x&#59; &#126;T&#126;", "\\#x\\; \\~T\\~"},
        {"+a -b", "#43;a #45;b", "&#43;a &#45;b", "\\+a \\-b"},
        {"a\\n $x", "a#92;n #36;x", "a\\\\n $x", "a\\\\n \\$x"},
        {"a..b. c", "a..b. c", "a.&#46;b. c", "a\\.\\.b\\. c"},
        {"x|y:z*", "x#124;y#58;z#42;", "x&#124;y:z&#42;", "x\\|y\\:z\\*"},
        {"Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf&#233; &#8364;", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"\xB6\xDF", "#182;#8288;#223;", "&#182;&#223;", "\xC2\xB6\xC3\x9F"},
        {"one\r\ntwo\nthree", "one<br>two<br>three", "one two three", "one<br>two<br>three"},
        {"tab\there", "tab here", "tab here", "tab here"},
    };
    for (const Case& c : cases) {
        CExportWarnings warnings;
        CExportNotes notes(warnings);
        std::string mermaid, plantuml, markdown;
        // The last argument is the text written for a line break, so the caller decides how lines
        // are joined in Mermaid.
        AppendMermaidText(mermaid, c.text, notes, "<br>");
        AppendPlantUmlText(plantuml, c.text, notes);
        AppendMarkdownText(markdown, c.text, notes);
        EXPECT_EQ(mermaid, c.mermaid) << c.text;
        EXPECT_EQ(plantuml, c.plantuml) << c.text;
        EXPECT_EQ(markdown, c.markdown) << c.text;
        // Coding a character is not a loss and must not be reported; the notes object passed to
        // the three functions writes into this list.
        EXPECT_TRUE(warnings.empty()) << c.text;
    }
}

TEST(TextExports, ControlCharactersAreLeftOutAndSaidOnce)
{
    CDesignBuilder b;
    // The literal is split because a hex escape takes in every hex digit that follows: "\x01B"
    // would be a single character. The same holds for \x7F and the D below.
    b.Class("A\x01" "B");
    b.Responsibility(b.Class("C\x7F" "D"), "E\x81");
    for (Writer w : {&MermaidText, &PlantUmlText, &MarkdownText}) {
        CResult r = Export(w, b.doc);
        // Three texts hold such a character, among them \x81, which has no printable meaning here,
        // yet the message comes once in each format.
        EXPECT_EQ(std::count(r.warnings.begin(), r.warnings.end(),
                             "Control characters in record texts were left out."),
                  1);
        EXPECT_NE(r.text.find("AB"), std::string::npos);
        EXPECT_NE(r.text.find("CD"), std::string::npos);
        EXPECT_EQ(r.text.find('\x01'), std::string::npos);
        EXPECT_EQ(r.text.find('\x7F'), std::string::npos);
    }
}

TEST(MermaidExport, WarnsPastTheRenderersDefaultLimitsSuggestingASubsystem)
{
    CDesignBuilder b;
    CClass* prev = nullptr;
    // 1000 classes in a chain give 999 inheritance links, as the first has no superclass. The long
    // names take the text past its limit too, so both warnings come from one design.
    for (int i = 0; i < 1000; ++i) {
        CClass* c = b.Class("Class number " + std::to_string(100000 + i));
        if (prev)
            c->AddSuperclass(prev);
        prev = c;
    }
    CResult r = Export(&MermaidText, b.doc);
    ASSERT_GT(r.text.size(), kMermaidMaxTextSize);
    // The count is asserted because the next checks index into the list.
    ASSERT_EQ(r.warnings.size(), 2u);
    // The length is taken from the text itself, so a change in the layout of the diagram does not
    // break this message check.
    EXPECT_EQ(r.warnings[0], "The diagram is " + std::to_string(r.text.size()) +
                                 " characters long, past the 50000 Mermaid renders by default; export a part of it "
                                 "with --subsystem NAME.");
    EXPECT_EQ(r.warnings[1], "The diagram has 999 links, past the 500 Mermaid renders by default; export a part of it "
                             "with --subsystem NAME.");

    CDesignBuilder small;
    small.Class("A");
    EXPECT_TRUE(Export(&MermaidText, small.doc).warnings.empty());
}

TEST(MarkdownExport, AnchorsAreMadeFromNamesAndNeverRepeat)
{
    // Letters are lowered, a run of other characters becomes one hyphen, and hyphens at the ends
    // are dropped; the accented letter counts as other. When nothing remains, the hyphen of
    // "class-" goes as well, leaving "class".
    struct Case {
        const char* name;
        const char* anchor;
    } cases[] = {
        {"Account", "class-account"}, {"Big Account!", "class-big-account"}, {"--x--", "class-x"},
        {"Caf\xE9", "class-caf"},     {"", "class"},                         {"!!", "class"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownAnchorBase("class-", c.name), c.anchor) << c.name;

    CDesignBuilder b;
    // The classes are made in a different order from the one they are listed in, and anchors are
    // given in listing order. A! takes class-a, so a becomes class-a-2. That is the natural anchor
    // of "a 2", which must move on to class-a-2-2, and a? finds both class-a and class-a-2 taken
    // and gets class-a-3.
    for (const char* n : {"a 2", "a", "A!", "a?"})
        b.Class(n);
    CResult r = Export(&MarkdownText, b.doc);
    // The design lists them in name order: A!, a, a 2, a?
    for (const char* anchor : {"<a id=\"class-a\"></a>\n\n### Class: A\\!", "<a id=\"class-a-2\"></a>\n\n### Class: a\n",
                               "<a id=\"class-a-2-2\"></a>\n\n### Class: a 2", "<a id=\"class-a-3\"></a>\n\n### Class: a\\?"})
        EXPECT_NE(r.text.find(anchor), std::string::npos) << anchor;
}

TEST(MarkdownExport, WritesTheDesignDocumentWithLinksTablesAndGraphs)
{
    CSmallDesign d;
    // The title is the file name without folder and extension. The path is just set on the
    // document; nothing is read from it.
    d.doc.SetPathName("/somewhere/Bank design.tav");
    CResult r = Export(&MarkdownText, d.doc);
    // Unlike the diagrams, Markdown has a place for descriptions and graphs, so the same design
    // gives no warnings here.
    EXPECT_TRUE(r.warnings.empty());
    for (const char* part : {
             "# Bank design\n\n",
             "<a id=\"subsystem-money\"></a>\n\n### Subsystem: Money\n\n- Inside: the top level\n- Subsystems: none\n"
             "- Classes: [Account](#class-account), [Savings](#class-savings)\n\nDescription: All of it\n\n"
             "| Contract offered | Server |\n|---|---|\n| 1\\. Balance | [Account](#class-account) |\n",
             "### Class: Account *(abstract)*\n\n- Subsystem: [Money](#subsystem-money)\n- Superclasses: none\n"
             "- Subclasses: [Savings](#class-savings)\n",
             "| Contract | Responsibility | Collaborators |\n|---|---|---|\n| 1\\. Balance | Know balance |  |\n"
             "| *private* | Keep history | [Bank](#class-bank) |\n",
             "| Attribute | Type | Responsibility | Description |\n|---|---|---|---|\n"
             "| count | Integer | Keep history |  |\n",
             "| size\\(List of Bank\\) returns Integer | Keep history |  |  |\n",
             "| *private* | Open | [Account](#class-account) (1), [Account](#class-account) (1), "
             "[Account](#class-account) |\n",
             "| 1\\. Balance | *inherited from [Account](#class-account)* |  |\n",
             "### Graph: Accounts\n\n- Root: [Account](#class-account)\n\n```mermaid\nflowchart TD\n"
             "  classDef abstract font-style:italic\n  G1[\"Account\"]:::abstract\n  G2[\"Savings\"]\n"
             "  G1 --- G2\n```\n",
             "| 1 | Balance | [Account](#class-account) | [Bank](#class-bank) |  |\n",
         })
        EXPECT_NE(r.text.find(part), std::string::npos) << part;

    // A part links only to what it holds.
    CResult part = Export(&MarkdownText, d.doc, {"Money", "", false});
    // Bank is outside Money and has no section in this part, so a link to its anchor would lead
    // nowhere; its name is written as plain text instead.
    EXPECT_EQ(part.text.find("](#class-bank)"), std::string::npos);
    EXPECT_NE(part.text.find("| *private* | Keep history | Bank |"), std::string::npos);
}

// A chain of classes, each with a contract, repeats every ancestor's
// contracts in each class below: the document grows with the square of the
// chain and is refused past its limit.
TEST(MarkdownExport, RefusesADocumentPastItsSizeLimit)
{
    CDesignBuilder b;
    CClass* prev = nullptr;
    // Class number i lists its own contract and those of its i ancestors, which makes 300 * 301 /
    // 2 = 45150 contract entries from 300 contracts.
    for (int i = 0; i < 300; ++i) {
        CClass* c = b.Class("C" + std::to_string(1000 + i));
        b.Contract(c, "K");
        if (prev)
            c->AddSuperclass(prev);
        prev = c;
    }
    CExportWarnings warnings;
    std::string error;
    // The full length is measured first and the limits below are derived from it, so the test does
    // not depend on the exact size of the layout.
    const std::string whole = MarkdownText(b.doc, {}, warnings, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(MarkdownTextWithLimit(b.doc, {}, warnings, error, whole.size() / 2), "");
    // An rfind limited to position 0 asks whether the message starts with these words; the size
    // named after them is left open.
    EXPECT_EQ(error.rfind("the Markdown document would pass ", 0), 0u) << error;
    EXPECT_NE(error.find("; export a part with --subsystem NAME"), std::string::npos) << error;
    // The limit is inclusive: a document exactly as long as the limit is still written, and is the
    // same as without one.
    EXPECT_EQ(MarkdownTextWithLimit(b.doc, {}, warnings, error, whole.size()), whole);
}

TEST(ExportFormats, TheTextFormatsAreInTheTableInMenuOrderAndWriteAtomically)
{
    const auto& formats = ExportFormats();
    ASSERT_GE(formats.size(), 3u);
    EXPECT_EQ(formats[0].name, "mermaid");
    EXPECT_EQ(formats[1].name, "plantuml");
    EXPECT_EQ(formats[2].name, "markdown");
    EXPECT_EQ(formats[0].commandId, kExportMermaidCommandId);
    // A flat export exists for Mermaid alone; PlantUML must not offer the option.
    EXPECT_TRUE(formats[0].flatOption);
    EXPECT_FALSE(formats[1].flatOption);
    EXPECT_EQ(FindExportFormat("markdown")->extension, ".md");

    // A picture format added later goes after them by its menu id.
    CExportFormat picture;
    picture.name = "html";
    picture.commandId = 33003;
    AddExportFormat(picture);
    // The second call with the same name must not add a second entry. The count of four below also
    // relies on exactly the three text formats being in the table before, and the table is shared,
    // so the new entry stays after this test.
    AddExportFormat(picture);
    ASSERT_EQ(ExportFormats().size(), 4u);
    EXPECT_EQ(ExportFormats()[3].name, "html");
    EXPECT_EQ(FindExportFormat("mermaid")->name, "mermaid");

    const fs::path dir = fs::temp_directory_path() / ("tav_text_exports_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    CSmallDesign d;
    for (const char* name : {"mermaid", "plantuml", "markdown"}) {
        const CExportFormat* f = FindExportFormat(name);
        const fs::path out = dir / (std::string("design") + f->extension);
        CExportWarnings warnings;
        std::string error;
        // A false result means there was no file error.
        EXPECT_FALSE(f->write(d.doc, out.string(), {}, warnings, error));
        std::ifstream in(out, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        CExportWarnings again;
        std::string error2;
        // Picks the function that writes the same format to a string, so the file can be compared
        // with it byte for byte. It gets its own warnings and error, to keep the two runs apart.
        Writer w = std::string(name) == "mermaid" ? &MermaidText
                   : std::string(name) == "plantuml" ? &PlantUmlText
                                                     : &MarkdownText;
        EXPECT_EQ(written, w(d.doc, {}, again, error2));

        // A refused option writes nothing; a folder that is not there is
        // the save error.
        const fs::path refused = dir / (std::string("refused") + f->extension);
        // The refusal is not a file error: the result is still false and the reason stands in
        // error alone. A caller has to look at both.
        EXPECT_FALSE(f->write(d.doc, refused.string(), {"Nowhere", "", false}, warnings, error));
        EXPECT_NE(error, "");
        EXPECT_FALSE(fs::exists(refused));
        // Empties the text of the refusal, so that it is not carried into the next call, whose
        // failure comes through the returned CFileError.
        error.clear();
        CFileError e = f->write(d.doc, (dir / "missing" / "x").string(), {}, warnings, error);
        EXPECT_EQ(e.m_cause, CFileError::fileNotFound);
        EXPECT_FALSE(e.m_loading);
    }
    fs::remove_all(dir);
}

}  // namespace
