#pragma once
// Windows-1252, the code page of every text in a design file. The five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the C1 controls of the same number, so every byte survives a round
// trip through Unicode.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The character a byte stands for.
char16_t UnicodeOfAnsi(unsigned char b);
// The byte of a character, or -1 when the code page cannot hold it.
int AnsiOfUnicode(char32_t ch);

// Windows-1252 for a UTF-16 code unit sequence; characters the code page
// cannot hold (a surrogate pair counts as one) become '?'.
std::string Utf16ToCp1252(const uint16_t* units, size_t count);
// UTF-8 for Windows-1252 bytes.
std::string Cp1252ToUtf8(std::string_view bytes);
