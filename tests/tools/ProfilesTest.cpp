// The profile-creation program's profiling modes on the pages' command lines: a remake from the
// tags the program's own ICC editor exports, an RGB printer profile, a monitor profile from its
// simulated display, and every way the profiler can fail: an exit code and a message, never a
// file at /g that is not a profile.

#include "ProgramsFixture.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureData.h"
#include "icc/ICCTableEditor.h"
#include "imaging/RasterImage.h"
#include "platform/PrivateProfile.h"
#include "tools/instruments/ChartContent.h"
#include "tools/instruments/Profiler.h"

#include <QDir>
#include <functional>
#include <lcms2.h>

namespace instruments::test {
namespace {

class ProfilesTest : public ProgramsFixture
{
protected:
    void SetUp() override
    {
        ProgramsFixture::SetUp();
        SetText(kProfileMakerKey, "Quality", QStringLiteral("l"));
    }
    QString Icc() const { return WorkFile(CAppParamSingleton::PATH_FILE_ICC); }
    // The make page's command line of /cm 1, 3 or 4 for the chart's layout.
    QString MakeParameters(int mode, const QString& layout) const
    {
        QString p = QStringLiteral("/cm %1 /e \"%2\" /s \"%3\" /m \"%4\" /r \"%5\" /g \"%6\" /am 0")
                        .arg(mode)
                        .arg(Path(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE),
                             Path(CAppParamSingleton::PATH_FILE_DEVICE), Result39(), layout, Icc());
        return mode == 1 ? p + QStringLiteral(" /t 5") : p;
    }
    Result Create(const QString& parameters) const
    {
        return RunProgram(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), parameters);
    }
    // Mean delta E*ab between the profile's A2B (absolute) of the measured device values and the
    // measured colours.
    static double MeanError(const QByteArray& icc, const QString& measurement, cmsUInt32Number deviceFormat)
    {
        cmsHPROFILE profile = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM t = profile ? cmsCreateTransform(profile, deviceFormat, lab, TYPE_Lab_DBL,
                                                       INTENT_ABSOLUTE_COLORIMETRIC, 0)
                                  : nullptr;
        CCgatsTable table;
        CDeviceValues device;
        QString error;
        double sum = -1;
        if (t && ReadCgatsTable(measurement, table, error) && ReadDeviceValues(table, 1.0, device, error)) {
            const std::vector<CLab> measured = ReadLab(measurement);
            sum = 0;
            // Little CMS takes CMYK in percent and RGB from 0 to 1.
            const double scale = deviceFormat == TYPE_RGB_DBL ? 0.01 : 1.0;
            for (size_t i = 0; i < measured.size(); ++i) {
                std::vector<double> in = device.values[i];
                for (double& v : in)
                    v *= scale;
                cmsCIELab out;
                cmsDoTransform(t, in.data(), &out, 1);
                sum += DeltaE76({out.L, out.a, out.b}, measured[i]);
            }
            sum /= double(measured.size());
        }
        if (t)
            cmsDeleteTransform(t);
        cmsCloseProfile(lab);
        if (profile)
            cmsCloseProfile(profile);
        return sum;
    }
    static cmsProfileClassSignature ClassOf(const QByteArray& icc, cmsColorSpaceSignature* space = nullptr)
    {
        cmsHPROFILE p = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
        if (!p)
            return cmsProfileClassSignature(0);
        const cmsProfileClassSignature c = cmsGetDeviceClass(p);
        if (space)
            *space = cmsGetColorSpace(p);
        cmsCloseProfile(p);
        return c;
    }
};

// "Black Replacement" as the ICC pages run it: the creator checked and the three tags exported by
// the program's own ICC editor to the work files, the remake command line filled from them.
TEST_F(ProfilesTest, ARemakeFromTheExportedTagsMakesTheProfileAgainWithMoreBlack)
{
    PrintDemoChart(QStringLiteral("Icc4A"));
    const Result made = Create(MakeParameters(1, DemoLayout(QStringLiteral("Icc4A"))));
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    const QByteArray first = ReadAll(Icc());

    CICCTableEditor editor;
    ASSERT_TRUE(editor.LoadFromMemory(reinterpret_cast<const uint8_t*>(first.constData()),
                                      uint32_t(first.size()), false));
    ASSERT_TRUE(editor.HasCreatorLogo());
    const QString measurement = Result39(), device = WorkFile(CAppParamSingleton::PATH_FILE_REFERENCE_ICC),
                  parameters = WorkFile(CAppParamSingleton::PATH_FILE_SEPARATION_ICC);
    ASSERT_TRUE(editor.ExportMeasurementTag(measurement));
    ASSERT_TRUE(editor.ExportDeviceDataTag(device));
    ASSERT_TRUE(editor.ExportParameterTag(parameters));
    int error = 0;
    const int space = CMeasureCtrl::GetFileColorSpace(device, error);
    EXPECT_EQ(space, 5) << "the device data read as the chart's CMYK values";
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("Profile"), QStringLiteral("Black"), QString(),
                                                parameters),
              QStringLiteral("r"));

    const Result remade = Create(QStringLiteral("/cm 2 /m \"%1\" /r \"%2\" /p \"%3\" /g \"%4\" /t %5")
                                     .arg(measurement, device, parameters, Icc())
                                     .arg(space));
    ASSERT_EQ(remade.exitCode, 0) << remade.errors.toStdString();
    const QByteArray second = ReadAll(Icc());
    EXPECT_EQ(ClassOf(second), cmsSigOutputClass);
    EXPECT_LT(MeanError(second, measurement, TYPE_CMYK_DBL), 1.5);
    EXPECT_EQ(ReadPrivateTag(second, "Pmtr").contains("Black=x"), true);
    EXPECT_EQ(ReadPrivateTag(second, "CIED"), ReadAll(measurement));

    // A middle grey takes more black from the remade profile.
    auto black = [](const QByteArray& icc) {
        cmsHPROFILE p = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM t =
            cmsCreateTransform(lab, TYPE_Lab_DBL, p, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        const cmsCIELab grey{50, 0, 0};
        double cmyk[4] = {};
        cmsDoTransform(t, &grey, cmyk, 1);
        cmsDeleteTransform(t);
        cmsCloseProfile(lab);
        cmsCloseProfile(p);
        return cmyk[3];
    };
    EXPECT_GT(black(second), black(first) + 5);
}

TEST_F(ProfilesTest, AnRgbPrinterProfileFromAnRgbChart)
{
    // An RGB chart of the installation: its layout, its device values and its page.
    m_install.WriteFile(
        QStringLiteral("Layout/SpectroTable/Rgb.lay"),
        "[Layout]\r\nPatches=210\r\nColumns=21\r\nPatchWidth=6\r\nPatchHeight=6\r\nPages=1\r\n"
        "Reference=..\\Reference\\Rgb.txt\r\n");
    const CDeviceValues rgb = RgbValues(210);
    m_install.WriteFile(QStringLiteral("Layout/Reference/Rgb.txt"),
                        ReferenceText(QStringLiteral("Rgb"), rgb));
    CInstrumentLayout layout;
    QString error;
    ASSERT_TRUE(layout.Load(DemoLayout(QStringLiteral("Rgb")), error)) << error.toStdString();
    imaging::CRasterImage page;
    ASSERT_TRUE(DrawChartPage(layout, 1, rgb, 72, page, error)) << error.toStdString();
    QFile print(ChartFile());
    ASSERT_TRUE(print.open(QIODevice::WriteOnly));
    print.write(RasterStream(std::vector<StreamPage>{{&page, 1.0, 0, 4, 8}}));
    print.close();

    const Result r = Create(MakeParameters(3, DemoLayout(QStringLiteral("Rgb"))));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    cmsColorSpaceSignature space{};
    EXPECT_EQ(ClassOf(ReadAll(Icc()), &space), cmsSigOutputClass);
    EXPECT_EQ(space, cmsSigRgbData);
    EXPECT_LT(MeanError(ReadAll(Icc()), Result39(), TYPE_RGB_DBL), 2.0);
    // A CMYK chart does not make an RGB profile.
    PrintDemoChart(QStringLiteral("Icc4A"));
    const Result wrong = Create(MakeParameters(3, DemoLayout(QStringLiteral("Icc4A"))));
    EXPECT_EQ(wrong.exitCode, kExitFailure);
    EXPECT_TRUE(wrong.errors.contains("holds no RGB values")) << wrong.errors.toStdString();
}

TEST_F(ProfilesTest, AMonitorProfileFromTheSimulatedDisplay)
{
    const Result r = Create(MakeParameters(4, DemoLayout(QStringLiteral("Monitor"))));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    cmsColorSpaceSignature space{};
    EXPECT_EQ(ClassOf(ReadAll(Icc()), &space), cmsSigDisplayClass);
    EXPECT_EQ(space, cmsSigRgbData);
    // Its measurement is one the program reads.
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(Result39(), 3, error)) << error;
    EXPECT_EQ(ctrl.GetMeasureData()->GetCount(), 150);
    // Without a measuring device set up there is nothing to measure with.
    QFile::remove(Path(CAppParamSingleton::PATH_FILE_DEVICE));
    EXPECT_EQ(Create(MakeParameters(4, DemoLayout(QStringLiteral("Monitor")))).exitCode, kExitFailure);
}

// A profiler that fails, writes something else or runs too long, and requests the program does
// not serve: the code and a message, and the profile at /g stays what it was.
TEST_F(ProfilesTest, ProfilerFailuresLeaveNoProfile)
{
    PrintDemoChart(QStringLiteral("Icc4A"));
    auto script = [&](const char* name, const QByteArray& body) {
        const QString path = m_install.DemoDir() + QStringLiteral("/") + QLatin1String(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    };
    const QString failing = script("failing", "echo 'colprof: Error - the data is bad' >&2\nexit 1\n");
    // Writes a file that is no profile where it was told to (-O <file>).
    const QString writing = script("writing", "while [ \"$1\" != -O ]; do shift; done\necho junk > \"$2\"\n");
    const QString slow = script("slow", "sleep 30\n");
    const QString layout = DemoLayout(QStringLiteral("Icc4A"));
    const struct
    {
        const char* what;
        std::function<void()> arrange;
        QString parameters;
        int exitCode;
        const char* message;
    } cases[] = {
        {"the profiler fails", [&] { SetText(kProfileMakerKey, "Profiler", failing); },
         MakeParameters(1, layout), kExitFailure,
         "the profiler failed (exit code 1): colprof: Error - the data is bad"},
        {"it writes no profile", [&] { SetText(kProfileMakerKey, "Profiler", writing); },
         MakeParameters(1, layout), kExitFailure, "wrote no ICC profile"},
        {"it runs too long",
         [&] {
             SetText(kProfileMakerKey, "Profiler", slow);
             SetDword(kProfileMakerKey, "ProfilerTimeoutMs", 1000);
         },
         MakeParameters(1, layout), kExitFailure, "did not end within"},
        {"it is not there",
         [&] { SetText(kProfileMakerKey, "Profiler", QStringLiteral("/nowhere/colprof")); },
         MakeParameters(1, layout), kExitFailure, "cannot be started"},
        {"asked to write nothing", [&] { SetDword(kProfileMakerKey, "NoWrite", 1); },
         MakeParameters(1, layout), 0, ""},
        {"six colours", [] {},
         MakeParameters(1, layout).replace(QStringLiteral("/t 5"), QStringLiteral("/t 8")), kExitFailure,
         "only CMYK"},
        {"settings it does not know", [&] { SetText(kProfileMakerKey, "Black", QStringLiteral("k; rm")); },
         MakeParameters(1, layout), kExitFailure, "not understood"},
        {"a remake without its parameters", [] {},
         QStringLiteral("/cm 2 /m \"%1\" /r \"%2\" /p \"%3\" /g \"%4\" /t 5")
             .arg(m_install.Path(QStringLiteral("Layout/Reference/Icc4A.txt")),
                  m_install.Path(QStringLiteral("Layout/Reference/Icc4A.txt")), QStringLiteral("/nowhere"),
                  Icc()),
         kExitFailure, "the measurement of the profile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSettings();
        SetText(kProfileMakerKey, "Quality", QStringLiteral("l"));
        c.arrange();
        m_install.WriteFile(Icc().mid(m_install.Root().size()), "the old profile");
        const Result r = Create(c.parameters);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.errors.contains(c.message)) << r.errors.toStdString();
        EXPECT_EQ(ReadAll(Icc()), "the old profile");
    }
}

} // namespace
} // namespace instruments::test
