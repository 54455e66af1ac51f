/*
 * Tests the filters of a text edit: a length limit, characters barred from file names, half-width
 * katakana and invalid characters. Each filter is a public member that a test sets before it sends
 * input. Typing, pasting and dropping pass the same rules but fail differently: typed characters
 * are dropped one by one, while a paste or drop with one bad character is refused whole. The limit
 * counts bytes, or characters in developer mode.
 */
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/controls/StringEdit.h"
#include "support/TempInstallation.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class StringEditTest : public ::testing::Test
{
protected:
    // Declared first, so it exists before the edit is built and outlives the window, which deletes
    // the edit as its child.
    TempInstallation m_install;
    QWidget m_window;
    CStringEdit* m_edit = new CStringEdit(&m_window);

    void SetUp() override
    {
        m_window.resize(200, 40);
        m_edit->setGeometry(0, 0, 200, 30);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_edit->setFocus();
    }
    // Goes through the key sequence instead of calling paste(), so the edit's own key handling is
    // tested as well.
    void Paste(const QString& clip, const QKeySequence& keys)
    {
        QGuiApplication::clipboard()->setText(clip);
        QTest::keySequence(m_edit, keys);
    }
};

// Types each character as a key press carrying that text (the way a keyboard layout or an
// input method delivers characters beyond ASCII).
void Type(QWidget* widget, const QString& text)
{
    // One event per UTF-16 unit, which is enough for the characters used here.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const QString kE = QStringLiteral("\u00e9"); // two bytes in the ANSI code page

} // namespace

TEST_F(StringEditTest, LimitCountsAnsiBytes)
{
    m_edit->m_nLimitLength = 10;
    QTest::keyClicks(m_edit, "abcdefghijkl");
    EXPECT_EQ(m_edit->text(), "abcdefghij");
    m_edit->clear();
    Type(m_edit, kE.repeated(7));
    // Five characters make 10 bytes; a sixth would make 12, so it and the seventh are dropped.
    EXPECT_EQ(m_edit->text(), kE.repeated(5));
    EXPECT_EQ(m_edit->cursorPosition(), 5);
}

TEST_F(StringEditTest, DeveloperModeCountsCharacters)
{
    m_install.SetMachineDword(TempInstallation::MachineKey(), "FLG_DEVELOPER_MODE", 1);
    // Makes sure the flag written above is the one the edit will see, as the limit would otherwise
    // count bytes.
    ASSERT_EQ(CAppParamSingleton::GetInstance()->GetFlag(CAppParamSingleton::FLG_DEVELOPER_MODE), 1);
    m_edit->m_nLimitLength = 10;
    Type(m_edit, kE.repeated(12));
    // Ten characters, although they take 20 bytes.
    EXPECT_EQ(m_edit->text(), kE.repeated(10));
    m_edit->clear();
    Paste("abcdefghijk", QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), "") << "eleven characters";
}

TEST_F(StringEditTest, LimitCountsTheTextWithTheSelectionReplaced)
{
    m_edit->m_nLimitLength = 5;
    QTest::keyClicks(m_edit, "abcde");
    QTest::keyClick(m_edit, 'x');
    EXPECT_EQ(m_edit->text(), "abcde");
    m_edit->setSelection(1, 3); // "bcd"
    QTest::keyClick(m_edit, 'X');
    // The limit applies to the result: 5 - 3 + 1 = 3 characters fit, although the edit was full
    // before the key.
    EXPECT_EQ(m_edit->text(), "aXe");
    EXPECT_EQ(m_edit->cursorPosition(), 2) << "after the inserted character";
    m_edit->setSelection(0, 3);
    Paste("12345", QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), "12345");
    Paste("6", QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), "12345") << "a paste past the limit is refused whole";
}

TEST_F(StringEditTest, FileNameCharactersTypedAndPasted)
{
    m_edit->m_bCheckFileName = true;
    QTest::keyClicks(m_edit, "a/b>c<d?e:f\"g\\h*i|j'k");
    // The apostrophe is dropped too, along with the characters that Windows forbids in file names.
    EXPECT_EQ(m_edit->text(), "abcdefghijk");
    m_edit->clear();
    // The good letters of "ab/cd" are refused along with the slash, and an empty clipboard must
    // leave the text empty too.
    for (const QString& clip : {QString("ab/cd"), QString("/"), QString("::\\"), QString()}) {
        Paste(clip, QKeySequence(Qt::CTRL | Qt::Key_V));
        Paste(clip, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        EXPECT_EQ(m_edit->text(), "") << clip.toStdString();
    }
    Paste("fine name", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    EXPECT_EQ(m_edit->text(), "fine name");

    // A drop passes the same filter.
    QMimeData bad;
    bad.setText("x:y");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &bad, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_edit, &drop);
    EXPECT_EQ(m_edit->text(), "fine name");
    EXPECT_FALSE(drop.isAccepted());
}

TEST_F(StringEditTest, FileNameCharactersPassWhenTheTestIsOff)
{
    m_edit->m_nLimitLength = 0; // no limit
    QTest::keyClicks(m_edit, "a/b:c");
    EXPECT_EQ(m_edit->text(), "a/b:c");
    Paste("\\*", QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), "a/b:c\\*");
}

TEST_F(StringEditTest, HalfWidthKatakanaIsRefusedByDefault)
{
    const QString kana = QStringLiteral("\uff71\uff9d");
    Type(m_edit, QStringLiteral("a\uff71b\uff9dc\uff70\uff9e"));
    EXPECT_EQ(m_edit->text(), QStringLiteral("abc\uff70\uff9e")) << "only U+FF71 to U+FF9D";
    // The "x" alone would pass, but the paste is refused as a whole.
    Paste(QStringLiteral("x") + kana, QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), QStringLiteral("abc\uff70\uff9e"));
    m_edit->m_bCheckHalfKana = false;
    Paste(kana, QKeySequence::Paste);
    EXPECT_TRUE(m_edit->text().endsWith(kana));
}

TEST_F(StringEditTest, InvalidCharactersAndNoContextMenu)
{
    // A high surrogate without its partner is not a valid character; the two ideographs are.
    EXPECT_TRUE(CStringEdit::HasInvalidChar(QString(QChar(0xD800))));
    EXPECT_FALSE(CStringEdit::HasInvalidChar(QStringLiteral("\u65e5\u672c")));
    m_edit->m_bCheckInvalidChar = true;
    Paste(QStringLiteral("a") + QChar(0xD800), QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), "");
    Paste(QStringLiteral("\u65e5\u672c"), QKeySequence::Paste);
    EXPECT_EQ(m_edit->text(), QStringLiteral("\u65e5\u672c"));

    QTest::mouseClick(m_edit, Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(StringEditTest, EditingKeysStillWork)
{
    m_edit->m_bCheckFileName = true;
    m_edit->m_nLimitLength = 4;
    QTest::keyClicks(m_edit, "abcd");
    // Backspace and Home must work even with the edit full; the deletion leaves room for the Z.
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    QTest::keyClick(m_edit, Qt::Key_Home);
    QTest::keyClick(m_edit, 'Z');
    EXPECT_EQ(m_edit->text(), "Zabc");
    QTest::keySequence(m_edit, QKeySequence::SelectAll);
    QTest::keySequence(m_edit, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Zabc");
}
