#pragma once
// The common base of every property page of the program (the class and
// responsibility sheets, the data dictionary): the light font for statics
// showing a record's name, read-only edits in the face colour, and the text
// and list exchange the pages share with the record dialogs.
//
// Pages reach the design through the document given at construction.
// m_pView is the window that opened the sheet (the parent of any dialog a
// page runs); m_pParent is the parent window given to the sheet (none in
// every use). A derived page fills both from its sheet when it first opens.
//
// Enter: a multi-line edit made with CTL_WANTRETURN keeps Enter for a new
// line; everywhere else Enter presses the sheet's default button. The
// platform's edits already behave so, which is what the pages rely on.

#include <QColor>
#include <QFont>
#include <string>

#include "platform/property_sheet.h"

class CTavDoc;
class CClass;
class CSubsystem;

class CTavPropertyPage : public CPropertyPage {
    Q_OBJECT
public:
    CTavPropertyPage(const DialogTemplate& tpl, CTavDoc& doc);
    ~CTavPropertyPage() override;

    CTavDoc& GetDocument() const { return m_doc; }
    const QFont& LightFont() const { return m_lightFont; }
    QColor FaceColor() const { return m_faceBrush; }

    QWidget* m_pView = nullptr;
    QWidget* m_pParent = nullptr;

    using CControlHost::DisableControl;

protected:
    // Makes m_lightFont and colours the read-only edits; derived pages call
    // it first from their own OnInitDialog.
    bool OnInitDialog() override;
    // Owner-drawn buttons of the tables are arrow buttons.
    QWidget* CreateControl(const DialogControl& c, QWidget* parent) override;
    bool event(QEvent* e) override;

    // --- text exchange, Windows-1252 at the edge
    std::string GetText(int id) const;
    void SetText(int id, const std::string& text);
    // Multi-line edits: the design keeps CR LF line breaks, the edit LF.
    std::string GetMultiLineText(int id) const;
    void SetMultiLineText(int id, const std::string& text);
    // A static showing a record's text: no mnemonic, light font.
    void SetNameStatic(int id, const std::string& text);

    // --- combo and list boxes whose items carry record references
    int AddItem(int id, const std::string& text, void* record);
    int FindItem(int id, const void* record) const;   // first item carrying it, or -1
    void SelectItem(int id, const void* record);      // selects the first match; none clears
    template <class T>
    T* SelectedItem(int id) const
    {
        int i = GetCurSel(id);
        return i < 0 ? nullptr : static_cast<T*>(GetItemDataPtr(id, i));
    }
    template <class T>
    T* ItemAt(int id, int index) const
    {
        return static_cast<T*>(GetItemDataPtr(id, index));
    }
    // Multi-selection list boxes.
    bool IsItemSelected(int id, int index) const;
    void SetItemSelected(int id, int index, bool selected);
    int GetSelCount(int id) const;
    void DeleteItem(int id, int index);

    // Every subsystem of the document (the top level as "<TopLevel>"); selects `select`.
    void FillSubsystemList(int id, const CSubsystem* select);

    void UpdateAllViews();
    // An OK box with the exclamation icon, text from the string table.
    void ShowMessage(unsigned stringId);
    // Written into the design: the sheet turns Cancel into Close.
    void CancelToClose();

private:
    void ColourReadOnlyEdits();
    CTavDoc& m_doc;
    QFont m_lightFont;
    QColor m_faceBrush;
};
