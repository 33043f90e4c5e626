#pragma once
// The commands of `tav`. The ones in main.cpp are listed in its table; a
// command in a file of its own registers itself with a static
// CCliCommandRegistration, so adding a verb touches no other file.

#include <string>
#include <string_view>
#include <vector>

class CTavDoc;
struct CFileError;

namespace tavcli {

enum ExitCode { kOk = 0, kFileError = 1, kUsageError = 2 };

// argCount for a command that checks its operands itself.
constexpr size_t kOwnOperands = size_t(-1);

using Args = std::vector<std::string>;

struct Command {
    std::string_view name;
    std::string_view operands;  // for the usage line
    std::string_view summary;
    size_t argCount;            // kOwnOperands: the command checks its operands itself
    int (*run)(const Args& args);
    int order = 100;            // place in the usage list (the table's own come first)
};

// Registers `c` for the lifetime of the program (declare one at namespace
// scope in the command's file).
struct CCliCommandRegistration {
    explicit CCliCommandRegistration(const Command& c);
};

// Every registered command, in usage order.
const std::vector<Command>& RegisteredCommands();

// The message of `e` on standard error; answers kFileError.
int Fail(const CFileError& e);

// Loads `path` into `doc`; false (message written) when it does not load.
bool Load(CTavDoc& doc, const std::string& path);

// Saves `doc` to `path` through the atomic writer; an exit code.
int Save(CTavDoc& doc, const std::string& path);

// "usage: tav NAME OPERANDS" and the summary, for a usage error.
std::string CommandUsage(const Command& c);

}  // namespace tavcli
