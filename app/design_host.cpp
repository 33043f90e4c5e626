#include "app/design_host.h"

#include "app/child_frame.h"
#include "app/doc_target.h"
#include "app/tav_app.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

void CAppDesignHost::ShowClassCard(CClass&) {}
void CAppDesignHost::ShowSubsystemCard(CSubsystem&) {}
void CAppDesignHost::OpenGraphWindow(CHDiagram&) {}

void CAppDesignHost::CloseView(CDocObserver* view)
{
    if (!view)
        return;
    for (const auto& doc : m_app.Documents())
        for (CChildFrame* frame : doc->Frames())
            if (frame->HoldsView(view)) {
                m_app.DestroyFrame(frame);
                return;
            }
}

void CAppDesignHost::Message(unsigned id, const std::string& arg1, const std::string& arg2)
{
    TavMessageBox(FormatString(LoadString(id), FromAnsi(arg1), FromAnsi(arg2)), MB_OK, MB_ICONEXCLAMATION);
}
