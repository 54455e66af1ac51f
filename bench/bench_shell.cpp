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

#include "BenchMedia.h"
#include "shell/startup/InitApp.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/Singleton.h"
#include "support/DemoDatabases.h"
#include "support/MessageRecorder.h"
#include "support/TempInstallation.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_shell";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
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

} // namespace
