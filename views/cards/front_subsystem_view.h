#pragma once
// The front of a subsystem card in its window: the subsystem's name and the
// contracts that classes outside it use, each with its server class, a line
// selection, and the commands that act on the selected contract.
//
// Lifetime and registration as for the class card: the view registers with
// the document and sets the subsystem's card view in its constructor, and
// undoes both in its destructor.

#include "views/cards/card_view.h"

class CFrontSubsystemView : public CCardView {
    Q_OBJECT
public:
    CFrontSubsystemView(CTavDoc& doc, CSubsystem& sub, QWidget* parent);
    ~CFrontSubsystemView() override;

    CSubsystem* GetSubsystem() const { return m_pSubsystem; }

    void OnDraw(CDC* dc) override;

    CFrontSubsystemView(CTavDoc* doc, CSubsystem* sub);  // a printing view, as for the class card

    CContract* GetSelectedContract() const;

protected:
    int FirstItemLine() const override { return 2; }
    CardLines CurrentLines() const override;
    std::vector<CMenuEntry> ContextMenuEntries() const override;
    void OnDoubleClick() override;

private:
    void RegisterCommands();
    void EditSelected();
    void DeleteSelected();
};
