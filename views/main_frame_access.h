#pragma once
// How the views reach the main window without including app/: the
// main frame implements this and sets the pointer for its lifetime. Header
// only, so tav_views needs nothing from tav_app.

#include <QString>

class QWidget;
class CListBoxExResources;
class CFontComboResources;

class CMainFrameAccess {
public:
    virtual ~CMainFrameAccess() = default;

    // The main frame while it exists, else null (views must cope with null:
    // tests build panes without a main window).
    static CMainFrameAccess* Get() { return Ptr(); }
    static void Set(CMainFrameAccess* frame) { Ptr() = frame; }

    // Toolbar face box (ID_CARD_FACE_COMBO): selects the first item that starts
    // with `face` (case-insensitive); nothing changes when none does. No
    // selection-change notification is sent, so the design is not touched.
    virtual void SelectCardFace(const QString& face) = 0;
    // Toolbar size box (ID_CARD_SIZE_COMBO): the same with a size in points ("10").
    virtual void SelectCardSize(const QString& size) = 0;
    // The status bar's message pane.
    virtual void SetMessageText(const QString& text) = 0;
    // The shared pictures of the owner-drawn lists (owned by the main frame,
    // rebuilt when the system colours change).
    virtual const CListBoxExResources* ListResources() const = 0;
    virtual const CFontComboResources* FontComboResources() const = 0;
    // The main window, as parent of boxes and dialogs.
    virtual QWidget* MainWindow() = 0;

private:
    static CMainFrameAccess*& Ptr()
    {
        static CMainFrameAccess* frame = nullptr;
        return frame;
    }
};
