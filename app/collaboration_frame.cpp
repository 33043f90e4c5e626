/*
 * Gives a record's collaborations a window of their own and lets the views ask for one. The frame
 * wraps a pane and answers CRecordFrame's questions from the view inside it. The opener turns a
 * request into the activation of the frame that already shows the record, or else into a new
 * frame, and passes closing on to the application.
 */
#include "app/collaboration_frame.h"

#include "app/doc_target.h"
#include "app/main_frame.h"
#include "app/tav_app.h"
#include "model/classes.h"
#include "model/document.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "views/collab/collaboration_view.h"

CCollaborationGraphFrame::CCollaborationGraphFrame(CTavDocTarget& doc, CObject& record, QWidget* parent)
    : CRecordFrame(doc, IDR_COLLABORATIONGRAPH, parent), m_pane(new CCollaborationPane(doc.GetDoc(), record, this))
{
    // The pane fills the frame, but the view inside it is the observer; CloseCollaborationGraph
    // later looks the frame up by that view.
    SetView(m_pane, m_pane->View());
    connect(m_pane->View(), &CCollaborationView::paneActivated, this, [](QWidget*) {
        if (CTavApp* app = CTavApp::Instance())
            app->UpdateUI();
    });
    // The toolbar's and the shortcuts' zoom, copy and print follow the picture.
    connect(m_pane->View(), &CCollaborationView::pictureChanged, this, [] {
        if (CTavApp* app = CTavApp::Instance())
            app->UpdateUI();
    });
}

CCollaborationView* CCollaborationGraphFrame::GetView() const { return m_pane->View(); }

QString CCollaborationGraphFrame::FrameTitle() const
{
    const std::string* name = RecordName();
    if (!name)
        return GetDocTarget().GetTitle();
    return GetDocTarget().GetTitle() + QStringLiteral(" - Collaborations of ") + FromAnsi(*name);
}

const std::string* CCollaborationGraphFrame::RecordName() const
{
    if (!GetView()->GetRecord())
        return nullptr;
    // The returned pointer refers to this member, so it lasts only as long as the frame, and the
    // next call replaces its text.
    m_title = GetView()->RecordTitle();
    return &m_title;
}

CCmdTarget* CCollaborationGraphFrame::ViewTarget() const { return GetView()->CommandTarget(); }

void CCollaborationGraphFrame::ActivateView() { GetView()->OnActivateView(); }

namespace {

class CAppCollaborationOpener : public CCollaborationOpener {
public:
    explicit CAppCollaborationOpener(CTavApp& app) : m_app(app) {}

    void OpenCollaborationGraph(CTavDoc& doc, CObject& record) override
    {
        CMainFrame* main = m_app.GetMainFrame();
        CTavDocTarget* target = m_app.FindDocument(doc);
        if (!main || !target)
            return;
        // Records are compared by address, so two records of the same name get separate windows.
        for (CChildFrame* f : target->Frames())
            if (auto* c = qobject_cast<CCollaborationGraphFrame*>(f); c && c->GetView()->GetRecord() == &record) {
                main->ActivateChild(c);
                m_app.UpdateUI();
                return;
            }
        auto* frame = new CCollaborationGraphFrame(*target, record);
        // Puts the frame on the list searched above; without it, a second request for the record
        // would open a second window.
        target->AddFrame(frame);
        main->AddChild(frame);
        main->ActivateChild(frame);
        frame->GetView()->setFocus(Qt::OtherFocusReason);
        frame->UpdateTitle();
        frame->OnActivateFrame();
        m_app.UpdateUI();
    }

    void CloseCollaborationGraph(CCollaborationView& view) override
    {
        if (CChildFrame* frame = m_app.FindFrame(&view))
            m_app.CloseRecordFrame(frame);
    }

private:
    CTavApp& m_app;
};

}  // namespace

void InstallCollaborationOpener(CTavApp& app)
{
    // The static owner keeps the opener alive after this function returns, because Set is handed
    // only a raw pointer.
    static std::unique_ptr<CAppCollaborationOpener> opener;
    opener = std::make_unique<CAppCollaborationOpener>(app);
    CCollaborationOpener::Set(opener.get());
}
