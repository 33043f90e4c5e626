#pragma once
// The main window: MDI client, menus of the active child kind, the toolbar
// with the card-face and size boxes, the status bar, the saved placement
// and files dropped on it.

#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

#include "views/main_frame_access.h"
#include "platform/cmd_target.h"

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class CChildFrame;
class CFontComboBox;
class CListBoxExResources;
class CFontComboResources;
class CTavApp;
class CProfile;

class CMainFrame : public QMainWindow, public CCmdTarget, public CMainFrameAccess {
    Q_OBJECT
public:
    explicit CMainFrame(CTavApp& app);
    ~CMainFrame() override;

    // Menus, toolbar (its boxes filled with the font families and sizes),
    // docking and status bar. False when a part could not be made.
    bool Create();

    // --- placement, section "Settings", key "WindowPos"
    void SavePlacement(CProfile& profile) const;
    // Applies a stored placement and shows the window.
    void ShowWithPlacement(CProfile& profile);

    // --- child windows
    QMdiArea* MdiArea() const { return m_mdiArea; }
    CChildFrame* ActiveChild() const;
    std::vector<CChildFrame*> ChildFrames() const;
    QMdiSubWindow* AddChild(CChildFrame* frame);
    void ActivateChild(CChildFrame* frame);
    // The menu bar follows the active child's kind (2 with none).
    void SetMenuFor(unsigned menuId);
    unsigned CurrentMenuId() const { return m_currentMenuId; }
    const std::vector<QMenu*>& Menus(unsigned menuId);

    // --- bars
    QToolBar* ToolBar() const { return m_toolBar; }
    CFontComboBox* FaceCombo() const { return m_faceCombo; }
    QComboBox* SizeCombo() const { return m_sizeCombo; }
    QLabel* Pane(unsigned paneId) const;   // ID_SEPARATOR for the message pane
    QString MessageText() const;
    // Status panes, toolbar buttons and titles from the update handlers.
    void UpdateFrameUI();
    void UpdatePanes();
    void UpdateTitles();
    // The face and size boxes: enabled with an active design, cleared and
    // disabled without one.
    void UpdateToolbarBoxes();

    // --- CMainFrameAccess
    void SelectCardFace(const QString& face) override;
    // The face box's entry for a stored face: its own, or the one of the face
    // that stands in for it here; -1 when neither is listed.
    int FaceIndexShown(const QString& face) const;
    void SelectCardSize(const QString& size) override;
    void SetMessageText(const QString& text) override;
    const CListBoxExResources* ListResources() const override;
    const CFontComboResources* FontComboResources() const override { return m_fontResources.get(); }
    QWidget* MainWindow() override { return this; }

    // The main window is closing for good (Exit has asked everything).
    void SetClosing(bool closing) { m_closing = closing; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolBar();
    void CreateStatusBar();
    std::vector<QMenu*> BuildMenus(unsigned menuId);
    void FillRecentFiles(QMenu* fileMenu);
    void RegisterCommands();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnViewBrowser();
    void ArrangeIcons();
    void ScheduleIdleUpdate();

    CTavApp& m_app;
    // Declared first: the panes of the child windows draw with them. The
    // lists' pictures are made when the first list asks, after the window
    // is on the screen.
    mutable std::unique_ptr<CListBoxExResources> m_listResources;
    std::unique_ptr<CFontComboResources> m_fontResources;
    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    CFontComboBox* m_faceCombo = nullptr;
    QComboBox* m_sizeCombo = nullptr;
    QLabel* m_messagePane = nullptr;
    // The message pane explains a refused character.
    bool m_noticeShown = false;
    std::map<unsigned, QLabel*> m_panes;
    std::map<unsigned, std::vector<QMenu*>> m_menus;
    unsigned m_currentMenuId = 0;
    bool m_closing = false;
    bool m_idlePending = false;
};
