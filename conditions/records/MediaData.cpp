/*
 * Picks a medium's name by the system's default language and tests its names for the metallic
 * suffix.
 */
#include "conditions/records/MediaData.h"

#include "platform/Locale.h"

CMediaData::CMediaData() : m_bJapanese(platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE)
{
}

QString CMediaData::GetDisplayName() const
{
    return platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE ? m_strNameJP : m_strNameEN;
}

bool CMediaData::IsSiMedia() const
{
    // The blank is part of the suffix: "ABC Si" passes, "ABCSi" does not.
    const QLatin1String si(" Si");
    return m_strNameJP.endsWith(si) && m_strNameEN.endsWith(si) && m_strNameIN.endsWith(si);
}
