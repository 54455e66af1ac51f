#include "profile/ui/RegisterProfilePages.h"

#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/ProfileConservationDlg.h"
#include "profile/ui/ProfileConservationPage.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "profile/ui/ProfileOpenPage.h"
#include "shell/wizard/WizardServices.h"

namespace {

// The prompt of the profile edit's entry list.
constexpr unsigned IDS_PROMPT_EDIT_SELECT = 7033;

template <class Page> void RegisterPage(const char* className)
{
    CProfilePageFactory::Register(QString::fromLatin1(className),
                                  [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
                                      return new Page(captionId, wizardKind, 0, owner);
                                  });
}

} // namespace

void RegisterProfilePages()
{
    RegisterPage<CProfileConservationPageKT>("CProfileConservationPageKT");
    RegisterPage<CProfileConservationPageICCProfile>("CProfileConservationPageICCProfile");
    // The open pages have no owner: the launcher hands them the wrapper they load into.
    RegisterPage<CProfileCopyPageKT>("CProfileCopyPageKT");
    RegisterPage<CProfileOpenTargetPage>("CProfileOpenTargetPage");
    RegisterPage<CProfileRemakePageKT>("CProfileRemakePageKT");
    RegisterPage<CProfileEditPage>("CProfileEditPage");
    CProfilePageFactory::Register(
        QStringLiteral("CProfileEditSelectPage"),
        [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
            return new CProfileEditSelectPage(captionId, IDS_PROMPT_EDIT_SELECT, wizardKind, 0, owner);
        });
    static CProfileConservationDlgService saveDialog;
    CWizardServices::SetProfileSaveDialog(&saveDialog);
}
