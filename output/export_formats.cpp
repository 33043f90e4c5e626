#include "output/export_formats.h"

#include <algorithm>

#include "output/markdown_export.h"
#include "output/mermaid_export.h"
#include "output/plantuml_export.h"

namespace {

// The text formats are put in on first use rather than by registering
// themselves from their own files: a static library's object that nothing
// refers to is left out of the program, and its registration with it.
std::vector<CExportFormat>& Table()
{
    static std::vector<CExportFormat> formats = [] {
        std::vector<CExportFormat> t;
        t.push_back(MermaidExportFormat());
        t.push_back(PlantUmlExportFormat());
        t.push_back(MarkdownExportFormat());
        return t;
    }();
    return formats;
}

}  // namespace

const std::vector<CExportFormat>& ExportFormats() { return Table(); }

const CExportFormat* FindExportFormat(const std::string& name)
{
    for (const CExportFormat& f : Table())
        if (f.name == name)
            return &f;
    return nullptr;
}

void AddExportFormat(CExportFormat format)
{
    auto& t = Table();
    auto it = std::find_if(t.begin(), t.end(), [&](const CExportFormat& f) { return f.name == format.name; });
    if (it != t.end())
        *it = std::move(format);
    else
        t.push_back(std::move(format));
    std::stable_sort(t.begin(), t.end(),
                     [](const CExportFormat& a, const CExportFormat& b) { return a.commandId < b.commandId; });
}
