// The calibration family end to end, offscreen on the demo installation with the program's own
// pages and controllers: a demo profile opened in the profile list, its calibration basis
// measured and saved (Set Basis), the simulated press drifting, then a calibration from the
// main window's command through the condition sheet (current state, colour difference, mode)
// and the main wizard (the linearization step printed and measured, the comment) to the saved
// profile, whose history the list then shows; a device equalization's first stage against
// another printer's profile. The charts print to the file port and are measured from its spool
// file by the installation's measuring program. The pictures go to the gallery in that order.

#include "LauncherTestSupport.h"
#include "LauncherWalk.h"
#include "ProgramRunTest.h"
#include "ShellTestUtil.h"

#include "calibration/ui/CalibrationNamePage.h"
#include "calibration/ui/DisplayDeltaEPage.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/ui/charts/ChartOutPutPageCalibration.h"
#include "printing/ui/selection/SelectCalibrationModePage.h"
#include "shell/frame/MainTabRules.h"
#include "wizard/WizardTestSupport.h"
#include "profile/ui/ProfileOpenPage.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/view/ProfileColumns.h"
#include "shell/view/ProfileListModel.h"
#include "shell/view/ViewCommands.h"
#include "support/DemoDatabases.h"
#include "support/CalibrationRuns.h"
#include "support/Gallery.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using namespace profilecolumns;
using namespace tintcore;

// Drives the calibration commands through the real main frame and reads the results back from the
// profile list and the saved file. One test body carries its state from step to step: the basis
// run saves the profile, the calibration run adjusts that same file, and the cancelled
// equalization must leave it alone. Each command is given a queue of actions, one for each sheet
// it is expected to open, and an action plays the operator on its sheet. The order matters: the
// basis is measured before the press seed changes, since the later colour difference is the
// distance between those two states.
const QString kOtherPrinter = QStringLiteral("/Profiles/Ardent160 SX-CMYKLcLm Backlit banner.icc");

class CalibrationEndToEndTest : public ProgramRunTest
{
protected:
    // A path that is not in the list gives a row below 0, and the state is then parsed from an
    // empty string, so Text is not asked for a negative row.
    CRowState State(const QString& path) const
    {
        const int row = List()->FindRow(path);
        return ParseState(row < 0 ? QString() : List()->Text(row, COL_STATE));
    }

    // The profile opened with the list's Open command; selected there afterwards.
    void Open(const QString& path)
    {
        // The answer is set up before the command runs, because the command opens the file dialog
        // itself and takes no path.
        wizardtest::AnswerFileDialog(path);
        m_frame->OnCommand(viewcommands::ID_OPEN_PROFILE);
        // The row may appear some time after the command has returned, so the list is polled for
        // it, and Select is called once it is there.
        ASSERT_TRUE(shelltest::WaitUntil([&] { return List()->FindRow(path) >= 0; }, 10000));
        Select(path);
    }
    void Select(const QString& path)
    {
        const int row = List()->FindRow(path);
        // A fatal failure here leaves this helper alone, not the test. That is why the test wraps
        // Open and Select in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(row, 0);
        m_frame->GetView()->selectRow(row);
        wizardtest::Pump();
        // Exactly this one row has to be selected: the wizard commands are sent without a path, so
        // the selection decides which profile they work on.
        ASSERT_EQ(m_frame->GetView()->GetSelectedRows(), std::vector<int>{row});
    }

    // The queue's length is part of the expectation: Set Basis gets one action, while calibration
    // and equalization get two, for the condition sheet and the main sheet.
    bool RunCommandAndWait(unsigned command, std::deque<SheetScript::Action> sheets)
    {
        return RunWizard(command, std::move(sheets), 120000);
    }

    // Reading also empties the recorder, so each check covers the boxes shown since the previous
    // one and an earlier box is not counted twice.
    QStringList TakeBoxes()
    {
        QStringList texts;
        for (const auto& box : m_boxes.boxes)
            texts << box.text;
        m_boxes.boxes.clear();
        return texts;
    }

    // The calibration runs of the saved profile: "comment(kind)" and whether its linearization
    // moved off the identity.
    static QStringList RunsIn(const QString& path)
    {
        // The history is read from the file on disk, not from the open list, so it shows what was
        // really saved.
        const testsupport::CalibrationHistoryRead read = testsupport::ReadCalibrationHistory(path);
        EXPECT_TRUE(read.loaded);
        QStringList runs;
        // Three outcomes are kept apart: no basis adds nothing, a basis without its measurement
        // gives "basis unmeasured", and a complete one gives "basis".
        if (read.basisComplete)
            runs << QStringLiteral("basis%1").arg(*read.basisComplete ? QString() : QStringLiteral(" unmeasured"));
        for (const testsupport::CalibrationRun& run : read.runs)
            runs << testsupport::RunText(run);
        return runs;
    }

};

TEST_F(CalibrationEndToEndTest, BasisThenCalibrationAfterTheDriftToASavedProfile)
{
    const QString path = Made() + QStringLiteral("Calibrated.icc");
    // The wizards save into the profile they are given, so the test works on a copy and the demo
    // profile keeps its state.
    ASSERT_TRUE(QFile::copy(m_install.DemoDir() + kPlain, path));
    ASSERT_NO_FATAL_FAILURE(Open(path));
    // The starting point: the plain profile has no basis, so the mark found after Set Basis must
    // come from that command.
    EXPECT_FALSE(State(path).m_bBasis);

    // Set Basis: the printer's state as it is now, measured and kept in the profile.
    ASSERT_TRUE(RunCommandAndWait(viewcommands::ID_SET_BASIS, {[&](CWizardSheet& sheet) {
                               EXPECT_EQ(sheet.GetPageCount(), 1);
                               EXPECT_TRUE(SaveGalleryPicture(
                                   &sheet, QStringLiteral("CChartOutPutPageCalibrationTarget-basis"),
                                   QStringLiteral("Set Basis: the printer's state measured as the basis "
                                                  "that later calibrations return to")));
                               EXPECT_TRUE(WalkToSave(sheet, QString(), FilePort(m_install)));
                           }}));
    EXPECT_EQ(TakeBoxes(), QStringList());
    EXPECT_TRUE(State(path).m_bBasis) << "the list marks the basis";
    // The exact text "basis" matters: "basis unmeasured" would mean that the entry was saved
    // without its measured values.
    EXPECT_EQ(RunsIn(path), QStringList{QStringLiteral("basis")});

    // The press has changed since: its dot gain is another.
    m_install.SetMachineDword(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Instruments\\Measure"),
                              QStringLiteral("PressSeed"), 5);

    // Filled inside the first sheet's action and judged after the whole run. If that action ends
    // early the value stays 0 and the drift check fails as well.
    double driftSeen = 0;
    QStringList mainSteps;
    ASSERT_TRUE(RunCommandAndWait(
        viewcommands::ID_CALIBRATION,
        {[&](CWizardSheet& sheet) {
             // Mode 1 is the condition sheet; the action for the main sheet expects mode 2.
             EXPECT_EQ(sheet.GetSheetMode(), 1);
             EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageCalibrationTarget-calibration"),
                                            QStringLiteral("Calibration, first step: the printer's current "
                                                           "state measured")));
             CChartOutPutPage* current = ChartOf(sheet.GetActivePage());
             // An ASSERT inside an action returns from the lambda alone, so the steps after it are
             // skipped while the command goes on.
             ASSERT_NE(current, nullptr);
             ASSERT_TRUE(PrintAndMeasure(sheet, *current, FilePort(m_install), {6287}));
             // The measured step moves on by itself to the colour difference against the basis.
             auto* deltaE = qobject_cast<CDisplayDeltaEPage*>(sheet.GetActivePage());
             ASSERT_NE(deltaE, nullptr);
             driftSeen = deltaE->GetResult(0, 0);
             EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CDisplayDeltaEPage-calibration"),
                                            QStringLiteral("Calibration: the colour difference of the drifted "
                                                           "printer to its basis")));
             wizardtest::Click(sheet, ID_WIZNEXT);
             ASSERT_NE(qobject_cast<CSelectCalibrationModePage*>(sheet.GetActivePage()), nullptr);
             EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CSelectCalibrationModePage-calibration"),
                                            QStringLiteral("Calibration: basic (linearization) or advanced")));
             // No choice is clicked on the mode page, so its initial one goes through. The two
             // main steps expected below, linearization and comment, are those of the basic mode.
             // This is the sheet's last page, so Next ends it and the main sheet follows.
             wizardtest::Click(sheet, ID_WIZNEXT);
         },
         [&](CWizardSheet& sheet) {
             EXPECT_EQ(sheet.GetSheetMode(), 2);
             EXPECT_EQ(sheet.GetHeaderKind(), 3);
             EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageCalibrationLinearization-calibration"),
                                            QStringLiteral("Calibration, main wizard: the linearization printed, "
                                                           "measured and brought back toward the basis")));
             WalkToSave(sheet, QString(), FilePort(m_install), [&](CWizardSheet& s, CWizardPage* page) {
                 // The class recorded is that of the outer wizard page. A chart sits inside a
                 // CWizardMultiPage, which is the name expected below, while ChartOf finds the
                 // chart within it.
                 mainSteps << QString::fromLatin1(page->metaObject()->className());
                 // The step may be passed over; the operator prints and measures it.
                 if (auto* curves = dynamic_cast<CChartOutPutPageCalibrationCurves*>(ChartOf(page))) {
                     EXPECT_TRUE(PrintAndMeasure(s, *curves, FilePort(m_install), {6282, 7113}));
                 }
                 if (auto* name = qobject_cast<CCalibrationNamePage*>(page)) {
                     auto* edit =
                         qobject_cast<QLineEdit*>(name->GetDlgItem(CCalibrationNamePage::IDC_COMMENT));
                     // This lambda returns a value and ASSERT macros need a void function, so a
                     // missing field is recorded here and the typing is guarded by the if.
                     EXPECT_NE(edit, nullptr);
                     if (edit)
                         QTest::keyClicks(edit, QStringLiteral("After the drift"));
                     EXPECT_TRUE(SaveGalleryPicture(&s, QStringLiteral("CCalibrationNamePage-calibration"),
                                                    QStringLiteral("Calibration: the run's comment, then Finish "
                                                                   "saves the profile")));
                 }
                 return true;
             });
         }}));
    EXPECT_EQ(TakeBoxes(), QStringList());
    // An unchanged press would give a difference of about 0, so a value above 1.0 shows that the
    // new seed reached the measurement.
    EXPECT_GT(driftSeen, 1.0) << "the drift shows against the basis";
    // Comparing the whole list also proves that each step was visited once and in this order.
    EXPECT_EQ(mainSteps, QStringList({"CWizardMultiPage", "CCalibrationNamePage"}));
    // The run is appended after the basis, which stays complete. In "After the drift(1) adjusted"
    // the typed comment comes first, then the kind in brackets, then the sign that the
    // linearization left the identity.
    EXPECT_EQ(RunsIn(path), QStringList({QStringLiteral("basis"), QStringLiteral("After the drift(1) adjusted")}));
    EXPECT_TRUE(State(path).m_bCalibration) << "the list shows the calibration";
    // No job folder may outlive the command, although the two stages shared one while they ran.
    EXPECT_TRUE(QDir(m_install.Root() + QStringLiteral("Job/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // A device equalization of this printer against another printer's profile: the other
    // printer is measured first, then this one; the main wizard is looked at and cancelled.
    const QString other = Made() + QStringLiteral("OtherPrinter.icc");
    ASSERT_TRUE(QFile::copy(m_install.DemoDir() + kOtherPrinter, other));
    // Selected anew because the equalization takes its own printer from the list's selection; the
    // other printer's profile is typed into the first page instead.
    ASSERT_NO_FATAL_FAILURE(Select(path));
    QStringList equalizationSteps;
    ASSERT_TRUE(RunCommandAndWait(
        viewcommands::ID_EQUALIZATION,
        {[&](CWizardSheet& sheet) {
             // The page's controls carry their id as object name, so the field is found by the
             // number written as text.
             auto* edit = sheet.GetActivePage()->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH));
             ASSERT_NE(edit, nullptr);
             QTest::keyClicks(edit, other);
             wizardtest::Pump();
             EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CProfileOpenTargetPage-equalization"),
                                            QStringLiteral("Equalization, first step: the profile of the "
                                                           "printer to match")));
             wizardtest::Click(sheet, ID_WIZNEXT);
             // Two rounds for two printers: round 0 measures the one to match, round 1 the
             // selected one.
             for (int guard = 0; guard < 2; ++guard) {
                 CChartOutPutPage* chart = ChartOf(sheet.GetActivePage());
                 ASSERT_NE(chart, nullptr);
                 equalizationSteps << QString::fromLatin1(chart->metaObject()->className());
                 if (guard == 0) {
                     EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageDifferenceTarget-equalization"),
                                                    QStringLiteral("Equalization: the printer to match is measured "
                                                                   "first")));
                 }
                 ASSERT_TRUE(PrintAndMeasure(sheet, *chart, FilePort(m_install), {6287}));
                 // After the first chart the operator has to press Next. The second moves on by
                 // itself to the colour difference, as in the calibration, so a click there would
                 // already leave that page.
                 if (guard == 0)
                     wizardtest::Click(sheet, ID_WIZNEXT);
             }
             ASSERT_NE(qobject_cast<CDisplayDeltaEPage*>(sheet.GetActivePage()), nullptr);
             EXPECT_TRUE(
                 SaveGalleryPicture(&sheet, QStringLiteral("CDisplayDeltaEPage-equalization"),
                                    QStringLiteral("Equalization: the colour difference between the two "
                                                   "printers, here both the one simulated press, "
                                                   "so every difference is 0")));
             wizardtest::Click(sheet, ID_WIZNEXT);
         },
         [&](CWizardSheet& sheet) {
             EXPECT_EQ(sheet.GetPageCount(), 4) << "ink limit, linearization, gray balance, comment";
             EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CCalibrationInklimitPage-equalization"),
                                            QStringLiteral("Equalization, main wizard: the ink limit, "
                                                           "linearization and gray balance toward the "
                                                           "other printer")));
             // Cancelling the main sheet asks for confirmation, which is the one box expected
             // below.
             wizardtest::Click(sheet, platform::IDCANCEL);
         }}));
    // The order proves that the printer to match was measured before this one.
    EXPECT_EQ(equalizationSteps,
              QStringList({"CChartOutPutPageDifferenceTarget", "CChartOutPutPageCalibrationTarget"}));
    EXPECT_EQ(TakeBoxes(), QStringList{platform::LoadString(7116)}) << "the cancel question";
    EXPECT_EQ(RunsIn(path), QStringList({QStringLiteral("basis"), QStringLiteral("After the drift(1) adjusted")}))
        << "a cancelled equalization leaves the file";
}

} // namespace
