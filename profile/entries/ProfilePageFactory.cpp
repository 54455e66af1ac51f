/*
 * Keeps the page makers and one observer in function-local statics, which are created at first use
 * so that makers can be registered from any point of the start-up, and lets Create run the maker
 * found under a class name.
 */
#include "profile/entries/ProfilePageFactory.h"

#include "profile/entries/MakerRegistry.h"

namespace {

CMakerRegistry<QString, CProfilePageFactory::Maker>& Pages()
{
    static CMakerRegistry<QString, CProfilePageFactory::Maker> registry;
    return registry;
}

CProfilePageFactory::MissingObserver& Observer()
{
    static CProfilePageFactory::MissingObserver observer;
    return observer;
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
    // Held by value, so the maker stays callable while it runs even if its registration changes. A
    // maker that itself returns null is not told to the observer.
    const Maker maker = Find(className);
    if (maker)
        return maker(captionId, wizardKind, owner);
    if (const MissingObserver& observer = Observer())
        observer(className);
    return nullptr;
}

void CProfilePageFactory::SetMissingObserver(MissingObserver observer)
{
    Observer() = std::move(observer);
}
