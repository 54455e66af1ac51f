// The common paths of the media pages over a 20,000-row media table, each through the recordset
// and, beside it, straight on SQLite with prepared statements:
//   FilterWalk      open, filter by material, walk the selection reading two texts
//   FilterSortWalk  the same, sorted by the English name descending, or by the Japanese name
//   FindText        100 look-ups of a media code in an open table
//   AddUpdate       1,000 new rows of five texts written by one Update
//   WalkUpdate      a text changed in every row of a material, written by one Update
// Goal: the recordset within 3x of the statements.

#include "ledgerwell/engine/DataBase.h"
#include "ledgerwell/engine/RecordsetAccess.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kRows = 20000;
constexpr int kFinds = 100;
constexpr int kAdded = 1000;

const char* const kMaterials[] = {"PVC0", "BAN0", "PAP0", "FLM0", "TEX0"};

QByteArray Code(int i)
{
    return QByteArray("USR") + QByteArray::number(1000000 + i);
}

const QString& MediaFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("Profile"));
        sqlite3* db = nullptr;
        sqlite3_open(p.toUtf8().constData(), &db);
        sqlite3_exec(
            db,
            "CREATE TABLE MediaName_TWR (MediaCode TEXT COLLATE NOCASE PRIMARY KEY, NameJP TEXT COLLATE "
            "NOCASE, NameEN TEXT COLLATE NOCASE, NameIN TEXT COLLATE NOCASE, MediaMaterialCode TEXT COLLATE "
            "NOCASE); CREATE TABLE Scratch (MediaCode TEXT COLLATE NOCASE PRIMARY KEY, NameJP TEXT COLLATE "
            "NOCASE, NameEN TEXT COLLATE NOCASE, NameIN TEXT COLLATE NOCASE, MediaMaterialCode TEXT COLLATE "
            "NOCASE); BEGIN",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO MediaName_TWR VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = Code(i);
            const QByteArray name = QByteArray("Medium number ") + QByteArray::number(i);
            // Japanese names, in no particular order.
            const QByteArray nameJP = QStringLiteral("メディア%1番").arg((i * 7919) % kRows).toUtf8();
            sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, nameJP.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, kMaterials[i % 5], -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    }();
    return path;
}

void ClearScratch()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(MediaFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "DELETE FROM Scratch", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

QString Text16(sqlite3_stmt* stmt, int column)
{
    return QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, column)),
                   sqlite3_column_bytes16(stmt, column) / 2);
}

// ---- through the recordset ----

// Opens the media table, selects one material, sorts when asked and reads two texts of each row.
void FilterWalk(const QString& sort)
{
    ledgerwell::CDataBase db;
    db.Open(MediaFile(), QString());
    std::unique_ptr<ledgerwell::RecordsetAccess> rs(
        db.OpenTable(QStringLiteral("MediaName_TWR"), QString(), true));
    rs->SetFilter(QStringLiteral("MediaMaterialCode = 'pvc0'"));
    if (!sort.isEmpty())
        rs->SetSort(sort);
    int n = 0;
    QString code, name;
    while (!rs->IsEOF()) {
        rs->GetText(QStringLiteral("MediaCode"), code);
        rs->GetText(QStringLiteral("NameEN"), name);
        ++n;
        rs->MoveNext();
    }
    benchmark::DoNotOptimize(n);
}

void BM_RecordsetFilterWalk(benchmark::State& state)
{
    for (auto _ : state)
        FilterWalk(QString());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecordsetFilterWalk)->Unit(benchmark::kMillisecond);

void BM_RecordsetFilterSortWalk(benchmark::State& state, const char* sort)
{
    for (auto _ : state)
        FilterWalk(QString::fromLatin1(sort));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_CAPTURE(BM_RecordsetFilterSortWalk, NameEN_DESC, "NameEN DESC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordsetFilterSortWalk, NameJP, "NameJP")->Unit(benchmark::kMillisecond);

void BM_RecordsetFindText(benchmark::State& state)
{
    ledgerwell::CDataBase db;
    db.Open(MediaFile(), QString());
    std::unique_ptr<ledgerwell::RecordsetAccess> rs(
        db.OpenTable(QStringLiteral("MediaName_TWR"), QString(), true));
    for (auto _ : state) {
        int found = 0;
        QString name;
        for (int k = 0; k < kFinds; ++k) {
            // Codes spread over the table, written in another letter case.
            const QString code = QString::fromLatin1(Code((k * 7919) % kRows)).toLower();
            if (rs->FindText(QStringLiteral("MediaCode"), code) &&
                rs->GetText(QStringLiteral("NameEN"), name))
                ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kFinds);
}
BENCHMARK(BM_RecordsetFindText)->Unit(benchmark::kMillisecond);

void BM_RecordsetAddUpdate(benchmark::State& state)
{
    const QString path = MediaFile();
    for (auto _ : state) {
        state.PauseTiming();
        ClearScratch();
        state.ResumeTiming();
        ledgerwell::CDataBase db;
        db.Open(path, QString());
        std::unique_ptr<ledgerwell::RecordsetAccess> rs(
            db.OpenTable(QStringLiteral("Scratch"), QString(), false));
        for (int i = 0; i < kAdded; ++i) {
            const QString name = QStringLiteral("Added medium %1").arg(i);
            rs->AddRecord();
            rs->SetText(QStringLiteral("MediaCode"), QString::fromLatin1(Code(i)));
            rs->SetText(QStringLiteral("NameJP"), name);
            rs->SetText(QStringLiteral("NameEN"), name);
            rs->SetText(QStringLiteral("NameIN"), name);
            rs->SetText(QStringLiteral("MediaMaterialCode"), QStringLiteral("PVC0"));
        }
        if (!rs->Update())
            state.SkipWithError("Update failed");
    }
    state.SetItemsProcessed(state.iterations() * kAdded);
}
BENCHMARK(BM_RecordsetAddUpdate)->Unit(benchmark::kMillisecond);

void BM_RecordsetWalkUpdate(benchmark::State& state)
{
    const QString path = MediaFile();
    int round = 0;
    for (auto _ : state) {
        ledgerwell::CDataBase db;
        db.Open(path, QString());
        std::unique_ptr<ledgerwell::RecordsetAccess> rs(
            db.OpenTable(QStringLiteral("MediaName_TWR"), QString(), false));
        rs->SetFilter(QStringLiteral("MediaMaterialCode = 'PAP0'"));
        const QString name = QStringLiteral("Renamed %1").arg(++round);
        while (!rs->IsEOF()) {
            rs->SetText(QStringLiteral("NameIN"), name);
            rs->MoveNext();
        }
        rs->MoveFirst(); // Update wants a current row
        if (!rs->Update())
            state.SkipWithError("Update failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows / 5);
}
BENCHMARK(BM_RecordsetWalkUpdate)->Unit(benchmark::kMillisecond);

// ---- straight on SQLite ----

void SelectWalk(const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(MediaFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "pvc0", -1, SQLITE_STATIC);
    int n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString code = Text16(stmt, 0);
        const QString name = Text16(stmt, 1);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(name);
        ++n;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    benchmark::DoNotOptimize(n);
}

void BM_PreparedStatement(benchmark::State& state)
{
    for (auto _ : state)
        SelectWalk("SELECT MediaCode, NameEN FROM MediaName_TWR WHERE MediaMaterialCode = ?1");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PreparedStatement)->Unit(benchmark::kMillisecond);

void BM_PreparedSortedStatement(benchmark::State& state, const char* order)
{
    const QByteArray sql =
        QByteArray("SELECT MediaCode, NameEN FROM MediaName_TWR WHERE MediaMaterialCode = ?1 ORDER BY ") +
        order;
    for (auto _ : state)
        SelectWalk(sql.constData());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK_CAPTURE(BM_PreparedSortedStatement, NameEN_DESC, "NameEN DESC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreparedSortedStatement, NameJP, "NameJP")->Unit(benchmark::kMillisecond);

void BM_PreparedFind(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(MediaFile().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT NameEN FROM MediaName_TWR WHERE MediaCode = ?1", -1, &stmt, nullptr);
    for (auto _ : state) {
        int found = 0;
        for (int k = 0; k < kFinds; ++k) {
            const QByteArray code = Code((k * 7919) % kRows).toLower();
            sqlite3_bind_text(stmt, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const QString name = Text16(stmt, 0);
                benchmark::DoNotOptimize(name);
                ++found;
            }
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(found);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kFinds);
}
BENCHMARK(BM_PreparedFind)->Unit(benchmark::kMillisecond);

void BM_PreparedAdd(benchmark::State& state)
{
    const QByteArray path = MediaFile().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        ClearScratch();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Scratch VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
        for (int i = 0; i < kAdded; ++i) {
            const QString name = QStringLiteral("Added medium %1").arg(i);
            const QByteArray code = Code(i);
            sqlite3_bind_text(insert, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            for (int c = 2; c <= 4; ++c)
                sqlite3_bind_text16(insert, c, name.utf16(), int(name.size() * 2), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, "PVC0", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("COMMIT failed");
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kAdded);
}
BENCHMARK(BM_PreparedAdd)->Unit(benchmark::kMillisecond);

void BM_PreparedWalkUpdate(benchmark::State& state)
{
    const QByteArray path = MediaFile().toUtf8();
    int round = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "SELECT rowid FROM MediaName_TWR WHERE MediaMaterialCode = 'PAP0'", -1,
                           &select, nullptr);
        sqlite3_prepare_v2(db, "UPDATE MediaName_TWR SET NameIN = ?1 WHERE rowid = ?2", -1, &update, nullptr);
        const QByteArray name = QByteArray("Renamed ") + QByteArray::number(++round);
        while (sqlite3_step(select) == SQLITE_ROW) {
            sqlite3_bind_text(update, 1, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_int64(update, 2, sqlite3_column_int64(select, 0));
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(select);
        sqlite3_finalize(update);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("COMMIT failed");
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRows / 5);
}
BENCHMARK(BM_PreparedWalkUpdate)->Unit(benchmark::kMillisecond);

} // namespace
