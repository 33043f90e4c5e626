/*
 * Fills a caller's command target with handlers for the selected class box and for zooming, so
 * that several windows can share them. The handlers outlive these calls: they keep copies of the
 * callbacks but only references or pointers to the document, parent and view, which must therefore
 * live as long as the target is used. What is selected or shown is asked through the callbacks at
 * each command and update, never remembered.
 */
#include "views/class_box_commands.h"

#include <utility>

#include "dialogs/record_dialogs.h"
#include "dialogs/sheets.h"
#include "model/classes.h"
#include "platform/cmd_target.h"
#include "platform/command_ids.h"
#include "views/collab/collaboration_view.h"
#include "views/zoom_math.h"
#include "views/zoom_view.h"

void RegisterClassBoxCommands(CCmdTarget& t, CTavDoc& doc, QWidget* parent, CClassBoxCommands commands)
{
    // Copied out so that each lambda owns its callback; the commands parameter is gone once this
    // function returns.
    auto selected = commands.selected;
    auto oneBox = [selected](CCmdUI& ui) { ui.Enable(selected() != nullptr); };
    auto afterSheet = commands.afterSheet;

    const std::pair<unsigned, int> sheetPages[] = {
        {ID_EDIT_EDIT, 0}, {ID_EDIT_SUPERCLASSES, 1}, {ID_EDIT_CONTRACTS, 2}, {ID_EDIT_RESPONSIBILITIES, 3}};
    for (auto [id, page] : sheetPages) {
        t.OnCommand(id, [&doc, parent, selected, afterSheet, page = page] {
            CClass* c = selected();
            if (!c)
                return;
            DoClassSheet(doc, parent, c, page);
            // The callback is optional. When present it runs however the sheet was closed, as the
            // sheet's result is not examined.
            if (afterSheet)
                afterSheet();
        });
        t.OnUpdateCommand(id, oneBox);
    }

    t.OnCommand(ID_VIEW_CARD, [selected] {
        if (CClass* c = selected())
            c->ShowCard();
    });
    t.OnUpdateCommand(ID_VIEW_CARD, oneBox);
    t.OnCommand(ID_VIEW_COLLABORATION_GRAPH, [&doc, selected] { OpenCollaborationGraph(doc, selected()); });
    t.OnUpdateCommand(ID_VIEW_COLLABORATION_GRAPH, oneBox);

    t.OnCommand(ID_CREATE_SUPERCLASS, [&doc, parent, selected] {
        if (CClass* c = selected())
            DoClassDialog(doc, parent, nullptr, c);
    });
    t.OnUpdateCommand(ID_CREATE_SUPERCLASS, oneBox);
    t.OnCommand(ID_CREATE_SUBCLASS, [&doc, parent, selected] {
        if (CClass* c = selected())
            DoClassDialog(doc, parent, c, nullptr);
    });
    t.OnUpdateCommand(ID_CREATE_SUBCLASS, oneBox);
    t.OnCommand(ID_CREATE_CONTRACT, [&doc, parent, selected] {
        if (CClass* c = selected())
            DoContractDialog(doc, parent, c);
    });
    t.OnUpdateCommand(ID_CREATE_CONTRACT, oneBox);

    // Answering false hands the command on to the next target, and true ends it here.
    t.OnCommandOrPass(ID_CREATE_RESPONSIBILITY, [&doc, parent, selected] {
        CClass* c = selected();
        if (!c)
            return false;
        DoResponsibilityDialog(doc, parent, c);
        return true;
    });
    // Enabled even with no box selected, because the command then still has a taker further along
    // the route.
    t.OnUpdateCommand(ID_CREATE_RESPONSIBILITY, [](CCmdUI& ui) { ui.Enable(true); });
}

void RegisterZoomCommands(CCmdTarget& t, CZoomView& view, std::function<bool()> shown)
{
    CZoomView* v = &view;
    // An empty callback counts as shown, so a view that always has its picture need not pass one.
    const auto on = [shown] { return !shown || shown(); };
    t.OnCommand(ID_ZOOM_100, [v] { v->SetZoom(100); });
    t.OnUpdateCommand(ID_ZOOM_100, [v, on](CCmdUI& ui) {
        ui.Enable(on());
        ui.SetCheck(v->GetZoom() == 100 ? 1 : 0);
    });
    t.OnCommand(ID_ZOOM_UP, [v] { v->SetZoom(ZoomMath::ZoomUpStep(v->GetZoom())); });
    // Disabled at the largest zoom, where there is no further step up; Zoom Down does the same at
    // the smallest.
    t.OnUpdateCommand(ID_ZOOM_UP, [v, on](CCmdUI& ui) { ui.Enable(on() && v->GetZoom() < ZoomMath::kMaxZoom); });
    t.OnCommand(ID_ZOOM_DOWN, [v] { v->SetZoom(ZoomMath::ZoomDownStep(v->GetZoom())); });
    t.OnUpdateCommand(ID_ZOOM_DOWN, [v, on](CCmdUI& ui) { ui.Enable(on() && v->GetZoom() > ZoomMath::kMinZoom); });
    t.OnCommand(ID_ZOOM_TO_WINDOW, [v] { v->ZoomToWindow(); });
    t.OnUpdateCommand(ID_ZOOM_TO_WINDOW, [on](CCmdUI& ui) { ui.Enable(on()); });
}
