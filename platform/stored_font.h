#pragma once
// A design's stored font description (Windows-1252 face name, the file's
// integer fields) as the drawing code and the font chooser take it, and back.

#include "model/document.h"
#include "platform/font_desc.h"

// Field for field; the face name converted to Unicode.
LogFontDesc ToLogFont(const CFontDesc& f);
// The fields a LogFontDesc carries are taken from it; the rest of `f` (the
// escapement, precisions, quality) stay as stored.
CFontDesc FromLogFont(const LogFontDesc& d, CFontDesc f);
