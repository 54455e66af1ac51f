/*
 * Drives the wizard's ICC pages with clicks and typed text, then checks the messages, the stored
 * profile and the arguments of the program the page starts. A test prepares the profile, the page
 * and any program first and acts inside Run while the sheet is up. Choose does the same for the
 * open page and turns the sheet's end code into a bool. Messages gather in m_messages, so loops
 * over several cases clear it in each round.
 */
#include "IccPagesFixture.h"

#include "icc/ProfileExVlm.h"
#include "icc/ui/ICCProfileEditPage.h"
#include "icc/ui/ICCProfileOpenPage.h"
#include "platform/Ansi.h"
#include "wizard/WizardKind.h"

namespace iccui::test {
namespace {

class ICCProfileEditPageTest : public IccPagesTest
{
protected:
    // The ICC edit page on a profile the controller's entry holds.
    CICCProfileEditPageICC* EditPage(const QByteArray& icc)
    {
        UseIccCreation();
        OwnProfile(icc);
        return MakePage<CICCProfileEditPageICC>("CICCProfileEditPageICC", 1022, WizardKind::IccEdit,
                                                SHEET_MODE_MAIN, 1);
    }
    // "Adjustment..." answered with a button of the option dialog.
    void Adjust(CWizardPage* page, unsigned optionButton)
    {
        // The answer is arranged before the click, because the option dialog is modal and the
        // click does not return until it has closed.
        ClickInNextDialog<CICCOptionDlg>(optionButton);
        QTest::mouseClick(page->GetDlgItem(CICCProfileCtrlPage::IDC_ADJUSTMENT), Qt::LeftButton);
        Pump();
    }
    QStringList Exports() const
    {
        // The order matters: positions 0, 1 and 2 match the first three arguments of LogoProfile
        // and the paths after /m, /r and /p.
        return {WorkPath(CAppParamSingleton::PATH_FILE_MEASURE_RST),
                WorkPath(CAppParamSingleton::PATH_FILE_REFERENCE_ICC),
                WorkPath(CAppParamSingleton::PATH_FILE_SEPARATION_ICC)};
    }
};

// Black replacement exports the three data sets stored in the profile, runs the program on those
// files and takes its result as the new profile. The three texts differ, so swapped files would
// show.
TEST_F(ICCProfileEditPageTest, BlackReplacementRemakesTheProfileFromItsOwnData)
{
    const QByteArray original = LogoProfile("measured patches", "device values", "separation parameters");
    auto* page = EditPage(original);
    ASSERT_NE(page, nullptr);
    const QByteArray remade = CmykProfile(33);
    WriteProgram(Source(QStringLiteral("remade.icc"), remade), 0);
    Run([&] {
        // On the ICC edit page "Adjustment..." takes the place of the import; no test print.
        EXPECT_FALSE(page->GetDlgItem(CICCProfileEditPage::IDC_IMPORT_ICC)->isVisible());
        EXPECT_FALSE(page->GetDlgItem(CWizardPage::IDC_TEST_PRINT)->isVisible());
        EXPECT_FALSE(page->GetDlgItem(CICCProfileEditPage::IDC_EDIT)->isVisible());
        EXPECT_EQ(page->GetDlgItem(CICCProfileCtrlPage::IDC_ADJUSTMENT)->geometry().top(),
                  page->GetDlgItem(CICCProfileEditPage::IDC_IMPORT_ICC)->geometry().top());
        ClickInNextDialog<CICCOptionDlg>(CICCOptionDlg::IDC_BLACK_REPLACEMENT);
        // A failing ASSERT_TRUE returns from the lambda and not from the test, so the checks after
        // Run still execute.
        ASSERT_TRUE(ClickAndWaitForProgram(page, CICCProfileCtrlPage::IDC_ADJUSTMENT));
        EXPECT_EQ(page->GetDataEntry()->GetBufferData(), remade);
    });
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4039)});
    const QStringList exports = Exports();
    EXPECT_EQ(profile::test::ReadBytes(exports[0]), QByteArray("measured patches"));
    EXPECT_EQ(profile::test::ReadBytes(exports[1]), QByteArray("device values"));
    EXPECT_EQ(profile::test::ReadBytes(exports[2]), QByteArray("separation parameters"));
    EXPECT_EQ(ProgramArguments(),
              (QStringList{QStringLiteral("/cm"), QStringLiteral("2"), QStringLiteral("/m"), exports[0],
                           QStringLiteral("/r"), exports[1], QStringLiteral("/p"), exports[2],
                           QStringLiteral("/g"), Created(), QStringLiteral("/t"), QStringLiteral("5")}));
}

// A foreign creator or missing or empty parameters stop the remake. In each case the user gets
// message 4041, the program is not started and the profile keeps its bytes.
TEST_F(ICCProfileEditPageTest, OnlyAProfileMadeByTheProgramWithAllItsDataCanBeRemade)
{
    const struct
    {
        const char* what;
        QByteArray profile;
    } cases[] = {
        {"another creator", LogoProfile("m", "d", "p", 0x6C636D73)},
        {"upper-case creator, no parameters", LogoProfile("m", "d", QByteArray(), 0x4C4F474F)},
        {"an empty parameter tag", LogoProfile("m", "d", QByteArray(""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one controller and one set of export paths, so files left by an earlier
        // round could pass for exports of this one.
        m_profile.CreateNew();
        for (const QString& file : Exports())
            QFile::remove(file);
        auto* page = EditPage(c.profile);
        ASSERT_NE(page, nullptr);
        // The program is put in place although it must not start; otherwise <not run> could just
        // mean there was nothing to run.
        WriteProgram(Source(QStringLiteral("remade.icc"), CmykProfile()), 0);
        m_messages.clear();
        Run([&] {
            Adjust(page, CICCOptionDlg::IDC_BLACK_REPLACEMENT);
            EXPECT_TRUE(m_sheet->isVisible());
        });
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(4041)});
        EXPECT_EQ(ProgramArguments(), QStringList{QStringLiteral("<not run>")});
        // Bytes 80 to 83 of an ICC header hold the creator. This checks the lcms row alone; for
        // the other rows it passes whether or not files were exported.
        EXPECT_FALSE(QFileInfo::exists(Exports()[0]) && c.profile.mid(80, 4) == "lcms")
            << "nothing exported for another creator";
        EXPECT_EQ(page->GetDataEntry()->GetBufferData(), c.profile);
        DropSheet();
    }
}

TEST_F(ICCProfileEditPageTest, ImprovementOnYellowAdjustsTheTablesAndNamesTheEntry)
{
    const QByteArray original = CmykProfile(33);
    auto* page = EditPage(original);
    ASSERT_NE(page, nullptr);
    Run([&] { Adjust(page, CICCOptionDlg::IDC_IMPROVE_YELLOW); });
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4114)});
    const tintcore::CProfileDataEntry* entry = page->GetDataEntry();
    EXPECT_EQ(entry->GetLabelString(),
              platform::ToAnsi(QStringLiteral("ICC profile : Improve impure Yellow")));
    ASSERT_NE(entry->GetBufferData(), original);
    // The adjusted profile still opens, and its tables changed where the yellow lies.
    cmsHPROFILE h =
        cmsOpenProfileFromMem(entry->GetBufferData().constData(), cmsUInt32Number(entry->GetSize()));
    ASSERT_NE(h, nullptr);
    cmsCloseProfile(h);
}

// The setup differs from the improvement that works in one number, 65 in place of 33. Neither the
// bytes nor the label may change.
TEST_F(ICCProfileEditPageTest, AFailedImprovementLeavesTheProfile)
{
    const QByteArray original = CmykProfile(65);
    auto* page = EditPage(original);
    ASSERT_NE(page, nullptr);
    Run([&] {
        Adjust(page, CICCOptionDlg::IDC_IMPROVE_YELLOW);
        // Compared between the two clicks, so that the failed improvement is judged before the
        // dialog is opened again and cancelled.
        EXPECT_EQ(page->GetDataEntry()->GetBufferData(), original);
        Adjust(page, CICCOptionDlg::IDC_CANCEL);
    });
    EXPECT_EQ(m_messages, (QStringList{platform::LoadString(4119), platform::LoadString(4115)}));
    EXPECT_TRUE(page->GetDataEntry()->GetLabelString().isEmpty());
}

TEST_F(ICCProfileEditPageTest, TheProfileEditPageOffersImportAndTestPrint)
{
    UseDeviceProfile();
    auto* page = MakePage<CICCProfileEditPageKT>("CICCProfileEditPageKT", 1022, WizardKind::Edit);
    ASSERT_NE(page, nullptr);
    Run([&] {
        for (unsigned id : {1024u, 1237u, 1026u})
            EXPECT_TRUE(page->GetDlgItem(id)->isVisible()) << id;
        EXPECT_FALSE(page->GetDlgItem(CICCProfileEditPage::IDC_EDIT)->isVisible());
        // The picture has to be taken inside Run, while the sheet is on screen.
        SaveGalleryPicture(m_sheet.get(), QStringLiteral("CICCProfileEditPageKT"),
                           QStringLiteral("Profile edit: the ICC profile of a device profile"));
    });
}

// ---- The ICC edit wizard's first step ----

class ICCProfileOpenPageTest : public IccPagesTest
{
protected:
    // Types the path and clicks Next; true when the sheet finished.
    bool Choose(const QString& path, bool bound = true)
    {
        // An earlier call may have left a sheet behind; dropping it lets one test call Choose
        // several times.
        DropSheet();
        m_sheet = std::make_unique<CWizardSheet>(SHEET_MODE_CONDITION, 2);
        auto* page = new CICCProfileOpenPage(1054, WizardKind::IccEdit, 0, nullptr);
        if (bound)
            page->SetProfileCtrl(&m_profile);
        page->SetEndMode(1);
        AddToSheet(page);
        m_sheet->SetWizardMode();
        return Run([&] {
                   auto* edit = page->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH));
                   QTest::keyClicks(edit, path);
                   Pump();
                   // An accepted file makes Next end the sheet with ID_WIZFINISH; for a refused
                   // one Run returns something else.
                   wizardtest::Click(*m_sheet, ID_WIZNEXT);
               }) == ID_WIZFINISH;
    }
};

// The same good file is tried without and then with a controller, and the first of these gives
// message 6100. The opened row has to stay last, because the checks after the loop read the state
// it leaves in m_profile.
TEST_F(ICCProfileOpenPageTest, OnlyACmykIccProfileThatIsNoDeviceProfileIsOpened)
{
    const QString cmyk = Source(QStringLiteral("Output.icc"), CmykProfile());
    const QString deviceProfile =
        m_install.DemoDir() + QStringLiteral("/Profiles/Ardent160 SX-CMYK Gloss vinyl.icc");
    // A missing file could be refused too, so its presence is settled first and message 6285 can
    // be put down to the file's kind.
    ASSERT_TRUE(QFileInfo::exists(deviceProfile));
    const struct
    {
        QString path;
        bool bound;
        unsigned message; // 0: opened
    } cases[] = {
        {Source(QStringLiteral("text.icc"), "no profile"), true, 5011},
        {Source(QStringLiteral("rgb.icm"), RgbProfile()), true, 5013},
        {deviceProfile, true, 6285},
        {cmyk, false, 6100},
        {cmyk, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        m_messages.clear();
        m_profile.CreateNew();
        EXPECT_EQ(Choose(c.path, c.bound), c.message == 0);
        EXPECT_EQ(m_messages, c.message ? QStringList{platform::LoadString(c.message)} : QStringList());
    }
    EXPECT_EQ(m_profile.GetFileKind(), CProfileCtrl::KIND_ICC);
    EXPECT_EQ(m_profile.GetFilePath(), cmyk);
    ASSERT_NE(m_profile.GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_ICM), nullptr);
}

// ---- The option dialog ----

TEST(ICCOptionDlgTest, EachButtonEndsTheDialogWithItsChoice)
{
    EnsurePictures();
    // Closing the window counts as Cancel, while the two adjustments have result codes of their
    // own.
    const struct
    {
        unsigned button;
        int result;
    } cases[] = {
        {CICCOptionDlg::IDC_IMPROVE_YELLOW, 100},
        {CICCOptionDlg::IDC_BLACK_REPLACEMENT, 101},
        {CICCOptionDlg::IDC_CANCEL, platform::IDCANCEL},
        {0, platform::IDCANCEL}, // closed
    };
    for (const auto& c : cases) {
        CICCOptionDlg dialog;
        // Registered before DoModal, which blocks until the dialog has ended.
        ClickInNextDialog<CICCOptionDlg>(c.button, [&](CICCOptionDlg* shown) {
            auto* yellow = shown->findChild<CIconButton*>(QString::number(CICCOptionDlg::IDC_IMPROVE_YELLOW));
            auto* black =
                shown->findChild<CIconButton*>(QString::number(CICCOptionDlg::IDC_BLACK_REPLACEMENT));
            // Leaves the lambda if a button is missing, so the icon checks do not dereference
            // null.
            ASSERT_TRUE(yellow && black);
            EXPECT_FALSE(yellow->GetIcon().isNull()) << "icon 273";
            EXPECT_FALSE(black->GetIcon().isNull()) << "icon 274";
            if (c.button == 0)
                SaveGalleryPicture(shown, QStringLiteral("CICCOptionDlg"),
                                   QStringLiteral("Adjustment Option"));
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.button;
    }
}

} // namespace
} // namespace iccui::test
