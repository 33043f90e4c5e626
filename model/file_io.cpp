#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

const CFileOps kRealFileOps = {
    [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
    [](int fd) { return ::fsync(fd); },
    [](int fd) { return ::close(fd); },
    [](const char* from, const char* to) { return ::rename(from, to); },
};

CFileOps g_fileOps = kRealFileOps;

// Big writes go in pieces, so a short write or a failure can happen at any
// point of a large design and is handled the same way.
constexpr size_t kWriteChunk = size_t(1) << 20;

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A link is replaced through its target, so the link itself survives a save.
std::string ResolveLink(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

// Makes a new, empty temporary file beside `target`; -1 with errno set on failure.
int CreateTemporary(const std::string& target, std::string& tempPath)
{
    std::string folder = FolderOf(target);
    std::string name = FileTitle(target);
    static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 6; ++i)
            suffix += digits[random() % (sizeof digits - 1)];
        tempPath = (folder == "/" ? "" : folder) + "/." + name + ".tmp" + suffix;
        // 0666 less the umask: what a new file gets; an old file's mode is
        // put back with fchmod.
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        size_t piece = size < kWriteChunk ? size : kWriteChunk;
        ssize_t n = g_fileOps.write(fd, data, piece);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;  // no progress and no error: the disk took nothing
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

CFileOps& FileOps()
{
    return g_fileOps;
}

void ResetFileOps()
{
    g_fileOps = kRealFileOps;
}

std::string FileTitle(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

CFileError::Cause SaveErrorCause(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CFileError::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return CFileError::accessDenied;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return CFileError::fileNotFound;
    default:
        return CFileError::ioError;
    }
}

CFileError::Cause LoadErrorCause(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return CFileError::fileNotFound;
    case EACCES:
    case EPERM:
        return CFileError::accessDenied;
    default:
        return CFileError::ioError;
    }
}

namespace {

CFileError::Cause ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize)
{
    out.clear();
    // Non-blocking, so that a named pipe given as a design cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return LoadErrorCause(errno);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return CFileError::ioError;
    }
    if (static_cast<uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return CFileError::badFormat;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            // The file may have grown since fstat: read on, within the limit.
            if (out.size() > maxSize) {
                ::close(fd);
                out.clear();
                return CFileError::badFormat;
            }
            out.resize(out.size() + 4096);
        }
        ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            out.clear();
            return err == EACCES || err == EPERM ? CFileError::accessDenied : CFileError::ioError;
        }
        if (n == 0)
            break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(have);
    if (have > maxSize) {
        out.clear();
        return CFileError::badFormat;
    }
    return CFileError::none;
}

CFileError::Cause ReplaceFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::string target = ResolveLink(path);
    std::string folder = FolderOf(target);

    struct stat old;
    bool hadOld = ::stat(target.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode))
        return CFileError::ioError;
    // The folder alone allows the rename, which would replace a file its
    // owner made read-only; the file's own permission decides, as it would
    // for writing it in place.
    if (hadOld && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
        SaveErrorCause(errno) == CFileError::accessDenied)
        return CFileError::accessDenied;

    std::string tempPath;
    int fd = CreateTemporary(target, tempPath);
    if (fd < 0)
        return SaveErrorCause(errno);

    auto fail = [&](int err) {
        if (fd >= 0)
            g_fileOps.close(fd);
        ::unlink(tempPath.c_str());
        return SaveErrorCause(err);
    };

    if (hadOld) {
        // Keep the old file's permissions; where the file system cannot set
        // them, accept it only when the new file is no more open than the old.
        if (fchmod(fd, old.st_mode & 07777) != 0) {
            struct stat now;
            if (fstat(fd, &now) != 0 || (now.st_mode & 07777 & ~(old.st_mode & 07777)) != 0)
                return fail(errno ? errno : EPERM);
        }
        if (old.st_uid != geteuid() || old.st_gid != getegid())
            (void)!fchown(fd, old.st_uid, old.st_gid);  // only the owner's privilege allows it
    }
    if (!WriteAll(fd, data, size))
        return fail(errno);
    if (g_fileOps.fsync(fd) != 0)
        return fail(errno);
    int closing = fd;
    fd = -1;
    if (g_fileOps.close(closing) != 0)
        return fail(errno);
    if (g_fileOps.rename(tempPath.c_str(), target.c_str()) != 0)
        return fail(errno);

    // The rename itself reaches the disk with the folder. The new file is in
    // place by now, so a folder that cannot be synced is no failure of the save.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return CFileError::none;
}

}  // namespace

CFileError ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize)
{
    return CFileError{ReadFile(path, out, maxSize), true, FileTitle(path)};
}

CFileError WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size)
{
    return CFileError{ReplaceFile(path, data, size), false, FileTitle(path)};
}

CFileError WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    return WriteFileAtomically(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
