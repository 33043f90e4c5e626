/*
 * Copies font fields between the stored and the drawing form, turning integer flags into booleans
 * and converting the face name.
 */
#include "platform/stored_font.h"

#include "platform/codepage.h"

LogFontDesc ToLogFont(const CFontDesc& f)
{
    LogFontDesc d;
    d.height = f.height;
    d.width = f.width;
    d.weight = f.weight;
    d.italic = f.italic != 0;
    d.underline = f.underline != 0;
    d.strikeOut = f.strikeOut != 0;
    d.charSet = f.charSet;
    d.pitchAndFamily = f.pitchAndFamily;
    d.faceName = FromAnsi(f.faceName);
    return d;
}

// Takes `f` by value and overwrites only the shared fields, so the caller's copy is untouched.
// Flags come back as 0 or 1: a stored italic of 2 returns as 1.
CFontDesc FromLogFont(const LogFontDesc& d, CFontDesc f)
{
    f.height = d.height;
    f.width = d.width;
    f.weight = d.weight;
    f.italic = d.italic ? 1 : 0;
    f.underline = d.underline ? 1 : 0;
    f.strikeOut = d.strikeOut ? 1 : 0;
    f.charSet = d.charSet;
    f.pitchAndFamily = d.pitchAndFamily;
    f.SetFaceName(ToAnsi(d.faceName));
    return f;
}
