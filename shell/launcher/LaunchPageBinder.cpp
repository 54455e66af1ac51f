#include "shell/launcher/LaunchPageBinder.h"

#include "profile/entries/MakerRegistry.h"

// The condition pages come from a library of their own; each binder below is compiled in once
// its page class is part of the tree.
#if __has_include("conditions/ui/ConditionConfirm.h")
#include "conditions/ui/ConditionConfirm.h"
#define VELMORA_HAS_CONDITION_CONFIRM 1
#endif
#if __has_include("conditions/ui/OutPutCondition2PageRemake.h")
#include "conditions/ui/OutPutCondition2PageRemake.h"
#define VELMORA_HAS_MEDIA_PAGE_REMAKE 1
#endif

namespace {

CMakerRegistry<QString, CLaunchPageBinder::Binder>& Binders()
{
    static CMakerRegistry<QString, CLaunchPageBinder::Binder> registry;
    return registry;
}

} // namespace

void CLaunchPageBinder::Register(const QString& className, Binder binder)
{
    Binders().Set(className, std::move(binder));
}

void CLaunchPageBinder::Bind(const QString& className, CWizardPage* page, const CLaunchPageContext& context)
{
    if (!page)
        return;
    if (const Binder binder = Binders().Find(className))
        binder(page, context);
}

void RegisterLaunchPageBinders()
{
#ifdef VELMORA_HAS_CONDITION_CONFIRM
    // Shows the resumed profile's condition instead of its (absent) owner's.
    CLaunchPageBinder::Register(QStringLiteral("CConditionConfirm"), [](CWizardPage* page,
                                                                        const CLaunchPageContext& context) {
        if (auto* confirm = dynamic_cast<CConditionConfirm*>(page); confirm && context.shownProfile)
            confirm->m_pSourceProfile = context.shownProfile;
    });
#endif
#ifdef VELMORA_HAS_MEDIA_PAGE_REMAKE
    CLaunchPageBinder::Register(QStringLiteral("COutPutCondition2PageRemake"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    if (auto* media = dynamic_cast<COutPutCondition2PageRemake*>(page))
                                        media->m_pRemakeSource = context.workingProfile;
                                });
#endif
}
