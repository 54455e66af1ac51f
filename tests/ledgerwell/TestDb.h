#pragma once
// Small databases in a temporary folder for the engine and recordset tests.

#include "ledgerwell/engine/DataBase.h"
#include "ledgerwell/engine/RecordsetAccess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace ledgerwell::test {

// Runs SQL on a file directly, creating it when needed.
inline void RunSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Counts rows with a query straight on the file.
inline int CountRows(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

// A media-like table with mixed types, a view over it and an empty table.
inline const char* kMediaSql = R"(
CREATE TABLE Media (MediaCode TEXT COLLATE NOCASE NOT NULL CHECK (length(MediaCode) <= 10),
                    Name TEXT COLLATE NOCASE, Kind INTEGER, Note TEXT COLLATE NOCASE);
INSERT INTO Media VALUES ('M1', 'Gloss', 1, 'a'), ('M2', 'matte', 2, NULL), ('M3', 'Matte', 1, 'c'),
                         ('M''4', 'It''s', 0, 'd');
CREATE TABLE Empty (Code TEXT, Value INTEGER);
CREATE VIEW MediaView AS SELECT MediaCode, Name AS "Media.Name", Kind FROM Media;
)";

class DbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("Profile.mdb"));
        RunSql(m_path, kMediaSql);
        ASSERT_TRUE(m_db.Open(m_path, QString(), &m_error));
    }

    std::unique_ptr<RecordsetAccess> Table(const QString& name, const QString& filter = {},
                                           bool readOnly = false)
    {
        return std::unique_ptr<RecordsetAccess>(m_db.OpenTable(name, filter, readOnly, &m_error));
    }

    QTemporaryDir m_dir;
    QString m_path;
    CDataBase m_db;
    CError m_error;
};

} // namespace ledgerwell::test
