#pragma once
// The collaboration graph window of a class or subsystem: one per record,
// like the card windows; the top-level subsystem's window is the whole
// design's.

#include "app/child_frame.h"

class CObject;
class CCollaborationPane;
class CCollaborationView;
class CTavApp;

class CCollaborationGraphFrame : public CRecordFrame {
    Q_OBJECT
public:
    CCollaborationGraphFrame(CTavDocTarget& doc, CObject& record, QWidget* parent = nullptr);
    CCollaborationView* GetView() const;
    QString FrameTitle() const override;

protected:
    const std::string* RecordName() const override;
    CCmdTarget* ViewTarget() const override;
    void ActivateView() override;

private:
    CCollaborationPane* m_pane = nullptr;
    mutable std::string m_title;
};

// Makes the views' opener of collaboration windows this application's.
void InstallCollaborationOpener(CTavApp& app);
