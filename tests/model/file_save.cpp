// Saving replaces the file atomically: any failure leaves the old file byte
// for byte and no temporary file behind, and is reported with its message.

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "file_test_util.h"
#include "model/file_io.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened gives an empty result, which no comparison with a
// saved design matches.
Bytes ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test starts with a folder of its own, a rich design in doc to save, and in oldBytes the
// saved form of an empty design. The two differ, so a file that was replaced by mistake shows up
// in the comparison.
class SaveFile : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<fs::path> mounts;
    CTavDoc doc;
    Bytes oldBytes;

    void SetUp() override
    {
        // The process id and the test name keep runs side by side out of each other's folders;
        // whatever an earlier run left under the same name goes first.
        dir = fs::temp_directory_path() /
              ("tav_save_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        CTavDoc old;
        old.OnNewDocument();
        oldBytes = old.SaveToBytes();
        BuildRichDesign(doc);
    }
    void TearDown() override
    {
        ResetFileOps();
        // Mounts come off last made first, and before remove_all, which cannot delete a folder
        // that is still a mount point.
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            umount2(it->c_str(), MNT_DETACH);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    void WriteOld(const fs::path& p)
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a save starts. Opening truncates, so this also puts the old content back over a
        // newer save.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(oldBytes.data()), long(oldBytes.size()));
    }
    // Only the old file is left in the folder.
    void ExpectOnlyOldFile(const fs::path& p, const std::string& what)
    {
        EXPECT_EQ(ReadAll(p), oldBytes) << what;
        // Counts every entry of the folder, so p must be the only thing the test put there.
        size_t entries = size_t(std::distance(fs::directory_iterator(p.parent_path()), fs::directory_iterator()));
        EXPECT_EQ(entries, 1u) << what << ": a temporary file was left behind";
    }
    // A tmpfs of `options` on a new folder, when this test may mount one.
    bool MountTmpfs(const fs::path& at, const char* options)
    {
        fs::create_directories(at);
        // False tells the caller to skip its test. Only a mount that succeeded is recorded for
        // TearDown to undo.
        if (geteuid() != 0 || mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0)
            return false;
        mounts.push_back(at);
        return true;
    }
};

TEST_F(SaveFile, FullDiskFailsAndKeepsTheOldFile)
{
    fs::path small = dir / "small";
    if (!MountTmpfs(small, "size=32k"))
        GTEST_SKIP() << "needs root and mount(2) to make a small tmpfs";
    fs::path p = small / "d.tav";
    WriteOld(p);
    // The description of class alpha alone is 70,000 bytes, more than the 32 KiB the tmpfs holds.
    ASSERT_GT(doc.SaveToBytes().size(), 64u * 1024);  // cannot fit beside the old file
    doc.SetModifiedFlag(true);
    CFileError e = doc.OnSaveDocument(p.string());
    EXPECT_EQ(e.m_cause, CFileError::diskFull);
    EXPECT_EQ(e.Message(), "Destination disk drive is full.");
    EXPECT_TRUE(doc.IsModified());
    ExpectOnlyOldFile(p, "full disk");
}

// The save's failing calls, made to fail one after another.
struct Injection {
    // Which hooked call fails, counted from now; 0 means none. With 3, two calls pass and the
    // third fails.
    static inline int countdown = 0;
    static inline int failErrno = EIO;
    static inline bool partial = false;
    static bool Fire()
    {
        // Reaching 0 disarms the countdown, so one arming fails one call and whatever the save
        // calls afterwards runs normally.
        if (countdown > 0 && --countdown == 0) {
            errno = failErrno;
            return true;
        }
        return false;
    }
    static void Install()
    {
        FileOps().write = [](int fd, const void* data, size_t size) -> ssize_t {
            if (Fire())
                return -1;
            // Pieces over 7 bytes are by turns interrupted and cut to 7. A caller that retries
            // with what is left writes 20 bytes as EINTR, 7, EINTR, 7, 6.
            if (partial && size > 7) {
                static bool interrupted = false;
                if ((interrupted = !interrupted)) {
                    errno = EINTR;
                    return -1;
                }
                size = 7;
            }
            return ::write(fd, data, size);
        };
        FileOps().fsync = [](int fd) { return Fire() ? -1 : ::fsync(fd); };
        FileOps().close = [](int fd) {
            // The descriptor is really closed even when failure is reported, so none leaks. Fire
            // comes second so that its errno is the one the caller sees.
            int rc = ::close(fd);
            return Fire() ? -1 : rc;
        };
        FileOps().rename = [](const char* from, const char* to) { return Fire() ? -1 : ::rename(from, to); };
    }
};

TEST_F(SaveFile, FailureOfAnyCallKeepsTheOldFile)
{
    // A small design, so that every call of the save can be made to fail.
    CTavDoc small;
    small.OnNewDocument();
    CDesignBuilder b{small};
    b.Responsibility(b.Class("Account"), "Know balance");
    fs::path p = dir / "d.tav";
    const Bytes newBytes = small.SaveToBytes();
    Injection::Install();
    for (auto [err, cause] : {std::pair{EIO, CFileError::ioError}, std::pair{ENOSPC, CFileError::diskFull},
                              std::pair{EDQUOT, CFileError::diskFull}, std::pair{EACCES, CFileError::accessDenied}}) {
        Injection::failErrno = err;
        Injection::partial = err == EIO;  // short and interrupted writes on one pass
        int n = 1;
        // Fails the first call, then the second, and so on, until n is past the last hooked call
        // and the save succeeds. The old file is written afresh each time.
        for (;; ++n) {
            WriteOld(p);
            Injection::countdown = n;
            CFileError e = small.OnSaveDocument(p.string());
            if (!e)
                break;
            EXPECT_EQ(e.m_cause, cause) << "call " << n;
            EXPECT_FALSE(e.m_loading);
            EXPECT_EQ(e.m_title, "d.tav");
            ExpectOnlyOldFile(p, "call " + std::to_string(n));
        }
        // write (more than once for the pieces), fsync, close, rename
        EXPECT_GE(n, 5) << "the save makes fewer failing calls than it should";
        EXPECT_EQ(ReadAll(p), newBytes);
    }
}

TEST_F(SaveFile, ReadOnlyFolderIsAccessDenied)
{
    fs::path ro = dir / "ro";
    fs::create_directories(ro);
    WriteOld(ro / "d.tav");
    if (geteuid() == 0) {
        // Permissions do not stop root; a read-only mount does.
        fs::path staged = dir / "staged";
        fs::create_directories(staged);
        // The bind mount hides the folder's own d.tav, so the copy that the save and the check see
        // is this one.
        WriteOld(staged / "d.tav");
        if (mount(staged.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "needs mount(2) to make a read-only folder as root";
        // Recorded before the remount, so TearDown unmounts it even if the next step skips the
        // test.
        mounts.push_back(ro);
        // A second call is needed because the one that makes a bind mount ignores the read-only
        // flag.
        if (mount(nullptr, ro.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            GTEST_SKIP() << "needs mount(2) to make a read-only folder as root";
    } else {
        // Reading and searching stay allowed, as the check afterwards lists the folder and reads
        // the file.
        fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    }
    CFileError e = doc.OnSaveDocument((ro / "d.tav").string());
    EXPECT_EQ(e.m_cause, CFileError::accessDenied);
    EXPECT_EQ(e.Message(), "Unable to write to d.tav, it is read-only or opened by someone else.");
    ExpectOnlyOldFile(ro / "d.tav", "read-only folder");
}

// A file its owner made read-only is not replaced behind their back, although
// the folder would allow the rename. Root may write any file, so as root the
// save runs in a child that has become an ordinary user.
TEST_F(SaveFile, ReadOnlyFileIsAccessDenied)
{
    const fs::path p = dir / "d.tav";
    WriteOld(p);
    const uid_t nobody = 65534;
    if (geteuid() == 0) {
        // The child must be able to create and rename files here and must own d.tav; otherwise the
        // refusal could come from the folder and not from the file's mode.
        fs::permissions(dir, fs::perms::all);
        ASSERT_EQ(chown(p.c_str(), nobody, nobody), 0);
    }
    ASSERT_EQ(chmod(p.c_str(), 0444), 0);
    const Bytes bytes = doc.SaveToBytes();
    auto save = [&] { return WriteFileAtomically(p.string(), bytes.data(), bytes.size()); };
    CFileError::Cause cause;
    if (geteuid() == 0) {
        // The child changes its group before its user, since it may no longer change groups once
        // it has given up root. It hands the cause back as its exit status, with 100 kept for a
        // failed change, and leaves by _exit so that it runs none of the parent's test cleanup.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(setresgid(nobody, nobody, nobody) == 0 && setresuid(nobody, nobody, nobody) == 0
                      ? int(save().m_cause)
                      : 100);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user";
        cause = CFileError::Cause(WEXITSTATUS(status));
    } else {
        cause = save().m_cause;
    }
    EXPECT_EQ(cause, CFileError::accessDenied);
    ExpectOnlyOldFile(p, "read-only file");
}

TEST_F(SaveFile, MissingFolderIsNotFound)
{
    CFileError e = doc.OnSaveDocument((dir / "gone" / "d.tav").string());
    EXPECT_EQ(e.m_cause, CFileError::fileNotFound);
    EXPECT_EQ(e.Message(),
              "d.tav\nCannot find this file.\nPlease verify that the correct path and file name are given.");
}

TEST_F(SaveFile, KeepsModeAndLinksAndMarksSaved)
{
    fs::path p = dir / "d.tav";
    WriteOld(p);
    // A mode that a new file would not get under the common umask of 022, so finding it after the
    // save shows it was carried over.
    chmod(p.c_str(), 0640);
    fs::create_symlink(p, dir / "link.tav");
    doc.SetModifiedFlag(true);
    // Renaming onto the link's own path would put a plain file in its place; the link must survive
    // and its target get the new bytes.
    ASSERT_FALSE(doc.OnSaveDocument((dir / "link.tav").string()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(fs::is_symlink(dir / "link.tav"));
    EXPECT_EQ(ReadAll(p), doc.SaveToBytes());
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A new file gets what the umask allows.
    mode_t mask = umask(022);
    ASSERT_FALSE(doc.OnSaveDocument((dir / "new.tav").string()));
    umask(mask);
    ASSERT_EQ(stat((dir / "new.tav").c_str(), &st), 0);
    // 0666 without the bits of 022 is 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    CTavDoc loaded;
    EXPECT_FALSE(loaded.OnOpenDocument((dir / "new.tav").string()));
    EXPECT_EQ(loaded.SaveToBytes(), doc.SaveToBytes());
}

}  // namespace
