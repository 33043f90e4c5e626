#pragma once
// The Attribute dialog: makes attributes of a responsibility or edits one.

#include <string>

#include "dialogs/type_dialog.h"

class CResponsibility;
class CAttribute;

class CAttributeDialog : public CTypeDialog {
    Q_OBJECT
public:
    CAttributeDialog(CTavDoc& doc, QWidget* parent);

    CResponsibility* m_pResponsibility = nullptr;
    CAttribute* m_pAttribute = nullptr;  // edited; none when creating
    std::string m_name;
    std::string m_description;
    std::string m_responsibilityName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    bool Validate();
    bool CommitRecord();  // false when refused: nothing changed
    void OnAnother();
};
