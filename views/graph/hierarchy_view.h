#pragma once
// The hierarchy graph window's view: the inheritance tree below a graph's
// root class, laid out again on every change of the design.
//
// Lifetime and registration: the view adds itself to the document's views
// in its constructor and removes itself in its destructor; it sets the
// graph's view to itself and, in its destructor, clears it again if it
// still points here. The frame only has to create it.
//
// Commands: CommandTarget() is the view's command target; the frame puts it
// first on the route while this view is the active view.

#include <QWidget>

#include "model/observer.h"

class CTavDoc;
class CHDiagram;
class CCmdTarget;

class CHierarchyView : public QWidget, public CDocObserver {
    Q_OBJECT
public:
    CHierarchyView(CTavDoc& doc, CHDiagram& graph, QWidget* parent);
    ~CHierarchyView() override;

    CTavDoc& GetDocument() const { return m_doc; }
    CHDiagram& GetGraph() const { return m_graph; }

    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;
    void OnActivateView();
    CCmdTarget* CommandTarget() const;

signals:
    void paneActivated(QWidget* pane);

private:
    CTavDoc& m_doc;
    CHDiagram& m_graph;
    CCmdTarget* m_commands = nullptr;
};
