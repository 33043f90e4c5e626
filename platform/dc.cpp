/*
 * A drawing surface in the style of a Windows device context, with logical coordinates mapped to
 * device pixels. CDC keeps the mapping, the selected objects, the colours and the clip in one
 * State, and passes figures, text and block copies to Do methods that a concrete device supplies.
 * Text is laid out here in device pixels, so a device receives finished lines with their
 * positions. CRecordingDC is such a device: it draws nothing and writes each call as a line of
 * text. State changes reach it through DoNote, which is called only while m_notes is set.
 */
#include "platform/dc.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <cstdlib>

// Everything that SaveDC and RestoreDC carry, copied as one value. A drawing setting kept outside
// this struct would not come back on a restore. The extents serve as divisors in the conversions
// and must not be zero.
struct CDC::State {
    int mapMode = MM_TEXT;
    CPoint windowOrg{0, 0};
    CSize windowExt{1, 1};
    CPoint viewportOrg{0, 0};
    CSize viewportExt{1, 1};
    CPen pen = CPen::Stock(BLACK_PEN);
    CBrush brush = CBrush::Stock(WHITE_BRUSH);
    CFont font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    unsigned textAlign = TA_LEFT | TA_TOP;
    // Kept apart from the region because an empty clip and no clip are opposites: the first lets
    // nothing be drawn, the second everything.
    bool clipped = false;
    QRegion clip;          // device pixels
    CPoint position;
};

namespace {
// Uppercasing the digits also turns the prefix into "0X", so it is put back: 0xabc gives
// "0x000ABC".
QString Hex(COLORREF c) { return QStringLiteral("0x%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper().replace(QStringLiteral("0X"), QStringLiteral("0x")); }

// Keeps a logged text on one line. The backslash is escaped first; done later, it would double the
// backslashes the other replacements add.
QString Quote(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString RectArgs(const CRect& r) { return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom); }

// With y running upwards a mapped rectangle has its top below its bottom, so it is normalised
// before it becomes a QRect.
QRect ToQRect(const CRect& r)
{
    CRect n = r.Normalized();
    return QRect(n.left, n.top, n.Width(), n.Height());
}

const char* RopName(RasterOp rop)
{
    switch (rop) {
    case SRCCOPY: return "SRCCOPY";
    case SRCAND: return "SRCAND";
    case SRCPAINT: return "SRCPAINT";
    case SRCINVERT: return "SRCINVERT";
    case PATCOPY: return "PATCOPY";
    case PATINVERT: return "PATINVERT";
    case DSTINVERT: return "DSTINVERT";
    case BLACKNESS: return "BLACKNESS";
    case WHITENESS: return "WHITENESS";
    }
    return "?";
}

// Text with '&' markers: the shown text and the index of the marked letter.
QString StripPrefix(const QString& text, int* mnemonic)
{
    // A doubled '&' shows as one, a lone '&' at the end vanishes, and only the first marked letter
    // is reported. "&File && E&xit" gives "File & Exit" with index 0.
    QString out;
    *mnemonic = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size()) {
                ++i;
                // The size is taken before the letter is appended, so it is that letter's index in
                // the shown text, not in the marked one.
                if (text[i] != QLatin1Char('&') && *mnemonic < 0)
                    *mnemonic = int(out.size());
                out += text[i];
            }
            continue;
        }
        out += text[i];
    }
    return out;
}
}

// --- Objects ------------------------------------------------------------------

CPen CPen::Stock(StockObject which)
{
    // Any other value gives the black pen. Width 0 comes out as one device pixel, see
    // PenDeviceWidth.
    switch (which) {
    case WHITE_PEN: return {PS_SOLID, 0, RGB(255, 255, 255)};
    case NULL_PEN: return {PS_NULL, 0, 0};
    default: return {PS_SOLID, 0, RGB(0, 0, 0)};
    }
}

CBrush CBrush::Stock(StockObject which)
{
    // Any value without a case of its own gives the white brush.
    switch (which) {
    case LTGRAY_BRUSH: return {BS_SOLID, RGB(192, 192, 192), 0};
    case GRAY_BRUSH: return {BS_SOLID, RGB(128, 128, 128), 0};
    case DKGRAY_BRUSH: return {BS_SOLID, RGB(64, 64, 64), 0};
    case BLACK_BRUSH: return {BS_SOLID, RGB(0, 0, 0), 0};
    case NULL_BRUSH: return {BS_NULL, 0, 0};
    default: return {BS_SOLID, RGB(255, 255, 255), 0};
    }
}

// A refused size leaves the existing image as it was; a failed allocation leaves a null one. A new
// QImage has undefined pixels, hence the white fill.
bool CBitmap::CreateBitmap(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return false;
    m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (m_image.isNull())
        return false;
    m_image.fill(Qt::white);
    return true;
}

// --- CDC: mapping ---------------------------------------------------------------

CDC::CDC() : m_state(std::make_unique<State>()) {}

// Defined here because State is complete only in this file, and the unique_ptr needs the full type
// to delete it.
CDC::~CDC() = default;

// Returns the mode before, or 0 for an unknown mode, which changes nothing. The origins are left
// alone in every case.
int CDC::SetMapMode(int mode)
{
    State& s = *m_state;
    const int old = s.mapMode;
    switch (mode) {
    case MM_TEXT:
        s.windowExt = {1, 1};
        s.viewportExt = {1, 1};
        break;
    case MM_TWIPS:
        // 1440 units to the inch, with the y extent negated so that logical y grows upwards. At 96
        // dpi, 1440 units give 96 pixels across and -96 down.
        s.windowExt = {1440, 1440};
        s.viewportExt = {GetDeviceCaps(LOGPIXELSX), -GetDeviceCaps(LOGPIXELSY)};
        break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        // The extents of the mode before stay until they are set.
        break;
    default:
        return 0;
    }
    s.mapMode = mode;
    if (m_notes)
        DoNote(QStringLiteral("SetMapMode(%1)").arg(mode));
    return old;
}

int CDC::GetMapMode() const { return m_state->mapMode; }

// Sets the logical point that falls on the viewport origin.
CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old = m_state->windowOrg;
    m_state->windowOrg = {x, y};
    if (m_notes)
        DoNote(QStringLiteral("SetWindowOrg(%1,%2)").arg(x).arg(y));
    return old;
}

namespace {
// Isotropic mapping: the viewport extent shrinks so both axes scale alike.
void FixIsotropic(CSize& window, CSize& viewport)
{
    // Pixels per logical unit on each axis; the axis with the larger scale is cut back to the
    // smaller. Window 100x100 in viewport 300x200 gives 3 and 2, so the viewport becomes 200x200.
    const double sx = std::abs(double(viewport.cx) / window.cx);
    const double sy = std::abs(double(viewport.cy) / window.cy);
    if (sx > sy)
        viewport.cx = int(std::lround(std::abs(window.cx) * sy)) * (viewport.cx < 0 ? -1 : 1) * (window.cx < 0 ? -1 : 1);
    else if (sy > sx)
        viewport.cy = int(std::lround(std::abs(window.cy) * sx)) * (viewport.cy < 0 ? -1 : 1) * (window.cy < 0 ? -1 : 1);
    // Rounding may have brought an extent to zero, which DPtoLP would then divide by.
    if (viewport.cx == 0) viewport.cx = 1;
    if (viewport.cy == 0) viewport.cy = 1;
}
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    State& s = *m_state;
    CSize old = s.windowExt;
    // The fixed modes own their extents, so the call is ignored there and the current extent
    // returned.
    if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC)
        return old;
    if (cx == 0 || cy == 0)
        return old;   // a zero extent would divide by zero; refused
    s.windowExt = {cx, cy};
    // This cuts down the viewport extent already stored. Set the window extent first and the
    // viewport extent after it, or the viewport stays at the size cut for the earlier pair.
    if (s.mapMode == MM_ISOTROPIC)
        FixIsotropic(s.windowExt, s.viewportExt);
    if (m_notes)
        DoNote(QStringLiteral("SetWindowExt(%1,%2)").arg(cx).arg(cy));
    return old;
}

CSize CDC::GetWindowExt() const { return m_state->windowExt; }

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old = m_state->viewportOrg;
    m_state->viewportOrg = {x, y};
    if (m_notes)
        DoNote(QStringLiteral("SetViewportOrg(%1,%2)").arg(x).arg(y));
    return old;
}

// Goes through SetViewportOrg, so a log shows the resulting origin and not the offset.
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint old = m_state->viewportOrg;
    SetViewportOrg(old.x + dx, old.y + dy);
    return old;
}

CPoint CDC::GetViewportOrg() const { return m_state->viewportOrg; }

// Ignored in the fixed modes, like SetWindowExt. In isotropic mode the stored extent may be
// smaller than the one asked for, so read it back with GetViewportExt.
CSize CDC::SetViewportExt(int cx, int cy)
{
    State& s = *m_state;
    CSize old = s.viewportExt;
    if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC)
        return old;
    if (cx == 0 || cy == 0)
        return old;
    s.viewportExt = {cx, cy};
    if (s.mapMode == MM_ISOTROPIC)
        FixIsotropic(s.windowExt, s.viewportExt);
    if (m_notes)
        DoNote(QStringLiteral("SetViewportExt(%1,%2)").arg(cx).arg(cy));
    return old;
}

// Zooms by a fraction on each axis: 3/2 takes an extent of 200 to 300. If the result is zero on
// either axis, SetViewportExt refuses it and the old extent stays.
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize old = m_state->viewportExt;
    if (xDenom == 0 || yDenom == 0)
        return old;
    SetViewportExt(MulDiv(old.cx, xNum, xDenom), MulDiv(old.cy, yNum, yDenom));
    return old;
}

CSize CDC::GetViewportExt() const { return m_state->viewportExt; }

// Subtract the window origin, scale by viewport over window extent, add the viewport origin. In
// twips at 96 dpi with both origins at zero, y = 720 gives 720 * -96 / 1440 = -48, above the top
// edge.
CPoint CDC::LPtoDP(CPoint p) const
{
    const State& s = *m_state;
    return {MulDiv(p.x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx) + s.viewportOrg.x,
            MulDiv(p.y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy) + s.viewportOrg.y};
}

// The corners are mapped one by one and not put in order, so with y upwards the result has top
// greater than bottom. Code that needs an ordered rectangle normalises it.
CRect CDC::LPtoDP(const CRect& r) const
{
    CPoint a = LPtoDP(CPoint(r.left, r.top));
    CPoint b = LPtoDP(CPoint(r.right, r.bottom));
    return {a.x, a.y, b.x, b.y};
}

// A size has no place, so the origins play no part. The sign of the axis stays in the result;
// callers that want a length take the absolute value.
CSize CDC::LPtoDP(CSize sz) const
{
    const State& s = *m_state;
    return {MulDiv(sz.cx, s.viewportExt.cx, s.windowExt.cx), MulDiv(sz.cy, s.viewportExt.cy, s.windowExt.cy)};
}

void CDC::LPtoDP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = LPtoDP(points[i]);
}

// The inverse of LPtoDP, but only to the nearest pixel: at 96 dpi a pixel is 15 twips, so 7 twips
// map to pixel 0 and come back as 0.
CPoint CDC::DPtoLP(CPoint p) const
{
    const State& s = *m_state;
    return {MulDiv(p.x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx) + s.windowOrg.x,
            MulDiv(p.y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy) + s.windowOrg.y};
}

CRect CDC::DPtoLP(const CRect& r) const
{
    CPoint a = DPtoLP(CPoint(r.left, r.top));
    CPoint b = DPtoLP(CPoint(r.right, r.bottom));
    return {a.x, a.y, b.x, b.y};
}

CSize CDC::DPtoLP(CSize sz) const
{
    const State& s = *m_state;
    return {MulDiv(sz.cx, s.windowExt.cx, s.viewportExt.cx), MulDiv(sz.cy, s.windowExt.cy, s.viewportExt.cy)};
}

void CDC::DPtoLP(CPoint* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = DPtoLP(points[i]);
}

int CDC::DeviceLengthX(int logical) const { return std::abs(LPtoDP(CSize(logical, 0)).cx); }
int CDC::DeviceLengthY(int logical) const { return std::abs(LPtoDP(CSize(0, logical)).cy); }

// Widths 0 and 1 mean one pixel at any zoom. Wider pens scale with the x axis only, and never
// below a pixel: 30 twips at 96 dpi give 2.
int CDC::PenDeviceWidth() const
{
    const int w = m_state->pen.width;
    if (w <= 1)
        return 1;
    return std::max(1, DeviceLengthX(w));
}

// --- CDC: objects and attributes ---------------------------------------------------

QString CDC::DescribeFont(const LogFontDesc& d) const
{
    // Width and style flags are written only when set, so a plain font's entry has just face,
    // height and weight.
    QString s = QStringLiteral("SelectFont(%1,%2,%3").arg(d.faceName).arg(d.height).arg(d.weight);
    if (d.width)
        s += QStringLiteral(",width %1").arg(d.width);
    if (d.italic)
        s += QStringLiteral(",italic");
    if (d.underline)
        s += QStringLiteral(",underline");
    if (d.strikeOut)
        s += QStringLiteral(",strikeout");
    return s + QLatin1Char(')');
}

QString CDC::DescribePen(const CPen& p) const
{
    const char* style = "solid";
    switch (p.style) {
    case PS_DASH: style = "dash"; break;
    case PS_DOT: style = "dot"; break;
    case PS_NULL: style = "null"; break;
    case PS_INSIDEFRAME: style = "insideframe"; break;
    default: break;
    }
    if (p.style == PS_NULL)
        return QStringLiteral("SelectPen(null)");
    return QStringLiteral("SelectPen(%1,%2,%3)").arg(QLatin1String(style)).arg(p.width).arg(Hex(p.color));
}

QString CDC::DescribeBrush(const CBrush& b) const
{
    if (b.style == BS_NULL)
        return QStringLiteral("SelectBrush(null)");
    if (b.style == BS_HATCHED)
        return QStringLiteral("SelectBrush(hatched %1,%2)").arg(b.hatch).arg(Hex(b.color));
    return QStringLiteral("SelectBrush(solid,%1)").arg(Hex(b.color));
}

// The context keeps a copy, and the pen before is returned by value so that the caller can select
// it again when done. The brush and font versions work alike.
CPen CDC::SelectObject(const CPen& pen)
{
    CPen old = m_state->pen;
    m_state->pen = pen;
    if (m_notes)
        DoNote(DescribePen(pen));
    return old;
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    CBrush old = m_state->brush;
    m_state->brush = brush;
    if (m_notes)
        DoNote(DescribeBrush(brush));
    return old;
}

CFont CDC::SelectObject(const CFont& font)
{
    CFont old = m_state->font;
    m_state->font = font;
    if (m_notes)
        DoNote(DescribeFont(font.desc));
    return old;
}

const CPen& CDC::GetCurrentPen() const { return m_state->pen; }
const CBrush& CDC::GetCurrentBrush() const { return m_state->brush; }
const CFont& CDC::GetCurrentFont() const { return m_state->font; }

COLORREF CDC::SetTextColor(COLORREF c)
{
    COLORREF old = m_state->textColor;
    // Only the 24 colour bits are kept; anything in the top byte is dropped. SetBkColor does the
    // same.
    m_state->textColor = c & 0xFFFFFF;
    if (m_notes)
        DoNote(QStringLiteral("SetTextColor(%1)").arg(Hex(c)));
    return old;
}

COLORREF CDC::GetTextColor() const { return m_state->textColor; }

COLORREF CDC::SetBkColor(COLORREF c)
{
    COLORREF old = m_state->bkColor;
    m_state->bkColor = c & 0xFFFFFF;
    if (m_notes)
        DoNote(QStringLiteral("SetBkColor(%1)").arg(Hex(c)));
    return old;
}

COLORREF CDC::GetBkColor() const { return m_state->bkColor; }

int CDC::SetBkMode(int mode)
{
    int old = m_state->bkMode;
    // Any other mode is refused with 0, and the current one stays.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    m_state->bkMode = mode;
    if (m_notes)
        DoNote(mode == TRANSPARENT ? QStringLiteral("SetBkMode(transparent)") : QStringLiteral("SetBkMode(opaque)"));
    return old;
}

int CDC::GetBkMode() const { return m_state->bkMode; }

unsigned CDC::SetTextAlign(unsigned align)
{
    unsigned old = m_state->textAlign;
    m_state->textAlign = align;
    if (m_notes)
        DoNote(QStringLiteral("SetTextAlign(%1)").arg(align));
    return old;
}

unsigned CDC::GetTextAlign() const { return m_state->textAlign; }

// --- CDC: state stack and clipping -------------------------------------------------

int CDC::SaveDC()
{
    // The current state goes on unchanged; only a copy is stacked. The level returned counts from
    // 1 and is what RestoreDC takes.
    m_saved.push_back(std::make_unique<State>(*m_state));
    const int level = int(m_saved.size());
    if (m_notes)
        DoNote(QStringLiteral("SaveDC(%1)").arg(level));
    return level;
}

bool CDC::RestoreDC(int level)
{
    const int count = int(m_saved.size());
    // A positive level is one SaveDC returned; a negative one counts back from the newest. With
    // three saved, 1 means index 0 and -1 means index 2. Level 0 falls outside and is refused.
    int index = level < 0 ? count + level : level - 1;
    if (index < 0 || index >= count)
        return false;
    *m_state = *m_saved[size_t(index)];
    // Drops the restored level and all those above it, so restoring level 1 empties the stack.
    m_saved.resize(size_t(index));
    if (m_notes)
        DoNote(QStringLiteral("RestoreDC(%1)").arg(level));
    // The clip came back with the rest of the state, so the device has to be told to take it up.
    DoClipChanged();
    return true;
}

void CDC::IntersectClipRect(const CRect& logical)
{
    const QRect r = ToQRect(LPtoDP(logical));
    State& s = *m_state;
    // The clip is stored in device pixels, so a later change of mapping does not move it. The
    // first rectangle is taken whole, since intersecting it with the empty region of an unclipped
    // context would leave nothing.
    s.clip = s.clipped ? s.clip.intersected(r) : QRegion(r);
    s.clipped = true;
    if (m_notes)
        DoNote(QStringLiteral("IntersectClipRect(%1)").arg(RectArgs(logical)));
    DoClipChanged();
}

// Replaces the clip instead of narrowing it; null removes it.
void CDC::SelectClipRect(const CRect* logical)
{
    State& s = *m_state;
    if (logical) {
        s.clip = QRegion(ToQRect(LPtoDP(*logical)));
        s.clipped = true;
    } else {
        s.clip = QRegion();
        s.clipped = false;
    }
    if (m_notes)
        DoNote(logical ? QStringLiteral("SelectClipRect(%1)").arg(RectArgs(*logical)) : QStringLiteral("SelectClipRect(null)"));
    DoClipChanged();
}

// Returns whether a clip is set; without one the box is the whole surface. Since it is not
// normalised, the logical box has top greater than bottom when y runs upwards.
bool CDC::GetClipBox(CRect& logical) const
{
    const State& s = *m_state;
    QRect box = s.clipped ? s.clip.boundingRect() : QRect(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
    // QRect::right() is left + width - 1, one short of the exclusive edge used here: left 10 and
    // width 20 must give 30, not 29.
    CRect device(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    logical = DPtoLP(device);
    return s.clipped;
}

bool CDC::IsClipped() const { return m_state->clipped; }

// Points into the live state, so what it shows changes with the next clip call or restore. Null
// means unclipped.
const QRegion* CDC::DeviceClip() const { return m_state->clipped ? &m_state->clip : nullptr; }

// --- CDC: figures ---------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_state->position;
    m_state->position = {x, y};
    if (m_notes)
        DoNote(QStringLiteral("MoveTo(%1,%2)").arg(x).arg(y));
    return old;
}

void CDC::LineTo(int x, int y)
{
    // The position is moved before the device draws, so the start point is kept aside and handed
    // over.
    CPoint from = m_state->position;
    m_state->position = {x, y};
    DoLine(from, {x, y});
}

// Figures are handed on in logical coordinates; mapping them is left to the device.
void CDC::Rectangle(int l, int t, int r, int b) { DoRectangle({l, t, r, b}); }
void CDC::RoundRect(const CRect& rc, CPoint ellipse) { DoRoundRect(rc, ellipse); }
void CDC::Ellipse(const CRect& rc) { DoEllipse(rc); }

// Null or fewer than two points draw nothing. Polyline shares DoPolygon and differs only in the
// closed flag.
void CDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return;
    DoPolygon(std::vector<CPoint>(points, points + count), true);
}

void CDC::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return;
    DoPolygon(std::vector<CPoint>(points, points + count), false);
}

void CDC::FillRect(const CRect& rc, const CBrush& brush) { DoFillRect(rc, brush); }
// Fills with a brush made for this call; the selected brush and the background colour stay as they
// are.
void CDC::FillSolidRect(const CRect& rc, COLORREF c) { DoFillRect(rc, CBrush{BS_SOLID, c & 0xFFFFFF, 0}); }
void CDC::InvertRect(const CRect& rc) { DoInvertRect(rc); }
void CDC::PatBlt(int x, int y, int w, int h, RasterOp rop) { DoPatBlt({x, y, x + w, y + h}, rop); }
void CDC::DrawFocusRect(const CRect& rc) { DoFocusRect(rc); }
void CDC::SetPixel(int x, int y, COLORREF c) { DoSetPixel({x, y}, c & 0xFFFFFF); }

// --- CDC: fonts and text -----------------------------------------------------------

QFont CDC::RealizeFont(const LogFontDesc& d) const
{
    // Views measure many lines with one font; realise it once per mapping.
    const State& st = *m_state;
    // One font is kept, keyed by everything its size depends on: the description, the four extents
    // and the metrics device. The origins are left out because they do not scale. Drawing that
    // alternates between two fonts realises one at each switch.
    if (m_fontCache && m_fontCache->desc == d && m_fontCache->windowExtY == st.windowExt.cy &&
        m_fontCache->viewportExtY == st.viewportExt.cy && m_fontCache->windowExtX == st.windowExt.cx &&
        m_fontCache->viewportExtX == st.viewportExt.cx && m_fontCache->device == MetricsDevice())
        return m_fontCache->font;
    QFont f = RealizeFontUncached(d);
    m_fontCache = std::make_unique<FontCache>(FontCache{d, st.windowExt.cx, st.windowExt.cy, st.viewportExt.cx,
                                                        st.viewportExt.cy, MetricsDevice(), f});
    return f;
}

QFont CDC::RealizeFontUncached(const LogFontDesc& d) const
{
    QFont f(ResolveFaceName(d.faceName, d.pitchAndFamily));
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferMatch);
    int em;
    if (d.height == 0) {
        // The default size: 10 points on the device, whatever the mapping.
        em = MulDiv(10, GetDeviceCaps(LOGPIXELSY), 72);
    } else {
        // A negative height asks for the em size itself, a positive one for the whole cell of
        // ascent plus descent.
        const int device = DeviceLengthY(std::abs(d.height));
        if (d.height < 0) {
            em = device;
        } else {
            // A cell height: find the em size whose ascent + descent fill it.
            QFont probe = f;
            // Measured at 1000 pixels so that rounding hardly matters. If the cell is 1160 there
            // and 29 pixels are wanted, the em is 29 * 1000 / 1160 = 25.
            probe.setPixelSize(1000);
            QFontMetricsF fm(probe);
            const double cell = fm.ascent() + fm.descent();
            em = cell > 0 ? int(std::lround(device * 1000.0 / cell)) : device;
        }
    }
    // Qt refuses a pixel size of zero or less, which a small font at a far zoom could reach.
    f.setPixelSize(std::clamp(em, 1, 32000));
    f.setWeight(QFont::Weight(std::clamp(d.weight == 0 ? FW_NORMAL : d.weight, 1, 1000)));
    f.setItalic(d.italic);
    f.setUnderline(d.underline);
    f.setStrikeOut(d.strikeOut);
    // A width asks for an average character width, reached by stretching. It is measured last,
    // since size, weight and slant change the natural width: 12 wanted against 10 natural gives a
    // stretch of 120.
    if (d.width != 0) {
        QFontMetrics natural(f, MetricsDevice());
        const int want = std::max(1, DeviceLengthX(std::abs(d.width)));
        const int have = std::max(1, natural.averageCharWidth());
        f.setStretch(std::clamp(MulDiv(want, 100, have), 1, 4000));
    }
    return f;
}

QFont CDC::GetRealizedFont() const { return RealizeFont(m_state->font.desc); }

// Measures in device pixels and converts each figure back to logical units on its own, so after
// rounding ascent plus descent may differ slightly from the height.
TEXTMETRIC CDC::GetTextMetrics() const
{
    const LogFontDesc& d = m_state->font.desc;
    const QFont f = RealizeFont(d);
    QFontMetrics fm(f, MetricsDevice());
    auto ly = [this](int device) { return std::abs(DPtoLP(CSize(0, device)).cy); };
    auto lx = [this](int device) { return std::abs(DPtoLP(CSize(device, 0)).cx); };
    TEXTMETRIC tm;
    const int ascent = fm.ascent();
    const int descent = fm.descent();
    const int cell = ascent + descent;
    tm.tmAscent = ly(ascent);
    tm.tmDescent = ly(descent);
    tm.tmHeight = ly(cell);
    // The part of the cell beyond the em: a cell of 29 pixels with an em of 25 leaves 4.
    tm.tmInternalLeading = ly(std::max(0, cell - f.pixelSize()));
    tm.tmExternalLeading = ly(std::max(0, fm.leading()));
    tm.tmAveCharWidth = lx(fm.averageCharWidth());
    tm.tmMaxCharWidth = lx(fm.maxWidth());
    tm.tmWeight = d.weight == 0 ? FW_NORMAL : d.weight;
    return tm;
}

// The height is that of one line whatever the text holds, so an empty text has width 0 but still a
// full line's height.
CSize CDC::GetTextExtent(const QString& text) const
{
    QFontMetrics fm(RealizeFont(m_state->font.desc), MetricsDevice());
    const CSize device(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
    CSize logical = DPtoLP(device);
    return {std::abs(logical.cx), std::abs(logical.cy)};
}

void CDC::TextOut(int x, int y, const QString& text) { DoTextOut({x, y}, text); }

// Splits the text into lines with their '&' markers still in, then strips the markers, shortens
// lines with dots and gives each its top left. The rectangle must be normalised device pixels, as
// DrawText and MeasureText pass it. The extent may be null when the caller has no use for it.
std::vector<CDC::TextLine> CDC::LayoutText(const QString& text, const CRect& deviceRect, unsigned flags,
                                           CRect* deviceExtent) const
{
    QFontMetrics fm(RealizeFont(m_state->font.desc), MetricsDevice());
    const int lineHeight = fm.ascent() + fm.descent();
    const int width = deviceRect.Width();

    // Paragraphs first: explicit breaks, unless the text is one line.
    QStringList paragraphs;
    QString source = text;
    // A tab becomes eight blanks wherever it stands; it is not aligned to columns.
    if (flags & DT_EXPANDTABS)
        source.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
    if (flags & DT_SINGLELINE) {
        // Carriage returns go first, so that a CR LF pair leaves one blank.
        source.remove(QLatin1Char('\r'));
        source.replace(QLatin1Char('\n'), QLatin1Char(' '));
        paragraphs << source;
    } else {
        // Pairs are joined before lone carriage returns are converted; the other way round each
        // pair would make two line breaks.
        source.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        source.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = source.split(QLatin1Char('\n'));
    }

    struct Raw {
        QString text;   // with prefix markers still in
    };
    std::vector<Raw> raws;
    // Markers are not drawn, so they must not count when deciding whether a word still fits.
    auto shownWidth = [&](const QString& s) {
        if (flags & DT_NOPREFIX)
            return fm.horizontalAdvance(s);
        int m;
        return fm.horizontalAdvance(StripPrefix(s, &m));
    };
    for (const QString& para : paragraphs) {
        // A single-line text is not wrapped, even when word breaking is also asked for.
        if (!(flags & DT_WORDBREAK) || (flags & DT_SINGLELINE)) {
            raws.push_back({para});
            continue;
        }
        // Greedy breaking between words; a word wider than the rectangle
        // stands alone on its line and is not split.
        QString line;
        int i = 0;
        const int n = int(para.size());
        // Set once the first word is taken. That word is empty when the paragraph starts with
        // blanks, and the blanks then stay as an indent.
        bool any = false;
        while (i < n) {
            int start = i;
            while (i < n && para[i] != QLatin1Char(' '))
                ++i;
            QString word = para.mid(start, i - start);
            int spaceEnd = i;
            while (spaceEnd < n && para[spaceEnd] == QLatin1Char(' '))
                ++spaceEnd;
            QString spaces = para.mid(i, spaceEnd - i);
            i = spaceEnd;
            if (line.isEmpty() && !any) {
                line = word;
                // With room for "one two" only, "one two three" grows to "one two ", finds "three"
                // too wide, stores "one two" and starts again with "three".
                any = true;
            } else if (shownWidth(line + word) <= width || line.isEmpty()) {
                line += word;
            } else {
                // Trailing blanks of a broken line are not drawn.
                while (line.endsWith(QLatin1Char(' ')))
                    line.chop(1);
                raws.push_back({line});
                line = word;
            }
            line += spaces;
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        // Also stores an empty paragraph, so a blank line in the text keeps its height.
        raws.push_back({line});
    }

    // Whole lines only: those whose bottom lies inside the rectangle, the
    // first always, the last one kept saying that more would follow.
    bool cut = false;
    if ((flags & DT_EDITCONTROL) && !(flags & DT_SINGLELINE) && lineHeight > 0) {
        // A height of 50 with lines of 16 holds 3 whole lines. A height of 10 holds none but still
        // keeps one.
        const size_t whole = size_t(std::max(1, deviceRect.Height() / lineHeight));
        if (raws.size() > whole) {
            raws.resize(whole);
            cut = true;
        }
    }

    std::vector<TextLine> lines;
    std::vector<int> widths;  // measured once: measuring shapes the text again
    int maxWidth = 0;
    for (const Raw& raw : raws) {
        TextLine tl;
        if (flags & DT_NOPREFIX)
            tl.text = raw.text;
        else
            tl.text = StripPrefix(raw.text, &tl.mnemonic);
        // Takes letters off the end until the rest fits together with the dots. In a very narrow
        // rectangle only the dots remain, and they may still be too wide.
        if ((flags & DT_END_ELLIPSIS) && fm.horizontalAdvance(tl.text) > width) {
            const QString dots = QStringLiteral("...");
            QString cut = tl.text;
            while (!cut.isEmpty() && fm.horizontalAdvance(cut + dots) > width)
                cut.chop(1);
            tl.text = cut + dots;
            // The marked letter was cut off, and its index would now underline a dot or point past
            // the text.
            if (tl.mnemonic >= cut.size())
                tl.mnemonic = -1;
        }
        // The last kept line gets dots even if it fits by itself, since text after it was dropped.
        // Blanks are removed so that the dots follow a letter.
        if (cut && &raw == &raws.back()) {
            const QString dots = QStringLiteral("...");
            QString cutText = tl.text;
            while (!cutText.isEmpty() && fm.horizontalAdvance(cutText + dots) > width)
                cutText.chop(1);
            while (cutText.endsWith(QLatin1Char(' ')))
                cutText.chop(1);
            tl.text = cutText + dots;
            if (tl.mnemonic >= cutText.size())
                tl.mnemonic = -1;
        }
        widths.push_back(fm.horizontalAdvance(tl.text));
        maxWidth = std::max(maxWidth, widths.back());
        lines.push_back(tl);
    }

    const int total = lineHeight * int(lines.size());
    int y = deviceRect.top;
    // Vertical placement applies to single-line text only; other text starts at the top. With top
    // 10, height 40 and a line of 16, centring gives 10 + 12 = 22.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y = deviceRect.top + (deviceRect.Height() - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = deviceRect.bottom - lineHeight;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine& tl = lines[i];
        const int w = widths[i];
        int x = deviceRect.left;
        // A line wider than the rectangle starts left of it when centred or right-aligned.
        if (flags & DT_CENTER)
            x = deviceRect.left + (width - w) / 2;
        else if (flags & DT_RIGHT)
            x = deviceRect.right - w;
        tl.deviceTopLeft = {x, y};
        y += lineHeight;
    }
    // Starts at the rectangle's own corner whatever the alignment, and covers all the lines kept,
    // even those below the bottom edge.
    if (deviceExtent)
        *deviceExtent = CRect(deviceRect.left, deviceRect.top, deviceRect.left + maxWidth, deviceRect.top + total);
    return lines;
}

// Lays the text out without drawing and counts all lines and those that fit whole. DT_EDITCONTROL
// is taken out because it would drop the very lines to be counted. Unlike there, whole may be 0
// when not even the first line fits.
CDC::TextFit CDC::MeasureText(const QString& text, const CRect& rc, unsigned flags) const
{
    const CRect normal = LPtoDP(rc).Normalized();
    const std::vector<TextLine> lines = LayoutText(text, normal, flags & ~DT_EDITCONTROL, nullptr);
    QFontMetrics fm(RealizeFont(m_state->font.desc), MetricsDevice());
    const int lineHeight = fm.ascent() + fm.descent();
    TextFit fit;
    fit.lines = int(lines.size());
    for (const TextLine& line : lines)
        if (line.deviceTopLeft.y + lineHeight <= normal.bottom)
            ++fit.whole;
    return fit;
}

// Returns the height of the laid-out text in logical units. With DT_CALCRECT it draws nothing and
// resizes the rectangle to the text instead.
int CDC::DrawText(const QString& text, CRect& rc, unsigned flags)
{
    // Lay out in device pixels, where lines run downwards whatever the
    // direction of logical y.
    const CRect deviceRect = LPtoDP(rc);
    const CRect normal = deviceRect.Normalized();
    CRect extent;
    std::vector<TextLine> lines = LayoutText(text, normal, flags, &extent);
    const int height = std::abs(DPtoLP(CSize(0, extent.Height())).cy);
    if (flags & DT_CALCRECT) {
        // The logical corner that lies at the device extent's right and bottom.
        const CPoint corner = DPtoLP(CPoint(extent.right, extent.bottom));
        // Mapping both corners gives the difference its right sign. In twips at 96 dpi a text 16
        // pixels high gives -240, so bottom ends up 240 below top.
        const CPoint origin = DPtoLP(CPoint(normal.left, normal.top));
        // Keep the caller's left and top; move right and bottom by the extent.
        rc.right = rc.left + (corner.x - origin.x);
        rc.bottom = rc.top + (corner.y - origin.y);
        return height;
    }
    DoDrawText(text, rc, flags, lines, normal);
    return height;
}

// --- CDC: block copies -----------------------------------------------------------

void CDC::BitBlt(int x, int y, int w, int h, const CBitmap& src, int sx, int sy, RasterOp rop)
{
    // The source is counted in bitmap pixels and given the size the target has on the device, so
    // the copy is one to one: a width of 1440 twips at 96 dpi takes 96 source pixels.
    const CSize device = LPtoDP(CSize(w, h));
    DoStretchBlt({x, y, x + w, y + h}, src, {sx, sy, sx + std::abs(device.cx), sy + std::abs(device.cy)}, rop, false, 0);
}

void CDC::TransparentBlt(int x, int y, int w, int h, const CBitmap& src, int sx, int sy, int sw, int sh,
                         COLORREF transparent)
{
    // Here the source size is the caller's own, so the picture may be scaled. Pixels of the key
    // colour are left for the device to skip.
    DoStretchBlt({x, y, x + w, y + h}, src, {sx, sy, sx + sw, sy + sh}, SRCCOPY, true, transparent & 0xFFFFFF);
}

// --- CRecordingDC ---------------------------------------------------------------

CRecordingDC::CRecordingDC(int dpiX, int dpiY, CSize pixels, bool printing)
    : m_metricsImage(1, 1, QImage::Format_ARGB32), m_pixels(pixels), m_printing(printing)
{
    // Turns on the notes for state changes, which CDC otherwise leaves out. The one-pixel image is
    // not drawn on; it only carries the resolution for font metrics. QImage counts dots per metre,
    // so 96 dpi becomes 96 / 0.0254 = 3780, and a dpi of zero or less counts as 96.
    m_notes = true;
    m_metricsImage.setDotsPerMeterX(int(std::lround((dpiX > 0 ? dpiX : 96) / 0.0254)));
    m_metricsImage.setDotsPerMeterY(int(std::lround((dpiY > 0 ? dpiY : 96) / 0.0254)));
}

CRecordingDC::~CRecordingDC() = default;

// Entries in call order that begin with the prefix; "Poly" finds both Polygon and Polyline.
QStringList CRecordingDC::Calls(const QString& prefix) const
{
    QStringList out;
    for (const QString& entry : m_log)
        if (entry.startsWith(prefix))
            out << entry;
    return out;
}

int CRecordingDC::GetDeviceCaps(DeviceCap cap) const
{
    const int dx = m_metricsImage.logicalDpiX();
    const int dy = m_metricsImage.logicalDpiY();
    switch (cap) {
    case LOGPIXELSX: return dx;
    case LOGPIXELSY: return dy;
    case HORZRES:
    case PHYSICALWIDTH: return m_pixels.cx;
    case VERTRES:
    case PHYSICALHEIGHT: return m_pixels.cy;
    // Millimetres: 960 pixels at 96 dpi are 10 inches, 960 * 254 / 960 = 254.
    case HORZSIZE: return MulDiv(m_pixels.cx, 254, dx * 10);
    case VERTSIZE: return MulDiv(m_pixels.cy, 254, dy * 10);
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    case BITSPIXEL: return 32;
    case NUMCOLORS: return -1;
    }
    return 0;
}

// Fonts are measured against this image, so line breaks and extents follow the resolution given to
// the constructor, not the screen's.
const QPaintDevice* CRecordingDC::MetricsDevice() const { return &m_metricsImage; }

void CRecordingDC::DoNote(const QString& call) { m_log << call; }

// The start is not written; it is the point of the MoveTo or LineTo entry before.
void CRecordingDC::DoLine(CPoint, CPoint to) { m_log << QStringLiteral("LineTo(%1,%2)").arg(to.x).arg(to.y); }

void CRecordingDC::DoRectangle(const CRect& rc) { m_log << QStringLiteral("Rectangle(%1)").arg(RectArgs(rc)); }

void CRecordingDC::DoRoundRect(const CRect& rc, CPoint e)
{
    m_log << QStringLiteral("RoundRect(%1,%2,%3)").arg(RectArgs(rc)).arg(e.x).arg(e.y);
}

void CRecordingDC::DoEllipse(const CRect& rc) { m_log << QStringLiteral("Ellipse(%1)").arg(RectArgs(rc)); }

void CRecordingDC::DoPolygon(const std::vector<CPoint>& points, bool closed)
{
    QStringList parts;
    for (const CPoint& p : points)
        parts << QStringLiteral("(%1,%2)").arg(p.x).arg(p.y);
    m_log << (closed ? QStringLiteral("Polygon(") : QStringLiteral("Polyline(")) + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

void CRecordingDC::DoFillRect(const CRect& rc, const CBrush& brush)
{
    if (brush.style == BS_NULL)
        m_log << QStringLiteral("FillRect(%1,null)").arg(RectArgs(rc));
    else
        m_log << QStringLiteral("FillRect(%1,solid,%2)").arg(RectArgs(rc), Hex(brush.color));
}

void CRecordingDC::DoPatBlt(const CRect& rc, RasterOp rop)
{
    // Written as position and size, the way the caller gave it, though it arrives as corners.
    m_log << QStringLiteral("PatBlt(%1,%2,%3,%4,%5)").arg(rc.left).arg(rc.top).arg(rc.Width()).arg(rc.Height()).arg(QLatin1String(RopName(rop)));
}

void CRecordingDC::DoInvertRect(const CRect& rc) { m_log << QStringLiteral("InvertRect(%1)").arg(RectArgs(rc)); }

void CRecordingDC::DoFocusRect(const CRect& rc) { m_log << QStringLiteral("DrawFocusRect(%1)").arg(RectArgs(rc)); }

void CRecordingDC::DoSetPixel(CPoint p, COLORREF c)
{
    m_log << QStringLiteral("SetPixel(%1,%2,%3)").arg(p.x).arg(p.y).arg(Hex(c));
}

void CRecordingDC::DoTextOut(CPoint p, const QString& text)
{
    m_log << QStringLiteral("TextOut(%1,%2,%3)").arg(p.x).arg(p.y).arg(Quote(text));
}

// Leaves two records: the call as made, with its markers and flags, and in m_lines each line as
// shown after wrapping and shortening, with its logical top left.
void CRecordingDC::DoDrawText(const QString& text, const CRect& rc, unsigned flags,
                              const std::vector<TextLine>& lines, const CRect&)
{
    m_log << QStringLiteral("DrawText(%1,0x%2,%3)").arg(RectArgs(rc)).arg(flags, 0, 16).arg(Quote(text));
    for (const TextLine& line : lines)
        m_lines.push_back({line.text, DPtoLP(line.deviceTopLeft)});
}

// Serves both block copies: with a key it is logged as TransparentBlt with the key colour, else as
// BitBlt with the raster operation. The bitmap's content is not recorded.
void CRecordingDC::DoStretchBlt(const CRect& dst, const CBitmap&, const CRect& src, RasterOp rop, bool useKey,
                                COLORREF key)
{
    const QString where = QStringLiteral("%1,%2,%3,%4").arg(dst.left).arg(dst.top).arg(dst.Width()).arg(dst.Height());
    if (useKey)
        m_log << QStringLiteral("TransparentBlt(%1,src %2,%3,%4,%5,key %6)")
                     .arg(where).arg(src.left).arg(src.top).arg(src.Width()).arg(src.Height()).arg(Hex(key));
    else
        m_log << QStringLiteral("BitBlt(%1,src %2,%3,%4,%5,%6)")
                     .arg(where).arg(src.left).arg(src.top).arg(src.Width()).arg(src.Height()).arg(QLatin1String(RopName(rop)));
}
