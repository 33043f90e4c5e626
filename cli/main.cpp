// tav: the command-line companion of the design editor, for scripts and
// checks. Exit codes: 0 success, 1 file or format error, 2 usage error.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_command.h"
#include "cli/same_file.h"
#include "model/document.h"
#include "output/class_names.h"
#include "output/design_document.h"
#ifdef TAV_WITH_PDF
#include "cli/pdf_command.h"
#endif

namespace {

using namespace tavcli;

int RunNew(const Args& a)
{
    CTavDoc doc;
    doc.OnNewDocument();
    return Save(doc, a[0]);
}

// Load has already written the reason when it fails, so only the exit code is left to choose.
int RunCheck(const Args& a)
{
    CTavDoc doc;
    return Load(doc, a[0]) ? kOk : kFileError;
}

// The version word as the file holds it: once loaded, the design is
// version 6 whatever it was read from.
int FileVersion(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char b[2] = {0, 0};
    if (!in.read(reinterpret_cast<char*>(b), 2))
        return -1;
    // The low byte comes first: bytes 06 00 give 6. They are unsigned, so a byte above 0x7F does
    // not turn the result negative; -1 is left to mean that two bytes could not be read.
    return b[0] | (b[1] << 8);
}

const char* CardSizeName(int32_t size)
{
    static const char* const names[] = {"3 x 5", "4 x 6", "5 x 7", "Full Page", "Half Page"};
    // The range is tested before the table is indexed, so a value outside 0 to 4 from a file
    // prints as "?".
    return size >= 0 && size < 5 ? names[size] : "?";
}

// The size is in tenths of a point: 85 prints as 8.5. The casts to int make small fields print as
// numbers, where a character type would print as a character.
void PrintFont(const char* label, const CFontDesc& f, int32_t sizeTenths)
{
    std::cout << label << ": " << f.faceName << ", " << sizeTenths / 10 << '.' << sizeTenths % 10
              << " pt (height " << f.height << ", width " << f.width << ", escapement " << f.escapement
              << ", orientation " << f.orientation << ", weight " << f.weight << ", italic " << int(f.italic)
              << ", underline " << int(f.underline) << ", strike-out " << int(f.strikeOut) << ", charset "
              << int(f.charSet) << ", out precision " << int(f.outPrecision) << ", clip precision "
              << int(f.clipPrecision) << ", quality " << int(f.quality) << ", pitch and family "
              << int(f.pitchAndFamily) << ")\n";
}

int RunInfo(const Args& a)
{
    CTavDoc doc;
    if (!Load(doc, a[0]))
        return kFileError;
    size_t collaborations = 0, protocols = 0, parameters = 0, attributes = 0;
    for (const CResponsibility* r : doc.GetResponsibilities()) {
        collaborations += r->GetCollaborations().GetCount();
        attributes += r->GetAttributes().GetCount();
        for (const CProtocol* p : r->GetProtocols()) {
            ++protocols;
            // A return type counts as one more parameter: a protocol with two parameters and a
            // return type adds 3.
            parameters += p->GetParameters().GetCount() + (p->GetReturnType() ? 1 : 0);
        }
    }
    auto& o = std::cout;
    o << "File version: " << FileVersion(a[0]) << '\n';
    o << "Classes: " << doc.GetClasses().GetCount() << '\n';
    o << "Subsystems: " << doc.GetSubsystems().GetCount() << " (including the top level)\n";
    o << "Responsibilities: " << doc.GetResponsibilities().GetCount() << '\n';
    o << "Contracts: " << doc.GetContracts().GetCount() << '\n';
    o << "Collaborations: " << collaborations << '\n';
    o << "Protocols: " << protocols << '\n';
    o << "Parameters: " << parameters << " (including return types)\n";
    o << "Attributes: " << attributes << '\n';
    o << "Hierarchy graphs: " << doc.GetHierarchyGraphs().GetCount() << '\n';
    PrintFont("Card font", doc.GetCardFont(), doc.GetCardFontSize());
    PrintFont("Graph font", doc.GetGraphFont(), doc.GetGraphFontSize());
    o << "Card size: " << doc.GetCardSize() << " (" << CardSizeName(doc.GetCardSize()) << ")\n";
    o << "Line height: " << doc.GetLineHeight() << " pt\n";
    o << "Print sides: " << doc.GetPrintSides() << '\n';
    o << "Print order: " << doc.GetPrintOrder() << '\n';
    o << "Dotted lines: " << doc.GetDottedLines() << '\n';
    o << "Divider position: " << doc.GetDividerPosition() << '\n';
    o << "Print attributes: " << doc.GetPrintAttributes() << '\n';
    for (size_t i = 0; i < doc.GetSpareTexts().size(); ++i)
        o << "Spare text " << i + 1 << ": " << doc.GetSpareTexts()[i] << '\n';
    return kOk;
}

// Has no check that the two paths differ, unlike rtf and export-names: the load is finished before
// Save begins, so the output may name the input.
int RunResave(const Args& a)
{
    CTavDoc doc;
    if (!Load(doc, a[0]))
        return kFileError;
    return Save(doc, a[1]);
}

int RunRtf(const Args& a)
{
    // Comes before the load, so a refused run neither reads the design nor writes anything.
    if (WritesOverInput("rtf", a[0], a[1]))
        return kUsageError;
    CTavDoc doc;
    if (!Load(doc, a[0]))
        return kFileError;
    if (CFileError e = WriteDesignDocumentFile(doc, a[1]))
        return Fail(e);
    return kOk;
}

int RunExportNames(const Args& a)
{
    if (WritesOverInput("export-names", a[0], a[1]))
        return kUsageError;
    CTavDoc doc;
    if (!Load(doc, a[0]))
        return kFileError;
    if (CFileError e = ExportClassNames(doc, a[1])) {
        // The class name file has its own wording for errors, so this does not go through Fail,
        // but the exit code is the same.
        std::cerr << ClassNameFileMessage(e) << '\n';
        return kFileError;
    }
    return kOk;
}

int RunImportNames(const Args& a)
{
    // Only the names file is guarded against the output. OUT.tav may be the design itself, which
    // adds the names in place.
    if (WritesOverInput("import-names", a[1], a[2], "the names file"))
        return kUsageError;
    CTavDoc doc;
    if (!Load(doc, a[0]))
        return kFileError;
    CImportResult result;
    if (CFileError e = ImportClassNamesFromFile(doc, a[1], result)) {
        std::cerr << ClassNameFileMessage(e) << '\n';
        return kFileError;
    }
    // Returns before Save, so when the names do not fit, the output file is not written at all.
    if (result.limitReached) {
        std::cerr << "The names do not fit in one design: a design file holds at most "
                  << CTavDoc::kMaxFileRecords << " records, and this design can take only " << result.room
                  << " more. Nothing was imported.\n";
        return kFileError;
    }
    // kOk is 0, so any other code is a failed save. The counts below are printed only after the
    // save, and so never report classes that did not reach the file.
    if (int rc = Save(doc, a[2]))
        return rc;
    std::cout << "Classes added: " << result.added << '\n';
    if (result.unusable)
        std::cout << "Lines skipped (not usable as a class name): " << result.unusable << '\n';
    if (result.unencodable)
        std::cout << "Names skipped (a character Windows-1252 cannot hold): " << result.unencodable << '\n';
    return kOk;
}

#ifdef TAV_WITH_PDF
// Fits RunPdf, which is handed the function to load designs with, to the one-argument form the
// command table needs.
int RunPdfCommand(const Args& a) { return RunPdf(a, Load); }
#endif

// Listed in usage order, since the table is not sorted. The number in each entry is a precondition
// of its function: RunCommandLine checks it before the call, which is why RunImportNames can use
// a[2] without looking at the size.
const Command kBuiltIn[] = {
    {"new", "OUT.tav", "write a new, empty design", 1, RunNew},
    {"check", "FILE.tav", "exit 0 when the design loads, 1 with the reason when not", 1, RunCheck},
    {"info", "FILE.tav", "file version, record counts and settings", 1, RunInfo},
    {"resave", "IN.tav OUT.tav", "load and save again (version 6)", 2, RunResave},
    {"rtf", "IN.tav OUT.rtf", "write the design document in Rich Text Format", 2, RunRtf},
#ifdef TAV_WITH_PDF
    {"pdf", "IN.tav OUT.pdf [--graphs] [--paper letter|a4]",
     "the printed cards (or graphs) as PDF, Letter or A4 less a quarter inch", kOwnOperands, RunPdfCommand},
#endif
    {"export-names", "IN.tav OUT.txt", "write class names, attributes and protocols as text", 2, RunExportNames},
    {"import-names", "IN.tav NAMES.txt OUT.tav", "add a class for each new name, save to OUT.tav", 3,
     RunImportNames},
};

// The table's commands, then the registered ones.
std::vector<Command> AllCommands()
{
    // Builds a new list on each call, after static initialisation has completed the registry. The
    // table comes first, so a registered command with the same name as a built-in one would not be
    // reached.
    std::vector<Command> all(std::begin(kBuiltIn), std::end(kBuiltIn));
    const auto& more = RegisteredCommands();
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

void PrintUsage(std::ostream& out)
{
    out << "usage: tav COMMAND ARGS...\n"
           "       tav help COMMAND\n"
           "       tav --version\n\n"
           "Commands:\n";
    for (const Command& c : AllCommands()) {
        std::string left = std::string(c.name) + " " + std::string(c.operands);
        // An operand list too long for the column puts its summary below.
        if (left.size() > 40)
            out << "  " << left << "\n" << std::string(40, ' ') << c.summary << '\n';
        else
            out << "  " << left << std::string(left.size() < 38 ? 38 - left.size() : 1, ' ') << c.summary << '\n';
    }
    out << "\nExit codes: 0 success, 1 file or format error, 2 usage error.\n";
}

// Applies to the first argument only. Among a command's operands the bare word "help" is not
// special, so it can be a file name there.
bool IsHelp(std::string_view s) { return s == "--help" || s == "-h" || s == "help"; }

// Declared here because main calls it before its definition; the unnamed namespace reopened below
// is the same one within this source file.
int RunCommandLine(const Args& args);

// A report is the command's output: one that did not reach standard output
// in full (a full disk, a closed pipe) is a failed write, not a success.
int WithOutputWritten(int code)
{
    // Cleared so that a stale value from earlier work is not reported as the reason. If an earlier
    // write failed and the flush sets nothing, the message goes out without one.
    errno = 0;
    std::cout.flush();
    // All the tests are needed: the stream remembers its own failures, while text it has handed to
    // stdout may still sit in that buffer until fflush.
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed)
        return code;
    // Saved before the message is written, because writing to standard error may change errno.
    const int err = errno;
    std::cerr << "tav: could not write standard output" << (err ? std::string(": ") + std::strerror(err) : "")
              << '\n';
    // A code that already reports a failure is kept, so a usage error stays 2; only a success
    // becomes 1.
    return code == kOk ? kFileError : code;
}

}  // namespace

int main(int argc, char** argv)
{
    const Args args(argv + 1, argv + argc);
    // The command runs to its end before the output is checked, so this covers help and version
    // texts as well as reports.
    return WithOutputWritten(RunCommandLine(args));
}

namespace {

// Each argument list takes one path: none, version, help, a known command, or an error. Asked-for
// usage goes to standard output with code 0, while usage shown because of a mistake goes to
// standard error with code 2.
int RunCommandLine(const Args& args)
{
    if (args.empty()) {
        PrintUsage(std::cerr);
        return kUsageError;
    }
    if (args[0] == "--version") {
        std::cout << "tav " TAV_VERSION "\n";
        return kOk;
    }
    if (IsHelp(args[0])) {
        if (args.size() == 1) {
            PrintUsage(std::cout);
            return kOk;
        }
        // `tav help VERB`: that command's usage, the registered ones too.
        for (const Command& c : AllCommands())
            if (args[1] == c.name && args.size() == 2) {
                std::cout << CommandUsage(c);
                return kOk;
            }
        std::cerr << "tav: no command '" << args[1] << "' to help with\n\n";
        PrintUsage(std::cerr);
        return kUsageError;
    }
    for (const Command& c : AllCommands()) {
        if (args[0] != c.name)
            continue;
        Args operands(args.begin() + 1, args.end());
        // Looked for before the operand count is checked, so "tav rtf --help" prints the usage and
        // succeeds although rtf takes two operands. It also covers commands that check their own
        // operands.
        for (const std::string& s : operands)
            if (s == "--help" || s == "-h") {
                std::cout << CommandUsage(c);
                return kOk;
            }
        // Commands marked kOwnOperands skip this and must cope with any number of operands,
        // including none.
        if (c.argCount != kOwnOperands && operands.size() != c.argCount) {
            std::cerr << CommandUsage(c);
            return kUsageError;
        }
        // An exception derived from std::exception ends as a message and code 1 instead of
        // terminating the program, and main still checks the output afterwards.
        try {
            return c.run(operands);
        } catch (const std::exception& e) {
            std::cerr << "tav: " << e.what() << '\n';
            return kFileError;
        }
    }
    std::cerr << "tav: unknown command '" << args[0] << "'\n\n";
    PrintUsage(std::cerr);
    return kUsageError;
}

}  // namespace
