/*
 * Converts text between Windows-1252, UTF-16 and UTF-8. One 32-entry table serves both directions:
 * decoding indexes it by byte, encoding searches it by value, and numbers outside 0x80 to 0x9F map
 * to themselves.
 */
#include "model/codepage.h"

namespace {

// 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough because the input is a single 16-bit value. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char16_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char16_t UnicodeOfAnsi(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
}

int AnsiOfUnicode(char32_t ch)
{
    // U+0080 to U+009F must go through the table: U+0081 is found there at its own number, but
    // U+0080 is not and gives -1.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

std::string Utf16ToCp1252(const uint16_t* units, size_t count)
{
    std::string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint16_t u = units[i];
        // The index test comes before the look at the next unit, so a high surrogate at the end is
        // not read past and falls to the next branch as a lone one.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++i;  // one character outside the code page, however many units
            out += '?';
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += '?';
        } else {
            int b = AnsiOfUnicode(u);
            out += b < 0 ? '?' : static_cast<char>(b);
        }
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes)
        AppendUtf8(out, UnicodeOfAnsi(b));
    return out;
}
