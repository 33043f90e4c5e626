#pragma once
// The common base of the record dialogs: the light font for the statics
// that show a record's name, read-only edits in the face colour, and the
// list fills and text exchange every record dialog repeats.

#include <QColor>
#include <QFont>
#include <cstddef>
#include <string>

#include "platform/dialog.h"
#include "resources/dialog_templates.h"

class CTavDoc;
enum class RecordKind;
class CClass;
class CSubsystem;

class CBaseDialog : public CDialog {
    Q_OBJECT
public:
    CBaseDialog(int templateId, CTavDoc& doc, QWidget* parent);
    ~CBaseDialog() override;

    CTavDoc& GetDocument() const { return m_doc; }
    QWidget* GetParentWindow() const { return m_pParent; }
    const QFont& LightFont() const { return m_lightFont; }
    QColor FaceColor() const { return m_faceBrush; }

    // The platform's DisableControl: the focus leaves the control first.
    using CControlHost::DisableControl;

protected:
    bool OnInitDialog() override;
    // Moves the members to the controls (false) or back (true); answers
    // whether what was read may be used.
    virtual bool UpdateData(bool save);
    // Owner-drawn buttons of the tables are arrow buttons.
    QWidget* CreateControl(const DialogControl& c, QWidget* parent) override;
    bool event(QEvent* e) override;

    // --- text exchange, Windows-1252 at the edge
    std::string GetText(int id) const;
    void SetText(int id, const std::string& text);
    // Multi-line edits: the design keeps CR LF line breaks, the edit LF.
    std::string GetMultiLineText(int id) const;
    void SetMultiLineText(int id, const std::string& text);
    // The name edit and the multi-line description most records have.
    void ExchangeNameAndDescription(bool save, std::string& name, std::string& description);
    // A record needs a name: an empty one is refused with a message and
    // the focus goes back to its edit.
    bool CheckName(const std::string& name, int editId = IDC_NAME);
    // What OK and "Another" start with: the controls read, then the name
    // (a reference to the member UpdateData fills) checked.
    bool ReadAndCheckName(const std::string& name, int editId = IDC_NAME);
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

    // Every subsystem of the document (the top level as "<TopLevel>"),
    // leaving out `excluded` and everything nested in it; selects `select`.
    void FillSubsystemList(int id, const CSubsystem* select, const CSubsystem* excluded = nullptr);
    // Every class of the document; selects `select`.
    void FillClassList(int id, const CClass* select);

    // Edit mode: "Another" is disabled, hidden, and OK becomes the default.
    void HideAnother();
    void SetDefaultButton(int id);
    void CenterWindow();
    void UpdateAllViews();
    // An OK box with the exclamation icon, text from the string table.
    void ShowMessage(unsigned stringId);
    // Whether the design file has room for `count` more records of `kind`.
    // When not, says how many more the design can take; the caller then
    // changes nothing.
    bool CheckRoomFor(RecordKind kind, size_t count = 1);

private:
    void ColourReadOnlyEdits();
    CTavDoc& m_doc;
    QWidget* m_pParent;
    QFont m_lightFont;
    QColor m_faceBrush;
};
