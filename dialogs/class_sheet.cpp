/*
 * Builds the four-tab class sheet and runs it modally for one class.
 */
#include "dialogs/class_sheet.h"

#include "dialogs/sheets.h"
#include "model/document.h"

CClassSheet::CClassSheet(const QString& caption, CTavDoc& doc, QWidget* view, QWidget* parent, int firstPage)
    : CPropertySheet(caption, parent, firstPage), m_pView(view), m_pParent(parent), m_classPage(doc),
      m_superclassPage(doc), m_contractPage(doc), m_respPage(doc), m_doc(doc)
{
    // The order of these calls gives firstPage its meaning: 0 opens the class page, 3 the
    // responsibilities page.
    AddPage(&m_classPage);
    AddPage(&m_superclassPage);
    AddPage(&m_contractPage);
    AddPage(&m_respPage);
}

CClassSheet::~CClassSheet() = default;

int DoClassSheet(CTavDoc& doc, QWidget* parent, CClass* c, int firstPage)
{
    if (!c)
        return IDCANCEL;
    // The caller's parent is kept as the sheet's view, while the window parent is null.
    CClassSheet sheet(QStringLiteral("Class"), doc, parent, nullptr, firstPage);
    sheet.m_pClass = c;
    return sheet.DoModal();
}
