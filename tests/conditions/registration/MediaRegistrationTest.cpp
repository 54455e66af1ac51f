// Media registration without its dialog: code issuing, the refusals of a new medium, the
// database's refusal and failure with the error log, deletion, the copy that undoes a session
// and what a failure while taking or putting it back leaves, and the CSV export read back.

#include "registration/RegistrationFixture.h"

#include "conditions/registration/MediaErrorLog.h"
#include "conditions/registration/MediaListCsv.h"
#include "conditions/registration/MediaRegistration.h"
#include "foundation/settings/TWRException.h"
#include "platform/Singleton.h"
#include "platform/StringTable.h"
#include "tintcore/ProfileAccess.h"

#include <QDateTime>
#include <QDir>
#include <optional>
#include <stdexcept>

namespace conditions::test {
namespace {

// The text of the CTWRException the action throws; empty when it throws none.
template <class Action> QString ThrownText(Action&& action)
{
    // Only CTWRException is turned into text. Any other exception passes through and fails the
    // test, so it cannot be mistaken for a refusal.
    try {
        action();
    } catch (const CTWRException& e) {
        return e.GetText();
    }
    return QString();
}

QString Text(unsigned id)
{
    return platform::LoadString(id);
}

// A CSV reader after RFC 4180: quoted fields may hold commas, doubled quotes and line breaks.
QList<QStringList> ReadCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    // This flag decides what commas and line breaks mean: inside quotes they are plain text,
    // outside they end a field or a record.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote has to be tested before the single one, or the first of the pair
            // would end the field. The second quote is skipped, so "" in the text becomes one
            // quote in the field.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Outside quotes only CR LF ends a record. The field in progress still has to be added
            // first, and the LF is skipped below so that it does not start the next field.
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Takes up a last record without a closing line break. After a final CR LF both field and
    // record are empty, so no blank record is added.
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

class MediaRegistrationTest : public RegistrationTest
{
protected:
    // A registration whose database steps can be made to fail or throw.
    class Registration : public CMediaRegistration
    {
    public:
        std::optional<int> addResult;
        bool throwAfterAdd = false;
        bool throwOnDelete = false;

    protected:
        int AddMediaName(const CMediaData& media) override
        {
            const int result = addResult ? *addResult : CMediaRegistration::AddMediaName(media);
            // The throw comes after the base class has written, so the caller sees a failure
            // although the row is already in the database.
            if (throwAfterAdd)
                throw std::runtime_error("injected");
            return result;
        }
        bool DeleteMediaName(const QString& code) override
        {
            if (throwOnDelete)
                throw std::runtime_error("injected");
            return CMediaRegistration::DeleteMediaName(code);
        }
    };
};

TEST_F(MediaRegistrationTest, TheNextCodeFollowsTheHighestNumberOfThisInstallation)
{
    SeedDemoMedia();
    CMediaRegistration data;
    ASSERT_TRUE(data.Open());
    // A code is the four-digit prefix followed by a five-digit number: 0001 and 00042 give
    // 000100042. Only codes with the own prefix raise the counter.
    EXPECT_EQ(data.GetPrefix(), QStringLiteral("0001"));
    EXPECT_EQ(data.GetCounter(), 41) << "the foreign 50 does not count";
    EXPECT_EQ(data.GetNextCode(), QStringLiteral("000100042"));
    EXPECT_TRUE(data.CanRegister());

    // From the store: own media only, in store order, with the own mark and their types.
    QStringList listed;
    for (const tag_RegistMediaRow& row : data.GetRows())
        listed << QStringLiteral("%1|%2|%3|%4")
                      .arg(row.strCode, row.strNameEN, row.strMaterialText)
                      .arg(row.dwItemValue, 0, 16);
    // The last column is the item value in hex. Its top byte is the mark, 1 for own media, and the
    // low part is the index of the row, so 1000002 is the own medium at index 2.
    EXPECT_EQ(listed, (QStringList{"000100003|Gloss vinyl|PVC|1000000", "000100007|Photo paper|Paper|1000001",
                                   "000100041|Banner 510|Banner|1000002"}));

    CMediaData* media = data.RegisterMedia(QStringLiteral("Mesh"), QStringLiteral("Mesh"),
                                           QStringLiteral("Mesh"), QStringLiteral("TEX0"));
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->m_strCode, QStringLiteral("000100042"));
    EXPECT_EQ(media->m_strMaterialText, QStringLiteral("Textile"));
    // The number moves on only once the registration has succeeded, here from 42 to 43.
    EXPECT_EQ(data.GetNextCode(), QStringLiteral("000100043"));
    EXPECT_TRUE(data.IsChanged());
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3)) << "released after the registration";
    // A registration has to reach both places: the row in the database and the entry at the end of
    // the store.
    EXPECT_TRUE(DatabaseRows().contains(QStringLiteral("000100042|Mesh|Mesh|Mesh|TEX0")));
    EXPECT_EQ(StoreRows().last(), QStringLiteral("000100042|Mesh|Mesh|Mesh|TEX0"));
}

// On the demo installation as it is laid out, the media its profiles name are registered, so the
// first registration issues a code that no demo profile carries.
TEST_F(MediaRegistrationTest, OnTheDemoTheFirstCodeIsNoDemoProfilesMedium)
{
    // Replaces the database set up by the fixture with the one that belongs to the demo
    // installation, since this test is about the media registered there.
    ASSERT_TRUE(QFile::remove(MediaDatabase()));
    ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
    CMediaRegistration data;
    ASSERT_TRUE(data.Open());
    EXPECT_EQ(data.GetNextCode(), QStringLiteral("000100006"));
    QStringList registered;
    for (const tag_RegistMediaRow& row : data.GetRows())
        registered << row.strCode;

    const QDir demo(m_install.DemoDir() + QStringLiteral("/Profiles"));
    const QStringList profiles = demo.entryList({QStringLiteral("*.icc")}, QDir::Files);
    // Without this check the loop below would pass on an empty folder without having compared
    // anything.
    ASSERT_EQ(profiles.size(), 4);
    for (const QString& name : profiles) {
        tintcore::CProfileAccess profile;
        tintcore::CError error;
        ASSERT_TRUE(profile.Init(demo.filePath(name), error)) << name.toStdString();
        const QString code = profile.GetProfileInfo().strMediaCode;
        // Both directions count: the medium of each profile is already registered, and the code to
        // be issued next is not one of them. Otherwise a new medium would take over an existing
        // profile.
        EXPECT_TRUE(registered.contains(code)) << name.toStdString() << ' ' << code.toStdString();
        EXPECT_NE(code, data.GetNextCode()) << name.toStdString();
    }
    CMediaData* media = data.RegisterMedia(QStringLiteral("Mesh"), QStringLiteral("Mesh"),
                                           QStringLiteral("Mesh"), QStringLiteral("TEX0"));
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->m_strCode, QStringLiteral("000100006"));
}

TEST_F(MediaRegistrationTest, DatabaseListMarksForeignMediaAndAnotherPrefixIssuesItsOwnCodes)
{
    SeedDemoMedia();
    // Both flags are set before the registration object is created and opened. The first lists the
    // whole database instead of the own media only, the second changes which codes are counted as
    // own.
    SetFlag("FLG_OTHER_USER_MEDIA", 1);
    SetFlag("MEDIA_CODE_PREFIX", 9);
    CMediaRegistration data;
    ASSERT_TRUE(data.Open());
    QStringList listed;
    for (const tag_RegistMediaRow& row : data.GetRows())
        listed
            << QStringLiteral("%1|%2|%3").arg(row.strCode, row.strMaterialText).arg(row.dwItemValue, 0, 16);
    // Every medium of the database, by code; the demo's own user codes are foreign here.
    EXPECT_EQ(listed,
              (QStringList{"000100003|PVC|2000000", "000100007|Paper|2000001", "000100041|Banner|2000002",
                           "000900050|Film|1000003", "SHORT01|Film|2000004", "USR1000001|PVC|2000005",
                           "USR1000002|Textile|2000006", "USR2000001|Paper|2000007"}));
    // Prefix 9 is padded to 0009. The highest number under it is 50, so 51 follows; the 41 under
    // prefix 0001 plays no part.
    EXPECT_EQ(data.GetNextCode(), QStringLiteral("000900051"));
}

TEST_F(MediaRegistrationTest, GroupsCarryTheirMaterialsAndTexts)
{
    CMediaRegistration data;
    // Groups and texts are available without Open, and the database instance is released again
    // afterwards.
    data.FillGroups();
    QStringList groups;
    for (const auto& group : data.GetGroups())
        groups << data.GetGroupText(group->dwGroupLocalizeKey) + u':' + group->arrMaterialCodes.join(u',');
    EXPECT_EQ(groups, (QStringList{"Vinyl and banner:BAN0,PVC0", "Paper and film:FLM0,PAP0", "Fabric:TEX0",
                                   "Other:"}));
    EXPECT_EQ(data.GetMaterialText(4102), QStringLiteral("Banner"));
    EXPECT_EQ(data.GetMaterialText(9999), QString());
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3));

    m_install.SetJapanese(true);
    // The reset stands between the language switch and the new object, so that no singleton
    // created under English serves the Japanese texts.
    platform::ResetSingletonsForTest();
    CMediaRegistration japanese;
    EXPECT_EQ(japanese.GetMaterialText(4102), QStringLiteral("バナー"));
    EXPECT_EQ(japanese.GetGroupText(5103), QStringLiteral("布地"));
}

TEST_F(MediaRegistrationTest, TrailingBlanksOfEitherWidthAreTrimmed)
{
    // Half-width blanks and the full-width U+3000 are removed in any mixture, but only from the
    // end, and tabs stay. The result tells whether anything was cut off, which also holds for a
    // text of blanks alone that ends up empty.
    const struct
    {
        QString text, trimmed;
        bool removed;
    } cases[] = {{"Gloss  ", "Gloss", true},
                 {QStringLiteral("光沢\u3000 \u3000"), "光沢", true},
                 {QStringLiteral(" \u3000 "), "", true},
                 {"Gloss", "Gloss", false},
                 {" a b", " a b", false},
                 {"tab\t", "tab\t", false},
                 {"", "", false}};
    for (const auto& c : cases) {
        // The function shortens its argument in place, so it works on a copy and the case stays
        // available for the message.
        QString text = c.text;
        EXPECT_EQ(CMediaRegistration::TrimTrailingBlanks(text), c.removed) << c.text.toStdString();
        EXPECT_EQ(text, c.trimmed);
    }
}

TEST_F(MediaRegistrationTest, ANewMediumIsRefusedForTheFirstClashWithTheStoreInOrder)
{
    SeedMedia({{"000100001", "光沢", "Gloss", "Gloss IN", "PVC0"},
               {"000100002", "マット", "Matte", "Matte IN", "PAP0"}});
    CMediaRegistration data;
    ASSERT_TRUE(data.Open());
    // A medium being deleted is no longer listed, so its number is issued again.
    Store()->GetMediaAt(1)->m_nState = CMediaData::kStateDeleting;
    data.FillMediaRows();
    // With the second medium off the list the highest number is 1, so 2 is issued, a code the
    // store entry still carries. The first case below needs exactly this clash.
    ASSERT_EQ(data.GetNextCode(), QStringLiteral("000100002"));
    const QStringList before = DatabaseRows();

    const struct
    {
        const char *jp, *en, *in;
        unsigned refusal; // 0: registered
    } cases[] = {
        {"New", "New", "New", CMediaRegistration::IDS_SAME_CODE},
        // On an English system the display name is the English one.
        {"Gloss", "Other", "Other", CMediaRegistration::IDS_SAME_DISPLAY_NAME},
        {"Other", "Gloss", "Other", CMediaRegistration::IDS_SAME_NAME_EN},
        {"Other", "Other", "Gloss IN", CMediaRegistration::IDS_SAME_NAME_IN},
        {"Gloss", "Gloss", "Gloss IN", CMediaRegistration::IDS_SAME_DISPLAY_NAME},
    };
    // The code 000100002 clashes with the second store entry in each of these cases. Where a name
    // of the first entry matches, that name is reported instead, because the store is gone through
    // from the front. Within one entry the display name comes before the English name, as the last
    // case shows.
    for (const auto& c : cases) {
        EXPECT_EQ(ThrownText([&] {
                      data.RegisterMedia(QString::fromUtf8(c.jp), QString::fromUtf8(c.en),
                                         QString::fromUtf8(c.in), QStringLiteral("PVC0"));
                  }),
                  Text(c.refusal))
            << c.jp << "/" << c.en << "/" << c.in;
        // These refusals come before any write, so they do not count as a failed one.
        EXPECT_FALSE(data.IsWriteFailed());
    }
    EXPECT_EQ(DatabaseRows(), before) << "a refusal changes nothing";
    EXPECT_FALSE(data.IsChanged());

    Store()->GetMediaAt(1)->m_nState = CMediaData::kStateRegistered;
    // Refilling counts the second medium again, so the next number is 3 and the code no longer
    // clashes. Without this the names below would be refused for the code and their case would not
    // be tested.
    data.FillMediaRows();
    // Names compare exactly: a difference in case is another name.
    EXPECT_EQ(ThrownText([&] { data.RegisterMedia("gloss", "GLOSS", "gloss in", QStringLiteral("PVC0")); }),
              QString());

    m_install.SetJapanese(true);
    // The English and third names are new, so only the Japanese one can clash. It is compared with
    // the display name of the stored medium, which is now the Japanese name.
    EXPECT_EQ(ThrownText([&] { data.RegisterMedia("光沢", "Other 2", "Other 2", QStringLiteral("PVC0")); }),
              Text(CMediaRegistration::IDS_SAME_DISPLAY_NAME))
        << "on a Japanese system the display name is the Japanese one";
}

TEST_F(MediaRegistrationTest, ADuplicateInTheDatabaseIsLoggedAndAFailedWriteUsesNoNumber)
{
    SeedMedia({{"000100041", "Banner", "Banner", "Banner", "BAN0"}});
    Registration data;
    ASSERT_TRUE(data.Open());
    // Registered by another program since the start: the database knows the name, the store does not.
    SeedMedia({{"000100090", "Taken", "Taken", "Taken", "PVC0"}});

    // The check against the store lets these names pass and the refusal comes from the database
    // itself, hence a different text from the ones for store clashes.
    EXPECT_EQ(ThrownText([&] { data.RegisterMedia("Taken", "Taken", "Taken IN", QStringLiteral("PVC0")); }),
              Text(CMediaRegistration::IDS_REGISTER_OVERLAP));
    EXPECT_TRUE(data.IsWriteFailed());
    // An attempted write marks the session as changed even when it fails, whereas a refusal by the
    // store leaves the mark unset.
    EXPECT_TRUE(data.IsChanged());
    EXPECT_EQ(data.GetNextCode(), QStringLiteral("000100042")) << "the number is not used up";
    EXPECT_EQ(data.GetLog().GetLines(),
              QStringList{"OverlapID = [1,2,3,4] | OverlapData = [00042,Taken IN,Taken,Taken]"});
    const QStringList logs = ErrorLogs();
    // The file is written at the time of the refusal, not when the session ends.
    ASSERT_EQ(logs.size(), 1);
    QFile log(TempFolder() + logs.first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(),
              QByteArray("OverlapID = [1,2,3,4] | OverlapData = [00042,Taken IN,Taken,Taken]\r\n"));
    // The refused medium must not stay behind in the store, or the list would show a medium the
    // database does not hold.
    EXPECT_EQ(StoreRows().size(), 1);

    // A database that cannot write: no log line, the number is not used up either.
    Sql(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON MediaName_TWR BEGIN SELECT RAISE(ABORT, 'full'); END"));
    // The trigger aborts each insert, so this is a database error and not an overlap. It gets its
    // own message and adds nothing to the log, which still has the one line from above.
    EXPECT_EQ(ThrownText([&] { data.RegisterMedia("New", "New", "New", QStringLiteral("PVC0")); }),
              Text(CMediaRegistration::IDS_REGISTER_FAILED));
    EXPECT_TRUE(data.IsWriteFailed());
    EXPECT_EQ(data.GetNextCode(), QStringLiteral("000100042"));
    EXPECT_EQ(data.GetLog().GetLines().size(), 1);
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3)) << "released after a failure too";

    // A write that throws something else (here after the row went in) has failed as well.
    Sql(QStringLiteral("DROP TRIGGER refuse"));
    data.throwAfterAdd = true;
    // The foreign exception leaves RegisterMedia unchanged instead of being turned into a
    // CTWRException, but the failure has to be recorded on the way out.
    EXPECT_THROW(data.RegisterMedia("Thrown", "Thrown", "Thrown", QStringLiteral("PVC0")),
                 std::runtime_error);
    EXPECT_TRUE(data.IsWriteFailed());
    EXPECT_EQ(data.GetNextCode(), QStringLiteral("000100042"));
    // The row did go into the database, yet the store does not take the medium and the number is
    // not advanced, since success was never reported.
    EXPECT_EQ(StoreRows().size(), 1);
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3));
}

TEST_F(MediaRegistrationTest, TheLogNamesEachNonZeroGroupOfTheResultAndEveryWriteHoldsAllLines)
{
    CMediaData media;
    media.m_strCode = QStringLiteral("000100042");
    media.m_strNameIN = QStringLiteral("In");
    media.m_strNameJP = QStringLiteral("Jp");
    media.m_strNameEN = QString(300, u'e'); // longer than any fixed line buffer
    CMediaErrorLog log;
    // Each hex digit of the result is one group, counted from the right. In 0x0101 the first and
    // third digits are not zero, which gives [1,3]; 0x10 has only the second, which gives [2].
    log.AddOverlapLog(media, 0x0101);
    log.AddOverlapLog(media, 0x10);
    // The data part starts with the code without its prefix, 00042, followed by the IN, JP and EN
    // names in that order.
    EXPECT_EQ(log.GetLines(),
              (QStringList{"OverlapID = [1,3] | OverlapData = [00042,In,Jp," + QString(300, u'e') + "]",
                           "OverlapID = [2] | OverlapData = [00042,In,Jp," + QString(300, u'e') + "]"}));

    // A fixed time makes the file name predictable. Single-digit parts are padded, so 5 March,
    // 7:08:09 becomes 20240305_070809.
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(CMediaErrorLog::MakeFileName(QStringLiteral("/t/"), when),
              QStringLiteral("/t/MediaErr20240305_070809.log"));
    const QString path = log.WriteErrorLog(when);
    EXPECT_EQ(path, TempFolder() + QStringLiteral("MediaErr20240305_070809.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two lines were added before this single write and both are in the file. CR LF also follows
    // the last one.
    EXPECT_EQ(file.readAll(),
              (log.GetLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(MediaRegistrationTest, DeletionTakesTheMediumFromDatabaseAndStore)
{
    SeedDemoMedia();
    Registration data;
    ASSERT_TRUE(data.Open());
    EXPECT_TRUE(data.DeleteMedia(QStringLiteral("000100007")));
    EXPECT_TRUE(data.IsChanged());
    EXPECT_FALSE(DatabaseRows().join(u' ').contains(QStringLiteral("000100007")));
    // The search gives -1 for a code that is not in the store.
    EXPECT_EQ(data.FindStoreMedia(QStringLiteral("000100007")), -1);
    EXPECT_FALSE(data.DeleteMedia(QStringLiteral("000100099"))) << "no such medium";
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3));

    // Listed from the database, a medium added by another program since the start is not in
    // the store: it goes from the database and the store is left alone.
    SetFlag("FLG_OTHER_USER_MEDIA", 1);
    // The code has the own prefix, so the medium counts as own, although it came in after the
    // store was read.
    SeedMedia({{"000100060", "Late", "Late", "Late", "PVC0"}});
    Registration listed;
    ASSERT_TRUE(listed.Open());
    const QStringList store = StoreRows();
    // The rest only means something while the medium is missing from the store, so this is
    // asserted before deleting.
    ASSERT_EQ(listed.FindStoreMedia(QStringLiteral("000100060")), -1);
    EXPECT_TRUE(listed.DeleteMedia(QStringLiteral("000100060")));
    EXPECT_FALSE(DatabaseRows().join(u' ').contains(QStringLiteral("000100060")));
    EXPECT_EQ(StoreRows(), store);
}

TEST_F(MediaRegistrationTest, PutBackRestoresDatabaseAndStoreAsAtTheOpening)
{
    SeedDemoMedia();
    Registration data;
    ASSERT_TRUE(data.Open());
    // Both states are recorded after Open and before the first change, since that is the state
    // PutBack has to restore.
    const QStringList database = DatabaseRows();
    const QStringList store = StoreRows();
    ASSERT_TRUE(QFileInfo::exists(CopyPath()));

    data.RegisterMedia("One", "One", "One", QStringLiteral("PVC0"));
    data.RegisterMedia("Two", "Two", "Two", QStringLiteral("PAP0"));
    ASSERT_TRUE(data.DeleteMedia(QStringLiteral("000100003")));
    // Makes sure that the session did change something; otherwise the comparison after the
    // put-back would hold without any restoring.
    ASSERT_NE(DatabaseRows(), database);

    EXPECT_TRUE(data.PutBack());
    EXPECT_EQ(DatabaseRows(), database);
    EXPECT_EQ(StoreRows(), store);
    EXPECT_FALSE(data.IsChanged());
    // A successful put-back uses up the copy, which is why a second call has nothing to work with
    // and returns false.
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    EXPECT_FALSE(data.PutBack()) << "nothing left to put back";
}

TEST_F(MediaRegistrationTest, APutBackThatFailsLeavesEveryRowAndKeepsTheCopy)
{
    SeedDemoMedia();
    Registration data;
    ASSERT_TRUE(data.Open());
    const QStringList opening = DatabaseRows();
    data.RegisterMedia("One", "One", "One", QStringLiteral("PVC0"));
    ASSERT_TRUE(data.DeleteMedia(QStringLiteral("000100003")));
    const QStringList changed = DatabaseRows();
    // The database must be clearly larger than the limit of 4096 set below, so that writing it
    // back breaks off part of the way.
    ASSERT_GT(QFileInfo(MediaDatabase()).size(), 8192);
    {
        // The limit holds until the end of this block. The later put-back has to run outside it to
        // succeed.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(data.PutBack());
    }
    EXPECT_EQ(IntegrityCheck(), QStringLiteral("ok"));
    EXPECT_EQ(DatabaseRows(), changed) << "the database is as it was before the put-back";
    // Three media at the opening, one registered and one deleted, again make three.
    EXPECT_EQ(StoreRows().size(), 3) << "the store shows what the database holds";
    EXPECT_TRUE(data.IsChanged());
    EXPECT_TRUE(data.HasDatabaseCopy());
    // The search includes names that start with a dot, so a leftover from the broken-off write
    // would show up in either form.
    EXPECT_TRUE(QDir(LocalFolder())
                    .entryList({QStringLiteral("*.tmp*"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden)
                    .isEmpty())
        << "no temporary file left";

    EXPECT_TRUE(data.PutBack()) << "the kept copy still undoes the session";
    EXPECT_EQ(DatabaseRows(), opening);
}

TEST_F(MediaRegistrationTest, AStaleCopyIsNeverPutBackAndWithoutAFreshCopyNothingChanges)
{
    SeedDemoMedia();
    // Left by a session that crashed, from a database of long ago.
    ASSERT_TRUE(QFile::copy(MediaDatabase(), CopyPath()));
    // Moves the database on after the copy was made: one medium goes and another comes. If the
    // stale copy were ever put back, the rows would visibly differ.
    Sql(QStringLiteral("DELETE FROM MediaName_TWR WHERE MediaCode = '000100041'"));
    Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES ('000100050','Now','Now','Now','PVC0')"));
    const QStringList now = DatabaseRows();

    ASSERT_NE(Store(), nullptr);
    Registration data;
    {
        FileSizeLimit limit(4096);
        // Under the limit no full copy can be written, and without one the session could not be
        // undone, so opening fails.
        EXPECT_FALSE(data.Open());
    }
    EXPECT_FALSE(QFileInfo::exists(CopyPath())) << "the stale copy is gone";
    // From here on each way to change the database is tried in turn. Registering throws, deleting
    // and putting back return false, and the rows stay as they were.
    EXPECT_FALSE(data.HasDatabaseCopy());
    EXPECT_FALSE(data.CanRegister());
    EXPECT_FALSE(data.CanDelete());
    EXPECT_EQ(ThrownText([&] { data.RegisterMedia("New", "New", "New", QStringLiteral("PVC0")); }),
              Text(CMediaRegistration::IDS_NO_DATABASE_COPY));
    EXPECT_FALSE(data.DeleteMedia(QStringLiteral("000100003")));
    EXPECT_FALSE(data.PutBack());
    EXPECT_EQ(DatabaseRows(), now);

    // Opened again, a fresh copy replaces any old one.
    ASSERT_TRUE(QFile::copy(MediaDatabase(), CopyPath()));
    // Again makes the old copy differ from the database. If the two were equal, the comparison
    // below could not tell whether Open had written a new one.
    Sql(QStringLiteral("DELETE FROM MediaName_TWR WHERE MediaCode = '000100050'"));
    Registration again;
    ASSERT_TRUE(again.Open());
    QFile copy(CopyPath()), database(MediaDatabase());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && database.open(QIODevice::ReadOnly));
    // Compared byte by byte, which shows that the copy was taken from the present database.
    EXPECT_EQ(copy.readAll(), database.readAll());
}

TEST_F(MediaRegistrationTest, TheHighestNumberStopsRegistration)
{
    // One below the largest five-digit number: 99998 leaves room for exactly one more
    // registration.
    SeedMedia({{"000199998", "Almost", "Almost", "Almost", "PVC0"}});
    CMediaRegistration data;
    ASSERT_TRUE(data.Open());
    EXPECT_TRUE(data.CanRegister());
    CMediaData* last = data.RegisterMedia("Last", "Last", "Last", QStringLiteral("PVC0"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_strCode, QStringLiteral("000199999"));
    // After 99999 the next number would need a sixth digit and no longer fit the code.
    EXPECT_FALSE(data.CanRegister());
    EXPECT_EQ(ThrownText([&] { data.RegisterMedia("More", "More", "More", QStringLiteral("PVC0")); }),
              Text(CMediaRegistration::IDS_MAXIMUM_AT_OPENING));
}

TEST_F(MediaRegistrationTest, CloseKeepsTheChangesAndCompacts)
{
    SeedDemoMedia();
    // Compaction works in the RIP's profile folder too.
    m_install.EditMachineHive([this](platform::RegistryHive& hive) {
        velmora::test::RegisterProfileDirs(hive, m_install.DemoDir() + QStringLiteral("/Isolarc/"),
                                           QString());
    });
    CMediaRegistration data;
    ASSERT_TRUE(data.Open());
    data.RegisterMedia("Kept", "Kept", "Kept", QStringLiteral("PVC0"));
    // Close ends the session the opposite way to PutBack: the changes stay, and the copy that
    // could undo them is removed.
    data.Close();
    EXPECT_FALSE(QFileInfo::exists(CopyPath()));
    EXPECT_TRUE(QFileInfo::exists(LocalFolder() + QStringLiteral("Profile_Backup"))) << "compacted";
    EXPECT_TRUE(DatabaseRows().contains(QStringLiteral("000100042|Kept|Kept|Kept|PVC0")));
}

TEST_F(MediaRegistrationTest, CsvFieldsReadBackAsTheyWere)
{
    // The lines cover what needs quoting: a comma, quotes, a CR LF and a single LF inside a field.
    // The last has text outside ASCII and a field of 300 characters.
    const QList<QStringList> lines = {
        {"1", "Gloss vinyl", "PVC"},       {"2", "Mesh, coarse", "Textile"},
        {"3", "Say \"cheese\"", "Paper"},  {"4", "Two\r\nlines", "Film\nonly"},
        {"5", "光沢", QString(300, u't')},
    };
    CMediaListCsv csv;
    for (const QStringList& line : lines)
        csv.AddLine(line);
    const QByteArray bytes = csv.GetBytes();
    // Only fields that need it are quoted, and inner quotes are doubled: Say "cheese" is written
    // as "Say ""cheese""".
    EXPECT_TRUE(bytes.startsWith(
        "1,Gloss vinyl,PVC\r\n2,\"Mesh, coarse\",Textile\r\n3,\"Say \"\"cheese\"\"\",Paper\r\n"))
        << bytes.constData();
    EXPECT_EQ(ReadCsv(QString::fromUtf8(bytes)), lines);

    const QString path = m_install.Root() + QStringLiteral("MediaNameList.csv");
    // Starts at a value other than 0, so the check after the write proves that WriteCsv set it on
    // success.
    int error = -1;
    ASSERT_TRUE(csv.WriteCsv(path, &error));
    EXPECT_EQ(error, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    // The variable still holds 0 from the successful write, so a value other than 0 afterwards
    // must come from this failure.
    EXPECT_FALSE(csv.WriteCsv(m_install.Root() + QStringLiteral("no/such/folder/x.csv"), &error));
    EXPECT_NE(error, 0);
}

} // namespace
} // namespace conditions::test
