/*
 * Checks the conversion between Windows-1252 bytes and Unicode text, and the edit widgets that
 * refuse what those bytes cannot hold. The first test covers the byte mapping itself; the later
 * ones drive a filtered QLineEdit and a CAnsiPlainTextEdit with synthetic key events and clipboard
 * pastes, then compare the text left behind. The clipboard and the notice handler outlive a single
 * widget, so each paste is preceded by its own setText and the handler is cleared after use.
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

// QTest types ASCII only; other characters arrive as key events with text.
void Type(QWidget* w, const QString& text)
{
    // One event goes out per UTF-16 unit, so a character above U+FFFF would arrive as two
    // surrogate halves; the tests paste such characters instead.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

TEST(Codepage, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. Byte 0 is included, so the conversion must go by length, not stop at a terminator.
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    bool lossless = false;
    EXPECT_EQ(ToAnsi(text, &lossless), all);
    EXPECT_TRUE(lossless);
    // Each byte has its own character.
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);

    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // Bytes that 1252 leaves undefined, such as 0x81, map to the control of the same number, while
    // 0x80 becomes the euro sign U+20AC.
    const Case cases[] = {
        {0x41, u'A'},      {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F},    {0x90, 0x0090}, {0x92, 0x2019}, {0x96, 0x2013}, {0x9D, 0x009D},
        {0x9F, 0x0178},    {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromAnsi(std::string(1, char(c.byte))), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_TRUE(IsAnsiStorable(char32_t(c.unicode)));
    }
}

TEST(Codepage, CharactersOutsideAreFlaggedAndRefusedByEdits)
{
    // Starts as true so that the check below proves ToAnsi cleared it; the omega comes out as '?'.
    bool lossless = true;
    EXPECT_EQ(ToAnsi(QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xCE\xA9"), &lossless), std::string("caf\xE9 \x80 ?"));
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(IsAnsiStorable(char32_t(0x03A9)));
    EXPECT_FALSE(IsAnsiStorable(char32_t(0x1F600)));
    EXPECT_FALSE(IsAnsiStorable(QString::fromUtf8("\xF0\x9F\x98\x80")));
    // A C1 control that 1252 defines otherwise has no byte.
    EXPECT_FALSE(IsAnsiStorable(char32_t(0x0080)));

    QLineEdit line;
    ASSERT_TRUE(InstallAnsiFilter(&line));
    // The literal is split because "\xA9c" would be read as one longer hex escape.
    Type(&line, QString::fromUtf8("ab\xCE\xA9" "c\xE2\x82\xAC"));
    EXPECT_EQ(line.text(), QString::fromUtf8("abc\xE2\x82\xAC"));
    QApplication::clipboard()->setText(QString::fromUtf8("x\xCE\xA9y"));
    line.paste();   // a paste that cannot be stored is refused whole
    EXPECT_EQ(line.text(), QString::fromUtf8("abc\xE2\x82\xAC"));
    QApplication::clipboard()->setText("ok");
    line.paste();
    EXPECT_EQ(line.text(), QString::fromUtf8("abc\xE2\x82\xAC" "ok"));

    CAnsiPlainTextEdit plain;
    Type(&plain, QString::fromUtf8("r\xCE\xA9s"));
    EXPECT_EQ(plain.toPlainText(), "rs");
    QApplication::clipboard()->setText(QString::fromUtf8("\xCE\xA9"));
    plain.paste();
    EXPECT_EQ(plain.toPlainText(), "rs");
}

// Each refusal says which character and why, where the app shows it.
TEST(Codepage, RefusalsExplainTheCharacter)
{
    QStringList notices;
    SetUnstorableNotice([&](const QString& m) { notices << m; });
    QLineEdit line;
    InstallAnsiFilter(&line);
    Type(&line, QString::fromUtf8("a\xCE\xA9"));
    CAnsiPlainTextEdit plain;
    QApplication::clipboard()->setText(QString::fromUtf8("ok \xF0\x9F\x98\x80"));
    plain.paste();
    Type(&plain, QString(QChar(0x0080)));
    // The handler captures the local list by reference, so it must be removed before the list goes
    // out of scope.
    SetUnstorableNotice({});
    Type(&line, QString::fromUtf8("\xCE\xA9"));   // no notice: only the beep

    // One notice each for the typed omega, the refused paste and U+0080; the storable "a" adds
    // none.
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(notices[0], QString::fromUtf8("\"\xCE\xA9\" (U+03A9) cannot be stored: designs hold Windows-1252 text only."));
    EXPECT_TRUE(notices[1].startsWith(QString::fromUtf8("\"\xF0\x9F\x98\x80\" (U+1F600)"))) << notices[1].toStdString();
    // A control character is named by its code alone.
    EXPECT_TRUE(notices[2].startsWith("U+0080 cannot be stored")) << notices[2].toStdString();
    EXPECT_EQ(line.text(), "a");
    EXPECT_TRUE(plain.toPlainText().isEmpty());
}

}  // namespace
