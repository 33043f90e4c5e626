#pragma once
// The Collaboration dialog: makes collaborations of one responsibility
// (server class and optionally one of its own or inherited contracts) or
// edits one.

#include <string>

#include "dialogs/base_dialog.h"

class CContract;
class CResponsibility;
class CCollaboration;

class CCollaborationDialog : public CBaseDialog {
    Q_OBJECT
public:
    CCollaborationDialog(CTavDoc& doc, QWidget* parent);

    CResponsibility* m_pResponsibility = nullptr;  // the client; always given
    CClass* m_pServer = nullptr;
    CContract* m_pContract = nullptr;
    CCollaboration* m_pCollaboration = nullptr;    // edited; after a commit the one made or edited
    std::string m_responsibilityName;

    // The last collaboration committed (survives "Another").
    CCollaboration* LastCommitted() const { return m_pLastCommitted; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillContractList();
    void AddInheritedContracts(CClass* c, std::vector<const CClass*>& path);
    bool CommitRecord();  // false when refused: nothing changed
    void OnAnother();
    void OnServerChanged();
    void OnUnassign();
    void OnCreateClass();
    CCollaboration* m_pLastCommitted = nullptr;
};
