#pragma once
// The message texts the browser shows, by string id, with %1 filled in.
// The texts come from the string table; the browser knows its own as well,
// so a box never comes up empty.

#include <QString>
#include <string>

#include "resources/string_table.h"


// The text of string `id` with %1 replaced by `arg1` (Windows-1252 bytes).
QString ViewMessageText(unsigned id, const std::string& arg1 = {});
// A box of the given button set with that text; answers IDOK, IDYES, IDNO, IDCANCEL.
int ViewMessageBox(unsigned id, unsigned type, const std::string& arg1 = {});

// The question and refusal texts of the browser's deletions.
QString DeleteResponsibilityQuestion(const std::string& name);  // "Delete responsibility\n'%1'?"
QString ClassInUseText(const std::string& name);                // "Class '%1' is in use.\nCan't delete."
QString DeleteClassQuestion(const std::string& name);           // "Delete class '%1'?"
QString SubsystemNotEmptyText(const std::string& name);         // "Subsystem '%1' is not empty.\nCan't delete."
QString DeleteSubsystemQuestion(const std::string& name);       // "Delete subsystem '%1'?"
QString DeleteGraphQuestion(const std::string& title);          // "Delete hierarchy graph\n'%1'?"
