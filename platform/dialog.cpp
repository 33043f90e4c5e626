/*
 * Builds dialog controls from a template, reaches them by numeric id and turns their Qt signals
 * into OnCommand(id, code) calls. A notification runs the table of registered handlers first;
 * CDialog then maps an unhandled IDOK or IDCANCEL click to OnOK or OnCancel, which by default end
 * the dialog. Enter, Escape, the close box, accept() and reject() feed the same command path, so
 * one override or handler covers them all. CModalRun keeps the ended flag, end code and running
 * flag, and they decide whether a window is shown by exec(), by Create() or for a script. Controls
 * exist only once Create() has built them; before that, lookups by id find nothing.
 */
#include "platform/dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "platform/action_scope.h"
#include "platform/command_ids.h"
#include "platform/command_router.h"
#include "platform/message_box.h"
#include "platform/ui_script.h"

// --- CControlHost ---------------------------------------------------------

CControlHost::CControlHost(const DialogTemplate& tpl) : m_tpl(tpl) {}

CControlHost::~CControlHost()
{
    // The widgets outlive this part of the object (the QWidget base deletes
    // them later); signals they send while dying must not reach us.
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
}

QWidget* CControlHost::CreateControl(const DialogControl&, QWidget*) { return nullptr; }

// CreateControl is virtual, so this must run after construction, as Create() does, or a derived
// class's own controls would not be made. Wiring comes last, so nothing the builder sets on a
// widget is reported through OnCommand.
void CControlHost::BuildControls(QWidget* parent)
{
    if (m_built)
        return;
    CDialogBuilder builder(m_tpl);
    builder.SetFactory([this](const DialogControl& c, QWidget* p) { return CreateControl(c, p); });
    m_items = builder.Build(parent, &m_all);
    parent->setFont(builder.DialogFont());
    m_built = true;
    for (auto& [id, w] : m_items)
        Wire(id, w);
}

// The sender is also the context object, so a connection dies with its widget. Button clicks and
// combo activation come from the user or click(), not from setChecked() or setCurrentIndex(). List
// selection and text changes also fire when code makes them, so SetDlgItemText on an edit runs its
// EN_CHANGE handler, even during OnInitDialog.
void CControlHost::Wire(int id, QWidget* w)
{
    auto& c = m_connections;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        c.push_back(QObject::connect(button, &QAbstractButton::clicked, button, [this, id] { OnCommand(id, BN_CLICKED); }));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        c.push_back(QObject::connect(combo, &QComboBox::activated, combo, [this, id] { OnCommand(id, CBN_SELCHANGE); }));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        c.push_back(QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, id] { OnCommand(id, LBN_SELCHANGE); }));
        c.push_back(QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, id] { OnCommand(id, LBN_DBLCLK); }));
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        c.push_back(QObject::connect(line, &QLineEdit::textChanged, line, [this, id] { OnCommand(id, EN_CHANGE); }));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        c.push_back(QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [this, id] { OnCommand(id, EN_CHANGE); }));
    }
}

QWidget* CControlHost::GetDlgItem(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

// A missing id gives an empty string: qobject_cast passes null through, so every branch is
// skipped.
QString CControlHost::GetDlgItemText(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        // Multi-line edits hand out their lines joined by CR LF.
        QString text = plain->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    if (w)
        return w->windowTitle();
    return {};
}

void CControlHost::SetDlgItemText(int id, const QString& text)
{
    QWidget* w = GetDlgItem(id);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        QString t = text;
        // CR LF pairs must go before lone CRs. "a\r\nb" becomes "a\nb" here; in the other order
        // the CR would turn into a second line break and give "a\n\nb".
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        plain->setPlainText(t);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The match covers the whole entry but ignores case. Text that is not in the list gives
        // -1, which clears the selection.
        int i = combo->findText(text, Qt::MatchFixedString);
        combo->setCurrentIndex(i);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(text);
    } else if (w) {
        w->setWindowTitle(text);
    }
}

void CControlHost::CheckDlgButton(int id, int check)
{
    QWidget* w = GetDlgItem(id);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        if (check == 2) {
            // Tristate stays on afterwards, so the user can click the box back to the partial
            // state.
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            box->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QButtonGroup* group = button->group();
        if (!check && group && group->exclusive()) {
            // Exclusive groups refuse to clear their checked button.
            group->setExclusive(false);
            button->setChecked(false);
            group->setExclusive(true);
        } else {
            button->setCheckable(true);
            button->setChecked(check != 0);
        }
    }
}

int CControlHost::IsDlgButtonChecked(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->isChecked() ? 1 : 0;
    return 0;
}

// Both ends of the range are included and ids without a control are skipped. With 10, 12 and 11,
// buttons 10 and 12 are cleared and 11 is checked. No clicked signal results, so no command is
// sent.
void CControlHost::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        if (GetDlgItem(id))
            CheckDlgButton(id, id == checkId ? 1 : 0);
}

void CControlHost::EnableDlgItem(int id, bool enable)
{
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

void CControlHost::ShowDlgItem(int id, bool show)
{
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

bool CControlHost::ClickDlgButton(int id)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    // isHidden() tells whether the button itself was hidden, not whether it is on screen, so a
    // button can be pressed before its dialog is shown.
    if (!button || !button->isEnabled() || button->isHidden())
        return false;
    // The click is delivered synchronously: its handler has run by the time this returns and may
    // already have ended the dialog.
    button->click();
    return true;
}

bool CControlHost::ChooseDlgItem(int id, int index)
{
    QWidget* w = GetDlgItem(id);
    if (!w || !w->isEnabled())
        return false;
    CListControl list(w);
    if (!list.IsValid() || list.SetCurSel(index) < 0)
        return false;
    // The result tells that the entry was selected, not that a handler took the notification.
    OnCommand(id, qobject_cast<QComboBox*>(w) ? CBN_SELCHANGE : LBN_SELCHANGE);
    return true;
}

void CControlHost::GotoDlgCtrl(int id)
{
    if (QWidget* w = GetDlgItem(id))
        w->setFocus(Qt::TabFocusReason);
}

void CControlHost::DisableControl(int id)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    if (w->hasFocus()) {
        // The focus chain is a ring, so the walk ends on returning to w. If no other control can
        // take the focus, w is still disabled.
        for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
            if (next->isEnabled() && next->isVisibleTo(w->window()) && (next->focusPolicy() & Qt::TabFocus) &&
                next->window() == w->window()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    w->setEnabled(false);
}

// One handler per id and code: a later registration replaces the earlier one, and an empty
// function counts as no handler.
void CControlHost::OnControl(int id, unsigned code, std::function<void()> fn) { m_handlers[{id, code}] = std::move(fn); }

bool CControlHost::OnCommand(int id, unsigned code)
{
    auto it = m_handlers.find({id, code});
    if (it == m_handlers.end() || !it->second)
        return false;
    // Run a copy, because the handler may replace its own table entry while it is running.
    auto fn = it->second;
    fn();
    return true;
}

// --- CModalRun --------------------------------------------------------------

void CModalRun::Reset()
{
    m_ended = false;
    m_endCode = IDCANCEL;
}

// m_ended is set first, so a close event or reject() arriving while the window goes down sends no
// second cancel. The qualified done() leaves the exec() loop. A window ended during its start is
// not visible yet, so it is only hidden and Run() skips the loop.
void CModalRun::End(QDialog& window, int result)
{
    m_ended = true;
    m_endCode = result;
    if (m_running && window.isVisible())
        window.QDialog::done(result);
    else
        window.hide();
}

namespace {

// F1 and Shift+F1 open the guide from every window; a dialog holds the main
// window's keys while it runs, so it carries these two itself.
void AddHelpKeys(QDialog& window)
{
    const QString name = QStringLiteral("tavHelpKey");
    // A dialog can run more than once. A second pair of shortcuts with the same keys would be
    // ambiguous, and Qt would then not emit activated.
    if (window.findChild<QShortcut*>(name, Qt::FindDirectChildrenOnly))
        return;
    const std::pair<QKeySequence, unsigned> keys[] = {{QKeySequence(Qt::Key_F1), ID_HELP},
                                                      {QKeySequence(Qt::SHIFT | Qt::Key_F1), ID_CONTEXT_HELP}};
    for (const auto& [sequence, id] : keys) {
        auto* shortcut = new QShortcut(sequence, &window);
        shortcut->setObjectName(name);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, [id = id] {
            // The router is looked up at the key press, not when the shortcut is made; without one
            // the key does nothing.
            if (CCommandRouter* router = CCommandRouter::Current())
                router->SendCommand(id);
        });
    }
}

}  // namespace

int CModalRun::Run(QDialog& window, const QString& kind, const std::function<bool()>& create,
                   const std::function<bool(CUiScript&)>& scripted, const std::function<void()>& cancel)
{
    AddHelpKeys(window);
    // A window run is one user action however many times it writes (its
    // pages as they are left, a dialog's immediate writes); inside a
    // command it merges into the command's.
    CActionScope action;
    if (CUiScript* script = CUiScript::Active()) {
        // m_running stays false on this path, so CDialog::Create() shows the window itself and
        // End() hides it instead of leaving a loop.
        if (!create())
            return m_endCode;
        const bool handled = scripted(*script);
        if (!m_ended) {
            if (handled)
                script->AddError(QStringLiteral("%1 left open: %2").arg(kind, window.windowTitle()));
            cancel();
            // A window that refuses its Cancel still ends here.
            if (!m_ended)
                End(window, IDCANCEL);
        }
        window.hide();
        return m_endCode;
    }
    // Set before create(), so that Create() leaves showing the window to exec().
    m_running = true;
    if (create() && !m_ended)
        window.exec();
    m_running = false;
    return m_endCode;
}

// cancel() may leave the window open, for instance when an OnCancel override does not end it. The
// event is then ignored and the window stays.
void CModalRun::Close(QCloseEvent* e, const std::function<void()>& cancel)
{
    if (!m_ended)
        cancel();
    if (m_ended)
        e->accept();
    else
        e->ignore();
}

// --- CDialog ----------------------------------------------------------------

CDialog::CDialog(const DialogTemplate& tpl, QWidget* parent)
    : QDialog(parent ? parent : DialogParent()), CControlHost(tpl)
{
    setWindowTitle(tpl.caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // This also holds for a plain show(), so a dialog started by Create() alone blocks input to
    // the application's other windows.
    setModal(true);
}

CDialog::~CDialog() = default;

bool CDialog::Create()
{
    // On a later call the widgets and their contents are kept, but the run state is reset and
    // OnInitDialog runs again.
    const bool wasBuilt = IsBuilt();
    if (!wasBuilt) {
        BuildControls(this);
        setFixedSize(CDialogBuilder(Template()).DialogSize());
    }
    // Must come before OnInitDialog, or an EndDialog() made there would be wiped out and the
    // dialog would open anyway.
    m_run.Reset();
    // true: the first control in tab order gets the focus; false: the
    // dialog has placed the focus itself.
    if (OnInitDialog()) {
        for (QWidget* w : AllControls())
            if (w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
    }
    if (m_run.IsEnded())
        return false;
    if (!m_run.IsRunning())
        show();
    return true;
}

int CDialog::DoModal()
{
    // The cancel step calls EndDialog directly, so a dialog a script left open ends even if its
    // OnCancel would refuse.
    return m_run.Run(
        *this, QStringLiteral("dialog"), [this] { return Create(); },
        [this](CUiScript& script) { return script.NextDialog(*this); }, [this] { EndDialog(IDCANCEL); });
}

void CDialog::EndDialog(int result)
{
    m_run.End(*this, result);
}

QPushButton* CDialog::GetDefaultButton() const
{
    for (QWidget* w : AllControls())
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault())
            return b;
    return nullptr;
}

// The handler table comes first, so a handler registered for IDOK replaces OnOK. The defaults need
// only the id, not a button: Escape cancels a dialog that has no Cancel control.
bool CDialog::OnCommand(int id, unsigned code)
{
    if (CControlHost::OnCommand(id, code))
        return true;
    if (code != BN_CLICKED)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::keyPressEvent(QKeyEvent* e)
{
    // The keypad modifier is masked out because Enter on the numeric keypad carries it. With
    // Shift, Ctrl or Alt the key goes on to QDialog.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
        // A focused push button takes Enter itself; otherwise the default
        // button, and without one the dialog's OK command.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->click();
        } else if (QPushButton* def = GetDefaultButton()) {
            // A disabled or hidden default button swallows Enter; it does not fall back to IDOK.
            if (def->isEnabled() && !def->isHidden())
                def->click();
        } else {
            SendCommand(IDOK);
        }
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        SendCommand(IDCANCEL);
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CDialog::closeEvent(QCloseEvent* e)
{
    m_run.Close(e, [this] { SendCommand(IDCANCEL); });
}

// Once the run has ended this does nothing, so a late call cannot run the cancel command again.
// Before that, OnCancel decides whether the dialog closes.
void CDialog::reject()
{
    if (!m_run.IsEnded())
        SendCommand(IDCANCEL);
}

void CDialog::accept()
{
    if (!m_run.IsEnded())
        SendCommand(IDOK);
}
