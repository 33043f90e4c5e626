/*
 * Keeps named values in an INI file through QSettings and, on top of that, a bounded list of
 * recent paths. Each change of a value is synced to the file at once. The list is different:
 * ReadList fills it, Add and Remove change only the copy in memory, and WriteList must follow for
 * the changes to last. Paths pass through CanonicalFilePath before they are compared.
 */
#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kRecentSection = QStringLiteral("Recent File List");

// QSettings takes the slash as the group separator, so "Settings" and "WindowPos" give the key
// WindowPos under [Settings].
QString Key(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
}

CProfile::CProfile() : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                              QStringLiteral("Tav"), QStringLiteral("Tav Tool")))
{
}

CProfile::CProfile(const QString& iniPath) : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

CProfile::~CProfile() = default;

QString CProfile::GetProfileString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QVariant v = m_settings->value(Key(section, key));
    return v.isValid() ? v.toString() : defaultValue;
}

bool CProfile::WriteProfileString(const QString& section, const QString& key, const QString& value)
{
    m_settings->setValue(Key(section, key), value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

int CProfile::GetProfileInt(const QString& section, const QString& key, int defaultValue) const
{
    QVariant v = m_settings->value(Key(section, key));
    if (!v.isValid())
        return defaultValue;
    bool ok = false;
    // The whole text must be a number: " 12 " gives 12, while "12x" or a value outside the int
    // range gives the default.
    int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : defaultValue;
}

bool CProfile::WriteProfileInt(const QString& section, const QString& key, int value)
{
    return WriteProfileString(section, key, QString::number(value));
}

void CProfile::RemoveKey(const QString& section, const QString& key)
{
    m_settings->remove(Key(section, key));
    m_settings->sync();
}

QString CProfile::FileName() const { return m_settings->fileName(); }

QString CanonicalFilePath(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    if (!resolved.isEmpty())
        return resolved;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

CRecentFileList::CRecentFileList(CProfile& profile, int size) : m_profile(profile), m_size(size < 1 ? 1 : size) {}

void CRecentFileList::ReadList()
{
    m_entries.clear();
    for (int i = 1; i <= m_size; ++i) {
        QString path = CanonicalFilePath(m_profile.GetProfileString(kRecentSection, QStringLiteral("File%1").arg(i)));
        // Gaps close up and the lower number wins: with File1 empty and File2 and File3 naming the
        // same file, one entry is left.
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries << path;
    }
}

void CRecentFileList::WriteList()
{
    for (int i = 1; i <= m_size; ++i) {
        QString key = QStringLiteral("File%1").arg(i);
        if (i <= m_entries.size())
            m_profile.WriteProfileString(kRecentSection, key, m_entries[i - 1]);
        else
            m_profile.RemoveKey(kRecentSection, key);
    }
}

void CRecentFileList::Add(const QString& given)
{
    const QString path = CanonicalFilePath(given);
    if (path.isEmpty())
        return;
    m_entries.removeAll(path);   // exact comparison: case matters here
    m_entries.prepend(path);
    while (m_entries.size() > m_size)
        m_entries.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

void CRecentFileList::Remove(const QString& path)
{
    // The text is tried as given too: once a listed file or link is gone, its canonical form may
    // differ from the stored entry.
    m_entries.removeAll(path);
    m_entries.removeAll(CanonicalFilePath(path));
}

QString CRecentFileList::MenuText(int index, int maxLength) const
{
    if (index < 0 || index >= m_entries.size())
        return {};
    QString path = QDir::toNativeSeparators(m_entries[index]);
    if (path.size() > maxLength) {
        QFileInfo info(path);
        QString name = info.fileName();
        QString dir = QDir::toNativeSeparators(info.path());
        // With maxLength 40 and a name of 10 characters, keep is 26, and 26 + 3 + 1 + 10 is 40
        // again. A name too long for this is shown alone, uncut.
        int keep = maxLength - int(name.size()) - 4;   // "..." and the separator
        if (keep > 0)
            path = dir.left(keep) + QStringLiteral("...") + QDir::separator() + name;
        else
            path = name;
    }
    // Ampersands are doubled after the shortening, so a pair is neither cut in two nor counted in
    // the length; a single one would mark a mnemonic in the menu.
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}
