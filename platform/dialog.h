#pragma once
// Dialogs built from a template, addressed by control id. CControlHost is
// what dialogs and property pages share: the controls by id, their texts,
// checks and lists, and the notifications of their clicks and selection
// changes, routed to OnCommand(id, code).
//
// DoModal never blocks in tests: when a CUiScript is active, DoModal builds
// the dialog, shows it non-modally and hands it to the script's next dialog
// handler, which drives controls by id and ends it (or the script records an
// error and the dialog ends with IDCANCEL).

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "platform/command_ids.h"
#include "platform/dialog_template.h"
#include "platform/list_control.h"

class QCloseEvent;
class QPushButton;
class CUiScript;

// How a modal window built from templates runs and ends, shared by dialogs
// and property sheets: under a CUiScript the window is shown non-modally
// and handed to the script, otherwise a modal loop runs it. EndDialog may
// come before the loop starts (during the window's start), inside it, or
// with no loop at all.
class CModalRun {
public:
    bool IsEnded() const { return m_ended; }
    int GetEndCode() const { return m_endCode; }
    bool IsRunning() const { return m_running; }
    void Reset();
    void End(QDialog& window, int result);
    // create: builds and shows the window, false when it ended during its
    // start. scripted: hands it to the script, false when nothing was
    // queued for it. cancel: cancels as the user would. `kind` names the
    // window in the script's error for a window its handler left open.
    int Run(QDialog& window, const QString& kind, const std::function<bool()>& create,
            const std::function<bool(CUiScript&)>& scripted, const std::function<void()>& cancel);
    // The close box: cancel as the user would; the window only closes once ended.
    void Close(QCloseEvent* e, const std::function<void()>& cancel);

private:
    bool m_ended = false;
    int m_endCode = IDCANCEL;
    bool m_running = false;
};

class CControlHost {
public:
    explicit CControlHost(const DialogTemplate& tpl);
    virtual ~CControlHost();

    const DialogTemplate& Template() const { return m_tpl; }
    bool IsBuilt() const { return m_built; }

    QWidget* GetDlgItem(int id) const;                       // nullptr when there is none
    template <class W> W* GetDlgItemAs(int id) const { return qobject_cast<W*>(GetDlgItem(id)); }
    QString GetDlgItemText(int id) const;                    // edits, labels, buttons; combo: current text
    void SetDlgItemText(int id, const QString& text);
    void CheckDlgButton(int id, int check);                  // 0, 1 (2: partially, check boxes)
    int IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    void EnableDlgItem(int id, bool enable);
    void ShowDlgItem(int id, bool show);
    CListControl List(int id) const { return CListControl(GetDlgItem(id)); }
    // Combo and list helpers by id (see CListControl).
    int AddString(int id, const QString& text) { return List(id).AddString(text); }
    int FindStringExact(int id, int start, const QString& text) const { return List(id).FindStringExact(start, text); }
    int SetCurSel(int id, int index) { return List(id).SetCurSel(index); }
    int GetCurSel(int id) const { return List(id).GetCurSel(); }
    QString GetLBText(int id, int index) const { return List(id).GetText(index); }
    void* GetItemDataPtr(int id, int index) const { return List(id).GetItemDataPtr(index); }
    int SetItemDataPtr(int id, int index, void* p) { return List(id).SetItemDataPtr(index, p); }
    void ResetContent(int id) { List(id).ResetContent(); }
    int GetCount(int id) const { return List(id).GetCount(); }

    // Presses a button by id as a click would (the notification follows).
    // Disabled or hidden buttons do nothing; answers whether it was pressed.
    bool ClickDlgButton(int id);
    // Sets the selection of a combo or list box and sends its selection
    // change, as the user choosing the entry would.
    bool ChooseDlgItem(int id, int index);
    void GotoDlgCtrl(int id);                                // focus
    // Moves the focus to the next control (as Tab) before the control is
    // disabled when it has the focus.
    void DisableControl(int id);

    // Table of notification handlers (an alternative to overriding OnCommand).
    void OnControl(int id, unsigned code, std::function<void()> fn);

protected:
    // Makes a control of its own for a table entry; nullptr for the standard widget.
    virtual QWidget* CreateControl(const DialogControl& c, QWidget* parent);
    // Clicks (BN_CLICKED), combo/list selection changes (CBN_SELCHANGE /
    // LBN_SELCHANGE), list double clicks (LBN_DBLCLK), edit changes
    // (EN_CHANGE). Answers whether it was handled; the base runs the table.
    virtual bool OnCommand(int id, unsigned code);

    void BuildControls(QWidget* parent);
    const std::vector<QWidget*>& AllControls() const { return m_all; }

private:
    void Wire(int id, QWidget* w);
    const DialogTemplate& m_tpl;
    std::map<int, QWidget*> m_items;
    std::vector<QWidget*> m_all;
    std::map<std::pair<int, unsigned>, std::function<void()>> m_handlers;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_built = false;
};

class CDialog : public QDialog, public CControlHost {
    Q_OBJECT
public:
    explicit CDialog(const DialogTemplate& tpl, QWidget* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog and answers how it ended (IDOK, IDCANCEL, or the code
    // given to EndDialog).
    int DoModal();
    // Builds the controls, runs OnInitDialog and shows the dialog without a
    // modal loop. OnInitDialog answering true puts the focus on the first
    // tab stop. Answers false when the dialog was ended during its start.
    bool Create();
    void EndDialog(int result);
    bool IsEnded() const { return m_run.IsEnded(); }
    int GetEndCode() const { return m_run.GetEndCode(); }
    QPushButton* GetDefaultButton() const;

    // Exposed for the default IDOK/IDCANCEL routing and for tests.
    bool SendCommand(int id, unsigned code = BN_CLICKED) { return OnCommand(id, code); }

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // The base runs the handler table, then IDOK -> OnOK, IDCANCEL -> OnCancel.
    bool OnCommand(int id, unsigned code) override;

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

public:
    // QDialog's own slots go through the commands IDCANCEL and IDOK.
    void reject() override;
    void accept() override;

private:
    CModalRun m_run;
};
