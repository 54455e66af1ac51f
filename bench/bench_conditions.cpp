// The output-condition store's load at 5,000, 20,000 and 80,000 media beside one SQLite
// SELECT of the same rows (goal: within 3x, growing linearly), and opening media registration
// with 20,000 media of this installation in the media database. Goal for the registration:
// the dialog's data (groups, rows with their types, the copy of the database) under 200 ms.
// The store is loaded once before, as at the program's start.
//   StoreLoad/<media>           the whole store (models, ink sets, settings, media) loaded
//   SelectSameRows/<media>      one SELECT of the media view's rows into texts, open included
//   OpenRegistrationData/0/0    the rows from the store
//   OpenRegistrationData/1/0    the rows from the database (FLG_OTHER_USER_MEDIA)
//   OpenRegistrationData/0/500  from the store, with the database library's fixed 500 ms
//                               wait after each open (the opening opens the database once)
//   OpenRegistrationDialog/<wait>  the whole dialog, offscreen, with its list filled, opened
//                               from the event loop with the settle wait given; ui_held_ms is
//                               the longest the event loop stood still meanwhile

#include "BenchMedia.h"
#include "conditions/registration/MediaRegistration.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/RegistMediaDlg.h"
#include "conditions/ui/RegistMediaList.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/Singleton.h"
#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kMedia = 20000;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_conditions";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

QByteArray MediaDatabasePath(TempInstallation& install)
{
    return (velmora::test::LocalProfileFolder(install) + QStringLiteral("Profile")).toUtf8();
}

// The demo installation with kMedia media of prefix 0001 over five materials.
std::unique_ptr<TempInstallation> MakeInstallation(bool databaseList, std::string& error, int media = kMedia)
{
    auto install = std::make_unique<TempInstallation>();
    if (!install->IsValid() || !velmora::test::MakeInstallationDatabase(*install)) {
        error = "the demo installation cannot be laid out";
        return nullptr;
    }
    install->SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_OTHER_USER_MEDIA"),
                             databaseList ? 1 : 0);
    const bool ok = AddBenchMedia(MediaDatabasePath(*install), media);
    if (!ok) {
        error = "the media cannot be stored";
        return nullptr;
    }
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    if (!store || store->GetMediaCount() < media) {
        error = "the store does not hold the media";
        return nullptr;
    }
    return install;
}

// The installation with the benchmark's media, or null with the benchmark skipped.
std::unique_ptr<TempInstallation> InstallationFor(benchmark::State& state, int media)
{
    std::string error;
    std::unique_ptr<TempInstallation> install = MakeInstallation(false, error, media);
    if (!install)
        state.SkipWithError(error.c_str());
    return install;
}

void BM_StoreLoad(benchmark::State& state)
{
    const int media = int(state.range(0));
    const std::unique_ptr<TempInstallation> install = InstallationFor(state, media);
    if (!install)
        return;
    ledgerwell::SetOpenWaitMilliseconds(0);
    for (auto _ : state) {
        COutPutConditionDataSingleton::DeleteInstance();
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        if (!store || store->GetMediaCount() < media) {
            state.SkipWithError("the store does not hold the media");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * media);
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_StoreLoad)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_SelectSameRows(benchmark::State& state)
{
    const int media = int(state.range(0));
    const std::unique_ptr<TempInstallation> install = InstallationFor(state, media);
    if (!install)
        return;
    const QByteArray path = MediaDatabasePath(*install);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT * FROM DisplayMediaName_TWR", -1, &select, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            state.SkipWithError("cannot select");
            break;
        }
        // Each row's texts as QStrings, as the store makes them (kept, as the store keeps its
        // media).
        struct Row
        {
            QString code, nameEN, nameJP, nameIN, material;
            int key = 0;
        };
        std::vector<Row> rows;
        rows.reserve(size_t(media) + 64);
        const auto text = [select](int column) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                                     sqlite3_column_bytes(select, column));
        };
        while (sqlite3_step(select) == SQLITE_ROW)
            rows.push_back({text(0), text(1), text(2), text(3), text(4), sqlite3_column_int(select, 5)});
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (int(rows.size()) < media) {
            state.SkipWithError("rows missing");
            break;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * media);
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_SelectSameRows)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_OpenRegistrationData(benchmark::State& state)
{
    std::string error;
    const std::unique_ptr<TempInstallation> install = MakeInstallation(state.range(0) != 0, error);
    if (!install) {
        state.SkipWithError(error.c_str());
        return;
    }
    ledgerwell::SetOpenWaitMilliseconds(int(state.range(1)));
    for (auto _ : state) {
        CMediaRegistration data;
        if (!data.Open() || data.GetRows().size() < size_t(kMedia)) {
            state.SkipWithError("the registration does not open");
            break;
        }
        benchmark::DoNotOptimize(data.GetCounter());
    }
    state.SetItemsProcessed(state.iterations() * kMedia);
    ledgerwell::SetOpenWaitMilliseconds(0);
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_OpenRegistrationData)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRegistrationData)->Args({0, 500})->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole dialog opened from the event loop, beside a probe that ticks every 2 ms on the
// same thread: the longest gap between two ticks is the longest time the window was held.
void BM_OpenRegistrationDialog(benchmark::State& state)
{
    App();
    std::string error;
    const std::unique_ptr<TempInstallation> install = MakeInstallation(false, error);
    if (!install) {
        state.SkipWithError(error.c_str());
        return;
    }
    ledgerwell::SetOpenWaitMilliseconds(int(state.range(0)));
    qint64 worstGap = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, gap = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(2);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            gap = std::max(gap, now - last);
            last = now;
        });
        probe.start();
        bool filled = false;
        QEventLoop loop;
        QTimer::singleShot(10, [&] {
            {
                CRegistMediaDlg dlg;
                filled = dlg.GetList()->rowCount() >= kMedia;
            }
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
        });
        loop.exec();
        if (!filled) {
            state.SkipWithError("the list is not filled");
            break;
        }
        worstGap = std::max(worstGap, gap);
    }
    state.counters["ui_held_ms"] = double(worstGap) / 1e6;
    ledgerwell::SetOpenWaitMilliseconds(0);
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_OpenRegistrationDialog)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
