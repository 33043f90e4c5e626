/*
 * Helpers for the browser panes: a source of list pictures, the placing of a label above its list,
 * and the passing of the document's card font to the main frame. Without a main frame the pictures
 * come from a local set and the font call does nothing.
 */
#include "views/browser/pane_support.h"

#include <QWidget>

#include "views/main_frame_access.h"
#include "model/document.h"
#include "platform/codepage.h"
#include "views/browser/list_resources.h"

const CListBoxExResources* PaneListResources()
{
    if (CMainFrameAccess* frame = CMainFrameAccess::Get())
        if (const CListBoxExResources* resources = frame->ListResources())
            return resources;
    // Built on the first call that gets this far, then shared by all later ones.
    static const CListBoxExResources own;
    return &own;
}

void LayoutPane(QWidget* pane, QWidget* label, QWidget* list)
{
    if (!label || !list)
        return;
    const int labelHeight = label->height();
    label->move(4, 1);
    // A 200 x 300 pane with a label 20 high gives a list at (4, 24) of 192 x 272, ending 4 pixels
    // short of the right and bottom edges. The max calls keep a very small pane from yielding a
    // negative size.
    list->setGeometry(4, labelHeight + 4, std::max(0, pane->width() - 8), std::max(0, pane->height() - labelHeight - 8));
    pane->update();
}

void FollowCardFont(const CTavDoc& doc)
{
    CMainFrameAccess* frame = CMainFrameAccess::Get();
    if (!frame)
        return;
    frame->SelectCardFace(FromAnsi(doc.GetCardFaceName()));
    // The stored size is in tenths of a point, and the integer division drops the rest: 105 shows
    // as "10".
    frame->SelectCardSize(QString::number(doc.GetCardFontSize() / 10));
}
