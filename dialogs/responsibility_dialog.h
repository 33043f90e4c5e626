#pragma once
// The Responsibility dialog: makes responsibilities, each optionally for a
// class and one of that class's contracts.

#include <string>

#include "dialogs/base_dialog.h"

class CContract;

class CResponsibilityDialog : public CBaseDialog {
    Q_OBJECT
public:
    CResponsibilityDialog(CTavDoc& doc, QWidget* parent);

    CClass* m_pClass = nullptr;
    CContract* m_pContract = nullptr;
    std::string m_name;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    void FillContractList();
    bool CommitRecord();  // false when refused: nothing changed
    void OnAnother();
    void OnClassChanged();
    void OnUnassignClass();
    void OnUnassignContract();
    void OnCreateClass();
};
