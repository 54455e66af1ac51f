/*
 * Walks MediaName_TWR of database id 4 over a single recordset that the count and the walk share.
 * GetTWRMediaListStartPos puts it on the first row, and each GetTWRMediaNext hands out the current
 * row and moves on.
 */
#include "ledgerwell/migration/OldDBAccessTWR.h"

#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

COldDBAccessTWR::COldDBAccessTWR()
{
    m_dwDBID = 4;
}

COldDBAccessTWR::~COldDBAccessTWR()
{
    delete m_pTWRMedia;
}

bool COldDBAccessTWR::InitTWRMedia(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pTWRMedia, QStringLiteral("MediaName_TWR"), false, error);
}

int32_t COldDBAccessTWR::GetTWRMediaListCount(CError* error)
{
    if (!InitTWRMedia(error))
        return 0;
    return m_pTWRMedia->GetRecordCount(error);
}

bool COldDBAccessTWR::GetTWRMediaListStartPos(CError* error)
{
    if (!InitTWRMedia(error))
        return false;
    // The position is checked as well, so a table without a current row gives false here and the
    // caller need not start the walk.
    return m_pTWRMedia->MoveFirst(error) && m_pTWRMedia->IsValidPosition(error);
}

bool COldDBAccessTWR::GetTWRMediaNext(QString& mediaCode, QString& nameIN, QString& nameJP, QString& nameEN,
                                      QString& materialCode, CError* error)
{
    // Covers a call made before the table was opened as well as one made after the last row; error
    // is left untouched in both cases.
    if (!m_pTWRMedia || m_pTWRMedia->IsEmpty() || !m_pTWRMedia->IsValidPosition())
        return false;
    if (!detail::ReadColumns(
            *m_pTWRMedia,
            {{"MediaCode", &mediaCode}, {"NameIN", &nameIN}, {"NameJP", &nameJP}, {"NameEN", &nameEN}},
            error))
        return false;
    // A medium without a material still carries over; the caller gives it the default.
    if (!m_pTWRMedia->GetText(QStringLiteral("MediaMaterialCode"), materialCode, nullptr))
        materialCode.clear();
    return m_pTWRMedia->MoveNext(error);
}

} // namespace ledgerwell
