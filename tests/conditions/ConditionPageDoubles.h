#pragma once
// The profile being made for the first-sheet page tests: a real profile wrapper with its
// condition, and a model-entry controller bound to a model entry and an entry-item list that
// records what the condition and the profile held when a page committed (and may fail there).

#include "conditions/records/PrintData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <functional>
#include <string>
#include <vector>

namespace conditions::test {

using CommitLog = std::vector<std::string>;

class RecordingModelCtrl : public CModelCtrl
{
public:
    CommitLog commits;
    std::function<void()> fail; // thrown from ApplyConditionToItems

    bool ApplyConditionToItems() override
    {
        if (fail)
            fail();
        const CProfileCtrl* profile = GetProfileCtrl();
        const CProfileCondition* condition = profile->GetCondition();
        commits.push_back(condition->GetModelCode().toStdString() + " " +
                          condition->GetOutputSettingName().toStdString() + " pass " +
                          std::to_string(profile->GetPass()));
        return CModelCtrl::ApplyConditionToItems();
    }
};

// A new profile with its condition and print settings unset.
inline void MakeProfile(CProfileCtrl& profile, const QString& path = QString())
{
    profile.CreateNew();
    profile.SetFilePath(path);
}

inline int& ProcessKind(CProfileCtrl& profile)
{
    return profile.GetProfileData()->GetProfileInfo().nProcessKind;
}

} // namespace conditions::test
