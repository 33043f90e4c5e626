/*
 * Shows the front of a subsystem card and runs the commands on its selected contract. It follows
 * the same pattern as the class card: construction stores the record and wires lambdas, and each
 * command looks the selection up again when it runs. GetSelectedContract is the one gate between
 * the selected line and the handlers, and its null answer makes Edit fall back to the subsystem
 * while the contract commands do nothing.
 */
#include "views/collab/collaboration_view.h"
#include "views/cards/front_subsystem_view.h"

#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "views/view_messages.h"

// The subsystem must be stored before TakeCurrentLines, as CurrentLines answers no lines without
// it.
CFrontSubsystemView::CFrontSubsystemView(CTavDoc& doc, CSubsystem& sub, QWidget* parent)
    : CCardView(&doc, parent, true)
{
    m_pSubsystem = &sub;
    sub.SetCardView(this);
    RegisterCommands();
    TakeCurrentLines();
}

CFrontSubsystemView::CFrontSubsystemView(CTavDoc* doc, CSubsystem* sub) : CCardView(doc, nullptr, false)
{
    m_pSubsystem = sub;
    RegisterCommands();
}

CFrontSubsystemView::~CFrontSubsystemView()
{
    // A printing view never set the pointer, and a later window may have replaced it; in both
    // cases it is left as it is.
    if (m_registered && m_pSubsystem && m_pSubsystem->GetCardView() == this)
        m_pSubsystem->SetCardView(nullptr);
}

CardLines CFrontSubsystemView::CurrentLines() const
{
    CardLines lines;
    if (!m_pSubsystem)
        return lines;
    lines.items = CardDrawing::SubsystemFrontItems(*m_pSubsystem);
    // One line, the name, precedes the contracts, which matches the 2 from FirstItemLine. Three
    // contracts give 4 lines.
    lines.lineCount = 1 + static_cast<int>(lines.items.size());
    return lines;
}

void CFrontSubsystemView::OnDraw(CDC* dc)
{
    if (!m_pSubsystem || !m_pDocument)
        return;
    TakeLines(CardDrawing::DrawSubsystemFront(*dc, *m_pDocument, *m_pSubsystem, FrameFor(*dc)));
}

// The kind is tested before the cast, so no selection and a record of another kind both answer
// null.
CContract* CFrontSubsystemView::GetSelectedContract() const
{
    CObject* item = GetSelectedItem();
    return item && item->Kind() == RecordKind::Contract ? static_cast<CContract*>(item) : nullptr;
}

void CFrontSubsystemView::OnDoubleClick()
{
    EditSelected();
}

void CFrontSubsystemView::EditSelected()
{
    if (!m_pSubsystem || !m_pDocument)
        return;
    if (CContract* k = GetSelectedContract())
        DoContractDialog(*m_pDocument, this, nullptr, k);
    else
        DoSubsystemDialog(*m_pDocument, this, m_pSubsystem);
}

void CFrontSubsystemView::DeleteSelected()
{
    // With no contract selected nothing is deleted; the subsystem itself cannot be deleted from
    // here.
    CContract* k = GetSelectedContract();
    if (!k || !m_pDocument)
        return;
    // Contracts in use are refused first, before the user is asked to confirm.
    if (!k->GetClients().IsEmpty()) {
        ViewMessageBox(IDS_CONTRACT_HAS_CLIENTS, MB_OK | MB_ICONINFORMATION, k->GetName());
        return;
    }
    if (ViewMessageBox(IDS_DELETE_CONTRACT, MB_YESNO, k->GetName()) != IDYES)
        return;
    // The views are refreshed only if the document reports that the contract is gone.
    if (m_pDocument->DeleteContract(k))
        m_pDocument->UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}

void CFrontSubsystemView::RegisterCommands()
{
    CCmdTarget& t = Commands();
    // Shared by the commands that need a contract. It captures this and asks for the selection at
    // each update, so the state follows the selected line.
    auto needsItem = [this](CCmdUI& ui) { ui.Enable(GetSelectedContract() != nullptr); };
    t.OnCommand(ID_EDIT_EDIT, [this] { EditSelected(); });
    t.OnCommand(ID_EDIT_DELETE, [this] { DeleteSelected(); });
    t.OnUpdateCommand(ID_EDIT_DELETE, needsItem);
    t.OnCommand(ID_VIEW_COLLABORATION_GRAPH, [this] {
        if (m_pSubsystem && m_pDocument)
            OpenCollaborationGraph(*m_pDocument, m_pSubsystem);
    });
    t.OnUpdateCommand(ID_VIEW_COLLABORATION_GRAPH, [this](CCmdUI& ui) { ui.Enable(m_pSubsystem && m_pDocument); });
    // The contract's class is tested as well as the contract, and without one the command ends
    // quietly.
    t.OnCommand(ID_EDIT_SERVER, [this] {
        CContract* k = GetSelectedContract();
        if (k && k->GetClass() && m_pDocument)
            DoClassSheet(*m_pDocument, this, k->GetClass(), 0);
    });
    t.OnUpdateCommand(ID_EDIT_SERVER, needsItem);
    t.OnCommand(ID_VIEW_SERVER_CARD, [this] {
        CContract* k = GetSelectedContract();
        if (k && k->GetClass())
            k->GetClass()->ShowCard();
    });
    t.OnUpdateCommand(ID_VIEW_SERVER_CARD, needsItem);
}

// The entries are the same whatever is selected; the update handlers in RegisterCommands settle
// which of them are enabled.
std::vector<CMenuEntry> CFrontSubsystemView::ContextMenuEntries() const
{
    return {{ID_EDIT_EDIT, QStringLiteral("Edit...")},
            {ID_EDIT_DELETE, QStringLiteral("Delete...")},
            WhereUsedEntry(),
            {0, {}},
            {ID_EDIT_SERVER, QStringLiteral("Edit Server...")},
            {ID_VIEW_SERVER_CARD, QStringLiteral("View Server")}};
}
