/*
 * Exercises CFileIO on real files in a fresh temporary folder, then the name, base name and CSV
 * splitters on text in memory. In the file tests Make puts known bytes on disk, a CFileIO object
 * opens, reads or writes them, and Content reads the result back without going through CFileIO.
 * Closing matters to the order of steps, because a created file takes the place of the old one at
 * the close.
 */
#include "foundation/files/CsvSplitter.h"
#include "foundation/files/FileIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileIOTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    // Bytes are written without text translation, so CR and LF reach the disk as given. The local
    // QFile closes when it goes out of scope, so the data is flushed before the caller opens the
    // path.
    QString Make(const QString& name, const QByteArray& content) const
    {
        QFile f(PathOf(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return PathOf(name);
    }
    static QByteArray Content(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST_F(FileIOTest, EveryOpenNeedsAnExistingFileWithData)
{
    const QString empty = Make("empty.txt", "");
    const QString missing = PathOf("missing.txt");
    const QString data = Make("data.txt", "x\n");
    CFileIO f;
    for (const QString& bad : {empty, missing, m_dir.path()}) {
        EXPECT_EQ(f.Open(bad, 16), 0) << bad.toStdString();
        EXPECT_EQ(f.OpenRetry(bad, 16), 0);
        EXPECT_EQ(f.OpenRetry2(bad, 16), 0);
        EXPECT_EQ(f.OpenRead(bad), 0);
        EXPECT_EQ(f.OpenReadRetry(bad), 0);
        EXPECT_EQ(f.OpenReadRetry2(bad), 0);
        EXPECT_FALSE(f.Append(bad));
        EXPECT_FALSE(f.IsOpen());
    }
    EXPECT_FALSE(QFile::exists(missing)) << "Append never creates a file";
    // A successful open returns the size in bytes, 2 for "x\n", which is why an empty file cannot
    // be told from a failure: both give 0.
    EXPECT_EQ(f.OpenRead(data), 2);
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.Close()) << "nothing open any more";
}

TEST_F(FileIOTest, CloseOfANeverOpenedObjectIsFalse)
{
    CFileIO f;
    EXPECT_FALSE(f.Close());
    char buf[8];
    EXPECT_EQ(f.Read(buf, 4), -1);
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 0);
    EXPECT_FALSE(f.WriteLine("x"));
}

TEST_F(FileIOTest, ReadLineSkipsEmptyBlankAndSlashLinesAndTrims)
{
    const QString path = Make("lines.txt", "\r\n/comment\n  \t \r\nabc \t\r\n\n def\nlast without LF");
    CFileIO f;
    ASSERT_GT(f.OpenRead(path), 0);
    char buf[64];
    // The first three lines are skipped as empty, comment and blank; the fourth loses its trailing
    // blank, tab and CR LF. The next call passes the empty line and returns " def" with its
    // leading blank, so the length is 4.
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 4);
    EXPECT_STREQ(buf, " def");
    EXPECT_EQ(f.ReadLine(buf, sizeof buf), 0) << "an unterminated last line is not returned";
}

TEST_F(FileIOTest, TrimLineRules)
{
    // A first character of LF, CR or '/' gives length 0 and leaves the buffer as it was, so a
    // caller must go by the returned length and not by the text. Other lines lose trailing white
    // space in place: "a b\r\n" becomes "a b", length 3.
    struct Case
    {
        const char* in;
        int len;
        const char* out;
    } cases[] = {
        {"", 0, ""},         {"\n", 0, "\n"},      {"\rx", 0, "\rx"},     {"/x y", 0, "/x y"},
        {" \t \r\n", 0, ""}, {"abc \t", 3, "abc"}, {"a b\r\n", 3, "a b"},
    };
    for (const auto& c : cases) {
        char buf[32];
        std::strcpy(buf, c.in);
        EXPECT_EQ(CFileIO::TrimLine(buf), c.len) << c.in;
        EXPECT_STREQ(buf, c.out);
    }
}

TEST_F(FileIOTest, ReadLineRawKeepsLfAndBoundsLongLines)
{
    const QString path = Make("raw.txt", "0123456789\nab\n");
    CFileIO f;
    ASSERT_GT(f.OpenRead(path), 0);
    char buf[6];
    // The fill makes an overrun visible: the call is told of 5 bytes, so it may store "0123" and
    // the NUL in buf[0] to buf[4], and buf[5] must still be 'Z'.
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(f.ReadLineRaw(buf, 5), 4) << "cut to the buffer, terminated inside it";
    EXPECT_STREQ(buf, "0123");
    EXPECT_EQ(buf[5], 'Z');
    EXPECT_EQ(f.ReadLineRaw(buf, 6), 3) << "the rest of the long line was skipped";
    EXPECT_STREQ(buf, "ab\n");
    EXPECT_EQ(f.ReadLineRaw(buf, 6), 0);
}

TEST_F(FileIOTest, ReadAcrossCacheRefillsAndSeekFromMark)
{
    QByteArray big;
    for (int i = 0; big.size() < CFileIO::READ_CACHE_SIZE + 1000; ++i)
        big += QByteArray::number(i % 10);
    const QString path = Make("big.bin", big);
    CFileIO f;
    ASSERT_EQ(f.OpenRead(path), big.size());
    QByteArray got(big.size() + 10, '\0');
    // This read stops 3 bytes short of the cache size, so the next one has to cross a refill. That
    // one asks for 1013 bytes, but only 1000 + 3 = 1003 are left.
    EXPECT_EQ(f.Read(got.data(), CFileIO::READ_CACHE_SIZE - 3), CFileIO::READ_CACHE_SIZE - 3);
    f.MarkPosition();
    EXPECT_EQ(f.Read(got.data() + CFileIO::READ_CACHE_SIZE - 3, 1000 + 3 + 10), 1003)
        << "short at the end of the file";
    got.truncate(big.size());
    EXPECT_EQ(got, big);
    // The offset counts from the mark at READ_CACHE_SIZE - 3, not from the current position at the
    // end of the file.
    ASSERT_TRUE(f.SeekFromMark(600));
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, big[CFileIO::READ_CACHE_SIZE - 3 + 600]);
    ASSERT_TRUE(f.Rewind());
    EXPECT_EQ(f.Read(&c, 1), 1);
    EXPECT_EQ(c, '0');
    QFile::remove(path);
    EXPECT_FALSE(f.Seek(1)) << "the reopen fails";
}

TEST_F(FileIOTest, WriteLineEndsWithCrLfAndIsBounded)
{
    const QString path = PathOf("out.txt");
    {
        CFileIO f;
        ASSERT_TRUE(f.Create(path));
        EXPECT_TRUE(f.WriteLine("%s=%d", "key", 42));
        // Write adds no line end, so these five characters start the line that the next call
        // completes. 2.25 is an exact tie and rounds to the even digit, giving "002.2".
        EXPECT_TRUE(f.Write("%05.1f", 2.25));
        EXPECT_TRUE(f.WriteLine("%s", std::string(400, 'x').c_str()));
        // A multibyte character across the cut is dropped whole.
        EXPECT_TRUE(f.WriteLine("%s%s", std::string(252, 'y').c_str(), "\xc3\xa9"));
    } // closed by the destructor
    const QList<QByteArray> lines = Content(path).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "key=42\r");
    // The limit is 253 bytes of text per call, not per line: the five from Write do not count. In
    // the last call 252 bytes fit, but the two-byte character would make 254, so it is left out.
    EXPECT_EQ(lines[1], "002.2" + QByteArray(253, 'x') + "\r");
    EXPECT_EQ(lines[2], QByteArray(252, 'y') + "\r");
}

TEST_F(FileIOTest, CreateReplacesOnlyWhenClosedWithoutError)
{
    const QString path = Make("keep.txt", "old content\r\n");
    CFileIO f;
    ASSERT_TRUE(f.Create(path));
    EXPECT_TRUE(f.WriteLine("new"));
    EXPECT_EQ(Content(path), "old content\r\n") << "the old file stays until the close";
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(Content(path), "new\r\n");
    EXPECT_FALSE(f.Create(PathOf("no/such/folder/x.txt")));
}

TEST_F(FileIOTest, AppendWritesAtTheEndInPlace)
{
    const QString path = Make("log.txt", "first\r\n");
    {
        CFileIO f;
        ASSERT_TRUE(f.Append(path));
        EXPECT_TRUE(f.WriteLine("second"));
    }
    EXPECT_EQ(Content(path), "first\r\nsecond\r\n");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1) << "no temporary copy";
}

TEST_F(FileIOTest, ReadErrorOrWriteOnReadOnlyFails)
{
    const QString path = Make("r.txt", "abc\n");
    CFileIO f;
    ASSERT_GT(f.OpenRead(path), 0);
    EXPECT_FALSE(f.WriteBytes("x", 1));
    EXPECT_EQ(Content(path), "abc\n");
}

TEST_F(FileIOTest, RenameReplacesTheTargetAtomically)
{
    const QString from = Make("a.txt", "A");
    const QString to = Make("b.txt", "B");
    EXPECT_TRUE(CFileIO::Rename(from, to));
    EXPECT_FALSE(QFile::exists(from));
    EXPECT_EQ(Content(to), "A");

    // A target that cannot be replaced (a folder with content) stays, and so does the source.
    const QString src = Make("c.txt", "C");
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("busy/inner"));
    EXPECT_FALSE(CFileIO::Rename(src, PathOf("busy")));
    EXPECT_EQ(Content(src), "C");
    EXPECT_TRUE(QFileInfo(PathOf("busy/inner")).isDir());
    EXPECT_FALSE(CFileIO::Rename(PathOf("missing"), PathOf("d.txt")));
}

TEST_F(FileIOTest, ExistsAndRemove)
{
    const QString path = Make("x.txt", "x");
    EXPECT_TRUE(CFileIO::Exists(path));
    EXPECT_TRUE(CFileIO::RemoveMyself(path));
    EXPECT_FALSE(CFileIO::Exists(path));
    EXPECT_FALSE(CFileIO::RemoveMyself(path));
    EXPECT_FALSE(CFileIO::RemoveMyself(m_dir.path())) << "a folder is not removed";
    CFileIO f;
    ASSERT_TRUE(f.Create(PathOf("own.txt")));
    ASSERT_TRUE(f.Close());
    // The object still knows its path after Close, so it can remove the file without being given a
    // name.
    EXPECT_TRUE(f.RemoveMyself());
    EXPECT_FALSE(CFileIO::Exists(PathOf("own.txt")));
}

TEST(TextSplit, NameNumberNameTextAndBaseName)
{
    QByteArray name, rest;
    long number = -1;
    SplitNameNumber("Cyan:42", name, number);
    EXPECT_EQ(name, "Cyan");
    EXPECT_EQ(number, 42);
    SplitNameNumber("NoColon", name, number);
    EXPECT_EQ(name, "NoColon");
    EXPECT_EQ(number, 0);
    SplitNameText("Key:a:b", name, rest);
    EXPECT_EQ(name, "Key");
    EXPECT_EQ(rest, "a:b");
    SplitNameText("Key", name, rest);
    EXPECT_EQ(rest, "");

    QByteArray base;
    // The base name ends at the first dot after the folder, so "chart.v1.tif" gives "chart" and
    // its length 5.
    EXPECT_EQ(GetBaseName("/data/chart.v1.tif", base), 5);
    EXPECT_EQ(base, "chart");
    EXPECT_EQ(GetBaseName("plain", base), 5);
    EXPECT_EQ(GetBaseName("", base), 0);
    EXPECT_EQ(base, "");
}

TEST(CsvSplitter, QuotedFieldsEmptyFieldAndTrailingComma)
{
    CCsvSplitter s;
    s.Init("a,\"b,c\",,\"d\"\"e\"");
    std::vector<QByteArray> fields;
    // The loop tests whether a field was returned, not whether it has text, so the empty third
    // field does not end it.
    while (auto f = s.GetNext())
        fields.push_back(*f);
    EXPECT_EQ(fields, (std::vector<QByteArray>{"a", "b,c", "", "d\"e"}));
    EXPECT_TRUE(s.IsEnd());

    s.Init("x,");
    // A trailing comma opens one more field, so the input is not at its end after "x"; an empty
    // field follows, and then no value.
    EXPECT_EQ(s.GetNext(), QByteArray("x"));
    EXPECT_FALSE(s.IsEnd());
    EXPECT_EQ(s.GetNext(), QByteArray(""));
    EXPECT_EQ(s.GetNext(), std::nullopt);

    CCsvSplitterW w;
    w.Init(QStringLiteral("\u00e9t\u00e9,\"\u65e5,\u672c\""));
    EXPECT_EQ(w.GetNext(), QStringLiteral("\u00e9t\u00e9"));
    EXPECT_EQ(w.GetNext(), QStringLiteral("\u65e5,\u672c"));
    EXPECT_TRUE(w.IsEnd());
}
