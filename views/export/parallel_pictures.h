#pragma once
// Draws many pictures at once: each picture is its own device context on
// its own SVG generator, reading the design and writing nothing shared, so
// they are spread over the processor's cores. The design must not change
// meanwhile (the export runs inside one command).

#include <cstddef>
#include <functional>

// Runs job(0) ... job(count - 1), each once, on up to `threads` threads
// (0: one per core, at most eight); returns when all are done.
void ForEachPicture(size_t count, const std::function<void(size_t)>& job, unsigned threads = 0);
