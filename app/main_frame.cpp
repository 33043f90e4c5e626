/*
 * Builds the main window: a toolbar with two font boxes, a status bar, a menu bar that follows the
 * active child window, and the workspace that holds the children. The constructor makes just the
 * workspace; Create adds the bars, shortcuts and command handlers and has to succeed before the
 * window is used. User actions go out through the application's command router, and after a
 * command the panes and titles are read again from the active child's document. An event filter on
 * the whole application catches the end of key and mouse input and queues one refresh for it.
 * Menus are built once per menu id and kept, while their recent-file and window entries are made
 * afresh each time the popup opens.
 */
#include "app/main_frame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionMenuItem>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "app/child_frame.h"
#include "app/doc_target.h"
#include "app/icons.h"
#include "app/tav_app.h"
#include "app/window_placement.h"
#include "model/document.h"
#include "platform/colour_scheme.h"
#include "platform/codepage.h"
#include "platform/command_router.h"
#include "platform/drop_down.h"
#include "platform/font_desc.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "resources/accelerators.h"
#include "resources/menus.h"
#include "resources/string_table.h"
#include "resources/toolbar.h"
#include "views/font_combo_box.h"
#include "views/browser/list_resources.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kWindowPos = QStringLiteral("WindowPos");
// Marks an action as a recent-file entry, with its index as the value, so that FillRecentFiles can
// find and delete the entries of the last opening.
const char* const kMruProperty = "tavMruEntry";

// Menus mark the chosen item of a group (card size, line height, the
// window list) and nothing else; the Qt styles draw an empty box beside
// every unchecked item that could be checked, which reads as a row of
// check boxes.
class CMenuMarkStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The cast gives null for an option of another type, and a checked item fails the last
        // test; both are drawn by the base style below, so the chosen item keeps its mark.
        if (element == CE_MenuItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
                item && item->checkType != QStyleOptionMenuItem::NotCheckable && !item->checked) {
                // The option is const and belongs to the caller, so the change is made on a copy.
                QStyleOptionMenuItem plain(*item);
                plain.checkType = QStyleOptionMenuItem::NotCheckable;
                QProxyStyle::drawControl(element, &plain, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// QWidget::setStyle does not take ownership, so no menu deletes this object. The first call makes
// it and later calls return the same one.
QStyle* MenuStyle()
{
    // Menus may outlive any one owner during shutdown; the style lives as
    // long as the program.
    static QStyle* style = new CMenuMarkStyle;
    return style;
}

// The card sizes and line heights as the status panes show them.
QString CardSizePaneText(int32_t size)
{
    static const char* const kTexts[] = {"3X5", "4X6", "5X7", "FULL", "HALF"};
    // Size 0 gives "3X5" and 4 gives "HALF"; -1 or 5 gives an empty string instead of reading past
    // the table. The bound 5 must change together with the table.
    return size >= 0 && size < 5 ? QString::fromLatin1(kTexts[size]) : QString();
}

}  // namespace

CMainFrame::CMainFrame(CTavApp& app) : m_app(app)
{
    // Closing the window leaves the object alive, so the pointers registered below stay good until
    // the destructor takes them back.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    setWindowTitle(LoadString(IDS_APP_TITLE));
    setWindowIcon(AppIcon());
    // Must exist before CreateToolBar, which hands the raw pointer to the face box, and before a
    // palette change, since changeEvent uses it without a null check.
    m_fontResources = std::make_unique<CFontComboResources>();
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Closing the active window goes back to the one the user was in before,
    // not to the oldest window.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
    CMainFrameAccess::Set(this);
    SetDialogParent(this);
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // The notice set in Create captures this object, so it is replaced by an empty one before the
    // object goes.
    SetUnstorableNotice({});
    // Cleared only while it still names this window, so a frame registered later keeps its place.
    // The dialog parent is treated the same way.
    if (CMainFrameAccess::Get() == this)
        CMainFrameAccess::Set(nullptr);
    if (DialogParent() == this)
        SetDialogParent(nullptr);
}

// Returns false when the toolbar table held no face box or no size box. The status bar has to be
// made before any command runs, because UpdatePanes uses the pane pointers without a null check.
bool CMainFrame::Create()
{
    CreateToolBar();
    if (!m_toolBar || !m_faceCombo || !m_sizeCombo)
        return false;
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    CreateStatusBar();
    SetMenuFor(IDR_MAINFRAME);
    // The table's key names are read as PortableText, so they mean the same keys whatever the
    // user's language.
    for (const AcceleratorEntry& a : AcceleratorTable())
        m_app.Router().BindShortcut(this, QKeySequence(QString::fromLatin1(a.keys), QKeySequence::PortableText), a.id);
    RegisterCommands();
    // The router brings buttons and menu items up to date after a command;
    // the panes and titles follow here.
    connect(&m_app.Router(), &CCommandRouter::commandSent, this, [this] {
        UpdatePanes();
        UpdateTitles();
    });
    // Installed on the application, not on one widget, so eventFilter sees menus, dialogs and
    // controls that are made later too. It therefore runs for a great many events and has to stay
    // cheap.
    qApp->installEventFilter(this);
    // A refused character is explained where the user looks.
    SetUnstorableNotice([this](const QString& message) {
        SetMessageText(message);
        // Remembers that the message pane holds a notice, so that eventFilter resets the pane when
        // a dialog closes and otherwise leaves it alone.
        m_noticeShown = true;
    });
    // A design can already be active by now; its face goes into the box that CreateToolBar has
    // just filled.
    if (CTavDocTarget* doc = m_app.ActiveDocument())
        SelectCardFace(FromAnsi(doc->GetDoc().GetCardFaceName()));
    // Made on a window already shown (start-up shows it first): a child
    // added to a shown window stays hidden until it is shown itself.
    if (isVisible()) {
        menuBar()->show();
        m_toolBar->show();
        statusBar()->show();
    }
    return true;
}

// --- toolbar -------------------------------------------------------------

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Both boxes: bold 12 pixels in the dialog face.
    QFont comboFont(ResolveFaceName(LoadString(IDS_DIALOG_FONT_FACE), 0x22));
    // A size in pixels, unlike one in points, does not grow with the screen's logical resolution,
    // so the text keeps fitting the fixed box widths.
    comboFont.setPixelSize(12);
    comboFont.setBold(true);

    // Each slot is added at the end of the toolbar, so the order of the table is the order on
    // screen.
    for (const ToolbarSlot& slot : ToolbarSlots()) {
        switch (slot.kind) {
        case ToolbarSlot::Button: {
            QAction* action = m_toolBar->addAction(ToolbarIcon(slot.id), PromptTooltip(slot.id));
            action->setToolTip(PromptTooltip(slot.id));
            action->setStatusTip(PromptStatusText(slot.id));
            m_app.Router().Bind(action, slot.id);
            break;
        }
        case ToolbarSlot::Gap:
            // A width above zero makes an empty space of that many pixels, so 8 gives a blank 8
            // wide; zero or less makes a separator.
            if (slot.width > 0) {
                auto* gap = new QWidget(m_toolBar);
                gap->setFixedSize(slot.width, 1);
                m_toolBar->addWidget(gap);
            } else {
                m_toolBar->addSeparator();
            }
            break;
        case ToolbarSlot::FaceCombo: {
            m_faceCombo = new CFontComboBox(m_toolBar);
            m_faceCombo->setObjectName(QStringLiteral("cardFaceCombo"));
            m_faceCombo->setProperty("tavId", ID_CARD_FACE_COMBO);
            m_faceCombo->SetResources(m_fontResources.get());
            m_faceCombo->setFont(comboFont);
            m_faceCombo->MeasureFont();
            m_faceCombo->setFixedWidth(slot.width);
            m_faceCombo->setToolTip(QStringLiteral("Card font"));
            // The list drops down at most 200 pixels.
            BoundDropDown(m_faceCombo, 200);
            // Painting is held off while the list fills, so the box is not redrawn for each
            // installed family.
            m_faceCombo->setUpdatesEnabled(false);
            for (const FontFamilyInfo& family : EnumFontFamilies())
                m_faceCombo->AddFont(family.name, family.fontType);
            m_faceCombo->setUpdatesEnabled(true);
            // No face is chosen until a design says which.
            m_faceCombo->setCurrentIndex(-1);
            // The activated signal comes from a choice by the user and not from setCurrentIndex,
            // so showing a design's face through SelectCardFace does not send a command back to
            // that design.
            connect(m_faceCombo, qOverload<int>(&QComboBox::activated), this,
                    [this] { m_app.Router().SendNotify(ID_CARD_FACE_COMBO, CBN_SELCHANGE); });
            m_faceCombo->view()->installEventFilter(this);
            m_toolBar->addWidget(m_faceCombo);
            break;
        }
        case ToolbarSlot::SizeCombo: {
            m_sizeCombo = new QComboBox(m_toolBar);
            m_sizeCombo->setObjectName(QStringLiteral("cardSizeCombo"));
            m_sizeCombo->setProperty("tavId", ID_CARD_SIZE_COMBO);
            m_sizeCombo->setFont(comboFont);
            for (int size : kCardFontSizes)
                m_sizeCombo->addItem(QString::number(size));
            // QComboBox selects the first item added to an empty list, so the selection is cleared
            // once the sizes are in.
            m_sizeCombo->setCurrentIndex(-1);
            m_sizeCombo->setFixedWidth(slot.width);
            m_sizeCombo->setToolTip(QStringLiteral("Card font size"));
            BoundDropDown(m_sizeCombo, 200);
            connect(m_sizeCombo, qOverload<int>(&QComboBox::activated), this,
                    [this] { m_app.Router().SendNotify(ID_CARD_SIZE_COMBO, CBN_SELCHANGE); });
            m_sizeCombo->view()->installEventFilter(this);
            m_toolBar->addWidget(m_sizeCombo);
            break;
        }
        }
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Returns -1, which means no selection, when there is no box yet or the name is empty. Otherwise
// the name is looked up as stored, and if that fails, under the face ResolveFaceName gives for it.
int CMainFrame::FaceIndexShown(const QString& face) const
{
    if (!m_faceCombo || face.isEmpty())
        return -1;
    // A face that is not installed shows as the face that stands in for it
    // on the cards, so the box never names a font nobody sees.
    const int index = m_faceCombo->FindString(face);
    return index >= 0 ? index : m_faceCombo->FindString(ResolveFaceName(face));
}

// Signals are blocked during the change, so listeners do not hear of a selection that the user did
// not make.
void CMainFrame::SelectCardFace(const QString& face)
{
    if (!m_faceCombo)
        return;
    // With no entry for the face the box shows none rather than the face of
    // the design before.
    const QSignalBlocker quiet(m_faceCombo);
    m_faceCombo->setCurrentIndex(FaceIndexShown(face));
}

// findText gives -1 for a size that is not listed, and setCurrentIndex(-1) empties the box. Whole
// texts are compared, so "1" would not select "10".
void CMainFrame::SelectCardSize(const QString& size)
{
    if (!m_sizeCombo)
        return;
    // A size the list does not hold (a design may store any) shows as no
    // selection, never as the size of the design shown before.
    m_sizeCombo->setCurrentIndex(m_sizeCombo->findText(size, Qt::MatchExactly));
}

void CMainFrame::UpdateToolbarBoxes()
{
    // The boxes set the active design's card font; with no design there is
    // nothing for them to show or set.
    const bool design = ActiveChild() != nullptr;
    // The cast gives both list elements the same type, which a braced list in a range loop needs.
    for (QComboBox* box : {static_cast<QComboBox*>(m_faceCombo), m_sizeCombo}) {
        if (!box)
            continue;
        if (!design)
            box->setCurrentIndex(-1);
        // With a design active the boxes are just enabled here; what they show is set through
        // SelectCardFace and SelectCardSize.
        box->setEnabled(design);
    }
}

// --- status bar ----------------------------------------------------------

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusbar"));
    m_messagePane = new QLabel(LoadString(IDS_IDLE_MESSAGE), bar);
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    // Stretch 1 gives this pane the width the others leave. As a normal widget it is covered by a
    // temporary message, such as the status tip Qt shows for a hovered action, and uncovered by
    // clearMessage; the permanent panes below stay visible throughout.
    bar->addWidget(m_messagePane, 1);
    for (unsigned id : {ID_INDICATOR_LHPT, ID_INDICATOR_SIZE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        // The resource text only sets the width.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(LoadString(id)) + 12);
        pane->setProperty("tavId", id);
        bar->addPermanentWidget(pane);
        // Pane and UpdatePanes find the labels by command id through this map; the labels
        // themselves belong to the status bar.
        m_panes[id] = pane;
    }
    // The lock keys' state is not something Qt reports on every system;
    // their panes stay empty rather than show a guess.
    for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})
        m_panes[id]->setEnabled(false);
}

// Made at the first request and shared from then on. The frame keeps ownership, so callers must
// not delete the result or hold it longer than the frame lives.
const CListBoxExResources* CMainFrame::ListResources() const
{
    if (!m_listResources)
        m_listResources = std::make_unique<CListBoxExResources>();
    return m_listResources.get();
}

// ID_SEPARATOR stands for the message pane, which is not in the map. An unknown id gives null; the
// lookup uses find because the index operator would add an empty entry.
QLabel* CMainFrame::Pane(unsigned paneId) const
{
    if (paneId == ID_SEPARATOR)
        return m_messagePane;
    auto it = m_panes.find(paneId);
    return it == m_panes.end() ? nullptr : it->second;
}

QString CMainFrame::MessageText() const { return m_messagePane ? m_messagePane->text() : QString(); }

void CMainFrame::SetMessageText(const QString& text)
{
    if (m_messagePane)
        m_messagePane->setText(text);
}

// The full refresh. It includes the two font boxes, which the commandSent handler in Create leaves
// alone.
void CMainFrame::UpdateFrameUI()
{
    m_app.Router().UpdateCommandUI();
    UpdatePanes();
    UpdateTitles();
    UpdateToolbarBoxes();
}

void CMainFrame::UpdatePanes()
{
    for (unsigned id : {ID_INDICATOR_LHPT, ID_INDICATOR_SIZE}) {
        // The state is filled in by the update handlers set in RegisterCommands: a card size of 1
        // shows as "4X6" and a line height of 12 as "12pt".
        CCmdUI ui = m_app.Router().QueryState(id);
        QLabel* pane = m_panes[id];
        // A disabled pane is emptied as well, so the figures of the last design do not linger
        // after it closes.
        pane->setText(ui.IsEnabled() && ui.IsTextSet() ? ui.GetText() : QString());
        pane->setEnabled(ui.IsEnabled());
    }
}

void CMainFrame::UpdateTitles()
{
    for (CChildFrame* frame : ChildFrames())
        frame->UpdateTitle();
    QString title = LoadString(IDS_APP_TITLE);
    if (CChildFrame* child = ActiveChild())
        title += QStringLiteral(" - ") + child->GetDocTarget().GetTitle();
    // Qt reads "[*]" in a window title as the place for its modified mark, and a doubled one as
    // plain text. A title "a[*]b" is set as "a[*][*]b" and appears as "a[*]b".
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // This runs after each command, mostly with nothing changed, so the comparison spares the
    // window system a needless update.
    if (windowTitle() != title)
        setWindowTitle(title);
}

// --- menus ---------------------------------------------------------------

std::vector<QMenu*> CMainFrame::BuildMenus(unsigned menuId)
{
    std::vector<QMenu*> top;
    // The table is flat, and this stack holds the popups still open. For Popup, Item, Popup, Item,
    // EndPopup, EndPopup it grows to two and shrinks back to none; the second popup becomes a
    // submenu of the first, and just the first lands in top.
    std::vector<QMenu*> stack;
    for (const MenuEntry& e : MenuTable(menuId)) {
        switch (e.kind) {
        case MenuEntry::Popup: {
            QMenu* menu = stack.empty() ? new QMenu(QString::fromUtf8(e.text), this)
                                        : stack.back()->addMenu(QString::fromUtf8(e.text));
            // A widget's style is not passed on to its child widgets, so each submenu needs it set
            // as well.
            menu->setStyle(MenuStyle());
            if (stack.empty()) {
                top.push_back(menu);
                // The recent files are filled in before the items' states.
                if (e.text == std::string_view("&File"))
                    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecentFiles(menu); });
                if (e.text == std::string_view("&Window"))
                    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
                        // Removes the entries of the last opening. actions() returns its own list,
                        // so deleting an action, which also takes it out of the menu, does not
                        // upset the loop.
                        for (QAction* a : menu->actions())
                            if (a->property("tavWindowEntry").isValid() || a->property("tavWindowSeparator").isValid())
                                delete a;
                        const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
                        if (!windows.isEmpty())
                            menu->addSeparator()->setProperty("tavWindowSeparator", true);
                        int n = 0;
                        for (QMdiSubWindow* w : windows) {
                            // The title as the window shows it: an "&" in a
                            // class's name is no access key here, and "[*]"
                            // is not doubled.
                            const auto* frame = qobject_cast<const CChildFrame*>(w->widget());
                            QString title = frame ? frame->FrameTitle().left(255) : w->windowTitle();
                            // The title was cut to 255 characters before this doubling, so the cut
                            // cannot split a pair and leave a lone "&" that would act as an access
                            // key.
                            title.replace(QLatin1Char('&'), QStringLiteral("&&"));
                            // The number is filled in before the title, so a title that contains
                            // "%1" is not taken for a place marker. A second window titled "A&B"
                            // gives "&2 A&&B", shown as "2 A&B" with 2 as its access key.
                            QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(title));
                            a->setProperty("tavWindowEntry", n);
                            a->setCheckable(true);
                            a->setChecked(w == m_mdiArea->currentSubWindow());
                            // The window may close while the menu is open.
                            connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
                                if (!w)
                                    return;
                                if (w->isMinimized())
                                    w->showNormal();
                                m_mdiArea->setActiveSubWindow(w);
                            });
                        }
                    });
                // Comes after the connections above: Qt runs slots in the order they were
                // connected, so the fillers have finished before anything WatchMenu connects to
                // the same signal.
                m_app.Router().WatchMenu(menu);
            }
            stack.push_back(menu);
            break;
        }
        case MenuEntry::Item: {
            // An item outside any popup has no menu to go into and is dropped.
            if (stack.empty())
                break;
            QAction* action = stack.back()->addAction(QString::fromUtf8(e.text));
            action->setStatusTip(PromptStatusText(e.id));
            m_app.Router().Bind(action, e.id);
            // This item marks where the recent files go: FillRecentFiles inserts them before it
            // and shows it only when the list is empty.
            if (e.id == ID_FILE_MRU_FILE1)
                action->setProperty("tavMruPlaceholder", true);
            break;
        }
        case MenuEntry::Separator:
            if (!stack.empty())
                stack.back()->addSeparator();
            break;
        case MenuEntry::EndPopup:
            if (!stack.empty())
                stack.pop_back();
            break;
        }
    }
    return top;
}

// Built at the first use and kept, so moving between child windows reuses the same menus with
// their router bindings.
const std::vector<QMenu*>& CMainFrame::Menus(unsigned menuId)
{
    auto it = m_menus.find(menuId);
    if (it == m_menus.end())
        it = m_menus.emplace(menuId, BuildMenus(menuId)).first;
    return it->second;
}

void CMainFrame::SetMenuFor(unsigned menuId)
{
    // Called at each child activation; leaving early keeps the menu bar from being rebuilt when
    // the next child uses the same menus.
    if (menuId == m_currentMenuId)
        return;
    const std::vector<QMenu*>& menus = Menus(menuId);
    // Clearing takes the menus off the bar without deleting them, since they belong to the frame
    // and stay in the cache.
    menuBar()->clear();
    for (QMenu* menu : menus)
        menuBar()->addMenu(menu);
    m_currentMenuId = menuId;
}

// Runs each time the File menu is about to open. It first deletes the earlier entries and finds
// the placeholder; a menu without a placeholder gets no recent files.
void CMainFrame::FillRecentFiles(QMenu* fileMenu)
{
    QAction* placeholder = nullptr;
    for (QAction* a : fileMenu->actions()) {
        if (a->property(kMruProperty).isValid())
            delete a;
        else if (a->property("tavMruPlaceholder").isValid())
            placeholder = a;
    }
    if (!placeholder)
        return;
    CRecentFileList& mru = m_app.RecentFiles();
    placeholder->setVisible(mru.GetCount() == 0);
    for (int i = 0; i < mru.GetCount(); ++i) {
        auto* action = new QAction(mru.MenuText(i), fileMenu);
        action->setProperty(kMruProperty, i);
        action->setStatusTip(PromptStatusText(ID_FILE_MRU_FILE1 + i));
        // Each entry goes directly before the placeholder and so after the one inserted before it,
        // which keeps the order of the list.
        fileMenu->insertAction(placeholder, action);
        // The ids run on from ID_FILE_MRU_FILE1, so the third entry, with i at 2, gets that id
        // plus 2. The ids after the first must stay free for this.
        m_app.Router().Bind(action, ID_FILE_MRU_FILE1 + unsigned(i));
    }
}

// --- commands ------------------------------------------------------------

void CMainFrame::RegisterCommands()
{
    OnCommand(ID_VIEW_TOOLBAR, [this] {
        // isHidden asks about the bar's own setting. isVisible would also be false while the main
        // window is not shown, and the toggle and its check mark would then be wrong.
        m_toolBar->setVisible(m_toolBar->isHidden());
    });
    OnUpdateCommand(ID_VIEW_TOOLBAR, [this](CCmdUI& ui) { ui.SetCheck(m_toolBar->isHidden() ? 0 : 1); });
    OnCommand(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    OnUpdateCommand(ID_VIEW_STATUS_BAR, [this](CCmdUI& ui) { ui.SetCheck(statusBar()->isHidden() ? 0 : 1); });

    OnCommand(ID_VIEW_BROWSER, [this] { OnViewBrowser(); });
    OnUpdateCommand(ID_VIEW_BROWSER, [this](CCmdUI& ui) { ui.Enable(ActiveChild() != nullptr); });

    OnUpdateCommand(ID_WINDOW_NEW, [](CCmdUI& ui) { ui.Enable(false); });
    OnCommand(ID_WINDOW_CASCADE, [this] { m_mdiArea->cascadeSubWindows(); });
    OnCommand(ID_WINDOW_TILE, [this] { m_mdiArea->tileSubWindows(); });
    OnCommand(ID_WINDOW_ARRANGE, [this] { ArrangeIcons(); });
    OnCommand(ID_NOOP_32771, [] {});

    OnUpdateCommand(ID_INDICATOR_SIZE, [this](CCmdUI& ui) {
        CChildFrame* child = ActiveChild();
        ui.Enable(child != nullptr);
        ui.SetText(child ? CardSizePaneText(child->GetDocTarget().GetDoc().GetCardSize()) : QString());
    });
    OnUpdateCommand(ID_INDICATOR_LHPT, [this](CCmdUI& ui) {
        CChildFrame* child = ActiveChild();
        ui.Enable(child != nullptr);
        ui.SetText(child ? QStringLiteral("%1pt").arg(child->GetDocTarget().GetDoc().GetLineHeight()) : QString());
    });
}

// One browser per design is the aim: if the document names a browser view, the child frame that
// holds it is brought forward. A new frame is made when there is no such view or none of the
// document's frames holds it.
void CMainFrame::OnViewBrowser()
{
    CChildFrame* child = ActiveChild();
    if (!child)
        return;
    CTavDocTarget& doc = child->GetDocTarget();
    if (CDocObserver* browser = doc.GetDoc().GetBrowserView()) {
        for (CChildFrame* frame : doc.Frames())
            if (frame->HoldsView(browser)) {
                ActivateChild(frame);
                return;
            }
    }
    m_app.CreateBrowserFrame(doc, true);
}

void CMainFrame::ArrangeIcons()
{
    // Minimised windows in a row along the bottom of the client area.
    int x = 0;
    // The viewport is the area inside the scroll bars, and child positions are relative to it.
    // With a height of 600, a minimised window 30 high is placed at 570.
    const int bottom = m_mdiArea->viewport()->height();
    for (QMdiSubWindow* w : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        QSize s = w->size();
        if (x > 0 && x + s.width() > m_mdiArea->viewport()->width())
            x = 0;
        w->move(x, bottom - s.height());
        x += s.width();
    }
}

// --- child windows -------------------------------------------------------

CChildFrame* CMainFrame::ActiveChild() const
{
    // currentSubWindow still answers while another application has the focus, when activeSubWindow
    // can be null, so the panes and menus keep their design.
    auto* window = qobject_cast<CMdiChildWindow*>(m_mdiArea->currentSubWindow());
    if (!window) {
        // Without window activation (no window manager, tests) the newest
        // child stands in for the active one.
        const QList<QMdiSubWindow*> list = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        // Activation order puts the most recent window last, so the back of the list is the one
        // wanted.
        if (!list.isEmpty())
            window = qobject_cast<CMdiChildWindow*>(list.back());
    }
    return window ? window->Frame() : nullptr;
}

std::vector<CChildFrame*> CMainFrame::ChildFrames() const
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* w : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* c = qobject_cast<CMdiChildWindow*>(w))
            frames.push_back(c->Frame());
    return frames;
}

QMdiSubWindow* CMainFrame::AddChild(CChildFrame* frame)
{
    auto* window = new CMdiChildWindow(m_app, frame);
    // Closing a child does not delete it through Qt; its removal has to be arranged by the code
    // that closes it.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowIcon(AppIcon());
    m_mdiArea->addSubWindow(window);
    // A new window takes most of the client area, cascaded after the others.
    QSize area = m_mdiArea->viewport()->size();
    if (area.width() > 200 && area.height() > 150) {
        // The window is already in the list, so one is taken off to get its place, counted from
        // zero.
        int n = int(m_mdiArea->subWindowList().size()) - 1;
        int step = 24 * (n % 8);
        // The offset grows by 24 and starts again after eight windows. In an area of 800 by 600
        // the third window has n at 2 and sits at 48, 48 with a size of 600 by 480; the ninth is
        // back at 0, 0.
        window->setGeometry(step, step, area.width() * 3 / 4, area.height() * 4 / 5);
    } else {
        window->resize(480, 360);
    }
    window->show();
    // Activation makes the workspace signal OnSubWindowActivated, which switches the menu bar to
    // the new child's menus.
    m_mdiArea->setActiveSubWindow(window);
    return window;
}

// Does nothing for a null frame or one that has no window in the workspace. A minimised window is
// restored first, so that its contents can be seen.
void CMainFrame::ActivateChild(CChildFrame* frame)
{
    QMdiSubWindow* window = frame ? frame->SubWindow() : nullptr;
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    m_mdiArea->setActiveSubWindow(window);
    window->raise();
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    CChildFrame* child = nullptr;
    if (auto* c = qobject_cast<CMdiChildWindow*>(window))
        child = c->Frame();
    // Qt also signals null when the application loses the focus, not just when the last child is
    // gone. Asking ActiveChild keeps the child's menus in the first case and falls back to the
    // main menus in the second.
    if (!child && window == nullptr)
        child = ActiveChild();
    SetMenuFor(child ? child->MenuId() : IDR_MAINFRAME);
    if (child)
        child->OnActivateFrame();
    // Comes last, so that the refresh works on the menus and the child that have just been put in
    // place.
    m_app.UpdateUI();
}

// --- placement -----------------------------------------------------------

void CMainFrame::SavePlacement(CProfile& profile) const
{
    CWindowPlacement p;
    // A window minimised from the maximised state reports both states. It is then saved as
    // minimised, because that is tested first below, and this flag keeps the fact that it was
    // maximised.
    p.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    p.showCmd = isMinimized() ? SW_SHOWMINIMIZED : isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // The rectangle of the unmaximised window is saved, so a maximised window does not store the
    // whole screen as its normal size. The current geometry serves when Qt has no normal one.
    QRect normal = normalGeometry();
    if (!normal.isValid() || normal.isEmpty())
        normal = geometry();
    p.SetNormalRect(normal);
    profile.WriteProfileString(kSettings, kWindowPos, FormatWindowPlacement(p));
}

void CMainFrame::ShowWithPlacement(CProfile& profile)
{
    std::vector<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.push_back(s->availableGeometry());
    std::optional<CWindowPlacement> p = ParseWindowPlacement(profile.GetProfileString(kSettings, kWindowPos));
    if (!p || !p->HasUsableRect()) {
        // First run, or a value that is not ten numbers: the default place.
        QRect avail = screens.empty() ? QRect(0, 0, 1024, 768) : screens.front();
        // Three quarters of the screen, at least 640 by 480, but never more than the screen has.
        // An area of 1920 by 1040 gives 1440 by 780; one of 800 by 600 gives 640 by 480.
        QSize size(std::min(avail.width(), std::max(640, avail.width() * 3 / 4)),
                   std::min(avail.height(), std::max(480, avail.height() * 3 / 4)));
        resize(size);
        move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
        show();
        return;
    }
    // The saved place may lie on a screen that is no longer connected, so it is checked against
    // the present ones. An empty result leaves the geometry as it is.
    QRect normal = BringOntoScreen(p->NormalRect(), screens);
    if (!normal.isEmpty())
        setGeometry(normal);
    // The geometry is set before this, so a window that opens maximised has a normal rectangle to
    // go back to.
    switch (EffectiveShowCommand(p->showCmd, SW_SHOWNORMAL)) {
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        showMinimized();
        break;
    default:
        // SW_HIDE among them: a program whose only window starts hidden
        // could not be reached at all.
        show();
        break;
    }
}

// --- events --------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A close is refused until m_closing is set, and the request goes to ExitApplication instead,
    // so the application decides whether the program ends.
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    m_app.ExitApplication();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // One local file is enough to accept the drag. When there is none the event is not accepted,
    // and Qt then sends no drop.
    if (event->mimeData()->hasUrls())
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    activateWindow();
    // Entries that are not local files are passed over, so a drop of one web link and two files
    // opens the two files.
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            m_app.OpenDocumentFile(url.toLocalFile());
}

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        // The workspace's own grey would glare behind dark windows.
        if (m_mdiArea)
            m_mdiArea->setBackground(ColourHints::PaletteIsDark(palette()) ? palette().brush(QPalette::Dark)
                                                                           : QBrush(Qt::gray));
        // Made on demand, so it may not exist yet. Both sets are rebuilt before the child frames
        // are told to repaint, so the repaint does not use what was made for the old palette.
        if (m_listResources)
            m_listResources->Rebuild();
        m_fontResources->Rebuild();
        for (CChildFrame* frame : ChildFrames())
            frame->update();
    }
    QMainWindow::changeEvent(event);
}

// Watches without consuming: each event goes on to the base class, whose answer is returned, so
// the handling here does not stop an event from reaching its target.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A menu that closes takes its item's prompt with it: the message pane
    // is idle again (a command it sends may set its own text after this).
    if (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched)) {
        // Ends the temporary status tip, which would otherwise still cover the message pane whose
        // text is set next.
        statusBar()->clearMessage();
        SetMessageText(LoadString(IDS_IDLE_MESSAGE));
    }
    // A refused character's reason belongs to the dialog it was typed in:
    // once a dialog closes, the pane is idle again.
    if (event->type() == QEvent::Hide && m_noticeShown && qobject_cast<QDialog*>(watched)) {
        m_noticeShown = false;
        SetMessageText(LoadString(IDS_IDLE_MESSAGE));
    }
    // A list that hides has closed, whether the user chose something or pressed Escape.
    // CBN_CLOSEUP covers both, while CBN_SELCHANGE is sent from the activated connections in
    // CreateToolBar.
    if (event->type() == QEvent::Hide) {
        if (m_faceCombo && watched == m_faceCombo->view())
            m_app.Router().SendNotify(ID_CARD_FACE_COMBO, CBN_CLOSEUP);
        else if (m_sizeCombo && watched == m_sizeCombo->view())
            m_app.Router().SendNotify(ID_CARD_SIZE_COMBO, CBN_CLOSEUP);
    }
    // These events can change the selection or the focus. They arrive here before their target has
    // handled them, so the refresh is queued and not run at once.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
        ScheduleIdleUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Joins requests together: three events handled in one pass set the flag once and lead to one
// UpdateUI.
void CMainFrame::ScheduleIdleUpdate()
{
    // Buttons and panes follow the selection and focus once the events of
    // the moment are done, as a framework's idle update does.
    if (m_idlePending)
        return;
    m_idlePending = true;
    // A timer of zero fires when control is back in the event loop. With this object as its
    // context it is dropped if the frame is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that an event caused by UpdateUI itself can queue another
        // pass.
        m_idlePending = false;
        m_app.UpdateUI();
    });
}
