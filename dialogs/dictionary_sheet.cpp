#include "dialogs/dictionary_sheet.h"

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
}

CDictionarySheet::~CDictionarySheet() = default;

int DoDictionarySheet(CTavDoc& doc, QWidget* view)
{
    CDictionarySheet sheet(doc, view);
    return sheet.DoModal();
}
