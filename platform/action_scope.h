#pragma once
// One user action as the user sees it: a command, a control notification or
// a modal window run. Each opens a scope; scopes opened inside another (a
// sheet run by a command, a dialog opened by a sheet's page) merge into the
// outermost, and only the outermost's end is reported. The undo history
// makes one step there, so a sheet whose pages each wrote is still one step.

#include <functional>

class CActionScope {
public:
    // commandId: the command or control that started the action; 0 for a
    // window run that no command opened (a double click on a line).
    explicit CActionScope(unsigned commandId = 0);
    ~CActionScope();
    CActionScope(const CActionScope&) = delete;
    CActionScope& operator=(const CActionScope&) = delete;

    // Inside a running action whose parts are each an edit of their own
    // (the data dictionary's editors): what the action changed so far is
    // told as ended by `commandId`, so it becomes a step of its own, and the
    // action goes on. Nothing happens outside an action.
    static void EndStep(unsigned commandId);

    static bool Active();
    // The outermost scope's command id (0 when none is open).
    static unsigned CurrentCommand();

    // Called once the outermost scope has ended, with its command id.
    using EndHandler = std::function<void(unsigned commandId)>;
    static void SetEndHandler(EndHandler handler);
    // Called as the outermost scope begins, before the action does
    // anything (Active() is still false), with its command id.
    using BeginHandler = std::function<void(unsigned commandId)>;
    static void SetBeginHandler(BeginHandler handler);

private:
    static inline int s_depth = 0;
    static inline unsigned s_command = 0;
};
