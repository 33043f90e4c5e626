/*
 * Shows a collaboration graph in a zoomable view, with a bar of depth and direction choices above
 * it. Each change of design, depth or direction goes through Relayout, which builds the graph and
 * measures it on the user-interface thread, then queues the slow placing on a single worker
 * thread. The result comes back as a queued call that finds the view by id and reaches
 * OnLayoutDone, which drops it unless its generation is the newest. Copying and printing first
 * call WaitForLayout, so they use the finished picture. Mouse, keyboard and menu commands share
 * one selection, kept in the picture.
 */
#include "views/collab/collaboration_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>
#include <atomic>
#include <map>

#include "model/classes.h"
#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/dc.h"
#include "platform/print_support.h"
#include "platform/profile.h"
#include "views/browser/pane_support.h"
#include "views/class_box_commands.h"
#include "views/collab/collaboration_export.h"
#include "views/context_menu.h"
#include "views/print/print_commands.h"
#include "views/print/print_job.h"

// Holds the handlers that RegisterCommands adds. The view hands it out through CommandTarget and
// deletes it in its destructor; the handlers capture the view, so they must not be called after
// that.
class CCollaborationView::CCommands : public CCmdTarget {};

// One layout: what it lays out, and the newest generation wanted when it
// starts (a newer one makes an older job skip its work).
struct CCollaborationView::CJob {
    // Kept from the request to the result: SetLayout needs the very graph that was measured. The
    // worker leaves it alone, as its class pointers belong to the design, which is edited on the
    // other thread.
    CCollaborationGraph graph;
    // The worker reads only the request in here; the metrics are for SetLayout afterwards.
    CCollaborationLayoutInput input;
    unsigned generation = 0;
    // Shared with the view, so a job still in the queue can read it after the view has been
    // deleted.
    std::shared_ptr<std::atomic<unsigned>> wanted;
};

namespace {

// The profile section for depth and direction. Both are common to all graphs: a new view starts
// with the last choice made in any of them.
const char* const kSection = "Collaboration Graph";

// The layouts run one at a time on a thread of their own.
QThreadPool& LayoutThread()
{
    // Never deleted, because a QThreadPool's destructor waits for its running jobs and would hold
    // up the program's end.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        // With one thread, jobs run in the order they were queued, so a quick series of edits
        // costs at most the layout already running plus the newest one; those between see a newer
        // generation and return.
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

// The views alive, by id: a finished layout finds its view here on the
// user-interface thread, or finds it gone.
std::map<unsigned, CCollaborationView*>& LiveViews()
{
    // Has no lock, so only the user-interface thread may touch it. The worker carries an id and
    // not a pointer, since a new view could be given the address of a deleted one.
    static std::map<unsigned, CCollaborationView*> views;
    return views;
}

unsigned NextId()
{
    static unsigned id = 0;
    return ++id;
}

// Maps 1440 logical units to one inch of the device, with y growing upwards through the negative
// extent. At 96 pixels per inch a pixel is 15 twips, and the logical point (1440, -1440) falls on
// pixel (96, 96).
void SetGraphMapping(CDC& dc, CSize ppi)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1440, 1440);
    dc.SetViewportExt(ppi.cx, -ppi.cy);
}

// The record must be a class or a subsystem, as anything that is not a class is cast to a
// subsystem. For the top level the depth is ignored, which is why the depth choices are disabled
// there.
CCollaborationGraph BuildFor(const CObject& record, int depth)
{
    if (record.Kind() == RecordKind::Class)
        return BuildCollaborationGraph(static_cast<const CClass&>(record), depth);
    const auto& s = static_cast<const CSubsystem&>(record);
    if (s.IsTopLevel() && s.GetDocument())
        return BuildWholeDesignCollaborationGraph(*s.GetDocument());
    return BuildCollaborationGraph(s, depth);
}

// What the user can do instead: a smaller depth while there is one, else
// a graph of less.
std::string TooLargeAdvice(const CObject& record, int depth)
{
    // Tested before the depth, which makes no difference to the graph of the whole design.
    if (record.Kind() == RecordKind::Subsystem && static_cast<const CSubsystem&>(record).IsTopLevel())
        return "Open the graph of a subsystem or a class instead.";
    // Covers both 2 and kAllDepths; at 1 there is nothing smaller to choose.
    if (depth != 1)
        return "Choose a smaller depth.";
    if (record.Kind() == RecordKind::Subsystem)
        return "Open the graph of one of its classes or subsystems instead.";
    return "Its card lists its collaborations.";
}

}  // namespace

namespace {

constexpr size_t kMaxWholeDesignClasses = 150;

}  // namespace

// True for 1 to 150 classes. This only decides whether the command and the button are enabled:
// Relayout still applies its own limits, so a design with few classes but very many arrows can be
// offered and then answered with the too-large message.
bool CCollaborationView::OffersWholeDesign(const CTavDoc& doc)
{
    return !doc.GetClasses().IsEmpty() && doc.GetClasses().GetCount() <= kMaxWholeDesignClasses;
}

// False means nothing was opened, because no opener is set or the record is null. True says only
// that the opener was asked.
bool OpenCollaborationGraph(CTavDoc& doc, CObject* record)
{
    CCollaborationOpener* opener = CCollaborationOpener::Get();
    if (!opener || !record)
        return false;
    opener->OpenCollaborationGraph(doc, *record);
    return true;
}

CCollaborationView::CCollaborationView(CTavDoc& doc, CObject& record, QWidget* parent)
    : CZoomView(parent), m_doc(doc), m_record(&record), m_commands(new CCommands), m_id(NextId())
{
    setFocusPolicy(Qt::StrongFocus);
    CProfile profile;
    const int depth = profile.GetProfileInt(kSection, QStringLiteral("Depth"), 1);
    // A stored value other than 2 or kAllDepths falls back to 1, so a damaged profile entry such
    // as 7 can't reach the graph builder.
    m_depth = depth == 2 ? 2 : depth == kAllDepths ? kAllDepths : 1;
    m_direction = profile.GetProfileInt(kSection, QStringLiteral("Direction"), 0) == 1 ? layered::Direction::right
                                                                                         : layered::Direction::down;
    LiveViews()[m_id] = this;
    RegisterCommands();
    m_doc.AddView(this);
    // Comes last, as it reads the depth and direction set above.
    Relayout();
}

CCollaborationView::~CCollaborationView()
{
    LiveViews().erase(m_id);
    m_wanted->store(~0u);  // a queued layout of this view skips its work
    m_doc.RemoveView(this);
    delete m_commands;
}

// The name used in the printed title, the PDF's file name and the SVG. Empty when there is no
// record.
std::string CCollaborationView::RecordTitle() const
{
    if (!m_record)
        return {};
    if (m_record->Kind() == RecordKind::Class)
        return static_cast<const CClass*>(m_record)->GetName();
    const auto* s = static_cast<const CSubsystem*>(m_record);
    return s->IsTopLevel() ? std::string("the whole design") : s->GetName();
}

// Stores the choice for later views and tells the pane, so its boxes agree when the change came
// from a menu command. An unchanged depth returns early and costs no new layout.
void CCollaborationView::SetDepth(int depth)
{
    if (depth == m_depth)
        return;
    m_depth = depth;
    CProfile().WriteProfileInt(kSection, QStringLiteral("Depth"), depth);
    emit choicesChanged();
    Relayout();
}

void CCollaborationView::SetDirection(layered::Direction direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    CProfile().WriteProfileInt(kSection, QStringLiteral("Direction"), direction == layered::Direction::right ? 1 : 0);
    emit choicesChanged();
    Relayout();
}

// Looks the record up in the design's own lists. The top level is compared on its own, besides the
// list of subsystems.
bool CCollaborationView::RecordStillThere() const
{
    if (!m_record)
        return false;
    if (m_record->Kind() == RecordKind::Class)
        return m_doc.GetClasses().Contains(static_cast<const CClass*>(m_record));
    const auto* s = static_cast<const CSubsystem*>(m_record);
    return s == m_doc.GetTopLevel() || m_doc.GetSubsystems().Contains(s);
}

// Starts a new generation, which makes the results of earlier ones worthless whichever way this
// call ends. It then either clears the picture (record gone), shows a message (graph too large) or
// queues a job. While a job is pending the previous picture stays on show, and m_pending keeps its
// classes from being used as the selection.
void CCollaborationView::Relayout()
{
    ++m_generation;
    // Stored before anything else is decided, so queued jobs give up even when this call queues
    // none of its own.
    m_wanted->store(m_generation);
    if (!RecordStillThere()) {
        m_picture.Clear();
        m_pending = false;
        m_message.clear();
        Invalidate();
        NotePicture();
        return;
    }
    auto job = std::make_shared<CJob>();
    job->graph = BuildFor(*m_record, m_depth);
    job->generation = m_generation;
    job->wanted = m_wanted;
    if (IsTooLargeToLayOut(job->graph)) {
        m_picture.Clear();
        m_pending = false;
        m_message = "This graph has " + std::to_string(job->graph.classes.size()) + " classes and " +
                    std::to_string(job->graph.arrows.size()) + " arrows, too many to lay out in a few seconds. " +
                    TooLargeAdvice(*m_record, m_depth);
        ApplyExtent();
        Invalidate();
        NotePicture();
        return;
    }
    job->input = CCollaborationPicture::MakeRequest(job->graph, m_doc, m_direction);
    // Replaces the job of any earlier generation; the worker's lambda holds its own reference, so
    // a running one stays valid.
    m_job = job;
    m_pending = true;
    // The message is only for a window with nothing to show; a picture already there is left on
    // screen until the new one is ready.
    if (m_picture.IsEmpty())
        m_message = "Laying the graph out...";
    // The lambda takes the id and the job but not this, as the view may be deleted while the
    // layout runs.
    const unsigned id = m_id;
    LayoutThread().start([job, id] {
        if (job->wanted->load() != job->generation)
            return;  // a newer layout is wanted, or the view has gone
        layered::Result result = layered::LayOut(job->input.request);
        // The program may be closing while a layout runs: then nobody waits for it.
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        // With the application as context and a queued connection, the inner lambda runs on the
        // user-interface thread, where LiveViews and the view may be used. The result is moved in,
        // so it doesn't depend on the worker's stack.
        QMetaObject::invokeMethod(
            app,
            [id, generation = job->generation, result = std::move(result)] {
                auto it = LiveViews().find(id);
                if (it != LiveViews().end())
                    it->second->OnLayoutDone(generation, result);
            },
            Qt::QueuedConnection);
    });
    Invalidate();
    NotePicture();
}

// Emits pictureChanged only when the view goes from having a picture to having none or back, not
// on every layout.
void CCollaborationView::NotePicture()
{
    if (HasPicture() == m_pictureShown)
        return;
    m_pictureShown = HasPicture();
    emit pictureChanged();
}

// Waiting for the pool is not enough: m_pending is cleared by OnLayoutDone, which arrives as a
// queued call and needs the event loop. The loop therefore waits in slices of 50 ms and handles
// events in between. User input is left out, so no key or click can change the graph during the
// wait.
void CCollaborationView::WaitForLayout()
{
    while (m_pending) {
        LayoutThread().waitForDone(50);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void CCollaborationView::OnLayoutDone(unsigned generation, const layered::Result& result)
{
    // If an edit raises the generation from 4 to 5 during a layout, the result of 4 stops here and
    // m_pending stays set for 5.
    if (generation != m_generation || !m_job)
        return;
    // Must come before SelectedClass below, which returns null while a layout is pending and would
    // lose the selection.
    m_pending = false;
    if (!result.ok) {
        m_picture.Clear();
        m_message = result.error;
    } else if (!RecordStillThere()) {
        m_picture.Clear();
        m_message.clear();
    } else {
        // The layout was made from the design as it was when it started,
        // and no edit came since (an edit starts a newer generation).
        const CClass* selected = SelectedClass();
        // Box numbers can differ from one layout to the next, so the selection is carried over by
        // class: the old one is read before this call and looked for among the new boxes after it.
        m_picture.SetLayout(m_job->graph, m_job->input, result);
        m_message = m_picture.IsEmpty() ? "Nothing to show." : "";
        for (size_t i = 0; i < m_picture.Boxes().size(); ++i)
            if (m_picture.Boxes()[i].cls == selected)
                m_picture.Select(long(i));
    }
    m_job.reset();
    ApplyExtent();
    Invalidate();
    NotePicture();
}

// Tells the scroll view the picture's size at 100% in pixels and its logical rectangle. An empty
// picture still gets room for a message: 5960 by 1440 twips, which is 397 by 96 pixels at 96 per
// inch. Neither side goes below one pixel.
void CCollaborationView::ApplyExtent()
{
    CSize extent = m_picture.IsEmpty() ? CSize(1440 * 4 + 200, 1440) : m_picture.Extent();
    const int ppiX = logicalDpiX() > 0 ? logicalDpiX() : 96, ppiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    const CSize size100(std::max(1, MulDiv(extent.cx, ppiX, 1440)), std::max(1, MulDiv(extent.cy, ppiY, 1440)));
    SetScrollSizes(size100, CRect(0, 0, extent.cx, -extent.cy), 25, 5);
}

// The order differs on purpose of the two uses: on screen the base class works on the mapping set
// here, while for printing this mapping is set last and replaces the extents the base class left.
void CCollaborationView::OnPrepareDC(CDC* pDC, bool printing)
{
    if (!printing) {
        SetGraphMapping(*pDC, CSize(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY)));
        CZoomView::OnPrepareDC(pDC, false);
    } else {
        CZoomView::OnPrepareDC(pDC, true);
        SetGraphMapping(*pDC, CSize(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY)));
    }
}

void CCollaborationView::OnDraw(CDC* pDC)
{
    // On screen only the part to be repainted is drawn, turned into logical units by the mapping
    // from OnPrepareDC.
    CRect area = pDC->DPtoLP(GetUpdateRect());
    if (pDC->IsPrinting())
        area = GetLogRect();
    m_picture.Draw(*pDC, m_doc, area, m_message);
}

// Null while a layout is pending, as the picture then shows an older state of the design. The
// class is also looked up in the design before it is handed out, so callers get null and not a
// pointer to a class that is no longer in it.
const CClass* CCollaborationView::SelectedClass() const
{
    const long s = m_picture.Selected();
    if (s < 0 || size_t(s) >= m_picture.Boxes().size() || m_pending)
        return nullptr;
    const CClass* c = m_picture.Boxes()[size_t(s)].cls;
    return m_doc.GetClasses().Contains(c) ? c : nullptr;
}

void CCollaborationView::SelectBox(long box)
{
    if (box == m_picture.Selected())
        return;
    m_picture.Select(box);
    Invalidate();
}

CCmdTarget* CCollaborationView::CommandTarget() const { return m_commands; }

void CCollaborationView::OnActivateView() { FollowCardFont(m_doc); }

void CCollaborationView::OnUpdate(CDocObserver*, long hint, void*)
{
    // This hint alone starts no new layout; all others do, or close the graph.
    if (hint == HINT_UPDATE_DRAWOBJ)
        return;
    if (!RecordStillThere()) {
        if (CCollaborationOpener* opener = CCollaborationOpener::Get()) {
            // Returns straight after this call and touches no member again. Without an opener,
            // Relayout below empties the picture instead.
            opener->CloseCollaborationGraph(*this);
            return;
        }
    }
    Relayout();
}

void CCollaborationView::UndoRetarget(CObject* record)
{
    // The picture names classes of the design that is gone.
    m_picture.Clear();
    m_record = record;
    Relayout();
}

void CCollaborationView::focusInEvent(QFocusEvent* event)
{
    CZoomView::focusInEvent(event);
    emit paneActivated(this);
}

// Returning false makes Qt pass the Tab key on to keyPressEvent, which moves the selection.
bool CCollaborationView::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab step through the boxes (the choices bar has its
    // own mnemonics); with no picture they move the focus on as usual.
    if (HasPicture())
        return false;
    return CZoomView::focusNextPrevChild(next);
}

void CCollaborationView::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    emit paneActivated(this);
    const QPoint p = event->position().toPoint();
    // Selects before the menu opens, so its commands act on the box under the mouse. A click
    // beside the boxes gives -1 and clears the selection.
    SelectBox(m_picture.BoxAt(ClientToLogical(CPoint(p.x(), p.y()))));
    event->accept();
    if (event->button() == Qt::RightButton)
        ShowContextMenu(p);
}

void CCollaborationView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    SelectBox(m_picture.BoxAt(ClientToLogical(CPoint(p.x(), p.y()))));
    event->accept();
    if (event->button() == Qt::LeftButton)
        if (const CClass* c = SelectedClass())
            const_cast<CClass*>(c)->ShowCard();
}

// Keys handled here break out of the switch to the scrolling at the end. Keys left to the base
// class return at once, otherwise scrolling with them would be undone by bringing the selected box
// back into sight.
void CCollaborationView::keyPressEvent(QKeyEvent* event)
{
    const auto& boxes = m_picture.Boxes();
    const long n = long(boxes.size());
    const auto step = [&](int dx, int dy) {
        // To the nearest box that way, as the picture shows them; with none
        // selected, to the first.
        const long s = m_picture.Selected();
        if (s < 0 || s >= n)
            SelectBox(n ? 0 : -1);
        else if (const long next = m_picture.Neighbour(s, dx, dy); next >= 0)
            SelectBox(next);
    };
    switch (event->key()) {
    case Qt::Key_Right: step(1, 0); break;
    case Qt::Key_Left: step(-1, 0); break;
    // Up is dy 1, since logical y grows upwards.
    case Qt::Key_Up: step(0, 1); break;
    case Qt::Key_Down: step(0, -1); break;
    case Qt::Key_Tab:
        if (n)
            SelectBox((m_picture.Selected() + 1) % n);
        break;
    case Qt::Key_Backtab:
        if (n)
            SelectBox(m_picture.Selected() <= 0 ? n - 1 : m_picture.Selected() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const CClass* c = SelectedClass())
            const_cast<CClass*>(c)->ShowCard();
        break;
    case Qt::Key_F10:
        // Only Shift+F10 opens the context menu; F10 alone goes to the base class.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            CZoomView::keyPressEvent(event);
            return;
        }
        [[fallthrough]];
    case Qt::Key_Menu:
        ShowContextMenu(KeyboardMenuPoint());
        break;
    default:
        CZoomView::keyPressEvent(event);
        return;
    }
    // Keep the selected box in sight.
    const long s = m_picture.Selected();
    if (s >= 0 && s < n) {
        const CRect r = LogicalToClient(boxes[size_t(s)].rect);
        const CSize client = GetClientSize();
        CPoint pos = GetScrollPosition();
        // Puts the box's left edge a quarter of the way into the window. With a width of 800 and
        // the edge at 900, the position moves by 700 and the edge lands at 200; with the edge at
        // -50 it moves by -250, again to 200. The vertical case works the same way.
        if (r.left < 0 || r.right > client.cx)
            pos.x += r.left - client.cx / 4;
        if (r.top < 0 || r.bottom > client.cy)
            pos.y += r.top - client.cy / 4;
        ScrollToPosition(pos);
    }
    event->accept();
}

QPoint CCollaborationView::KeyboardMenuPoint() const
{
    // Just inside the selected box's bottom-left corner, where the mouse
    // would be; the window's middle when none is selected.
    const long s = m_picture.Selected();
    if (s < 0 || s >= long(m_picture.Boxes().size()))
        return QPoint(viewport()->width() / 2, viewport()->height() / 2);
    const CRect& r = m_picture.Boxes()[size_t(s)].rect;
    const CPoint corner = LogicalToClient(CPoint(r.left, r.bottom));
    // Clamped to the viewport, as the selected box may be scrolled out of sight. The inner max
    // keeps the upper bound from falling below 0 in an empty viewport, where std::clamp would be
    // undefined.
    return QPoint(std::clamp(corner.x + 4, 0, std::max(0, viewport()->width() - 1)),
                  std::clamp(corner.y - 4, 0, std::max(0, viewport()->height() - 1)));
}

unsigned CCollaborationView::ShowContextMenu(QPoint client)
{
    std::vector<CMenuEntry> entries = {
        {ID_VIEW_CARD, QStringLiteral("View Card"), {}},
        {ID_VIEW_COLLABORATION_GRAPH, QStringLiteral("Co&llaboration Graph"), {}},
        {0, {}, {}},
    };
    AppendClassCommandEntries(entries);
    return RunContextMenu(entries, viewport()->mapToGlobal(client), this);
}

// Waits for a pending layout, so the copy shows the current design; an empty picture leaves the
// clipboard as it was. The selection is cleared in a copy of the picture, so the window keeps its
// own.
void CCollaborationView::CopyPicture()
{
    WaitForLayout();
    if (m_picture.IsEmpty())
        return;
    // As the window shows it, in its colours, but without the selection (as
    // the hierarchy graphs copy); other programs take the PNG or the SVG,
    // whichever they read.
    CCollaborationPicture picture = m_picture;
    picture.Select(-1);
    auto* mime = new QMimeData;
    mime->setImageData(CollaborationPictures::Image(m_doc, picture));
    mime->setData(QStringLiteral("image/svg+xml"),
                  CollaborationPictures::Svg(m_doc, picture, FromAnsi(RecordTitle()), false));
    // The clipboard takes ownership of the data, so it isn't deleted here.
    QApplication::clipboard()->setMimeData(mime);
}

namespace {

// Prints the picture on one page, scaled down to fit when it is larger.
class CCollaborationPrint : public CPrintClient {
public:
    // Keeps references to the picture and the design, so it must not outlive them; Print uses it
    // only as a local.
    CCollaborationPrint(const CCollaborationPicture& picture, const CTavDoc& doc, const QString& record)
        : m_picture(picture), m_doc(doc), m_record(record)
    {
    }
    int CountPages(CDC&) override { return m_picture.IsEmpty() ? 0 : 1; }
    QString Title() const override { return DesignName(m_doc) + QStringLiteral(" - Collaborations of ") + m_record; }
    QString PdfPath() const override
    {
        // One file per graph: the record's name in it, made safe for a file name.
        QString record = m_record;
        // A slash would otherwise be read as a directory, so "In/Out" becomes "In_Out". Null
        // characters are replaced too.
        record.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(0), QLatin1Char('_'));
        const QString file = DesignName(m_doc) + QStringLiteral(" - collaborations of ") + record + QStringLiteral(".pdf");
        // A design without a path gives a bare file name; otherwise the PDF goes into the design's
        // own directory.
        if (m_doc.GetPathName().empty())
            return file;
        return QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_doc.GetPathName()))).absoluteDir().filePath(file);
    }
    void PrintPage(CDC& dc, int) override
    {
        const CSize e = m_picture.Extent();
        const int ppiX = dc.GetDeviceCaps(LOGPIXELSX), ppiY = dc.GetDeviceCaps(LOGPIXELSY);
        const int pageX = dc.GetDeviceCaps(HORZRES), pageY = dc.GetDeviceCaps(VERTRES);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1440, 1440);
        int vx = ppiX, vy = ppiY;
        const int needX = MulDiv(e.cx, ppiX, 1440), needY = MulDiv(e.cy, ppiY, 1440);
        // Only ever scales down. A picture of 14400 twips at 600 pixels per inch needs 6000; on a
        // page 4800 wide the scale is 0.8, the extent becomes 480 and the picture 4800 wide. A
        // picture that fits is printed at its natural size.
        if (needX > pageX || needY > pageY) {
            // One scale for both axes, so boxes keep their shape.
            const double s = std::min(double(pageX) / std::max(1, needX), double(pageY) / std::max(1, needY));
            // Cutting off the fraction errs towards smaller, so the picture stays on the page. An
            // extent of at least 1 keeps the mapping from collapsing to nothing.
            vx = std::max(1, int(ppiX * s));
            vy = std::max(1, int(ppiY * s));
        }
        dc.SetViewportExt(vx, -vy);
        dc.SetViewportOrg(0, 0);
        m_picture.Draw(dc, m_doc, CRect(0, 0, e.cx, -e.cy));
    }

private:
    const CCollaborationPicture& m_picture;
    const CTavDoc& m_doc;
    QString m_record;
};

}  // namespace

void CCollaborationView::Print(bool preview)
{
    WaitForLayout();
    CCollaborationPrint client(m_picture, m_doc, FromAnsi(RecordTitle()));
    RunPrintClient(client, preview, this);
}

// Each command gets a handler and an updater that sets its enabled and checked state. The updaters
// read the view's members when they are called, so they need no notice of changes. Copying and
// printing are enabled only while there is a picture.
void CCollaborationView::RegisterCommands()
{
    CCmdTarget& t = *m_commands;
    RegisterClassBoxCommands(t, m_doc, this, {[this] { return const_cast<CClass*>(SelectedClass()); }, {}});
    const auto shown = [this] { return HasPicture(); };
    RegisterZoomCommands(t, *this, shown);

    const std::pair<unsigned, int> depths[] = {
        {ID_COLLAB_DEPTH_1, 1}, {ID_COLLAB_DEPTH_2, 2}, {ID_COLLAB_DEPTH_ALL, kAllDepths}};
    for (auto [id, depth] : depths) {
        t.OnCommand(id, [this, depth] { SetDepth(depth); });
        t.OnUpdateCommand(id, [this, depth](CCmdUI& ui) {
            const bool whole = m_record && m_record->Kind() == RecordKind::Subsystem &&
                               static_cast<const CSubsystem*>(m_record)->IsTopLevel();
            // The graph of the whole design is built without a depth, so the choice would have no
            // effect.
            ui.Enable(!whole);
            ui.SetCheck(m_depth == depth ? 1 : 0);
        });
    }
    t.OnCommand(ID_COLLAB_DIRECTION_DOWN, [this] { SetDirection(layered::Direction::down); });
    t.OnUpdateCommand(ID_COLLAB_DIRECTION_DOWN, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_direction == layered::Direction::down ? 1 : 0);
    });
    t.OnCommand(ID_COLLAB_DIRECTION_RIGHT, [this] { SetDirection(layered::Direction::right); });
    t.OnUpdateCommand(ID_COLLAB_DIRECTION_RIGHT, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(m_direction == layered::Direction::right ? 1 : 0);
    });
    t.OnCommand(ID_COLLAB_WHOLE_DESIGN, [this] { OpenCollaborationGraph(m_doc, m_doc.GetTopLevel()); });
    t.OnUpdateCommand(ID_COLLAB_WHOLE_DESIGN, [this](CCmdUI& ui) { ui.Enable(OffersWholeDesign(m_doc)); });
    t.OnCommand(ID_COLLAB_COPY, [this] { CopyPicture(); });
    t.OnUpdateCommand(ID_COLLAB_COPY, [shown](CCmdUI& ui) { ui.Enable(shown()); });
    t.OnCommand(ID_EDIT_COPY, [this] { CopyPicture(); });
    t.OnUpdateCommand(ID_EDIT_COPY, [shown](CCmdUI& ui) { ui.Enable(shown()); });
    t.OnCommand(ID_COLLAB_PRINT, [this] { Print(false); });
    t.OnUpdateCommand(ID_COLLAB_PRINT, [shown](CCmdUI& ui) { ui.Enable(shown()); });
    t.OnCommand(ID_COLLAB_PRINT_PREVIEW, [this] { Print(true); });
    t.OnUpdateCommand(ID_COLLAB_PRINT_PREVIEW, [shown](CCmdUI& ui) { ui.Enable(shown()); });
}

// ---------------------------------------------------------------- pane

CCollaborationPane::CCollaborationPane(CTavDoc& doc, CObject& record, QWidget* parent)
    : QWidget(parent), m_view(new CCollaborationView(doc, record, this))
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 3, 6, 3);
    auto* depthLabel = new QLabel(QStringLiteral("&Depth:"), this);
    m_depthBox = new QComboBox(this);
    m_depthBox->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("All")});
    depthLabel->setBuddy(m_depthBox);
    auto* directionLabel = new QLabel(QStringLiteral("D&irection:"), this);
    m_directionBox = new QComboBox(this);
    m_directionBox->addItems({QStringLiteral("Top down"), QStringLiteral("Left to right")});
    directionLabel->setBuddy(m_directionBox);
    m_whole = new QPushButton(QStringLiteral("&Whole Design"), this);
    bar->addWidget(depthLabel);
    bar->addWidget(m_depthBox);
    bar->addSpacing(12);
    bar->addWidget(directionLabel);
    bar->addWidget(m_directionBox);
    bar->addSpacing(12);
    bar->addWidget(m_whole);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    // Sets the boxes from the view, which has already read the stored choices in its constructor.
    SyncBoxes();
    // QComboBox::activated is sent for the user's choices only, not for setCurrentIndex, so
    // SyncBoxes can set the boxes without calling SetDepth again. The focus then goes back to the
    // picture, so the arrow keys move between its boxes.
    connect(m_depthBox, &QComboBox::activated, this, [this](int i) {
        m_view->SetDepth(i == 0 ? 1 : i == 1 ? 2 : kAllDepths);
        m_view->setFocus();
    });
    connect(m_directionBox, &QComboBox::activated, this, [this](int i) {
        m_view->SetDirection(i == 1 ? layered::Direction::right : layered::Direction::down);
        m_view->setFocus();
    });
    connect(m_whole, &QPushButton::clicked, this, [this] {
        OpenCollaborationGraph(m_view->GetDocument(), m_view->GetDocument().GetTopLevel());
    });
    connect(m_view, &CCollaborationView::choicesChanged, this, [this] { SyncBoxes(); });
}

// Copies the view's state into the bar and never the other way. Runs once at construction and
// again on each choicesChanged. For the whole design the depth box is disabled and the button that
// would open the same graph is hidden.
void CCollaborationPane::SyncBoxes()
{
    const CObject* r = m_view->GetRecord();
    const bool whole = r && r->Kind() == RecordKind::Subsystem && static_cast<const CSubsystem*>(r)->IsTopLevel();
    m_depthBox->setCurrentIndex(m_view->Depth() == 1 ? 0 : m_view->Depth() == 2 ? 1 : 2);
    m_depthBox->setEnabled(!whole);
    m_directionBox->setCurrentIndex(m_view->Direction() == layered::Direction::right ? 1 : 0);
    m_whole->setVisible(!whole);
    const CTavDoc& doc = m_view->GetDocument();
    const bool offered = CCollaborationView::OffersWholeDesign(doc);
    m_whole->setEnabled(offered);
    // A greyed button says why.
    m_whole->setToolTip(offered ? QStringLiteral("The collaborations of every class of the design")
                        : doc.GetClasses().IsEmpty()
                            ? QStringLiteral("The design has no classes yet")
                            : QStringLiteral("Offered for designs of up to %1 classes; this one has %2")
                                  .arg(kMaxWholeDesignClasses)
                                  .arg(doc.GetClasses().GetCount()));
}
