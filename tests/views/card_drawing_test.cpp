// The four card sides drawn on the recording backend, checked at exact
// logical coordinates: rules, dividers, header texts, clipping rectangles
// of the columns, the highlight bar, the cut outline and the backs.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/dc.h"
#include "views/cards/card_drawing.h"
#include "views/cards/card_geometry.h"
#include "views_fixture.h"

using namespace CardGeometry;

// Failures show the calls as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One stroke as the recording device logged it. Segments() rebuilds these from the SelectPen,
// MoveTo and LineTo calls, and the tests then search them with std::find or filter them with
// Rules(). Equality covers the pen text and both ends in drawing order, so the same line drawn
// from the other end does not match.
struct Segment {
    QString pen;  // "solid,0,0x0000FF"
    int x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

// Lets gtest print a segment in a failure message; it sits in the namespace of Segment so that
// lookup by argument type finds it.
std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << s.pen.toStdString() << " (" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

std::vector<int> Numbers(const QString& call)
{
    std::vector<int> out;
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    const QString args = call.section(QLatin1Char('('), 1).section(QLatin1Char('"'), 0, 0);
    for (auto it = number.globalMatch(args); it.hasNext();)
        out.push_back(it.next().captured().toInt());
    return out;
}

// The lines of a log with the pen each was drawn with.
std::vector<Segment> Segments(const QStringList& log)
{
    std::vector<Segment> out;
    // Pen and position carry over from call to call, as in a device context. A line logged before
    // any SelectPen is reported with this solid black pen and starts from 0,0.
    QString pen = QStringLiteral("solid,0,0x000000");
    int x = 0, y = 0;
    for (const QString& call : log) {
        // "SelectPen(" is 10 characters long and the closing parenthesis is one more, hence the 11
        // taken off: SelectPen(dot,0,0x000000) leaves dot,0,0x000000.
        if (call.startsWith(QLatin1String("SelectPen(")))
            pen = call.mid(10, call.size() - 11);
        else if (call.startsWith(QLatin1String("MoveTo("))) {
            const auto n = Numbers(call);
            x = n[0], y = n[1];
        } else if (call.startsWith(QLatin1String("LineTo("))) {
            const auto n = Numbers(call);
            out.push_back({pen, x, y, n[0], n[1]});
            // LineTo moves the current position to its end, so a second LineTo without a MoveTo
            // goes on from there.
            x = n[0], y = n[1];
        }
    }
    return out;
}

// The y of the horizontal lines of one colour, in order.
std::vector<int> Rules(const std::vector<Segment>& segments, const QString& color, int width)
{
    // Only lines that run from 0 to the full width count, which leaves out the vertical dividers.
    // Matching the end of the pen text compares the colour alone and accepts solid and dotted pens
    // alike.
    std::vector<int> ys;
    for (const Segment& s : segments)
        if (s.pen.endsWith(color) && s.y1 == s.y2 && s.x1 == 0 && s.x2 == width)
            ys.push_back(s.y1);
    return ys;
}

// A COLORREF keeps red in its lowest byte and blue in its third, so red reads 0x0000FF and blue
// 0xFF0000, the reverse of the HTML order.
const QString kRed = QStringLiteral("0x0000FF");
const QString kBlue = QStringLiteral("0xFF0000");
const QString kBlack = QStringLiteral("0x000000");

// Takes what lies between the first and the last quote of a call, so quotes within the drawn text
// are kept.
QString Text(const QString& call) { return call.section(QLatin1Char('"'), 1, -2); }

class CardDrawingTest : public DesignFixture {
protected:
    // gtest builds a new fixture for each test, so no log or selected object carries over from one
    // test to the next. Within a test the log grows until ClearLog().
    CRecordingDC dc{96, 96};

    void SetUp() override
    {
        DesignFixture::SetUp();
        // The tests call the drawing functions directly, so the mapping has to be in place first.
        // The expected coordinates are logical units, 1440 to the inch, with y running negative
        // down the card.
        CardDrawing::SetCardMapping(dc);
    }

    // Changes four print options and leaves the others as the document has them. Leaving out
    // lineHeight does not keep the current height: it sets 16 points, which is 320 units.
    void SetOptions(int dotted, int divider, int attributes, int lineHeight = 16)
    {
        CTavDoc::PrintOptions o = doc.GetPrintOptions();
        o.dottedLines = dotted;
        o.dividerPosition = divider;
        o.printAttributes = attributes;
        o.lineHeight = lineHeight;
        doc.SetPrintOptions(o);
    }

    // T of the normal card font as the device reports it, and the bold
    // width of a label.
    int CellHeight(bool withLeading = false)
    {
        // SelectObject returns the font it replaces; selecting that again leaves the device as it
        // was before the measurement.
        CFont old = dc.SelectObject(CardDrawing::NormalFont(doc));
        TEXTMETRIC tm = dc.GetTextMetrics();
        dc.SelectObject(old);
        // The front centres its text with the bare cell height, the back with the external leading
        // added, so the tests of the two sides ask for different values.
        return tm.tmHeight + (withLeading ? tm.tmExternalLeading : 0);
    }
    int Width(const QString& text, bool bold)
    {
        // The header label is bold and the text beside it is not, so a position computed with the
        // wrong font would be off by the difference in width.
        CFont old = dc.SelectObject(bold ? CardDrawing::BoldFont(doc) : CardDrawing::NormalFont(doc));
        const int w = dc.GetTextExtent(text).cx;
        dc.SelectObject(old);
        return w;
    }

    QStringList DrawTexts()
    {
        // Collects both kinds of text call in drawing order: TextOut places the header texts,
        // DrawText the ones confined to a rectangle.
        QStringList out;
        for (const QString& c : dc.Log())
            if (c.startsWith(QLatin1String("DrawText(")) || c.startsWith(QLatin1String("TextOut(")))
                out << c;
        return out;
    }
    // The call that draws exactly this text.
    QString CallFor(const QString& text)
    {
        // The whole text must match, so "Savings" finds the subclass line and not "Bank(1),
        // Savings". With several matches the first wins, which is why a test that draws twice
        // clears the log in between.
        for (const QString& c : DrawTexts())
            if (Text(c) == text)
                return c;
        // An empty string means the text was not drawn; the tests for left-out texts rely on that.
        return {};
    }
};

// A class with two contracts of two responsibilities each, one
// responsibility of no contract, two superclasses and a subclass.
struct AccountCard {
    CClass* account;
    // open and report belong to Account, while clear is Bank's contract and appears on the card
    // only as the server of deposit.
    CContract *open, *report, *clear;
    CResponsibility *deposit, *withdraw, *statement, *audit, *lock;
};

// Creation order decides the card's lines: 1 header, 2 superclasses, 3 subclasses, 4 Transactions,
// 5 deposit, 6 withdraw, 7 Reports, 8 statement, 9 audit, 10 lock. The tests below use these
// numbers, so a record added here shifts their expectations.
AccountCard MakeAccount(CModelBuilder& make)
{
    AccountCard a{};
    CClass* asset = make.Class("Asset");
    CClass* ledgerItem = make.Class("LedgerItem");
    // The final true is what puts "(Abstract)" in the header.
    a.account = make.Class("Account", nullptr, "Keeps the money.", true);
    a.account->AddSuperclass(asset);
    a.account->AddSuperclass(ledgerItem);
    CClass* savings = make.Class("Savings");
    savings->AddSuperclass(a.account);
    CClass* bank = make.Class("Bank");
    a.clear = make.Contract(bank, "Clear");
    a.open = make.Contract(a.account, "Transactions");
    a.report = make.Contract(a.account, "Reports");
    a.deposit = make.Responsibility(a.account, "deposit", a.open);
    a.withdraw = make.Responsibility(a.account, "withdraw", a.open);
    a.statement = make.Responsibility(a.account, "statement", a.report);
    a.audit = make.Responsibility(a.account, "audit", a.report);
    a.lock = make.Responsibility(a.account, "lock");
    // The first collaboration names a contract and is shown with its number, the second names only
    // a class, giving "Bank(n), Savings".
    make.Collaboration(a.deposit, bank, a.clear);
    make.Collaboration(a.deposit, savings);
    return a;
}

TEST_F(CardDrawingTest, ClassFrontGeometryOverLineHeightsAndFonts)
{
    const AccountCard a = MakeAccount(m_make);
    // A card of 6 by 4 inches at 1440 units to the inch.
    const int W = 8640, H = 5760;
    for (int points : {12, 14, 16, 18})
        for (int sizeTenths : {100, 240}) {
            SCOPED_TRACE(testing::Message() << points << " pt lines, font " << sizeTenths);
            SetOptions(0, 55, 0, points);
            doc.SetCardFont(doc.GetCardFont(), sizeTenths);
            // CallFor returns the first match, so calls left from the previous round would be
            // compared with this round's numbers.
            dc.ClearLog();
            const CardLines lines = CardDrawing::DrawClassFront(dc, doc, *a.account, CardFrame::Paper(W, H));
            // A point is 1440 / 72 = 20 units, so 16 pt gives a band of 320.
            const int L = points * 20;
            // Integer division cuts toward zero, as TextOffset does: a cell of 227 in a band of
            // 360 gives -133 / 2 = -66.
            const int t = (CellHeight() - L) / 2;
            auto top = [&](int line) { return -line * L + t; };

            // Rules: red under the header, blue from -3L while above -H.
            const auto segments = Segments(dc.Log());
            EXPECT_EQ(Rules(segments, kRed, W), std::vector<int>{-2 * L});
            std::vector<int> blue;
            // The bottom edge itself gets no rule. With L = 320 the rules run from -960 to -5440,
            // and -5760 is left out.
            for (int y = -3 * L; y > -H; y -= L)
                blue.push_back(y);
            EXPECT_EQ(Rules(segments, kBlue, W), blue);
            // 55 percent of 8640.
            const int D = 4752;
            EXPECT_NE(std::find(segments.begin(), segments.end(), Segment{QStringLiteral("solid,0,") + kBlack, D, -4 * L, D, -H}),
                      segments.end());

            // Header: bold label, the name after its bold width, the kind
            // right-aligned.
            EXPECT_EQ(CallFor(QStringLiteral("Class: ")), QStringLiteral("TextOut(120,%1,\"Class: \")").arg(top(1)));
            EXPECT_EQ(CallFor(QStringLiteral("Account")),
                      QStringLiteral("TextOut(%1,%2,\"Account\")").arg(120 + Width(QStringLiteral("Class: "), true)).arg(top(1)));
            EXPECT_EQ(CallFor(QStringLiteral("(Abstract)")),
                      QStringLiteral("TextOut(%1,%2,\"(Abstract)\")")
                          .arg(W - Width(QStringLiteral("(Abstract)"), false) - 120)
                          .arg(top(1)));

            // Lines 2 and 3, then the items clipped to their columns.
            auto clipped = [&](int line, int x, int right, const QString& text) {
                // The rectangle is one band high whatever the font, starting at the centred top of
                // the text. Its right edge is the column's end, which keeps long items out of the
                // next column.
                return QStringLiteral("DrawText(%1,%2,%3,%4,0x820,\"%5\")")
                    .arg(x).arg(top(line)).arg(right).arg(top(line) - L).arg(text);
            };
            EXPECT_EQ(CallFor(QStringLiteral("Asset, LedgerItem")), clipped(2, 120, W, QStringLiteral("Asset, LedgerItem")));
            EXPECT_EQ(CallFor(QStringLiteral("Savings")), clipped(3, 120, W, QStringLiteral("Savings")));
            EXPECT_EQ(CallFor(QStringLiteral("1. Transactions")), clipped(4, 120, D, QStringLiteral("1. Transactions")));
            EXPECT_EQ(CallFor(QStringLiteral("deposit")), clipped(5, 360, D, QStringLiteral("deposit")));
            const QString servers = QStringLiteral("Bank(%1), Savings").arg(a.clear->Number());
            EXPECT_EQ(CallFor(servers), clipped(5, D + 120, W, servers));
            EXPECT_EQ(CallFor(QStringLiteral("2. Reports")), clipped(7, 120, D, QStringLiteral("2. Reports")));
            EXPECT_EQ(CallFor(QStringLiteral("lock")), clipped(10, 120, D, QStringLiteral("lock")));

            EXPECT_EQ(lines.lineCount, 10);
            EXPECT_EQ(lines.items, (std::vector<CObject*>{a.open, a.deposit, a.withdraw, a.report, a.statement,
                                                           a.audit, a.lock}));
        }
}

TEST_F(CardDrawingTest, DividerFollowsTheSettingAndLinesBecomeDottedOnlyOnPaper)
{
    const AccountCard a = MakeAccount(m_make);
    SetOptions(1, 25, 0);
    // The odd width makes rounding visible: 25 percent of 8641 is 2160.25 and the divider stands
    // at 2160.
    const int W = 8641, H = 5760, L = 320;
    CardDrawing::DrawClassFront(dc, doc, *a.account, CardFrame::Paper(W, H));
    const auto paper = Segments(dc.Log());
    EXPECT_NE(std::find(paper.begin(), paper.end(), Segment{QStringLiteral("dot,0,") + kBlack, 2160, -4 * L, 2160, -H}),
              paper.end());
    for (const Segment& s : paper)
        EXPECT_TRUE(s.pen.startsWith(QLatin1String("dot"))) << s;
    // The cut outline, black and dotted, with no fill.
    const int outline = dc.Log().indexOf(QStringLiteral("Rectangle(0,0,8641,-5760)"));
    // Asserted, because the position is used below to cut the log just before the outline.
    ASSERT_GE(outline, 0);
    EXPECT_TRUE(dc.Log().mid(0, outline).contains(QStringLiteral("SelectBrush(null)")));

    dc.ClearLog();
    // The dotted option is still on here, so solid pens show that the screen ignores it.
    CardDrawing::DrawClassFront(dc, doc, *a.account, CardFrame::Screen(W, kScreenCardHeight, 0));
    for (const Segment& s : Segments(dc.Log()))
        EXPECT_TRUE(s.pen.startsWith(QLatin1String("solid"))) << s;
    EXPECT_TRUE(dc.Calls(QStringLiteral("Rectangle(")).isEmpty());
}

TEST_F(CardDrawingTest, ScreenHighlightsTheSelectedBandFirstPaperNever)
{
    const AccountCard a = MakeAccount(m_make);
    CardFrame screen = CardFrame::Screen(9000, kScreenCardHeight, 5);
    // The colours have unequal bytes, so a swapped channel would show: RGB(1, 2, 3) is logged as
    // 0x030201 and RGB(255, 255, 254) as 0xFEFFFF.
    screen.text = RGB(1, 2, 3);
    screen.highlight = RGB(0, 0, 128);
    screen.highlightText = RGB(255, 255, 254);
    CardDrawing::DrawClassFront(dc, doc, *a.account, screen);
    const QStringList log = dc.Log();
    const int bar = log.indexOf(QStringLiteral("FillRect(0,-1600,9000,-1920,solid,0x800000)"));
    ASSERT_GE(bar, 0);
    // The bar is opaque, so lines or text drawn before it would be covered. If nothing at all were
    // drawn the index would be -1 and the check would fail.
    EXPECT_LT(bar, log.indexOf(QRegularExpression(QStringLiteral("^(LineTo|TextOut|DrawText)\\(.*"))));
    // Line 5's texts in the highlight text colour, the next line back in the text colour.
    const int deposit = log.indexOf(CallFor(QStringLiteral("deposit")));
    const int withdraw = log.indexOf(CallFor(QStringLiteral("withdraw")));
    // The last SetTextColor before a text is the colour it is drawn in.
    EXPECT_EQ(log.mid(0, deposit).filter(QStringLiteral("SetTextColor")).last(), QStringLiteral("SetTextColor(0xFEFFFF)"));
    EXPECT_EQ(log.mid(0, withdraw).filter(QStringLiteral("SetTextColor")).last(), QStringLiteral("SetTextColor(0x030201)"));

    dc.ClearLog();
    CardFrame paper = CardFrame::Paper(8640, 5760);
    // Paper has no selection of its own; setting one by hand shows that the drawing ignores it
    // there.
    paper.selectedLine = 5;
    CardDrawing::DrawClassFront(dc, doc, *a.account, paper);
    EXPECT_TRUE(dc.Calls(QStringLiteral("FillRect(")).isEmpty());
    for (const QString& c : dc.Calls(QStringLiteral("SetTextColor(")))
        EXPECT_EQ(c, QStringLiteral("SetTextColor(0x000000)"));
}

TEST_F(CardDrawingTest, DrawingPutsTheDeviceContextBack)
{
    const AccountCard a = MakeAccount(m_make);
    // None of these is a value the card drawing would choose itself, so a state put back to
    // defaults instead of to the caller's values is noticed.
    dc.SetTextColor(RGB(9, 9, 9));
    dc.SetBkColor(RGB(7, 7, 7));
    dc.SetBkMode(OPAQUE);
    dc.SelectObject(CPen{PS_DASH, 0, RGB(1, 1, 1)});
    dc.SelectObject(CBrush{BS_SOLID, RGB(2, 2, 2), 0});
    const CFont font = dc.GetCurrentFont();
    CardDrawing::DrawClassFront(dc, doc, *a.account, CardFrame::Paper(8640, 5760));
    CardDrawing::DrawClassBack(dc, doc, *a.account, CardFrame::Paper(8640, 5760));
    EXPECT_EQ(dc.GetTextColor(), RGB(9, 9, 9));
    EXPECT_EQ(dc.GetBkColor(), RGB(7, 7, 7));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetCurrentPen(), (CPen{PS_DASH, 0, RGB(1, 1, 1)}));
    EXPECT_EQ(dc.GetCurrentBrush(), (CBrush{BS_SOLID, RGB(2, 2, 2), 0}));
    EXPECT_EQ(dc.GetCurrentFont(), font);
    // Text is drawn with a transparent background.
    EXPECT_TRUE(dc.Log().contains(QStringLiteral("SetBkMode(transparent)")));
}

TEST_F(CardDrawingTest, ClassBackWithAndWithoutAttributes)
{
    const AccountCard a = MakeAccount(m_make);
    // The constructor attaches the attribute to its responsibility, from which GetAttributes()
    // returns it below.
    new CAttribute(a.deposit, true, nullptr, 2, 1, "count", "");
    new CAttribute(a.lock, true, nullptr, 1, 0, "locked", "");
    const int W = 8641, H = 5760, L = 320;

    SetOptions(0, 55, 0);
    CardDrawing::DrawClassBack(dc, doc, *a.account, CardFrame::Paper(W, H));
    // On the back T includes the external leading. It sets both the centring of the header and the
    // step from one attribute to the next.
    const int T = CellHeight(true);
    const int t = (T - L) / 2;
    auto segments = Segments(dc.Log());
    EXPECT_EQ(Rules(segments, kRed, W), std::vector<int>{-2 * L});
    EXPECT_TRUE(Rules(segments, kBlue, W).empty());
    EXPECT_EQ(segments.size(), 1u);  // no divider
    EXPECT_EQ(CallFor(QStringLiteral("Class: ")), QStringLiteral("TextOut(120,%1,\"Class: \")").arg(-L + t));
    // The header is the front's, kind and all, placed with the back's T.
    EXPECT_EQ(CallFor(QStringLiteral("(Abstract)")), QStringLiteral("TextOut(%1,%2,\"(Abstract)\")")
                                                         .arg(W - Width(QStringLiteral("(Abstract)"), false) - 120)
                                                         .arg(-L + t));
    // The description starts at -3L = -960 and keeps 120 units free on both sides, so its right
    // edge is 8641 - 120 = 8521.
    EXPECT_EQ(CallFor(QStringLiteral("Keeps the money.")),
              QStringLiteral("DrawText(120,-960,8521,-5760,0x810,\"Keeps the money.\")"));
    EXPECT_TRUE(dc.Log().contains(QStringLiteral("Rectangle(0,0,8641,-5760)")));

    dc.ClearLog();
    SetOptions(0, 55, 1);
    CardDrawing::DrawClassBack(dc, doc, *a.account, CardFrame::Paper(W, H));
    // With attributes shown the description gets the left half only: 8641 / 2 is cut to 4320, less
    // the margin of 120. The class front's divider would round 50 percent up to 4321.
    EXPECT_EQ(CallFor(QStringLiteral("Keeps the money.")),
              QStringLiteral("DrawText(120,-960,4200,-5760,0x810,\"Keeps the money.\")"));
    // One attribute a text height below the other, in the right half.
    const QString first = QString::fromStdString(a.deposit->GetAttributes().GetHead()->DisplayText());
    const QString second = QString::fromStdString(a.lock->GetAttributes().GetHead()->DisplayText());
    EXPECT_EQ(CallFor(first), QStringLiteral("DrawText(4440,-960,8641,%1,0x820,\"%2\")").arg(-960 - T).arg(first));
    EXPECT_EQ(CallFor(second),
              QStringLiteral("DrawText(4440,%1,8641,%2,0x820,\"%3\")").arg(-960 - T).arg(-960 - 2 * T).arg(second));
    segments = Segments(dc.Log());
    EXPECT_NE(std::find(segments.begin(), segments.end(), Segment{QStringLiteral("solid,0,") + kBlack, 4320, -2 * L, 4320, -H}),
              segments.end());
}

TEST_F(CardDrawingTest, SubsystemFrontListsOfferedContractsAtThreeFifths)
{
    CSubsystem* outer = m_make.Subsystem("Banking");
    CSubsystem* inner = m_make.Subsystem("Ledger", outer);
    CClass* teller = m_make.Class("Teller", outer);
    CClass* book = m_make.Class("Book", inner);
    CClass* customer = m_make.Class("Customer");
    CContract* post = m_make.Contract(book, "Post");         // used from outside: offered
    CContract* count = m_make.Contract(book, "Count");       // used only inside: not offered
    m_make.Contract(teller, "Idle");                         // no clients: not offered
    CContract* serve = m_make.Contract(teller, "Serve");     // used from outside: offered
    // Whether a contract is offered depends on where its client lives. Customer is in no
    // subsystem, so Post and Serve are used from outside Banking; Teller is inside it, so Count is
    // not.
    m_make.Collaboration(m_make.Responsibility(customer, "pay"), book, post);
    m_make.Collaboration(m_make.Responsibility(teller, "tally"), book, count);
    m_make.Collaboration(m_make.Responsibility(customer, "ask"), teller, serve);
    SetOptions(0, 25, 0);  // the class card's divider does not move this one

    const int W = 8641, H = 5760, L = 320;
    const CardLines lines = CardDrawing::DrawSubsystemFront(dc, doc, *outer, CardFrame::Paper(W, H));
    const int t = (CellHeight() - L) / 2;
    // Three fifths of 8641 is 5184.6, rounded to 5185.
    const int D = 5185;
    // The subsystem's own classes first, then those of its children.
    EXPECT_EQ(lines.items, (std::vector<CObject*>{serve, post}));
    EXPECT_EQ(lines.lineCount, 3);
    EXPECT_EQ(CallFor(QStringLiteral("Subsystem: ")), QStringLiteral("TextOut(120,%1,\"Subsystem: \")").arg(-L + t));
    EXPECT_EQ(CallFor(QStringLiteral("Banking")), QStringLiteral("TextOut(%1,%2,\"Banking\")")
                                                      .arg(120 + Width(QStringLiteral("Subsystem: "), true))
                                                      .arg(-L + t));
    const QString serveText = QStringLiteral("%1. Serve").arg(serve->Number());
    EXPECT_EQ(CallFor(serveText),
              QStringLiteral("DrawText(120,%1,%2,%3,0x820,\"%4\")").arg(-2 * L + t).arg(D).arg(-3 * L + t).arg(serveText));
    EXPECT_EQ(CallFor(QStringLiteral("Book")),
              QStringLiteral("DrawText(%1,%2,%3,%4,0x820,\"Book\")").arg(D + 120).arg(-3 * L + t).arg(W).arg(-4 * L + t));
    const auto segments = Segments(dc.Log());
    EXPECT_NE(std::find(segments.begin(), segments.end(), Segment{QStringLiteral("solid,0,") + kBlack, D, -2 * L, D, -H}),
              segments.end());

    // The inner subsystem offers Post too, since Customer lies outside it;
    // Count is used by Teller, outside Ledger, so there it is offered.
    EXPECT_EQ(CardDrawing::SubsystemFrontItems(*inner), (std::vector<CObject*>{post, count}));
}

TEST_F(CardDrawingTest, APartialRepaintLeavesOutOnlyWhatLiesOutsideIt)
{
    const AccountCard a = MakeAccount(m_make);
    const int L = 320;
    CardFrame frame = CardFrame::Screen(8640, kScreenCardHeight, 0);
    frame.visibleTop = -5 * L - 100;      // inside line 5, below line 4's text
    frame.visibleBottom = -6 * L - 100;   // inside line 6
    const CardLines lines = CardDrawing::DrawClassFront(dc, doc, *a.account, frame);
    // Count and items still describe the whole card, whatever part is repainted, so they can serve
    // for the selection.
    EXPECT_EQ(lines.lineCount, 10);
    EXPECT_EQ(lines.items.size(), 7u);
    EXPECT_FALSE(CallFor(QStringLiteral("deposit")).isEmpty());
    EXPECT_FALSE(CallFor(QStringLiteral("withdraw")).isEmpty());
    EXPECT_TRUE(CallFor(QStringLiteral("1. Transactions")).isEmpty());
    EXPECT_TRUE(CallFor(QStringLiteral("2. Reports")).isEmpty());
    const auto segments = Segments(dc.Log());
    // Of the blue rules only the one at -1920 falls in the strip, and the divider is cut to the
    // strip's two ends.
    EXPECT_EQ(Rules(segments, kBlue, 8640), std::vector<int>{-6 * L});
    EXPECT_NE(std::find(segments.begin(), segments.end(),
                        Segment{QStringLiteral("solid,0,") + kBlack, 4752, frame.visibleTop, 4752, frame.visibleBottom}),
              segments.end());
}

TEST_F(CardDrawingTest, AColumnSqueezedToNothingShowsNoText)
{
    const AccountCard a = MakeAccount(m_make);
    struct Case {
        int divider, width;
        bool indented, servers;  // whether "deposit" and its servers are drawn
    } cases[] = {{25, 1000, false, true},   // D = 250 lies left of the indent at 360
                 {75, 400, false, false}};  // D + 120 = 420 lies right of W as well
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SetOptions(0, c.divider, 0);
        dc.ClearLog();
        CardDrawing::DrawClassFront(dc, doc, *a.account, CardFrame::Screen(c.width, kScreenCardHeight, 0));
        EXPECT_EQ(!CallFor(QStringLiteral("deposit")).isEmpty(), c.indented);
        EXPECT_EQ(!CallFor(QStringLiteral("Bank(%1), Savings").arg(a.clear->Number())).isEmpty(), c.servers);
        // Starting at 120, lock still has room left of the divider in both cases.
        EXPECT_FALSE(CallFor(QStringLiteral("lock")).isEmpty());
    }
}

TEST_F(CardDrawingTest, SubsystemCardThreeLinesTallHasNoBlueRule)
{
    CSubsystem* s = m_make.Subsystem("Tiny");
    // 12 pt gives bands of 240, so the card of 720 units is exactly three lines tall.
    SetOptions(0, 55, 0, 12);
    CardDrawing::DrawSubsystemFront(dc, doc, *s, CardFrame::Paper(7200, 720));
    EXPECT_TRUE(Rules(Segments(dc.Log()), kBlue, 7200).empty());
    dc.ClearLog();
    CClass* c = m_make.Class("Tiny");
    CardDrawing::DrawClassFront(dc, doc, *c, CardFrame::Paper(7200, 720));
    // The class front still draws its rules at -3L and -4L, the second one below the card's edge;
    // the subsystem front, with its first rule at -3L on the edge, draws none.
    EXPECT_EQ(Rules(Segments(dc.Log()), kBlue, 7200), (std::vector<int>{-720, -960}));
}

TEST_F(CardDrawingTest, SubsystemBackShowsTheDescriptionAcross)
{
    CSubsystem* s = m_make.Subsystem("Banking", nullptr, "Money in and out.");
    CardDrawing::DrawSubsystemBack(dc, doc, *s, CardFrame::Paper(8640, 5760));
    // The same layout as the class back without attributes: 120 units free on each side of 8640.
    EXPECT_EQ(CallFor(QStringLiteral("Money in and out.")),
              QStringLiteral("DrawText(120,-960,8520,-5760,0x810,\"Money in and out.\")"));
    const auto segments = Segments(dc.Log());
    EXPECT_EQ(segments.size(), 1u);
    EXPECT_EQ(Rules(segments, kRed, 8640), std::vector<int>{-640});
    EXPECT_TRUE(dc.Log().contains(QStringLiteral("Rectangle(0,0,8640,-5760)")));
}

}  // namespace
