#pragma once
// The design as one PlantUML class diagram (@startuml ... @enduml), for the
// PlantUML of today's distributions (1.2020 on): abstract classes, one
// compartment per contract holding its responsibilities, then attributes,
// then protocols; subsystems as nested packages; inheritance and
// collaborations. Names are display names behind safe aliases (C1, P1), so
// dots in names never split them into namespaces.

#include <string>
#include <string_view>

#include "output/export_formats.h"

class CExportNotes;

std::string PlantUmlText(const CTavDoc& doc, const CExportOptions& options, CExportWarnings& warnings,
                         std::string& error);

// A record text as PlantUML shows it literally: punctuation the parser or
// its markup could read (quotes, creole marks, visibility marks, `\`, `~`,
// `<`, ...) and every character past ASCII become HTML character codes
// (&#34;), which PlantUML shows as the character whatever the reader's
// charset; a backslash is doubled and a dollar sign stays as it is. Line
// breaks become spaces.
void AppendPlantUmlText(std::string& out, std::string_view text, CExportNotes& notes);

CExportFormat PlantUmlExportFormat();
