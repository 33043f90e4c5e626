#pragma once
// What the Attribute and Parameter dialogs share: the choice of a type
// (builtin or class, with a collection) through two radio buttons and
// three combo boxes.

#include "dialogs/base_dialog.h"

class CTypeDialog : public CBaseDialog {
    Q_OBJECT
public:
    CTypeDialog(int templateId, CTavDoc& doc, QWidget* parent);

    int m_typeKind = -1;         // 0 builtin, 1 class
    int m_collectionIndex = -1;  // the type's collection
    int m_builtinIndex = -1;     // the type's builtin type
    CClass* m_pClass = nullptr;  // remembered for the class combo

protected:
    // Fills the collection and builtin combos (once, at opening).
    void FillTypeCombos();
    // The class combo: every class, m_pClass selected or the first class;
    // with no class at all the type is builtin and "Class" is disabled.
    void FillTypeClassList();
    void ExchangeType(bool save);
    bool IsBuiltinChosen() const { return m_typeKind == 0; }
    // The class of the chosen type: none for a builtin type.
    CClass* ChosenClass() const { return IsBuiltinChosen() ? nullptr : m_pClass; }
    void RunClassDialog();

private:
    void OnClassChosen();
    void OnBuiltinChosen();
};
