/*
 * Runs a dialog of tabbed pages, building each page only when it is first shown. AddPage keeps
 * m_pages and the tab widget in step, so one index serves both. Create builds the start page and
 * sets m_current; from then on OnTabChange decides whether a tab switch stands or is taken back.
 * OK, Cancel and Apply go through PressButton, which has the built pages written or cancelled and
 * ends the run held in m_run. m_switching marks the tab changes made while adding, starting or
 * reverting, so that no page is asked about them.
 */
#include "platform/property_sheet.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/command_router.h"
#include "platform/message_box.h"
#include "platform/system_info.h"
#include "platform/ui_script.h"

// --- CPropertyPage ------------------------------------------------------------

CPropertyPage::CPropertyPage(const DialogTemplate& tpl) : QWidget(nullptr), CControlHost(tpl) {}

// A page whose sheet went first finds m_sheet null, set by ~CPropertySheet, and has nothing to
// undo.
CPropertyPage::~CPropertyPage()
{
    if (!m_sheet)
        return;
    // A page goes while its sheet is still there only when the sheet is
    // being torn down (pages are its members). Each page taken out of the
    // tab widget would make another current; no page may be activated,
    // built or filled for a sheet that is closing.
    m_sheet->m_tabs->blockSignals(true);
    // ~CPropertySheet runs after the members of a derived sheet are gone and walks m_pages, so a
    // pointer left here would be followed into a destroyed page.
    std::erase(m_sheet->m_pages, this);
}

// Works before AddPage too: the flag is kept and there is no Apply button to update yet.
void CPropertyPage::SetModified(bool modified)
{
    m_modified = modified;
    if (m_sheet)
        m_sheet->UpdateApply();
}

// Controls come before OnInitDialog, so that the page's override can find and fill them. Later
// calls return at once, which keeps the user's edits when a page is shown again.
void CPropertyPage::EnsureBuilt()
{
    if (IsBuilt())
        return;
    BuildControls(this);
    setMinimumSize(CDialogBuilder(Template()).DialogSize());
    OnInitDialog();
}

// --- CPropertySheet -----------------------------------------------------------

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int selectPage)
    : QDialog(parent ? parent : DialogParent()), m_startPage(selectPage)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m_tabs = new QTabWidget(this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_apply = new QPushButton(QStringLiteral("&Apply"), this);
    m_help = new QPushButton(QStringLiteral("&Help"), this);
    m_ok->setDefault(true);
    // Qt makes push buttons in a dialog auto-default, and a focused one would then take over as
    // the default button. With this off, OK stays the default and keyPressEvent decides what Enter
    // presses.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    m_apply->setAutoDefault(false);
    // Apply stays grey until a page calls SetModified(true); UpdateApply then enables it.
    m_apply->setEnabled(false);
    m_help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { PressButton(IDOK); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { PressButton(IDCANCEL); });
    connect(m_apply, &QPushButton::clicked, this, [this] { PressButton(ID_APPLY_NOW); });
    // Help is the program's: the command goes the way F1 does.
    connect(m_help, &QPushButton::clicked, this, [] {
        if (CCommandRouter* router = CCommandRouter::Current())
            router->SendCommand(ID_HELP);
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { OnTabChange(index); });
}

CPropertySheet::~CPropertySheet()
{
    // Pages belong to whoever made them; take them out of our widget tree
    // so that the tab widget does not delete them.
    for (CPropertyPage* page : m_pages) {
        page->m_sheet = nullptr;
        page->setParent(nullptr);
    }
}

// The page's position in m_pages must equal its tab index, because OnTabChange uses the tab's
// index to look up the page. A null page is ignored.
void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page)
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
    // The first tab added becomes current and signals a change; the flag keeps OnTabChange out of
    // it.
    m_switching = true;
    m_tabs->addTab(page, page->GetTitle());
    m_switching = false;
}

// An index out of range gives nullptr, so GetActivePage is null while m_current is still -1.
CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_current); }

int CPropertySheet::GetActiveIndex() const { return m_current; }

bool CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (index == m_current)
        return true;
    if (m_current < 0) {
        // Before the sheet starts: only remember where it starts.
        m_startPage = index;
        return true;
    }
    // The tab widget signals at once, so OnTabChange has finished when this returns. If page 0
    // refuses to be left for page 2, the tab is back at 0, m_current is still 0 and the answer is
    // false.
    m_tabs->setCurrentIndex(index);
    return m_current == index;
}

bool CPropertySheet::SetActivePage(CPropertyPage* page)
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[size_t(i)] == page)
            return SetActivePage(i);
    return false;
}

// The tab widget has already switched when this runs, so a refusal means switching it back.
// m_current still names the old page and moves only after both pages have agreed.
void CPropertySheet::OnTabChange(int index)
{
    if (m_switching || m_current < 0 || index == m_current)
        return;
    CPropertyPage* old = GetPage(m_current);
    CPropertyPage* next = GetPage(index);
    auto revert = [this] {
        m_switching = true;
        m_tabs->setCurrentIndex(m_current);
        m_switching = false;
    };
    // The old page is asked before the next one is built, so a refusal here leaves an unvisited
    // page unbuilt.
    if (old && !old->OnKillActive()) {
        revert();
        return;
    }
    if (!next) {
        revert();
        return;
    }
    next->EnsureBuilt();
    if (!next->OnSetActive()) {
        revert();
        return;
    }
    m_current = index;
}

// Returns false for a sheet without pages, or when the start page ended the sheet while being
// activated.
bool CPropertySheet::Create()
{
    if (m_pages.empty())
        return false;
    m_run.Reset();
    // A start index outside the pages falls back to the first: with 3 pages, 3 or -1 gives 0.
    int start = (m_startPage >= 0 && m_startPage < GetPageCount()) ? m_startPage : 0;
    // Size the sheet for its largest page.
    QSize largest;
    // Sizes are read from the templates, so pages not yet built count as well and the sheet need
    // not grow when they are shown.
    for (CPropertyPage* page : m_pages)
        largest = largest.expandedTo(CDialogBuilder(page->Template()).DialogSize());
    // Room for the tab bar and a margin of 8: a largest page of 300 by 200 under a bar 24 high
    // gives 308 by 232.
    m_tabs->setMinimumSize(largest + QSize(8, m_tabs->tabBar()->sizeHint().height() + 8));
    CPropertyPage* page = m_pages[size_t(start)];
    page->EnsureBuilt();
    m_switching = true;
    m_tabs->setCurrentIndex(start);
    m_switching = false;
    // Set before OnSetActive, so that the page finds itself active if it asks the sheet. Its
    // answer is not used here, as there is no earlier page to return to.
    m_current = start;
    page->OnSetActive();
    if (m_run.IsEnded())
        return false;
    // Under DoModal the run is already going and showing the sheet is left to it.
    if (!m_run.IsRunning())
        show();
    return true;
}

int CPropertySheet::DoModal()
{
    // The run gets the sheet's own steps: how to build it, how to hand it to a script, and how to
    // cancel it. Cancelling through PressButton lets the pages hear OnCancel.
    return m_run.Run(
        *this, QStringLiteral("property sheet"), [this] { return Create(); },
        [this](CUiScript& script) { return script.NextSheet(*this); }, [this] { PressButton(IDCANCEL); });
}

void CPropertySheet::EndDialog(int result)
{
    m_run.End(*this, result);
}

// The active page can refuse before anything is written. After that pages are written in tab
// order, and a refusal stops the loop without undoing earlier ones: if page 0 succeeds and page 2
// refuses, page 0 stays applied and the sheet tries to show page 2.
bool CPropertySheet::DoApply()
{
    if (CPropertyPage* active = GetActivePage(); active && !active->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[size_t(i)];
        // A page never built has no controls and so no edits to write.
        if (!page->IsBuilt())
            continue;
        if (!page->OnApply()) {
            SetActivePage(i);
            return false;
        }
    }
    UpdateApply();
    return true;
}

// Code can call this without a click, so it checks the enabled state that Qt checks for the mouse.
// False means that nothing was done or a page refused; once the sheet has ended, further presses
// are ignored.
bool CPropertySheet::PressButton(int id)
{
    if (m_run.IsEnded())
        return false;
    switch (id) {
    case IDOK:
        if (!m_ok->isEnabled() || !DoApply())
            return false;
        OnSheetOK();
        EndDialog(IDOK);
        return true;
    case IDCANCEL:
        if (!m_cancel->isEnabled())
            return false;
        // Pages hear of the cancel before the sheet does, and both before the run ends.
        for (CPropertyPage* page : m_pages)
            if (page->IsBuilt())
                page->OnCancel();
        OnSheetCancel();
        EndDialog(IDCANCEL);
        return true;
    case ID_APPLY_NOW:
        if (!m_apply->isEnabled())
            return false;
        return DoApply();
    default:
        return false;
    }
}

// The closing state lasts: Create does not undo it. The renamed button still acts as IDOK, so it
// applies the pages and ends with that code.
void CPropertySheet::CancelToClose()
{
    m_cancelToClose = true;
    m_cancel->setEnabled(false);
    m_ok->setText(QStringLiteral("Close"));
}

QPushButton* CPropertySheet::GetButton(int id) const
{
    switch (id) {
    case IDOK: return m_ok;
    case IDCANCEL: return m_cancel;
    case ID_APPLY_NOW: return m_apply;
    case ID_HELP: return m_help;
    default: return nullptr;
    }
}

// One modified page is enough to enable Apply; it goes grey when the last flag is cleared.
void CPropertySheet::UpdateApply()
{
    bool any = false;
    for (CPropertyPage* page : m_pages)
        any = any || page->IsModified();
    m_apply->setEnabled(any);
}

void CPropertySheet::reject()
{
    // Once Cancel is disabled the open page may hold edits not yet written;
    // closing here would write them, which only the Close button may do.
    if (m_cancel->isEnabled())
        PressButton(IDCANCEL);
    else
        MessageBeep();
}

void CPropertySheet::keyPressEvent(QKeyEvent* e)
{
    // Enter on the number pad carries KeypadModifier, which is masked out so that it counts as
    // plain Enter. Ctrl+Enter does not match and goes on to QDialog.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
        // Buttons do not take Enter themselves (none is auto-default), so
        // the focused one is pressed here, as in the record dialogs.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
            focused && focused->isEnabled() && focused->isVisible())
            focused->click();
        else
            PressButton(IDOK);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        reject();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CPropertySheet::closeEvent(QCloseEvent* e)
{
    // The close box takes the same path as Escape through reject, so it cannot bypass the disabled
    // Cancel.
    m_run.Close(e, [this] { reject(); });
}
