/*
 * Declares the four tabs of the class sheet, which CClassSheet holds by value and adds in the
 * order used here. Each page receives only the document at construction and starts with a null
 * class pointer, so the class has to be supplied afterwards. The three pages below CClassPage also
 * override OnSetActive, which gives them a hook on activation as well as on first opening and on
 * leaving.
 */
#pragma once
// The four pages of the class sheet. Each writes its edits into the design
// when it is left (another tab, OK or Apply) and only when it is marked
// modified; after writing it tells the views and turns Cancel into Close.

#include <string>

#include "dialogs/tav_property_page.h"

// class_sheet.h includes this header because the sheet holds the pages by value, so including it
// back from here would be circular.
class CClassSheet;
class CContract;
class CResponsibility;

class CClassPage : public CTavPropertyPage {
    Q_OBJECT
public:
    explicit CClassPage(CTavDoc& doc);

    CClass* m_pClass = nullptr;
    std::string m_name;
    std::string m_description;
    bool m_abstract = false;
    CSubsystem* m_pSubsystem = nullptr;

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void DoDataExchange(bool save);
    bool Write();
    void OnCreateSubsystem();
    void OnEdited();
    bool m_opening = false;
};

class CSuperclassPage : public CTavPropertyPage {
    Q_OBJECT
public:
    explicit CSuperclassPage(CTavDoc& doc);

    CClass* m_pClass = nullptr;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void Write();
    void FillSuperclassList();
    void EnableButton(int id, bool enable);
    void UpdateAddRemove();
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
};

class CContractPage : public CTavPropertyPage {
    Q_OBJECT
public:
    explicit CContractPage(CTavDoc& doc);

    CClass* m_pClass = nullptr;
    CContract* m_pContract = nullptr;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void Refill();
    // Carries a depth through the recursion, unlike the function of the same name in
    // CCollaborationDialog, which carries the path of classes.
    void AddInheritedContracts(const CClass* c, int depth);
    void ShowContract();
    void OnContractChosen();
    void OnCreate();
    void OnDelete();
    void OnEdit();
    bool m_filling = false;
};

class CClassRespPage : public CTavPropertyPage {
    Q_OBJECT
public:
    explicit CClassRespPage(CTavDoc& doc);

    CClass* m_pClass = nullptr;

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void FillLists();
    void EnableButton(int id, bool enable);
    int MoveSelected(int from, int to);
    void OnClassListChanged();
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void OnCreate();
    void OnEdit();
};
