/*
 * Exercises CACDeviceProfile on a newly made demo database for each test. The usual path builds a
 * record with Profile(), passes it to IsProfileConsistency, which checks it against the catalogue
 * and writes names and codes back into it, and then to InstallProfile, which stores it as a
 * DeviceProfile row. Results are read from the record and also with plain SQL on the file, so the
 * library does not confirm its own writes. Listing calls keep a position inside the access object,
 * so a start or head call comes before the next calls. Many tests are tables of small edits to one
 * valid record.
 */
#include "DeviceProfileFixture.h"

#include "ledgerwell/catalogue/ACDeviceProfile.h"

#include <functional>

namespace ledgerwell::test {
namespace {

using Edit = std::function<void(_tagDBDeviceProfileInfo&)>;

// Ink sets of ink types 16 and 20 on VM16-01-001, for the display names that leave out the
// colour set (the demo's ink type 20 has its name already).
constexpr const char* kDyeInksets = R"(
INSERT INTO InkVariation (InkVariationCode, InkTypeCode, InkMakerCode, InkVersion)
  VALUES ('0160101', 16, 1, 1), ('0200102', 20, 1, 2);
INSERT INTO InkVariationName (InkVariationCode, LangCode, Name)
  VALUES ('0160101', 9, 'Dye A'), ('0160101', 17, 'Dye A'), ('0200102', 9, 'Dye sub'), ('0200102', 17, 'Dye sub');
INSERT INTO InkTypeName (InkTypeCode, LangCode, Name) VALUES (16, 9, 'Dye'), (16, 17, 'Dye');
INSERT INTO ModelInkset (ModelCode, ModelSubCode, InternalCode, InksetCode, ColorsetCode, InkVariationCode)
  VALUES ('VM16', '01', '001', '0040160101', 4, '0160101'), ('VM16', '01', '001', '0040200102', 4, '0200102');
)";

// The three dump helpers open their own read-only connection for each call, so they see what has
// been committed to the file, not what the access object still holds in memory.
class ACDeviceProfileTest : public DeviceProfileFixture
{
protected:
    // The edit runs after the defaults, so a case names only the fields in which it differs from
    // Standard(). An empty Edit must be skipped, because calling an empty std::function throws.
    CProfileDataInfo Profile(const Edit& edit = {})
    {
        CProfileDataInfo profile;
        profile.GetInfo() = Standard();
        if (edit)
            edit(profile.GetInfo());
        return profile;
    }

    // CountRows returns the first column of the first row, so this is the stored number itself and
    // not a count of rows; -1 means the query failed. The number is the next code to be given out:
    // 3 in the demo database, whose profiles are 1 and 2.
    int CodeSource() const
    {
        return CountRows(RipDb(), "SELECT DeviceProfileCodeSource FROM ProfileCodeManage");
    }
    QStringList Profiles() const
    {
        return Dump(RipDb(), "SELECT * FROM DeviceProfile ORDER BY DeviceProfileCode");
    }
    // Ordered by rowid so that added rows come after the demo rows;
    // MediumNameRowIsAddedOnlyWhenMissing cuts the list at that point.
    QStringList Media() const { return Dump(RipDb(), "SELECT * FROM MediaName ORDER BY rowid"); }
};

// The result tells which check failed: -1 model, -2 ink set, -3 output setting or print mode, -4
// half-tone, -5 separation, -6 mask, and 0 for a consistent record. Cases with two faults pin the
// order of the checks, so reordering them in the library changes the results here.
TEST_F(ACDeviceProfileTest, ConsistencyGivesTheFirstFailingStep)
{
    struct Case
    {
        const char* name;
        Edit edit;
        int expected;
    };
    const Case cases[] = {
        {"consistent", {}, 0},
        {"model not handled", [](auto& i) { i.OutputInfo.szModelCode = QStringLiteral("VM26"); }, -1},
        {"model before ink set",
         [](auto& i) {
             // Two faults at once: the ink version 9 alone gives -2, as the next case shows, but
             // the model is checked earlier and -1 wins.
             i.OutputInfo.szInternalCode = QStringLiteral("009");
             i.InkVersion = 9;
         },
         -1},
        {"ink version", [](auto& i) { i.InkVersion = 9; }, -2},
        {"ink set before output",
         [](auto& i) {
             // The resolution 999 alone gives -3; together with the unknown ink maker the result
             // must stay at -2.
             i.InkMakerCode = 5;
             i.OutputInfo.nScanResolution = 999;
         },
         -2},
        {"no output setting", [](auto& i) { i.OutputInfo.nScanResolution = 999; }, -3},
        {"no print mode", [](auto& i) { i.PrintModeSetNumber = 5; }, -3},
        {"half-tone group", [](auto& i) { i.HalfToneGroupCode = 3; }, -4},
        {"default half-tone", [](auto& i) { i.DefaultHalfToneCode = 7; }, -4},
        {"no default half-tone", [](auto& i) { i.DefaultHalfToneCode = -1; }, 0},
        {"half-tone before separation",
         [](auto& i) {
             // Group 3 alone gives -4 and separation 5 alone gives -5; the half-tone check comes
             // first.
             i.HalfToneGroupCode = 3;
             i.SeparationCode = 5;
         },
         -4},
        {"separation", [](auto& i) { i.SeparationCode = 5; }, -5},
        {"separation before mask",
         [](auto& i) {
             // Mask 9 alone gives -6, so -5 shows that the separation is checked before the mask.
             i.SeparationCode = 5;
             i.HasMaskData = true;
             i.MaskID = 9;
         },
         -5},
        {"unknown mask",
         [](auto& i) {
             // The flag is needed for the id to be looked at: the same id 9 without HasMaskData
             // passes in the case "mask data off".
             i.HasMaskData = true;
             i.MaskID = 9;
         },
         -6},
        {"known mask",
         [](auto& i) {
             i.HasMaskData = true;
             i.MaskID = 2;
         },
         0},
        {"mask id 0",
         [](auto& i) {
             // Id 0 passes even with the flag set, so it is not treated as an unknown mask.
             i.HasMaskData = true;
             i.MaskID = 0;
         },
         0},
        {"mask data off", [](auto& i) { i.MaskID = 9; }, 0},
        {"unknown material", [](auto& i) { i.MediaMaterialCode = QStringLiteral("XXX0"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CACDeviceProfile access;
        CProfileDataInfo profile = Profile(c.edit);
        CError error;
        EXPECT_EQ(access.IsProfileConsistency(&profile, &error), c.expected);
        // An inconsistent profile is an answer and not an error: the reason stays 0 for the
        // negative results too. The CError is new for each case, so nothing carries over from the
        // one before.
        EXPECT_EQ(error.GetErrorReason(), 0u);
    }
}

TEST_F(ACDeviceProfileTest, ConsistencyFillsTheDisplayNames)
{
    // Runs before any access object exists, so the added ink sets are in the file from the first
    // lookup on.
    RunSql(RipDb(), kDyeInksets);
    struct Case
    {
        const char* name;
        Edit edit;
        const char* model;
        const char* inkset;
        // The code is put together from the colour set (three digits), ink type (three), ink maker
        // (two) and ink version (two). Colour set 4, type 20, maker 1 and version 2 give 004 020
        // 01 02, that is "0040200102".
        const char* inksetCode;
        int materialKey;
    };
    const Case cases[] = {
        {"plain", {}, "Ardent 160", "SX ink CMYK", "0040100101", 4101},
        {"internal name",
         [](auto& i) {
             // An internal code with a name of its own adds that name in brackets to the model
             // name. Ink type 20 leaves out the colour set, so the name is "UV-Flex ink" and not
             // "UV-Flex ink CMYK".
             i.OutputInfo.szInternalCode = QStringLiteral("002");
             i.InkTypeCode = 20;
             i.WaveInfo = 5;
             i.PassLabel = QStringLiteral("UV Standard");
             i.MediaMaterialCode = QStringLiteral("TEX0");
         },
         "Ardent 160 (Ardent 160 UV)", "UV-Flex ink", "0040200101", 4301},
        // The dye ink sets have print modes only in the rows for every ink set.
        {"ink type 16",
         [](auto& i) {
             i.InkTypeCode = 16;
             i.PrintModeSetNumber = 2;
         },
         "Ardent 160", "Dye A", "0040160101", 4101},
        {"ink type 20",
         [](auto& i) {
             i.InkTypeCode = 20;
             i.InkVersion = 2;
             i.PrintModeSetNumber = 2;
         },
         "Ardent 160", "Dye sub", "0040200102", 4101},
        {"material not in the database", [](auto& i) { i.MediaMaterialCode = QStringLiteral("XXX0"); },
         "Ardent 160", "SX ink CMYK", "0040100101", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CACDeviceProfile access;
        CProfileDataInfo profile = Profile(c.edit);
        // The call is both check and lookup: the display names, InksetCode and OutputSettingCode
        // compared below are not set by Standard() but written into the record here.
        ASSERT_EQ(access.IsProfileConsistency(&profile, &m_error), 0);
        const auto& info = profile.GetInfo();
        EXPECT_EQ(info.ModelDisplayName, QString::fromUtf8(c.model));
        EXPECT_EQ(info.InksetDisplayName, QString::fromUtf8(c.inkset));
        EXPECT_EQ(info.InksetCode, QLatin1String(c.inksetCode));
        EXPECT_EQ(info.ColorsetName, QStringLiteral("CMYK"));
        EXPECT_EQ(info.SeparationName, QStringLiteral("Standard"));
        // A material that the database lacks does not fail the check; it shows only as the key -1.
        EXPECT_EQ(info.MaterialLocalizeKey, c.materialKey);
        // The same for every case, since none of them changes the 720x720 resolution or the dot
        // type.
        EXPECT_EQ(info.OutputSettingCode, QStringLiteral("OS720V"));
    }
}

// The search goes from the exact print mode to wider rows. PassLabel is input and output:
// "Quality" with wave form 7 goes in, "None" comes out, and DisplayLabel then carries a text such
// as "720x720 Variable dot" instead of the label asked for.
TEST_F(ACDeviceProfileTest, PrintModeSearchFallsBackStepByStep)
{
    struct Case
    {
        const char* name;
        Edit edit;
        const char* passLabel;
        const char* displayLabel;
    };
    const Case cases[] = {
        {"own row", {}, "Standard", "Standard"},
        {"any wave form",
         [](auto& i) {
             i.WaveInfo = 7;
             i.PassLabel = QStringLiteral("Quality");
         },
         "None", "720x720 Variable dot"},
        {"any wave form, no label",
         [](auto& i) {
             // The 1440 feed resolution leads to another output setting, so the display text
             // changes along with it although the wave form is still 3.
             i.OutputInfo.nFeedResolution = 1440;
             i.PassLabel = QStringLiteral("Fine");
         },
         "None", "Fine 1440 Variable dot"},
        {"every ink set",
         [](auto& i) {
             i.PrintModeSetNumber = 2;
             i.PassLabel = QStringLiteral("Draft");
         },
         "None", "720x720 Variable dot"},
        {"quoted label, action of two bytes",
         [](auto& i) {
             // Both of the first two action bytes are set, so the match has to work with an action
             // wider than one byte. The quotes in the label would end an SQL text literal early if
             // they reached a statement unescaped.
             i.ColorsetCode = 6;
             i.Action[0] = 1;
             i.Action[1] = 1;
             i.HQ = 1;
             i.PassLabel = QStringLiteral("Fine 'HQ'");
         },
         "Fine 'HQ'", "Fine 'HQ'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CACDeviceProfile access;
        CProfileDataInfo profile = Profile(c.edit);
        ASSERT_EQ(access.IsProfileConsistency(&profile, &m_error), 0);
        EXPECT_EQ(profile.GetInfo().PassLabel, QString::fromUtf8(c.passLabel));
        EXPECT_EQ(profile.GetInfo().DisplayLabel, QString::fromUtf8(c.displayLabel));
    }
}

TEST_F(ACDeviceProfileTest, DisplayLabelKeepsAtMost32Characters)
{
    // The new row has set 9, action 0 and wave form 3, which are the values of the record below,
    // so the search finds it as an own row and its label is used.
    RunSql(RipDb(),
           "INSERT INTO Pass (ModelJointCode, ModelCode, ModelSubCode, InternalCode, PrinterSerialNo, "
           "InksetCode, OutputSettingCode, PrintModeSetNumber, Action, WaveInfo, HQ, Pass, Label) VALUES "
           "('VM1601001', 'VM16', '01', '001', 'SN000001', '0040100101', 'OS720V', 9, 0, 3, 0, 2, "
           "'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789')");
    CACDeviceProfile access;
    CProfileDataInfo profile = Profile([](auto& i) {
        i.PrintModeSetNumber = 9;
        i.PassLabel = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    });
    ASSERT_EQ(access.IsProfileConsistency(&profile, &m_error), 0);
    // The label has 36 characters, 26 letters and 10 digits; the first 32 are kept, which are the
    // letters and the digits 0 to 5.
    EXPECT_EQ(profile.GetInfo().DisplayLabel, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
}

TEST_F(ACDeviceProfileTest, NewProfilesTakeConsecutiveCodes)
{
    CACDeviceProfile access;
    CProfileDataInfo first = Profile();
    CProfileDataInfo second = Profile([](auto& i) { i.FileName = QStringLiteral("Second.prf"); });
    // The check comes before the installation because it fills in the ink set and output setting
    // codes that the stored rows show below.
    ASSERT_EQ(access.IsProfileConsistency(&first, &m_error), 0);
    ASSERT_EQ(access.IsProfileConsistency(&second, &m_error), 0);
    ASSERT_TRUE(access.InstallProfile(&first, &m_error));
    ASSERT_TRUE(access.InstallProfile(&second, &m_error));
    // InstallProfile writes the code it took back into the record. The source starts at 3, so the
    // two profiles get 3 and 4 and the source is left at 5.
    EXPECT_EQ(first.GetInfo().DeviceProfileCode, 3);
    EXPECT_EQ(second.GetInfo().DeviceProfileCode, 4);
    EXPECT_EQ(CodeSource(), 5);
    // The installation date comes from the clock that DeviceProfileFixture fixes at 2026-04-05
    // 06:07:08, not from the record.
    EXPECT_EQ(first.GetInfo().InstallDate.wYear, 2026);
    EXPECT_EQ(first.GetInfo().InstallDate.wSecond, 8);
    // Dates are stored as text in the order time, month, day, two-digit year: 2026-01-02 03:04:05
    // becomes "03:04:05 01/02/26". The two bars in a row enclose the empty UserComment; Dump would
    // show a NULL there in the same way.
    EXPECT_EQ(
        Dump(RipDb(), "SELECT DeviceProfileCode, FileName, ModelCode, InternalCode, InksetCode, MediaCode, "
                      "OutputSettingCode, Label, Uninstall, UserComment, ProfileComment, CreateDate, "
                      "InstallDate, WaveInfo, PrintModeSetNumber, Action, ProfileNo FROM DeviceProfile "
                      "WHERE DeviceProfileCode >= 3"),
        QStringList({"3|New_Profile.prf|VM16|001|0040100101|MC00000001|OS720V|Standard|0||made by a test|"
                     "03:04:05 01/02/26|06:07:08 04/05/26|3|1|0|7",
                     "4|Second.prf|VM16|001|0040100101|MC00000001|OS720V|Standard|0||made by a test|"
                     "03:04:05 01/02/26|06:07:08 04/05/26|3|1|0|7"}));
}

TEST_F(ACDeviceProfileTest, FailedRowCommitConsumesItsCodeAndLeavesTheRest)
{
    // The trigger makes SQLite itself refuse the insert for this one file name, so the failure
    // comes when the row is written and the later profile with another name still goes through.
    RunSql(RipDb(), "CREATE TRIGGER Refuse BEFORE INSERT ON DeviceProfile WHEN NEW.FileName = 'Broken.prf' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QStringList profiles = Profiles();
    const QStringList media = Media();
    CACDeviceProfile access;
    CProfileDataInfo broken = Profile([](auto& i) {
        i.FileName = QStringLiteral("Broken.prf");
        // A medium without a name row, so a successful installation would add one; the unchanged
        // MediaName dump below shows that the failure leaves none behind.
        i.MediaCode = QStringLiteral("MC00000009");
    });
    ASSERT_EQ(access.IsProfileConsistency(&broken, &m_error), 0);
    EXPECT_FALSE(access.InstallProfile(&broken, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonChange);
    // The record still counts as new after the failure, although code 3 was already drawn for it;
    // the source stands at 4 and the gap remains.
    EXPECT_EQ(broken.GetInfo().DeviceProfileCode, kProfileCodeNew);
    EXPECT_EQ(Profiles(), profiles);
    EXPECT_EQ(Media(), media);
    EXPECT_EQ(CodeSource(), 4);

    // The same object goes on working, and the code handed out before is not given again.
    CProfileDataInfo next = Profile();
    ASSERT_EQ(access.IsProfileConsistency(&next, &m_error), 0);
    ASSERT_TRUE(access.InstallProfile(&next, &m_error));
    EXPECT_EQ(next.GetInfo().DeviceProfileCode, 4);
    EXPECT_EQ(Profiles().size(), profiles.size() + 1);
}

TEST_F(ACDeviceProfileTest, FailedMediaNameRowFailsTheRegistration)
{
    RunSql(RipDb(),
           "CREATE TRIGGER Refuse BEFORE INSERT ON MediaName BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const QStringList profiles = Profiles();
    CACDeviceProfile access;
    // The medium must be a new one: for MC00000001 no name row is added, and the trigger would not
    // fire.
    CProfileDataInfo profile = Profile([](auto& i) { i.MediaCode = QStringLiteral("MC00000009"); });
    ASSERT_EQ(access.IsProfileConsistency(&profile, &m_error), 0);
    EXPECT_FALSE(access.InstallProfile(&profile, &m_error));
    EXPECT_NE(m_error.GetErrorReason(), 0u);
    EXPECT_EQ(profile.GetInfo().DeviceProfileCode, kProfileCodeNew);
    // Neither row may be left alone: when the name row fails, there must be no profile row either,
    // while the code is used up as in the test above.
    EXPECT_EQ(Profiles(), profiles);
    EXPECT_EQ(CodeSource(), 4);
}

TEST_F(ACDeviceProfileTest, RegisteringAgainRewritesTheRow)
{
    CACDeviceProfile access;
    CProfileDataInfo old;
    // The code alone is enough to find the row for a comment; the other fields of the record are
    // left at their defaults.
    old.GetInfo().DeviceProfileCode = 2;
    old.GetInfo().UserComment = QStringLiteral("kept until registered again");
    ASSERT_TRUE(access.SetProfileUserComment(&old, &m_error));
    EXPECT_EQ(Dump(RipDb(), "SELECT UserComment FROM DeviceProfile WHERE DeviceProfileCode = 2"),
              QStringList{"kept until registered again"});

    // A record that already has a code rewrites that row instead of adding one. Row 2 was
    // uninstalled in the demo data and comes back with Uninstall 0, a new InstallDate and an empty
    // UserComment, because this record has none.
    CProfileDataInfo again = Profile([](auto& i) {
        i.DeviceProfileCode = 2;
        i.FileName = QStringLiteral("Kid's_canvas_v2.prf");
        i.MediaCode = QStringLiteral("MC00000002");
    });
    ASSERT_EQ(access.IsProfileConsistency(&again, &m_error), 0);
    ASSERT_TRUE(access.InstallProfile(&again, &m_error));
    EXPECT_EQ(again.GetInfo().DeviceProfileCode, 2);
    // Still 3: rewriting a row draws no code from the source.
    EXPECT_EQ(CodeSource(), 3);
    EXPECT_EQ(Dump(RipDb(), "SELECT DeviceProfileCode, FileName, Uninstall, UserComment, InstallDate, Label "
                            "FROM DeviceProfile ORDER BY DeviceProfileCode"),
              QStringList({"1|Demo_Profile_01.prf|0||12:06:00 03/07/10|Standard",
                           "2|Kid's_canvas_v2.prf|0||06:07:08 04/05/26|Standard"}));

    // No row has code 99. The three calls report that by returning false, with the reason left at
    // 0, and must not add a row in its place.
    CProfileDataInfo missing = Profile([](auto& i) { i.DeviceProfileCode = 99; });
    const QStringList profiles = Profiles();
    EXPECT_FALSE(access.InstallProfile(&missing, &m_error));
    EXPECT_FALSE(access.SetProfileUserComment(&missing, &m_error));
    EXPECT_FALSE(access.UnInstallDeviceProfile(&missing, &m_error));
    EXPECT_EQ(Profiles(), profiles);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// A medium is identified by its code together with DeviceTintwright, so the same code with another
// value gets a name row of its own. The cases share one database and build on each other: the row
// count goes 3, 4, 4, 5, and changing their order breaks the numbers.
TEST_F(ACDeviceProfileTest, MediumNameRowIsAddedOnlyWhenMissing)
{
    struct Case
    {
        const char* name;
        const char* mediaCode;
        int tintwright;
        int mediaRows;
    };
    const Case cases[] = {
        {"medium already named", "MC00000001", 0, 3},
        {"new medium", "MC00000009", 0, 4},
        {"second profile on the new medium", "MC00000009", 0, 4},
        {"same code, other program", "MC00000002", 1, 5},
    };
    CACDeviceProfile access;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProfileDataInfo profile = Profile([&](auto& i) {
            i.MediaCode = QLatin1String(c.mediaCode);
            i.DeviceTintwright = c.tintwright;
            i.MediaName = QStringLiteral("Satin's paper");
            i.MediaMaterialCode = QStringLiteral("PAP0");
        });
        ASSERT_EQ(access.IsProfileConsistency(&profile, &m_error), 0);
        // The four profiles have the same file name, and each is still installed; InstallProfile
        // does not refuse a repeated name.
        ASSERT_TRUE(access.InstallProfile(&profile, &m_error));
        EXPECT_EQ(Media().size(), c.mediaRows);
    }
    // Skips the three demo rows and leaves the two added here, in the order of their insertion.
    EXPECT_EQ(Media().mid(3),
              QStringList({"MC00000009|Satin's paper|PAP0|0", "MC00000002|Satin's paper|PAP0|1"}));
}

TEST_F(ACDeviceProfileTest, UninstallAndCounts)
{
    CACDeviceProfile access;
    // With false the count takes in all rows, with true only the installed ones. Uninstalling sets
    // a flag and keeps the row, so the total stays 2 while the second count falls from 1 to 0.
    EXPECT_EQ(access.GetDeviceProfileCount(false, &m_error), 2);
    EXPECT_EQ(access.GetDeviceProfileCount(true, &m_error), 1);
    CProfileDataInfo profile;
    profile.GetInfo().DeviceProfileCode = 1;
    ASSERT_TRUE(access.UnInstallDeviceProfile(&profile, &m_error));
    EXPECT_EQ(access.GetDeviceProfileCount(true, &m_error), 0);
    EXPECT_EQ(access.GetDeviceProfileCount(false, &m_error), 2);
    EXPECT_EQ(Dump(RipDb(), "SELECT Uninstall FROM DeviceProfile ORDER BY DeviceProfileCode"),
              QStringList({"1", "1"}));
}

TEST_F(ACDeviceProfileTest, ListsTheInstalledProfilesUpToTheLast)
{
    CACDeviceProfile access;
    CProfileDataInfo added = Profile([](auto& i) {
        i.OutputInfo.szInternalCode = QStringLiteral("002");
        i.InkTypeCode = 20;
        i.WaveInfo = 5;
        i.PassLabel = QStringLiteral("UV Standard");
        i.UsePrinterMask = 1;
        i.PassForDisp = 4;
        i.LayerCntForDisp = 2;
    });
    ASSERT_EQ(access.IsProfileConsistency(&added, &m_error), 0);
    ASSERT_TRUE(access.InstallProfile(&added, &m_error));

    ASSERT_TRUE(access.GetProfileDataStartPos(&m_error));
    CProfileDataInfo first, last;
    // The return value tells whether another profile follows, not whether this record was filled.
    // The last profile arrives together with false, so a caller must use the record before it
    // looks at the result.
    EXPECT_TRUE(access.GetNextProfileData(&first, &m_error));
    EXPECT_FALSE(access.GetNextProfileData(&last, &m_error));
    // A call past the end returns false again and leaves the record alone: last still holds
    // profile 3 below. Profile 2 is passed over because it is uninstalled.
    EXPECT_FALSE(access.GetNextProfileData(&last, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    const auto& a = first.GetInfo();
    EXPECT_EQ(a.DeviceProfileCode, 1);
    EXPECT_EQ(a.FileName, QStringLiteral("Demo_Profile_01.prf"));
    EXPECT_EQ(a.ModelDisplayName, QStringLiteral("Ardent 160"));
    EXPECT_EQ(a.ModelJointCode, QStringLiteral("VM1601001"));
    EXPECT_EQ(a.InksetDisplayName, QStringLiteral("SX ink CMYK"));
    EXPECT_EQ(a.InkTypeCode, 10);
    EXPECT_EQ(a.MediaName, QStringLiteral("Gloss vinyl"));
    EXPECT_EQ(a.MaterialLocalizeKey, 4101);
    EXPECT_EQ(a.SeparationName, QStringLiteral("Standard"));
    EXPECT_EQ(a.DisplayLabel, QStringLiteral("Standard"));
    EXPECT_EQ(a.ProfileComment, QStringLiteral("Demo profile"));
    EXPECT_EQ(a.CreateDate.wYear, 2010);
    EXPECT_EQ(a.CreateDate.wMonth, 3);
    EXPECT_EQ(a.CreateDate.wSecond, 9);
    EXPECT_EQ(a.WaveInfo, 3u);
    EXPECT_TRUE(a.IsInstalled);

    const auto& b = last.GetInfo();
    EXPECT_EQ(b.DeviceProfileCode, 3);
    EXPECT_EQ(b.ModelDisplayName, QStringLiteral("Ardent 160 (Ardent 160 UV)"));
    EXPECT_EQ(b.InksetDisplayName, QStringLiteral("UV-Flex ink")) << "ink type 20";
    EXPECT_EQ(b.DisplayLabel, QStringLiteral("UV Standard"));
    EXPECT_EQ(b.PassForDisp, 4);
    EXPECT_EQ(b.LayerCntForDisp, 2);
    EXPECT_EQ(b.InstallDate.wYear, 2026);

    // A model that is no longer handled stops its row early; the list still moves on.
    RunSql(RipDb(), "UPDATE DeviceProfile SET ModelCode = 'VM26' WHERE DeviceProfileCode = 1");
    // A new object, so that the position reached by the first listing plays no part.
    CACDeviceProfile fresh;
    ASSERT_TRUE(fresh.GetProfileDataStartPos(&m_error));
    CProfileDataInfo stopped, after;
    EXPECT_TRUE(fresh.GetNextProfileData(&stopped, &m_error));
    EXPECT_EQ(stopped.GetInfo().DeviceProfileCode, 1);
    // The code was read before the model lookup stopped the row, so a listed record can have a
    // code and no names.
    EXPECT_TRUE(stopped.GetInfo().ModelName.isEmpty());
    EXPECT_FALSE(fresh.GetNextProfileData(&after, &m_error));
    EXPECT_EQ(after.GetInfo().DeviceProfileCode, 3);
}

TEST_F(ACDeviceProfileTest, NoInstalledProfileListsNothing)
{
    RunSql(RipDb(), "UPDATE DeviceProfile SET Uninstall = 1");
    CACDeviceProfile access;
    CProfileDataInfo profile;
    // Asking for the next profile without a start call is allowed and returns false, as it does
    // after a start that found nothing; a null record is accepted in that state too.
    EXPECT_FALSE(access.GetNextProfileData(&profile, &m_error));
    EXPECT_FALSE(access.GetProfileDataStartPos(&m_error));
    EXPECT_FALSE(access.GetNextProfileData(&profile, &m_error));
    EXPECT_FALSE(access.GetNextProfileData(nullptr, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACDeviceProfileTest, FindsAProfileWithTheSameSettings)
{
    struct Case
    {
        const char* name;
        Edit edit;
        bool found;
        int code;
        const char* fileName;
        bool installed;
    };
    // Differs from Standard() only in ProfileNo, 1 instead of 7; the other two values are repeated
    // because the comparison depends on them.
    auto demo1 = [](auto& i) {
        i.LayerCount = 1;
        i.DefaultPass = 8;
        i.ProfileNo = 1;
    };
    const Case cases[] = {
        {"version 3 compares the internal code and default pass", demo1, true, 1, "Demo_Profile_01.prf",
         true},
        {"other default pass",
         [&](auto& i) {
             demo1(i);
             i.DefaultPass = 9;
         },
         false, 0, "", false},
        {"version 2 ignores the internal code",
         [](auto& i) {
             i.OutputInfo.szInternalCode = QStringLiteral("999");
             i.MediaCode = QStringLiteral("MC00000002");
             i.OutputSettingCode = QStringLiteral("OS1440V");
             i.MajorFormatVersion = 2;
             i.MinorFormatVersion = 1;
             // This row is uninstalled and is still found; the installed output tells the caller
             // which of the two it is.
             i.ProfileNo = 2;
             i.DefaultPass = 1;
         },
         true, 2, "Kid's_canvas.prf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CACDeviceProfile access;
        CProfileDataInfo profile = Profile(c.edit);
        // The consistency check is not run here, so the codes it would fill in are set by hand; a
        // setting chosen by the case is kept.
        profile.GetInfo().InksetCode = QStringLiteral("0040100101");
        if (profile.GetInfo().OutputSettingCode.isEmpty())
            profile.GetInfo().OutputSettingCode = QStringLiteral("OS720V");
        // The outputs start with values that no case expects, so a match proves that the call
        // wrote them. Without a match the code becomes 0 and the file name empty.
        int32_t code = -5;
        QString fileName = QStringLiteral("stale");
        SYSTEMTIME created;
        bool installed = !c.installed;
        int replaceICC = -5;
        EXPECT_EQ(
            access.IsSameSettingProfile(&profile, code, fileName, created, installed, &replaceICC, &m_error),
            c.found);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(fileName, QString::fromUtf8(c.fileName));
        if (c.found) {
            EXPECT_EQ(installed, c.installed);
            EXPECT_EQ(replaceICC, 0);
            EXPECT_GT(created.wYear, 1990);
        }
    }
}

TEST_F(ACDeviceProfileTest, CatalogueTextsAndLookups)
{
    CACDeviceProfile access;
    QString text = QStringLiteral("unchanged");
    ASSERT_TRUE(access.GetModelNameTL(QStringLiteral("VM16"), QStringLiteral("01"), QStringLiteral("002"),
                                      text, &m_error));
    // Unlike ModelDisplayName, which reads "Ardent 160 (Ardent 160 UV)", this text has no space
    // before the bracket.
    EXPECT_EQ(text, QStringLiteral("Ardent 160(Ardent 160 UV)"));
    ASSERT_TRUE(access.GetModelNameTL(QStringLiteral("VM16"), QStringLiteral("01"), QStringLiteral("001"),
                                      text, &m_error));
    EXPECT_EQ(text, QStringLiteral("Ardent 160"));
    text = QStringLiteral("unchanged");
    // True means that the query ran, not that something was found: for an unknown model the text
    // keeps its old value, so a caller has to set it beforehand. The quote in the code must not
    // break the query.
    ASSERT_TRUE(access.GetModelNameTL(QStringLiteral("XX'1"), QStringLiteral("01"), QStringLiteral("001"),
                                      text, &m_error));
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    ASSERT_TRUE(access.GetOutputSetting(QStringLiteral("VM16"), QStringLiteral("01"), QStringLiteral("001"),
                                        QStringLiteral("OS1440V"), text, &m_error));
    EXPECT_EQ(text, QStringLiteral("720x1440Variable dot"));
    text = QStringLiteral("unchanged");
    ASSERT_TRUE(access.GetOutputSetting(QStringLiteral("VM16"), QStringLiteral("01"), QStringLiteral("001"),
                                        QStringLiteral("OS360F"), text, &m_error));
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    // Takes the colour set and the ink variation code separately and always joins both names, even
    // for ink type 20, where InksetDisplayName leaves the colour set out.
    ASSERT_TRUE(access.MakeDisplayInksetName_En(4, QStringLiteral("0200101"), text, &m_error));
    EXPECT_EQ(text, QStringLiteral("UV-Flex ink CMYK"));
    text = QStringLiteral("unchanged");
    ASSERT_TRUE(access.MakeDisplayInksetName_En(9, QStringLiteral("0200101"), text, &m_error));
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    int32_t code = -1;
    EXPECT_TRUE(access.IsSameFileName(QStringLiteral("Kid's_canvas.prf"), code, &m_error));
    EXPECT_EQ(code, 2);
    // File names are compared with regard to case, so "kid's" does not match "Kid's".
    EXPECT_FALSE(access.IsSameFileName(QStringLiteral("kid's_canvas.prf"), code, &m_error));

    // Starts as true so that the false expected for the first model must come from the call.
    bool direction = true;
    CProfileDataInfo profile = Profile();
    ASSERT_TRUE(access.GetPrintDirection(&profile, direction, &m_error));
    EXPECT_FALSE(direction);
    profile.GetInfo().OutputInfo = {QStringLiteral("VB64"), QStringLiteral("02"), QStringLiteral("001"), 720,
                                    720};
    ASSERT_TRUE(access.GetPrintDirection(&profile, direction, &m_error));
    EXPECT_TRUE(direction);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// English is used only when the database lacks the language altogether. Japanese is present but
// has no rows for group 2, so that list stays empty, although English has a row for the same
// group.
TEST_F(ACDeviceProfileTest, HalfTonesFollowTheSystemLanguage)
{
    struct Case
    {
        unsigned short system;
        int group;
        QStringList expected; // "code name" per row
    };
    const Case cases[] = {
        {platform::LANG_ID_ENGLISH_US, 1, {"1 Dither A", "2 Error diffusion"}},
        {platform::LANG_ID_JAPANESE, 1, {"1 ディザA", "2 誤差拡散"}},
        {platform::LANG_ID_JAPANESE, 2, {}},
        {0x407, 2, {"1 Fine dither"}}, // a language the database lacks: English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        platform::SetSystemDefaultLangIdForTest(c.system);
        CACDeviceProfile access;
        EXPECT_EQ(access.GetHalftoneHeadPos(c.group, &m_error), !c.expected.isEmpty());
        QStringList rows;
        int32_t code = 0;
        QString name;
        // Here true means that a row was delivered, so a plain while loop fits; GetNextProfileData
        // and GetPassNext return false along with their last row.
        while (access.GetHalftoneNext(code, name, &m_error))
            rows << QStringLiteral("%1 %2").arg(code).arg(name);
        EXPECT_EQ(rows, c.expected);
        EXPECT_EQ(m_error.GetErrorReason(), 0u);
    }
}

TEST_F(ACDeviceProfileTest, PassesOfAProfileFallBackToEveryInkSet)
{
    struct Case
    {
        const char* inkset;
        const char* outputSetting;
        std::vector<int> passes;
    };
    // The first ink set has passes of its own, the second gets the 4 from the rows for every ink
    // set, and the third finds none in either place, so the head call returns false.
    const Case cases[] = {
        {"0040100101", "OS720V", {8, 12}},
        {"0040100201", "OS720V", {4}},
        {"0060100101", "OS1440V", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inkset);
        CACDeviceProfile access;
        CProfileDataInfo profile = Profile([&](auto& i) {
            i.InksetCode = QLatin1String(c.inkset);
            i.OutputSettingCode = QLatin1String(c.outputSetting);
        });
        ASSERT_EQ(access.GetPassHeadPos(&profile, &m_error), !c.passes.empty());
        std::vector<int> passes;
        int32_t pass = 0, highSpeed = 0;
        // The result tells whether more passes follow, so the value is stored even when it is
        // false. For the first case the calls give 8 with true and 12 with false; a while loop on
        // the result would lose the 12.
        for (bool more = !c.passes.empty(); more;) {
            more = access.GetPassNext(pass, highSpeed, &m_error);
            passes.push_back(pass);
            EXPECT_EQ(highSpeed, 0);
        }
        EXPECT_EQ(passes, c.passes);
    }
}

} // namespace
} // namespace ledgerwell::test
