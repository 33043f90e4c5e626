#pragma once
// The commands on the class of a picture's selected box, shared by the
// hierarchy graph and the collaboration graph windows: the class's sheet
// on each of its pages, its card, its collaboration graph, and the
// superclass, subclass, contract and responsibility dialogs for it. Each
// is enabled while `selected` answers a class; Create Responsibility
// without one goes on down the route (to the document, with no class).

#include <functional>

class CCmdTarget;
class CClass;
class CTavDoc;
class QWidget;
class CZoomView;

struct CClassBoxCommands {
    std::function<CClass*()> selected;
    // After the class's sheet has closed (the picture may have changed).
    std::function<void()> afterSheet;
};

void RegisterClassBoxCommands(CCmdTarget& target, CTavDoc& doc, QWidget* parent, CClassBoxCommands commands);

// Zoom Up, Zoom Down, Zoom to Window and 100% (checked at 100 %) on a view;
// while `shown` answers false (the view has no picture yet) all four are
// disabled.
void RegisterZoomCommands(CCmdTarget& target, CZoomView& view, std::function<bool()> shown = {});
