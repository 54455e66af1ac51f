/*
 * Offers the media that suit the process kind and resolves the chosen one. The list holds media
 * codes, and each getter looks the record up in the store again, so no record pointer is kept
 * between calls. Refresh has to run first, as it fills the list and records the kind that
 * GetMissingChoice words its answer by.
 */
#include "conditions/firstsheet/OutPutCondition2Model.h"

#include "conditions/firstsheet/ConditionSnapshot.h"
#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/records/MediaData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"

COutPutCondition2Model::COutPutCondition2Model(const COutPutConditionDataSingleton* store) : m_pStore(store)
{
}

bool COutPutCondition2Model::Refresh(int processKind, const QString& ownerMedia, const QString& otherMedia)
{
    // While the kind stays the same the operator's pick survives, and new values of ownerMedia and
    // otherMedia have no effect.
    const bool refill = processKind != m_nShownKind;
    if (refill)
        FillMediaCombo(processKind, ownerMedia, otherMedia);
    m_nShownKind = processKind;
    return refill;
}

void COutPutCondition2Model::FillMediaCombo(int processKind, const QString& ownerMedia, const QString& otherMedia)
{
    m_media.Clear();
    const bool metallic = processKind == CConditionSnapshot::kMetallicProcessKind;
    if (m_pStore)
        for (int i = 0; i < m_pStore->GetMediaCount(); ++i)
            if (const CMediaData* media = m_pStore->GetMediaAt(i); media && media->IsSiMedia() == metallic)
                m_media.Add(media->GetDisplayName(), media->m_strCode);
    // otherMedia counts only when ownerMedia is empty. If the owner names A, which is not listed,
    // and the other names B, which is, B is not tried: the fallback medium comes next, then the
    // first item.
    const QString wanted = ownerMedia.isEmpty() ? otherMedia : ownerMedia;
    // An empty name counts as not found, so it cannot pick an entry whose display name is blank.
    const auto select = [this](const QString& name) { return !name.isEmpty() && m_media.SelectText(name); };
    if (!select(wanted) && !select(m_strFallbackMedia))
        m_media.SelectFirst();
}

CMediaData* COutPutCondition2Model::GetSelectedMedia() const
{
    const QString code = m_media.GetSelectedData();
    return code.isEmpty() || !m_pStore ? nullptr : m_pStore->FindMedia(code);
}

QString COutPutCondition2Model::GetNameEN() const
{
    const CMediaData* media = GetSelectedMedia();
    return media ? media->m_strNameEN : QString();
}

QString COutPutCondition2Model::GetMaterialText() const
{
    const CMediaData* media = GetSelectedMedia();
    return media ? media->m_strMaterialText : QString();
}

unsigned COutPutCondition2Model::GetMissingChoice() const
{
    if (GetSelectedMedia())
        return 0;
    return m_nShownKind == CConditionSnapshot::kMetallicProcessKind ? firstsheet::IDS_NO_SI_MEDIA
                                                                    : firstsheet::IDS_NO_MEDIA;
}
