/*
 * Runs update jobs against a demo installation in temporary folders and checks the files,
 * shortcuts, messages and progress they leave. A test writes a module list and its package files,
 * adjusts version, registry values or language where needed, and then calls Run, which makes a
 * fresh CUpdateJob and keeps its progress and version for later checks. Messages gather in the
 * fixture across the runs of one test, so a test that expects some from a second run clears them
 * in between. Version parsing is tested without any installation.
 */
#include "UpdateFixture.h"
#include "update/UpdateJob.h"
#include "update/UpdateTexts.h"

#include <QStandardPaths>

using namespace update;
using update::test::Snapshot;
using update::test::UpdateFixture;

namespace {

QByteArray Setting(int count, const char* min = "2.00", const char* max = "2.99")
{
    return QByteArray("[Setting]\nCaption=Update 2.20\nMessage=Updates the installation.\nProcessCount=100\n"
                      "OldVersion.min=") +
           min + "\nOldVersion.max=" + max + "\nCount=" + QByteArray::number(count) + '\n';
}

// The English text of a message, which is what the job shows as long as a test has not called
// SetJapanese.
QString En(EText id)
{
    return Text(id, false);
}

class UpdateJobTest : public UpdateFixture
{
protected:
    // The job ends with this call, so its progress and version are copied out first. They are
    // copied after a failure too, since some tests check how far a failed run came.
    bool Run()
    {
        CUpdateJob job;
        const bool ok = job.Run();
        m_pos = job.GetProgressPos();
        m_version = job.GetInstalledVersion();
        return ok;
    }
    // The names start with a dot, so QDir::Hidden is needed to list them at all. An empty result
    // means that no backups are left; otherwise the joined names show up in the failure output.
    QString UndoFolders() const
    {
        return QDir(m_install.Root()).entryList({QStringLiteral(".update-undo-*")}, QDir::AllEntries | QDir::Hidden).join(u',');
    }
    int m_pos = 0;
    QString m_version;
};

} // namespace

// ---- version gate --------------------------------------------------------------------

struct GateCase
{
    const char* installed; // nullptr: no Version.dat
    const char* min;
    const char* max;
    bool passes;
    // Without a value the run must end silently. That covers both a passed gate and a refusal that
    // shows no message.
    std::optional<EText> message;
    // The version text the job holds after a passed gate, which can differ from the installed one:
    // "1.10M" is kept as "1.100". It is not compared when the gate refuses.
    const char* kept = "";
};

class VersionGateTest : public UpdateJobTest, public ::testing::WithParamInterface<GateCase>
{
};

TEST_P(VersionGateTest, GatesTheInstalledVersion)
{
    const GateCase& c = GetParam();
    if (c.installed)
        SetInstalledVersion(c.installed);
    else
        QFile::remove(m_install.Path(QStringLiteral("Bin/Version.dat")));
    // With no commands to carry out, the result of the run depends on the gate alone.
    QByteArray list = "[Setting]\nCount=0\n";
    if (*c.min)
        list += QByteArray("OldVersion.min=") + c.min + '\n';
    if (*c.max)
        list += QByteArray("OldVersion.max=") + c.max + '\n';
    WriteList(list);
    EXPECT_EQ(Run(), c.passes);
    if (c.message) {
        EXPECT_EQ(MessageTexts(), QStringList{En(*c.message)});
    } else {
        EXPECT_TRUE(m_messages.empty()) << MessageTexts().join(u'|').toStdString();
    }
    if (c.passes) {
        EXPECT_EQ(m_version, QString::fromLatin1(c.kept));
    }
}

// Versions compare as a pair of numbers, so (1, 100) lies above (1, 99) although "1.100" sorts
// before "1.99" as text. The form of the installed version matters before its range does: "2.1"
// would parse to (2, 1) and match the range "2.01" to "2.01", yet it is refused as an unknown
// product. A missing bound refuses without a message, whereas a bound that cannot be parsed
// reports the installed version.
INSTANTIATE_TEST_SUITE_P(
    Update, VersionGateTest,
    ::testing::Values(
        GateCase{"2.10", "2.00", "2.10", true, std::nullopt, "2.10"},          // both bounds inclusive
        GateCase{"2.10", "2.00", "2.9", false, EText::InstalledVersion},       // 10 > 9 as numbers
        GateCase{"2.10", "2.11", "2.99", false, EText::InstalledVersion},      // a package for newer installations
        GateCase{"3.00", "2.00", "2.99", false, EText::InstalledVersion},      // an older package
        GateCase{"2.1", "2.01", "2.01", false, EText::InstalledProduct},       // three characters: no known form
        GateCase{"2.100", "2.000", "2.999", true, std::nullopt, "2.100"},      // fifth character a digit: text
        GateCase{"2.100", "2.000", "2.099", false, EText::InstalledVersion},
        GateCase{"1.10M", "1.99", "1.100", true, std::nullopt, "1.100"},       // M becomes 0: (1, 100)
        GateCase{"1.10M", "1.101", "1.200", false, EText::InstalledVersion},
        GateCase{nullptr, "2.00", "2.99", false, EText::InstalledProduct},     // no Version.dat
        GateCase{"2.10X", "2.00", "2.99", false, EText::InstalledProduct},
        GateCase{"2.10", "", "2.99", false, std::nullopt},                     // no range: silent
        GateCase{"2.100", "2.000", "", false, std::nullopt},
        GateCase{"abcd", "2.00", "2.99", false, EText::InstalledProduct},      // four characters without a point
        GateCase{"2.10", "two", "2.99", false, EText::InstalledVersion}),      // a bound without a point
    [](const ::testing::TestParamInfo<GateCase>& info) {
        // Test names may hold only letters, digits and underscores, so points and the like are
        // replaced: the first case becomes "0_2_10_2_00_2_10". The leading index keeps names
        // unique when two cases would otherwise read the same.
        QString name = QStringLiteral("%1_%2_%3_%4")
                           .arg(info.index)
                           .arg(QString::fromLatin1(info.param.installed ? info.param.installed : "none"),
                                QString::fromLatin1(info.param.min), QString::fromLatin1(info.param.max));
        for (QChar& c : name)
            if (!c.isLetterOrNumber())
                c = u'_';
        return name.toStdString();
    });

TEST(UpdateJobVersion, ParseVersion)
{
    using P = std::pair<qint64, qint64>;
    // A leading zero has no weight, so "2.1" and "2.01" are equal while "2.10" is higher. Text
    // after the digits of the second part is ignored, but a missing point or a part without digits
    // gives no version.
    EXPECT_EQ(CUpdateJob::ParseVersion(QStringLiteral("2.1")), P(2, 1));
    EXPECT_EQ(CUpdateJob::ParseVersion(QStringLiteral("2.01")), P(2, 1));
    EXPECT_EQ(CUpdateJob::ParseVersion(QStringLiteral("2.10")), P(2, 10));
    EXPECT_EQ(CUpdateJob::ParseVersion(QStringLiteral("1.100x")), P(1, 100));
    EXPECT_EQ(CUpdateJob::ParseVersion(QStringLiteral("210")), std::nullopt);
    EXPECT_EQ(CUpdateJob::ParseVersion(QStringLiteral(".10")), std::nullopt);
    EXPECT_EQ(CUpdateJob::ParseVersion(QStringLiteral("2.x")), std::nullopt);
}

// ---- installation root ---------------------------------------------------------------

TEST_F(UpdateJobTest, NoRootNoUpdate)
{
    WriteList(Setting(0));
    m_install.DeleteMachineValue(TempInstallation::MachineKey(), QStringLiteral("FLD_TWR_ROOT"));
    EXPECT_FALSE(Run());
    EXPECT_EQ(MessageTexts(), QStringList{En(EText::NotInstalled)});

    // A root longer than the registry buffer is no root either.
    m_messages.clear();
    m_install.SetMachineString(TempInstallation::MachineKey(), QStringLiteral("FLD_TWR_ROOT"),
                               m_install.Root() + QString(128, u'r') + u'/');
    EXPECT_FALSE(Run());
    EXPECT_EQ(MessageTexts(), QStringList{En(EText::NotInstalled)});

    // The messages of the run before must go, or the list would hold two. This time the whole key
    // is deleted instead of one value, and the outcome is the same apart from the language.
    m_messages.clear();
    m_install.SetJapanese(true);
    m_install.DeleteMachineKey(TempInstallation::MachineKey());
    EXPECT_FALSE(Run());
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Velmora TintwrightIIがインストールされていません。")});
}

TEST_F(UpdateJobTest, RegistryKeyNamesIgnoreCase)
{
    WriteList(Setting(0));
    const QString root = m_install.Root();
    // The key in its usual spelling has to go first; otherwise the job could find the root there
    // and the test would prove nothing about case.
    m_install.DeleteMachineKey(TempInstallation::MachineKey());
    m_install.SetMachineString(QStringLiteral("HKEY_LOCAL_MACHINE\\software\\VELMORA\\velmoratintwrightii"),
                               QStringLiteral("fld_twr_root"), root);
    EXPECT_TRUE(Run()) << MessageTexts().join(u'|').toStdString();
    EXPECT_TRUE(m_messages.empty());
}

// ---- the whole package ---------------------------------------------------------------

TEST_F(UpdateJobTest, AppliesAPackageToTheDemoInstallation)
{
    // Four commands run in the order cp, rn, sk, up. [Dir.1] takes its files from Module/Packed
    // but puts them into Param/Extra, because InstName overrides DirName as the target and the
    // backslash becomes a folder separator. [Dir.3] does not apply, as "2.10" is not below its
    // maximum "2.05".
    WriteList(Setting(4) +
              "[Exe.0]\nExeParam=cp\nDirCount=4\n"
              "[Exe.1]\nExeParam=rn\nDirCount=1\n"
              "[Exe.2]\nExeParam=sk\nSKCount=3\n"
              "[Exe.3]\nExeParam=up\n"
              "[Dir.0]\nDirName=Bin\nMCount=2\nModule.0=Tool\nModule.1=Data.txt\n"
              "[Dir.1]\nDirName=Packed\nInstName=Param\\Extra\nMCompress=yes\nMCount=2\n"
              "Module.0=Big.txt\nModule.1=Plain.txt\n"
              "[Dir.2]\nDirName=JpOnly\nLang=JP\nMCount=5\nModule.0=jp.txt\n"
              "[Dir.3]\nDirName=Old\nVersion.max=2.05\nMCount=3\nModule.0=old.txt\n"
              "[Fld.0]\nDirName=Param\nMCount=1\nModule.0=Old.ini\nRename.0=New.ini\n"
              "[SK.0]\nSKName=TWR_Pro\nSKParam.P=Bin\\VelmoraTintwrightII\nSKParam.A=-open \"a b\"\n"
              "SKParam.W=Bin\nSKParam.D=Colour workstation\n"
              "[SK.1]\nSKName=Backup\nSKParam.P=Bin\\Vaultkeep\nSKParam.N=Backup tool\n"
              "[SK.2]\nSKName=Desktop\nSKParam.P=Bin\\VelmoraTintwrightII\nSKParam.L=Tintwright\n");
    const QByteArray tool = "#!/bin/sh\necho tool\n";
    // The execute bits are not among the default permissions of WritePackageFile, so finding them
    // on the installed file shows that they came from the source.
    WritePackageFile(QStringLiteral("Module/Bin/Tool"), tool,
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new data\r\n");
    QByteArray big;
    // The lines repeat every 17, which gives the compressor plenty to shorten, and 2000 of them
    // make the expansion run over a fair length.
    for (int i = 0; i < 2000; ++i)
        big += "line " + QByteArray::number(i % 17) + " of a compressible module\r\n";
    WriteCompressedModule(QStringLiteral("Module/Packed/Big.txt"), big);
    WritePackageFile(QStringLiteral("Module/Packed/Plain.txt"), "not compressed");
    // Has to be in place before the run, because the last command starts the program from the Bin
    // folder of the root.
    InstallFakeVaultkeep(m_install.Root());

    ASSERT_TRUE(Run()) << MessageTexts().join(u'|').toStdString();
    EXPECT_TRUE(m_messages.empty()) << MessageTexts().join(u'|').toStdString();

    // cp: copied with the source's permissions, replaced, expanded, the uncompressed one
    // copied as it is; the Japanese section is skipped without a step, the old one with three.
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Bin/Tool")), tool);
    EXPECT_TRUE(QFileInfo(m_install.Path(QStringLiteral("Bin/Tool"))).permissions() & QFile::ExeOwner);
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Bin/Data.txt")), "new data\r\n");
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Param/Extra/Big.txt")), big);
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Param/Extra/Plain.txt")), "not compressed");
    EXPECT_FALSE(QFileInfo::exists(m_install.Path(QStringLiteral("JpOnly"))));
    EXPECT_FALSE(QFileInfo::exists(m_install.Path(QStringLiteral("Old"))));
    // rn
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Param/New.ini")), "[Old]\r\n");
    EXPECT_FALSE(QFileInfo::exists(m_install.Path(QStringLiteral("Param/Old.ini"))));
    // Two steps for [Dir.0], two for [Dir.1], three for the skipped [Dir.3] and one for the rename
    // make 8. The five modules of the Japanese section, the shortcuts and the migration add none.
    EXPECT_EQ(m_pos, 2 + 2 + 3 + 1);

    // sk: menu shortcuts made in the package folder and copied into the menu, one renamed;
    // the desktop one written straight.
    QFile menu(MenuFolder() + QStringLiteral("/VelmoraTintwrightII.desktop"));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(menu.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name=VelmoraTintwrightII\n")));
    // The program path is made absolute and quoted, while the arguments follow as the list gives
    // them, with their own quotes intact.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + m_install.Root() +
                              QStringLiteral("Bin/VelmoraTintwrightII\" -open \"a b\"\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Path=") + m_install.Root() + QStringLiteral("Bin\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Comment=Colour workstation\n")));
    EXPECT_TRUE(QFileInfo::exists(PackagePath(QStringLiteral("VelmoraTintwrightII.desktop"))));
    // SKParam.N replaces the usual name of the Backup shortcut, so the menu must hold the new name
    // and no copy under the old one.
    EXPECT_TRUE(QFileInfo::exists(MenuFolder() + QStringLiteral("/Backup tool.desktop")));
    EXPECT_FALSE(QFileInfo::exists(MenuFolder() + QStringLiteral("/Backup and Restoration.desktop")));
    // For the desktop the file name comes from SKParam.L.
    EXPECT_TRUE(QFileInfo::exists(DesktopFolder() + QStringLiteral("/Tintwright.desktop")));

    // up: the media migration with "1" and the root, in the root.
    EXPECT_EQ(WaitForVaultkeep(m_install.Root()),
              (QStringList{QDir(m_install.Root()).canonicalPath(), QStringLiteral("1"), m_install.Root()}));
    EXPECT_EQ(UndoFolders(), QString()) << "a finished update keeps no backups";
}

TEST_F(UpdateJobTest, MediaMigrationGetsARootWithBlanksAsOneArgument)
{
    const QString root = m_install.DemoDir() + QStringLiteral("/Velmora Root/");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Parameter")));
    QDir().mkpath(root + QStringLiteral("Bin"));
    // The gate reads the version below the registered root, so the new root needs its own
    // Version.dat; without one the job would stop before the migration.
    QFile::copy(m_install.Path(QStringLiteral("Bin/Version.dat")), root + QStringLiteral("Bin/Version.dat"));
    m_install.SetMachineString(TempInstallation::MachineKey(), QStringLiteral("FLD_TWR_ROOT"), root);
    InstallFakeVaultkeep(root);
    WriteList(Setting(1) + "[Exe.0]\nExeParam=up\n");
    ASSERT_TRUE(Run());
    // Three lines are expected: the working folder, "1" and the root with its closing slash. If
    // the root were split at its blank, there would be four.
    EXPECT_EQ(WaitForVaultkeep(root), (QStringList{QDir(root).canonicalPath(), QStringLiteral("1"), root}));
}

TEST_F(UpdateJobTest, MissingVaultkeepIsReportedAndTheJobGoesOn)
{
    // The migration comes first and InstallFakeVaultkeep is not called, so the replaced Data.txt
    // shows that the next command still ran. A missing program is reported but does not make the
    // run fail.
    WriteList(Setting(2) + "[Exe.0]\nExeParam=up\n[Exe.1]\nExeParam=cp\nDirCount=1\n"
                           "[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n");
    WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new");
    EXPECT_TRUE(Run());
    EXPECT_EQ(MessageTexts(), QStringList{En(EText::VaultkeepMissing)});
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Bin/Data.txt")), "new");
}

// ---- commands --------------------------------------------------------------------------

TEST_F(UpdateJobTest, CommandWordsAreExact)
{
    // The snapshot covers the installation and the home folder with its shortcuts. The valid cp
    // stands before the unknown CP on purpose: its copy would show up as a difference if it had
    // been carried out and left in place.
    const Snapshot before = Everything();
    WriteList(Setting(2) + "[Exe.0]\nExeParam=cp\nDirCount=1\n[Exe.1]\nExeParam=CP\n"
                           "[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n");
    WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new");
    EXPECT_FALSE(Run());
    EXPECT_TRUE(m_messages.empty()) << "an unknown command stops without a word";
    EXPECT_EQ(Everything(), before) << "and before anything was changed";

    WriteList(Setting(1)); // [Exe.0] missing: an empty command
    EXPECT_FALSE(Run());
    // A missing Count reads as -1, and the run succeeds without carrying out a command.
    WriteList("[Setting]\nOldVersion.min=2.00\nOldVersion.max=2.99\n"); // no Count: nothing to do
    EXPECT_TRUE(Run());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(UpdateJobTest, CopyCountsErrorsAndStops)
{
    // An error does not end the loop over the modules. Data.txt is copied and makes step 1,
    // Module.1 has no name and counts as error 1 without a step, and Gone.bin makes step 2 and
    // error 2. The total is reported at the end and fails the update, which also takes back the
    // copy that had worked.
    WriteList(Setting(1) + "[Exe.0]\nExeParam=cp\nDirCount=1\n"
                           "[Dir.0]\nDirName=Bin\nMCount=3\nModule.0=Data.txt\nModule.2=Gone.bin\n");
    WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new");
    EXPECT_FALSE(Run());
    EXPECT_EQ(MessageTexts(),
              (QStringList{QStringLiteral("ERROR : Failed to get filename.\n Dir : NO.0  File : NO.1"),
                           QStringLiteral("ERROR : The file does not exist in this installer\n Path:") +
                               PackagePath(QStringLiteral("Module/Bin/Gone.bin")),
                           QStringLiteral("ERROR : Failed to copy some files.\n Error counts = 2")}));
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Bin/Data.txt")), "old data\r\n") << "the copy is undone";
    EXPECT_EQ(m_pos, 2) << "a missing name makes no step";
}

TEST_F(UpdateJobTest, CopyNeedsTheInstalledFolder)
{
    // The fixture creates this folder for each test. Without it the copy command stops at once
    // with this one message, so no error count follows.
    QDir(m_install.Path(QStringLiteral("Parameter"))).removeRecursively();
    WriteList(Setting(1) + "[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=a\n");
    m_install.SetJapanese(true);
    EXPECT_FALSE(Run());
    EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("インストールするフォルダーが見つかりません。")});
}

TEST_F(UpdateJobTest, DamagedCompressedModuleFails)
{
    // "y" turns expansion on just as "yes" does; if it did not, the shortened file would be copied
    // as it is and the run would succeed.
    WriteList(Setting(1) + "[Exe.0]\nExeParam=cp\nDirCount=1\n"
                           "[Dir.0]\nDirName=Bin\nMCompress=y\nMCount=1\nModule.0=Data.txt\n");
    WriteCompressedModule(QStringLiteral("Module/Bin/Data.txt"), QByteArray(5000, 'x') + "tail");
    QFile f(PackagePath(QStringLiteral("Module/Bin/Data.txt")));
    // The signature at the start survives the cut, so the file is still taken as compressed and
    // the failure comes while expanding it. A file without the signature would be copied unchanged
    // instead.
    ASSERT_TRUE(f.resize(20)); // the header and a few bytes
    EXPECT_FALSE(Run());
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0].text, QStringLiteral("ERROR : Can not copy the file.\n File : ") +
                                      PackagePath(QStringLiteral("Module/Bin/Data.txt")));
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Bin/Data.txt")), "old data\r\n");
    // A partly expanded file would have a name starting with a dot beside the target, so hidden
    // files must be listed to find it.
    EXPECT_TRUE(QDir(m_install.Path(QStringLiteral("Bin"))).entryList({QStringLiteral(".Data.txt*")},
                                                                      QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary file is left";
}

TEST_F(UpdateJobTest, RenameNeverReplacesAndKeepsEarlierErrors)
{
    m_install.WriteFile(QStringLiteral("Param/Taken.ini"), "taken");
    // Taken.ini already exists, so the first rename fails and counts one error. [Fld.1] then ends
    // the command, and [Fld.2] is not reached; its Never.ini does not exist and would have added
    // another message and raised the count to 2.
    WriteList(Setting(1) + "[Exe.0]\nExeParam=rn\nDirCount=3\n"
                           "[Fld.0]\nDirName=Param\nMCount=1\nModule.0=Old.ini\nRename.0=Taken.ini\n"
                           "[Fld.1]\nDirName=Param\nMCount=0\n"
                           "[Fld.2]\nDirName=Param\nMCount=1\nModule.0=Never.ini\nRename.0=Read.ini\n");
    // The section without renames ends the command, but the failed rename before it still
    // fails the update.
    EXPECT_FALSE(Run());
    EXPECT_EQ(MessageTexts(),
              (QStringList{QStringLiteral("ERROR : Failed to rename this file.\n File : ") +
                               m_install.Path(QStringLiteral("Param/Old.ini")),
                           QStringLiteral("ERROR : Failed to copy some files.\n Error counts = 1")}));
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Param/Taken.ini")), "taken");
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Param/Old.ini")), "[Old]\r\n");
}

TEST_F(UpdateJobTest, DeleteTakesGoneFilesAsDeletedAndMakesFolders)
{
    m_install.WriteFile(QStringLiteral("Bin/Obsolete.dll"), "x");
    // Both names make a step, the file that was there and the one that never was, giving 2.
    // [Dir.1] lists no files, yet its folder and the parent of that folder are created.
    WriteList(Setting(1) + "[Exe.0]\nExeParam=de\nDirCount=2\n"
                           "[Dir.0]\nDirName=Bin\nMCount=2\nModule.0=Obsolete.dll\nModule.1=NeverThere.dll\n"
                           "[Dir.1]\nDirName=New\\Sub\nMCount=0\n");
    EXPECT_TRUE(Run()) << MessageTexts().join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_install.Path(QStringLiteral("Bin/Obsolete.dll"))));
    EXPECT_TRUE(QFileInfo(m_install.Path(QStringLiteral("New/Sub"))).isDir());
    EXPECT_EQ(m_pos, 2);
    EXPECT_EQ(UndoFolders(), QString());
}

TEST_F(UpdateJobTest, ShortcutCommandStopsAtAnUnknownNameAndKeepsTheDesktopLink)
{
    QFile existing(DesktopFolder() + QStringLiteral("/Tintwright.desktop"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // The content differs from anything the job would write, so an overwritten link would be
    // noticed.
    existing.write("[Desktop Entry]\nName=Mine\n");
    existing.close();
    m_install.SetJapanese(true);
    // [SK.0] and [SK.1] are carried out, the unknown "Printer" ends the command, and [SK.3] is not
    // reached although its own name is valid. Unlike an unknown command word, this is no failure:
    // the run succeeds without a message, and the second sk with a count of 0 does not change
    // that.
    WriteList(Setting(2) + "[Exe.0]\nExeParam=sk\nSKCount=4\n[Exe.1]\nExeParam=sk\nSKCount=0\n"
                           "[SK.0]\nSKName=Desktop\nSKParam.P=Bin\\VelmoraTintwrightII\nSKParam.L=Tintwright\n"
                           "[SK.1]\nSKName=Setting\nSKParam.P=Bin\\Setting\n"
                           "[SK.2]\nSKName=Printer\n"
                           "[SK.3]\nSKName=Swatchly\nSKParam.P=Swatchly\n");
    EXPECT_TRUE(Run());
    EXPECT_TRUE(m_messages.empty());
    QFile desktop(DesktopFolder() + QStringLiteral("/Tintwright.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_EQ(desktop.readAll(), "[Desktop Entry]\nName=Mine\n") << "an existing desktop link stays";
    // The shortcut called Setting in the list gets its Japanese menu name, because the language
    // was switched before the run.
    EXPECT_TRUE(QFileInfo::exists(MenuFolder() + QStringLiteral("/ターゲットRIPの設定.desktop")));
    EXPECT_FALSE(QFileInfo::exists(MenuFolder() + QStringLiteral("/Swatchly.desktop")))
        << "nothing after the unknown name";
}

TEST_F(UpdateJobTest, TheSystemLanguageChoosesSections)
{
    m_install.SetJapanese(true);
    // Both sections take the same source file, so the place where it arrives tells which one was
    // used: Bin for the English section, Param for the Japanese one.
    WriteList(Setting(1) + "[Exe.0]\nExeParam=cp\nDirCount=2\n"
                           "[Dir.0]\nDirName=Bin\nLang=EN\nMCount=1\nModule.0=Data.txt\n"
                           "[Dir.1]\nDirName=Bin\nInstName=Param\nLang=JP\nMCount=1\nModule.0=Data.txt\n");
    WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "japanese");
    EXPECT_TRUE(Run());
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Bin/Data.txt")), "old data\r\n");
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Param/Data.txt")), "japanese");
    EXPECT_EQ(m_pos, 1) << "a section of another language makes no step";
}
