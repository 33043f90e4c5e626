/*
 * Draws a design's cards and graphs into a list of files in memory, then puts that list on disk as
 * one folder. BuildSvgFolder collects paths and drawing functions side by side, runs the
 * functions, and adds contents.txt last. WriteFolderWhole fills a temporary folder beside the
 * target, syncs it from the files upward and only then swaps names, so a failure before the swap
 * leaves the target as it was. The first line of contents.txt lets a later run recognise and
 * replace the folder.
 */
#include "views/export/svg_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "model/classes.h"
#include "model/document.h"
#include "model/file_io.h"
#include "model/graphs.h"
#include "platform/codepage.h"
#include "views/export/design_pictures.h"
#include "views/export/export_names.h"
#include "views/export/export_scope.h"
#include "views/export/parallel_pictures.h"

namespace fs = std::filesystem;

// Part of the format on disk: if this text changed, folders exported before would no longer pass
// Replaceable and would be refused.
const char kSvgFolderMark[] = "Tav Tool SVG pictures";

FolderExchange& FolderExchangeOp()
{
    static FolderExchange op = nullptr;
    return op;
}

namespace {

std::string Bytes(const QByteArray& a) { return std::string(a.constData(), size_t(a.size())); }

CFileError SaveError(const std::string& out, int err)
{
    CFileError e;
    e.m_loading = false;
    e.m_cause = SaveErrorCause(err);
    e.m_title = FileTitle(out);
    return e;
}

// Writes one file, flushed to the disk; errno on failure.
bool WriteOne(const std::string& path, const std::string& bytes)
{
    // O_EXCL makes an existing path an error, so two entries with the same path fail with EEXIST
    // instead of one overwriting the other.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = FileOps().write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno and could repeat forever, so it is reported as EIO. The
        // error is saved because close may overwrite errno, which the caller reads.
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            FileOps().close(fd);
            errno = err;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    if (FileOps().fsync(fd) != 0) {
        const int err = errno;
        FileOps().close(fd);
        errno = err;
        return false;
    }
    // close can also report a failed write, so its result counts too.
    return FileOps().close(fd) == 0;
}

bool SyncFolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = FileOps().fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// An earlier export, or an empty folder: what may be replaced.
bool Replaceable(const fs::path& out)
{
    std::error_code ec;
    if (fs::is_empty(out, ec) && !ec)
        return true;
    std::ifstream in(out / "contents.txt");
    std::string first;
    return in && std::getline(in, first) && first == kSvgFolderMark;
}

}  // namespace

bool BuildSvgFolder(const CTavDoc& doc, const CExportOptions& options, std::vector<CExportFile>& files,
                    CExportWarnings& warnings, std::string& error)
{
    CPictureExportScope scope;
    if (!SelectExportScope(doc, options, scope, error))
        return false;
    // Cleared only once the scope is known, so a refusal leaves the caller's list untouched.
    files.clear();
    std::string contents = std::string(kSvgFolderMark) + "\n";
    std::vector<std::function<QByteArray()>> draw;
    // One char per graph, sized up front and never resized, because each graph's drawing function
    // keeps a pointer to its element; a vector of bool packs bits and could not give such
    // pointers.
    std::vector<char> tooLarge(scope.graphs.size(), 0);
    // Keeps files and draw in step: entry i of one belongs to entry i of the other. The path goes
    // into contents before it is moved away.
    const auto add = [&](std::string path, const std::string& what, std::function<QByteArray()> picture) {
        contents += path + "\t" + what + "\n";
        files.push_back({std::move(path), {}});
        draw.push_back(std::move(picture));
    };
    CUniqueNames classNames, subsystemNames, graphNames;
    for (const CClass* c : scope.classes) {
        const std::string base = "classes/" + classNames.Take(c->GetName());
        // Copied into both functions, since they run after this loop's variables are gone.
        const QString name = FromAnsi(c->GetName());
        add(base + "-front.svg", "class " + c->GetName() + ", front",
            [&doc, c, name] { return DesignPictures::ClassCardSvg(doc, *c, false, name); });
        add(base + "-back.svg", "class " + c->GetName() + ", back",
            [&doc, c, name] { return DesignPictures::ClassCardSvg(doc, *c, true, name + " (back)"); });
    }
    for (const CSubsystem* s : scope.subsystems) {
        const std::string base = "subsystems/" + subsystemNames.Take(s->GetName());
        const QString name = FromAnsi(s->GetName());
        add(base + "-front.svg", "subsystem " + s->GetName() + ", front",
            [&doc, s, name] { return DesignPictures::SubsystemCardSvg(doc, *s, false, name); });
        add(base + "-back.svg", "subsystem " + s->GetName() + ", back",
            [&doc, s, name] { return DesignPictures::SubsystemCardSvg(doc, *s, true, name + " (back)"); });
    }
    for (size_t i = 0; i < scope.graphs.size(); ++i) {
        const CHDiagram* g = scope.graphs[i];
        char* large = &tooLarge[i];
        add("graphs/" + graphNames.Take(g->GetTitle()) + ".svg", "graph " + g->GetTitle(), [&doc, g, large] {
            bool flag = false;
            QByteArray svg = DesignPictures::GraphSvg(doc, *g, FromAnsi(g->GetTitle()), &flag);
            *large = flag;
            return svg;
        });
    }
    // Each call writes files[i].bytes and, for a graph, its own flag, so no picture depends on
    // another. contents.txt must be added afterwards, as it has no function in draw.
    ForEachPicture(files.size(), [&](size_t i) { files[i].bytes = Bytes(draw[i]()); });
    if (std::find(tooLarge.begin(), tooLarge.end(), 1) != tooLarge.end())
        warnings.push_back("a hierarchy graph too large even for an SVG picture shows only a note saying so");
    // The list names records in the design's own bytes; it is UTF-8 like
    // the pictures.
    files.push_back({"contents.txt", Bytes(FromAnsi(contents).toUtf8())});
    return true;
}

CFileError WriteFolderWhole(const std::string& out, const std::vector<CExportFile>& files, std::string& error)
{
    std::error_code ec;
    // Made absolute so that a bare name such as pics has a parent folder to put the temporary one
    // in.
    const fs::path target = fs::absolute(fs::path(out), ec);
    if (ec)
        return SaveError(out, ec.value());
    // A symbolic link is not followed: even one that points to a folder is refused as not being a
    // folder.
    const fs::file_status status = fs::symlink_status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_directory(status)) {
        error = out + " is not a folder; give a folder to hold the pictures";
        return {};
    }
    if (exists && !Replaceable(target)) {
        error = out + " holds files that are not an earlier export; give a new or empty folder";
        return {};
    }
    const fs::path parent = target.parent_path();
    std::string pattern = (parent / ("." + target.filename().string() + ".tav-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return SaveError(out, errno);
    const fs::path temp = pattern;
    const auto fail = [&](int err) {
        std::error_code ignored;
        fs::remove_all(temp, ignored);
        return SaveError(out, err);
    };
    for (const CExportFile& f : files) {
        const fs::path path = temp / fs::path(f.path);
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            return fail(ec.value());
        if (!WriteOne(path.string(), f.bytes))
            return fail(errno);
    }
    // Subfolders are made only for files that need them, so a scope without graphs has no graphs
    // folder to sync.
    for (const char* sub : {"classes", "subsystems", "graphs"})
        if (fs::exists(temp / sub) && !SyncFolder((temp / sub).string()))
            return fail(errno);
    // mkdtemp makes the folder with mode 0700; this gives it the mode of an ordinary new folder,
    // 0755 under a umask of 022. The umask can only be read by setting it, hence the two calls.
    if (::chmod(temp.c_str(), 0777 & ~[] {
            const mode_t m = ::umask(0);
            ::umask(m);
            return m;
        }()) != 0)
        return fail(errno);
    if (!SyncFolder(temp.string()))
        return fail(errno);
    if (exists) {
        // One exchange: OUT is the old folder or the new one, never neither.
        const int exchanged = FolderExchangeOp()
                                  ? FolderExchangeOp()(temp.c_str(), target.c_str())
                                  : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
        if (exchanged == 0) {
            fs::remove_all(temp, ec);  // now the old folder; a leftover does no harm
        } else if (errno == EINVAL || errno == ENOSYS) {
            // A file system that cannot exchange: the old folder steps aside
            // first and comes back should the new one not take its place.
            std::string aside = (parent / ("." + target.filename().string() + ".tav-old-XXXXXX")).string();
            // mkdtemp finds an unused name and rmdir frees it again for the rename below.
            if (!::mkdtemp(aside.data()) || ::rmdir(aside.c_str()) != 0)
                return fail(errno);
            if (FileOps().rename(target.c_str(), aside.c_str()) != 0)
                return fail(errno);
            if (FileOps().rename(temp.c_str(), target.c_str()) != 0) {
                const int err = errno;
                ::rename(aside.c_str(), target.c_str());
                return fail(err);
            }
            fs::remove_all(aside, ec);
        } else {
            return fail(errno);
        }
    } else if (FileOps().rename(temp.c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    // The new folder is already in place, so a failure to flush the parent is not reported.
    SyncFolder(parent.string());
    return {};
}
