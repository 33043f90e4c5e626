#pragma once
// Tabbed property sheets whose pages are built from templates. A page is
// built the first time it is shown (OnInitDialog then). Leaving a page asks
// its OnKillActive (false keeps it); OK asks the active page, then calls
// OnApply (by default OnOK) of every built page; Apply does the same
// without closing; Cancel
// calls OnCancel of every built page. CancelToClose turns
// the sheet to its closing state once edits have been written: Cancel is
// disabled and OK reads "Close"; Escape and the close box then do what the
// disabled Cancel does, nothing, so only Close writes the open page.
// Enter presses the focused push button (a sheet button or a page's), else
// the default button OK.
//
// Pages are not owned by the sheet: make them members of the sheet (they
// leave the sheet's widgets when destroyed) or delete them yourself.

#include <QDialog>
#include <vector>

#include "platform/dialog.h"

class QTabWidget;
class QPushButton;
class CPropertySheet;

class CPropertyPage : public QWidget, public CControlHost {
    Q_OBJECT
public:
    explicit CPropertyPage(const DialogTemplate& tpl);
    ~CPropertyPage() override;

    CPropertySheet* GetSheet() const { return m_sheet; }
    void SetModified(bool modified = true);
    bool IsModified() const { return m_modified; }
    QString GetTitle() const { return Template().caption; }

    virtual bool OnInitDialog() { return true; }
    virtual bool OnSetActive() { return true; }    // false: the page is not shown
    virtual bool OnKillActive() { return true; }   // false: the page stays
    virtual void OnOK() {}
    virtual void OnCancel() {}
    virtual bool OnApply() { OnOK(); SetModified(false); return true; }

    bool SendCommand(int id, unsigned code = BN_CLICKED) { return OnCommand(id, code); }

private:
    friend class CPropertySheet;
    void EnsureBuilt();
    CPropertySheet* m_sheet = nullptr;
    bool m_modified = false;
};

class CPropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit CPropertySheet(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Leaves the active page (its OnKillActive may refuse) and shows the
    // other; answers whether the page changed.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page);

    int DoModal();      // IDOK or IDCANCEL; scripted like CDialog::DoModal
    bool Create();      // builds and shows the start page without a modal loop
    void EndDialog(int result);
    bool IsEnded() const { return m_run.IsEnded(); }
    int GetEndCode() const { return m_run.GetEndCode(); }

    // IDOK, IDCANCEL or ID_APPLY_NOW, as a click on the sheet's button.
    bool PressButton(int id);
    void CancelToClose();
    bool IsCancelToClose() const { return m_cancelToClose; }
    QPushButton* GetButton(int id) const;   // IDOK, IDCANCEL, ID_APPLY_NOW, ID_HELP
    QTabWidget* TabWidget() const { return m_tabs; }

    // Sheet-wide notifications for derived sheets.
    virtual void OnSheetOK() {}
    virtual void OnSheetCancel() {}

    // Escape and the close box: Cancel while it can cancel, else nothing.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void OnTabChange(int index);
    bool DoApply();
    void UpdateApply();
    friend class CPropertyPage;
    std::vector<CPropertyPage*> m_pages;
    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    QPushButton* m_help;
    int m_startPage;
    int m_current = -1;
    bool m_switching = false;
    CModalRun m_run;
    bool m_cancelToClose = false;
};
