#include "foundation/files/Token.h"

#include <gtest/gtest.h>

namespace {

QStringList Tokens(const CToken& token)
{
    QStringList out;
    for (int i = 0; i < token.GetCount(); ++i) {
        QString text;
        EXPECT_TRUE(token.GetToken(i, text));
        out << text;
    }
    return out;
}

QStringList SplitText(const QByteArray& text, int flags, qsizetype length)
{
    CToken token;
    token.SetSeparators(flags);
    QByteArray buffer = text;
    buffer.append(8, '\0'); // zero-filled behind the text, as the readers hand it over
    token.Split(buffer.constData(), length);
    return Tokens(token);
}

} // namespace

TEST(Token, SplitsBySeparatorFlags)
{
    struct Case {
        QByteArray text;
        int flags;
        QStringList expected;
    };
    const Case cases[] = {
        // The readers' call: all separators, length of the text + 2.
        {"A,B\r\nC", CToken::SEP_ALL, {"A", "B", "C"}},
        {"  A \t\t B,,,C  ", CToken::SEP_ALL, {"A", "B", "C"}},
        {"\"D50 \"", CToken::SEP_ALL, {"\"D50", "\""}},
        // Only the flags switched on separate.
        {"A B,C\tD", CToken::SEP_BLANK, {"A", "B,C\tD"}},
        {"A B,C\tD", CToken::SEP_COMMA, {"A B", "C\tD"}},
        {"A B,C\tD", CToken::SEP_TAB, {"A B,C", "D"}},
        // CR without the pair flag: a following LF starts the next token.
        {"A\r\nB", CToken::SEP_CR, {"A", "\nB"}},
        // The pair flag alone leaves a lone CR inside its token.
        {"A\rB\r\nC", CToken::SEP_CRLF, {"A\rB", "C"}},
        // The default is the CR LF pair only.
        {"A B\r\nC", CToken::SEP_CRLF, {"A B", "C"}},
        {"", CToken::SEP_ALL, {}},
        {" , \t", CToken::SEP_ALL, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitText(c.text, c.flags, c.text.size() + 2), c.expected) << c.text.toStdString();
}

TEST(Token, NulEndsSplittingAndOpenTokenIsDropped)
{
    // A NUL ends the scan even though the length goes on.
    EXPECT_EQ(SplitText(QByteArray("A B\0C D", 7), CToken::SEP_ALL, 9), QStringList({"A", "B"}));
    // The last token is closed only by a separator or a NUL inside the length.
    EXPECT_EQ(SplitText("A B", CToken::SEP_ALL, 3), QStringList({"A"}));
    EXPECT_EQ(SplitText("A B", CToken::SEP_ALL, 4), QStringList({"A", "B"}));
}

TEST(Token, SplitAppendsAndRemoveAllClears)
{
    CToken token;
    token.SetSeparators(CToken::SEP_ALL);
    token.Split("A B", 4);
    token.Split("C", 2);
    EXPECT_EQ(Tokens(token), QStringList({"A", "B", "C"}));
    token.RemoveAll();
    EXPECT_EQ(token.GetCount(), 0);
    token.Split("D", 2);
    EXPECT_EQ(Tokens(token), QStringList({"D"}));
}

TEST(Token, GetTokenOutsideLeavesTextAndDecodesAnsi)
{
    CToken token;
    token.SetSeparators(CToken::SEP_ALL);
    const QByteArray line = QStringLiteral("\u65e5\u672c,x").toUtf8();
    token.Split(line.constData(), line.size() + 1);
    QString text = "kept";
    EXPECT_FALSE(token.GetToken(2, text));
    EXPECT_FALSE(token.GetToken(-1, text));
    EXPECT_EQ(text, "kept");
    ASSERT_TRUE(token.GetToken(0, text));
    EXPECT_EQ(text, QStringLiteral("\u65e5\u672c"));
    EXPECT_EQ(token.GetTokenBytes(1), QByteArrayView("x"));
    EXPECT_TRUE(token.GetTokenBytes(5).isEmpty());
}
