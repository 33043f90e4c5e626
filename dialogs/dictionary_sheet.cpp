#include "dialogs/dictionary_sheet.h"

#include <QTabBar>
#include <QTabWidget>

#include "dialogs/sheets.h"
#include "model/document.h"

CDictionarySheet::CDictionarySheet(CTavDoc& doc, QWidget* view)
    : CPropertySheet(QStringLiteral("Data Dictionary"), nullptr, 0), m_pView(view), m_subsystemPage(doc),
      m_classPage(doc), m_contractPage(doc), m_responsibilityPage(doc), m_protocolPage(doc), m_attributePage(doc),
      m_doc(doc)
{
    AddPage(&m_subsystemPage);
    AddPage(&m_classPage);
    AddPage(&m_contractPage);
    AddPage(&m_responsibilityPage);
    AddPage(&m_protocolPage);
    AddPage(&m_attributePage);
    // Six tabs need the pages' own font to fit across a page; should they
    // still not fit, the sheet grows wider rather than hide a kind behind
    // scroll arrows.
    TabWidget()->tabBar()->setFont(CDialogBuilder(m_subsystemPage.Template()).DialogFont());
    TabWidget()->setUsesScrollButtons(false);
}

CDictionarySheet::~CDictionarySheet() = default;

int DoDictionarySheet(CTavDoc& doc, QWidget* view)
{
    CDictionarySheet sheet(doc, view);
    return sheet.DoModal();
}
