/*
 * Gives the page factory one creator for each of the three ink-limit page classes under its class
 * name, so a page can be made from the name alone.
 */
#include "profile/ui/curves/RegisterCurvePages.h"

#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/curves/MultiInkLimitPage.h"

namespace {

template <typename Page> void RegisterPage(const char* className)
{
    CProfilePageFactory::Register(QString::fromLatin1(className),
                                  [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
                                      // The page is made without a parent widget.
                                      return new Page(captionId, wizardKind, 0, owner);
                                  });
}

} // namespace

void RegisterCurvePages()
{
    RegisterPage<CMultiInkLimitPage>("CMultiInkLimitPage");
    RegisterPage<CMultiInkLimitPageAll>("CMultiInkLimitPageAll");
    RegisterPage<CMultiInkLimitPageTri>("CMultiInkLimitPageTri");
}
