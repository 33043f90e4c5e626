#pragma once
// The collaboration graph window's view: a class, or a subsystem's
// classes, with what they use and what uses them, to a chosen depth. The
// layout runs off the user-interface thread; until it is ready the view
// keeps the previous picture (or says it is laying the graph out), and
// an edit meanwhile starts a newer layout whose result alone is shown.
// A graph too large to lay out in a few seconds is not laid out: the view
// says so and suggests a smaller depth, or a graph of less.
//
// The view registers with its design and follows its record through undo;
// a record that goes closes the window (through the opener). Its choices
// (depth, direction) are kept in the profile, section "Collaboration
// Graph", never in the design.

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>

#include "views/undo_record_view.h"
#include "model/observer.h"
#include "views/collab/collaboration_picture.h"
#include "views/zoom_view.h"

class CTavDoc;
class CObject;
class CCmdTarget;
class QComboBox;
class QLabel;
class QPushButton;

class CCollaborationView : public CZoomView, public CDocObserver, public CUndoRecordView {
    Q_OBJECT
public:
    // record: a CClass or a CSubsystem of doc (the top level: the whole design).
    CCollaborationView(CTavDoc& doc, CObject& record, QWidget* parent);
    ~CCollaborationView() override;

    CTavDoc& GetDocument() const { return m_doc; }
    CObject* GetRecord() const { return m_record; }
    // The record's name for the title ("the whole design" for the top level).
    std::string RecordTitle() const;

    int Depth() const { return m_depth; }            // 1, 2 or kAllDepths
    layered::Direction Direction() const { return m_direction; }
    void SetDepth(int depth);
    void SetDirection(layered::Direction direction);

    // Builds the graph afresh and starts its layout (the picture changes
    // when the layout is done).
    void Relayout();
    // Waits for the layout in progress (tests, printing, copying).
    void WaitForLayout();
    bool IsLayingOut() const { return m_pending; }
    const CCollaborationPicture& Picture() const { return m_picture; }
    // Whether a picture is shown (not a message alone): what zooming,
    // copying and printing act on.
    bool HasPicture() const { return !m_picture.IsEmpty(); }
    const std::string& Message() const { return m_message; }

    const CClass* SelectedClass() const;
    void SelectBox(long box);

    CCmdTarget* CommandTarget() const;
    void OnActivateView();
    unsigned ShowContextMenu(QPoint client);
    // Where the menu key and Shift+F10 open the menu (client coordinates).
    QPoint KeyboardMenuPoint() const;

    // CDocObserver
    void OnUpdate(CDocObserver* sender, long hint, void* hintObject) override;
    // CUndoRecordView
    CObject* UndoRecord() const override { return m_record; }
    void UndoRetarget(CObject* record) override;

    void OnPrepareDC(CDC* pDC, bool printing) override;
    void OnDraw(CDC* pDC) override;

    // Whether a design is small enough to offer "the whole design".
    static bool OffersWholeDesign(const CTavDoc& doc);

signals:
    void paneActivated(QWidget* pane);
    void choicesChanged();
    // A picture came or went: the commands on it are enabled anew.
    void pictureChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    class CCommands;
    struct CJob;
    void RegisterCommands();
    bool RecordStillThere() const;
    void OnLayoutDone(unsigned generation, const layered::Result& result);
    void ApplyExtent();
    void NotePicture();  // pictureChanged when one came or went
    void CopyPicture();
    void Print(bool preview);

    CTavDoc& m_doc;
    CObject* m_record;
    CCommands* m_commands;
    int m_depth = 1;
    layered::Direction m_direction = layered::Direction::down;
    CCollaborationPicture m_picture;
    std::string m_message;
    // The graph and request of the layout in progress.
    std::shared_ptr<CJob> m_job;
    unsigned m_generation = 0;
    // The newest generation wanted, shared with the queued layouts, which
    // may outlive the view.
    std::shared_ptr<std::atomic<unsigned>> m_wanted = std::make_shared<std::atomic<unsigned>>(0);
    unsigned m_id = 0;
    bool m_pending = false;
    bool m_pictureShown = false;
};

// The window's contents: the choices bar over the view.
class CCollaborationPane : public QWidget {
    Q_OBJECT
public:
    CCollaborationPane(CTavDoc& doc, CObject& record, QWidget* parent = nullptr);
    CCollaborationView* View() const { return m_view; }
    QComboBox* DepthBox() const { return m_depthBox; }
    QPushButton* WholeDesignButton() const { return m_whole; }
    QComboBox* DirectionBox() const { return m_directionBox; }

private:
    void SyncBoxes();
    CCollaborationView* m_view;
    QComboBox* m_depthBox;
    QComboBox* m_directionBox;
    QPushButton* m_whole;
};

// How a view opens and closes collaboration windows; app/ sets it.
class CCollaborationOpener {
public:
    virtual ~CCollaborationOpener() = default;
    static CCollaborationOpener* Get() { return Ptr(); }
    static void Set(CCollaborationOpener* opener) { Ptr() = opener; }
    // The record's window to the front, or a new one. record: a CClass or a CSubsystem.
    virtual void OpenCollaborationGraph(CTavDoc& doc, CObject& record) = 0;
    virtual void CloseCollaborationGraph(CCollaborationView& view) = 0;

private:
    static CCollaborationOpener*& Ptr()
    {
        static CCollaborationOpener* opener = nullptr;
        return opener;
    }
};

// Opens the graph of `record` through the opener; false when there is none.
bool OpenCollaborationGraph(CTavDoc& doc, CObject* record);
