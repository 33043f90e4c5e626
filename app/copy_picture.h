#pragma once
// Edit > Copy in a card window or a hierarchy graph window: the card's
// front (the side the window shows, as printed: the design's card size,
// outline, black on white) or the whole graph (as its window lays it out),
// at the screen's 100 %, onto the clipboard as a PNG image and as SVG
// (image/svg+xml), both drawn by the card and graph drawing code. The
// toolbar's copy button follows the command's state. Nothing else puts
// anything on the clipboard.

class CCmdTarget;
class CFrontCardView;
class CFrontSubsystemView;
class CHierarchyView;

void AddCopyPictureCommand(CCmdTarget& target, const CFrontCardView& view);
void AddCopyPictureCommand(CCmdTarget& target, const CFrontSubsystemView& view);
void AddCopyPictureCommand(CCmdTarget& target, const CHierarchyView& view);
