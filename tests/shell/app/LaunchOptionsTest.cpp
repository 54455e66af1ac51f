#include "shell/app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char* line;
    QStringList expected;
};

class LaunchSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(LaunchSplitTest, SplitsLikeTheSystem)
{
    EXPECT_EQ(CLaunchOptions::Split(QString::fromUtf8(GetParam().line)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LaunchSplitTest,
    ::testing::Values(
        SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"\"\"", {}}, SplitCase{"a \"\" b", {"a", "b"}},
        SplitCase{"  -slave   -myport:1  ", {"-slave", "-myport:1"}},
        // Quotes are dropped wherever they stand and keep spaces inside one argument.
        SplitCase{"\"-chartdir:C:\\Chart Data\\\" -slave", {"-chartdir:C:\\Chart Data\\", "-slave"}},
        SplitCase{"-chartdir:\"/home/Op/My Charts/\"", {"-chartdir:/home/Op/My Charts/"}},
        // A tab is an ordinary character.
        SplitCase{"a\tb c", {"a\tb", "c"}}));

TEST(LaunchOptionsTest, PeerOptionsKeepTheirValuesAsGiven)
{
    const CLaunchOptions o = CLaunchOptions::Parse(
        {"-svrhost:PC01", "-svrport:5000", "-myport:5001", "-slave", "-chartdir:/home/Op/Charts/"});
    EXPECT_EQ(o.m_strServerHost, "PC01");
    EXPECT_EQ(o.m_nServerPort, 5000);
    EXPECT_EQ(o.m_nOwnPort, 5001);
    EXPECT_TRUE(o.m_bSlave);
    // A folder on this system is case-sensitive: lower-casing it would name another folder.
    EXPECT_EQ(o.m_strChartFolder, "/home/Op/Charts/");
}

struct ParseCase
{
    QStringList arguments;
    int ownPort;
    int serverPort;
    const char* host;
    bool slave;
};

class LaunchParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(LaunchParseTest, ReadsTheOptionTable)
{
    const ParseCase& c = GetParam();
    const CLaunchOptions o = CLaunchOptions::Parse(c.arguments);
    EXPECT_EQ(o.m_nOwnPort, c.ownPort);
    EXPECT_EQ(o.m_nServerPort, c.serverPort);
    EXPECT_EQ(o.m_strServerHost, QString::fromUtf8(c.host));
    EXPECT_EQ(o.m_bSlave, c.slave);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LaunchParseTest,
    ::testing::Values(
        ParseCase{{}, 0, 0, "", false},
        // Option names in any case; the value stays as written.
        ParseCase{{"-SLAVE", "-SvrHost:Zep.Local", "-MYPORT:7"}, 7, 0, "Zep.Local", true},
        // Any argument that begins with the slave option counts.
        ParseCase{{"-slaveX"}, 0, 0, "", true},
        // Ports read like the C run-time: digits up to the first other character, none gives 0.
        ParseCase{{"-myport:12ab", "-svrport:x"}, 12, 0, "", false},
        ParseCase{{"-myport:-3", "-svrport:+8"}, -3, 8, "", false},
        // The last occurrence wins.
        ParseCase{{"-myport:1", "-myport:2", "-svrhost:a", "-svrhost:b"}, 2, 0, "b", false},
        // Recognised options without effect, and unknown arguments, change nothing.
        ParseCase{{"-ripregkey:X", "-modelcode:VM16", "slave", "--slave", "-svrhost"}, 0, 0, "", false}));

TEST(LaunchOptionsTest, NoArgumentCountOrLengthLimit)
{
    // Past the 20 slots and 259 characters that a fixed buffer would hold.
    QStringList arguments;
    for (int i = 0; i < 40; ++i)
        arguments << QStringLiteral("-modelcode:%1").arg(i);
    const QString folder = QStringLiteral("/data/") + QString(600, u'x') + u'/';
    arguments << (QStringLiteral("-chartdir:") + folder) << QStringLiteral("-slave");
    const CLaunchOptions o = CLaunchOptions::Parse(arguments);
    EXPECT_EQ(o.m_strChartFolder, folder);
    EXPECT_TRUE(o.m_bSlave);

    const QString line = QStringLiteral("\"-chartdir:%1\" ").arg(folder).repeated(30) + QStringLiteral("-slave");
    const QStringList split = CLaunchOptions::Split(line);
    ASSERT_EQ(split.size(), 31);
    EXPECT_EQ(CLaunchOptions::Parse(split).m_strChartFolder, folder);
}

} // namespace
