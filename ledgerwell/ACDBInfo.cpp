/*
 * Reads and writes texts in the first row of the DBInfo table, which is opened on first use and
 * then kept. Every access runs InitDBInfoAccess and MoveFirst before it touches a column.
 */
#include "ledgerwell/ACDBInfo.h"

#include "ledgerwell/RecordsetAccess.h"

namespace ledgerwell {

CACDBInfo::CACDBInfo() = default;

CACDBInfo::~CACDBInfo()
{
    delete m_pDBInfo;
}

bool CACDBInfo::InitDBInfoAccess(CError* error)
{
    // A kept recordset has its filter cleared. The result of that is not tested; the caller's
    // MoveFirst decides whether there is a row.
    if (m_pDBInfo) {
        m_pDBInfo->SetFilter(QString(), error);
        return true;
    }
    m_pDBInfo = GetRecordsetAccess(QStringLiteral("DBInfo"), error, false);
    return m_pDBInfo != nullptr;
}

bool CACDBInfo::ReadFirst(const QString& column, QString& value, CError* error)
{
    return InitDBInfoAccess(error) && m_pDBInfo->MoveFirst(error) && m_pDBInfo->GetText(column, value, error);
}

bool CACDBInfo::GetDBVersion(QString& version, CError* error)
{
    return ReadFirst(QStringLiteral("Version"), version, error);
}

bool CACDBInfo::GetDBMemo(QString& memo, CError* error)
{
    return ReadFirst(QStringLiteral("Memo"), memo, error);
}

bool CACDBInfo::SetDBMemo(const QString& memo, CError* error)
{
    // Update is reached only when the new text was accepted.
    return InitDBInfoAccess(error) && m_pDBInfo->MoveFirst(error) &&
           m_pDBInfo->SetText(QStringLiteral("Memo"), memo, error) && m_pDBInfo->Update(error);
}

} // namespace ledgerwell
