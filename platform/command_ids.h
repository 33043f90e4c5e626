#pragma once
// Every command id of the program, the status-bar panes, the toolbar
// controls, control notification codes and the answers of dialogs and
// message boxes. Menus, toolbar, accelerators, context menus and tests all
// speak these numbers.

// --- File ---------------------------------------------------------------
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;          // Ctrl+P: print in the mode last chosen
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57608;  // preview in the mode last chosen
constexpr unsigned ID_FILE_MRU_FILE1 = 57616;      // "Recent File"; the list holds four
constexpr unsigned ID_FILE_MRU_FILE2 = 57617;
constexpr unsigned ID_FILE_MRU_FILE3 = 57618;
constexpr unsigned ID_FILE_MRU_FILE4 = 57619;
constexpr unsigned ID_FILE_PRINT_CARDS = 32803;
constexpr unsigned ID_FILE_PRINT_GRAPHS = 32804;
constexpr unsigned ID_FILE_PRINT_PREVIEW_CARDS = 32805;
constexpr unsigned ID_FILE_PRINT_PREVIEW_GRAPHS = 32808;
constexpr unsigned ID_FILE_WRITE_DESIGN_DOCUMENT = 32792;
constexpr unsigned ID_FILE_EXPORT_CLASS_NAMES = 32800;
constexpr unsigned ID_FILE_IMPORT_CLASS_NAMES = 32801;
// File > Export: the design in today's formats, one entry per format.
constexpr unsigned ID_FILE_EXPORT_MERMAID = 33000;
constexpr unsigned ID_FILE_EXPORT_PLANTUML = 33001;
constexpr unsigned ID_FILE_EXPORT_MARKDOWN = 33002;
constexpr unsigned ID_FILE_EXPORT_HTML = 33003;
constexpr unsigned ID_FILE_EXPORT_SVG = 33004;
constexpr unsigned ID_APP_EXIT = 57665;

// --- Edit ---------------------------------------------------------------
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_EDIT = 32777;
constexpr unsigned ID_EDIT_DELETE = 32776;
constexpr unsigned ID_EDIT_SUPERCLASSES = 32782;
constexpr unsigned ID_EDIT_CONTRACTS = 32783;
constexpr unsigned ID_EDIT_RESPONSIBILITIES = 32793;
constexpr unsigned ID_EDIT_SERVER = 32799;
constexpr unsigned ID_EDIT_COLLABORATIONS = 32970;
constexpr unsigned ID_EDIT_PROTOCOLS = 32971;
constexpr unsigned ID_EDIT_ATTRIBUTES = 32972;
constexpr unsigned ID_EDIT_FIND = 33010;           // Ctrl+F: the design's find window
constexpr unsigned ID_EDIT_FIND_NEXT = 33011;      // F3
constexpr unsigned ID_EDIT_FIND_PREVIOUS = 33012;  // Shift+F3
constexpr unsigned ID_EDIT_WHERE_USED = 33013;     // a class, contract or subsystem

// --- View ---------------------------------------------------------------
constexpr unsigned ID_VIEW_TOOLBAR = 59392;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
constexpr unsigned ID_VIEW_DATA_DICTIONARY = 32791;
constexpr unsigned ID_VIEW_BROWSER = 32778;
constexpr unsigned ID_VIEW_CARD = 32788;           // "&Card" / "&Card/Graph"
constexpr unsigned ID_VIEW_SERVER_CARD = 32798;
constexpr unsigned ID_VIEW_CHECK_DESIGN = 33020;
constexpr unsigned ID_VIEW_COLLABORATION_GRAPH = 33021;
constexpr unsigned ID_VIEW_THEME_SYSTEM = 33022;   // View > Colours: follow the desktop
constexpr unsigned ID_VIEW_THEME_LIGHT = 33023;
constexpr unsigned ID_VIEW_THEME_DARK = 33024;

// The collaboration graph window's own commands.
constexpr unsigned ID_COLLAB_DEPTH_1 = 33040;
constexpr unsigned ID_COLLAB_DEPTH_2 = 33041;
constexpr unsigned ID_COLLAB_DEPTH_ALL = 33042;
constexpr unsigned ID_COLLAB_DIRECTION_DOWN = 33043;
constexpr unsigned ID_COLLAB_DIRECTION_RIGHT = 33044;
constexpr unsigned ID_COLLAB_WHOLE_DESIGN = 33045;
constexpr unsigned ID_COLLAB_COPY = 33046;
constexpr unsigned ID_COLLAB_PRINT = 33047;
constexpr unsigned ID_COLLAB_PRINT_PREVIEW = 33048;

// --- Create -------------------------------------------------------------
constexpr unsigned ID_CREATE_CLASS = 32806;
constexpr unsigned ID_CREATE_SUBSYSTEM = 32807;
constexpr unsigned ID_CREATE_RESPONSIBILITY = 32809;
constexpr unsigned ID_CREATE_HIERARCHY_GRAPH = 32772;
constexpr unsigned ID_CREATE_SUPERCLASS = 32779;
constexpr unsigned ID_CREATE_SUBCLASS = 32780;
constexpr unsigned ID_CREATE_CONTRACT = 32781;

// --- Options ------------------------------------------------------------
constexpr unsigned ID_OPTIONS_CARD_FONT = 32784;
constexpr unsigned ID_OPTIONS_GRAPH_FONT = 32811;
constexpr unsigned ID_OPTIONS_CARD_SIZE_3X5 = 32816;     // m_cardSize 0
constexpr unsigned ID_OPTIONS_CARD_SIZE_4X6 = 32817;     // 1
constexpr unsigned ID_OPTIONS_CARD_SIZE_5X7 = 32818;     // 2
constexpr unsigned ID_OPTIONS_CARD_SIZE_FULL_PAGE = 32819; // 3
constexpr unsigned ID_OPTIONS_CARD_SIZE_HALF_PAGE = 32820; // 4
constexpr unsigned ID_OPTIONS_LINE_HEIGHT_12PT = 32794;
constexpr unsigned ID_OPTIONS_LINE_HEIGHT_14PT = 32795;
constexpr unsigned ID_OPTIONS_LINE_HEIGHT_16PT = 32796;
constexpr unsigned ID_OPTIONS_LINE_HEIGHT_18PT = 32797;
constexpr unsigned ID_OPTIONS_PRINT = 32789;

// --- Zoom (graph view) --------------------------------------------------
constexpr unsigned ID_ZOOM_100 = 32995;
constexpr unsigned ID_ZOOM_UP = 32996;
constexpr unsigned ID_ZOOM_DOWN = 32997;
constexpr unsigned ID_ZOOM_TO_WINDOW = 32998;

// --- Window -------------------------------------------------------------
constexpr unsigned ID_WINDOW_NEW = 57648;          // always disabled
constexpr unsigned ID_WINDOW_ARRANGE = 57649;
constexpr unsigned ID_WINDOW_CASCADE = 57650;
constexpr unsigned ID_WINDOW_TILE = 57651;
constexpr unsigned ID_NEXT_PANE = 57680;           // F6
constexpr unsigned ID_PREV_PANE = 57681;           // Shift+F6

// --- Help ---------------------------------------------------------------
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_HELP_INDEX = 57666;
constexpr unsigned ID_HELP_USING = 57667;
constexpr unsigned ID_CONTEXT_HELP = 57668;        // Shift+F1
constexpr unsigned ID_HELP = 57669;                // F1
// Help > Examples: the shipped example designs, opened as untitled copies.
constexpr unsigned ID_HELP_EXAMPLE_FIRST = 33030;
constexpr unsigned ID_HELP_EXAMPLE_LAST = 33039;

// The main frame's no-op command; it has no menu item.
constexpr unsigned ID_NOOP_32771 = 32771;

// --- Context-menu entries of the class card: base id + index i (0..9) ---
constexpr unsigned ID_VIEW_COLLABORATOR_FIRST = 32860;
constexpr unsigned ID_VIEW_COLLABORATOR_LAST = 32869;
constexpr unsigned ID_EDIT_COLLABORATOR_FIRST = 32880;
constexpr unsigned ID_EDIT_COLLABORATOR_LAST = 32889;
constexpr unsigned ID_VIEW_SUPERCLASS_FIRST = 32900;
constexpr unsigned ID_VIEW_SUPERCLASS_LAST = 32909;
constexpr unsigned ID_VIEW_SUBCLASS_FIRST = 32920;
constexpr unsigned ID_VIEW_SUBCLASS_LAST = 32929;
constexpr unsigned ID_EDIT_SUPERCLASS_FIRST = 32940;
constexpr unsigned ID_EDIT_SUPERCLASS_LAST = 32949;
constexpr unsigned ID_EDIT_SUBCLASS_FIRST = 32960;
constexpr unsigned ID_EDIT_SUBCLASS_LAST = 32969;
constexpr unsigned CONTEXT_MENU_ENTRY_LIMIT = 10;  // entries per submenu
// Entries from the eleventh on: each of the six submenus above (in the
// order listed) has its own block of ids here, entry i at
// ID_CARD_SUBMENU_OVERFLOW_FIRST + kind * ID_CARD_SUBMENU_OVERFLOW_BLOCK + (i - 10).
// The short ranges stay as they are, so no entry runs into the next range.
constexpr unsigned ID_CARD_SUBMENU_OVERFLOW_FIRST = 40000;
constexpr unsigned ID_CARD_SUBMENU_OVERFLOW_BLOCK = 1000;
constexpr unsigned ID_CARD_SUBMENU_OVERFLOW_LAST = 45999;

// --- Toolbar controls ---------------------------------------------------
constexpr unsigned ID_CARD_FACE_COMBO = 101;       // card-face combo box
constexpr unsigned ID_CARD_SIZE_COMBO = 103;       // card-size combo box

// --- Status-bar panes ---------------------------------------------------
constexpr unsigned ID_SEPARATOR = 0;               // the message pane (and toolbar gaps)
constexpr unsigned ID_INDICATOR_LHPT = 59150;      // card line height of the active design
constexpr unsigned ID_INDICATOR_SIZE = 59151;      // card size of the active design
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;

// --- Resource ids used as window kinds and the application title ---------
constexpr unsigned IDR_MAINFRAME = 2;
constexpr unsigned IDR_CLASSCARD = 4;
constexpr unsigned IDR_SUBSYSTEMCARD = 5;
constexpr unsigned IDR_HIERARCHYGRAPH = 127;
constexpr unsigned IDR_BROWSER = 128;
constexpr unsigned IDR_COLLABORATIONGRAPH = 129;
constexpr unsigned AFX_APP_TITLE_ID = 57344;

// --- Notification codes carried with a control id -------------------------
constexpr unsigned CN_COMMAND = 0;     // a menu item, button or accelerator
constexpr unsigned BN_CLICKED = 0;
constexpr unsigned BN_DOUBLECLICKED = 5;
constexpr unsigned CBN_SELCHANGE = 1;
constexpr unsigned CBN_DBLCLK = 2;
constexpr unsigned CBN_SETFOCUS = 3;
constexpr unsigned CBN_KILLFOCUS = 4;
constexpr unsigned CBN_EDITCHANGE = 5;
constexpr unsigned CBN_DROPDOWN = 7;
constexpr unsigned CBN_CLOSEUP = 8;
constexpr unsigned LBN_SELCHANGE = 1;
constexpr unsigned LBN_DBLCLK = 2;
constexpr unsigned EN_CHANGE = 0x0300;
constexpr unsigned EN_SETFOCUS = 0x0100;
constexpr unsigned EN_KILLFOCUS = 0x0200;

// --- Answers of dialogs and message boxes ---------------------------------
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int ID_APPLY_NOW = 0x3021;   // Apply button of a property sheet
