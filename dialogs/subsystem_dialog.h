#pragma once
// The Subsystem dialog: makes subsystems ("Another" for several) or edits one.

#include <string>

#include "dialogs/base_dialog.h"

class CSubsystemDialog : public CBaseDialog {
    Q_OBJECT
public:
    CSubsystemDialog(CTavDoc& doc, QWidget* parent);

    CSubsystem* m_pSubsystemEdited = nullptr;
    CSubsystem* m_pParentSubsystem = nullptr;
    std::string m_name;
    std::string m_description;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    bool CommitRecord();
    void OnAnother();
};
