// The launcher's decisions without a window: the dispatcher's table, the open filter, the
// information list's values, and the job folder on real folders.

#include "shell/launcher/JobFolder.h"
#include "shell/launcher/LauncherRules.h"

#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace launcher;

// Compares the launcher's rule functions with tables of expected values, then makes and deletes
// job folders in a temporary directory. The rules take a mode, a timer or a filled CInfoListSource
// and return a plain value, so no window or installation is needed. The folder tests share a
// fixture whose job root does not exist until MakeJobFolder creates it. They cover refusals as
// well as successes, because deletion is recursive and must not reach beyond one job folder.
TEST(LauncherRulesTest, DispatcherRunsEachTimerOnlyInItsModes)
{
    using S = SecondStage;
    // The position in this list is the index into every expected list below, so a timer added here
    // needs an entry at the same place in each. The last two ids start no stage in any mode
    // tested.
    const std::vector<unsigned> timers = {TIMER_CREATION, TIMER_COPY,        TIMER_REMAKE,  TIMER_ICC_EDIT,
                                          TIMER_ICC_CMYK, TIMER_CALIBRATION, TIMER_EQUALIZATION,
                                          TIMER_METALLIC, 1534,              0};
    const std::vector<S> standalone = {S::Creation, S::Copy,         S::Remake,   S::IccEdit, S::None,
                                       S::Calibration, S::Equalization, S::Metallic, S::None,    S::None};
    // Mode 10 keeps creation, copy and remake, but its calibration timer leads to
    // CalibrationLinked instead of Calibration.
    const std::vector<S> zep = {S::Creation, S::Copy, S::Remake, S::None, S::None,
                                S::CalibrationLinked, S::None, S::None, S::None, S::None};
    // The lists of None are sized from the timers, so they stay in step when a timer is added.
    const std::map<int, std::vector<S>> table = {
        {2, standalone}, {20, standalone}, {99, standalone}, {10, zep}, {0, std::vector<S>(timers.size(), S::None)},
        {3, std::vector<S>(timers.size(), S::None)}};
    for (const auto& [mode, expected] : table)
        for (size_t i = 0; i < timers.size(); ++i)
            EXPECT_EQ(StageOfTimer(mode, timers[i]), expected[i]) << "mode " << mode << " timer " << timers[i];

    // The offer has to agree with the table above: modes 2 and 20 have S::Metallic at the metallic
    // timer's place, mode 10 has None.
    EXPECT_TRUE(IsMetallicCreationOffered(2));
    EXPECT_TRUE(IsMetallicCreationOffered(20));
    EXPECT_FALSE(IsMetallicCreationOffered(10)) << "mode 10 runs no metallic second stage";
}

TEST(LauncherRulesTest, IccCommandsByTimerAndMode)
{
    // The timer of an ICC creation command is the ICC job kind its pages get.
    const std::map<unsigned, int> kinds = {{1539, 5}, {1543, 6}, {1544, 7}, {1538, 0}, {1526, 0}, {0, 0}};
    // Kind 0 means that the timer belongs to no ICC creation, so a caller can use it to choose
    // between the ICC wizard and the ordinary second stage.
    for (const auto& [timer, kind] : kinds)
        EXPECT_EQ(IccJobKindOfTimer(timer), kind) << timer;
    // The ICC edit is offered where its second stage runs.
    const std::map<int, bool> offered = {{2, true}, {20, true}, {99, true}, {10, false}, {0, false}};
    for (const auto& [mode, yes] : offered)
        EXPECT_EQ(IsIccEditOffered(mode), yes) << mode;
}

TEST(LauncherRulesTest, OpenFilterAndMediaByMode)
{
    // Mode 20 is a standalone installation like mode 2: it opens both profile versions.
    const std::map<int, unsigned> filters = {{2, 1170}, {20, 1170}, {10, 1059}, {99, 0}, {0, 0}};
    // Filter 0 stands for no filter. Mode 99 gets none, although the dispatcher runs the
    // standalone stages for it.
    for (const auto& [mode, filter] : filters)
        EXPECT_EQ(ImportFilterIdOf(mode), filter) << mode;
    for (int mode : {2, 10, 20})
        EXPECT_TRUE(ModeHasMedia(mode));
    for (int mode : {0, 99, 3})
        EXPECT_FALSE(ModeHasMedia(mode));
}

TEST(LauncherRulesTest, InformationListRows)
{
    CInfoListSource s;
    s.printerName = QStringLiteral("Ardent 160");
    s.inkSetName = QStringLiteral("CMYK");
    s.outputSettingName = QStringLiteral("720x720 8pass");
    s.mediaDisplayName = QStringLiteral("Gloss vinyl");
    s.directionText = QStringLiteral("Bi-Dir");
    s.highSpeedText = QStringLiteral("ON");
    s.halftoneText = QStringLiteral("Dither");
    s.pass = 8;
    s.overprint = 2;
    s.direction = 1;
    s.displayPass = 4;
    s.displayLayer = 1;
    // The text expected wherever a count does not apply.
    const QString na = platform::LoadString(1417);

    // Fixes the order of the rows as well as their labels; the cases below rely on it when they
    // read pass at index 4 and overprint at index 5.
    const std::vector<unsigned> labels = {2406, 2407, 2410, 2408, 2419, 1111, 2420, 1110, 1112};
    auto values = [](const std::vector<CInfoRow>& rows) {
        QStringList v;
        for (const CInfoRow& row : rows)
            v << row.value;
        return v;
    };
    const std::vector<CInfoRow> rows = MakeInfoRows(s);
    ASSERT_EQ(rows.size(), labels.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].labelId, labels[i]);
    // Without the TOVA resolution the stored counts 8 and 2 are shown, not the display counts 4
    // and 1.
    EXPECT_EQ(values(rows), QStringList({"Ardent 160", "CMYK", "720x720 8pass", "Gloss vinyl", "8", "2", "Bi-Dir",
                                         "ON", "Dither"}));

    struct Case
    {
        int direction, pass, overprint;
        bool tova;
        QString passText, overprintText;
    };
    const Case cases[] = {
        {1, 8, 2, true, "4", "1"},     // the model's display counts for its TOVA resolution
        {-1, 8, 2, false, na, "2"},    // pass follows the direction, not the stored pass
        {-1, 8, 2, true, na, "1"},
        {0, -1, -1, false, "-1", na},  // a set direction shows the pass as stored
        {0, 6, -1, true, "4", na},
    };
    // The display counts 4 and 1 stay as set above for every case. In the last one, pass 6 with
    // TOVA therefore shows 4, while overprint -1 still shows the not-applicable text although a
    // display layer is set.
    for (const Case& c : cases) {
        s.direction = c.direction;
        s.pass = c.pass;
        s.overprint = c.overprint;
        s.tovaResolution = c.tova;
        const std::vector<CInfoRow> r = MakeInfoRows(s);
        EXPECT_EQ(r[4].value, c.passText) << c.direction << " " << c.pass << " " << c.tova;
        EXPECT_EQ(r[5].value, c.overprintText) << c.overprint << " " << c.tova;
    }
}

// ---- The job folder ----

class JobFolderTest : public ::testing::Test
{
protected:
    // Ends in a slash because the folder name is appended to it directly.
    QString Root() const { return m_dir.path() + QStringLiteral("/Job/"); }
    static QDateTime At(int ms) { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 4, ms)); }

    QTemporaryDir m_dir;
};

TEST_F(JobFolderTest, NameCarriesTheMillisecond)
{
    // Each part is padded to a fixed width, so 9:05:04 and 6 ms give 090504_006. The trailing
    // slash belongs to the name.
    EXPECT_EQ(JobFolderName(At(6)), "20240307_090504_006/");
    EXPECT_EQ(JobFolderName(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))), "19991231_235959_999/");
}

TEST_F(JobFolderTest, MakesTheMissingRootAndRefusesAFolderThatExists)
{
    QString sub;
    ASSERT_FALSE(QFileInfo::exists(Root()));
    ASSERT_TRUE(MakeJobFolder(Root(), At(6), sub));
    EXPECT_EQ(sub, "20240307_090504_006/");
    EXPECT_TRUE(QFileInfo(Root() + sub).isDir());

    // A second stage within the same millisecond.
    QString again = QStringLiteral("unchanged");
    // The name is already taken, so the call fails and leaves the output string as it was; one
    // millisecond later gives a free name.
    EXPECT_FALSE(MakeJobFolder(Root(), At(6), again));
    EXPECT_EQ(again, "unchanged");
    EXPECT_TRUE(MakeJobFolder(Root(), At(7), again));

    // No root setting: no folder anywhere.
    QString none;
    EXPECT_FALSE(MakeJobFolder(QString(), At(8), none));
    EXPECT_TRUE(none.isEmpty());
    // A root that cannot be made (a file is in the way).
    QFile file(m_dir.path() + QStringLiteral("/plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(MakeJobFolder(m_dir.path() + QStringLiteral("/plain/"), At(9), none));
}

TEST_F(JobFolderTest, RemovesTheTreeButNothingALinkPointsTo)
{
    QString sub;
    ASSERT_TRUE(MakeJobFolder(Root(), At(1), sub));
    const QString job = Root() + sub;
    ASSERT_TRUE(QDir().mkpath(job + QStringLiteral("deep/deeper")));
    auto write = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    write(job + QStringLiteral("Measure.txt"));
    // A directory listing leaves out hidden files unless asked for them, and one left behind would
    // keep the folder from being removed.
    write(job + QStringLiteral(".hidden"));
    write(job + QStringLiteral("deep/deeper/chart.tif"));

    // Outside the job folder: a folder with a file, and a file, that links inside point to.
    const QString outside = m_dir.path() + QStringLiteral("/keep/");
    ASSERT_TRUE(QDir().mkpath(outside));
    write(outside + QStringLiteral("precious.icc"));
    // A removal that followed this link would delete precious.icc outside the job folder.
    ASSERT_TRUE(QFile::link(outside, job + QStringLiteral("deep/to-folder")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("precious.icc"), job + QStringLiteral("to-file")));
    // QFileInfo::exists is false for a link whose target is missing, so a removal relying on it
    // would skip this entry and leave the folder non-empty.
    ASSERT_TRUE(QFile::link(m_dir.path() + QStringLiteral("/gone"), job + QStringLiteral("dangling")));

    EXPECT_TRUE(DeleteJobFolder(Root(), sub));
    EXPECT_FALSE(QFileInfo::exists(job));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("precious.icc")));
    EXPECT_TRUE(QFileInfo(Root()).isDir()) << "the root stays";

    // Gone already: nothing to enumerate.
    EXPECT_FALSE(RemoveFolderTree(job));
    // The job folder itself a link: refused, the target untouched.
    ASSERT_TRUE(QFile::link(outside, Root() + QStringLiteral("linked")));
    // With its trailing slash the path resolves to the link's target, so the link has to be
    // recognised from the name without it.
    EXPECT_FALSE(DeleteJobFolder(Root(), QStringLiteral("linked/")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("precious.icc")));
}

TEST_F(JobFolderTest, DeleteRefusesAnythingButOneFolderBelowTheRoot)
{
    QString sub;
    ASSERT_TRUE(MakeJobFolder(Root(), At(2), sub));
    // The empty name, the slash and the single dot would mean the root itself, the double dots its
    // parent, and a/b/ a folder two levels down.
    for (const QString& bad : {QString(), QStringLiteral("/"), QStringLiteral("."), QStringLiteral("../"),
                               QStringLiteral(".."), QStringLiteral("a/b/")})
        EXPECT_FALSE(DeleteJobFolder(Root(), bad)) << qPrintable(bad);
    EXPECT_FALSE(DeleteJobFolder(QString(), sub)) << "no root";
    EXPECT_TRUE(QFileInfo(Root() + sub).isDir());
    // The same folder is deleted once root and name are right, so the refusals above were due to
    // the arguments.
    EXPECT_TRUE(DeleteJobFolder(Root(), sub));
}

} // namespace
