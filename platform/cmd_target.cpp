/*
 * Stores handlers by command id, id range or notification code, and OnCmdMsg picks one for each
 * message. A notification looks only in its own table, a call with a CCmdUI asks for state, and
 * any other call runs a command. Returning false tells the caller that this target did not take
 * the message.
 */
#include "platform/cmd_target.h"

void CCmdTarget::OnCommand(unsigned id, Handler fn) { m_commands[id] = std::move(fn); }

void CCmdTarget::OnCommandRange(unsigned first, unsigned last, RangeHandler fn)
{
    // Ranges are appended, not replaced; OnCmdMsg searches from the back, so the latest of several
    // overlapping ranges wins.
    m_ranges.push_back({first, last, std::move(fn)});
}

void CCmdTarget::OnCommandOrPass(unsigned id, PassHandler fn) { m_passCommands[id] = std::move(fn); }

void CCmdTarget::OnUpdateCommand(unsigned id, UpdateHandler fn) { m_updates[id] = std::move(fn); }

void CCmdTarget::OnUpdateCommandRange(unsigned first, unsigned last, UpdateHandler fn)
{
    m_updateRanges.push_back({first, last, std::move(fn)});
}

void CCmdTarget::OnNotify(unsigned id, unsigned code, Handler fn) { m_notifies[{id, code}] = std::move(fn); }

bool CCmdTarget::HasHandler(unsigned id) const
{
    if (m_commands.count(id) || m_passCommands.count(id))
        return true;
    for (const auto& r : m_ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

bool CCmdTarget::OnCmdMsg(unsigned id, unsigned code, CCmdUI* ui)
{
    if (code != CN_COMMAND) {
        auto it = m_notifies.find({id, code});
        if (it == m_notifies.end() || !it->second)
            return false;
        // Copy: the handler may re-register itself.
        Handler fn = it->second;
        fn();
        return true;
    }
    if (ui) {
        // An update handler decides on its own, even without a command
        // handler here (status panes have only update handlers).
        UpdateHandler update;
        // An entry for the exact id hides every range that covers it.
        if (auto it = m_updates.find(id); it != m_updates.end())
            update = it->second;
        else
            for (auto r = m_updateRanges.rbegin(); r != m_updateRanges.rend(); ++r)
                if (id >= r->first && id <= r->last) {
                    update = r->fn;
                    break;
                }
        if (update) {
            ui->ResetRouting();
            // The handler works on a trial copy, so if it continues routing, the state it set does
            // not reach the caller's ui.
            CCmdUI trial(id);
            trial.Enable(true);   // default when the handler sets only check or text
            update(trial);
            if (trial.IsRoutingContinued())
                return false;
            trial.MarkFromUpdateHandler();
            *ui = trial;
            return true;
        }
        if (HasHandler(id)) {
            ui->Enable(true);
            return true;
        }
        return false;
    }
    if (auto it = m_commands.find(id); it != m_commands.end() && it->second) {
        // Run from a copy, since the handler may replace its own table entry while running.
        Handler fn = it->second;
        fn();
        return true;
    }
    if (auto it = m_passCommands.find(id); it != m_passCommands.end() && it->second) {
        PassHandler fn = it->second;
        // A false answer ends the search here too: ranges covering this id are not tried.
        return fn();
    }
    for (auto r = m_ranges.rbegin(); r != m_ranges.rend(); ++r)
        if (id >= r->first && id <= r->last && r->fn) {
            RangeHandler fn = r->fn;
            fn(id);
            return true;
        }
    return false;
}
