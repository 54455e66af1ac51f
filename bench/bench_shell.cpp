// The start-up worker on the demo installation, from the call of Start to the arrival of
// message 1528 at the view (a receiver on a thread of its own, so the caller's start grace
// does not delay it). Each iteration starts from no singleton and no open database, as the
// program does. Goal: under 300 ms.
//   StartupToMessage/0    the database library's settle wait after an open set to 0, as in
//                         the tests: the start-up's own work
//   StartupToMessage/500  with the library's fixed 500 ms wait after each open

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

void BM_StartupToMessage(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_shell";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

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

} // namespace
