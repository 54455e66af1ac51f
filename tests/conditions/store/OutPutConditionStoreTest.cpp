/*
 * Checks the process-wide store of print and media conditions against a temporary installation.
 * Each store test first prepares machine values, ini files or database rows, because the first
 * GetInstance call loads from them and later calls hand back the same object. To load under other
 * settings, a test drops the store with ResetSingletonsForTest or DeleteInstance, changes the
 * input and calls GetInstance again. The last two tests cover an ink filter: whether it applies to
 * a printer and ink set, which it looks up through the store, and how it counts inks.
 */
#include "ConditionsFixture.h"

#include "conditions/store/ExFilter.h"
#include "conditions/store/InitCondition.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "ledgerwell/catalogue/ACMediaTWR.h"
#include "platform/Singleton.h"

#include <QFile>
#include <thread>

namespace conditions::test {
namespace {

using Store = COutPutConditionDataSingleton;

class OutPutConditionStoreTest : public ConditionsTest
{
protected:
    // Takes effect only at the next load, so call it before GetInstance or after the singletons
    // were reset.
    void SetInstallCode(quint32 code)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), code);
    }

    // Keeps the store's own order, so comparing the result checks order as well as content.
    static QStringList Codes(const Store& store)
    {
        QStringList codes;
        for (int i = 0; i < store.GetMediaCount(); ++i)
            codes << store.GetMediaAt(i)->m_strCode;
        return codes;
    }
};

TEST_F(OutPutConditionStoreTest, InstallationCodeChoosesTheLoader)
{
    const struct
    {
        quint32 code;
        int models; // -1: no store
        const char* firstLabel;
    } cases[] = {{2, 3, "Ardent 160"}, {20, 3, "Ardent 160"}, {10, 2, "Ardent 160 (ZEP)"}, {99, -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Without the reset, the second row would get the store that the first row's code had
        // loaded.
        platform::ResetSingletonsForTest();
        SetInstallCode(c.code);
        Store* store = Store::GetInstance();
        // Checked before the null test on purpose: code 99 gives no store, yet that does not count
        // as a failed load.
        EXPECT_TRUE(Store::IsLoadOK());
        if (c.models < 0) {
            EXPECT_EQ(store, nullptr);
            continue;
        }
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(store->GetPrintDataCount(), c.models);
        EXPECT_EQ(store->GetPrintDataAt(0)->m_strLabel, QString::fromUtf8(c.firstLabel));
    }
}

TEST_F(OutPutConditionStoreTest, ConcurrentFirstCallsShareOneStore)
{
    // Every thread writes a slot of its own, so the array needs no lock; the joins below come
    // before any slot is read.
    Store* seen[4] = {};
    std::vector<std::thread> threads;
    for (Store*& slot : seen)
        threads.emplace_back([&slot] { slot = Store::GetInstance(); });
    for (std::thread& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (Store* s : seen)
        EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(Store::GetInstance(), seen[0]);
    // From here on the pointers in seen are stale, so the new store is compared with null only,
    // not with seen[0].
    Store::DeleteInstance();
    EXPECT_NE(Store::GetInstance(), nullptr) << "made again after a delete";
}

TEST_F(OutPutConditionStoreTest, MediaLookupsAndDeletion)
{
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("MEDIA_CODE_PREFIX"), 0);
    Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES ('000001234','a','A','A','PVC0'),"
                       " ('000001235','b','B','B','PVC0'), ('000001236','c','C','C','PVC0');"));
    Store* store = Store::GetInstance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetMediaCodePrefix(), QStringLiteral("0000"));
    ASSERT_EQ(Codes(*store), (QStringList{"000001234", "000001235", "000001236"}));

    // Short numbers match without their leading zeros: "1234" finds "000001234". Text that is no
    // number, and empty text, give null.
    const struct
    {
        const char* text;
        const char* code; // null: not found
    } finds[] = {{"1234", "000001234"}, {"000001234", "000001234"}, {"01235", "000001235"},
                 {"1237", nullptr},     {"abc", nullptr},           {"", nullptr}};
    for (const auto& f : finds) {
        CMediaData* media = store->FindMedia(QString::fromLatin1(f.text));
        if (f.code)
            EXPECT_TRUE(media && media->m_strCode == QString::fromLatin1(f.code)) << f.text;
        else
            EXPECT_EQ(media, nullptr) << f.text;
    }

    EXPECT_TRUE(store->DeleteMediaAt(0));
    EXPECT_EQ(Codes(*store), (QStringList{"000001235", "000001236"}));
    // Two media are left at indexes 0 and 1, so 2 is just past the end.
    EXPECT_FALSE(store->DeleteMediaAt(2));
    EXPECT_FALSE(store->DeleteMediaAt(-1));
    EXPECT_EQ(store->FindMedia(QStringLiteral("1234")), nullptr);
}

TEST_F(OutPutConditionStoreTest, ReloadMediaHoldsWhatTheDatabaseHolds)
{
    Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES ('000100001','a','A','A','PVC0');"));
    Store* store = Store::GetInstance();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(Codes(*store), QStringList{"000100001"});

    // Media registration: the database is copied before the first change, a medium added to
    // both, then the copy put back.
    const QString copy = LocalFolder() + QStringLiteral("Profile_copy");
    ASSERT_TRUE(QFile::copy(MediaDatabase(), copy));
    {
        ledgerwell::CACMediaTWR media;
        ledgerwell::CError error;
        ASSERT_EQ(media.AddMediaName(QStringLiteral("000100002"), QStringLiteral("B"), QStringLiteral("b"),
                                     QStringLiteral("B"), QStringLiteral("PVC0"), &error),
                  1);
    }
    // Drops the database instances before the file under them is replaced.
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    auto added = std::make_unique<CMediaData>();
    added->m_strCode = QStringLiteral("000100002");
    // The store does not notice the database insert by itself; the count reaches 2 only through
    // this call, which takes over the object.
    store->AddMedia(std::move(added));
    ASSERT_EQ(store->GetMediaCount(), 2);

    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(MediaDatabase()));
    ASSERT_TRUE(QFile::rename(copy, MediaDatabase()));
    EXPECT_TRUE(store->ReloadMedia());
    // The hand-added medium is gone: a reload replaces the list instead of merging into it.
    EXPECT_EQ(Codes(*store), QStringList{"000100001"});
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(3));
}

TEST_F(OutPutConditionStoreTest, FailureFlagStaysForTheProcess)
{
    QFile::remove(m_install.Path(QStringLiteral("Parameter/StRegistList.ini")));
    ASSERT_NE(Store::GetInstance(), nullptr) << "a failed load still makes a store";
    EXPECT_FALSE(Store::IsLoadOK());
    EXPECT_EQ(Store::GetErrorCode(), 1013003);
    Store::DeleteInstance();

    QFile demo(QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Tintwright/Parameter/StRegistList.ini"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    m_install.WriteFile(QStringLiteral("Parameter/StRegistList.ini"), demo.readAll());
    Store* again = Store::GetInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPrintDataCount(), 3);
    // The second load found its three models, so the flag tells of any earlier failure, not of the
    // current store.
    EXPECT_FALSE(Store::IsLoadOK()) << "never cleared";
}

TEST_F(OutPutConditionStoreTest, Ex001Targets)
{
    QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/StRegistList.ini"));
    // The added bar leaves this entry with an empty filter, which the third case below relies on.
    ini.replace("List003=0040100201", "List003=0040100201|");
    m_install.WriteFile(QStringLiteral("Parameter/StRegistList.ini"), ini);

    // Only a different filter name gives false; an empty filter, an unknown ink set or an unknown
    // printer still counts as a target.
    const struct
    {
        const char *model, *inkset;
        bool target;
    } cases[] = {
        {"VM1601001", "0060100101", true},  // "EX001"
        {"VM1601001", "0040100101", false}, // "EX000"
        {"VM1601001", "0040100201", true},  // empty filter
        {"VM1601001", "9999999999", true},  // no such ink set
        {"XX0000000", "0060100101", true},  // no such printer
    };
    for (const auto& c : cases)
        EXPECT_EQ(CExFilterEx001::IsTarget(QString::fromLatin1(c.model), QString::fromLatin1(c.inkset)), c.target)
            << c.model << " " << c.inkset;

    // The cases above have already loaded a store, so it must be dropped before code 99 can leave
    // none. The same pair gave false in the second case.
    platform::ResetSingletonsForTest();
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 99);
    EXPECT_TRUE(CExFilterEx001::IsTarget(QStringLiteral("VM1601001"), QStringLiteral("0040100101")))
        << "no store at all";
}

TEST(ExFilterEx001Test, OnlyTheFirstInkOfTypesOneAndTwo)
{
    CExFilterEx001 filter;
    filter.SetLimits(1, 1);
    // With limits of one each, the second 1 and the second 2 are over, and so is the third 1;
    // types 3 and 4 are not limited.
    const int types[] = {1, 1, 2, 3, 2, 4, 1};
    const bool over[] = {false, true, false, false, true, false, true};
    for (size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(filter.IsOverLimit(types[i]), over[i]) << i;
    // The first limit is for type 1, the second for type 2. Had the old counts stayed, the first 2
    // below would already be over.
    filter.SetLimits(0, 2);
    EXPECT_TRUE(filter.IsOverLimit(1)) << "the counters start again";
    EXPECT_FALSE(filter.IsOverLimit(2));
    EXPECT_FALSE(filter.IsOverLimit(2));
    EXPECT_TRUE(filter.IsOverLimit(2));
}

} // namespace
} // namespace conditions::test
