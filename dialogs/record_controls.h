#pragma once
// What record dialogs and record property pages do to their controls, for
// any CControlHost: texts in Windows-1252 at the edge, multi-line texts
// whose line breaks the design keeps as CR LF (the edit has LF), statics
// that show a record's name, and list items that carry a record.

#include <QColor>
#include <string>
#include <vector>

#include "platform/dialog.h"

class QFont;
class QWidget;
class CTavDoc;
class CClass;
class CSubsystem;

namespace RecordControls {

std::string GetText(const CControlHost& host, int id);
void SetText(CControlHost& host, int id, const std::string& text);
std::string GetMultiLineText(const CControlHost& host, int id);
void SetMultiLineText(CControlHost& host, int id, const std::string& text);
// No mnemonic: an '&' in a name marks nothing.
void SetNameStatic(CControlHost& host, int id, const std::string& text, const QFont& font);

int AddItem(CControlHost& host, int id, const std::string& text, void* record);
int FindItem(const CControlHost& host, int id, const void* record);  // first item carrying it, or -1
void SelectItem(CControlHost& host, int id, const void* record);    // selects the first match; none clears

// Every subsystem of `doc` (the top level as "<TopLevel>"), leaving out
// `excluded` and everything nested in it; selects `select`.
void FillSubsystemList(CControlHost& host, int id, CTavDoc& doc, const CSubsystem* select,
                       const CSubsystem* excluded = nullptr);
// Every class of `doc`; selects `select`.
void FillClassList(CControlHost& host, int id, CTavDoc& doc, const CClass* select);

// The owner-drawn buttons of the record tables are arrow buttons; nullptr
// for every other control.
QWidget* CreateControl(const DialogControl& c, QWidget* parent);
// Read-only edits take the face colour as their background.
void ColourReadOnlyEdits(const std::vector<QWidget*>& controls, QColor face);

}  // namespace RecordControls
