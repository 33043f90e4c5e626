#include "views/graph/hierarchy_view.h"

#include "model/document.h"
#include "model/graphs.h"
#include "platform/cmd_target.h"

CHierarchyView::CHierarchyView(CTavDoc& doc, CHDiagram& graph, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_graph(graph), m_commands(new CCmdTarget)
{
    m_graph.SetView(this);
    m_doc.AddView(this);
}

CHierarchyView::~CHierarchyView()
{
    m_doc.RemoveView(this);
    if (m_graph.GetView() == this)
        m_graph.SetView(nullptr);
    delete m_commands;
}

void CHierarchyView::OnUpdate(CDocObserver*, long, void*) {}

void CHierarchyView::OnActivateView() {}

CCmdTarget* CHierarchyView::CommandTarget() const
{
    return m_commands;
}
