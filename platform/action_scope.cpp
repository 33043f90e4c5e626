#include "platform/action_scope.h"

#include <new>

namespace {
CActionScope::EndHandler& Handler()
{
    static CActionScope::EndHandler handler;
    return handler;
}
CActionScope::BeginHandler& Begin()
{
    static CActionScope::BeginHandler handler;
    return handler;
}

// What a handler keeps (an undo step) is worth less than the action it
// follows: memory running out while it works must not end the program from
// a destructor, nor stop the action from starting.
template <typename F>
void Notify(F&& f)
{
    try {
        f();
    } catch (const std::bad_alloc&) {
    }
}
}  // namespace

CActionScope::CActionScope(unsigned commandId)
{
    if (s_depth == 0) {
        s_command = commandId;
        if (BeginHandler handler = Begin())
            Notify([&] { handler(commandId); });
    }
    ++s_depth;
}

CActionScope::~CActionScope()
{
    if (--s_depth > 0)
        return;
    const unsigned id = s_command;
    s_command = 0;
    // A copy: the handler may replace itself (an application going away).
    if (EndHandler handler = Handler())
        Notify([&] { handler(id); });
}

void CActionScope::EndStep(unsigned commandId)
{
    if (s_depth == 0)
        return;
    if (EndHandler handler = Handler())
        Notify([&] { handler(commandId); });
}

bool CActionScope::Active() { return s_depth > 0; }

unsigned CActionScope::CurrentCommand() { return s_depth > 0 ? s_command : 0; }

void CActionScope::SetEndHandler(EndHandler handler) { Handler() = std::move(handler); }

void CActionScope::SetBeginHandler(BeginHandler handler) { Begin() = std::move(handler); }
