// The text exports fed to the real renderers: PlantUML, Mermaid's own
// renderer (in Chromium) and GitHub's Markdown reader, for every hostile
// design. Each output must render without an error and show every text of
// the design as typed. A missing renderer skips the test on a developer's
// machine and fails it in CI, where scripts/setup.sh installs them all.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "model/codepage.h"
#include "output/markdown_export.h"
#include "output/mermaid_export.h"
#include "output/plantuml_export.h"
#include "render/hostile_designs.h"

namespace {

namespace fs = std::filesystem;

// Binary mode and stream-buffer iterators keep the bytes exactly as written, white space included.
// A file that cannot be opened gives an empty string and no error, so in the Mermaid test a
// picture that was never written shows up as its expected texts being absent.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The start of a log: a renderer in trouble can write gigabytes.
std::string ReadStart(const fs::path& p, size_t size = 1 << 16)
{
    std::ifstream in(p, std::ios::binary);
    std::string s(size, '\0');
    in.read(s.data(), static_cast<std::streamsize>(size));
    // gcount is what was really read. A log shorter than `size` ends the read early, and cutting
    // to this count leaves no NUL padding behind; a log that cannot be opened gives an empty
    // string.
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// renderer is started on it.
void WriteAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Inside single quotes the shell reads nothing specially, so only the quote itself needs care: it
// closes the string, adds an escaped quote and opens it again. An empty string becomes '', which
// still holds its place as an argument.
std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its exit code, with standard output and error in `output`.
int RunShell(const std::string& command, const fs::path& log, std::string& output)
{
    // Standard error is joined after standard output has gone to the file; the other way round it
    // would miss the log. `output` gets at most the first 65536 bytes, while the file keeps
    // everything.
    const int status = std::system((command + " >" + Quote(log.string()) + " 2>&1").c_str());
    output = ReadStart(log);
    // std::system returns a wait status, not an exit code. A shell that could not be started or
    // was ended by a signal has no exit code and gives -1, which cannot be taken for the 0 of
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool OnPath(const std::string& tool)
{
    // `command -v` only looks the name up and does not run the tool.
    return std::system(("command -v " + Quote(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

bool InCi()
{
    // Only the exact value "true" counts; with CI unset or set to something else, a missing tool
    // skips the test.
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// This has to be a macro: FAIL and GTEST_SKIP return from the function they stand in, so they end
// the test only when expanded in its body. In CI the return in FAIL comes first and the skip is
// not reached.
#define REQUIRE_TOOL(present, what)                                                              \
    do {                                                                                         \
        if (!(present)) {                                                                        \
            if (InCi())                                                                          \
                FAIL() << what << " is missing; scripts/setup.sh installs it";                   \
            GTEST_SKIP() << what << " is missing; scripts/setup.sh installs it";                 \
        }                                                                                        \
    } while (0)

// The lead byte tells the length and carries the top bits; the bytes after it carry six bits each.
// 0xE9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
std::string Utf8(char32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // 0x20AC, the euro sign, gives 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C: E2 82 AC.
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Spaces of every kind taken out, so that a renderer's wrapping of a long
// label does not count.
std::string WithoutSpaces(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, because where char is signed a byte such as 0xC2 is negative and would never
        // equal the constant below.
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b == ' ' || b == '\t' || b == '\n' || b == '\r')
            continue;
        if (b == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xA0) {
            ++i;  // no-break space
            continue;
        }
        // compare stops at the end of the string, so a sequence cut short there does not match and
        // its bytes are kept.
        if (utf8.compare(i, 3, "\xE2\x81\xA0") == 0) {
            i += 2;  // word joiner
            continue;
        }
        out += utf8[i];
    }
    return out;
}

// What a reader sees of an SVG or HTML file: the text between the tags
// (style sheets and scripts left out), character references decoded.
std::string VisibleText(std::string markup)
{
    for (const char* tag : {"style", "script"}) {
        // The opening is matched without its '>', so that a tag with attributes is found too.
        const std::string open = std::string("<") + tag, close = std::string("</") + tag + ">";
        for (size_t at = markup.find(open); at != std::string::npos; at = markup.find(open, at)) {
            const size_t end = markup.find(close, at);
            // The length runs from the opening to the end of the closing tag; an element that is
            // never closed is cut to the end of the markup. The next search starts at the same
            // place, since the text behind has moved up to it.
            markup.erase(at, end == std::string::npos ? std::string::npos : end + close.size() - at);
        }
    }
    std::string text;
    bool inTag = false;
    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        if (inTag) {
            // Attributes go with their tag, so a text that stands only in an attribute does not
            // count as shown.
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            inTag = true;
            text += ' ';
            // Keeps the words on both sides of a tag apart. Missing takes spaces out again, so a
            // label that a renderer splits over several elements is still found whole.
            continue;
        }
        if (c == '&') {
            const size_t end = markup.find(';', i);
            // A semicolon twelve or more characters away does not belong to this ampersand, which
            // is then kept as typed. So is a reference with an unknown name.
            if (end != std::string::npos && end - i < 12) {
                const std::string name = markup.substr(i + 1, end - i - 1);
                static const std::map<std::string, std::string> named = {
                    {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
                if (auto it = named.find(name); it != named.end()) {
                    text += it->second;
                    // The loop goes on behind the semicolon and does not look at the decoded text
                    // again: "&amp;lt;" becomes "&lt;" and not "<".
                    i = end;
                    continue;
                }
                if (name.size() > 1 && name[0] == '#') {
                    // "&#233;" is read in base 10 from the second character of the name, "&#xE9;"
                    // in base 16 from the third; both give the same letter.
                    const bool hex = name[1] == 'x' || name[1] == 'X';
                    text += Utf8(static_cast<char32_t>(std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10)));
                    i = end;
                    continue;
                }
            }
        }
        text += c;
    }
    return text;
}

// The texts of `shown` that `visible` lacks.
std::vector<std::string> Missing(const std::vector<std::string>& shown, const std::string& visible)
{
    // Design texts are in code page 1252 and are turned into UTF-8 before the search. A text is
    // found wherever its characters stand in a row, also inside a longer text, and one made of
    // spaces alone is always found.
    const std::string have = WithoutSpaces(visible);
    std::vector<std::string> missing;
    for (const std::string& s : shown)
        if (have.find(WithoutSpaces(Cp1252ToUtf8(s))) == std::string::npos)
            missing.push_back(Cp1252ToUtf8(s));
    return missing;
}

// An export as WriteAll hands it to the tests. With `shown` empty, Missing has nothing to look
// for, and the export is checked only for rendering and, in Markdown, for its links.
struct COutput {
    std::string file;                // in the test's folder
    std::vector<std::string> shown;  // empty for a part of a design
};

class RenderTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time in several processes
    // out of one another's folders.
    fs::path dir = fs::temp_directory_path() / ("tav_render_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path tools = TAV_TOOLS_DIR;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override
    {
        // A failed test keeps its files for inspection; setting TAV_RENDER_KEEP to any value keeps
        // them after a pass too.
        if (!HasFailure() && !std::getenv("TAV_RENDER_KEEP"))
            fs::remove_all(dir);
        else
            std::cerr << "outputs kept in " << dir << '\n';
    }

    // Every hostile export in one format, written to the test's folder.
    using Writer = std::string (*)(const CTavDoc&, const CExportOptions&, CExportWarnings&, std::string&);
    // Inside the class this name hides the free WriteAll, so the call that writes the file needs
    // its leading `::`.
    std::vector<COutput> WriteAll(Writer write, const std::string& extension)
    {
        std::vector<COutput> outputs;
        const auto designs = HostileDesigns();
        int n = 0;
        for (const CHostileExport& e : HostileExports()) {
            // A new document for every export: several exports may name the same design, and none
            // may see what another one built.
            CTavDoc doc;
            doc.OnNewDocument();
            CModelBuilder b(doc);
            std::vector<std::string> shown;
            for (const CHostileDesign& d : designs)
                if (d.name == e.design)
                    d.build(doc, b, shown);
            // Runs once the whole design is built and before it is written.
            doc.RenumberContracts();
            CExportOptions options{e.subsystem, e.graph, e.flat};
            CExportWarnings warnings;
            std::string error;
            const std::string text = write(doc, options, warnings, error);
            // EXPECT, because ASSERT may only stand in a function returning void. After an error
            // the text is still written and the loop goes on to the next export.
            EXPECT_EQ(error, "") << e.design;
            // The running number keeps exports of the same design from overwriting each other's
            // file.
            const std::string file = e.design + "_" + std::to_string(n++) + extension;
            ::WriteAll(dir / file, text);
            // A part of a design, or one without its subsystems, shows less.
            const bool whole = e.subsystem.empty() && e.graph.empty() && !e.flat;
            outputs.push_back({file, whole ? shown : std::vector<std::string>{}});
        }
        return outputs;
    }

    std::string Chromium() const
    {
        // The first path that exists wins. An empty result means no browser, which the tests check
        // before they render.
        for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
            if (fs::exists(p))
                return p;
        return "";
    }

    // Renders the files with Mermaid's renderer in one browser; each
    // diagram's result line by its name.
    std::map<std::string, std::string> RenderMermaid(const std::vector<std::string>& files)
    {
        // The script takes its arguments by position: the tools folder, the browser, then the
        // files.
        std::string command = "node " + Quote(std::string(TAV_RENDER_DIR) + "/render_mermaid.mjs") + " " +
                              Quote(tools.string()) + " " + Quote(Chromium());
        for (const std::string& f : files)
            command += " " + Quote((dir / f).string());
        std::string output;
        // The exit code is left aside, as success is judged diagram by diagram from the result
        // lines.
        RunShell(command, dir / "mermaid.log", output);
        std::map<std::string, std::string> results;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const size_t space = line.find(' ');
            // Results are keyed by file name without the folder, the form COutput::file has. Lines
            // that begin with neither "ok " nor "error " are passed over.
            if (line.rfind("ok ", 0) == 0)
                results[fs::path(line.substr(3)).filename().string()] = "ok";
            else if (line.rfind("error ", 0) == 0) {
                // The search starts at the space after "error", so "error /t/a_0.mmd: bad" is
                // split into the name "a_0.mmd" and the message "bad".
                const size_t colon = line.find(": ", space);
                results[fs::path(line.substr(6, colon - 6)).filename().string()] = line.substr(colon + 2);
            }
        }
        // Not one result line means the script broke down before its first diagram; the log says
        // more about that than a list of diagrams not rendered.
        if (results.empty())
            ADD_FAILURE() << "the Mermaid renderer did not run:\n" << output;
        return results;
    }
};

TEST_F(RenderTest, PlantUmlRendersEveryHostileDesignShowingEveryText)
{
    // PlantUML leaves the layout of such diagrams to Graphviz's dot, so one without the other is
    // not enough.
    REQUIRE_TOOL(OnPath("plantuml") && OnPath("dot"), "PlantUML (plantuml, graphviz)");
    const std::vector<COutput> outputs = WriteAll(&PlantUmlText, ".puml");
    // The charset is named because PlantUML otherwise reads its input in the platform's default.
    // One run takes all the files, which saves starting Java for each.
    std::string command = "plantuml -charset UTF-8 -tsvg";
    for (const COutput& o : outputs)
        command += " " + Quote((dir / o.file).string());
    std::string log;
    EXPECT_EQ(RunShell(command, dir / "plantuml.log", log), 0) << log;
    for (const COutput& o : outputs) {
        const fs::path svg = dir / fs::path(o.file).replace_extension(".svg");
        // ASSERT, since without the picture there is nothing to read; the log goes into the
        // message.
        ASSERT_TRUE(fs::exists(svg)) << o.file << "\n" << log;
        const std::string picture = ReadAll(svg);
        // A diagram PlantUML fails on is an SVG of its error, and the exit
        // code stays 0.
        EXPECT_EQ(picture.find("Syntax Error"), std::string::npos) << o.file;
        // The spelling is PlantUML's own; put right here, it would no longer match.
        EXPECT_EQ(picture.find("An error has occured"), std::string::npos) << o.file;
        for (const std::string& m : Missing(o.shown, VisibleText(picture)))
            ADD_FAILURE() << o.file << " does not show: " << m;
    }
}

TEST_F(RenderTest, MermaidRendersEveryHostileDesignShowingEveryText)
{
    REQUIRE_TOOL(OnPath("node") && !Chromium().empty() &&
                     fs::exists(tools / "node_modules" / "@mermaid-js" / "mermaid-cli"),
                 "Mermaid's renderer (node, chromium, .tools/)");
    const std::vector<COutput> outputs = WriteAll(&MermaidText, ".mmd");
    std::vector<std::string> files;
    for (const COutput& o : outputs)
        files.push_back(o.file);
    const auto results = RenderMermaid(files);
    for (const COutput& o : outputs) {
        auto it = results.find(o.file);
        // ASSERT, because the lines below read through `it`.
        ASSERT_NE(it, results.end()) << o.file << " was not rendered";
        EXPECT_EQ(it->second, "ok") << o.file;
        if (it->second != "ok")
            continue;
        // Here the picture's name is the whole file name with ".svg" added, a_0.mmd.svg, whereas
        // PlantUML's replaces the extension.
        for (const std::string& m : Missing(o.shown, VisibleText(ReadAll(dir / (o.file + ".svg")))))
            ADD_FAILURE() << o.file << " does not show: " << m;
    }
}

// GitHub's reader turns the document into HTML: every text shows, every
// link leads to an anchor of the document, and every mermaid block renders.
TEST_F(RenderTest, MarkdownReadsWithWorkingLinksAndItsGraphsRender)
{
    REQUIRE_TOOL(OnPath("cmark-gfm"), "cmark-gfm");
    const std::vector<COutput> outputs = WriteAll(&MarkdownText, ".md");
    // Group 1 of both patterns is the bare anchor name, so the two can be compared directly. Links
    // that do not begin with # are not matched and not checked.
    const std::regex href("href=\"#([^\"]*)\""), id("id=\"([^\"]*)\"");
    for (const COutput& o : outputs) {
        // RunShell's log is the HTML itself, which also stays in the folder as a file. Without
        // --unsafe, cmark-gfm leaves raw HTML out, and ids written that way would be lost.
        std::string html;
        ASSERT_EQ(RunShell("cmark-gfm --unsafe -e table -e autolink -e strikethrough " + Quote((dir / o.file).string()),
                      dir / (o.file + ".html"), html),
                  0)
            << html;
        // The ids are gathered before a link is looked at, because a link may point to an anchor
        // further down.
        std::set<std::string> ids;
        for (std::sregex_iterator it(html.begin(), html.end(), id), end; it != end; ++it)
            ids.insert((*it)[1]);
        for (std::sregex_iterator it(html.begin(), html.end(), href), end; it != end; ++it)
            EXPECT_TRUE(ids.count((*it)[1])) << o.file << " links to a missing anchor #" << (*it)[1];
        if (!o.shown.empty())
            EXPECT_NE(html.find("<table>"), std::string::npos) << o.file;  // the tables are read as tables
        for (const std::string& m : Missing(o.shown, VisibleText(html)))
            ADD_FAILURE() << o.file << " does not show: " << m;
    }

    // Texts and links have been checked by now and only the graphs need Mermaid, so a machine
    // without it still gets the first half. REQUIRE_TOOL(false, ...) then fails or skips as
    // elsewhere.
    if (!OnPath("node") || Chromium().empty() || !fs::exists(tools / "node_modules" / "@mermaid-js" / "mermaid-cli")) {
        REQUIRE_TOOL(false, "Mermaid's renderer (node, chromium, .tools/)");
    }
    std::vector<std::string> files;
    size_t blocks = 0;
    for (const COutput& o : outputs) {
        files.push_back(o.file);
        const std::string text = ReadAll(dir / o.file);
        // Counts the opening fences in the exported text, as the number the renderer has to reach.
        for (size_t at = text.find("```mermaid\n"); at != std::string::npos; at = text.find("```mermaid\n", at + 1))
            ++blocks;
    }
    // Without this, an export that had lost all its graphs would pass the last check as 0 == 0.
    ASSERT_GT(blocks, 0u);
    size_t rendered = 0;
    for (const auto& [name, result] : RenderMermaid(files)) {
        EXPECT_EQ(result, "ok") << name;
        // The comparison adds 1 for a result whose name has ".md-" in it. Other results must be
        // "ok" as well but are not counted as blocks.
        rendered += name.find(".md-") != std::string::npos;
    }
    // Catches a block that the renderer passed over without reporting an error.
    EXPECT_EQ(rendered, blocks);
}

}  // namespace
