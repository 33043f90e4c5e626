#pragma once
// A document template binds the design document to a kind of child window
// and names the resource id that is that window's menu, icon and
// document string.

#include <QString>

class CObject;
class CChildFrame;
class CTavDocTarget;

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
    // A new frame of this template's kind for a record of the design: the
    // class, subsystem or graph the card and graph templates show. Null
    // when the record is not of the template's kind (the browser templates
    // make their frames through the application).
    CChildFrame* CreateFrame(CTavDocTarget& doc, CObject& record) const;

    // "Design1", "Design2", ...: the untitled names of this template.
    QString NextUntitledTitle();

private:
    unsigned m_resourceId;
    FrameKind m_frame;
    ViewKind m_view;
    int m_untitledCount = 0;
};
