#pragma once
// The library's one connection to a profile database file (an SQLite file): open an
// existing file, create one from a schema description, open tables as recordsets, list tables
// and views, close, and compact into a new file.

#include "ledgerwell/engine/Error.h"
#include "ledgerwell/engine/Export.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace ledgerwell {

class RecordsetAccess;
namespace detail {
struct Connection;
}

// One column of a table to create. The data type is the number the schema tables carry:
// 2, 3, 11, 17 integers; 4, 5 reals; 7 dates; 130, 202, 203 texts; 205 binary.
struct tagColumnSchema
{
    const char16_t* pszColumnName;
    int32_t nDataType;
    int32_t nDefinedSize;
    uint8_t bNullable;
    uint8_t bAutoIncrement;
    uint8_t bPrimaryKey;
    uint8_t bIndex;
    const char16_t* pszIndexName;
    uint8_t bUnique;
};

struct LEDGERWELL_EXPORT tagTableSchema
{
    const char16_t* pszTableName;
    const tagColumnSchema* pColumns;
    int32_t nColumnCount;
};

// One foreign key. Rules: 0 no action, 1 cascade, 2 set null, 3 set default.
struct LEDGERWELL_EXPORT tagRelationSchema
{
    const char16_t* pszKeyName;
    const char16_t* pszTableName;
    const char16_t* pszColumnName;
    const char16_t* pszRelatedTableName;
    const char16_t* pszRelatedColumnName;
    int32_t nUpdateRule;
    int32_t nDeleteRule;
};

class LEDGERWELL_EXPORT CDataBase
{
public:
    CDataBase();
    virtual ~CDataBase();
    CDataBase(const CDataBase&) = delete;
    CDataBase& operator=(const CDataBase&) = delete;

    // SQLite needs no start or finish; the calls stay because callers pair them around their work.
    static bool InitializeConponent(CError* error = nullptr);
    static bool FinishConponent(CError* error = nullptr);

    // The arrays are not copied: they must stay alive until Create returns.
    void SetTableSchema(const tagTableSchema* tables, int32_t count);
    void SetTableRelations(const tagRelationSchema* relations, int32_t count);

    // Creates a new database file from the schema and opens it. Refuses a path that exists.
    bool Create(const QString& path, CError* error = nullptr);
    // Opens an existing database file. SQLite has no password: the files are protected by their
    // permissions, and the password setting is accepted so that callers keep one interface.
    bool Open(const QString& path, const QString& password, CError* error = nullptr);
    bool IsOpen() const;
    RecordsetAccess* OpenTable(const QString& table, const QString& filter, bool readOnly,
                               CError* error = nullptr);
    bool IsCheckTable(const QString& table, CError* error = nullptr);
    // Runs a command text of the library's own; never called with outside text.
    LEDGERWELL_HIDDEN RecordsetAccess* ExecuteCommand(const QString& command, CError* error = nullptr);
    bool Close(CError* error = nullptr);

    // Compacts a closed database file into a new one; the destination must not exist.
    static bool CompactDatabase(const QString& source, const QString& destination, const QString& password,
                                CError* error = nullptr);
    // Copies a database file through the engine's online backup, so that a file that another
    // program holds open is read as one consistent state, never half-way through a change. The
    // destination must not exist; it appears only once it is complete.
    static bool CopyDatabase(const QString& source, const QString& destination, CError* error = nullptr);
    // The names of the files the engine keeps beside a database file while it changes it (its
    // rollback journal). A copy of the file put back over it must not meet them.
    static QStringList SideFileNames(const QString& databaseFileName);

    static bool m_bInitCom;

protected:
    bool DoCreateTables(detail::Connection& catalog, CError* error);
    bool DoCreateRelations(detail::Connection& catalog, CError* error);

private:
    std::shared_ptr<detail::Connection> m_pConnection;
    const tagTableSchema* m_pTableSchema = nullptr;
    int32_t m_nTableSchemaCount = 0;
    const tagRelationSchema* m_pRelationSchema = nullptr;
    int32_t m_nRelationSchemaCount = 0;
};

} // namespace ledgerwell
