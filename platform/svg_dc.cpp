/*
 * Records drawing as an SVG document in memory: a painter on a QSvgGenerator writes into a buffer,
 * and Finish() returns the bytes. While drawing, DrawTextRun() notes the area and font families of
 * the text it writes, and SetCanvas() may change the final size. Finish() ends the painter and
 * then edits the finished bytes, putting in the title, the fallback fonts and the root element.
 * Drawing and SetCanvas() therefore have to come before Finish(), which does its work once and
 * afterwards returns the same bytes.
 */
#include <QBuffer>
#include <QHash>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>

#include "platform/dc.h"

struct CSvgDC::Target {
    QBuffer buffer;
    QSvgGenerator generator;
    QString title;
    CSize canvas;
    int dpi = 96;
    QRect texts;
    // The families written, each with what a viewer without it should use:
    // the face the design names (the realised one may be its metric twin)
    // and a generic family.
    QHash<QString, QString> families;
    bool finished = false;
};

namespace {

// Stands for the title while the generator writes, which copies it unescaped.
constexpr char kTitleMark[] = "tav-svg-title-mark";

bool XmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The generator writes the family into attributes unescaped: a family
// named by a design could otherwise end an attribute early.
QString AttributeSafe(const QString& family)
{
    // Characters are dropped, not escaped, because Finish() searches for this same spelling in the
    // written attributes.
    QString out;
    for (QChar c : CSvgDC::XmlSafe(family))
        if (c != u'"' && c != u'&' && c != u'<' && c != u'>' && c != u'\'')
            out += c;
    return out;
}

}  // namespace

QString CSvgDC::XmlSafe(const QString& text)
{
    // Each bad code unit becomes one U+FFFD, so length and positions stay the same and a caller's
    // mnemonic index still fits. A proper surrogate pair is copied whole; a lone half is replaced.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate() || !XmlChar(c.unicode())) {
            out += QChar(0xFFFD);
        } else {
            out += c;
        }
    }
    return out;
}

CSvgDC::CSvgDC(CSize pixels, const QString& title, int dpi, bool printing)
    : CSvgDC(
          [&] {
          // The target is built before the base class, which is handed a generator already set up.
          // It lives on the heap, so the pointers to its buffer and generator still hold when its
          // ownership moves to the member.
          auto t = std::make_unique<Target>();
          t->title = title;
          t->canvas = CSize(std::max(1, pixels.cx), std::max(1, pixels.cy));
          t->dpi = std::max(1, dpi);
          t->buffer.open(QIODevice::WriteOnly);
          const QSize size(std::max(1, pixels.cx), std::max(1, pixels.cy));
          t->generator.setOutputDevice(&t->buffer);
          t->generator.setTitle(QString::fromLatin1(kTitleMark));
          t->generator.setResolution(std::max(1, dpi));
          t->generator.setSize(size);
          t->generator.setViewBox(QRect(QPoint(0, 0), size));
          return t;
          }(),
          printing)
{
}

CSvgDC::CSvgDC(std::unique_ptr<Target> target, bool printing)
    : CPainterDC(&target->generator), m_target(std::move(target)), m_printingLook(printing)
{
    m_strokeLines = true;
}

CSvgDC::~CSvgDC()
{
    // Members are destroyed before the base class, so the painter has to end here, while its
    // generator still exists.
    Finish();
}

void CSvgDC::SetCanvas(CSize pixels)
{
    m_target->canvas = CSize(std::max(1, pixels.cx), std::max(1, pixels.cy));
}

CSize CSvgDC::Canvas() const { return m_target->canvas; }

CRect CSvgDC::TextBounds() const
{
    const QRect& r = m_target->texts;
    // QRect::right() is the last column inside: left 10 and width 5 give 14, and the returned edge
    // is 15.
    return r.isEmpty() ? CRect() : CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

QByteArray CSvgDC::Finish()
{
    if (!m_target->finished) {
        m_target->finished = true;
        // The generator completes the document when the painter ends, so the edits below must wait
        // for it.
        if (Painter()->isActive())
            Painter()->end();
        QByteArray& svg = m_target->buffer.buffer();
        // The generator copies its title unescaped; this one is written
        // here. The root element is written here too, for a canvas that
        // may have grown while drawing, in CSS pixels, drawn crisp like
        // the screen.
        const QByteArray mark = QByteArray("<title>") + kTitleMark + "</title>";
        const qsizetype at = svg.indexOf(mark);
        const QByteArray title = "<title>" + XmlSafe(m_target->title).toHtmlEscaped().toUtf8() + "</title>";
        if (at >= 0)
            svg.replace(at, mark.size(), title);
        // The closing quote is part of the search, so a family does not match the start of a
        // longer name.
        for (auto it = m_target->families.cbegin(); it != m_target->families.cend(); ++it)
            svg.replace("font-family=\"" + it.key().toUtf8() + "\"", "font-family=\"" + it.value().toUtf8() + "\"");
        const qsizetype open = svg.indexOf("<svg ");
        const qsizetype close = open >= 0 ? svg.indexOf('>', open) : -1;
        if (close > open) {
            const CSize c = m_target->canvas;
            // 300 pixels at 150 dpi become 192 CSS pixels; the viewBox keeps the pixel count, so
            // drawn coordinates need no change.
            const auto css = [&](int pixels) { return QByteArray::number(pixels * 96.0 / m_target->dpi, 'g', 8); };
            const QByteArray root = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.2\" "
                                    "baseProfile=\"tiny\" width=\"" +
                                    css(c.cx) + "\" height=\"" + css(c.cy) + "\" viewBox=\"0 0 " +
                                    QByteArray::number(c.cx) + " " + QByteArray::number(c.cy) +
                                    "\" shape-rendering=\"crispEdges\">";
            svg.replace(open, close + 1 - open, root);
        }
    }
    return m_target->buffer.data();
}

void CSvgDC::DrawTextRun(CPoint topLeft, const QString& raw, int mnemonic, const QRegion* clip)
{
    if (m_target->finished)
        return;
    QFont font = GetRealizedFont();
    const QFontMetrics fm(font, Device());
    QString text = XmlSafe(raw);
    const int height = fm.ascent() + fm.descent();
    int x = topLeft.x;
    if (clip) {
        const QRect run(topLeft.x, topLeft.y, std::max(1, fm.horizontalAdvance(text)), std::max(1, height));
        const QRect visible = clip->intersected(run).boundingRect();
        if (visible.isEmpty())
            return;
        // Whole characters only: a glyph the clip would cut is left out.
        qsizetype first = 0;
        // With four glyphs 10 wide from x 0 and columns 15 to 34 visible, first stops at 2 and
        // last at 3: only the third glyph is drawn.
        while (first < text.size() && x + fm.horizontalAdvance(text.left(first)) < visible.left())
            ++first;
        qsizetype last = text.size();
        while (last > first && x + fm.horizontalAdvance(text.left(last)) > visible.right() + 1)
            --last;
        // Neither cut may split a surrogate pair; the half outside takes the other with it.
        if (first > 0 && first < text.size() && text[first].isLowSurrogate())
            ++first;
        if (last < text.size() && last > first && text[last].isLowSurrogate())
            --last;
        if (last <= first)
            return;
        // Measured before the text is cut, since left(first) needs the whole run. A mnemonic left
        // of the cut turns negative and gets no underline.
        x += fm.horizontalAdvance(text.left(first));
        mnemonic -= int(first);
        text = text.mid(first, last - first);
    }
    QPainter* painter = Painter();
    m_target->texts |= QRect(x, topLeft.y, std::max(1, fm.horizontalAdvance(text)), std::max(1, height));
    if (GetBkMode() == OPAQUE)
        painter->fillRect(QRect(x, topLeft.y, fm.horizontalAdvance(text), height), ToQColor(GetBkColor()));
    font.setFamily(AttributeSafe(font.family()));
    // The first face drawn with a family decides its fallback list; later ones reuse it.
    if (!m_target->families.contains(font.family())) {
        const LogFontDesc& desc = GetCurrentFont().desc;
        const int kind = desc.pitchAndFamily & 0xF0;
        const QString generic = kind == FF_ROMAN    ? QStringLiteral("serif")
                                : kind == FF_MODERN ? QStringLiteral("monospace")
                                                    : QStringLiteral("sans-serif");
        QStringList list{font.family()};
        // A comma would split the name into two entries of the list.
        const QString named = AttributeSafe(desc.faceName.trimmed()).remove(QLatin1Char(','));
        if (!named.isEmpty() && named.compare(font.family(), Qt::CaseInsensitive) != 0)
            list << named;
        list << generic;
        m_target->families.insert(font.family(), list.join(QStringLiteral(", ")));
    }
    painter->setFont(font);
    painter->setPen(ToQColor(GetTextColor()));
    // drawText() takes the baseline, so the ascent is added to the top.
    painter->drawText(QPoint(x, topLeft.y + fm.ascent()), text);
    if (mnemonic >= 0 && mnemonic < text.size()) {
        const int mx = x + fm.horizontalAdvance(text.left(mnemonic));
        const int w = fm.horizontalAdvance(text.mid(mnemonic, 1));
        const int y = topLeft.y + fm.ascent() + std::max(1, fm.underlinePos());
        painter->fillRect(QRect(mx, y, std::max(1, w), std::max(1, fm.lineWidth())), ToQColor(GetTextColor()));
    }
}
