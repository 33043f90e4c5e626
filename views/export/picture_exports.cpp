#include "views/export/picture_exports.h"

#include <filesystem>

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

CFileError WriteHtml(const CTavDoc& doc, const std::string& out, const CExportOptions& options,
                     CExportWarnings& warnings, std::string& error)
{
    if (CoversDesign(doc, out, false)) {
        error = out + " is the design being read; give another output file";
        return {};
    }
    std::string html;
    if (!BuildHtmlDocument(doc, options, html, warnings, error))
        return {};
    return WriteFileAtomically(out, html);
}

CFileError WriteSvg(const CTavDoc& doc, const std::string& out, const CExportOptions& options,
                    CExportWarnings& warnings, std::string& error)
{
    if (CoversDesign(doc, out, true)) {
        error = out + " is or holds the design being read; give another folder";
        return {};
    }
    std::vector<CExportFile> files;
    if (!BuildSvgFolder(doc, options, files, warnings, error))
        return {};
    return WriteFolderWhole(out, files, error);
}

}  // namespace

void RegisterPictureExports()
{
    AddExportFormat({"html", "HTML Document", "HTML Pages (*.html)|*.html|All Files (*.*)|*.*||", ".html", false,
                     ID_FILE_EXPORT_HTML, WriteHtml});
    AddExportFormat({"svg", "SVG Pictures", "", "", true, ID_FILE_EXPORT_SVG, WriteSvg});
}
