/*
 * Supplies the main toolbar's layout as one constant table in left-to-right order, which callers
 * share by reference.
 */
#include "resources/toolbar.h"

#include "platform/command_ids.h"

const std::array<ToolbarSlot, kToolbarSlotCount>& ToolbarSlots()
{
    using S = ToolbarSlot;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A row beyond kToolbarSlotCount fails to compile, but a missing row leaves a zeroed
    // last slot, which reads as a Button with id 0.
    static const std::array<ToolbarSlot, kToolbarSlotCount> kSlots = {{
        {S::Button, ID_FILE_NEW, 0},
        {S::Button, ID_FILE_OPEN, 0},
        {S::Button, ID_FILE_SAVE, 0},
        {S::Gap, 0, 0},
        {S::Button, ID_EDIT_CUT, 0},
        {S::Button, ID_EDIT_COPY, 0},
        {S::Button, ID_EDIT_PASTE, 0},
        {S::Gap, 0, 0},
        {S::Button, ID_FILE_PRINT_CARDS, 0},
        {S::Gap, 0, 0},
        {S::Button, ID_CREATE_RESPONSIBILITY, 0},
        {S::Button, ID_CREATE_CLASS, 0},
        {S::Button, ID_CREATE_SUBSYSTEM, 0},
        {S::Button, ID_CREATE_HIERARCHY_GRAPH, 0},
        {S::Gap, 0, 12},
        {S::FaceCombo, ID_CARD_FACE_COMBO, 160},
        {S::Gap, 0, 12},
        {S::SizeCombo, ID_CARD_SIZE_COMBO, 45},
        {S::Gap, 0, 12},
        {S::Button, ID_ZOOM_UP, 0},
        {S::Button, ID_ZOOM_DOWN, 0},
        {S::Button, ID_ZOOM_TO_WINDOW, 0},
        {S::Gap, 0, 0},
        {S::Button, ID_APP_ABOUT, 0},
        {S::Button, ID_CONTEXT_HELP, 0},
    }};
    return kSlots;
}
