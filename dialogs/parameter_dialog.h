#pragma once
// The Parameter dialog: appends parameters to a protocol or edits one
// parameter or the return type, through a working copy.

#include <memory>
#include <string>

#include "dialogs/type_dialog.h"

class CProtocol;
class CParameter;

class CParameterDialog : public CTypeDialog {
    Q_OBJECT
public:
    CParameterDialog(CTavDoc& doc, QWidget* parent);
    ~CParameterDialog() override;

    CProtocol* m_pProtocol = nullptr;
    CParameter* m_pParameter = nullptr;  // edited; none when creating
    std::unique_ptr<CParameter> m_workingCopy;
    std::string m_protocolText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    bool CommitRecord();  // false when refused: nothing changed
    void OnAnother();
};
