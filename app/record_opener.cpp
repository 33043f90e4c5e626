/*
 * Turns a record reference into the window that shows it, and turns the active window's selection
 * back into such a reference. Opening goes by the record's kind, then by whether a class owns it;
 * CTavApp finds or makes the window, and the matching line is selected in it. The other way round,
 * the dynamic type of the active frame decides where the selection is read, and the record found
 * is not dereferenced until the design's own lists confirm its address.
 */
#include "app/record_opener.h"

#include "app/child_frame.h"
#include "app/doc_target.h"
#include "app/main_frame.h"
#include "app/tav_app.h"
#include "analysis/where_used.h"
#include "model/document.h"
#include "views/browser/responsibility_list_box.h"
#include "views/browser/responsibility_view.h"
#include "views/browser/system_view.h"
#include "views/cards/front_card_view.h"
#include "views/cards/front_subsystem_view.h"
#include "views/graph/hierarchy_view.h"

namespace {

// A responsibility of no class has no card: its browser line shows it.
CChildFrame* ShowInBrowser(CTavApp& app, CTavDocTarget& doc, CObject* line)
{
    // The design's first browser frame is reused; one is created only when the design has none,
    // and that can still give null without a main window.
    CTavFrame* browser = nullptr;
    for (CChildFrame* f : doc.Frames())
        if ((browser = dynamic_cast<CTavFrame*>(f)))
            break;
    if (!browser)
        browser = app.CreateBrowserFrame(doc, true);
    if (!browser)
        return nullptr;
    if (CMainFrame* main = app.GetMainFrame())
        main->ActivateChild(browser);
    browser->SetActivePane(CTavFrame::ResponsibilityPane);
    CResponsibilityView& view = *browser->GetResponsibilityView();
    for (int i = 0; i < view.GetList().GetCount(); ++i)
        if (view.GetLineRecord(i) == line) {
            // Rows are matched by record pointer. With no match the loop ends quietly and the
            // browser is returned with its selection as it was.
            view.SetSelectedIndexes({i});
            view.GetList().SetTopIndex(i);
            break;
        }
    return browser;
}

// Whether the design lists a class, subsystem or contract at this address.
// The views' selections are asked while an undo replaces the records and
// before the views have caught up, so a pointer is only followed once the
// design is known to hold it.
bool Listed(const CTavDoc& doc, const CObject* p)
{
    // Only addresses are compared, so p itself is never followed and may belong to a record that
    // is already gone.
    auto in = [p](const auto& list) {
        for (const auto* r : list)
            if (static_cast<const void*>(r) == static_cast<const void*>(p))
                return true;
        return false;
    };
    return p && (in(doc.GetClasses()) || in(doc.GetSubsystems()) || in(doc.GetContracts()));
}

}  // namespace

CChildFrame* OpenFoundRecord(CTavApp& app, CTavDocTarget& doc, const analysis::CRecordRef& ref)
{
    if (!ref.record)
        return nullptr;
    // These two kinds have windows of their own, so they are settled before ownerClass is looked
    // at. The casts rely on kind agreeing with the record's real type.
    switch (ref.kind) {
    case RecordKind::Subsystem: return app.ShowSubsystemCard(*static_cast<CSubsystem*>(ref.record));
    case RecordKind::HDiagram: return app.OpenGraphWindow(*static_cast<CHDiagram*>(ref.record));
    default: break;
    }
    if (!ref.ownerClass)
        return ref.line ? ShowInBrowser(app, doc, ref.line) : nullptr;
    CChildFrame* frame = app.ShowClassCard(*ref.ownerClass);
    // A null frame also ends here: dynamic_cast of null gives null, the selection is skipped and
    // null is returned.
    if (auto* card = dynamic_cast<CCardFrame*>(frame); card && card->GetView() && ref.line)
        card->GetView()->SelectItemLine(ref.line);
    return frame;
}

analysis::CRecordRef WhereUsedSubject(CTavApp& app, CTavDocTarget& doc)
{
    CMainFrame* main = app.GetMainFrame();
    CChildFrame* frame = main ? main->ActiveChild() : nullptr;
    // A window of another design gives an empty reference, so the subject always belongs to doc.
    if (!frame || &frame->GetDocTarget() != &doc)
        return {};
    CObject* record = nullptr;
    if (auto* browser = dynamic_cast<CTavFrame*>(frame)) {
        if (browser->ActivePane() == CTavFrame::SystemPane)
            record = browser->GetSystemView()->GetSelectedRecord();
    } else if (auto* card = dynamic_cast<CCardFrame*>(frame)) {
        if (CFrontCardView* view = card->GetView()) {
            CObject* item = view->GetSelectedItem();
            // A selected item that is not a listed class, subsystem or contract, or no item at
            // all, falls back to the class of the card.
            record = Listed(doc.GetDoc(), item) ? item : view->GetClass();
        }
    } else if (auto* sub = dynamic_cast<CSubsystemCardFrame*>(frame)) {
        if (CFrontSubsystemView* view = sub->GetView())
            record = Listed(doc.GetDoc(), view->GetSelectedItem()) ? view->GetSelectedItem() : view->GetSubsystem();
    } else if (auto* graph = dynamic_cast<CHierarchyFrame*>(frame)) {
        if (CHierarchyView* view = graph->GetView())
            record = view->SelectedClass();
    }
    // Listed must come first: it turns away null and stale pointers before Kind() reads the
    // record.
    if (!Listed(doc.GetDoc(), record) || !analysis::HasWhereUsed(record->Kind()))
        return {};
    return analysis::RefOf(*record);
}
