#pragma once
// Plain-text exchange of class names with other tools: the export lists
// every class with its attributes and protocols, the import adds a class
// for every name the design does not have yet.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/document.h"

// Export: one CR LF line per class (name order), then a TAB line per
// attribute DisplayText and after those a TAB line per protocol
// SignatureText, responsibilities in card order.
std::string ClassNamesText(const CTavDoc& doc);
// Writes the export atomically; failures carry the saving messages.
CFileError ExportClassNames(const CTavDoc& doc, const std::string& path);

// Import. A line ends at LF; one CR right before it (or at the end of the
// file) goes with the line end. What is left is taken whole, however long,
// and is a usable name when it
//   - is not empty,
//   - is at most kMaxImportedNameLength bytes, and
//   - holds no control byte (below 0x20, or 0x7F) other than TAB.
// Spaces, TABs and bytes above 0x7F (Windows-1252 letters) belong to the
// name. A line that is not usable is skipped and counted; a name the
// design (or an earlier line) already has is skipped silently.
constexpr size_t kMaxImportedNameLength = 4096;

struct CImportResult {
    size_t added = 0;          // classes made
    size_t unusable = 0;       // lines skipped as not usable names (empty lines not counted)
    bool limitReached = false; // the names would not fit in one design file: nothing was added
};

// Reads names in pieces, so that a file of any size is read in bounded
// memory; the design changes only in Finish, so a read error or a file of
// too many names leaves it as it was. New classes go into the top-level subsystem and the document in
// name order, selected for printing; the design is marked modified when
// one was added. Update hints are the caller's business.
class CClassNameImporter {
public:
    explicit CClassNameImporter(CTavDoc& doc);
    void Feed(std::string_view bytes);
    // Ends the last line and makes the classes, or, when the design cannot
    // take every new name, makes none and reports limitReached.
    CImportResult Finish();
    // Drops what was read (after a read error); the design stays as it was.
    void Abandon();

private:
    CTavDoc& m_doc;
    std::string m_line;
    bool m_overlong = false;
    size_t m_room;  // records the design file can still hold
    std::vector<std::string> m_pending;       // new names, in file order
    std::unordered_set<std::string> m_names;  // of the design and of this import
    CImportResult m_result;

    void EndLine();
    void AddClass(const std::string& name);
};

// The whole import from bytes in memory.
CImportResult ImportClassNames(CTavDoc& doc, std::string_view bytes);
// The whole import from a file; on a read error nothing is added and the
// error carries the reading messages. Only regular files of at most
// kMaxNamesFileSize bytes are read.
constexpr size_t kMaxNamesFileSize = size_t{256} << 20;
CFileError ImportClassNamesFromFile(CTavDoc& doc, const std::string& path, CImportResult& result);

// The message for a failed export or import: the file texts of the design
// file, and for a cause that has none of its own (CFileError::other) the
// text for a file that cannot be found.
std::string ClassNameFileMessage(const CFileError& e);

// How many indexes of one design file the design takes: every stored
// record and one class description per kind present.
size_t ArchiveSlotsUsed(const CTavDoc& doc);
