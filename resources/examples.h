#pragma once
// The example designs shipped with the program, in Help > Examples order:
// ID_HELP_EXAMPLE_FIRST opens the first.

#include <vector>

struct ExampleDesign {
    unsigned id;           // its Help > Examples command
    const char* menuText;  // the menu entry (UTF-8)
    const char* fileName;  // in docs/examples/, installed beside the user guide
};

const std::vector<ExampleDesign>& ExampleDesigns();
