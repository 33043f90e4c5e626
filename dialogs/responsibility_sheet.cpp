/*
 * Assembles the sheet from pages it holds as members and runs it modally for one responsibility; a
 * null responsibility gives IDCANCEL at once.
 */
#include "dialogs/responsibility_sheet.h"

#include "dialogs/sheets.h"
#include "model/document.h"

CResponsibilitySheet::CResponsibilitySheet(const QString& caption, CTavDoc& doc, QWidget* view, QWidget* parent,
                                           int selectPage)
    : CPropertySheet(caption, parent, selectPage), m_pView(view), m_pParent(parent), m_general(doc),
      m_collaborations(doc), m_protocols(doc), m_attributes(doc), m_doc(doc)
{
    // The order of these calls sets the order of the pages, which the selectPage index depends on.
    AddPage(&m_general);
    AddPage(&m_collaborations);
    AddPage(&m_protocols);
    AddPage(&m_attributes);
}

CResponsibilitySheet::~CResponsibilitySheet() = default;

int DoResponsibilitySheet(CTavDoc& doc, QWidget* parent, CResponsibility* r, int firstPage)
{
    if (!r)
        return IDCANCEL;
    CResponsibilitySheet sheet(QStringLiteral("Responsibility"), doc, parent, nullptr, firstPage);
    // Set before DoModal, because the pages copy this pointer when they are initialised.
    sheet.m_pResponsibility = r;
    return sheet.DoModal();
}
