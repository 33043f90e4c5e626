#pragma once
// Windows-1252, the code page of every text in a design. The model keeps
// bytes; the UI converts here and nowhere else.
//
// Every byte has a character: the five bytes 1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number and
// back, so any file's text survives a round trip unchanged.
//
// Edits refuse what cannot be stored: a typed character outside the code
// page is dropped with a beep, and a paste that holds any such character is
// refused whole (with a beep), so no text is ever silently changed. Each
// refusal also says why through the refusal notice (the app shows it in
// the status bar).

#include <QString>
#include <QValidator>
#include <functional>
#include <string>

QString FromAnsi(const std::string& bytes);
// Characters outside the code page become '?'; *lossless tells whether any did.
std::string ToAnsi(const QString& text, bool* lossless = nullptr);
bool IsAnsiStorable(char32_t ch);
bool IsAnsiStorable(const QString& text);

// Why a text was refused: names its first character outside the code page.
QString UnstorableMessage(const QString& text);
// Receives the message of every refusal; an empty function leaves only the beep.
void SetUnstorableNotice(std::function<void(const QString&)> notice);
// Beeps and sends UnstorableMessage(text) to the notice.
void RefuseUnstorable(const QString& text);

// For QLineEdit (typing and paste) and QComboBox editors.
class CAnsiValidator : public QValidator {
    Q_OBJECT
public:
    explicit CAnsiValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
};

class QWidget;
// Installs the refusal on a QLineEdit (validator) or a QPlainTextEdit /
// QTextEdit (filter of key presses, input methods and pastes). Answers false
// for other widgets.
bool InstallAnsiFilter(QWidget* edit);

#include <QPlainTextEdit>

// The multi-line edit the dialog builder makes: refuses typed, pasted,
// dropped and composed text that Windows-1252 cannot store.
class CAnsiPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CAnsiPlainTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
};
