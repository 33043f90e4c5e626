#pragma once
// The design's analysis windows: Find (Edit > Find, F3, Shift+F3), Where
// Used and the design checks (View > Check Design). Each is a tool window
// over the main window, one of each per design, made when first asked for
// and kept until the design closes. Each observes the design like a view
// and follows every edit: the find results are searched again, the checks
// run again, a record deleted leaves the lists.
//
// CDesignAnalysis is the design's part of it: it owns the three windows and
// carries their commands on the design's command target, so they reach the
// design from whichever of its windows is active.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/checks.h"
#include "analysis/find_index.h"
#include "analysis/records.h"
#include "analysis/where_used.h"
#include "model/observer.h"

class QAbstractItemView;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QPlainTextEdit;
class QPushButton;
class CCmdTarget;
class CTavApp;
class CTavDoc;
class CTavDocTarget;
class CClass;
class CRecordRowsModel;

// The base of the three: the design it watches, a table of records that
// opens a row on Enter or a double click, and Escape to close.
class CAnalysisWindow : public QWidget, public CDocObserver {
public:
    CAnalysisWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent);
    ~CAnalysisWindow() override;

    CTavDoc& Doc() const;
    // Opens the record of a row as Find does; false for a row out of range.
    bool OpenRow(int row);
    // Enter and Go To: the current row, or the first made current.
    bool OpenCurrentOrFirst();
    // The record of a row, or none (record null).
    virtual analysis::CRecordRef RowRecord(int row) const = 0;
    virtual int RowCount() const = 0;
    QTableView* Table() const { return m_table; }
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Shows the window; the first time beside the main window when the
    // screen has room there, else in its lower right corner, so it covers
    // as little of the cards as it can.
    void ShowBesideMain();
    // "Find - " and the design's title, which Save As changes.
    void UpdateCaption();

protected:
    QTableView* MakeTable(CRecordRowsModel* model);
    // The table's rows come from the derived window: a derived window's
    // destructor takes the model away before its rows go.
    void DetachTable();
    bool event(QEvent* event) override;
    // Escape closes; F3 and Shift+F3 step the design's find results; F1
    // opens the guide at the window's section.
    void keyPressEvent(QKeyEvent* event) override;
    // Whether the records seen by the last refresh are still those of the
    // design: any edit since makes the rows wait for the update that follows.
    bool Current() const;
    void MarkCurrent();
    void ShowRowMenu(const QPoint& globalPos);
    // The record of a row of the rows the last refresh made (each with its
    // `ref`), as RowRecord answers.
    template <class Rows>
    analysis::CRecordRef RowRef(const Rows& rows, int row) const
    {
        if (row < 0 || size_t(row) >= rows.size() || !Current())
            return {};
        return rows[size_t(row)].ref;
    }
    // Go To and Close at the foot of `layout`; Close closes, Go To is the
    // caller's to connect.
    QPushButton* AddGoAndClose(QBoxLayout* layout);
    // Go To is enabled only while it has somewhere to go: `enabled`, by
    // default any row; it follows the table's rows, and UpdateGo the rest.
    void FollowGo(QPushButton* go, std::function<bool()> enabled = {});
    void UpdateGo();

    CTavApp& m_app;
    CTavDocTarget& m_docTarget;
    QTableView* m_table = nullptr;
    QString m_caption;
    QString m_helpAnchor;  // F1: the guide's section on the window

private:
    uint64_t m_editCount = 0;
    bool m_placed = false;
    QPointer<QPushButton> m_go;
    std::function<bool()> m_goEnabled;
};

class CFindWindow : public CAnalysisWindow {
public:
    CFindWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent);
    ~CFindWindow() override { DetachTable(); }

    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;
    analysis::CRecordRef RowRecord(int row) const override;
    int RowCount() const override { return int(m_results.size()); }

    // Types the query (as the user does) and searches.
    void SetQuery(const QString& text);
    QString Query() const;
    void SetSearchDescriptions(bool on);
    // The results as the list shows them: "Kind\tText\tOwner" per row.
    QStringList ResultTexts() const;
    // F3 / Shift+F3: the next or previous result becomes current and opens;
    // past either end it goes round. False when there is no result.
    bool Step(int delta);
    QLineEdit* Edit() const { return m_edit; }
    // Comes to the front with the query box focused and its text selected.
    void Present();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    QString CellText(int row, int column) const;

    analysis::CFindIndex m_index;
    std::vector<uint32_t> m_results;
    QLineEdit* m_edit = nullptr;
    QCheckBox* m_descriptions = nullptr;
    QLabel* m_status = nullptr;
    CRecordRowsModel* m_model = nullptr;
};

class CWhereUsedWindow : public CAnalysisWindow {
public:
    CWhereUsedWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent);
    ~CWhereUsedWindow() override { DetachTable(); }

    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;
    analysis::CRecordRef RowRecord(int row) const override;
    int RowCount() const override { return int(m_uses.size()); }

    // Lists the uses of a class, contract or subsystem.
    void SetSubject(const analysis::CRecordRef& subject);
    // The subject; while it is no longer in the design its record is only
    // an address, to compare and never to follow.
    const analysis::CRecordRef& Subject() const { return m_subject; }
    QString Heading() const;
    QStringList RowTexts() const;  // "Use\tKind\tText\tOwner"

private:
    void Refresh();
    bool FindSubjectAgain();

    analysis::CRecordRef m_subject;
    // What the subject was called, to find it again after an undo reloads
    // the design: its name, and a contract's class.
    std::string m_subjectName, m_subjectClass;
    std::vector<analysis::CUsage> m_uses;
    std::vector<std::vector<QString>> m_texts;
    QLabel* m_heading = nullptr;
    CRecordRowsModel* m_model = nullptr;
};

class CProblemsWindow : public CAnalysisWindow {
public:
    CProblemsWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent);
    ~CProblemsWindow() override { DetachTable(); }

    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;
    analysis::CRecordRef RowRecord(int row) const override;
    int RowCount() const override { return int(m_problems.size()); }

    QStringList ProblemTexts() const;  // "rule\tKind\tName\tOwner\tmessage"
    // Switches a rule on or off, as its box on the Rules page does; the
    // choice is kept in the profile (section "Design Checks").
    void SetRuleEnabled(const std::string& rule, bool on);
    bool IsRuleEnabled(const std::string& rule) const;
    QTabWidget* Tabs() const { return m_tabs; }
    QListWidget* RuleList() const { return m_rules; }
    // The statistics page's summary and its table of classes.
    QString StatisticsSummary() const;
    QTableWidget* StatisticsTable() const { return m_statsTable; }

private:
    void Refresh();
    void RefreshStatistics();
    std::set<std::string> Disabled() const;

    std::vector<analysis::CProblem> m_problems;
    std::vector<std::vector<QString>> m_texts;
    CRecordRowsModel* m_model = nullptr;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_summary = nullptr;
    QListWidget* m_rules = nullptr;
    QPlainTextEdit* m_statsText = nullptr;
    QPlainTextEdit* m_statsBusiest = nullptr;
    QTableWidget* m_statsTable = nullptr;
    std::vector<CClass*> m_statsClasses;
    bool m_statsDirty = true;
};

class CDesignAnalysis {
public:
    CDesignAnalysis(CTavApp& app, CTavDocTarget& doc);
    ~CDesignAnalysis();

    // Edit > Find, Find Next, Find Previous, Where Used; View > Check Design.
    void RegisterCommands(CCmdTarget& target);

    // The windows, made on first use.
    CFindWindow& Find();
    CWhereUsedWindow& WhereUsed();
    CProblemsWindow& Problems();
    // Those made so far, or null.
    CFindWindow* FindIfOpen() const { return m_find; }
    CWhereUsedWindow* WhereUsedIfOpen() const { return m_whereUsed; }
    CProblemsWindow* ProblemsIfOpen() const { return m_problems; }

    // Where Used of a record: the window comes up listing its uses.
    void ShowWhereUsed(const analysis::CRecordRef& subject);
    // The windows made so far take the design's title again.
    void UpdateCaptions();

private:
    QWidget* Parent() const;

    CTavApp& m_app;
    CTavDocTarget& m_doc;
    QPointer<CFindWindow> m_find;
    QPointer<CWhereUsedWindow> m_whereUsed;
    QPointer<CProblemsWindow> m_problems;
};
