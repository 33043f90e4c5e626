#pragma once
// Whole-file reading and atomic replacement of a file, with the file
// system's failures mapped to the causes the user is told about.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/document.h"

// No design comes near this; a bigger file is refused before it is read.
constexpr size_t kMaxDesignFileSize = size_t(256) << 20;

// The calls a save makes that can fail half-way. Tests replace them to make
// the Nth call fail; ResetFileOps puts the real ones back.
struct CFileOps {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
CFileOps& FileOps();
void ResetFileOps();

// The file name without its folder: %1 of the messages.
std::string FileTitle(const std::string& path);

// Reads the whole file; a file over maxSize is a format error and is not
// read. The error is a loading one, titled with the file's name.
CFileError ReadWholeFile(const std::string& path, std::vector<uint8_t>& out,
                         size_t maxSize = kMaxDesignFileSize);

// Writes a temporary file beside `path`, flushes it to the disk and renames
// it over `path`. On any failure the old file is left as it was and the
// temporary file is removed. The error is a saving one, titled with the
// file's name.
CFileError WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size);
CFileError WriteFileAtomically(const std::string& path, const std::string& bytes);

// errno of a failed call while saving / loading, as the user's cause.
CFileError::Cause SaveErrorCause(int err);
CFileError::Cause LoadErrorCause(int err);
