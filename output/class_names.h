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

// How the bytes of a names file stand for characters. Designs hold
// Windows-1252; a names file written on this system is often UTF-8, whose
// letters would otherwise turn into two or three Windows-1252 letters each.
enum class CNamesEncoding {
    ansi,  // each byte is a Windows-1252 character, taken as it is
    utf8,  // UTF-8, converted to Windows-1252; a leading byte-order mark is dropped
};

// Decides the encoding of a names file from all of its bytes, fed in
// pieces: UTF-8 when the file starts with the UTF-8 byte-order mark, or
// when all of it is valid UTF-8 and it holds at least one multi-byte
// sequence; Windows-1252 otherwise (plain ASCII reads the same either way).
class CNamesEncodingScan {
public:
    void Feed(std::string_view bytes);
    CNamesEncoding Result() const;

private:
    size_t m_seen = 0;        // bytes fed so far (only the first three matter for the mark)
    bool m_bom = true;        // the bytes so far begin the byte-order mark
    bool m_valid = true;
    bool m_multiByte = false;
    int m_pending = 0;        // continuation bytes the current sequence still needs
    unsigned char m_low = 0x80, m_high = 0xBF;  // range of the next continuation byte
};

CNamesEncoding DetectNamesEncoding(std::string_view bytes);

struct CImportResult {
    size_t added = 0;          // classes made
    size_t unusable = 0;       // lines skipped as not usable names (empty lines not counted)
    size_t unencodable = 0;    // UTF-8 names skipped: a character Windows-1252 cannot hold
    bool limitReached = false; // the names would not fit in one design file: nothing was added
    size_t room = 0;           // the classes the design could still take
};

// Reads names in pieces, so that a file of any size is read in bounded
// memory; the design changes only in Finish, so a read error or a file of
// too many names leaves it as it was. New classes go into the top-level subsystem and the document in
// name order, selected for printing; the design is marked modified when
// one was added. Update hints are the caller's business.
class CClassNameImporter {
public:
    explicit CClassNameImporter(CTavDoc& doc, CNamesEncoding encoding = CNamesEncoding::ansi);
    void Feed(std::string_view bytes);
    // Ends the last line and makes the classes, or, when the design cannot
    // take every new name, makes none and reports limitReached.
    CImportResult Finish();
    // Drops what was read (after a read error); the design stays as it was.
    void Abandon();

private:
    CTavDoc& m_doc;
    CNamesEncoding m_encoding;
    bool m_firstLine = true;
    std::string m_line;
    bool m_overlong = false;
    size_t m_room;  // records the design file can still hold
    std::vector<std::string> m_pending;       // new names, in file order
    std::unordered_set<std::string> m_names;  // of the design and of this import
    CImportResult m_result;

    void EndLine();
    void AddClass(const std::string& name);
};

// The whole import from bytes in memory, in the encoding they are found in.
CImportResult ImportClassNames(CTavDoc& doc, std::string_view bytes);
// The whole import from a file, in the encoding it is found in (the file is
// read twice: once to decide, once to import); on a read error nothing is
// added and the error carries the reading messages. Only regular files of
// at most kMaxNamesFileSize bytes are read.
constexpr size_t kMaxNamesFileSize = size_t{256} << 20;
CFileError ImportClassNamesFromFile(CTavDoc& doc, const std::string& path, CImportResult& result);

// The message for a failed export or import: the file texts of the design
// file, and for a cause that has none of its own (CFileError::other) the
// text for a file that cannot be found.
std::string ClassNameFileMessage(const CFileError& e);
