// `tav stats`: the design's statistics, as the checks window shows them.

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/records.h"
#include "analysis/statistics.h"
#include "cli/cli_command.h"
#include "cli/one_line.h"
#include "cli/report_operands.h"
#include "model/codepage.h"
#include "model/document.h"

namespace {

using namespace tavcli;
using nlohmann::ordered_json;

// The run pointer stays null here because RunStats comes later; the registration at the end fills
// it in a copy.
constexpr Command kStats{"stats", "FILE.tav [--format text|json]",
                         "record counts, per-class use, deepest inheritance and nesting, busiest classes",
                         kOwnOperands, nullptr, 201};

int Usage(const std::string& why)
{
    std::cerr << "tav stats: " << why << '\n' << CommandUsage(kStats);
    return kUsageError;
}

// For JSON, which must be UTF-8; line breaks are left in, as the JSON writer escapes them itself.
// A null class gives an empty name.
std::string Name(const CClass* c) { return c ? Cp1252ToUtf8(c->GetName()) : std::string(); }
std::string Line(const CClass* c) { return c ? OneLine(c->GetName()) : std::string(); }

// ordered_json keeps keys in the order they are inserted, so the order of the statements here is
// the order in the output.
ordered_json ToJson(const analysis::CDesignStatistics& st)
{
    ordered_json counts = ordered_json::object();
    // counts and Kinds() run in parallel: the number at index i belongs to the kind at index i.
    for (size_t i = 0; i < st.counts.size(); ++i)
        counts[analysis::KindPluralName(analysis::CDesignStatistics::Kinds()[i])] = st.counts[i];
    ordered_json classes = ordered_json::array();
    for (const analysis::CClassStatistics& c : st.classes)
        classes.push_back({{"name", Name(c.cls)},
                           {"responsibilities", c.responsibilities},
                           {"contracts", c.contracts},
                           {"fanOut", c.fanOut},
                           {"fanIn", c.fanIn},
                           {"depth", c.depth}});
    ordered_json busiest = ordered_json::array();
    // busiest holds positions in st.classes, not classes, so each entry is looked up there.
    for (size_t i : st.busiest)
        busiest.push_back({{"name", Name(st.classes[i].cls)},
                           {"fanIn", st.classes[i].fanIn},
                           {"fanOut", st.classes[i].fanOut}});
    ordered_json out;
    out["counts"] = counts;
    // With no deepest class the value is a default ordered_json, written as null, so a script can
    // tell it from a class with an empty name.
    out["deepestInheritance"] = {{"depth", st.deepestInheritance},
                                 {"class", st.deepestClass ? ordered_json(Name(st.deepestClass)) : ordered_json()}};
    out["deepestNesting"] = {{"depth", st.deepestNesting},
                             {"subsystem", st.deepestSubsystem
                                               ? ordered_json(Cp1252ToUtf8(st.deepestSubsystem->GetName()))
                                               : ordered_json()}};
    out["busiest"] = busiest;
    out["classes"] = classes;
    return out;
}

void PrintText(const analysis::CDesignStatistics& st)
{
    auto& o = std::cout;
    for (size_t i = 0; i < st.counts.size(); ++i) {
        std::string label = analysis::KindPluralName(analysis::CDesignStatistics::Kinds()[i]);
        // Raises the first letter by ASCII arithmetic: 'c' is 99, and 99 - 97 + 65 = 67 is 'C'.
        // This holds only for a label that starts with a lower-case letter a to z.
        label[0] = char(label[0] - 'a' + 'A');
        o << label << ": " << st.counts[i] << '\n';
    }
    // The line is left open for the optional name; the next label begins with the line break that
    // ends it.
    o << "Deepest inheritance: " << st.deepestInheritance;
    if (st.deepestClass)
        o << " ('" << Line(st.deepestClass) << "')";
    o << "\nDeepest subsystem nesting: " << st.deepestNesting;
    if (st.deepestSubsystem)
        o << " ('" << OneLine(st.deepestSubsystem->GetName()) << "')";
    o << "\n\nBusiest classes (fan-in + fan-out):\n";
    if (st.busiest.empty())
        o << "  none: no class uses another\n";
    for (size_t i : st.busiest)
        o << "  " << Line(st.classes[i].cls) << ": fan-in " << st.classes[i].fanIn << ", fan-out "
          << st.classes[i].fanOut << '\n';
    // Fan-out comes before fan-in here, the reverse of the busiest list above, so the heading and
    // the values below must be changed together.
    o << "\nPer class: responsibilities, contracts, fan-out, fan-in, inheritance depth\n";
    for (const analysis::CClassStatistics& c : st.classes)
        o << "  " << Line(c.cls) << ": " << c.responsibilities << ", " << c.contracts << ", " << c.fanOut << ", "
          << c.fanIn << ", " << c.depth << '\n';
}

int RunStats(const Args& args)
{
    CReportOperands operands;
    // No own options are passed, so anything beyond --format and a single file is a usage error.
    const std::string why = ReadReportOperands(args, operands);
    if (!why.empty())
        return Usage(why);
    CTavDoc doc;
    if (!Load(doc, operands.file))
        return kFileError;
    // The statistics refer to classes by pointer, so doc has to stay alive until the report is
    // printed.
    const analysis::CDesignStatistics st = analysis::ComputeStatistics(doc);
    if (operands.format == "json")
        std::cout << ToJson(st).dump(2) << '\n';
    else
        PrintText(st);
    return kOk;
}

// kStats is constexpr and cannot be changed, so a copy gets its run function before it is
// registered.
const CCliCommandRegistration kRegistration{[] {
    Command c = kStats;
    c.run = RunStats;
    return c;
}()};

}  // namespace
