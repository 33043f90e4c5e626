// `tav pdf`: the printed pages as a PDF file. Built only with Qt, which
// draws the pages; the rest of the tool needs none.

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/pdf_command.h"
#include "cli/same_file.h"
#include "views/print/pdf_output.h"

namespace {

// The pages are drawn off screen, so no display is needed.
std::unique_ptr<QGuiApplication> MakeApplication()
{
    // Qt allows one application object per process. When one exists the caller gets null and owns
    // nothing.
    if (QGuiApplication::instance())
        return nullptr;
    // Must run before the constructor, which picks the platform plugin. A platform the user has
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps references to argc and argv for as long as it lives,
    // beyond this call.
    static int argc = 1;
    static char name[] = "tav";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunPdf(const std::vector<std::string>& args, const std::function<bool(CTavDoc&, const std::string&)>& load)
{
    std::vector<std::string> files;
    CPdfOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--graphs") {
            options.graphs = true;
        } else if (a == "--paper") {
            if (i + 1 >= args.size() || (args[i + 1] != "letter" && args[i + 1] != "a4")) {
                std::cerr << "tav pdf: --paper takes letter or a4\n";
                return 2;
            }
            options.a4 = args[++i] == "a4";
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "tav pdf: unknown option '" << a << "'\n";
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        std::cerr << "usage: tav pdf IN.tav OUT.pdf [--graphs] [--paper letter|a4]\n";
        return 2;
    }
    if (WritesOverInput("pdf", files[0], files[1]))
        return 2;
    auto app = MakeApplication();
    CTavDoc doc;
    if (!load(doc, files[0]))
        return 1;
    // As the program names an opened design: after its file, which titles the PDF.
    doc.SetPathName(files[0]);
    doc.SetTitle(std::filesystem::path(files[0]).filename().string());
    CPdfResult result = WritePrintPdf(doc, files[1], options);
    if (result.error) {
        std::cerr << result.error.Message() << '\n';
        return 1;
    }
    if (result.pages == 0) {
        std::cerr << (options.graphs ? "Nothing to print: the design has no hierarchy graph selected for printing.\n"
                                     : "Nothing to print: the design has no class or subsystem card selected for "
                                       "printing.\n");
        return 1;
    }
    // Cut cards are worth knowing, not a failure: the pages are written.
    if (!result.cuts.empty())
        std::cerr << result.cuts << '\n';
    std::cout << "Pages: " << result.pages << '\n';
    return 0;
}
