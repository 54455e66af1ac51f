/*
 * Checks the registry wrapper against a temporary installation: opening keys from the root
 * objects, typed reads and writes, and the life of a key from creation to a detached handle. A
 * query reports success by its return value and fills its output with the default when it fails,
 * so the tests look at both. Writing needs a key opened with the second argument true.
 */
#include "foundation/settings/Registry.h"

#include "support/TempInstallation.h"

using RegistryTest = InstallationTest;

namespace {
// Relative to a root object, so the same path can be opened under HKLM and under HKCU.
const QString kApp = QStringLiteral("SOFTWARE\\Velmora\\VelmoraTintwrightII");
}

TEST_F(RegistryTest, OpensReadsAndKeepsMissingKeysApart)
{
    EXPECT_EQ(Registry::HKLM.OpenKey(QStringLiteral("SOFTWARE\\Velmora\\Missing")), nullptr);
    EXPECT_EQ(Registry().OpenKey(kApp), nullptr) << "an empty object opens nothing";
    // A trailing separator in the path is accepted.
    auto key = Registry::HKLM.OpenKey(kApp + u'\\');
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsOpen());

    // Starts as x so that the default written by the failed query shows up as a change.
    QString text = QStringLiteral("x");
    EXPECT_FALSE(key->QueryString(QStringLiteral("Missing"), text, QStringLiteral("None")));
    EXPECT_EQ(text, QStringLiteral("None"));
    EXPECT_TRUE(key->QueryString(QStringLiteral("relative_path_param"), text));
    EXPECT_EQ(text, QStringLiteral("Parameter\\Settings.ini"));

    std::uint32_t value = 0;
    EXPECT_TRUE(key->QueryDWORD(QStringLiteral("CODE_RIP"), value, 99));
    EXPECT_EQ(value, 2u);
    // The failed query must replace the 2 left by the query before it with the default 99.
    EXPECT_FALSE(key->QueryDWORD(QStringLiteral("Missing"), value, 99));
    EXPECT_EQ(value, 99u);
    EXPECT_FALSE(key->QueryDWORD(QStringLiteral("FLD_TWR_ROOT"), value, 7)) << "a string is no 32-bit value";
    EXPECT_EQ(value, 7u);

    EXPECT_FALSE(key->SetDWORD(QStringLiteral("CODE_RIP"), 5)) << "opened for reading";
    EXPECT_EQ(Registry::HKLM.OpenKey(kApp, true), nullptr) << "the machine hive is read-only";
}

TEST_F(RegistryTest, TypedValuesOnAWritableKey)
{
    auto key = Registry::HKCU.OpenKey(kApp, true);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->SetString(QStringLiteral("IDF"), QStringLiteral("/a/b.idf")));
    // The value lies above the signed 32-bit maximum, so the round trip covers the upper half of
    // the unsigned range.
    EXPECT_TRUE(key->SetDWORD(QStringLiteral("Count"), 0xfffffffe));
    EXPECT_TRUE(key->SetBinary(QStringLiteral("Eight"), QByteArray("12345678")));

    QString text;
    // Stored as IDF and read as idf: value names match without regard to case.
    EXPECT_TRUE(key->QueryString(QStringLiteral("idf"), text));
    EXPECT_EQ(text, QStringLiteral("/a/b.idf"));
    std::uint32_t value = 0;
    EXPECT_TRUE(key->QueryDWORD(QStringLiteral("COUNT"), value));
    EXPECT_EQ(value, 0xfffffffeu);
    EXPECT_FALSE(key->QueryDWORD(QStringLiteral("Eight"), value, 3)) << "eight bytes are no 32-bit value";
    EXPECT_EQ(value, 3u);
    QByteArray data;
    std::uint32_t size = 0;
    EXPECT_TRUE(key->QueryBinary(QStringLiteral("Eight"), data, size));
    EXPECT_EQ(data, QByteArray("12345678"));
    EXPECT_EQ(size, 8u);
    // The buffer still holds the eight bytes here; a failed query has to empty it.
    EXPECT_FALSE(key->QueryBinary(QStringLiteral("Missing"), data, size));
    EXPECT_TRUE(data.isEmpty());
    // Any data type reads as UTF-16 text, bounded by its size: "12345678" is four units.
    EXPECT_TRUE(key->QueryString(QStringLiteral("Eight"), text));
    EXPECT_EQ(text.size(), 4);

    // A null text removes the value, so the query after it falls back to its default.
    EXPECT_TRUE(key->SetString(QStringLiteral("IDF"), nullptr));
    EXPECT_FALSE(key->QueryString(QStringLiteral("IDF"), text, QStringLiteral("gone")));
    EXPECT_EQ(text, QStringLiteral("gone"));
    EXPECT_TRUE(key->DeleteValue(QStringLiteral("Count")));
    EXPECT_FALSE(key->DeleteValue(QStringLiteral("Count")));
}

TEST_F(RegistryTest, KeysLifecycle)
{
    auto app = Registry::HKCU.OpenKey(kApp, true);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->OpenKey(QStringLiteral("Sub"), true), nullptr) << "opening for write never creates";
    auto sub = app->CreateKey(QStringLiteral("Sub"));
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(app->OpenKey(QStringLiteral("sub")), nullptr);
    // sub is still open while its key is deleted, and closing it below must succeed all the same.
    EXPECT_TRUE(app->DeleteKey(QStringLiteral("Sub")));
    EXPECT_FALSE(app->DeleteKey(QStringLiteral("Sub")));

    EXPECT_TRUE(sub->Close());
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_TRUE(sub->Close()) << "closing nothing succeeds";
    // Detach gives up the handle without closing it: app is no longer open, but a new object built
    // from the handle is.
    const auto detached = app->Detach();
    ASSERT_TRUE(detached.has_value());
    EXPECT_FALSE(app->IsOpen());
    Registry again(*detached, true);
    EXPECT_TRUE(again.IsOpen());

    {
        // This object on the current-user root ends with the block, which must leave the shared
        // HKCU object open.
        Registry root(platform::RegRootKey(platform::RegRoot::CurrentUser), false);
    }
    EXPECT_TRUE(Registry::HKCU.IsOpen()) << "the root objects never close";
    EXPECT_NE(Registry::HKU.OpenKey(QString()), nullptr);
}
