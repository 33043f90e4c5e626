/*
 * Paints a push button with a centred caption and a small filled arrow at its left end, using
 * Windows-style drawing calls on top of Qt. paintEvent gathers the widget's state, caption,
 * direction and font and hands them to DrawButton. DrawButton reads nothing from the widget, so it
 * can draw on any device context. It works from the outside in: face, frame and bevel, caption,
 * focus rectangle, then the arrow from ArrowPoints.
 */
#include "dialogs/arrow_button.h"

#include <QPainter>

#include "platform/system_info.h"

CArrowButton::CArrowButton(QWidget* parent) : QPushButton(parent) {}

void CArrowButton::SetDirection(int direction)
{
    m_direction = direction;
    update();
}

// The flags combine: a focused button held down reports both selected and focus.
unsigned CArrowButton::CurrentState() const
{
    unsigned state = 0;
    if (isDown())
        state |= ODS_SELECTED;
    if (hasFocus())
        state |= ODS_FOCUS;
    if (!isEnabled())
        state |= ODS_DISABLED;
    return state;
}

// Places the triangle in an h by h square at (x, y), in eighths of h. For h = 24 at the origin,
// right gives (9,6), (9,18), (15,12). Multiplying before dividing keeps small heights accurate.
// Any value other than left, right or up points down.
void CArrowButton::ArrowPoints(int direction, int h, int x, int y, CPoint out[3])
{
    auto at = [&](int i, int fx, int fy) { out[i] = CPoint(x + fx * h / 8, y + fy * h / 8); };
    switch (direction) {
    case left: at(0, 5, 2); at(1, 5, 6); at(2, 3, 4); break;
    case right: at(0, 3, 2); at(1, 3, 6); at(2, 5, 4); break;
    case up: at(0, 2, 5); at(1, 6, 5); at(2, 4, 3); break;
    default: at(0, 2, 3); at(1, 6, 3); at(2, 4, 5); break;
    }
}

namespace {

void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// One-pixel frame of the rectangle inset by n (the corners included).
void Frame(CDC& dc, int w, int h, int n)
{
    dc.MoveTo(n, n);
    dc.LineTo(w - 1 - n, n);
    dc.LineTo(w - 1 - n, h - 1 - n);
    dc.LineTo(n, h - 1 - n);
    dc.LineTo(n, n);
}

// Two-pixel bevel whose outer ring lies n pixels in: light top and left,
// shadow bottom and right.
void Bevel(CDC& dc, int w, int h, int n)
{
    for (int i = n; i < n + 2; ++i) {
        dc.SelectObject(CPen{PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)});
        Line(dc, i, h - 1 - i, i, i);
        dc.LineTo(w - 1 - i, i);
        dc.SelectObject(CPen{PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)});
        Line(dc, w - 1 - i, i, w - 1 - i, h - 1 - i);
        // LineTo leaves out its end pixel, hence i - 1 to reach column i. The shadow is drawn
        // second and so takes the bottom left corner from the highlight.
        dc.LineTo(i - 1, h - 1 - i);
    }
}

}  // namespace

// Uses only the size of rc; drawing starts at (0, 0) of the device context.
void CArrowButton::DrawButton(CDC& dc, const CRect& rc, unsigned state, const QString& caption, int direction,
                              const LogFontDesc& font)
{
    const int w = rc.Width();
    const int h = rc.Height();
    const bool pressed = state & ODS_SELECTED;
    const bool focused = state & ODS_FOCUS;
    const bool disabled = state & ODS_DISABLED;
    const COLORREF black = RGB(0, 0, 0);

    int saved = dc.SaveDC();
    dc.FillSolidRect(CRect(0, 0, w, h), GetSysColor(COLOR_BTNFACE));

    // Outer frame without its four corner pixels.
    dc.SelectObject(CPen{PS_SOLID, 1, black});
    Line(dc, 1, 0, w - 1, 0);
    Line(dc, 1, h - 1, w - 1, h - 1);
    Line(dc, 0, 1, 0, h - 1);
    Line(dc, w - 1, 1, w - 1, h - 1);

    int dx = 0, dy = 0;
    if (pressed) {
        // Drawn with the black pen still selected from the outer frame, so it must come before the
        // shadow pen.
        Frame(dc, w, h, 1);
        dc.SelectObject(CPen{PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)});
        Line(dc, 2, h - 2, 2, 2);
        dc.LineTo(w - 2, 2);
        // Shifts caption, focus rectangle and arrow together, so the whole content seems to sink.
        dx = 2;
        dy = 1;
    } else if (focused) {
        Frame(dc, w, h, 1);
        // Starts one pixel further in than the plain bevel, to make room for the focus frame.
        Bevel(dc, w, h, 2);
    } else {
        Bevel(dc, w, h, 1);
    }

    const COLORREF ink = disabled ? CBrush::Stock(GRAY_BRUSH).color : GetSysColor(COLOR_BTNTEXT);
    dc.SelectObject(CFont{font});
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ink);
    CRect textRect(dx, dy, w + dx, h + dy);
    dc.DrawText(caption, textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (focused) {
        // DT_CALCRECT only measures. With w = 100 and a text 40 wide, left is 30 and the rectangle
        // runs from 29 to 71.
        CRect extent(0, 0, 0, 0);
        dc.DrawText(caption, extent, DT_SINGLELINE | DT_CALCRECT);
        int tw = extent.Width(), th = extent.Height();
        int left = dx + (w - tw) / 2, top = dy + (h - th) / 2;
        CRect focus(left - 1, top - 1, left + tw + 1, top + th + 1);
        dc.DrawFocusRect(focus);
    }

    CPoint corners[3];
    ArrowPoints(direction, h, dx, dy, corners);
    // Pen and brush share the ink, so a disabled arrow has no darker outline.
    dc.SelectObject(CPen{PS_SOLID, 1, ink});
    dc.SelectObject(CBrush{BS_SOLID, ink, 0});
    dc.Polygon(corners, 3);
    dc.RestoreDC(saved);
}

void CArrowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CPainterDC dc(&painter, this);
    DrawButton(dc, CRect(0, 0, width(), height()), CurrentState(), text(), m_direction,
               LogFontFromQFont(font(), logicalDpiY()));
}

LogFontDesc LogFontFromQFont(const QFont& font, int logicalDpiY)
{
    LogFontDesc d;
    // pixelSize() is -1 for a font set in points, which is then converted: 10 pt at 96 dpi is
    // 13.3, rounded to 13. The negative sign marks a character height, not a cell height.
    if (font.pixelSize() > 0)
        d.height = -font.pixelSize();
    else
        d.height = -int(font.pointSizeF() * logicalDpiY / 72.0 + 0.5);
    d.weight = int(font.weight());  // both on the 100..900 scale
    d.italic = font.italic();
    d.faceName = font.family();
    return d;
}
