#include "printing/ui/PrinterSelectPageCopy.h"

#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/ConditionPageOwner.h"

CPrinterSelectPageCopy::CPrinterSelectPageCopy(unsigned captionId, int wizardKind, int /*value*/,
                                               CConditionPageOwner* owner)
    : CPrinterSelectPage(captionId, wizardKind, owner,
                         std::make_unique<CPrinterSelectModelCopy>(COutPutConditionDataSingleton::GetInstance()))
{
}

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

void CPrinterSelectPageCopy::PrepareSource()
{
    CPrinterSelectModelCopy& model = GetCopyModel();
    if (m_pSource && m_pSource->IsMetallicProfile()) {
        if (!model.GetSpecialColorReader())
            model.SetSpecialColorReader(std::make_unique<SpecialColorInfoReader>());
    } else {
        model.SetSpecialColorReader(nullptr);
    }
    CConditionPageOwner* owner = GetConditionOwner();
    if (CConditionPageProfile* made = OwnerProfile(owner); made && m_pSource)
        made->SetProcessKind(m_pSource->GetProcessKind());
    if (owner && owner->IsModelCtrl() && m_pSource)
        owner->RebuildEntryItems(m_pSource);
}

bool CPrinterSelectPageCopy::OnSetActive()
{
    const QString source = m_pSource ? m_pSource->GetFilePath() : QString();
    if (!IsActivated() || source != m_strSourceSeen) {
        PrepareSource();
        m_strSourceSeen = source;
    }
    GetCopyModel().SetSource(MakeConditionSnapshot(m_pSource));
    return CPrinterSelectPage::OnSetActive();
}
