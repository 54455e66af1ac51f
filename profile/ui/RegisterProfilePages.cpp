/*
 * One table pairs page class names with their makers. Registration feeds it to the page factory,
 * and the name list is read from the same table, so the two cannot drift apart. Registration also
 * installs the save dialog service.
 */
#include "profile/ui/RegisterProfilePages.h"

#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/ProfileConservationDlg.h"
#include "profile/ui/ProfileConservationPage.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "profile/ui/ProfileOpenPage.h"
#include "wizard/WizardServices.h"

#include <utility>
#include <vector>

namespace {

// The prompt of the profile edit's entry list.
constexpr unsigned IDS_PROMPT_EDIT_SELECT = 7033;

// Built on the first call and shared by reference afterwards; a page added here is both registered
// and listed.
const std::vector<std::pair<const char*, CProfilePageFactory::Maker>>& Makers()
{
    static const std::vector<std::pair<const char*, CProfilePageFactory::Maker>> makers = {
        {"CProfileConservationPageKT", CProfilePageFactory::MakerOf<CProfileConservationPageKT>()},
        {"CProfileConservationPageICCProfile", CProfilePageFactory::MakerOf<CProfileConservationPageICCProfile>()},
        // The open pages have no owner: the launcher hands them the wrapper they load into.
        {"CProfileCopyPageKT", CProfilePageFactory::MakerOf<CProfileCopyPageKT>()},
        {"CProfileOpenTargetPage", CProfilePageFactory::MakerOf<CProfileOpenTargetPage>()},
        {"CProfileRemakePageKT", CProfilePageFactory::MakerOf<CProfileRemakePageKT>()},
        {"CProfileEditPage", CProfilePageFactory::MakerOf<CProfileEditPage>()},
        {"CProfileEditSelectPage",
         [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
             // The maker's signature has no prompt id, which this constructor takes as its second
             // argument, so a lambda supplies it.
             return new CProfileEditSelectPage(captionId, IDS_PROMPT_EDIT_SELECT, wizardKind, 0, owner);
         }},
    };
    return makers;
}

} // namespace

void RegisterProfilePages()
{
    for (const auto& [name, maker] : Makers())
        CProfilePageFactory::Register(QString::fromLatin1(name), maker);
    // Static because the services receive its address, which must stay valid after this function
    // returns.
    static CProfileConservationDlgService saveDialog;
    CWizardServices::SetProfileSaveDialog(&saveDialog);
}

QStringList ProfilePageClassNames()
{
    QStringList names;
    for (const auto& entry : Makers())
        names.append(QString::fromLatin1(entry.first));
    return names;
}
