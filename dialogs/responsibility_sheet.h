#pragma once
// The responsibility sheet: one existing responsibility in four tabs,
// "General", "Collaborations", "Protocols" and "Attributes". The opener sets
// m_pResponsibility after construction and before DoModal; each page takes
// it, m_pView and m_pParent from the sheet when it first opens.

#include <QString>

#include "dialogs/responsibility_pages.h"
#include "platform/property_sheet.h"

class CTavDoc;
class CResponsibility;

class CResponsibilitySheet : public CPropertySheet {
    Q_OBJECT
public:
    // selectPage: 0 "General", 1 "Collaborations", 2 "Protocols", 3 "Attributes".
    CResponsibilitySheet(const QString& caption, CTavDoc& doc, QWidget* view, QWidget* parent = nullptr,
                         int selectPage = 0);
    ~CResponsibilitySheet() override;

    CTavDoc& GetDocument() const { return m_doc; }

    QWidget* m_pView;
    QWidget* m_pParent;
    CResponsibility* m_pResponsibility = nullptr;

    CResponsibilityPage m_general;
    CCollaborationPage m_collaborations;
    CProtocolPage m_protocols;
    CAttributePage m_attributes;

private:
    CTavDoc& m_doc;
};
