#pragma once
// The "Class" property sheet: one existing class in four tabbed pages. The
// pages write as they are left, so the sheet itself writes nothing on OK.

#include "dialogs/class_pages.h"
#include "platform/property_sheet.h"

class CTavDoc;
class CClass;

class CClassSheet : public CPropertySheet {
    Q_OBJECT
public:
    // firstPage: 0 "Class", 1 "Superclasses", 2 "Contracts", 3 "Responsibilities".
    CClassSheet(const QString& caption, CTavDoc& doc, QWidget* view, QWidget* parent, int firstPage);
    ~CClassSheet() override;

    CTavDoc& GetDocument() const { return m_doc; }

    QWidget* m_pView;
    QWidget* m_pParent;
    CClass* m_pClass = nullptr;   // set by the opener before the sheet runs

    CClassPage m_classPage;
    CSuperclassPage m_superclassPage;
    CContractPage m_contractPage;
    CClassRespPage m_respPage;

private:
    CTavDoc& m_doc;
};
