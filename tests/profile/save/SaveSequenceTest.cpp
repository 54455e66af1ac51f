/*
 * Runs the save sequence from request to finished files and checks both what lands on disk and
 * what the operator is told. A request goes in with an owner of the profile's information entry;
 * the result returns the final path, the creator as stored and whether the label file was written.
 * The fixture collects message texts in m_messages and their styles in m_styles, and takes the
 * replies from m_answers, which must be filled before the save that asks. Written profiles are
 * read back through a second controller.
 */
#include "ProfilePagesFixture.h"

#include "profile/condition/ProfileCondition.h"
#include "profile/save/ProfileSave.h"
#include "profile/save/SavePath.h"

namespace profile::test {
namespace {

using namespace tintcore;

class SaveSequenceTest : public ProfilePagesTest
{
protected:
    // Every request asks for a label file and names the user name file, so each save can leave up
    // to three files.
    ProfileSaveRequest Request(const QString& path, int kind, unsigned filter)
    {
        ProfileSaveRequest request;
        request.path = path;
        request.creator = QStringLiteral("Hana Ito");
        request.filterId = filter;
        request.fileKind = kind;
        request.writeLabelFile = true;
        request.userNameFile = UserNameFile();
        return request;
    }
};

TEST_F(SaveSequenceTest, EveryKindIsWrittenAndReadsBack)
{
    struct Case
    {
        void (*build)(CProfileCtrl&, const QString&);
        int kind;
        unsigned filter;
        const char* typed;
        const char* written;
    } cases[] = {
        {BuildV3Profile, CProfileCtrl::KIND_V3, 1059, "v3", "v3.icc"},
        {BuildV3Profile, CProfileCtrl::KIND_V3, 1059, "v3b.icc", "v3b.icc"},
        {BuildV2Profile, CProfileCtrl::KIND_V2, 1056, "v2", "v2.cot"},
    };
    const QString folder = Folder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CProfileCtrl profile;
        c.build(profile, kGloss);
        // The sequence reaches the profile through this owner, which has to hold the information
        // entry.
        auto owner = InfoOwner(profile);
        const ProfileSaveResult result =
            SaveProfileSequence(nullptr, owner.get(), Request(folder + QLatin1String(c.typed), c.kind, c.filter));
        ASSERT_TRUE(result.saved);
        EXPECT_EQ(result.path, folder + QLatin1String(c.written));
        EXPECT_TRUE(result.labelWritten);
        EXPECT_TRUE(QFile::exists(LabelFilePath(result.path)));

        // A fresh controller can only know what the file holds, so these checks do not depend on
        // the state left in the one that saved.
        CProfileCtrl reread;
        int kind = 0;
        ASSERT_TRUE(reread.LoadProfileFile(result.path, &kind));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(CreatorOf(reread), QStringLiteral("Hana Ito"));
        EXPECT_EQ(reread.GetCondition()->GetMediaCode(), kGloss);
    }
    // Three saves have gone by and the name stands there once, so each save replaces the content
    // instead of adding to it.
    EXPECT_EQ(ReadBytes(UserNameFile()), QByteArray("Hana Ito")) << "no terminator, no line end";
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();

    // The ICC page's kind: the path as typed, no creator, no label file.
    CProfileCtrl icc;
    BuildV3Profile(icc, kGloss);
    const QString typed = folder + QStringLiteral("monitor");
    ASSERT_TRUE(SaveIccProfileSequence(nullptr, &icc, typed));
    CProfileCtrl reread;
    int kind = 0;
    ASSERT_TRUE(reread.LoadProfileFile(typed, &kind));
    EXPECT_EQ(kind, CProfileCtrl::KIND_ICC);
    EXPECT_FALSE(QFile::exists(LabelFilePath(typed)));
    // A failed ICC save is reported too.
    EXPECT_FALSE(SaveIccProfileSequence(nullptr, &icc, folder + QStringLiteral("no/monitor")));
    // The list was empty before the ICC saves, so this single text also shows that the successful
    // one reported nothing.
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4051)});
}

TEST_F(SaveSequenceTest, LongCreatorIsCutEverywhereItGoes)
{
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    auto owner = InfoOwner(profile);
    ProfileSaveRequest request = Request(Folder() + QStringLiteral("cut.icc"), CProfileCtrl::KIND_V3, 1059);
    // The limit is 32 characters, so 40 lose eight. The cut is announced but does not stop the
    // save, and the shortened name has to appear in the result, the user name file and the profile
    // alike.
    request.creator = QString(40, u'k');
    const ProfileSaveResult result = SaveProfileSequence(nullptr, owner.get(), request);
    ASSERT_TRUE(result.saved);
    EXPECT_EQ(result.creator, QString(32, u'k'));
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(5316)});
    // The mask leaves only the icon bits, so the buttons do not matter here. If no message was
    // shown, value(0) gives 0 and the check fails without reading past the list.
    EXPECT_EQ(m_styles.value(0) & platform::MB_ICONMASK, unsigned(platform::MB_ICONINFORMATION));
    EXPECT_EQ(ReadBytes(UserNameFile()), QByteArray(32, 'k'));
    CProfileCtrl reread;
    ASSERT_TRUE(reread.LoadProfileFile(result.path));
    EXPECT_EQ(CreatorOf(reread), QString(32, u'k'));
}

TEST_F(SaveSequenceTest, RefusalsWriteNothing)
{
    const QString folder = Folder();
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);

    // The owner's entry must be the information entry.
    CInfoCtrl wrongOwner;
    // The owner knows the right profile but holds its linearization entry, so the refusal can only
    // be about the entry.
    wrongOwner.SetProfileCtrl(&profile);
    wrongOwner.SetEntry(profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_LINEARIZATION));
    EXPECT_FALSE(SaveProfileSequence(nullptr, &wrongOwner, Request(folder + QStringLiteral("a"), 4, 1059)).saved);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("a.icc")));
    EXPECT_TRUE(Shown(4051));

    // An empty path.
    m_messages.clear();
    auto owner = InfoOwner(profile);
    EXPECT_FALSE(SaveProfileSequence(nullptr, owner.get(), Request(QString(), 4, 1059)).saved);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4051)});

    // A folder that does not exist: reported, nothing left behind.
    m_messages.clear();
    EXPECT_FALSE(SaveProfileSequence(nullptr, owner.get(), Request(folder + QStringLiteral("no/a"), 4, 1059)).saved);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4051)});
    // The first attempt aimed at this folder too, so the empty listing also covers it.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// The same request runs twice on a read-only file and only the answer differs. With No, the old
// bytes stay and no label file appears.
TEST_F(SaveSequenceTest, ReadOnlyProfileIsReplacedOnlyWhenTheOperatorAgrees)
{
    const QString path = Folder() + QStringLiteral("kept.icc");
    ASSERT_TRUE(WriteBytes(path, "the old profile"));
    SetReadOnly(path, true);
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    auto owner = InfoOwner(profile);

    m_answers = {platform::IDNO};
    EXPECT_FALSE(SaveProfileSequence(nullptr, owner.get(), Request(path, 4, 1059)).saved);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4050)});
    EXPECT_EQ(m_styles.value(0), unsigned(platform::MB_YESNO | platform::MB_ICONWARNING));
    EXPECT_EQ(ReadBytes(path), QByteArray("the old profile"));
    EXPECT_FALSE(QFile::exists(LabelFilePath(path)));

    m_answers = {platform::IDYES};
    ASSERT_TRUE(SaveProfileSequence(nullptr, owner.get(), Request(path, 4, 1059)).saved);
    // The new file is writable: the read-only state of the old one is not carried over.
    EXPECT_FALSE(IsReadOnlyFile(path));
    CProfileCtrl reread;
    // The old content was plain text, so a successful load shows that the file was really
    // replaced.
    EXPECT_TRUE(reread.LoadProfileFile(path));
}

TEST_F(SaveSequenceTest, FailedSaveLeavesTheOldProfile)
{
    const QString folder = Folder(QStringLiteral("locked"));
    const QString path = folder + QStringLiteral("old.icc");
    CProfileCtrl old;
    BuildV3Profile(old, kCanvas);
    ASSERT_TRUE(old.SaveProfileFile(path, CProfileCtrl::KIND_V3, false));
    const QByteArray before = ReadBytes(path);
    // Without write permission on the folder no file can be created in it, while old.icc itself
    // stays writable. A save that wrote straight into the old file would change it and be caught
    // by the byte comparison.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    auto owner = InfoOwner(profile);
    // Declared outside the block so that the result outlives the guard, which is held for the save
    // alone.
    ProfileSaveResult result;
    {
        ScopedPermissionsEnforced enforced;
        result = SaveProfileSequence(nullptr, owner.get(), Request(path, 4, 1059));
    }
    // The permission comes back before the checks, so that the folder can be listed now and
    // removed later.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4051)});
    EXPECT_EQ(ReadBytes(path), before);
    // The old profile is the only file, so the failed attempt leaves no partial or temporary file
    // either.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("old.icc")});
}

TEST_F(SaveSequenceTest, LabelFileThatCannotBeWrittenIsReportedButTheProfileStays)
{
    const QString folder = Folder();
    // A folder where the label file would go.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("blocked.txt")));
    CProfileCtrl profile;
    BuildV3Profile(profile, kGloss);
    auto owner = InfoOwner(profile);
    // The typed name becomes blocked.icc, and its label path blocked.txt is taken by the folder.
    // The profile is written first-class all the same: saved is true, labelWritten is false, and
    // the one message concerns the label.
    const ProfileSaveResult result =
        SaveProfileSequence(nullptr, owner.get(), Request(folder + QStringLiteral("blocked"), 4, 1059));
    EXPECT_TRUE(result.saved);
    EXPECT_FALSE(result.labelWritten);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(5319)});
    EXPECT_EQ(m_styles.value(0) & platform::MB_ICONMASK, unsigned(platform::MB_ICONERROR));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("blocked.icc")).isFile());
}

TEST_F(SaveSequenceTest, UserNameFileIsOptional)
{
    // An empty path and a missing folder both give false; the folder is not created on the way.
    EXPECT_FALSE(WriteUserNameFile(QString(), QStringLiteral("x")));
    EXPECT_FALSE(WriteUserNameFile(Folder() + QStringLiteral("no/UserNameFile"), QStringLiteral("x")));
    ASSERT_TRUE(WriteUserNameFile(UserNameFile(), QStringLiteral("Ünal")));
    // The name is stored as UTF-8: its four characters take five bytes, because the first one
    // needs two.
    EXPECT_EQ(ReadBytes(UserNameFile()), QStringLiteral("Ünal").toUtf8());
    QString learnt;
    // The return value is the name, and the argument receives the path of the file it was read
    // from.
    EXPECT_EQ(ReadUserName(learnt), QStringLiteral("Ünal"));
    EXPECT_EQ(learnt, UserNameFile());
}

} // namespace
} // namespace profile::test
