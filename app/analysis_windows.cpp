/*
 * Shows a design's search results, the uses of one record and the design's problems in three tool
 * windows over a common base, which gives them the table, the row menu, the Go To button and the
 * keys. Each window observes its document: OnUpdate rebuilds the results and resets the table
 * model, whose callbacks read the new texts from the window. The edit count kept by MarkCurrent
 * tells whether the results still fit the design. CDesignAnalysis makes each window when it is
 * first asked for, connects the menu commands and deletes the windows with itself.
 */
#include "app/analysis_windows.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/statistics.h"
#include "analysis/where_used.h"
#include "app/doc_target.h"
#include "app/main_frame.h"
#include "app/record_opener.h"
#include "app/tav_app.h"
#include "model/document.h"
#include "platform/cmd_target.h"
#include "platform/codepage.h"
#include "platform/command_ids.h"
#include "platform/profile.h"

using analysis::CRecordRef;

// Rows whose texts a function gives, so a list of thousands of results
// costs nothing until its rows are drawn.
class CRecordRowsModel : public QAbstractTableModel {
public:
    using TextFn = std::function<QString(int row, int column)>;
    using CountFn = std::function<int()>;
    // The view calls `count` and `text` whenever it lays out or paints, so whatever they read must
    // live as long as the model is attached to a view.
    CRecordRowsModel(QStringList headers, CountFn count, TextFn text, QObject* parent)
        : QAbstractTableModel(parent), m_headers(std::move(headers)), m_count(std::move(count)), m_text(std::move(text))
    {
    }
    // A valid parent has no rows: the model is a flat table, and an answer other than 0 would make
    // each cell look like a branch of a tree.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_count(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_headers.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The tool tip gives the cell's own text, so an entry cut off by a narrow column can still
        // be read in full.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        return m_text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
            return m_headers[section];
        return {};
    }
    // Call this after the results have changed. The views then ask for the row count and texts
    // again, and lose their current row and selection, so a caller that wants to keep the row must
    // set it afterwards.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QStringList m_headers;
    CountFn m_count;
    TextFn m_text;
};

namespace {

QString Text(const std::string& ansi) { return FromAnsi(ansi); }

QString DesignTitle(const CTavDocTarget& doc) { return doc.GetTitle(); }

}  // namespace

// --- the base -------------------------------------------------------------

CAnalysisWindow::CAnalysisWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_app(app), m_docTarget(doc)
{
    // Closing only hides the window. It stays registered with the document and keeps its query,
    // subject and place for the next time it is shown.
    setAttribute(Qt::WA_DeleteOnClose, false);
    doc.GetDoc().AddView(this);
    MarkCurrent();
}

// The document must still exist here, or there would be no list to leave; a window that stayed on
// the list would be notified after its end.
CAnalysisWindow::~CAnalysisWindow() { m_docTarget.GetDoc().RemoveView(this); }

CTavDoc& CAnalysisWindow::Doc() const { return m_docTarget.GetDoc(); }

// False once the design was edited after the last MarkCurrent. The record pointers in the results
// may then be out of date and should not be followed before a refresh.
bool CAnalysisWindow::Current() const { return Doc().GetEditCount() == m_editCount; }

void CAnalysisWindow::MarkCurrent() { m_editCount = Doc().GetEditCount(); }

QPushButton* CAnalysisWindow::AddGoAndClose(QBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    auto* go = new QPushButton(QStringLiteral("&Go To"), this);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    return go;
}

// Call it after MakeTable, because the button follows the model of `m_table`. Without an `enabled`
// function the button is on while the table has rows; a window whose button also serves something
// else passes its own test and calls UpdateGo when that changes.
void CAnalysisWindow::FollowGo(QPushButton* go, std::function<bool()> enabled)
{
    m_go = go;
    m_goEnabled = std::move(enabled);
    if (QAbstractItemModel* model = m_table ? m_table->model() : nullptr) {
        connect(model, &QAbstractItemModel::modelReset, this, [this] { UpdateGo(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { UpdateGo(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { UpdateGo(); });
    }
    UpdateGo();
}

void CAnalysisWindow::UpdateGo()
{
    if (m_go)
        m_go->setEnabled(m_goEnabled ? m_goEnabled() : RowCount() > 0);
}

// Also sets `m_table`, on which the row methods below work. The table starts as a child of the
// window, and the caller puts it into a layout.
QTableView* CAnalysisWindow::MakeTable(CRecordRowsModel* model)
{
    m_table = new QTableView(this);
    m_table->setModel(model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enter and a double click (a single one where the desktop opens items so).
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex& i) { OpenRow(i.row()); });
    // The clicked row is made current first, because ShowRowMenu acts on the current row. A click
    // below the last row shows no menu. The point arrives in the viewport's coordinates, hence the
    // mapping through the viewport.
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = m_table->indexAt(p);
        if (!i.isValid())
            return;
        SetCurrentRow(i.row());
        ShowRowMenu(m_table->viewport()->mapToGlobal(p));
    });
    return m_table;
}

void CAnalysisWindow::UpdateCaption()
{
    // The design's title changes with Save As: taken afresh each time.
    setWindowTitle(m_caption + QStringLiteral(" - ") + DesignTitle(m_docTarget));
}

void CAnalysisWindow::ShowBesideMain()
{
    UpdateCaption();
    // Placed only the first time, so that a window the user has moved comes back where it was
    // left.
    if (!m_placed) {
        m_placed = true;
        if (QWidget* main = parentWidget()) {
            const QRect frame = main->frameGeometry();
            const QScreen* screen = main->screen();
            const QRect room = screen ? screen->availableGeometry() : frame;
            // Beside the main window when the screen has room; otherwise in
            // its lower right corner, where the cards (opened at the upper
            // left, their lines from the top) are covered least.
            int x = frame.right() + 1;
            int y = frame.top() + 90;
            // With the main window's right edge at 1299 and the screen's at 1919, a window 540
            // wide starts at 1300 and ends before 1919, so it stays beside. With the main window's
            // edge at 1500 it would reach 2041, and x becomes 1500 - 540 - 16 = 944.
            if (x + frameGeometry().width() > room.right()) {
                x = frame.right() - frameGeometry().width() - 16;
                y = frame.bottom() - frameGeometry().height() - 40;
            }
            // A window larger than the screen would put the upper bound below the lower one, which
            // std::clamp does not allow. Raising the bound with std::max keeps the window's top
            // left corner in view instead.
            move(std::clamp(x, room.left(), std::max(room.left(), room.right() - frameGeometry().width())),
                 std::clamp(y, room.top(), std::max(room.top(), room.bottom() - frameGeometry().height())));
        }
    }
    show();
    raise();
    activateWindow();
}

// Once the model is detached, the view calls its count and text functions no more, so the results
// behind them can be destroyed. Hiding first avoids painting an emptied table.
void CAnalysisWindow::DetachTable()
{
    hide();
    if (m_table)
        m_table->setModel(nullptr);
}

void CAnalysisWindow::ShowRowMenu(const QPoint& globalPos)
{
    const int row = CurrentRow();
    const CRecordRef ref = RowRecord(row);
    if (!ref.record)
        return;
    QMenu menu(this);
    QAction* open = menu.addAction(QStringLiteral("&Go To"));
    QAction* used = menu.addAction(QStringLiteral("Where &Used"));
    used->setEnabled(analysis::HasWhereUsed(ref.kind));
    // Gives null when the menu is dismissed, and then neither branch runs.
    QAction* chosen = menu.exec(globalPos);
    if (chosen == open)
        OpenRow(row);
    else if (chosen == used)
        m_docTarget.Analysis().ShowWhereUsed(ref);
}

// Gives -1 when there is no table or no current row; RowRecord answers that with an empty
// reference in the Find window, and callers test its record.
int CAnalysisWindow::CurrentRow() const
{
    const QModelIndex i = m_table ? m_table->currentIndex() : QModelIndex();
    return i.isValid() ? i.row() : -1;
}

void CAnalysisWindow::SetCurrentRow(int row)
{
    if (!m_table)
        return;
    // A row out of range clears both the selection and the current index, so CurrentRow gives -1
    // afterwards. That covers row 0 of an empty table.
    if (row < 0 || row >= RowCount()) {
        m_table->clearSelection();
        m_table->setCurrentIndex({});
        return;
    }
    const QModelIndex i = m_table->model()->index(row, 0);
    m_table->setCurrentIndex(i);
    m_table->selectRow(row);
    m_table->scrollTo(i);
}

bool CAnalysisWindow::OpenCurrentOrFirst()
{
    // No current row is -1 and becomes row 0. In an empty table SetCurrentRow then only clears,
    // and OpenRow finds no record and returns false.
    const int row = std::max(CurrentRow(), 0);
    SetCurrentRow(row);
    return OpenRow(row);
}

bool CAnalysisWindow::OpenRow(int row)
{
    // Results older than the last edit are rebuilt before the row is read, so no outdated record
    // pointer is handed on. The row number is then looked up in the rebuilt list.
    if (!Current())
        OnUpdate(nullptr, HINT_UPDATE_ALL, nullptr);
    const CRecordRef ref = RowRecord(row);
    if (!ref.record)
        return false;
    return OpenFoundRecord(m_app, m_docTarget, ref) != nullptr;
}

namespace {
// F3 alone or with Shift. Ctrl, Alt and other modifiers make it a different key, while the keypad
// flag is ignored.
bool IsFindStep(const QKeyEvent& e)
{
    return e.key() == Qt::Key_F3 && (e.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == Qt::NoModifier;
}
}  // namespace

bool CAnalysisWindow::event(QEvent* event)
{
    // The main window's F3 reaches a tool window too, but it steps the
    // design of the active child window: taken here first, F3 steps the
    // results of this window's own design.
    if (event->type() == QEvent::ShortcutOverride &&
        (IsFindStep(*static_cast<QKeyEvent*>(event)) || static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)) {
        // Accepting the override makes Qt deliver the key as an ordinary key press in place of the
        // shortcut. It then reaches keyPressEvent below, unless the focused control uses it first.
        // F1 takes the same way, to open this window's own section of the guide.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CAnalysisWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        // The guide at this window's own section.
        m_app.OpenHelp(m_helpAnchor);
        return;
    }
    if (IsFindStep(*event)) {
        // F3 in each of the analysis windows steps the results of the Find window, backwards with
        // Shift. When there is no Find window, the key is used up without effect.
        if (CFindWindow* find = m_docTarget.Analysis().FindIfOpen())
            find->Step(event->modifiers() & Qt::ShiftModifier ? -1 : 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- Find -----------------------------------------------------------------

CFindWindow::CFindWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent) : CAnalysisWindow(app, doc, parent)
{
    m_caption = QStringLiteral("Find");
    m_helpAnchor = QStringLiteral("find");
    UpdateCaption();
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Fi&nd:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(QStringLiteral("words of a name or text, in any order"));
    m_edit->setClearButtonEnabled(true);
    label->setBuddy(m_edit);
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    layout->addLayout(row);
    m_descriptions = new QCheckBox(QStringLiteral("Search &descriptions too"), this);
    layout->addWidget(m_descriptions);
    // The cells are made from the index when they are drawn. The callbacks capture this window,
    // which is also the model's parent.
    m_model = new CRecordRowsModel(
        {QStringLiteral("Kind"), QStringLiteral("Text"), QStringLiteral("Owner")}, [this] { return RowCount(); },
        [this](int r, int c) { return CellText(r, c); }, this);
    layout->addWidget(MakeTable(m_model), 1);
    m_table->setColumnWidth(0, 110);
    m_table->setColumnWidth(1, 260);
    m_status = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    auto* go = new QPushButton(QStringLiteral("&Go To"), this);
    auto* used = new QPushButton(QStringLiteral("Where &Used"), this);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(m_status, 1);
    buttons->addWidget(go);
    buttons->addWidget(used);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    resize(540, 400);

    // The search runs again at each change of the text or of the check box, so the results follow
    // the typing without a Find button.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(m_descriptions, &QCheckBox::toggled, this, [this] { Search(); });
    // Enter opens the current result (the first when none is chosen yet);
    // the arrow keys move through the results without leaving the box.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { OpenCurrentOrFirst(); });
    m_edit->installEventFilter(this);
    connect(go, &QPushButton::clicked, this, [this] { OpenCurrentOrFirst(); });
    FollowGo(go);
    connect(used, &QPushButton::clicked, this, [this] {
        const CRecordRef ref = RowRecord(CurrentRow());
        if (ref.record && analysis::HasWhereUsed(ref.kind))
            m_docTarget.Analysis().ShowWhereUsed(ref);
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Needed on both signals: a model reset drops the current row without reporting a change of
    // current row, and the button would otherwise keep the state of a row that is gone.
    auto updateUsed = [this, used] {
        const CRecordRef ref = RowRecord(CurrentRow());
        used->setEnabled(ref.record && analysis::HasWhereUsed(ref.kind));
    };
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, updateUsed);
    connect(m_model, &QAbstractItemModel::modelReset, this, updateUsed);
    updateUsed();

    // The index must be built before the first search. This comes last because Search writes to
    // the status label and resets the model made above.
    m_index.Build(Doc());
    Search();
}

bool CFindWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int count = RowCount();
        int row = CurrentRow();
        const bool moves =
            key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp;
        // With no results the keys go on to the edit box as usual.
        if (count > 0 && moves) {
            // A page is the number of visible rows less one, so that one row stays in sight: 200
            // pixels at 20 a row give 9. The inner std::max avoids a division by zero, and the
            // outer one makes a page at least one row in a very low window.
            const int page = std::max(1, m_table->viewport()->height() / std::max(1, m_table->rowHeight(0)) - 1);
            const int step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : key == Qt::Key_PageDown ? page : -page;
            // Without a current row, moving down starts at the first result and moving up at the
            // last. The clamp stops at both ends, unlike Step, which goes round.
            row = std::clamp(row < 0 ? (step > 0 ? 0 : count - 1) : row + step, 0, count - 1);
            SetCurrentRow(row);
            // The key is used up here, so the text cursor stays where it is and the box keeps the
            // focus.
            return true;
        }
    }
    return CAnalysisWindow::eventFilter(watched, event);
}

void CFindWindow::OnUpdate(CDocObserver*, long hint, void*)
{
    if (hint == HINT_UPDATE_DRAWOBJ)
        return;
    // Taken before the index is rebuilt, because `m_results` holds positions in the old index. If
    // the edit count has already moved on, the reference is empty and no row is restored.
    const CRecordRef current = Current() ? RowRecord(CurrentRow()) : CRecordRef{};
    m_index.Build(Doc());
    // Must come before Search: the reset there makes the table ask for its cells, and CellText
    // gives empty texts as long as the window is not current.
    MarkCurrent();
    Search();
    // The result the user was on stays current while it is still found.
    if (current.record)
        if (const std::ptrdiff_t at = m_index.IndexOf(current); at >= 0)
            for (size_t i = 0; i < m_results.size(); ++i)
                if (m_results[i] == uint32_t(at)) {
                    SetCurrentRow(int(i));
                    break;
                }
}

void CFindWindow::Search()
{
    // The query is turned into Windows-1252, the code page of the design's texts. The results are
    // positions in `m_index`, so they lose their meaning whenever it is built again.
    m_results = m_index.Search(ToAnsi(m_edit->text()), m_descriptions->isChecked());
    m_model->Reset();
    if (m_edit->text().trimmed().isEmpty())
        m_status->setText(QStringLiteral("Type words to find."));
    else if (m_results.empty())
        m_status->setText(QStringLiteral("Nothing found."));
    else
        m_status->setText(m_results.size() == 1 ? QStringLiteral("1 record found.")
                                                : QStringLiteral("%1 records found.").arg(m_results.size()));
}

QString CFindWindow::CellText(int row, int column) const
{
    // Between an edit and the refresh the view may still paint. It gets empty cells then, and the
    // records behind the old index are not touched.
    if (row < 0 || size_t(row) >= m_results.size() || !Current())
        return {};
    const CRecordRef& ref = m_index.At(m_results[size_t(row)]);
    switch (column) {
    case 0: return QString::fromLatin1(analysis::KindLabel(ref.kind));
    case 1: return Text(analysis::RecordText(ref));
    default: return Text(analysis::OwnerText(ref));
    }
}

CRecordRef CFindWindow::RowRecord(int row) const
{
    // The same test as in CellText: an outdated index gives an empty reference, which callers
    // recognise by its null record.
    if (row < 0 || size_t(row) >= m_results.size() || !Current())
        return {};
    return m_index.At(m_results[size_t(row)]);
}

void CFindWindow::SetQuery(const QString& text) { m_edit->setText(text); }

QString CFindWindow::Query() const { return m_edit->text(); }

void CFindWindow::SetSearchDescriptions(bool on) { m_descriptions->setChecked(on); }

QStringList CFindWindow::ResultTexts() const
{
    QStringList out;
    for (int r = 0; r < RowCount(); ++r)
        out << CellText(r, 0) + QLatin1Char('\t') + CellText(r, 1) + QLatin1Char('\t') + CellText(r, 2);
    return out;
}

bool CFindWindow::Step(int delta)
{
    // An edit may have changed the results, so they are rebuilt before the rows are counted.
    if (!Current())
        OnUpdate(nullptr, HINT_UPDATE_ALL, nullptr);
    const int count = RowCount();
    if (count == 0)
        return false;
    int row = CurrentRow();
    // Goes round at both ends. With 5 results, row 4 and delta 1 give 0; row 0 and delta -1 give
    // (-1 + 5) % 5 = 4. The count is added because the remainder of a negative number is negative
    // in C++.
    row = row < 0 ? (delta > 0 ? 0 : count - 1) : ((row + delta) % count + count) % count;
    SetCurrentRow(row);
    return OpenRow(row);
}

void CFindWindow::Present()
{
    ShowBesideMain();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    // Selects the old query, so that typing replaces it while Enter can still use it.
    m_edit->selectAll();
}

// --- Where Used -----------------------------------------------------------

CWhereUsedWindow::CWhereUsedWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent)
    : CAnalysisWindow(app, doc, parent)
{
    m_caption = QStringLiteral("Where Used");
    m_helpAnchor = QStringLiteral("where-used");
    UpdateCaption();
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setWordWrap(true);
    layout->addWidget(m_heading);
    // The rows come from `m_texts`, which Refresh has already made, so painting does not touch the
    // design's records.
    m_model = new CRecordRowsModel(
        {QStringLiteral("Use"), QStringLiteral("Kind"), QStringLiteral("Text"), QStringLiteral("Owner")},
        [this] { return RowCount(); },
        [this](int r, int c) {
            return r >= 0 && size_t(r) < m_texts.size() ? m_texts[size_t(r)][size_t(c)] : QString();
        },
        this);
    layout->addWidget(MakeTable(m_model), 1);
    m_table->setColumnWidth(0, 190);
    m_table->setColumnWidth(1, 100);
    m_table->setColumnWidth(2, 180);
    QPushButton* go = AddGoAndClose(layout);
    connect(go, &QPushButton::clicked, this, [this] { OpenCurrentOrFirst(); });
    FollowGo(go);
    resize(600, 340);
}

// The name, and for a contract the name of its class, are copied while the record is at hand.
// FindSubjectAgain needs them when the record itself no longer exists.
void CWhereUsedWindow::SetSubject(const CRecordRef& subject)
{
    m_subject = subject;
    m_subjectName = subject.record ? analysis::RecordText(subject) : std::string();
    m_subjectClass = subject.kind == RecordKind::Contract && subject.ownerClass ? subject.ownerClass->GetName()
                                                                                   : std::string();
    Refresh();
}

bool CWhereUsedWindow::FindSubjectAgain()
{
    CTavDoc& doc = Doc();
    // `r` comes from the design's own list, and only its Serial() is read. The remembered pointer
    // is compared but not followed, since its record may be gone. The serial tells the old record
    // from a new one that happens to lie at the same address.
    auto same = [this](CObject* r) { return r == m_subject.record && r->Serial() == m_subject.serial; };
    // The record itself while the design still lists it.
    switch (m_subject.kind) {
    case RecordKind::Class:
        for (CClass* c : doc.GetClasses())
            if (same(c))
                return true;
        break;
    case RecordKind::Subsystem:
        for (CSubsystem* s : doc.GetSubsystems())
            if (same(s))
                return true;
        break;
    case RecordKind::Contract:
        for (CContract* k : doc.GetContracts())
            if (same(k))
                return true;
        break;
    default: return false;
    }
    // Undo and redo load the design afresh: the record of the same name
    // stands for it then.
    CObject* again = nullptr;
    // A contract is looked up within the class it was listed under, since contracts of different
    // classes may share a name. The first one of that name is taken.
    if (m_subject.kind == RecordKind::Class)
        again = doc.FindClass(m_subjectName);
    else if (m_subject.kind == RecordKind::Subsystem)
        again = doc.FindSubsystem(m_subjectName);
    else if (CClass* c = doc.FindClass(m_subjectClass))
        for (CContract* k : c->GetContracts())
            if (k->GetName() == m_subjectName) {
                again = k;
                break;
            }
    if (!again)
        return false;
    // The new reference carries the new record's pointer and serial, so the next refresh finds it
    // in the lists without going by name.
    m_subject = analysis::RefOf(*again);
    return true;
}

void CWhereUsedWindow::Refresh()
{
    MarkCurrent();
    m_uses.clear();
    m_texts.clear();
    if (!m_subject.record) {
        m_heading->setText(QStringLiteral("Nothing chosen."));
    } else if (!FindSubjectAgain()) {
        // Kept by name: an undo that brings the record back lists it again.
        m_heading->setText(QStringLiteral("%1 '%2' is no longer in the design.")
                               .arg(QString::fromLatin1(analysis::KindLabel(m_subject.kind)), Text(m_subjectName)));
    } else {
        // Read again because the record may have been renamed since. A later search by name then
        // uses the latest name.
        m_subjectName = analysis::RecordText(m_subject);
        m_uses = analysis::WhereUsed(Doc(), m_subject);
        // One row of texts for each use, in the same order: the table shows row n of `m_texts`,
        // and Go To opens row n of `m_uses`.
        for (const analysis::CUsage& u : m_uses)
            m_texts.push_back({Text(u.relation), QString::fromLatin1(analysis::KindLabel(u.ref.kind)),
                               Text(analysis::RecordText(u.ref)), Text(analysis::OwnerText(u.ref))});
        QString what = QString::fromLatin1(analysis::KindLabel(m_subject.kind)) + QStringLiteral(" '") +
                       Text(m_subjectName) + QLatin1Char('\'');
        if (m_subject.kind == RecordKind::Contract && m_subject.ownerClass)
            what += QStringLiteral(" of '") + Text(m_subject.ownerClass->GetName()) + QLatin1Char('\'');
        m_heading->setText(m_uses.empty() ? what + QStringLiteral(" is used nowhere.")
                                          : what + QStringLiteral(" is used %1 %2:")
                                                       .arg(m_uses.size())
                                                       .arg(m_uses.size() == 1 ? QStringLiteral("time")
                                                                               : QStringLiteral("times")));
    }
    // Done in every case, also when there is no subject or it was not found, so that the rows of
    // the previous answer leave the table.
    m_model->Reset();
    m_table->resizeColumnToContents(0);
}

void CWhereUsedWindow::OnUpdate(CDocObserver*, long hint, void*)
{
    if (hint != HINT_UPDATE_DRAWOBJ)
        Refresh();
}

CRecordRef CWhereUsedWindow::RowRecord(int row) const { return RowRef(m_uses, row); }

QString CWhereUsedWindow::Heading() const { return m_heading->text(); }

QStringList CWhereUsedWindow::RowTexts() const
{
    QStringList out;
    for (const auto& row : m_texts)
        out << row[0] + QLatin1Char('\t') + row[1] + QLatin1Char('\t') + row[2] + QLatin1Char('\t') + row[3];
    return out;
}

// --- Check Design ---------------------------------------------------------

namespace {
// The profile section that holds the rules' switches, with the rule's id as key. They are kept
// with the application's settings and not in a design.
const QString kChecksSection = QStringLiteral("Design Checks");
}

CProblemsWindow::CProblemsWindow(CTavApp& app, CTavDocTarget& doc, QWidget* parent)
    : CAnalysisWindow(app, doc, parent)
{
    m_caption = QStringLiteral("Check Design");
    m_helpAnchor = QStringLiteral("checks");
    UpdateCaption();
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);

    auto* problems = new QWidget(m_tabs);
    auto* pl = new QVBoxLayout(problems);
    m_summary = new QLabel(problems);
    pl->addWidget(m_summary);
    m_model = new CRecordRowsModel(
        {QStringLiteral("Rule"), QStringLiteral("Kind"), QStringLiteral("Record"), QStringLiteral("Owner"),
         QStringLiteral("Message")},
        [this] { return RowCount(); },
        [this](int r, int c) {
            return r >= 0 && size_t(r) < m_texts.size() ? m_texts[size_t(r)][size_t(c)] : QString();
        },
        this);
    m_table = nullptr;
    QTableView* table = MakeTable(m_model);
    // MakeTable creates the table as a child of the window itself, but it belongs on the Problems
    // page.
    table->setParent(problems);
    table->setColumnWidth(0, 170);
    table->setColumnWidth(1, 100);
    table->setColumnWidth(2, 160);
    table->setColumnWidth(3, 100);
    pl->addWidget(table, 1);
    m_tabs->addTab(problems, QStringLiteral("&Problems"));

    auto* rules = new QWidget(m_tabs);
    auto* rl = new QVBoxLayout(rules);
    auto* note = new QLabel(QStringLiteral("The checks to run (kept for every design):"), rules);
    rl->addWidget(note);
    m_rules = new QListWidget(rules);
    for (const analysis::CRule& r : analysis::Rules()) {
        auto* item = new QListWidgetItem(QString::fromLatin1(r.id) + QStringLiteral(" \u2014 ") +
                                             QString::fromLatin1(r.summary),
                                         m_rules);
        // The id is kept apart from the shown text, which also holds the summary, so that the
        // handler below can name the rule exactly.
        item->setData(Qt::UserRole, QString::fromLatin1(r.id));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The boxes are set before itemChanged is connected, so filling the list neither writes to
        // the profile nor runs the checks.
        item->setCheckState(IsRuleEnabled(r.id) ? Qt::Checked : Qt::Unchecked);
    }
    rl->addWidget(m_rules, 1);
    connect(m_rules, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        SetRuleEnabled(item->data(Qt::UserRole).toString().toStdString(), item->checkState() == Qt::Checked);
    });
    m_tabs->addTab(rules, QStringLiteral("&Rules"));

    auto* stats = new QWidget(m_tabs);
    auto* sl = new QVBoxLayout(stats);
    // The counts and depths beside the busiest classes, the table of every
    // class below.
    auto* top = new QHBoxLayout;
    m_statsText = new QPlainTextEdit(stats);
    m_statsBusiest = new QPlainTextEdit(stats);
    for (QPlainTextEdit* t : {m_statsText, m_statsBusiest}) {
        t->setReadOnly(true);
        t->setFixedHeight(t->fontMetrics().lineSpacing() * 12 + 12);
        top->addWidget(t, 1);
    }
    sl->addLayout(top);
    m_statsTable = new QTableWidget(stats);
    m_statsTable->setColumnCount(6);
    m_statsTable->setHorizontalHeaderLabels({QStringLiteral("Class"), QStringLiteral("Responsibilities"),
                                             QStringLiteral("Contracts"), QStringLiteral("Fan-out"),
                                             QStringLiteral("Fan-in"), QStringLiteral("Depth")});
    m_statsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_statsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_statsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_statsTable->verticalHeader()->hide();
    m_statsTable->verticalHeader()->setDefaultSectionSize(m_statsTable->fontMetrics().height() + 4);
    m_statsTable->setAlternatingRowColors(true);
    m_statsTable->horizontalHeader()->setStretchLastSection(true);
    m_statsTable->setColumnWidth(0, 180);
    sl->addWidget(m_statsTable, 1);
    // The table can be sorted, so the row on the screen is no index into `m_statsClasses`; the
    // name cell carries that index. If sorting brings class 7 to row 0, its cell still says 7.
    // After an edit not yet shown here, nothing is opened, as the class pointers may be outdated.
    connect(m_statsTable, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (!Current())
            return;
        QTableWidgetItem* item = m_statsTable->item(row, 0);
        const size_t i = item ? size_t(item->data(Qt::UserRole).toULongLong()) : m_statsClasses.size();
        if (i < m_statsClasses.size())
            OpenFoundRecord(m_app, m_docTarget, analysis::RefOf(*m_statsClasses[i]));
    });
    m_tabs->addTab(stats, QStringLiteral("&Statistics"));
    // Statistics are computed late: Refresh only marks them dirty while another page is in front,
    // and the next change of page brings them up to date.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (m_statsDirty)
            RefreshStatistics();
    });

    QPushButton* go = AddGoAndClose(layout);
    connect(go, &QPushButton::clicked, this, [this] {
        // Page 2 is Statistics, by the order of the addTab calls above; the numbers here, in the
        // button's test and in Refresh must follow that order. For a class the button sends the
        // table's own double click signal, so both ways run the same code.
        if (m_tabs->currentIndex() != 2)
            OpenCurrentOrFirst();
        else if (m_statsTable->rowCount() > 0)  // the current class, or the first, as on the other tabs
            emit m_statsTable->cellDoubleClicked(std::max(m_statsTable->currentRow(), 0), 0);
    });
    // Problems: a problem to go to; Rules: nothing; Statistics: a class.
    FollowGo(go, [this] {
        const int page = m_tabs->currentIndex();
        return page == 0 ? RowCount() > 0 : page == 2 && m_statsTable->rowCount() > 0;
    });
    // Connected after the handler that refreshes the statistics. Qt calls them in that order, so
    // the button is judged by the filled table.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { UpdateGo(); });
    resize(780, 420);
    // Comes last because it uses the summary, the table, the tabs and, through them, the
    // statistics controls.
    Refresh();
}

bool CProblemsWindow::IsRuleEnabled(const std::string& rule) const
{
    // The default of 1 means that a rule without an entry is on, so a newly added rule runs until
    // someone switches it off.
    return m_app.Profile().GetProfileInt(kChecksSection, QString::fromStdString(rule), 1) != 0;
}

void CProblemsWindow::SetRuleEnabled(const std::string& rule, bool on)
{
    // Unknown ids are not written to the profile. Setting a rule to the state it already has ends
    // here too and saves another run of the checks.
    if (!analysis::FindRule(rule) || IsRuleEnabled(rule) == on)
        return;
    m_app.Profile().WriteProfileInt(kChecksSection, QString::fromStdString(rule), on ? 1 : 0);
    for (int i = 0; i < m_rules->count(); ++i)
        if (QListWidgetItem* item = m_rules->item(i); item->data(Qt::UserRole).toString().toStdString() == rule) {
            // The call may come from elsewhere than the list, so the box is brought into line with
            // the profile. Blocking the list's signals keeps itemChanged from calling back into
            // this method.
            const QSignalBlocker quiet(m_rules);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    Refresh();
}

std::set<std::string> CProblemsWindow::Disabled() const
{
    std::set<std::string> off;
    for (const analysis::CRule& r : analysis::Rules())
        if (!IsRuleEnabled(r.id))
            off.insert(r.id);
    return off;
}

void CProblemsWindow::Refresh()
{
    MarkCurrent();
    m_problems = analysis::RunChecks(Doc(), Disabled());
    m_texts.clear();
    // The texts are copied row by row in the order of `m_problems`, so a row number means the same
    // in both. A problem without an owner gets an empty cell.
    for (const analysis::CProblem& p : m_problems)
        m_texts.push_back({QString::fromStdString(p.rule), QString::fromLatin1(analysis::KindLabel(p.ref.kind)),
                           Text(p.name), p.owner ? Text(*p.owner) : QString(), Text(p.message)});
    m_model->Reset();
    for (int column : {0, 1, 3})
        m_table->resizeColumnToContents(column);
    const size_t off = Disabled().size();
    QString summary = m_problems.empty() ? QStringLiteral("No problems found.")
                      : m_problems.size() == 1 ? QStringLiteral("1 problem found.")
                                               : QStringLiteral("%1 problems found.").arg(m_problems.size());
    if (off)
        summary += QStringLiteral(" %1 of %2 rules are switched off.").arg(off).arg(analysis::Rules().size());
    m_summary->setText(summary);
    // The design or the rules may have changed, so the statistics count as outdated. They are
    // worked out at once only when their page is in front.
    m_statsDirty = true;
    if (m_tabs->currentIndex() == 2)
        RefreshStatistics();
}

void CProblemsWindow::RefreshStatistics()
{
    m_statsDirty = false;
    const analysis::CDesignStatistics st = analysis::ComputeStatistics(Doc());
    QString text;
    // Position i means the same kind in `counts` and in Kinds(), which is what pairs each number
    // with its label.
    for (size_t i = 0; i < st.counts.size(); ++i) {
        QString label = QString::fromLatin1(analysis::KindPluralName(analysis::CDesignStatistics::Kinds()[i]));
        label[0] = label[0].toUpper();
        text += QStringLiteral("%1: %2\n").arg(label).arg(st.counts[i]);
    }
    text += QStringLiteral("Deepest inheritance: %1").arg(st.deepestInheritance);
    if (st.deepestClass)
        text += QStringLiteral(" ('%1')").arg(Text(st.deepestClass->GetName()));
    text += QStringLiteral("\nDeepest subsystem nesting: %1").arg(st.deepestNesting);
    if (st.deepestSubsystem)
        text += QStringLiteral(" ('%1')").arg(Text(st.deepestSubsystem->GetName()));
    m_statsText->setPlainText(text);
    QString busiest = QStringLiteral("Busiest classes (fan-in + fan-out):");
    if (st.busiest.empty())
        busiest += QStringLiteral("\n  none: no class uses another");
    for (size_t i : st.busiest)
        busiest += QStringLiteral("\n  %1: fan-in %2, fan-out %3")
                       .arg(Text(st.classes[i].cls->GetName()))
                       .arg(st.classes[i].fanIn)
                       .arg(st.classes[i].fanOut);
    m_statsBusiest->setPlainText(busiest);

    m_statsClasses.clear();
    // Sorting must be off while the rows are filled. Otherwise setting a cell in the sorted column
    // could move its row at once, and the remaining cells would land in another class's row.
    m_statsTable->setSortingEnabled(false);
    m_statsTable->setRowCount(int(st.classes.size()));
    for (size_t r = 0; r < st.classes.size(); ++r) {
        const analysis::CClassStatistics& c = st.classes[r];
        m_statsClasses.push_back(c.cls);
        auto* name = new QTableWidgetItem(Text(c.cls->GetName()));
        // The class's index in `m_statsClasses`, which travels with the cell when the table is
        // sorted.
        name->setData(Qt::UserRole, qulonglong(r));
        m_statsTable->setItem(int(r), 0, name);
        // In the order of the column headings after Class; a new column needs its place in both,
        // and in the loop's bound.
        const size_t values[] = {c.responsibilities, c.contracts, c.fanOut, c.fanIn, c.depth};
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem;
            // Stored as a number and not as text, so that sorting puts 9 before 10.
            item->setData(Qt::DisplayRole, qulonglong(values[col]));
            m_statsTable->setItem(int(r), col + 1, item);
        }
    }
    m_statsTable->setSortingEnabled(true);
    // FollowGo watches only the model of the problems table, so a change in the number of classes
    // has to be reported here.
    UpdateGo();
}

QString CProblemsWindow::StatisticsSummary() const
{
    // The statistics may still be waiting for their page to be shown. They are brought up to date
    // first, so the summary is right even if that page was never opened; the cast allows it from a
    // const method.
    if (m_statsDirty)
        const_cast<CProblemsWindow*>(this)->RefreshStatistics();
    return m_statsText->toPlainText() + QLatin1Char('\n') + m_statsBusiest->toPlainText();
}

void CProblemsWindow::OnUpdate(CDocObserver*, long hint, void*)
{
    if (hint != HINT_UPDATE_DRAWOBJ)
        Refresh();
}

CRecordRef CProblemsWindow::RowRecord(int row) const { return RowRef(m_problems, row); }

QStringList CProblemsWindow::ProblemTexts() const
{
    QStringList out;
    for (const auto& row : m_texts)
        out << QStringList(row.begin(), row.end()).join(QLatin1Char('\t'));
    return out;
}

// --- the design's part ----------------------------------------------------

CDesignAnalysis::CDesignAnalysis(CTavApp& app, CTavDocTarget& doc) : m_app(app), m_doc(doc) {}

CDesignAnalysis::~CDesignAnalysis()
{
    // The windows have the main frame as parent, which may outlive this design. They are deleted
    // here so that each leaves the document's list of views while this object's members still
    // exist. A window that was never made is null, and deleting null does nothing.
    delete m_find.data();
    delete m_whereUsed.data();
    delete m_problems.data();
}

QWidget* CDesignAnalysis::Parent() const { return m_app.GetMainFrame(); }

// Makes the window on the first call and gives the same one afterwards, also after it was closed,
// since closing only hides it. Code that must not create a window tests `m_find` itself.
CFindWindow& CDesignAnalysis::Find()
{
    if (!m_find)
        m_find = new CFindWindow(m_app, m_doc, Parent());
    return *m_find;
}

CWhereUsedWindow& CDesignAnalysis::WhereUsed()
{
    if (!m_whereUsed)
        m_whereUsed = new CWhereUsedWindow(m_app, m_doc, Parent());
    return *m_whereUsed;
}

CProblemsWindow& CDesignAnalysis::Problems()
{
    if (!m_problems)
        m_problems = new CProblemsWindow(m_app, m_doc, Parent());
    return *m_problems;
}

void CDesignAnalysis::UpdateCaptions()
{
    // Goes through the pointers and not through Find() and its like, which would create the
    // windows just to name them.
    for (CAnalysisWindow* w : std::initializer_list<CAnalysisWindow*>{m_find, m_whereUsed, m_problems})
        if (w)
            w->UpdateCaption();
}

void CDesignAnalysis::ShowWhereUsed(const CRecordRef& subject)
{
    CWhereUsedWindow& w = WhereUsed();
    // The subject is set before the window is shown, so it opens with its heading and rows in
    // place. There is one such window for the design, and a new subject replaces the previous one.
    w.SetSubject(subject);
    w.ShowBesideMain();
    w.Table()->setFocus();
    // The first use becomes current, so Enter and the arrow keys work at once.
    if (w.RowCount() > 0)
        w.SetCurrentRow(0);
}

void CDesignAnalysis::RegisterCommands(CCmdTarget& target)
{
    target.OnCommand(ID_EDIT_FIND, [this] { Find().Present(); });
    // Stepping is offered only when a Find window exists and has results. The test reads `m_find`
    // directly, so updating the menu does not create the window.
    auto canStep = [this](CCmdUI& ui) { ui.Enable(m_find && m_find->RowCount() > 0); };
    target.OnCommand(ID_EDIT_FIND_NEXT, [this] {
        if (m_find)
            m_find->Step(1);
    });
    target.OnUpdateCommand(ID_EDIT_FIND_NEXT, canStep);
    target.OnCommand(ID_EDIT_FIND_PREVIOUS, [this] {
        if (m_find)
            m_find->Step(-1);
    });
    target.OnUpdateCommand(ID_EDIT_FIND_PREVIOUS, canStep);
    // The subject is worked out again when the command runs, since the selection may differ from
    // what it was when the menu was last updated.
    target.OnCommand(ID_EDIT_WHERE_USED, [this] {
        const CRecordRef subject = WhereUsedSubject(m_app, m_doc);
        if (subject.record)
            ShowWhereUsed(subject);
    });
    target.OnUpdateCommand(ID_EDIT_WHERE_USED,
                           [this](CCmdUI& ui) { ui.Enable(WhereUsedSubject(m_app, m_doc).record != nullptr); });
    // The window's constructor runs the checks the first time. Later calls only show it again, as
    // OnUpdate has kept its list up to date meanwhile.
    target.OnCommand(ID_VIEW_CHECK_DESIGN, [this] {
        Problems().ShowBesideMain();
    });
}
