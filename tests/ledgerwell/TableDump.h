#pragma once
// Every row of a table straight from the SQLite file, for comparing whole tables in tests.

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace ledgerwell::test {

// One text per row: the columns as "name=value" joined by " | " (NULL shown as "<null>"),
// rows in the order of orderBy.
inline QStringList DumpTable(const QString& path, const QString& table, const QString& orderBy = "rowid")
{
    QStringList rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(table, orderBy).toUtf8();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                cells << QString::fromUtf8(sqlite3_column_name(stmt, c)) + u'=' +
                             (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            rows << cells.join(QStringLiteral(" | "));
        }
    } else {
        rows << QStringLiteral("<cannot read %1>").arg(table);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

} // namespace ledgerwell::test

namespace ledgerwell::test {

// The first column of the first row of a query as text; "<null>" for NULL, "<none>" for no row.
inline QString QueryText(const QString& path, const QString& query)
{
    QString out = QStringLiteral("<none>");
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? QString::fromUtf8(text) : QStringLiteral("<null>");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

} // namespace ledgerwell::test
