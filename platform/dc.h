#pragma once
// The drawing surface of views and printing. The caller draws in logical
// units; the device context holds the mapping (window/viewport origins and
// extents) and maps every point itself, so text stays upright when y grows
// upwards. Pens, brushes and fonts are values: SelectObject returns the one
// that was selected, for the caller to put back.
//
// Three backends: CPainterDC (QPainter on a widget, image, printer or PDF),
// CSvgDC (an SVG document in memory through Qt's SVG generator, texts kept
// as text) and CRecordingDC (a readable log of every call in logical units,
// for tests).

#include <QByteArray>
#include <QFont>
#include <QPen>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/font_desc.h"
#include "platform/geometry.h"

class QPaintDevice;
class QPainter;

// Mapping modes.
constexpr int MM_TEXT = 1;          // one logical unit = one pixel, y down
constexpr int MM_TWIPS = 6;         // 1440 per inch, y up, origins at 0
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;   // extents as set; y up when they differ in sign

// Pen styles (the numbers the design file stores in m_penStyle).
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HATCHED = 2;

// Stock objects.
enum StockObject {
    WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
    WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT
};

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment for TextOut (horizontal | vertical).
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// DrawText flags.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;     // single line only
constexpr unsigned DT_BOTTOM = 0x0008;      // single line only
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_EXPANDTABS = 0x0040;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_EDITCONTROL = 0x2000;  // whole lines only; see DrawText
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

// Raster operations of PatBlt and BitBlt.
enum RasterOp { SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS };

// GetDeviceCaps indexes.
enum DeviceCap {
    LOGPIXELSX, LOGPIXELSY,     // pixels per inch
    HORZRES, VERTRES,           // printable (or paintable) width / height in pixels
    HORZSIZE, VERTSIZE,         // the same in millimetres
    PHYSICALWIDTH, PHYSICALHEIGHT,    // whole paper in pixels (printers; else = HORZRES/VERTRES)
    PHYSICALOFFSETX, PHYSICALOFFSETY, // printable area's offset on the paper
    BITSPIXEL, NUMCOLORS
};

struct CPen {
    int style = PS_SOLID;
    int width = 0;              // logical units; 0 or 1 = one device pixel
    COLORREF color = 0;
    bool operator==(const CPen&) const = default;
    static CPen Stock(StockObject which);
};

struct CBrush {
    int style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    int hatch = 0;
    bool operator==(const CBrush&) const = default;
    static CBrush Stock(StockObject which);
    static CBrush Null() { return {BS_NULL, 0, 0}; }
};

struct CFont {
    LogFontDesc desc;
    bool operator==(const CFont&) const = default;
};

struct TEXTMETRIC {
    int tmHeight = 0;           // cell height: ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;  // cell height minus character height
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = FW_NORMAL;
};

// A picture for block copies: the list strips, the off-screen buffer of the
// graph view, the about box icon.
class CBitmap {
public:
    CBitmap() = default;
    explicit CBitmap(QImage image) : m_image(std::move(image)) {}
    bool CreateBitmap(int width, int height);          // ARGB32, filled white
    bool IsNull() const { return m_image.isNull(); }
    CSize GetSize() const { return {m_image.width(), m_image.height()}; }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // --- Mapping --------------------------------------------------------
    int SetMapMode(int mode);                      // answers the previous mode
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);             // answers the previous value
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CSize SetWindowExt(int cx, int cy);            // ignored outside ISOTROPIC/ANISOTROPIC
    CSize SetWindowExt(CSize s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize s) { return SetViewportExt(s.cx, s.cy); }
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetViewportExt() const;

    // device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg,
    // each product-then-divide rounded to nearest (halves away from zero).
    CPoint LPtoDP(CPoint p) const;
    CRect LPtoDP(const CRect& r) const;            // both corners; not normalised
    CSize LPtoDP(CSize s) const;                   // extents only, no origins; signs kept
    void LPtoDP(CPoint* points, int count) const;
    CPoint DPtoLP(CPoint p) const;
    CRect DPtoLP(const CRect& r) const;
    CSize DPtoLP(CSize s) const;
    void DPtoLP(CPoint* points, int count) const;

    // --- Drawing objects and attributes -----------------------------------
    CPen SelectObject(const CPen& pen);
    CBrush SelectObject(const CBrush& brush);
    CFont SelectObject(const CFont& font);
    const CPen& GetCurrentPen() const;
    const CBrush& GetCurrentBrush() const;
    const CFont& GetCurrentFont() const;
    COLORREF SetTextColor(COLORREF c);             // answers the previous value
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);                       // TRANSPARENT or OPAQUE
    int GetBkMode() const;
    unsigned SetTextAlign(unsigned align);
    unsigned GetTextAlign() const;

    // --- State stack and clipping -----------------------------------------
    // SaveDC answers a level (1, 2, ...); RestoreDC(level) goes back to it,
    // RestoreDC(-1) to the last one. Mapping, objects, colours, modes, clip
    // and current position are saved.
    int SaveDC();
    bool RestoreDC(int level);
    void IntersectClipRect(const CRect& logical);
    void SelectClipRect(const CRect* logical);     // nullptr: no clipping
    bool GetClipBox(CRect& logical) const;         // false when nothing is clipped (whole surface)
    bool IsClipped() const;

    // --- Figures (logical units; the current pen and brush) ---------------
    CPoint MoveTo(int x, int y);                   // answers the previous position
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    void LineTo(int x, int y);
    void LineTo(CPoint p) { LineTo(p.x, p.y); }
    void Rectangle(int l, int t, int r, int b);
    void Rectangle(const CRect& rc) { Rectangle(rc.left, rc.top, rc.right, rc.bottom); }
    void RoundRect(const CRect& rc, CPoint ellipse);
    void Ellipse(const CRect& rc);
    void Polygon(const CPoint* points, int count);
    void Polyline(const CPoint* points, int count);
    void FillRect(const CRect& rc, const CBrush& brush);   // no outline
    void FillSolidRect(const CRect& rc, COLORREF c);
    void InvertRect(const CRect& rc);
    void PatBlt(int x, int y, int w, int h, RasterOp rop);  // with the current brush
    void DrawFocusRect(const CRect& rc);                   // dotted, inverting
    void SetPixel(int x, int y, COLORREF c);

    // --- Text (logical units) ---------------------------------------------
    // (x, y) is the reference point of the alignment (top-left by default).
    void TextOut(int x, int y, const QString& text);
    // Answers the height of the text in logical units (positive). With
    // DT_CALCRECT nothing is drawn and rc's right and bottom are set to the
    // extent of the text (bottom below top in whichever direction y grows).
    // With DT_EDITCONTROL only the lines that lie wholly inside rc are
    // drawn, the first one always; when lines are left out the last one
    // drawn ends with "..." (shortened to the width of rc if it must be).
    int DrawText(const QString& text, CRect& rc, unsigned flags);
    // How DrawText lays out text in rc: the number of lines, and how many
    // of them lie wholly inside rc (DT_EDITCONTROL is not applied).
    struct TextFit {
        int lines = 0;
        int whole = 0;
    };
    TextFit MeasureText(const QString& text, const CRect& rc, unsigned flags) const;
    // Width and height of one line in logical units (both positive).
    CSize GetTextExtent(const QString& text) const;
    TEXTMETRIC GetTextMetrics() const;
    // The font actually realised for the current font and mapping.
    QFont GetRealizedFont() const;

    // --- Block copies (destination in logical units, source in bitmap pixels)
    void BitBlt(int x, int y, int w, int h, const CBitmap& src, int sx, int sy, RasterOp rop = SRCCOPY);
    // Copies, leaving the destination where the source has the key colour.
    void TransparentBlt(int x, int y, int w, int h, const CBitmap& src, int sx, int sy, int sw, int sh, COLORREF transparent);

    // --- Device -------------------------------------------------------------
    virtual int GetDeviceCaps(DeviceCap cap) const = 0;
    virtual bool IsPrinting() const { return false; }

protected:
    struct State;
    const State& S() const { return *m_state; }

    // The backend's primitives. Arguments are logical, as the caller gave
    // them; a device backend maps them with LPtoDP and the state above.
    virtual void DoNote(const QString& call) {}    // attribute and state changes
    virtual void DoLine(CPoint from, CPoint to) = 0;
    virtual void DoRectangle(const CRect& rc) = 0;
    virtual void DoRoundRect(const CRect& rc, CPoint ellipse) = 0;
    virtual void DoEllipse(const CRect& rc) = 0;
    virtual void DoPolygon(const std::vector<CPoint>& points, bool closed) = 0;
    virtual void DoFillRect(const CRect& rc, const CBrush& brush) = 0;
    virtual void DoPatBlt(const CRect& rc, RasterOp rop) = 0;
    virtual void DoInvertRect(const CRect& rc) = 0;
    virtual void DoFocusRect(const CRect& rc) = 0;
    virtual void DoSetPixel(CPoint p, COLORREF c) = 0;
    virtual void DoTextOut(CPoint p, const QString& text) = 0;
    // One laid-out line of DrawText: its top-left in device pixels and the
    // index of the underlined mnemonic letter (-1 when none).
    struct TextLine {
        QString text;
        CPoint deviceTopLeft;
        int mnemonic = -1;
    };
    virtual void DoDrawText(const QString& text, const CRect& rc, unsigned flags,
                            const std::vector<TextLine>& lines, const CRect& deviceClip) = 0;
    virtual void DoStretchBlt(const CRect& dst, const CBitmap& src, const CRect& srcRect, RasterOp rop,
                              bool useKey, COLORREF key) = 0;
    virtual void DoClipChanged() {}

    // The device whose metrics fonts are measured on (DPI, printer/screen).
    virtual const QPaintDevice* MetricsDevice() const = 0;

    // Helpers for backends.
    bool m_notes = false;                          // build DoNote texts (recording backends)
    QFont RealizeFont(const LogFontDesc& desc) const;
    int DeviceLengthX(int logical) const;          // |mapped length|, at least 0
    int DeviceLengthY(int logical) const;
    int PenDeviceWidth() const;                    // 1 for widths 0 and 1
    const QRegion* DeviceClip() const;             // nullptr when unclipped
    QString DescribeFont(const LogFontDesc& desc) const;
    QString DescribePen(const CPen& pen) const;
    QString DescribeBrush(const CBrush& brush) const;

private:
    std::vector<TextLine> LayoutText(const QString& text, const CRect& deviceRect, unsigned flags,
                                     CRect* deviceExtent) const;
    QFont RealizeFontUncached(const LogFontDesc& desc) const;
    struct FontCache {
        LogFontDesc desc;
        int windowExtX, windowExtY, viewportExtX, viewportExtY;
        const QPaintDevice* device;
        QFont font;
    };
    std::unique_ptr<State> m_state;
    std::vector<std::unique_ptr<State>> m_saved;
    mutable std::unique_ptr<FontCache> m_fontCache;
};

// Draws with a QPainter. Either owns a painter on the device or uses one the
// caller has begun (a widget's paint event, a print job).
class CPainterDC : public CDC {
public:
    explicit CPainterDC(QPaintDevice* device);
    CPainterDC(QPainter* painter, QPaintDevice* device);
    CPainterDC(QPainter* painter, QPaintDevice* device, bool printing);
    ~CPainterDC() override;
    QPainter* Painter() const { return m_painter; }
    int GetDeviceCaps(DeviceCap cap) const override;
    bool IsPrinting() const override { return m_printing; }

protected:
    void DoLine(CPoint from, CPoint to) override;
    void DoRectangle(const CRect& rc) override;
    void DoRoundRect(const CRect& rc, CPoint ellipse) override;
    void DoEllipse(const CRect& rc) override;
    void DoPolygon(const std::vector<CPoint>& points, bool closed) override;
    void DoFillRect(const CRect& rc, const CBrush& brush) override;
    void DoPatBlt(const CRect& rc, RasterOp rop) override;
    void DoInvertRect(const CRect& rc) override;
    void DoFocusRect(const CRect& rc) override;
    void DoSetPixel(CPoint p, COLORREF c) override;
    void DoTextOut(CPoint p, const QString& text) override;
    void DoDrawText(const QString& text, const CRect& rc, unsigned flags,
                    const std::vector<TextLine>& lines, const CRect& deviceClip) override;
    void DoStretchBlt(const CRect& dst, const CBitmap& src, const CRect& srcRect, RasterOp rop,
                      bool useKey, COLORREF key) override;
    void DoClipChanged() override;
    const QPaintDevice* MetricsDevice() const override { return m_device; }

    // One line of text with its top-left in device pixels. `clip` is the
    // device clip the run falls under (nullptr: none); the painter already
    // holds it, a device that cannot clip honours it itself.
    virtual void DrawTextRun(CPoint deviceTopLeft, const QString& text, int mnemonic, const QRegion* clip);
    QPaintDevice* Device() const { return m_device; }
    // Lines become strokes, as on paper, rather than the walked pixels that
    // match the screen's classic look: a vector device keeps them lines.
    bool m_strokeLines = false;

private:
    void ApplyPen(bool forOutline);
    // A pen on paper: a hairline at least, dots a reader can see.
    QPen PaperPen(QPen pen, int style, int deviceWidth) const;
    void ApplyBrush();
    QPaintDevice* m_device;
    QPainter* m_painter;
    bool m_ownsPainter;
    bool m_printing = false;
};

// Draws into an SVG document in memory with Qt's SVG generator, at `dpi`
// device pixels per inch (96: the screen at 100 %), on a canvas of `pixels`
// (SetCanvas may change it until Finish). Every text stays a <text>
// element. The generator cannot clip, so a text run is cut to the
// characters that fit wholly inside the clip (the drawing code clips only
// its texts). Characters XML cannot carry are replaced, and the title is
// written escaped. `printing` draws as on paper (the export) rather than
// as on the screen (a picture copied from a window). Finish() ends the
// drawing and answers the document; nothing is drawn after it.
class CSvgDC : public CPainterDC {
public:
    CSvgDC(CSize pixels, const QString& title, int dpi = 96, bool printing = false);
    ~CSvgDC() override;
    bool IsPrinting() const override { return m_printingLook; }
    void SetCanvas(CSize pixels);
    CSize Canvas() const;
    // The device rectangle every text drawn so far covers (empty: none).
    CRect TextBounds() const;
    QByteArray Finish();
    // The text as XML 1.0 may hold it: characters it forbids become U+FFFD.
    static QString XmlSafe(const QString& text);

protected:
    void DrawTextRun(CPoint deviceTopLeft, const QString& text, int mnemonic, const QRegion* clip) override;

private:
    struct Target;
    CSvgDC(std::unique_ptr<Target> target, bool printing);
    std::unique_ptr<Target> m_target;
    bool m_printingLook;
};

// Logs every call in logical units, one readable line each, e.g.
//   Rectangle(0,0,1440,-800)
//   TextOut(100,-200,"Account")
//   DrawText(120,-240,8760,-480,0x10,"Some words")
//   MoveTo(0,-240)  LineTo(8640,-240)
//   SelectFont(Arial,-13,400)  SelectFont(Arial,-13,700,italic,underline)
//   SelectPen(dot,1,0x0000FF)  SelectBrush(solid,0xFFFFFF)  SelectBrush(null)
//   SetTextColor(0x000000)  SetBkColor(0xFFFFFF)  SetBkMode(transparent)
//   SetMapMode(8) SetWindowExt(1440,1440) SetViewportExt(96,-96) ...
//   IntersectClipRect(0,0,100,-100)  SaveDC(1)  RestoreDC(-1)
//   FillRect(0,0,10,-10,solid,0xC0C0C0)  PatBlt(0,0,10,10,PATINVERT)
//   BitBlt(1,2,17,15,src 0,15,17,15,SRCCOPY)  (x, y, w, h, then the source rectangle)
//   TransparentBlt(1,2,17,15,src 0,0,17,15,key 0xFF00FF)
// Colours are written as 0xBBGGRR, the COLORREF value.
// Text metrics come from the real font on an image of the chosen DPI, so
// layout and calc-rect results are those of a real device.
class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(int dpiX = 96, int dpiY = 96, CSize pixels = {1920, 1080}, bool printing = false);
    ~CRecordingDC() override;
    const QStringList& Log() const { return m_log; }
    void ClearLog()
    {
        m_log.clear();
        m_lines.clear();
    }
    // Every line DrawText has drawn, in order, with its top-left corner in
    // logical units: what a reader sees of wrapped or shortened text.
    struct DrawnLine {
        QString text;
        CPoint topLeft;
    };
    const std::vector<DrawnLine>& DrawnLines() const { return m_lines; }
    // Entries that start with prefix, in order (e.g. "TextOut(").
    QStringList Calls(const QString& prefix) const;
    int GetDeviceCaps(DeviceCap cap) const override;
    bool IsPrinting() const override { return m_printing; }

protected:
    void DoNote(const QString& call) override;
    void DoLine(CPoint from, CPoint to) override;
    void DoRectangle(const CRect& rc) override;
    void DoRoundRect(const CRect& rc, CPoint ellipse) override;
    void DoEllipse(const CRect& rc) override;
    void DoPolygon(const std::vector<CPoint>& points, bool closed) override;
    void DoFillRect(const CRect& rc, const CBrush& brush) override;
    void DoPatBlt(const CRect& rc, RasterOp rop) override;
    void DoInvertRect(const CRect& rc) override;
    void DoFocusRect(const CRect& rc) override;
    void DoSetPixel(CPoint p, COLORREF c) override;
    void DoTextOut(CPoint p, const QString& text) override;
    void DoDrawText(const QString& text, const CRect& rc, unsigned flags,
                    const std::vector<TextLine>& lines, const CRect& deviceClip) override;
    void DoStretchBlt(const CRect& dst, const CBitmap& src, const CRect& srcRect, RasterOp rop,
                      bool useKey, COLORREF key) override;
    const QPaintDevice* MetricsDevice() const override;

private:
    QStringList m_log;
    std::vector<DrawnLine> m_lines;
    QImage m_metricsImage;
    CSize m_pixels;
    bool m_printing;
};
