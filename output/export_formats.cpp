#include "output/export_formats.h"

#include <algorithm>

namespace {

std::vector<CExportFormat>& Table()
{
    static std::vector<CExportFormat> formats;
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
