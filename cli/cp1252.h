#pragma once
// Design texts are Windows-1252 bytes; JSON wants UTF-8.

#include <string>
#include <string_view>

// Every byte maps to one character. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so no byte is lost.
std::string Cp1252ToUtf8(std::string_view bytes);
