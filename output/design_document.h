#pragma once
// The design document: the whole design as one Rich Text Format file, with
// a section per subsystem, a section per class and an appendix of every
// contract. The bytes are fixed, so two writers give the same file for the
// same design.

#include <cstddef>
#include <stdexcept>
#include <string>

#include "model/document.h"

// The document of a design can be far larger than the design itself: every
// class repeats the contracts of each of its ancestors once per inheritance
// path, and a lattice of diamonds multiplies the paths. Past this size the
// writer gives up instead of exhausting memory.
constexpr size_t kMaxDesignDocumentSize = size_t{256} << 20;

class CDesignDocumentTooLarge : public std::length_error {
public:
    CDesignDocumentTooLarge() : std::length_error("design document too large") {}
};

// Appends the document of `doc` to `out`. The design is not changed: a
// protocol's collaborations that its responsibility no longer has are left
// out as if they had been pruned. Throws CDesignDocumentTooLarge when the
// text would pass `maxSize` bytes (what was appended so far stays in `out`).
void WriteDesignDocument(const CTavDoc& doc, std::string& out, size_t maxSize = kMaxDesignDocumentSize);

// Convenience: the whole document as one string.
std::string DesignDocumentText(const CTavDoc& doc);

// Takes out of every protocol the collaborations that its responsibility
// no longer lists. Writing the document does this to the design; it is not
// an edit, so the modified flag stays as it was.
void PruneProtocolCollaborations(CTavDoc& doc);

// The command's whole effect: prunes, then writes the document to `path`
// atomically. On failure nothing is left at `path` but what was there
// before, and the error carries the saving message.
CFileError WriteDesignDocumentFile(CTavDoc& doc, const std::string& path);

// Record texts inside the document: `\`, `{` and `}` escaped, everything
// else byte for byte.
void AppendRtfText(std::string& out, const std::string& text);
// A description: escaped like any record text, with "\par " after every
// CR LF it holds.
void AppendRtfDescription(std::string& out, const std::string& text);
