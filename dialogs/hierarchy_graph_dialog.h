#pragma once
// The Hierarchy Graph dialog: makes a graph or edits one (title, root
// class, subsystem).

#include <string>

#include "dialogs/base_dialog.h"

class CHDiagram;

class CHierarchyGraphDialog : public CBaseDialog {
    Q_OBJECT
public:
    CHierarchyGraphDialog(CTavDoc& doc, QWidget* parent);

    CHDiagram* m_pDiagram = nullptr;  // edited; after OK the graph made or edited
    CClass* m_pClass = nullptr;
    CSubsystem* m_pSubsystem = nullptr;
    std::string m_title;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool UpdateData(bool save) override;
    void OnClassChanged();
};
