/*
 * INI files are read and written here by the rules of the Windows profile calls, one temporary
 * file per test. The tests put exact bytes on disk, go through the calls and compare the values or
 * the whole file, since line ends, blanks and comments must survive a write. Reading a section
 * once, writing several keys at once and listing a parsed file are held against the single calls,
 * so that these ways can't drift apart. The last test has two processes write the same file
 * together.
 */
#include "platform/PrivateProfile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class PrivateProfileTest : public ::testing::Test
{
protected:
    // The file is closed when f goes out of scope, so the bytes are on disk before the next call
    // opens it.
    QString Write(const QByteArray& content)
    {
        QFile f(m_file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return m_file;
    }
    // The "<missing>" answer keeps a file that isn't there apart from an empty one.
    QByteArray Read() const
    {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir m_dir;
    // Built from m_dir, so it must stay declared after it: members are initialised in the order
    // they are declared.
    QString m_file = m_dir.filePath(QStringLiteral("Etc.ini"));
};

} // namespace

TEST_F(PrivateProfileTest, ReadsWithWindowsSemantics)
{
    // One file with the odd cases together: blanks round names and values, quotes, a value that is
    // empty, a line without "=", a key and a section that come twice in other spellings, and a
    // text longer than the default limit.
    Write("; comment=1\r\n"
          "[Disp_Unit]\r\n"
          "  Unit  =  mm  \r\n"
          "Quoted=\"  a b  \"\r\n"
          "Single='x'\r\n"
          "Empty=\r\n"
          "Num= -42 \r\n"
          "Partial=12abc\r\n"
          "Word=abc\r\n"
          "Big=99999999999\r\n"
          "NoEquals\r\n"
          "unit=second\r\n"
          "[ disp_unit ]\r\n"
          "Other=1\r\n"
          "[Long]\r\n"
          "Text=" +
          QByteArray(300, 'x') + "\n");
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The answer "<def>" shows that nothing was found, while Empty gives an empty text because the
    // key is there. A line without "=" is no key, and the second section's Other stays hidden
    // behind the first section of that name.
    const Case cases[] = {
        {"DISP_UNIT", "UNIT", "mm"},        // names are case-insensitive, blanks trimmed, first key wins
        {"Disp_Unit", "Quoted", "  a b  "}, // quotes come off, the blanks inside stay
        {"Disp_Unit", "Single", "x"},       {"Disp_Unit", "Empty", ""},
        {"Disp_Unit", "Other", "<def>"}, // only the first section of a name counts
        {"Disp_Unit", "NoEquals", "<def>"}, {"Nope", "Unit", "<def>"},
        {"", "comment", "<def>"},
    };
    for (const auto& c : cases) {
        const QString section = QString::fromLatin1(c.section), key = QString::fromLatin1(c.key);
        EXPECT_EQ(GetPrivateProfileString(section, key, QStringLiteral("<def>"), m_file),
                  QString::fromLatin1(c.expected))
            << c.section << "/" << c.key;
        // A section read once answers every key as the call does.
        EXPECT_EQ(PrivateProfileSection(m_file, section).Get(key, QStringLiteral("<def>")),
                  QString::fromLatin1(c.expected))
            << c.section << "/" << c.key << " read once";
    }
    // The default size is 256 characters with one for the terminator, so 255 of the 300 are left.
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("Long"), QStringLiteral("Text"), {}, m_file),
              QString(255, u'x'));
    // Blanks round the asked key are trimmed and its case is ignored, so " text " finds Text.
    EXPECT_EQ(PrivateProfileSection(m_file, QStringLiteral("Long")).Get(QStringLiteral(" text ")),
              QString(255, u'x'));
    // A size of 10 leaves 9 characters, in the section read once as in the single call below.
    EXPECT_EQ(PrivateProfileSection(m_file, QStringLiteral("Long"), 10).Get(QStringLiteral("Text")),
              QString(9, u'x'));
    // A file that is missing reads as one without keys, so the default comes back.
    EXPECT_EQ(PrivateProfileSection(m_dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Long"))
                  .Get(QStringLiteral("Text"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("Long"), QStringLiteral("Text"), {}, m_file, 10),
              QString(9, u'x'));
    // The default is cut to the same limit as a value from the file.
    EXPECT_EQ(
        GetPrivateProfileString(QStringLiteral("Nope"), QStringLiteral("x"), QString(300, u'd'), m_file),
        QString(255, u'd'));

    struct IntCase
    {
        const char* key;
        int expected;
    };
    // The default 7 stands in for a missing key and for an empty value. A value that has text but
    // no number at its start gives 0 instead, and 12abc gives its leading 12. A number past the
    // range stops at the largest int rather than wrapping round.
    const IntCase ints[] = {{"Num", -42}, {"Partial", 12}, {"Word", 0},
                            {"Empty", 7}, {"Missing", 7},  {"Big", 2147483647}};
    for (const auto& c : ints)
        EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("Disp_Unit"), QString::fromLatin1(c.key), 7, m_file),
                  c.expected)
            << c.key;
    // The lower end stops at the smallest int. It is written as a subtraction because 2147483648
    // does not fit an int, so it can't simply be negated.
    EXPECT_EQ(ParseProfileInt(QStringLiteral("-99999999999"), 0), -2147483647 - 1);
    EXPECT_EQ(ParseProfileInt(QStringLiteral("+5"), 0), 5);
}

TEST_F(PrivateProfileTest, MissingFileGivesDefaultsAndWriteCreatesIt)
{
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("PAGE"), QStringLiteral("Index"), QStringLiteral("NONE"),
                                      m_file),
              QStringLiteral("NONE"));
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("PAGE"), QStringLiteral("Index"), 999999, m_file), 999999);
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("PAGE"), QStringLiteral("Index"),
                                          QStringLiteral("2"), m_file));
    // A new file gets Windows line ends.
    EXPECT_EQ(Read(), QByteArray("[PAGE]\r\nIndex=2\r\n"));
    // A write makes the file but not the folders above it.
    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                           m_dir.filePath(QStringLiteral("no/such/folder.ini"))));
}

TEST_F(PrivateProfileTest, WritesTouchOnlyTheirOwnLines)
{
    // Bare line feeds, blanks round one "=", a blank line between sections and no line end at the
    // very end: each is something that a careless rewrite would change.
    const QByteArray original = "; keep me\n"
                                "[ETHER_BUFF]\n"
                                "Value = 10\n"
                                "Max=20\n"
                                "\n"
                                "[ETHER_TIMEOUT]\n"
                                "Value=5";
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
        QByteArray expected;
    };
    // A changed line keeps the key as the file spells it, "Value" and not "VALUE", but loses the
    // blanks round "=". A new key goes after the last key of its section and before the blank
    // line, so the gap stays in front of the next header. When something is added after the last
    // line, that line first gets the end it lacked. New lines take the file's own line feed.
    const Case cases[] = {
        {"ether_buff", "VALUE", "11",
         "; keep me\n[ETHER_BUFF]\nValue=11\nMax=20\n\n[ETHER_TIMEOUT]\nValue=5"},
        {"ETHER_BUFF", "Min", "1",
         "; keep me\n[ETHER_BUFF]\nValue = 10\nMax=20\nMin=1\n\n[ETHER_TIMEOUT]\nValue=5"},
        {"ETHER_TIMEOUT", "Min", "1",
         "; keep me\n[ETHER_BUFF]\nValue = 10\nMax=20\n\n[ETHER_TIMEOUT]\nValue=5\nMin=1\n"},
        {"PAGE", "Index", "3",
         "; keep me\n[ETHER_BUFF]\nValue = 10\nMax=20\n\n[ETHER_TIMEOUT]\nValue=5\n[PAGE]\nIndex=3\n"},
    };
    for (const auto& c : cases) {
        // The file is put back for each case, so one case's change can't show up in the next.
        Write(original);
        ASSERT_TRUE(WritePrivateProfileString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                              QString::fromLatin1(c.value), m_file));
        EXPECT_EQ(Read(), c.expected) << c.section << "/" << c.key;
    }

    Write("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    // Names are matched without regard to case when deleting too, and the line goes together with
    // its line end.
    EXPECT_TRUE(DeletePrivateProfileKey(QStringLiteral("a"), QStringLiteral("X"), m_file));
    EXPECT_EQ(Read(), QByteArray("[A]\r\ny=2\r\n[B]\r\nz=3\r\n"));
    // The header and the keys below it go, up to the next header.
    EXPECT_TRUE(DeletePrivateProfileSection(QStringLiteral("A"), m_file));
    EXPECT_EQ(Read(), QByteArray("[B]\r\nz=3\r\n"));

    EXPECT_FALSE(WritePrivateProfileString(QStringLiteral("B"), QStringLiteral("z"),
                                           QStringLiteral("1\r\n[C]"), m_file))
        << "a value with a line break would add lines of its own";
    // The refused write must leave the file as it was, z included.
    EXPECT_EQ(Read(), QByteArray("[B]\r\nz=3\r\n"));
}

TEST_F(PrivateProfileTest, SeveralWritesAtOnceLeaveWhatOneByOneLeaves)
{
    const QByteArray original = "; keep me\n[ETHER_BUFF]\nValue = 10\nMax=20\n\n[ETHER_TIMEOUT]\nValue=5";
    // The list mixes a changed key, a new key in an old section and a new section, and it names
    // PAGE/Index twice. The keys of PAGE do not follow each other, so writing them grouped by
    // section could change the order unless it is done with care.
    const QList<PrivateProfileWrite> writes = {
        {QStringLiteral("ether_buff"), QStringLiteral("VALUE"), QStringLiteral("11")},
        {QStringLiteral("PAGE"), QStringLiteral("Index"), QStringLiteral("3")},
        {QStringLiteral("ETHER_TIMEOUT"), QStringLiteral("Min"), QStringLiteral("1")},
        {QStringLiteral("PAGE"), QStringLiteral("Index"), QStringLiteral("4")}, // the later write wins
        {QStringLiteral("PAGE"), QStringLiteral("Shown"), QStringLiteral("1")},
    };
    // The empty start stands for no file at all, so the batch has to create it as the single call
    // does.
    for (const QByteArray& start : {original, QByteArray()}) {
        if (start.isEmpty())
            QFile::remove(m_file);
        else
            Write(start);
        for (const PrivateProfileWrite& w : writes)
            ASSERT_TRUE(WritePrivateProfileString(w.section, w.key, w.value, m_file));
        // The bytes left by the single calls are the measure for the batch, so the two must agree
        // in layout as well as in values.
        const QByteArray oneByOne = Read();
        if (start.isEmpty())
            QFile::remove(m_file);
        else
            Write(start);
        ASSERT_TRUE(WritePrivateProfileStrings(writes, m_file));
        EXPECT_EQ(Read(), oneByOne);
    }

    // One write that a single call refuses: none is made.
    Write(original);
    // The first write is a good one and would turn Value into 11. The whole list must be checked
    // before the file is changed, or that write would be left behind.
    EXPECT_FALSE(WritePrivateProfileStrings(
        {writes[0], {QStringLiteral("B"), QStringLiteral("z"), QStringLiteral("1\r\n[C]")}}, m_file));
    // A key of blanks is empty once trimmed, and is refused like the line break.
    EXPECT_FALSE(WritePrivateProfileStrings(
        {writes[0], {QStringLiteral("B"), QStringLiteral(" "), QStringLiteral("1")}}, m_file));
    EXPECT_EQ(Read(), original);
    EXPECT_FALSE(WritePrivateProfileStrings(writes, m_dir.filePath(QStringLiteral("no/such/folder.ini"))));
}

TEST_F(PrivateProfileTest, KeepsUtf8AndBom)
{
    // The file starts with a byte order mark. It has to be skipped when reading, or the first
    // header would not start with "[" and its section would not be found.
    Write("\xEF\xBB\xBF[Material]\r\n0001=Gl\xC3\xA4nzend\r\n");
    EXPECT_EQ(GetPrivateProfileString(QStringLiteral("Material"), QStringLiteral("0001"), {}, m_file),
              QStringLiteral("Gl\u00e4nzend"));
    ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Material"), QStringLiteral("0002"),
                                          QStringLiteral("\u65e5"), m_file));
    // The mark is still there once, at the front, the old UTF-8 bytes are unchanged, and the new
    // line has the file's "\r\n".
    EXPECT_EQ(Read(), QByteArray("\xEF\xBB\xBF[Material]\r\n0001=Gl\xC3\xA4nzend\r\n0002=\xE6\x97\xA5\r\n"));
}

TEST_F(PrivateProfileTest, SectionsListWhatGetReads)
{
    PrivateProfileFile profile;
    // Parsed from memory, without a file. The key before the first header belongs to no section
    // and is not listed, nor is the comment, though it holds an "=".
    profile.Parse("stray=1\r\n[One]\r\n a = \"x y\" \r\n; note=2\r\nA=second\r\n\r\n[two]\r\nb=3\r\n[ONE]\r\nc=4\r\n");
    const auto sections = profile.Sections();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].name, QStringLiteral("One"));
    // Both spellings of the key are listed, in file order, so a caller sees lines that Get passes
    // over.
    ASSERT_EQ(sections[0].keys.size(), 2);
    EXPECT_EQ(sections[0].keys[0], (std::pair{QStringLiteral("a"), QStringLiteral("x y")}));
    EXPECT_EQ(sections[0].keys[1].second, QStringLiteral("second"));
    // Get takes the first of the two, "x y", without its quotes and outer blanks.
    EXPECT_EQ(profile.Get(QStringLiteral("one"), QStringLiteral("A")), sections[0].keys[0].second);
    // The second section of the same name is listed as well, with its own spelling and not joined
    // to the first.
    EXPECT_EQ(sections[2].name, QStringLiteral("ONE"));
    EXPECT_EQ(profile.Get(QStringLiteral("one"), QStringLiteral("c")), std::nullopt)
        << "only the first section of a name is read";
}

// The main program, the backup tool and the updater write one settings file, each its own keys:
// two programs writing at once must keep each other's changes.
TEST_F(PrivateProfileTest, TwoProgramsWritingOneFileKeepBothChanges)
{
    constexpr int kKeys = 150;
    Write("[Keys]\r\nkept=1\r\n");
    QProcess first, second;
    // INI_WRITER is the path of a helper program, started with the file, a key prefix and a count.
    // Both are started before either is waited for, so that their writes overlap.
    first.start(QStringLiteral(INI_WRITER), {m_file, QStringLiteral("a"), QString::number(kKeys)});
    second.start(QStringLiteral(INI_WRITER), {m_file, QStringLiteral("b"), QString::number(kKeys)});
    // The limit of two minutes ends the test if the two writers should block each other for good.
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    int missing = 0;
    // Expects a0 to a149 and b0 to b149, 300 keys, with their number as the value. The default -1
    // is no valid number here, so a lost key counts as missing just as a wrong value does.
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < kKeys; ++i)
            missing += GetPrivateProfileInt(QStringLiteral("Keys"), prefix + QString::number(i), -1, m_file) == i ? 0 : 1;
    EXPECT_EQ(missing, 0);
    // A key that neither prefix covers must outlast all the rewriting.
    EXPECT_EQ(GetPrivateProfileInt(QStringLiteral("Keys"), QStringLiteral("kept"), -1, m_file), 1);
}
