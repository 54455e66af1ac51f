/*
 * Drives the dialogs that ask for a preset's title and comment, in the English form with one pair
 * of edits and the Japanese form with a pair for each language. Run opens the dialog modally and
 * plays a script that types, commits input method text and clicks; the script has to press OK or
 * Cancel itself. Once the dialog has closed, GetTexts hands over the four texts that the checks
 * compare.
 */
#include "CurveUiFixture.h"

#include "calibration/ui/PresetCommentDialog.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QGuiApplication>

namespace curveui::test {
namespace {

// Needs no profile or curves, so it builds on the plain test class with just a temporary
// installation. Controls are found by their object names, which are their numeric ids as text.
class PresetCommentDialogTest : public ::testing::Test
{
protected:
    // Runs the dialog as the curve editor does, with the new preset's file title.
    static int Run(CPresetCommentDialog& dialog, const std::function<void()>& script,
                   const QString& initial = QStringLiteral("UserLightInk004_000"))
    {
        // The script runs while dialog.Run is open; the result is the id of the button that closed
        // it.
        return RunModal(dialog, script, [&] { return dialog.Run(initial); });
    }
    static CStringEdit* Edit(const QWidget& dialog, unsigned id)
    {
        // Null when the dialog has no such edit, which the English test uses to show that the
        // Japanese edits are absent.
        return dialog.findChild<CStringEdit*>(QString::number(id));
    }
    static void Click(const QWidget& dialog, int id)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
    }
    // No blinking caret in a picture.
    static void Focus(const QWidget& dialog, int id)
    {
        dialog.findChild<QPushButton*>(QString::number(id))->setFocus();
    }
    // Text the input method commits into the edit.
    static void Commit(CStringEdit* edit, const QString& text)
    {
        // The text arrives as one piece, unlike keyClicks, which sends a key per character. A
        // refused character therefore takes the whole committed text with it.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(edit, &event);
    }
    static void TypeInto(CStringEdit* edit, const QString& text)
    {
        // Emptied first, so that the byte limits count from zero and nothing of the earlier text
        // is left over.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    TempInstallation m_install;
    // Filled by GetTexts in exactly this order: comments before titles, Japanese before English.
    // All four are QString, so the compiler would not notice two of them swapped.
    QString m_commentJ, m_commentE, m_titleJ, m_titleE;
};

TEST_F(PresetCommentDialogTest, TheEnglishDialogGivesOneTitleAndCommentForBothLanguages)
{
    CPresetCommentDialog_E dialog;
    const int result = Run(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save curves"));
        EXPECT_EQ(Edit(dialog, 1131)->text(), QStringLiteral("UserLightInk004_000"));
        EXPECT_EQ(Edit(dialog, 1129)->text(), QString());
        EXPECT_EQ(Edit(dialog, 1126), nullptr) << "no Japanese edits";
        Focus(dialog, platform::IDOK);
        SaveGalleryPicture(&dialog, QStringLiteral("CPresetCommentDialog_E"),
                           QStringLiteral("Save curves: the title and comment of a user preset"));

        // A bar, which the comment file splits at, is refused in a title, typed or pasted.
        TypeInto(Edit(dialog, 1131), QStringLiteral("Glossy|matte"));
        // Typed key by key, so only the bar is dropped and the letters after it still arrive.
        EXPECT_EQ(Edit(dialog, 1131)->text(), QStringLiteral("Glossymatte"));
        QGuiApplication::clipboard()->setText(QStringLiteral("a|b"));
        QTest::keyClick(Edit(dialog, 1131), Qt::Key_V, Qt::ControlModifier);
        // The pasted "a|b" is refused as a whole: not even its letters are added.
        EXPECT_EQ(Edit(dialog, 1131)->text(), QStringLiteral("Glossymatte"));
        TypeInto(Edit(dialog, 1131), QStringLiteral("Glossy"));

        // The limits: 30 bytes for a title, 34 for a comment.
        TypeInto(Edit(dialog, 1129), QString(40, u'c'));
        // ASCII takes one byte per character, so 34 of the 40 typed stay, and below 30 of 35 in
        // the title.
        EXPECT_EQ(Edit(dialog, 1129)->text().size(), 34);
        // A comment may contain a bar, unlike a title; it comes back unchanged at the end.
        TypeInto(Edit(dialog, 1129), QStringLiteral("Deep | shadows"));
        TypeInto(Edit(dialog, 1131), QString(35, u't'));
        EXPECT_EQ(Edit(dialog, 1131)->text().size(), 30);
        TypeInto(Edit(dialog, 1131), QStringLiteral("Glossy"));

        // Enter in the comment neither closes the dialog nor adds a line.
        QTest::keyClick(Edit(dialog, 1129), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Edit(dialog, 1129)->text(), QStringLiteral("Deep | shadows"));
        Click(dialog, platform::IDOK);
    });
    EXPECT_EQ(result, platform::IDOK);
    dialog.GetTexts(m_commentJ, m_commentE, m_titleJ, m_titleE);
    // With a single pair of edits, the same title and comment are handed over for both languages.
    EXPECT_EQ(m_titleE, QStringLiteral("Glossy"));
    EXPECT_EQ(m_titleJ, QStringLiteral("Glossy"));
    EXPECT_EQ(m_commentE, QStringLiteral("Deep | shadows"));
    EXPECT_EQ(m_commentJ, QStringLiteral("Deep | shadows"));
}

TEST_F(PresetCommentDialogTest, CancelGivesNothing)
{
    CPresetCommentDialog_E dialog;
    const int result = Run(dialog, [&] {
        TypeInto(Edit(dialog, 1131), QStringLiteral("Glossy"));
        Click(dialog, platform::IDCANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    dialog.GetTexts(m_commentJ, m_commentE, m_titleJ, m_titleE);
    // Neither the title typed here nor the one the dialog opened with is handed over after Cancel.
    EXPECT_TRUE(m_titleE.isEmpty() && m_titleJ.isEmpty() && m_commentE.isEmpty() && m_commentJ.isEmpty());
}

TEST_F(PresetCommentDialogTest, TheJapaneseDialogAsksForBothLanguages)
{
    CPresetCommentDialog_J dialog;
    const int result = Run(
        dialog,
        [&] {
            // The initial title goes into both title edits, 1126 for Japanese and 1131 for
            // English.
            EXPECT_EQ(Edit(dialog, 1126)->text(), QStringLiteral("UserVariable001_004"));
            EXPECT_EQ(Edit(dialog, 1131)->text(), QStringLiteral("UserVariable001_004"));
            // English is typed without the input method; the Japanese edits keep it.
            EXPECT_FALSE(Edit(dialog, 1131)->testAttribute(Qt::WA_InputMethodEnabled));
            EXPECT_FALSE(Edit(dialog, 1129)->testAttribute(Qt::WA_InputMethodEnabled));
            EXPECT_TRUE(Edit(dialog, 1126)->testAttribute(Qt::WA_InputMethodEnabled));
            TypeInto(Edit(dialog, 1131), QStringLiteral("Glossy"));
            TypeInto(Edit(dialog, 1129), QStringLiteral("Shadows"));
            Focus(dialog, platform::IDOK);
            SaveGalleryPicture(
                &dialog, QStringLiteral("CPresetCommentDialog_J"),
                QStringLiteral("Save curves on a Japanese system: Japanese and English title and comment"));

            // Japanese comes from the input method, one committed text at a time; a bar is
            // refused with its text, and ten three-byte characters fill a title.
            Edit(dialog, 1126)->clear();
            // The two characters before the bar would be accepted on their own, as they are
            // further down; here they are lost with it.
            Commit(Edit(dialog, 1126), QStringLiteral("光沢|"));
            EXPECT_EQ(Edit(dialog, 1126)->text(), QString());
            // Ten characters of three bytes make 30, the title's limit. The eleventh would make
            // 33, so the last two commits change nothing.
            for (int i = 0; i < 12; ++i)
                Commit(Edit(dialog, 1126), QStringLiteral("光"));
            EXPECT_EQ(Edit(dialog, 1126)->text(), QString(10, u'光'));
            // The title is full at this point and would refuse any further text.
            Edit(dialog, 1126)->clear();
            Commit(Edit(dialog, 1126), QStringLiteral("光沢"));
            Commit(Edit(dialog, 1121), QStringLiteral("シャドウ"));
            Click(dialog, platform::IDOK);
        },
        QStringLiteral("UserVariable001_004"));
    EXPECT_EQ(result, platform::IDOK);
    dialog.GetTexts(m_commentJ, m_commentE, m_titleJ, m_titleE);
    // Each language keeps its own texts here, so a mix-up between the edits would show in one of
    // these four checks.
    EXPECT_EQ(m_titleJ, QStringLiteral("光沢"));
    EXPECT_EQ(m_commentJ, QStringLiteral("シャドウ"));
    EXPECT_EQ(m_titleE, QStringLiteral("Glossy"));
    EXPECT_EQ(m_commentE, QStringLiteral("Shadows"));
}

} // namespace
} // namespace curveui::test
