/*
 * Converts between the model's Windows-1252 bytes and Qt text, and keeps text that has no such
 * bytes out of edit widgets. The checks rest on ByteOf, which is negative for a character without
 * a byte. Three routes lead to a refusal: a validator on line edits, an event filter on foreign
 * multi-line edits, and overrides in CAnsiPlainTextEdit. They meet in RefuseUnstorable, which
 * beeps and hands a message to the one process-wide notice, if set.
 */
#include "platform/codepage.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>

#include <array>

#include "model/codepage.h"
#include "platform/system_info.h"

namespace {
// The byte of a character, or a negative number when the code page has none.
int ByteOf(char32_t ch) { return AnsiOfUnicode(ch); }

// Filter for plain and rich text edits that are not our own subclass.
class CAnsiEditFilter : public QObject {
public:
    using QObject::QObject;
    // Answering true swallows the event before the edit sees it, so refused text never gets in;
    // false lets the edit handle it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // A paste is judged by the clipboard, since the key's own text says nothing about what
            // would be inserted.
            if (key->matches(QKeySequence::Paste)) {
                const QMimeData* mime = QApplication::clipboard()->mimeData();
                if (mime && mime->hasText() && !IsAnsiStorable(mime->text())) {
                    RefuseUnstorable(mime->text());
                    return true;
                }
                return false;
            }
            if (!key->text().isEmpty() && !IsAnsiStorable(key->text())) {
                RefuseUnstorable(key->text());
                return true;
            }
            return false;
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(event);
            // Just the committed text counts; text still being composed passes until it is
            // committed.
            if (!IsAnsiStorable(im->commitString())) {
                RefuseUnstorable(im->commitString());
                return true;
            }
            return false;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData() && drop->mimeData()->hasText() && !IsAnsiStorable(drop->mimeData()->text())) {
                RefuseUnstorable(drop->mimeData()->text());
                drop->ignore();
                return true;
            }
            return false;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};
}

QString FromAnsi(const std::string& bytes)
{
    QString out;
    out.reserve(int(bytes.size()));
    // The loop variable is unsigned so bytes from 0x80 up do not turn negative: 0x80 has to give
    // U+20AC, the euro sign.
    for (unsigned char b : bytes)
        out.append(QChar(UnicodeOfAnsi(b)));
    return out;
}

std::string ToAnsi(const QString& text, bool* lossless)
{
    std::string out;
    out.reserve(size_t(text.size()));
    bool ok = true;
    // Goes by code points, so a character outside the BMP becomes one '?' and not one for each
    // surrogate half.
    for (char32_t ch : text.toUcs4()) {
        int b = ByteOf(ch);
        if (b < 0) {
            ok = false;
            b = '?';
        }
        out.push_back(char(b));
    }
    if (lossless)
        *lossless = ok;
    return out;
}

bool IsAnsiStorable(char32_t ch) { return ByteOf(ch) >= 0; }

namespace {
// The notice lives inside the function, so it is constructed at first use, whatever the order of
// static initialisation.
std::function<void(const QString&)>& Notice()
{
    static std::function<void(const QString&)> notice;
    return notice;
}
}

QString UnstorableMessage(const QString& text)
{
    for (char32_t ch : text.toUcs4()) {
        if (IsAnsiStorable(ch))
            continue;
        // A character that cannot be printed is named by its code alone: U+200B gives "U+200B",
        // while U+0416 shows the letter with the code in parentheses.
        const QString shown = QChar::isPrint(ch) ? QString::fromUcs4(&ch, 1) : QString();
        const QString code = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
        return (shown.isEmpty() ? code : QStringLiteral("\"%1\" (%2)").arg(shown, code)) +
               QStringLiteral(" cannot be stored: designs hold Windows-1252 text only.");
    }
    // Empty when the whole text can be stored.
    return {};
}

void SetUnstorableNotice(std::function<void(const QString&)> notice) { Notice() = std::move(notice); }

void RefuseUnstorable(const QString& text)
{
    MessageBeep();
    // Calling an empty std::function would throw, hence the test.
    if (Notice())
        Notice()(UnstorableMessage(text));
}

bool IsAnsiStorable(const QString& text)
{
    for (QChar c : text)
        // A surrogate half never has a byte, so checking code units is enough.
        if (ByteOf(c.unicode()) < 0)
            return false;
    return true;
}

// Invalid makes the line edit keep its former text, so one bad character in a paste refuses the
// whole paste.
QValidator::State CAnsiValidator::validate(QString& input, int&) const
{
    if (IsAnsiStorable(input))
        return Acceptable;
    RefuseUnstorable(input);
    return Invalid;
}

bool InstallAnsiFilter(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setValidator(new CAnsiValidator(line));
        return true;
    }
    // Has to come before the QPlainTextEdit test, which would match this subclass too; it does its
    // own refusing and needs no filter.
    if (qobject_cast<CAnsiPlainTextEdit*>(edit))
        return true;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
        auto* filter = new CAnsiEditFilter(plain);
        plain->installEventFilter(filter);
        // Keys arrive at the edit itself but drops at its viewport, so the filter watches both.
        // The edit owns it as its child.
        plain->viewport()->installEventFilter(filter);
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(edit)) {
        auto* filter = new CAnsiEditFilter(rich);
        rich->installEventFilter(filter);
        rich->viewport()->installEventFilter(filter);
        return true;
    }
    return false;
}

void CAnsiPlainTextEdit::keyPressEvent(QKeyEvent* e)
{
    // Without "want return" Enter belongs to the dialog's default button.
    const QVariant wantReturn = property("tavWantReturn");
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Shift+Enter still goes
    // to the edit. With the property unset, Enter starts a new line as usual.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && wantReturn.isValid() && !wantReturn.toBool()) {
        // An ignored key event travels on to the parent, where the dialog can act on it.
        e->ignore();
        return;
    }
    // Paste shortcuts reach insertFromMimeData, which decides there.
    if (!e->matches(QKeySequence::Paste) && !e->text().isEmpty() && !IsAnsiStorable(e->text())) {
        RefuseUnstorable(e->text());
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CAnsiPlainTextEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!IsAnsiStorable(e->commitString())) {
        RefuseUnstorable(e->commitString());
        e->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

// Qt brings both pastes and drops through here, so one test covers them; refused text is left out
// whole.
void CAnsiPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !IsAnsiStorable(source->text())) {
        RefuseUnstorable(source->text());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
