#pragma once
// The one check of a list of font families as the user sees it (the
// toolbar's face box, the font chooser): every family once, by its plain
// name, without the foundry a family several foundries supply carries.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

inline void ExpectFamiliesListedOncePlainly(const QStringList& shown)
{
    QSet<QString> seen;
    for (const QString& name : shown) {
        EXPECT_FALSE(name.contains('[')) << name.toStdString();
        EXPECT_FALSE(seen.contains(name.toLower())) << "listed twice: " << name.toStdString();
        seen.insert(name.toLower());
    }
}
