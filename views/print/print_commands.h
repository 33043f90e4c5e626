#pragma once
// The print and preview commands of a design, in one table for every
// window of it: the document's target on the route registers them, so the
// browser, the card windows and the graph windows all print through here
// and none of their views handles them. ID_FILE_PRINT_CARDS and
// ID_FILE_PRINT_PREVIEW_CARDS print and preview cards,
// ID_FILE_PRINT_GRAPHS and ID_FILE_PRINT_PREVIEW_GRAPHS graphs; each first
// sets g_printCards, so the standard print command (Ctrl+P, ID_FILE_PRINT)
// and the standard preview (ID_FILE_PRINT_PREVIEW) then print in the mode
// last chosen.

#include <QString>
#include <functional>

class CCmdTarget;
class CPrintClient;
class CTavDoc;
class QWidget;

// Sets the mode the command asks for (none for ID_FILE_PRINT and
// ID_FILE_PRINT_PREVIEW), then prints or previews the design. Cards that
// do not fit their size are named first: Print asks whether to print
// anyway, the preview shows the list under its pages. A PDF file is first
// offered as the design's name in `pdfFolder` (empty: the design's own
// folder). Answers the number of pages printed or shown; 0 when nothing
// was (nothing selected, cancelled, no device).
int RunPrintCommand(CTavDoc& doc, unsigned id, QWidget* parent, const QString& pdfFolder = {});

// Prints or previews any client's pages as the design's print commands
// do: the same PDF chooser and writer when no printer is installed, and
// the same question about what will not be printed.
int RunPrintClient(CPrintClient& client, bool preview, QWidget* parent);

// The six commands on `target`, and their enabling: the card commands
// while a class or subsystem is selected for printing, the graph commands
// while a graph is, and the standard two by the same rule for the mode
// last set. `pdfFolder`, when given, is asked for the folder each time.
// What the chooser of a PDF file refuses (the files of the open designs,
// which the application names); nothing when none is set.
void SetPdfFileRefusal(std::function<QString(const QString& path)> refuse);

void RegisterDocumentPrintCommands(CCmdTarget& target, CTavDoc& doc, QWidget* parent,
                                   std::function<QString()> pdfFolder = {});
