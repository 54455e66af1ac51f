#pragma once
// The version and memo of a database (table DBInfo of database 0).

#include "ledgerwell/engine/DBAccess.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACDBInfo : public CDBAccess
{
public:
    CACDBInfo();
    ~CACDBInfo() override;

    bool GetDBVersion(QString& version, CError* error);
    bool GetDBMemo(QString& memo, CError* error);
    // Writes the memo of the first row and commits it.
    bool SetDBMemo(const QString& memo, CError* error);

protected:
    bool InitDBInfoAccess(CError* error);

private:
    bool ReadFirst(const QString& column, QString& value, CError* error);

    RecordsetAccess* m_pDBInfo = nullptr;
};

} // namespace ledgerwell
