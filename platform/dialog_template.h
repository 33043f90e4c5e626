#pragma once
// A dialog or property page as a resource table: caption, size and control
// positions in dialog units, and the dialog font. CDialogBuilder turns the
// table into Qt widgets at absolute positions and gives each its id.

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QWidget;

enum class CtlKind {
    Label,            // static text; '&' marks the mnemonic that focuses the next control
    Edit,             // single-line edit
    MultiLineEdit,    // multi-line edit (CTL_WANTRETURN: Enter makes a new line)
    ReadOnlyEdit,     // single-line, read-only, coloured like the dialog face
    CheckBox,
    RadioButton,      // auto radio; CTL_GROUP starts a new group
    PushButton,
    DefPushButton,    // the default button: Enter presses it
    GroupBox,
    ComboDropList,    // drop-down list (no edit field); CTL_SORT keeps it sorted
    ListBox,          // CTL_SORT, CTL_MULTISEL / CTL_EXTENDEDSEL, CTL_OWNERDRAW
    Picture,          // static picture (icon / bitmap), drawn by the owner
    OwnerDrawButton,  // button drawn by its owner (arrow buttons)
};

// Style flags of a control.
constexpr unsigned CTL_TABSTOP = 0x0001;
constexpr unsigned CTL_GROUP = 0x0002;
constexpr unsigned CTL_DISABLED = 0x0004;
constexpr unsigned CTL_HIDDEN = 0x0008;
constexpr unsigned CTL_AUTOHSCROLL = 0x0010;   // edit scrolls sideways
constexpr unsigned CTL_WANTRETURN = 0x0020;    // multi-line edit keeps Enter
constexpr unsigned CTL_SORT = 0x0040;          // combo / list box keeps items sorted
constexpr unsigned CTL_MULTISEL = 0x0080;      // list box: toggle selection per click
constexpr unsigned CTL_EXTENDEDSEL = 0x0100;   // list box: shift / ctrl selection
constexpr unsigned CTL_OWNERDRAW = 0x0200;     // list box / button drawn by its owner
constexpr unsigned CTL_VSCROLL = 0x0400;
constexpr unsigned CTL_HSCROLL = 0x0800;
constexpr unsigned CTL_READONLY = 0x1000;      // edit of any kind
constexpr unsigned CTL_CENTER = 0x2000;        // label text centred
constexpr unsigned CTL_RIGHT = 0x4000;         // label text right-aligned
constexpr unsigned CTL_BORDER = 0x8000;
constexpr unsigned CTL_NOTIFY = 0x10000;       // list box sends double-click notifications
// List box keeps its height as given. Without it a list box shrinks to a
// whole number of rows, which the layouts rely on to clear the control
// below.
constexpr unsigned CTL_NOINTEGRALHEIGHT = 0x20000;

constexpr int IDC_STATIC = -1;

struct DialogControl {
    CtlKind kind = CtlKind::Label;
    int id = IDC_STATIC;
    QString text;
    int x = 0, y = 0, w = 0, h = 0;    // dialog units
    unsigned style = CTL_TABSTOP;      // labels, group boxes and pictures ignore the tab stop
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    int width = 0, height = 0;         // dialog units
    int fontPointSize = 8;
    QString fontFace = QStringLiteral("MS Sans Serif");
    std::vector<DialogControl> controls;

    const DialogControl* Find(int controlId) const;
};

// The height of one row of a list box the builder makes, in pixels.
class QListWidget;
int ListRowHeight(const QListWidget* list);

// The Qt widget kinds the builder makes:
//   Label: QLabel (buddy = next control with a tab stop)  Edit: QLineEdit
//   MultiLineEdit: QPlainTextEdit  ReadOnlyEdit: read-only QLineEdit
//   CheckBox: QCheckBox  RadioButton: QRadioButton  PushButton / DefPushButton /
//   OwnerDrawButton: QPushButton  GroupBox: QGroupBox  ComboDropList: QComboBox
//   ListBox: QListWidget  Picture: QLabel
// Every edit refuses characters Windows-1252 cannot store. Each widget
// carries its id in the property "tavId" and its flags in "tavStyle".
class CDialogBuilder {
public:
    explicit CDialogBuilder(const DialogTemplate& tpl);

    // The dialog font: the face resolved to an installed one, at the
    // template's point size.
    QFont DialogFont() const;
    // Dialog base units in pixels: average character width and character
    // height of the dialog font.
    int BaseUnitX() const { return m_baseX; }
    int BaseUnitY() const { return m_baseY; }
    // x * baseX / 4, y * baseY / 8 (rounded to nearest).
    QRect MapDialogRect(int x, int y, int w, int h) const;
    QRect MapDialogRect(const DialogControl& c) const { return MapDialogRect(c.x, c.y, c.w, c.h); }
    QSize DialogSize() const;

    // A hook that may make a control of its own for a table entry (an
    // owner-drawn list); nullptr makes the standard widget.
    using Factory = std::function<QWidget*(const DialogControl&, QWidget* parent)>;
    void SetFactory(Factory factory) { m_factory = std::move(factory); }

    // Makes every control as a child of parent, at its position, with the
    // dialog font; tab order is table order. Answers the widgets by id
    // (labels with IDC_STATIC are made but not listed) and, in `all`, every
    // widget in table order.
    std::map<int, QWidget*> Build(QWidget* parent, std::vector<QWidget*>* all = nullptr) const;

private:
    const DialogTemplate& m_tpl;
    QFont m_font;
    int m_baseX = 0, m_baseY = 0;
    Factory m_factory;
};
