#pragma once
// The Protocol dialog: makes protocols of a responsibility or edits one.
// Once the protocol exists every parameter, return-type and collaboration
// action writes into the design at once, and Cancel is disabled, because
// nothing of that can be taken back.

#include <string>

#include "dialogs/base_dialog.h"

class CResponsibility;
class CProtocol;
class CParameter;

class CProtocolDialog : public CBaseDialog {
    Q_OBJECT
public:
    CProtocolDialog(CTavDoc& doc, QWidget* parent);

    CResponsibility* m_pResponsibility = nullptr;
    CProtocol* m_pProtocol = nullptr;  // edited; none until one is made
    std::string m_name;
    std::string m_description;
    std::string m_returnText;

    // The protocol of the last commit (survives "Another").
    CProtocol* LastCommitted() const { return m_pLastCommitted; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool UpdateData(bool save) override;
    bool EnsureProtocol();
    bool ReadAndCommit();
    bool CommitRecord();  // false when refused: nothing changed
    void FillParameterList();
    void EnableParameterButtons(bool enable);
    void FillResponsibilityList();
    void DisableCancel();
    CParameter* SelectedParameter(int* index = nullptr) const;
    void MoveSelectedParameter(int delta);
    void OnAnother();
    void OnAddParameter();
    void OnEditParameter();
    void OnDeleteParameter();
    void OnEditReturn();
    void OnDeleteReturn();
    void OnCollaborations();
    void OnResponsibilityChanged();
    CProtocol* m_pLastCommitted = nullptr;
};
