#pragma once
// The operands of the commands that read one design and report on it as
// text or JSON (`tav lint`, `tav stats`), so they take them alike.

#include <functional>
#include <string>

#include "cli/cli_command.h"

namespace tavcli {

// An option's value, given as "--name value" or "--name=value"; false when
// args[i] is not the option. A missing value leaves `missing` set.
bool OptionValue(const Args& args, size_t& i, const std::string& name, std::string& value, bool& missing);

struct CReportOperands {
    std::string file;
    std::string format = "text";  // "text" or "json"
};

// A command's own options: true when it took args[i] (moving i past a
// value), with a usage message in `why` when the option is wrong.
using OwnOption = std::function<bool(size_t& i, std::string& why)>;

// FILE.tav, --format text|json and the command's own options; the usage
// message when they are wrong, else "".
std::string ReadReportOperands(const Args& args, CReportOperands& out, const OwnOption& own = {});

}  // namespace tavcli
