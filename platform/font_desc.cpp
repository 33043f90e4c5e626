#include "platform/font_desc.h"

#include <QFontDatabase>
#include <QHash>

namespace {
// By the plain name as well: the database names a family that several
// foundries supply only with the foundry in brackets.
bool Installed(const QString& family)
{
    static const QStringList families = [] {
        QStringList all = QFontDatabase::families();
        for (const QString& f : QFontDatabase::families())
            if (const int open = f.lastIndexOf(QStringLiteral(" [")); open > 0 && f.endsWith(QLatin1Char(']')))
                all << f.left(open);
        return all;
    }();
    return families.contains(family, Qt::CaseInsensitive);
}

QString Fallback(std::uint8_t pitchAndFamily)
{
    const int family = pitchAndFamily & 0xF0;
    QString face;
    if (family == FF_ROMAN)
        face = QStringLiteral("Liberation Serif");
    else if (family == FF_MODERN || (pitchAndFamily & 0x03) == FIXED_PITCH)
        face = QStringLiteral("Liberation Mono");
    else
        face = QStringLiteral("Liberation Sans");
    if (Installed(face))
        return face;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}
}

QString ResolveFaceName(const QString& faceName, std::uint8_t pitchAndFamily)
{
    // The classic faces first, even if fontconfig would alias them, so that
    // metrics do not depend on the host's alias rules.
    static const QHash<QString, QString> known = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms shell dlg"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms shell dlg 2"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("system"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("ms serif"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    const QString key = faceName.trimmed().toLower();
    if (auto it = known.find(key); it != known.end() && Installed(it.value()))
        return it.value();
    if (!key.isEmpty() && Installed(faceName.trimmed())) {
        // A name stored with its foundry ("Nimbus Sans [URW ]") stands for
        // the family, under the name the font box lists.
        QString face = faceName.trimmed();
        if (const int open = face.lastIndexOf(QStringLiteral(" [")); open > 0 && face.endsWith(QLatin1Char(']')))
            face = face.left(open).trimmed();
        return face;
    }
    return Fallback(pitchAndFamily);
}
