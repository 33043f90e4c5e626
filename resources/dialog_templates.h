#pragma once
// The layouts of the record dialogs as resource tables: every control with
// its kind, id, text and place in dialog units. The dialogs are built from
// these, so code and tests address each control by the id given here.

#include "platform/dialog_template.h"

// --- Dialog ids ------------------------------------------------------------
constexpr int IDD_HIERARCHY_GRAPH = 119;
constexpr int IDD_PROTOCOL_COLLABORATIONS = 130;
constexpr int IDD_RESPONSIBILITY = 202;
constexpr int IDD_PROTOCOL = 203;
constexpr int IDD_PARAMETER = 204;
constexpr int IDD_COLLABORATION = 205;
constexpr int IDD_ATTRIBUTE = 206;
constexpr int IDD_CLASS = 207;
constexpr int IDD_CONTRACT = 208;
constexpr int IDD_SUBSYSTEM = 303;

// --- Control ids -------------------------------------------------------------
// Shared by several record dialogs.
constexpr int IDC_ANOTHER = 2020;            // the default button "Another"
constexpr int IDC_NAME = 2023;               // name edit
constexpr int IDC_DESCRIPTION = 1010;        // description edit
constexpr int IDC_SUBSYSTEM_LIST = 1032;     // subsystem combo (class, subsystem, graph)
constexpr int IDC_CLASS_LIST = 2007;         // class combo (graph, responsibility, contract)
constexpr int IDC_CONTRACT_LIST = 2008;      // contract combo (responsibility, collaboration)
constexpr int IDC_RESPONSIBILITY_NAME = 1028;  // static text with the responsibility's name

// Class dialog (207).
constexpr int IDC_ABSTRACT = 1011;
constexpr int IDC_CREATE_SUBSYSTEM = 1002;

// Hierarchy graph dialog (119).
constexpr int IDC_GRAPH_TITLE = 1003;

// Responsibility dialog (202).
constexpr int IDC_UNASSIGN_CLASS = 7;
constexpr int IDC_UNASSIGN_CONTRACT = 8;
constexpr int IDC_CREATE_CLASS = 5;          // also the parameter dialog's "Create Class..."

// Contract dialog (208).
constexpr int IDC_CONTRACT_RESPONSIBILITIES = 2000;
constexpr int IDC_AVAILABLE_RESPONSIBILITIES = 1025;
constexpr int IDC_ADD = 1022;
constexpr int IDC_REMOVE = 1016;
constexpr int IDC_REMOVE_ALL = 1017;

// Collaboration dialog (205).
constexpr int IDC_SERVER_LIST = 1030;
constexpr int IDC_COLLABORATION_UNASSIGN = 8;
constexpr int IDC_COLLABORATION_CREATE_CLASS = 1035;

// Attribute (206) and parameter (204) dialogs.
constexpr int IDC_COLLECTION = 1003;
constexpr int IDC_BUILTIN_TYPE = 1004;
constexpr int IDC_TYPE_CLASS = 1002;
constexpr int IDC_RADIO_BUILTIN = 1045;
constexpr int IDC_RADIO_CLASS = 1046;
constexpr int IDC_PROTOCOL_TEXT = 1055;      // parameter: read-only edit; protocol collaborations: static

// Protocol dialog (203).
constexpr int IDC_PROTOCOL_RESPONSIBILITY = 2000;
constexpr int IDC_RETURN_TEXT = 1047;
constexpr int IDC_RETURN_DELETE = 1032;
constexpr int IDC_RETURN_EDIT = 1031;
constexpr int IDC_PARAMETER_LIST = 2017;
constexpr int IDC_PARAMETER_ADD = 1048;
constexpr int IDC_PARAMETER_DELETE = 1050;
constexpr int IDC_PARAMETER_EDIT = 1049;
constexpr int IDC_PARAMETER_UP = 1058;
constexpr int IDC_PARAMETER_DOWN = 1059;
constexpr int IDC_PROTOCOL_COLLABORATIONS = 2015;

// Protocol collaborations dialog (130).
constexpr int IDC_COLLABORATION_CHOICES = 2015;
constexpr int IDC_CREATE_COLLABORATION = 6;

// The table of a dialog by id; nullptr for an id that has none here.
const DialogTemplate* FindDialogTemplate(int id);
// The same for ids known to exist (the record dialogs above).
const DialogTemplate& GetDialogTemplate(int id);
