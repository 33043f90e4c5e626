#pragma once
// `tav pdf IN.tav OUT.pdf [--graphs] [--paper letter|a4]`, in builds with Qt.

#include <functional>
#include <string>
#include <vector>

class CTavDoc;

// `load` reads the design, writing its own message on failure. Answers the
// exit code: 0 written, 1 file error or nothing to print, 2 usage error.
int RunPdf(const std::vector<std::string>& args, const std::function<bool(CTavDoc&, const std::string&)>& load);
