/*
 * Presets are turned into fields, fields into controls, and controls back into the design. The
 * caller sets m_pDiagram or m_pClass before the dialog runs, OnInitDialog derives the title and
 * both selections from them, and OnOK makes every check before its first write to the design.
 */
#include "dialogs/hierarchy_graph_dialog.h"

#include "dialogs/dialog_messages.h"
#include "model/document.h"

CHierarchyGraphDialog::CHierarchyGraphDialog(CTavDoc& doc, QWidget* parent)
    : CBaseDialog(IDD_HIERARCHY_GRAPH, doc, parent)
{
    OnControl(IDC_CLASS_LIST, CBN_SELCHANGE, [this] { OnClassChanged(); });
}

bool CHierarchyGraphDialog::OnInitDialog()
{
    // A graph to edit takes precedence over a preset class. A preset class lends the new graph its
    // name as title and its own subsystem.
    if (m_pDiagram) {
        m_title = m_pDiagram->GetTitle();
        m_pClass = m_pDiagram->GetRootClass();
        m_pSubsystem = m_pDiagram->GetSubsystem();
    } else if (m_pClass) {
        m_title = m_pClass->GetName();
        m_pSubsystem = m_pClass->GetSubsystem();
    } else {
        m_pSubsystem = GetDocument().GetTopLevel();
    }
    CBaseDialog::OnInitDialog();
    UpdateData(false);
    FillClassList(IDC_CLASS_LIST, m_pClass);
    FillSubsystemList(IDC_SUBSYSTEM_LIST, m_pSubsystem);
    CenterWindow();
    GotoDlgCtrl(IDC_GRAPH_TITLE);
    return false;  // the focus is placed
}

bool CHierarchyGraphDialog::UpdateData(bool save)
{
    if (save)
        m_title = GetText(IDC_GRAPH_TITLE);
    else
        SetText(IDC_GRAPH_TITLE, m_title);
    return true;
}

void CHierarchyGraphDialog::OnClassChanged()
{
    // m_title is the title last read or set, not what has been typed since.
    CClass* c = SelectedItem<CClass>(IDC_CLASS_LIST);
    // Opened without presets, m_title is empty, so picking a class leaves the subsystem alone.
    // Once a refused OK has read a title, the next pick moves the subsystem along.
    if (c && !m_title.empty()) {
        m_pSubsystem = c->GetSubsystem();
        SelectItem(IDC_SUBSYSTEM_LIST, m_pSubsystem);
    }
}

void CHierarchyGraphDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    CClass* root = SelectedItem<CClass>(IDC_CLASS_LIST);
    if (!root || m_title.empty()) {
        ShowMessage(IDS_TITLE_AND_CLASS);
        return;
    }
    // Only a new graph takes up a record. A refusal here leaves the dialog open with nothing
    // written.
    if (!m_pDiagram && !CheckRoomFor(RecordKind::HDiagram))
        return;
    CTavDoc& doc = GetDocument();
    CSubsystem* s = SelectedItem<CSubsystem>(IDC_SUBSYSTEM_LIST);
    if (!s)
        s = doc.GetTopLevel();
    m_pClass = root;
    m_pSubsystem = s;
    if (m_pDiagram) {
        if (m_pDiagram->GetSubsystem() != s)
            m_pDiagram->SetSubsystem(s);
        if (m_pDiagram->GetRootClass() != root)
            m_pDiagram->SetRootClass(root);
        if (m_pDiagram->GetTitle() != m_title)
            m_pDiagram->SetTitle(m_title);
    } else {
        auto* g = new CHDiagram(s, root, m_title);
        doc.AddHierarchyGraph(g);
        // The caller picks up the new graph from this field after OK.
        m_pDiagram = g;
    }
    UpdateAllViews();
    EndDialog(IDOK);
}
