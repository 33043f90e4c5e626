#pragma once
// The design as one Mermaid class diagram: classes by safe ids (C1, C2, ...)
// labelled with their names, attributes and protocols as members,
// inheritance, collaborations labelled with the contract's number, each
// class's contracts and responsibilities as a note, subsystems as (nested)
// namespaces.

#include <cstddef>
#include <string>
#include <string_view>

#include "output/export_formats.h"

class CExportNotes;
class CExportScope;

// What Mermaid renders by default: a longer text or more edges is refused
// by the renderer unless its settings are raised.
constexpr size_t kMermaidMaxTextSize = 50000;
constexpr size_t kMermaidMaxEdges = 500;

// The diagram; what it leaves out goes to `warnings`. Throws nothing for a
// damaged design; a bad option is refused with a message in `error` (and
// an empty result).
std::string MermaidText(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                        std::string& error);

// A record text inside a Mermaid string or member line: everything the
// grammar or the label renderer could take for syntax (quotes, braces, `~`,
// `<`, `#`, `:`, visibility marks, ...) becomes an entity code (#35;), so
// the text shows as typed. Line breaks become `lineBreak`.
void AppendMermaidText(std::string& out, std::string_view text, CExportNotes& notes,
                       std::string_view lineBreak = " ");

// The mermaid format of the export table.
CExportFormat MermaidExportFormat();
