/*
 * Brings an interrupted profile creation back into the wrapper, from the side file if that loads,
 * otherwise from the information entry's resume area. The side file goes through the
 * selected-condition singleton and its step is mapped to this profile's pages; the resume area is
 * decoded into a ResumeBlock and its step is taken as stored. RestoreResumeState checks that
 * profile data exists before it calls either helper, and both rely on that.
 */
#include "profile/save/ResumeState.h"

#include "conditions/selection/SelectConditionSingleton.h"
#include "profile/save/SavePath.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QFileInfo>
#include <cstring>

using namespace tintcore;

int CountMissingResumeEntries(const CProfileData& profile)
{
    int missing = 0;
    for (const int type : {ENTRY_MEDIAPROPERTY, ENTRY_VARIABLE, ENTRY_SEPARATELIGHT})
        if (!profile.GetProfileDataEntryFromList(type))
            ++missing;
    return missing;
}

// The two bounds move down by one for each missing entry. With none missing, steps 0 to 5 stay, 6
// and 7 become 5 and 6, and 8 becomes 6. With one missing the bounds are 5 and 7, so 4 stays 4, 5
// becomes 4 and 7 becomes 5.
int MapResumeStep(int storedStep, int missing)
{
    if (storedStep < 0)
        return -1;
    if (storedStep < 6 - missing)
        return storedStep;
    if (storedStep >= 8 - missing)
        return storedStep - 2;
    return storedStep - 1;
}

ResumeBlock ReadResumeBlock(const unsigned char* area, int size, bool isV3, bool appMode10)
{
    int next = 0;
    auto read = [&]() {
        // The counter advances even past the end, so the order of the read calls below is the
        // layout: in the V2 branch pass is the fourth value, at byte 12.
        const int at = 4 * next++;
        if (!area || at + 4 > size)
            return 0;
        // Built from the highest byte down, so the bytes 05 01 00 00 give 261 on any host.
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = (v << 8) | area[at + b];
        return int(std::int32_t(v));
    };
    ResumeBlock block;
    block.step = read();
    // Every negative step is folded to -1, the one value for no step.
    if (block.step < 0)
        block.step = -1;
    if (isV3) {
        block.icmComplete = read();
        if (appMode10) {
            block.headNumber = read();
            block.hasHeadNumber = true;
        }
    } else {
        block.overprint = read();
        block.direction = read();
        block.pass = read();
        block.highSpeed = read();
        block.halftone = read();
    }
    return block;
}

namespace {

bool RestoreFromSideFile(CProfileCtrl& profile, const QString& sideFile)
{
    CSelectConditionSingleton* selected = CSelectConditionSingleton::GetInstance();
    // The profile is changed only after the load succeeded, so a failed load leaves it as it was
    // for the information entry.
    if (!selected || !selected->LoadWorkingFile(sideFile))
        return false;
    profile.SetPass(selected->GetPass());
    profile.SetOverprint(selected->GetOverprint());
    profile.SetDirection(selected->GetDirection());
    profile.SetHalftone(selected->GetHalftone());
    profile.SetHighSpeed(selected->GetHighSpeed());
    profile.SetResumeStep(
        MapResumeStep(selected->GetStepIndex(), CountMissingResumeEntries(*profile.GetProfileData())));
    return true;
}

bool RestoreFromInfoEntry(CProfileCtrl& profile, bool appMode10)
{
    CProfileData* data = profile.GetProfileData();
    auto* info = dynamic_cast<CInfoEntry*>(data->GetProfileDataEntryFromList(ENTRY_INFO));
    if (!info || (!info->IsParsed() && !info->BufferToData()))
        return false;
    const bool v3 = data->IsV3();
    const ResumeBlock block = ReadResumeBlock(info->GetResumeArea(), CInfoEntry::RESUME_SIZE, v3, appMode10);
    profile.SetResumeStep(block.step);
    if (v3) {
        if (CProfileDataEntry* icm = data->GetProfileDataEntryFromList(ENTRY_ICM))
            icm->SetComplete(block.icmComplete != 0);
        if (block.hasHeadNumber)
            profile.SetHeadNumber(block.headNumber);
    } else {
        profile.SetOverprint(block.overprint);
        profile.SetDirection(block.direction);
        profile.SetPass(block.pass);
        profile.SetHighSpeed(block.highSpeed);
        profile.SetHalftone(block.halftone);
    }
    // The block already holds copies of the values, so the area can be zeroed now; packing then
    // carries the zeros into the entry's record.
    std::memset(info->GetResumeArea(), 0, CInfoEntry::RESUME_SIZE);
    info->DataToBuffer();
    return true;
}

} // namespace

ResumeSource RestoreResumeState(CProfileCtrl& profile, const QString& interruptionPath, bool appMode10)
{
    ResumeSource source = ResumeSource::None;
    if (profile.GetProfileData()) {
        const QString sideFile = CompanionFilePath(interruptionPath);
        if (QFileInfo(sideFile).isFile() && RestoreFromSideFile(profile, sideFile))
            source = ResumeSource::SideFile;
        else if (RestoreFromInfoEntry(profile, appMode10))
            source = ResumeSource::InfoEntry;
    }
    profile.SetFilePath(QString());
    return source;
}
