#pragma once
// Command targets: each object on the command route (view, document, child
// frame, main frame, application) keeps a table of handlers by command id.
// CCommandRouter walks the route and asks each target in turn.

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "platform/command_ids.h"

// The state an update handler gives a command. It records what was set so
// the router can apply it to menu items, buttons and panes, and tests can
// read it back.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}

    void Enable(bool on = true) { m_enabled = on; m_enableSet = true; }
    void SetCheck(int check = 1) { m_check = check; m_checkSet = true; }   // 0 off, 1 on, 2 indeterminate
    void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    void SetText(const QString& text) { m_text = text; m_textSet = true; }
    // From an update handler: "not mine after all", the route goes on.
    void ContinueRouting() { m_continueRouting = true; }

    unsigned m_nID;
    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    const QString& GetText() const { return m_text; }
    bool IsEnableSet() const { return m_enableSet; }
    bool IsCheckSet() const { return m_checkSet; }
    bool IsTextSet() const { return m_textSet; }
    bool IsRoutingContinued() const { return m_continueRouting; }
    void ResetRouting() { m_continueRouting = false; }
    // Whether an update handler set this state (rather than a bare command
    // handler saying "enabled"); the router lets such a state decide.
    bool IsFromUpdateHandler() const { return m_fromUpdate; }
    void MarkFromUpdateHandler() { m_fromUpdate = true; }

private:
    bool m_enabled = false;
    int m_check = 0;
    QString m_text;
    bool m_enableSet = false;
    bool m_checkSet = false;
    bool m_textSet = false;
    bool m_continueRouting = false;
    bool m_fromUpdate = false;
};

class CCmdTarget {
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(unsigned id)>;
    using PassHandler = std::function<bool()>;     // false: not handled, route goes on
    using UpdateHandler = std::function<void(CCmdUI&)>;

    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Registration. A later registration for the same id replaces the earlier.
    void OnCommand(unsigned id, Handler fn);
    void OnCommandRange(unsigned first, unsigned last, RangeHandler fn);
    void OnCommandOrPass(unsigned id, PassHandler fn);
    void OnUpdateCommand(unsigned id, UpdateHandler fn);
    void OnUpdateCommandRange(unsigned first, unsigned last, UpdateHandler fn);
    // Control notifications (combo selection change, close-up ...).
    void OnNotify(unsigned id, unsigned code, Handler fn);

    // One step of routing. ui == nullptr: run the handler and answer whether
    // this target took the command. ui != nullptr: fill in the update state
    // and answer whether this target handles the command: an update handler
    // fills it and marks it IsFromUpdateHandler; a handler without one only
    // enables it. Override to hand a command to an inner target first, then
    // call the base.
    virtual bool OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui);

    bool HasHandler(unsigned id) const;

private:
    struct Range {
        unsigned first, last;
        RangeHandler fn;
    };
    struct UpdateRange {
        unsigned first, last;
        UpdateHandler fn;
    };
    std::map<unsigned, Handler> m_commands;
    std::map<unsigned, PassHandler> m_passCommands;
    std::vector<Range> m_ranges;
    std::map<unsigned, UpdateHandler> m_updates;
    std::vector<UpdateRange> m_updateRanges;
    std::map<std::pair<unsigned, unsigned>, Handler> m_notifies;
};
