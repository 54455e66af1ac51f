/*
 * Checks how an interrupted profile job finds its place again after loading. A resume record sits
 * in the profile's information entry, and a side file may lie beside the profile;
 * RestoreResumeState reports which of the two it used. The tests start with the step mapping and
 * the raw block reader, then run the whole path: build a profile, write the record, save, load
 * into a new controller, restore. Loading has to come before restoring, because the restored
 * values are put on the loaded controller.
 */
#include "ProfilePagesFixture.h"

#include "conditions/selection/SelectConditionSingleton.h"
#include "profile/save/ResumeState.h"
#include "profile/save/SavePath.h"
#include "wizard/ResumeRecord.h"
#include "tintcore/CurveEntries.h"

namespace profile::test {
namespace {

using namespace tintcore;

// Each missing entry moves both limits down by one. With one missing, the limits are 5 and 7:
// stored 4 stays 4, 5 becomes 4, and 7 becomes 5. Different stored steps can therefore share a
// result, as 5 and 6 both give 5 when nothing is missing. Negative steps all come out as -1,
// whatever their size.
TEST(ResumeStepMapping, StoredStepsMapOntoThePagesTheProfileHas)
{
    // f stays below 6 - g, loses two from 8 - g on, one in between.
    struct Case
    {
        int missing;
        int stored;
        int mapped;
    } cases[] = {
        {0, 0, 0}, {0, 5, 5}, {0, 6, 5}, {0, 7, 6}, {0, 8, 6}, {0, 12, 10},
        {1, 4, 4}, {1, 5, 4}, {1, 6, 5}, {1, 7, 5}, {1, 9, 7},
        {2, 3, 3}, {2, 4, 3}, {2, 5, 4}, {2, 6, 4},
        {3, 2, 2}, {3, 3, 2}, {3, 4, 3}, {3, 5, 3},
        {0, -1, -1}, {2, -7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapResumeStep(c.stored, c.missing), c.mapped) << "f " << c.stored << " g " << c.missing;
}

TEST(ResumeBlockReader, ReadsWhatTheInterruptionWrites)
{
    // One entry takes both records in turn, so the second write also has to replace what the first
    // one left. The two flags of ReadResumeBlock select the V3 layout and whether a head number is
    // looked for.
    CInfoEntry info;
    ResumeRecordInput input;
    input.activePage = 7;
    input.isV3 = true;
    input.icmComplete = true;
    input.appMode10 = true;
    input.headNumber = 3;
    WriteResumeRecord(info, input);
    ResumeBlock block = ReadResumeBlock(info.GetResumeArea(), CInfoEntry::RESUME_SIZE, true, true);
    EXPECT_EQ(block.step, 7);
    EXPECT_EQ(block.icmComplete, 1);
    EXPECT_TRUE(block.hasHeadNumber);
    EXPECT_EQ(block.headNumber, 3);
    // The area still holds head number 3 here; only the last argument has changed, so the caller
    // decides whether the number counts.
    EXPECT_FALSE(ReadResumeBlock(info.GetResumeArea(), CInfoEntry::RESUME_SIZE, true, false).hasHeadNumber);

    // Starting again from a default input keeps the V3 values of the first record out of the
    // second one.
    input = ResumeRecordInput{};
    input.activePage = 4;
    input.overprint = 2;
    input.direction = 0;
    input.pass = 16;
    input.highSpeed = 1;
    input.halftone = 30;
    WriteResumeRecord(info, input);
    block = ReadResumeBlock(info.GetResumeArea(), CInfoEntry::RESUME_SIZE, false, false);
    EXPECT_EQ(block.step, 4);
    EXPECT_EQ(block.overprint, 2);
    EXPECT_EQ(block.direction, 0);
    EXPECT_EQ(block.pass, 16);
    EXPECT_EQ(block.highSpeed, 1);
    EXPECT_EQ(block.halftone, 30);

    // A short area reads 0 past its end; no area at all reads nothing.
    block = ReadResumeBlock(info.GetResumeArea(), 8, false, false);
    // Step and overprint lie within the first 8 bytes and survive the cut, while pass lies beyond
    // them and reads 0 instead of 16.
    EXPECT_EQ(block.step, 4);
    EXPECT_EQ(block.overprint, 2);
    EXPECT_EQ(block.pass, 0);
    EXPECT_EQ(ReadResumeBlock(nullptr, 0, false, false).step, 0);
}

class ResumeStateTest : public ProfilePagesTest
{
protected:
    // An interruption file of a built profile with the resume record of the interruption.
    QString Interrupted(void (*build)(CProfileCtrl&, const QString&), const ResumeRecordInput& input)
    {
        CProfileCtrl profile;
        build(profile, kGloss);
        // The record goes into the parsed form of the entry, so an entry still held as bytes is
        // parsed first. DataToBuffer then turns the data back into bytes before the profile is
        // saved.
        auto* info =
            dynamic_cast<CInfoEntry*>(profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_INFO));
        EXPECT_TRUE(info->IsParsed() || info->BufferToData());
        WriteResumeRecord(*info, input);
        info->DataToBuffer();
        const QString path = Folder() + QStringLiteral("job.vovoro");
        profile.SetFilePath(path);
        EXPECT_TRUE(profile.Save(true));
        return path;
    }

    // Looks at the whole area, not just at the fields a record uses, so one leftover byte makes it
    // false.
    static bool ResumeAreaIsZero(const CProfileCtrl& profile)
    {
        auto* info =
            dynamic_cast<CInfoEntry*>(profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_INFO));
        const unsigned char* area = info->GetResumeArea();
        return std::all_of(area, area + CInfoEntry::RESUME_SIZE, [](unsigned char b) { return b == 0; });
    }

    // The values differ from those in the records of these tests and from the built profile's pass
    // of 8, so a restored setting shows where it came from. The ASSERT leaves only this helper,
    // not the calling test.
    static void WriteSideFile(const QString& path, int step)
    {
        CSelectConditionSingleton side;
        side.Reset(1);
        side.m_nPass = 12;
        side.m_nOverprint = 3;
        side.m_nDirection = 1;
        side.m_nHighSpeed = 1;
        side.m_nHalftone = 40;
        side.m_nStepIndex = step;
        ASSERT_TRUE(side.SaveWorkingFile(path));
    }
};

// A V2 record carries the print settings along with the step. After restoring, the area in memory
// is zero and the file path is empty, so the loaded profile no longer points at the interruption
// file.
TEST_F(ResumeStateTest, InformationEntryRestoresV2SettingsAndIsCleared)
{
    ResumeRecordInput input;
    input.activePage = 5;
    input.overprint = 2;
    input.direction = 0;
    input.pass = 16;
    input.highSpeed = 1;
    input.halftone = 30;
    const QString path = Interrupted(BuildV2Profile, input);
    CProfileCtrl profile;
    ASSERT_TRUE(profile.LoadProfileFile(path));
    EXPECT_EQ(RestoreResumeState(profile, path, false), ResumeSource::InfoEntry);
    EXPECT_EQ(profile.GetResumeStep(), 5);
    EXPECT_EQ(profile.GetOverprint(), 2);
    EXPECT_EQ(profile.GetDirection(), 0);
    EXPECT_EQ(profile.GetPass(), 16);
    EXPECT_EQ(profile.GetHighSpeed(), 1);
    EXPECT_EQ(profile.GetHalftone(), 30);
    EXPECT_TRUE(ResumeAreaIsZero(profile));
    EXPECT_TRUE(profile.GetFilePath().isEmpty()) << "saved under a new name";
}

TEST_F(ResumeStateTest, InformationEntryRestoresV3StateWithHeadInSiblingMode)
{
    ResumeRecordInput input;
    input.activePage = 3;
    input.isV3 = true;
    input.icmComplete = false;
    input.appMode10 = true;
    input.headNumber = 2;
    const QString path = Interrupted(BuildV3Profile, input);
    // Both rounds load the same file and both expect the record to be found, so restoring must
    // clear the area in memory without touching the file.
    for (const bool sibling : {false, true}) {
        SCOPED_TRACE(sibling);
        CProfileCtrl profile;
        ASSERT_TRUE(profile.LoadProfileFile(path));
        // The entry is complete as loaded; the false expected after restoring can then only come
        // from the record's icmComplete.
        ASSERT_TRUE(profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM)->IsComplete());
        // With -1 set beforehand, an untouched head number can be told from the restored 2.
        profile.SetHeadNumber(-1);
        EXPECT_EQ(RestoreResumeState(profile, path, sibling), ResumeSource::InfoEntry);
        // The step of the information entry is taken as stored. This kind of profile has three
        // entries missing, so the mapping would have turned 3 into 2.
        EXPECT_EQ(profile.GetResumeStep(), 3);
        EXPECT_FALSE(profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM)->IsComplete());
        EXPECT_EQ(profile.GetHeadNumber(), sibling ? 2 : -1);
        EXPECT_EQ(profile.GetPass(), 8) << "a V3 block carries no print settings";
    }
}

TEST_F(ResumeStateTest, SideFileWinsAndItsStepIsMapped)
{
    ResumeRecordInput input;
    input.activePage = 9;
    input.isV3 = true;
    const QString path = Interrupted(BuildV3Profile, input);
    // Both sources now exist with different steps, 9 in the record and 7 in the side file.
    WriteSideFile(CompanionFilePath(path), 7);
    CProfileCtrl profile;
    ASSERT_TRUE(profile.LoadProfileFile(path));
    // The built profile has none of media property, variable curve and light ink: g = 3.
    ASSERT_EQ(CountMissingResumeEntries(*profile.GetProfileData()), 3);
    // With three missing, the upper limit is 8 - 3 = 5. The stored 7 is above it and loses two,
    // which gives 5.
    EXPECT_EQ(RestoreResumeState(profile, path, false), ResumeSource::SideFile);
    EXPECT_EQ(profile.GetResumeStep(), 5);
    EXPECT_EQ(profile.GetPass(), 12);
    EXPECT_EQ(profile.GetOverprint(), 3);
    EXPECT_EQ(profile.GetDirection(), 1);
    EXPECT_EQ(profile.GetHighSpeed(), 1);
    EXPECT_EQ(profile.GetHalftone(), 40);
    EXPECT_TRUE(profile.GetFilePath().isEmpty());

    // With a light-ink entry one fewer is missing.
    auto* light = CProfileDataEntry::CreateDataEntry(ENTRY_SEPARATELIGHT);
    ASSERT_TRUE(profile.GetProfileData()->SetProfileDataEntry(light, ROUTE_4));
    EXPECT_EQ(CountMissingResumeEntries(*profile.GetProfileData()), 2);
}

TEST_F(ResumeStateTest, UnreadableSideFileGivesWayToTheInformationEntry)
{
    ResumeRecordInput input;
    input.activePage = 4;
    input.isV3 = true;
    const QString path = Interrupted(BuildV3Profile, input);
    // The length is given explicitly: four escaped bytes and the seven letters make 11, without
    // the literal's closing zero.
    ASSERT_TRUE(WriteBytes(CompanionFilePath(path), QByteArray("\xFF\xFE\xFF\x40garbage", 11)));
    CProfileCtrl profile;
    ASSERT_TRUE(profile.LoadProfileFile(path));
    EXPECT_EQ(RestoreResumeState(profile, path, false), ResumeSource::InfoEntry);
    // Step 4 comes through unmapped; with three entries missing, the mapping would have made it 3.
    EXPECT_EQ(profile.GetResumeStep(), 4);
    EXPECT_EQ(profile.GetPass(), 8) << "nothing of the broken side file is taken";
}

} // namespace
} // namespace profile::test
