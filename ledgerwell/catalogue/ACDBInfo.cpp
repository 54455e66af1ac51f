/*
 * Reads and writes text columns in the first row of table DBInfo. The first call opens the table,
 * and later calls reuse it until the destructor.
 */
#include "ledgerwell/catalogue/ACDBInfo.h"

#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

CACDBInfo::CACDBInfo() = default;

CACDBInfo::~CACDBInfo()
{
    delete m_pDBInfo;
}

bool CACDBInfo::InitDBInfoAccess(CError* error)
{
    // The false asks for a writable table, which SetDBMemo needs.
    return detail::OpenOrClearFilter(*this, m_pDBInfo, QStringLiteral("DBInfo"), false, error);
}

bool CACDBInfo::ReadFirst(const QString& column, QString& value, CError* error)
{
    // The chain stops at the first failure, so no column is read unless a first row was reached.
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
    return InitDBInfoAccess(error) && m_pDBInfo->MoveFirst(error) &&
           m_pDBInfo->SetText(QStringLiteral("Memo"), memo, error) && m_pDBInfo->Update(error);
}

} // namespace ledgerwell
