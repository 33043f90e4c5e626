/*
 * Keeps the list of self-registered commands in usage order and gives commands shared load, save
 * and error reporting. Static registration objects fill the list before main looks a command up.
 * Load and Save turn a file error into a message on standard error, and a false or an exit code
 * for the caller to return.
 */
#include "cli/cli_command.h"

#include <algorithm>
#include <iostream>

#include "model/document.h"

namespace tavcli {

namespace {

std::vector<Command>& Registry()
{
    // A function-local static is built on first call, so a registration in another source file can
    // run first without finding the vector unconstructed.
    static std::vector<Command> commands;
    return commands;
}

}  // namespace

CCliCommandRegistration::CCliCommandRegistration(const Command& c)
{
    auto& r = Registry();
    r.push_back(c);
    // Sorting after each insertion makes the result independent of the order in which source files
    // initialise: orders 200, 60 and 100 end as 60, 100, 200, with ties going by name.
    std::stable_sort(r.begin(), r.end(), [](const Command& a, const Command& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
}

const std::vector<Command>& RegisteredCommands() { return Registry(); }

int Fail(const CFileError& e)
{
    std::cerr << e.Message() << '\n';
    return kFileError;
}

bool Load(CTavDoc& doc, const std::string& path)
{
    if (CFileError e = doc.OnOpenDocument(path)) {
        Fail(e);
        return false;
    }
    return true;
}

int Save(CTavDoc& doc, const std::string& path)
{
    if (CFileError e = doc.OnSaveDocument(path))
        return Fail(e);
    return kOk;
}

std::string CommandUsage(const Command& c)
{
    return "usage: tav " + std::string(c.name) + " " + std::string(c.operands) + "\n  " + std::string(c.summary) +
           "\n";
}

}  // namespace tavcli
