#pragma once
// What the two browser panes share: their layout, the pictures of the main
// frame, and the toolbar following the design's card font.

class QWidget;
class CTavDoc;
class CListBoxExResources;

// The main frame's list pictures, or (without a main frame, as in tests and
// tools) one set of this process's own.
const CListBoxExResources* PaneListResources();

// The label keeps its size at (4, 1); the list fills the rest with a
// margin of 4 pixels.
void LayoutPane(QWidget* pane, QWidget* label, QWidget* list);

// The toolbar's face box selects the design's card face, its size box the
// card font's size in points.
void FollowCardFont(const CTavDoc& doc);
