// A calibration on the demo installation, with the engine library, the simulated printer and the
// simulated instrument: the basis measured from the demo profile's print, the press drifting
// since, a run of the calibration container's own steps (the linearization printed through the
// step's profile, measured on the page and computed toward the basis, the comment page), the
// profile saved and read back with its history, and the target chart printed with it measuring
// closer to the basis than before; a second run keeps the first in the history.

#include "SimPrinterChartFixture.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/MeasureSource.h"
#include "calibration/ui/CalibrationNamePage.h"
#include "calibration/ui/RegisterCalibrationPages.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "printing/charts/ChartCatalogueService.h"
#include "printing/ui/charts/ChartOutPutPageCalibration.h"
#include "printing/ui/charts/RegisterChartPages.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/entries/EntryItem.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardServices.h"
#include "wizard/WizardTestSupport.h"
#include "wizard/ui/WizardMultiPage.h"
#include "wizard/ui/WizardSheet.h"
#include "support/CalibrationRuns.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

namespace instruments::test {
namespace {

using namespace tintcore;
using wizardtest::Click;
using wizardtest::Pump;

const QString kDemoProfile = QStringLiteral("/Profiles/Ardent160 SX-CMYK Gloss vinyl.icc");
constexpr int kPatches = 283;

class CalibrationRunTest : public SimPrinterChartTest
{
protected:
    void SetUp() override
    {
        SimPrinterChartTest::SetUp();
        // The demo's printer models, which its profiles are of.
        QFile demoModels(
            QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Tintwright/Parameter/ModelData.ini"));
        ASSERT_TRUE(demoModels.open(QIODevice::ReadOnly));
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), demoModels.readAll());
        CModelDataParamSingleton::DeleteInstance();
        RegisterCalibrationPages();
        RegisterChartPages();
        InstallChartCatalogue();
    }
    void TearDown() override
    {
        CWizardServices::SetChartCatalogue(nullptr);
        SimPrinterChartTest::TearDown();
    }

    // The chart's pages printed with the profile to the simulated printer, which writes them to
    // the chart file the instrument reads, in place of what it held.
    void Print(const QString& chart, const QString& profile)
    {
        QFile::remove(ChartFile());
        PrintChart(chart, profile);
    }
    // The target chart printed with the profile and measured.
    QByteArray MeasureTarget(const QString& profile)
    {
        Print(QStringLiteral("Target4"), profile);
        const Result run = RunProgram(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), MeasureParameters());
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return ReadAll(Result39());
    }
    static double MeanDifference(const QByteArray& a, const QByteArray& b)
    {
        const tagMeasureSource first = MemoryMeasureSource(a);
        const tagMeasureSource second = MemoryMeasureSource(b);
        return CCalibrationAlgorithmIF::CalcAverageDeltaE(0, kPatches - 1, &first, &second);
    }

    CCalibrationHistoryEntry* History() const
    {
        return dynamic_cast<CCalibrationHistoryEntry*>(
            m_profile.GetProfileData()->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY));
    }

    // The calibration-basis wizard's result: the history with the basis measured.
    void SetBasis(const QByteArray& measured)
    {
        CEntryItem items;
        items.BuildCalibration(ROUTE_4 | ROUTE_200, m_profile.GetProcessDataType(), CEntryItem::LIST_BASIS);
        std::unique_ptr<CProfileEntryCtrl> history(
            items.CreateEntryCtrlAt(items.FindEntryType(ENTRY_CALIBRATIONHISTORY), &m_profile));
        std::unique_ptr<CProfileEntryCtrl> target(
            items.CreateEntryCtrlAt(items.FindEntryType(ENTRY_CALIBRATIONBASIS), &m_profile));
        ASSERT_NE(History(), nullptr);
        ASSERT_TRUE(History()->PrepareHistory());
        auto* basis =
            dynamic_cast<CCalibrationTargetEntry*>(History()->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0));
        ASSERT_NE(basis, nullptr);
        basis->SetMeasurement(1765000000, measured);
        basis->SetComplete(true);
        ASSERT_TRUE(History()->RefreshHistory());
    }

    // One calibration run in basic mode, as the calibration wizard's second stage has it: the
    // linearization step printed, measured and computed, then the comment. The launcher's part
    // after it: the history written back and the profile saved.
    void Calibrate(const QByteArray& current, const QString& comment, const QString& savedAs)
    {
        ASSERT_TRUE(History() && History()->PrepareHistory());
        CEntryItem items;
        items.BuildCalibration(ROUTE_4 | ROUTE_200, m_profile.GetProcessDataType(),
                               CEntryItem::LIST_CALIBRATION);
        std::unique_ptr<CProfileEntryCtrl> history(
            items.CreateEntryCtrlAt(items.FindEntryType(ENTRY_CALIBRATIONHISTORY), &m_profile));
        std::unique_ptr<CProfileEntryCtrl> container(
            items.CreateEntryCtrlAt(items.FindEntryType(ENTRY_CALIBRATIONCONTAINER), &m_profile));
        ASSERT_NE(dynamic_cast<CCalibrationContainerCtrl*>(container.get()), nullptr);
        CCalibrationTargetEntry measured;
        measured.SetUsedType(ENTRY_CALIBRATIONTARGET);
        measured.SetMeasurement(1765000000, current);

        CWizardSheet sheet(SHEET_MODE_MAIN, 3);
        CWizardPageArray pages;
        container->AddCalibrationPages(
            &sheet, pages, History()->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0), &measured, 1);
        std::vector<std::unique_ptr<CWizardPage>> owned(pages.begin(), pages.end());
        ASSERT_EQ(pages.size(), 2u);
        for (size_t i = 0; i < pages.size(); ++i) {
            pages[i]->SetEndMode(2);
            pages[i]->SetStepCaption(int(i) + 1, int(pages.size()));
            sheet.AddPage(pages[i]);
        }
        sheet.SetWizardMode();
        const int result = wizardtest::RunSheet(sheet, [&] {
            auto* step = dynamic_cast<CWizardMultiPage*>(pages[0]);
            ASSERT_NE(step, nullptr);
            auto* page = dynamic_cast<CChartOutPutPageCalibrationLinearization*>(step->GetSubPage(0));
            ASSERT_NE(page, nullptr);
            // The chart printed through the step's own profile, then measured on the page.
            QString printProfile;
            ASSERT_TRUE(page->GetChartImagePath(printProfile));
            ASSERT_NO_FATAL_FAILURE(Print(QStringLiteral("CalLinear4"), printProfile));
            m_messages.clear();
            auto* measure = qobject_cast<QAbstractButton*>(page->GetDlgItem(CWizardPage::IDC_MEASURE));
            ASSERT_TRUE(measure && measure->isVisible());
            QTest::mouseClick(measure, Qt::LeftButton);
            QElapsedTimer clock;
            clock.start();
            while (m_messages.isEmpty() && clock.elapsed() < 120000)
                QTest::qWait(20);
            Pump();
            ASSERT_EQ(m_messages.size(), 1);
            EXPECT_TRUE(m_messages.back() == platform::LoadString(6282) ||
                        m_messages.back() == platform::LoadString(7113))
                << m_messages.back().toStdString();
            Click(sheet, ID_WIZNEXT);
            auto* name = dynamic_cast<CCalibrationNamePage*>(pages[1]);
            ASSERT_EQ(sheet.GetActivePage(), name);
            auto* edit = qobject_cast<QLineEdit*>(name->GetDlgItem(CCalibrationNamePage::IDC_COMMENT));
            QTest::keyClicks(edit, comment);
            Click(sheet, ID_WIZFINISH);
        });
        ASSERT_EQ(result, ID_WIZFINISH);
        ASSERT_TRUE(History()->RefreshHistory());
        ASSERT_TRUE(m_profile.SaveProfileFile(savedAs, 4, true));
    }

    // The saved profile read back: its history's runs as "comment(kind) linearized".
    QStringList RunsIn(const QString& path)
    {
        const testsupport::CalibrationHistoryRead read = testsupport::ReadCalibrationHistory(path);
        EXPECT_TRUE(read.loaded);
        QStringList runs;
        for (const testsupport::CalibrationRun& run : read.runs)
            runs << QStringLiteral("%1 #%2").arg(testsupport::RunText(run)).arg(run.option);
        return runs;
    }

    CProfileCtrl m_profile;
};

TEST_F(CalibrationRunTest, ACalibrationBringsTheDriftedPrinterBackTowardItsBasis)
{
    const QString demo = m_install.DemoDir() + kDemoProfile;
    ASSERT_TRUE(m_profile.LoadProfileFile(demo));
    m_profile.SetWorkFolder(m_work);
    const QByteArray basis = MeasureTarget(demo);
    ASSERT_FALSE(basis.isEmpty());
    ASSERT_NO_FATAL_FAILURE(SetBasis(basis));
    const QString based = m_install.DemoDir() + QStringLiteral("/Profiles/based.icc");
    ASSERT_TRUE(m_profile.SaveProfileFile(based, 4, true));

    // The press has changed since: its dot gain is another.
    SetDword(kMeasureKey, "PressSeed", 5);
    const QByteArray drifted = MeasureTarget(based);
    const double before = MeanDifference(basis, drifted);

    const QString first = m_install.DemoDir() + QStringLiteral("/Profiles/calibrated.icc");
    ASSERT_NO_FATAL_FAILURE(Calibrate(drifted, QStringLiteral("After the drift"), first));
    EXPECT_EQ(RunsIn(first), QStringList{QStringLiteral("After the drift(1) adjusted #0")});
    const QByteArray after = MeasureTarget(first);
    const double afterwards = MeanDifference(basis, after);
    std::printf("[ calibration ] mean delta E to the basis: %.2f before, %.2f after\n", before, afterwards);
    EXPECT_GT(before, 1.0);
    EXPECT_LT(afterwards, before / 2);

    // A second run from the saved file: the first stays in the history as it was.
    ASSERT_TRUE(m_profile.LoadProfileFile(first));
    m_profile.SetWorkFolder(m_work);
    const QString second = m_install.DemoDir() + QStringLiteral("/Profiles/recalibrated.icc");
    ASSERT_NO_FATAL_FAILURE(Calibrate(after, QStringLiteral("Second"), second));
    const QStringList runs = RunsIn(second);
    EXPECT_EQ(runs.size(), 2);
    EXPECT_TRUE(runs.contains(QStringLiteral("After the drift(1) adjusted #0")))
        << runs.join(u'|').toStdString();
    EXPECT_TRUE(runs.contains(QStringLiteral("Second(1) adjusted #1"))) << runs.join(u'|').toStdString();
}

} // namespace
} // namespace instruments::test
