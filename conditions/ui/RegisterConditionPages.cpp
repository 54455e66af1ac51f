#include "conditions/ui/RegisterConditionPages.h"

#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition1PageTOVA4Copy.h"
#include "conditions/ui/OutPutCondition2PageRemake.h"
#include "conditions/ui/OutputCondition1PageMetallic.h"
#include "profile/entries/ProfilePageFactory.h"

namespace {

// A maker for a page built as (caption, wizard kind, further value, owner).
template <typename Page>
CProfilePageFactory::Maker MakerOf()
{
    return [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
        return new Page(captionId, wizardKind, 0, owner);
    };
}

} // namespace

void RegisterConditionPages()
{
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition1PageTOVA4"), MakerOf<COutPutCondition1PageTOVA4>());
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition1PageTOVA4Copy"),
                                  MakerOf<COutPutCondition1PageTOVA4Copy>());
    CProfilePageFactory::Register(QStringLiteral("COutputCondition1PageMetallic"),
                                  MakerOf<COutputCondition1PageMetallic>());
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition2Page"), MakerOf<COutPutCondition2Page>());
    // Built without an owner: it works on the profile being resumed.
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition2PageRemake"),
                                  [](unsigned captionId, int wizardKind, CProfileEntryCtrl*) -> CWizardPage* {
                                      return new COutPutCondition2PageRemake(captionId, wizardKind, 0);
                                  });
    CProfilePageFactory::Register(QStringLiteral("CConditionConfirm"), MakerOf<CConditionConfirm>());
}
