// The colour-difference step with the outside programs' stand-ins of the demo installation: a
// printed demo chart measured by the simulated instrument through the profile-creation program on
// the page's own command line (the device program first, when the device file is missing), the
// list filled with the calibration engine's figures on the same files; and every way the
// programs can fail ends with its message, the sheet shown and usable.

#include "ProgramsFixture.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/MeasureSource.h"
#include "calibration/ui/DisplayDeltaEPage.h"
#include "calibration/ui/RegisterCalibrationPages.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "printing/charts/ChartCatalogueService.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/calibration/CalibrationInfoCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardTestSupport.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>

namespace instruments::test {
namespace {

using wizardtest::Click;
using wizardtest::Pump;

// Each test goes through the same members in a fixed order: MakeContainer fills m_container and
// hands it to m_owner, RunPage builds the page on m_owner, and Measure is called from the script
// while the sheet is open. RunPage does not fill the container itself, so MakeContainer has to
// come first.
class MeasuringPagesTest : public ProgramsFixture
{
protected:
    void SetUp() override
    {
        ProgramsFixture::SetUp();
        RegisterCalibrationPages();
        InstallChartCatalogue();
        // A fatal failure here ends SetUp at once, and GoogleTest then skips the test body, so no
        // test runs on a profile that could not be created.
        ASSERT_TRUE(m_profile.CreateNew());
        m_profile.SetWorkFolder(m_work);
        m_owner.SetProfileCtrl(&m_profile);
        // The demo chart of 918 patches as the printer received it.
        PrintDemoChart(QStringLiteral("Icc4A"));
    }
    void TearDown() override
    {
        // The catalogue and the page factory are reached through static calls, so what SetUp put
        // there would outlive this fixture object if it were not taken back.
        CWizardServices::SetChartCatalogue(nullptr);
        CProfilePageFactory::Unregister(QStringLiteral("CDisplayDeltaEPage"));
    }

    // A measurement as the page's command line has it made, read back.
    QByteArray MeasureOnce()
    {
        const Result run = RunProgram(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), MeasureParameters());
        // Only a non-fatal check is possible in a function that returns a value, so after a failed
        // run the result file is still read; the first test therefore asserts that the bytes are
        // not empty.
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return ReadAll(Result39());
    }
    // The owner's container: its basis, the information and the current measurement.
    void MakeContainer(const QByteArray& basis, const QByteArray& current)
    {
        // The failure test calls this once per case on the same container, so the entries of the
        // case before have to go first.
        m_container.DeleteContents();
        m_container.SetUsedType(tintcore::ENTRY_CALIBRATIONCONTAINER);
        for (const auto& [type, text] : {std::pair{tintcore::ENTRY_CALIBRATIONBASIS, basis},
                                         std::pair{tintcore::ENTRY_CALIBRATIONTARGET, current}}) {
            // The cast is unchecked and relies on both entry types being created as
            // CCalibrationTargetEntry; a further type in the list above must be one too.
            auto* entry = static_cast<tintcore::CCalibrationTargetEntry*>(
                tintcore::CProfileDataEntry::CreateDataEntry(type));
            entry->SetMeasurement(1700000000, text);
            m_container.SetProfileDataEntry(entry);
        }
        m_container.SetProfileDataEntry(
            tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_CALIBRATIONINFO));
        // Comes after all three entries are in and before the owner gets the container. The first
        // test reads its result back from this buffer, not from the entries.
        m_container.DataToBuffer();
        m_owner.SetEntry(&m_container);
    }
    // The page in a second-stage calibration sheet, with the script run inside it.
    void RunPage(const std::function<void(CWizardSheet&, CDisplayDeltaEPage&)>& script)
    {
        std::unique_ptr<CWizardPage> page(
            CProfilePageFactory::Create(QStringLiteral("CDisplayDeltaEPage"), 1908, 10, &m_owner));
        auto* deltaE = dynamic_cast<CDisplayDeltaEPage*>(page.get());
        ASSERT_NE(deltaE, nullptr);
        // Gives Next a page to go to, which the first test needs in order to leave the measuring
        // page. Both pages are declared before the sheet, so the sheet is destroyed before the
        // pages it was given.
        wizardtest::TestPage next(nullptr, "name", 901, 10, nullptr, 1910);
        CWizardSheet sheet(SHEET_MODE_MAIN, 3);
        // The cast gives both elements one type, without which the braced list could not be
        // deduced.
        for (CWizardPage* p : {page.get(), static_cast<CWizardPage*>(&next)}) {
            p->SetEndMode(2);
            sheet.AddPage(p);
        }
        sheet.SetWizardMode();
        wizardtest::RunSheet(sheet, [&] { script(sheet, *deltaE); });
    }
    // "Measurement..." clicked; true once the page has said how the run ended.
    bool Measure(CWizardPage& page)
    {
        // The recorder keeps the boxes of earlier runs in the same test, so the end of this run
        // shows as a growing count and not as a non-empty list.
        const size_t before = m_boxes.boxes.size();
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(CWizardPage::IDC_MEASURE));
        EXPECT_TRUE(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        // qWait keeps the event loop turning, so the page can go on working while the test waits;
        // a plain sleep would block it. After 60 s without a box the function returns false and
        // the caller asserts.
        while (m_boxes.boxes.size() == before && clock.elapsed() < 60000)
            QTest::qWait(20);
        Pump();
        return m_boxes.boxes.size() > before;
    }
    static QString Shown(const CDisplayDeltaEPage& page, int row)
    {
        return page.GetRowList()->GetItemDataPtr(row)->GetValueText();
    }

    CProfileCtrl m_profile;
    CCalibrationContainerCtrl m_owner;
    // A member and not a local of RunPage, because the first test reads its buffer after the sheet
    // has closed.
    tintcore::CCalibrationContainerEntry m_container;
    wizardtest::BoxRecorder m_boxes;
};

TEST_F(MeasuringPagesTest, APrintedChartMeasuredByTheSimulatedInstrumentFillsTheListWithTheEnginesFigures)
{
    const QByteArray basis = MeasureOnce();
    ASSERT_FALSE(basis.isEmpty());
    MakeContainer(basis, basis);
    // Since the basis the press has changed and the instrument reads with other noise; the
    // device file is gone, so the device program sets the instrument up first.
    SetDword(kMeasureKey, "PressSeed", 5);
    SetDword(kMeasureKey, "Seed", 9);
    // The asserted removal proves that the file was there, so finding it again after the
    // measurement shows that it was written anew.
    ASSERT_TRUE(QFile::remove(Path(CAppParamSingleton::PATH_FILE_DEVICE)));
    QByteArray measured;
    RunPage([&](CWizardSheet& sheet, CDisplayDeltaEPage& page) {
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(Shown(page, r), QStringLiteral("0.000")) << "the basis against itself";
        // A fatal assertion leaves only this lambda; the checks after RunPage still run, then with
        // an empty "measured".
        ASSERT_TRUE(Measure(page));
        EXPECT_EQ(m_boxes.boxes.back().text, QStringLiteral("Measurement has been finished successfully."));
        EXPECT_TRUE(QFile::exists(Path(CAppParamSingleton::PATH_FILE_DEVICE)))
            << "set up by the device program";
        EXPECT_TRUE(sheet.isVisible());
        measured = ReadAll(Result39());
        // On equal files a list still showing its starting 0.000 would match the engine's figures,
        // so the comparison below needs two different measurements.
        ASSERT_NE(measured, basis);
        const tagMeasureSource a = MemoryMeasureSource(basis);
        const tagMeasureSource b = MemoryMeasureSource(measured);
        for (int m = 0; m < 3; ++m) {
            // The box is taken to start on the first method, so m = 0 needs no key and each later
            // pass moves one entry down: the entries must stand in the order delta E, E94, E2000.
            if (m > 0)
                QTest::keyClick(page.GetMethodBox(), Qt::Key_Down);
            for (int r = 0; r < 8; ++r) {
                // The expected figures use the control's own table of ranges, so a change to that
                // table moves the expectation with it; the figures are tested here, not the choice
                // of patches.
                const int first = CCalibrationInfoCtrl::kRowRanges[r][0];
                const int last = CCalibrationInfoCtrl::kRowRanges[r][1];
                const double engine =
                    m == 0   ? CCalibrationAlgorithmIF::CalcAverageDeltaE(first, last, &a, &b)
                    : m == 1 ? CCalibrationAlgorithmIF::CalcAverageDeltaE94(first, last, &a, &b)
                             : CCalibrationAlgorithmIF::CalcAverageDeltaE2000(first, last, &a, &b);
                EXPECT_GT(engine, 0.0) << m << ' ' << r;
                // The text is compared, and narrowing to float can move its third decimal:
                // 1.234499995 prints as 1.234 from a double, but its nearest float is about
                // 1.23450005 and prints as 1.235.
                EXPECT_EQ(Shown(page, r), QString::number(double(float(engine)), 'f', 3)) << m << ' ' << r;
                if (r == 0)
                    std::printf("method %d, whole chart: %.3f\n", m, engine);
            }
        }
        // Next leaves the page and so stores the measurement; Cancel then closes the sheet from
        // the second page and must not undo that.
        Click(sheet, ID_WIZNEXT);
        Click(sheet, platform::IDCANCEL);
    });
    // Stored on leaving: the new measurement is the container's current one.
    tintcore::CCalibrationContainerEntry stored;
    // Parsing the buffer into a fresh entry checks the serialized form, which the container's own
    // entries in memory would not show.
    stored.SetBufferData(m_container.GetBufferData());
    ASSERT_TRUE(stored.BufferToData());
    EXPECT_EQ(static_cast<tintcore::CCalibrationTargetEntry*>(
                  stored.GetProfileDataEntry(tintcore::ENTRY_CALIBRATIONTARGET, 0))
                  ->GetMeasurement(),
              measured);
}

TEST_F(MeasuringPagesTest, EachFailureOfTheOutsideProgramsEndsWithItsMessageAndTheSheetBack)
{
    const QByteArray basis = MeasureOnce();
    // What failed, how the program ended, and the stand-ins' own words.
    const QString measuring =
        QStringLiteral("The measurement has failed.\nThe program velmora-profilemaker ");
    const QString device =
        QStringLiteral("The measuring device has not been set up.\nThe program velmora-device ");
    // The arrangement is kept as a function because building the table must not change any
    // setting: it has to run after ResetSettings, just before its own case. The message is
    // compared as a whole, line breaks included.
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"the instrument fails", [this] { SetDword(kMeasureKey, "Fail", 5); },
         measuring + QStringLiteral("ended with exit code 5.\n\nvelmora-measure: failing as asked\n"
                                    "velmora-profilemaker: the measuring program ended with exit code 5")},
        {"the instrument hangs past the profile-creation program's bound",
         [this] {
             SetDword(kMeasureKey, "Hang", 1);
             // The bound of 1500 ms appears in the expected message as 1 s, in whole seconds with
             // the rest dropped. It is far below the 60 s that Measure waits, so the message comes
             // in time.
             SetDword(kProfileMakerKey, "MeasureTimeoutMs", 1500);
         },
         measuring + QStringLiteral("ended with exit code 2.\n\nvelmora-measure: hanging as asked\n"
                                    "velmora-profilemaker: the measuring program did not end within 1 s and "
                                    "was stopped")},
        {"the instrument writes no file", [this] { SetDword(kMeasureKey, "NoWrite", 1); },
         platform::LoadString(5010)},
        {"the profile-creation program fails", [this] { SetDword(kProfileMakerKey, "Fail", 3); },
         measuring + QStringLiteral("ended with exit code 3.\n\nvelmora-profilemaker: failing as asked")},
        {"the device program fails",
         [this] {
             // With the file in place the device program would not be started, and its Fail
             // setting would have no effect.
             QFile::remove(Path(CAppParamSingleton::PATH_FILE_DEVICE));
             SetDword(kDeviceKey, "Fail", 4);
         },
         device + QStringLiteral("ended with exit code 4.\n\nvelmora-device: failing as asked")},
        {"the device program writes no device file",
         [this] {
             QFile::remove(Path(CAppParamSingleton::PATH_FILE_DEVICE));
             SetDword(kDeviceKey, "NoWrite", 1);
         },
         platform::LoadString(5009)},
    };
    for (const Case& c : cases) {
        // The reset must precede the set-up below. After the case "the device program fails" the
        // file is missing and Fail is still 4; without the reset, the set-up for the next case
        // would itself end with exit code 4.
        ResetSettings();
        // The device set up, unless the case takes it away.
        if (!QFile::exists(Path(CAppParamSingleton::PATH_FILE_DEVICE))) {
            // Within this block the name means the file's path and hides the message prefix
            // declared above.
            const QString device = Path(CAppParamSingleton::PATH_FILE_DEVICE);
            ASSERT_EQ(RunProgram(Path(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE),
                                 QStringLiteral("/s \"%1\"").arg(device))
                          .exitCode,
                      0);
        }
        c.arrange();
        // The same bytes on both sides make the first row 0.000 from the start, the value it must
        // still show after the failure.
        MakeContainer(basis, basis);
        RunPage([&](CWizardSheet& sheet, CDisplayDeltaEPage& page) {
            ASSERT_TRUE(Measure(page)) << c.what;
            EXPECT_EQ(m_boxes.boxes.back().text, c.message) << c.what;
            // The style also carries bits for the buttons, so only the icon part is compared.
            EXPECT_EQ(m_boxes.boxes.back().style & platform::MB_ICONMASK, unsigned(platform::MB_ICONERROR))
                << c.what;
            EXPECT_TRUE(sheet.isVisible()) << c.what;
            EXPECT_TRUE(sheet.isEnabled()) << c.what;
            EXPECT_EQ(Shown(page, 0), QStringLiteral("0.000")) << c.what << ": nothing taken over";
            Click(sheet, platform::IDCANCEL);
        });
    }
}

} // namespace
} // namespace instruments::test
