// The head selection walked as the operator walks it in the sibling tool's installation,
// offscreen on the demo installation with the program's own pages: the program started by the
// sibling tool (its stand-in on loopback, which prints the chart jobs it is handed), a profile
// of the demo's two-head printer opened in the profile list, Calibration, the head chart printed
// and measured on the head page, the head chosen, the colour difference, then the main wizard
// that calibrates every head to the saved profile, whose history is read back from disk.

#include "LauncherTestSupport.h"
#include "LauncherWalk.h"
#include "ProgramRunTest.h"
#include "SiblingToolRunTest.h"
#include "ShellTestUtil.h"

#include "calibration/ui/DisplayDeltaEPage.h"
#include "foundation/settings/AppParamSingleton.h"
#include "printing/ui/selection/SelectHeadPage.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/view/ViewCommands.h"
#include "support/Gallery.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"
#include "wizard/WizardTestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using namespace tintcore;

// A profile of the demo's two-head printer, without a calibration history.
const QString kTwoHeads = QStringLiteral("/Profiles/Ardent160 SX-CMYK Gloss vinyl.icc");
constexpr unsigned kMeasured = 6287; // "Measurement has been finished successfully."
constexpr unsigned kZepPort = 1546;  // the output target of the sibling tool's installation

class HeadSelectionWalkTest : public SiblingToolRunTest
{
protected:
    // The files of the chart jobs handed to the sibling tool, relative to its chart folder.
    QStringList JobFiles() const
    {
        QStringList files;
        QDirIterator it(ChartFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(ChartFolder()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // The calibration history of the file as it lies on disk: per child its used type, and for
    // a head's container whether it holds a measured target and an adjusted linearization.
    static QStringList HistoryIn(const QString& path)
    {
        CProfileCtrl loaded;
        QStringList children;
        if (!loaded.LoadProfileFile(path) || !loaded.GetProfileData())
            return {QStringLiteral("unreadable")};
        auto* history = dynamic_cast<CCalibrationHistoryEntry*>(
            loaded.GetProfileData()->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY));
        if (!history || !history->PrepareHistory())
            return children;
        for (int i = 0; i < history->GetEntryCount(); ++i) {
            CProfileDataEntry* child = history->GetProfileDataEntry(i);
            if (child->GetUsedType() == ENTRY_CALIBRATIONBASIS) {
                children << QStringLiteral("basis");
                continue;
            }
            auto* container = dynamic_cast<CContainerEntry*>(child);
            if (!container || child->GetUsedType() != ENTRY_CALIBRATIONCONTAINER ||
                !container->BufferToData()) {
                children << QStringLiteral("type %1").arg(child->GetUsedType());
                continue;
            }
            const CProfileDataEntry* target = container->GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0);
            const CProfileDataEntry* linear =
                container->GetProfileDataEntry(ENTRY_CALIBRATIONLINEARIZATION, 0);
            children << QStringLiteral("head: target %1, linearization %2")
                            .arg(target && target->GetSize() > 0 ? QStringLiteral("measured")
                                                                 : QStringLiteral("none"),
                                 linear && linear->IsComplete() ? QStringLiteral("complete")
                                                                : QStringLiteral("none"));
        }
        return children;
    }

};

TEST_F(HeadSelectionWalkTest, TheHeadChartIsPrintedMeasuredAndEveryHeadCalibratedInTheSavedProfile)
{
    ASSERT_EQ(Launcher()->GetAppMode(), CAppParamSingleton::CODE_RIP_ZEP);
    const QString path = Made() + QStringLiteral("Heads.icc");
    ASSERT_TRUE(QFile::copy(m_install.DemoDir() + kTwoHeads, path));
    ASSERT_TRUE(HistoryIn(path).isEmpty()) << "the demo profile has no calibration history";
    ASSERT_NO_FATAL_FAILURE(Select(path));

    const ChartOutput zep{platform::LoadString(kZepPort), ChartFile(m_install)};
    int chosenHead = -1;
    QStringList firstSteps, mainSteps;
    bool finished = false;
    ASSERT_TRUE(RunWizard(
        viewcommands::ID_CALIBRATION,
        {[&](CWizardSheet& sheet) {
             EXPECT_EQ(sheet.GetSheetMode(), 1);
             for (int i = 0; i < sheet.GetPageCount(); ++i)
                 firstSteps << ClassOf(sheet.GetPage(i));
             auto* head = qobject_cast<CSelectHeadPage*>(sheet.GetActivePage());
             ASSERT_NE(head, nullptr);
             EXPECT_FALSE(wizardtest::ButtonState(sheet).next) << "the heads are measured first";
             const std::optional<int> pages = ChartPages(CSelectHeadPage::kChartZEP);
             ASSERT_TRUE(pages.has_value()) << "the sibling tool's head chart";
             ASSERT_TRUE(PrintAndMeasure(sheet, *head, QStringLiteral("CSelectHeadPage (chart 42)"), *pages,
                                         zep, {kMeasured}))
                 << "the sibling tool heard:\n"
                 << PeerLog().toStdString()
                 << "its chart folder holds: " << JobFiles().join(u' ').toStdString();
             chosenHead = head->m_nHead;
             EXPECT_TRUE(
                 SaveGalleryPicture(&sheet, QStringLiteral("CSelectHeadPage-calibration"),
                                    QStringLiteral("Head selection: the head chart printed by the sibling "
                                                   "tool and measured, the head chosen")));
             wizardtest::Click(sheet, ID_WIZNEXT);
             auto* deltaE = qobject_cast<CDisplayDeltaEPage*>(sheet.GetActivePage());
             ASSERT_NE(deltaE, nullptr);
             EXPECT_TRUE(
                 SaveGalleryPicture(&sheet, QStringLiteral("CDisplayDeltaEPage-headselection"),
                                    QStringLiteral("Head selection: the chosen head is the target (0); "
                                                   "the other head's difference cannot be computed "
                                                   "and shows -1")));
             // The condition sheet goes on to the main wizard with Next.
             wizardtest::Click(sheet, ID_WIZNEXT);
         },
         [&](CWizardSheet& sheet) {
             EXPECT_EQ(sheet.GetSheetMode(), 2);
             EXPECT_EQ(sheet.GetHeaderKind(), 3);
             EXPECT_TRUE(
                 SaveGalleryPicture(&sheet, QStringLiteral("CCalibrationInklimitPage-headselection"),
                                    QStringLiteral("Head selection, main wizard: every head calibrated "
                                                   "toward the chosen one")));
             finished = WalkToSave(sheet, QString(), zep, [&](CWizardSheet&, CWizardPage* page) {
                 mainSteps << ClassOf(page);
                 return true;
             });
         }},
        180000));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    EXPECT_EQ(firstSteps, QStringList({"CSelectHeadPage", "CDisplayDeltaEPage"}));
    EXPECT_TRUE(chosenHead == 0 || chosenHead == 1) << chosenHead;
    EXPECT_TRUE(finished) << mainSteps.join(u' ').toStdString();
    EXPECT_FALSE(mainSteps.isEmpty());
    EXPECT_TRUE(PeerLog().contains("code=0e01")) << "the sibling tool was asked to print the head chart:\n"
                                                 << PeerLog().toStdString();
    EXPECT_EQ(HistoryIn(path), QStringList({QStringLiteral("basis"),
                                            QStringLiteral("head: target measured, linearization complete"),
                                            QStringLiteral("head: target measured, linearization complete")}))
        << "the history made for the model's two heads, each calibrated";
    EXPECT_TRUE(QDir(m_install.Root() + QStringLiteral("Job/"))
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
}

} // namespace
