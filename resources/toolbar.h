#pragma once
// The main toolbar's 25 slots, left to right: a command button, a gap, or
// one of the two combo boxes.

#include <array>

struct ToolbarSlot {
    enum Kind { Button, Gap, FaceCombo, SizeCombo };
    Kind kind;
    unsigned id;      // Button: the command id
    int width;        // Gap and combos: the slot width in pixels; 0 for an ordinary gap
};

constexpr int kToolbarSlotCount = 25;
const std::array<ToolbarSlot, kToolbarSlotCount>& ToolbarSlots();

// The sizes offered by the size combo, in points, in this order.
constexpr std::array<int, 16> kCardFontSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
