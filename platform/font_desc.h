#pragma once
// A font as the drawing code asks for it, in the terms the design file stores
// (the app converts the model's font description field for field).

#include <QString>
#include <cstdint>

// Weights on the 100..900 scale.
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// Family bits of pitchAndFamily (high nibble); used to choose a fallback face.
constexpr std::uint8_t FF_DONTCARE = 0x00;
constexpr std::uint8_t FF_ROMAN = 0x10;
constexpr std::uint8_t FF_SWISS = 0x20;
constexpr std::uint8_t FF_MODERN = 0x30;
constexpr std::uint8_t FF_SCRIPT = 0x40;
constexpr std::uint8_t FF_DECORATIVE = 0x50;
constexpr std::uint8_t VARIABLE_PITCH = 0x02;
constexpr std::uint8_t FIXED_PITCH = 0x01;

struct LogFontDesc {
    int height = 0;            // logical units; negative = character height, positive = cell height, 0 = default size
    int width = 0;             // average character width in logical units; 0 = natural
    int weight = FW_NORMAL;    // 100..900
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::uint8_t pitchAndFamily = 0;
    QString faceName;          // empty = the default sans face

    bool operator==(const LogFontDesc&) const = default;
};

// The installed family that stands in for a requested face: the classic
// sans, serif and mono faces map to their metric-compatible Liberation
// faces; an unknown face falls back by the family bits.
QString ResolveFaceName(const QString& faceName, std::uint8_t pitchAndFamily = 0);
