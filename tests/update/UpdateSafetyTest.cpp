// What the updater does beyond the letter of a module list: it refuses a list that names a
// place outside the installation before it changes anything, and it puts the previous
// version back when a command fails half-way.
#include "UpdateFixture.h"
#include "update/ModuleListCheck.h"
#include "update/SafePath.h"
#include "update/UpdateJob.h"
#include "update/UpdateTexts.h"

using namespace update;
using update::test::Snapshot;
using update::test::UpdateFixture;

namespace {

// Ends inside [Setting] and leaves out Count, so what a test appends has to start with its own
// Count=n line before the first [Exe.n] section. Put after a section header, Count would belong to
// that section instead.
const QByteArray kSetting = "[Setting]\nProcessCount=50\nOldVersion.min=2.00\nOldVersion.max=2.99\n";

// Gives the tests below a package with two files. A test writes its own module list, takes a
// snapshot with Everything(), runs CUpdateJob and compares the snapshot again, so a change nobody
// thought of shows up too.
class UpdateSafetyTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // Just these two files are in the package. Missing.dll, which a list further down asks
        // for, is absent on purpose: that is what makes its copy command fail.
        WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new data");
        WritePackageFile(QStringLiteral("Module/Bin/Tool"), "tool");
    }
};

} // namespace

// The two checks that look at the text of a name alone. They get no root folder, so they cannot
// know about links on the disk; ResolveInside, tested next, covers those.
TEST(SafePath, RelativePathsStayInside)
{
    // Dots count only when they are a whole part of the path: "a..b" is an ordinary name, and
    // ".\Bin" stays where it is. Both separators and a trailing one are accepted.
    for (const char* good : {"Bin", "Bin\\Sub", "Bin/Sub/file.dll", "a..b", ".\\Bin", "Bin\\"})
        EXPECT_TRUE(RelativeInside(QString::fromLatin1(good))) << good;
    // What matters is the depth on the way. "Bin\..\..\etc" goes down to 1, back to 0 and then to
    // -1, above the root. An empty path, a leading separator and a drive letter are refused as
    // well, even "c:x", which has no separator after the colon.
    for (const char* bad : {"", "..", "Bin\\..\\..\\etc", "..\\x", "\\etc", "/etc/passwd", "C:\\Windows", "c:x",
                            "\\\\server\\share", "Bin/../.."})
        EXPECT_FALSE(RelativeInside(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(IsPlainName(QStringLiteral("Backup tool")));
    // A plain name is a single part: no separator, no colon, not "." or "..". A space is allowed,
    // as "Backup tool" shows.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x"})
        EXPECT_FALSE(IsPlainName(QString::fromLatin1(bad))) << bad;
}

// ResolveInside follows what is really on the disk. Three links are laid out: one to an existing
// folder beside the installation, one to a folder within it and one to nothing.
TEST_F(UpdateSafetyTest, LinksMayNotLeadOut)
{
    const QString root = m_install.Root();
    QDir().mkpath(m_install.DemoDir() + QStringLiteral("/Elsewhere"));
    ASSERT_TRUE(QFile::link(m_install.DemoDir() + QStringLiteral("/Elsewhere"), root + QStringLiteral("Bin/Out")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("Param"), root + QStringLiteral("Bin/In")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/file"), root + QStringLiteral("Bin/Dangling")));
    EXPECT_FALSE(ResolveInside(root, QStringLiteral("Bin\\Out")));
    // New and file do not exist, so they cannot be resolved themselves. The path is still refused,
    // because its existing part, Bin\Out, already leads outside.
    EXPECT_FALSE(ResolveInside(root, QStringLiteral("Bin\\Out\\New\\file")));
    EXPECT_FALSE(ResolveInside(root, QStringLiteral("Bin\\Dangling")));
    // A link that stays inside is accepted, and the result keeps the link's name: Bin/In/x.ini,
    // not Param/x.ini. Backslashes come back as slashes.
    EXPECT_EQ(ResolveInside(root, QStringLiteral("Bin\\In\\x.ini")), root + QStringLiteral("Bin/In/x.ini"));
    // Nothing of this path has to exist, as a copy may have to create its folders first.
    EXPECT_EQ(ResolveInside(root, QStringLiteral("New\\Folder")), root + QStringLiteral("New/Folder"));
}

struct HostileCase
{
    const char* what;
    // Holds section Exe.1 and whatever it refers to. The test's harmless command already defines
    // Dir.0, so a case with DirCount=2 goes through that one first and then its own Dir.1.
    QByteArray commands;  // after [Setting]
    const char* name;     // the name the message quotes; nullptr: a damaged list
};

class HostileListTest : public UpdateSafetyTest, public ::testing::WithParamInterface<HostileCase>
{
};

// Each case is the second of three commands. The first would replace Data.txt and the third would
// start the migration, so both an early change and a run that carried on past the bad command
// would be noticed.
TEST_P(HostileListTest, IsRefusedWithNothingChanged)
{
    const HostileCase& c = GetParam();
    // A harmless first command, so a job that did not look ahead would change something.
    const QByteArray good = "[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n";
    const QString root = m_install.Root();
    QDir().mkpath(m_install.DemoDir() + QStringLiteral("/Elsewhere"));
    ASSERT_TRUE(QFile::link(m_install.DemoDir() + QStringLiteral("/Elsewhere"), root + QStringLiteral("Bin/Out")));
    InstallFakeVaultkeep(root);
    WriteList(kSetting + "Count=3\n" + good + c.commands + "[Exe.2]\nExeParam=up\n");
    const Snapshot before = Everything();

    CUpdateJob job;
    EXPECT_FALSE(job.Run()) << c.what;
    const QString expected = c.name ? platform::Format(Text(EText::PathOutside, false), {QString::fromUtf8(c.name)})
                                    : Text(EText::ListDamaged, false);
    EXPECT_EQ(MessageTexts(), QStringList{expected}) << c.what;
    EXPECT_EQ(Everything(), before) << c.what;
    // The migration would run as a process of its own and could write its arguments after Run()
    // has returned, hence the short wait before the empty answer is believed.
    EXPECT_TRUE(WaitForVaultkeep(root, 300).isEmpty()) << "the migration never started";
}

// The last string of a case is the name as the message has to quote it: for a folder the text from
// the list, for a module or rename target the folder and the name joined by a backslash. So
// Module.1=..\..\..\x in Bin is quoted as Bin\..\..\..\x. The two cases with nullptr have counts
// far larger than the list could fill and must be reported as a damaged list.
INSTANTIATE_TEST_SUITE_P(
    Update, HostileListTest,
    ::testing::Values(
        HostileCase{"folder above the root",
                    "[Exe.1]\nExeParam=cp\nDirCount=2\n[Dir.1]\nDirName=..\\..\\Elsewhere\nMCount=1\nModule.0=x\n",
                    "..\\..\\Elsewhere"},
        HostileCase{"absolute install folder",
                    "[Exe.1]\nExeParam=cp\nDirCount=2\n[Dir.1]\nDirName=Bin\nInstName=/tmp\nMCount=1\nModule.0=x\n",
                    "/tmp"},
        HostileCase{"drive path", "[Exe.1]\nExeParam=de\nDirCount=2\n[Dir.1]\nDirName=C:\\Windows\nMCount=0\n",
                    "C:\\Windows"},
        HostileCase{"module name climbing out",
                    "[Exe.1]\nExeParam=cp\nDirCount=2\n[Dir.1]\nDirName=Bin\nMCount=2\nModule.1=..\\..\\..\\x\n",
                    "Bin\\..\\..\\..\\x"},
        HostileCase{"in a section the language skips",
                    "[Exe.1]\nExeParam=cp\nDirCount=2\n[Dir.1]\nDirName=Bin\\..\\..\nLang=JP\nMCount=0\n",
                    "Bin\\..\\.."},
        HostileCase{"through a link",
                    "[Exe.1]\nExeParam=cp\nDirCount=2\n[Dir.1]\nDirName=Bin\\Out\nMCount=1\nModule.0=x\n",
                    "Bin\\Out"},
        HostileCase{"rename target",
                    "[Exe.1]\nExeParam=rn\nDirCount=1\n[Fld.0]\nDirName=Param\nMCount=1\n"
                    "Module.0=Old.ini\nRename.0=..\\..\\Old.ini\n",
                    "Param\\..\\..\\Old.ini"},
        HostileCase{"desktop link name",
                    "[Exe.1]\nExeParam=sk\nSKCount=1\n[SK.0]\nSKName=Desktop\nSKParam.L=../../.bashrc\n",
                    "../../.bashrc"},
        HostileCase{"count beyond the file", "[Exe.1]\nExeParam=de\nDirCount=2000000000\n", nullptr},
        HostileCase{"module count beyond the file",
                    "[Exe.1]\nExeParam=cp\nDirCount=2\n[Dir.1]\nDirName=Bin\nMCount=99999999\n", nullptr}),
    [](const ::testing::TestParamInfo<HostileCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
        // test, and no name twice. "drive path" becomes "drive_path", so two descriptions must not
        // differ in punctuation alone.
        QString name = QString::fromLatin1(info.param.what);
        for (QChar& c : name)
            if (!c.isLetterOrNumber())
                c = u'_';
        return name.toStdString();
    });

// Lets four commands succeed before the fifth fails, so the undo has to reverse a deletion, a
// copy, new folders, a rename and shortcuts together.
TEST_F(UpdateSafetyTest, FailureHalfWayLeavesThePreviousVersion)
{
    // The old text differs from the package's "tool". Had the undo left the new copy in place, the
    // snapshot would show it.
    m_install.WriteFile(QStringLiteral("Bin/Tool"), "old tool");
    WriteList(kSetting + "Count=6\n"
                         "[Exe.0]\nExeParam=de\nDirCount=1\n"  // deletes Bin/Data.txt and Bin/Tool
                         "[Exe.1]\nExeParam=cp\nDirCount=2\n"  // copies them back new, into New\Deep too
                         "[Exe.2]\nExeParam=rn\nDirCount=1\n"
                         "[Exe.3]\nExeParam=sk\nSKCount=2\n"
                         "[Exe.4]\nExeParam=cp\nDirCount=3\n"  // fails on Dir.2
                         "[Exe.5]\nExeParam=de\nDirCount=1\n"
                         "[Dir.0]\nDirName=Bin\nMCount=2\nModule.0=Data.txt\nModule.1=Tool\n"
                         "[Dir.1]\nDirName=Bin\nInstName=New\\Deep\nMCount=1\nModule.0=Tool\n"
                         "[Dir.2]\nDirName=Bin\nMCount=2\nModule.0=Data.txt\nModule.1=Missing.dll\n"
                         "[Fld.0]\nDirName=Param\nMCount=1\nModule.0=Old.ini\nRename.0=New.ini\n"
                         "[SK.0]\nSKName=TWR_Pro\nSKParam.P=Bin\\VelmoraTintwrightII\n"
                         "[SK.1]\nSKName=Desktop\nSKParam.P=Bin\\VelmoraTintwrightII\nSKParam.L=Tintwright\n");
    const Snapshot before = Everything();

    CUpdateJob job;
    EXPECT_FALSE(job.Run());
    // Exactly two messages are expected: one for Missing.dll with its full path in the package,
    // then the command's summary with an error count of 1. Data.txt in the same section copies
    // without an error and is not counted.
    EXPECT_EQ(MessageTexts(),
              (QStringList{QStringLiteral("ERROR : The file does not exist in this installer\n Path:") +
                               PackagePath(QStringLiteral("Module/Bin/Missing.dll")),
                           QStringLiteral("ERROR : Failed to copy some files.\n Error counts = 1")}));
    EXPECT_EQ(Everything(), before) << "files, folders, renames and shortcuts are as they were";
}

// A successful update must leave no helper file behind. A leftover would be an additional key in
// the second snapshot and make the final comparison fail.
TEST_F(UpdateSafetyTest, ReplacedFilesKeepNoTemporaryFiles)
{
    WriteList(kSetting + "Count=1\n[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n");
    const Snapshot before = Everything();
    CUpdateJob job;
    ASSERT_TRUE(job.Run());
    Snapshot after = Everything();
    const QString key = QStringLiteral("/Tintwright/Bin/Data.txt");
    // Checked first because the [] access below would add a missing key to the map, and the test
    // would then go on with an empty entry.
    ASSERT_TRUE(after.contains(key));
    EXPECT_TRUE(after[key].endsWith(" new data"));
    // Puts the old entry back for the one file that was meant to change, so that the plain
    // comparison covers all the others, including added and removed ones.
    after[key] = before[key];
    EXPECT_EQ(after, before) << "nothing but the replaced file changed";
}

// ---- links the update meets or moves itself -----------------------------------------------

class UpdateEscapeTest : public UpdateSafetyTest
{
protected:
    void SetUp() override
    {
        UpdateSafetyTest::SetUp();
        // Lies beside the installation folder, two levels above its Bin. The relative links in the
        // tests below are counted to arrive exactly here.
        m_outside = m_install.DemoDir() + QStringLiteral("/victim.txt");
        QFile f(m_outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the operator's own file");
    }

    // Runs the list and expects it refused with its message first and nothing changed,
    // inside the installation or out of it.
    void ExpectRefused(const QByteArray& list, const QString& first)
    {
        WriteList(kSetting + list);
        const Snapshot before = Everything();
        // A test may call this several times, and the messages of an earlier call would otherwise
        // be taken for this one's.
        m_messages.clear();
        CUpdateJob job;
        EXPECT_FALSE(job.Run());
        // front() on an empty list is undefined, so the helper stops here. An ASSERT leaves only
        // the helper, not the test that called it.
        ASSERT_FALSE(m_messages.empty());
        // Only the first message is compared, since a command that fails while running adds a
        // summary after it. Callers that care compare the whole list themselves.
        EXPECT_EQ(m_messages.front().text, first);
        EXPECT_EQ(update::test::Differences(before, Everything()), "");
    }

    QString Outside(const QString& name) const
    {
        return platform::Format(Text(EText::PathOutside, false), {name});
    }

    QString m_outside;
};

// A relative link inside the installation that passes every look at the list, moved by the
// update to where it leads out: what follows cannot write or delete through it.
TEST_F(UpdateEscapeTest, LinkMovedOutByARenameLeadsNothingOut)
{
    const QString root = m_install.Root();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Bin/sub")));
    // From Bin/sub, "../.." is the installation's root and so still inside. Once the link itself
    // has been moved to Bin/up, the same text leads one level higher, to the folder that holds
    // victim.txt.
    ASSERT_TRUE(QFile::link(QStringLiteral("../.."), root + QStringLiteral("Bin/sub/up")));
    // The package needs this file, or the copy case could fail for want of a source and would say
    // nothing about the link.
    WritePackageFile(QStringLiteral("Module/Bin/up/victim.txt"), "overwritten");
    const QByteArray rename = "[Exe.0]\nExeParam=rn\nDirCount=1\n"
                              "[Fld.0]\nDirName=Bin\nMCount=1\nModule.0=sub\\up\nRename.0=up\n";
    // All cases share one installation, so each relies on the undo of the one before having put
    // the link back in Bin/sub. Copy and delete count the refused file in a summary; the folder
    // case names no module and gives a single message.
    const struct
    {
        const char* what;
        QByteArray command;
        QStringList messages;
    } cases[] = {
        {"copy",
         "[Exe.1]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=up\\victim.txt\n",
         {Outside(QStringLiteral("up\\victim.txt")), platform::Format(Text(EText::CopySummary, false), {1})}},
        {"delete",
         "[Exe.1]\nExeParam=de\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=up\\victim.txt\n",
         {Outside(QStringLiteral("up\\victim.txt")),
          platform::Format(Text(EText::DeleteSummary, false), {1})}},
        {"folder",
         "[Exe.1]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nInstName=Bin\\up\nMCount=0\n",
         {Outside(QStringLiteral("Bin\\up"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRefused("Count=2\n" + rename + c.command, c.messages.front());
        // Refused when used, after the rename: the summary of the command follows.
        EXPECT_EQ(MessageTexts(), c.messages);
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("Bin/sub/up")).isSymLink()) << "the rename was undone";
    }
}

// The menu shortcut's file in the package, the menu folder and the shortcuts in it are never
// written through a link: a package or a menu that has one is refused before anything changes.
TEST_F(UpdateEscapeTest, ShortcutFilesThatAreLinksAreRefused)
{
    const QByteArray sk = "Count=1\n[Exe.0]\nExeParam=sk\nSKCount=1\n"
                          "[SK.0]\nSKName=TWR_Pro\nSKParam.P=Bin\\VelmoraTintwrightII\n";
    const QString staging = PackagePath(QStringLiteral("VelmoraTintwrightII.desktop"));
    // These refusals quote the full path of the file on the disk, not a name from the list,
    // because the list itself is harmless here.
    ASSERT_TRUE(QFile::link(m_outside, staging));
    ExpectRefused(sk, Outside(staging));
    // Removes the link and leaves its target alone, so the next step meets only the link it plants
    // itself.
    QFile::remove(staging);

    // A dangling link where the renamed menu shortcut would go would create a file elsewhere.
    ASSERT_TRUE(QDir().mkpath(MenuFolder()));
    const QString created = m_install.DemoDir() + QStringLiteral("/created.desktop");
    const QString renamed = MenuFolder() + QStringLiteral("/Backup tool.desktop");
    ASSERT_TRUE(QFile::link(created, renamed));
    // SKParam.N gives the shortcut its file name, so "Backup tool" leads to "Backup tool.desktop",
    // exactly where the dangling link waits.
    ExpectRefused("Count=1\n[Exe.0]\nExeParam=sk\nSKCount=1\n"
                  "[SK.0]\nSKName=Backup\nSKParam.P=Bin\\Vaultkeep\nSKParam.N=Backup tool\n",
                  Outside(renamed));
    EXPECT_FALSE(QFileInfo::exists(created));
    QFile::remove(renamed);

    ASSERT_TRUE(QFile::link(m_outside, MenuFolder() + QStringLiteral("/VelmoraTintwrightII.desktop")));
    ExpectRefused(sk, Outside(MenuFolder() + QStringLiteral("/VelmoraTintwrightII.desktop")));
    QFile::remove(MenuFolder() + QStringLiteral("/VelmoraTintwrightII.desktop"));

    // The menu folder has to go first, since a link cannot be created under a name that is already
    // taken. After this the folder itself is the link, and the shortcut names in it are ordinary.
    ASSERT_TRUE(QDir(MenuFolder()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(m_install.DemoDir() + QStringLiteral("/elsewhere")));
    ASSERT_TRUE(QFile::link(m_install.DemoDir() + QStringLiteral("/elsewhere"), MenuFolder()));
    ExpectRefused(sk, Outside(MenuFolder()));
    EXPECT_TRUE(QDir(m_install.DemoDir() + QStringLiteral("/elsewhere")).isEmpty());
}

// Links planted in the installation: a module's own name that leads out, relative or
// absolute, and a folder on the way.
TEST_F(UpdateEscapeTest, LinksPlantedInTheInstallationAreRefused)
{
    const QString root = m_install.Root();
    // Frees the name for the links of the first two cases, as QFile::link does not replace an
    // existing file.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("Bin/Data.txt")));
    // The relative targets count from the folder the link is in: from Bin, "../../victim.txt" is
    // the file beside the installation, and from Param, "../.." is the folder holding it. The last
    // case has MCount=0, so the folder alone must be enough for a refusal.
    const struct
    {
        const char* link;
        QString target;
        QByteArray command;
        const char* name;
    } cases[] = {
        {"Bin/Data.txt", m_outside, "[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n", "Bin\\Data.txt"},
        {"Bin/Data.txt", QStringLiteral("../../victim.txt"),
         "[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n", "Bin\\Data.txt"},
        {"Param/Up", QStringLiteral("../.."), "[Dir.0]\nDirName=Bin\nInstName=Param\\Up\\x\nMCount=0\n",
         "Param\\Up\\x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const QString link = root + QLatin1StringView(c.link);
        ASSERT_TRUE(QFile::link(c.target, link));
        ExpectRefused("Count=1\n[Exe.0]\nExeParam=cp\nDirCount=1\n" + c.command,
                      Outside(QString::fromLatin1(c.name)));
        QFile::remove(link);
    }
}

// Every spelling of a path that leaves the installation, in every name the commands use:
// refused before anything changes. A module name counts below its folder, so there only the
// ".." spellings leave; the others name a file inside, and nothing outside changes either.
TEST_F(UpdateEscapeTest, PathTraversalInEverySpellingIsRefused)
{
    // Mixes both separators, shares, drive letters and paths that go down before they climb. The
    // last two stay within the installation, but as a folder they must be refused with the same
    // message.
    const char* spellings[] = {"..",
                               "..\\x",
                               "../x",
                               "..\\..\\x",
                               "Bin\\..\\..\\x",
                               "Bin/../..\\x",
                               "Bin\\.\\..\\..\\x",
                               "\\x",
                               "/x",
                               "\\\\server\\share",
                               "//server/share",
                               "C:\\x",
                               "c:x",
                               "C:/x",
                               "\\\\?\\C:\\x",
                               ".update-journal",
                               ".update-journal\\x"};
    const struct
    {
        const char* field;
        const char* list;   // %1: the spelling
        const char* folder; // for a module name: the folder the message quotes it in
    } uses[] = {
        {"DirName", "[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=%1\nMCount=0\n", nullptr},
        {"InstName", "[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nInstName=%1\nMCount=0\n",
         nullptr},
        {"de folder", "[Exe.0]\nExeParam=de\nDirCount=1\n[Dir.0]\nDirName=%1\nMCount=0\n", nullptr},
        {"rn folder", "[Exe.0]\nExeParam=rn\nDirCount=1\n[Fld.0]\nDirName=%1\nMCount=0\n", nullptr},
        {"cp module", "[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=%1\n",
         "Bin"},
        {"de module", "[Exe.0]\nExeParam=de\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=%1\n",
         "Bin"},
        {"rn source",
         "[Exe.0]\nExeParam=rn\nDirCount=1\n[Fld.0]\nDirName=Param\nMCount=1\nModule.0=%1\nRename.0=New."
         "ini\n",
         "Param"},
        {"rn target",
         "[Exe.0]\nExeParam=rn\nDirCount=1\n[Fld.0]\nDirName=Param\nMCount=1\nModule.0=Old.ini\nRename.0=%"
         "1\n",
         "Param"},
    };
    // Everything but the installation.
    auto outside = [this] {
        Snapshot all = Everything();
        // The slash at the end of the prefix matters: it drops what is in the installation folder
        // and keeps a neighbour whose name merely starts the same way.
        all.removeIf(
            [](const auto& entry) { return entry.key().startsWith(QStringLiteral("/Tintwright/")); });
        return all;
    };
    for (const auto& use : uses) {
        for (const char* spelling : spellings) {
            const QString name = QString::fromLatin1(spelling);
            SCOPED_TRACE(std::string(use.field) + ": " + spelling);
            WriteList(kSetting + "Count=1\n" + QString::fromLatin1(use.list).arg(name).toLatin1());
            // Taken anew in each round, because a module spelling that does not climb may change
            // the installation, and that change stays for the rounds after it.
            const Snapshot before = Everything(), beforeOutside = outside();
            m_messages.clear();
            CUpdateJob job;
            const bool done = job.Run();
            EXPECT_EQ(update::test::Differences(beforeOutside, outside()), "");
            // Looks for ".." as a whole part after making the separators alike, on a copy because
            // replace() works in place and the name is quoted below. "Bin/../..\x" splits into
            // Bin, "..", "..", x and climbs; "\x" does not.
            const bool climbs = QString(name).replace(u'\\', u'/').split(u'/').contains(QStringLiteral(".."));
            // A folder must be refused in every spelling. A module name must be refused as soon as
            // it has a "..", even "..\x" in Bin, which would still land in the root: it may not
            // leave its own folder. For other module names the result of Run() is left open.
            if (!use.folder || climbs) {
                EXPECT_FALSE(done);
                const QString quoted = use.folder ? QString::fromLatin1(use.folder) + u'\\' + name : name;
                // value(0) gives an empty string when there was no message, so the check fails
                // cleanly instead of reading past the end.
                EXPECT_EQ(MessageTexts().value(0), Outside(quoted));
                EXPECT_EQ(update::test::Differences(before, Everything()), "");
            }
        }
    }
}

// Two updaters on one installation: the second finds the first's journal held and changes
// nothing, nor touches the first's journal.
TEST_F(UpdateSafetyTest, SecondUpdateWhileOneRunsChangesNothing)
{
    WriteList(
        kSetting +
        "Count=1\n[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n");
    CUndoJournal first(CUpdateJob::kJournalFolder);
    ASSERT_TRUE(first.Begin(m_install.Root()));
    // Has to come after Begin(), so that the files of the first journal belong to the expected
    // state and any touch by the second job is seen.
    const Snapshot before = Everything();
    CUpdateJob job;
    // Both journals live in one process here, so the hold on the journal must also work between
    // two objects of the same process.
    EXPECT_FALSE(job.Run());
    EXPECT_EQ(MessageTexts(), QStringList{Text(EText::AnotherUpdate, false)});
    EXPECT_EQ(update::test::Differences(before, Everything()), "");
    // That the first journal can still be completed shows the refused job did not take it over or
    // remove it.
    EXPECT_TRUE(first.Commit());
}
