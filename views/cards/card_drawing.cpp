/*
 * Draws the front and back of class and subsystem cards on a device context, and works out which
 * records stand on which line and what does not fit. Coordinates are logical units with y going
 * negative down the card, so a card spans 0 to -H. The public functions set up a CCardPainter,
 * which selects the fonts, measures them, draws through small helpers and restores the context
 * when it goes out of scope. Drawing and SideOverflow share the item lists, text flags and
 * rectangles; a change to one side's layout has to be made in both, or the reported overflow no
 * longer matches the card.
 */
#include "views/cards/card_drawing.h"

#include <algorithm>
#include <string>

#include "model/document.h"
#include "platform/codepage.h"
#include "platform/stored_font.h"
#include "platform/system_info.h"
#include "views/cards/card_geometry.h"

using namespace CardGeometry;

// The system colours are read at the time of the call, so a frame kept across a colour change
// would still hold the old ones.
CardFrame CardFrame::Screen(int width, int height, int selectedLine)
{
    CardFrame f;
    f.width = width;
    f.height = height;
    f.paper = false;
    f.selectedLine = selectedLine;
    f.text = GetSysColor(COLOR_WINDOWTEXT);
    f.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    f.highlight = GetSysColor(COLOR_HIGHLIGHT);
    return f;
}

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr unsigned kClippedLine = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;
constexpr unsigned kWrapped = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT | DT_TOP;

// With two logical units to a point, a 10 point card font gets height -20. Normal and bold differ
// in weight alone.
LogFontDesc CardFontDesc(const CTavDoc& doc, int weight)
{
    LogFontDesc d = ToLogFont(doc.GetCardFont());
    // A character height (negative) of the point size in logical units.
    d.height = -(doc.GetCardFontSize() * 2);
    d.weight = weight;
    return d;
}

// An empty list gives an empty string, for which ClippedAt draws nothing.
QString Joined(const std::vector<std::string>& parts)
{
    std::string all;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            all += ", ";
        all += parts[i];
    }
    return FromAnsi(all);
}

template <class List>
QString JoinedNames(const List& records)
{
    std::vector<std::string> names;
    for (const auto* r : records)
        names.push_back(r->GetName());
    return Joined(names);
}

QString CollaboratorsText(const CResponsibility& r)
{
    std::vector<std::string> texts;
    for (const CCollaboration* c : r.GetCollaborations())
        texts.push_back(c->ServerText());
    return Joined(texts);
}

QString KindText(const CClass& c)
{
    return c.IsAbstract() ? QStringLiteral("(Abstract)") : QStringLiteral("(Concrete)");
}

QString ContractText(const CContract& k)
{
    return QString::number(k.Number()) + QStringLiteral(". ") + FromAnsi(k.GetName());
}

// One card drawing: the device context's state on entry is put back when
// it ends, whatever the drawing selected in between.
class CCardPainter {
public:
    // The normal font is selected before the metrics are read, because T and the text offset
    // derive from it. The painter keeps a reference to frame, so the frame must outlive it.
    // withLeading adds the font's external leading to T, the line step of the class back's
    // attribute column.
    CCardPainter(CDC& dc, const CTavDoc& doc, const CardFrame& frame, bool withLeading)
        : m_dc(dc), m_frame(frame), W(frame.width), H(frame.height), L(LineHeight(doc.GetLineHeight()))
    {
        m_normal.desc = CardFontDesc(doc, doc.GetCardFont().weight);
        m_bold.desc = CardFontDesc(doc, FW_BOLD);
        m_oldBkMode = dc.SetBkMode(TRANSPARENT);
        m_oldBkColor = dc.GetBkColor();
        m_oldTextColor = dc.GetTextColor();
        m_oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
        m_oldFont = dc.SelectObject(m_normal);
        m_oldPen = dc.GetCurrentPen();
        m_oldBrush = dc.GetCurrentBrush();
        // Dots need both a paper frame and the document's setting; on the screen the lines are
        // solid.
        m_penStyle = frame.paper && doc.GetDottedLines() ? PS_DOT : PS_SOLID;
        const TEXTMETRIC tm = dc.GetTextMetrics();
        T = tm.tmHeight + (withLeading ? tm.tmExternalLeading : 0);
        m_t = TextOffset(T, L);
    }
    ~CCardPainter()
    {
        m_dc.SelectObject(m_oldFont);
        m_dc.SelectObject(m_oldPen);
        m_dc.SelectObject(m_oldBrush);
        m_dc.SetTextAlign(m_oldAlign);
        m_dc.SetTextColor(m_oldTextColor);
        m_dc.SetBkColor(m_oldBkColor);
        m_dc.SetBkMode(m_oldBkMode);
    }

    // The selected line's bar, before anything else.
    void HighlightBar()
    {
        if (!m_frame.paper && m_frame.selectedLine > 0)
            m_dc.FillSolidRect(LineBand(m_frame.selectedLine, L, W), m_frame.highlight);
    }

    void Pen(COLORREF color)
    {
        // Selects a pen only when it differs from the current one, so a run of rules in one colour
        // costs a single selection.
        const CPen pen{m_penStyle, 0, color};
        if (!(m_dc.GetCurrentPen() == pen))
            m_dc.SelectObject(pen);
    }
    void Across(int y)
    {
        // With a visible part from -200 to -600, a rule at -120 lies above it and one at -640
        // below it; both are skipped.
        if (y > m_frame.visibleTop || y < m_frame.visibleBottom)
            return;
        m_dc.MoveTo(0, y);
        m_dc.LineTo(W, y);
    }
    void Rules(const std::vector<int>& blue)
    {
        Pen(kRed);
        Across(-2 * L);
        if (blue.empty())
            return;
        Pen(kBlue);
        for (int y : blue)
            Across(y);
    }
    void Divider(int x, int top)
    {
        // Of a long divider only the part being drawn (a line leaves out
        // its end point, which lies outside that part anyway).
        int from = top, to = -H;
        // A divider from -160 to -2000 with a visible part from -200 to -600 is cut to -200 to
        // -600. If the visible part ends at -100, to becomes -100, which is above from, and
        // nothing is drawn.
        if (from > m_frame.visibleTop)
            from = m_frame.visibleTop;
        if (to < m_frame.visibleBottom)
            to = m_frame.visibleBottom;
        if (from <= to)
            return;
        Pen(kBlack);
        m_dc.MoveTo(x, from);
        m_dc.LineTo(x, to);
    }
    void Outline()
    {
        if (!m_frame.paper)
            return;
        Pen(kBlack);
        // The null brush keeps the rectangle hollow; a filled one would cover the card, since the
        // outline is drawn last.
        m_dc.SelectObject(CBrush::Null());
        m_dc.Rectangle(0, 0, W, -H);
    }

    void ColorFor(int line)
    {
        COLORREF c = kBlack;
        if (!m_frame.paper)
            c = line == m_frame.selectedLine ? m_frame.highlightText : m_frame.text;
        // m_textColor mirrors the context's text colour to save repeated calls, so text colour
        // must be changed through here alone. Its starting value has the top byte set, which no
        // RGB colour has, so the first call does set the colour.
        if (c != m_textColor) {
            m_dc.SetTextColor(c);
            m_textColor = c;
        }
    }
    int Top(int line) const { return LineTop(line, L) + m_t; }
    // Whether any of line k's text (one line height from its top) can lie
    // in the part being drawn.
    bool Shown(int line) const
    {
        // With L = 40 and a visible part from -200 to -400, a line with top -170 reaches down to
        // -210 and counts as shown, while one with top -150 ends at -190 and does not. The wide
        // type keeps top - L from overflowing.
        const long long top = Top(line);
        return top >= m_frame.visibleBottom && top - L <= m_frame.visibleTop;
    }

    // "Label: " in bold, the name after it; optionally a right-aligned text.
    void Header(const QString& label, const std::string& name, const QString& right = {})
    {
        ColorFor(1);
        const int y = Top(1);
        // The label must be measured while the bold font is still selected, or the name would
        // start at the wrong x. The normal font is left selected, and the text drawn after the
        // header relies on that.
        m_dc.SelectObject(m_bold);
        m_dc.TextOut(kTextMargin, y, label);
        const int labelWidth = m_dc.GetTextExtent(label).cx;
        m_dc.SelectObject(m_normal);
        m_dc.TextOut(kTextMargin + labelWidth, y, FromAnsi(name));
        if (!right.isEmpty())
            m_dc.TextOut(W - m_dc.GetTextExtent(right).cx - kTextMargin, y, right);
    }

    // One line of text from x, clipped to right and one line height down.
    void Clipped(int line, int x, int right, const QString& text) { ClippedAt(Top(line), x, right, L, text); }
    void ClippedAt(int top, int x, int right, int height, const QString& text)
    {
        // A column squeezed to nothing (a narrow window) shows nothing; a
        // reversed rectangle would put the text left of where it starts.
        if (text.isEmpty() || right <= x)
            return;
        // Because y falls downwards, the bottom is top minus the height.
        CRect rc(x, top, right, top - height);
        m_dc.DrawText(text, rc, kClippedLine);
    }
    // The lines of a front's list from firstLine on that the card shows
    // whole: each one's band lies above the bottom edge.
    CardOverflow ListFit(int firstLine, int count) const
    {
        // Whole lines are counted from the card's top, and those before firstLine are taken off.
        // With H = 600, L = 40 and firstLine 4, 15 - 4 leaves room for 11 items, so a list of 13
        // reports 11 of 13. A line height of zero would divide by zero and counts as everything
        // fitting.
        const int whole = L > 0 ? std::clamp(H / L - firstLine, 0, count) : count;
        return {CardOverflow::Items, whole, count};
    }
    // The wrapped text's lines that lie wholly inside r.
    CardOverflow WrappedFit(const CRect& r, const std::string& text) const
    {
        if (text.empty())
            return {CardOverflow::Description, 0, 0};
        // The flags are the ones Wrapped draws with, so the measured line breaks agree with the
        // drawn ones.
        const CDC::TextFit fit = m_dc.MeasureText(FromAnsi(text), r, kWrapped);
        return {CardOverflow::Description, fit.whole, fit.lines};
    }
    // Lines of height T from y down, as the back's attribute column.
    CardOverflow ColumnFit(int y, int count) const
    {
        // y is negative, so y + H is the height left below it. From y = -120 on a card of 600 with
        // T = 30, 480 / 30 gives 16 lines; a start below the bottom edge is clamped to 0.
        const int whole = T > 0 ? std::clamp((y + H) / T, 0, count) : count;
        return {CardOverflow::Attributes, whole, count};
    }

    void Wrapped(const CRect& r, const std::string& text)
    {
        if (text.empty())
            return;
        CRect rc = r;
        m_dc.DrawText(FromAnsi(text), rc, kWrapped);
    }

    CDC& m_dc;
    const CardFrame& m_frame;
    const int W, H, L;
    int T = 0;

private:
    CFont m_normal, m_bold;
    int m_t = 0;
    int m_penStyle = PS_SOLID;
    COLORREF m_textColor = 0xFFFFFFFFu;
    int m_oldBkMode;
    COLORREF m_oldBkColor, m_oldTextColor;
    unsigned m_oldAlign;
    CFont m_oldFont;
    CPen m_oldPen;
    CBrush m_oldBrush;
};

}  // namespace

namespace CardDrawing {

void SetCardMapping(CDC& dc)
{
    // The mode has to be set first, since the extents take effect only in a scalable mode.
    // kUnitsPerInch logical units then cover one logical inch of the device, and the negative
    // vertical extent makes y grow upwards.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(kUnitsPerInch, kUnitsPerInch);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), -dc.GetDeviceCaps(LOGPIXELSY));
}

CFont NormalFont(const CTavDoc& doc) { return {CardFontDesc(doc, doc.GetCardFont().weight)}; }
CFont BoldFont(const CTavDoc& doc) { return {CardFontDesc(doc, FW_BOLD)}; }

CardLines DrawClassFront(CDC& dc, const CTavDoc& doc, const CClass& cls, const CardFrame& frame)
{
    CCardPainter p(dc, doc, frame, false);
    const int L = p.L, W = p.W;
    // The bar goes down first so that the rules and text are drawn over it.
    p.HighlightBar();
    p.Rules(ClassFrontRules(L, p.H));

    p.Header(QStringLiteral("Class: "), cls.GetName(), KindText(cls));
    p.ColorFor(2);
    p.Clipped(2, kTextMargin, W, JoinedNames(cls.GetSuperclasses()));
    p.ColorFor(3);
    p.Clipped(3, kTextMargin, W, JoinedNames(cls.GetSubclasses()));

    const int D = ClassDivider(doc.GetDividerPosition(), W);
    CardLines lines;
    lines.lineCount = 3;
    lines.items = ClassFrontItems(cls);
    for (CObject* record : lines.items) {
        const int line = ++lines.lineCount;
        // A line outside the visible part is skipped only after it has been counted, which keeps
        // the later lines in place and the returned list complete.
        if (!p.Shown(line))
            continue;
        p.ColorFor(line);
        if (record->Kind() == RecordKind::Contract) {
            p.Clipped(line, kTextMargin, D, ContractText(*static_cast<CContract*>(record)));
            continue;
        }
        const auto* r = static_cast<const CResponsibility*>(record);
        // Responsibilities that belong to a contract are indented below it, while those without
        // one start at the margin like a contract.
        p.Clipped(line, r->GetContract() ? kIndent : kTextMargin, D, FromAnsi(r->GetName()));
        p.Clipped(line, D + kTextMargin, W, CollaboratorsText(*r));
    }

    p.Divider(D, -4 * L);
    p.Outline();
    return lines;
}

namespace {

// Has to count the same attributes that DrawClassBack lists, one per drawn line, for the overflow
// to be right.
int AttributeCount(const CClass& cls)
{
    int count = 0;
    for (const CResponsibility* r : cls.GetResponsibilities())
        count += int(r->GetAttributes().GetCount());
    return count;
}

}  // namespace

// Nothing is drawn here: the painter serves for its fonts and measurements. Records other than
// classes and subsystems give an empty answer.
std::vector<CardOverflow> SideOverflow(CDC& dc, const CTavDoc& doc, const CObject& record, bool back,
                                       const CardFrame& frame)
{
    std::vector<CardOverflow> parts;
    const bool isClass = record.Kind() == RecordKind::Class;
    if (!isClass && record.Kind() != RecordKind::Subsystem)
        return parts;
    // The painter selects the fonts the side is drawn with, as the drawing
    // below does: the class back measures its lines with the leading.
    CCardPainter p(dc, doc, frame, isClass && back);
    const int L = p.L, W = p.W, H = p.H;
    if (isClass) {
        const auto& cls = static_cast<const CClass&>(record);
        if (!back) {
            // The 4 is the line of the first item on a class front; a subsystem front, with the
            // header alone above its list, starts at 2.
            parts.push_back(p.ListFit(4, int(ClassFrontItems(cls).size())));
        } else if (!doc.GetPrintAttributes()) {
            parts.push_back(p.WrappedFit(CRect(kTextMargin, -3 * L, W - kTextMargin, -H), cls.GetDescription()));
        } else {
            const int half = W / 2;
            parts.push_back(p.WrappedFit(CRect(kTextMargin, -3 * L, half - kTextMargin, -H), cls.GetDescription()));
            parts.push_back(p.ColumnFit(-3 * L, AttributeCount(cls)));
        }
    } else {
        const auto& sub = static_cast<const CSubsystem&>(record);
        if (!back)
            parts.push_back(p.ListFit(2, int(OfferedContracts(sub).size())));
        else
            parts.push_back(p.WrappedFit(CRect(kTextMargin, -3 * L, W - kTextMargin, -H), sub.GetDescription()));
    }
    // Parts that fit completely are dropped, including empty ones with 0 of 0, so an empty answer
    // means that nothing is cut off.
    std::erase_if(parts, [](const CardOverflow& part) { return part.shown >= part.total; });
    return parts;
}

void DrawClassBack(CDC& dc, const CTavDoc& doc, const CClass& cls, const CardFrame& frame)
{
    CardFrame noSelection = frame;
    noSelection.selectedLine = 0;
    CCardPainter p(dc, doc, noSelection, true);
    const int L = p.L, W = p.W, H = p.H;
    p.Rules({});
    p.Header(QStringLiteral("Class: "), cls.GetName(), KindText(cls));
    if (!doc.GetPrintAttributes()) {
        p.Wrapped(CRect(kTextMargin, -3 * L, W - kTextMargin, -H), cls.GetDescription());
    } else {
        const int half = W / 2;
        p.Wrapped(CRect(kTextMargin, -3 * L, half - kTextMargin, -H), cls.GetDescription());
        // The attributes share one running y across all responsibilities, stepping by T and not by
        // the ruled line height L, which is why SideOverflow measures them with ColumnFit.
        int y = -3 * L;
        for (const CResponsibility* r : cls.GetResponsibilities())
            for (const CAttribute* a : r->GetAttributes()) {
                p.ClippedAt(y, half + kTextMargin, W, p.T, FromAnsi(a->DisplayText()));
                y -= p.T;
            }
        p.Divider(half, -2 * L);
    }
    p.Outline();
}

std::vector<CObject*> ClassFrontItems(const CClass& cls)
{
    std::vector<CObject*> items;
    for (CContract* k : cls.GetContracts()) {
        items.push_back(k);
        for (CResponsibility* r : k->GetResponsibilities())
            items.push_back(r);
    }
    for (CResponsibility* r : cls.GetResponsibilities())
        if (!r->GetContract())
            items.push_back(r);
    return items;
}

std::vector<CObject*> SubsystemFrontItems(const CSubsystem& sub)
{
    std::vector<CObject*> items;
    for (const OfferedContract& o : OfferedContracts(sub))
        items.push_back(o.contract);
    return items;
}

// A contract is offered when it has clients and at least one of them lies outside the subsystem.
// One used by a class inside and a class outside is listed; one without clients, or used only
// inside, is not. The class is kept with it as the server shown in the right column.
std::vector<OfferedContract> OfferedContracts(const CSubsystem& sub)
{
    std::vector<OfferedContract> offered;
    CRecordList<CClass> classes;
    sub.CollectClasses(classes);
    for (CClass* c : classes)
        for (CContract* k : c->GetContracts())
            if (!k->GetClients().IsEmpty() && !k->AllClientsInside(&sub))
                offered.push_back({k, c});
    return offered;
}

CardLines DrawSubsystemFront(CDC& dc, const CTavDoc& doc, const CSubsystem& sub, const CardFrame& frame)
{
    CCardPainter p(dc, doc, frame, false);
    const int L = p.L, W = p.W;
    p.HighlightBar();
    p.Rules(SubsystemFrontRules(L, p.H));
    p.Header(QStringLiteral("Subsystem: "), sub.GetName());

    const int D = SubsystemDivider(W);
    CardLines lines;
    lines.lineCount = 1;
    for (const OfferedContract& o : OfferedContracts(sub)) {
        const int line = ++lines.lineCount;
        lines.items.push_back(o.contract);
        if (!p.Shown(line))
            continue;
        p.ColorFor(line);
        p.Clipped(line, kTextMargin, D, ContractText(*o.contract));
        p.Clipped(line, D + kTextMargin, W, FromAnsi(o.server->GetName()));
    }
    p.Divider(D, -2 * L);
    p.Outline();
    return lines;
}

void DrawSubsystemBack(CDC& dc, const CTavDoc& doc, const CSubsystem& sub, const CardFrame& frame)
{
    // As on the class back, the front's selection must not colour the header. The description
    // rectangle is the one SideOverflow measures.
    CardFrame noSelection = frame;
    noSelection.selectedLine = 0;
    CCardPainter p(dc, doc, noSelection, false);
    p.Rules({});
    p.Header(QStringLiteral("Subsystem: "), sub.GetName());
    p.Wrapped(CRect(kTextMargin, -3 * p.L, p.W - kTextMargin, -p.H), sub.GetDescription());
    p.Outline();
}

}  // namespace CardDrawing
