// Both ways to an ICC profile, in the program on the demo installation exactly as it is laid out
// (no data file of it changed by the test), through the windows an operator sees: the ICC step of
// a device profile's creation prints the profiling chart on a printer of the demo's model and
// makes the profile from it; the ICC creation for CMYK saves that chart's pages and makes its
// profile from the same print. The installation's own outside programs measure and make.

#include "ProgramRunTest.h"

#include "../../printing/ui/PrintDialogDriver.h"

#include "icc/ICCTableEditor.h"
#include "icc/ui/ICCProfileMakePage.h"
#include "platform/Format.h"
#include "printing/ui/charts/SaveChartPage.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/view/ViewCommands.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileDataEntry.h"
#include "support/OperatorView.h"
#include "wizard/WizardTestSupport.h"

#include <QFileInfo>
#include <lcms2.h>

namespace launchertest {
namespace {

using wizardtest::Click;

// What makes a profile the profile-creation program's own, made from a measurement: Little CMS
// opens it, and it carries the creator and the measurement it was made from.
void ExpectMadeFromAMeasurement(const QByteArray& icc, const char* what)
{
    ASSERT_FALSE(icc.isEmpty()) << what;
    cmsHPROFILE profile = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    EXPECT_NE(profile, nullptr) << what;
    if (profile) {
        EXPECT_EQ(cmsGetColorSpace(profile), cmsSigCmykData) << what;
        cmsCloseProfile(profile);
    }
    CICCTableEditor tags;
    ASSERT_TRUE(
        tags.LoadFromMemory(reinterpret_cast<const uint8_t*>(icc.constData()), uint32_t(icc.size()), false))
        << what;
    EXPECT_TRUE(tags.HasCreatorLogo()) << what;
    const uint8_t* measurement = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(tags.FindPrivateTag(QStringLiteral("CIED"), &measurement, &size)) << what;
    // Every patch of the demo's profiling chart.
    EXPECT_TRUE(QByteArray::fromRawData(reinterpret_cast<const char*>(measurement), qsizetype(size))
                    .contains("NUMBER_OF_SETS\t918"))
        << what;
}

class IccRoutesEndToEndTest : public ProgramRunTest
{
};

TEST_F(IccRoutesEndToEndTest, TheCreationsIccStepAndTheCmykCreationEachMakeAProfileFromThePrintedChart)
{
    ChartOutput output;
    const auto printer = StartChartPrinter(m_install, output);
    ASSERT_NE(printer, nullptr);

    // ---- The device profile's ICC step: the chart printed page by page, as the demo's model
    // asks, and the profile made from it ----
    const QString made = Made() + QStringLiteral("Gloss");
    bool iccStep = false;
    ASSERT_TRUE(RunWizard(viewcommands::ID_NEW_CREATION,
                          {[&](CWizardSheet& sheet) {
                               WalkConditions(sheet,
                                              {QStringLiteral("V3"), QStringLiteral("Ardent 160"),
                                               QStringLiteral("SX ink CMYK"), QStringLiteral("Gloss vinyl")});
                           },
                           [&](CWizardSheet& sheet) {
                               WalkToSave(sheet, made, output, [&](CWizardSheet& s, CWizardPage* page) {
                                   auto* icc = qobject_cast<CICCProfileMakePageKT*>(page);
                                   if (!icc || iccStep)
                                       return true;
                                   EXPECT_EQ(icc->GetChartNumber(), 6);
                                   iccStep = MakeIccProfile(s, *icc, output);
                                   if (!iccStep)
                                       s.EndSheet(platform::IDCANCEL);
                                   return iccStep;
                               });
                           }},
                          1800000));
    ASSERT_TRUE(iccStep);
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    CProfileCtrl saved;
    ASSERT_TRUE(saved.LoadProfileFile(made + QStringLiteral(".icc")));
    const tintcore::CProfileDataEntry* entry =
        saved.GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_ICM);
    ASSERT_NE(entry, nullptr);
    ExpectMadeFromAMeasurement(entry->GetBufferData(), "the device profile's ICC entry");

    // ---- The ICC creation for CMYK: its chart's two pages saved to print elsewhere; the profile
    // made from the print above ----
    const QString iccMade = Made() + QStringLiteral("Press");
    ASSERT_TRUE(RunWizard(
        viewcommands::ID_ICC_CMYK, {[&](CWizardSheet& sheet) {
            wizardtest::Pump();
            auto* save = qobject_cast<CSaveChartPage*>(sheet.GetActivePage());
            ASSERT_NE(save, nullptr);
            ASSERT_TRUE(wizardtest::ButtonState(sheet).next) << "the chart's pages are found";
            {
                rip::test::ModalDriver files;
                files.files = {Made() + QStringLiteral("chart-1.tif"),
                               Made() + QStringLiteral("chart-2.tif")};
                velmora::test::ClickInView(save->GetDlgItem(CSaveChartPage::IDC_SAVE_AS));
                wizardtest::Pump();
            }
            EXPECT_EQ(
                TakeUnexpectedBoxes(),
                QStringList({platform::Format(platform::LoadString(CSaveChartPage::IDS_SAVE_PAGES), {2, 2}),
                             platform::LoadString(CSaveChartPage::IDS_SAVED)}));
            EXPECT_TRUE(QFileInfo(Made() + QStringLiteral("chart-2.tif")).isFile());
            Click(sheet, ID_WIZNEXT);
            auto* page = qobject_cast<CICCProfileMakePageICC*>(sheet.GetActivePage());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetChartNumber(), 9);
            ASSERT_TRUE(MakeIccProfile(sheet, *page, output));
            WalkToSave(sheet, iccMade, ChartOutput{});
        }},
        900000));
    EXPECT_EQ(TakeUnexpectedBoxes(), QStringList());
    const QString icc =
        QFileInfo::exists(iccMade + QStringLiteral(".icc")) ? iccMade + QStringLiteral(".icc") : iccMade;
    QFile file(icc);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << icc.toStdString();
    ExpectMadeFromAMeasurement(file.readAll(), "the ICC creation's profile");
}

} // namespace
} // namespace launchertest
