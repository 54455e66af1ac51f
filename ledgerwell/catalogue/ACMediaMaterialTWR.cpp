/*
 * Lists the materials of one media group and looks up the text id of a single material, all
 * through one recordset on the MediaMaterial table. GetMediaMaterialHeadPos selects the group,
 * sorts and moves to the first row, from which GetMediaMaterialNext reads on. The filter is
 * shared, so a count for another group or a GetMediaMaterialLocalizeKey call in the middle of a
 * walk changes the rows under it.
 */
#include "ledgerwell/catalogue/ACMediaMaterialTWR.h"

#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

namespace {
const QString kMaterialCode = QStringLiteral("MediaMaterialCode");
const QString kLocalizeKey = QStringLiteral("MaterialLocalizeKey");
const QString kSort = QStringLiteral("MediaMaterialCode ASC");
} // namespace

CACMediaMaterialTWR::CACMediaMaterialTWR(bool mainDatabase)
{
    // Both database kinds carry the same MediaMaterial table, so the id alone decides which one is
    // read.
    m_dwDBID = mainDatabase ? 3 : 0;
}

CACMediaMaterialTWR::~CACMediaMaterialTWR()
{
    delete m_pMediaMaterial;
}

bool CACMediaMaterialTWR::InitMediaMaterialAccess(CError* error)
{
    return detail::OpenOnce(*this, m_pMediaMaterial, QStringLiteral("MediaMaterial"), true, error);
}

bool CACMediaMaterialTWR::SelectGroup(const QString& groupCode, CError* error)
{
    return InitMediaMaterialAccess(error) &&
           m_pMediaMaterial->SetFilter(
               detail::FormatFilter(QStringLiteral("MediaGroupCode = '%1'"), groupCode), error);
}

bool CACMediaMaterialTWR::GetMediaMaterialHeadPos(const QString& groupCode, CError* error)
{
    return SelectGroup(groupCode, error) && m_pMediaMaterial->SetSort(kSort, error) &&
           m_pMediaMaterial->MoveFirst(error);
}

int32_t CACMediaMaterialTWR::GetMediaMaterialCount(const QString& groupCode, CError* error)
{
    if (!SelectGroup(groupCode, error))
        return -1;
    const int32_t count = m_pMediaMaterial->GetRecordCount(error);
    // A count of 0 becomes -1 like a failure, while 3 stays 3.
    return count > 0 ? count : -1;
}

bool CACMediaMaterialTWR::GetMediaMaterialNext(QString& materialCode, int32_t& localizeKey, CError* error)
{
    if (!m_pMediaMaterial || !m_pMediaMaterial->IsValidPosition())
        return false;
    if (!m_pMediaMaterial->GetText(kMaterialCode, materialCode, error) ||
        !m_pMediaMaterial->GetLong(kLocalizeKey, localizeKey, error))
        return false;
    m_pMediaMaterial->MoveNext(error);
    return true;
}

bool CACMediaMaterialTWR::GetMediaMaterialLocalizeKey(const QString& materialCode, int32_t& localizeKey,
                                                      CError* error)
{
    if (!InitMediaMaterialAccess(error))
        return false;
    const bool found =
        m_pMediaMaterial->SetFilter(
            kMaterialCode + detail::FormatFilter(QStringLiteral(" = '%1'"), materialCode), error) &&
        m_pMediaMaterial->SetSort(kSort, error) && m_pMediaMaterial->MoveFirst(error) &&
        m_pMediaMaterial->GetLong(kLocalizeKey, localizeKey, error);
    // Cleared whether or not the code was found, or later reads would still be held to this
    // material. The null error keeps the lookup's own reason in error.
    m_pMediaMaterial->SetFilter(QString(), nullptr);
    return found;
}

} // namespace ledgerwell
