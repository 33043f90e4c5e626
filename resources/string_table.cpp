/*
 * Turns numeric ids into the program's texts and takes prompts, document strings and message
 * templates apart. LoadString asks ContextMenuPrompt first, since those entries share one prompt
 * across whole ranges of ids, and then searches the sorted table through Find. The status text and
 * tooltip are the two sides of a prompt's first line break, and the design filter is put together
 * from numbered fields of the document string. FormatString stands apart and fills placeholders in
 * whatever text it is given. An id without a text yields a null string, not an error.
 */
#include "resources/string_table.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include "platform/command_ids.h"

namespace {

struct Entry {
    unsigned id;
    const char* text;   // UTF-8
};

// Sorted by id, so a lookup is a binary search.
const Entry kStrings[] = {
    {2, "Tav Tool"},
    {4, "\nDesign\nTav Design\nTav Designs (*.tav)\n.tav\nTav.Design\nTav Tool"},
    {5, "\nDesign\nTav Design\nTav Designs (*.tav)\n.tav\nTav.Design\nTav Tool"},
    {102, "MS Sans Serif"},
    {127, "\nDesign\nTav Design\nTav Designs (*.tav)\n.tav\nTav.Design\nTav Tool"},
    {128, "\nDesign\nTav Design\nTav Designs (*.tav)\n.tav\nTav.Design\nTav Tool"},
    {1008, "Unavailable"},
    {1009, "%lu KB Free"},
    {1012, "%lu KB"},
    {20000, "Delete responsibility\n'%1'?"},
    {20001, "Class '%1' is in use.\nCan't delete."},
    {20002, "Delete class '%1'?"},
    {20003, "Subsystem '%1' is not empty.\nCan't delete."},
    {20004, "Delete subsystem '%1'?"},
    {20005, "Delete hierarchy graph\n'%1'?"},
    {20006, "Invalid name"},
    {20007, "A class must be selected"},
    {20008, "Class name conflict"},
    {20009, "A server must be selected"},
    {20010, "Contract '%1'\nhas clients. Can't delete."},
    {20011, "A title and class must be specified"},
    {20012, "This implementation supports\na maximum of 16 levels of indentation"},
    {20014, "Subsystem name conflict"},
    {20015, "'%1' already inherits from '%2'"},
    {20016, "System View - Too many items"},
    {20017, "A collaboration with an inherited contract is no longer valid.\nRemoving collaboration with contract:\n'%1'\nfrom "
            "responsibility:\n'%2'"},
    {20018, "Delete contract\n'%1'?"},
    {20019, "Delete collaboration\n'%1'?"},
    {20020, "Delete protocol\n'%1'?"},
    {20021, "Delete attribute\n'%1'?"},
    {20100, "The design cannot take this change: a design file holds at most %2 records, and this design has room "
            "for only %1 more.\nNothing was changed."},

    // Command prompts: status text, line break, tooltip.
    {32771, ""},
    {32772, "Create a hierarchy graph below a class\nNew Hierarchy Graph"},
    {32776, "Delete the selected item\nDelete"},
    {32777, "Edit the selected item\nEdit"},
    {32778, "Show the browser of this design\nBrowser"},
    {32779, "Create a superclass of the selected class\nNew Superclass"},
    {32780, "Create a subclass of the selected class\nNew Subclass"},
    {32781, "Create a contract of the selected class\nNew Contract"},
    {32782, "Edit the superclasses of the selected class\nEdit Superclasses"},
    {32783, "Edit the contracts of the selected class\nEdit Contracts"},
    {32784, "Choose the font of the cards\nCard Font"},
    {32788, "Show the card or graph of the selected item\nCard/Graph"},
    {32789, "Set print options\nPrint Options"},
    {32791, "Display the design's data dictionary\nData Dictionary"},
    {32792, "Write the final design document in RTF format\nWrite Design Document"},
    {32793, "Edit the responsibilities of the selected class\nEdit Responsibilities"},
    {32794, "Set the card line height to 12 pt"},
    {32795, "Set the card line height to 14 pt"},
    {32796, "Set the card line height to 16 pt"},
    {32797, "Set the card line height to 18 pt"},
    {32798, "View the class card for the server of the selected contract\nServer Card"},
    {32799, "Edit the server class of the selected contract\nEdit Server"},
    {32800, "Export class names, protocols and attributes to a text file\nExport Class Names"},
    {32801, "Import class names from a text file\nImport Class Names"},
    {32803, "Print the cards of the design\nPrint Cards"},
    {32804, "Print the hierarchy graphs of the design\nPrint Graphs"},
    {32805, "Preview the printed cards\nPrint Preview Cards"},
    {32806, "Create a new class\nNew Class"},
    {32807, "Create a new subsystem\nNew Subsystem"},
    {32808, "Preview the printed hierarchy graphs\nPrint Preview Graphs"},
    {32809, "Create a new responsibility\nNew Responsibility"},
    {32811, "Choose the font of the hierarchy graphs\nGraph Font"},
    {32816, "Print cards 3 by 5 inches"},
    {32817, "Print cards 4 by 6 inches"},
    {32818, "Print cards 5 by 7 inches"},
    {32819, "Print one card on a full page"},
    {32820, "Print one card on half a page"},
    {32970, "Edit the collaborations of the selected responsibility\nEdit Collaborations"},
    {32971, "Edit the protocols of the selected responsibility\nEdit Protocols"},
    {32972, "Edit the attributes of the selected responsibility\nEdit Attributes"},
    {32995, "Show the graph at its actual size\n100%"},
    {32996, "Enlarge the graph\nZoom Up"},
    {32997, "Shrink the graph\nZoom Down"},
    {32998, "Fit the whole graph in the window\nZoom to Window"},
    {33000, "Export the design as a Mermaid class diagram\nExport Mermaid"},
    {33001, "Export the design as a PlantUML class diagram\nExport PlantUML"},
    {33002, "Export the design document as GitHub-flavoured Markdown\nExport Markdown"},
    {33003, "Export the design document as one self-contained HTML page\nExport HTML"},
    {33004, "Export every card and graph as an SVG picture into a folder\nExport SVG"},
    {33010, "Find any record of the design by its text\nFind"},
    {33011, "Go to the next find result\nFind Next"},
    {33012, "Go to the previous find result\nFind Previous"},
    {33013, "List where the selected class, contract or subsystem is used\nWhere Used"},
    {33020, "Check the design against the method's rules\nCheck Design"},
    {33021, "Show who uses whose contracts around the selected class or subsystem\nCollaboration Graph"},
    {33022, "Follow the desktop's light or dark colours\nSystem Colours"},
    {33023, "Draw the program in light colours\nLight Colours"},
    {33024, "Draw the program in dark colours\nDark Colours"},
    {33030, "Open an example design as an untitled copy\nExamples"},
    {33031, "Open an example design as an untitled copy\nExamples"},
    {33032, "Open an example design as an untitled copy\nExamples"},
    {33040, "Show the record and its direct neighbours\nDepth 1"},
    {33041, "Show two steps of collaborations around the record\nDepth 2"},
    {33042, "Show every class the record reaches through collaborations\nAll Depths"},
    {33043, "Lay the graph out from top to bottom\nTop Down"},
    {33044, "Lay the graph out from left to right\nLeft to Right"},
    {33045, "Show the collaborations of the whole design\nWhole Design"},
    {33046, "Copy the graph to the clipboard as a picture\nCopy Picture"},
    {33047, "Print the collaboration graph\nPrint Graph"},
    {33048, "Preview the printed collaboration graph\nPrint Preview Graph"},

    {57344, "Tav Tool"},
    {57345, "Ready"},
    {57600, "Create a new design\nNew"},
    {57601, "Open an existing design\nOpen"},
    {57602, "Close the design\nClose"},
    {57603, "Save the design\nSave"},
    {57604, "Save the design under a new name\nSave As"},
    {57606, "Choose the printer and its options\nPrint Setup"},
    {57607, "Print in the mode last chosen\nPrint"},
    {57608, "Preview in the mode last chosen\nPrint Preview"},
    {57616, "Open this design"},
    {57617, "Open this design"},
    {57618, "Open this design"},
    {57619, "Open this design"},
    {57634, "Copy the selection to the clipboard\nCopy"},
    {57635, "Cut the selection to the clipboard\nCut"},
    {57637, "Insert the clipboard contents\nPaste"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57648, "Open another window for the design\nNew Window"},
    {57649, "Arrange the icons of minimised windows\nArrange Icons"},
    {57650, "Arrange the windows so they overlap\nCascade Windows"},
    {57651, "Arrange the windows side by side\nTile Windows"},
    {57664, "Show the program's version and system facts\nAbout"},
    {57665, "Quit the program, asking to save designs\nExit"},
    {57666, "Open the user guide\nHelp Index"},
    {57667, "How to use the user guide\nUsing Help"},
    {57668, "Help on the command or window you click next\nHelp"},
    {57669, "Open the user guide\nHelp"},
    {57680, "Move to the next pane\nNext Pane"},
    {57681, "Move to the previous pane\nPrevious Pane"},

    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59150, "LHPT"},
    {59151, "SIZE"},
    {59392, "Show or hide the toolbar\nToggle Toolbar"},
    {59393, "Show or hide the status bar\nToggle Status Bar"},

    {61440, "Save changes to %1?"},
    {61441, ""},
    {61442, "Open"},
    {61443, "Save As"},
    {61444, "Write As"},
    {61445, "All Files (*.*)|*.*||"},
    {61446, "Rich Text Format (*.rtf)|*.rtf|All Files (*.*)|*.*||"},
    {61447, "Text file (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {61448, "Write Class Names To"},
    {61449, "Read Class Names From"},
    {61450, "The user guide cannot be found."},
    {61451, " - Browser"},
    {61460, "Please enter an integer between %1 and %2."},
    {61461, "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"},
    {61462, "Print to File"},
    {61470, "Tav Tool Help"},
    {61471, "Names not imported: %1.\nEach holds a character that a design cannot store (designs hold Windows-1252 "
            "text)."},
    {61472, "%1\nThis design is open in another window. Close it there, or choose another name."},
    {61473, "The example design %1 cannot be found."},
    {61490, "This design is too large for undo: its changes from now on cannot be undone."},
    {61491, "Not found: %1"},
    {61492, "No web browser could be started. The guide stays open here."},
    {61493, "The page was handed to your web browser."},
};

// Gives the entry with exactly this id, or nullptr. The search relies on the order of the table:
// an entry placed out of sequence may be missed, and of two entries sharing an id the first alone
// is found.
const Entry* Find(unsigned id)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, unsigned key) { return e.id < key; });
    // The search stops at the first id not below the key, which may be a larger neighbour or the
    // end of the table. Asking for 20013 stops at 20014, which differs and gives nullptr; asking
    // for 70000 reaches the end, which must be tested first because it cannot be dereferenced.
    if (it == std::end(kStrings) || it->id != id)
        return nullptr;
    return &*it;
}

// The card's context-menu entries: ten ids per submenu, one prompt each.
const char* ContextMenuPrompt(unsigned id)
{
    // The upper bound is exclusive: a block starting at 32860 takes 32860 to 32869, and 32870
    // falls outside it.
    auto in = [id](unsigned first) { return id >= first && id < first + 10; };
    if (in(32860) || in(32900) || in(32920))
        return "View this class";
    // The last of these blocks ends at 32969, directly below the table's own prompts from 32970
    // on, so longer blocks would hide those.
    if (in(32880) || in(32940) || in(32960))
        return "Edit this class";
    // The entries past the tenth: one block of ids for each submenu, in
    // the order view collaborator, edit collaborator, view superclass,
    // view subclass, edit superclass, edit subclass.
    if (id >= ID_CARD_SUBMENU_OVERFLOW_FIRST && id <= ID_CARD_SUBMENU_OVERFLOW_LAST) {
        // Whole-number division gives the block's place in that order: with a block size of B,
        // offsets 0 to B - 1 are kind 0, and offset 2 * B starts kind 2, view superclass. The
        // range test above keeps the unsigned subtraction from wrapping round.
        const unsigned kind = (id - ID_CARD_SUBMENU_OVERFLOW_FIRST) / ID_CARD_SUBMENU_OVERFLOW_BLOCK;
        return kind == 0 || kind == 2 || kind == 3 ? "View this class" : "Edit this class";
    }
    return nullptr;
}

}  // namespace

QString LoadString(unsigned id)
{
    // A match here wins over the table, so a table entry given one of these ids would never be
    // shown.
    if (const char* prompt = ContextMenuPrompt(id))
        return QString::fromUtf8(prompt);
    const Entry* e = Find(id);
    // The null string for an unknown id passes through the functions below without a special case:
    // it has no line break to split at.
    return e ? QString::fromUtf8(e->text) : QString();
}

// Yields the part before the first line break, or the whole text when there is none: 57603 gives
// "Save the design", 32794 its full text. It suits command prompts alone; a message such as 20001
// also holds a line break and would lose its second sentence.
QString PromptStatusText(unsigned commandId)
{
    QString text = LoadString(commandId);
    int nl = text.indexOf(QLatin1Char('\n'));
    return nl < 0 ? text : text.left(nl);
}

// Yields what follows the first line break, so 57603 gives "Save". Without a break the result is
// null and not the status text, as for 32794, which has no tooltip of its own.
QString PromptTooltip(unsigned commandId)
{
    QString text = LoadString(commandId);
    int nl = text.indexOf(QLatin1Char('\n'));
    return nl < 0 ? QString() : text.mid(nl + 1);
}

// Fields are numbered from 0, and the leading line break makes field 0 empty. In the table's entry
// 4, field 1 is "Design", field 3 "Tav Designs (*.tav)" and field 4 ".tav".
QString DocStringPart(int index)
{
    // split keeps empty fields; dropping them would shift the numbering by one. value returns an
    // empty string for an index out of range, where plain indexing would be an error.
    return LoadString(IDS_DOC_STRING).split(QLatin1Char('\n')).value(index);
}

// Derives the pattern from the extension by putting a star before it. With the fields of entry 4
// the result is "Tav Designs (*.tav)|*.tav|All Files (*.*)|*.*||", the same form as the stored
// filters such as 61446: description and pattern in turn, then a closing double bar.
QString DesignFilter()
{
    return DocStringPart(3) + QStringLiteral("|*") + DocStringPart(4) + QStringLiteral("|All Files (*.*)|*.*||");
}

// Replaces %1 and %2 in a single pass and never looks again at what it has inserted, so a class
// name that itself contains %2 comes out unchanged. Replacing one argument after the other would
// not keep this. Placeholders may repeat or come in either order, as in 20100, where %2 stands
// first; an argument without a placeholder is dropped.
QString FormatString(const QString& text, const QString& arg1, const QString& arg2)
{
    QString out;
    out.reserve(text.size() + arg1.size() + arg2.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The length test guards the look at the next character, so a '%' at the very end of the
        // text is copied like any other character.
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            QChar n = text[i + 1];
            if (n == QLatin1Char('1')) {
                out += arg1;
                ++i;
                continue;
            }
            if (n == QLatin1Char('2')) {
                out += arg2;
                ++i;
                continue;
            }
        }
        // A '%' before anything but 1 or 2 is copied too: "%lu" stays "%lu", and "%%1" becomes '%'
        // followed by the first argument.
        out += text[i];
    }
    return out;
}
