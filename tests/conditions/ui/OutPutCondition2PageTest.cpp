// The media page and its remake variant offscreen: the medium chosen by a click, the English
// name and material shown, the choice kept on the way back, and a kind without media.

#include "FirstSheetPages.h"

#include "conditions/firstsheet/ConditionConfirmModel.h"
#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition2PageRemake.h"
#include "platform/Singleton.h"
#include "support/Gallery.h"

#include <QLineEdit>

namespace conditions::test {
namespace {

using namespace wizardtest;
using Texts = QStringList;
using Condition2Page = COutPutCondition2Page;

// Runs the media page as the first page of a wizard sheet and works it by mouse, as an operator
// would. A test prepares the profile's condition and kind, builds the page, sets the page's public
// members and hands it to RunWithConfirm with a lambda that holds the clicks and checks and ends
// by clicking Cancel. What the page shows is read from its combo box and edits. What it hands on
// is read from the condition after Next, so the profiles must outlive the page that points to
// them.
class OutPutCondition2PageTest : public FirstSheetPagesTest
{
protected:
    // The controls carry their decimal control number as object name. findChild gives null for a
    // number the page does not have, so pass only ids of edits.
    static QLineEdit* Edit(const QWidget* page, unsigned id) { return page->findChild<QLineEdit*>(QString::number(id)); }
};

TEST_F(OutPutCondition2PageTest, ClickChoosesTheMediumAndNextSelectsIt)
{
    // Canvas is the second item of the list, so finding it preselected shows that the condition
    // was read and not that the combo box fell on its first item.
    m_profile.GetCondition()->SelectMedia(kCanvas);
    Condition2Page page(1073, 1, 0, &m_owner);
    RunWithConfirm(&page, [&](CWizardSheet& sheet) {
        QComboBox* media = Combo(&page, Condition2Page::IDC_MEDIA);
        EXPECT_EQ(ComboTexts(media), (Texts{"Gloss vinyl", "Canvas"}));
        EXPECT_EQ(media->currentText(), QStringLiteral("Canvas")) << "the condition's medium";
        EXPECT_EQ(Edit(&page, Condition2Page::IDC_MATERIAL)->text(), QStringLiteral("Textile"));
        EXPECT_FALSE(Edit(&page, Condition2Page::IDC_NAME_EN)->isVisible()) << "English system";
        EXPECT_EQ(sheet.GetPageMessage(), QStringLiteral("Please select a media to create profile.\n"));
        // The pick must reach both dependants at once: the material goes from Textile to PVC, and
        // m_strNameEN follows although its edit is hidden on this system.
        ClickComboItem(media, QStringLiteral("Gloss vinyl"));
        EXPECT_EQ(Edit(&page, Condition2Page::IDC_MATERIAL)->text(), QStringLiteral("PVC"));
        EXPECT_EQ(page.m_strNameEN, QStringLiteral("Gloss vinyl"));
        SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition2Page"),
                           QStringLiteral("The media page: registered media of the profile's kind"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(m_profile.GetCondition()->GetMediaCode(), kGloss);
        // Back: the operator's pick stays (same kind, no refill).
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(media->currentText(), QStringLiteral("Gloss vinyl"));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition2PageTest, MetallicProfileListsTheSiMediaAndANewKindRefills)
{
    // The kind has to be set before the page is shown, because it filters the list: 3 leaves the
    // one Si medium, 0 the two others.
    ProcessKind(m_profile) = 3;
    Condition2Page page(7118, 1, 0, &m_owner);
    RunWithConfirm(&page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(ComboTexts(Combo(&page, Condition2Page::IDC_MEDIA)), Texts{"Mirror film Si"});
        Click(sheet, ID_WIZNEXT);
        // Changed while the page is left, so the refill can only come from the return to it. Next
        // has just run with the Si medium chosen, hence the condition's medium is missing from the
        // new list.
        ProcessKind(m_profile) = 0;
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(ComboTexts(Combo(&page, Condition2Page::IDC_MEDIA)), (Texts{"Gloss vinyl", "Canvas"}));
        // The condition's " Si" medium is not of this kind: the first item.
        EXPECT_EQ(Combo(&page, Condition2Page::IDC_MEDIA)->currentText(), QStringLiteral("Gloss vinyl"));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition2PageTest, NoMediumOfTheKindKeepsNextBack)
{
    // Takes away the medium that kind 3 would list. ASSERT is used because with that medium still
    // there the checks below would run on a filled list.
    ASSERT_TRUE(Store()->DeleteMediaAt(2));
    ProcessKind(m_profile) = 3;
    Condition2Page page(7118, 1, 0, &m_owner);
    RunWithConfirm(&page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(Combo(&page, Condition2Page::IDC_MEDIA)->count(), 0);
        EXPECT_FALSE(ButtonState(sheet).next);
        EXPECT_EQ(MissingReason(&page), platform::LoadString(firstsheet::IDS_NO_SI_MEDIA));
        // Next is disabled, so a mouse click would prove nothing. Pressing it in code shows that
        // the sheet stays on index 0 that way too.
        sheet.PressButton(PSBTN_NEXT);
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_TRUE(m_profile.GetCondition()->GetMediaCode().isEmpty()) << "no medium handed to the condition";
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition2PageTest, CopySourceAndFallbackPreselect)
{
    CProfileCtrl source;
    MakeProfile(source);
    source.GetCondition()->SelectMedia(kCanvas);
    Condition2Page page(1074, 3, 0, &m_owner);
    // Both hints are set and disagree, so the Canvas shown below proves that the copy source goes
    // before the fallback name.
    page.m_pOtherProfile = &source;
    page.m_strFallbackMedia = QStringLiteral("Gloss vinyl");
    RunWithConfirm(&page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(Combo(&page, Condition2Page::IDC_MEDIA)->currentText(), QStringLiteral("Canvas"));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition2PageTest, NameEnglishShownOnAJapaneseSystemAndOnTheRemakePage)
{
    {
        // The language is switched before the reset, so that singletons created afterwards start
        // out on the Japanese system.
        m_install.SetJapanese(true);
        platform::ResetSingletonsForTest();
        Condition2Page page(1073, 1, 0, &m_owner);
        RunWithConfirm(&page, [&](CWizardSheet& sheet) {
            EXPECT_EQ(Combo(&page, Condition2Page::IDC_MEDIA)->currentText(), QStringLiteral("光沢塩ビ"));
            EXPECT_TRUE(Edit(&page, Condition2Page::IDC_NAME_EN)->isVisible());
            EXPECT_EQ(Edit(&page, Condition2Page::IDC_NAME_EN)->text(), QStringLiteral("Gloss vinyl"));
            Click(sheet, platform::IDCANCEL);
        });
    }
    // The Japanese page is already destroyed by the end of its block, so none of its state meets
    // the fresh singletons of the English part.
    platform::ResetSingletonsForTest();
    m_install.SetJapanese(false);
    // A second profile beside the fixture's m_profile: only with two of them can the checks after
    // Next tell which condition received the medium.
    CProfileCtrl resumed;
    MakeProfile(resumed);
    resumed.SetMediaNotListed(true);
    COutPutCondition2PageRemake page(1073, 1, 0);
    page.m_pRemakeSource = &resumed;
    page.m_strFallbackMedia = QStringLiteral("Canvas");
    RunWithConfirm(&page, [&](CWizardSheet& sheet) {
        // The system is English again, where the plain page hides this edit; the remake page shows
        // it all the same.
        EXPECT_TRUE(Edit(&page, Condition2Page::IDC_NAME_EN)->isVisible());
        EXPECT_EQ(Combo(&page, Condition2Page::IDC_MEDIA)->currentText(), QStringLiteral("Canvas"));
        EXPECT_EQ(Edit(&page, Condition2Page::IDC_NAME_EN)->text(), QStringLiteral("Canvas"));
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7032));
        SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition2PageRemake"),
                           QStringLiteral("Resuming a creation whose medium is not registered"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(resumed.GetCondition()->GetMediaCode(), kCanvas);
        EXPECT_TRUE(m_profile.GetCondition()->GetMediaCode().isEmpty()) << "the owner's profile is not touched";
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition2PageTest, RemakeWithoutAConditionGoesOn)
{
    CProfileCtrl resumed; // no profile, no condition
    COutPutCondition2PageRemake page(1073, 1, 0);
    page.m_pRemakeSource = &resumed;
    RunWithConfirm(&page, [&](CWizardSheet& sheet) {
        // Next has no condition to write the medium into. It must neither fail nor create one, and
        // the sheet moves from index 0 to 1.
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(resumed.GetCondition(), nullptr);
        Click(sheet, platform::IDCANCEL);
    });
}

} // namespace
} // namespace conditions::test
