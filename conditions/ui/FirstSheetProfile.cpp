/*
 * Gives pages access to the profile being made through free functions that accept null at each
 * step, and carries a copy source's process settings over to it. Reads go from the owner to its
 * profile wrapper and on to the data or condition, and end as null, 0 or an empty snapshot where a
 * link is absent. PrepareCopySource combines these helpers to change the made profile first and
 * then the entry items.
 */
#include "conditions/ui/FirstSheetProfile.h"

#include "conditions/records/MediaData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ProfileData.h"

CConditionSnapshot MakeConditionSnapshot(const CProfileCtrl* profile)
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
    shot.nProcessKind = ProcessKindOf(profile);
    shot.bMediaNotListed = profile->IsMediaNotListed();
    // Data and condition are separate parts: a profile may fill one block and leave the other at
    // its defaults.
    if (const tintcore::CProfileData* data = profile->GetProfileData()) {
        shot.nProcessDataType = data->GetProcessDataType();
        shot.bV3 = data->IsV3();
    }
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
        if (const CMediaData* media = condition->GetMedia())
            shot.strListedMaterialCode = media->m_strMaterialCode;
    }
    return shot;
}

CProfileCtrl* OwnerProfile(const CProfileEntryCtrl* owner)
{
    return owner ? owner->GetProfileCtrl() : nullptr;
}

CProfileCondition* ConditionOf(const CProfileCtrl* profile)
{
    return profile ? profile->GetCondition() : nullptr;
}

// The result 0 can mean either a stored kind of 0 or no data to read, and callers cannot tell
// which.
int ProcessKindOf(const CProfileCtrl* profile)
{
    const tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    return data ? data->GetProfileInfo().nProcessKind : 0;
}

void SetProcessKind(CProfileCtrl* profile, int kind)
{
    if (tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr)
        data->GetProfileInfo().nProcessKind = kind;
}

// The cast gives null both for a null owner and for an owner of another type.
CModelCtrl* ModelCtrlOf(CProfileEntryCtrl* owner)
{
    return dynamic_cast<CModelCtrl*>(owner);
}

// The made profile may be absent: its settings are then skipped, yet the entry items are still
// built again for the source.
void PrepareCopySource(CProfileEntryCtrl* owner, CProfileCtrl* source)
{
    if (!source)
        return;
    CProfileCtrl* made = OwnerProfile(owner);
    // The kind is overwritten in either direction: a source of kind 3 makes this profile 3, and a
    // source without data sets it to 0.
    SetProcessKind(made, ProcessKindOf(source));
    // The half-tone set, the curves' bit depth and what a chart print sends all follow it, as
    // they do for the source.
    if (made)
        made->SetProcessDataType(source->GetProcessDataType());
    if (CModelCtrl* model = ModelCtrlOf(owner))
        model->RebuildEntryItems(source);
}
