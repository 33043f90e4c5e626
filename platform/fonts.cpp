/*
 * Turns font families, sizes and styles between the font database, the stored LogFontDesc and Qt's
 * font chooser. A dialog run goes from FontChooserStart, which makes the QFont to open on, through
 * the chooser to TakeChosenFont, which writes back the differences. While the chooser is open, two
 * helpers hooked to its signals keep its family list free of foundry brackets and carry weight and
 * slant from one family to the next. Families are compared by plain name, ignoring case, and
 * turned back into the database's own name where Qt has to look one up. With a CUiScript active,
 * the script supplies the font and no chooser is built.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QSet>
#include <QStringListModel>
#include <QTimer>

#include <cmath>
#include <memory>

#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/ui_script.h"

QString PlainFamilyName(const QString& family)
{
    const QString name = family.trimmed();
    // Only a bracket at the very end, after a space and some text, counts as a foundry; a name
    // that is nothing but brackets stays whole.
    if (name.endsWith(QLatin1Char(']'))) {
        const int open = name.lastIndexOf(QStringLiteral(" ["));
        if (open > 0)
            return name.left(open).trimmed();
    }
    return name;
}

// Names differing only in case or foundry count as one, and the first spelling met is kept.
// Running it on its own result changes nothing, which ListFamiliesPlainly relies on to stop.
QStringList PlainFamiliesOnce(const QStringList& families)
{
    QStringList plain;
    QSet<QString> seen;
    for (const QString& family : families) {
        const QString name = PlainFamilyName(family);
        if (!seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            plain << name;
        }
    }
    return plain;
}

std::vector<FontFamilyInfo> EnumFontFamilies()
{
    QStringList shown;
    // Keyed by the lower-case plain name, so the lookup below finds it whichever foundry's
    // spelling was kept.
    QSet<QString> scalable;  // a family is scalable if any foundry's copy is
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        shown << family;
        if (QFontDatabase::isSmoothlyScalable(family))
            scalable.insert(PlainFamilyName(family).toLower());
    }
    std::vector<FontFamilyInfo> out;
    for (const QString& name : PlainFamiliesOnce(shown))
        out.push_back({name, scalable.contains(name.toLower()) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE});
    return out;
}

namespace {
int MulDivRound(long long a, long long b, long long c)
{
    // A zero divisor answers 0 here, unlike MulDiv in geometry.h, which answers -1.
    if (c == 0)
        return 0;
    long long p = a * b;
    // Rounds on absolute values and restores the sign afterwards, so halves go away from zero. For
    // 10 points at 96 ppi: 100 * 96 = 9600, plus 360 is 9960, divided by 720 gives 13.
    long long q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    return int(((p < 0) != (c < 0)) ? -q : q);
}
}

// Rounding to whole units loses precision: 100 tenths at 96 ppi give -13, and -13 converts back to
// 98. That is why the size in tenths is kept beside the height rather than derived from it.
int FontHeightFromTenths(int sizeTenths, int pixelsPerInch) { return -MulDivRound(sizeTenths, pixelsPerInch, 720); }

int FontTenthsFromHeight(int height, int pixelsPerInch)
{
    return MulDivRound(std::abs(height), 720, pixelsPerInch > 0 ? pixelsPerInch : 96);
}

CFontDialog::CFontDialog(const LogFontDesc& initial, int sizeTenths, QWidget* parent, int pixelsPerInch,
                         const QString& title)
    : m_font(initial), m_sizeTenths(sizeTenths), m_parent(parent), m_ppi(pixelsPerInch > 0 ? pixelsPerInch : 96),
      m_title(title)
{
}

int CFontDialog::DoModal()
{
    // The script's answer replaces the whole font, but its height is recomputed from the answered
    // size. When NextFont fails, the stored font and size stay as they were.
    if (CUiScript* script = CUiScript::Active()) {
        CUiScript::FontCall call{m_font, m_sizeTenths, false};
        LogFontDesc font;
        int size = 0;
        if (!script->NextFont(call, &font, &size))
            return IDCANCEL;
        m_font = font;
        m_sizeTenths = size;
        m_font.height = FontHeightFromTenths(size, m_ppi);
        return IDOK;
    }
    const QFont start = FontChooserStart(m_font, m_sizeTenths);
    bool ok = false;
    QFontDialog chooser(start, m_parent ? m_parent : DialogParent());
    chooser.setWindowTitle(m_title);
    // The list is cleaned first because KeepStyleAcrossFamilies takes the chooser's current font
    // at that moment as its starting point.
    ListFamiliesPlainly(&chooser);
    KeepStyleAcrossFamilies(&chooser);
    ok = chooser.exec() == QDialog::Accepted;
    if (!ok)
        return IDCANCEL;
    const QFont chosen = chooser.selectedFont();
    TakeChosenFont(start, chosen, m_ppi, &m_font, &m_sizeTenths);
    return IDOK;
}

namespace {
bool Slanted(const QFont& f) { return f.style() != QFont::StyleNormal; }

// How far a style of the family is from the weight and slant asked for:
// slant first, then weight, then widths other than normal, then the
// longer name ("Book" before "Condensed").
int StyleDistance(const QString& family, const QString& style, int weight, bool italic)
{
    const QFont f = QFontDatabase::font(family, style, 10);
    // The weights of the terms set the priority: a wrong slant costs 100000, a weight step of 100
    // costs 10000, a width word 1000, and each letter of the name 1. Asked for upright 700, an
    // upright "Bold" of weight 700 scores 4, "Bold Condensed" 1014 and "Bold Oblique" 100012.
    int d = Slanted(f) != italic ? 100000 : 0;
    d += std::abs(f.weight() - weight) * 100;
    const QString lower = style.toLower();
    for (const char* width : {"condensed", "narrow", "expanded", "extended", "semicondensed", "wide"})
        if (lower.contains(QLatin1String(width)))
            d += 1000;
    return d + int(style.size());
}
}

namespace {
// The family as the font database lists it, foundry and all: the chooser
// finds a family by that name only.
QString ListedFamily(const QString& family)
{
    const QStringList listed = QFontDatabase::families();
    if (listed.contains(family))
        return family;
    // With several foundries for one plain name, the first listed is taken; an unknown family goes
    // back unchanged.
    for (const QString& f : listed)
        if (PlainFamilyName(f).compare(family, Qt::CaseInsensitive) == 0)
            return f;
    return family;
}
}

namespace {
// Answers an empty string when the family lists no styles, which callers must check. On equal
// distance the earlier style stays.
QString ClosestStyle(const QString& family, int weight, bool italic)
{
    QString best;
    int bestDistance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int d = StyleDistance(family, style, weight, italic);
        if (best.isEmpty() || d < bestDistance) {
            best = style;
            bestDistance = d;
        }
    }
    return best;
}
}

QFont FontChooserStart(const LogFontDesc& font, int sizeTenths)
{
    const QString family = ListedFamily(ResolveFaceName(font.faceName, font.pitchAndFamily));
    // A weight of 0 or less means normal.
    const int weight = std::clamp(font.weight > 0 ? font.weight : FW_NORMAL, 100, 900);
    QFont start(family);
    const QString best = ClosestStyle(family, weight, font.italic);
    if (!best.isEmpty()) {
        // The chooser opens on a style by its name; without one it guesses
        // "Regular" or "Normal" and falls back to the first listed.
        start = QFontDatabase::font(family, best, 10);
        start.setStyleName(best);
    } else {
        start.setWeight(QFont::Weight(weight));
        start.setItalic(font.italic);
    }
    // The size 10 given to the database above is only a placeholder; the real one, fractions
    // included, is set here.
    start.setPointSizeF(sizeTenths / 10.0);
    start.setUnderline(font.underline);
    start.setStrikeOut(font.strikeOut);
    return start;
}

void TakeChosenFont(const QFont& start, const QFont& chosen, int pixelsPerInch, LogFontDesc* font, int* sizeTenths)
{
    const QString startFamily = PlainFamilyName(start.family());
    const QString chosenFamily = PlainFamilyName(chosen.family());
    const bool faceChanged = chosenFamily.compare(startFamily, Qt::CaseInsensitive) != 0;
    // Style names decide when the chosen font has one; weight and slant are compared only when it
    // has none. A new face always counts as a new style.
    const bool styleChanged = faceChanged || chosen.styleName() != start.styleName() ||
                              (chosen.styleName().isEmpty() &&
                               (chosen.weight() != start.weight() || Slanted(chosen) != Slanted(start)));
    // The chooser shows whole points: a stored 10.5 opens as 11, and 11
    // back is no change.
    const int chosenTenths = int(std::lround(chosen.pointSizeF() * 10));
    const bool sizeChanged =
        std::lround(start.pointSizeF() * 10) != chosenTenths && start.pointSize() * 10 != chosenTenths;
    if (faceChanged)
        font->faceName = chosenFamily;
    if (styleChanged) {
        font->weight = chosen.weight();
        font->italic = Slanted(chosen);
    }
    if (sizeChanged)
        *sizeTenths = chosenTenths;
    // A stored average width belongs to the old face, style and size, so any of these changes
    // resets it to natural.
    if (faceChanged || styleChanged || sizeChanged)
        font->width = 0;
    font->underline = chosen.underline();
    font->strikeOut = chosen.strikeOut();
    // Recomputed even when nothing changed, so the height always ends as a negative character
    // height matching the tenths.
    font->height = FontHeightFromTenths(*sizeTenths, pixelsPerInch > 0 ? pixelsPerInch : 96);
}

void ListFamiliesPlainly(QFontDialog* chooser)
{
    // The chooser's family list is the one that holds the database's names.
    const QStringList database = QFontDatabase::families();
    QListView* families = nullptr;
    QStringListModel* model = nullptr;
    for (QListView* view : chooser->findChildren<QListView*>()) {
        auto* names = qobject_cast<QStringListModel*>(view->model());
        if (names && !names->stringList().isEmpty() && database.contains(names->stringList().front())) {
            families = view;
            model = names;
            break;
        }
    }
    if (!families)
        return;
    const auto clean = [families, model] {
        const QStringList plain = PlainFamiliesOnce(model->stringList());
        // Also ends the cycle: setStringList below resets the model, which schedules this function
        // again, and that second run finds the list already plain.
        if (plain == model->stringList())
            return;
        // Read before the list is replaced, since the reset drops the current index. A name no
        // longer found selects row 0.
        const QString current = PlainFamilyName(families->currentIndex().data().toString());
        model->setStringList(plain);
        int row = 0;
        for (int i = 0; i < plain.size(); ++i)
            if (plain[i].compare(current, Qt::CaseInsensitive) == 0)
                row = i;
        families->setCurrentIndex(model->index(row));
    };
    // The chooser fills the list again (another font set, another writing
    // system) and then selects by its own row numbers: clean up after it.
    QObject::connect(model, &QAbstractItemModel::modelReset, chooser,
                     [chooser, clean] { QTimer::singleShot(0, chooser, clean); });
    clean();
}

void KeepStyleAcrossFamilies(QFontDialog* chooser)
{
    // Shared pointers, because the handler outlives this function and must keep its state between
    // signals.
    auto last = std::make_shared<QFont>(chooser->currentFont());
    auto busy = std::make_shared<bool>(false);
    QObject::connect(chooser, &QFontDialog::currentFontChanged, chooser, [chooser, last, busy](const QFont& now) {
        // setCurrentFont below can raise this same signal; the flag keeps the handler from
        // answering its own change.
        if (*busy)
            return;
        const QFont before = *last;
        *last = now;
        // A change within one family is the user's own choice of style or size: it is remembered
        // above and left alone.
        if (PlainFamilyName(now.family()).compare(PlainFamilyName(before.family()), Qt::CaseInsensitive) == 0)
            return;
        // By the name the database lists: the chooser finds a family several
        // foundries supply by that name only.
        const QString family = ListedFamily(PlainFamilyName(now.family()));
        const QString best = ClosestStyle(family, before.weight(), Slanted(before));
        if (best.isEmpty() || best == now.styleName())
            return;
        // Weight and slant come from the earlier font, while size, underline and strikeout come
        // from the current one.
        QFont kept = QFontDatabase::font(family, best, 10);
        kept.setStyleName(best);
        kept.setPointSizeF(now.pointSizeF());
        kept.setUnderline(now.underline());
        kept.setStrikeOut(now.strikeOut());
        *busy = true;
        chooser->setCurrentFont(kept);
        *busy = false;
        *last = chooser->currentFont();
    });
}
