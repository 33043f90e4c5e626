#pragma once
// The four pages of the responsibility sheet. "General" keeps its edits in
// its controls until it is left; the three list pages change the design at
// once through the record dialogs and rebuild their lists from the
// responsibility whenever they become active or change something.

#include <string>

#include "dialogs/tav_property_page.h"

class CContract;
class CResponsibility;
class CResponsibilitySheet;

class CResponsibilityPage : public CTavPropertyPage {
    Q_OBJECT
public:
    explicit CResponsibilityPage(CTavDoc& doc);

    CResponsibility* m_pResponsibility = nullptr;
    std::string m_name;
    std::string m_description;
    CClass* m_pClass = nullptr;
    CContract* m_pContract = nullptr;

    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    bool DoDataExchange(bool save);
    void FillClassList();
    void FillContractList();
    void Write();
    void OnClassChanged();
    void OnContractChanged();
    void OnUnassignClass();
    void OnUnassignContract();
    void OnCreateClass();
    void OnCreateContract();

    // The opening's own setting of the description is not an edit.
    bool m_exchanging = false;
};

// What the three list pages share: the name static, one unsorted list of
// the responsibility's records, and create / delete / edit buttons that act
// at once. The derived pages name the list and what its buttons run.
class CResponsibilityListPage : public CTavPropertyPage {
    Q_OBJECT
public:
    CResponsibilityListPage(int templateId, int listId, int createId, CTavDoc& doc);

    CResponsibility* m_pResponsibility = nullptr;
    std::string m_name;   // the responsibility's name, for the label

    bool OnSetActive() override;

protected:
    bool OnInitDialog() override;

    // The records of the responsibility in list order, with their texts.
    virtual void FillList() = 0;
    virtual void OnCreate() = 0;
    virtual void OnDelete(void* record) = 0;
    virtual void OnEdit(void* record) = 0;

    int ListId() const { return m_listId; }
    void Refill();
    void* SelectedRecord() const;
    // "Delete ...\n'%1'?" in a Yes/No box; answers whether it was Yes.
    bool ConfirmDelete(unsigned stringId, const std::string& text) const;

private:
    void EnableLineButtons();
    int m_listId;
};

class CCollaborationPage : public CResponsibilityListPage {
    Q_OBJECT
public:
    explicit CCollaborationPage(CTavDoc& doc);

protected:
    void FillList() override;
    void OnCreate() override;
    void OnDelete(void* record) override;
    void OnEdit(void* record) override;
};

class CProtocolPage : public CResponsibilityListPage {
    Q_OBJECT
public:
    explicit CProtocolPage(CTavDoc& doc);

protected:
    void FillList() override;
    void OnCreate() override;
    void OnDelete(void* record) override;
    void OnEdit(void* record) override;
};

class CAttributePage : public CResponsibilityListPage {
    Q_OBJECT
public:
    explicit CAttributePage(CTavDoc& doc);

protected:
    void FillList() override;
    void OnCreate() override;
    void OnDelete(void* record) override;
    void OnEdit(void* record) override;
};
