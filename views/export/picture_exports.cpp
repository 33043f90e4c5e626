#include "views/export/picture_exports.h"

#include <filesystem>
#include <new>

#include "model/document.h"
#include "model/file_io.h"
#include "output/export_formats.h"
#include "platform/command_ids.h"
#include "views/export/html_export.h"
#include "views/export/svg_folder.h"

namespace fs = std::filesystem;

namespace {

// The export must not replace the design it reads: the page may not be the
// design's file, and the folder, which is replaced whole, may not hold it.
bool CoversDesign(const CTavDoc& doc, const std::string& out, bool folder)
{
    if (doc.GetPathName().empty())
        return false;
    std::error_code ec;
    const fs::path design = fs::weakly_canonical(doc.GetPathName(), ec);
    if (ec)
        return false;
    const fs::path target = fs::weakly_canonical(out, ec);
    if (ec)
        return false;
    if (design == target)
        return true;
    if (!folder)
        return false;
    for (fs::path p = design.parent_path(); !p.empty(); p = p.parent_path()) {
        if (p == target)
            return true;
        if (p == p.parent_path())
            break;
    }
    return false;
}

// Every picture of a design near the file format's limits is drawn in
// memory first; running out of it is told as a refusal, nothing written.
template <class Write>
CFileError Guarded(std::string& error, Write write)
{
    try {
        return write();
    } catch (const std::bad_alloc&) {
        error = "not enough memory to export the design; try --subsystem or --graph for a part of it";
        return {};
    }
}

CFileError WriteHtml(const CTavDoc& doc, const std::string& out, const CExportOptions& options,
                     CExportWarnings& warnings, std::string& error)
{
    if (CoversDesign(doc, out, false)) {
        error = out + " is the design being read; give another output file";
        return {};
    }
    return Guarded(error, [&] {
        std::string html;
        if (!BuildHtmlDocument(doc, options, html, warnings, error))
            return CFileError{};
        return WriteFileAtomically(out, html);
    });
}

CFileError WriteSvg(const CTavDoc& doc, const std::string& out, const CExportOptions& options,
                    CExportWarnings& warnings, std::string& error)
{
    if (CoversDesign(doc, out, true)) {
        error = out + " is or holds the design being read; give another folder";
        return {};
    }
    return Guarded(error, [&] {
        std::vector<CExportFile> files;
        if (!BuildSvgFolder(doc, options, files, warnings, error))
            return CFileError{};
        return WriteFolderWhole(out, files, error);
    });
}

}  // namespace

void RegisterPictureExports()
{
    AddExportFormat({"html", "HTML Document", "HTML Pages (*.html)|*.html|All Files (*.*)|*.*||", ".html", false,
                     ID_FILE_EXPORT_HTML, WriteHtml});
    AddExportFormat({"svg", "SVG Pictures", "", "", true, ID_FILE_EXPORT_SVG, WriteSvg});
}
