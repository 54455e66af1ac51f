// The replacement-information wizard walked as the operator walks it, offscreen on the demo
// installation with the program's own pages: a demo profile opened in the profile list, the
// Edit menu's "Add Information for Replacement", the press's ICC profile imported on the
// wizard's one step, Finish, and the information read back from the saved file.

#include "LauncherTestSupport.h"
#include "ProgramRunTest.h"
#include "ShellTestUtil.h"

#include "icc/ui/ICCProfileMakePage.h"
#include "platform/StringTable.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/view/ViewCommands.h"
#include "support/Gallery.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"
#include "wizard/WizardTestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using namespace tintcore;


// The fixture's SetUp starts the whole program, and Select and RunWizard drive it. The helpers
// here go to the disk instead, so a test compares what was saved and not what the program still
// holds in memory.
class ReplacementInfoWalkTest : public ProgramRunTest
{
protected:
    // A file that does not open gives an empty array, the same as an empty file, so the caller
    // cannot tell the two apart.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The replacement route's ICC entry of the file as it lies on disk: its profile, label and
    // whether it is complete; empty when there is none.
    struct Replacement
    {
        QByteArray icc;
        QByteArray label;
        // Stays false on each early return of ReplacementIn, so a missing entry never reads as
        // complete.
        bool complete = false;
    };
    // Loads the file into a controller of its own, apart from the running program's. A file that
    // does not load, has no such entry or has one that cannot be parsed gives the same empty
    // result.
    static Replacement ReplacementIn(const QString& path)
    {
        CProfileCtrl loaded;
        Replacement found;
        if (!loaded.LoadProfileFile(path) || !loaded.GetProfileData())
            return found;
        // The cast gives null both when the route has no such entry and when the entry is of
        // another class, so one test below covers both.
        auto* entry = dynamic_cast<CICMEntry*>(
            loaded.GetProfileData()->GetProfileDataEntry(ROUTE_100, ENTRY_ICM_REPLACEMENT));
        // BufferToData runs only for an entry that is not parsed yet; its failure counts as no
        // entry.
        if (!entry || !(entry->IsParsed() || entry->BufferToData()))
            return found;
        return {entry->GetIccProfile(), entry->GetLabelString(), entry->IsComplete()};
    }
};

TEST_F(ReplacementInfoWalkTest, ThePressProfileImportedIsSavedAsTheReplacementInformation)
{
    const QString path = Made() + QStringLiteral("Replacement.icc");
    const QString press = m_install.DemoDir() + QStringLiteral("/Instruments/Press.icc");
    // The walk saves into a copy, so the demo profile stays as it was. QFile::copy does not
    // overwrite, so a leftover file of this name would fail here.
    ASSERT_TRUE(QFile::copy(m_install.DemoDir() + kPlain, path));
    ASSERT_TRUE(ReplacementIn(path).icc.isEmpty()) << "the demo profile has no replacement information";
    ASSERT_NO_FATAL_FAILURE(Select(path));

    // Filled while the sheet is up and checked after RunWizard returns, when the sheet can no
    // longer be asked.
    QStringList steps;
    bool nextWasFinish = false;
    ASSERT_TRUE(RunWizard(viewcommands::ID_ADD_REPLACEMENT, {[&](CWizardSheet& sheet) {
                              EXPECT_EQ(sheet.GetSheetMode(), 2);
                              EXPECT_EQ(sheet.GetHeaderKind(), 3);
                              for (int i = 0; i < sheet.GetPageCount(); ++i)
                                  steps << ClassOf(sheet.GetPage(i));
                              auto* page = qobject_cast<CICCProfileMakePageKT*>(sheet.GetActivePage());
                              // An ASSERT in this lambda leaves the lambda only: the actions after
                              // it, the Finish click among them, are then skipped.
                              ASSERT_NE(page, nullptr);
                              EXPECT_EQ(page->GetWizardKind(), 8);
                              EXPECT_EQ(page->GetMessage(), platform::LoadString(7039)) << "it cannot print";
                              EXPECT_FALSE(wizardtest::ButtonState(sheet).finish) << "nothing imported yet";
                              auto* import = qobject_cast<QAbstractButton*>(
                                  page->GetDlgItem(CICCProfileMakePage::IDC_IMPORT_LOWER));
                              ASSERT_NE(import, nullptr);
                              ASSERT_TRUE(import->isVisible());
                              // The answer has to be in place before the click that asks for the
                              // file.
                              wizardtest::AnswerFileDialog(press);
                              velmora::test::ClickInView(import);
                              wizardtest::Pump();
                              // Read after the import and before the Finish click. With the check
                              // above it shows that the import is what enables Finish.
                              nextWasFinish = wizardtest::ButtonState(sheet).finish;
                              EXPECT_TRUE(SaveGalleryPicture(
                                  &sheet, QStringLiteral("CICCProfileMakePageKT-replacement"),
                                  QStringLiteral("Add Information for Replacement: the press's ICC profile "
                                                 "imported, then Finish saves the profile")));
                              wizardtest::Click(sheet, ID_WIZFINISH);
                          }}));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    EXPECT_EQ(steps, QStringList{"CICCProfileMakePageKT"});
    EXPECT_TRUE(nextWasFinish) << "the imported profile completes the step";

    const Replacement saved = ReplacementIn(path);
    EXPECT_EQ(saved.icc, Bytes(press)) << "the imported profile, byte for byte";
    EXPECT_TRUE(saved.complete);
    // The label is a byte array, so the path is encoded as a file name first. Other text around
    // the path is allowed.
    EXPECT_TRUE(saved.label.contains(QFile::encodeName(press))) << saved.label.toStdString();
    EXPECT_TRUE(QDir(m_install.Root() + QStringLiteral("Job/"))
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
}

} // namespace
