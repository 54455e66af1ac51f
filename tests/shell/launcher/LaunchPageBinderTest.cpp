// The binders of the program's pages hand the real pages what the launcher has for them.

#include "shell/launcher/LaunchPageBinder.h"

#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/ProfileOpenPage.h"
#include "profile/ui/RegisterProfilePages.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/wizard/WizardServices.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(LaunchPageBinderTest, OpenPagesLoadIntoTheWizardsProfile)
{
    const QStringList names{QStringLiteral("CProfileCopyPageKT"), QStringLiteral("CProfileOpenTargetPage"),
                            QStringLiteral("CProfileRemakePageKT")};
    RegisterProfilePages();
    RegisterLaunchPageBinders();
    CProfileCtrl working;
    CProfileCtrl shown;
    const CLaunchPageContext context{&working, nullptr, &shown};
    for (const QString& name : names) {
        std::unique_ptr<CWizardPage> page(CProfilePageFactory::Create(name, 1054, 1, nullptr));
        auto* open = dynamic_cast<CProfileOpenPage*>(page.get());
        ASSERT_NE(open, nullptr) << name.toStdString();
        EXPECT_EQ(open->GetProfileCtrl(), nullptr);
        CLaunchPageBinder::Bind(name, page.get(), context);
        EXPECT_EQ(open->GetProfileCtrl(), &working) << name.toStdString();
    }
    for (const QString& name : ProfilePageClassNames())
        CProfilePageFactory::Unregister(name);
    for (const QString& name : names)
        CLaunchPageBinder::Register(name, {});
    CWizardServices::SetProfileSaveDialog(nullptr);
}

} // namespace
