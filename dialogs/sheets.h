#pragma once
// Entry points of the property sheets for the rest of the program: each runs
// one sheet modally on an existing record and returns the platform's IDOK or
// IDCANCEL. The pages write into the design as they are left and send
// HINT_UPDATE_ALL themselves.

class QWidget;
class CTavDoc;
class CClass;

// The "Class" sheet on `c`, starting on firstPage: 0 "Class", 1
// "Superclasses", 2 "Contracts", 3 "Responsibilities". `parent` is the
// opening window; a null class answers IDCANCEL at once.
int DoClassSheet(CTavDoc& doc, QWidget* parent, CClass* c, int firstPage);

class CResponsibility;

// The "Responsibility" sheet on `r`, starting on firstPage: 0 "General", 1
// "Collaborations", 2 "Protocols", 3 "Attributes". `parent` is the opening
// window; a null responsibility answers IDCANCEL at once. The caller tells
// the views when it returns, whatever the result.
int DoResponsibilitySheet(CTavDoc& doc, QWidget* parent, CResponsibility* r, int firstPage);

// The "Data Dictionary" sheet on the design, starting on its first page.
// `view` is the design's first view, the window its editors open over.
int DoDictionarySheet(CTavDoc& doc, QWidget* view);
