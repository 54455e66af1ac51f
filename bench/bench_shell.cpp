// The start-up worker on the demo installation, from the call of Start to the arrival of
// message 1528 at the view (a receiver on a thread of its own, so the caller's start grace
// does not delay it). Each iteration starts from no singleton and no open database, as the
// program does. Goal: under 300 ms.
//   StartupToMessage/0    the database library's settle wait after an open set to 0, as in
//                         the tests: the start-up's own work
//   StartupToMessage/500  with the library's fixed 500 ms wait after each open
// The message comes no sooner than the start grace of 500 ms after Start, with the work done
// on the worker meanwhile; what the work itself takes is measured apart:
//   StartupWork/<wait>/<media>  the job's steps (database component, every singleton, the INI
//                               defaults) on the demo installation with that many media added
// And the program's whole start path, offscreen: the application's first stage (instance lock,
// settings, splash, the main window built hidden, its view starting the job), the job, message
// 1528 and the main window shown, to the main window's first paint event. Goal: under 300 ms
// beyond the specified pauses, which are set to 0 here (the start grace and the settle wait):
//   StartupToFirstPaint/<wait>/<media>  with that many media added, and the settle wait (500:
//                                the library's own, to show how many opens the path waits for);
//                                counters: the end of the first stage (first_stage) and the
//                                arrival of 1528 at the view (message), in ms since the start

#include "BenchMedia.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/startup/InitApp.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/Singleton.h"
#include "support/DemoDatabases.h"
#include "support/MessageRecorder.h"
#include "support/TempInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// A widget application on the offscreen platform, as the GUI tests run.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_shell";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

void BM_StartupToMessage(benchmark::State& state)
{
    App();

    TempInstallation install;
    if (!install.IsValid() || !velmora::test::MakeInstallationDatabase(install)) {
        state.SkipWithError("the demo installation cannot be laid out");
        return;
    }
    ledgerwell::SetOpenWaitMilliseconds(int(state.range(0)));

    QThread viewThread;
    velmora::test::MessageRecorder view(CInitApp::WM_INITAPP_FINISHED);
    view.moveToThread(&viewThread);
    viewThread.start();

    for (auto _ : state) {
        platform::ResetSingletonsForTest();
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        CInitApp job;
        job.SetReport(false);
        view.Arm();
        job.Start(&view);
        const auto finished = view.WaitFromOtherThread();
        job.WaitForThread();
        if (!finished || finished->wParam != CInitApp::kSucceeded) {
            state.SkipWithError(QStringLiteral("start-up failed: %1 %2")
                                    .arg(job.GetErrorCode())
                                    .arg(job.GetErrorText())
                                    .toUtf8()
                                    .constData());
            break;
        }
        state.SetIterationTime(double(finished->nanoseconds) / 1e9);
    }

    viewThread.quit();
    viewThread.wait();
    ledgerwell::SetOpenWaitMilliseconds(0);
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_StartupToMessage)->Arg(0)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupWork(benchmark::State& state)
{
    App();
    TempInstallation install;
    if (!install.IsValid() || !velmora::test::MakeInstallationDatabase(install) ||
        !AddBenchMedia((velmora::test::LocalProfileFolder(install) + QStringLiteral("Profile")).toUtf8(),
                       int(state.range(1)))) {
        state.SkipWithError("the demo installation cannot be laid out");
        return;
    }
    ledgerwell::SetOpenWaitMilliseconds(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        platform::ResetSingletonsForTest();
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        CInitApp job;
        job.SetReport(false);
        state.ResumeTiming();
        if (job.Prepare() != 0) {
            state.SkipWithError("start-up failed");
            break;
        }
    }
    ledgerwell::SetOpenWaitMilliseconds(0);
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_StartupWork)
    ->Args({0, 0})
    ->Args({0, 20000})
    ->Args({500, 20000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Stops an event loop at the first paint event of a window's widgets; notes the times of the
// application's first stage and of message 1528.
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QEventLoop& loop) : m_loop(loop) {}
    void Watch(QWidget* window) { m_window = window; }
    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && m_window && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_painted = true;
            m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop& m_loop;
    QWidget* m_window = nullptr;
    bool m_painted = false;
};

struct StartTimes
{
    qint64 firstStage = 0; // nanoseconds from the call of InitInstance
    qint64 message = 0;
    qint64 painted = 0;
};

// One start of the program in this process, from InitInstance to the main window's first paint,
// with the start grace set to 0; the application ends again afterwards. Nothing when it did not
// paint (box: the text of a message box it showed instead).
std::optional<StartTimes> RunOneStart(QString& box)
{
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    const platform::MessageBoxHandler oldBoxes =
        platform::SetMessageBoxHandler([&box](const platform::MessageBoxRequest& request) {
            box = request.text;
            return platform::IDOK;
        });
    QEventLoop loop;
    FirstPaintProbe probe(loop);
    qApp->installEventFilter(&probe);
    StartTimes times;
    QElapsedTimer clock;
    clock.start();
    CVelmoraTintwrightApp app(QStringList(), [] {
        auto job = std::make_unique<CInitApp>();
        job->SetStartGraceMilliseconds(0);
        return job;
    });
    const bool ok = app.InitInstance();
    times.firstStage = clock.nsecsElapsed();
    if (ok) {
        probe.Watch(app.GetMainWnd());
        QObject::connect(app.GetMainWnd()->GetView(), &CVelmoraTintwrightView::startupFinished, &loop,
                         [&] { times.message = clock.nsecsElapsed(); });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        if (!probe.Painted())
            loop.exec();
    }
    times.painted = clock.nsecsElapsed();
    qApp->removeEventFilter(&probe);
    app.ExitInstance();
    platform::SetMessageBoxHandler(oldBoxes);
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    if (!ok || !probe.Painted() || !box.isEmpty())
        return std::nullopt;
    return times;
}

// The installation for a start: the demo with media added, the instance lock inside it.
class StartInstallation
{
public:
    explicit StartInstallation(int media)
        : m_ok(m_install.IsValid() && velmora::test::MakeInstallationDatabase(m_install) &&
               AddBenchMedia((velmora::test::LocalProfileFolder(m_install) + QStringLiteral("Profile")).toUtf8(),
                             media))
    {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_install.DemoDir()));
    }
    ~StartInstallation()
    {
        if (m_oldRuntime)
            qputenv("XDG_RUNTIME_DIR", *m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    bool IsValid() const { return m_ok; }
    QString Root() const { return m_install.Root(); }

private:
    TempInstallation m_install;
    bool m_ok;
    std::optional<QByteArray> m_oldRuntime;
};

void Report(benchmark::State& state, double firstStage, double message)
{
    state.counters["first_stage"] = benchmark::Counter(firstStage, benchmark::Counter::kAvgIterations);
    state.counters["message"] = benchmark::Counter(message, benchmark::Counter::kAvgIterations);
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    App();
    StartInstallation install(int(state.range(1)));
    if (!install.IsValid()) {
        state.SkipWithError("the demo installation cannot be laid out");
        return;
    }
    ledgerwell::SetOpenWaitMilliseconds(int(state.range(0)));
    double firstStage = 0, message = 0;
    for (auto _ : state) {
        QString box;
        const std::optional<StartTimes> times = RunOneStart(box);
        if (!times) {
            state.SkipWithError(("the main window did not paint: " + box).toUtf8().constData());
            break;
        }
        state.SetIterationTime(double(times->painted) / 1e9);
        firstStage += double(times->firstStage) / 1e6;
        message += double(times->message) / 1e6;
    }
    Report(state, firstStage, message);
    ledgerwell::SetOpenWaitMilliseconds(0);
}
BENCHMARK(BM_StartupToFirstPaint)
    ->Args({0, 0})
    ->Args({0, 20000})
    ->Args({500, 20000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

constexpr const char* kChildOption = "--first-paint-child";

// The same start in a fresh process each time (this program, started with kChildOption and the
// settle wait), as the operator's start meets it: no memory, font or picture of an earlier start
// is at hand. The process's own start (libraries, the application object) is not counted.
void BM_StartupToFirstPaintFresh(benchmark::State& state)
{
    App();
    StartInstallation install(int(state.range(1)));
    if (!install.IsValid()) {
        state.SkipWithError("the demo installation cannot be laid out");
        return;
    }
    double firstStage = 0, message = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildOption), QString::number(state.range(0)), install.Root()});
        const bool ended = child.waitForFinished(60000);
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (!ended || child.exitCode() != 0 || fields.size() != 3) {
            state.SkipWithError(("the start failed: " + child.readAllStandardError().right(400)).constData());
            break;
        }
        state.SetIterationTime(fields[2].toDouble() / 1e9);
        firstStage += fields[0].toDouble() / 1e6;
        message += fields[1].toDouble() / 1e6;
    }
    Report(state, firstStage, message);
}
BENCHMARK(BM_StartupToFirstPaintFresh)
    ->Args({0, 0})
    ->Args({0, 20000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The child: one start in the installation its parent laid out (the hives from the
// environment, the program in the root's Bin folder, an English system); prints the three times.
int RunChild(int settleWait, const QString& root)
{
    App();
    platform::SetRunningProgramPathForTest(root + QStringLiteral("Bin/VelmoraTintwrightII"));
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
    ledgerwell::SetOpenWaitMilliseconds(settleWait);
    QString box;
    const std::optional<StartTimes> times = RunOneStart(box);
    if (!times) {
        std::fprintf(stderr, "%s\n", box.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%lld %lld %lld\n", static_cast<long long>(times->firstStage),
                static_cast<long long>(times->message), static_cast<long long>(times->painted));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kChildOption) == 0)
        return RunChild(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
