#pragma once
// Which classes a collaboration graph shows, and its arrows: the record
// (a class, or every class of a subsystem), the classes it uses and the
// classes that use it, to a chosen depth. No layout and no drawing here.
//
// "Uses": a class uses the server of every collaboration of its
// responsibilities. Neighbours are taken both ways (used and using), so
// depth 1 is the record and every class next to it, depth 2 adds theirs.
//
// Arrows: one per client class, server class and contract (several
// collaborations through one contract are one arrow), and one plain arrow
// per client and server for collaborations that name no contract. A class
// that collaborates with itself gets a loop. Only classes in the graph
// have arrows between them.

#include <cstddef>
#include <cstdint>
#include <vector>

class CTavDoc;
class CClass;
class CSubsystem;
class CContract;

struct CCollaborationArrow {
    size_t client = 0;                 // index into CCollaborationGraph::classes
    size_t server = 0;
    const CContract* contract = nullptr;  // null: a collaboration with no contract
    int32_t number = 0;                // the contract's number, 0 without one
    size_t collaborations = 0;         // how many collaborations the arrow stands for
    bool IsLoop() const { return client == server; }
};

// A subsystem drawn as a frame: the graph's classes it holds directly, and
// the frames of its subsystems that hold some (nested frames).
struct CCollaborationFrame {
    const CSubsystem* subsystem = nullptr;
    long parent = -1;                  // index of the enclosing frame, -1 at the outside
    std::vector<size_t> classes;       // indices into classes, held directly
};

struct CCollaborationGraph {
    std::vector<const CClass*> classes;   // the record's classes first, then by distance and name
    std::vector<size_t> distance;         // per class: 0 the record, 1 its neighbours, ...
    std::vector<CCollaborationArrow> arrows;
    std::vector<CCollaborationFrame> frames;  // outer frames before the frames inside them
    // Per class: the numbers of its contracts that arrows name, ascending
    // (an inherited contract is marked on the server the collaboration names).
    std::vector<std::vector<int32_t>> marks;
    std::vector<long> frameOfClass;  // per class: the frame holding it directly, -1 none

    long IndexOf(const CClass* c) const;
    // The frame holding class i directly, or -1.
    long FrameOf(size_t i) const { return i < frameOfClass.size() ? frameOfClass[i] : -1; }
};

// Depth: 1, 2, ... or kAllDepths (everything reachable).
constexpr int kAllDepths = -1;

CCollaborationGraph BuildCollaborationGraph(const CClass& center, int depth);
CCollaborationGraph BuildCollaborationGraph(const CSubsystem& center, int depth);
// Every class of the design.
CCollaborationGraph BuildWholeDesignCollaborationGraph(const CTavDoc& doc);
