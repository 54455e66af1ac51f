/*
 * Exercises CProfileCtrl through files on disk: a profile is built in memory, saved under a
 * numeric kind and loaded into a second wrapper, whose condition, routes and curve depth are then
 * compared with what went in. The kinds used are 1 for ".mcm", 3 for V2, 4 for V3 and 5 for ICC.
 * Between building and writing stands the profile's header, which PrepareV2Header or
 * PrepareV3Header fills; some tests alter it afterwards and hand it straight to a file writer, to
 * get files with contents of their choice. The remaining tests cover header contents, failed
 * saves, importing entries and the wrapper's own state. Two things are shared by the whole process
 * and matter to the order of steps: the installation code in the settings singleton, and the
 * current folder, which a save can move.
 */
#include "ProfileFixture.h"
#include "ProfileSamples.h"

#include "conditions/records/PrintData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/I1ProfilerProfile.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QDir>
#include <QFileInfo>

namespace profile::test {
namespace {

using namespace tintcore;

class ProfileCtrlTest : public ProfileTest
{
protected:
    // The base fixture has to run first, since Store() is checked only after it. A fatal failure
    // here makes GoogleTest skip the test body, so the tests can build profiles without checking
    // the store again.
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
    }

    // Writes to the settings singleton, not to a wrapper, so the new code holds for whatever reads
    // the setting afterwards. Call it before the load or CreateNew that is meant to see it.
    static void SetCode(int code)
    {
        CAppParamSingleton::GetInstance()->SetFlagRaw(CAppParamSingleton::CODE_RIP, code);
    }

    // Saves a built profile of that kind and returns the path.
    QString Saved(void (*build)(CProfileCtrl&, const QString&), int kind, const QString& media = kGloss)
    {
        // This wrapper is gone when the function returns, so a later load can draw only on the
        // file. The name varies with the kind alone: a second call with the same kind in one test
        // writes to the same path. A failed save is reported but does not stop the test; the path
        // is returned all the same.
        CProfileCtrl ctrl;
        build(ctrl, media);
        const QString path = TempPath(QStringLiteral("saved%1.prof").arg(kind));
        EXPECT_TRUE(ctrl.SaveProfileFile(path, kind, false));
        return path;
    }

    // Made absolute so that it can be compared with QDir::currentPath(), which returns an absolute
    // path.
    static QString Root() { return QDir(CurrentRoot()).absolutePath(); }
    static QString CurrentRoot()
    {
        QString root;
        CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_ROOT, root);
        return root;
    }
};

TEST_F(ProfileCtrlTest, SaveAndReloadInEveryKind)
{
    // V3: the condition comes back from the header, the process data type from the
    // linearization entry.
    CProfileCtrl v3;
    // Receives the kind from each load below, and is reused from one load to the next.
    int kind = 0;
    ASSERT_TRUE(v3.LoadProfileFile(Saved(BuildV3Profile, 4), &kind));
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(v3.GetFileKind(), 4);
    EXPECT_EQ(v3.GetCondition()->GetModelCode(), QStringLiteral("VM1601001"));
    EXPECT_EQ(v3.GetCondition()->GetInkSetCode(), QStringLiteral("0040100101"));
    // Compares addresses: the restored condition has to point at the printer's own first output
    // setting, not at a copy with equal values.
    EXPECT_EQ(v3.GetCondition()->GetOutputSetting(), v3.GetCondition()->GetPrinter()->GetOutputSettingAt(0));
    EXPECT_EQ(v3.GetCondition()->GetMediaCode(), kGloss);
    EXPECT_TRUE(v3.GetCondition()->HasListedMedia());
    EXPECT_EQ(v3.GetProcessDataType(), CURVE_16BIT);
    EXPECT_EQ(v3.GetCurveBitDepth(), 16);
    EXPECT_EQ(v3.GetPass(), 8);
    EXPECT_EQ(v3.GetSpecifiedRoutes(), ROUTE_4 | ROUTE_8) << "the pass-mask route is kept";

    CProfileCtrl v2;
    ASSERT_TRUE(v2.LoadProfileFile(Saved(BuildV2Profile, 3), &kind));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(v2.GetCondition()->GetModelCode(), QStringLiteral("VM1601001"));
    EXPECT_TRUE(v2.GetCondition()->HasListedMedia());
    EXPECT_EQ(v2.GetProcessDataType(), CURVE_8BIT);
    EXPECT_EQ(v2.GetCurveBitDepth(), 8);
    EXPECT_EQ(v2.GetSpecifiedRoutes(), ROUTE_1 | ROUTE_2);

    // ICC: the bytes of the ICC entry; reading it back gives the ICC condition.
    CProfileCtrl icc;
    ASSERT_TRUE(icc.LoadProfileFile(Saved(BuildV3Profile, 5), &kind));
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(icc.GetCondition()->GetInkSetName(), QStringLiteral("CMYK"));
    EXPECT_EQ(icc.GetCondition()->GetModelCode(), QString());

    // ".mcm" is written but never opened: the wrapper stays empty, the kind is reported.
    CProfileCtrl mcm;
    // Still 5 from the ICC load. Reset, so that the 1 expected below can only have been written by
    // the load that fails.
    kind = 0;
    EXPECT_FALSE(mcm.LoadProfileFile(Saved(BuildV3Profile, 1), &kind));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(mcm.GetProfileData(), nullptr);
    EXPECT_EQ(mcm.GetCondition(), nullptr);
    EXPECT_EQ(mcm.GetFilePath(), QString());
    // The wrapper's own kind stays 0 although the out parameter says 1: the caller learns what the
    // file was, while the wrapper records nothing about a file it did not take.
    EXPECT_EQ(mcm.GetFileKind(), 0);

    // Not a profile, and a missing file.
    m_install.WriteFile(QStringLiteral("junk.icc"), "not a profile at all");
    EXPECT_FALSE(mcm.LoadProfileFile(m_install.Path(QStringLiteral("junk.icc"))));
    EXPECT_FALSE(mcm.LoadProfileFile(TempPath(QStringLiteral("missing.icc"))));
    EXPECT_EQ(mcm.GetProfileData(), nullptr);
}

TEST_F(ProfileCtrlTest, InstallationCodeRefusesKinds)
{
    // Both files are written before the first SetCode call, so the codes in the table bear on
    // loading only.
    const QString v2 = Saved(BuildV2Profile, 3);
    const QString v3 = Saved(BuildV3Profile, 4);
    const struct
    {
        int code;
        bool v2, v3;
    } cases[] = {{2, true, true}, {20, true, true}, {10, false, true}, {99, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SetCode(c.code);
        CProfileCtrl ctrl;
        EXPECT_EQ(ctrl.LoadProfileFile(v2), c.v2);
        EXPECT_EQ(ctrl.LoadProfileFile(v3), c.v3);
        // Both loads go into the same wrapper, V3 last. c.v3 alone can decide this because no row
        // accepts V2 and refuses V3: with code 10 the V2 load fails but the V3 load fills the
        // wrapper, with 99 both fail and it stays empty.
        EXPECT_EQ(ctrl.GetProfileData() != nullptr, c.v3);
    }
}

TEST_F(ProfileCtrlTest, V2RestoreMakesAnOwnMediumWhenTheNamesDisagree)
{
    // A V2 file names its medium by code and by name, and both must agree with the registered
    // medium for it to count as listed. The name is compared without regard to case, so "GLOSS
    // VINYL in" still matches, while "Gloss vinyl 2" under the same code does not.
    const struct
    {
        QString media;
        QByteArray headerNameIN; // written over the header before the save
        bool listed;
    } cases[] = {
        {kGloss, "GLOSS VINYL in", true}, // the same name in other case
        {kGloss, "Gloss vinyl 2", false}, // another medium under that code
        {kUnlisted, "", false},           // not registered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headerNameIN.constData());
        CProfileCtrl ctrl;
        BuildV2Profile(ctrl, c.media);
        ctrl.PrepareV2Header();
        const QString path = TempPath(QStringLiteral("v2.cot"));
        if (!c.headerNameIN.isEmpty()) {
            // Written as it would come from another installation.
            ctrl.GetProfileData()->GetProfileInfo().strMediaNameINV2 = c.headerNameIN;
            // The writer is called directly so that the altered header goes to disk as it stands,
            // without the wrapper's save step in between.
            CProfileFileKTXv2 writer;
            ASSERT_TRUE(writer.SaveData(path, ctrl.GetProfileData(), 1));
        } else {
            ASSERT_TRUE(ctrl.SaveProfileFile(path, 3, false));
        }
        CProfileCtrl loaded;
        ASSERT_TRUE(loaded.LoadProfileFile(path));
        const CProfileCondition* condition = loaded.GetCondition();
        EXPECT_EQ(condition->HasListedMedia(), c.listed);
        EXPECT_EQ(condition->GetMediaCode(), c.media);
        if (!c.listed) {
            // An own medium keeps the code from the file but gets the material code "0000". Its
            // English name is independent of the name altered above: for kGloss it is still "Gloss
            // vinyl", not "Gloss vinyl 2".
            EXPECT_EQ(condition->GetMediaMaterialCode(), QStringLiteral("0000"));
            EXPECT_EQ(condition->GetMediaNameEN(),
                      c.media == kGloss ? QStringLiteral("Gloss vinyl") : "Own EN");
        }
    }
}

TEST_F(ProfileCtrlTest, V3RestoreFromHeaderNamesAndModelCode)
{
    CProfileCtrl ctrl;
    BuildV3Profile(ctrl, kUnlisted);
    ctrl.PrepareV3Header();
    // A reference into the live profile, not a copy, so it follows later changes to the header.
    const _tagDeviceProfileInfo& info = ctrl.GetProfileData()->GetProfileInfo();
    // The model code "VM1601001" is cut into 4, 2 and 3 characters: "VM16", "01" and "001". The
    // last two are also kept as numbers, 1 and 1.
    EXPECT_EQ(info.strModelCode[0], QStringLiteral("VM16"));
    EXPECT_EQ(info.strModelCode[1], QStringLiteral("01"));
    EXPECT_EQ(info.strModelCode[2], QStringLiteral("001"));
    EXPECT_EQ(info.nModelCode[1], 1);
    EXPECT_EQ(info.nModelCode[2], 1);
    // The ink set code "0040100101" read as 004, 010, 01 and 01 gives 4, 10, 1 and 1. The last
    // three of these are the ink type, maker and version checked next.
    EXPECT_EQ((std::vector<int>(info.nInkSetCode, info.nInkSetCode + 4)), (std::vector<int>{4, 10, 1, 1}));
    // Ink type, maker and version: what the ink volumes are found by.
    EXPECT_EQ((std::vector<int>{info.nInkTypeCode, info.nInkMakerCode, info.nInkVersion}),
              (std::vector<int>{10, 1, 1}));
    EXPECT_EQ(info.nMediaCode, 100077);
    ASSERT_EQ(info.aMedia.size(), 2u);
    EXPECT_EQ(info.aMedia[0], (tagMedia{17, QStringLiteral("Own EN")}))
        << "the display name (English system)";
    EXPECT_EQ(info.aMedia[1], (tagMedia{9, QStringLiteral("Own EN")}));
    EXPECT_EQ(info.strMaterialCode, QStringLiteral("FLM0"));
    EXPECT_EQ(info.nHeaderValue, 30);
    EXPECT_EQ(info.nDotKind, ctrl.GetCondition()->IsVariableDot() ? 2 : 1);

    const QString path = TempPath(QStringLiteral("v3.icc"));
    ASSERT_TRUE(ctrl.SaveProfileFile(path, 4, false));
    CProfileCtrl loaded;
    ASSERT_TRUE(loaded.LoadProfileFile(path));
    EXPECT_FALSE(loaded.GetCondition()->HasListedMedia());
    EXPECT_EQ(loaded.GetCondition()->GetMediaCode(), kUnlisted);
    EXPECT_EQ(loaded.GetCondition()->GetMediaNameIN(), QStringLiteral("Own IN"));
    EXPECT_EQ(loaded.GetCondition()->GetMediaNameEN(), QStringLiteral("Own EN"));

    // Without the media names an unlisted medium cannot be restored; an unknown model neither.
    ctrl.GetProfileData()->GetProfileInfo().aMedia.clear();
    CProfileFileKTXv3 writer;
    ASSERT_TRUE(writer.SaveData(path, ctrl.GetProfileData(), 4));
    EXPECT_FALSE(loaded.LoadProfileFile(path));
    // Fills the media names in again, so that the model code is the only thing wrong with the
    // second file. With "009" as its last part the model reads VM1601009, which is not known.
    ctrl.PrepareV3Header();
    ctrl.GetProfileData()->GetProfileInfo().strModelCode[2] = QStringLiteral("009");
    ASSERT_TRUE(writer.SaveData(path, ctrl.GetProfileData(), 4));
    EXPECT_FALSE(loaded.LoadProfileFile(path));
}

TEST_F(ProfileCtrlTest, HeaderFills)
{
    // Has to exist before PrepareV3Header, which builds the creator text from Inner and Build. The
    // inner version is long on purpose, to reach the length limit checked below.
    m_install.WriteFile(QStringLiteral("Bin/Version.ini"),
                        "[VersionInfo]\r\nInner=2.10.77-a-long-inner-version-text\r\nBuild=0345\r\n");
    CProfileCtrl ctrl;
    BuildV3Profile(ctrl, kGloss);
    CProfileCondition* condition = ctrl.GetCondition();
    // Selecting an unregistered code returns false but still leaves the code in the condition;
    // SetOwnMedia then adds the names and the material. The V2 header below shows the code was
    // kept.
    ASSERT_FALSE(condition->SelectMedia(QStringLiteral("123456789012")));
    condition->SetOwnMedia(QStringLiteral("IN"), QStringLiteral("JP"), QStringLiteral("EN"),
                           QStringLiteral("PVC0"));

    ctrl.PrepareV2Header();
    // Stays bound to the same header through the later Prepare calls, so the checks further down
    // see each refill without fetching it again.
    const _tagDeviceProfileInfo& info = ctrl.GetProfileData()->GetProfileInfo();
    EXPECT_EQ(info.nHeaderVersion, 1);
    EXPECT_EQ(info.nHeaderValue, 0);
    // The V2 field takes only the last nine digits of the code: 123456789012 becomes 456789012.
    EXPECT_EQ(info.strMediaCodeV2, QByteArray("456789012"));
    EXPECT_EQ(info.strPrinterLabel, QByteArray("Ardent 160"));
    EXPECT_EQ(info.strModeKey, condition->GetProfileModeKey().toUtf8());
    // Without this check the comparison above would also pass if both keys were empty.
    EXPECT_FALSE(info.strModeKey.isEmpty());
    ASSERT_FALSE(info.aPassValues.empty());
    EXPECT_EQ(int(info.aPassValues.size()), int(condition->GetOutputSetting()->m_arrPasses.size()));
    EXPECT_EQ((std::vector<int>{info.nInkTypeCode, info.nInkMakerCode, info.nInkVersion}),
              (std::vector<int>{10, 1, 1}))
        << "a V2 header names its inks too";

    ctrl.PrepareV3Header();
    EXPECT_EQ(info.nHeaderVersion, 3);
    // The text is "VIRODv", Inner, "B" and Build, cut to 32 characters. Here the full text has 44,
    // so it ends within the inner version at "-versi" and the build number is lost.
    EXPECT_EQ(info.strCreator, QStringLiteral("VIRODv2.10.77-a-long-inner-version-textB0345").left(32));
    EXPECT_EQ(info.strCreator.size(), 32);
    EXPECT_EQ(info.strEditorNote, QStringLiteral("VIROD Editing"))
        << "the information entry names no creator";
    EXPECT_EQ(info.nOutputSettingValue, condition->GetOutputSettingValue());
    // The editor note comes from the information entry's creator name; "VIROD Editing" stands in
    // only while that name is missing. The header does not follow the entry by itself, hence the
    // new PrepareV3Header call.
    static_cast<CInfoEntry*>(ctrl.GetProfileData()->GetProfileDataEntryFromList(ENTRY_INFO))
        ->SetCreatorName("Ann");
    ctrl.PrepareV3Header();
    EXPECT_EQ(info.strEditorNote, QStringLiteral("Ann"));

    // A version file without the keys.
    m_install.WriteFile(QStringLiteral("Bin/Version.ini"), "[VersionInfo]\r\n");
    // The version file is read again on this call, so the new content shows at once. Each missing
    // key is replaced by "NONE", which gives "VIRODv" + "NONE" + "B" + "NONE", well under 32
    // characters.
    ctrl.PrepareV3Header();
    EXPECT_EQ(info.strCreator, QStringLiteral("VIRODvNONEBNONE"));
}

TEST_F(ProfileCtrlTest, V3RoutesAndCalibration)
{
    // The calibration history is written if the save is told to keep it or if its child entry is
    // complete; either is enough. The first row has neither and loses the route.
    const struct
    {
        bool keep;
        bool completeChild;
        bool calibrationWritten;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.keep << c.completeChild);
        CProfileCtrl ctrl;
        BuildV3Profile(ctrl, kGloss);
        CProfileData* profile = ctrl.GetProfileData();
        ASSERT_TRUE(profile->SetProfileDataEntry(MakeIccEntry(18), ROUTE_100));
        auto* history =
            static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
        CProfileDataEntry* basis = CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONBASIS);
        basis->SetComplete(c.completeChild);
        // The child goes into the history before DataToBuffer, and the history goes into the
        // profile after it, so the container is finished by the time the profile takes it.
        ASSERT_TRUE(history->SetProfileDataEntry(basis));
        history->DataToBuffer();
        ASSERT_TRUE(profile->SetProfileDataEntry(history, ROUTE_200));
        ASSERT_TRUE(profile->SetProfileDataEntry(MakeLinearizationEntry(CURVE_16BIT), ROUTE_1));
        const QString path = TempPath(QStringLiteral("routes.icc"));
        ASSERT_TRUE(ctrl.SaveProfileFile(path, 4, c.keep));
        CProfileCtrl loaded;
        ASSERT_TRUE(loaded.LoadProfileFile(path));
        // ROUTE_1 was filled above but is absent from the expected routes in each row: a V3 file
        // does not bring it back, whatever the keep argument says.
        EXPECT_EQ(loaded.GetSpecifiedRoutes(),
                  ROUTE_4 | ROUTE_8 | ROUTE_100 | (c.calibrationWritten ? ROUTE_200 : 0));
    }
}

TEST_F(ProfileCtrlTest, SaveFailuresAndTheCurrentFolder)
{
    const QString elsewhere = TempPath(QString());
    CProfileCtrl ctrl;
    EXPECT_FALSE(ctrl.SaveProfileFile(TempPath(QStringLiteral("none.icc")), 4, false)) << "no profile";
    BuildV3Profile(ctrl, kGloss);
    const QString good = TempPath(QStringLiteral("good.icc"));

    // A V3 profile without an ICC entry: refused before any writer, folder untouched.
    CProfileDataEntry* icc = ctrl.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM);
    // Removing an entry hands it to the caller. The unique_ptr keeps it alive, and frees it if an
    // assertion ends the test early, until it is given back to the profile further down.
    std::unique_ptr<CProfileDataEntry> taken(ctrl.GetProfileData()->RemoveProfileDataEntry(icc));
    // Moves away from the installation root so that the check after the save can tell an untouched
    // folder from one that was set to the root.
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    EXPECT_FALSE(ctrl.SaveProfileFile(good, 4, false));
    EXPECT_EQ(QDir::currentPath(), QDir(elsewhere).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(good));
    EXPECT_EQ(ctrl.GetFileKind(), 0);
    EXPECT_EQ(ctrl.GetFilePath(), QString());

    // An ICC entry that does not parse is an error, not a crash.
    CProfileDataEntry* broken = CProfileDataEntry::CreateDataEntry(ENTRY_ICM);
    broken->SetBufferData("certainly no ICC profile");
    // Marked complete so that the check gets as far as parsing the bytes; for an incomplete entry
    // IsI1ProfilerProfile answers false. The helper throws, whereas SaveProfileFile reports the
    // same problem by returning false.
    broken->SetComplete(true);
    ASSERT_TRUE(ctrl.GetProfileData()->SetProfileDataEntry(broken, ROUTE_4));
    EXPECT_THROW(IsI1ProfilerProfile(broken), CTWRException);
    EXPECT_FALSE(ctrl.SaveProfileFile(good, 4, false));
    EXPECT_FALSE(QFileInfo::exists(good));
    // The profile took ownership when the entry was set, and removal gives it back, so it is
    // deleted here. The good entry then returns to ROUTE_4, leaving the missing folder as the only
    // reason for the next save to fail.
    delete ctrl.GetProfileData()->RemoveProfileDataEntry(broken);
    ASSERT_TRUE(ctrl.GetProfileData()->SetProfileDataEntry(taken.release(), ROUTE_4));

    // A writer that fails and one that succeeds both leave the installation root current.
    EXPECT_FALSE(ctrl.SaveProfileFile(TempPath(QStringLiteral("no/such/folder/x.icc")), 4, false));
    EXPECT_EQ(QDir::currentPath(), Root());
    EXPECT_EQ(ctrl.GetFileKind(), 0);
    // The failed save left the root current. Without moving away again, the check after the
    // successful save would pass even if that save never touched the folder.
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    EXPECT_TRUE(ctrl.SaveProfileFile(good, 4, false));
    EXPECT_EQ(QDir::currentPath(), Root());
    EXPECT_EQ(ctrl.GetFilePath(), good);
    EXPECT_EQ(ctrl.GetFileKind(), 4);
    EXPECT_FALSE(ctrl.SaveProfileFile(good, 2, false)) << "no such kind";

    // Save goes to the wrapper's own path by the profile's version.
    ctrl.SetFilePath(TempPath(QStringLiteral("own.cot")));
    // Version 1 is what PrepareV2Header sets, and it makes Save write kind 3. The last save was
    // kind 4, so the result shows that the header version decides, not the kind saved before.
    ctrl.GetProfileData()->GetProfileInfo().nHeaderVersion = 1;
    EXPECT_TRUE(ctrl.Save(false));
    EXPECT_EQ(ctrl.GetFileKind(), 3);
}

TEST_F(ProfileCtrlTest, I1ProfilerByteFollowsTheMetaTag)
{
    for (bool i1 : {false, true}) {
        CProfileCtrl ctrl;
        BuildV3Profile(ctrl, kGloss);
        CProfileDataEntry* icc = ctrl.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM);
        // Replaces only the bytes of the entry already in the profile. The flag read after the
        // reload thus follows from the ICC data, not from anything set on the wrapper.
        icc->SetBufferData(MakeIccProfile(i1));
        EXPECT_EQ(IsI1ProfilerProfile(icc), i1);
        const QString path = TempPath(QStringLiteral("i1.icc"));
        ASSERT_TRUE(ctrl.SaveProfileFile(path, 4, false));
        CProfileCtrl loaded;
        ASSERT_TRUE(loaded.LoadProfileFile(path));
        EXPECT_EQ(loaded.GetI1ProfilerFlag(), i1 ? 1 : 0);
    }
    std::unique_ptr<CProfileDataEntry> incomplete(MakeIccEntry(10, true));
    incomplete->SetComplete(false);
    EXPECT_FALSE(IsI1ProfilerProfile(incomplete.get()));
    // The same entry is reused, now complete again, so that the missing tag and not the
    // completeness flag accounts for the answer.
    incomplete->SetBufferData(MakeIccProfile(false, nullptr));
    incomplete->SetComplete(true);
    EXPECT_FALSE(IsI1ProfilerProfile(incomplete.get())) << "no 'meta' tag";
}

TEST_F(ProfileCtrlTest, ImportEntriesFromAnotherProfile)
{
    CProfileCtrl target;
    BuildV3Profile(target, kGloss);
    CProfileCtrl source;
    BuildV3Profile(source, kGloss);
    CProfileData* to = target.GetProfileData();
    CProfileData* from = source.GetProfileData();
    // The source's linearization is 8-bit and labelled; its model and information differ.
    delete from->RemoveProfileDataEntry(from->GetProfileDataEntryFromList(ENTRY_LINEARIZATION));
    ASSERT_TRUE(from->SetProfileDataEntry(MakeLinearizationEntry(CURVE_8BIT, "From source"), ROUTE_4));
    static_cast<CModelEntry*>(from->GetProfileDataEntryFromList(ENTRY_MODEL))->SetText(0, "Other printer");
    static_cast<CInfoEntry*>(from->GetProfileDataEntryFromList(ENTRY_INFO))->SetProfileName("Source name");
    // Only in the target's route 1: nothing to import there.
    ASSERT_TRUE(to->SetProfileDataEntry(MakeLinearizationEntry(CURVE_16BIT, "Stays"), ROUTE_1));
    to->GetProfileDataEntryFromList(ENTRY_LINEARIZATION)->SetComplete(false);
    from->GetProfileInfo().nProcessKind = 3;
    from->GetProfileInfo().nProcessValue1 = 5;
    from->GetProfileInfo().nProcessValue2 = 6;

    // A wrapper without a profile has nothing to import into and returns false.
    EXPECT_FALSE(CProfileCtrl().ImportEntriesFrom(source, false));
    // With false, the linearization and the header's process values come over, but the model text
    // and the information entry stay the target's own. ROUTE_1, which the source does not fill,
    // keeps its entry too.
    ASSERT_TRUE(target.ImportEntriesFrom(source, false));
    const auto* lin = static_cast<CProfileCurveEntry*>(to->GetProfileDataEntry(ROUTE_4, ENTRY_LINEARIZATION));
    EXPECT_EQ(lin->GetCurveData()->GetUsedType(), CURVE_8BIT);
    EXPECT_EQ(lin->GetLabelString(), QByteArray("From source"));
    EXPECT_TRUE(lin->IsComplete());
    EXPECT_EQ(to->GetProfileDataEntry(ROUTE_1, ENTRY_LINEARIZATION)->GetLabelString(), QByteArray("Stays"));
    EXPECT_EQ(static_cast<CModelEntry*>(to->GetProfileDataEntryFromList(ENTRY_MODEL))->GetText(0),
              QByteArray("Ardent 160"));
    auto* info = static_cast<CInfoEntry*>(to->GetProfileDataEntryFromList(ENTRY_INFO));
    EXPECT_EQ(info->GetProfileName(), QByteArray("My profile"));
    EXPECT_TRUE(target.IsMetallicProfile());
    EXPECT_EQ(to->GetProfileInfo().nProcessValue2, 6);

    ASSERT_TRUE(target.ImportEntriesFrom(source, true));
    // The pointer was taken before the second import, so the test relies on the entry staying the
    // same object. Its fields are read from the buffer again first, because the import brings the
    // new name in there.
    info->BufferToData();
    EXPECT_EQ(info->GetProfileName(), QByteArray("Source name"));
}

TEST_F(ProfileCtrlTest, WrapperStateAndConditionCopy)
{
    CProfileCtrl empty;
    EXPECT_EQ(empty.GetPass(), -1);
    EXPECT_EQ(empty.GetMaskDownLoadFlag(), 0);
    EXPECT_EQ(empty.GetCurveBitDepth(), -1);
    // Setters on a wrapper without a profile are accepted but leave nothing behind, as the empty
    // work folder shows.
    empty.SetPass(3);
    empty.SetWorkFolder(QStringLiteral("20240101_000000_000/"));
    EXPECT_EQ(empty.GetWorkFolder(), QString());

    SetCode(10);
    CProfileCtrl ctrl;
    // A new wrapper has no head number until CreateNew, which turns -1 into 0. The overprint value
    // stays at -1 even then.
    EXPECT_EQ(ctrl.GetHeadNumber(), -1);
    ASSERT_TRUE(ctrl.CreateNew());
    EXPECT_EQ(ctrl.GetHeadNumber(), 0);
    EXPECT_EQ(ctrl.GetOverprint(), -1);
    ctrl.SetWorkFolder(QStringLiteral("20240101_000000_000/"));
    ctrl.SetMaskDownLoadFlag(1);
    EXPECT_EQ(ctrl.GetMaskDownLoadFlag(), 1);
    ASSERT_TRUE(ctrl.CreateIccCondition());
    EXPECT_EQ(ctrl.GetWorkFolder(), QStringLiteral("20240101_000000_000/")) << "kept by the ICC condition";
    ctrl.SetResumeStep(4);
    // Resets the resume step to -1 and empties the work folder, unlike CreateIccCondition, which
    // keeps the folder.
    ctrl.Clear();
    EXPECT_EQ(ctrl.GetResumeStep(), -1);
    EXPECT_EQ(ctrl.GetWorkFolder(), QString());

    CProfileCtrl source;
    BuildV3Profile(source, kUnlisted);
    CProfileCtrl copy;
    // The copy starts without a profile, so CopyConditionFrom has to create one. The source uses
    // an unlisted medium because its names must come from the source's condition itself.
    copy.CopyConditionFrom(source);
    ASSERT_NE(copy.GetProfileData(), nullptr);
    EXPECT_EQ(copy.GetPass(), 8);
    EXPECT_EQ(copy.GetDirection(), 1);
    EXPECT_EQ(copy.GetCondition()->GetInkSetCode(), QStringLiteral("0040100101"));
    EXPECT_EQ(copy.GetCondition()->GetMediaNameIN(), QStringLiteral("Own IN"));
}

} // namespace
} // namespace profile::test
