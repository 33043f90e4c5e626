#include "dialogs/record_dialogs.h"

namespace {
constexpr int kCancel = 2;
}

int DoClassDialog(CTavDoc&, QWidget*, CClass*, CClass*) { return kCancel; }
int DoSubsystemDialog(CTavDoc&, QWidget*, CSubsystem*) { return kCancel; }
int DoHierarchyGraphDialog(CTavDoc&, QWidget*, CHDiagram*, CClass*, CHDiagram**) { return kCancel; }
int DoResponsibilityDialog(CTavDoc&, QWidget*, CClass*, CResponsibility*) { return kCancel; }
int DoContractDialog(CTavDoc&, QWidget*, CClass*, CContract*) { return kCancel; }
int DoCollaborationDialog(CTavDoc&, QWidget*, CResponsibility*, CCollaboration*, CCollaboration**) { return kCancel; }
int DoProtocolDialog(CTavDoc&, QWidget*, CResponsibility*, CProtocol*) { return kCancel; }
int DoParameterDialog(CTavDoc&, QWidget*, CProtocol*, CParameter*) { return kCancel; }
int DoAttributeDialog(CTavDoc&, QWidget*, CResponsibility*, CAttribute*) { return kCancel; }
int DoProtocolCollaborationsDialog(CTavDoc&, QWidget*, CProtocol*) { return kCancel; }
