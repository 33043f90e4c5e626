#pragma once
// The data dictionary: a modal sheet with one page per kind of record. The
// dictionary itself changes nothing; the editors its pages open do, so once
// one has run the sheet can only be closed.

#include "dialogs/dictionary_pages.h"
#include "platform/property_sheet.h"

class CTavDoc;

class CDictionarySheet : public CPropertySheet {
    Q_OBJECT
public:
    // `view` is the window the editors open over (the design's first view);
    // the sheet itself has no parent window.
    CDictionarySheet(CTavDoc& doc, QWidget* view);
    ~CDictionarySheet() override;

    CTavDoc& GetDocument() const { return m_doc; }

    QWidget* m_pView;
    QWidget* m_pParent = nullptr;

    CSubsystemDictionaryPage m_subsystemPage;
    CClassDictionaryPage m_classPage;
    CContractDictionaryPage m_contractPage;
    CResponsibilityDictionaryPage m_responsibilityPage;
    CProtocolDictionaryPage m_protocolPage;
    CAttributeDictionaryPage m_attributePage;

private:
    CTavDoc& m_doc;
};
