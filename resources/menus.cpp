/*
 * Builds the menu tables as flat lists in which a popup's entries stand between its opening entry
 * and the matching EndPopup, so nesting is carried by order alone. Helper functions each append
 * one popup with its contents, and a function per window calls them in the order the menu bar
 * reads from left to right. Callers reach the lists through MenuTable, which builds them once and
 * hands out references. Nothing here checks that openings and closings balance, so each popup
 * added needs its own End.
 */
#include "resources/menus.h"

#include "platform/command_ids.h"
#include "resources/examples.h"

namespace {

using K = MenuEntry::Kind;

constexpr MenuEntry Pop(const char* text) { return {K::Popup, 0, text}; }
constexpr MenuEntry It(unsigned id, const char* text) { return {K::Item, id, text}; }
constexpr MenuEntry Sep() { return {K::Separator, 0, nullptr}; }
// Closes the innermost popup still open; it carries no text or id to tell which one.
constexpr MenuEntry End() { return {K::EndPopup, 0, nullptr}; }

// Entries go in at the end, so the order of calls is the order on screen. Copying an entry copies
// its text pointer, not the characters, so every text passed in must outlive the tables; string
// literals and the example table's texts do.
void Append(std::vector<MenuEntry>& to, std::initializer_list<MenuEntry> items) { to.insert(to.end(), items); }

// The File menu of every design window.
void DesignFile(std::vector<MenuEntry>& m)
{
    // The Export submenu is opened and closed inside this list: its End comes before the next
    // separator, and the last End closes File itself.
    Append(m, {Pop("&File"),
               It(ID_FILE_NEW, "&New\tCtrl+N"),
               It(ID_FILE_OPEN, "&Open...\tCtrl+O"),
               It(ID_FILE_CLOSE, "&Close"),
               It(ID_FILE_SAVE, "&Save\tCtrl+S"),
               It(ID_FILE_SAVE_AS, "Save &As..."),
               Sep(),
               It(ID_FILE_PRINT_CARDS, "&Print Cards...\tCtrl+P"),
               It(ID_FILE_PRINT_GRAPHS, "Print &Graphs..."),
               It(ID_FILE_PRINT_PREVIEW_CARDS, "Print Pre&view Cards"),
               It(ID_FILE_PRINT_PREVIEW_GRAPHS, "Print Preview Graphs"),
               It(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
               Sep(),
               It(ID_FILE_WRITE_DESIGN_DOCUMENT, "&Write Design Document..."),
               It(ID_FILE_EXPORT_CLASS_NAMES, "&Export Class Names, Etc..."),
               It(ID_FILE_IMPORT_CLASS_NAMES, "&Import Class Names..."),
               Pop("Expor&t"),
               It(ID_FILE_EXPORT_MERMAID, "&Mermaid Class Diagram..."),
               It(ID_FILE_EXPORT_PLANTUML, "&PlantUML Class Diagram..."),
               It(ID_FILE_EXPORT_MARKDOWN, "Mar&kdown Document..."),
               It(ID_FILE_EXPORT_HTML, "&HTML Document..."),
               It(ID_FILE_EXPORT_SVG, "&SVG Pictures..."),
               End(),
               Sep(),
               It(ID_FILE_MRU_FILE1, "Recent File"),
               Sep(),
               It(ID_APP_EXIT, "E&xit"),
               End()});
}

// The extra items let a card window add its own edit commands at the foot of the shared Edit menu;
// with an empty list the menu ends at Where Used.
void DesignEdit(std::vector<MenuEntry>& m, std::initializer_list<MenuEntry> extra)
{
    Append(m, {Pop("&Edit"),
               It(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),
               It(ID_EDIT_REDO, "&Redo\tCtrl+Y"),
               Sep(),
               It(ID_EDIT_CUT, "Cu&t\tCtrl+X"),
               It(ID_EDIT_COPY, "&Copy\tCtrl+C"),
               It(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
               Sep(),
               It(ID_EDIT_EDIT, "&Edit...\tCtrl+E"),
               It(ID_EDIT_DELETE, "&Delete\tDel"),
               Sep(),
               It(ID_EDIT_FIND, "&Find...\tCtrl+F"),
               It(ID_EDIT_FIND_NEXT, "Find &Next\tF3"),
               It(ID_EDIT_FIND_PREVIOUS, "Find Pre&vious\tShift+F3"),
               It(ID_EDIT_WHERE_USED, "&Where Used")});
    // The separator is added just when something follows it, otherwise the menu would end in a
    // stray line.
    if (extra.size()) {
        Append(m, {Sep()});
        Append(m, extra);
    }
    Append(m, {End()});
}

// View > Colours, in every window's View menu (the main frame's too).
void Colours(std::vector<MenuEntry>& m)
{
    // Opens and closes its own popup, so a caller must run it while its View popup is still open;
    // after View's End it would land on the menu bar instead.
    Append(m, {Pop("C&olours"),
               It(ID_VIEW_THEME_SYSTEM, "&System"),
               It(ID_VIEW_THEME_LIGHT, "&Light"),
               It(ID_VIEW_THEME_DARK, "&Dark"),
               End()});
}

// Here the extra items follow Collaboration Graph directly, with no separator between, and the
// separator after them sets off Colours whether or not there are extras.
void DesignView(std::vector<MenuEntry>& m, std::initializer_list<MenuEntry> extra)
{
    Append(m, {Pop("&View"),
               It(ID_VIEW_TOOLBAR, "&Toolbar"),
               It(ID_VIEW_STATUS_BAR, "&Status Bar"),
               Sep(),
               It(ID_VIEW_DATA_DICTIONARY, "&Data Dictionary..."),
               It(ID_VIEW_CHECK_DESIGN, "C&heck Design..."),
               It(ID_VIEW_COLLABORATION_GRAPH, "Co&llaboration Graph")});
    Append(m, extra);
    Append(m, {Sep()});
    Colours(m);
    Append(m, {End()});
}

void DesignCreate(std::vector<MenuEntry>& m)
{
    Append(m, {Pop("&Create"),
               It(ID_CREATE_CLASS, "&Class..."),
               It(ID_CREATE_SUBSYSTEM, "&Subsystem..."),
               It(ID_CREATE_RESPONSIBILITY, "&Responsibility..."),
               It(ID_CREATE_HIERARCHY_GRAPH, "&Hierarchy Graph..."),
               End()});
}

void DesignOptions(std::vector<MenuEntry>& m)
{
    // Card Size and Line Height are submenus side by side: each has its own End before the next
    // entry of Options, and the final End closes Options.
    Append(m, {Pop("&Options"),
               It(ID_OPTIONS_CARD_FONT, "Card &Font..."),
               It(ID_OPTIONS_GRAPH_FONT, "&Graph Font..."),
               Sep(),
               Pop("Card &Size"),
               It(ID_OPTIONS_CARD_SIZE_3X5, "3 x 5"),
               It(ID_OPTIONS_CARD_SIZE_4X6, "4 x 6"),
               It(ID_OPTIONS_CARD_SIZE_5X7, "5 x 7"),
               It(ID_OPTIONS_CARD_SIZE_FULL_PAGE, "Full Page"),
               It(ID_OPTIONS_CARD_SIZE_HALF_PAGE, "Half Page"),
               End(),
               Pop("&Line Height"),
               It(ID_OPTIONS_LINE_HEIGHT_12PT, "12 pt"),
               It(ID_OPTIONS_LINE_HEIGHT_14PT, "14 pt"),
               It(ID_OPTIONS_LINE_HEIGHT_16PT, "16 pt"),
               It(ID_OPTIONS_LINE_HEIGHT_18PT, "18 pt"),
               End(),
               Sep(),
               It(ID_OPTIONS_PRINT, "&Print..."),
               End()});
}

void DesignZoom(std::vector<MenuEntry>& m)
{
    Append(m, {Pop("&Zoom"),
               It(ID_ZOOM_UP, "Zoom &Up"),
               It(ID_ZOOM_DOWN, "Zoom &Down"),
               It(ID_ZOOM_TO_WINDOW, "Zoom to &Window"),
               It(ID_ZOOM_100, "100%"),
               End()});
}

void DesignWindow(std::vector<MenuEntry>& m)
{
    Append(m, {Pop("&Window"),
               It(ID_WINDOW_NEW, "&New Window"),
               It(ID_WINDOW_CASCADE, "&Cascade"),
               It(ID_WINDOW_TILE, "&Tile"),
               It(ID_WINDOW_ARRANGE, "&Arrange Icons"),
               End()});
}

void Help(std::vector<MenuEntry>& m)
{
    Append(m, {Pop("&Help"),
               It(ID_HELP_INDEX, "&Index"),
               It(ID_HELP_USING, "&Using Help"),
               Pop("&Examples")});
    // Examples is still open here, so these become its items. They come from the example table, so
    // a new example appears in every menu bar without a change here. Calling the function makes
    // sure the table exists before it is read.
    for (const ExampleDesign& e : ExampleDesigns())
        Append(m, {It(e.id, e.menuText)});
    // The first End closes Examples, the last closes Help.
    Append(m, {End(),
               Sep(),
               It(ID_APP_ABOUT, "&About Tav Tool..."),
               End()});
}

std::vector<MenuEntry> MainMenu()
{
    std::vector<MenuEntry> m;
    // This shorter File menu leaves out close, save, card and graph printing and export, which
    // need an open design.
    Append(m, {Pop("&File"),
               It(ID_FILE_NEW, "&New\tCtrl+N"),
               It(ID_FILE_OPEN, "&Open...\tCtrl+O"),
               It(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
               Sep(),
               It(ID_FILE_MRU_FILE1, "Recent File"),
               Sep(),
               It(ID_APP_EXIT, "E&xit"),
               End(),
               Pop("&View"),
               It(ID_VIEW_TOOLBAR, "&Toolbar"),
               It(ID_VIEW_STATUS_BAR, "&Status Bar"),
               Sep()});
    Colours(m);
    Append(m, {End()});
    Help(m);
    return m;
}

std::vector<MenuEntry> BrowserMenu()
{
    std::vector<MenuEntry> m;
    DesignFile(m);
    DesignEdit(m, {});
    DesignView(m, {It(ID_VIEW_CARD, "&Card/Graph")});
    DesignCreate(m);
    DesignOptions(m);
    DesignWindow(m);
    Help(m);
    return m;
}

// Differs from the browser's menu by the added Zoom menu and by a Browser item in View.
std::vector<MenuEntry> GraphMenu()
{
    std::vector<MenuEntry> m;
    DesignFile(m);
    DesignEdit(m, {});
    DesignView(m, {It(ID_VIEW_BROWSER, "&Browser"), It(ID_VIEW_CARD, "&Card")});
    DesignCreate(m);
    DesignOptions(m);
    DesignZoom(m);
    DesignWindow(m);
    Help(m);
    return m;
}

// Has no Create or Options menu; the Graph menu takes their place between View and Zoom.
std::vector<MenuEntry> CollaborationGraphMenu()
{
    std::vector<MenuEntry> m;
    DesignFile(m);
    DesignEdit(m, {});
    DesignView(m, {It(ID_VIEW_BROWSER, "&Browser"), It(ID_VIEW_CARD, "&Card")});
    Append(m, {Pop("&Graph"),
               It(ID_COLLAB_DEPTH_1, "Depth &1"),
               It(ID_COLLAB_DEPTH_2, "Depth &2"),
               It(ID_COLLAB_DEPTH_ALL, "&All Depths"),
               Sep(),
               It(ID_COLLAB_DIRECTION_DOWN, "&Top Down"),
               It(ID_COLLAB_DIRECTION_RIGHT, "&Left to Right"),
               Sep(),
               It(ID_COLLAB_WHOLE_DESIGN, "&Whole Design"),
               Sep(),
               It(ID_COLLAB_COPY, "&Copy Picture"),
               It(ID_COLLAB_PRINT, "&Print Graph..."),
               It(ID_COLLAB_PRINT_PREVIEW, "Print Pre&view Graph"),
               End()});
    DesignZoom(m);
    DesignWindow(m);
    Help(m);
    return m;
}

// The Create popup is written out below instead of calling DesignCreate, because its choice
// differs: superclass, subclass and contract stand in place of class and subsystem.
std::vector<MenuEntry> ClassCardMenu()
{
    std::vector<MenuEntry> m;
    DesignFile(m);
    DesignEdit(m, {It(ID_EDIT_SUPERCLASSES, "Edit Superclasses..."), It(ID_EDIT_CONTRACTS, "Edit Contracts..."),
                   It(ID_EDIT_RESPONSIBILITIES, "Edit Responsibilities...")});
    DesignView(m, {It(ID_VIEW_BROWSER, "&Browser")});
    Append(m, {Pop("&Create"),
               It(ID_CREATE_SUPERCLASS, "&Superclass..."),
               It(ID_CREATE_SUBCLASS, "Su&bclass..."),
               It(ID_CREATE_RESPONSIBILITY, "&Responsibility..."),
               It(ID_CREATE_CONTRACT, "Contract..."),
               It(ID_CREATE_HIERARCHY_GRAPH, "&Hierarchy Graph..."),
               End()});
    DesignOptions(m);
    DesignWindow(m);
    Help(m);
    return m;
}

std::vector<MenuEntry> SubsystemCardMenu()
{
    std::vector<MenuEntry> m;
    DesignFile(m);
    DesignEdit(m, {It(ID_EDIT_SERVER, "Edit &Server...")});
    DesignView(m, {It(ID_VIEW_BROWSER, "&Browser"), It(ID_VIEW_SERVER_CARD, "Server &Card")});
    DesignCreate(m);
    DesignOptions(m);
    DesignWindow(m);
    Help(m);
    return m;
}

}  // namespace

// All six window tables are built on the first call, whatever id is asked for, and live until the
// program ends, so a caller may keep the reference. Later calls just choose among them.
const std::vector<MenuEntry>& MenuTable(unsigned menuId)
{
    static const std::vector<MenuEntry> kMain = MainMenu();
    static const std::vector<MenuEntry> kBrowser = BrowserMenu();
    static const std::vector<MenuEntry> kGraph = GraphMenu();
    static const std::vector<MenuEntry> kClassCard = ClassCardMenu();
    static const std::vector<MenuEntry> kSubsystemCard = SubsystemCardMenu();
    static const std::vector<MenuEntry> kCollaboration = CollaborationGraphMenu();
    // An empty table of its own lets an unknown id return a valid reference, so callers need no
    // null test.
    static const std::vector<MenuEntry> kNone;
    switch (menuId) {
    case IDR_MAINFRAME: return kMain;
    case IDR_BROWSER: return kBrowser;
    case IDR_HIERARCHYGRAPH: return kGraph;
    case IDR_CLASSCARD: return kClassCard;
    case IDR_SUBSYSTEMCARD: return kSubsystemCard;
    case IDR_COLLABORATIONGRAPH: return kCollaboration;
    default: return kNone;
    }
}
