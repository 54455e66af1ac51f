/*
 * Fills the profile page factory with makers, each stored under the name of a page class, so that
 * a wizard page can be built from a name, a caption id, a wizard kind and an owning controller.
 * Registering builds no page; a maker does so when it is called. Two kinds of maker differ from
 * the plain ones: the large-parameter makers check the type of the owner first, and the remake
 * page ignores its owner.
 */
#include "conditions/ui/RegisterConditionPages.h"

#include "conditions/specialcolor/controllers/SpecialColorInfoEditableCtrl.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition1PageTOVA4Copy.h"
#include "conditions/ui/OutPutCondition2PageRemake.h"
#include "conditions/ui/OutputCondition1PageMetallic.h"
#include "conditions/ui/specialcolor/SpecialColorInfoBasePage.h"
#include "conditions/ui/specialcolor/SpecialColorInfoConditionPage.h"
#include "conditions/ui/specialcolor/SpecialInfoForMetalicPage.h"
#include "conditions/ui/largeparam/LargeParameterBasePage.h"
#include "conditions/ui/largeparam/LargeParameterInfoCuring500Page.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/largeparam/LargeParameterCtrl.h"

namespace {

// The large-parameter pages work on their controller's preset numbers: no page for another owner.
template <typename Page>
CProfilePageFactory::Maker LargeParameterMakerOf()
{
    // The cast also fails for a null owner, so the result is null both without an owner and with
    // one of another type; whoever calls the maker must expect that. The page's ordinary maker is
    // fetched only once the owner fits.
    return [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
        return dynamic_cast<CLargeParameterCtrl*>(owner)
                   ? CProfilePageFactory::MakerOf<Page>()(captionId, wizardKind, owner)
                   : nullptr;
    };
}

} // namespace

void RegisterConditionPages()
{
    // The key is plain text that the compiler does not compare with the class: note "COutPut" here
    // against "COutput" in the metallic page. Renaming a class leaves its key unchanged.
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition1PageTOVA4"),
                                  CProfilePageFactory::MakerOf<COutPutCondition1PageTOVA4>());
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition1PageTOVA4Copy"),
                                  CProfilePageFactory::MakerOf<COutPutCondition1PageTOVA4Copy>());
    CProfilePageFactory::Register(QStringLiteral("COutputCondition1PageMetallic"),
                                  CProfilePageFactory::MakerOf<COutputCondition1PageMetallic>());
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition2Page"),
                                  CProfilePageFactory::MakerOf<COutPutCondition2Page>());
    // Built without an owner: it works on the profile being resumed.
    CProfilePageFactory::Register(QStringLiteral("COutPutCondition2PageRemake"),
                                  [](unsigned captionId, int wizardKind, CProfileEntryCtrl*) -> CWizardPage* {
                                      // The owner parameter is unnamed because it is dropped; the
                                      // page gets a fixed 0 as its third argument, whoever asks
                                      // for it.
                                      return new COutPutCondition2PageRemake(captionId, wizardKind, 0);
                                  });
    CProfilePageFactory::Register(QStringLiteral("CConditionConfirm"),
                                  CProfilePageFactory::MakerOf<CConditionConfirm>());
    // The key comes from the controller's own constant, so both sides use one spelling.
    CProfilePageFactory::Register(QString::fromLatin1(CSpecialColorInfoCtrl::kCarrierPage),
                                  CProfilePageFactory::MakerOf<CSpecialColorInfoBasePage>());
    CProfilePageFactory::Register(QString::fromLatin1(CSpecialColorInfoCtrl::kConditionPage),
                                  CProfilePageFactory::MakerOf<CSpecialColorInfoConditionPage>());
    CProfilePageFactory::Register(QString::fromLatin1(CSpecialColorInfoEditableCtrl::kMetallicPage),
                                  CProfilePageFactory::MakerOf<CSpecialInfoForMetalicPage>());
    // These two go through the checking maker; with MakerOf alone, a page could be built for an
    // owner that has no preset numbers.
    CProfilePageFactory::Register(CLargeParameterCtrl::kCarrierPageClass,
                                  LargeParameterMakerOf<CLargeParameterBasePage>());
    CProfilePageFactory::Register(CLargeParameterCtrl::kCuringPageClass,
                                  LargeParameterMakerOf<CLargeParameterInfoCuring500Page>());
}
