#pragma once
// The record dialogs' messages come from the program's string table
// (IDS_INVALID_NAME ... IDS_SUBSYSTEM_NAME_CONFLICT).

#include "resources/string_table.h"
