/*
 * Saves edited curves as user presets through the curve editor and checks the files and the preset
 * libraries that result. Save drags a curve, answers the comment dialog that SaveAsPreset opens
 * and returns whether a preset was saved; the tests then look into the user folders and ask the
 * library singletons. They cover a 16-bit and an 8-bit library, a cancelled dialog and a folder
 * that cannot be written.
 */
#include "CurveUiFixture.h"

#include "ProfilePagesFixture.h"
#include "calibration/presets/PresetLibraries.h"
#include "calibration/ui/CurveEditDialogVariants.h"
#include "calibration/ui/PresetCommentDialog.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "tintcore/CurveFile.h"

#include <QDir>
#include <QLineEdit>

namespace curveui::test {
namespace {

using profile::test::ReadBytes;
using profile::test::ScopedPermissionsEnforced;

class PresetSaveTest : public CurveUiTest
{
protected:
    // Saves the editor's curves as a preset with "Save curves", the comment dialog answered
    // with the title and comment (or cancelled for an empty title).
    bool Save(CCurveEditDialog& editor, const QString& title, const QString& comment)
    {
        bool saved = false;
        // Cleared on each call, so a title left from an earlier save cannot pass for this one's if
        // the comment dialog never opens.
        m_initialTitle.clear();
        RunDialog(editor, [&] {
            Drag(editor, 0, 60, 80);
            // Has to be in place before SaveAsPreset, which opens the comment dialog and returns
            // only after it has been answered.
            AnswerNext<CPresetCommentDialog>([&](CPresetCommentDialog* dialog) {
                auto* titleEdit = dialog->findChild<QLineEdit*>(QStringLiteral("1131"));
                m_initialTitle = titleEdit->text();
                // An empty title is the caller's sign for Cancel, so this helper cannot be used to
                // save a preset without a title.
                if (title.isEmpty()) {
                    QTest::mouseClick(Button(*dialog, platform::IDCANCEL), Qt::LeftButton);
                    return;
                }
                titleEdit->selectAll();
                QTest::keyClicks(titleEdit, title);
                // Typed without clearing the edit first, which relies on the comment starting out
                // empty.
                QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("1129")), comment);
                QTest::mouseClick(Button(*dialog, platform::IDOK), Qt::LeftButton);
            });
            saved = editor.SaveAsPreset();
            // Checked for cancelled and failed saves as well, not just for successful ones.
            EXPECT_TRUE(editor.isVisible()) << "the editor stays open after a save";
        });
        return saved;
    }
    QString Folder(const char* relative) const { return m_install.Path(QString::fromLatin1(relative)); }
    // A folder that does not exist gives an empty list too, so an empty result means no preset
    // file, with or without the folder.
    QStringList Files(const char* relative) const { return QDir(Folder(relative)).entryList(QDir::Files); }

    QString m_initialTitle;
};

TEST_F(PresetSaveTest, ALightInkPresetOfAVersion3ProfileReadsBackWithItsComment)
{
    UseInks({1, 2, 3, 4, 5, 6});
    Own<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT);
    const auto editor = MakeEditor("CCurveEditDialogLightInk", 1027);
    ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
    ASSERT_TRUE(Save(*editor, QStringLiteral("Glossy"), QStringLiteral("Deep shadows")));
    EXPECT_EQ(m_initialTitle, QStringLiteral("UserLightInk001_000")) << "the file title to start with";

    // Into the 16-bit user library, named by its filter code; nothing into the 8-bit one.
    EXPECT_EQ(Files("User/LightInk/16bit"), QStringList{"UserLightInk001_000.curve16"});
    EXPECT_TRUE(Files("User/LightInk/8bit").isEmpty());
    CPresetDataInit* library = CPresetUserDataLightInkSingleton16::GetInstance();
    ASSERT_EQ(library->m_nCount, 1);
    EXPECT_EQ(library->GetPresetTitle(0), QStringLiteral("Glossy"));

    // A later run reads it with its comment and the curves as edited.
    CPresetUserDataLightInkSingleton16::DeleteInstance();
    library = CPresetUserDataLightInkSingleton16::GetInstance();
    ASSERT_EQ(library->m_nCount, 1);
    const CPresetData* preset = library->GetPreset(0);
    EXPECT_EQ(preset->GetTitle(), QStringLiteral("Glossy"));
    EXPECT_EQ(preset->GetComment(), QStringLiteral("Deep shadows"));
    EXPECT_EQ(preset->GetCode(), QStringLiteral("000"));
    const CCurveDataEntry* cyan = preset->m_curveData.FindInkIDEntry(1);
    ASSERT_NE(cyan, nullptr);
    // Save drags the point at 60 % to 80 %. The input is 0.6 x 255 = 153, while the output is
    // 16-bit: 0.8 x 65535 = 52428.
    EXPECT_EQ(Point(cyan, 153), 52428) << "80 % where the drag left it";
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(PresetSaveTest, AVariablePresetOfAVersion2ProfileGoesToThe8BitLibrary)
{
    UseVersion2();
    Own<CVariableCtrl>(ENTRY_VARIABLE);
    const auto editor = MakeEditor("CCurveEditDialogVariable", 1025);
    ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));

    // A cancelled comment dialog writes nothing.
    EXPECT_FALSE(Save(*editor, QString(), QString()));
    EXPECT_TRUE(Files("User/Variable/8bit").isEmpty());

    // The cancelled run had already dragged the curve, so the curves are loaded afresh and the
    // second save starts from the entry's own.
    ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
    ASSERT_TRUE(Save(*editor, QStringLiteral("Matte"), QString()));
    // The code is the ink set's kind (0019900101: 001).
    EXPECT_EQ(Files("User/Variable/8bit"), QStringList{"UserVariable001_001.curve8"});
    EXPECT_TRUE(Files("User/Variable/16bit").isEmpty());
    // The library already in memory knows the new preset, without being deleted and read again.
    EXPECT_EQ(CPresetUserDataVariableSingleton8::GetInstance()->GetPresetTitle(0), QStringLiteral("Matte"));
}

TEST_F(PresetSaveTest, AFailedSaveIsReportedAndLeavesTheOldPresetFile)
{
    UseInks({1, 2, 3, 4, 5, 6});
    Own<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT);
    // A preset saved before.
    const auto editor = MakeEditor("CCurveEditDialogLightInk", 1027);
    ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
    ASSERT_TRUE(Save(*editor, QStringLiteral("Glossy"), QStringLiteral("first")));
    const QString old = Folder("User/LightInk/16bit/UserLightInk001_000.curve16");
    // Kept for a comparison byte by byte, since a file of the same name could still have been
    // rewritten.
    const QByteArray oldBytes = ReadBytes(old);

    // The folder cannot be written now: the operator is told, nothing is added or changed.
    QFile::setPermissions(Folder("User/LightInk/16bit"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        ScopedPermissionsEnforced enforced;
        ASSERT_TRUE(editor->LoadCurves(Curves(m_entry.get())));
        // The dialog is answered with OK and a title, so the false result comes from the failed
        // write and not from a cancel.
        EXPECT_FALSE(Save(*editor, QStringLiteral("Second"), QStringLiteral("second")));
    }
    // Given back before the checks that follow, so that one of them failing does not leave a
    // folder the cleanup cannot empty.
    QFile::setPermissions(Folder("User/LightInk/16bit"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // One message exactly; the ASSERT also guards the access to the first element.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0], platform::LoadString(6211));
    EXPECT_EQ(Files("User/LightInk/16bit"), QStringList{"UserLightInk001_000.curve16"});
    EXPECT_EQ(ReadBytes(old), oldBytes);
    // The library in memory must agree with the folder: the preset that could not be written is
    // not counted.
    EXPECT_EQ(CPresetUserDataLightInkSingleton16::GetInstance()->m_nCount, 1);
}

} // namespace
} // namespace curveui::test
