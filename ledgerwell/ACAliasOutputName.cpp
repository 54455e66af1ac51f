/*
 * Finds the display name of a scan and feed resolution pair for one model, in a table that is
 * opened on first use and kept until destruction. GetOutputSettingName builds on
 * GetOutputSettingAliasName and composes a name from the resolutions when that finds none.
 */
#include "ledgerwell/ACAliasOutputName.h"

#include "ledgerwell/Filter.h"
#include "ledgerwell/RecordsetAccess.h"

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
    if (!m_pAlias)
        m_pAlias = GetRecordsetAccess(QStringLiteral("AliasOutputSettingName"), error, true);
    return m_pAlias != nullptr;
}

bool CACAliasOutputName::GetOutputSettingAliasName(const tagOutputInfo* info, QString& name, CError* error)
{
    if (!info || !InitAliasOutputName(error))
        return false;
    // All four markers are replaced in one pass, so a model code that itself contains %2 is not
    // expanded again.
    const QString filter =
        QStringLiteral(
            "ModelCode = '%1' AND ModelSubCode = '%2' AND ScanResolution = '%3' AND FeedResolution = '%4'")
            .arg(detail::FilterQuote(info->szModelCode), detail::FilterQuote(info->szModelSubCode),
                 QString::number(info->nScanResolution), QString::number(info->nFeedResolution));
    QString alias;
    if (!m_pAlias->SetFilter(filter, error) || !m_pAlias->GetText(QStringLiteral("Name"), alias, error))
        return false;
    name = alias;
    return true;
}

bool CACAliasOutputName::GetOutputSettingName(const tagOutputInfo* info, QString& name, CError* error)
{
    if (!info || !InitAliasOutputName(error))
        return false;
    // A failed lookup is no failure here: resolutions 720 and 1440 give "720x1440" and true.
    if (!GetOutputSettingAliasName(info, name, error))
        name = QStringLiteral("%1x%2").arg(info->nScanResolution).arg(info->nFeedResolution);
    return true;
}

} // namespace ledgerwell
