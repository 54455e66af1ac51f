/*
 * Keeps one recordset on MediaName_TWR, opened through InitTWRMedia and shared by the count, the
 * name checks, the deletions and the additions. Changes stay pending in that recordset until an
 * Update or UpdateBatch stores them. A replacement therefore calls DeleteTWRMediaAll and then
 * AddTWRMedia on the same object. A merge calls BeginTWRMediaBatch first, then checks and adds
 * media, and ends with CommitTWRMedia.
 */
#include "ledgerwell/migration/NewDBAccessTWR.h"

#include "ledgerwell/catalogue/MediaNameRule.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

CNewDBAccessTWR::CNewDBAccessTWR()
{
    m_dwDBID = 3;
}

CNewDBAccessTWR::~CNewDBAccessTWR()
{
    delete m_pTWRMedia;
}

bool CNewDBAccessTWR::InitTWRMedia(CError* error)
{
    return detail::OpenOnce(*this, m_pTWRMedia, QStringLiteral("MediaName_TWR"), false, error);
}

int32_t CNewDBAccessTWR::GetMediaCount(CError* error)
{
    if (!InitTWRMedia(error))
        return -1;
    return m_pTWRMedia->GetRecordCount(error);
}

bool CNewDBAccessTWR::IsSameMediaCode(const QString& mediaCode, CError* error)
{
    if (!InitTWRMedia(error))
        return false;
    const bool found = m_pTWRMedia->FindText(QStringLiteral("MediaCode"), mediaCode, error);
    // Cleared whether or not the code was found, because the recordset is shared with the count
    // and the deletions. The null error keeps the search's own error for the caller.
    m_pTWRMedia->SetFilter(QString(), nullptr);
    return found;
}

bool CNewDBAccessTWR::IsRegisterableMediaNameI(const QString& mediaCode, const QString& name, CError* error)
{
    return InitTWRMedia(error) &&
           CMediaNameRule::IsRegisterableName(*m_pTWRMedia, QStringLiteral("NameIN"), mediaCode, name, error);
}

bool CNewDBAccessTWR::IsRegisterableMediaNameE(const QString& mediaCode, const QString& name, CError* error)
{
    return InitTWRMedia(error) &&
           CMediaNameRule::IsRegisterableName(*m_pTWRMedia, QStringLiteral("NameEN"), mediaCode, name, error);
}

bool CNewDBAccessTWR::IsRegisterableMediaNameJ(const QString& mediaCode, const QString& name, CError* error)
{
    return InitTWRMedia(error) &&
           CMediaNameRule::IsRegisterableName(*m_pTWRMedia, QStringLiteral("NameJP"), mediaCode, name, error);
}

bool CNewDBAccessTWR::IsRegisterableMediaName(const QString& mediaCode, const QString& nameIN,
                                              const QString& nameJP, const QString& nameEN, CError* error)
{
    return IsRegisterableMediaNameI(mediaCode, nameIN, error) &&
           IsRegisterableMediaNameE(mediaCode, nameEN, error) &&
           IsRegisterableMediaNameJ(mediaCode, nameJP, error);
}

bool CNewDBAccessTWR::AddTWRMedia(const QString& mediaCode, const QString& nameIN, const QString& nameJP,
                                  const QString& nameEN, const QString& materialCode, CError* error)
{
    if (!InitTWRMedia(error))
        return false;
    m_pTWRMedia->SetFilter(QString(), nullptr);
    if (!m_pTWRMedia->AddRecord(error))
        return false;
    // In a batch the filled row stays noted and storing it is left to CommitTWRMedia. Outside a
    // batch a failed Update is handled like a column that could not be set: both reach the
    // withdrawal below.
    if (detail::SetUserMediaColumns(*m_pTWRMedia, mediaCode, nameIN, nameJP, nameEN, materialCode, error) &&
        (m_bBatch || m_pTWRMedia->Update(error)))
        return true;
    // Only the new row is withdrawn: pending deletions wait for the next add.
    m_pTWRMedia->CancelUpdate(nullptr);
    return false;
}

bool CNewDBAccessTWR::DeleteTWRMediaAll(CError* error)
{
    const int32_t count = GetMediaCount(error);
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    m_pTWRMedia->MoveFirst(error);
    // The count taken before the first deletion bounds the walk: with 3 rows it takes at most
    // three steps, even if the position is still valid afterwards.
    for (int32_t i = 0; i < count && m_pTWRMedia->IsValidPosition(); ++i) {
        if (!m_pTWRMedia->Delete(error))
            return false;
        m_pTWRMedia->MoveNext(error);
    }
    return true;
}

bool CNewDBAccessTWR::CommitTWRMedia(CError* error)
{
    // Batch mode ends even when the commit fails, so a later AddTWRMedia stores its row at once.
    m_bBatch = false;
    // Nothing opened means nothing noted.
    return !m_pTWRMedia || m_pTWRMedia->UpdateBatch(error);
}

} // namespace ledgerwell
