// The device, measuring and profile-creation programs' stand-ins as real processes in a temporary
// installation, started on the command lines the pages use (split as the program runner splits
// them), reading the print of the demo's own chart pages: what they write, and every way the
// pages' error paths can be driven.

#include "ProgramsFixture.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureData.h"
#include "calibration/MeasureDataEntry.h"
#include "foundation/runner/ExeRunManager.h"
#include "platform/Message.h"
#include "tools/instruments/ChartContent.h"
#include "tools/instruments/PressModel.h"
#include "tools/lay-out-demo/DemoLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace instruments::test {
namespace {

class ProgramsTest : public ProgramsFixture
{
};

// ---- The device program ----

TEST_F(ProgramsTest, TheDeviceProgramWritesTheInstrumentsNameOrFailsAsAsked)
{
    const QString device = Path(CAppParamSingleton::PATH_FILE_DEVICE);
    const QString program = Path(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE);
    QFile::remove(device);
    const QString parameters = QStringLiteral("/s \"%1\"").arg(device);
    EXPECT_EQ(RunProgram(program, parameters).exitCode, 0);
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Device/MeasureDevice.txt")), "DeviceGretagSpectroScan");

    SetText(kDeviceKey, "Instrument", QStringLiteral("DeviceI1IO"));
    SetText(kDeviceKey, "RecordFile", m_install.DemoDir() + QStringLiteral("/device.record"));
    EXPECT_EQ(RunProgram(program, parameters).exitCode, 0);
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Device/MeasureDevice.txt")), "DeviceI1IO");
    EXPECT_TRUE(ReadAll(m_install.DemoDir() + QStringLiteral("/device.record"))
                    .endsWith(("velmora-device\t/s\t" + device + "\n").toUtf8()));

    QFile::remove(device);
    SetDword(kDeviceKey, "NoWrite", 1);
    EXPECT_EQ(RunProgram(program, parameters).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(device));
    SetDword(kDeviceKey, "Fail", 7);
    const Result failed = RunProgram(program, parameters);
    EXPECT_EQ(failed.exitCode, 7);
    EXPECT_TRUE(failed.errors.contains("failing as asked"));
    EXPECT_FALSE(QFileInfo::exists(device));
    SetDword(kDeviceKey, "Fail", 0);
    SetDword(kDeviceKey, "NoWrite", 0);
    EXPECT_EQ(RunProgram(program, QStringLiteral("/x \"%1\"").arg(device)).exitCode, kExitFailure);
    EXPECT_FALSE(QFileInfo::exists(device));
}

// The demo lays copies out, not links: they must run with no library of the build beside them.
TEST_F(ProgramsTest, TheCopiesTheDemoLaysOutRunOnTheirOwn)
{
    QString error;
    ASSERT_TRUE(demolayout::PlaceOutsidePrograms(QStringLiteral(VELMORA_BINARY_DIR "/bin"),
                                                 m_install.DemoDir(), &error))
        << error.toStdString();
    for (const int id :
         {CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE, CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE,
          CAppParamSingleton::PATH_FILE_PS_EXE_CREATE}) {
        ASSERT_FALSE(QFileInfo(Path(id)).isSymLink());
        const Result r = RunProgram(Path(id), QStringLiteral("/unknown"));
        EXPECT_EQ(r.exitCode, kExitFailure) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.startsWith(QFileInfo(Path(id)).fileName().toUtf8() + ": "))
            << r.errors.toStdString();
    }
}

TEST_F(ProgramsTest, AHangingProgramRunsUntilStopped)
{
    SetDword(kDeviceKey, "Hang", 1);
    QProcess process;
    process.start(Path(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE),
                  {QStringLiteral("/s"), QStringLiteral("x")});
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_FALSE(process.waitForFinished(1500));
    process.kill();
    EXPECT_TRUE(process.waitForFinished(10000));
}

// ---- Measuring ----

// Through the program runner the measuring page uses: /cm 0 leaves the measurement file, which
// the program's own readers take as L*a*b* and as the chart's CMYK values; without noise and
// drift each reading is the press model's colour of what was printed.
TEST_F(ProgramsTest, AMeasuringRunThroughTheProgramRunnerLeavesTheChartsMeasurement)
{
    PrintDemoChart(QStringLiteral("Linear4"));
    SetText(kMeasureKey, "Noise", QStringLiteral("0"));
    SetText(kMeasureKey, "Drift", QStringLiteral("0"));

    // The runner reports the end to its owner with message 1525: (0, exit code).
    struct Owner : QObject
    {
        bool ended = false;
        platform::WPARAM wParam = 99;
        platform::LPARAM lParam = 99;
        bool event(QEvent* e) override
        {
            if (e->type() != platform::MessageEvent::Type())
                return QObject::event(e);
            const auto* m = static_cast<platform::MessageEvent*>(e);
            if (m->message() == CExeRunManager::WM_EXE_END) {
                ended = true;
                wParam = m->wParam();
                lParam = m->lParam();
            }
            return true;
        }
    } owner;
    CExeRunManager runner;
    runner.Initialize(0, 1);
    ASSERT_TRUE(runner.Start(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), MeasureParameters(), &owner));
    QElapsedTimer clock;
    clock.start();
    while (!owner.ended && clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    ASSERT_TRUE(owner.ended);
    EXPECT_EQ(owner.wParam, 0u);
    EXPECT_EQ(owner.lParam, 0);

    const CDeviceValues chart = ReferenceOf(QStringLiteral("Linear4"));
    CMeasureCtrl lab, cmyk;
    int error = 0;
    ASSERT_TRUE(lab.LoadFile(Result39(), 3, error)) << error;
    ASSERT_TRUE(cmyk.LoadFile(Result39(), 5, error)) << error;
    ASSERT_EQ(lab.GetMeasureData()->GetCount(), 42);
    CPressModel press;
    QString reason;
    ASSERT_TRUE(press.Open(m_install.DemoDir() + QStringLiteral("/Instruments/Press.icc"), 1, reason));
    for (int i = 0; i < 42; ++i) {
        const std::vector<double>& v = chart.values[size_t(i)];
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(cmyk.GetMeasureData()->GetEntry(i)->GetValue(k), v[size_t(k)], 0.005);
        // Planes black, cyan, magenta, yellow, as the chart's bytes printed them.
        auto byte = [](double percent) { return std::lround(percent * 2.55) / 255.0; };
        const CLab expected = press.Colour({byte(v[3]), byte(v[0]), byte(v[1]), byte(v[2])});
        const CMeasureDataEntry* e = lab.GetMeasureData()->GetEntry(i);
        EXPECT_NEAR(e->GetValue(0), expected.L, 0.001) << "patch " << i;
        EXPECT_NEAR(e->GetValue(1), expected.a, 0.001) << "patch " << i;
        EXPECT_NEAR(e->GetValue(2), expected.b, 0.001) << "patch " << i;
    }
}

// The seed makes the instrument: the same seed reads the same, another seed otherwise; the
// drift moves the readings along the run by the amount set.
TEST_F(ProgramsTest, TheInstrumentsNoiseAndDriftFollowItsSettings)
{
    PrintDemoChart(QStringLiteral("Linear4"));
    auto measure = [&] {
        const Result r = RunProgram(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), MeasureParameters());
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        return ReadLab(Result39());
    };
    const std::vector<CLab> first = measure(), again = measure();
    SetDword(kMeasureKey, "Seed", 2);
    const std::vector<CLab> other = measure();
    SetText(kMeasureKey, "Noise", QStringLiteral("0"));
    SetText(kMeasureKey, "Drift", QStringLiteral("0"));
    const std::vector<CLab> exact = measure();
    SetText(kMeasureKey, "Drift", QStringLiteral("2"));
    const std::vector<CLab> drifting = measure();
    ASSERT_EQ(first.size(), 42u);
    double moved = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(DeltaE76(first[i], again[i]), 0.0);
        moved += DeltaE76(first[i], other[i]);
        EXPECT_LT(DeltaE76(first[i], exact[i]), 2.0);
        EXPECT_NEAR(DeltaE76(drifting[i], exact[i]), 2.0 * double(i) / 100, 0.002) << "patch " << i;
    }
    EXPECT_GT(moved / 42, 0.05);
}

// Every failure of the measuring run ends the profile-creation program with its code and a
// message, never with a measurement file: a stale one from before is gone too.
TEST_F(ProgramsTest, AFailedMeasuringRunLeavesNoMeasurement)
{
    PrintDemoChart(QStringLiteral("Linear4"));
    const QString program = Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE);
    const struct
    {
        const char* what;
        std::function<void()> arrange;
        int exitCode;
        const char* message; // on standard error
    } cases[] = {
        {"the measuring program fails", [&] { SetDword(kMeasureKey, "Fail", 3); }, 3, "exit code 3"},
        {"it writes nothing", [&] { SetDword(kMeasureKey, "NoWrite", 1); }, 0, ""},
        // Only here is the bound short: a loaded machine must not make a sound run look hung.
        {"it hangs past its bound",
         [&] {
             SetDword(kMeasureKey, "Hang", 1);
             SetDword(kProfileMakerKey, "MeasureTimeoutMs", 1500);
         },
         kExitFailure,
         "did not end within"},
        {"nothing was printed", [&] { QFile::remove(ChartFile()); }, kExitFailure,
         "nothing has been printed"},
        {"junk was printed",
         [&] {
             QFile junk(ChartFile());
             junk.open(QIODevice::WriteOnly | QIODevice::Truncate);
             junk.write(QByteArray(5000, 'x'));
         },
         kExitFailure, "no print the instrument can read"},
        {"no instrument is set up", [&] { QFile::remove(Path(CAppParamSingleton::PATH_FILE_DEVICE)); },
         kExitFailure, "no measuring device is set up"},
        {"the instrument's library lacks the chart",
         [&] { SetText(kMeasureKey, "ChartLibrary", m_install.Path(QStringLiteral("Layout/StripReader"))); },
         kExitFailure, "none of the charts"},
        {"one page of two was printed", [&] { PrintDemoChart(QStringLiteral("Icc4A"), {1}); }, kExitFailure,
         "page 2 of the chart Icc4A has not been printed"},
        {"the press profile is missing",
         [&] { SetText(kMeasureKey, "PressProfile", QStringLiteral("/nowhere.icc")); }, kExitFailure,
         "press profile"},
        {"the profile-creation program fails", [&] { SetDword(kProfileMakerKey, "Fail", 1); }, 1, "failing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSettings();
        PrintDemoChart(QStringLiteral("Linear4"));
        m_install.WriteFile(QStringLiteral("Device/MeasureDevice.txt"), "DeviceGretagSpectroScan");
        c.arrange();
        m_install.WriteFile(Result39Relative(), "stale");
        const Result r = RunProgram(program, MeasureParameters());
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.errors.contains(c.message)) << r.errors.toStdString();
        if (c.exitCode == 1) // the program failed before it started anything
            continue;
        EXPECT_FALSE(QFileInfo::exists(Result39()));
    }
}

// ---- The profile-installation tool ----

// A record that cannot be written is said and fails the run: an installation that was not
// recorded never passes for one that was.
TEST_F(ProgramsTest, TheInstallationToolFailsWhenItsRecordIsLost)
{
    QTemporaryDir dir;
    const struct
    {
        QString record;
        int exitCode;
    } cases[] = {
        {dir.filePath(QStringLiteral("tintkeeper.record")), 0},
        {dir.filePath(QStringLiteral("no/such/folder/tintkeeper.record")), 1},
        {QStringLiteral("/dev/full"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.toStdString());
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMORA_TINTKEEPER_RECORD"), c.record);
        tool.setProcessEnvironment(environment);
        tool.start(Path(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER), {QStringLiteral("-r:Suite")});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), c.exitCode);
        const QByteArray errors = tool.readAllStandardError();
        EXPECT_EQ(errors.contains("velmora-tintkeeper: cannot write " + QFile::encodeName(c.record)),
                  c.exitCode != 0)
            << errors.toStdString();
    }
    QFile record(cases[0].record);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll().contains("\tSuite\t"));
}

TEST_F(ProgramsTest, BadCommandLinesAreRefused)
{
    const QString program = Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE);
    for (const QString& parameters :
         {QStringLiteral(""), QStringLiteral("/cm 9"), QStringLiteral("/cm 0 /e"),
          QStringLiteral("/cm 0 /e a /e b"), QStringLiteral("/cm 0 /x a"),
          QStringLiteral("/cm 0 /e \"a\" /s \"b\""), QStringLiteral("/cm 1 /e a /s b /m c"),
          QStringLiteral("/cm 2 /m a /r b /p c /g d /t five")}) {
        const Result r = RunProgram(program, parameters);
        EXPECT_EQ(r.exitCode, kExitFailure) << parameters.toStdString();
        EXPECT_TRUE(r.errors.startsWith("velmora-profilemaker: ")) << r.errors.toStdString();
    }
}

// The demo's chart pages are what the chart writer draws from their layouts today.
TEST_F(ProgramsTest, TheDemosChartPagesMatchTheirLayouts)
{
    for (const char* name : {"Linear4", "Icc4A", "Icc4B"}) {
        CInstrumentLayout layout;
        QString error;
        ASSERT_TRUE(layout.Load(DemoLayout(QString::fromLatin1(name)), error));
        const CDeviceValues values = ReferenceOf(QString::fromLatin1(name));
        for (int page = 1; page <= layout.PageCount(); ++page) {
            imaging::CRasterImage drawn, stored;
            ASSERT_TRUE(DrawChartPage(layout, page, values, 72, drawn, error));
            ASSERT_TRUE(stored.Load(DemoChartPage(QString::fromLatin1(name), page)));
            ASSERT_EQ(stored.GetWidth(), drawn.GetWidth());
            ASSERT_EQ(stored.GetHeight(), drawn.GetHeight());
            for (int y = 0; y < drawn.GetHeight(); ++y)
                ASSERT_EQ(std::memcmp(stored.GetRow(y), drawn.GetRow(y), size_t(drawn.GetRowBytes())), 0)
                    << name << " page " << page << " row " << y;
        }
    }
}

} // namespace
} // namespace instruments::test
