#include "app/doc_template.h"

#include <QStringList>

#include "resources/string_table.h"

CDocTemplate::CDocTemplate(unsigned resourceId, FrameKind frame, ViewKind view)
    : m_resourceId(resourceId), m_frame(frame), m_view(view)
{
}

QString CDocTemplate::GetDocString(int part) const
{
    return LoadString(m_resourceId).split(QLatin1Char('\n')).value(part);
}

QString CDocTemplate::NextUntitledTitle()
{
    return GetDocString(1) + QString::number(++m_untitledCount);
}
