/*
 * Each test builds a small design with the fixture's makers, then checks the picture of who
 * collaborates with whom. The earlier tests take the direct path: build the graph, turn it into a
 * layout request, lay that out, hand the result to a picture and read its boxes, lines and frames
 * or the calls it records when drawn. The later ones open a pane and drive its view, whose layout
 * must be waited for before the picture is read. Logical coordinates have y growing upwards, so a
 * rectangle's top is its larger y. The stored depth outlives a pane, so tests that change it
 * remove the key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "model/classes.h"
#include "model/responsibilities.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/profile.h"
#include "platform/system_info.h"
#include "views/collab/collaboration_export.h"
#include "views/collab/collaboration_picture.h"
#include "views/collab/collaboration_view.h"
#include "views_fixture.h"

namespace {

class CollaborationViewTest : public DesignFixture {
protected:
    void Uses(CClass* client, CClass* server, CContract* k = nullptr)
    {
        // The client gets a responsibility named after the server, and the collaboration hangs on
        // that. With k left null the collaboration names no contract, which the picture shows as a
        // plain arrow.
        m_make.Collaboration(Responsibility("uses " + server->GetName(), client), server, k);
    }

    // The picture drawn whole on the recording backend.
    QStringList Drawn(const CCollaborationPicture& picture)
    {
        CRecordingDC dc;
        const CSize e = picture.Extent();
        // Extent gives positive sizes, but y grows upwards, so the picture's foot lies at minus
        // cy.
        picture.Draw(dc, doc, CRect(0, 0, e.cx, -e.cy));
        return dc.Log();
    }

    static int Count(const QStringList& log, const QString& prefix)
    {
        // Each startsWith result is a bool and adds 0 or 1.
        int n = 0;
        for (const QString& line : log)
            n += line.startsWith(prefix);
        return n;
    }
    // The quotation marks are part of what is searched for, so only a whole drawn string matches:
    // looking for 1 does not find "12", and looking for Index does not find "TitleIndex".
    static bool HasText(const QStringList& log, const QString& text)
    {
        for (const QString& line : log)
            if ((line.startsWith(QStringLiteral("DrawText(")) || line.startsWith(QStringLiteral("TextOut("))) &&
                line.contains(QLatin1Char('"') + text + QLatin1Char('"')))
                return true;
        return false;
    }

    // Runs the layout in the calling thread, so the picture is complete on return and needs no
    // waiting. The picture is given the graph and the input as well as the result, and all three
    // must come from the same request.
    CCollaborationPicture Lay(const CCollaborationGraph& g, layered::Direction d = layered::Direction::down)
    {
        const CCollaborationLayoutInput input = CCollaborationPicture::MakeRequest(g, doc, d);
        const layered::Result result = layered::LayOut(input.request);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a picture.
        EXPECT_TRUE(result.ok) << result.error;
        CCollaborationPicture picture;
        picture.SetLayout(g, input, result);
        return picture;
    }
};

}  // namespace

TEST_F(CollaborationViewTest, BoxesMarksAndArrowsForSmallDesigns)
{
    // A chain with contracts, a cycle back, a loop and a plain arrow.
    CClass *a = Class("Teller"), *b = Class("Account"), *c = Class("Ledger");
    CContract* k = m_make.Contract(b, "Keep balance");
    CContract* l = m_make.Contract(c, "Record");
    Uses(a, b, k);
    Uses(a, b, k);  // same contract: still one arrow
    Uses(b, c, l);
    Uses(c, a);     // back to the start, no contract
    Uses(c, c, l);  // itself
    for (auto d : {layered::Direction::down, layered::Direction::right}) {
        const CCollaborationPicture picture = Lay(BuildCollaborationGraph(*a, kAllDepths), d);
        ASSERT_EQ(picture.Boxes().size(), 3u);
        // Five calls to Uses leave four lines: a to b (twice, merged), b to c, c to a, and c to
        // itself.
        EXPECT_EQ(picture.Lines().size(), 4u);
        size_t plain = 0;
        for (const auto& line : picture.Lines())
            plain += line.plain;
        // Only the arrow from c back to a has no contract.
        EXPECT_EQ(plain, 1u);
        const QStringList log = Drawn(picture);
        for (const char* name : {"Teller", "Account", "Ledger"})
            EXPECT_TRUE(HasText(log, QString::fromLatin1(name))) << name;
        // A numbered mark per named contract, drawn as text on its box.
        EXPECT_TRUE(HasText(log, QString::number(k->Number())));
        EXPECT_TRUE(HasText(log, QString::number(l->Number())));
        EXPECT_GE(Count(log, QStringLiteral("Rectangle(")), 3);
        EXPECT_GE(Count(log, QStringLiteral("Polyline(")), 4);
        // The arrow through a contract ends on that contract's mark.
        const auto& account = picture.Boxes()[size_t(BuildCollaborationGraph(*a, kAllDepths).IndexOf(b))];
        // Both uses of Account go through the same contract, so its box has a single mark. The box
        // is looked up by an index from a newly built graph, which relies on the same design
        // giving the same order of boxes each time.
        ASSERT_EQ(account.markCentres.size(), 1u);
        bool reachesMark = false;
        for (const auto& line : picture.Lines())
            if (!line.plain && line.number == k->Number()) {
                const CPoint tip = line.points.back();
                // The tip may be up to 400 logical units off the mark's centre on each axis, so it
                // need not end exactly in the middle.
                reachesMark = std::abs(tip.x - account.markCentres[0].x) < 400 &&
                              std::abs(tip.y - account.markCentres[0].y) < 400;
            }
        EXPECT_TRUE(reachesMark);
        // And its last stretch comes at the mark across the box's edge, so
        // the head points into the box (down: from above; right: from the left).
        for (const auto& line : picture.Lines()) {
            // Plain arrows do not end at a mark, and a direction can only be read from at least
            // two points.
            if (line.plain || line.points.size() < 2)
                continue;
            // The last two points give the direction of the arrow's head. With y upwards, a
            // stretch coming from above has the larger y before the tip; one from the left has the
            // smaller x.
            const CPoint tip = line.points.back(), before = line.points[line.points.size() - 2];
            if (d == layered::Direction::down)
                EXPECT_TRUE(before.x == tip.x && before.y > tip.y) << line.number;
            else
                EXPECT_TRUE(before.y == tip.y && before.x < tip.x) << line.number;
        }
    }
}

TEST_F(CollaborationViewTest, SubsystemsNestedThreeDeepAreFramesInsideFrames)
{
    CSubsystem* s1 = Subsystem("Bank");
    CSubsystem* s2 = Subsystem("Branch", s1);
    CSubsystem* s3 = Subsystem("Desk", s2);
    CClass *a = Class("Clerk", s3), *b = Class("Vault", s1);
    Uses(a, b);
    // The graph starts from a subsystem here, not a class. Its frame is drawn as well, so three
    // frames are expected and not two.
    const CCollaborationPicture picture = Lay(BuildCollaborationGraph(*s1, 1));
    ASSERT_EQ(picture.Frames().size(), 3u);
    // The vertical comparisons look reversed because y grows upwards: an inner top of -200 lies
    // within an outer top of -100, since -200 <= -100.
    const auto inside = [](const CRect& outer, const CRect& inner) {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top <= outer.top &&
               inner.bottom >= outer.bottom;
    };
    // Frames are listed from the outside in, so each index must contain the next one.
    EXPECT_TRUE(inside(picture.Frames()[0].rect, picture.Frames()[1].rect));
    EXPECT_TRUE(inside(picture.Frames()[1].rect, picture.Frames()[2].rect));
    // The order of the two boxes is not assumed: it is enough that one of them, the class in the
    // innermost subsystem, lies in the innermost frame.
    EXPECT_TRUE(inside(picture.Frames()[2].rect, picture.Boxes()[size_t(0)].rect) ||
                inside(picture.Frames()[2].rect, picture.Boxes()[size_t(1)].rect));
    const QStringList log = Drawn(picture);
    for (const char* name : {"Bank", "Branch", "Desk"})
        EXPECT_TRUE(HasText(log, QString::fromLatin1(name))) << name;
}

TEST_F(CollaborationViewTest, AFramesNameIsClearOfTheBoxesAndMarksInsideIt)
{
    CSubsystem* outer = Subsystem("Storage");
    CSubsystem* inner = Subsystem("Indexes", outer);
    CClass *client = Class("Window"), *book = Class("Book", outer), *index = Class("TitleIndex", inner);
    CContract* k1 = m_make.Contract(book, "Know its state");
    CContract* k2 = m_make.Contract(book, "Lend");
    CContract* k3 = m_make.Contract(index, "Find by title");
    Uses(client, book, k1);
    Uses(client, book, k2);
    Uses(client, index, k3);
    Uses(book, index, k3);
    // The name's line as the picture draws it: a quarter of an M below the
    // frame's top, one line high.
    CRecordingDC measure(1440, 1440, CSize(1, 1));
    // Measured with the same font description the picture is drawn in, so that the heights worked
    // out here fit the recorded coordinates.
    measure.SelectObject(CFont{CollaborationFontDesc(doc)});
    const int m = measure.GetTextExtent(QStringLiteral("M")).cx;
    const int line = measure.GetTextExtent(QStringLiteral("Mg")).cy;
    for (auto d : {layered::Direction::down, layered::Direction::right}) {
        const CCollaborationPicture picture = Lay(BuildCollaborationGraph(*client, kAllDepths), d);
        ASSERT_EQ(picture.Frames().size(), 2u);
        std::vector<CRect> marks;
        for (const QString& entry : Drawn(picture)) {
            if (!entry.startsWith(QStringLiteral("RoundRect(")))
                continue;
            // The 10 characters of "RoundRect(" are cut off, which leaves the numbers separated by
            // commas; the first four are left, top, right and bottom. The marks are the rounded
            // rectangles in the log.
            const QStringList n = entry.mid(10).split(QLatin1Char(','));
            marks.emplace_back(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        }
        for (const auto& f : picture.Frames()) {
            const int nameFoot = f.rect.top - m / 4 - line;
            const auto within = [&](const CRect& r) {
                // Membership goes by the centre, so a mark that straddles an edge still counts as
                // inside or outside. A box in the inner frame is also inside the outer one and is
                // held against both names.
                const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
                return x > f.rect.left && x < f.rect.right && y < f.rect.top && y > f.rect.bottom;
            };
            for (const auto& b : picture.Boxes()) {
                if (within(b.rect)) {
                    EXPECT_LE(b.rect.top, nameFoot) << f.name << " over " << b.name;
                }
            }
            for (const CRect& r : marks) {
                if (within(r)) {
                    EXPECT_LE(r.top, nameFoot) << f.name << " over a mark";
                }
            }
        }
    }
}

TEST_F(CollaborationViewTest, ALoopStaysClearOfItsFramesNameAndOfOtherBoxes)
{
    // Loops on the top box of a frame with a long name, which runs above
    // the box; one through a contract (to its mark), one plain.
    CSubsystem* storage = Subsystem("Storage and Retrieval of Books");
    CSubsystem* inner = Subsystem("Indexes by Title and by Author", storage);
    CClass *book = Class("Book", storage), *index = Class("Index", inner);
    CClass *window = Class("Window"), *shelf = Class("Shelf");
    CContract* lend = m_make.Contract(book, "Lend");
    Uses(book, book, lend);
    Uses(index, index);
    Uses(window, book, lend);
    Uses(window, book);
    Uses(shelf, book, lend);
    Uses(book, index);
    const CCollaborationGraph graph = BuildCollaborationGraph(*book, kAllDepths);
    for (auto d : {layered::Direction::down, layered::Direction::right}) {
        const char* way = d == layered::Direction::down ? "down" : "right";
        const CCollaborationPicture picture = Lay(graph, d);
        // Lines run parallel to the graph's arrows: the route of arrows[i] is Lines()[i]. The
        // loops below index both with the same i, so the sizes must agree first.
        ASSERT_EQ(picture.Lines().size(), graph.arrows.size());
        // Each frame's name where it was drawn.
        std::map<std::string, CRect> labels;
        for (const QString& entry : Drawn(picture)) {
            if (!entry.startsWith(QStringLiteral("DrawText(")))
                continue;
            // The 9 characters of "DrawText(" are cut off. The rectangle comes before the text, so
            // a comma in a name could not shift these four fields.
            const QStringList n = entry.mid(9).split(QLatin1Char(','));
            // Section 1 of a split at quotation marks is what stands between the first and the
            // second, that is the drawn text itself.
            const QString text = entry.section(QLatin1Char('"'), 1, 1);
            labels[text.toStdString()] = CRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        }
        int loops = 0;
        for (size_t i = 0; i < graph.arrows.size(); ++i) {
            if (!graph.arrows[i].IsLoop())
                continue;
            ++loops;
            const auto& points = picture.Lines()[i].points;
            // The bounds start as the first point alone and grow with every other point. Top takes
            // the larger y and bottom the smaller, as y grows upwards.
            CRect bounds(points[0].x, points[0].y, points[0].x, points[0].y);
            for (const CPoint& p : points)
                bounds = CRect(std::min(bounds.left, p.x), std::max(bounds.top, p.y), std::max(bounds.right, p.x),
                               std::min(bounds.bottom, p.y));
            const size_t self = graph.arrows[i].server;
            // FrameOf is negative for a class in no frame. Both classes with loops sit in a
            // subsystem, so a frame must be found before it is used as an index.
            const long frame = graph.FrameOf(self);
            ASSERT_GE(frame, 0);
            const std::string name = graph.frames[size_t(frame)].subsystem->GetName();
            ASSERT_TRUE(labels.count(name)) << name;
            const CRect& label = labels[name];
            // The comparisons include equality, so merely touching counts as meeting: a loop whose
            // right edge is 300 meets a label whose left edge is 300.
            const bool meets = bounds.left <= label.right && label.left <= bounds.right &&
                               bounds.bottom <= label.top && label.bottom <= bounds.top;
            EXPECT_FALSE(meets) << way << ": the loop of " << picture.Boxes()[self].name << " runs over " << name;
            for (size_t b = 0; b < picture.Boxes().size(); ++b) {
                const CRect& r = picture.Boxes()[b].rect;
                // A loop begins and ends on its own box, so that one is left out of the
                // comparison.
                if (b != self) {
                    EXPECT_FALSE(bounds.left <= r.right && r.left <= bounds.right && bounds.bottom <= r.top &&
                                 r.bottom <= bounds.top)
                        << way << ": the loop of " << picture.Boxes()[self].name << " runs over " << picture.Boxes()[b].name;
                }
            }
        }
        // One loop on Book and one on Index. Without this count the checks above would pass even
        // if no loop had been found.
        EXPECT_EQ(loops, 2);
        // The routes from a box with a loop, and the plain ones to it (those
        // through a contract end at its mark), still end on the box.
        for (size_t i = 0; i < graph.arrows.size(); ++i) {
            const auto& a = graph.arrows[i];
            const auto& points = picture.Lines()[i].points;
            if (a.IsLoop() || points.empty())
                continue;
            const auto on = [](CPoint p, const CRect& r) {
                // End points may miss the edge by up to 15 logical units. A point at x = 1010
                // still counts as on a box whose right edge is 1000.
                const int slack = 15;
                return p.x >= r.left - slack && p.x <= r.right + slack && p.y <= r.top + slack && p.y >= r.bottom - slack;
            };
            EXPECT_TRUE(on(points.front(), picture.Boxes()[a.client].rect)) << way << " from " << picture.Boxes()[a.client].name;
            if (!a.contract) {
                EXPECT_TRUE(on(points.back(), picture.Boxes()[a.server].rect)) << way << " to " << picture.Boxes()[a.server].name;
            }
        }
    }
}

TEST_F(CollaborationViewTest, ABoxsNameIsDrawnWithinItInBothDirections)
{
    CClass *client = Class("Window"), *server = Class("Book");
    Uses(client, server, m_make.Contract(server, "Lend"));
    CRecordingDC measure(1440, 1440, CSize(1, 1));
    measure.SelectObject(CFont{CollaborationFontDesc(doc)});
    const int line = measure.GetTextExtent(QStringLiteral("Mg")).cy;
    for (auto d : {layered::Direction::down, layered::Direction::right}) {
        const CCollaborationPicture picture = Lay(BuildCollaborationGraph(*client, kAllDepths), d);
        const QStringList log = Drawn(picture);
        for (const auto& b : picture.Boxes()) {
            bool found = false;
            for (const QString& entry : log) {
                // The closing pattern includes the comma and both quotation marks, so an entry
                // counts only if its whole text is the box's name.
                if (!entry.startsWith(QStringLiteral("DrawText(")) ||
                    !entry.endsWith(QStringLiteral(",\"") + QString::fromStdString(b.name) + QStringLiteral("\")")))
                    continue;
                const QStringList n = entry.mid(9).split(QLatin1Char(','));
                found = true;
                EXPECT_LE(n[1].toInt(), b.rect.top) << b.name;
                // The foot of the text is worked out from its top and the measured line height,
                // not taken from the recorded rectangle: a top of -100 and a line of 60 put it at
                // -160, which must not be below the box's bottom.
                EXPECT_GE(n[1].toInt() - line, b.rect.bottom) << b.name << (d == layered::Direction::down ? " down" : " right");
            }
            // Without this the test would pass for a name that was never drawn.
            EXPECT_TRUE(found) << b.name;
        }
    }
}

TEST_F(CollaborationViewTest, FrameNamesAreReadableOnTheScreen)
{
    CClass* a = Class("Clerk", Subsystem("Bank"));
    Uses(a, Class("Vault"));
    const CCollaborationPicture picture = Lay(BuildCollaborationGraph(*a, 1));
    ASSERT_EQ(picture.Frames().size(), 1u);
    // The colour the name is drawn in, against the window's.
    COLORREF ink = 0;
    bool found = false;
    for (const QString& entry : Drawn(picture)) {
        // The 15 characters before the hex digits are "SetTextColor(0x". Each later call replaces
        // the ink, so when the name turns up, ink holds the colour in force at that moment; the
        // break then keeps it.
        if (entry.startsWith(QStringLiteral("SetTextColor(0x")))
            ink = entry.mid(15, 6).toUInt(nullptr, 16);
        if (entry.startsWith(QStringLiteral("DrawText(")) && entry.endsWith(QStringLiteral(",\"Bank\")"))) {
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found);
    // Relative luminance: each channel is scaled to 0..1, made linear and weighted by how bright
    // the eye finds it. Black gives 0 and white gives 1.
    const auto luminance = [](COLORREF c) {
        const auto lin = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(GetRValue(c)) + 0.7152 * lin(GetGValue(c)) + 0.0722 * lin(GetBValue(c));
    };
    const double l1 = luminance(ink), l2 = luminance(GetSysColor(COLOR_WINDOW));
    // The contrast ratio, lighter over darker, so it holds for light and dark window colours
    // alike. Black on white would be 1.05 / 0.05 = 21, and equal colours give 1.
    EXPECT_GE((std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05), 3.0);
}

TEST_F(CollaborationViewTest, AClassInNoCollaborationIsDrawnAlone)
{
    CClass* alone = Class("Alone");
    const CCollaborationPicture picture = Lay(BuildCollaborationGraph(*alone, 2));
    ASSERT_EQ(picture.Boxes().size(), 1u);
    EXPECT_TRUE(picture.Lines().empty());
    EXPECT_TRUE(HasText(Drawn(picture), QStringLiteral("Alone")));
}

TEST_F(CollaborationViewTest, ViewFollowsEditsAndItsDepth)
{
    // A depth stored earlier would change the number of boxes the pane starts with, so the key
    // goes before the pane is made.
    CProfile().RemoveKey(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"));
    CClass *a = Class("A"), *b = Class("B"), *c = Class("C");
    Uses(a, b);
    Uses(b, c);
    CCollaborationPane pane(doc, *a);
    CCollaborationView& view = *pane.View();
    view.WaitForLayout();
    // One step from A reaches only B; C is two steps away and comes in at depth 2.
    EXPECT_EQ(view.Picture().Boxes().size(), 2u);
    view.SetDepth(2);
    view.WaitForLayout();
    EXPECT_EQ(view.Picture().Boxes().size(), 3u);
    // The list counts from 0, so depth 2 is entry 1.
    EXPECT_EQ(pane.DepthBox()->currentIndex(), 1);

    // An edit lays the graph out again.
    CClass* d = Class("D");
    // D is a client of A, not a server. It still joins the graph, because arrows are followed both
    // ways.
    Uses(d, a);
    doc.UpdateAllViews(nullptr);
    view.WaitForLayout();
    EXPECT_EQ(view.Picture().Boxes().size(), 4u);

    // Several edits while a layout runs: only the newest is shown.
    Uses(c, d);
    doc.UpdateAllViews(nullptr);
    doc.UpdateAllViews(nullptr);
    view.WaitForLayout();
    EXPECT_EQ(view.Picture().Boxes().size(), 4u);
    // C and D were both in the picture already, so the edit adds no box, only a line: A to B, B to
    // C, D to A and C to D.
    EXPECT_EQ(view.Picture().Lines().size(), 4u);

    // Clicking a box selects it; the commands on a class follow.
    CTestRoute route(view.CommandTarget());
    EXPECT_FALSE(route.Enabled(ID_VIEW_CARD));
    view.SelectBox(0);
    EXPECT_TRUE(route.Enabled(ID_VIEW_CARD));
    route.Send(ID_VIEW_CARD);
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back(), "class:" + view.Picture().Boxes()[0].cls->GetName());
    CProfile().RemoveKey(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"));
}

TEST_F(CollaborationViewTest, TheArrowKeysMoveToTheNextBoxThatWay)
{
    CClass *a = Class("A"), *b = Class("B");
    // With A in the middle, three servers on one side and the client B on the other, there are
    // neighbours in several directions and also boxes at the edge with none.
    for (int i = 0; i < 3; ++i)
        Uses(a, Class("Server" + std::to_string(i)));
    Uses(b, a);
    CCollaborationPane pane(doc, *a);
    CCollaborationView& view = *pane.View();
    view.WaitForLayout();
    const auto& boxes = view.Picture().Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    const auto centre = [&](long i) {
        const CRect& r = boxes[size_t(i)].rect;
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // A key together with its direction as a unit step in logical coordinates, so Up is +1 and
    // Down is -1.
    struct Key {
        Qt::Key key;
        int dx, dy;  // logical, y up
    };
    for (const Key& k : {Key{Qt::Key_Right, 1, 0}, Key{Qt::Key_Left, -1, 0}, Key{Qt::Key_Up, 0, 1},
                         Key{Qt::Key_Down, 0, -1}}) {
        // Every box is tried as the start with each key, selected afresh so that one step does not
        // depend on the last.
        for (long from = 0; from < long(boxes.size()); ++from) {
            view.SelectBox(from);
            QTest::keyClick(&view, k.key);
            const long to = view.Picture().Selected();
            bool anyThatWay = false;
            for (long i = 0; i < long(boxes.size()); ++i)
                anyThatWay = anyThatWay || (centre(i).x - centre(from).x) * k.dx + (centre(i).y - centre(from).y) * k.dy > 0;
            // The sum above is positive when a box's centre lies ahead in the key's direction: for
            // Down, going from y = -500 to -900 gives -400 * -1 = 400. If no box is ahead, the
            // selection must stay where it is.
            if (!anyThatWay) {
                EXPECT_EQ(to, from) << k.key;
                continue;
            }
            // Asks only that the new box lies ahead, not that it is the nearest one, so the choice
            // among several is left open.
            EXPECT_GT((centre(to).x - centre(from).x) * k.dx + (centre(to).y - centre(from).y) * k.dy, 0)
                << k.key << " from " << boxes[size_t(from)].name << " to " << boxes[size_t(to)].name;
        }
    }
    // Nothing selected: the keys start at the first box.
    view.SelectBox(-1);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.Picture().Selected(), 0);
}

TEST_F(CollaborationViewTest, TabStepsThroughTheBoxesAndKeepsTheFocusInThePicture)
{
    // In a shown window the choices bar's boxes take the focus too: Tab
    // must not move it there (where the next arrow key would change the depth).
    CClass *a = Class("A"), *b = Class("B"), *c = Class("C");
    Uses(a, b);
    Uses(a, c);
    CCollaborationPane pane(doc, *a);
    CCollaborationView& view = *pane.View();
    pane.show();
    QApplication::setActiveWindow(&pane);
    view.setFocus();
    // Focus is only given in an active window; without this the focus checks below would mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    view.WaitForLayout();
    ASSERT_EQ(view.Picture().Boxes().size(), 3u);
    const int depth = view.Depth();
    // Nothing is selected at first, so the first Tab takes box 0; after the last box, 2, it wraps
    // round to 0.
    for (long expected : {0L, 1L, 2L, 0L}) {
        // The key goes to whichever widget has the focus, as a user's would, not straight to the
        // view. If Tab let the focus slip away, the next key would show it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(view.Picture().Selected(), expected);
        EXPECT_EQ(QApplication::focusWidget(), &view);
    }
    // Going back from box 0 wraps round to the last one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view.Picture().Selected(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(view.Depth(), depth);
}

TEST_F(CollaborationViewTest, TheMenuKeysOpenTheMenuAtTheSelectedBox)
{
    CClass* a = Class("A");
    for (int i = 0; i < 6; ++i)
        Uses(a, Class("Server" + std::to_string(i)));
    CCollaborationPane pane(doc, *a);
    pane.resize(900, 700);
    pane.show();
    CCollaborationView& view = *pane.View();
    view.WaitForLayout();
    // Seven boxes in all, A and its six servers: the first, a middle one and the last are tried.
    for (long box : {0L, 3L, 6L}) {
        view.SelectBox(box);
        // Client coordinates have y growing downwards, so here top is the smaller value and the
        // comparisons run the usual way.
        const CRect r = view.LogicalToClient(view.Picture().Boxes()[size_t(box)].rect);
        const QPoint at = view.KeyboardMenuPoint();
        EXPECT_TRUE(at.x() >= r.left && at.x() <= r.right && at.y() >= r.top && at.y() <= r.bottom)
            << box << ": " << at.x() << "," << at.y() << " in " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(CollaborationViewTest, CopyLeavesTheSelectionOut)
{
    CClass *a = Class("A"), *b = Class("B");
    Uses(a, b);
    CCollaborationPane pane(doc, *a);
    CCollaborationView& view = *pane.View();
    view.WaitForLayout();
    // A copy taken before anything is selected; it serves as the expected picture below.
    CCollaborationPicture plain = view.Picture();
    view.SelectBox(0);
    CTestRoute route(view.CommandTarget());
    route.Send(ID_EDIT_COPY);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasImage());
    // Both images are brought to one pixel format first, since images in different formats compare
    // as different even when they look the same.
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).convertToFormat(QImage::Format_ARGB32),
              CollaborationPictures::Image(doc, plain).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(view.Picture().Selected(), 0);  // the window keeps it
    // The clipboard is shared by the whole application, so the image is not left for later tests.
    QGuiApplication::clipboard()->clear();
}

TEST_F(CollaborationViewTest, AGreyedWholeDesignButtonSaysWhy)
{
    CClass* first = Class("C0");
    CCollaborationPane small(doc, *first);
    EXPECT_TRUE(small.WholeDesignButton()->isEnabled());
    // C0 and 150 more make 151 classes, the first count above the limit of 150 named in the tip.
    for (int i = 1; i <= 150; ++i)
        Class("C" + std::to_string(i));
    CCollaborationPane large(doc, *first);
    EXPECT_FALSE(large.WholeDesignButton()->isEnabled());
    EXPECT_EQ(large.WholeDesignButton()->toolTip(), "Offered for designs of up to 150 classes; this one has 151");
}

TEST_F(CollaborationViewTest, TooLargeAGraphIsNotLaidOutAndSaysWhatToDoInstead)
{
    CSubsystem* mail = Subsystem("Mail");
    CClass* hub = Class("Hub", mail);
    // The <= makes one client more than the limit, so the hub's neighbours alone are too many even
    // at depth 1.
    for (size_t i = 0; i <= kMaxCollaborationClasses; ++i)
        Uses(Class("C" + std::to_string(i), mail), hub);
    // A smaller depth only where there is one.
    const struct {
        // Each case pairs a record and a depth with the advice expected. The hub at depth 2 can go
        // shallower; at depth 1 it cannot and points to its card; a subsystem and the whole design
        // each point to something smaller to open.
        CObject* record;
        int depth;
        const char* advice;
    } cases[] = {
        {hub, 2, "Choose a smaller depth."},
        {hub, 1, "Its card lists its collaborations."},
        {mail, 1, "Open the graph of one of its classes or subsystems instead."},
        {doc.GetTopLevel(), 1, "Open the graph of a subsystem or a class instead."},
    };
    for (const auto& c : cases) {
        // Written before the pane is made, since the pane takes its starting depth from the
        // profile.
        CProfile().WriteProfileInt(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"), c.depth);
        CCollaborationPane pane(doc, *c.record);
        CCollaborationView& view = *pane.View();
        // No wait is needed: the graph is refused before any layout starts, so the message is
        // there at once.
        EXPECT_FALSE(view.IsLayingOut());
        EXPECT_TRUE(view.Picture().IsEmpty());
        EXPECT_NE(view.Message().find(" too many to lay out in a few seconds. "), std::string::npos) << view.Message();
        EXPECT_NE(view.Message().find(c.advice), std::string::npos) << view.Message();
        // Drawn in lines that keep within the window's picture.
        CRecordingDC dc;
        // The area is 1440 * 5 wide, while the text's right edge must stay within 1440 * 4, which
        // leaves a margin beside it.
        view.Picture().Draw(dc, doc, CRect(0, 0, 1440 * 5, -1440), view.Message());
        bool drawn = false;
        for (const QString& entry : dc.Log())
            if (entry.startsWith(QStringLiteral("DrawText(")) && entry.contains(QString::fromStdString(c.advice))) {
                const QStringList n = entry.mid(9).split(QLatin1Char(','));
                drawn = true;
                EXPECT_LE(n[2].toInt(), 1440 * 4);
                // The fifth field holds the drawing flags in hex. Word break must be among them,
                // or the long message would run on as one line.
                EXPECT_NE(n[4].toUInt(nullptr, 16) & DT_WORDBREAK, 0u);
            }
        EXPECT_TRUE(drawn);
    }
    CProfile().RemoveKey(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"));
}

TEST_F(CollaborationViewTest, CommandsOnThePictureWaitForAPictureToBeShown)
{
    // At depth 1 two classes; at depth 2 the hub's many clients too.
    CClass *a = Class("A"), *hub = Class("Hub");
    Uses(a, hub);
    for (size_t i = 0; i <= kMaxCollaborationClasses; ++i)
        Uses(Class("C" + std::to_string(i)), hub);
    CProfile().WriteProfileInt(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"), 2);
    CCollaborationPane pane(doc, *a);
    CCollaborationView& view = *pane.View();
    // Made before any change of depth, so it counts every signal from here on.
    QSignalSpy changed(&view, &CCollaborationView::pictureChanged);
    CTestRoute route(view.CommandTarget());
    const unsigned onPicture[] = {ID_ZOOM_UP, ID_ZOOM_DOWN, ID_ZOOM_TO_WINDOW, ID_ZOOM_100, ID_EDIT_COPY,
                                  ID_COLLAB_COPY, ID_COLLAB_PRINT, ID_COLLAB_PRINT_PREVIEW};
    ASSERT_TRUE(view.Picture().IsEmpty());
    for (unsigned id : onPicture)
        EXPECT_FALSE(route.Enabled(id)) << id;
    const int zoom = view.GetZoom();
    // Sent although the command is disabled: that must leave the zoom untouched, not just grey the
    // menu entry.
    route.Send(ID_ZOOM_UP);
    EXPECT_EQ(view.GetZoom(), zoom);

    // A smaller depth: once its picture is shown, the commands are back,
    // and the window is told so (its toolbar and shortcuts follow).
    view.SetDepth(1);
    view.WaitForLayout();
    ASSERT_EQ(view.Picture().Boxes().size(), 2u);
    EXPECT_GE(changed.count(), 1);
    for (unsigned id : onPicture)
        EXPECT_TRUE(route.Enabled(id)) << id;
    route.Send(ID_ZOOM_UP);
    EXPECT_GT(view.GetZoom(), zoom);

    // And gone again with the larger one.
    const int before = int(changed.count());
    view.SetDepth(2);
    // Checked without waiting: the larger graph is refused at once, so the signal has been sent by
    // the time SetDepth returns.
    EXPECT_GT(changed.count(), before);
    EXPECT_FALSE(route.Enabled(ID_ZOOM_TO_WINDOW));
    EXPECT_FALSE(route.Enabled(ID_EDIT_COPY));
    // Left in place, the stored depth would be the starting depth of panes in later tests.
    CProfile().RemoveKey(QStringLiteral("Collaboration Graph"), QStringLiteral("Depth"));
}
