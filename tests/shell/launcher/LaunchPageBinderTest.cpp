// The binders of the program's pages hand the real pages what the launcher has for them.

#include "shell/launcher/LaunchPageBinder.h"

#include "calibration/ui/DisplayDeltaEPage.h"
#include "calibration/ui/RegisterCalibrationPages.h"
#include "printing/ui/selection/RegisterSelectionPages.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "printing/ui/selection/SelectHeadPage.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/ProfileOpenPage.h"
#include "profile/ui/RegisterProfilePages.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardServices.h"
#include "tintcore/Entries.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Creates wizard pages by class name through the page factory, binds each one, and checks that it
// then holds the very objects of the CLaunchPageContext, compared by address. Every test registers
// the page classes and the binders first, since both Create and Bind look a page up by its name.
// The registrations are made through static calls and outlast a test, so each test ends by
// unregistering its factory names and putting an empty binder in place of the ones it used.
TEST(LaunchPageBinderTest, OpenPagesLoadIntoTheWizardsProfile)
{
    const QStringList names{QStringLiteral("CProfileCopyPageKT"), QStringLiteral("CProfileOpenTargetPage"),
                            QStringLiteral("CProfileRemakePageKT")};
    RegisterProfilePages();
    RegisterLaunchPageBinders();
    CProfileCtrl working;
    CProfileCtrl shown;
    // Two profile controls are filled in, so a binder that took the shown one instead of the
    // working one would fail the address check below.
    const CLaunchPageContext context{&working, nullptr, &shown};
    for (const QString& name : names) {
        std::unique_ptr<CWizardPage> page(CProfilePageFactory::Create(name, 1054, 1, nullptr));
        auto* open = dynamic_cast<CProfileOpenPage*>(page.get());
        ASSERT_NE(open, nullptr) << name.toStdString();
        // Null before Bind, which shows that the pointer checked afterwards comes from the binder
        // and not from the page's construction.
        EXPECT_EQ(open->GetProfileCtrl(), nullptr);
        CLaunchPageBinder::Bind(name, page.get(), context);
        EXPECT_EQ(open->GetProfileCtrl(), &working) << name.toStdString();
    }
    for (const QString& name : ProfilePageClassNames())
        CProfilePageFactory::Unregister(name);
    for (const QString& name : names)
        CLaunchPageBinder::Register(name, {});
    // The save dialog is a static service as well; clearing it keeps it from reaching a later
    // test.
    CWizardServices::SetProfileSaveDialog(nullptr);
}

TEST(LaunchPageBinderTest, FormatAndHeadPagesGetTheListAndTheCalibrationEntries)
{
    RegisterSelectionPages();
    RegisterLaunchPageBinders();
    CProfileCtrl working;
    CEntryItem items;
    tintcore::CCalibrationTargetEntry measure, target;
    // The third pointer, the shown profile, stays null: neither page bound here is checked for it.
    const CLaunchPageContext context{&working, &items, nullptr, &measure, &target};
    std::unique_ptr<CWizardPage> format(
        CProfilePageFactory::Create(QStringLiteral("CSelectFileFormatPage"), 3037, 1, nullptr));
    std::unique_ptr<CWizardPage> head(
        CProfilePageFactory::Create(QStringLiteral("CSelectHeadPage"), 1190, 10, nullptr));
    // These checks also stop the test on a null page, and they make the static_casts further down
    // valid.
    ASSERT_NE(dynamic_cast<CSelectFileFormatPage*>(format.get()), nullptr);
    ASSERT_NE(dynamic_cast<CSelectHeadPage*>(head.get()), nullptr);
    CLaunchPageBinder::Bind(QStringLiteral("CSelectFileFormatPage"), format.get(), context);
    CLaunchPageBinder::Bind(QStringLiteral("CSelectHeadPage"), head.get(), context);
    EXPECT_EQ(static_cast<CSelectFileFormatPage*>(format.get())->m_pEntryItems, &items);
    // Both entries have the same type, so swapping them would still compile; only the addresses
    // tell them apart.
    EXPECT_EQ(static_cast<CSelectHeadPage*>(head.get())->m_pMeasureEntry, &measure);
    EXPECT_EQ(static_cast<CSelectHeadPage*>(head.get())->m_pTargetEntry, &target);
    for (const QString& name : SelectionPageClassNames()) {
        CProfilePageFactory::Unregister(name);
        CLaunchPageBinder::Register(name, {});
    }
}

TEST(LaunchPageBinderTest, TheColourDifferencePageComparesTheCalibrationEntries)
{
    RegisterCalibrationPages();
    RegisterLaunchPageBinders();
    tintcore::CCalibrationTargetEntry measure, target;
    // Only the two calibration entries are set, so this page's binder has to manage without a
    // profile or an item list.
    const CLaunchPageContext context{nullptr, nullptr, nullptr, &measure, &target};
    const QString name = QStringLiteral("CDisplayDeltaEPage");
    std::unique_ptr<CWizardPage> page(CProfilePageFactory::Create(name, 1908, 10, nullptr));
    auto* deltaE = dynamic_cast<CDisplayDeltaEPage*>(page.get());
    ASSERT_NE(deltaE, nullptr);
    EXPECT_EQ(deltaE->GetBasisEntry(), nullptr);
    CLaunchPageBinder::Bind(name, page.get(), context);
    // The measured entry becomes the basis of the comparison and the target entry the current one.
    EXPECT_EQ(deltaE->GetBasisEntry(), &measure);
    EXPECT_EQ(deltaE->GetCurrentEntry(), &target);
    CProfilePageFactory::Unregister(name);
    CLaunchPageBinder::Register(name, {});
}

} // namespace
