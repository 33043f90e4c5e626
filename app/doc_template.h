#pragma once
// A document template binds the design document to a kind of child window
// and names the resource id that is that window's menu, icon and
// document string.

#include <QString>

class CDocTemplate {
public:
    enum FrameKind { BrowserFrame, CardFrame, HierarchyFrame, SubsystemCardFrame };
    enum ViewKind { SystemView, ResponsibilityView, FrontCardView, HierarchyView, FrontSubsystemView };

    CDocTemplate(unsigned resourceId, FrameKind frame, ViewKind view);

    unsigned ResourceId() const { return m_resourceId; }
    FrameKind GetFrameKind() const { return m_frame; }
    ViewKind GetViewKind() const { return m_view; }

    // One part of the resource's document string (see LoadString).
    QString GetDocString(int part) const;
    // "Design1", "Design2", ...: the untitled names of this template.
    QString NextUntitledTitle();

private:
    unsigned m_resourceId;
    FrameKind m_frame;
    ViewKind m_view;
    int m_untitledCount = 0;
};
