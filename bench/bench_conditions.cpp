// Opening media registration with 20,000 media of this installation in the media database.
// Goal: the dialog's data (groups, rows with their types, the copy of the database) under
// 200 ms. The store is loaded once before, as at the program's start.
//   OpenRegistrationData/0/0    the rows from the store
//   OpenRegistrationData/1/0    the rows from the database (FLG_OTHER_USER_MEDIA)
//   OpenRegistrationData/0/500  from the store, with the database library's fixed 500 ms
//                               wait after each open (the opening opens the database once)
//   OpenRegistrationDialog      the whole dialog, offscreen, with its list filled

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
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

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

// The demo installation with kMedia media of prefix 0001 over five materials.
std::unique_ptr<TempInstallation> MakeInstallation(bool databaseList, std::string& error)
{
    auto install = std::make_unique<TempInstallation>();
    if (!install->IsValid() || !velmora::test::MakeInstallationDatabase(*install)) {
        error = "the demo installation cannot be laid out";
        return nullptr;
    }
    install->SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_OTHER_USER_MEDIA"),
                             databaseList ? 1 : 0);
    const QByteArray path =
        (velmora::test::LocalProfileFolder(*install) + QStringLiteral("Profile")).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_open(path.constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT INTO MediaName_TWR VALUES (?, ?, ?, ?, ?)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    static const char* const kMaterials[] = {"PVC0", "BAN0", "PAP0", "FLM0", "TEX0"};
    for (int i = 1; ok && i <= kMedia; ++i) {
        const QByteArray code = QStringLiteral("0001%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray jp = QStringLiteral("メディア%1番").arg(i).toUtf8();
        const QByteArray en = QStringLiteral("Medium %1").arg(i).toUtf8();
        sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, jp.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, en.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, en.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, kMaterials[i % 5], -1, SQLITE_STATIC);
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok) {
        error = "the media cannot be stored";
        return nullptr;
    }
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    if (!store || store->GetMediaCount() != kMedia) {
        error = "the store does not hold the media";
        return nullptr;
    }
    return install;
}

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

void BM_OpenRegistrationDialog(benchmark::State& state)
{
    App();
    std::string error;
    const std::unique_ptr<TempInstallation> install = MakeInstallation(false, error);
    if (!install) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        CRegistMediaDlg dlg;
        if (dlg.GetList()->rowCount() != kMedia) {
            state.SkipWithError("the list is not filled");
            break;
        }
    }
    platform::ResetSingletonsForTest();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}
BENCHMARK(BM_OpenRegistrationDialog)->Unit(benchmark::kMillisecond);

} // namespace
