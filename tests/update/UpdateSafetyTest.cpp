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

const QByteArray kSetting = "[Setting]\nProcessCount=50\nOldVersion.min=2.00\nOldVersion.max=2.99\n";

class UpdateSafetyTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new data");
        WritePackageFile(QStringLiteral("Module/Bin/Tool"), "tool");
    }
};

} // namespace

TEST(SafePath, RelativePathsStayInside)
{
    for (const char* good : {"Bin", "Bin\\Sub", "Bin/Sub/file.dll", "a..b", ".\\Bin", "Bin\\"})
        EXPECT_TRUE(RelativeInside(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "..", "Bin\\..\\..\\etc", "..\\x", "\\etc", "/etc/passwd", "C:\\Windows", "c:x",
                            "\\\\server\\share", "Bin/../.."})
        EXPECT_FALSE(RelativeInside(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(IsPlainName(QStringLiteral("Backup tool")));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x"})
        EXPECT_FALSE(IsPlainName(QString::fromLatin1(bad))) << bad;
}

TEST_F(UpdateSafetyTest, LinksMayNotLeadOut)
{
    const QString root = m_install.Root();
    QDir().mkpath(m_install.DemoDir() + QStringLiteral("/Elsewhere"));
    ASSERT_TRUE(QFile::link(m_install.DemoDir() + QStringLiteral("/Elsewhere"), root + QStringLiteral("Bin/Out")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("Param"), root + QStringLiteral("Bin/In")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/file"), root + QStringLiteral("Bin/Dangling")));
    EXPECT_FALSE(ResolveInside(root, QStringLiteral("Bin\\Out")));
    EXPECT_FALSE(ResolveInside(root, QStringLiteral("Bin\\Out\\New\\file")));
    EXPECT_FALSE(ResolveInside(root, QStringLiteral("Bin\\Dangling")));
    EXPECT_EQ(ResolveInside(root, QStringLiteral("Bin\\In\\x.ini")), root + QStringLiteral("Bin/In/x.ini"));
    EXPECT_EQ(ResolveInside(root, QStringLiteral("New\\Folder")), root + QStringLiteral("New/Folder"));
}

struct HostileCase
{
    const char* what;
    QByteArray commands;  // after [Setting]
    const char* name;     // the name the message quotes; nullptr: a damaged list
};

class HostileListTest : public UpdateSafetyTest, public ::testing::WithParamInterface<HostileCase>
{
};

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
    EXPECT_TRUE(WaitForVaultkeep(root, 300).isEmpty()) << "the migration never started";
}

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
        QString name = QString::fromLatin1(info.param.what);
        for (QChar& c : name)
            if (!c.isLetterOrNumber())
                c = u'_';
        return name.toStdString();
    });

TEST_F(UpdateSafetyTest, FailureHalfWayLeavesThePreviousVersion)
{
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
    EXPECT_EQ(MessageTexts(),
              (QStringList{QStringLiteral("ERROR : The file does not exist in this installer\n Path:") +
                               PackagePath(QStringLiteral("Module/Bin/Missing.dll")),
                           QStringLiteral("ERROR : Failed to copy some files.\n Error counts = 1")}));
    EXPECT_EQ(Everything(), before) << "files, folders, renames and shortcuts are as they were";
}

TEST_F(UpdateSafetyTest, ReplacedFilesKeepNoTemporaryFiles)
{
    WriteList(kSetting + "Count=1\n[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n");
    const Snapshot before = Everything();
    CUpdateJob job;
    ASSERT_TRUE(job.Run());
    Snapshot after = Everything();
    const QString key = QStringLiteral("/Tintwright/Bin/Data.txt");
    ASSERT_TRUE(after.contains(key));
    EXPECT_TRUE(after[key].endsWith(" new data"));
    after[key] = before[key];
    EXPECT_EQ(after, before) << "nothing but the replaced file changed";
}
