/*
 * Walks the MediaGroup table in code order, one row per call. GetMediaGroupHeadPos sorts the rows
 * and moves to the first, and GetMediaGroupNext reads the current row and steps on; both use one
 * recordset, which the destructor deletes.
 */
#include "ledgerwell/catalogue/ACMediaGroupTWR.h"

#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

CACMediaGroupTWR::CACMediaGroupTWR()
{
    m_dwDBID = 3;
}

CACMediaGroupTWR::~CACMediaGroupTWR()
{
    delete m_pMediaGroup;
}

bool CACMediaGroupTWR::InitMediaGroupAccess(CError* error)
{
    return detail::OpenOnce(*this, m_pMediaGroup, QStringLiteral("MediaGroup"), true, error);
}

bool CACMediaGroupTWR::GetMediaGroupHeadPos(CError* error)
{
    return InitMediaGroupAccess(error) &&
           m_pMediaGroup->SetSort(QStringLiteral("MediaGroupCode ASC"), error) &&
           m_pMediaGroup->MoveFirst(error);
}

int32_t CACMediaGroupTWR::GetMediaGroupCount(CError* error)
{
    if (!InitMediaGroupAccess(error))
        return 0;
    return m_pMediaGroup->GetRecordCount(error);
}

bool CACMediaGroupTWR::GetMediaGroupNext(QString& groupCode, int32_t& localizeKey, CError* error)
{
    if (!m_pMediaGroup || !m_pMediaGroup->IsValidPosition())
        return false;
    if (!m_pMediaGroup->GetText(QStringLiteral("MediaGroupCode"), groupCode, error) ||
        !m_pMediaGroup->GetLong(QStringLiteral("GroupLocalizeKey"), localizeKey, error))
        return false;
    // The result of the move is not passed on: the row has been read, and the position check of
    // the next call finds the end.
    m_pMediaGroup->MoveNext(error);
    return true;
}

} // namespace ledgerwell
