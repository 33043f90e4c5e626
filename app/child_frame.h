#pragma once
// The child windows of the main frame. Each shows one design in an MDI
// sub-window; it is a command target on the route after the active view
// and the design.

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/cmd_target.h"

class QSplitter;
class CTavDocTarget;
class CTavApp;
class CSystemView;
class CResponsibilityView;
class CDocObserver;
class CClass;
class CSubsystem;
class CHDiagram;
class CFrontCardView;
class CFrontSubsystemView;
class CHierarchyView;

class CChildFrame : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    CChildFrame(CTavDocTarget& doc, unsigned menuId, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CTavDocTarget& GetDocTarget() const { return m_doc; }
    unsigned MenuId() const { return m_menuId; }

    // The command target of the active view, first on the route; may be null.
    virtual CCmdTarget* ActiveViewTarget() const = 0;
    // Whether the frame holds the view (so that closing the view's record
    // window finds its frame).
    virtual bool HoldsView(const CDocObserver* view) const = 0;
    // The caption: the design's title and what the frame adds to it.
    virtual QString FrameTitle() const;
    // The frame became the active child: the active view is told so.
    virtual void OnActivateFrame() {}

    QMdiSubWindow* SubWindow() const { return m_subWindow; }
    void SetSubWindow(QMdiSubWindow* w) { m_subWindow = w; }
    void UpdateTitle();

private:
    CTavDocTarget& m_doc;
    unsigned m_menuId;
    QPointer<QMdiSubWindow> m_subWindow;
};

// The browser: a splitter of the responsibility pane over the tree pane.
class CTavFrame : public CChildFrame {
    Q_OBJECT
public:
    // firstActive: the pane that is the active view at first (the tree for
    // File New / Open, the responsibility pane for View Browser).
    enum Pane { ResponsibilityPane, SystemPane };
    CTavFrame(CTavDocTarget& doc, Pane firstActive, QWidget* parent = nullptr);
    ~CTavFrame() override;

    CCmdTarget* ActiveViewTarget() const override;
    bool HoldsView(const CDocObserver* view) const override;
    QString FrameTitle() const override;
    void OnActivateFrame() override;

    CResponsibilityView* GetResponsibilityView() const { return m_responsibilityView; }
    CSystemView* GetSystemView() const { return m_systemView; }
    QSplitter* GetSplitter() const { return m_splitter; }
    Pane ActivePane() const { return m_active; }
    // Makes the pane the active view (as a click in it does).
    void SetActivePane(Pane pane, bool focus = true);

private:
    void OnPaneActivated(QWidget* pane);

    QSplitter* m_splitter = nullptr;
    CResponsibilityView* m_responsibilityView = nullptr;
    CSystemView* m_systemView = nullptr;
    Pane m_active;
    bool m_sized = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// The windows of one record: a class card, a hierarchy graph or a
// subsystem card. Each holds one view, made for its record when the frame
// is made; the view registers with the design and its record itself, and
// clears the record's view when it goes, so closing the frame is all it
// takes to forget the window.
class CRecordFrame : public CChildFrame {
    Q_OBJECT
public:
    ~CRecordFrame() override;

    CCmdTarget* ActiveViewTarget() const override;
    bool HoldsView(const CDocObserver* view) const override;
    // The design's title, " - " and the record's name; the design's title
    // alone while the view has no record.
    QString FrameTitle() const override;
    void OnActivateFrame() override;

    QWidget* ViewWidget() const { return m_viewWidget; }

protected:
    CRecordFrame(CTavDocTarget& doc, unsigned menuId, QWidget* parent);
    // Puts the view into the frame; called once by each derived frame.
    void SetView(QWidget* widget, CDocObserver* observer);
    // The record's name as the title shows it (Windows-1252 bytes); empty
    // while there is none.
    virtual const std::string* RecordName() const = 0;
    virtual CCmdTarget* ViewTarget() const = 0;
    virtual void ActivateView() = 0;
    // Another window became the active one.
    virtual void DeactivateView() {}
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_viewWidget = nullptr;
    CDocObserver* m_observer = nullptr;
    bool m_watchingActivation = false;
};

class CCardFrame : public CRecordFrame {
    Q_OBJECT
public:
    CCardFrame(CTavDocTarget& doc, CClass& cls, QWidget* parent = nullptr);
    CFrontCardView* GetView() const { return m_view; }

protected:
    const std::string* RecordName() const override;
    CCmdTarget* ViewTarget() const override;
    void ActivateView() override;

private:
    CFrontCardView* m_view = nullptr;
};

class CHierarchyFrame : public CRecordFrame {
    Q_OBJECT
public:
    CHierarchyFrame(CTavDocTarget& doc, CHDiagram& graph, QWidget* parent = nullptr);
    CHierarchyView* GetView() const { return m_view; }

protected:
    const std::string* RecordName() const override;
    CCmdTarget* ViewTarget() const override;
    void ActivateView() override;
    void DeactivateView() override;

private:
    CHierarchyView* m_view = nullptr;
};

class CSubsystemCardFrame : public CRecordFrame {
    Q_OBJECT
public:
    CSubsystemCardFrame(CTavDocTarget& doc, CSubsystem& sub, QWidget* parent = nullptr);
    CFrontSubsystemView* GetView() const { return m_view; }

protected:
    const std::string* RecordName() const override;
    CCmdTarget* ViewTarget() const override;
    void ActivateView() override;

private:
    CFrontSubsystemView* m_view = nullptr;
};

// The MDI sub-window around a child frame: closing it asks the application
// (the design's last window asks to save).
class CMdiChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    CMdiChildWindow(CTavApp& app, CChildFrame* frame, QWidget* parent = nullptr);
    CChildFrame* Frame() const { return m_frame; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void QueueClose(int delayMs);

    CTavApp& m_app;
    CChildFrame* m_frame;
    bool m_closePending = false;  // a close is waiting to be done
};
