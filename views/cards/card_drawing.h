#pragma once
// The drawing of the four card sides on a platform device context, with no
// widget: the card views use it on the screen, the page printer on paper.
// Every call draws in the card rectangle (0, 0, W, -H) of the frame it is
// given, in the mapping the device context already holds, and leaves the
// device context's mapping, colours, modes, font and pen as it found them.

#include <climits>
#include <vector>

#include "platform/color.h"
#include "platform/dc.h"

class CTavDoc;
class CObject;
class CClass;
class CSubsystem;
class CContract;

// Where and how one card is drawn.
struct CardFrame {
    int width = 0;           // W
    int height = 0;          // H, positive
    bool paper = false;      // printed: black text, no highlight, cut outline, dotted lines if set
    int selectedLine = 0;    // the highlighted line on the screen; 0 none
    COLORREF text = RGB(0, 0, 0);
    COLORREF highlightText = RGB(255, 255, 255);
    COLORREF highlight = RGB(0, 0, 128);
    // The part of the card that needs drawing, as logical y from visibleTop
    // down to visibleBottom: a repaint of part of a window leaves out the
    // lines and rules that lie wholly outside it. Everything else (line
    // count, items, dividers, outline) is as for the whole card.
    int visibleTop = INT_MAX;
    int visibleBottom = INT_MIN;

    static CardFrame Paper(int width, int height)
    {
        CardFrame f;
        f.width = width;
        f.height = height;
        f.paper = true;
        return f;
    }
    // The system colours of the window text and the highlight.
    static CardFrame Screen(int width, int height, int selectedLine);
};

// The lines a front drew: the index of the last one and the record of each
// item line in line order (contracts and responsibilities on a class card,
// contracts on a subsystem card).
struct CardLines {
    int lineCount = 0;
    std::vector<CObject*> items;
};

// A part of a card side that has more lines than the card holds: how many
// it shows whole and how many it has. On paper the rest is cut off.
struct CardOverflow {
    enum Part { Items, Description, Attributes };
    Part part = Items;
    int shown = 0;
    int total = 0;
};

namespace CardDrawing {

// Anisotropic, 1440 units per inch, y up, the device's own pixels per inch.
void SetCardMapping(CDC& dc);

// The two fonts of every card drawing: the design's card font with the
// character height of its size, and the same in bold.
CFont NormalFont(const CTavDoc& doc);
CFont BoldFont(const CTavDoc& doc);

CardLines DrawClassFront(CDC& dc, const CTavDoc& doc, const CClass& cls, const CardFrame& frame);
void DrawClassBack(CDC& dc, const CTavDoc& doc, const CClass& cls, const CardFrame& frame);
CardLines DrawSubsystemFront(CDC& dc, const CTavDoc& doc, const CSubsystem& sub, const CardFrame& frame);
void DrawSubsystemBack(CDC& dc, const CTavDoc& doc, const CSubsystem& sub, const CardFrame& frame);

// The parts of one side of a class or subsystem card (`record`) that do not
// fit the frame's height; empty when everything fits. Measured with the
// fonts the drawing uses, on dc in the card mapping.
std::vector<CardOverflow> SideOverflow(CDC& dc, const CTavDoc& doc, const CObject& record, bool back,
                                       const CardFrame& frame);

// The contracts a subsystem's card lists, with the class that offers each:
// every contract of its classes (deep) that a class outside it uses.
struct OfferedContract {
    CContract* contract;
    CClass* server;
};
std::vector<OfferedContract> OfferedContracts(const CSubsystem& sub);

// The records of the item lines in line order, as the fronts draw them: on
// a class card each contract followed by its responsibilities, then the
// responsibilities of no contract; on a subsystem card the offered
// contracts.
std::vector<CObject*> ClassFrontItems(const CClass& cls);
std::vector<CObject*> SubsystemFrontItems(const CSubsystem& sub);

}  // namespace CardDrawing
