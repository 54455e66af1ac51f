/*
 * Feeds small INI texts to CIniFileLoader and reads keys back to pin down its grammar and number
 * conversion. One test runs a table of byte texts through Parse and GetString, one checks GetInt
 * on awkward numbers, and one loads a real file from a temporary directory. The loaders are local
 * to each test or case, so no keys carry over. A key counts as missing when the getter hands back
 * the default it was given.
 */
#include "foundation/settings/IniFileLoader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Lookup
{
    const char* section;
    const char* key;
    const char* expected; // nullptr: missing
};

struct GrammarCase
{
    // Printed with each failed check, since the cases share the same few check lines.
    const char* name;
    QByteArray data;
    // The result expected from Parse. False does not mean an empty loader: the 255-byte case
    // expects false and still finds x=1, read before the failure.
    bool loads;
    std::vector<Lookup> lookups;
};

} // namespace

TEST(IniFileLoader, Grammar)
{
    // These lie on either side of the token limit: 254 bytes load as key and as value, 255 make
    // Parse fail. They are named locals because Lookup keeps the raw constData pointers, which
    // must stay valid while the cases are run.
    const QByteArray k254(254, 'k'), k255(255, 'k');
    const GrammarCase cases[] = {
        {"crlf", "[APP_PARAM]\r\nFLD_TMP=Tmp\\\r\n", true, {{"APP_PARAM", "FLD_TMP", "Tmp\\"}}},
        {"cr only", "[A]\rx=1\ry=2\r", true, {{"A", "x", "1"}, {"A", "y", "2"}}},
        {"lf only yields the first section and no keys",
         "[A]\nx=1\n[B]\ny=2\n",
         true,
         {{"A", "x", nullptr}, {"B", "y", nullptr}, {"A", "", nullptr}}},
        {"comment only at token start",
         "[A]\r\n;x=1\r\nv=a;b[c]d\r\nw=;c\r\n",
         true,
         {{"A", "x", nullptr}, {"A", ";x", nullptr}, {"A", "v", "a;b[c]d"}, {"A", "w", nullptr}}},
        {"empty value stores nothing", "[A]\r\nx=\r\n", true, {{"A", "x", nullptr}}},
        {"two equals", "[A]\r\na=b=c\r\n", true, {{"A", "b", "c"}, {"A", "a", nullptr}}},
        {"keys before the first section are dropped",
         "x=1\r\n[A]\r\ny=2\r\n",
         true,
         {{"A", "x", nullptr}, {"A", "y", "2"}}},
        {"second section wins",
         "[A]\r\nx=1\r\n[B]\r\nz=3\r\n[A]\r\ny=2\r\n",
         true,
         {{"A", "x", nullptr}, {"A", "y", "2"}, {"B", "z", "3"}}},
        {"last key wins", "[A]\r\nx=1\r\nx=2\r\n", true, {{"A", "x", "2"}}},
        {"last line without line end", "[A]\r\nx=1", true, {{"A", "x", "1"}}},
        {"case-sensitive, untrimmed",
         "[A]\r\nKey = v \r\n",
         true,
         {{"A", "key", nullptr}, {"a", "Key ", nullptr}, {"A", "Key ", " v "}}},
        {"254-byte token",
         "[A]\r\n" + k254 + "=" + k254 + "\r\n",
         true,
         {{"A", k254.constData(), k254.constData()}}},
        {"255-byte token fails, earlier keys stay",
         "[A]\r\nx=1\r\n" + k255 + "=1\r\n",
         false,
         {{"A", "x", "1"}}},
        {"text after ']' is glued to the next key", "[A]junk\r\nx=1\r\n", true, {{"A", "junkx", "1"}}},
        {"line without '=' goes to the pending key", "[A]\r\nx=\r\nvalue\r\n", true, {{"A", "x", "value"}}},
        {"utf-8 text", "[A]\r\nn=Gl\xc3\xa4nzend\r\n", true, {{"A", "n", "Gl\xc3\xa4nzend"}}},
    };
    for (const auto& c : cases) {
        CIniFileLoader ini;
        EXPECT_EQ(ini.Parse(c.data), c.loads) << c.name;
        for (const auto& l : c.lookups) {
            // The default is a text that no case stores, so a missing key cannot be mistaken for a
            // stored value.
            QString text;
            ini.GetString(text, QString::fromUtf8(l.section), QString::fromUtf8(l.key),
                          QStringLiteral("<def>"));
            EXPECT_EQ(text, l.expected ? QString::fromUtf8(l.expected) : QStringLiteral("<def>"))
                << c.name << ": " << l.section << "/" << l.key;
        }
    }
}

TEST(IniFileLoader, GetIntConversions)
{
    CIniFileLoader ini;
    ASSERT_TRUE(
        ini.Parse("[N]\r\na=0x1F\r\nb=0X1F\r\nc=12abc\r\nd=-5\r\ne=10x\r\nf=abc\r\n"
                  "g=99999999999\r\nh=-99999999999\r\ni=0xFFFFFFFFF\r\nj= -0x10\r\nk=0xg\r\nl= +7\r\n"));
    // The lower limit is written as -2147483647 - 1 because 2147483648 does not fit an int, and
    // the minus sign is applied only after the literal has its type.
    struct Case
    {
        const char* key;
        int expected;
    };
    // Only a lower-case x selects base 16: 0x1F gives 31, but 0X1F stops after the 0. In 10x the
    // digits are read as hexadecimal too, giving 16. Numbers out of range stop at the limits of
    // int, and a text without digits gives 0, not the default 42.
    const Case cases[] = {{"a", 31},         {"b", 0},   {"c", 12},         {"d", -5},
                          {"e", 16},         {"f", 0},   {"g", 2147483647}, {"h", -2147483647 - 1},
                          {"i", 2147483647}, {"j", -16}, {"k", 0},          {"l", 7},
                          {"missing", 42}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetInt(QStringLiteral("N"), QString::fromLatin1(c.key), 42), c.expected) << c.key;
    EXPECT_EQ(ini.GetInt(QStringLiteral("Nope"), QStringLiteral("a"), -1), -1);
}

TEST(IniFileLoader, LoadsFilesAndReportsMissingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Model.ini"));
    CIniFileLoader missing;
    // The file does not exist yet, so Load must return false and leave a loader that still answers
    // with defaults.
    EXPECT_FALSE(missing.Load(path));
    QString text;
    missing.GetString(text, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d"));
    EXPECT_EQ(text, QStringLiteral("d"));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[A]\r\nx=1\r\n");
    // Closing writes out the buffered bytes before the loader opens the same path.
    f.close();
    CIniFileLoader ini(path);
    EXPECT_EQ(ini.GetInt(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
    ini.RemoveAllSections();
    // The same query gave 1 before the removal, so 0 can only be the default.
    EXPECT_EQ(ini.GetInt(QStringLiteral("A"), QStringLiteral("x"), 0), 0);
}
