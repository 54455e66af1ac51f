#include "profile/entries/ProfilePageFactory.h"

#include "profile/entries/MakerRegistry.h"

namespace {

CMakerRegistry<QString, CProfilePageFactory::Maker>& Pages()
{
    static CMakerRegistry<QString, CProfilePageFactory::Maker> registry;
    return registry;
}

} // namespace

void CProfilePageFactory::Register(const QString& className, Maker maker)
{
    Pages().Set(className, std::move(maker));
}

void CProfilePageFactory::Unregister(const QString& className)
{
    Pages().Set(className, Maker());
}

CProfilePageFactory::Maker CProfilePageFactory::Find(const QString& className)
{
    return Pages().Find(className);
}

CWizardPage* CProfilePageFactory::Create(const QString& className, unsigned captionId, int wizardKind,
                                         CProfileEntryCtrl* owner)
{
    const Maker maker = Find(className);
    return maker ? maker(captionId, wizardKind, owner) : nullptr;
}
