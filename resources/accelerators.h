#pragma once
// Accelerator resource 2: keys and the command each sends.

#include <vector>

struct AcceleratorEntry {
    const char* keys;   // QKeySequence portable text, e.g. "Ctrl+Ins"
    unsigned id;
};

const std::vector<AcceleratorEntry>& AcceleratorTable();
