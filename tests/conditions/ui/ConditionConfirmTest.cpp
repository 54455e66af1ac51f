// The confirmation page offscreen: the condition's texts, the source's condition in the copy
// wizard, and Back to the profile-open page or to the media page.

#include "FirstSheetPages.h"

#include "conditions/firstsheet/ConditionConfirmModel.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition2PageRemake.h"
#include "support/Gallery.h"

namespace conditions::test {
namespace {

using namespace wizardtest;

// Each test fills a profile with one fixed condition, shows the page in a sheet and compares its
// value labels. Condition is static and takes the profile as a parameter, so the same choices can
// go into m_profile, into a copy's source or into a resumed profile.
class ConditionConfirmTest : public FirstSheetPagesTest
{
protected:
    // A condition as the first sheet leaves it: Brisa 64, Draft, Gloss vinyl.
    static void Condition(CProfileCtrl& profile)
    {
        // A CProfileCtrl declared inside a test may have no condition yet and is made here; one
        // that already has a condition keeps it and is just overwritten below.
        if (!profile.GetCondition())
            MakeProfile(profile);
        CProfileCondition* condition = profile.GetCondition();
        condition->SetPrinter(Printer(QStringLiteral("VB6402001")));
        condition->SetInkSet(InkSet(QStringLiteral("VB6402001"), QStringLiteral("0040200101")));
        condition->SetOutputSetting(Setting(QStringLiteral("VB6402001"), QStringLiteral("Draft")));
        condition->SelectMedia(kGloss);
        // These numbers come back as texts in the first test: pass 8 as " 8", direction 0 as "
        // Bi-directional", high speed 0 as " OFF" and halftone 1 as " Fast-diffusion".
        profile.SetPass(8);
        profile.SetOverprint(1);
        profile.SetDirection(0);
        profile.SetHighSpeed(0);
        profile.SetHalftone(1);
    }
    static QString Value(const CConditionConfirm& page, unsigned id) { return page.GetValue(id)->text(); }
};

TEST_F(ConditionConfirmTest, ShowsTheConditionWithLeadingBlanks)
{
    Condition(m_profile);
    CConditionConfirm page(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
    RunPages({&page}, [&](CWizardSheet& sheet) {
        const std::pair<unsigned, const char*> values[] = {
            {CConditionConfirm::IDC_PRINTER, " Brisa 64"},     {CConditionConfirm::IDC_INKSET, " UV-Flex ink CMYK"},
            {CConditionConfirm::IDC_RESOLUTION, " Draft"},     {CConditionConfirm::IDC_OVERPRINT, " 1"},
            {CConditionConfirm::IDC_PASS, " 8"},               {CConditionConfirm::IDC_DIRECTION, " Bi-directional"},
            {CConditionConfirm::IDC_MEDIA, " Gloss vinyl"},    {CConditionConfirm::IDC_MEDIA_NAME_EN, ""},
            {CConditionConfirm::IDC_HIGHSPEED, " OFF"},        {CConditionConfirm::IDC_HALFTONE, " Fast-diffusion"},
        };
        // Streaming the id into the check names the failing label, since the loop gives every row
        // the same source line.
        for (const auto& [id, text] : values)
            EXPECT_EQ(Value(page, id), QString::fromUtf8(text)) << id;
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7004));
        // Caption 1012: the values on white.
        EXPECT_EQ(page.GetValue(CConditionConfirm::IDC_PASS)->palette().color(QPalette::Window), QColor(Qt::white));
        // No source profile is set on this page, so the source caption stays blank; the copy test
        // below expects text there.
        EXPECT_TRUE(page.GetValue(CConditionConfirm::IDC_SOURCE_CAPTION)->text().isEmpty());
        SaveGalleryPicture(&sheet, QStringLiteral("CConditionConfirm"),
                           QStringLiteral("The condition fixed on the first sheet, before the second wizard"));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(ConditionConfirmTest, CopyWizardShowsTheSourceAndGoesBackToTheOpenPage)
{
    CProfileCtrl source;
    Condition(source);
    std::vector<std::string> hooks;
    TestPage open(&hooks, "open", CConditionConfirmModel::kProfileOpenTemplate, 3);
    // This page tells a jump from a plain step back: from index 2 an ordinary Back would land here
    // at 1, whereas the test expects 0.
    TestPage between(&hooks, "between", 501, 3);
    CConditionConfirm page(CConditionConfirmModel::IDS_CONFIRM_SOURCE, 3, 0, &m_owner);
    // With a source set, the page shows that profile's condition. m_profile is left unfilled in
    // this test, so " Brisa 64" can come from the source alone.
    page.m_pSourceProfile = &source;
    RunPages({&open, &between, &page}, [&](CWizardSheet& sheet) {
        EXPECT_EQ(Value(page, CConditionConfirm::IDC_PRINTER), QStringLiteral(" Brisa 64"));
        EXPECT_EQ(Value(page, CConditionConfirm::IDC_SOURCE_CAPTION), platform::LoadString(1117));
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(1130));
        // The counterpart of the first test: for the source's condition the values do not stand on
        // white.
        EXPECT_NE(page.GetValue(CConditionConfirm::IDC_PASS)->palette().color(QPalette::Window),
                  QColor(Qt::white));
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "straight to the profile-open page";
        Click(sheet, platform::IDCANCEL);
    }, 2);
}

TEST_F(ConditionConfirmTest, RemakeGoesBackToTheMediaPageOnlyForAnUnregisteredMedium)
{
    // The two runs differ in the flag alone. Listed medium: Back goes to the profile-open page,
    // index 0. Unlisted medium: Back stops at the media page, index 1, where the medium can be
    // dealt with.
    for (bool notListed : {false, true}) {
        SCOPED_TRACE(notListed);
        CProfileCtrl resumed;
        Condition(resumed);
        resumed.SetMediaNotListed(notListed);
        std::vector<std::string> hooks;
        TestPage open(&hooks, "open", CConditionConfirmModel::kProfileOpenTemplate, 1);
        COutPutCondition2PageRemake media(1073, 1, 0);
        // The media page and the confirmation page must look at the same resumed profile, because
        // the flag that decides the way back is kept there.
        media.m_pRemakeSource = &resumed;
        CConditionConfirm page(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
        page.m_pSourceProfile = &resumed;
        RunPages({&open, &media, &page}, [&](CWizardSheet& sheet) {
            Click(sheet, ID_WIZBACK);
            EXPECT_EQ(sheet.GetActiveIndex(), notListed ? 1 : 0);
            Click(sheet, platform::IDCANCEL);
        }, 2);
    }
}

} // namespace
} // namespace conditions::test
