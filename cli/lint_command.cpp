// `tav lint`: the design checks of the problems window, for scripts.

#include <iostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/checks.h"
#include "cli/cli_command.h"
#include "cli/one_line.h"
#include "cli/report_operands.h"
#include "model/codepage.h"
#include "model/document.h"

namespace {

using namespace tavcli;

// run is null here because RunLint reaches this constant through Usage and is defined after it.
// The registration at the end of the file fills the pointer in on a copy.
constexpr Command kLint{"lint", "FILE.tav [--format text|json] [--disable RULE]... | --list-rules",
                        "the design checks: exit 0 when nothing is found, 1 when something is", kOwnOperands,
                        nullptr, 200};

int Usage(const std::string& why)
{
    std::cerr << "tav lint: " << why << '\n' << CommandUsage(kLint);
    return kUsageError;
}

int RunLint(const Args& args)
{
    std::set<std::string> disabled;
    // Recognised only as the sole argument, so listing the rules needs no design file.
    if (args.size() == 1 && args[0] == "--list-rules") {
        for (const analysis::CRule& r : analysis::Rules())
            std::cout << r.id << ": " << r.summary << '\n';
        return kOk;
    }
    CReportOperands operands;
    // The callback is offered options the shared reader leaves to the command. False means the
    // option is not --disable; true means it was dealt with, and a text in message then makes it a
    // usage error. The index goes by reference so that the option's value can be stepped over.
    const std::string why = ReadReportOperands(args, operands, [&](size_t& i, std::string& message) {
        std::string value;
        bool missing = false;
        if (!OptionValue(args, i, "--disable", value, missing))
            return false;
        if (missing)
            message = "--disable takes a rule";
        else if (!analysis::FindRule(value))
            message = "unknown rule '" + value + "'";
        else
            disabled.insert(value);
        return true;
    });
    if (!why.empty())
        return Usage(why);
    const std::string& file = operands.file;

    CTavDoc doc;
    if (!Load(doc, file))
        return kFileError;
    const std::vector<analysis::CProblem> problems = analysis::RunChecks(doc, disabled);

    if (operands.format == "json") {
        // Begun as an array so that a design without problems prints [] and not null.
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const analysis::CProblem& p : problems) {
            nlohmann::ordered_json o;
            o["rule"] = p.rule;
            o["kind"] = analysis::KindName(p.ref.kind);
            // Design texts may hold bytes that are not valid UTF-8, on which dump() would throw,
            // so they are converted first.
            o["name"] = Cp1252ToUtf8(p.name);
            // An absent number is written as null, so every object has the same keys.
            o["number"] = p.number ? nlohmann::ordered_json(*p.number) : nlohmann::ordered_json(nullptr);
            o["owner"] = p.owner ? nlohmann::ordered_json(Cp1252ToUtf8(*p.owner)) : nlohmann::ordered_json(nullptr);
            o["message"] = Cp1252ToUtf8(p.message);
            out.push_back(std::move(o));
        }
        std::cout << out.dump(2) << '\n';
    } else {
        for (const analysis::CProblem& p : problems)
            std::cout << file << ": " << p.rule << ": " << analysis::KindName(p.ref.kind) << " '" << OneLine(p.name)
                      << "': " << OneLine(p.message) << '\n';
    }
    // Finding a problem shares exit code 1 with a design that does not load; only the latter
    // leaves standard output empty in JSON format.
    return problems.empty() ? kOk : kFileError;
}

// The lambda is called on the spot, so the registration receives a finished copy of kLint with its
// function set.
const CCliCommandRegistration kRegistration{[] {
    Command c = kLint;
    c.run = RunLint;
    return c;
}()};

}  // namespace
