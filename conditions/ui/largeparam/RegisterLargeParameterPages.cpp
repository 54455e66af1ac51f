/*
 * Links the class names used by the large-parameter controller to functions that build its carrier
 * page and its curing page.
 */
#include "conditions/ui/largeparam/RegisterLargeParameterPages.h"

#include "conditions/ui/largeparam/LargeParameterBasePage.h"
#include "conditions/ui/largeparam/LargeParameterInfoCuring500Page.h"
#include "profile/largeparam/LargeParameterCtrl.h"

namespace {

// The pages work on their controller's preset numbers: no page for another owner.
template <typename Page>
CProfilePageFactory::Maker MakerOf()
{
    return [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
        // A null owner fails the cast as well, so the maker then returns null and builds nothing.
        // The 0 fills the constructors' unused parameter.
        return dynamic_cast<CLargeParameterCtrl*>(owner) ? new Page(captionId, wizardKind, 0, owner) : nullptr;
    };
}

} // namespace

void RegisterLargeParameterPages()
{
    CProfilePageFactory::Register(CLargeParameterCtrl::kCarrierPageClass, MakerOf<CLargeParameterBasePage>());
    CProfilePageFactory::Register(CLargeParameterCtrl::kCuringPageClass, MakerOf<CLargeParameterInfoCuring500Page>());
}
