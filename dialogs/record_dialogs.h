#pragma once
// Entry points of the record dialogs for the rest of the program: each runs
// one dialog modally with the presets its callers use and returns the
// platform's IDOK or IDCANCEL. The dialogs write into the document
// themselves; the Class, Subsystem, Hierarchy Graph, Responsibility and
// Contract dialogs also send HINT_UPDATE_ALL, the others leave that to the
// caller (the property sheets and the data dictionary update afterwards).

#include <cstddef>

class QWidget;
class CTavDoc;
class CClass;
class CSubsystem;
class CHDiagram;
class CResponsibility;
class CContract;
class CCollaboration;
class CProtocol;
class CParameter;
class CAttribute;

// The refusal of an edit that would take the design past what its file can
// hold (an import, or a dialog's new record): an OK box saying how many more
// records the design can take. Nothing has changed when it shows.
void ShowRecordLimit(size_t room);

// Create a class; with subclassOf / superclassOf the new classes become
// subclasses / superclasses of that class and go into its subsystem (given
// both, subclassOf is used).
int DoClassDialog(CTavDoc& doc, QWidget* parent, CClass* subclassOf = nullptr, CClass* superclassOf = nullptr);

// Create a subsystem, or edit `edited`.
int DoSubsystemDialog(CTavDoc& doc, QWidget* parent, CSubsystem* edited = nullptr);

// Create a graph (rooted at rootPreset when given), or edit `edited`. On OK
// *made (when given) is the graph made or edited; the caller opens its
// window. Opening the window is not done here, so callers without graph
// windows can still use the dialog.
int DoHierarchyGraphDialog(CTavDoc& doc, QWidget* parent, CHDiagram* edited = nullptr, CClass* rootPreset = nullptr,
                           CHDiagram** made = nullptr);

// Create responsibilities, optionally for classPreset. `edited` is accepted
// for symmetry with the other entry points but the dialog only creates; a
// non-null value is ignored.
int DoResponsibilityDialog(CTavDoc& doc, QWidget* parent, CClass* classPreset = nullptr,
                           CResponsibility* edited = nullptr);

// Create contracts for classPreset, or edit `edited` (its class is taken
// from the contract). One of the two must be given; with neither the call
// returns IDCANCEL at once.
int DoContractDialog(CTavDoc& doc, QWidget* parent, CClass* classPreset = nullptr, CContract* edited = nullptr);

// Create collaborations of `client`, or edit `edited` (a collaboration of
// `client`). Sends no update hint: the caller updates whatever the result.
// On OK *made (when given) is the collaboration made or edited last.
int DoCollaborationDialog(CTavDoc& doc, QWidget* parent, CResponsibility* client, CCollaboration* edited = nullptr,
                          CCollaboration** made = nullptr);

// Create protocols of `owner`, or edit `edited`. Writes into the design as
// it goes (parameters, return type, collaborations); no update hint.
int DoProtocolDialog(CTavDoc& doc, QWidget* parent, CResponsibility* owner, CProtocol* edited = nullptr);

// Create attributes of `owner`, or edit `edited`; no update hint.
int DoAttributeDialog(CTavDoc& doc, QWidget* parent, CResponsibility* owner, CAttribute* edited = nullptr);
