/*
 * A browser pane that lists the document's responsibilities and opens or deletes the selected
 * ones. The constructor builds the controls from the form, wires the commands and registers with
 * the document; from then on each OnUpdate refills the whole list through Rebuild. Edits go the
 * other way: a command or double click changes the document, then UpdateAllViews is called so that
 * the views refill. The list's selection is the shared input of the commands, which read it when
 * they run.
 */
#include "views/browser/responsibility_view.h"

#include <QEvent>
#include <QLabel>

#include "dialogs/sheets.h"
#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/command_ids.h"
#include "platform/message_box.h"
#include "views/browser/browser_forms.h"
#include "views/browser/pane_support.h"
#include "views/browser/responsibility_list_box.h"
#include "views/view_messages.h"

class CResponsibilityView::CCommands : public CCmdTarget {};

namespace {

// The sheet on the first selected line's responsibility.
void OpenResponsibilitySheet(CTavDoc& doc, QWidget* view, CResponsibilityListBox& list, int firstPage)
{
    const std::vector<int> selected = list.GetSelItems();
    if (selected.empty())
        return;
    // With several lines selected, the topmost one is opened, since GetSelItems answers in list
    // order.
    CResponsibility* r = list.GetItemData(selected.front());
    if (!r)
        return;
    DoResponsibilitySheet(doc, view, r, firstPage);
    // Whatever the sheet ended with, its pages may have written already.
    doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}

}  // namespace

CResponsibilityView::CResponsibilityView(CTavDoc& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_commands(new CCommands)
{
    CDialogBuilder builder(ResponsibilityForm());
    builder.SetFactory([this](const DialogControl& c, QWidget* p) -> QWidget* {
        if (c.id != IDC_RESPONSIBILITY_LIST)
            return nullptr;
        m_list = new CResponsibilityListBox(p);
        return m_list;
    });
    const auto controls = builder.Build(this);
    m_label = qobject_cast<QLabel*>(controls.count(IDC_PANE_LABEL) ? controls.at(IDC_PANE_LABEL) : nullptr);
    // Rebuild, the focus proxy and the command handlers use m_list without a null check, so a list
    // is made here if the form supplied none. The label may stay null; LayoutPane then returns
    // without placing anything.
    if (!m_list)
        m_list = new CResponsibilityListBox(this);
    m_list->setFont(builder.DialogFont());
    m_multiSelect = m_list->selectionMode() == QAbstractItemView::ExtendedSelection ||
                    m_list->selectionMode() == QAbstractItemView::MultiSelection;
    m_list->installEventFilter(this);
    // Focusing the pane (F6, activation) focuses its list.
    setFocusProxy(m_list);
    connect(m_list, &CResponsibilityListBox::lineDoubleClicked, this, [this](int index) { DoubleClickLine(index); });

    RegisterCommands();
    // Registration comes last because an update from the document leads to Rebuild, which needs
    // the list.
    m_doc.AddView(this);
    m_doc.SetBrowserView(this);
}

CResponsibilityView::~CResponsibilityView()
{
    // Another pane may have taken over as the browser since; its registration must survive this
    // destructor.
    if (m_doc.GetBrowserView() == this)
        m_doc.SetBrowserView(nullptr);
    m_doc.RemoveView(this);
    delete m_commands;
}

CCmdTarget* CResponsibilityView::CommandTarget() const
{
    return m_commands;
}

void CResponsibilityView::AppendLineText(const CResponsibility& r, std::string& out)
{
    // "Withdraw an amount" in class "Account" gives "Withdraw an amount (Account)"; without a
    // class the name stands alone.
    out.append(r.GetName());
    if (const CClass* c = r.GetClass())
        out.append(" (").append(c->GetName()).append(")");
}

void CResponsibilityView::OnUpdate(CDocObserver*, long, void*)
{
    Rebuild();
}

void CResponsibilityView::Rebuild()
{
    // Read before SetLines replaces the lines, so that a refill doesn't throw the user back to the
    // top. If the list has shrunk to this index or below, the old position is not restored.
    const int top = m_list->GetTopIndex();
    m_list->setUpdatesEnabled(false);
    m_list->SetLines(m_doc.GetResponsibilities().Items(), &AppendLineText);
    if (top >= 0 && top < m_list->GetCount())
        m_list->SetTopIndex(top);
    m_list->setUpdatesEnabled(true);
}

std::vector<int> CResponsibilityView::GetSelectedIndexes() const
{
    return m_list->GetSelItems();
}

void CResponsibilityView::SetSelectedIndexes(const std::vector<int>& indexes)
{
    // Index -1 addresses every line, so the old selection is cleared before the new one is added
    // line by line.
    m_list->SetSel(-1, false);
    for (int i : indexes)
        m_list->SetSel(i, true);
}

CResponsibility* CResponsibilityView::GetLineRecord(int index) const
{
    return m_list->GetItemData(index);
}

// The index is ignored: the sheet opens on the first selected line, at page 0.
void CResponsibilityView::DoubleClickLine(int)
{
    OpenResponsibilitySheet(m_doc, this, *m_list, 0);
}

void CResponsibilityView::OnActivateView()
{
    FollowCardFont(m_doc);
}

void CResponsibilityView::Layout()
{
    LayoutPane(this, m_label, m_list);
}

void CResponsibilityView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CResponsibilityView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show fills the list; later changes arrive through OnUpdate, so hiding and
    // showing the pane again costs no refill.
    if (m_firstShown)
        return;
    m_firstShown = true;
    Layout();
    Rebuild();
}

bool CResponsibilityView::eventFilter(QObject* watched, QEvent* event)
{
    // The focus proxy sends the pane's focus to the list, so activation is noticed there. The
    // event is only observed and still reaches the list.
    if (watched == m_list && event->type() == QEvent::FocusIn)
        emit paneActivated(this);
    return QWidget::eventFilter(watched, event);
}

void CResponsibilityView::RegisterCommands()
{
    CCmdTarget& t = *m_commands;
    auto exactlyOne = [this](CCmdUI& ui) { ui.Enable(m_list->GetSelCount() == 1); };
    // The responsibility sheet on its General, Collaborations, Protocols
    // and Attributes page.
    const unsigned sheetPages[] = {ID_EDIT_EDIT, ID_EDIT_COLLABORATIONS, ID_EDIT_PROTOCOLS, ID_EDIT_ATTRIBUTES};
    // The position in sheetPages doubles as the sheet's page number: ID_EDIT_PROTOCOLS, at index
    // 2, opens page 2.
    for (int page = 0; page < 4; ++page) {
        t.OnCommand(sheetPages[page], [this, page] { OpenResponsibilitySheet(m_doc, this, *m_list, page); });
        t.OnUpdateCommand(sheetPages[page], exactlyOne);
    }
    t.OnCommand(ID_EDIT_DELETE, [this] { DeleteSelected(); });
    t.OnUpdateCommand(ID_EDIT_DELETE, [this](CCmdUI& ui) { ui.Enable(m_list->GetSelCount() > 0); });
    // The print and preview commands go on to the document.
}

void CResponsibilityView::DeleteSelected()
{
    bool deleted = false;
    // The indexes are a snapshot taken before the first question and hold only while the lines
    // stay put, which is why the views are updated once, after the loop.
    for (int index : m_list->GetSelItems()) {
        CResponsibility* r = m_list->GetItemData(index);
        if (!r)
            continue;
        const int answer = TavMessageBox(DeleteResponsibilityQuestion(r->GetName()), MB_YESNOCANCEL);
        // Cancel ends the whole run but undoes nothing, while No spares just one line. With three
        // lines answered Yes, No, Cancel, the first is deleted and the other two remain.
        if (answer == IDCANCEL)
            break;
        if (answer != IDYES)
            continue;
        m_doc.DeleteResponsibility(r);
        deleted = true;
    }
    if (deleted)
        m_doc.UpdateAllViews(nullptr, HINT_UPDATE_ALL);
}
