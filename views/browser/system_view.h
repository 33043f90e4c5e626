#pragma once
// The browser's lower pane: the design's subsystems, classes and hierarchy
// graphs as a tree (form 302: label 1037 "System:", tree list 1001).
//
// Lifetime and registration: the pane adds itself to the document's views
// in its constructor and removes itself in its destructor, so the frame
// only has to create it. It rebuilds its tree on every update, whatever
// the hint and sender.
//
// Commands: CommandTarget() is the pane's command target; the frame puts it
// first on the route while this pane is the active view. The right-button
// menu of the tree sends its ids through the same route.

#include <QWidget>

#include "model/observer.h"

class QLabel;
class CTavDoc;
class CObject;
class CCmdTarget;
class CSystemListBox;
class CListBoxExResources;

class CSystemView : public QWidget, public CDocObserver {
    Q_OBJECT
public:
    CSystemView(CTavDoc& doc, QWidget* parent);
    ~CSystemView() override;

    CTavDoc& GetDocument() const { return m_doc; }

    // CDocObserver: rebuild the tree.
    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;

    // The frame calls this when the pane becomes the active view: the
    // toolbar's face and size boxes follow the document's card font.
    void OnActivateView();

    // The handlers of this pane's commands (edit, delete, card/graph,
    // create..., printing). Returns the same object for the pane's life.
    CCmdTarget* CommandTarget() const;

    // The drawing resources shared through the main frame. Taken from the
    // main frame access at construction when it is set; tests may set them.
    void SetResources(const CListBoxExResources* resources);

    // The tree is rebuilt from the document on every update; the selected
    // line stays selected when it still stands for the same record (after a
    // reload of the design, undo or redo, the same by identity).
    void Rebuild(const CRecordRemap* reloaded = nullptr);

    // For tests and the frame.
    CSystemListBox& GetTree() const { return *m_tree; }
    QLabel* GetLabel() const { return m_label; }
    int GetSelectedIndex() const;           // -1 when nothing is selected
    CObject* GetSelectedRecord() const;     // null when nothing is selected
    void SelectLine(int index);             // -1 clears the selection
    void DoubleClickLine(int index);        // what a double click on that line does

signals:
    // The user clicked or focused the pane: the frame makes it the active view.
    void paneActivated(QWidget* pane);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CCommands;
    void Layout();
    void RegisterCommands();
    void DeleteSelected();

    CTavDoc& m_doc;
    QLabel* m_label = nullptr;
    CSystemListBox* m_tree = nullptr;
    CCommands* m_commands = nullptr;
    bool m_firstShown = false;
};
