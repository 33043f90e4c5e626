// `tav dump` and `tav load`: the design as text and back (exchange/design_text.h).

#include <iostream>
#include <iterator>
#include <string>

#include "cli/cli_command.h"
#include "cli/same_file.h"
#include "exchange/design_text.h"
#include "model/document.h"
#include "model/file_io.h"

namespace {

using namespace tavcli;

// The whole of standard input, or of a file; "-" is standard input. False
// (message written) when it cannot be read or is larger than any design.
bool ReadInput(const std::string& command, const std::string& path, std::string& out)
{
    if (path == "-") {
        out.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (out.size() > 2 * kMaxDesignFileSize) {
            std::cerr << "tav " << command << ": standard input is larger than any design\n";
            return false;
        }
        return true;
    }
    std::vector<uint8_t> bytes;
    // A text is some times the size of its design file; past that it is
    // refused before it is read.
    if (CFileError e = ReadWholeFile(path, bytes, 2 * kMaxDesignFileSize)) {
        Fail(e);
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

int RunDump(const Args& a);

const Command kDump{"dump", "FILE.tav [OUT.json]", "the whole design as text (JSON) on standard output or in OUT.json",
                    kOwnOperands, RunDump, 10};

int RunDump(const Args& a)
{
    if (a.empty() || a.size() > 2) {
        std::cerr << CommandUsage(kDump);
        return kUsageError;
    }
    if (a.size() == 2 && a[0] != "-" && WritesOverInput("dump", a[0], a[1]))
        return kUsageError;
    CTavDoc doc;
    if (a[0] == "-") {
        std::string bytes;
        if (!ReadInput("dump", a[0], bytes))
            return kFileError;
        if (CFileError e = doc.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            return Fail(e);
    } else if (!Load(doc, a[0])) {
        return kFileError;
    }
    const std::string text = tavx::DumpDesign(doc);
    if (a.size() == 1) {
        std::cout << text;
        std::cout.flush();
        return std::cout ? kOk : kFileError;
    }
    if (CFileError e = WriteFileAtomically(a[1], text))
        return Fail(e);
    return kOk;
}

int RunLoad(const Args& a)
{
    if (a[0] != "-" && WritesOverInput("load", a[0], a[1], "the text"))
        return kUsageError;
    std::string text;
    if (!ReadInput("load", a[0], text))
        return kFileError;
    CTavDoc doc;
    try {
        tavx::LoadDesign(text, doc);
    } catch (const tavx::CTextError& e) {
        std::cerr << "tav load: " << (a[0] == "-" ? std::string("standard input") : a[0]) << ": " << e.what()
                  << '\n';
        return kFileError;
    }
    return Save(doc, a[1]);
}

const CCliCommandRegistration dump{kDump};
const CCliCommandRegistration load{
    {"load", "IN.json OUT.tav", "the design a text describes (- reads standard input)", 2, RunLoad, 11}};

}  // namespace
