#pragma once
// The print and preview commands of a design's windows.
// ID_FILE_PRINT_CARDS and ID_FILE_PRINT_PREVIEW_CARDS print and preview
// cards, ID_FILE_PRINT_GRAPHS and ID_FILE_PRINT_PREVIEW_GRAPHS graphs; each
// first sets g_printCards, so the standard print command (Ctrl+P,
// ID_FILE_PRINT) and the standard preview (ID_FILE_PRINT_PREVIEW) then print
// in the mode last chosen.

class CCmdTarget;
class CTavDoc;
class QWidget;

// Sets the mode the command asks for (none for ID_FILE_PRINT and
// ID_FILE_PRINT_PREVIEW), then prints or previews the design. Answers the
// number of pages printed or shown; 0 when nothing was (nothing selected,
// cancelled, no device).
int RunPrintCommand(CTavDoc& doc, unsigned id, QWidget* parent);

// The document's side: the six commands, and the enabling of the card
// commands while a class or subsystem is selected, of the graph commands
// while a graph is, and of ID_FILE_PRINT and ID_FILE_PRINT_PREVIEW by the
// same rule for the mode last set.
void RegisterDocumentPrintCommands(CCmdTarget& target, CTavDoc& doc, QWidget* parent);

// Hands the card and graph views' print commands to RunPrintCommand.
void InstallViewPrintHandlers();
