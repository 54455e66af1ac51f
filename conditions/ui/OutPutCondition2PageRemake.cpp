/*
 * Runs the media page on the resumed profile instead of an owner's, both for filling the list and
 * for writing the chosen medium.
 */
#include "conditions/ui/OutPutCondition2PageRemake.h"

#include "conditions/records/MediaData.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"

namespace {
constexpr unsigned IDS_GUIDE_REMAKE = 7032;
} // namespace

COutPutCondition2PageRemake::COutPutCondition2PageRemake(unsigned captionId, int wizardKind, int value)
    : COutPutCondition2Page(captionId, wizardKind, value, nullptr)
{
    // Replaces the guide text that the parent's constructor has just loaded.
    m_strMessage = platform::LoadString(IDS_GUIDE_REMAKE);
}

bool COutPutCondition2PageRemake::OnInitDialog()
{
    // Goes past the parent's version, which would refresh from the owner, null here, and could
    // hide the English name.
    CWizardPage::OnInitDialog();
    Refresh(m_pRemakeSource);
    SetCompleted(1);
    return true;
}

bool COutPutCondition2PageRemake::OnSetActive()
{
    Refresh(m_pRemakeSource);
    return CWizardPage::OnSetActive();
}

int COutPutCondition2PageRemake::OnWizardNext()
{
    CProfileCondition* condition = ConditionOf(m_pRemakeSource);
    if (!condition)
        return 0;
    if (!CommitChoice(m_model.GetMissingChoice(),
                      [&] { condition->SelectMedia(m_model.GetSelectedMedia()->m_strCode); }))
        return -1;
    return CWizardPage::OnWizardNext();
}
