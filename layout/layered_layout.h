#pragma once
// A layered ("top-down") layout of boxes and arrows, with boxes grouped in
// nested frames. A small interface of our own over Graphviz's dot layout,
// so the callers neither see nor depend on it.
//
// Units are the callers' own (the pictures use twips); y grows downwards
// from the top left corner of the whole layout. Every call is
// self-contained and may run on any thread; calls are serialised inside,
// since the library underneath keeps global state.

#include <cstddef>
#include <string>
#include <vector>

namespace layered {

struct Point {
    double x = 0, y = 0;
};

struct Box {
    double width = 0, height = 0;
    long frame = -1;  // the innermost frame holding it, -1 none
};

struct Frame {
    long parent = -1;         // enclosing frame, -1 none; a frame lists after its parent
    double labelWidth = 0;    // room kept for the frame's name at its top
    double labelHeight = 0;
};

struct Arrow {
    size_t tail = 0, head = 0;  // box indices; a loop (tail == head) is left to the caller
    // Where the arrow enters its head: 'n' the side facing the previous
    // layers (top, or left for a left-to-right layout), 0 anywhere.
    bool toFront = false;
};

enum class Direction { down, right };

struct Request {
    std::vector<Box> boxes;
    std::vector<Frame> frames;
    std::vector<Arrow> arrows;
    Direction direction = Direction::down;
    double boxGap = 0;    // between boxes of one layer
    double layerGap = 0;  // between layers
    double frameMargin = 0;
    double unitsPerInch = 1440;  // the callers' units
};

struct Result {
    bool ok = false;
    std::string error;
    double width = 0, height = 0;
    std::vector<Point> centres;                 // per box
    std::vector<std::vector<Point>> arrows;     // per arrow: a polyline from tail to head ({} for loops)
    struct Rect {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    std::vector<Rect> frames;                   // per frame
};

Result LayOut(const Request& request);

}  // namespace layered
