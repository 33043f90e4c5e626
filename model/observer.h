#pragma once
// How the model reaches the user interface without knowing it: views
// observe a document, and the application opens windows and shows the
// model's few messages.

#include <string>

class CObject;
class CClass;
class CSubsystem;
class CHDiagram;

// Update hints: the only values ever passed to UpdateAllViews.
enum : long {
    HINT_UPDATE_ALL = 0,      // anything may have changed; no hint object, or a CRecordRemap
    HINT_UPDATE_DRAWOBJ = 1,  // one drawing object changed; the object is the hint object
};

// The hint object of the HINT_UPDATE_ALL that follows a reload of the
// whole design (undo, redo): every record is a new one, and a view that
// kept an old record (a selected line) finds the record that stands for it.
class CRecordRemap {
public:
    virtual ~CRecordRemap() = default;
    // `old` is an address of a class, subsystem or graph of the design as
    // it was before the reload; it is compared, never read. Null when the
    // record is not in the design now, or is of another kind.
    virtual CObject* NewRecordOf(const CObject* old) const = 0;
};

// A view of a document. The model knows views only as this.
class CDocObserver {
public:
    virtual ~CDocObserver() = default;
    virtual void OnUpdate(CDocObserver* sender, long hint, void* hintObject) = 0;
};

// Implemented by the application: opening and closing the windows that
// show a record, and the message boxes the model itself has to raise.
class CDesignHost {
public:
    virtual ~CDesignHost() = default;
    // Bring the record's open window to the front, or make one.
    virtual void ShowClassCard(CClass& c) = 0;
    virtual void ShowSubsystemCard(CSubsystem& s) = 0;
    virtual void OpenGraphWindow(CHDiagram& g) = 0;
    // Close the frame around a record's open view.
    virtual void CloseView(CDocObserver* view) = 0;
    // An OK box with the exclamation icon: string resource `id` with %1 and
    // %2 replaced (texts are Windows-1252 bytes).
    virtual void Message(unsigned id, const std::string& arg1, const std::string& arg2) = 0;
};

// String ids of the messages the model raises itself.
enum : unsigned {
    IDS_INVALID_COLLABORATION = 20017,
};
