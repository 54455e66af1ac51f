// The save pages at the end of a wizard, driven offscreen in a real sheet: typed paths and
// names, Finish, the files on disk, the peer's notice and the refusals.

#include "ProfilePagesUi.h"

#include "profile/save/SavePath.h"
#include "profile/ui/ProfileConservationPage.h"

#include <QCheckBox>
#include <QPushButton>

namespace profile::test {
namespace {

using namespace tintcore;

// Each test has Make put one save page, filled from a freshly built profile, into a one-page
// wizard sheet and works it inside the RunSheet callback. RunSheet returns the id that ended the
// sheet, so Finish and Cancel can be told apart afterwards. What was saved is then read from disk,
// mostly into a new CProfileCtrl, so nothing still held by the page or the working profile can
// satisfy a check. Messages shown on the way gather in m_messages, which a test clears between
// steps to check each one alone.
class ConservationPageTest : public ProfilePagesTest
{
protected:
    void SetUp() override
    {
        ProfilePagesTest::SetUp();
        // Questions are answered with Yes unless a test puts another answer into m_answers. It is
        // set after the base SetUp so that nothing done there can replace it.
        m_defaultAnswer = platform::IDYES;
    }

    // The save page as the last page of a creation wizard.
    struct Wizard
    {
        // The member order matters: destruction runs from the last up, so the sheet goes before
        // the page it points to, the page before its owner, and the owner before the profile it
        // was made from.
        CProfileCtrl profile;
        std::unique_ptr<CInfoCtrl> owner;
        std::unique_ptr<CProfileConservationPage> page;
        CWizardSheet sheet{SHEET_MODE_MAIN, 3};
    };

    // Page picks the save page under test and build picks the format of the profile. The profile
    // is filled before the owner and the page are made from it. The struct lives on the heap, so
    // the raw pointers between its members stay valid when the unique_ptr is returned.
    template <class Page> std::unique_ptr<Wizard> Make(void (*build)(CProfileCtrl&, const QString&), int kind = 1)
    {
        auto w = std::make_unique<Wizard>();
        build(w->profile, kGloss);
        w->owner = InfoOwner(w->profile);
        w->page = std::make_unique<Page>(1052, kind, 0, w->owner.get());
        w->sheet.AddPage(w->page.get());
        w->sheet.SetWizardMode();
        return w;
    }
};

TEST_F(ConservationPageTest, FinishSavesProfileLabelAndCreator)
{
    auto w = Make<CProfileConservationPageKT>(BuildV3Profile);
    const QString folder = Folder();
    const int result = RunSheet(w->sheet, [&] {
        auto* creator = Find<QLineEdit>(*w->page, CProfileConservationPage::IDC_CREATOR);
        EXPECT_EQ(creator->text(), QStringLiteral("Demo Operator")) << "from the user-name file";
        EXPECT_TRUE(Find<QCheckBox>(*w->page, CProfileConservationPage::IDC_LABEL_FILE)->isChecked());
        EXPECT_FALSE(wizardtest::ButtonState(w->sheet).finish) << "no path yet";
        // The path is typed without an extension; for this V3 profile the page adds one, so
        // "studio" becomes "studio.icc" on disk and in GetSavedPath().
        Type(Find<QLineEdit>(*w->page, CProfileConservationPage::IDC_PATH), folder + QStringLiteral("studio"));
        Type(creator, QStringLiteral("Mika Sato"));
        EXPECT_TRUE(wizardtest::ButtonState(w->sheet).finish);
        SaveGalleryPicture(&w->sheet, QStringLiteral("CProfileConservationPageKT"),
                           QStringLiteral("The save page of a creation: profile path, creator's name and the label file"));
        Click(w->sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    const QString saved = folder + QStringLiteral("studio.icc");
    EXPECT_EQ(w->page->GetSavedPath(), saved);
    CProfileCtrl reread;
    int kind = 0;
    ASSERT_TRUE(reread.LoadProfileFile(saved, &kind));
    EXPECT_EQ(kind, CProfileCtrl::KIND_V3);
    EXPECT_EQ(CreatorOf(reread), QStringLiteral("Mika Sato"));
    EXPECT_TRUE(ReadBytes(folder + QStringLiteral("studio.txt")).contains("Media:Gloss vinyl\r\n"));
    // The typed creator replaces the stored name, so the next page would start with "Mika Sato"
    // instead of "Demo Operator". The comparison is exact: not even a line end may follow the
    // name.
    EXPECT_EQ(ReadBytes(UserNameFile()), QByteArray("Mika Sato"));
}

// The page class is the same as in the V3 test, so the extension follows the format of the
// profile: "older" becomes "older.cot" here.
TEST_F(ConservationPageTest, V2ProfileWithoutLabelFile)
{
    auto w = Make<CProfileConservationPageKT>(BuildV2Profile);
    const QString folder = Folder();
    EXPECT_EQ(RunSheet(w->sheet,
                       [&] {
                           Type(Find<QLineEdit>(*w->page, CProfileConservationPage::IDC_PATH),
                                folder + QStringLiteral("older"));
                           // The box starts checked, so this one click clears it, and no
                           // "older.txt" may appear beside the profile.
                           QTest::mouseClick(Find<QCheckBox>(*w->page, CProfileConservationPage::IDC_LABEL_FILE),
                                             Qt::LeftButton);
                           Click(w->sheet, ID_WIZFINISH);
                       }),
              ID_WIZFINISH);
    CProfileCtrl reread;
    int kind = 0;
    ASSERT_TRUE(reread.LoadProfileFile(folder + QStringLiteral("older.cot"), &kind));
    EXPECT_EQ(kind, CProfileCtrl::KIND_V2);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("older.txt")));
}

TEST_F(ConservationPageTest, SiblingToolIsToldAfterTheSave)
{
    // The application code is chosen before the peer and the page exist, so both work under it
    // from the start.
    SetCode(CAppParamSingleton::CODE_RIP_ZEP);
    SiblingPeer peer;
    auto w = Make<CProfileConservationPageKT>(BuildV3Profile);
    const QString path = Folder() + QStringLiteral("zep.icc");
    EXPECT_EQ(RunSheet(w->sheet,
                       [&] {
                           Type(Find<QLineEdit>(*w->page, CProfileConservationPage::IDC_PATH), path);
                           Click(w->sheet, ID_WIZFINISH);
                       }),
              ID_WIZFINISH);
    // Join comes before Received, so the notices are not counted while one is still under way.
    peer.Join();
    const QList<QByteArray> received = peer.Received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(SiblingPeer::Code(received[0]), 0x4E01);
    // The path was typed with its extension. A second ".icc" added to it would make this
    // comparison fail, as would a notice that named the file in another encoding than UTF-8.
    EXPECT_TRUE(received[0].endsWith(path.toUtf8())) << received[0].toHex().toStdString();
}

// One running sheet goes through three refusals in turn. The file's content is known beforehand,
// so the end of the test can show that none of the attempts touched it.
TEST_F(ConservationPageTest, RefusedSavesKeepThePageAndTheOldFile)
{
    auto w = Make<CProfileConservationPageKT>(BuildV3Profile);
    const QString folder = Folder(QStringLiteral("locked"));
    const QString path = folder + QStringLiteral("kept.icc");
    ASSERT_TRUE(WriteBytes(path, "the old profile"));
    SetReadOnly(path, true);
    const int result = RunSheet(w->sheet, [&] {
        auto* edit = Find<QLineEdit>(*w->page, CProfileConservationPage::IDC_PATH);
        // A path too long for the profile.
        Paste(edit, folder + QString(300, u'p'));
        // The message comes with the paste itself, before Finish is clicked, and the overlong path
        // leaves Finish disabled.
        EXPECT_TRUE(Shown(5318));
        EXPECT_FALSE(wizardtest::ButtonState(w->sheet).finish);

        // A read-only profile the operator keeps.
        m_messages.clear();
        Type(edit, path);
        m_answers = {platform::IDNO};
        Click(w->sheet, ID_WIZFINISH);
        // The question is the only message: answering No is the operator's choice and must not be
        // reported as a failed save on top.
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(4050)});
        EXPECT_TRUE(w->sheet.IsRunning());

        // A folder nobody may write to: reported, and the sheet stays.
        m_messages.clear();
        // The file becomes writable again, so the next refusal can come only from the folder and
        // question 4050 stays away.
        SetReadOnly(path, false);
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            ScopedPermissionsEnforced enforced;
            Click(w->sheet, ID_WIZFINISH);
        }
        // Write permission returns at once, so that the folder and its content can be removed
        // later.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(4051)});
        EXPECT_TRUE(w->sheet.IsRunning());
        Click(w->sheet, platform::IDCANCEL);
    });
    EXPECT_EQ(result, platform::IDCANCEL);
    EXPECT_EQ(ReadBytes(path), QByteArray("the old profile"));
    // One remaining entry shows that the failed save left no half-written or temporary file in the
    // folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("kept.icc")});
}

TEST_F(ConservationPageTest, EnterInThePathDoesNotFinish)
{
    auto w = Make<CProfileConservationPageKT>(BuildV3Profile);
    RunSheet(w->sheet, [&] {
        auto* edit = Find<QLineEdit>(*w->page, CProfileConservationPage::IDC_PATH);
        Type(edit, Folder() + QStringLiteral("enter"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Pending events run first, so a close that the key had merely queued would show up in the
        // next check.
        Pump();
        EXPECT_TRUE(w->sheet.IsRunning());
        Click(w->sheet, platform::IDCANCEL);
    });
    EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("enter.icc")));
}

// The page class decides the format: the profile is built as V3, yet it is saved as KIND_ICC. No
// extension is added either, so "press" stays "press" and is read back under that name.
TEST_F(ConservationPageTest, IccPageSavesAsTyped)
{
    auto w = Make<CProfileConservationPageICCProfile>(BuildV3Profile, 5);
    const QString path = Folder() + QStringLiteral("press");
    EXPECT_EQ(RunSheet(w->sheet,
                       [&] {
                           // isHidden() is true only for a widget that was hidden itself, so these
                           // checks do not pass merely because a parent is not on screen.
                           EXPECT_TRUE(Find(*w->page, CProfileConservationPage::IDC_CREATOR)->isHidden());
                           EXPECT_TRUE(Find(*w->page, CProfileConservationPage::IDC_CREATOR_CAPTION)->isHidden());
                           EXPECT_TRUE(Find(*w->page, CProfileConservationPage::IDC_LABEL_FILE)->isHidden());
                           Type(Find<QLineEdit>(*w->page, CProfileConservationPage::IDC_PATH), path);
                           SaveGalleryPicture(&w->sheet, QStringLiteral("CProfileConservationPageICCProfile"),
                                              QStringLiteral("The save page of an ICC profile: the path alone"));
                           Click(w->sheet, ID_WIZFINISH);
                       }),
              ID_WIZFINISH);
    CProfileCtrl reread;
    int kind = 0;
    ASSERT_TRUE(reread.LoadProfileFile(path, &kind));
    EXPECT_EQ(kind, CProfileCtrl::KIND_ICC);
    EXPECT_FALSE(QFile::exists(LabelFilePath(path)));
    EXPECT_EQ(ReadBytes(UserNameFile()), QByteArray("Demo Operator")) << "the ICC page names no creator";
}

} // namespace
} // namespace profile::test
