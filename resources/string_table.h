#pragma once
// The program's string table: every message, caption and prompt by id.
// Command ids double as prompt ids: the text before the line break goes to
// the status bar's message pane, the text after it is the tooltip.

#include <QString>

// --- The program's own messages --------------------------------------------
enum : unsigned {
    IDS_DELETE_RESPONSIBILITY = 20000,   // "Delete responsibility\n'%1'?"
    // The browser's deletion texts; the ids are ours, the texts are fixed.
    IDS_CLASS_IN_USE = 20001,            // "Class '%1' is in use.\nCan't delete."
    IDS_DELETE_CLASS = 20002,            // "Delete class '%1'?"
    IDS_SUBSYSTEM_NOT_EMPTY = 20003,     // "Subsystem '%1' is not empty.\nCan't delete."
    IDS_DELETE_SUBSYSTEM = 20004,        // "Delete subsystem '%1'?"
    IDS_DELETE_HIERARCHY_GRAPH = 20005,  // "Delete hierarchy graph\n'%1'?"
    IDS_INVALID_NAME = 20006,
    IDS_CLASS_MUST_BE_SELECTED = 20007,
    IDS_CLASS_NAME_CONFLICT = 20008,
    IDS_SERVER_MUST_BE_SELECTED = 20009,
    IDS_CONTRACT_HAS_CLIENTS = 20010,
    IDS_TITLE_AND_CLASS = 20011,
    IDS_MAX_INDENT_LEVELS = 20012,
    IDS_SUBSYSTEM_NAME_CONFLICT = 20014,
    IDS_ALREADY_INHERITS = 20015,
    IDS_SYSTEM_VIEW_TOO_MANY = 20016,
    IDS_COLLABORATION_INVALID = 20017,
    IDS_DELETE_CONTRACT = 20018,
    IDS_DELETE_COLLABORATION = 20019,
    IDS_DELETE_PROTOCOL = 20020,
    IDS_DELETE_ATTRIBUTE = 20021,
    IDS_RECORD_LIMIT = 20100,            // an edit past what the design file can hold
};

// --- Resources of the shell -------------------------------------------------
enum : unsigned {
    IDS_APP_TITLE = 2,                   // also 57344: "Tav Tool"
    IDS_DIALOG_FONT_FACE = 102,          // "MS Sans Serif"
    IDS_DOC_STRING = 128,                // also 4, 5 and 127
    IDS_UNAVAILABLE = 1008,              // about box: free disk space unknown
    IDS_DISK_FREE = 1009,                // "%lu KB Free"
    IDS_PHYSICAL_MEMORY = 1012,          // "%lu KB"
    // The framework's own texts.
    IDS_SAVE_CHANGES = 61440,            // "Save changes to %1?"
    IDS_UNTITLED = 61441,                // ""; untitled designs take the document string's base name
    IDS_OPEN_TITLE = 61442,              // open chooser title
    IDS_SAVE_AS_TITLE = 61443,
    IDS_WRITE_AS_TITLE = 61444,          // "Write As"
    IDS_ALL_FILES_FILTER = 61445,
    IDS_RTF_FILTER = 61446,              // "Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*||"
    IDS_TEXT_FILTER = 61447,             // export / import of class names
    IDS_EXPORT_TITLE = 61448,
    IDS_IMPORT_TITLE = 61449,
    IDS_IDLE_MESSAGE = 57345,            // "Ready"
    IDS_HELP_NOT_FOUND = 61450,
    IDS_BROWSER_SUFFIX = 61451,          // " - Browser"
    IDS_HELP_WINDOW_TITLE = 61470,       // the program's own help window
    IDS_IMPORT_UNENCODABLE = 61471,      // UTF-8 names the design's code page cannot hold
    IDS_OPEN_ELSEWHERE = 61472,          // Save As onto the file of another open design
    IDS_EXAMPLE_NOT_FOUND = 61473,       // Help > Examples: "%1" is the example's file name
    IDS_UNDO_TOO_LARGE = 61490,          // one state of the design is past the undo bound
    IDS_HELP_FIND_NOT_FOUND = 61491,     // the help window's Find: "Not found: %1"
    IDS_HELP_NO_BROWSER = 61492,         // the help window's web-browser button failed
    IDS_HELP_HANDED_TO_BROWSER = 61493,  // ... and succeeded (the browser may still not come up)
    IDS_PARSE_INT_RANGE = 61460,         // "Please enter an integer between %1 and %2."
    IDS_PDF_FILTER = 61461,              // printing with no printer: to a PDF file
    IDS_PRINT_TO_FILE_TITLE = 61462,
    // Status-bar pane texts (they only set the widths).
    IDS_PANE_LHPT = 59150,
    IDS_PANE_SIZE = 59151,
    IDS_PANE_CAPS = 59137,
    IDS_PANE_NUM = 59138,
    IDS_PANE_SCRL = 59139,
};

// The text of string `id`, or an empty string when the table has none.
QString LoadString(unsigned id);

// The status-bar part of a prompt (before the line break) and the tooltip
// part (after it; empty when there is none).
QString PromptStatusText(unsigned commandId);
QString PromptTooltip(unsigned commandId);

// One part of the document string "\nDesign\nTav Design\n...":
// 0 window title, 1 base of untitled names, 2 type name, 3 filter name,
// 4 extension, 5 file type id, 6 file type name.
QString DocStringPart(int index);
// The open/save filter of designs, in the classic form.
QString DesignFilter();

// %1 and %2 replaced in one pass, so a name holding "%2" is left alone.
QString FormatString(const QString& text, const QString& arg1, const QString& arg2 = {});
