/*
 * Builds the browser's message texts and shows them in boxes. ViewMessageText asks the string
 * table first, falls back to the built-in text when that is empty, and puts the argument in last;
 * the box and the named helpers all go through it.
 */
#include "views/view_messages.h"

#include "platform/codepage.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace {

// The browser's own texts, should the string table not hold one.
QString KnownText(unsigned id)
{
    switch (id) {
    case IDS_DELETE_RESPONSIBILITY: return QStringLiteral("Delete responsibility\n'%1'?");
    case IDS_CLASS_IN_USE: return QStringLiteral("Class '%1' is in use.\nCan't delete.");
    case IDS_DELETE_CLASS: return QStringLiteral("Delete class '%1'?");
    case IDS_SUBSYSTEM_NOT_EMPTY: return QStringLiteral("Subsystem '%1' is not empty.\nCan't delete.");
    case IDS_DELETE_SUBSYSTEM: return QStringLiteral("Delete subsystem '%1'?");
    case IDS_DELETE_HIERARCHY_GRAPH: return QStringLiteral("Delete hierarchy graph\n'%1'?");
    case IDS_MAX_INDENT_LEVELS:
        return QStringLiteral("This implementation supports\na maximum of 16 levels of indentation");
    case IDS_SYSTEM_VIEW_TOO_MANY: return QStringLiteral("System View - Too many items");
    // An id without an entry answers an empty string, so the fallback covers just the ids above.
    default: return {};
    }
}

}  // namespace

QString ViewMessageText(unsigned id, const std::string& arg1)
{
    QString text = LoadString(id);
    if (text.isEmpty())
        text = KnownText(id);
    // One pass, so a name that itself holds "%1" is not expanded again.
    return FormatString(text, FromAnsi(arg1));
}

// Passes back the answer of TavMessageBox unchanged, so callers compare it with the button ids.
int ViewMessageBox(unsigned id, unsigned type, const std::string& arg1)
{
    return TavMessageBox(ViewMessageText(id, arg1), type);
}

// These helpers only fix the string id. With the built-in text, DeleteClassQuestion("Account")
// gives: Delete class 'Account'?
QString DeleteResponsibilityQuestion(const std::string& name) { return ViewMessageText(IDS_DELETE_RESPONSIBILITY, name); }
QString ClassInUseText(const std::string& name) { return ViewMessageText(IDS_CLASS_IN_USE, name); }
QString DeleteClassQuestion(const std::string& name) { return ViewMessageText(IDS_DELETE_CLASS, name); }
QString SubsystemNotEmptyText(const std::string& name) { return ViewMessageText(IDS_SUBSYSTEM_NOT_EMPTY, name); }
QString DeleteSubsystemQuestion(const std::string& name) { return ViewMessageText(IDS_DELETE_SUBSYSTEM, name); }
QString DeleteGraphQuestion(const std::string& title) { return ViewMessageText(IDS_DELETE_HIERARCHY_GRAPH, title); }
