#pragma once
// The child windows of the main frame. Each shows one design in an MDI
// sub-window; it is a command target on the route after the active view
// and the design.

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "platform/cmd_target.h"

class QSplitter;
class CTavDocTarget;
class CTavApp;
class CSystemView;
class CResponsibilityView;
class CDocObserver;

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

// Class card, hierarchy graph and subsystem card windows: their views come
// with a later issue. The kinds exist so the templates are complete; no
// command makes them yet.
class CCardFrame : public CChildFrame {
    Q_OBJECT
public:
    using CChildFrame::CChildFrame;
    CCmdTarget* ActiveViewTarget() const override { return nullptr; }
    bool HoldsView(const CDocObserver*) const override { return false; }
};

class CHierarchyFrame : public CChildFrame {
    Q_OBJECT
public:
    using CChildFrame::CChildFrame;
    CCmdTarget* ActiveViewTarget() const override { return nullptr; }
    bool HoldsView(const CDocObserver*) const override { return false; }
};

class CSubsystemCardFrame : public CChildFrame {
    Q_OBJECT
public:
    using CChildFrame::CChildFrame;
    CCmdTarget* ActiveViewTarget() const override { return nullptr; }
    bool HoldsView(const CDocObserver*) const override { return false; }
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
    CTavApp& m_app;
    CChildFrame* m_frame;
};
