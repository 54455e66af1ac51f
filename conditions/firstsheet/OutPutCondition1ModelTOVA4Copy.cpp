/*
 * Replaces the profile by the source snapshot as the origin of the preselected resolution, half
 * tone, direction, overprint, pass and high-speed print. The mode, printer and ink set still come
 * from the inherited rules and the profile. SetSource has to come before Activate, and the source
 * also narrows the resolutions by dot kind when no special-colour reader is set.
 */
#include "conditions/firstsheet/OutPutCondition1ModelTOVA4Copy.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"

COutPutCondition1ModelTOVA4Copy::COutPutCondition1ModelTOVA4Copy(const COutPutConditionDataSingleton* store)
    : COutPutCondition1ModelTOVA4(store)
{
}

void COutPutCondition1ModelTOVA4Copy::SelectResolutionFromCondition()
{
    // The setting is found by its shown name; a source without a condition, or a name that this
    // mode does not offer, ends at the first item.
    if (!m_source.bHasCondition || !m_resolutions.SelectText(m_source.strOutputSettingName))
        m_resolutions.SelectFirst();
}

void COutPutCondition1ModelTOVA4Copy::SelectHalftoneFromProfile()
{
    SelectHalftoneText(m_source.nHalftone, m_source.bV3);
}

void COutPutCondition1ModelTOVA4Copy::SelectDirectionFromProfile()
{
    if (!m_source.bHasCondition || !m_directions.SelectData(m_source.nDirection))
        m_directions.SelectFirst();
}

void COutPutCondition1ModelTOVA4Copy::SelectOverprintFromProfile()
{
    if (m_source.bHasCondition)
        SelectOverprintCount(m_source.nOverprint);
    else
        m_overprints.SelectFirst();
}

void COutPutCondition1ModelTOVA4Copy::SelectPassFromProfile()
{
    SelectPassCount(m_source.nPass);
}

void COutPutCondition1ModelTOVA4Copy::SelectHighSpeedFromProfile()
{
    SelectDataOrFirst(m_highSpeeds, m_source.nHighSpeed);
}

bool COutPutCondition1ModelTOVA4Copy::IsResolutionSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                                             const CDpiData& setting) const
{
    if (!COutPutCondition1ModelTOVA4::IsResolutionSelectable(printer, inkSet, setting))
        return false;
    // With a reader the INI section alone decides, and the source's dot kind is not compared.
    if (GetSpecialColorReader())
        return HasSpecialColorSection(printer, inkSet, setting);
    return setting.m_bVariableDot == m_source.bVariableDot;
}

bool COutPutCondition1ModelTOVA4Copy::IsPassSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                                       const CDpiData& setting, const CPassData& pass) const
{
    // The base test is not called: without a reader every pass is accepted.
    return IsSilverPassAllowed(printer, inkSet, setting, pass);
}
