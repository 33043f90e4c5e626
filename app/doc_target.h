#pragma once
// The application's side of one open design: it owns the CTavDoc, keeps
// the child windows that show it, and is the design's command target
// (saving, closing, the Create and Options commands, the toolbar boxes).

#include <QString>
#include <memory>
#include <vector>

#include "platform/cmd_target.h"

class CTavDoc;
class CTavApp;
class CDocTemplate;
class CChildFrame;
class CUndoController;
class CDesignAnalysis;
struct CFileError;

class CTavDocTarget : public CCmdTarget {
public:
    CTavDocTarget(CTavApp& app, CDocTemplate& tpl, std::unique_ptr<CTavDoc> doc);
    ~CTavDocTarget() override;

    CTavDoc& GetDoc() const { return *m_doc; }
    // The design's undo history and its commands.
    CUndoController& UndoSupport() const { return *m_undo; }
    CDocTemplate& GetTemplate() const { return m_template; }
    // The design's Find, Where Used and Check Design windows.
    CDesignAnalysis& Analysis() const { return *m_analysis; }

    // The design's title as shown (file name, or Design1 ...).
    QString GetTitle() const;
    QString GetPathName() const;   // empty while untitled
    void SetPathName(const QString& path);

    const std::vector<CChildFrame*>& Frames() const { return m_frames; }
    void AddFrame(CChildFrame* frame);
    void RemoveFrame(CChildFrame* frame);

    // Save, with a chooser when there is no path yet or `saveAs`. False when
    // cancelled or failed (the message has been shown).
    bool DoSave(bool saveAs);
    // Asks "Save changes to %1?" when modified: Yes saves, No goes on,
    // Cancel (or a failed save) answers false.
    bool SaveModified();

    // The user's message for a load or save failure of this file.
    static QString FileErrorText(const CFileError& error, const QString& title);

private:
    void RegisterCommands();
    void OnCardFont();
    void OnGraphFont();
    void OnFaceComboChanged();
    void OnSizeComboChanged();
    void OnComboCloseUp();
    void OnWriteDesignDocument();
    void OnExportClassNames();
    // The file a writer other than Save is to write, chosen in the design's
    // folder; empty when the user cancels or chose an open design's file.
    QString ChooseOutputFile(unsigned filterId, const QString& extension, unsigned titleId);
    void OnImportClassNames();

    CTavApp& m_app;
    CDocTemplate& m_template;
    std::unique_ptr<CTavDoc> m_doc;
    std::vector<CChildFrame*> m_frames;
    std::unique_ptr<CUndoController> m_undo;  // goes before the design it watches
    std::unique_ptr<CDesignAnalysis> m_analysis;  // its windows observe the design: they go first
};
