// `tav export FORMAT IN.tav OUT [options]`: the design in one of the
// formats of the File > Export menu, written the same way.

#include <iostream>
#include <string>

#include "cli/cli_command.h"
#include "cli/same_file.h"
#include "model/document.h"
#include "output/export_formats.h"
#include "platform/command_ids.h"
#ifdef TAV_WITH_PDF
#include <QGuiApplication>

#include "cli/qt_application.h"
#include "views/export/picture_exports.h"
#endif

// output/ sees no platform header, so it copies the text formats' menu ids.
static_assert(kExportMermaidCommandId == ID_FILE_EXPORT_MERMAID);
static_assert(kExportPlantUmlCommandId == ID_FILE_EXPORT_PLANTUML);
static_assert(kExportMarkdownCommandId == ID_FILE_EXPORT_MARKDOWN);

namespace {

using namespace tavcli;

std::string FormatNames()
{
    std::string names;
    for (const CExportFormat& f : ExportFormats())
        names += (names.empty() ? "" : ", ") + f.name;
    return names;
}

int RunExport(const Args& args)
{
#ifdef TAV_WITH_PDF
    // The picture formats draw with Qt's fonts, which need an application.
    const auto app = MakeQtApplication();
    RegisterPictureExports();
#endif
    std::vector<std::string> operands;
    CExportOptions options;
    bool flatGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--subsystem" || a == "--graph") {
            // An empty name, a script's unset variable, would export the
            // whole design as though no part had been asked for.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::cerr << "tav export: " << a << " takes a name\n";
                return kUsageError;
            }
            (a == "--subsystem" ? options.subsystem : options.graph) = args[++i];
        } else if (a == "--flat") {
            options.flat = flatGiven = true;
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "tav export: unknown option '" << a << "'\n";
            return kUsageError;
        } else {
            operands.push_back(a);
        }
    }
    if (operands.size() != 3) {
        std::cerr << "usage: tav export FORMAT IN.tav OUT [--subsystem NAME] [--graph NAME] [--flat]\n"
                     "  formats: "
                  << FormatNames() << '\n';
        return kUsageError;
    }
    const CExportFormat* format = FindExportFormat(operands[0]);
    if (!format) {
        std::cerr << "tav export: unknown format '" << operands[0] << "' (formats: " << FormatNames() << ")\n";
        return kUsageError;
    }
    if (flatGiven && !format->flatOption) {
        std::cerr << "tav export: --flat is for the mermaid format only\n";
        return kUsageError;
    }
    if (WritesOverInput("export", operands[1], operands[2]))
        return kUsageError;
    CTavDoc doc;
    if (!Load(doc, operands[1]))
        return kFileError;
    doc.SetPathName(operands[1]);  // the Markdown document's title
    CExportWarnings warnings;
    std::string error;
    const CFileError e = format->write(doc, operands[2], options, warnings, error);
    for (const std::string& w : warnings)
        std::cerr << "tav export: warning: " << w << '\n';
    if (!error.empty()) {
        std::cerr << "tav export: " << error << '\n';
        return kUsageError;
    }
    if (e)
        return Fail(e);
    return kOk;
}

const CCliCommandRegistration kExport({"export", "FORMAT IN.tav OUT [--subsystem NAME] [--graph NAME] [--flat]",
                                       "the design in a File > Export format (without operands: the list)",
                                       kOwnOperands, RunExport});

}  // namespace
