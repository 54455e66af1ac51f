// Small platform helpers: paths, program identity, language, formatting, atomic files, copies.
#include "platform/AtomicFile.h"
#include "platform/FileCopy.h"
#include "platform/Format.h"
#include "platform/Locale.h"
#include "platform/Path.h"
#include "platform/Program.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using namespace platform;

TEST(Path, AddBackslashAndStoredPaths)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // An empty path stays empty: a slash added to it would turn it into the root of the file
    // system. One that already ends in a slash gets no second one.
    for (const Case& c : {Case{"", ""}, Case{"/x", "/x/"}, Case{"/x/", "/x/"}, Case{"Tmp", "Tmp/"}}) {
        QString p = QString::fromLatin1(c.in);
        AddBackslash(p);
        EXPECT_EQ(p, QString::fromLatin1(c.out)) << c.in;
    }
    // Stored paths have backslashes, which become slashes, the one at the end included.
    EXPECT_EQ(FromStoredPath(QStringLiteral("Preset\\LightInk8\\")), QStringLiteral("Preset/LightInk8/"));
    EXPECT_EQ(QStringLiteral("/x/") + FromStoredPath(QStringLiteral("Bin\\Param.ini")),
              QStringLiteral("/x/Bin/Param.ini"));
}

TEST(Program, BaseNameStripsExeOnlyWhenPresent)
{
    EXPECT_EQ(ProgramBaseName(QStringLiteral("/opt/v/VelmoraTintwrightII")),
              QStringLiteral("VelmoraTintwrightII"));
    EXPECT_EQ(ProgramBaseName(QStringLiteral("/opt/v/VelmoraTintwrightII.exe")),
              QStringLiteral("VelmoraTintwrightII"));
    // The ending is matched in either case, but only as a whole: "b.exec" merely starts with the
    // same letters and keeps its ending.
    EXPECT_EQ(ProgramBaseName(QStringLiteral("Tool.EXE")), QStringLiteral("Tool"));
    EXPECT_EQ(ProgramBaseName(QStringLiteral("/a/b.exec")), QStringLiteral("b.exec"));

    EXPECT_TRUE(RunningProgramPath().endsWith(QStringLiteral("platform_tests")));
    SetRunningProgramPathForTest(QStringLiteral("/p/VelmoraTintwrightII"));
    EXPECT_EQ(RunningProgramPath(), QStringLiteral("/p/VelmoraTintwrightII"));
    // An empty optional takes the set path away, so the name of the test program is found again.
    SetRunningProgramPathForTest(std::nullopt);
    EXPECT_TRUE(RunningProgramPath().endsWith(QStringLiteral("platform_tests")));
}

TEST(Locale, LanguageIdIsInjectable)
{
    SetSystemDefaultLangIdForTest(LANG_ID_JAPANESE);
    EXPECT_EQ(SystemDefaultLangId(), 0x411);
    SetSystemDefaultLangIdForTest(LANG_ID_ENGLISH_US);
    EXPECT_EQ(SystemDefaultLangId(), 0x409);
    // Without a set id the real system language decides, which differs between machines. The
    // answer is still one of the two known ids.
    SetSystemDefaultLangIdForTest(std::nullopt);
    const unsigned short id = SystemDefaultLangId();
    EXPECT_TRUE(id == 0x411 || id == 0x409);
}

TEST(Format, PrintfSubsetWithTypedArguments)
{
    struct Case
    {
        QString got;
        const char* expected;
    };
    // Arguments carry their own types, so a wrong or missing one can't read stray memory as in C.
    // "12x" for %d gives its leading 12, a missing argument gives nothing, and an unknown or
    // unfinished specifier stays as written. For %u, -1 becomes 4294967295, the 32-bit value with
    // the same bits. 1.005 prints as 1.00 because the nearest double lies just below it.
    const Case cases[] = {
        {Format(QStringLiteral("An error in a file\n%s "), {QStringLiteral("/a.txt")}),
         "An error in a file\n/a.txt "},
        {Format(QStringLiteral("\r\nError Code = 0x%x"), {255}), "\r\nError Code = 0xff"},
        {Format(QStringLiteral("MediaErr%04d%02d%02d_%02d"), {2024, 1, 2, 3}), "MediaErr20240102_03"},
        {Format(QStringLiteral("%-5s|%5s|%.2s"), {"ab", "cd", "efgh"}), "ab   |   cd|ef"},
        {Format(QStringLiteral("%.2f %08X %u %%"), {1.005, 0xbeefu, -1}), "1.00 0000BEEF 4294967295 %"},
        {Format(QStringLiteral("%ld %I64d %s"), {7, 8, 9}), "7 8 9"},
        {Format(QStringLiteral("%d and %s"), {QStringLiteral("12x")}), "12 and "}, // mismatched / missing
        {Format(QStringLiteral("%q %"), {}), "%q %"},
        {Format(QStringLiteral("%c"), {65}), "A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got.toStdString(), c.expected);
}

TEST(SystemError, TextOfErrno)
{
    // The wording is that of the C library's English messages.
    EXPECT_EQ(SystemErrorText(ENOENT), QStringLiteral("No such file or directory"));
}

TEST(AtomicFile, ReplacesWholeOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // The first write makes the file and the second replaces it, so both paths are taken.
    ASSERT_TRUE(WriteFileAtomic(path, "one"));
    ASSERT_TRUE(WriteFileAtomic(path, "two"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("two"));
    QString error;
    // A missing folder is not made: the write fails and says why.
    EXPECT_FALSE(WriteFileAtomic(dir.filePath(QStringLiteral("missing/b.ini")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // Hidden files are listed as well, since a temporary file with a leading dot would otherwise
    // go unseen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.ini")})
        << "no temporary file is left behind";

    // A replaced file keeps its permissions; a link is written through and stays a link.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // The group's read bit differs from what a private temporary file would have, so a replacement
    // that did not carry the permissions over would show.
    ASSERT_TRUE(QFile::setPermissions(path, own));
    ASSERT_TRUE(WriteFileAtomic(path, "three"));
    // The mask keeps the owner, group and other bits and drops Qt's "user" bits (0x0700), which
    // tell what the current user may do.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, own);
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(path, link));
    // Replacing the link itself would leave the target at "three", so both the link and the
    // target's text are checked.
    ASSERT_TRUE(WriteFileAtomic(link, "four"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile target(path);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("four"));
}

TEST(FileCopy, NewFileWithTheBytesAndAnOwnerWhoMayWrite)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    // The odd 17 bytes past 3 MiB make the last block of a copy in round blocks a short one, so a
    // lost tail would show.
    QByteArray data(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    // The bytes run 0, 7, 14 and so on, cut to 8 bits, so a block of zeros in the copy is noticed.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    ASSERT_TRUE(WriteFileAtomic(source, data));
    // The source is read-only even for its owner. The copy must gain the owner's write bit and
    // keep the rest.
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadGroup));

    const QString copy = dir.filePath("copy");
    ASSERT_TRUE(CopyToNewFile(source, copy));
    QFile in(copy);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), data);
    // Owner, group and others; the "user" bits depend on who runs the test.
    const int notUser = 0xF0FF;
    // The mask 0xF0FF clears only the user bits.
    EXPECT_EQ(int(QFile::permissions(copy)) & notUser, int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    // Never over an existing file, and nothing left when the source is missing or a folder.
    EXPECT_FALSE(CopyToNewFile(source, copy));
    // The refused copy must not have emptied or shortened the file that was there.
    EXPECT_EQ(QFile(copy).size(), data.size());
    EXPECT_FALSE(CopyToNewFile(dir.filePath("missing"), dir.filePath("a")));
    // A folder can be opened in some ways but has no bytes to copy, so this failure is apart from
    // that of a missing source.
    EXPECT_FALSE(CopyToNewFile(dir.path(), dir.filePath("b")));
    EXPECT_FALSE(QFile::exists(dir.filePath("a")));
    EXPECT_FALSE(QFile::exists(dir.filePath("b")));
}
