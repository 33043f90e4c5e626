/*
 * Stands in for the user: answers queued beforehand are handed out, first in first out, to the
 * modal calls that ask for them. Each kind of request has its own queue, so order matters only
 * within a kind. The Next functions record the request, take the front answer, or note an error
 * when there is none. Active scripts form a stack through m_previous, with g_activeScript as its
 * top.
 */
#include "platform/ui_script.h"

#include "platform/command_ids.h"
#include "platform/dialog.h"
#include "platform/property_sheet.h"

namespace {
CUiScript* g_activeScript = nullptr;
}

// The old top is saved in the initializer, before the body replaces it.
CUiScript::CUiScript() : m_previous(g_activeScript) { g_activeScript = this; }

CUiScript::~CUiScript()
{
    // Scripts should go newest first, as stack objects do, because m_previous is a plain pointer
    // to the one below.
    if (g_activeScript == this)
        g_activeScript = m_previous;
}

CUiScript* CUiScript::Active() { return g_activeScript; }

void CUiScript::AnswerMessageBox(int answer) { m_boxAnswers.push_back(answer); }
void CUiScript::ChooseFile(const QString& path) { m_fileAnswers.push_back({true, path}); }
void CUiScript::CancelFile() { m_fileAnswers.push_back({false, {}}); }
void CUiScript::ChooseFont(const LogFontDesc& font, int sizeTenths) { m_fontAnswers.push_back({true, font, sizeTenths}); }
void CUiScript::CancelFont() { m_fontAnswers.push_back({false, {}, 0}); }
void CUiScript::HandleDialog(std::function<void(CDialog&)> handler) { m_dialogHandlers.push_back(std::move(handler)); }
void CUiScript::HandleSheet(std::function<void(CPropertySheet&)> handler) { m_sheetHandlers.push_back(std::move(handler)); }

QStringList CUiScript::MessageTexts() const
{
    QStringList texts;
    for (const auto& box : m_boxes)
        texts << box.text;
    return texts;
}

// Errors records answers that were missing; this finds the opposite, answers queued for requests
// that never came.
bool CUiScript::AllAnswersUsed() const
{
    return m_boxAnswers.empty() && m_fileAnswers.empty() && m_fontAnswers.empty() && m_dialogHandlers.empty() &&
           m_sheetHandlers.empty();
}

int CUiScript::NextMessageBox(const MessageBoxCall& call)
{
    MessageBoxCall shown = call;
    if (m_boxAnswers.empty()) {
        m_errors << QStringLiteral("unanswered message box: %1").arg(call.text);
        shown.answer = IDCANCEL;
    } else {
        shown.answer = m_boxAnswers.front();
        m_boxAnswers.pop_front();
    }
    // Recorded with the answer given, also when the queue was empty, so MessageTexts lists
    // unanswered boxes too.
    m_boxes.push_back(shown);
    return shown.answer;
}

bool CUiScript::NextFile(FileCall call, QString* path)
{
    bool ok = false;
    if (m_fileAnswers.empty()) {
        m_errors << QStringLiteral("unanswered file chooser: %1").arg(call.filter);
    } else {
        FileAnswer a = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        // An empty path counts as a cancel, though it still uses up its answer.
        ok = a.ok && !a.path.isEmpty();
        if (ok)
            call.answer = a.path;
    }
    m_files.push_back(call);
    // The caller's path is cleared on cancel; NextFont, by contrast, leaves its outputs as they
    // were.
    if (path)
        *path = ok ? call.answer : QString();
    return ok;
}

bool CUiScript::NextFont(const FontCall& call, LogFontDesc* font, int* sizeTenths)
{
    FontCall shown = call;
    if (m_fontAnswers.empty()) {
        m_errors << QStringLiteral("unanswered font chooser");
    } else {
        FontAnswer a = m_fontAnswers.front();
        m_fontAnswers.pop_front();
        shown.chosen = a.ok;
        if (a.ok) {
            if (font)
                *font = a.font;
            if (sizeTenths)
                *sizeTenths = a.sizeTenths;
        }
    }
    m_fonts.push_back(shown);
    return shown.chosen;
}

bool CUiScript::NextDialog(CDialog& dialog)
{
    m_dialogCaptions << dialog.windowTitle();
    if (m_dialogHandlers.empty()) {
        m_errors << QStringLiteral("unhandled dialog: %1").arg(dialog.windowTitle());
        return false;
    }
    // The handler leaves the queue before it runs, because it may open another dialog and re-enter
    // this function. With A and B queued, a dialog opened by A then gets B instead of A again.
    auto handler = std::move(m_dialogHandlers.front());
    m_dialogHandlers.pop_front();
    // An empty handler is skipped, since calling it would throw; the dialog still counts as
    // handled.
    if (handler)
        handler(dialog);
    return true;
}

bool CUiScript::NextSheet(CPropertySheet& sheet)
{
    m_dialogCaptions << sheet.windowTitle();
    if (m_sheetHandlers.empty()) {
        m_errors << QStringLiteral("unhandled property sheet: %1").arg(sheet.windowTitle());
        return false;
    }
    // Removed before the call for the same reason as in NextDialog: a handler may open another
    // sheet.
    auto handler = std::move(m_sheetHandlers.front());
    m_sheetHandlers.pop_front();
    if (handler)
        handler(sheet);
    return true;
}
