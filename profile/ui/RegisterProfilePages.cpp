#include "profile/ui/RegisterProfilePages.h"

#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/ProfileConservationDlg.h"
#include "profile/ui/ProfileConservationPage.h"
#include "shell/wizard/WizardServices.h"

void RegisterProfilePages()
{
    CProfilePageFactory::Register(
        QStringLiteral("CProfileConservationPageKT"),
        [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
            return new CProfileConservationPageKT(captionId, wizardKind, 0, owner);
        });
    CProfilePageFactory::Register(
        QStringLiteral("CProfileConservationPageICCProfile"),
        [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
            return new CProfileConservationPageICCProfile(captionId, wizardKind, 0, owner);
        });
    static CProfileConservationDlgService saveDialog;
    CWizardServices::SetProfileSaveDialog(&saveDialog);
}
