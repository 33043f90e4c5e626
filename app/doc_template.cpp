/*
 * Looks up a template's strings, numbers its untitled designs and makes the child frame that suits
 * both the template's kind and the record given.
 */
#include "app/doc_template.h"

#include <QStringList>

#include "app/child_frame.h"
#include "model/classes.h"
#include "model/graphs.h"
#include "resources/string_table.h"

CDocTemplate::CDocTemplate(unsigned resourceId, FrameKind frame, ViewKind view)
    : m_resourceId(resourceId), m_frame(frame), m_view(view)
{
}

QString CDocTemplate::GetDocString(int part) const
{
    // value() returns an empty string for a part the resource does not have, so a short string is
    // not an error.
    return LoadString(m_resourceId).split(QLatin1Char('\n')).value(part);
}

QString CDocTemplate::NextUntitledTitle()
{
    // Raised before use, so numbering starts at 1.
    return GetDocString(1) + QString::number(++m_untitledCount);
}

CChildFrame* CDocTemplate::CreateFrame(CTavDocTarget& doc, CObject& record) const
{
    switch (m_frame) {
    case CardFrame:
        if (auto* c = dynamic_cast<CClass*>(&record))
            return new CCardFrame(doc, *c);
        break;
    case HierarchyFrame:
        if (auto* g = dynamic_cast<CHDiagram*>(&record))
            return new CHierarchyFrame(doc, *g);
        break;
    case SubsystemCardFrame:
        if (auto* s = dynamic_cast<CSubsystem*>(&record))
            return new CSubsystemCardFrame(doc, *s);
        break;
    case BrowserFrame:
        break;
    }
    return nullptr;
}
