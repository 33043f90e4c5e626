/*
 * Checks that a stored font survives a trip through Qt's font dialog, and that families supplied
 * by several foundries go by one plain name. FontChooserStart turns a LogFontDesc and a size in
 * tenths of a point into the font the dialog opens on; TakeChosenFont then gets both that font and
 * the dialog's answer, so that just the differences reach the stored description. The tests that
 * read the family list run ListFamiliesPlainly on the dialog first. Results depend on the fonts
 * installed on the machine, so some tests skip, or pass over single families, when fonts are
 * absent.
 */
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QSet>
#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "tests/common/font_list_checks.h"

namespace {

// A family counts as installed when the font database reports at least one style for it. The order
// of the wanted list is kept and absent families drop out, so a caller can compare sizes to learn
// whether it got them all.
QStringList InstalledOf(const QStringList& wanted)
{
    QStringList found;
    for (const QString& family : wanted)
        if (!QFontDatabase::styles(family).isEmpty())
            found << family;
    return found;
}

TEST(Fonts, FamiliesAreListedOnceByTheirPlainName)
{
    const std::vector<FontFamilyInfo> families = EnumFontFamilies();
    ASSERT_FALSE(families.empty());
    QStringList listed;
    QSet<QString> names;
    for (const FontFamilyInfo& f : families) {
        listed << f.name;
        // Lower case on both sides makes the lookup below ignore differences in capitals between
        // the list and the raw database names.
        names.insert(f.name.toLower());
    }
    ExpectFamiliesListedOncePlainly(listed);
    // A family several foundries supply appears by its plain name.
    for (const QString& raw : QFontDatabase::families())
        if (raw.contains(" [") && !QFontDatabase::isPrivateFamily(raw))
            EXPECT_TRUE(names.contains(PlainFamilyName(raw).toLower())) << raw.toStdString();

    // Fixed names test the cutting even where no installed family has a foundry suffix. The space
    // before the bracket goes too, a space inside the brackets does no harm, and a name without
    // brackets comes back unchanged.
    EXPECT_EQ(PlainFamilyName("Nimbus Sans [UKWN]"), "Nimbus Sans");
    EXPECT_EQ(PlainFamilyName("Nimbus Sans [URW ]"), "Nimbus Sans");
    EXPECT_EQ(PlainFamilyName("Liberation Sans"), "Liberation Sans");

    // A face stored with its foundry resolves to the family as listed.
    for (const QString& raw : QFontDatabase::families())
        if (raw.contains(" [") && !QFontDatabase::isPrivateFamily(raw)) {
            EXPECT_EQ(ResolveFaceName(raw), PlainFamilyName(raw)) << raw.toStdString();
            // Resolving must also leave a plain name as it is, so that a face already stored in
            // that form does not change when it is resolved again.
            EXPECT_EQ(ResolveFaceName(PlainFamilyName(raw)), PlainFamilyName(raw)) << raw.toStdString();
        }
}

// The chooser opens on the stored font itself, whatever the family calls
// its upright style ("Book", "Roman", "Regular"), and OK without a change
// gives back exactly the stored font.
TEST(Fonts, ChooserOpensOnTheStoredFontAndOkWithoutChangeKeepsIt)
{
    const QStringList families =
        InstalledOf({"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Nimbus Sans", "URW Gothic", "C059"});
    // One of the six families is enough, but with none the loop would check nothing and pass, so
    // the test fails instead.
    ASSERT_FALSE(families.isEmpty());
    for (const QString& family : families) {
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            for (bool italic : {false, true}) {
                SCOPED_TRACE(family.toStdString() + " " + std::to_string(weight) + (italic ? " italic" : ""));
                LogFontDesc stored;
                stored.faceName = family;
                stored.weight = weight;
                stored.italic = italic;
                // A width other than zero shows whether it is kept, since TakeChosenFont sets the
                // width to 0 once something has changed.
                stored.width = 7;
                const QFont start = FontChooserStart(stored, 105);
                QFontDialog chooser;
                // The font goes through a real dialog because the dialog settles on one of the
                // styles it lists, so the font it returns can differ from the one it was given.
                chooser.setCurrentFont(start);
                const QFont shown = chooser.currentFont();
                // The family may lack the exact weight (URW Gothic has Book
                // and Demi); the slant must always be as stored.
                EXPECT_EQ(shown.style() != QFont::StyleNormal, italic) << shown.styleName().toStdString();
                EXPECT_FALSE(shown.styleName().contains("Condensed")) << shown.styleName().toStdString();
                // Starting from a copy of the stored font means that a field TakeChosenFont leaves
                // alone still holds its stored value.
                LogFontDesc result = stored;
                int size = 105;
                TakeChosenFont(start, shown, 96, &result, &size);
                EXPECT_EQ(result.faceName, family);
                EXPECT_EQ(result.weight, weight);
                EXPECT_EQ(result.italic, italic);
                EXPECT_EQ(result.width, 7);
                EXPECT_EQ(size, 105);
                // The stored height was never set here, so the expected one is computed from the
                // size, 10.5 points, with the same 96 that TakeChosenFont was given.
                EXPECT_EQ(result.height, FontHeightFromTenths(105, 96));
            }
        }
    }
}

// Picking another family in the chooser keeps the weight and slant shown,
// whatever the new family calls its styles or lists first.
TEST(Fonts, AnotherFamilyInTheChooserKeepsTheStyle)
{
    if (InstalledOf({"DejaVu Sans", "Liberation Sans"}).size() != 2)
        GTEST_SKIP() << "needs DejaVu Sans and Liberation Sans";
    struct Case {
        const char* from;
        const char* to;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {"Liberation Sans", "DejaVu Sans", false, false},  // "Regular" to "Book", not "Oblique"
        {"Liberation Sans", "DejaVu Sans", true, true},
        {"DejaVu Sans", "Liberation Sans", false, false},
        {"Liberation Serif", "Nimbus Sans", true, true},   // one of several foundries' copies
        {"Liberation Serif", "C059", true, true},
        {"Liberation Serif", "URW Bookman", false, true},
    };
    for (const Case& c : cases) {
        // Rows with a missing family are passed over one by one; the skip above covers just the
        // two families of the first three rows.
        if (InstalledOf({c.from, c.to}).size() != 2)
            continue;
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        LogFontDesc stored;
        stored.faceName = c.from;
        stored.weight = c.bold ? FW_BOLD : FW_NORMAL;
        stored.italic = c.italic;
        QFontDialog chooser(FontChooserStart(stored, 100));
        ListFamiliesPlainly(&chooser);
        KeepStyleAcrossFamilies(&chooser);
        // The family list is taken to be the first list view among the dialog's children. With
        // value(0) a dialog without list views gives null, which the next check reports, where
        // indexing would run off the end.
        auto* families = chooser.findChildren<QListView*>().value(0);
        ASSERT_NE(families, nullptr);
        // An exact match on the displayed text finds the family only if the list shows its plain
        // name, so this step relies on ListFamiliesPlainly having run.
        const QModelIndexList found =
            families->model()->match(families->model()->index(0, 0), Qt::DisplayRole, c.to, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        families->setCurrentIndex(found[0]);
        // Lets work queued by the change of family finish before the dialog's font is read.
        QCoreApplication::processEvents();
        const QFont shown = chooser.currentFont();
        // The dialog's font may still name its foundry, so its family is reduced to the plain name
        // first, while the list itself must show exactly the plain name.
        EXPECT_EQ(PlainFamilyName(shown.family()), c.to);
        EXPECT_EQ(families->currentIndex().data().toString(), c.to);
        EXPECT_EQ(shown.style() != QFont::StyleNormal, c.italic) << shown.styleName().toStdString();
        // Bold is a lower bound: a DemiBold face fails the bold rows but is accepted in the
        // others.
        EXPECT_EQ(shown.weight() >= QFont::Bold, c.bold) << shown.styleName().toStdString();
        EXPECT_FALSE(shown.styleName().contains("Condensed")) << shown.styleName().toStdString();
        EXPECT_EQ(shown.pointSize(), 10);
    }
}

// The chooser, like the toolbar, lists a family several foundries supply
// once by its plain name, and opens on it; and again after it refills.
TEST(Fonts, ChooserListsFamiliesOnceByTheirPlainName)
{
    QString shared;
    for (const QString& raw : QFontDatabase::families())
        if (raw.contains(" [") && !QFontDatabase::isPrivateFamily(raw) && shared.isEmpty())
            shared = PlainFamilyName(raw);
    if (shared.isEmpty())
        GTEST_SKIP() << "no family here comes from several foundries";
    LogFontDesc stored;
    stored.faceName = shared;
    QFontDialog chooser(FontChooserStart(stored, 100));
    ListFamiliesPlainly(&chooser);
    auto* families = chooser.findChildren<QListView*>().value(0);
    ASSERT_NE(families, nullptr);
    // The lambda reads the model and the dialog afresh at each call, so the same checks serve
    // before and after the font is changed.
    const auto expectPlain = [&](const QString& current) {
        QStringList listed;
        for (int row = 0; row < families->model()->rowCount(); ++row)
            listed << families->model()->index(row, 0).data().toString();
        ExpectFamiliesListedOncePlainly(listed);
        EXPECT_EQ(families->currentIndex().data().toString(), current);
        EXPECT_EQ(PlainFamilyName(chooser.currentFont().family()), current);
    };
    expectPlain(shared);

    LogFontDesc other;
    other.faceName = "Liberation Serif";
    chooser.setCurrentFont(FontChooserStart(other, 120));
    QCoreApplication::processEvents();
    expectPlain("Liberation Serif");
}

TEST(Fonts, OnlyWhatTheUserChangedIsTaken)
{
    ASSERT_FALSE(QFontDatabase::styles("Liberation Sans").isEmpty());
    LogFontDesc stored;
    stored.faceName = "Arial";   // stands in as Liberation Sans
    stored.weight = 450;         // no style of the face has it
    stored.width = 5;
    const QFont start = FontChooserStart(stored, 100);
    EXPECT_EQ(start.family(), "Liberation Sans");

    // The first three fields make up the chosen font; the rest are what the stored description and
    // size must become.
    struct Case {
        QString style;
        double points;
        QString family;
        QString face;
        int weight;
        bool italic;
        int size;
        int width;
    };
    // Weight 450 matches no style, so the style the chooser settled on is read back from the start
    // font. The rows meant to leave the style alone need exactly this name.
    const QString startStyle = start.styleName();
    const Case cases[] = {
        {startStyle, 10, "Liberation Sans", "Arial", 450, false, 100, 5},       // nothing changed
        {startStyle, 12, "Liberation Sans", "Arial", 450, false, 120, 0},       // the size
        {"Bold Italic", 10, "Liberation Sans", "Arial", 700, true, 100, 0},     // the style
        {"Regular", 10, "Liberation Serif", "Liberation Serif", 400, false, 100, 0},  // the face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family.toStdString() + " " + c.style.toStdString());
        QFont chosen = QFontDatabase::font(c.family, c.style, 10);
        chosen.setStyleName(c.style);
        chosen.setPointSizeF(c.points);
        LogFontDesc result = stored;
        int size = 100;
        // In the second row 12 points against the start's 10 gives size 120 and width 0, while
        // Arial and 450 stay. In the last row the family differs from the start's, so the new face
        // replaces Arial and weight 400 replaces 450.
        TakeChosenFont(start, chosen, 96, &result, &size);
        EXPECT_EQ(result.faceName, c.face);
        EXPECT_EQ(result.weight, c.weight);
        EXPECT_EQ(result.italic, c.italic);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(result.width, c.width);
    }
}

}  // namespace
