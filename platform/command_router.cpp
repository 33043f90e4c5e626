#include "platform/command_router.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QVariant>
#include <algorithm>

#include "platform/action_scope.h"

namespace {
CCommandRouter* g_currentRouter = nullptr;
const char* const kIdProperty = "tavCommandId";

// Menu texts carry their accelerator after a tab; Qt shows the shortcut
// from the text after '\t' itself, so the text is used as it is.
void ApplyText(QAction* action, const QString& text) { action->setText(text); }
}

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {}

CCommandRouter::~CCommandRouter()
{
    if (g_currentRouter == this)
        g_currentRouter = nullptr;
}

CCommandRouter* CCommandRouter::Current() { return g_currentRouter; }
void CCommandRouter::SetCurrent(CCommandRouter* router) { g_currentRouter = router; }

void CCommandRouter::SetRoute(RouteFn route) { m_route = std::move(route); }

std::vector<CCmdTarget*> CCommandRouter::Route() const
{
    std::vector<CCmdTarget*> route;
    if (m_route)
        route = m_route();
    // The same target may appear twice (a view that is its own frame in
    // tests); ask it once.
    std::vector<CCmdTarget*> unique;
    for (CCmdTarget* t : route)
        if (t && std::find(unique.begin(), unique.end(), t) == unique.end())
            unique.push_back(t);
    return unique;
}

CCmdUI CCommandRouter::QueryState(unsigned id) const
{
    // The first update handler on the route decides, wherever the command
    // handler sits: a view may run the print commands while the document
    // says when they are possible. Without any update handler a command is
    // enabled when some target handles it.
    bool handled = false;
    for (CCmdTarget* target : Route()) {
        CCmdUI trial(id);
        if (!target->OnCmdMsg(id, CN_COMMAND, &trial))
            continue;
        if (trial.IsFromUpdateHandler())
            return trial;
        handled = true;
    }
    CCmdUI ui(id);
    ui.Enable(handled);
    return ui;
}

bool CCommandRouter::SendCommand(unsigned id)
{
    if (!QueryState(id).IsEnabled()) {
        emit commandSent(id, false);
        return false;
    }
    bool handled = false;
    ++m_depth;
    {
        // The whole command is one user action (one undo step), ended
        // before the items are brought up to date so Undo shows it.
        CActionScope action(id);
        for (CCmdTarget* target : Route())
            if (target->OnCmdMsg(id, CN_COMMAND, nullptr)) {
                handled = true;
                break;
            }
    }
    --m_depth;
    // A command may have closed windows or changed the selection; bring the
    // bound items up to date once the outermost command is done.
    if (m_depth == 0)
        UpdateCommandUI();
    emit commandSent(id, handled);
    return handled;
}

bool CCommandRouter::SendNotify(unsigned id, unsigned code)
{
    bool handled = false;
    ++m_depth;
    {
        CActionScope action(id);
        for (CCmdTarget* target : Route())
            if (target->OnCmdMsg(id, code, nullptr)) {
                handled = true;
                break;
            }
    }
    --m_depth;
    if (m_depth == 0)
        UpdateCommandUI();
    return handled;
}

void CCommandRouter::SetActionId(QAction* action, unsigned id) { action->setProperty(kIdProperty, id); }

unsigned CCommandRouter::ActionId(const QObject* item)
{
    if (!item)
        return 0;
    QVariant v = item->property(kIdProperty);
    return v.isValid() ? v.toUInt() : 0;
}

void CCommandRouter::Bind(QAction* action, unsigned id)
{
    Unbind(action);
    SetActionId(action, id);
    m_bindings.push_back({action, id});
    connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    connect(action, &QObject::destroyed, this, [this](QObject* o) { Unbind(o); });
}

void CCommandRouter::Bind(QAbstractButton* button, unsigned id)
{
    Unbind(button);
    button->setProperty(kIdProperty, id);
    m_bindings.push_back({button, id});
    connect(button, &QAbstractButton::clicked, this, [this, id] { SendCommand(id); });
    connect(button, &QObject::destroyed, this, [this](QObject* o) { Unbind(o); });
}

QShortcut* CCommandRouter::BindShortcut(QWidget* parent, const QKeySequence& keys, unsigned id)
{
    auto* shortcut = new QShortcut(keys, parent);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setProperty(kIdProperty, id);
    // Accelerators ask the update state at the moment they fire (inside
    // SendCommand), so a disabled command's key does nothing.
    connect(shortcut, &QShortcut::activated, this, [this, id] { SendCommand(id); });
    connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, id] { SendCommand(id); });
    return shortcut;
}

void CCommandRouter::Unbind(QObject* item)
{
    std::erase_if(m_bindings, [item](const Binding& b) { return b.item.isNull() || b.item.data() == item; });
    if (item) {
        // Only drop our own connections; the item may still be alive.
        disconnect(item, nullptr, this, nullptr);
    }
}

void CCommandRouter::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        BindTagged(menu);
        UpdateMenu(menu);
    });
}

void CCommandRouter::BindTagged(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            BindTagged(sub);
            continue;
        }
        const unsigned id = ActionId(action);
        if (id == 0 || action->isSeparator())
            continue;
        const bool bound = std::any_of(m_bindings.begin(), m_bindings.end(),
                                       [action](const Binding& b) { return b.item.data() == action; });
        if (!bound)
            Bind(action, id);
    }
}

void CCommandRouter::Apply(QObject* item, const CCmdUI& ui) const
{
    if (auto* action = qobject_cast<QAction*>(item)) {
        action->setEnabled(ui.IsEnabled());
        if (ui.IsCheckSet()) {
            action->setCheckable(true);
            action->setChecked(ui.GetCheck() != 0);
        } else if (action->isCheckable() && !ui.IsEnabled()) {
            action->setChecked(false);
        }
        if (ui.IsTextSet())
            ApplyText(action, ui.GetText());
    } else if (auto* button = qobject_cast<QAbstractButton*>(item)) {
        button->setEnabled(ui.IsEnabled());
        if (ui.IsCheckSet()) {
            button->setCheckable(true);
            button->setChecked(ui.GetCheck() != 0);
        }
        if (ui.IsTextSet())
            button->setText(ui.GetText());
    }
}

void CCommandRouter::UpdateCommandUI()
{
    // Copy: applying state does not change bindings, but be safe against
    // handlers that bind new items.
    std::vector<Binding> bindings = m_bindings;
    for (const Binding& b : bindings)
        if (!b.item.isNull())
            Apply(b.item.data(), QueryState(b.id));
}

void CCommandRouter::UpdateMenu(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            UpdateMenu(sub);
            continue;
        }
        const unsigned id = ActionId(action);
        if (id != 0 && !action->isSeparator())
            Apply(action, QueryState(id));
    }
}
