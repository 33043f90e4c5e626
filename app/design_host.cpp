/*
 * Forwards the model's requests for record windows to the application, and shows its messages by
 * id, with both arguments converted from the design's code page.
 */
#include "app/design_host.h"

#include "app/child_frame.h"
#include "app/doc_target.h"
#include "app/tav_app.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

void CAppDesignHost::ShowClassCard(CClass& c) { m_app.ShowClassCard(c); }
void CAppDesignHost::ShowSubsystemCard(CSubsystem& s) { m_app.ShowSubsystemCard(s); }
void CAppDesignHost::OpenGraphWindow(CHDiagram& g) { m_app.OpenGraphWindow(g); }

void CAppDesignHost::CloseView(CDocObserver* view)
{
    // A view that no frame holds has no window to close, so the request ends here.
    if (CChildFrame* frame = m_app.FindFrame(view))
        m_app.CloseRecordFrame(frame);
}

void CAppDesignHost::Message(unsigned id, const std::string& arg1, const std::string& arg2)
{
    TavMessageBox(FormatString(LoadString(id), FromAnsi(arg1), FromAnsi(arg2)), MB_OK, MB_ICONEXCLAMATION);
}
