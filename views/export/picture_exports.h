#pragma once
// The exports that draw: HTML with every card and graph as inline SVG, and
// a folder of SVG pictures. Both draw through the same card and graph
// drawing code as the screen and paper.

// Adds "html" and "svg" to ExportFormats() (output/export_formats.h).
// Programs with Qt call it once at start-up; calling it again is harmless.
void RegisterPictureExports();
