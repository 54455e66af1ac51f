// The calibration chart pages in their wizard sheets, over a profile whose calibration history
// holds a basis and one container: the target measurement kept with its time and stored in the
// history, the calibration curves computed from the measurement, the chart's reference, the
// container's basis target and the second chart's reference as the engine computes them and
// re-fitted, a warning that still stores, a failure that keeps the entry, and the several heads
// of the sibling tool's installation.

#include "ChartPageFixture.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "printing/ui/charts/ChartOutPutPageCalibration.h"
#include "support/Gallery.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <ctime>

namespace chartpages::test {
namespace {

using namespace tintcore;
using wizardtest::Click;
using wizardtest::RunSheet;

// Each test first writes its files, fills the history and binds an owner, and then drives the page
// inside RunSheet. The wanted curves come from a direct engine call on the same inputs, so a
// mismatch points at what the page feeds in or stores and not at the engine's arithmetic.
class CalibrationChartPagesTest : public ChartPageTest
{
protected:
    // The calibration curves of that type in a container entry (copied and parsed).
    static CCurveData ContainerCurves(const CProfileDataEntry& container, int type)
    {
        // Parsing happens on a local copy, so the entry under test keeps its bytes and can still
        // be compared byte for byte afterwards. The curves are returned by value, since the copy
        // dies here. A container without a child of that type gives an empty CCurveData and no
        // failure.
        CCalibrationContainerEntry copy;
        container.Copy(&copy);
        copy.BufferToData();
        const CProfileDataEntry* child = copy.GetProfileDataEntry(type, 0);
        return child ? CurvesOf(*child) : CCurveData();
    }
    QString Reference(const char* name) const
    {
        return m_install.Path(QStringLiteral("Layout/Reference/")) + name;
    }
    // The engine's curves of the four sets, re-fitted.
    CCurveData Expected(int type, const QString& measured, const char* reference, const QByteArray& basis,
                        const char* secondReference, std::uint32_t result = 1)
    {
        // The starting curves are the same 16-bit identity curves that AddCalibration() puts into
        // the container. The engine receives them as input and output, so another start could give
        // another result than the page's.
        CCurveData curves = *caltest::IdentityCurves(2, {1, 2, 3, 4}, 256);
        // The engine takes the sets in the order measurement, chart reference, basis, second
        // chart's reference. Three are read from disk and the basis comes from memory, as the
        // history also holds it as bytes. The files must therefore exist before this is called.
        tagMeasureSource a, b, d;
        a.path = measured;
        b.path = Reference(reference);
        d.path = Reference(secondReference);
        const tagMeasureSource c = caltest::Memory(basis);
        std::vector<int> work(32, 0);
        CCalibrationAlgorithmIF engine;
        EXPECT_EQ(type == ENTRY_CALIBRATIONLINEARIZATION
                      ? engine.ExecuteCalibrationLinearization(&a, &b, &c, &d, &curves, work.data())
                      : engine.ExecuteCalibrationGrayBalance(&a, &b, &c, &d, &curves, work.data()),
                  result);
        // The page stores the smoothed curves, so the engine's raw output would not compare equal
        // without this step. It runs after a warning result too, because those curves are stored
        // as well.
        Refit(curves);
        return curves;
    }
    // A sheet of the calibration wizard with its step lines, as the container controller
    // builds them.
    CChartOutPutPage* CalibrationPage(CWizardSheet& sheet, const char* className, unsigned caption,
                                      const QString& step, int wizardKind = 10)
    {
        CChartOutPutPage* page = MakePage(sheet, className, caption, wizardKind);
        // MakePage() has already recorded the failure when the page is null. The steps are then
        // left out, and the caller's ASSERT_NE ends the test.
        if (page) {
            sheet.AddStatusStep(page, step, true);
            sheet.AddStatusStep(page, platform::LoadString(1906), false);
        }
        AddLastPage(sheet);
        return page;
    }
    // The linearization page of the sibling tool's installation, whose calibration measures
    // several heads, over a history of that many containers with the first head current; the
    // measurement holds 81 patches.
    CChartOutPutPage* SeveralHeadsPage(CWizardSheet& sheet, int containers)
    {
        // The installation reads chart sets up to 40 where the demo stops at 32.
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
        // The singleton is dropped after the registry value is written, so that the next
        // GetInstance() builds a new one with the value already in place.
        CAppParamSingleton::DeleteInstance();
        QByteArray sets = m_install.ReadFile(QStringLiteral("Parameter/ChartCnv_E.ini"));
        // The set number is padded to three digits, so the loop appends the eight sections
        // [Chart.033] to [Chart.040]. Each names the same layout and the same reference file, so
        // whichever of them the page picks, PrepareMeasurement() below has written its reference.
        for (int set = 33; set <= 40; ++set)
            sets += QStringLiteral("[Chart.%1]\r\nCount=1\r\nfileName001=CalLinear4.lay|Heads|Head "
                                   "calibration|CalLinear4.txt\r\n")
                        .arg(set, 3, 10, QLatin1Char('0'))
                        .toLatin1();
        m_install.WriteFile(QStringLiteral("Parameter/ChartCnv_E.ini"), sets);
        AddCalibration(caltest::ChartText(caltest::BasisChart(BasisPrinter(), 4, 20)), containers);
        // The owner is bound to the whole history here, where the single-head tests bind theirs to
        // one container. The page therefore has all heads' containers within reach.
        OwnNumbered(23, m_history);
        // AddCalibration() numbers its containers from 0, so head 0 belongs to the first
        // container. With two containers, head 1 is the one left to calibrate; with one, none is
        // left.
        m_profile.SetHeadNumber(0);
        InstallMeasuringProgram(
            PrepareMeasurement(QStringLiteral("CalLinear4.txt"),
                               caltest::ChartText(caltest::LinearizationChart(m_printer, 4, 20))));
        return CalibrationPage(sheet, "CChartOutPutPageCalibrationLinearization", 1047,
                               QStringLiteral("Linearization"));
    }
    // The basis printer had less dot gain than today's.
    caltest::Printer BasisPrinter(double gamma = 1.6) const
    {
        caltest::Printer basis;
        basis.gamma = gamma;
        return basis;
    }
};

TEST_F(CalibrationChartPagesTest, CalibrationLinearizationIsTheEnginesOfTheFourSets)
{
    // The same basis text serves three times: in the history and container, as the second chart's
    // reference, and in the direct engine call. All three must agree, or the page and Expected()
    // would compute from different data.
    const QByteArray basis = caltest::ChartText(caltest::BasisChart(BasisPrinter(), 4, 20));
    OwnNumbered(24, AddCalibration(basis));
    m_install.WriteFile(QStringLiteral("Layout/Reference/Target4.txt"), basis);
    // PrepareMeasurement() writes this chart both as the reference and as the measured file. The
    // correction thus comes from the difference between m_printer and the basis printer, not from
    // a difference between measurement and reference.
    const QString measured = PrepareMeasurement(
        QStringLiteral("CalLinear4.txt"), caltest::ChartText(caltest::LinearizationChart(m_printer, 4, 20)));
    InstallMeasuringProgram(measured);
    // This reads the measurement and both references from disk, so it has to follow the three
    // writes above.
    const CCurveData expected =
        Expected(ENTRY_CALIBRATIONLINEARIZATION, measured, "CalLinear4.txt", basis, "Target4.txt");
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    CChartOutPutPage* page = CalibrationPage(sheet, "CChartOutPutPageCalibrationLinearization", 1047,
                                             QStringLiteral("Linearization"));
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        // Chart 11 is the one printed and measured. Chart 10 is the chart the target pages
        // measure, and its reference, Target4.txt, describes the patches of the basis.
        EXPECT_EQ(page->GetChartNumber(), 11);
        EXPECT_EQ(page->GetSecondChartNumber(), 10);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7044));
        EXPECT_FALSE(Shown(*page, CChartOutPutPage::IDC_IMPORT_ENTRY));
        // The edit button takes over the place of the hidden import button. If both were shown,
        // they would lie on top of each other.
        EXPECT_EQ(page->GetDlgItem(CChartOutPutPage::IDC_EDIT_CURVES)->geometry(),
                  page->GetDlgItem(CChartOutPutPage::IDC_IMPORT_ENTRY)->geometry());
        EXPECT_TRUE(Shown(*page, CChartOutPutPage::IDC_PICTURE));
        EXPECT_TRUE(wizardtest::ButtonState(sheet).next) << "a calibration step may be skipped";
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageCalibrationLinearization"),
                               QStringLiteral("Calibration: the linearization adjusted so that the printer "
                                              "comes back to its basis")));

        ClickButton(*page, CWizardPage::IDC_MEASURE);
        ASSERT_TRUE(WaitForMessage(6282)) << m_messages.join(u'|').toStdString();
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(6282)});
        // The result is first looked for in the page's own entry. The owner's container is checked
        // only after Next, because leaving the page is what writes it back.
        EXPECT_TRUE(ContainerCurves(*page->GetDataEntry(), ENTRY_CALIBRATIONLINEARIZATION) == expected);
        Click(sheet, ID_WIZNEXT);
        EXPECT_TRUE(ContainerCurves(*m_owner->GetEntry(), ENTRY_CALIBRATIONLINEARIZATION) == expected)
            << "stored into the owner's container when left";
        // Both curve children started as identity curves, so this catches a page that writes its
        // result into the wrong child.
        EXPECT_FALSE(ContainerCurves(*m_owner->GetEntry(), ENTRY_CALIBRATIONGRAYBALANCE) == expected)
            << "only the page's kind";
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(CalibrationChartPagesTest, CalibrationGrayBalanceIsTheEnginesOfTheFourSets)
{
    const caltest::Printer basisPrinter = BasisPrinter(1.8);
    // The target is the unprinted patch followed by ten grays with the first three inks equal and
    // the fourth at 0: {10, 10, 10, 0}, {20, 20, 20, 0} and so on to {100, 100, 100, 0}. That
    // makes 11 patches, while levels holds only the ten steps, from which the measured chart is
    // built.
    std::vector<caltest::Patch> target{basisPrinter.Print({0, 0, 0, 0})};
    std::vector<double> levels;
    for (int v = 10; v <= 100; v += 10) {
        target.push_back(basisPrinter.Print({double(v), double(v), double(v), 0}));
        levels.push_back(v);
    }
    const QByteArray basis = caltest::ChartText(target);
    OwnNumbered(24, AddCalibration(basis));
    m_install.WriteFile(QStringLiteral("Layout/Reference/Target4.txt"), basis);
    const QString measured = PrepareMeasurement(
        QStringLiteral("CalGray4.txt"), caltest::ChartText(caltest::GrayBalanceChart(m_printer, levels)));
    InstallMeasuringProgram(measured);
    const CCurveData expected =
        Expected(ENTRY_CALIBRATIONGRAYBALANCE, measured, "CalGray4.txt", basis, "Target4.txt");
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    CChartOutPutPage* page = CalibrationPage(sheet, "CChartOutPutPageCalibrationGrayBalance", 1049,
                                             QStringLiteral("Gray balance"));
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        EXPECT_EQ(page->GetChartNumber(), 12);
        EXPECT_EQ(page->GetSecondChartNumber(), 10);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7045));
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageCalibrationGrayBalance"),
                               QStringLiteral("Calibration: the gray balance adjusted so that the printer "
                                              "comes back to its basis")));
        ClickButton(*page, CWizardPage::IDC_MEASURE);
        ASSERT_TRUE(WaitForMessage(6282)) << m_messages.join(u'|').toStdString();
        EXPECT_TRUE(ContainerCurves(*page->GetDataEntry(), ENTRY_CALIBRATIONGRAYBALANCE) == expected);
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(CalibrationChartPagesTest, AWarningStoresTheCurvesAndAFailureKeepsThem)
{
    // Every basis colour 40 away from what the printer reaches: 7113, the curves stored all the
    // same. Then a second chart without its reference: the message, 6200, nothing changed.
    caltest::Printer far = BasisPrinter();
    // The shift is applied to the copy only. The chart measured further down still comes from the
    // unchanged m_printer, and so the distance arises between basis and measurement.
    for (auto& solid : far.solids)
        solid[1] += 40;
    const QByteArray basis = caltest::ChartText(caltest::BasisChart(far, 4, 20));
    OwnNumbered(24, AddCalibration(basis));
    m_install.WriteFile(QStringLiteral("Layout/Reference/Target4.txt"), basis);
    const QString measured = PrepareMeasurement(
        QStringLiteral("CalLinear4.txt"), caltest::ChartText(caltest::LinearizationChart(m_printer, 4, 20)));
    InstallMeasuringProgram(measured);
    // The last argument replaces the default result 1: the direct call has to return this warning
    // code, which proves that the inputs really provoke it. The curves it leaves are still the
    // ones the page must store.
    const CCurveData expected = Expected(ENTRY_CALIBRATIONLINEARIZATION, measured, "CalLinear4.txt", basis,
                                         "Target4.txt", 0x80010100u);
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    CChartOutPutPage* page = CalibrationPage(sheet, "CChartOutPutPageCalibrationLinearization", 1047,
                                             QStringLiteral("Linearization"));
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        ClickButton(*page, CWizardPage::IDC_MEASURE);
        ASSERT_TRUE(WaitForMessage(7113));
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(7113)});
        EXPECT_TRUE(ContainerCurves(*page->GetDataEntry(), ENTRY_CALIBRATIONLINEARIZATION) == expected);

        // WaitForMessage() searches the whole list, and the comparison below wants exactly the
        // second run's messages, so those of the first run must go.
        m_messages.clear();
        QFile::remove(Reference("Target4.txt"));
        // Taken after the first run, the bytes already contain the curves stored with the warning.
        // The failing run must leave exactly these, not the identity curves from the start.
        const QByteArray working = page->GetDataEntry()->GetBufferData();
        ClickButton(*page, CWizardPage::IDC_MEASURE);
        // 6200 is the later of the two messages. Waiting for it ensures that 6203 is already in
        // the list when the order is compared.
        ASSERT_TRUE(WaitForMessage(6200));
        EXPECT_EQ(m_messages, (QStringList{platform::LoadString(6203), platform::LoadString(6200)}));
        EXPECT_EQ(page->GetDataEntry()->GetBufferData(), working);
        sheet.EndSheet(platform::IDCANCEL);
    });
}

TEST_F(CalibrationChartPagesTest, SeveralHeadsWithOnlyTheCurrentHeadsContainerComputeNothing)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    CChartOutPutPage* page = SeveralHeadsPage(sheet, 1);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        // 40 is the last of the sets that SeveralHeadsPage() appends; without them the catalogue
        // file would have no section for it.
        EXPECT_EQ(page->GetChartNumber(), 40);
        for (const unsigned id :
             {unsigned(CChartOutPutPage::IDC_EDIT_CURVES), unsigned(CChartOutPutPage::IDC_OPTION),
              unsigned(CWizardPage::IDC_TEST_PRINT)})
            EXPECT_FALSE(Shown(*page, id)) << id;
        const QByteArray working = page->GetDataEntry()->GetBufferData();
        ClickButton(*page, CWizardPage::IDC_MEASURE);
        // 6287 is also what the target pages report once a measurement is kept, whereas a
        // completed computation reports 6282.
        ASSERT_TRUE(WaitForMessage(6287));
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(6287)});
        // Index 1 is the first container, because AddCalibration() puts the basis into the history
        // as child 0. Its curves must still be the identity curves it was made with.
        EXPECT_TRUE(ContainerCurves(*static_cast<CContainerEntry*>(m_history)->GetProfileDataEntry(1),
                                    ENTRY_CALIBRATIONLINEARIZATION) ==
                    *caltest::IdentityCurves(2, {1, 2, 3, 4}, 256));
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(CalibrationChartPagesTest, SeveralHeadsWithABlockThatCannotBeReadFailAndKeepTheirCurves)
{
    // The first head is current, so the second is calibrated; its patches, from 241 on, are
    // not in the measurement.
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    CChartOutPutPage* page = SeveralHeadsPage(sheet, 2);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        const QByteArray working = page->GetDataEntry()->GetBufferData();
        ClickButton(*page, CWizardPage::IDC_MEASURE);
        ASSERT_TRUE(WaitForMessage(6200)) << m_messages.join(u'|').toStdString();
        // Only 6200 appears here. A missing reference file, by contrast, is announced by 6203
        // first.
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(6200)});
        EXPECT_EQ(page->GetDataEntry()->GetBufferData(), working);
        sheet.EndSheet(platform::IDCANCEL);
    });
}

TEST_F(CalibrationChartPagesTest, TargetMeasurementsKeepTheirTimeAndBytes)
{
    struct Case
    {
        const char* className;
        int wizardKind;
        unsigned guide;
        const char* step;
        // Null means that no picture is saved. Pictures are named after the page class, so the
        // second row would otherwise write under the name the first row has used.
        const char* picture;
    };
    const Case cases[] = {
        {"CChartOutPutPageCalibrationTarget", 9, 7040, "Current Status", "CChartOutPutPageCalibrationTarget"},
        {"CChartOutPutPageCalibrationTarget", 10, 7049, "Current Status", nullptr},
        {"CChartOutPutPageDifferenceTarget", 11, 7048, "Measurement of the target chart",
         "CChartOutPutPageDifferenceTarget"},
    };
    const QByteArray measurement = caltest::ChartText(caltest::BasisChart(m_printer, 4, 10));
    InstallMeasuringProgram(PrepareMeasurement(QStringLiteral("Target4.txt"), measurement));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wizardKind);
        m_pages.clear();
        m_messages.clear();
        // AddCalibration() stores its history in this route. Removing the last case's history lets
        // each case start from "old basis" again, and m_history is set anew right after.
        m_profile.GetProfileData()->DeleteProfileRoute(ROUTE_200);
        // The text is no chart, so it cannot be equal to the new measurement. The check on the
        // history's basis can therefore tell a replaced basis from an untouched one.
        AddCalibration("old basis");
        // The owner's own target entry: the history's basis takes a copy of it.
        auto ownTarget = std::make_unique<CCalibrationTargetEntry>();
        ownTarget->SetUsedType(21);
        OwnNumbered(25, ownTarget.get());
        CWizardSheet sheet(SHEET_MODE_MAIN, 3);
        CChartOutPutPage* page = MakePage(sheet, c.className, 7106, c.wizardKind);
        ASSERT_NE(page, nullptr);
        page->SetEndMode(1);
        sheet.AddStatusStep(page, QStringLiteral("The basis for calibration"), true);
        sheet.AddStatusStep(page, page->GetStepTitle(), false);
        AddLastPage(sheet);
        RunSheet(sheet, [&] {
            EXPECT_EQ(page->GetChartNumber(), 10);
            EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(c.guide));
            EXPECT_EQ(page->GetStepTitle(), QString::fromLatin1(c.step));
            for (const unsigned id :
                 {unsigned(CChartOutPutPage::IDC_EDIT_CURVES), unsigned(CWizardPage::IDC_INTERRUPT),
                  unsigned(CChartOutPutPage::IDC_OPTION)})
                EXPECT_FALSE(Shown(*page, id)) << id;
            EXPECT_TRUE(Shown(*page, CWizardPage::IDC_CHART_PRINT));
            EXPECT_TRUE(Shown(*page, CChartOutPutPage::IDC_PICTURE));
            if (c.picture) {
                EXPECT_TRUE(
                    SaveGalleryPicture(&sheet, QString::fromLatin1(c.picture),
                                       QStringLiteral("The printer's state measured and kept as the target "
                                                      "of later calibrations")));
            }
            // The page takes its own time stamp somewhere between the click and the message.
            // Reading the clock on both sides gives bounds that hold however slow the run is.
            const std::int64_t before = std::time(nullptr);
            ClickButton(*page, CWizardPage::IDC_MEASURE);
            ASSERT_TRUE(WaitForMessage(6287));
            const std::int64_t after = std::time(nullptr);
            // 8 bytes of little-endian seconds, then the file's bytes as they are.
            const QByteArray stored = page->GetDataEntry()->GetBufferData();
            // This must be an ASSERT, because the loop below indexes the first eight bytes and a
            // shorter entry would be read past its end.
            ASSERT_EQ(stored.size(), measurement.size() + 8);
            std::int64_t seconds = 0;
            // The loop goes from the most significant byte down: 1700000000 is 0x6553F100, stored
            // as 00 F1 53 65 00 00 00 00. Without the cast to std::uint8_t, a byte such as F1
            // could be sign-extended and set all the higher bits.
            for (int i = 7; i >= 0; --i)
                seconds = (seconds << 8) | std::uint8_t(stored[i]);
            EXPECT_GE(seconds, before);
            EXPECT_LE(seconds, after);
            EXPECT_EQ(stored.mid(8), measurement);
            // Next has not been clicked at this point, and wizard kinds 9 and 11 are still on page
            // 0. The owner is thus written as part of the measurement, unlike on the linearization
            // page.
            EXPECT_EQ(ownTarget->GetBufferData(), stored) << "saved to the owner";
            const QByteArray basis =
                m_history->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0)->GetBufferData();
            // The comparison works both ways: kind 9 must replace the history's basis with the
            // same bytes, time included, and kinds 10 and 11 must leave "old basis" there.
            EXPECT_EQ(basis == stored, c.wizardKind == 9) << "the basis of a calibration basis only";
            // The calibration wizard moves on by itself.
            EXPECT_EQ(sheet.GetActiveIndex(), c.wizardKind == 10 ? 1 : 0);
            sheet.EndSheet(ID_WIZFINISH);
        });
        // The pages were made for the owner and the owner points at ownTarget, which dies at the
        // end of this iteration. They have to be released in this order before that happens.
        m_pages.clear();
        m_owner.reset();
    }
}

} // namespace
} // namespace chartpages::test
