#include "app/child_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/copy_picture.h"
#include "app/doc_target.h"
#include "app/tav_app.h"
#include "model/classes.h"
#include "model/graphs.h"
#include "platform/action_scope.h"
#include "platform/codepage.h"
#include "resources/string_table.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_view.h"
#include "views/cards/front_card_view.h"
#include "views/cards/front_subsystem_view.h"
#include "views/graph/hierarchy_view.h"

CChildFrame::CChildFrame(CTavDocTarget& doc, unsigned menuId, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_menuId(menuId)
{
}

CChildFrame::~CChildFrame() = default;

QString CChildFrame::FrameTitle() const { return m_doc.GetTitle(); }

// The cut to 255 characters comes before the doubling, so it cannot split a doubled marker, though
// the result may be longer than 255. Without a sub-window, or after it is gone and the QPointer
// has become null, nothing happens.
void CChildFrame::UpdateTitle()
{
    // Window titles treat "[*]" specially; a design named so must show as is.
    QString title = FrameTitle().left(255);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (m_subWindow && m_subWindow->windowTitle() != title)
        m_subWindow->setWindowTitle(title);
}

// --- CTavFrame -----------------------------------------------------------

CTavFrame::CTavFrame(CTavDocTarget& doc, Pane firstActive, QWidget* parent)
    : CChildFrame(doc, IDR_BROWSER, parent), m_active(firstActive)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);
    // The order matters: the responsibility pane becomes index 0, on top, and the tree index 1.
    // The stretch factors and the sizes set in showEvent go by these indexes.
    m_responsibilityView = new CResponsibilityView(doc.GetDoc(), m_splitter);
    m_systemView = new CSystemView(doc.GetDoc(), m_splitter);
    m_splitter->addWidget(m_responsibilityView);
    m_splitter->addWidget(m_systemView);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);
    connect(m_responsibilityView, &CResponsibilityView::paneActivated, this, &CTavFrame::OnPaneActivated);
    connect(m_systemView, &CSystemView::paneActivated, this, &CTavFrame::OnPaneActivated);

    // F6 and Shift+F6: there are two panes, so next and previous are the other one.
    auto otherPane = [this] { SetActivePane(m_active == SystemPane ? ResponsibilityPane : SystemPane); };
    OnCommand(ID_NEXT_PANE, otherPane);
    OnCommand(ID_PREV_PANE, otherPane);
}

// Qt would delete the panes as children too, but only after this class's part of the frame had
// ended. The tree's pointer is cleared before the second pane goes, so a lookup made meanwhile
// does not reach a deleted view.
CTavFrame::~CTavFrame()
{
    // The panes leave the document's views as they go; delete them while
    // the frame is still whole.
    delete m_systemView;
    m_systemView = nullptr;
    delete m_responsibilityView;
    m_responsibilityView = nullptr;
}

void CTavFrame::showEvent(QShowEvent* event)
{
    CChildFrame::showEvent(event);
    // Only the first show sets the sizes, so hiding and showing the frame again keeps the position
    // the user gave the splitter. A height of 301 gives 150 and 151; the minimum of 2 leaves each
    // pane at least 1.
    if (!m_sized) {
        // Each pane starts at half the client height.
        m_sized = true;
        int h = std::max(2, height());
        m_splitter->setSizes({h / 2, h - h / 2});
    }
}

CCmdTarget* CTavFrame::ActiveViewTarget() const
{
    if (m_active == SystemPane)
        return m_systemView ? m_systemView->CommandTarget() : nullptr;
    return m_responsibilityView ? m_responsibilityView->CommandTarget() : nullptr;
}

bool CTavFrame::HoldsView(const CDocObserver* view) const
{
    // Null is refused first because a pane pointer is itself null once its pane is deleted, and
    // would otherwise match.
    return view && (view == m_systemView || view == m_responsibilityView);
}

QString CTavFrame::FrameTitle() const { return GetDocTarget().GetTitle() + LoadString(IDS_BROWSER_SUFFIX); }

void CTavFrame::SetActivePane(Pane pane, bool focus)
{
    // The active pane is recorded before the focus moves. If taking the focus makes the pane emit
    // paneActivated, OnPaneActivated then finds nothing changed and returns, so the view is not
    // activated twice.
    m_active = pane;
    QWidget* w = pane == SystemPane ? static_cast<QWidget*>(m_systemView) : m_responsibilityView;
    if (focus && w)
        w->setFocus(Qt::OtherFocusReason);
    OnActivateFrame();
    if (CTavApp* app = CTavApp::Instance())
        app->UpdateUI();
}

void CTavFrame::OnActivateFrame()
{
    if (m_active == SystemPane && m_systemView)
        m_systemView->OnActivateView();
    else if (m_responsibilityView)
        m_responsibilityView->OnActivateView();
}

void CTavFrame::OnPaneActivated(QWidget* pane)
{
    // Whatever is not the tree counts as the responsibility pane; the constructor connects just
    // these two.
    Pane p = pane == m_systemView ? SystemPane : ResponsibilityPane;
    if (p == m_active)
        return;
    m_active = p;
    OnActivateFrame();
    if (CTavApp* app = CTavApp::Instance())
        app->UpdateUI();
}

// --- CRecordFrame and its kinds -----------------------------------------

CRecordFrame::CRecordFrame(CTavDocTarget& doc, unsigned menuId, QWidget* parent) : CChildFrame(doc, menuId, parent)
{
    // SetView adds the view to this layout, so the layout has to exist before a derived
    // constructor body runs.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The observer pointer is cleared first, so HoldsView already answers false if it is asked while
// the view is being destroyed.
CRecordFrame::~CRecordFrame()
{
    // The view leaves the design's views and its record as it goes; delete
    // it while the derived frame's pointer is no longer used.
    m_observer = nullptr;
    delete m_viewWidget;
    m_viewWidget = nullptr;
}

// Derived frames pass the same object twice, as a widget and as an observer, because this class
// does not know their view types. The focus proxy makes setFocus on the frame land in the view.
void CRecordFrame::SetView(QWidget* widget, CDocObserver* observer)
{
    m_viewWidget = widget;
    m_observer = observer;
    layout()->addWidget(widget);
    setFocusProxy(widget);
}

// The check covers the time before SetView, when no view is there to ask.
CCmdTarget* CRecordFrame::ActiveViewTarget() const { return m_viewWidget ? ViewTarget() : nullptr; }

bool CRecordFrame::HoldsView(const CDocObserver* view) const { return view && view == m_observer; }

QString CRecordFrame::FrameTitle() const
{
    // A view without a record gives a null name and so the plain design title. With design
    // "Design1" and record "Order" the caption is "Design1 - Order".
    const std::string* name = m_viewWidget ? RecordName() : nullptr;
    if (!name)
        return GetDocTarget().GetTitle();
    return GetDocTarget().GetTitle() + QStringLiteral(" - ") + FromAnsi(*name);
}

void CRecordFrame::OnActivateFrame()
{
    if (m_viewWidget)
        ActivateView();
}

void CRecordFrame::showEvent(QShowEvent* event)
{
    CChildFrame::showEvent(event);
    // The connection is made once per frame. If there is no sub-window yet, the flag stays false
    // and the next show tries again.
    if (m_watchingActivation || !SubWindow())
        return;
    m_watchingActivation = true;
    // The main frame tells the window that becomes active; the one that
    // stops being active learns it from its sub-window.
    connect(SubWindow(), &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // The signal also reports changes such as minimising, so both states are compared
                // and only the step from active to inactive counts.
                if ((before & Qt::WindowActive) && !(now & Qt::WindowActive) && m_viewWidget)
                    DeactivateView();
            });
}

namespace {
// A click or focus in the view: the toolbar and menus follow it.
void RefreshOnActivation(QWidget*)
{
    if (CTavApp* app = CTavApp::Instance())
        app->UpdateUI();
}
}  // namespace

CCardFrame::CCardFrame(CTavDocTarget& doc, CClass& cls, QWidget* parent) : CRecordFrame(doc, IDR_CLASSCARD, parent)
{
    m_view = new CFrontCardView(doc.GetDoc(), cls, this);
    AddCopyPictureCommand(*m_view->CommandTarget(), *m_view);
    SetView(m_view, m_view);
    connect(m_view, &CFrontCardView::paneActivated, this, &RefreshOnActivation);
}

const std::string* CCardFrame::RecordName() const
{
    // The pointer leads to the class's own string, so callers should use it at once and not keep
    // it. Null means the view has no class at present.
    return m_view->GetClass() ? &m_view->GetClass()->GetName() : nullptr;
}
CCmdTarget* CCardFrame::ViewTarget() const { return m_view->CommandTarget(); }
void CCardFrame::ActivateView() { m_view->OnActivateView(); }

CHierarchyFrame::CHierarchyFrame(CTavDocTarget& doc, CHDiagram& graph, QWidget* parent)
    : CRecordFrame(doc, IDR_HIERARCHYGRAPH, parent)
{
    m_view = new CHierarchyView(doc.GetDoc(), graph, this);
    AddCopyPictureCommand(*m_view->CommandTarget(), *m_view);
    SetView(m_view, m_view);
    connect(m_view, &CHierarchyView::paneActivated, this, &RefreshOnActivation);
}

const std::string* CHierarchyFrame::RecordName() const
{
    // GetGraph is called only after HasGraph has confirmed there is a graph to refer to.
    return m_view->HasGraph() ? &m_view->GetGraph().GetTitle() : nullptr;
}
CCmdTarget* CHierarchyFrame::ViewTarget() const { return m_view->CommandTarget(); }
void CHierarchyFrame::ActivateView() { m_view->OnActivateView(); }
// Of the record frames only this one passes on the loss of activation; the two card frames keep
// the empty default.
void CHierarchyFrame::DeactivateView() { m_view->OnDeactivateView(); }

CSubsystemCardFrame::CSubsystemCardFrame(CTavDocTarget& doc, CSubsystem& sub, QWidget* parent)
    : CRecordFrame(doc, IDR_SUBSYSTEMCARD, parent)
{
    m_view = new CFrontSubsystemView(doc.GetDoc(), sub, this);
    AddCopyPictureCommand(*m_view->CommandTarget(), *m_view);
    SetView(m_view, m_view);
    connect(m_view, &CFrontSubsystemView::paneActivated, this, &RefreshOnActivation);
}

const std::string* CSubsystemCardFrame::RecordName() const
{
    return m_view->GetSubsystem() ? &m_view->GetSubsystem()->GetName() : nullptr;
}
CCmdTarget* CSubsystemCardFrame::ViewTarget() const { return m_view->CommandTarget(); }
void CSubsystemCardFrame::ActivateView() { m_view->OnActivateView(); }

// --- CMdiChildWindow -----------------------------------------------------

CMdiChildWindow::CMdiChildWindow(CTavApp& app, CChildFrame* frame, QWidget* parent)
    : QMdiSubWindow(parent), m_app(app), m_frame(frame)
{
    // setWidget makes the sub-window the frame's parent. SetSubWindow gives the frame the way back
    // that UpdateTitle and the activation watch in showEvent depend on.
    setWidget(frame);
    frame->SetSubWindow(this);
}

namespace {

// Something on the stack runs an event loop of its own for the user (a
// command with a dialog or chooser open, a message box, a menu): a design
// or window it works on must not be destroyed under it.
bool UserActionRunning()
{
    return CActionScope::Active() || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

}  // namespace

void CMdiChildWindow::closeEvent(QCloseEvent* event)
{
    // The frame is destroyed by the application, outside this handler; the
    // question is asked there too, so that it is asked of the windows the
    // design has when the close is done. Input given before that (a redo
    // that closes the design's other windows, a click on another close box)
    // is handled first, and a close decided here would take the design's
    // last window, and the design with it, without asking.
    event->ignore();
    if (m_closePending)
        return;
    m_closePending = true;
    QueueClose(0);
}

void CMdiChildWindow::QueueClose(int delayMs)
{
    QPointer<CMdiChildWindow> window(this);
    CTavApp* app = &m_app;
    QTimer::singleShot(delayMs, app, [app, window] {
        // Gone already: its design was closed another way.
        if (!window)
            return;
        // A command begun before the close was done (its dialog's or
        // chooser's loop runs this) comes first.
        if (UserActionRunning()) {
            window->QueueClose(50);
            return;
        }
        CChildFrame* frame = window->m_frame;
        const bool close = app->CanCloseFrame(frame);
        if (!window)
            return;
        window->m_closePending = false;
        if (close)
            app->DestroyFrame(frame);
    });
}
