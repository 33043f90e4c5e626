#pragma once
// The HTML export: the design document as one self-contained page (no
// file or address outside it): a section per subsystem and per class with
// its cards, front and back, and a section per hierarchy graph, every
// picture an inline SVG drawn by the card and graph drawing code; links
// between the records (superclasses, subclasses, collaborators, subsystems,
// servers), a filter box whose small inline script narrows the classes
// shown by name, and a style sheet for print. Where the RTF document
// repeats every inherited contract once per path, this page links to the
// superclasses instead, so a long chain of classes stays small.

#include <string>

#include "output/export_formats.h"

class CTavDoc;

// The page in memory (UTF-8). False, with the reason in `error`, when the
// options name nothing.
bool BuildHtmlDocument(const CTavDoc& doc, const CExportOptions& options, std::string& html,
                       CExportWarnings& warnings, std::string& error);
