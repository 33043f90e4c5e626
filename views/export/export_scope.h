#pragma once
// What part of the design a picture export covers, from its options:
//   --subsystem NAME  that subsystem and those inside it: their cards,
//                     the cards of their classes and their graphs;
//   --graph NAME      one hierarchy graph: it and the cards of the classes
//                     of its tree (no subsystem cards).
// Both given, the classes must meet both. Without either, everything
// (the design's top level, which has no card, is never a subsystem here).

#include <string>
#include <vector>

#include "output/export_formats.h"

class CClass;
class CSubsystem;
class CHDiagram;

// Named apart from the text exports' CExportScope (output/export_text.h):
// one program holds both, and two classes of one name break it.
struct CPictureExportScope {
    std::vector<const CClass*> classes;        // in the design's order
    std::vector<const CSubsystem*> subsystems;
    std::vector<const CHDiagram*> graphs;
};

// False, with the reason in `error`, when a name in the options is not in
// the design.
bool SelectExportScope(const CTavDoc& doc, const CExportOptions& options, CPictureExportScope& scope,
                       std::string& error);
