/*
 * Adds a source profile to the printer choice: on activation the source is prepared if needed and
 * handed to the model, and then the base page fills its lists.
 */
#include "printing/ui/PrinterSelectPageCopy.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "profile/wrapper/ProfileCtrl.h"

CPrinterSelectPageCopy::CPrinterSelectPageCopy(unsigned captionId, int wizardKind, int /*value*/,
                                               CProfileEntryCtrl* owner)
    : CPrinterSelectPage(captionId, wizardKind, owner,
                         std::make_unique<CPrinterSelectModelCopy>(COutPutConditionDataSingleton::GetInstance()))
{
}

// The cast is unchecked; it holds because the constructor always passes a CPrinterSelectModelCopy.
CPrinterSelectModelCopy& CPrinterSelectPageCopy::GetCopyModel() const
{
    return static_cast<CPrinterSelectModelCopy&>(GetModel());
}

bool CPrinterSelectPageCopy::OnInitDialog()
{
    CPrinterSelectPage::OnInitDialog();
    m_strSourceSeen.clear();
    return true;
}


bool CPrinterSelectPageCopy::OnSetActive()
{
    const QString source = m_pSource ? m_pSource->GetFilePath() : QString();
    // Preparing is repeated only on first activation or when the path differs; another profile
    // under the same path isn't noticed.
    if (!IsActivated() || source != m_strSourceSeen) {
        PrepareCopySource(GetConditionOwner(), m_pSource, GetCopyModel());
        m_strSourceSeen = source;
    }
    // Set on every activation, before the base class calls Fill, so changes inside the source
    // count too.
    GetCopyModel().SetSource(MakeConditionSnapshot(m_pSource));
    return CPrinterSelectPage::OnSetActive();
}
