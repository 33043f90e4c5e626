#pragma once
// The Class dialog: makes new classes, optionally as subclasses or
// superclasses of one class; "Another" makes one class after the other.

#include <string>

#include "dialogs/base_dialog.h"

class CClassDialog : public CBaseDialog {
    Q_OBJECT
public:
    CClassDialog(CTavDoc& doc, QWidget* parent);

    CClass* m_pSubclassOf = nullptr;
    CClass* m_pSuperclassOf = nullptr;
    CSubsystem* m_pSubsystem = nullptr;
    std::string m_name;
    std::string m_description;
    bool m_abstract = false;

    // The class made by the last successful commit.
    CClass* LastMade() const { return m_pLastMade; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    bool CommitRecord();
    void OnAnother();
    void OnCreateSubsystem();
    CClass* m_pLastMade = nullptr;
};
