/*
 * Makes both printer select pages available to the page factory by class name, so a page can be
 * created from its name alone.
 */
#include "printing/ui/RegisterPrinterSelectPages.h"

#include "printing/ui/PrinterSelectPageCopy.h"
#include "profile/entries/ProfilePageFactory.h"

void RegisterPrinterSelectPages()
{
    // Must run before a page is requested by either name. The 0 fills the constructor's unused
    // value parameter.
    CProfilePageFactory::Register(QStringLiteral("CPrinterSelectPage"),
                                  [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
                                      return new CPrinterSelectPage(captionId, wizardKind, 0, owner);
                                  });
    CProfilePageFactory::Register(QStringLiteral("CPrinterSelectPageCopy"),
                                  [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
                                      return new CPrinterSelectPageCopy(captionId, wizardKind, 0, owner);
                                  });
}
