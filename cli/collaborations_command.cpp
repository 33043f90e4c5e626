// `tav collaborations IN.tav OUT.svg|OUT.pdf (--class NAME | --subsystem NAME | --all)
//  [--depth N|all] [--direction down|right]`: the collaboration graph a
// window shows, as a file. Built only with Qt, which draws it.

#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "cli/cli_command.h"
#include "cli/qt_application.h"
#include "cli/same_file.h"
#include "model/classes.h"
#include "model/document.h"
#include "model/file_io.h"
#include "platform/codepage.h"
#include "views/collab/collaboration_export.h"
#include "views/collab/collaboration_picture.h"

namespace {

using namespace tavcli;

constexpr const char* kUsage =
    "usage: tav collaborations IN.tav OUT.svg|OUT.pdf (--class NAME | --subsystem NAME | --all)\n"
    "                          [--depth 1|2|...|all] [--direction down|right]\n";

// The tail must be given in lower case, since only the end of s is lowered: "Plan.SVG" matches
// ".svg", but nothing would match ".SVG".
bool EndsWith(const std::string& s, const std::string& tail)
{
    // Without this test the subtraction below would wrap around for a name shorter than the tail,
    // and substr would throw.
    if (s.size() < tail.size())
        return false;
    std::string end = s.substr(s.size() - tail.size());
    // The cast matters for bytes above 0x7F: std::tolower is undefined for a negative char other
    // than EOF.
    for (char& c : end)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == tail;
}

// An empty reason prints the usage text alone, as for a wrong number of file names.
int Usage(const std::string& why)
{
    if (!why.empty())
        std::cerr << "tav collaborations: " << why << '\n';
    std::cerr << kUsage;
    return kUsageError;
}

// Works in stages: read the options, check them as a whole, load, build the graph, lay it out, and
// write. Usage mistakes that show in the arguments alone are answered before Qt is started or the
// design is read.
int Run(const Args& args)
{
    std::vector<std::string> files;
    std::string className, subsystemName;
    bool all = false;
    int depth = 1;
    layered::Direction direction = layered::Direction::down;
    // Counts how often a part of the design was chosen, not records in the file. Repeating an
    // option counts too, so "--class A --class B" gives 2 and is refused below instead of the last
    // name winning.
    int records = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like, even when it begins with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--class") {
            if (!value(className))
                return Usage("--class takes a class name");
            ++records;
        } else if (a == "--subsystem") {
            if (!value(subsystemName))
                return Usage("--subsystem takes a subsystem name");
            ++records;
        } else if (a == "--all") {
            all = true;
            ++records;
        } else if (a == "--depth") {
            if (!value(v))
                return Usage("--depth takes a number or all");
            if (v == "all") {
                depth = kAllDepths;
            } else {
                char* end = nullptr;
                const long n = std::strtol(v.c_str(), &end, 10);
                // *end is not zero when text follows the digits, as in "3x". A number too big for
                // long comes back from strtol as the largest long, so the upper bound refuses it
                // as well, and the narrowing to int below loses nothing.
                if (v.empty() || *end || n < 1 || n > 1000)
                    return Usage("--depth takes a number from 1 or all");
                depth = int(n);
            }
        } else if (a == "--direction") {
            if (!value(v) || (v != "down" && v != "right"))
                return Usage("--direction takes down or right");
            // The test above has left only "down" and "right", so whatever is not "right" here is
            // "down".
            direction = v == "right" ? layered::Direction::right : layered::Direction::down;
        } else if (a.rfind("--", 0) == 0) {
            // This has to stay after the known options, since it catches everything that begins
            // with "--".
            return Usage("unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2)
        return Usage("");
    if (records != 1)
        return Usage("name one of --class, --subsystem or --all");
    const bool svg = EndsWith(files[1], ".svg");
    if (!svg && !EndsWith(files[1], ".pdf"))
        return Usage("the output's name ends in .svg or .pdf");
    // Checked before the load, so a refused run leaves both files untouched.
    if (WritesOverInput("collaborations", files[0], files[1]))
        return kUsageError;

    // Qt's fonts need a live application object, so it is made before any drawing and held until
    // the function returns.
    auto app = MakeQtApplication();
    CTavDoc doc;
    if (!Load(doc, files[0]))
        return kFileError;
    CCollaborationGraph graph;
    std::string title;
    if (all) {
        // The whole-design graph has no starting record to count from, so --depth has no effect
        // with --all.
        graph = BuildWholeDesignCollaborationGraph(doc);
        title = "the whole design";
    } else if (!className.empty() || subsystemName.empty()) {
        // Names on the command line are this system's text; designs hold Windows-1252.
        const std::string name = ToAnsi(QString::fromLocal8Bit(className.c_str()));
        const CClass* c = doc.FindClass(name);
        if (!c) {
            std::cerr << "tav collaborations: the design has no class '" << className << "'\n";
            return kUsageError;
        }
        // The graph starts from this class, and depth limits how far it reaches from there.
        graph = BuildCollaborationGraph(*c, depth);
        title = c->GetName();
    } else {
        const std::string name = ToAnsi(QString::fromLocal8Bit(subsystemName.c_str()));
        const CSubsystem* s = doc.FindSubsystem(name);
        if (!s) {
            std::cerr << "tav collaborations: the design has no subsystem '" << subsystemName << "'\n";
            return kUsageError;
        }
        graph = BuildCollaborationGraph(*s, depth);
        title = s->GetName();
    }
    // Tested before Make, which does the layout, so an oversized graph ends with advice instead of
    // a long wait.
    if (IsTooLargeToLayOut(graph)) {
        // A smaller depth where there is one, else a graph of less.
        const bool ofClass = !all && (!className.empty() || subsystemName.empty());
        // The first case that fits wins. A subsystem at depth 3 is told to try a smaller depth; at
        // depth 1, the least accepted, it is told to draw one of its parts. For a class at depth 1
        // there is nothing smaller to offer.
        const char* advice = all            ? "draw a subsystem (--subsystem) or a class (--class) instead"
                             : depth != 1   ? "choose a smaller --depth"
                             : ofClass      ? "the class has too many neighbours to draw"
                                            : "draw one of its subsystems or classes instead";
        std::cerr << "tav collaborations: the graph has " << graph.classes.size() << " classes and "
                  << graph.arrows.size() << " arrows, too many to lay out in a few seconds; " << advice << '\n';
        return kFileError;
    }
    CCollaborationPicture picture;
    std::string error;
    // On failure the picture is not used; the reason comes back in error.
    if (!CollaborationPictures::Make(doc, graph, direction, picture, error)) {
        std::cerr << "tav collaborations: " << error << '\n';
        return kFileError;
    }
    // The title is the record's name in the design's own encoding, so it is converted here and not
    // with the command line's.
    const QString fullTitle = QStringLiteral("Collaborations of ") + FromAnsi(title);
    const QByteArray bytes = svg ? CollaborationPictures::Svg(doc, picture, fullTitle, true)
                                 : CollaborationPictures::Pdf(doc, picture, fullTitle);
    // The picture is complete in memory before the write begins, so a failure while drawing never
    // reaches the output file.
    if (CFileError e = WriteFileAtomically(files[1], reinterpret_cast<const uint8_t*>(bytes.constData()),
                                           size_t(bytes.size()))) {
        // Names the output file in the error, so that Fail reports about the file being written.
        e.m_title = FileTitle(files[1]);
        return Fail(e);
    }
    return kOk;
}

// The constructor runs during static initialisation and adds the command to the registry.
// kOwnOperands leaves the operand count to Run, since the options make it vary, and order 60 lists
// it ahead of commands that keep the default of 100.
const CCliCommandRegistration kRegistration({"collaborations",
                                             "IN.tav OUT.svg|OUT.pdf (--class NAME | --subsystem NAME | --all) "
                                             "[--depth N|all] [--direction down|right]",
                                             "the collaboration graph of a class, a subsystem or the whole design",
                                             kOwnOperands, Run, 60});

}  // namespace
