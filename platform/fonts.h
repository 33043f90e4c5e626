#pragma once
// Font families and the font chooser.

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/font_desc.h"

class QWidget;

// Font types of an enumerated family; scalable families count as TrueType.
constexpr unsigned RASTER_FONTTYPE = 0x0001;
constexpr unsigned DEVICE_FONTTYPE = 0x0002;
constexpr unsigned TRUETYPE_FONTTYPE = 0x0004;

struct FontFamilyInfo {
    QString name;
    unsigned fontType = 0;
};

// Every installed family, once each, by its plain name (a family that
// several foundries supply is listed once), in the font database's order.
std::vector<FontFamilyInfo> EnumFontFamilies();
// A family name without the foundry the font database may add in brackets:
// "Nimbus Sans [UKWN]" is "Nimbus Sans".
QString PlainFamilyName(const QString& family);
// Each family once, by its plain name, in the order first met.
QStringList PlainFamiliesOnce(const QStringList& families);

// Logical height of a size in tenths of a point at pixelsPerInch:
// -(size * ppi / 720), rounded to nearest (a character height).
int FontHeightFromTenths(int sizeTenths, int pixelsPerInch);
// Tenths of a point of a (character or cell) height at pixelsPerInch.
int FontTenthsFromHeight(int height, int pixelsPerInch);

// The font the chooser opens on: the face as installed, in the style of
// that face that draws the weight and slant asked for (a family's upright
// style is not always named "Regular"), at the size.
QFont FontChooserStart(const LogFontDesc& font, int sizeTenths);
// Takes from the chooser's answer only what the user changed against the
// font it opened on: an unchanged face keeps the stored name, an unchanged
// style the stored weight and slant, an unchanged size the stored tenths.
void TakeChosenFont(const QFont& start, const QFont& chosen, int pixelsPerInch, LogFontDesc* font, int* sizeTenths);
// When the user picks another family in the chooser, the style moves to
// that family's closest weight and slant, not to its first listed style
// (DejaVu lists "Oblique" first and has no "Regular").
class QFontDialog;
void KeepStyleAcrossFamilies(QFontDialog* chooser);
// The chooser lists each family once, by its plain name, as the toolbar
// does: the font database names a family several foundries supply once per
// foundry, with the foundry in brackets.
void ListFamiliesPlainly(QFontDialog* chooser);

// The font chooser: starts from a font and size, answers the chosen font
// (height computed at pixelsPerInch) and its size in tenths of a point.
// Scripted by CUiScript::ChooseFont / CancelFont.
class CFontDialog {
public:
    CFontDialog(const LogFontDesc& initial, int sizeTenths, QWidget* parent = nullptr, int pixelsPerInch = 96,
                const QString& title = QStringLiteral("Font"));
    int DoModal();                                  // IDOK or IDCANCEL
    const LogFontDesc& GetLogFont() const { return m_font; }
    int GetSize() const { return m_sizeTenths; }    // tenths of a point
    QString GetFaceName() const { return m_font.faceName; }

private:
    LogFontDesc m_font;
    int m_sizeTenths;
    QWidget* m_parent;
    int m_ppi;
    QString m_title;
};
