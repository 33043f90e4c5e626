#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontDialog>

#include <cmath>

#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "platform/ui_script.h"

std::vector<FontFamilyInfo> EnumFontFamilies()
{
    std::vector<FontFamilyInfo> out;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        unsigned type = QFontDatabase::isSmoothlyScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
        out.push_back({family, type});
    }
    return out;
}

namespace {
int MulDivRound(long long a, long long b, long long c)
{
    if (c == 0)
        return 0;
    long long p = a * b;
    long long q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    return int(((p < 0) != (c < 0)) ? -q : q);
}
}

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
    QFont start(ResolveFaceName(m_font.faceName, m_font.pitchAndFamily));
    start.setPointSizeF(m_sizeTenths / 10.0);
    start.setWeight(QFont::Weight(std::clamp(m_font.weight, 100, 900)));
    start.setItalic(m_font.italic);
    start.setUnderline(m_font.underline);
    start.setStrikeOut(m_font.strikeOut);
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, start, m_parent ? m_parent : DialogParent(), m_title);
    if (!ok)
        return IDCANCEL;
    m_sizeTenths = int(std::lround(chosen.pointSizeF() * 10));
    m_font.faceName = chosen.family();
    m_font.weight = chosen.weight();
    m_font.italic = chosen.italic();
    m_font.underline = chosen.underline();
    m_font.strikeOut = chosen.strikeOut();
    m_font.width = 0;
    m_font.height = FontHeightFromTenths(m_sizeTenths, m_ppi);
    return IDOK;
}
