#pragma once
// The six pages of the data dictionary, one per kind of record. A page
// lists every record of its kind, shows the chosen one's description and
// owner, and opens the record's own editor; it writes nothing itself.
// Every visit starts afresh at the first entry.

#include <string>

#include "dialogs/tav_property_page.h"

class CObject;
class CResponsibility;

class CDictionaryPage : public CTavPropertyPage {
    Q_OBJECT
public:
    // `editCommand` names the undo step of an edit made with the page's
    // editor: the command that opens the same editor elsewhere.
    CDictionaryPage(int templateId, CTavDoc& doc, unsigned editCommand);

    // The record shown, or none.
    CObject* m_pSelected = nullptr;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;

    // Refills the entries and selects m_pSelected again; when it is none or
    // no longer listed, the first entry becomes the record shown.
    void Fill();
    // The shown record's texts into the page, or empty texts and a disabled
    // "Edit..." when there is none.
    void Show();

    void AddEntry(const std::string& text, CObject* record);
    void ShowDescription(const std::string& text);
    // Statics 1028 and 2007 of the pages of a responsibility's parts.
    void ShowResponsibility(const CResponsibility* r);

    virtual void AddEntries() = 0;
    // `record` is the shown one; none empties the description and the owner texts.
    virtual void ShowDetails(CObject* record) = 0;
    // Runs the record's editor and refreshes as the page's kind does afterwards.
    virtual void Edit(CObject* record) = 0;

private:
    void OnSelChange();
    void OnEdit();

    unsigned m_editCommand;
};

class CSubsystemDictionaryPage : public CDictionaryPage {
    Q_OBJECT
public:
    explicit CSubsystemDictionaryPage(CTavDoc& doc);

protected:
    void AddEntries() override;
    void ShowDetails(CObject* record) override;
    void Edit(CObject* record) override;
};

class CClassDictionaryPage : public CDictionaryPage {
    Q_OBJECT
public:
    explicit CClassDictionaryPage(CTavDoc& doc);

protected:
    void AddEntries() override;
    void ShowDetails(CObject* record) override;
    void Edit(CObject* record) override;
};

class CContractDictionaryPage : public CDictionaryPage {
    Q_OBJECT
public:
    explicit CContractDictionaryPage(CTavDoc& doc);

protected:
    void AddEntries() override;
    void ShowDetails(CObject* record) override;
    void Edit(CObject* record) override;
};

class CResponsibilityDictionaryPage : public CDictionaryPage {
    Q_OBJECT
public:
    explicit CResponsibilityDictionaryPage(CTavDoc& doc);

protected:
    void AddEntries() override;
    void ShowDetails(CObject* record) override;
    void Edit(CObject* record) override;
};

class CProtocolDictionaryPage : public CDictionaryPage {
    Q_OBJECT
public:
    explicit CProtocolDictionaryPage(CTavDoc& doc);

protected:
    void AddEntries() override;
    void ShowDetails(CObject* record) override;
    void Edit(CObject* record) override;
};

class CAttributeDictionaryPage : public CDictionaryPage {
    Q_OBJECT
public:
    explicit CAttributeDictionaryPage(CTavDoc& doc);

protected:
    void AddEntries() override;
    void ShowDetails(CObject* record) override;
    void Edit(CObject* record) override;
};
