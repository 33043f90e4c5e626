#pragma once
// The browser's upper pane: every responsibility of the design, sorted by
// its text "name (Class)" (form 102: label 1037 "Responsibilities:", list
// 2000 with extended selection).
//
// Lifetime and registration: the pane adds itself to the document's views
// and registers itself as the document's browser (m_browserView) in its
// constructor; the destructor undoes both (the browser registration only
// while it is still this pane).
//
// Commands: CommandTarget() is the pane's command target; the frame puts it
// first on the route while this pane is the active view.

#include <string>
#include <vector>

#include <QWidget>

#include "model/observer.h"

class QLabel;
class CTavDoc;
class CResponsibility;
class CCmdTarget;
class CResponsibilityListBox;

class CResponsibilityView : public QWidget, public CDocObserver {
    Q_OBJECT
public:
    CResponsibilityView(CTavDoc& doc, QWidget* parent);
    ~CResponsibilityView() override;

    CTavDoc& GetDocument() const { return m_doc; }

    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;
    void OnActivateView();
    CCmdTarget* CommandTarget() const;
    void Rebuild();

    // The text of a responsibility's line: its name, and " (Class)" when it
    // belongs to a class (Windows-1252 bytes).
    static void AppendLineText(const CResponsibility& r, std::string& out);

    // For tests and the frame.
    CResponsibilityListBox& GetList() const { return *m_list; }
    QLabel* GetLabel() const { return m_label; }
    bool IsMultiSelect() const { return m_multiSelect; }
    std::vector<int> GetSelectedIndexes() const;  // in list order
    void SetSelectedIndexes(const std::vector<int>& indexes);
    CResponsibility* GetLineRecord(int index) const;
    void DoubleClickLine(int index);

signals:
    void paneActivated(QWidget* pane);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CCommands;
    void Layout();
    void RegisterCommands();
    void DeleteSelected();

    CTavDoc& m_doc;
    QLabel* m_label = nullptr;
    CResponsibilityListBox* m_list = nullptr;
    CCommands* m_commands = nullptr;
    bool m_multiSelect = false;
    bool m_firstShown = false;
};
