#pragma once
// The Contract dialog: makes contracts for a class or edits one, choosing
// which of the class's free responsibilities the contract holds.

#include <string>
#include <vector>

#include "dialogs/base_dialog.h"

class CContract;
class CResponsibility;

class CContractDialog : public CBaseDialog {
    Q_OBJECT
public:
    CContractDialog(CTavDoc& doc, QWidget* parent);

    CClass* m_pClass = nullptr;
    CContract* m_pContract = nullptr;  // edited; none when creating
    std::string m_name;
    std::string m_description;

    // The responsibilities now in the contract's list, in list order.
    std::vector<CResponsibility*> ListedResponsibilities() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    void FillAvailableList();
    void FillContractList();
    void UpdateButtons();
    int MoveSelected(int from, int to);
    bool CommitRecord();  // false when refused: nothing changed
    void OnAnother();
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnClassChanged();
};
