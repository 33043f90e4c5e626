#pragma once
// The Protocol Collaborations dialog: which of its responsibility's
// collaborations a protocol uses.

#include <string>

#include "dialogs/base_dialog.h"

class CProtocol;

class CProtocolCollaborationsDialog : public CBaseDialog {
    Q_OBJECT
public:
    CProtocolCollaborationsDialog(CTavDoc& doc, QWidget* parent);

    CProtocol* m_pProtocol = nullptr;
    std::string m_responsibilityName;
    std::string m_protocolText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList();
    void OnCreateCollaboration();
};
