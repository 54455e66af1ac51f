// The pages that open a profile before a wizard works on it, in real first-stage sheets: a
// saved profile opened again and copied, refusals, metallic profiles, and an interrupted
// creation resumed at its step.

#include "ProfilePagesUi.h"

#include "conditions/records/PrintData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/ui/ProfileConservationDlg.h"
#include "profile/ui/ProfileConservationPage.h"
#include "profile/ui/ProfileOpenPage.h"

#include <QComboBox>
#include <QPushButton>

namespace profile::test {
namespace {

using namespace tintcore;
using wizardtest::TestPage;

// Tests write a profile or an interruption file, type its path into an open page and press Next.
// The loaded profile lands in the CProfileCtrl given by SetProfileCtrl, and the sheet's page index
// tells the outcome: 0 means the open page refused and stayed, 1 is the media page and 2 the
// confirmation. Some tests carry the loaded profile on into a main-stage sheet, to save it or to
// resume its steps.
class OpenPagesTest : public ProfilePagesTest
{
protected:
    void SetUp() override
    {
        ProfilePagesTest::SetUp();
        m_defaultAnswer = platform::IDYES;
    }

    // Returns the full path of a V3 file written for the test. A failed save is reported by
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    QString SavedV3(const QString& name, const QString& media = kGloss, bool metallic = false)
    {
        CProfileCtrl profile;
        BuildV3Profile(profile, media);
        // The kind is changed after building and before saving, so the file itself carries it and
        // a page that opens the file finds it there.
        if (metallic)
            profile.GetProfileData()->GetProfileInfo().nProcessKind = CProfileCtrl::kProcessKindMetallic;
        const QString path = Folder() + name;
        EXPECT_TRUE(profile.SaveProfileFile(path, CProfileCtrl::KIND_V3, false));
        return path;
    }

    // A first-stage sheet: the open page, then two pages of the wizard (a media page and the
    // condition confirmation).
    struct FirstStage
    {
        CWizardSheet sheet{SHEET_MODE_CONDITION, 3};
        TestPage media{nullptr, "media", 999};
        // This page carries the number that the resume page looks for, so the resume page can jump
        // straight to it past the media page.
        TestPage confirmation{nullptr, "confirmation", CProfileRemakePageKT::kConfirmationPage};
        explicit FirstStage(CProfileOpenPage& page)
        {
            sheet.AddPage(&page);
            sheet.AddPage(&media);
            sheet.AddPage(&confirmation);
            sheet.SetWizardMode();
        }
    };

    // Next on the page with the path typed; the index of the page the sheet shows then.
    int NextWith(CProfileOpenPage& page, const QString& path)
    {
        // The index starts at -1, which no page has, so a callback that stops early cannot look
        // like a refusal (0) or a step forward (1).
        FirstStage stage(page);
        int index = -1;
        RunSheet(stage.sheet, [&] {
            Type(Find<QLineEdit>(page, CProfileOpenPage::IDC_PATH), path);
            // This must follow the typing, because each change of the path sets the completion
            // anew.
            page.SetCompleted(1); // Next also for the paths the edit refuses
            Pump();
            Click(stage.sheet, ID_WIZNEXT);
            index = stage.sheet.GetActiveIndex();
        });
        return index;
    }
};

TEST_F(OpenPagesTest, SavedProfileOpensAgainAndIsCopied)
{
    const QString original = SavedV3(QStringLiteral("original.icc"));
    CProfileCtrl source;
    CProfileCopyPageKT page(1054, 3, 0, nullptr);
    page.SetProfileCtrl(&source);
    // The path is set before the sheet runs, so the page has to take it over when it is first
    // shown, without any typing.
    page.SetProfilePath(original);
    FirstStage stage(page);
    RunSheet(stage.sheet, [&] {
        EXPECT_EQ(Find<QLineEdit>(page, CProfileOpenPage::IDC_PATH)->text(), original);
        EXPECT_EQ(Find<QLabel>(page, CProfileOpenPage::IDC_CAPTION)->text(), platform::LoadString(1808));
        EXPECT_EQ(page.GetCompleted(), 1) << "a preset path counts as chosen";
        SaveGalleryPicture(&stage.sheet, QStringLiteral("CProfileCopyPageKT"),
                           QStringLiteral("The copy wizard's source: the original profile"));
        Click(stage.sheet, ID_WIZNEXT);
        EXPECT_EQ(stage.sheet.GetActiveIndex(), 1);
    });
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    ASSERT_NE(source.GetProfileData(), nullptr);
    EXPECT_EQ(source.GetFilePath(), original);
    EXPECT_EQ(source.GetCondition()->GetMediaCode(), kGloss);

    // The copy saved under its own name through the save page.
    auto owner = InfoOwner(source);
    // The save page works on the profile just loaded, whose file path is still the original's. The
    // path typed below must win over it, or the copy would overwrite its source.
    CProfileConservationPageKT save(1052, 1, 0, owner.get());
    CWizardSheet main(SHEET_MODE_MAIN, 3);
    main.AddPage(&save);
    main.SetWizardMode();
    const QString copy = Folder() + QStringLiteral("copy");
    EXPECT_EQ(RunSheet(main,
                       [&] {
                           Type(Find<QLineEdit>(save, CProfileConservationPage::IDC_PATH), copy);
                           Click(main, ID_WIZFINISH);
                       }),
              ID_WIZFINISH);
    CProfileCtrl reread;
    ASSERT_TRUE(reread.LoadProfileFile(copy + QStringLiteral(".icc")));
    // The model comes from the built profile and has passed through two saves and two loads by
    // now, so it shows that the condition travels with the copy.
    EXPECT_EQ(reread.GetCondition()->GetModelCode(), QStringLiteral("VM1601001"));
    EXPECT_EQ(reread.GetCondition()->GetMediaCode(), kGloss);
    EXPECT_TRUE(CProfileCtrl().LoadProfileFile(original)) << "the original stays";
}

TEST_F(OpenPagesTest, ProfileSavedThroughTheDialogOpensAgainWithItsChoices)
{
    // Another user's profile: the dialog picks path, medium and creator; the wizard's end
    // saves to that path.
    CProfileCtrl theirs;
    BuildV3Profile(theirs, kGloss);
    CProfileConservationDlg dialog(1059, CProfileConservationDlg::MODE_OTHER_USER);
    dialog.SetProfileCtrl(&theirs);
    const QString typed = Folder() + QStringLiteral("reworked");
    ASSERT_EQ(RunDialog(dialog,
                        [&] {
                            // Index 1 is another medium than the kGloss the profile was built
                            // with; after reopening it has to come back as kCanvas.
                            Find<QComboBox>(dialog, CProfileConservationDlg::IDC_MEDIA)->setCurrentIndex(1);
                            Type(Find<QLineEdit>(dialog, CProfileConservationDlg::IDC_PATH), typed);
                            Type(Find<QLineEdit>(dialog, CProfileConservationDlg::IDC_CREATOR),
                                 QStringLiteral("Ines Kahl"));
                            QTest::mouseClick(Find<QPushButton>(dialog, platform::IDOK), Qt::LeftButton);
                        }),
              platform::IDOK);
    const QString saved = dialog.GetProfilePath();
    EXPECT_EQ(saved, typed + QStringLiteral(".icc"));
    // The dialog has changed the profile in memory and supplied the path, and this call writes the
    // file. The checks below read a separate CProfileCtrl, so medium and creator must really have
    // come from disk.
    ASSERT_TRUE(theirs.SaveProfileFile(saved, CProfileCtrl::KIND_V3, false));

    CProfileCtrl opened;
    CProfileCopyPageKT page(1054, 3, 0, nullptr);
    page.SetProfileCtrl(&opened);
    EXPECT_EQ(NextWith(page, saved), 1);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    ASSERT_NE(opened.GetProfileData(), nullptr);
    EXPECT_EQ(opened.GetFilePath(), saved);
    EXPECT_EQ(opened.GetCondition()->GetMediaCode(), kCanvas);
    EXPECT_EQ(CreatorOf(opened), QStringLiteral("Ines Kahl"));
}

TEST_F(OpenPagesTest, PathsAndFilesThatAreRefused)
{
    const QString folder = Folder();
    CProfileCtrl icc;
    BuildV3Profile(icc, kGloss);
    // This file is readable but of the wrong kind, which brings its own message, 4048. The
    // unreadable file below shares 6100 with a missing one.
    ASSERT_TRUE(icc.SaveProfileFile(folder + QStringLiteral("monitor.icc"), CProfileCtrl::KIND_ICC, false));
    ASSERT_TRUE(WriteBytes(folder + QStringLiteral("broken.icc"), "not a profile"));

    struct Case
    {
        // Each case pairs the typed path with the single message that Next must bring. The empty
        // path has its own message, 4007.
        QString path;
        unsigned message;
    } cases[] = {
        {QString(), 4007},
        {folder + QStringLiteral("monitor.icc"), 4048},
        {folder + QStringLiteral("broken.icc"), 6100},
        {folder + QStringLiteral("missing.icc"), 6100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        m_messages.clear();
        m_styles.clear();
        // Profile and page are new for every case, so nothing a previous case left behind can
        // influence the next.
        CProfileCtrl target;
        CProfileOpenTargetPage page(1054, 11, 0, nullptr);
        page.SetProfileCtrl(&target);
        EXPECT_EQ(NextWith(page, c.path), 0) << "the page stays";
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(c.message)});
        // Masking leaves only the icon part of the style, so the buttons do not matter. value(0)
        // gives 0 when no message came, which fails the check instead of reading past the end.
        EXPECT_EQ(m_styles.value(0) & platform::MB_ICONMASK, unsigned(platform::MB_ICONWARNING));
    }

    // The edit: too long a path is refused at once; a complete one is an existing file.
    CProfileOpenTargetPage page(1054, 11, 0, nullptr);
    FirstStage stage(page);
    RunSheet(stage.sheet, [&] {
        auto* edit = Find<QLineEdit>(page, CProfileOpenPage::IDC_PATH);
        m_messages.clear();
        // The filling brings the whole path to exactly 256 characters: a folder of 40 gets 216
        // letters. That length is already refused, so the longest path the edit takes is shorter.
        Paste(edit, folder + QString(256 - folder.size(), u'q'));
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(5318)});
        EXPECT_EQ(page.GetCompleted(), 0);
        Type(edit, folder + QStringLiteral("missing.icc"));
        EXPECT_EQ(page.GetCompleted(), 0);
        // A bare drive is no file, so the page stays incomplete just as it does for a missing
        // file.
        Type(edit, QStringLiteral("C:"));
        EXPECT_EQ(page.GetCompleted(), 0);
        // While typing, only the existence of the file counts. "broken.icc" therefore enables
        // Next, and its content is refused with 6100 only when Next is pressed.
        Type(edit, folder + QStringLiteral("broken.icc"));
        EXPECT_EQ(page.GetCompleted(), 1);
        Type(edit, m_install.DemoDir() + QStringLiteral("/Profiles/Ardent160 SX-CMYK Gloss vinyl.icc"));
        EXPECT_EQ(page.GetCompleted(), 1);
        SaveGalleryPicture(&stage.sheet, QStringLiteral("CProfileOpenTargetPage"),
                           QStringLiteral("The equalization's target: the profile printed to the target printer"));
        Click(stage.sheet, platform::IDCANCEL);
    });
}

TEST_F(OpenPagesTest, BrowseRemembersTheChosenFile)
{
    const QString chosen = SavedV3(QStringLiteral("browsed.icc"));
    CProfileOpenTargetPage page(1054, 11, 0, nullptr);
    FirstStage stage(page);
    RunSheet(stage.sheet, [&] {
        // The answer is prepared before the click, because the click does not return until the
        // file dialog has closed.
        wizardtest::AnswerFileDialog(chosen);
        QTest::mouseClick(Find<QPushButton>(page, CProfileOpenPage::IDC_BROWSE), Qt::LeftButton);
        Pump();
        EXPECT_EQ(Find<QLineEdit>(page, CProfileOpenPage::IDC_PATH)->text(), chosen);
        EXPECT_EQ(page.GetCompleted(), 1);
        Click(stage.sheet, platform::IDCANCEL);
    });
    QString remembered;
    CAppParamSingleton::GetInstance()->GetUserValue(QStringLiteral("FILE_SAVE_PROFILE"), remembered);
    // The whole path is remembered, file name included. It is stored when the file is chosen, not
    // on Next, so cancelling the sheet does not undo it.
    EXPECT_EQ(remembered, chosen);
}

TEST_F(OpenPagesTest, MetallicProfileNeedsMetallicMedia)
{
    const QString path = SavedV3(QStringLiteral("silver.icc"), kGloss, true);
    CProfileCtrl source;
    CProfileCopyPageKT page(1054, 3, 0, nullptr);
    page.SetProfileCtrl(&source);
    EXPECT_EQ(NextWith(page, path), 0);
    // Both messages are expected in this order: 3534 comes for any metallic profile here, and 3533
    // follows because no metallic medium is registered, which keeps the page. The extra
    // parentheses stop the macro from splitting its argument at the comma.
    EXPECT_EQ(m_messages, (QStringList{platform::LoadString(3534), platform::LoadString(3533)}));

    Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES ('000100003','銀 Si','Silver Si','Silver IN Si','PVC0');"));
    // The row is written to the database only, so the store must reload its media before the page
    // can find it. With a metallic medium present 3533 disappears, and 3534 no longer stops Next.
    ASSERT_TRUE(Store()->ReloadMedia());
    m_messages.clear();
    CProfileCopyPageKT again(1054, 3, 0, nullptr);
    again.SetProfileCtrl(&source);
    EXPECT_EQ(NextWith(again, path), 1);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(3534)});
}

TEST_F(OpenPagesTest, InterruptedCreationResumesAtItsStep)
{
    // A creation of four steps, interrupted on the third.
    CProfileCtrl working;
    BuildV3Profile(working, kGloss);
    auto owner = InfoOwner(working);
    CWizardSheet creation(SHEET_MODE_MAIN, 3);
    std::vector<std::unique_ptr<TestPage>> steps;
    for (int i = 0; i < 4; ++i) {
        // The four steps have the page numbers 501 to 504 but the sheet indexes 0 to 3, and the
        // interruption is recorded by index.
        steps.push_back(std::make_unique<TestPage>(nullptr, "step" + std::to_string(i), 501 + unsigned(i), 1,
                                                   owner.get()));
        creation.AddPage(steps.back().get());
    }
    creation.SetWizardMode();
    const QString interruption = Folder() + QStringLiteral("halfway.vovoro");
    RunSheet(creation, [&] {
        Click(creation, ID_WIZNEXT);
        Click(creation, ID_WIZNEXT);
        // Two clicks on Next lead from index 0 to index 2, the third step. Stopping here if that
        // fails keeps the interruption from being written at another step.
        ASSERT_EQ(creation.GetActiveIndex(), 2);
        wizardtest::AnswerFileDialog(interruption);
        QTest::mouseClick(Find<QPushButton>(*steps[2], CWizardPage::IDC_INTERRUPT), Qt::LeftButton);
        Pump();
    });
    ASSERT_TRUE(QFile::exists(interruption));

    // The resume wizard's first page: the medium is registered, so on to the confirmation.
    CProfileCtrl resumed;
    CProfileRemakePageKT page(1054, 1, 0, nullptr);
    page.SetProfileCtrl(&resumed);
    FirstStage stage(page);
    m_messages.clear();
    RunSheet(stage.sheet, [&] {
        EXPECT_EQ(Find<QLabel>(page, CProfileOpenPage::IDC_CAPTION)->text(), platform::LoadString(1809));
        Type(Find<QLineEdit>(page, CProfileOpenPage::IDC_PATH), interruption);
        SaveGalleryPicture(&stage.sheet, QStringLiteral("CProfileRemakePageKT"),
                           QStringLiteral("Resuming a creation: the interruption file"));
        Click(stage.sheet, ID_WIZNEXT);
        // The active page is compared directly, since an index of 1 would mean a stop at the media
        // page, which a registered medium makes needless.
        EXPECT_EQ(stage.sheet.GetActivePage(), &stage.confirmation);
    });
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    EXPECT_EQ(resumed.GetResumeStep(), 2);
    EXPECT_FALSE(resumed.IsMediaNotListed());
    // The interruption file must not become the profile's own path, or a later save could go over
    // it.
    EXPECT_TRUE(resumed.GetFilePath().isEmpty()) << "the resumed profile gets a new name";

    // The main stage opens at that step.
    CWizardSheet again(SHEET_MODE_MAIN, 3);
    for (const auto& step : steps)
        again.AddPage(step.get());
    again.SetWizardMode();
    // The resume step counts from zero like the sheet's indexes, so 2 can be passed on unchanged.
    // It is set after all pages are added, because the page must exist, and before the sheet runs.
    again.SetActivePage(resumed.GetResumeStep());
    RunSheet(again, [&] {
        EXPECT_EQ(again.GetActivePage(), steps[2].get());
        Click(again, platform::IDCANCEL);
    });
}

TEST_F(OpenPagesTest, ResumeWithAnUnregisteredMediumOrAnUnfitCondition)
{
    const QString path = Folder() + QStringLiteral("own.vovoro");
    {
        // The scope ends the writing profile before the file is opened, so the resumed one can
        // draw on the file alone.
        CProfileCtrl profile;
        BuildV3Profile(profile, kUnlisted);
        ASSERT_TRUE(profile.SaveProfileFile(path, CProfileCtrl::KIND_V3, false));
    }
    CProfileCtrl resumed;
    CProfileRemakePageKT page(1054, 1, 0, nullptr);
    page.SetProfileCtrl(&resumed);
    // The same page led to the confirmation for a registered medium. With an unlisted one it moves
    // to the next page, index 1, and IsMediaNotListed() tells later steps why.
    EXPECT_EQ(NextWith(page, path), 1) << "on to the page that chooses the medium";
    EXPECT_TRUE(resumed.IsMediaNotListed());

    // A V3 profile whose printer is marked unfit for V3.
    Store()->FindPrintData(QStringLiteral("VM1601001"))->m_strFilter = QStringLiteral("EX002");
    m_messages.clear();
    // The filter was changed in the store's own record in memory, so a new page meets it without a
    // reload.
    CProfileRemakePageKT unfit(1054, 1, 0, nullptr);
    unfit.SetProfileCtrl(&resumed);
    EXPECT_EQ(NextWith(unfit, path), 0);
    // The file itself has not changed and opened a moment ago, yet the unfit printer brings the
    // same message as an unreadable file.
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(6100)});
}

TEST_F(OpenPagesTest, LauncherMakesEveryPageByItsClassName)
{
    ScopedProfilePages registered;
    for (const QString& name : ProfilePageClassNames()) {
        // The factory returns a raw pointer and the page gets no parent here, so the unique_ptr
        // owns it and deletes it at the end of each round.
        std::unique_ptr<CWizardPage> page(CProfilePageFactory::Create(name, 1054, 1, nullptr));
        ASSERT_NE(page, nullptr) << name.toStdString();
        // Comparing the Qt class name catches a name registered for the wrong class, and also a
        // page class without Q_OBJECT, which would report the name of its base.
        EXPECT_EQ(QString::fromLatin1(page->metaObject()->className()), name);
    }
    EXPECT_NE(CWizardServices::GetProfileSaveDialog(), nullptr);
}

} // namespace
} // namespace profile::test
