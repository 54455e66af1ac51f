/*
 * Fills the output-condition page of a copy from its source profile. Activation compares the
 * source's file path with the one remembered from the last fill. Only when they differ, or on the
 * first activation, does the model get a new snapshot and the parent page fill the lists.
 */
#include "conditions/ui/OutPutCondition1PageTOVA4Copy.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "profile/wrapper/ProfileCtrl.h"

COutPutCondition1PageTOVA4Copy::COutPutCondition1PageTOVA4Copy(unsigned captionId, int wizardKind, int value,
                                                               CProfileEntryCtrl* owner)
    : COutPutCondition1PageTOVA4(
          captionId, wizardKind, value, owner,
          std::make_unique<COutPutCondition1ModelTOVA4Copy>(COutPutConditionDataSingleton::GetInstance()))
{
}

COutPutCondition1ModelTOVA4Copy& COutPutCondition1PageTOVA4Copy::GetCopyModel() const
{
    return static_cast<COutPutCondition1ModelTOVA4Copy&>(GetModel());
}

bool COutPutCondition1PageTOVA4Copy::OnInitDialog()
{
    COutPutCondition1PageTOVA4::OnInitDialog();
    m_strShownSource.clear();
    SetCompleted(1);
    return true;
}


bool COutPutCondition1PageTOVA4Copy::OnSetActive()
{
    // Without a source the path is empty and equals the cleared m_strShownSource, so IsActivated()
    // must tell a first activation from a return.
    const QString source = m_pSourceProfile ? m_pSourceProfile->GetFilePath() : QString();
    // Shown again for the same source: the operator's choices stay as they are.
    if (IsActivated() && source == m_strShownSource)
        return CWizardPage::OnSetActive();
    PrepareCopySource(GetConditionOwner(), m_pSourceProfile, GetCopyModel());
    m_strShownSource = source;
    // The model needs its source before the parent's OnSetActive activates it.
    GetCopyModel().SetSource(MakeConditionSnapshot(m_pSourceProfile));
    return COutPutCondition1PageTOVA4::OnSetActive();
}
