/*
 * Checks that settings written through CProfile reach the ini file, that CRecentFileList keeps its
 * order and treats one file as one entry, and that the system queries and wait cursor behave. The
 * recent list works on a profile it is given: ReadList fills it from the "Recent File List"
 * section, Add and Remove change it in memory, and WriteList stores it again. Writing and reading
 * back through a second object is how the tests tell saved state from state held in memory.
 */
#include <QFileInfo>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/profile.h"
#include "platform/system_info.h"
#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// Each test gets its own temporary folder, removed with its contents when the fixture goes. path()
// names the same file on every call, so a second CProfile sees what the first one wrote.
struct ProfileFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath("tav.ini"); }
};

TEST_F(ProfileFixture, StringsAndNumbersPersistPerSection)
{
    {
        // The inner scope ends this profile before the file is opened again, so the values read
        // below come from disk.
        CProfile profile(path());
        EXPECT_EQ(profile.GetProfileString("Settings", "WindowPos"), QString());
        EXPECT_EQ(profile.GetProfileString("Settings", "WindowPos", "none"), "none");
        EXPECT_TRUE(profile.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,20,810,620"));
        EXPECT_TRUE(profile.WriteProfileInt("Other", "Count", 7));
    }
    CProfile again(path());
    EXPECT_EQ(again.GetProfileString("Settings", "WindowPos"), "0,1,-1,-1,-1,-1,10,20,810,620");
    EXPECT_EQ(again.GetProfileInt("Other", "Count", 0), 7);
    EXPECT_EQ(again.GetProfileInt("Settings", "WindowPos", 5), 5);   // not a number
    EXPECT_EQ(again.GetProfileString("Other", "WindowPos"), QString());
    EXPECT_EQ(again.FileName(), path());
}

// A file reached through a linked folder, or with "." and "..", is one file
// with one spelling, whether it exists yet or not.
TEST_F(ProfileFixture, OneFileHasOneSpellingInTheRecentList)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    // The expected path is made canonical too, since the temporary folder may itself be reached
    // through a link.
    const QString real = QFileInfo(dir.filePath("real")).canonicalFilePath();
    ASSERT_TRUE(QFile::link(real, dir.filePath("link")));
    const QString design = real + "/d.tav";
    {
        QFile f(design);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString& spelling : {dir.filePath("link/d.tav"), dir.filePath("real/../link/./d.tav"), design})
        EXPECT_EQ(CanonicalFilePath(spelling), design) << spelling.toStdString();
    // The file does not exist yet, so its folder is resolved through the link and the name put
    // after it. Below, where the folder is missing as well, ".." is still folded away.
    EXPECT_EQ(CanonicalFilePath(dir.filePath("link/new.tav")), real + "/new.tav");
    EXPECT_EQ(CanonicalFilePath("/no/such/../folder/x.tav"), "/no/folder/x.tav");

    CProfile profile(path());
    // Both spellings are put straight into the section, bypassing Add, so ReadList itself has to
    // merge them into one entry.
    profile.WriteProfileString("Recent File List", "File1", dir.filePath("link/d.tav"));
    profile.WriteProfileString("Recent File List", "File2", design);
    CRecentFileList recent(profile);
    recent.ReadList();
    EXPECT_EQ(recent.Entries(), QStringList({design}));
    // The list goes from d to new, d and then to d, new: adding d through the link moves the
    // existing entry to the front.
    recent.Add(dir.filePath("link/new.tav"));
    recent.Add(dir.filePath("link/d.tav"));
    EXPECT_EQ(recent.Entries(), QStringList({design, real + "/new.tav"}));
    recent.Remove(dir.filePath("link/new.tav"));
    EXPECT_EQ(recent.Entries(), QStringList({design}));
}

TEST_F(ProfileFixture, RecentFilesKeepFourNewestFirst)
{
    CProfile profile(path());
    CRecentFileList recent(profile);
    // Newest first, the list grows to A, c, b, a; adding b again gives b, A, c, a; adding e makes
    // five, so a drops off.
    for (const char* p : {"/d/a.tav", "/d/b.tav", "/d/c.tav", "/d/A.tav", "/d/b.tav", "/d/e.tav"})
        recent.Add(p);
    // b moved to the front when added again; A and a are different files
    // here; the oldest (a) fell off.
    EXPECT_EQ(recent.Entries(), QStringList({"/d/e.tav", "/d/b.tav", "/d/A.tav", "/d/c.tav"}));
    recent.WriteList();

    CRecentFileList loaded(profile);
    loaded.ReadList();
    EXPECT_EQ(loaded.Entries(), recent.Entries());
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), "/d/e.tav");
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File4"), "/d/c.tav");

    loaded.Remove(0);
    // Removal works by position or by path. Taking out position 0 (e) and then c leaves b and A,
    // so File3 and File4 must be cleared on writing or the old entries would return at the next
    // ReadList.
    loaded.Remove(QString("/d/c.tav"));
    loaded.WriteList();
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File3"), QString());   // unused keys go
    CRecentFileList shorter(profile);
    shorter.ReadList();
    EXPECT_EQ(shorter.Entries(), QStringList({"/d/b.tav", "/d/A.tav"}));
    EXPECT_EQ(shorter.MenuText(0), "&1 /d/b.tav");
    EXPECT_EQ(shorter.MenuText(5), QString());
    const QString longPath = "/home/someone/designs/with/a/very/long/path/Bank & Loans.tav";
    shorter.Add(longPath);
    // The limit of 40 shortens the path but spares the file name. Its "&" is doubled because a
    // single one in menu text marks the shortcut letter, as the one before the 1 does.
    const QString text = shorter.MenuText(0, 40);
    EXPECT_TRUE(text.startsWith("&1 "));
    EXPECT_TRUE(text.endsWith("Bank && Loans.tav"));
    EXPECT_TRUE(text.contains("..."));
}

TEST(SystemInfo, MemoryDiskColoursAndWaitCursor)
{
    EXPECT_GT(GetPhysicalMemoryKB(), 0u);
    std::uint64_t free = 0;
    EXPECT_TRUE(GetFreeDiskSpaceKB(QString(), &free));
    EXPECT_FALSE(GetFreeDiskSpaceKB("/no/such/directory/here", &free));
    // Equal colours would make window text unreadable; the actual values are left open.
    EXPECT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
    {
        // The cursor lasts as long as the object: the override is gone once the scope closes.
        CWaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
