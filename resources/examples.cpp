/*
 * Holds the fixed list behind Help > Examples, built on first use and shared by reference.
 */
#include "resources/examples.h"

#include "platform/command_ids.h"

const std::vector<ExampleDesign>& ExampleDesigns()
{
    static const std::vector<ExampleDesign> kExamples = {
        {ID_HELP_EXAMPLE_FIRST, "&Cash Machine", "cash-machine.tav"},
        {ID_HELP_EXAMPLE_FIRST + 1, "&Library Lending", "library-lending.tav"},
        {ID_HELP_EXAMPLE_FIRST + 2, "&Drawing Editor", "drawing-editor.tav"},
    };
    // Raise this offset with each entry added.
    static_assert(ID_HELP_EXAMPLE_FIRST + 2 <= ID_HELP_EXAMPLE_LAST);
    return kExamples;
}
