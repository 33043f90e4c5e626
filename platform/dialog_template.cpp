/*
 * Lays out a dialog from its table in two stages. The CDialogBuilder constructor settles the font
 * and the two base units, and Build then walks the controls once, using MapDialogRect to place
 * each one in pixels. Build carries state from entry to entry (labels and group titles waiting for
 * a control, the current radio group, the last focusable widget), so the order of the table
 * decides label buddies, group shortcuts, radio groups and the Tab chain. Two event filters,
 * shared by the focusable controls of one Build, adjust how Alt keys behave. A factory has to be
 * set before Build to have an effect.
 */
#include "platform/dialog_template.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

#include <cmath>

#include "platform/codepage.h"
#include "platform/drop_down.h"
#include "platform/font_desc.h"
#include "platform/list_control.h"
#include "platform/system_info.h"

// The result points into the controls vector, so it is valid only until that vector changes. Where
// ids repeat, the first entry wins, whereas the map from Build keeps the last. IDC_STATIC is
// shared by unnamed controls and finds nothing.
const DialogControl* DialogTemplate::Find(int controlId) const
{
    for (const DialogControl& c : controls)
        if (c.id == controlId && controlId != IDC_STATIC)
            return &c;
    return nullptr;
}

int ListRowHeight(const QListWidget* list)
{
    // Every row has the height of one line of text in the list's font, as
    // its delegate draws it; an empty list is measured on a stand-in row.
    QListWidget probe;
    probe.setFont(list->font());
    // The same setting as on the lists Build makes, so probe and real list measure their rows
    // alike.
    probe.setUniformItemSizes(true);
    probe.addItem(QStringLiteral("Xg"));
    // At least 1, because ShrinkToWholeRows divides by this.
    return std::max(1, probe.sizeHintForRow(0));
}

namespace {
// Falls back to 96 when there is no screen or it reports no usable value, so that the font size
// never comes out as zero for want of a screen.
int ScreenDpi()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    int dpi = screen ? int(std::lround(screen->logicalDotsPerInchY())) : 96;
    return dpi > 0 ? dpi : 96;
}

// Rounds to nearest, with halves going away from zero, for a positive b: 42 / 4 gives (42 + 2) / 4
// = 11, and -42 / 4 gives -11. The sign is handled apart because integer division cuts towards
// zero. A zero divisor gives 0.
int RoundDiv(int a, int b) { return b == 0 ? 0 : (a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b)); }

bool TakesFocus(CtlKind kind)
{
    return kind != CtlKind::Label && kind != CtlKind::GroupBox && kind != CtlKind::Picture;
}

// Turns "Save && E&xit" into "Save & Exit": the character after a marker is kept whatever it is,
// so a doubled one leaves a single '&', and a lone '&' at the end is dropped. Build needs this for
// labels without a buddy, since QLabel treats '&' as a marker only when it has one.
QString StripMnemonics(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            out += text[i];
        } else if (text[i] != QLatin1Char('&')) {
            out += text[i];
        }
    }
    return out;
}

// An Alt combination that no mnemonic took reaches the control as a key
// with text; edits would type it and lists would search for it. It only
// beeps, as an unmatched mnemonic does.
class CUnmatchedMnemonicFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers();
            // Ctrl together with Alt is let through because AltGr arrives that way on Windows and
            // types real characters. Keys without printable text, such as Alt+Down on a combo box,
            // pass as well.
            if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key->text().isEmpty() &&
                key->text().at(0).isPrint()) {
                MessageBeep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A button's own access key presses it there and then. The toolkit's
// default presses it a tenth of a second later, so Alt+A and a quick Enter
// on a dialog made the record before its check box was ticked. A key two
// controls share still only moves the focus, as the toolkit does.
class CImmediateMnemonicFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An ambiguous event means that several widgets hold the same key. It goes on to the
        // toolkit, as does the key of a disabled button.
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->isEnabled()) {
                // Focus moves before the click, so the control being left handles its focus loss
                // before the button's action runs. A button without a tab stop is pressed without
                // taking the focus.
                if (button->focusPolicy() & Qt::TabFocus)
                    button->setFocus(Qt::ShortcutFocusReason);
                // The click may run code that closes the dialog, so nothing below touches the
                // button again. Returning true keeps the toolkit from adding its own delayed
                // press.
                button->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A list box shows whole rows only: its height drops to the largest
// number of rows that fit (one at least), plus its frame.
void ShrinkToWholeRows(QListWidget* list)
{
    const int row = ListRowHeight(list);
    const int frame = 2 * list->frameWidth();
    // With a height of 100, a frame of 2 and rows of 15 pixels, 98 / 15 gives 6 rows and a new
    // height of 92. The smaller of old and new height is taken, so a box too low for even one row
    // keeps its height and never grows over its neighbour.
    const int rows = std::max(1, (list->height() - frame) / row);
    list->resize(list->width(), std::min(list->height(), rows * row + frame));
}

// Changes the Base role, which edits use for their background, in this widget's own palette only.
void FaceColoured(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(GetSysColor(COLOR_BTNFACE)));
    w->setPalette(pal);
}
}

// Only a reference to the template is kept, and Build and DialogSize read it later, so the
// template must outlive the builder.
CDialogBuilder::CDialogBuilder(const DialogTemplate& tpl) : m_tpl(tpl)
{
    m_font = QFont(ResolveFaceName(tpl.fontFace, FF_SWISS));
    // Points become pixels at 72 to the inch: 8 points at 96 dpi is 768 / 72, rounded to 11.
    m_font.setPixelSize(std::max(1, RoundDiv(tpl.fontPointSize * ScreenDpi(), 72)));
    m_font.setStyleStrategy(QFont::PreferDefault);
    QFontMetrics fm(m_font);
    // The classic base unit: the mean width of the 52 letters, rounded.
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after the division by 26 rounds the mean to nearest: a total of 338 gives 13, then
    // 14 / 2 = 7, for a true mean of 6.5.
    m_baseX = std::max(1, (letters / 26 + 1) / 2);
    m_baseY = std::max(1, fm.height());
}

QFont CDialogBuilder::DialogFont() const { return m_font; }

// Position and size are rounded separately, so a right or bottom edge can lie a pixel away from
// where the mapped sum would put it.
QRect CDialogBuilder::MapDialogRect(int x, int y, int w, int h) const
{
    return QRect(RoundDiv(x * m_baseX, 4), RoundDiv(y * m_baseY, 8), RoundDiv(w * m_baseX, 4), RoundDiv(h * m_baseY, 8));
}

QSize CDialogBuilder::DialogSize() const
{
    QRect r = MapDialogRect(0, 0, m_tpl.width, m_tpl.height);
    return r.size();
}

// The parent owns everything made here, including filters, button groups and shortcuts; the map
// and the list only point to them. Each call makes a fresh set, so a second call on the same
// parent would double the controls.
std::map<int, QWidget*> CDialogBuilder::Build(QWidget* parent, std::vector<QWidget*>* all) const
{
    std::map<int, QWidget*> byId;
    std::vector<QWidget*> widgets;
    std::vector<QLabel*> pendingLabels;     // labels waiting for the next focusable control
    std::vector<QString> pendingGroupMnemonics;
    QButtonGroup* radioGroup = nullptr;
    QWidget* lastFocusable = nullptr;
    CtlKind previousKind = CtlKind::Label;
    bool first = true;
    auto* altFilter = new CUnmatchedMnemonicFilter(parent);
    auto* buttonKeyFilter = new CImmediateMnemonicFilter(parent);

    for (const DialogControl& c : m_tpl.controls) {
        // A widget from the factory skips only the switch below. Font, properties, focus policy,
        // filters and tab order are applied to it like to the others.
        QWidget* w = m_factory ? m_factory(c, parent) : nullptr;
        const QRect geometry = MapDialogRect(c);
        if (!w) {
            switch (c.kind) {
            case CtlKind::Label: {
                auto* label = new QLabel(c.text, parent);
                // Keeps text that looks like markup from being rendered as rich text.
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setAlignment((c.style & CTL_CENTER)  ? Qt::AlignHCenter | Qt::AlignTop
                                    : (c.style & CTL_RIGHT) ? Qt::AlignRight | Qt::AlignTop
                                                            : Qt::AlignLeft | Qt::AlignTop);
                w = label;
                break;
            }
            case CtlKind::Edit:
            case CtlKind::ReadOnlyEdit: {
                auto* edit = new QLineEdit(parent);
                InstallAnsiFilter(edit);
                if (c.kind == CtlKind::ReadOnlyEdit || (c.style & CTL_READONLY)) {
                    edit->setReadOnly(true);
                    FaceColoured(edit);
                }
                w = edit;
                break;
            }
            case CtlKind::MultiLineEdit: {
                auto* edit = new CAnsiPlainTextEdit(parent);
                // Only records the flag on the widget; the builder attaches no Enter handling
                // here.
                edit->setProperty("tavWantReturn", bool(c.style & CTL_WANTRETURN));
                edit->setTabChangesFocus(true);
                edit->setLineWrapMode((c.style & CTL_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                if (c.style & CTL_READONLY) {
                    edit->setReadOnly(true);
                    FaceColoured(edit);
                }
                w = edit;
                break;
            }
            case CtlKind::CheckBox:
                w = new QCheckBox(c.text, parent);
                break;
            case CtlKind::RadioButton: {
                auto* radio = new QRadioButton(c.text, parent);
                // Qt's automatic exclusion works among buttons of one parent, and here all radio
                // buttons share the parent. The button groups separate them instead.
                radio->setAutoExclusive(false);
                // A run of radio buttons ends at any other control or at CTL_GROUP. In the order
                // A, B, label, C, the buttons A and B exclude each other while C stands in a group
                // of its own.
                if (!radioGroup || previousKind != CtlKind::RadioButton || (c.style & CTL_GROUP)) {
                    radioGroup = new QButtonGroup(parent);
                    radioGroup->setExclusive(true);
                }
                radioGroup->addButton(radio);
                w = radio;
                break;
            }
            case CtlKind::PushButton:
            case CtlKind::DefPushButton:
            case CtlKind::OwnerDrawButton: {
                auto* button = new QPushButton(c.text, parent);
                // Inside a QDialog, push buttons are auto-default unless told otherwise, and the
                // focused one would then take Enter from the DefPushButton.
                button->setAutoDefault(false);
                if (c.kind == CtlKind::DefPushButton)
                    button->setDefault(true);
                w = button;
                break;
            }
            case CtlKind::GroupBox: {
                auto* group = new QGroupBox(c.text, parent);
                group->setFocusPolicy(Qt::NoFocus);
                w = group;
                break;
            }
            case CtlKind::ComboDropList: {
                auto* combo = new QComboBox(parent);
                combo->setEditable(false);
                CListControl::SetSorted(combo, c.style & CTL_SORT);
                w = combo;
                break;
            }
            case CtlKind::ListBox: {
                auto* list = new QListWidget(parent);
                list->setSelectionMode((c.style & CTL_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                       : (c.style & CTL_MULTISEL)  ? QAbstractItemView::MultiSelection
                                                                   : QAbstractItemView::SingleSelection);
                list->setHorizontalScrollBarPolicy((c.style & CTL_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                list->setUniformItemSizes(true);
                CListControl::SetSorted(list, c.style & CTL_SORT);
                w = list;
                break;
            }
            case CtlKind::Picture: {
                auto* picture = new QLabel(parent);
                picture->setAlignment(Qt::AlignCenter);
                w = picture;
                break;
            }
            }
        }
        if (c.kind == CtlKind::ComboDropList) {
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // Reaches combo boxes from the factory too, which the switch does not touch.
                CListControl::SetSorted(combo, c.style & CTL_SORT);
                // The template's height is that of the dropped list; the field
                // itself is as high as the font needs.
                combo->setFont(m_font);
                // The font is set first because the size hint depends on it. With 100 pixels from
                // the template and a hint of 22, the field gets 22 and the dropped list the other
                // 78; BoundDropDown raises a remainder too small for one line.
                const int field = std::min(geometry.height(), combo->sizeHint().height());
                w->setGeometry(geometry.x(), geometry.y(), geometry.width(), std::max(field, 1));
                BoundDropDown(combo, geometry.height() - field);
            }
        } else if (c.kind == CtlKind::GroupBox) {
            // The layouts put a group's frame line through the middle of its
            // title; Qt draws the line below the whole title, onto the first
            // control inside.
            w->setGeometry(geometry.adjusted(0, -QFontMetrics(m_font).height() / 2, 0, 0));
        } else {
            w->setGeometry(geometry);
        }
        // Must come before ShrinkToWholeRows, which measures rows in the list's own font.
        w->setFont(m_font);
        if (c.kind == CtlKind::ListBox && !(c.style & CTL_NOINTEGRALHEIGHT))
            if (auto* list = qobject_cast<QListWidget*>(w))
                ShrinkToWholeRows(list);
        w->setProperty("tavId", c.id);
        w->setProperty("tavStyle", c.style);
        if (c.style & CTL_DISABLED)
            w->setEnabled(false);
        // Visibility is set explicitly both ways: a child added to a parent already on screen
        // stays hidden until shown, and one hidden explicitly stays so when the parent appears.
        if (c.style & CTL_HIDDEN)
            w->setVisible(false);
        else
            w->setVisible(true);

        if (TakesFocus(c.kind)) {
            // Without CTL_TABSTOP the control is left out of Tab movement but still takes the
            // focus from a mouse click.
            w->setFocusPolicy((c.style & CTL_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
            w->installEventFilter(altFilter);
            if (qobject_cast<QAbstractButton*>(w))
                w->installEventFilter(buttonKeyFilter);
            // Several labels in a row all get the same buddy. The control's kind decides, not its
            // tab stop, and pictures or group boxes in between leave the labels waiting.
            for (QLabel* label : pendingLabels)
                label->setBuddy(w);
            pendingLabels.clear();
            for (const QString& text : pendingGroupMnemonics) {
                // The controls are siblings of the group box, not its children, so a shortcut on
                // the parent leads from the title's key to the first focusable control after it. A
                // title without a marker gives an empty sequence and no shortcut.
                QKeySequence keys = QKeySequence::mnemonic(text);
                if (!keys.isEmpty()) {
                    auto* shortcut = new QShortcut(keys, parent);
                    QObject::connect(shortcut, &QShortcut::activated, w, [w] { w->setFocus(Qt::ShortcutFocusReason); });
                }
            }
            pendingGroupMnemonics.clear();
            // Links each focusable control to the one before it. The first has no predecessor and
            // asks for the initial focus instead, which Qt remembers if the dialog is not shown
            // yet.
            if (lastFocusable)
                QWidget::setTabOrder(lastFocusable, w);
            else if (first)
                w->setFocus(Qt::OtherFocusReason);
            lastFocusable = w;
            first = false;
        } else if (c.kind == CtlKind::Label) {
            if (auto* label = qobject_cast<QLabel*>(w))
                pendingLabels.push_back(label);
            w->setFocusPolicy(Qt::NoFocus);
        } else if (c.kind == CtlKind::GroupBox) {
            pendingGroupMnemonics.push_back(c.text);
        }
        // Updated for every kind, so that even a label or picture ends a run of radio buttons.
        previousKind = c.kind;
        if (c.id != IDC_STATIC)
            byId[c.id] = w;
        widgets.push_back(w);
    }
    // A label with no control after it keeps its text but shows no marker.
    for (QLabel* label : pendingLabels)
        label->setText(StripMnemonics(label->text()));
    // Replaces whatever the caller's vector held.
    if (all)
        *all = widgets;
    return byId;
}
