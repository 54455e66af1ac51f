// The operator's loop rehearsed without hardware, as far as the outside programs go: charts of
// the demo installation printed through the engine library to the simulated printer, measured
// by the simulated instrument through the profile-creation program on the pages' command lines,
// and turned into curves by the calibration engine and into ICC profiles by the profiler.

#include "SimPrinterChartFixture.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/CalibrationTypes.h"
#include "icc/ICCTableEditor.h"
#include "tintcore/CurveData.h"

#include <cstdio>
#include <lcms2.h>
#include <map>

namespace instruments::test {
namespace {

class RehearsalTest : public SimPrinterChartTest
{
protected:
    // Runs the profile-creation program on the command line a page gives it.
    void RunCreation(const QString& parameters)
    {
        const Result r = RunProgram(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), parameters);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    }
};

// How far the measured tone lies from the target of a linearization: per ink, the colour
// distance travelled from the paper along its steps, as a share of the whole way, against the
// step's share of full ink; the mean of the differences over every step, in percent.
double ToneDeviation(const QString& measurement, const CDeviceValues& chart)
{
    const std::vector<CLab> lab = CProgramsHelper::ReadLab(measurement);
    if (lab.size() != chart.values.size())
        return -1;
    size_t white = 0;
    for (size_t i = 0; i < chart.values.size(); ++i)
        if (chart.values[i] == std::vector<double>(chart.values[i].size(), 0.0))
            white = i;
    double sum = 0;
    int steps = 0;
    for (int ink = 0; ink < chart.Channels(); ++ink) {
        std::map<double, size_t> ramp; // value -> patch
        for (size_t i = 0; i < chart.values.size(); ++i) {
            const std::vector<double>& v = chart.values[i];
            if (v[size_t(ink)] > 0 && std::count(v.begin(), v.end(), 0.0) == qsizetype(v.size()) - 1)
                ramp[v[size_t(ink)]] = i;
        }
        std::vector<double> travelled{0};
        size_t previous = white;
        for (const auto& [value, patch] : ramp) {
            travelled.push_back(travelled.back() + DeltaE76(lab[previous], lab[patch]));
            previous = patch;
        }
        size_t k = 1;
        for (const auto& [value, patch] : ramp) {
            sum += std::abs(travelled[k++] / travelled.back() - value / 100) * 100;
            ++steps;
        }
    }
    return sum / steps;
}

// A linearization round: the chart printed with straight curves measures off its target by the
// press's dot gain; the curves the calibration engine computes from that measurement, printed
// again, measure closer to it.
TEST_F(RehearsalTest, ALinearizationRoundBringsTheMeasuredToneCloserToItsTarget)
{
    const CDeviceValues chart = ReferenceOf(QStringLiteral("Linear4"));
    rip::test::ProfileSpec spec;
    spec.scan = 180;
    spec.feed = 180;
    std::vector<int> straight(256);
    for (int i = 0; i < 256; ++i)
        straight[size_t(i)] = i * 257;
    for (int ink = 1; ink <= 4; ++ink)
        spec.linearization[ink] = straight;
    ASSERT_NO_FATAL_FAILURE(
        PrintChart(QStringLiteral("Linear4"), WriteProfile(QStringLiteral("straight.icc"), spec)));
    ASSERT_NO_FATAL_FAILURE(RunCreation(MeasureParameters()));
    const double before = ToneDeviation(Result39(), chart);

    // The linearization page's computation: the measurement against the chart's reference data.
    tintcore::CCurveData curves;
    curves.SetUsedType(2);
    for (int ink = 1; ink <= 4; ++ink) {
        tintcore::CCurveDataEntry* curve = tintcore::CCurveDataEntry::CreateCurveDataEntry(2);
        curve->SetInkID(ink);
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(straight[size_t(i)]);
        curve->SetMax(65535);
        curves.AddTail(curve);
    }
    tagMeasureSource measured, reference;
    measured.path = Result39();
    reference.path = m_install.Path(QStringLiteral("Layout/Reference/Linear4.txt"));
    const int flags[4] = {0, 0, 0, 0};
    const uint32_t result =
        CCalibrationAlgorithmIF().ExecuteLinearization(&measured, &reference, &curves, flags);
    ASSERT_TRUE(result == calibration::RESULT_OK || calibration::IsWarning(result)) << std::hex << result;
    for (int ink = 1; ink <= 4; ++ink) {
        const tintcore::CCurveDataEntry* curve = curves.FindInkIDEntry(ink);
        ASSERT_NE(curve, nullptr);
        std::vector<int>& points = spec.linearization[ink];
        for (int i = 0; i < 256; ++i) {
            long v = 0;
            ASSERT_TRUE(curve->GetPoint(i, v));
            points[size_t(i)] = int(v);
        }
        EXPECT_NE(points[128], straight[128]) << "ink " << ink;
    }
    ASSERT_NO_FATAL_FAILURE(
        PrintChart(QStringLiteral("Linear4"), WriteProfile(QStringLiteral("linear.icc"), spec)));
    ASSERT_NO_FATAL_FAILURE(RunCreation(MeasureParameters()));
    const double after = ToneDeviation(Result39(), chart);

    std::printf(
        "[ tone ] mean deviation from the linearization target: %.2f %% before the round, %.2f %% after\n",
        before, after);
    EXPECT_GT(before, 3.0);
    EXPECT_LT(after, before / 3);
}

// The profiling chart printed and measured end to end: the CMYK profile the profile-creation
// program makes opens in Little CMS, takes the chart's device values back to the measured
// colours, and carries what a remake needs where the program's own ICC editor finds it.
TEST_F(RehearsalTest, ACmykProfileMadeFromThePrintedChartReproducesItsMeasurement)
{
    SetText(kProfileMakerKey, "Quality", QStringLiteral("l"));
    SetText(kProfileMakerKey, "B2AQuality", QStringLiteral("m"));
    ASSERT_NO_FATAL_FAILURE(
        PrintChart(QStringLiteral("Icc4A"), WriteProfile(QStringLiteral("plain.icc"), {})));
    const QString layout = m_install.Path(QStringLiteral("Layout/SpectroTable/Icc4A.lay"));
    const QString icc = WorkFile(CAppParamSingleton::PATH_FILE_ICC);
    ASSERT_NO_FATAL_FAILURE(
        RunCreation(QStringLiteral("/cm 1 /e \"%1\" /s \"%2\" /m \"%3\" /r \"%4\" /g \"%5\" /am %6 /t %7")
                        .arg(Path(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE),
                             Path(CAppParamSingleton::PATH_FILE_DEVICE), Result39(), layout, icc)
                        .arg(0)
                        .arg(5)));

    const QByteArray bytes = ReadAll(icc);
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigOutputClass);
    EXPECT_EQ(cmsGetColorSpace(profile), cmsSigCmykData);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    ASSERT_NE(toLab, nullptr);
    CCgatsTable table;
    CDeviceValues device;
    QString error;
    ASSERT_TRUE(ReadCgatsTable(Result39(), table, error) && ReadDeviceValues(table, 1.0, device, error));
    const std::vector<CLab> measured = ReadLab(Result39());
    ASSERT_EQ(measured.size(), 918u);
    double sum = 0, worst = 0;
    for (size_t i = 0; i < measured.size(); ++i) {
        cmsCIELab out;
        cmsDoTransform(toLab, device.values[i].data(), &out, 1);
        const double d = DeltaE76({out.L, out.a, out.b}, measured[i]);
        sum += d;
        worst = std::max(worst, d);
    }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);
    const double mean = sum / double(measured.size());
    std::printf("[ icc  ] the profile's A2B against the measurement: mean delta E*ab %.2f, largest %.2f "
                "(stated bound: mean 1.5)\n",
                mean, worst);
    EXPECT_LT(mean, 1.5);

    // What the remake pages find: the creator, the three tags and B2A tables they can edit.
    CICCTableEditor editor;
    ASSERT_TRUE(editor.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                      uint32_t(bytes.size()), false));
    EXPECT_TRUE(editor.HasCreatorLogo());
    EXPECT_TRUE(editor.ExportMeasurementTag(m_install.DemoDir() + QStringLiteral("/cied")));
    EXPECT_EQ(ReadAll(m_install.DemoDir() + QStringLiteral("/cied")), ReadAll(Result39()));
    EXPECT_EQ(editor.ImproveImpureYellow(), 0) << "17-point B2A tables";
}

} // namespace
} // namespace instruments::test
