// `tav merge`: three-way merge of designs, usable as git's merge driver
// (exchange/design_merge.h). The result replaces OURS unless -o names
// another file: the one writer that replaces one of its inputs, as git
// asks of a driver.

#include <iostream>

#include "cli/cli_command.h"
#include "cli/same_file.h"
#include "exchange/design_merge.h"
#include "model/document.h"

namespace {

using namespace tavcli;

// Declared ahead because kMerge holds its address, while its body prints the usage text of kMerge.
int RunMerge(const Args& a);

const Command kMerge{"merge", "BASE.tav OURS.tav THEIRS.tav [-o OUT.tav]",
                     "three-way merge; the result over OURS (or in OUT); exit 1 with the conflicts listed",
                     kOwnOperands, RunMerge, 12};

int RunMerge(const Args& a)
{
    std::vector<std::string> files;
    std::string out;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == "-o") {
            // A filled `out` here means a second -o, refused like an -o with nothing after it.
            if (i + 1 >= a.size() || !out.empty()) {
                std::cerr << CommandUsage(kMerge);
                return kUsageError;
            }
            // Stepping i past the value keeps it from being counted as one of the three designs.
            out = a[++i];
        } else if (a[i].size() > 1 && a[i][0] == '-') {
            std::cerr << "tav merge: unknown option '" << a[i] << "'\n" << CommandUsage(kMerge);
            return kUsageError;
        } else {
            files.push_back(a[i]);
        }
    }
    if (files.size() != 3) {
        std::cerr << CommandUsage(kMerge);
        return kUsageError;
    }
    // Only BASE and THEIRS are guarded: naming OURS with -o asks for the same thing as leaving -o
    // out.
    if (out.empty())
        out = files[1];
    else if (WritesOverInput("merge", files[0], out, "the base design") ||
             WritesOverInput("merge", files[2], out, "their design"))
        return kUsageError;

    CTavDoc docs[3];
    // All three designs are read before anything is written, so a failed load leaves OURS as it
    // was.
    for (int i = 0; i < 3; ++i)
        if (!Load(docs[i], files[size_t(i)]))
            return kFileError;
    CTavDoc result;
    std::vector<tavx::CMergeConflict> conflicts;
    try {
        conflicts = tavx::MergeDesigns(tavx::DesignFromDocument(docs[0]), tavx::DesignFromDocument(docs[1]),
                                       tavx::DesignFromDocument(docs[2]), result);
    } catch (const tavx::CTextError& e) {
        std::cerr << "tav merge: " << e.what() << '\n';
        return kFileError;
    }
    // The result is saved before the conflicts are listed, since it is complete even then, with
    // ours kept at each. A failed save returns at once and no conflict is printed.
    if (int rc = Save(result, out))
        return rc;
    for (const tavx::CMergeConflict& c : conflicts) {
        // This exact text marks a conflict of the merged design as a whole. Its `theirs` carries
        // the broken rule, so there are no three values to print.
        if (c.record == "the merged design") {
            std::cerr << "tav merge: conflict: the merged records break a rule of the design (" << c.theirs
                      << "); ours is kept as it was\n";
            continue;
        }
        std::cerr << "tav merge: conflict: " << c.record;
        if (!c.key.empty())
            std::cerr << ", key \"" << c.key << "\"";
        std::cerr << ": base " << c.base << ", ours " << c.ours << ", theirs " << c.theirs << " (ours kept)\n";
    }
    if (!conflicts.empty()) {
        std::cerr << "tav merge: " << conflicts.size() << (conflicts.size() == 1 ? " conflict" : " conflicts")
                  << "; the result keeps ours for each\n";
        // The output has been written by now; the non-zero code is how a merge driver tells git
        // that conflicts remain.
        return kFileError;
    }
    return kOk;
}

const CCliCommandRegistration merge{kMerge};

}  // namespace
