#pragma once
// File names and anchors made from record names, by one rule that every
// file system takes:
//   - each byte of the name outside A-Z, a-z, 0-9, '-', '_' and '.' becomes
//     '_' (a name's Windows-1252 bytes, so one character is one '_');
//   - a name that is empty, starts with '.', ends with '.', or is a name
//     Windows reserves for devices (CON, PRN, AUX, NUL, COM1-COM9,
//     LPT1-LPT9, in any case, with or without an extension) gets a '_'
//     in front or behind;
//   - it is cut to 100 bytes;
//   - a name equal, ignoring case, to one given before is numbered: "-2",
//     "-3", ... is added until it is not.
// The order of the calls decides who is numbered, so a design gives the
// same names every time.

#include <string>
#include <unordered_set>

// The rule's first three steps: what one name becomes on its own.
std::string SafeFileName(const std::string& name);

class CUniqueNames {
public:
    // The name's safe form, numbered where it meets an earlier one.
    std::string Take(const std::string& name);

private:
    std::unordered_set<std::string> m_taken;  // lower case
};
