/*
 * Looks up the display name of an output setting and falls back to its two resolutions when no
 * alias can be read. The first lookup opens the alias table, later ones reuse it, and the
 * destructor deletes it.
 */
#include "ledgerwell/catalogue/ACAliasOutputName.h"

#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

CACAliasOutputName::CACAliasOutputName() = default;

CACAliasOutputName::CACAliasOutputName(uint32_t id)
{
    m_dwDBID = id;
}

CACAliasOutputName::~CACAliasOutputName()
{
    delete m_pAlias;
}

bool CACAliasOutputName::InitAliasOutputName(CError* error)
{
    return detail::OpenOnce(*this, m_pAlias, QStringLiteral("AliasOutputSettingName"), true, error);
}

bool CACAliasOutputName::GetOutputSettingAliasName(const tagOutputInfo* info, QString& name, CError* error)
{
    if (!info || !InitAliasOutputName(error))
        return false;
    const QString filter = detail::FormatFilter(
        QStringLiteral(
            "ModelCode = '%1' AND ModelSubCode = '%2' AND ScanResolution = '%3' AND FeedResolution = '%4'"),
        info->szModelCode, info->szModelSubCode, info->nScanResolution, info->nFeedResolution);
    // Read into a local first, so name keeps its value when no row matches.
    QString alias;
    if (!m_pAlias->SetFilter(filter, error) || !m_pAlias->GetText(QStringLiteral("Name"), alias, error))
        return false;
    name = alias;
    return true;
}

bool CACAliasOutputName::GetOutputSettingName(const tagOutputInfo* info, QString& name, CError* error)
{
    // Opening the table here separates a failed open, which returns false, from a missing alias,
    // which leads to the fallback.
    if (!info || !InitAliasOutputName(error))
        return false;
    if (!GetOutputSettingAliasName(info, name, error))
        name = detail::ResolutionName(info->nScanResolution, info->nFeedResolution);
    return true;
}

} // namespace ledgerwell
