#pragma once
// The design document in GitHub-flavoured Markdown: a section per subsystem,
// class and hierarchy graph, each with an anchor that stays the same from
// one export to the next (made from its name), links between them, a table
// per class of its contracts, responsibilities and collaborators, its
// attributes and protocols, each hierarchy graph as a mermaid block, and an
// appendix of the contracts.

#include <cstddef>
#include <string>
#include <string_view>

#include "output/export_formats.h"

class CExportNotes;

// Every class lists the contracts of all its ancestors, so a long
// inheritance chain makes a document far larger than the design; past
// `maxSize` bytes the export is refused (an empty result and the reason in
// `error`) instead of exhausting memory.
constexpr size_t kMaxMarkdownSize = size_t{256} << 20;

std::string MarkdownText(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                         std::string& error);
std::string MarkdownTextWithLimit(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                                  std::string& error, size_t maxSize);

// A record text in running Markdown or a table cell: every ASCII
// punctuation mark is escaped with a backslash (so nothing becomes markup,
// HTML, an entity or a cell border) and line breaks become <br>.
void AppendMarkdownText(std::string& out, std::string_view text, CExportNotes& notes);

// The anchor rule: `prefix`, then the name's ASCII letters (lower case) and
// digits, every other run of characters one "-"; a name that gives an
// anchor already taken gets "-2", "-3", ... in the order the document
// meets them.
std::string MarkdownAnchorBase(std::string_view prefix, std::string_view name);

CExportFormat MarkdownExportFormat();
