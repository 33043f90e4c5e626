#pragma once
// The front of a class card in its window: the class's name and kind, its
// superclasses and subclasses, its contracts and responsibilities with
// their collaborations, a line selection, and the commands that act on the
// selected line (Edit, Delete, the sheets, the create dialogs, the
// collaborator and super/subclass submenus of the right-button menu).
//
// Lifetime and registration: the view adds itself to the document's views
// in its constructor and removes itself in its destructor; it sets the
// class's card view to itself and, in its destructor, clears it again if it
// still points here. The frame only has to create it.

#include "views/cards/card_view.h"

class CFrontCardView : public CCardView {
    Q_OBJECT
public:
    CFrontCardView(CTavDoc& doc, CClass& cls, QWidget* parent);
    ~CFrontCardView() override;

    CClass* GetClass() const { return m_pClass; }

    void OnDraw(CDC* dc) override;

    // A printing view (the page printer's): the record and document only,
    // registered nowhere.
    CFrontCardView(CTavDoc* doc, CClass* cls);

protected:
    int FirstItemLine() const override { return 4; }
    CardLines CurrentLines() const override;
    std::vector<CMenuEntry> ContextMenuEntries() const override;
    void OnDoubleClick() override;

private:
    void RegisterCommands();
    void EditSelected();
    void DeleteSelected();
    void OnSubmenuCommand(unsigned id);
    CResponsibility* SelectedResponsibility() const;
};
