#pragma once
// The layout of the Print Options dialog as a resource table; code and
// tests address its controls by the ids given here.

#include "platform/dialog_template.h"

constexpr int IDD_PRINT_OPTIONS = 101;

// Card sides (sides 0, 1, 2) and print order (0 column, 1 row major).
constexpr int IDC_SIDES_FRONT = 1091;
constexpr int IDC_SIDES_BACK = 1092;
constexpr int IDC_SIDES_BOTH = 1093;
constexpr int IDC_ORDER_COLUMN = 1000;
constexpr int IDC_ORDER_ROW = 1001;
// Line heights 12, 14, 16, 18 pt: 1064 + index.
constexpr int IDC_LINE_12PT = 1064;
constexpr int IDC_LINE_18PT = 1067;
// Card sizes 0 to 4, in that order.
constexpr int IDC_SIZE_3X5 = 1051;
constexpr int IDC_SIZE_4X6 = 1052;
constexpr int IDC_SIZE_5X7 = 1053;
constexpr int IDC_SIZE_FULL_PAGE = 1084;
constexpr int IDC_SIZE_HALF_PAGE = 1094;
// The three lists with their Select All / Deselect All buttons.
constexpr int IDC_PRINT_CLASSES = 1006;
constexpr int IDC_CLASSES_SELECT_ALL = 1083;
constexpr int IDC_CLASSES_DESELECT_ALL = 1085;
constexpr int IDC_PRINT_SUBSYSTEMS = 1088;
constexpr int IDC_SUBSYSTEMS_SELECT_ALL = 1089;
constexpr int IDC_SUBSYSTEMS_DESELECT_ALL = 1090;
constexpr int IDC_PRINT_GRAPHS = 1082;
constexpr int IDC_GRAPHS_SELECT_ALL = 1086;
constexpr int IDC_GRAPHS_DESELECT_ALL = 1087;
// Options.
constexpr int IDC_DOTTED_LINES = 1095;
constexpr int IDC_PRINT_ATTRIBUTES = 1097;
constexpr int IDC_DIVIDER_POSITION = 1096;

const DialogTemplate& PrintOptionsTemplate();
