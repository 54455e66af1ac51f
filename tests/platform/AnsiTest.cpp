/*
 * Text turned into bytes, here UTF-8, and back must come out unchanged, a leading byte order mark
 * included, and cutting the bytes to a limit must drop whole characters rather than split one.
 */
#include "platform/Ansi.h"

#include <gtest/gtest.h>

TEST(Ansi, RoundTripsText)
{
    for (const QString& text : {QStringLiteral("Gloss Film \u00e9\u65e5"), QStringLiteral("\ufeffx")})
        EXPECT_EQ(platform::FromAnsi(platform::ToAnsi(text)), text);
    EXPECT_EQ(platform::FromAnsi(QByteArray("\xef\xbb\xbf[A]")), QStringLiteral("\ufeff[A]"));
}

TEST(Ansi, CutsOnCharacterBoundary)
{
    struct Case { QString text; qsizetype max; QString expected; };
    const Case cases[] = {
        {QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {QStringLiteral("ab\u00e9"), 3, QStringLiteral("ab")},        // é is 2 bytes
        {QStringLiteral("a\u65e5\u672c"), 4, QStringLiteral("a\u65e5")}, // 3-byte characters
        {QStringLiteral("a\u65e5\u672c"), 6, QStringLiteral("a\u65e5")},
        {QStringLiteral("a\u65e5\u672c"), 7, QStringLiteral("a\u65e5\u672c")},
        {QStringLiteral("abc"), 0, QString()},
    };
    // For a limit of 6 against 1 + 3 + 3 = 7 bytes, the last character does not fit, so all 3 of
    // its bytes go and 4 stay.
    for (const auto& c : cases)
        EXPECT_EQ(platform::FromAnsi(platform::CutToBytes(platform::ToAnsi(c.text), c.max)), c.expected)
            << c.text.toStdString() << " / " << c.max;
}

TEST(Ansi, FieldKeepsRoomForTerminator)
{
    // One of the 4 bytes is kept for the terminator, so 3 are left for text.
    EXPECT_EQ(platform::ToAnsiField(QStringLiteral("abcd"), 4), QByteArray("abc"));
}
