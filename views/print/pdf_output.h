#pragma once
// The pages a printer would get, as a PDF file: the design's own print
// options, on Letter or A4 paper less a quarter inch on every side, at 1200
// dots per inch. Text stays text and lines stay vectors.

#include <string>

#include "model/document.h"

struct CPdfOptions {
    bool graphs = false;   // hierarchy graphs instead of cards
    bool a4 = false;       // A4 paper instead of Letter
};

struct CPdfResult {
    CFileError error;      // as for the other writers
    int pages = 0;         // 0 with no error: nothing is selected, no file written
};

// Needs a QGuiApplication. Written whole in memory, then atomically.
CPdfResult WritePrintPdf(CTavDoc& doc, const std::string& path, const CPdfOptions& options);
