#pragma once
// Opening a record found by Find, Where Used or the design checks: the
// class card at the record's line (selected), the subsystem card, the graph
// window, or, for a responsibility of no class, its line in the browser;
// whatever window that takes is opened or brought to the top.

#include "analysis/records.h"

class CTavApp;
class CTavDocTarget;
class CChildFrame;

// The window that now shows the record, or null when none could.
CChildFrame* OpenFoundRecord(CTavApp& app, CTavDocTarget& doc, const analysis::CRecordRef& ref);

// The record the user points at in the design's active window, for Where
// Used: the selected class or subsystem of the browser's tree, a class
// card's selected contract or else its class, a subsystem card's selected
// contract or else its subsystem, the selected class of a graph. A record
// kind Where Used has nothing for gives none (record null).
analysis::CRecordRef WhereUsedSubject(CTavApp& app, CTavDocTarget& doc);
