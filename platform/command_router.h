#pragma once
// One path for every command: menus, toolbar buttons, accelerators and
// context menus are bound to ids here and all end in SendCommand(id). The
// app supplies the route (active view, its document, child frame, main
// frame, application) as an ordered list, asked afresh for every command.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/cmd_target.h"

class QAction;
class QAbstractButton;
class QKeySequence;
class QMenu;
class QShortcut;
class QWidget;

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    using RouteFn = std::function<std::vector<CCmdTarget*>()>;

    explicit CCommandRouter(QObject* parent = nullptr);
    ~CCommandRouter() override;

    // The process-wide router the app installs (views' context menus use it).
    static CCommandRouter* Current();
    static void SetCurrent(CCommandRouter* router);

    void SetRoute(RouteFn route);
    std::vector<CCmdTarget*> Route() const;

    // Runs the command on the first target of the route that takes it, unless
    // its update state is disabled. Answers whether a handler ran. After the
    // command every bound item is brought up to date.
    bool SendCommand(unsigned id);
    // A control notification (no update check): toolbar combos ID_CARD_FACE_COMBO and ID_CARD_SIZE_COMBO.
    bool SendNotify(unsigned id, unsigned code);
    // The update state of a command: the first target on the route with an
    // update handler for it decides; with none, enabled when some target
    // handles it, else disabled.
    CCmdUI QueryState(unsigned id) const;

    // Bindings. Triggering the item sends the id; UpdateCommandUI sets its
    // enabled / checked / text state. The binding ends with the item.
    void Bind(QAction* action, unsigned id);
    void Bind(QAbstractButton* button, unsigned id);
    QShortcut* BindShortcut(QWidget* parent, const QKeySequence& keys, unsigned id);
    void Unbind(QObject* item);
    // Every action of the menu (and its submenus) is brought up to date when
    // the menu is about to show; tagged actions not yet bound are bound then.
    void WatchMenu(QMenu* menu);
    // Binds every tagged action of the menu and its submenus.
    void BindTagged(QMenu* menu);
    static void SetActionId(QAction* action, unsigned id);  // tags an unbound action
    static unsigned ActionId(const QObject* item);          // 0 when not tagged

    void UpdateCommandUI();
    // Only sets the state of the menu's tagged actions; binds nothing, so a
    // caller that runs the menu itself sends the chosen id once.
    void UpdateMenu(QMenu* menu);

signals:
    void commandSent(unsigned id, bool handled);

private:
    struct Binding {
        QPointer<QObject> item;
        unsigned id;
    };
    void Apply(QObject* item, const CCmdUI& ui) const;
    RouteFn m_route;
    std::vector<Binding> m_bindings;
    int m_depth = 0;
};
