/*
 * Reads a report command's arguments in one pass from left to right, stopping at the first wrong
 * one. Each argument is tried as --format, then as one of the command's own options, and only then
 * as the design's file name.
 */
#include "cli/report_operands.h"

namespace tavcli {

bool OptionValue(const Args& args, size_t& i, const std::string& name, std::string& value, bool& missing)
{
    const std::string& a = args[i];
    if (a == name) {
        if (i + 1 >= args.size()) {
            missing = true;
            return true;
        }
        value = args[++i];
        return true;
    }
    // The "=" is part of the match, so a longer option with the same beginning is not taken. For
    // "--format=json" the value starts at 8 + 1 = 9, giving "json".
    if (a.rfind(name + "=", 0) == 0) {
        value = a.substr(name.size() + 1);
        return true;
    }
    return false;
}

std::string ReadReportOperands(const Args& args, CReportOperands& out, const OwnOption& own)
{
    bool haveFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value, why;
        bool missing = false;
        if (OptionValue(args, i, "--format", value, missing)) {
            if (missing || (value != "text" && value != "json"))
                return "--format takes text or json";
            out.format = value;
        } else if (own && own(i, why)) {
            if (!why.empty())
                return why;
        } else if (args[i].rfind("--", 0) == 0) {
            // Only two dashes make an option here; "-x" is taken as a file name.
            return "unknown option '" + args[i] + "'";
        } else if (haveFile) {
            return "one design at a time";
        } else {
            out.file = args[i];
            haveFile = true;
        }
    }
    if (!haveFile)
        return "no design named";
    return {};
}

}  // namespace tavcli
