#pragma once
// The layouts of the property sheets' pages as resource tables. Each page's
// tab text is its template's caption; code and tests address its controls by
// the ids given here.

#include "platform/dialog_template.h"

// --- Class sheet pages ---------------------------------------------------------
constexpr int IDD_CLASS_PAGE = 310;           // "Class"
constexpr int IDD_SUPERCLASS_PAGE = 311;      // "Superclasses"
constexpr int IDD_CONTRACT_PAGE = 304;        // "Contracts"
constexpr int IDD_CLASS_RESP_PAGE = 313;      // "Responsibilities"

// Class page (310): also IDC_NAME 2023, IDC_DESCRIPTION 1010, IDC_ABSTRACT
// 1011, IDC_SUBSYSTEM_LIST 1032 and IDC_CREATE_SUBSYSTEM 1002 of the record
// dialogs' ids.
constexpr int IDC_PAGE_CLASS_NAME = 1020;     // static with the class's name (pages 311, 304, 313)

// Superclasses page (311).
constexpr int IDC_AVAILABLE_CLASSES = 1006;
constexpr int IDC_SUPERCLASSES = 1014;
constexpr int IDC_SUPER_ADD = 1015;
constexpr int IDC_SUPER_REMOVE = 1016;
constexpr int IDC_SUPER_REMOVE_ALL = 1017;

// Contracts page (304): description edit IDC_DESCRIPTION 1010.
constexpr int IDC_PAGE_CONTRACTS = 1008;
constexpr int IDC_PAGE_CONTRACT_RESPS = 2000;
constexpr int IDC_PAGE_FREE_RESPS = 1025;
constexpr int IDC_CREATE_CONTRACT = 1034;
constexpr int IDC_DELETE_CONTRACT = 1029;
constexpr int IDC_EDIT_CONTRACT = 1030;

// Responsibilities page (313).
constexpr int IDC_CLASS_RESPS = 2000;
constexpr int IDC_UNOWNED_RESPS = 1025;
constexpr int IDC_RESP_ADD = 1022;
constexpr int IDC_RESP_REMOVE = 1016;
constexpr int IDC_RESP_REMOVE_ALL = 1017;
constexpr int IDC_CREATE_RESPONSIBILITY = 1057;
constexpr int IDC_EDIT_RESPONSIBILITY = 1030;

// The class sheet's page tables by id; nullptr for an id that has none here.
const DialogTemplate* FindClassSheetTemplate(int id);

// --- Responsibility sheet pages -------------------------------------------------
constexpr int IDD_RESP_GENERAL = 305;         // "General"
constexpr int IDD_RESP_COLLABORATIONS = 307;  // "Collaborations"
constexpr int IDD_RESP_PROTOCOLS = 308;       // "Protocols"
constexpr int IDD_RESP_ATTRIBUTES = 309;      // "Attributes"

// General page (305).
constexpr int IDC_RESP_SHEET_NAME = 2023;     // name edit; on the list pages the name static
constexpr int IDC_RESP_SHEET_DESCRIPTION = 1010;
constexpr int IDC_RESP_SHEET_CLASS_LIST = 2007;
constexpr int IDC_RESP_SHEET_CONTRACT_LIST = 2008;
constexpr int IDC_RESP_SHEET_UNASSIGN_CLASS = 7;
constexpr int IDC_RESP_SHEET_UNASSIGN_CONTRACT = 8;
constexpr int IDC_RESP_SHEET_CREATE_CLASS = 5;
constexpr int IDC_RESP_SHEET_CREATE_CONTRACT = 6;

// Collaborations (307), Protocols (308) and Attributes (309) pages.
constexpr int IDC_RESP_SHEET_COLLABORATION_LIST = 2015;
constexpr int IDC_RESP_SHEET_PROTOCOL_LIST = 1041;
constexpr int IDC_RESP_SHEET_ATTRIBUTE_LIST = 2010;
constexpr int IDC_RESP_SHEET_CREATE_COLLABORATION = 6;
constexpr int IDC_RESP_SHEET_CREATE_PROTOCOL = 1042;
constexpr int IDC_RESP_SHEET_CREATE_ATTRIBUTE = 4;
constexpr int IDC_RESP_SHEET_DELETE = 1029;
constexpr int IDC_RESP_SHEET_EDIT = 1030;

// The responsibility sheet's page tables by id; nullptr for an id that has none here.
const DialogTemplate* FindRespSheetTemplate(int id);
const DialogTemplate& GetRespSheetTemplate(int id);

// --- Data dictionary pages ------------------------------------------------------
constexpr int IDD_DICT_SUBSYSTEMS = 318;       // "Subsystems"
constexpr int IDD_DICT_CLASSES = 314;          // "Classes"
constexpr int IDD_DICT_CONTRACTS = 320;        // "Contracts"
constexpr int IDD_DICT_RESPONSIBILITIES = 319; // "Responsibilities"
constexpr int IDD_DICT_PROTOCOLS = 316;        // "Protocols"
constexpr int IDD_DICT_ATTRIBUTES = 317;       // "Attributes"

// Every dictionary page: the records of its kind, the description and "Edit...".
constexpr int IDC_DICT_ENTRIES = 2023;
constexpr int IDC_DICT_DESCRIPTION = 1010;
constexpr int IDC_DICT_EDIT = 1030;
// Owner statics: the parent's or subsystem's name (318, 314), the class's
// name (320, 319, 316, 317), the responsibility's name (316, 317).
constexpr int IDC_DICT_SUBSYSTEM = 1032;
constexpr int IDC_DICT_CLASS = 2007;
constexpr int IDC_DICT_RESPONSIBILITY = 1028;
// Contracts page (320): the contract's client classes.
constexpr int IDC_DICT_CLIENTS = 1068;

// The data dictionary's page tables by id; nullptr for an id that has none here.
const DialogTemplate* FindDictionaryTemplate(int id);
