#pragma once
// Design texts on the text outputs of `tav`, one record a line.

#include <string>

#include "model/codepage.h"

namespace tavcli {

// A text for one output line: line breaks and other control characters
// in a name would split the line a script reads, so they are written as
// escapes (\n, \t, \xNN).
inline std::string OneLine(const std::string& ansi)
{
    std::string out;
    for (char ch : Cp1252ToUtf8(ansi)) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b != 0x7F) {
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

}  // namespace tavcli
