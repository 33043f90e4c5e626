// `tav lint`: the design checks of the problems window, for scripts.

#include <iostream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/checks.h"
#include "cli/cli_command.h"
#include "cli/one_line.h"
#include "model/codepage.h"
#include "model/document.h"

namespace {

using namespace tavcli;

constexpr Command kLint{"lint", "FILE.tav [--format text|json] [--disable RULE]... | --list-rules",
                        "the design checks: exit 0 when nothing is found, 1 when something is", kOwnOperands,
                        nullptr, 200};

int Usage(const std::string& why)
{
    std::cerr << "tav lint: " << why << '\n' << CommandUsage(kLint);
    return kUsageError;
}

// An option's value, given as "--name value" or "--name=value"; false when
// `a` is not the option. A missing value leaves `missing` set.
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
    if (a.rfind(name + "=", 0) == 0) {
        value = a.substr(name.size() + 1);
        return true;
    }
    return false;
}

int RunLint(const Args& args)
{
    std::string file, format = "text";
    std::set<std::string> disabled;
    bool haveFile = false;
    if (args.size() == 1 && args[0] == "--list-rules") {
        for (const analysis::CRule& r : analysis::Rules())
            std::cout << r.id << ": " << r.summary << '\n';
        return kOk;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        bool missing = false;
        if (OptionValue(args, i, "--format", value, missing)) {
            if (missing || (value != "text" && value != "json"))
                return Usage("--format takes text or json");
            format = value;
        } else if (OptionValue(args, i, "--disable", value, missing)) {
            if (missing)
                return Usage("--disable takes a rule");
            if (!analysis::FindRule(value))
                return Usage("unknown rule '" + value + "'");
            disabled.insert(value);
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage("unknown option '" + args[i] + "'");
        } else if (haveFile) {
            return Usage("one design at a time");
        } else {
            file = args[i];
            haveFile = true;
        }
    }
    if (!haveFile)
        return Usage("no design named");

    CTavDoc doc;
    if (!Load(doc, file))
        return kFileError;
    const std::vector<analysis::CProblem> problems = analysis::RunChecks(doc, disabled);

    if (format == "json") {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const analysis::CProblem& p : problems) {
            nlohmann::ordered_json o;
            o["rule"] = p.rule;
            o["kind"] = analysis::KindName(p.ref.kind);
            o["name"] = Cp1252ToUtf8(p.name);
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
    return problems.empty() ? kOk : kFileError;
}

const CCliCommandRegistration kRegistration{[] {
    Command c = kLint;
    c.run = RunLint;
    return c;
}()};

}  // namespace
