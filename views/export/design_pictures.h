#pragma once
// Cards and hierarchy graphs as pictures outside any window: SVG documents
// (export, clipboard) and images (clipboard), all drawn by the card and
// graph drawing code the screen and paper use, at the screen's 100 %.
//
// A card is drawn as printed (outline, black text, the design's card size;
// a full or half page card on a Letter page) on a canvas of the card's
// width, grown downwards where its lines run on below it. A graph is drawn whole: the tree below
// its root, laid out as in its window.

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/geometry.h"

class CTavDoc;
class CClass;
class CSubsystem;
class CHDiagram;

namespace DesignPictures {

constexpr int kDpi = 96;  // the screen at 100 %

// The largest graph an SVG picture draws, in twips each way: far beyond
// what a window or a page shows, yet finite, so a lattice of diamonds
// cannot make millions of boxes.
constexpr CSize kSvgGraphLimit{4'000'000, 1'000'000};

// The printed card's W x H in twips for the design's card size.
CSize CardSize(const CTavDoc& doc);

QByteArray ClassCardSvg(const CTavDoc& doc, const CClass& c, bool back, const QString& title);
QByteArray SubsystemCardSvg(const CTavDoc& doc, const CSubsystem& s, bool back, const QString& title);
// `tooLarge` (when given) tells whether even the SVG limit was passed; the
// picture then shows the text a window shows for such a graph.
QByteArray GraphSvg(const CTavDoc& doc, const CHDiagram& g, const QString& title, bool* tooLarge = nullptr,
                    CSize limit = kSvgGraphLimit);

// The same pictures on white, for the clipboard.
QImage ClassCardImage(const CTavDoc& doc, const CClass& c, bool back);
QImage SubsystemCardImage(const CTavDoc& doc, const CSubsystem& s, bool back);
// A graph as its window holds it: past the window's own limit the image
// shows the too-large text.
QImage GraphImage(const CTavDoc& doc, const CHDiagram& g);
QByteArray GraphWindowSvg(const CTavDoc& doc, const CHDiagram& g, const QString& title);

// The <svg> element alone (no XML declaration), for inline use in HTML.
QByteArray InlineSvg(const QByteArray& document);

}  // namespace DesignPictures
