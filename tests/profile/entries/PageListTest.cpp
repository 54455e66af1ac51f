#include "ProfileFixture.h"
#include "ProfileSamples.h"
#include "TestEntryCtrls.h"

#include "profile/entries/EntryItem.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ui/WizardSheet.h"
#include "wizard/ui/WizardStatusTree.h"
#include "tintcore/ProfileData.h"

#include <algorithm>

namespace profile::test {
namespace {

using namespace tintcore;

// The launcher's part: the controllers of a creation made from the entry list in profile order,
// each asked for the pages of one kind of wizard through its hook.
class PageListTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        BuildV3Profile(m_ctrl, kGloss);
        m_stand_ins.RegisterPages({QStringLiteral("CTestCreationPage"),
                                   QStringLiteral("CProfileConservationPageKT"),
                                   QStringLiteral("CProfileConservationPageICCProfile")});
        // The pages of the curve and ink-limit controllers, which are real here.
        m_stand_ins.RegisterPages(
            {QStringLiteral("CCurveSelectPageVariableKT"), QStringLiteral("CCurveSelectPageLightInkKT"),
             QStringLiteral("CChartOutPutPageInkLimit"), QStringLiteral("CMultiInkLimitPage"),
             QStringLiteral("CMultiInkLimitPageAll"), QStringLiteral("CMultiInkLimitPageTri"),
             QStringLiteral("CChartOutPutPageLinearizationKT"),
             QStringLiteral("CChartOutPutPageGrayBalanceKT"), QStringLiteral("CSaveChartPageLinearization"),
             QStringLiteral("CChartOutPutPageLinearizationICCProfile")});
        // The pages of the ICC and pass-mask controllers, which are real here too.
        m_stand_ins.RegisterPages(
            {QStringLiteral("CICCProfileMakePageKT"), QStringLiteral("CICCProfileEditPageKT"),
             QStringLiteral("CICCProfileMakePageICC"), QStringLiteral("CICCProfileEditPageICC"),
             QStringLiteral("CSaveChartPageICC"), QStringLiteral("CCurveSelectPageMskDL")});
        // The page of the calibration target controller, which is real here too.
        m_stand_ins.RegisterPages({QStringLiteral("CChartOutPutPageCalibrationTarget")});
        m_items.Build(m_ctrl.GetSpecifiedRoutes(), m_ctrl.GetProcessDataType(), CEntryItem::LIST_CREATION);
        for (int i = 1; i < m_items.GetCount(); ++i)
            if (CProfileEntryCtrl* ctrl = m_items.CreateEntryCtrlAt(i, &m_ctrl))
                m_controllers.emplace_back(ctrl);
    }

    void TearDown() override
    {
        Clear();
        ProfileTest::TearDown();
    }

    void Clear()
    {
        for (CWizardPage* page : m_pages)
            delete page;
        m_pages.clear();
    }

    // "class caption kind" of every page, each owned by the controller that made it.
    QStringList Recorded() const
    {
        QStringList pages;
        for (CWizardPage* page : m_pages) {
            const auto* test = static_cast<CTestPage*>(page);
            pages << QStringLiteral("%1 %2 %3")
                         .arg(test->m_strClassName)
                         .arg(page->GetCaptionId())
                         .arg(page->GetWizardKind());
            EXPECT_NE(page->GetOwner(), nullptr);
        }
        return pages;
    }

    template <typename Hook> QStringList Pages(Hook hook)
    {
        Clear();
        for (const auto& ctrl : m_controllers)
            hook(*ctrl);
        return Recorded();
    }

    CTestControllers m_stand_ins;
    CProfileCtrl m_ctrl;
    CEntryItem m_items;
    std::vector<std::unique_ptr<CProfileEntryCtrl>> m_controllers;
    CWizardPageArray m_pages;
};

TEST_F(PageListTest, CreationPagesInProfileOrderWithTheSavePageLast)
{
    CWizardSheet sheet(1, 1);
    const QStringList pages = Pages([&](CProfileEntryCtrl& c) { c.AddCreationPages(&sheet, m_pages); });
    QStringList expected;
    // The large-parameter controller (32) is real: its carrier page is not registered here. The
    // pass-mask controller (31) is real: without a head resolution the band pass never fits.
    for (int number : {2, 33})
        expected << QStringLiteral("CTestCreationPage %1 1").arg(3000 + number);
    expected << QStringLiteral("CCurveSelectPageVariableKT 1042 1") // 9
             << QStringLiteral("CChartOutPutPageInkLimit 1427 1")
             << QStringLiteral("CMultiInkLimitPageAll 1428 1")
             << QStringLiteral("CCurveSelectPageLightInkKT 1045 1")      // 11
             << QStringLiteral("CChartOutPutPageLinearizationKT 1047 1") // 13
             << QStringLiteral("CChartOutPutPageInkLimit 1429 1")
             << QStringLiteral("CMultiInkLimitPageTri 1430 1")
             << QStringLiteral("CChartOutPutPageGrayBalanceKT 1049 1") // 15
             << QStringLiteral("CICCProfileMakePageKT 1051 1");        // 16
    // The calibration history (23) has no creation page; the basis (25) is measured.
    expected << QStringLiteral("CChartOutPutPageCalibrationTarget 7106 1");
    expected << QStringLiteral("CProfileConservationPageKT 1052 1");
    EXPECT_EQ(pages, expected);
    EXPECT_EQ(m_pages.back()->GetOwner(), m_controllers.back().get()) << "the information controller";

    // Every page has its line in the step tree, the save page last with its own step title.
    ASSERT_NE(sheet.GetStatusTree(), nullptr);
    const auto& steps = sheet.GetStatusTree()->GetItems();
    for (CWizardPage* page : m_pages)
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                                [page](const auto& step) { return step->m_pPage == page; }));
    EXPECT_EQ(steps.back()->m_strTitle, QStringLiteral("Step of CProfileConservationPageKT"));
    EXPECT_TRUE(steps.back()->m_bIsStep);
    EXPECT_EQ(steps.back()->m_pPage, m_pages.back());
}

TEST_F(PageListTest, EachWizardKindGetsItsSavePage)
{
    const QString kt = QStringLiteral("CProfileConservationPageKT 1052 1");
    EXPECT_EQ(Pages([&](CProfileEntryCtrl& c) { c.AddCopyPages(nullptr, m_pages); }), QStringList{kt});
    // Only the curve, ink-limit and ICC controllers have edit pages (the pass-mask page is not
    // shown: FLG_MSK_DL_SHOW 0).
    EXPECT_EQ(Pages([&](CProfileEntryCtrl& c) { c.AddEditPages(nullptr, m_pages); }),
              (QStringList{QStringLiteral("CCurveSelectPageVariableKT 1017 2"),
                           QStringLiteral("CMultiInkLimitPage 1018 2"),
                           QStringLiteral("CCurveSelectPageLightInkKT 1019 2"),
                           QStringLiteral("CChartOutPutPageLinearizationKT 1020 2"),
                           QStringLiteral("CMultiInkLimitPage 1018 2"),
                           QStringLiteral("CChartOutPutPageGrayBalanceKT 1021 2"),
                           QStringLiteral("CICCProfileEditPageKT 1022 2")}));
    for (int kind : {5, 6, 7}) {
        QStringList expected;
        if (kind == 5) // the linearization chart of a CMYK ICC profile
            expected << QStringLiteral("CSaveChartPageLinearization 3034 5")
                     << QStringLiteral("CChartOutPutPageLinearizationICCProfile 3035 5");
        if (kind != 7) // a monitor profile prints no chart
            expected << QStringLiteral("CSaveChartPageICC 3036 %1").arg(kind);
        expected << QStringLiteral("CICCProfileMakePageICC 1051 %1").arg(kind)
                 << QStringLiteral("CProfileConservationPageICCProfile 1052 %1").arg(kind);
        EXPECT_EQ(Pages([&](CProfileEntryCtrl& c) { c.AddIccPages(nullptr, m_pages, kind); }), expected);
    }
    EXPECT_EQ(
        Pages([&](CProfileEntryCtrl& c) { c.AddCalibrationPages(nullptr, m_pages, nullptr, nullptr, 2); }),
        QStringList{QStringLiteral("CProfileConservationPageICCProfile 1052 10")});
    EXPECT_EQ(Pages([&](CProfileEntryCtrl& c) { c.AddIccEditPages(nullptr, m_pages); }),
              QStringList{QStringLiteral("CICCProfileEditPageICC 1022 4")});
    EXPECT_EQ(Pages([&](CProfileEntryCtrl& c) { c.AddReplacementInfoPages(nullptr, m_pages); }),
              QStringList());
    EXPECT_EQ(Pages([&](CProfileEntryCtrl& c) { c.AddCalibrationBasisPages(nullptr, m_pages); }),
              QStringList{QStringLiteral("CChartOutPutPageCalibrationTarget 7106 9")});
    EXPECT_EQ(
        Pages([&](CProfileEntryCtrl& c) { c.AddEqualizationPages(nullptr, m_pages, nullptr, nullptr, 2); }),
        QStringList());

    // A page class nobody registered: no page, and the rest of the list stands.
    CProfilePageFactory::Unregister(QStringLiteral("CProfileConservationPageKT"));
    const QStringList pages = Pages([&](CProfileEntryCtrl& c) { c.AddCreationPages(nullptr, m_pages); });
    EXPECT_EQ(pages.size(), 12);
    EXPECT_FALSE(pages.join(u' ').contains(QStringLiteral("Conservation")));
}

} // namespace
} // namespace profile::test
