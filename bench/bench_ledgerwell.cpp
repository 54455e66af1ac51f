// A typical query of the media pages: open a 20,000-row media table, filter it by material and
// walk the selection reading two texts, through the recordset snapshot and, beside it, with one
// prepared SQLite statement. Goal: the recordset within 3x of the statement.

#include "ledgerwell/DataBase.h"
#include "ledgerwell/RecordsetAccess.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kRows = 20000;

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
            "NOCASE); BEGIN",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO MediaName_TWR VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
        const char* materials[] = {"PVC0", "BAN0", "PAP0", "FLM0", "TEX0"};
        for (int i = 0; i < kRows; ++i) {
            const QByteArray code = QByteArray("USR") + QByteArray::number(1000000 + i);
            const QByteArray name = QByteArray("Medium number ") + QByteArray::number(i);
            sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, materials[i % 5], -1, SQLITE_STATIC);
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

void BM_RecordsetFilterWalk(benchmark::State& state)
{
    const QString path = MediaFile();
    for (auto _ : state) {
        ledgerwell::CDataBase db;
        db.Open(path, QString());
        std::unique_ptr<ledgerwell::RecordsetAccess> rs(
            db.OpenTable(QStringLiteral("MediaName_TWR"), QString(), true));
        rs->SetFilter(QStringLiteral("MediaMaterialCode = 'pvc0'"));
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
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecordsetFilterWalk)->Unit(benchmark::kMillisecond);

void BM_PreparedStatement(benchmark::State& state)
{
    const QByteArray path = MediaFile().toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT MediaCode, NameEN FROM MediaName_TWR WHERE MediaMaterialCode = ?1", -1,
                           &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "pvc0", -1, SQLITE_STATIC);
        int n = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString code(static_cast<const QChar*>(sqlite3_column_text16(stmt, 0)),
                               sqlite3_column_bytes16(stmt, 0) / 2);
            const QString name(static_cast<const QChar*>(sqlite3_column_text16(stmt, 1)),
                               sqlite3_column_bytes16(stmt, 1) / 2);
            benchmark::DoNotOptimize(code);
            benchmark::DoNotOptimize(name);
            ++n;
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PreparedStatement)->Unit(benchmark::kMillisecond);

} // namespace
