#pragma once
// Design statistics: how much there is of each record kind, how each class
// is used, and how deep the design runs.

#include <array>
#include <cstddef>
#include <vector>

#include "model/archive.h"

class CTavDoc;
class CClass;
class CSubsystem;

namespace analysis {

struct CClassStatistics {
    CClass* cls = nullptr;
    size_t responsibilities = 0;
    size_t contracts = 0;
    size_t fanOut = 0;  // other classes its collaborations name as server
    size_t fanIn = 0;   // other classes whose collaborations name it as server
    size_t depth = 0;   // superclass links on its longest way up
};

struct CDesignStatistics {
    // Per kind, in the order of Kinds(): classes, subsystems (the top level
    // not counted), graphs, contracts, responsibilities, collaborations,
    // protocols, parameters (return types included), attributes.
    std::array<size_t, 9> counts{};
    static const std::array<RecordKind, 9>& Kinds();
    std::vector<CClassStatistics> classes;  // in the design's class order
    size_t deepestInheritance = 0;          // superclass links on the longest way up
    const CClass* deepestClass = nullptr;   // the first class that deep, or null when none inherits
    size_t deepestNesting = 0;              // subsystem levels below the top level
    const CSubsystem* deepestSubsystem = nullptr;
    // Indexes into `classes` of the busiest classes (fan-in plus fan-out,
    // at least one), busiest first, ties in class order; at most kBusiest.
    static constexpr size_t kBusiest = 10;
    std::vector<size_t> busiest;
};

CDesignStatistics ComputeStatistics(const CTavDoc& doc);

}  // namespace analysis
