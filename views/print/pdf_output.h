#pragma once
// The pages a printer would get, as a PDF file: the design's own print
// options, on Letter or A4 paper less a quarter inch on every side, at 1200
// dots per inch, titled with the design's name. Text stays text and lines
// stay vectors.

#include <string>

#include "model/document.h"

struct CPdfOptions {
    bool graphs = false;   // hierarchy graphs instead of cards
    bool a4 = false;       // A4 paper instead of Letter
};

struct CPdfResult {
    CFileError error;      // as for the other writers
    int pages = 0;         // 0 with no error: nothing is selected, no file written
    // The card sides cut off at their card's edge, as the print preview
    // lists them (every one named); empty when all fits.
    std::string cuts;
};

// Needs a QGuiApplication. Written whole in memory, then atomically.
CPdfResult WritePrintPdf(CTavDoc& doc, const std::string& path, const CPdfOptions& options);
