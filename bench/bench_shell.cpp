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
//   StartupToFirstPaint/<media>  with that many media added; counters: the first stage
//                                (first_stage), 1528 handled (message) and the paint, in ms

#include "BenchMedia.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/startup/InitApp.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/Singleton.h"
#include "support/DemoDatabases.h"
#include "support/MessageRecorder.h"
#include "support/TempInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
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

void BM_StartupToFirstPaint(benchmark::State& state)
{
    App();
    TempInstallation install;
    if (!install.IsValid() || !velmora::test::MakeInstallationDatabase(install) ||
        !AddBenchMedia((velmora::test::LocalProfileFolder(install) + QStringLiteral("Profile")).toUtf8(),
                       int(state.range(0)))) {
        state.SkipWithError("the demo installation cannot be laid out");
        return;
    }
    // The instance lock in the installation, apart from a program the developer runs.
    const std::optional<QByteArray> oldRuntime =
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? std::optional(qgetenv("XDG_RUNTIME_DIR")) : std::nullopt;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(install.DemoDir()));
    ledgerwell::SetOpenWaitMilliseconds(0);
    QString box;
    const platform::MessageBoxHandler oldBoxes = platform::SetMessageBoxHandler(
        [&box](const platform::MessageBoxRequest& request) {
            box = request.text;
            return platform::IDOK;
        });

    double firstStage = 0, message = 0;
    for (auto _ : state) {
        platform::ResetSingletonsForTest();
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        QEventLoop loop;
        FirstPaintProbe probe(loop);
        qApp->installEventFilter(&probe);
        QElapsedTimer clock;
        qint64 handled = -1;
        clock.start();
        CVelmoraTintwrightApp app(QStringList(), [] {
            auto job = std::make_unique<CInitApp>();
            job->SetStartGraceMilliseconds(0);
            return job;
        });
        bool ok = app.InitInstance();
        const qint64 initialised = clock.nsecsElapsed();
        if (ok) {
            probe.Watch(app.GetMainWnd());
            QObject::connect(app.GetMainWnd()->GetView(), &CVelmoraTintwrightView::startupFinished, &loop,
                             [&] { handled = clock.nsecsElapsed(); });
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            if (!probe.Painted())
                loop.exec();
        }
        const qint64 painted = clock.nsecsElapsed();
        qApp->removeEventFilter(&probe);
        app.ExitInstance();
        if (!ok || !probe.Painted() || !box.isEmpty()) {
            state.SkipWithError(("the main window did not paint: " + box).toUtf8().constData());
            break;
        }
        state.SetIterationTime(double(painted) / 1e9);
        firstStage += double(initialised) / 1e6;
        message += double(handled) / 1e6;
    }
    state.counters["first_stage"] = benchmark::Counter(firstStage, benchmark::Counter::kAvgIterations);
    state.counters["message"] = benchmark::Counter(message, benchmark::Counter::kAvgIterations);

    platform::SetMessageBoxHandler(oldBoxes);
    if (oldRuntime)
        qputenv("XDG_RUNTIME_DIR", *oldRuntime);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_StartupToFirstPaint)
    ->Arg(0)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
