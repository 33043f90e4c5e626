#pragma once
// Font families and the font chooser.

#include <QString>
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

// Every installed family, once each, in the font database's order.
std::vector<FontFamilyInfo> EnumFontFamilies();

// Logical height of a size in tenths of a point at pixelsPerInch:
// -(size * ppi / 720), rounded to nearest (a character height).
int FontHeightFromTenths(int sizeTenths, int pixelsPerInch);
// Tenths of a point of a (character or cell) height at pixelsPerInch.
int FontTenthsFromHeight(int height, int pixelsPerInch);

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
