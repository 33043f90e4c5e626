/*
 * Helpers that move text and records between a dialog's controls and the model. Text is converted
 * between the model's ANSI strings and Qt's on the way. List entries carry the record's pointer as
 * item data, so selecting and finding go by identity and two records with the same name stay
 * distinct. The fill functions, AddItem, FindItem and SelectItem all rest on that.
 */
#include "dialogs/record_controls.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/arrow_button.h"
#include "model/document.h"
#include "platform/codepage.h"

namespace RecordControls {

std::string GetText(const CControlHost& host, int id)
{
    QWidget* w = host.GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return ToAnsi(e->text());
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return ToAnsi(t->toPlainText());
    return ToAnsi(host.GetDlgItemText(id));
}

void SetText(CControlHost& host, int id, const std::string& text)
{
    QWidget* w = host.GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(FromAnsi(text));
        // setText leaves the cursor at the end; moving it back shows the start of a text too long
        // for the field.
        e->setCursorPosition(0);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(FromAnsi(text));
    } else {
        host.SetDlgItemText(id, FromAnsi(text));
    }
}

// Turns the edit's bare line feeds into CR LF pairs: "a\nb" becomes "a\r\nb", while a pair already
// there is not doubled.
std::string GetMultiLineText(const CControlHost& host, int id)
{
    std::string lf = GetText(host, id);
    std::string out;
    out.reserve(lf.size() + lf.size() / 16);
    for (size_t i = 0; i < lf.size(); ++i) {
        if (lf[i] == '\n' && (i == 0 || lf[i - 1] != '\r'))
            out += '\r';
        out += lf[i];
    }
    return out;
}

// The reverse of GetMultiLineText: a CR is dropped only when a line feed follows, so a lone one
// stays in the text.
void SetMultiLineText(CControlHost& host, int id, const std::string& text)
{
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        lf += text[i];
    }
    SetText(host, id, lf);
}

void SetNameStatic(CControlHost& host, int id, const std::string& text, const QFont& font)
{
    if (auto* label = host.GetDlgItemAs<QLabel>(id)) {
        // Names are shown literally. Without a buddy QLabel does not take "&" for a shortcut mark,
        // and plain text keeps a name such as "<TopLevel>" from being read as a tag.
        label->setBuddy(nullptr);
        label->setTextFormat(Qt::PlainText);
        label->setText(FromAnsi(text));
        label->setFont(font);
    }
}

int AddItem(CControlHost& host, int id, const std::string& text, void* record)
{
    int index = host.AddString(id, FromAnsi(text));
    // A negative index means the entry was not added, so there is nothing to attach the record to.
    if (index >= 0)
        host.SetItemDataPtr(id, index, record);
    return index;
}

int FindItem(const CControlHost& host, int id, const void* record)
{
    int n = host.GetCount(id);
    for (int i = 0; i < n; ++i)
        if (host.GetItemDataPtr(id, i) == record)
            return i;
    return -1;
}

void SelectItem(CControlHost& host, int id, const void* record)
{
    // None clears the selection without a search, which could otherwise match an entry that has no
    // record attached.
    host.SetCurSel(id, record ? FindItem(host, id, record) : -1);
}

void FillSubsystemList(CControlHost& host, int id, CTavDoc& doc, const CSubsystem* select,
                       const CSubsystem* excluded)
{
    host.ResetContent(id);
    for (CSubsystem* s : doc.GetSubsystems()) {
        // Leaving out the edited subsystem's whole subtree keeps the nesting a tree.
        if (excluded && excluded->ContainsSubsystem(s))
            continue;
        AddItem(host, id, s->GetName(), s);
    }
    // Without a record to select, the refilled list is left as it is.
    if (select)
        SelectItem(host, id, select);
}

void FillClassList(CControlHost& host, int id, CTavDoc& doc, const CClass* select)
{
    host.ResetContent(id);
    for (CClass* c : doc.GetClasses())
        AddItem(host, id, c->GetName(), c);
    if (select)
        SelectItem(host, id, select);
}

// Builds only the owner-drawn buttons, as arrow buttons; for every other kind it returns none.
QWidget* CreateControl(const DialogControl& c, QWidget* parent)
{
    if (c.kind != CtlKind::OwnerDrawButton)
        return nullptr;
    auto* b = new CArrowButton(parent);
    b->setText(c.text);
    // Keeps the arrow from becoming the button that Enter presses when it has the focus.
    b->setAutoDefault(false);
    return b;
}

void ColourReadOnlyEdits(const std::vector<QWidget*>& controls, QColor face)
{
    for (QWidget* w : controls) {
        bool readOnly = false;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            readOnly = e->isReadOnly();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            readOnly = t->isReadOnly();
        if (!readOnly)
            continue;
        QPalette p = w->palette();
        // Base is the background Qt paints behind edit text; with the face colour a read-only edit
        // no longer looks like one to type in.
        p.setColor(QPalette::Base, face);
        w->setPalette(p);
    }
}

}  // namespace RecordControls
