/*
 * Copies a profile's state into a plain snapshot and offers two null-tolerant steps from owner to
 * profile to condition. The steps can be chained: ConditionOf(OwnerProfile(nullptr)) is null, so a
 * caller tests just the end result. Profile data and condition are read independently, and a part
 * that is absent leaves its snapshot fields at their defaults.
 */
#include "conditions/ui/ConditionPageOwner.h"

#include "conditions/records/MediaData.h"
#include "profile/condition/ProfileCondition.h"
#include "tintcore/ProfileData.h"

CConditionSnapshot MakeConditionSnapshot(const CConditionPageProfile* profile)
{
    CConditionSnapshot shot;
    if (!profile)
        return shot;
    shot.strFilePath = profile->GetFilePath();
    shot.nPass = profile->GetPass();
    shot.nOverprint = profile->GetOverprint();
    shot.nDirection = profile->GetDirection();
    shot.nHighSpeed = profile->GetHighSpeed();
    shot.nHalftone = profile->GetHalftone();
    shot.nProcessKind = profile->GetProcessKind();
    shot.bMediaNotListed = profile->IsMediaNotListed();
    if (const tintcore::CProfileData* data = profile->GetProfileData()) {
        shot.nProcessDataType = data->GetProcessDataType();
        shot.bV3 = data->IsV3();
    }
    // bHasCondition tells a profile without a condition from one whose condition has empty names.
    if (const CProfileCondition* condition = profile->GetCondition()) {
        shot.bHasCondition = true;
        shot.pPrinter = condition->GetPrinter();
        shot.pInkSet = condition->GetInkSetRecord();
        shot.pOutputSetting = condition->GetOutputSetting();
        shot.strModelCode = condition->GetModelCode();
        shot.strPrinterName = condition->GetPrinterName();
        shot.strInkSetName = condition->GetInkSetName();
        shot.strInkSetCode = condition->GetInkSetCode();
        shot.strOutputSettingName = condition->GetOutputSettingName();
        shot.strModeKey = condition->GetOutputSettingModeKey();
        shot.bVariableDot = condition->IsVariableDot();
        shot.strMediaDisplayName = condition->GetMediaDisplayName();
        shot.strMediaNameEN = condition->GetMediaNameEN();
        // The material code comes from the medium's record, so it keeps its default when the
        // condition has names but no record.
        if (const CMediaData* media = condition->GetMedia())
            shot.strListedMaterialCode = media->m_strMaterialCode;
    }
    // The snapshot does not follow the profile; after a later change to the profile a new one has
    // to be made.
    return shot;
}

CConditionPageProfile* OwnerProfile(const CConditionPageOwner* owner)
{
    return owner ? owner->GetConditionProfile() : nullptr;
}

CProfileCondition* ConditionOf(const CConditionPageProfile* profile)
{
    return profile ? profile->GetCondition() : nullptr;
}
