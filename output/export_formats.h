#pragma once
// The design in today's formats (File > Export, `tav export FORMAT`): one
// table of formats, so the program's menu and the command line offer the
// same ones and write them the same way. The text formats are plain code
// here; the picture formats (HTML with inline SVG, a folder of SVG files)
// draw through the views and are added to the table by
// RegisterPictureExports() (views/export/picture_exports.h) in programs
// that have Qt.

#include <functional>
#include <string>
#include <vector>

#include "model/document.h"

// What part of the design an export covers, and its format's switches.
struct CExportOptions {
    std::string subsystem;  // --subsystem NAME: that subsystem and those inside it ("" all)
    std::string graph;      // --graph NAME: the classes of one hierarchy graph ("" all)
    bool flat = false;      // --flat (mermaid): no namespaces
};

// What an export could not express in its target, one line per kind, and
// anything else its reader should know (a size past a renderer's limit).
using CExportWarnings = std::vector<std::string>;

struct CExportFormat {
    std::string name;         // "mermaid", the FORMAT of `tav export`
    std::string menuText;     // the File > Export entry's own words, for the chooser's caption
    std::string filter;       // the file chooser's filter, "Mermaid (*.mmd)|*.mmd|All Files (*.*)|*.*||"
    std::string extension;    // ".mmd"; empty for a folder
    bool folder = false;      // OUT is a folder (written whole, then renamed into place)
    unsigned commandId = 0;   // the File > Export entry
    // Writes the export of `doc` to `out` (atomically: a file through the
    // atomic writer, a folder whole). Refusals of the options (an unknown
    // subsystem) come back in `error` with an empty CFileError.
    std::function<CFileError(const CTavDoc& doc, const std::string& out, const CExportOptions& options,
                             CExportWarnings& warnings, std::string& error)>
        write;
    // Takes --flat (leaves the subsystems out). Added after `write`, so
    // entries that set the fields by name keep working.
    bool flatOption = false;
};

// The command ids of the text formats' File > Export entries. output/ sees
// no platform header, so they are the numbers of platform/command_ids.h
// (ID_FILE_EXPORT_MERMAID, _PLANTUML, _MARKDOWN); `tav export` checks at
// compile time that they match. The table is in command id order, which is
// the menu's.
constexpr unsigned kExportMermaidCommandId = 33000;
constexpr unsigned kExportPlantUmlCommandId = 33001;
constexpr unsigned kExportMarkdownCommandId = 33002;

// Every format known to this program, in menu order. The text formats
// (mermaid, plantuml, markdown) are always there.
const std::vector<CExportFormat>& ExportFormats();
const CExportFormat* FindExportFormat(const std::string& name);
// Adds (or replaces, by name) a format; the picture exports use it.
void AddExportFormat(CExportFormat format);
