#pragma once
// The per-user profile: sections and keys of texts and numbers, on
// QSettings. The program uses section "Settings", key "WindowPos", and the
// recent-file list in its own section "Recent File List".

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

class CProfile {
public:
    CProfile();                                   // the user's profile of this program
    explicit CProfile(const QString& iniPath);    // a file of its own (tests)
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool WriteProfileString(const QString& section, const QString& key, const QString& value);
    int GetProfileInt(const QString& section, const QString& key, int defaultValue) const;
    bool WriteProfileInt(const QString& section, const QString& key, int value);
    void RemoveKey(const QString& section, const QString& key);
    QString FileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

// The one spelling of a file's path: absolute, with symbolic links and "."
// and ".." resolved, so that a file reached by two routes is one file. A
// file that does not exist yet is named in its folder's resolved path; with
// no such folder either, the path is only made absolute and clean.
QString CanonicalFilePath(const QString& path);

// The most recent files, newest first, kept in the profile as
// "Recent File List" / "File1" .. "FileN".
class CRecentFileList {
public:
    static constexpr int kDefaultSize = 4;
    explicit CRecentFileList(CProfile& profile, int size = kDefaultSize);

    void ReadList();          // from the profile (empty entries and second spellings of one file are skipped)
    void WriteList();         // to the profile; unused keys are removed
    // Moves the path to the front (adding it when new); paths compare in
    // their canonical form, exactly (case matters on this system). The
    // oldest falls off the end.
    void Add(const QString& path);
    void Remove(int index);
    void Remove(const QString& path);
    int GetSize() const { return m_size; }
    int GetCount() const { return int(m_entries.size()); }
    const QStringList& Entries() const { return m_entries; }
    QString operator[](int index) const { return m_entries.value(index); }
    // Menu text of entry i: "&1 name", the name shortened to fit (the
    // directory abbreviated with "..." past maxLength characters).
    QString MenuText(int index, int maxLength = 40) const;

private:
    CProfile& m_profile;
    int m_size;
    QStringList m_entries;
};
