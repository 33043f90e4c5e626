/*
 * Binds the copy command of a window to the drawing of what it shows. Each overload supplies one
 * function that tells whether there is something to draw and one that draws it twice, as an image
 * and as SVG. Add uses the first for both the command's enabled state and its handler, and draws
 * only when the command runs, so the picture shows the record as it is then.
 */
#include "app/copy_picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <functional>

#include "model/classes.h"
#include "model/graphs.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/wait_cursor.h"
#include "views/cards/front_card_view.h"
#include "views/cards/front_subsystem_view.h"
#include "views/export/design_pictures.h"
#include "views/graph/hierarchy_view.h"

namespace {

struct Picture {
    QImage image;
    QByteArray svg;
};

void Add(CCmdTarget& target, std::function<bool()> available, std::function<Picture()> draw)
{
    target.OnCommand(ID_EDIT_COPY, [available, draw] {
        // The draw functions dereference the record and the design unchecked, so this test has to
        // come before them.
        if (!available())
            return;
        Picture picture;
        {
            CWaitCursor wait;
            picture = draw();
        }
        auto* mime = new QMimeData;
        mime->setImageData(picture.image);  // offered as image/png, among others
        mime->setData(QStringLiteral("image/svg+xml"), picture.svg);
        // The clipboard takes ownership of the mime object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
    });
    target.OnUpdateCommand(ID_EDIT_COPY, [available](CCmdUI& ui) { ui.Enable(available()); });
}

}  // namespace

void AddCopyPictureCommand(CCmdTarget& target, const CFrontCardView& view)
{
    // The lambdas outlive this call and hold the view's address, so the view must live as long as
    // the target can run the command.
    const CFrontCardView* v = &view;
    Add(
        target, [v] { return v->GetClass() && v->GetDocument(); },
        [v] {
            const CClass& c = *v->GetClass();
            return Picture{DesignPictures::ClassCardImage(*v->GetDocument(), c, false),
                           DesignPictures::ClassCardSvg(*v->GetDocument(), c, false, FromAnsi(c.GetName()))};
        });
}

void AddCopyPictureCommand(CCmdTarget& target, const CFrontSubsystemView& view)
{
    const CFrontSubsystemView* v = &view;
    Add(
        target, [v] { return v->GetSubsystem() && v->GetDocument(); },
        [v] {
            const CSubsystem& s = *v->GetSubsystem();
            return Picture{DesignPictures::SubsystemCardImage(*v->GetDocument(), s, false),
                           DesignPictures::SubsystemCardSvg(*v->GetDocument(), s, false, FromAnsi(s.GetName()))};
        });
}

void AddCopyPictureCommand(CCmdTarget& target, const CHierarchyView& view)
{
    const CHierarchyView* v = &view;
    // HasGraph comes first, so that a view without a graph is not asked for one.
    Add(
        target, [v] { return v->HasGraph() && v->GetGraph().GetDocument(); },
        [v] {
            const CHDiagram& g = v->GetGraph();
            const CTavDoc& doc = *g.GetDocument();
            return Picture{DesignPictures::GraphImage(doc, g),
                           DesignPictures::GraphWindowSvg(doc, g, FromAnsi(g.GetTitle()))};
        });
}
