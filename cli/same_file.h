#pragma once
// A writer given its own input as the output would replace the design (or
// the names file) with what it writes; the commands refuse that before
// anything is written.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

// True (and the reason written) when `out` names the same file as `in`,
// which is `what` the command reads.
inline bool WritesOverInput(std::string_view command, const std::string& in, const std::string& out,
                            std::string_view what = "the design")
{
    std::error_code ec;
    if (!std::filesystem::equivalent(in, out, ec) || ec)
        return false;
    std::cerr << "tav " << command << ": " << out << " is " << what << " being read; give another output file\n";
    return true;
}
