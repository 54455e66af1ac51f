/*
 * Checks how CAppParamSingleton turns the registry and the settings INI of a temporary
 * installation into paths, flags and error codes. Loading happens on the first GetInstance, so a
 * test changes the registry or INI first and asks afterwards; a case that needs a fresh load
 * builds a new TempInstallation or calls DeleteInstance. A failed load still yields an instance,
 * but GetPath and GetPathIn then leave their output alone, and the code and text say what was
 * wrong. The later tests cover the language choice, the user values, the user name file and first
 * calls from several threads.
 */
#include "foundation/settings/AppParamSingleton.h"

#include "support/TempInstallation.h"
#include "platform/Program.h"

#include <thread>
#include <vector>

using AppParamSingletonTest = InstallationTest;

namespace {

// Keys under which tests delete or change single values to provoke one failure at a time.
const QString kMachine = TempInstallation::MachineKey();
const QString kLocalProfile = kMachine + QStringLiteral("\\LocalProfile");
const QString kIsolarc = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Isolarc");
const QString kZep = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\ZEP");
const QString kSuite = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Quillon_KT01");

// The marker tells an id that GetPath does not serve from one whose path is empty: id 1 returns
// the marker, id 34 an empty string.
QString PathOf(int id)
{
    QString path = QStringLiteral("<untouched>");
    CAppParamSingleton::GetInstance()->GetPath(id, path);
    return path;
}

} // namespace

TEST_F(AppParamSingletonTest, EveryPathIdOfTheDemoInstallation)
{
    CAppParamSingleton* s = CAppParamSingleton::GetInstance();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(CAppParamSingleton::IsLoadSucceeded()) << CAppParamSingleton::GetErrorCode();
    EXPECT_EQ(CAppParamSingleton::GetErrorCode(), 0);
    // The remaining checks of this test rest on the unmodified demo installation.
    EXPECT_EQ(s->GetIniPath(), m_install.SettingsIniPath());
    // The key path comes without the name of its hive.
    EXPECT_EQ(s->GetMachineKeyPath(), QStringLiteral("SOFTWARE\\Velmora\\VelmoraTintwrightII"));

    const QString demo = m_install.DemoDir() + u'/';
    struct Case
    {
        int id;
        QString expected;
    };
    // Paths are relative to the root, and id 0 is the root itself. The demo installation runs in
    // English, so ids 50 and 51 name the same files as 52 and 54, and 57 the English chart file.
    // Ids 78 and 79 give the bare folder because their file names are joined on just for a ZEP
    // installation, as SiblingFoldersByInstallationCode shows.
    const std::vector<Case> cases = {
        {0, ""},
        {4, "Image/"},
        {6, "Layout/SpectroTable/"},
        {7, "Layout/StripReader/"},
        {8, "Layout/Handheld/"},
        {9, "Layout/HandheldTable/"},
        {10, "Layout/Reference/"},
        {11, "Job/"},
        {14, "Preset/LightInk/8bit/"},
        {15, "Preset/LightInk/16bit/"},
        {16, "Preset/Variable/8bit/"},
        {17, "Preset/Variable/16bit/"},
        {18, "InputProfile/RGB/"},
        {19, "InputProfile/CMYK/"},
        {22, "Tmp/"},
        {26, "Adjust/"},
        {27, "Interrupt/"},
        {29, "User/"},
        {30, "User/LightInk/8bit/"},
        {31, "User/LightInk/16bit/"},
        {32, "User/Variable/8bit/"},
        {33, "User/Variable/16bit/"},
        {36, "Layout/HandheldScan/"},
        {42, "Device/MeasureDevice.txt"},
        {43, "Parameter/StChange.ini"},
        {44, "Parameter/StRegistList.ini"},
        {46, "Bin/velmora-device"},
        {47, "Bin/velmora-measure"},
        {48, "Bin/velmora-profilemaker"},
        {49, "Parameter/ModelData.ini"},
        {50, "Parameter/PresetCnv8_E.ini"},
        {51, "Parameter/PresetCnv16_E.ini"},
        {52, "Parameter/PresetCnv8_E.ini"},
        {53, "Parameter/PresetCnv8_J.ini"},
        {54, "Parameter/PresetCnv16_E.ini"},
        {55, "Parameter/PresetCnv16_J.ini"},
        {56, "Parameter/MeasureKeyword.ini"},
        {57, "Parameter/ChartCnv_E.ini"},
        {58, "Parameter/"},
        {59, "Parameter/"},
        {60, "Parameter/PortSetting.ini"},
        {62, "Parameter/Dummy.icc"},
        {63, "Parameter/DummyHiFi.icc"},
        {64, "Parameter/DummyCMYKO.icc"},
        {65, "Parameter/DummyMetallic.icc"},
        {66, "Parameter/EtcValue.ini"},
        {67, "Parameter/ColorAdjust.ini"},
        {68, "Bin/Version.ini"},
        {69, "Parameter/Lab.icc"},
        {71, "Parameter/DotSize.ini"},
        {72, "Parameter/WaveForm.ini"},
        {73, "Parameter/DotSizeSD.ini"},
        {76, "Parameter/UserDataConvert8bit.dat"},
        {77, "Parameter/UserDataConvert16bit.dat"},
        {78, "Parameter/"},
        {79, "Parameter/"},
        {80, "Bin/Vaultkeep"},
        {81, "Parameter/UvIlluminance_E.ini"},
        {82, "Parameter/UvIlluminance_J.ini"},
        {83, "Parameter/MediaMaterial_E.ini"},
        {84, "Parameter/MediaMaterial_J.ini"},
        {85, "Parameter/UvCuring500.ini"},
        {86, "Parameter/SpColorInfo.ini"},
    };
    // Joined without a separator, so Root() has to end with a slash.
    for (const auto& c : cases)
        EXPECT_EQ(PathOf(c.id), m_install.Root() + c.expected) << "id " << c.id;
    // Not under the root.
    EXPECT_EQ(PathOf(28), demo + QStringLiteral("LocalProfile/"));
    EXPECT_EQ(PathOf(34), QString()) << "CODE_RIP 2 reads neither the sibling folder nor FLD_IN_PROFILE_ZEP";
    // These programs lie in sibling folders whose places come from other registry keys.
    EXPECT_EQ(PathOf(61), demo + QStringLiteral("Isolarc/velmora-tintkeeper"));
    EXPECT_EQ(PathOf(87), demo + QStringLiteral("Quillon/velmora-tintkeeper"));
    // Ids that GetPath does not serve. Seven of them, such as 39 and 45, name files inside a job
    // folder and are answered by GetPathIn below; 299 and -1 are far from the listed ids.
    for (int id :
         {1, 2, 3, 5, 12, 13, 20, 21, 23, 24, 25, 35, 37, 38, 39, 40, 41, 45, 70, 74, 75, 88, 299, -1})
        EXPECT_EQ(PathOf(id), QStringLiteral("<untouched>")) << "id " << id;

    // Carries its own final slash, as GetPathIn puts the file name directly behind it.
    const QString sub = QStringLiteral("20240101_120000_000/");
    struct InCase
    {
        int id;
        const char* file;
    };
    // Each result is root, Job/, the given folder and a fixed name; id 39 ends in
    // Job/20240101_120000_000/MeasureResult.txt.
    for (const InCase& c :
         {InCase{39, "MeasureResult.txt"}, InCase{40, "Intermediate.cot"}, InCase{41, "Intermediate.tif"},
          InCase{45, "Output.icc"}, InCase{70, "Intermediate.icc"}, InCase{74, "Reference.icc"},
          InCase{75, "Separation.icc"}}) {
        QString path;
        s->GetPathIn(c.id, sub, path);
        EXPECT_EQ(path, m_install.Root() + QStringLiteral("Job/") + sub + QString::fromLatin1(c.file));
    }
    // The reverse case: id 42 has a path of its own, so GetPathIn leaves the string alone.
    QString path = QStringLiteral("<untouched>");
    s->GetPathIn(42, sub, path);
    EXPECT_EQ(path, QStringLiteral("<untouched>"));

    // For id 61 the section call drops the last part, the program name, and leaves its folder.
    for (const QString& folder : {PathOf(6), PathOf(33), PathOf(28), PathOf(61).section(u'/', 0, -2)})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString() << " is laid out";
}

// Each case breaks one thing in a fresh installation and expects the code belonging to that step.
TEST_F(AppParamSingletonTest, RegistryFailuresGiveTheirCodes)
{
    struct Case
    {
        const char* name;
        std::function<void(TempInstallation&)> setup;
        int code;
    };
    // A missing value and an unusable one can differ: without CODE_RIP the code is 1010005, with
    // the unknown value 5 it is 1010012. For ProfileDir they do not: a missing value, the text
    // None and a missing key all give 1010014.
    const std::vector<Case> cases = {
        {"program name", [](TempInstallation&) { platform::SetRunningProgramPathForTest(QString()); },
         1010001},
        {"machine key",
         [](TempInstallation&) { platform::SetRunningProgramPathForTest(QStringLiteral("/x/Other.exe")); },
         1010002},
        {"FLD_TWR_ROOT",
         [](TempInstallation& i) { i.DeleteMachineValue(kMachine, QStringLiteral("FLD_TWR_ROOT")); },
         1010003},
        {"RELATIVE_PATH_PARAM",
         [](TempInstallation& i) { i.DeleteMachineValue(kMachine, QStringLiteral("RELATIVE_PATH_PARAM")); },
         1010004},
        {"CODE_RIP", [](TempInstallation& i) { i.DeleteMachineValue(kMachine, QStringLiteral("CODE_RIP")); },
         1010005},
        {"CODE_RIP 5",
         [](TempInstallation& i) { i.SetMachineDword(kMachine, QStringLiteral("CODE_RIP"), 5); }, 1010012},
        {"ProfileDir",
         [](TempInstallation& i) { i.DeleteMachineValue(kLocalProfile, QStringLiteral("ProfileDir")); },
         1010014},
        {"ProfileDir None",
         [](TempInstallation& i) {
             i.SetMachineString(kLocalProfile, QStringLiteral("ProfileDir"), QStringLiteral("None"));
         },
         1010014},
        {"LocalProfile key", [](TempInstallation& i) { i.DeleteMachineKey(kLocalProfile); }, 1010014},
    };
    for (const auto& c : cases) {
        // Shadows nothing of the fixture's, but gives each case an undamaged start, so one case's
        // damage cannot reach the next.
        TempInstallation install;
        c.setup(install);
        // The INI would fail too if it were read: the registry stage must stop first.
        install.RemoveIniKey(QStringLiteral("FLD_PROFILE_DB"));
        // The instance exists even though loading failed; callers have to ask IsLoadSucceeded.
        CAppParamSingleton* s = CAppParamSingleton::GetInstance();
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_FALSE(CAppParamSingleton::IsLoadSucceeded()) << c.name;
        EXPECT_EQ(CAppParamSingleton::GetErrorCode(), c.code) << c.name;
        // The text names a key or file of the INI stage, so a registry failure leaves it empty.
        EXPECT_EQ(CAppParamSingleton::GetErrorText(), QString()) << c.name;
        EXPECT_EQ(s->GetFlag(0), 0) << c.name << ": not the default 99";
        EXPECT_EQ(PathOf(0), QStringLiteral("<untouched>")) << c.name;
        // Slots are read without the check for a successful load, which makes them a way to see
        // how far loading got.
        EXPECT_TRUE(s->GetPathSlot(3).isEmpty()) << c.name << ": the INI was not read";
        QString in = QStringLiteral("<untouched>");
        s->GetPathIn(39, QStringLiteral("x/"), in);
        EXPECT_EQ(in, QStringLiteral("<untouched>"));
    }
}

// The failure is kept outside the instance: after DeleteInstance and a corrected registry, the new
// instance still counts as failed.
TEST_F(AppParamSingletonTest, FailureSurvivesRecreation)
{
    m_install.SetMachineDword(kMachine, QStringLiteral("CODE_RIP"), 5);
    ASSERT_NE(CAppParamSingleton::GetInstance(), nullptr);
    EXPECT_FALSE(CAppParamSingleton::IsLoadSucceeded());
    CAppParamSingleton::DeleteInstance();
    // 2 is an accepted code, so the second load has no cause of its own to fail.
    m_install.SetMachineDword(kMachine, QStringLiteral("CODE_RIP"), 2);
    CAppParamSingleton* again = CAppParamSingleton::GetInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(CAppParamSingleton::IsLoadSucceeded());
    // GetFlag answers 0 after a failure, while GetFlagRaw shows the value 2 that the new instance
    // did read.
    EXPECT_EQ(again->GetFlag(0), 0);
    EXPECT_EQ(again->GetFlagRaw(0), 2) << "the raw flag was read";
}

// Removes the stored flags, puts two back in unusual forms and checks which defaults step in.
TEST_F(AppParamSingletonTest, FlagDefaultsAndStoredValues)
{
    // An ASSERT inside the lambda leaves the lambda, not the test.
    m_install.EditMachineHive([](platform::RegistryHive& h) {
        for (const char* name : {"FLG_DOT_SIZE",          "FLG_VARIABLE_CURVE",    "FLG_LIGHT_INK_CURVE",
                                 "FLG_INK_LIMIT_CURVE",   "FLG_MEDIA_ID",          "FLG_EDIT_MODE",
                                 "FLG_ICC_UPDATE_INPUT",  "FLG_ICC_UPDATE_OUTPUT", "FLG_GRAPH_255",
                                 "FLG_VARIABLE_IMPORT",   "FLG_LIGHT_INK_IMPORT",  "FLG_GRAY_SHOW_OPTION",
                                 "FLG_ICC_INCLUDE_GRAY",  "FLG_MEDIA_ID_EXPORT",   "FLG_ICC_EDIT_LINEARTRC",
                                 "FLG_VERSION",           "FLG_OTHER_USER_MEDIA",  "FLG_WAVE_FORM",
                                 "FLG_DOTSIZE_SD",        "FLG_PASSGIZA",          "FLG_GRAYPAGE_SHOW",
                                 "FLG_EDIT_INTERMEDIATE", "FLG_MSK_DL_SHOW",       "FLG_DEVELOPER_MODE",
                                 "FLG_SPCOLOR_INFO_SHOW", "FLG_METAL_LIGHT_SHOW",  "FLG_METAL_VD_SHOW",
                                 "FLG_TOVA4_SHOW",        "FLG_TOPBLOWER_SHOW"})
            ASSERT_TRUE(h.DeleteValue(kMachine, QString::fromLatin1(name))) << name;
        // Stored in small letters and read back as 7 below, so value names are matched without
        // regard to case.
        h.Put(kMachine, QStringLiteral("flg_topblower_show"), platform::RegValue::Dword(7));
        // Six bytes of text cannot be read as a 32-bit value: the default counts.
        h.Put(kMachine, QStringLiteral("FLG_GRAPH_255"), platform::RegValue::String(QStringLiteral("12")));
    });
    CAppParamSingleton* s = CAppParamSingleton::GetInstance();
    ASSERT_TRUE(CAppParamSingleton::IsLoadSucceeded());
    EXPECT_EQ(s->GetFlag(CAppParamSingleton::CODE_RIP), 2);
    // Covers indexes 1 to 28, including FLG_GRAPH_255 with its unreadable text, which falls back
    // to 0.
    for (int i = 1; i < 29; ++i) {
        // Two flags are on when nothing is stored; the others are off.
        const int expected =
            (i == CAppParamSingleton::FLG_MEDIA_ID || i == CAppParamSingleton::FLG_VERSION) ? 1 : 0;
        EXPECT_EQ(s->GetFlag(i), expected) << "flag " << i;
    }
    EXPECT_EQ(s->GetFlag(CAppParamSingleton::FLG_TOPBLOWER_SHOW), 7);
    // Indexes beyond the flags give 0 instead of reading past the end.
    EXPECT_EQ(s->GetFlag(30), 0);
    EXPECT_EQ(s->GetFlag(100), 0);
}

TEST_F(AppParamSingletonTest, RootAndSettingsPathJoining)
{
    // No slash at the end, so the class has to add one when it joins the root with a relative
    // path.
    const QString root = m_install.DemoDir() + QStringLiteral("/x");
    QDir().mkpath(root + QStringLiteral("/Bin"));
    // The load needs a complete INI at the new place; a copy of the demo's serves.
    QFile::copy(m_install.SettingsIniPath(), root + QStringLiteral("/Bin/Param.ini"));
    m_install.SetMachineString(kMachine, QStringLiteral("FLD_TWR_ROOT"), root);
    // The backslash must come out as a slash: root and Bin\Param.ini give root/Bin/Param.ini.
    m_install.SetMachineString(kMachine, QStringLiteral("RELATIVE_PATH_PARAM"),
                               QStringLiteral("Bin\\Param.ini"));
    CAppParamSingleton* s = CAppParamSingleton::GetInstance();
    EXPECT_TRUE(CAppParamSingleton::IsLoadSucceeded());
    EXPECT_EQ(s->GetIniPath(), root + QStringLiteral("/Bin/Param.ini"));
    EXPECT_EQ(PathOf(22), root + QStringLiteral("/Tmp/"));

    // The paths were built during the first load, so the instance has to go before the new root is
    // seen.
    CAppParamSingleton::DeleteInstance();
    m_install.SetMachineString(kMachine, QStringLiteral("FLD_TWR_ROOT"), QString());
    // Adding a slash to an empty root would make it the root of the file system.
    EXPECT_EQ(CAppParamSingleton::GetInstance()->GetPathSlot(0), QString()) << "an empty root stays empty";
}

// The installation code decides which sibling folder is looked up.
TEST_F(AppParamSingletonTest, SiblingFoldersByInstallationCode)
{
    struct Case
    {
        quint32 code;
        bool isolarc;
        bool zep;
    };
    // Codes 2 and 20 look up the Isolarc folder, 10 the ZEP folder, and 99 neither, while all four
    // load without error.
    for (const Case& c :
         {Case{2, true, false}, Case{20, true, false}, Case{10, false, true}, Case{99, false, false}}) {
        TempInstallation install;
        install.SetMachineDword(kMachine, QStringLiteral("CODE_RIP"), c.code);
        // Removed in each case to show that the suite folder is optional.
        install.DeleteMachineKey(kSuite);
        CAppParamSingleton* s = CAppParamSingleton::GetInstance();
        ASSERT_TRUE(CAppParamSingleton::IsLoadSucceeded()) << c.code;
        // Slot 2 holds the Isolarc folder and slot 35 the ZEP folder; a folder that the code does
        // not ask for stays empty.
        EXPECT_EQ(s->GetPathSlot(2).isEmpty(), !c.isolarc) << c.code;
        EXPECT_EQ(s->GetPathSlot(35).isEmpty(), !c.zep) << c.code;
        EXPECT_TRUE(s->GetPathSlot(37).isEmpty()) << "a missing suite key is no error";
        EXPECT_EQ(s->GetFlag(0), int(c.code));
        if (c.zep) {
            // With code 10 the input profiles come from the ZEP folder, and ids 78 and 79 gain
            // their file names.
            EXPECT_EQ(PathOf(34), install.DemoDir() + QStringLiteral("/ZEP/InputProfile/"));
            EXPECT_EQ(PathOf(78), install.Path(QStringLiteral("Parameter/ZepChange.ini")));
            EXPECT_EQ(PathOf(79), install.Path(QStringLiteral("Parameter/ZepRegistList.ini")));
        } else {
            EXPECT_EQ(PathOf(78), install.Path(QStringLiteral("Parameter/")));
        }
    }
}

// The sibling folder's missing value is tolerated, unlike the values in
// RegistryFailuresGiveTheirCodes.
TEST_F(AppParamSingletonTest, MissingInstallDirValueLeavesTheSlotEmpty)
{
    m_install.DeleteMachineValue(kIsolarc, QStringLiteral("InstallDir"));
    CAppParamSingleton* s = CAppParamSingleton::GetInstance();
    EXPECT_TRUE(CAppParamSingleton::IsLoadSucceeded());
    // The file name is joined to an empty slot, so it stands alone without a leading slash.
    EXPECT_EQ(PathOf(61), QStringLiteral("velmora-tintkeeper"));
    // The suite's folder has its own key and is not affected.
    EXPECT_FALSE(s->GetPathSlot(37).isEmpty());
}

// INI failures share the code 1010013; the text tells which key was at fault.
TEST_F(AppParamSingletonTest, SettingsIniFailures)
{
    struct Case
    {
        const char* name;
        std::function<void(TempInstallation&)> setup;
        QString text;
    };
    // The error names the first key that fails in the order of reading: with FLD_BIN and FLD_JOB
    // both gone it is FLD_JOB. A key must be followed directly by the equals sign, so a blank
    // before it hides the key, and the value None counts as missing.
    const std::vector<Case> cases = {
        {"first missing key in reading order",
         [](TempInstallation& i) {
             i.RemoveIniKey(QStringLiteral("FLD_BIN"));
             i.RemoveIniKey(QStringLiteral("FLD_JOB"));
         },
         QStringLiteral("FLD_JOB")},
        {"blanks around '='",
         [](TempInstallation& i) {
             QByteArray ini = i.ReadFile(QStringLiteral("Parameter/Settings.ini"));
             ini.replace("FLD_TMP=Tmp\\", "FLD_TMP = Tmp\\");
             i.WriteFile(QStringLiteral("Parameter/Settings.ini"), ini);
         },
         QStringLiteral("FLD_TMP")},
        {"value None",
         [](TempInstallation& i) { i.SetIniValue(QStringLiteral("FILE_ICC"), QStringLiteral("None")); },
         QStringLiteral("FILE_ICC")},
        {"LF-only line ends",
         [](TempInstallation& i) {
             QByteArray ini = i.ReadFile(QStringLiteral("Parameter/Settings.ini"));
             // Lines are recognised by CR LF. With LF alone no key is found, so the first one
             // read, FLD_PROFILE_DB, is reported.
             ini.replace("\r\n", "\n");
             i.WriteFile(QStringLiteral("Parameter/Settings.ini"), ini);
         },
         QStringLiteral("FLD_PROFILE_DB")},
        {"chart key of the chosen language",
         [](TempInstallation& i) { i.RemoveIniKey(QStringLiteral("FILE_CHART_CNV_E")); },
         QStringLiteral("FILE_CHART_CNV_E")},
    };
    for (const auto& c : cases) {
        TempInstallation install;
        c.setup(install);
        CAppParamSingleton* s = CAppParamSingleton::GetInstance();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(CAppParamSingleton::IsLoadSucceeded()) << c.name;
        EXPECT_EQ(CAppParamSingleton::GetErrorCode(), 1010013) << c.name;
        EXPECT_EQ(CAppParamSingleton::GetErrorText(), c.text) << c.name;
        EXPECT_EQ(PathOf(0), QStringLiteral("<untouched>")) << c.name;
        // A missing key does not stop the reading, so the late slot 86 is filled although an
        // earlier key failed. The LF case is left out, because no key can be found there.
        EXPECT_FALSE(s->GetPathSlot(86).isEmpty() && c.text != QStringLiteral("FLD_PROFILE_DB"))
            << c.name << ": reading went on";
    }

    // Without the file there is no key to name, so the text holds the path of the INI itself.
    TempInstallation install;
    QFile::remove(install.SettingsIniPath());
    CAppParamSingleton::GetInstance();
    EXPECT_EQ(CAppParamSingleton::GetErrorCode(), 1010013);
    EXPECT_EQ(CAppParamSingleton::GetErrorText(), install.SettingsIniPath());
}

// The language is set before the first GetInstance, since the files are chosen while loading.
TEST_F(AppParamSingletonTest, LanguagePicksTheFiles)
{
    m_install.SetJapanese(true);
    m_install.RemoveIniKey(QStringLiteral("FILE_CHART_CNV_E")); // only the chosen chart key is needed
    CAppParamSingleton* s = CAppParamSingleton::GetInstance();
    ASSERT_TRUE(CAppParamSingleton::IsLoadSucceeded());
    EXPECT_TRUE(s->IsJapanese());
    // Ids 50 and 51 follow the language: in Japanese they equal the J files of 53 and 55, in
    // English the E files.
    EXPECT_EQ(PathOf(50), PathOf(53));
    EXPECT_EQ(PathOf(51), PathOf(55));
    EXPECT_EQ(PathOf(57), m_install.Path(QStringLiteral("Parameter/ChartCnv_J.ini")));
    EXPECT_TRUE(IsJapaneseUI()) << "string 100 is \"English\"";
    int w = 0, h = 0;
    // The main window has a size for each language: 867 by 550 in Japanese, 743 by 587 in English.
    GetMainWindowSize(w, h);
    EXPECT_EQ(w, 867);
    EXPECT_EQ(h, 550);

    // The interface language is switched with the instance still alive, and both functions must
    // follow it.
    m_install.SetJapanese(false);
    EXPECT_FALSE(IsJapaneseUI());
    GetMainWindowSize(w, h);
    EXPECT_EQ(w, 743);
    EXPECT_EQ(h, 587);
}

// Walks one user value through missing, stored and cleared, then removes the whole key.
TEST_F(AppParamSingletonTest, UserValues)
{
    CAppParamSingleton* s = CAppParamSingleton::GetInstance();
    QString text = QStringLiteral("x");
    // When the key exists but the value does not, the result is false and the output becomes None.
    EXPECT_FALSE(s->GetUserValue(QStringLiteral("IDF"), text));
    EXPECT_EQ(text, QStringLiteral("None"));
    EXPECT_TRUE(s->SetUserValue(QStringLiteral("IDF"), QStringLiteral("/w/a.idf")));
    // Asked for in small letters to show that the name's case does not matter.
    EXPECT_TRUE(s->GetUserValue(QStringLiteral("idf"), text));
    EXPECT_EQ(text, QStringLiteral("/w/a.idf"));
    // Storing null clears the value, so the next read fails again.
    EXPECT_TRUE(s->SetUserValue(QStringLiteral("IDF"), nullptr));
    EXPECT_FALSE(s->GetUserValue(QStringLiteral("IDF"), text));

    // With the key itself gone the output is left as it was, unlike the None for a missing value.
    m_install.EditUserHive([](platform::RegistryHive& h) { h.DeleteTree(TempInstallation::UserKey()); });
    text = QStringLiteral("untouched");
    EXPECT_FALSE(s->GetUserValue(QStringLiteral("IDF"), text));
    EXPECT_EQ(text, QStringLiteral("untouched"));
    EXPECT_FALSE(s->SetUserValue(QStringLiteral("IDF"), QStringLiteral("x"))) << "the key is never created";
    platform::RegistryHive user;
    // Loads the hive from disk, so the check does not depend on what the class reports.
    ASSERT_TRUE(user.Load(m_install.UserHivePath()));
    EXPECT_FALSE(user.KeyExists(TempInstallation::UserKey()));
}

// Covers the length limit, cut characters, a zero byte, and an empty or missing file.
TEST_F(AppParamSingletonTest, UserNameFile)
{
    CAppParamSingleton* s = CAppParamSingleton::GetInstance();
    QString name, path;
    EXPECT_TRUE(s->ReadUserNameFile(name, path));
    EXPECT_EQ(name, QStringLiteral("Demo Operator"));
    EXPECT_EQ(path, m_install.Path(QStringLiteral("Parameter/UserNameFile")));

    struct Case
    {
        QByteArray content;
        bool ok;
        QString expected;
    };
    // The name is limited to 260 bytes, so 300 letters are cut to 260. In the second case 259
    // letters and a character of two bytes make 261; cutting at 260 would split that character, so
    // it is dropped whole. A zero byte ends the name, and the explicit length 5 is needed to get
    // it into the test data. An empty file is a failure.
    const Case cases[] = {
        {QByteArray(300, 'n'), true, QString(260, u'n')},
        {QByteArray(259, 'a') + "\xc3\xa4", true, QString(259, u'a')}, // no half character
        {QByteArray("ab\0cd", 5), true, QStringLiteral("ab")},
        {QByteArray(), false, QString()},
    };
    for (const auto& c : cases) {
        m_install.WriteFile(QStringLiteral("Parameter/UserNameFile"), c.content);
        // An old value shows that the name is replaced even when the read fails, as with the empty
        // file.
        name = QStringLiteral("old");
        EXPECT_EQ(s->ReadUserNameFile(name, path), c.ok);
        EXPECT_EQ(name, c.expected);
    }
    QFile::remove(path);
    // Cleared so that the last check proves the path is filled in even when the file is missing.
    path.clear();
    EXPECT_FALSE(s->ReadUserNameFile(name, path));
    EXPECT_FALSE(path.isEmpty());
}

// No call to GetInstance comes before the threads, so they compete to create the instance.
TEST_F(AppParamSingletonTest, ConcurrentFirstCallsShareOneInstance)
{
    // Sized in advance and never resized; each thread writes its own element, so no lock is
    // needed.
    std::vector<CAppParamSingleton*> seen(6, nullptr);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CAppParamSingleton::GetInstance(); });
    // The results may be read only once every thread has finished writing.
    for (auto& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    for (auto* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_TRUE(CAppParamSingleton::IsLoadSucceeded());
}
