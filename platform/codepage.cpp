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
int ByteOf(char32_t ch) { return AnsiOfUnicode(ch); }

// Filter for plain and rich text edits that are not our own subclass.
class CAnsiEditFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                const QMimeData* mime = QApplication::clipboard()->mimeData();
                if (mime && mime->hasText() && !IsAnsiStorable(mime->text())) {
                    MessageBeep();
                    return true;
                }
                return false;
            }
            if (!key->text().isEmpty() && !IsAnsiStorable(key->text())) {
                MessageBeep();
                return true;
            }
            return false;
        }
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (!IsAnsiStorable(im->commitString())) {
                MessageBeep();
                return true;
            }
            return false;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData() && drop->mimeData()->hasText() && !IsAnsiStorable(drop->mimeData()->text())) {
                MessageBeep();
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
    for (unsigned char b : bytes)
        out.append(QChar(UnicodeOfAnsi(b)));
    return out;
}

std::string ToAnsi(const QString& text, bool* lossless)
{
    std::string out;
    out.reserve(size_t(text.size()));
    bool ok = true;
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

bool IsAnsiStorable(const QString& text)
{
    for (QChar c : text)
        // A surrogate half never has a byte, so checking code units is enough.
        if (ByteOf(c.unicode()) < 0)
            return false;
    return true;
}

QValidator::State CAnsiValidator::validate(QString& input, int&) const
{
    if (IsAnsiStorable(input))
        return Acceptable;
    MessageBeep();
    return Invalid;
}

bool InstallAnsiFilter(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setValidator(new CAnsiValidator(line));
        return true;
    }
    if (qobject_cast<CAnsiPlainTextEdit*>(edit))
        return true;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
        auto* filter = new CAnsiEditFilter(plain);
        plain->installEventFilter(filter);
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
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && wantReturn.isValid() && !wantReturn.toBool()) {
        e->ignore();
        return;
    }
    // Paste shortcuts reach insertFromMimeData, which decides there.
    if (!e->matches(QKeySequence::Paste) && !e->text().isEmpty() && !IsAnsiStorable(e->text())) {
        MessageBeep();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void CAnsiPlainTextEdit::inputMethodEvent(QInputMethodEvent* e)
{
    if (!IsAnsiStorable(e->commitString())) {
        MessageBeep();
        e->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void CAnsiPlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !IsAnsiStorable(source->text())) {
        MessageBeep();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
