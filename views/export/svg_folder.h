#pragma once
// The SVG export: a folder of pictures, one per side of every class and
// subsystem card and one per hierarchy graph, laid out as
//
//   OUT/contents.txt              what each file shows, one line each
//   OUT/classes/NAME-front.svg    NAME-back.svg
//   OUT/subsystems/NAME-front.svg NAME-back.svg
//   OUT/graphs/NAME.svg
//
// with NAME made from the record's name by the rule of export_names.h
// (numbered within each folder). Every picture's title is the card's or
// graph's name; its texts are text.
//
// The folder is written whole: into a new temporary folder beside OUT,
// every file flushed to the disk, then put in OUT's place by one exchange
// of names (an existing OUT is replaced only once the new folder is
// complete, and is then removed). An existing OUT is replaced only when it
// is empty or an earlier export (its contents.txt says so), so choosing a
// folder of other files by mistake cannot delete them.

#include <string>
#include <vector>

#include "output/export_formats.h"

class CTavDoc;

struct CExportFile {
    std::string path;   // relative, '/' between folders
    std::string bytes;
};

// The pictures of the design in memory (the whole drawing and encoding).
// False, with the reason in `error`, when the options name nothing.
bool BuildSvgFolder(const CTavDoc& doc, const CExportOptions& options, std::vector<CExportFile>& files,
                    CExportWarnings& warnings, std::string& error);

// Writes `files` as the folder `out`, whole; a refusal (OUT is a file, or a
// folder the program did not write) comes back in `error` with an empty
// CFileError.
CFileError WriteFolderWhole(const std::string& out, const std::vector<CExportFile>& files, std::string& error);

// The exchange of two names (renameat2 with RENAME_EXCHANGE); tests put in
// one that fails as a file system without it does. nullptr: the real one.
using FolderExchange = int (*)(const char* from, const char* to);
FolderExchange& FolderExchangeOp();

// The first line of contents.txt, by which an earlier export is known.
extern const char kSvgFolderMark[];
