/*
 * Checks how the selection controllers search ini sections from the most particular name to the
 * most general one. Section names are built from the model, parts of the mode key or ink set,
 * resolutions and a choice index, joined by colons. A test writes a complete ini file, asks for
 * the number of choices, then reads single choices by index. For wave forms the order matters: the
 * count stores the level it found in m_nLevel, and ReadChoice on the same object reads from that
 * level.
 */
#include "foundation/params/SelectionDotSizeParamCtrl.h"
#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "foundation/params/SelectionWaveFormParamCtrl.h"

#include "support/TempInstallation.h"

namespace {

class SelectionParamCtrlTest : public InstallationTest
{
protected:
    // Replaces the named file under Parameter/ with the given lines, ended by CRLF, so nothing
    // from an earlier call remains. An empty list leaves a file with one blank line and no
    // section.
    void Write(const char* file, const QStringList& lines)
    {
        m_install.WriteFile(QStringLiteral("Parameter/") + QString::fromLatin1(file),
                            (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
};

const QString kModel = QStringLiteral("VM1601001");
// Sections use parts of these keys. The first five characters of the mode key, 00010, appear in
// the SD sections; the ink set 0010030301 also appears without its first three characters, as
// 0030301.
const QString kModeKey = QStringLiteral("000100303");
const QString kInkset = QStringLiteral("0010030301");

TEST_F(SelectionParamCtrlTest, DotSizeInkSetSectionThenModeKeySection)
{
    // Two lists for one mode key: a general one with two choices, and one for ink set 0030301 that
    // announces three. Choice 1 of the latter has a Name but no Value, and choice 2 has no section
    // in either list, which gives the mixed cases below.
    Write("DotSize.ini", {"[VM1601001:000100303]", "SelectionCount=2", "[VM1601001:000100303:0]", "Value=10",
                          "Name=Small", "[VM1601001:000100303:1]", "Value=20", "[VM1601001:000100303:0030301]",
                          "SelectionCount=3", "[VM1601001:000100303:0030301:0]", "Value=11", "Name=Ink small",
                          "[VM1601001:000100303:0030301:1]", "Name=Name only"});
    CSelectionDotSizeParamCtrl dots;
    // The three steps of the count: the ink-set section gives 3, an ink set without a section
    // falls back to the mode-key section and its 2, and a model found nowhere still counts one
    // choice.
    EXPECT_EQ(dots.GetSelectionCount(kModel, kModeKey, kInkset), 3);
    EXPECT_EQ(dots.GetSelectionCount(kModel, kModeKey, QStringLiteral("0010039999")), 2) << "other ink sets";
    EXPECT_EQ(dots.GetSelectionCount(QStringLiteral("VB6402001"), kModeKey, kInkset), 1) << "nowhere";

    // The value and name columns hold what the outputs contain after the call, also when read is
    // false: a failed ReadChoice can still have filled in the value.
    const struct
    {
        const char* inkset;
        int index;
        bool read;
        int value;
        const char* name;
    } cases[] = {
        {"0010030301", 0, true, 11, "Ink small"}, // the ink-set section
        {"0010039999", 0, true, 10, "Small"},     // only the mode-key section
        {"0010030301", 1, false, 20, ""},         // Value from the fallback, which lacks Name
        {"0010030301", 2, false, -1, ""},         // no Value anywhere
    };
    for (const auto& c : cases) {
        int value = -1;
        QString name;
        // Value decides which section is used, and Name is then taken from that same section. For
        // ink set 0030301 and index 1 the Value 20 comes from the mode-key section, so the text
        // "Name only" in the ink-set section is not picked up and the read fails.
        EXPECT_EQ(dots.ReadChoice(kModel, kModeKey, QString::fromLatin1(c.inkset), c.index, value, name), c.read)
            << c.inkset << ":" << c.index;
        EXPECT_EQ(value, c.value) << c.inkset << ":" << c.index;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.inkset << ":" << c.index;
    }
}

TEST_F(SelectionParamCtrlTest, SDCountChainInitialMarksAndSizes)
{
    CSelectionDotSize_SDParamCtrl sd;
    Write("DotSizeSD.ini", {}); // the demo's selections out of the way
    EXPECT_EQ(sd.GetSelectionCount(kModel, kModeKey), 1);
    // From here each file adds a more particular section to the previous one, and the count must
    // follow it: 5 from the model, 4 from <model>:0, 3 from <model>:<mk5>.
    Write("DotSizeSD.ini", {"[VM1601001]", "SelectionCount=5"});
    EXPECT_EQ(sd.GetSelectionCount(kModel, kModeKey), 5);
    Write("DotSizeSD.ini", {"[VM1601001]", "SelectionCount=5", "[VM1601001:0]", "SelectionCount=4"});
    EXPECT_EQ(sd.GetSelectionCount(kModel, kModeKey), 4);
    Write("DotSizeSD.ini", {"[VM1601001]", "SelectionCount=5", "[VM1601001:0]", "SelectionCount=4",
                            "[VM1601001:00010]", "SelectionCount=3"});
    EXPECT_EQ(sd.GetSelectionCount(kModel, kModeKey), 3);
    // A list longer than the cap is malformed: its readers go no further than the cap.
    Write("DotSizeSD.ini", {"[VM1601001]", "SelectionCount=2000000000"});
    EXPECT_EQ(sd.GetSelectionCount(kModel, kModeKey), CParameterCtrl::kMaxSelections);

    // One file for the rest of the test. A header such as [VM1601001:0] holds the Value and Name
    // of choice 0 here, while above it carried a count. Initial_S, Initial_M and Initial_L hold
    // the index of the choice that each size starts with.
    Write("DotSizeSD.ini",
          {"[VM1601001:0]", "Value=7", "Name=Fine", "[VM1601001:1]", "Value=8", "Name=Coarse", "[VM1601001:2]",
           "Value=9", "[VM1601001:00010]", "Initial_S=0", "Initial_M=1", "Initial_L=1", "[VM1601001:100100303]",
           "Initial_M=0", "[VM1601001:00010:0]", "SD_Large=30", "SD_Middle=20", "SD_Calc_Large=33",
           "[VM1601001:0:0]", "SD_Small=10", "SD_Calc_Middle=22", "[VM1601001:0:1]", "SD_Calc_Small=5"});
    int value = -1;
    QString name;
    // A mark is 1 for S, 2 for M and 4 for L, added when that Initial_ entry equals the index
    // asked for. With S=0, M=1 and L=1, choice 1 gets 2 and 4, and choice 0 gets 1.
    QList<int> marks;
    ASSERT_TRUE(sd.ReadChoice(kModel, kModeKey, kInkset, 1, value, name, marks));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(name, QStringLiteral("Coarse"));
    // <model>:<modekey> has no Initial_S: all three from <model>:<mk5>.
    EXPECT_EQ(marks, (QList<int>{2, 4}));
    // Emptied before the next read so that marks of the previous choice cannot mix into the
    // comparison.
    marks.clear();
    ASSERT_TRUE(sd.ReadChoice(kModel, kModeKey, kInkset, 0, value, name, marks));
    EXPECT_EQ(marks, QList<int>{1});
    EXPECT_FALSE(sd.ReadChoice(kModel, kModeKey, kInkset, 2, value, name, marks)) << "no Name";

    // [VM1601001:100100303] has Initial_M but no Initial_S: the marks come from
    // [VM1601001:10010], which has none.
    marks.clear();
    ASSERT_TRUE(sd.ReadChoice(kModel, QStringLiteral("100100303"), kInkset, 0, value, name, marks));
    EXPECT_TRUE(marks.isEmpty());

    // Sizes are looked up in <model>:<mk5>:<i> first and then in <model>:0:<i>, key by key, so
    // large and middle come from one section and small from the other.
    EXPECT_EQ(sd.GetSDLarge(0, kModel, kModeKey), 30);
    EXPECT_EQ(sd.GetSDMiddle(0, kModel, kModeKey), 20);
    EXPECT_EQ(sd.GetSDSmall(0, kModel, kModeKey), 10) << "from <model>:0:<i>";
    EXPECT_EQ(sd.GetSDCalcLarge(0, kModel, kModeKey), 33);
    // A Calc key is sought in both sections before its plain key is considered: 22 stands in the
    // general section and still wins over SD_Middle=20 in the more particular one.
    EXPECT_EQ(sd.GetSDCalcMiddle(0, kModel, kModeKey), 22);
    EXPECT_EQ(sd.GetSDCalcSmall(0, kModel, kModeKey), 10) << "falls back to SD_Small";
    EXPECT_EQ(sd.GetSDCalcLarge(1, kModel, kModeKey), -1) << "SD_Calc_Large and SD_Large missing";
    EXPECT_EQ(sd.GetSDCalcSmall(1, kModel, kModeKey), 5);
}

TEST_F(SelectionParamCtrlTest, SDInitialMarksFromTheModeKeySectionWhenItHasInitialS)
{
    // The presence of Initial_S selects the section for all three marks. Were the sections merged
    // key by key, Initial_M=0 and Initial_L=0 from the second one would add 2 and 4 to the result.
    Write("DotSizeSD.ini", {"[VM1601001:0]", "Value=7", "Name=Fine", "[VM1601001:000100303]", "Initial_S=0",
                            "[VM1601001:00010]", "Initial_S=1", "Initial_M=0", "Initial_L=0"});
    CSelectionDotSize_SDParamCtrl sd;
    int value = -1;
    QString name;
    QList<int> marks;
    ASSERT_TRUE(sd.ReadChoice(kModel, kModeKey, kInkset, 0, value, name, marks));
    EXPECT_EQ(marks, QList<int>{1}) << "Initial_M and Initial_L missing there add nothing";
}

TEST_F(SelectionParamCtrlTest, WaveFormLevels)
{
    // The search order, most particular first. With 720, 1440 and 1 the last part is 720144001 at
    // level 1, 72001 without the second resolution at levels 2 and 3, and 720 at levels 4 and 5.
    // The ink set alternates between its full and shortened form until level 8 leaves just the
    // model.
    const struct
    {
        int level;
        const char* section;
    } forms[] = {
        {1, "VM1601001:0010030301:720144001"}, {2, "VM1601001:0010030301:72001"},
        {3, "VM1601001:0030301:72001"},        {4, "VM1601001:0010030301:720"},
        {5, "VM1601001:0030301:720"},          {6, "VM1601001:0010030301"},
        {7, "VM1601001:0030301"},              {8, "VM1601001"},
    };
    CSelectionWaveFormParamCtrl wave;
    Write("WaveForm.ini", {}); // the demo's selections out of the way
    // Level 0 means that no count has been asked for. A search that finds nothing ends at 8, the
    // same level as a hit on the bare model section, so the level alone does not tell the two
    // apart.
    EXPECT_EQ(wave.m_nLevel, 0);
    EXPECT_EQ(wave.GetSelectionCount(kModel, 720, 1440, kInkset, 1), 1);
    EXPECT_EQ(wave.m_nLevel, 8) << "nothing found";

    // Each form alone, then with every less particular form beside it.
    for (const auto& f : forms) {
        QStringList lines;
        // Each section's count is 10 plus its level, so the number returned names the section that
        // answered. For level 3 the file holds 13 to 18 and the result must be 13.
        for (const auto& other : forms)
            if (other.level >= f.level)
                lines << QStringLiteral("[%1]").arg(QString::fromLatin1(other.section))
                      << QStringLiteral("SelectionCount=%1").arg(10 + other.level);
        Write("WaveForm.ini", lines);
        EXPECT_EQ(wave.GetSelectionCount(kModel, 720, 1440, kInkset, 1), 10 + f.level) << f.section;
        EXPECT_EQ(wave.m_nLevel, f.level) << f.section;
        EXPECT_EQ(CSelectionWaveFormParamCtrl::Section(f.level, kModel, 720, 1440, kInkset, 1),
                  QString::fromLatin1(f.section));
    }
}

TEST_F(SelectionParamCtrlTest, WaveFormChoicesComeFromTheLevelFound)
{
    // The level 2 choice section is a decoy: it has no SelectionCount above it, so the count
    // settles on level 3, and ReadChoice must return 3 from there instead of 99.
    Write("WaveForm.ini", {"[VM1601001:0030301:72000]", "SelectionCount=2", "[VM1601001:0030301:72000:0]",
                           "Value=3", "Name=Wave A", "[VM1601001:0030301:72000:1]", "Name=Wave B",
                           "[VM1601001:0010030301:72000:0]", "Value=99", "Name=Level two"});
    CSelectionWaveFormParamCtrl wave;
    ASSERT_EQ(wave.GetSelectionCount(kModel, 720, 720, kInkset, 0), 2);
    EXPECT_EQ(wave.m_nLevel, 3);
    int value = -1;
    QString name;
    ASSERT_TRUE(wave.ReadChoice(kModel, 720, 720, kInkset, 0, 0, value, name));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(name, QStringLiteral("Wave A"));
    // Reset so that the missing Value shows: unlike the dot sizes, a wave form needs just a Name
    // to be read, and value keeps what the caller put in.
    value = -1;
    ASSERT_TRUE(wave.ReadChoice(kModel, 720, 720, kInkset, 0, 1, value, name)) << "Name without Value";
    EXPECT_EQ(value, -1);
    EXPECT_EQ(name, QStringLiteral("Wave B"));
    EXPECT_FALSE(wave.ReadChoice(kModel, 720, 720, kInkset, 0, 2, value, name));

    // A new object is still at level 0, so the same choice that was readable above fails until
    // GetSelectionCount has run on it.
    CSelectionWaveFormParamCtrl fresh;
    EXPECT_FALSE(fresh.ReadChoice(kModel, 720, 720, kInkset, 0, 0, value, name)) << "no count asked yet";
}

} // namespace
