#pragma once
// Scripted answers for everything modal: message boxes, file choosers, the
// font chooser, dialogs and property sheets. A test makes a CUiScript on
// the stack; while it lives, nothing modal is shown or blocks. Each kind of
// request takes the next queued answer of its kind; when the queue is empty
// the request is answered with cancel and an error is recorded, so a test
// that forgot an answer fails instead of hanging.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/font_desc.h"

class CDialog;
class CPropertySheet;

class CUiScript {
public:
    CUiScript();     // becomes the active script (scripts nest; the newest wins)
    ~CUiScript();    // the one before becomes active again
    CUiScript(const CUiScript&) = delete;
    CUiScript& operator=(const CUiScript&) = delete;

    static CUiScript* Active();

    // --- Queue answers ----------------------------------------------------
    void AnswerMessageBox(int answer);                  // IDOK, IDYES, IDNO, IDCANCEL
    void ChooseFile(const QString& path);
    void CancelFile();
    void ChooseFont(const LogFontDesc& font, int sizeTenths);
    void CancelFont();
    // The handler drives the dialog by id and ends it (EndDialog, or a click
    // on OK / Cancel). A dialog it leaves open ends with IDCANCEL and an error.
    void HandleDialog(std::function<void(CDialog&)> handler);
    void HandleSheet(std::function<void(CPropertySheet&)> handler);

    // --- What was shown -----------------------------------------------------
    struct MessageBoxCall {
        QString text;
        QString caption;
        unsigned type = 0;      // button set
        unsigned icon = 0;      // icon actually shown
        int answer = 0;
    };
    struct FileCall {
        bool open = true;
        QString filter;         // the classic form, as given
        QString defaultExt;
        QString initialPath;
        QString title;
        QString answer;         // empty on cancel
    };
    struct FontCall {
        LogFontDesc initial;
        int initialSizeTenths = 0;
        bool chosen = false;
    };
    const std::vector<MessageBoxCall>& MessageBoxes() const { return m_boxes; }
    QStringList MessageTexts() const;
    const std::vector<FileCall>& FileRequests() const { return m_files; }
    const std::vector<FontCall>& FontRequests() const { return m_fonts; }
    QStringList DialogCaptions() const { return m_dialogCaptions; }   // dialogs and sheets, in order
    QStringList Errors() const { return m_errors; }
    bool AllAnswersUsed() const;

    // --- For the platform's modal calls -------------------------------------
    int NextMessageBox(const MessageBoxCall& call);
    bool NextFile(FileCall call, QString* path);
    bool NextFont(const FontCall& call, LogFontDesc* font, int* sizeTenths);
    bool NextDialog(CDialog& dialog);          // false when none was queued
    bool NextSheet(CPropertySheet& sheet);
    void AddError(const QString& error) { m_errors << error; }

private:
    struct FileAnswer { bool ok; QString path; };
    struct FontAnswer { bool ok; LogFontDesc font; int sizeTenths; };
    CUiScript* m_previous;
    std::deque<int> m_boxAnswers;
    std::deque<FileAnswer> m_fileAnswers;
    std::deque<FontAnswer> m_fontAnswers;
    std::deque<std::function<void(CDialog&)>> m_dialogHandlers;
    std::deque<std::function<void(CPropertySheet&)>> m_sheetHandlers;
    std::vector<MessageBoxCall> m_boxes;
    std::vector<FileCall> m_files;
    std::vector<FontCall> m_fonts;
    QStringList m_dialogCaptions;
    QStringList m_errors;
};
