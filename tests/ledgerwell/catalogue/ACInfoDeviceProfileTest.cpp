/*
 * Tests how CACInfoDeviceProfile reads the profile catalogue: counts and defaults of a model,
 * single values and whole records of a profile, and lists. Profiles that the demo data lacks are
 * installed first through Register, which edits a copy of Standard(), and are then queried by
 * their code. Lists take two steps: a head or start call selects the rows and tells whether there
 * are some, then next calls deliver them one at a time. The last row arrives together with false,
 * so its outputs count too. Error reasons are checked as well, since finding nothing is a plain
 * answer for some lookups and a recorded failure for others.
 */
#include "DeviceProfileFixture.h"

#include "ledgerwell/catalogue/ACDeviceProfile.h"
#include "ledgerwell/catalogue/ACInfoDeviceProfile.h"

#include <functional>
#include <vector>

namespace ledgerwell::test {
namespace {

using Edit = std::function<void(_tagDBDeviceProfileInfo&)>;

// Register changes the database that the queries read, so tests install their extra profiles
// before they check counts or lists.
class ACInfoDeviceProfileTest : public DeviceProfileFixture
{
protected:
    // Registers demo profile 1's conditions changed by edit; gives the new code.
    int Register(const Edit& edit)
    {
        CACDeviceProfile access;
        CProfileDataInfo profile;
        // Starting from a complete set of conditions lets an edit name just the fields that matter
        // to the test; the rest stays as in Standard().
        profile.GetInfo() = Standard();
        edit(profile.GetInfo());
        // The checks here are EXPECT because the fatal ASSERT macros need a function returning
        // void, and this one returns the code.
        EXPECT_EQ(access.IsProfileConsistency(&profile, &m_error), 0);
        EXPECT_TRUE(access.InstallProfile(&profile, &m_error));
        // The code must be read after InstallProfile, which works on this same object; before that
        // call the field still holds what Standard() or the edit put there.
        return profile.GetInfo().DeviceProfileCode;
    }

    // An ink set of ink type 20 on VM16-01-001, and a profile on it.
    int RegisterDyeProfile()
    {
        // The three rows hang together by InkVariationCode 0200102: the ink itself, its name in
        // language 9, and the ink set that offers it on the model. A changed code must be changed
        // in all three.
        RunSql(RipDb(), R"(
INSERT INTO InkVariation (InkVariationCode, InkTypeCode, InkMakerCode, InkVersion) VALUES ('0200102', 20, 1, 2);
INSERT INTO InkVariationName (InkVariationCode, LangCode, Name) VALUES ('0200102', 9, 'Dye sub');
INSERT INTO ModelInkset (ModelCode, ModelSubCode, InternalCode, InksetCode, ColorsetCode, InkVariationCode)
  VALUES ('VM16', '01', '001', '0040200102', 4, '0200102');
)");
        // Type 20 and version 2 repeat the values of the InkVariation row above. The maker is not
        // edited, so the match also depends on the maker in Standard().
        return Register([](auto& i) {
            i.InkTypeCode = 20;
            i.InkVersion = 2;
            i.PrintModeSetNumber = 2;
        });
    }

    // Collects the codes of a list whose head call has succeeded. After a failed head it would
    // still return one element, the output of the call that gave false.
    static std::vector<int> Codes(const std::function<bool(int32_t&)>& next)
    {
        std::vector<int> codes;
        int32_t code = 0;
        bool more = true;
        while (more) {
            more = next(code);
            // The code is stored before the result is tested, because the last row comes with
            // false. A list of one row therefore takes a single call, as the action list with 257
            // does.
            codes.push_back(code);
        }
        return codes;
    }
};

TEST_F(ACInfoDeviceProfileTest, CountsAndDefaultProfileOfAModel)
{
    struct Case
    {
        const char* model;
        const char* sub;
        const char* internal;
        int separation;
        int count, countWithInternal, defaultCode;
        const char* none; // the reason's text when there is no default
    };
    // In the first row the count is 1 without the internal code and 2 with it, so the longer key
    // does not simply narrow the shorter one. The other rows have no profile and expect -1 as the
    // default.
    const Case cases[] = {
        {"VM16", "01", "001", 1, 1, 2, 1, nullptr},
        {"VB64", "02", "001", 1, 0, 0, -1,
         "Profile DB: Default Profile none. Model = VB6402, Separation = 1"},
        {"VM16", "01", "002", 2, 0, 0, -1,
         "Profile DB: Default Profile none. Model = VM1601, Separation = 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        CACInfoDeviceProfile info;
        const QString model = QLatin1String(c.model), sub = QLatin1String(c.sub),
                      internal = QLatin1String(c.internal);
        CError error;
        EXPECT_EQ(info.GetInstallProfileCount(model, sub, c.separation, &error), c.count);
        EXPECT_EQ(info.GetInstallProfileCountWithInternalCode(model, sub, internal, c.separation, &error),
                  c.countWithInternal);
        // A count of 0 is a valid answer and must leave no reason behind, unlike the default
        // lookup that follows.
        EXPECT_EQ(error.GetErrorReason(), 0u);
        EXPECT_EQ(info.GetDefautProfileCode(model, sub, c.separation, &error), c.defaultCode);
        if (c.none) {
            EXPECT_EQ(error.GetErrorReason(), kReasonRowMissing);
            // The text joins model and sub code, as in VB64 and 02 giving VB6402, and it names the
            // separation that was asked for.
            EXPECT_EQ(error.GetErrorCommentA(), QByteArray(c.none));
            EXPECT_EQ(error.GetErrorFileName(), QByteArray("ACInfoDeviceProfile.cpp"));
            // Without the reset, the reason of the first lookup would still be there and the check
            // after the second one would prove nothing.
            error.Reset();
        }
        EXPECT_EQ(info.GetDefaultProfileCodeWithInternalCode(model, sub, internal, c.separation, &error),
                  c.defaultCode);
        EXPECT_EQ(error.GetErrorReason(), c.none ? kReasonRowMissing : 0u);
    }
}

TEST_F(ACInfoDeviceProfileTest, ProfileNameWithTheDeviceFolder)
{
    struct Case
    {
        int code;
        bool withFolder, onlyInstalled;
        const char* name; // nullptr: not found
    };
    // Profile 2 appears twice to show the flag at work: it is found when uninstalled profiles are
    // allowed and missed when they are not.
    const Case cases[] = {
        {1, true, true, "Device/Demo_Profile_01.prf"},
        {2, false, false, "Kid's_canvas.prf"},
        {2, false, true, nullptr},
        {99, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CACInfoDeviceProfile info;
        CError error;
        // A failed lookup has to empty the string, which could not be seen if it started out
        // empty.
        QString name = QStringLiteral("stale");
        EXPECT_EQ(info.GetProfileName(c.code, name, &error, c.withFolder, c.onlyInstalled),
                  c.name != nullptr);
        if (c.name) {
            // With the folder the result is the full path that Rip builds from the relative name;
            // without it, the bare file name.
            EXPECT_EQ(name, c.withFolder ? Rip(QLatin1String(c.name)) : QLatin1String(c.name));
            EXPECT_EQ(error.GetErrorReason(), 0u);
        } else {
            EXPECT_TRUE(name.isEmpty());
            EXPECT_EQ(error.GetErrorReason(), kReasonRowMissing);
            EXPECT_EQ(error.GetErrorCommentA(),
                      "Profile DB:Cannot get profile name. code = " + QByteArray::number(c.code));
        }
    }
}

TEST_F(ACInfoDeviceProfileTest, ValuesOfOneProfile)
{
    // One object and one m_error serve all the lookups here, so the reason check further down
    // covers every call before it.
    CACInfoDeviceProfile info;
    QString a, b, c;
    int32_t x = 0, y = 0, z = 0;
    ASSERT_TRUE(info.GetModelCode(1, a, b, &m_error));
    // Model and sub code come back separately, VM16 and 01, and are compared as one string.
    EXPECT_EQ(a + b, QStringLiteral("VM1601"));
    ASSERT_TRUE(info.GetOutputSettingCode(2, a, &m_error));
    EXPECT_EQ(a, QStringLiteral("OS1440V"));
    ASSERT_TRUE(info.GetProfileComment(1, a, &m_error));
    EXPECT_EQ(a, QStringLiteral("Demo profile"));
    ASSERT_TRUE(info.GetUserComment(1, a, &m_error));
    // QString's comparison treats null and empty as equal, so either passes. The variable still
    // held the profile comment, so this also shows that the lookup overwrites it.
    EXPECT_EQ(a, QString());
    ASSERT_TRUE(info.GetLayerCount(1, x, &m_error));
    ASSERT_TRUE(info.GetProfileNo(2, y, &m_error));
    ASSERT_TRUE(info.GetHalfToneGroupCode(1, z, &m_error));
    EXPECT_EQ(std::vector<int>({x, y, z}), std::vector<int>({1, 2, 1}));
    ASSERT_TRUE(info.GetProfileVersion(2, x, y, &m_error));
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({2, 1}));
    ASSERT_TRUE(info.GetInkVriationCode(1, a, &m_error));
    EXPECT_EQ(a, QStringLiteral("0100101"));
    ASSERT_TRUE(info.GetInkVriationName(1, a, &m_error));
    EXPECT_EQ(a, QStringLiteral("SX ink"));
    ASSERT_TRUE(info.GetInkTypeName(1, a, &m_error));
    EXPECT_EQ(a, QStringLiteral("Solvent"));
    ASSERT_TRUE(info.GetInkTypeCode(1, x, &m_error));
    EXPECT_EQ(x, 10);
    ASSERT_TRUE(info.GetColorset(1, x, a, &m_error));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(a, QStringLiteral("CMYK"));
    ASSERT_TRUE(info.GetInkInfo(1, x, a, y, &m_error));
    EXPECT_EQ(a, QStringLiteral("Velmora"));
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({1, 1}));
    ASSERT_TRUE(info.GetMedia(2, a, b, c, &m_error));
    EXPECT_EQ(QStringList({a, b, c}), QStringList({"MC00000002", "Kid's canvas", "TEX0"}));
    ASSERT_TRUE(info.GetResolution(2, x, y, &m_error));
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({720, 1440}));
    ASSERT_TRUE(info.GetDotType(2, x, a, &m_error));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(a, QStringLiteral("Variable dot"));
    // The apostrophe in the file name must reach the query as part of the value. The match is also
    // case-sensitive: the same name with a small k is not found in the next test.
    ASSERT_TRUE(info.GetProfileCode(QStringLiteral("Kid's_canvas.prf"), x, &m_error));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // The output-setting name: the alias where the model has one, else the resolutions.
    ASSERT_TRUE(info.GetOutputSettingName(1, a, &m_error));
    EXPECT_EQ(a, QStringLiteral("720x720 Variable dot"));
    ASSERT_TRUE(info.GetOutputSettingName(2, a, &m_error));
    EXPECT_EQ(a, QStringLiteral("Fine 1440 Variable dot"));

    // False even for profile 1, which GetProfileName finds when limited to installed profiles. The
    // two notions of installed are therefore not interchangeable.
    for (int code : {1, 2, 99})
        EXPECT_FALSE(info.IsInstallProfile(code, &m_error));
}

TEST_F(ACInfoDeviceProfileTest, LookupsOfAnUnknownCodeGiveTheNotFoundValues)
{
    CACInfoDeviceProfile info;
    // The outputs start with values that no failed lookup should leave behind, and the strings are
    // refilled between calls, so that clearing can be seen.
    QString a = "x", b = "x", c = "x";
    int32_t x = 5, y = 5;
    EXPECT_FALSE(info.GetModelCode(99, a, b, &m_error));
    EXPECT_TRUE(a.isEmpty() && b.isEmpty());
    a = "x";
    EXPECT_FALSE(info.GetUserComment(99, a, &m_error));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_FALSE(info.GetLayerCount(99, x, &m_error));
    // The not-found value depends on the lookup: -1 for the layer count, but 0 for both version
    // numbers and for the colour set and dot type codes.
    EXPECT_EQ(x, -1);
    EXPECT_FALSE(info.GetProfileVersion(99, x, y, &m_error));
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({0, 0}));
    a = "x";
    EXPECT_FALSE(info.GetInkVriationName(99, a, &m_error));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_FALSE(info.GetColorset(99, x, a, &m_error));
    EXPECT_EQ(x, 0);
    a = "x";
    EXPECT_FALSE(info.GetMedia(99, a, b, c, &m_error));
    EXPECT_TRUE(a.isEmpty() && b.isEmpty());
    EXPECT_FALSE(info.GetDotType(99, x, a, &m_error));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(info.GetOutputSettingName(99, a, &m_error));
    EXPECT_FALSE(info.GetProfileCode(QStringLiteral("kid's_canvas.prf"), x, &m_error));
    // Unlike GetProfileName, these lookups report an unknown code through their result alone and
    // record no reason.
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACInfoDeviceProfileTest, WholeRecordOfAProfile)
{
    // The database must hold the new ink set and profile before the records are read; the returned
    // code serves as a key in the table below.
    const int dye = RegisterDyeProfile();
    struct Case
    {
        int code;
        const char* passLabel;
        const char* displayLabel;
        const char* colorset;
        const char* variation;
        int materialKey;
    };
    // Profile 2 shows why there are two labels: the stored \"None\" stays in PassLabel, while
    // DisplayLabel gets the composed name. The dye profile expects an empty colour set name, and
    // the record still counts as found.
    const Case cases[] = {
        {1, "Standard", "Standard", "CMYK", "SX ink", 4101},
        {2, "None", "Fine 1440 Variable dot", "CMYK", "SX ink", 4301},
        // Registration stores the composed name as the label.
        {dye, "720x720 Variable dot", "720x720 Variable dot", "", "Dye sub", 4101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CACInfoDeviceProfile info;
        _tagDBDeviceProfileInfo record;
        ASSERT_TRUE(info.GetProfileInfo(c.code, &record, &m_error));
        EXPECT_EQ(record.PassLabel, QLatin1String(c.passLabel));
        EXPECT_EQ(record.DisplayLabel, QLatin1String(c.displayLabel));
        EXPECT_EQ(record.ColorsetName, QLatin1String(c.colorset));
        EXPECT_EQ(record.InkVariationName, QLatin1String(c.variation));
        EXPECT_EQ(record.MaterialLocalizeKey, c.materialKey);
        EXPECT_EQ(record.DotTypeName, QStringLiteral("Variable dot"));
        EXPECT_EQ(record.DeviceProfileCode, c.code);
    }

    CACInfoDeviceProfile info;
    _tagDBDeviceProfileInfo record;
    ASSERT_TRUE(info.GetProfileInfo(1, &record, &m_error));
    EXPECT_EQ(record.FileName, QStringLiteral("Demo_Profile_01.prf"));
    EXPECT_EQ(record.OutputInfo.nScanResolution, 720);
    EXPECT_EQ(record.MediaName, QStringLiteral("Gloss vinyl"));
    EXPECT_EQ(record.InstallDate.wMinute, 6);
    EXPECT_EQ(record.CreateDate.wYear, 2010);
    EXPECT_EQ(record.WaveInfo, 3u);
    EXPECT_EQ(record.ActionValue(), 0);
    EXPECT_EQ(record.MajorFormatVersion, 3);
    // An unknown code and a null record both give false without recording a reason, which the
    // check after them confirms.
    EXPECT_FALSE(info.GetProfileInfo(99, &record, &m_error));
    EXPECT_FALSE(info.GetProfileInfo(1, nullptr, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    // Internal code 002 has a name of its own, which is appended in brackets; 001 shows the model
    // name alone.
    for (const char* internal : {"002", "001"}) {
        _tagDBDeviceProfileInfo model;
        // GetModelName takes its key from the record, so just the three model codes are filled in
        // and the two numbers stay 0.
        model.OutputInfo = {QStringLiteral("VM16"), QStringLiteral("01"), QLatin1String(internal), 0, 0};
        ASSERT_TRUE(info.GetModelName(&model, &m_error));
        EXPECT_EQ(model.ModelDisplayName, QLatin1String(internal) == QLatin1String("002")
                                              ? "Ardent 160 (Ardent 160 UV)"
                                              : "Ardent 160");
    }
    _tagDBDeviceProfileInfo unhandled;
    unhandled.OutputInfo = {QStringLiteral("VM26"), QStringLiteral("01"), QStringLiteral("001"), 0, 0};
    ASSERT_TRUE(info.GetModelName(&unhandled, &m_error));
    EXPECT_EQ(unhandled.ModelName, QStringLiteral("Ardent 260"));
}

TEST_F(ACInfoDeviceProfileTest, CodeListsByModelAndFormatVersion)
{
    // Profile 2 installed again in format version 2; a new one in version 3.
    Register([](auto& i) {
        i.DeviceProfileCode = 2;
        i.MajorFormatVersion = 2;
    });
    // An unedited copy of the standard conditions gets a code of its own, where the profile above
    // kept code 2.
    const int added = Register([](auto&) {});
    CACInfoDeviceProfile info;
    const QString vm16 = QStringLiteral("VM16"), sub = QStringLiteral("01"), internal = QStringLiteral("001");

    ASSERT_TRUE(info.GetHeadPos(vm16, sub, 1, &m_error));
    // Code 2 is listed once, although that profile was installed a second time.
    EXPECT_EQ(Codes([&](int32_t& code) { return info.GetNext(code, &m_error); }),
              std::vector<int>({1, 2, added}));
    // The version is not an exact match. Asking for 2 also lists profile 1, whose record holds
    // major version 3, while asking for 3 leaves out profile 2.
    for (int version : {3, 2}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(info.GetHeadPosWithInternalCode(vm16, sub, internal, 1, version, &m_error));
        // The version goes to every next call as well as to the head call, and both must be given
        // the same one.
        EXPECT_EQ(Codes([&](int32_t& code) { return info.GetNextWithInternalCode(code, version, &m_error); }),
                  version == 3 ? std::vector<int>({1, added}) : std::vector<int>({1, 2, added}));
    }
    // No version is passed here, and the 5 equals the two lists above taken together: 2 codes for
    // version 3 and 3 for version 2.
    EXPECT_EQ(info.GetInstallProfileCountWithInternalCode(vm16, sub, internal, 1, &m_error), 5);
    EXPECT_FALSE(info.GetHeadPos(QStringLiteral("VB64"), QStringLiteral("02"), 1, &m_error));
    int32_t code = 0;
    // After a failed head call, next gives false and sets the code to -1, so the 0 it started with
    // does not survive.
    EXPECT_FALSE(info.GetNext(code, &m_error));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACInfoDeviceProfileTest, PrintModesOfAProfileFallBack)
{
    // A profile whose ink set has print modes only in the rows for every ink set.
    const int generic = Register([](auto& i) {
        i.InkMakerCode = 2;
        i.PrintModeSetNumber = 2;
    });
    struct Case
    {
        int code;
        const char* serial;
        std::vector<int> passes;
    };
    const Case cases[] = {
        {1, "SN000001", {8}},       // its own wave form
        {2, "SN000001", {16}},      // wave form -1 is its own
        {generic, "SN000001", {4}}, // every ink set
        {1, "SN000009", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CACInfoDeviceProfile info;
        // The start call must fail exactly where no passes are expected, as for serial SN000009
        // with the otherwise valid profile 1.
        ASSERT_EQ(info.GetPassStartPos(c.code, 0, QLatin1String(c.serial), QStringLiteral("001"), &m_error),
                  !c.passes.empty());
        std::vector<int> passes;
        int32_t pass = 0, highSpeed = 0, direction = 0, overPrintDef = 0, passDef = 0, directionDef = 0,
                highSpeedDef = 0;
        QString quality, speed, label, overPrint, layer;
        // The loop is entered only when rows are expected, and it handles a row before testing the
        // result, as the last one comes with false.
        for (bool more = !c.passes.empty(); more;) {
            more = info.GetPassNext(pass, highSpeed, direction, overPrintDef, passDef, directionDef,
                                    highSpeedDef, quality, speed, label, overPrint, layer, &m_error);
            passes.push_back(pass);
            EXPECT_EQ(quality, QStringLiteral("Q1"));
            // The label tells which print mode set was read: the generic profile was registered
            // with set number 2, the others show the first.
            EXPECT_EQ(label, c.code == generic ? QStringLiteral("Mode 2") : QStringLiteral("Mode 1"));
            EXPECT_EQ(direction, 1);
        }
        EXPECT_EQ(passes, c.passes);
    }
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACInfoDeviceProfileTest, WalksOverInkColoursHalfTonesColoursetsSerialsAndActions)
{
    // The special colour sets below are asked for under internal code 002, so this profile is
    // registered on that variant with ink type 20.
    const int uv = Register([](auto& i) {
        i.OutputInfo.szInternalCode = QStringLiteral("002");
        i.InkTypeCode = 20;
        i.WaveInfo = 5;
        i.PassLabel = QStringLiteral("UV Standard");
    });
    CACInfoDeviceProfile info;
    const QString vm16 = QStringLiteral("VM16"), sub = QStringLiteral("01"), internal = QStringLiteral("001");

    ASSERT_TRUE(info.GetInkColorStartPos(vm16, sub, internal, 1, &m_error));
    QStringList colours;
    int32_t colour = 0, infoId = 0, slot = 0, real = 0;
    QString name;
    for (bool more = true; more;) {
        more = info.GetInkColorNext(colour, name, infoId, slot, real, &m_error);
        colours << QStringLiteral("%1 %2 %3").arg(colour).arg(name).arg(slot);
    }
    EXPECT_EQ(colours, QStringList({"1 Cyan 1", "2 Magenta 2", "3 Yellow 3", "4 Black 4"}));
    // The same model has no colours for this separation under internal code 002, so the internal
    // code is part of the selection.
    EXPECT_FALSE(info.GetInkColorStartPos(vm16, sub, QStringLiteral("002"), 1, &m_error));

    ASSERT_TRUE(info.GetHalfToneStartPos(1, &m_error));
    // GetHalfToneNext takes a name but does not write it; the marker must survive the whole walk.
    name = QStringLiteral("kept");
    EXPECT_EQ(Codes([&](int32_t& code) { return info.GetHalfToneNext(code, name, &m_error); }),
              std::vector<int>({1, 2}));
    EXPECT_EQ(name, QStringLiteral("kept"));

    ASSERT_TRUE(info.GetProfileSPColorsetHeadPos(uv, QStringLiteral("002"), &m_error));
    EXPECT_EQ(Codes([&](int32_t& code) { return info.GetProfileSPColorsetNext(code, name, &m_error); }),
              std::vector<int>({1, 19}));
    // The name is that of the last row, colour set 19, and it was delivered by the call that
    // returned false.
    EXPECT_EQ(name, QStringLiteral("Metallic"));
    EXPECT_FALSE(info.GetProfileSPColorsetHeadPos(1, QStringLiteral("002"), &m_error));

    ASSERT_TRUE(info.GetSerialNoStartPos(vm16, sub, internal, &m_error));
    QStringList serials;
    for (bool more = true; more;) {
        more = info.GetSerialNoNext(name, &m_error);
        serials << name;
    }
    EXPECT_EQ(serials, QStringList({"SN000001", "SN000002"}));
    // A quote inside the internal code must find nothing and also cause no query error, which the
    // final reason check would show.
    EXPECT_FALSE(info.GetSerialNoStartPos(vm16, sub, QStringLiteral("'2"), &m_error));

    ASSERT_TRUE(info.GetActionNoStartPos(vm16, sub, internal, QStringLiteral("SN000002"), &m_error));
    EXPECT_EQ(Codes([&](int32_t& action) { return info.GetActionNoNext(action, &m_error); }),
              std::vector<int>({257}));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

} // namespace
} // namespace ledgerwell::test
