#pragma once
// File > Export: one handler for every format of ExportFormats()
// (output/export_formats.h). Each entry asks for the file (or, for a
// format written as a folder, the folder) in a chooser that starts in the
// design's folder with the design's name, asks before replacing, writes,
// and shows the saving message on failure, a refusal as it is given, and
// what the format could not express in one message. An entry whose id has
// no format in the table stays disabled.

class CCmdTarget;
class CTavApp;
class CTavDoc;

void RegisterExportCommands(CCmdTarget& target, CTavApp& app, CTavDoc& doc);
