#pragma once
// The print and preview commands of a design's windows. 32803 and 32805
// print and preview cards, 32804 and 32808 graphs; each first sets
// g_printCards, so the standard print command (Ctrl+P, 57607) and the
// standard preview (57608) then print in the mode last chosen.

class CCmdTarget;
class CTavDoc;
class QWidget;

// Sets the mode the command asks for (none for 57607 and 57608), then
// prints or previews the design. Answers the number of pages printed or
// shown; 0 when nothing was (nothing selected, cancelled, no device).
int RunPrintCommand(CTavDoc& doc, unsigned id, QWidget* parent);

// The document's side: the six commands, and the enabling of 32803 and
// 32805 while a class or subsystem is selected, of 32804 and 32808 while a
// graph is, and of 57607 and 57608 by the same rule for the mode last set.
void RegisterDocumentPrintCommands(CCmdTarget& target, CTavDoc& doc, QWidget* parent);

// Hands the card and graph views' print commands to RunPrintCommand.
void InstallViewPrintHandlers();
