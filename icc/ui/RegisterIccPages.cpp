/*
 * Gives the page factory a maker for the ICC pages under their class names, so that code can
 * create a page from a string without including its header.
 */
#include "icc/ui/RegisterIccPages.h"

#include "icc/ui/ICCProfileEditPage.h"
#include "icc/ui/ICCProfileMakePage.h"
#include "icc/ui/ICCProfileOpenPage.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/entries/ProfilePageFactory.h"

void RegisterIccPages()
{
    // Name and type are written separately and the compiler does not compare them, so renaming a
    // class means changing its string here and wherever it is requested.
    CProfilePageFactory::Register(QStringLiteral("CICCProfileMakePageKT"),
                                  CProfilePageFactory::MakerOf<CICCProfileMakePageKT>());
    CProfilePageFactory::Register(QStringLiteral("CICCProfileMakePageICC"),
                                  CProfilePageFactory::MakerOf<CICCProfileMakePageICC>());
    CProfilePageFactory::Register(QStringLiteral("CICCProfileEditPageKT"),
                                  CProfilePageFactory::MakerOf<CICCProfileEditPageKT>());
    CProfilePageFactory::Register(QStringLiteral("CICCProfileEditPageICC"),
                                  CProfilePageFactory::MakerOf<CICCProfileEditPageICC>());
    CProfilePageFactory::Register(QStringLiteral("CICCProfileOpenPage"),
                                  CProfilePageFactory::MakerOf<CICCProfileOpenPage>());
}
