// The profile information of the main view: the gate against the installed RIP engine library's
// version, and the creator shown for a profile that names none.

#include "RipFixture.h"

#include "platform/Format.h"
#include "platform/StringTable.h"
#include "printing/info/ViewInfoCtrl.h"
#include "printing/rip/KTXRipDllCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <QFile>

namespace {

using Version = std::array<int, 4>;

// Checks when a profile may be opened for display and which creator name fills in for a missing
// one. The plain tests run two static functions of CViewInfoCtrl over tables; the fixture tests go
// through OpenProfile with real files. For those, SetUp links the engine library into the test
// installation, MaskProfile saves a profile whose mask header asks for a chosen engine version,
// and OpenProfile weighs that against the library's version. A refusal shows in two places, the
// return value and the texts gathered in m_messages.
TEST(ViewInfoVersionGate, RequiredAgainstInstalled)
{
    struct Case
    {
        Version required;
        Version installed;
        unsigned message;
    };
    const Case cases[] = {
        {{5, 2, 0, 0}, {5, 1, 9, 9}, CViewInfoCtrl::IDS_NEWER_LIBRARY},
        {{5, 2, 0, 1}, {5, 2, 0, 0}, CViewInfoCtrl::IDS_NEWER_LIBRARY},
        {{6, 0, 0, 0}, {5, 9, 9, 9}, CViewInfoCtrl::IDS_NEWER_LIBRARY},
        {{5, 2, 0, 0}, {5, 2, 0, 0}, 0},
        {{5, 2, 0, 0}, {5, 3, 0, 0}, 0},
        // Field by field: a higher minor version wins over a lower build.
        {{5, 1, 9, 9}, {5, 2, 0, 0}, 0},
        // Profiles of beta engines, whatever is installed.
        {{4, 9, 9, 9}, {9, 0, 0, 0}, CViewInfoCtrl::IDS_BETA},
        {{3, 0, 0, 0}, {5, 3, 0, 0}, CViewInfoCtrl::IDS_BETA},
        {{0, 0, 0, 0}, {5, 3, 0, 0}, CViewInfoCtrl::IDS_BETA},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CViewInfoCtrl::CheckEngineVersion(c.required.data(), c.installed.data()), c.message)
            << c.required[0] << '.' << c.required[1] << '.' << c.required[2] << '.' << c.required[3] << " on "
            << c.installed[0] << '.' << c.installed[1] << '.' << c.installed[2] << '.' << c.installed[3];
}

TEST(ViewInfoCreator, DefaultForTheMakersOwnMediaCodes)
{
    // An empty creator means that no default is given. "100100001" gets none although its second
    // character is 0, because that position counts only in codes of 10 characters.
    const std::pair<const char*, const char*> cases[] = {
        {"012345678", "VELMORA"}, // 9 characters beginning with 0
        {"900012345", "VELMORA"}, // 9 characters beginning with 9000
        {"900112345", ""},        // 9001: a user's prefix
        {"000100001", "VELMORA"},  {"100100001", ""},
        {"1012345678", "VELMORA"},                  // 10 characters, second one 0
        {"1112345678", ""},        {"", "VELMORA"}, // neither 9 nor 10 characters
        {"12345", "VELMORA"},      {"12345678901", "VELMORA"},
    };
    for (const auto& [code, creator] : cases)
        EXPECT_EQ(CViewInfoCtrl::DefaultCreator(QString::fromLatin1(code)), QString::fromLatin1(creator))
            << code;
}

class ViewInfoCtrlTest : public rip::test::RipTest
{
protected:
    void SetUp() override
    {
        RipTest::SetUp();
        // The engine library in the installation's program folder, as installed.
        const QString library = QString::fromLatin1(ktxrip::kLibraryFileName);
        // A link is enough, since the tests only read the library's version or remove the link,
        // which leaves the built library in place.
        ASSERT_TRUE(
            QFile::link(QStringLiteral(VELMORA_BINARY_DIR "/bin/") + library, m_install.Path(Library())));
    }
    static QString Library()
    {
        return QStringLiteral("Bin/") + QString::fromLatin1(ktxrip::kLibraryFileName);
    }
    // The demo's profile with pass-mask data, saved as the program saves it with the header of
    // that data changed.
    QString MaskProfile(const QString& name, Version required, int dataVersion = 1, bool maskByte = false)
    {
        CProfileCtrl profile;
        // EXPECT and not ASSERT, because the fatal macros return without a value and this helper
        // returns a QString.
        EXPECT_TRUE(profile.LoadProfileFile(
            QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Profiles/Ardent160 SX-CMYK Gloss vinyl.icc")));
        auto* mask = dynamic_cast<tintcore::CMaskDownLoadEntry*>(
            profile.GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_MASKDOWNLOAD));
        EXPECT_NE(mask, nullptr);
        // The failed expectation above does not stop the helper, so the null pointer needs its own
        // way out; the caller then gets an empty path.
        if (!mask)
            return QString();
        // The header is changed between the two conversions: read from the buffer first, written
        // back after, so that the saved file carries the new values.
        mask->BufferToData();
        mask->GetTovaHeader().nVersion = dataVersion;
        std::copy(required.begin(), required.end(), mask->GetTovaHeader().nRequiredVersion);
        mask->DataToBuffer();
        // This flag lies in the profile info, apart from the mask entry, and has to be set as
        // well; only the "mask-v2.icc" case turns it on.
        profile.GetProfileData()->GetProfileInfo().byMaskDownLoad = maskByte ? 1 : 0;
        const QString path = m_install.Path(QStringLiteral("Job/") + name);
        // mkpath also succeeds when the folder exists, as it does from the second profile of a
        // test on.
        QDir().mkpath(m_install.Path(QStringLiteral("Job")));
        EXPECT_TRUE(profile.SaveProfileFile(path, CProfileCtrl::KIND_V3, true));
        return path;
    }
    QString Message(unsigned id, const QString& fileName) const
    {
        return platform::Format(platform::LoadString(id), {fileName});
    }
};

TEST_F(ViewInfoCtrlTest, InstalledEngineLibraryGatesProfilesThatNeedANewerOne)
{
    int installed[4] = {};
    ASSERT_TRUE(CKTXRipDllCtrl::GetRipLibraryVersion(installed));
    EXPECT_EQ(Version({installed[0], installed[1], installed[2], installed[3]}), Version({5, 3, 0, 0}));

    // One object serves all the opens, so that a refusal can be seen to leave the earlier file
    // name in place.
    CViewInfoCtrl info;
    EXPECT_TRUE(info.OpenProfile(MaskProfile(QStringLiteral("current.icc"), {5, 2, 0, 0})));
    EXPECT_EQ(info.m_strFileName, QStringLiteral("current.icc"));
    EXPECT_TRUE(m_messages.isEmpty());

    // Refused: the record keeps what it showed.
    EXPECT_FALSE(info.OpenProfile(MaskProfile(QStringLiteral("newer.icc"), {5, 4, 0, 0})));
    EXPECT_FALSE(info.OpenProfile(MaskProfile(QStringLiteral("beta.icc"), {4, 0, 0, 0})));
    EXPECT_FALSE(info.OpenProfile(MaskProfile(QStringLiteral("mask-v2.icc"), {5, 0, 0, 0}, 2, true)));
    EXPECT_EQ(info.m_strFileName, QStringLiteral("current.icc"));
    // One message for each refusal, in the order of the calls; the accepted profile adds none.
    EXPECT_EQ(m_messages,
              (QStringList{Message(CViewInfoCtrl::IDS_NEWER_LIBRARY, QStringLiteral("newer.icc")),
                           Message(CViewInfoCtrl::IDS_BETA, QStringLiteral("beta.icc")),
                           Message(CViewInfoCtrl::IDS_NEWER_PROGRAM, QStringLiteral("mask-v2.icc"))}));
}

TEST_F(ViewInfoCtrlTest, EveryDemoProfilePassesTheInstalledEngineLibrary)
{
    // Those with pass-mask data and those without.
    const QDir demo(QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Profiles"));
    const QStringList files = demo.entryList({QStringLiteral("*.icc")}, QDir::Files);
    // Without the count an empty folder would pass, as the loop would check nothing.
    ASSERT_EQ(files.size(), 4);
    for (const QString& file : files) {
        CViewInfoCtrl info;
        EXPECT_TRUE(info.OpenProfile(demo.filePath(file))) << file.toStdString();
        EXPECT_EQ(info.m_strFileName, file);
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

TEST_F(ViewInfoCtrlTest, WithoutTheEngineLibraryTheInformationIsShown)
{
    // With the link still there the version could be read and the profile below would be refused.
    ASSERT_TRUE(QFile::remove(m_install.Path(Library())));
    int installed[4] = {};
    EXPECT_FALSE(CKTXRipDllCtrl::GetRipLibraryVersion(installed));
    CViewInfoCtrl info;
    EXPECT_TRUE(info.OpenProfile(MaskProfile(QStringLiteral("newer.icc"), {5, 4, 0, 0})));
    EXPECT_EQ(info.m_strFileName, QStringLiteral("newer.icc"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

} // namespace
