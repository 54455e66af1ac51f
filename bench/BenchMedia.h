#pragma once
// Media of this installation (prefix 0001, five materials) added to a media database, for the
// benchmarks that measure what grows with the number of media. Their numbers start at 10001,
// past those of the demo's own media.

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

inline bool AddBenchMedia(const QByteArray& databasePath, int media)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_open(databasePath.constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT INTO MediaName_TWR VALUES (?, ?, ?, ?, ?)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    static const char* const kMaterials[] = {"PVC0", "BAN0", "PAP0", "FLM0", "TEX0"};
    for (int i = 1; ok && i <= media; ++i) {
        const QByteArray code = QStringLiteral("0001%1").arg(10000 + i, 5, 10, QLatin1Char('0')).toUtf8();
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
    return ok;
}
