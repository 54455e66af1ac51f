/*
 * Checks the eight preset libraries: factory and user, variable and light ink, 8-bit and 16-bit. A
 * library is a singleton that scans its folder of curve files on first access, takes titles and
 * comments from an INI and then keeps what it loaded. Tests therefore prepare files, INI entries
 * and language before the first GetInstance, and call DeleteInstance to imitate a later program
 * run. New presets follow a fixed order: MakeFileName gives a free path, the curve file is saved
 * there, m_newPreset is filled, and WriteComment registers the texts and loads the file.
 */
#include "calibration/presets/PresetLibraries.h"
#include "platform/MessageBox.h"
#include "platform/PrivateProfile.h"
#include "support/TempInstallation.h"
#include "tintcore/CurveFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// Folders and comment INIs of the demo installation, relative to the root.
const QString kVariable8 = QStringLiteral("Preset/Variable/8bit/");
// The folder constants end in a slash so that tests can append a file name directly.
const QString kLightInk16 = QStringLiteral("Preset/LightInk/16bit/");
const QString kVariable16 = QStringLiteral("Preset/Variable/16bit/");
const QString kUserVariable8 = QStringLiteral("User/Variable/8bit/");
const QString kUserLightInk16 = QStringLiteral("User/LightInk/16bit/");
const QString kUserIni8 = QStringLiteral("Parameter/UserDataConvert8bit.dat");
const QString kUserIni16 = QStringLiteral("Parameter/UserDataConvert16bit.dat");

// Fixture on top of the temporary installation that records message boxes instead of showing them,
// and offers helpers to write curve files and INI entries by paths relative to the installation
// root.
class Presets : public InstallationTest
{
public:
    Presets()
    {
        // The handler captures this fixture, so the destructor has to put the previous one back
        // before the fixture is gone. Answering IDOK lets the code under test continue without a
        // user.
        m_previous = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return platform::IDOK;
        });
    }
    ~Presets() override { platform::SetMessageBoxHandler(m_previous); }

    // A preset file of one ink with a straight curve, 8-bit or 16-bit by the bits.
    void PutCurve(const QString& relative, int bits, int inkId = 1)
    {
        // The type follows the bits, 1 for 8-bit and 2 for 16-bit. Factor 257 stretches the ramp
        // to the full 16-bit range, as 257 * 255 is 65535.
        tintcore::CCurveData data;
        data.SetUsedType(bits == 8 ? 1 : 2);
        auto* entry = tintcore::CCurveDataEntry::CreateCurveDataEntry(bits == 8 ? 1 : 2);
        entry->SetInkID(inkId);
        for (int i = 0; i < 256; ++i)
            entry->AddPoint(bits == 8 ? i : 257 * i);
        data.AddTail(entry);
        // The folder is created first, because some tests remove it completely before they put a
        // file there.
        QDir().mkpath(QFileInfo(m_install.Path(relative)).absolutePath());
        tintcore::CCurveFile file;
        // A failed ASSERT returns from this helper only, not from the test that called it; the
        // test is marked as failed but runs on.
        ASSERT_TRUE(file.SaveFile(m_install.Path(relative), &data)) << relative.toStdString();
    }
    void ClearFolder(const QString& relative)
    {
        QDir dir(m_install.Path(relative));
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
    }
    void PutComment(const QString& iniRelative, const char* section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(platform::WritePrivateProfileString(QString::fromLatin1(section), key, value,
                                                        m_install.Path(iniRelative)));
    }
    // The default "(none)" keeps a missing entry apart from one that exists but is empty.
    QString ReadComment(const QString& iniRelative, const char* section, const QString& key) const
    {
        return platform::GetPrivateProfileString(QString::fromLatin1(section), key, QStringLiteral("(none)"),
                                                 m_install.Path(iniRelative));
    }

    TempInstallation& Install() { return m_install; }

    platform::MessageBoxHandler m_previous;
    // Texts of the message boxes in the order they were raised; the failure test counts and
    // searches them.
    std::vector<QString> m_boxes;
};

} // namespace

TEST_F(Presets, DemoInstallationLoadsAllEight)
{
    struct Row
    {
        const char* name;
        CPresetDataInit* (*get)();
        int count;
    };
    // The factory libraries come filled with the demo presets; the user libraries start empty and
    // still have to count as loaded.
    const Row rows[] = {
        {"factory variable 8", &CPresetDataVariableSingleton8::GetInstance, 4},
        {"factory variable 16", &CPresetDataVariableSingleton16::GetInstance, 4},
        {"factory light ink 8", &CPresetDataLightInkSingleton8::GetInstance, 2},
        {"factory light ink 16", &CPresetDataLightInkSingleton16::GetInstance, 2},
        {"user variable 8", &CPresetUserDataVariableSingleton8::GetInstance, 0},
        {"user variable 16", &CPresetUserDataVariableSingleton16::GetInstance, 0},
        {"user light ink 8", &CPresetUserDataLightInkSingleton8::GetInstance, 0},
        {"user light ink 16", &CPresetUserDataLightInkSingleton16::GetInstance, 0},
    };
    for (const Row& row : rows) {
        CPresetDataInit* library = row.get();
        ASSERT_NE(library, nullptr) << row.name;
        EXPECT_TRUE(library->IsLoaded()) << row.name;
        EXPECT_EQ(library->m_nCount, row.count) << row.name;
        // A second call has to return the same object, which is what makes later changes to a
        // library visible everywhere.
        EXPECT_EQ(library, row.get()) << row.name;
    }

    CPresetDataInit* v16 = CPresetDataVariableSingleton16::GetInstance();
    EXPECT_EQ(v16->GetPresetName(0), "Variable001_004"); // in name order
    EXPECT_EQ(v16->GetPresetTitle(0), "Standard dots");
    EXPECT_EQ(v16->GetPresetComment(0), "Small dots first, large dots in the solids");
    EXPECT_EQ(v16->GetPreset(3)->GetCode(), "006");
    const tintcore::CCurveData* curves = v16->GetCurveData(2);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->GetCount(), 18); // six inks, three dot sizes each
    EXPECT_EQ(curves->GetUsedType(), 2);
    // Looks up one curve by ink id 5 and extend information 5, that is one dot size of one ink.
    ASSERT_NE(curves->FindInkIDEntryonSize(5, 5), nullptr);
    EXPECT_EQ(curves->FindInkIDEntryonSize(5, 5)->GetPointCount(), 256);
    EXPECT_EQ(CPresetDataLightInkSingleton8::GetInstance()->GetCurveData(0)->GetUsedType(), 1);
    // The count is 4, so valid indices are 0 to 3. Both neighbours of that range give a null
    // preset, and the name getter turns a bad index into an empty string.
    EXPECT_EQ(v16->GetPreset(-1), nullptr);
    EXPECT_EQ(v16->GetPreset(4), nullptr);
    EXPECT_EQ(v16->GetPresetName(9), "");
}

TEST_F(Presets, TitlesInTheSystemLanguage)
{
    // The language has to be set before the first GetInstance, since the titles are read while the
    // library loads.
    m_install.SetJapanese(true);
    CPresetDataInit* v8 = CPresetDataVariableSingleton8::GetInstance();
    ASSERT_NE(v8, nullptr);
    EXPECT_TRUE(v8->GetIniPath().endsWith("PresetCnv8_J.ini"));
    EXPECT_EQ(v8->GetPresetTitle(0), QStringLiteral("標準ドット"));
}

TEST_F(Presets, DefaultLookups)
{
    struct Case
    {
        const char* model;
        const char* inkSet;
        int kind;
        const char* output;
        const char* expected;
    };
    // A default is looked up by model, ink set, kind and output setting, and the more specific key
    // wins. With kind 3 and "Fine 1440" there is no four-part match, so the two-part key of model
    // and ink set gives Variable003_006. An unknown model gives an empty name.
    const Case cases[] = {
        {"VM1601001", "0060100101", 0, "Fine 1440", "Variable004_006"}, // all four parts
        {"VM1601001", "0060100101", 0, "Standard", "Variable003_006"},  // only the two-part key
        {"VM1601001", "0060100101", 3, "Fine 1440", "Variable003_006"},
        {"VM1601001", "0040100101", 3, "Standard", "Variable002_004"}, // three parts win over two
        {"VM1601001", "0040100101", 0, "Standard", "Variable001_004"},
        {"VB6402001", "0040200101", 0, "", "Variable002_004"},
        {"VM1699001", "0040100101", 0, "Standard", ""},
    };
    // Both bit depths must give the same defaults, so the table runs against each of them.
    for (auto get : {&CPresetDataVariableSingleton8::GetInstance, &CPresetDataVariableSingleton16::GetInstance}) {
        CPresetDataInit* variable = get();
        ASSERT_NE(variable, nullptr);
        for (const Case& c : cases)
            EXPECT_EQ(variable->GetDefaultPresetName(c.model, c.inkSet, c.kind, c.output), c.expected)
                << c.model << " " << c.inkSet << " " << c.kind << " " << c.output;
        // With an empty key the search goes by name alone, which shows that the default names a
        // preset that is really loaded.
        const CPresetData* found = variable->FindPreset(
            QString(), variable->GetDefaultPresetName("VM1601001", "0060100101", 0, "Fine 1440"));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetRecordName(), "Variable004_006");
    }

    CPresetDataInit* light = CPresetDataLightInkSingleton16::GetInstance();
    ASSERT_NE(light, nullptr);
    // In the light-ink library the key of a default is the name of a variable preset, and the
    // value is the light-ink preset that goes with it.
    EXPECT_EQ(light->ReadDefaultKey("Variable003_006"), "LightInk001_006");
    struct Find
    {
        const char* key;
        const char* name;
        const char* expected; // null: none
    };
    // FindPreset uses the name if there is one and resolves the key through the default section
    // only if the name is empty. With both empty there is no result.
    const Find finds[] = {
        {"Variable004_006", "", "LightInk002_006"}, // through the default section
        {"Variable000_000", "", "LightInk001_006"},
        {"Variable001_004", "", nullptr}, // no entry for the key
        {"", "LightInk001_006", "LightInk001_006"},
        {"Variable004_006", "LightInk001_006", "LightInk001_006"}, // a name wins over the key
        {"", "lightink001_006", nullptr},                          // exact names only
        {"", "", nullptr},
    };
    for (const Find& f : finds) {
        const CPresetData* preset = light->FindPreset(f.key, f.name);
        if (f.expected) {
            ASSERT_NE(preset, nullptr) << f.key << "/" << f.name;
            EXPECT_EQ(preset->GetRecordName(), f.expected);
        } else {
            EXPECT_EQ(preset, nullptr) << f.key << "/" << f.name;
        }
    }
    PutComment(QStringLiteral("Parameter/PresetCnv16_E.ini"), "LIGHTINK_CURVE_DEFAULT", "Variable001_004", "LightInk009_006");
    EXPECT_EQ(light->FindPreset("Variable001_004", ""), nullptr); // names a preset not loaded

    CPresetDataInit* user = CPresetUserDataLightInkSingleton16::GetInstance();
    ASSERT_NE(user, nullptr);
    // User libraries have no default section, so a key that works in the factory library gives
    // nothing here.
    EXPECT_EQ(user->GetDefaultSection(), "");
    EXPECT_EQ(user->ReadDefaultKey("Variable003_006"), "");
}

TEST_F(Presets, CommentValues)
{
    struct Case
    {
        const char* value; // null: no entry
        const char* title;
        const char* comment;
        const char* code;
    };
    const Case cases[] = {
        {"Glossy|Fine|with a bar", "Glossy", "Fine|with a bar", "004"}, // split at the first bar
        {"Glossy|", "Glossy", "", "004"},
        {"Glossy", "Variable001_004", "", "004"}, // no bar: no comment, the name as title
        {nullptr, "Variable001_004", "", ""},     // no entry: no code either
    };
    // A new installation per case is needed: within one installation the library is scanned once,
    // and later cases would see the titles of the first.
    for (const Case& c : cases) {
        TempInstallation install;
        const QString ini = install.Path(QStringLiteral("Parameter/PresetCnv8_E.ini"));
        // The entry has to be in place before GetInstance below, because that call loads the
        // texts.
        if (c.value)
            ASSERT_TRUE(platform::WritePrivateProfileString("VARIABLE", "Variable001_004", c.value, ini));
        else
            ASSERT_TRUE(platform::DeletePrivateProfileKey("VARIABLE", "Variable001_004", ini));
        CPresetDataInit* v8 = CPresetDataVariableSingleton8::GetInstance();
        ASSERT_NE(v8, nullptr);
        const CPresetData* preset = v8->FindPreset(QString(), "Variable001_004");
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->GetTitle(), c.title) << (c.value ? c.value : "(none)");
        EXPECT_EQ(preset->GetComment(), c.comment) << (c.value ? c.value : "(none)");
        EXPECT_EQ(preset->GetCode(), c.code) << (c.value ? c.value : "(none)");
    }
}

namespace {

// One load failure of a library: the set-up, which library fails, with what.
struct LoadCase
{
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // the fixture and the installation as arguments.
    void (*setUp)(Presets& test, TempInstallation& install);
    CPresetDataInit* (*get)();
    bool (*loaded)(); // the class-wide flag
    int (*code)();
    QString (*text)();
    // Kept apart from the error code, because an unreadable user file sets a code and still does
    // not count as a failed load.
    bool failed;
    int expectedCode;
    const char* expectedText; // "<ini>" for the library's comment INI
    int count;
};

// GoogleTest finds this function through the namespace of LoadCase and prints the description of a
// failing case instead of its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.what;
}

class PresetLoad : public Presets, public ::testing::WithParamInterface<LoadCase>
{
};

// Expands to the four initialisers get, loaded, code and text, so it depends on the order of these
// members in LoadCase.
#define LIBRARY(C) &C::GetInstance, &C::IsLoadSucceeded, &C::GetErrorCode, &C::GetErrorText

// Factory and user libraries differ in what they tolerate. An empty folder or an unreadable file
// makes a factory library fail, while a user library stays loaded; a missing comment INI is a
// failure for both. The expected error text is the INI path, the path of the unreadable user file,
// or empty.
const LoadCase kLoadCases[] = {
    {"factory folder empty",
     [](Presets&, TempInstallation& i) { QDir(i.Path(kLightInk16)).removeRecursively(); },
     LIBRARY(CPresetDataLightInkSingleton16), true, 1012002, "", 0},
    {"factory 16-bit folder with 8-bit files only",
     [](Presets& t, TempInstallation& i) {
         // The folder is emptied first, so the only file left has the extension of the other bit
         // depth and must not be picked up.
         QDir(i.Path(kVariable16)).removeRecursively();
         t.PutCurve(kVariable16 + "Variable001_004.curve8", 8);
     },
     LIBRARY(CPresetDataVariableSingleton16), true, 1012002, "", 0},
    {"factory comment INI missing",
     [](Presets&, TempInstallation& i) { QFile::remove(i.Path("Parameter/PresetCnv8_E.ini")); },
     LIBRARY(CPresetDataVariableSingleton8), true, 1012002, "<ini>", 0},
    {"factory file unreadable",
     [](Presets&, TempInstallation& i) { i.WriteFile(kVariable8 + "Variable000_004.curve8", "not a curve"); },
     LIBRARY(CPresetDataVariableSingleton8), true, 1012002, "", 0},
    {"user comment INI missing", [](Presets&, TempInstallation& i) { QFile::remove(i.Path(kUserIni8)); },
     LIBRARY(CPresetUserDataVariableSingleton8), true, 1012002, "<ini>", 0},
    {"user folder empty", [](Presets&, TempInstallation&) {}, LIBRARY(CPresetUserDataVariableSingleton8), false,
     0, "", 0},
    {"user file unreadable",
     [](Presets& t, TempInstallation& i) {
         // The first file is readable and the second is not. The expected count is 0, so the
         // preset read before the broken file does not count either.
         t.PutCurve(kUserVariable8 + "UserVariable001_004.curve8", 8);
         i.WriteFile(kUserVariable8 + "UserVariable002_004.curve8", "broken");
     },
     LIBRARY(CPresetUserDataVariableSingleton8), false, 1012001, "<file>", 0},
};

} // namespace

TEST_P(PresetLoad, FailureAndErrorState)
{
    const LoadCase& c = GetParam();
    // The damage has to be done before c.get(), which triggers the one and only scan.
    c.setUp(*this, Install());
    CPresetDataInit* library = c.get();
    // A failed load still returns an object; callers have to ask IsFailed or IsLoaded rather than
    // test for null.
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->IsFailed(), c.failed);
    EXPECT_EQ(library->IsLoaded(), !c.failed);
    // The state is checked twice, on the instance and through the static functions of the class,
    // and the two must agree.
    EXPECT_EQ(c.loaded(), !c.failed);
    EXPECT_EQ(c.code(), c.expectedCode);
    // The table is built before the temporary folder exists, so it holds placeholders that are
    // replaced here by paths of the actual library.
    QString text = QString::fromUtf8(c.expectedText);
    if (text == "<ini>")
        text = library->GetIniPath();
    else if (text == "<file>")
        text = library->GetFolder() + "UserVariable002_004.curve8";
    EXPECT_EQ(c.text(), text);
    EXPECT_EQ(library->m_nCount, c.count);
}

// Test names may not contain blanks or hyphens, as the descriptions do, so the index serves as the
// name.
INSTANTIATE_TEST_SUITE_P(Table, PresetLoad, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::to_string(info.index); });

TEST_F(Presets, OneInstanceOneScanAndAFailureThatStays)
{
    CPresetDataInit* first = CPresetDataLightInkSingleton8::GetInstance();
    ASSERT_NE(first, nullptr);
    // The third file arrives after the scan; the count of 2 below shows that a second GetInstance
    // does not look at the folder again.
    PutCurve(QStringLiteral("Preset/LightInk/8bit/LightInk003_006.curve8"), 8);
    EXPECT_EQ(CPresetDataLightInkSingleton8::GetInstance(), first);
    EXPECT_EQ(first->m_nCount, 2); // not scanned again

    QDir(m_install.Path(kLightInk16)).removeRecursively();
    CPresetDataInit* failed = CPresetDataLightInkSingleton16::GetInstance();
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->IsFailed());
    // Deleting the instance forces a new scan, which finds the restored file, but the failure is
    // held by the class and survives the deletion.
    CPresetDataLightInkSingleton16::DeleteInstance();
    PutCurve(kLightInk16 + "LightInk001_006.curve16", 16);
    CPresetDataInit* again = CPresetDataLightInkSingleton16::GetInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_nCount, 1);
    EXPECT_TRUE(again->IsFailed()); // the class keeps its failure
    EXPECT_FALSE(CPresetDataLightInkSingleton8::GetInstance()->IsFailed()); // per class
}

TEST_F(Presets, NewUserPresetTakesTheNextFreeNumber)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> files; // existing files of the folder
        std::vector<const char*> broken;
        const char* expected;
    };
    // The search starts at the number of loaded presets plus one and goes up until no file uses
    // the number. With 001 and 003 on disk it starts at 3, finds it taken and ends at 4; the gap
    // at 2 is not filled. A file with another code blocks its number too, and so does an
    // unreadable one, although a stopped scan leaves it out of the count.
    const Case cases[] = {
        {"empty folder", {}, {}, "UserLightInk001_000.curve16"},
        {"count + 1 free", {"UserLightInk001_000", "UserLightInk002_000"}, {}, "UserLightInk003_000.curve16"},
        {"a gap", {"UserLightInk001_000", "UserLightInk003_000"}, {}, "UserLightInk004_000.curve16"},
        {"another code on the number", {"UserLightInk001_000", "UserLightInk003_999"}, {}, "UserLightInk004_000.curve16"},
        {"after a scan that stopped", {"UserLightInk001_000"}, {"UserLightInk002_000"}, "UserLightInk003_000.curve16"},
    };
    for (const Case& c : cases) {
        // Gives the case its own empty user folder and a library that has not been scanned yet.
        TempInstallation install;
        for (const char* name : c.files) {
            tintcore::CCurveData data;
            // Type 2 matches the .curve16 extension; the set needs no curves, as only the file
            // names matter here.
            data.SetUsedType(2);
            tintcore::CCurveFile file;
            ASSERT_TRUE(file.SaveFile(install.Path(kUserLightInk16 + name + ".curve16"), &data));
        }
        for (const char* name : c.broken)
            install.WriteFile(kUserLightInk16 + name + ".curve16", "broken");
        CPresetDataInit* user = CPresetUserDataLightInkSingleton16::GetInstance();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->MakeFileName("000"), install.Path(kUserLightInk16 + c.expected)) << c.what;
    }
}

TEST_F(Presets, AddUserPreset)
{
    CPresetDataInit* user = CPresetUserDataLightInkSingleton16::GetInstance();
    ASSERT_NE(user, nullptr);
    // The filter code becomes the suffix of the file name and, further down, the code of the new
    // preset.
    user->m_strFilterCode = QStringLiteral("999");
    const QString path = user->MakeFileName(user->m_strFilterCode);
    EXPECT_EQ(path, m_install.Path(kUserLightInk16 + "UserLightInk001_999.curve16"));
    // The file must be on disk before WriteComment, which loads the preset from that path.
    PutCurve(kUserLightInk16 + "UserLightInk001_999.curve16", 16);
    // The fields are model, ink set, key, then title and comment, both Japanese first and English
    // second. The key has to equal the base name of the file, because the texts are looked up
    // under it later.
    user->m_newPreset = {QStringLiteral("VM1601"), QStringLiteral("0060100101"), QStringLiteral("UserLightInk001_999"),
                         QStringLiteral("光沢"), QStringLiteral("Glossy"), QStringLiteral("コメント"),
                         QStringLiteral("Line one\r\nline two")};
    ASSERT_TRUE(user->WriteComment(path));
    EXPECT_TRUE(m_boxes.empty());
    // The preset joins the loaded list at once, without a new scan or a new instance.
    EXPECT_EQ(user->m_nCount, 1);
    const CPresetData* added = user->GetPreset(0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetRecordName(), "UserLightInk001_999");
    EXPECT_EQ(added->GetCode(), "999");
    EXPECT_EQ(added->GetTitle(), "Glossy");
    EXPECT_EQ(added->m_curveData.GetCount(), 1);
    // The line break in the comment becomes a single blank, as an INI value has to stay on one
    // line. User libraries keep both languages in one file, told apart by the section suffixes _E
    // and _J.
    EXPECT_EQ(ReadComment(kUserIni16, "LIGHTINK_E", "UserLightInk001_999"), "Glossy|Line one line two");
    EXPECT_EQ(ReadComment(kUserIni16, "LIGHTINK_J", "UserLightInk001_999"), QStringLiteral("光沢|コメント"));
    // Number 001 is in use with code 999, so code 000 gets 002.
    EXPECT_EQ(user->MakeFileName("000"), m_install.Path(kUserLightInk16 + "UserLightInk002_000.curve16"));

    // A later run, in Japanese, reads the entry of its language.
    CPresetUserDataLightInkSingleton16::DeleteInstance();
    // The application parameters are dropped along with the library, so that the next load starts
    // from the new language and not from the state of the English run.
    CAppParamSingleton::DeleteInstance();
    m_install.SetJapanese(true);
    user = CPresetUserDataLightInkSingleton16::GetInstance();
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(user->m_nCount, 1);
    EXPECT_EQ(user->GetPresetTitle(0), QStringLiteral("光沢"));
    EXPECT_EQ(user->GetPreset(0)->GetCode(), "999");
}

TEST_F(Presets, CommentsReadBackAsTheyWereWritten)
{
    // Blanks and quotes at either end of "title|comment" would be lost to the INI reader.
    const QString comments[][2] = {
        {" Glossy", "matte "}, {"\"Glossy", "matte\""}, {"'", "'"}, {"", ""}, {"Plain", "two | bars"}};
    // All rounds share one installation, so the presets add up and the reloaded library must hold
    // one more each time.
    int number = 0;
    for (const auto& [title, comment] : comments) {
        CPresetDataInit* user = CPresetUserDataVariableSingleton16::GetInstance();
        const QString path = user->MakeFileName("004");
        // The file name without extension is both the key of the INI entry and the name the preset
        // is found by later.
        const QString name = QFileInfo(path).completeBaseName();
        // MakeFileName returns a full path while PutCurve expects a relative one, so the root is
        // cut off here and added again there.
        PutCurve(path.mid(m_install.Root().size()), 16);
        // Both languages get the same texts, so the result does not depend on the language in use.
        user->m_newPreset = {"VM1601", "0040100101", name, title, title, comment, comment};
        ASSERT_TRUE(user->WriteComment(path));
        ++number;

        // As a later run reads them.
        CPresetUserDataVariableSingleton16::DeleteInstance();
        // Only a new instance reads the INI again; the old one could answer from the texts it was
        // given in memory.
        user = CPresetUserDataVariableSingleton16::GetInstance();
        ASSERT_EQ(user->m_nCount, number);
        const CPresetData* preset = user->FindPreset(QString(), name);
        ASSERT_NE(preset, nullptr);
        // The title has to return with its blanks and quotes intact, and the split at the first
        // bar must leave the second bar of "two | bars" in the comment.
        EXPECT_EQ(preset->GetTitle(), title);
        EXPECT_EQ(preset->GetComment(), comment);
    }
}

TEST_F(Presets, AddFactoryPreset)
{
    struct Case
    {
        CPresetDataInit* (*get)();
        const char* code; // passed to MakeFileName
        const char* file;
        const char* section;
        const char* englishIni;
        const char* japaneseIni;
        const char* expectedCode;
    };
    // The two libraries take the code of a new preset from different places: the variable library
    // gives 006, as in the file name, and the light-ink library gives the filter code 123. The
    // file numbers follow from the demo counts, 4 + 1 and 2 + 1.
    const Case cases[] = {
        {&CPresetDataVariableSingleton8::GetInstance, "006", "Variable005_006.curve8", "VARIABLE",
         "Parameter/PresetCnv8_E.ini", "Parameter/PresetCnv8_J.ini", "006"}, // the record's ink-set kind
        {&CPresetDataLightInkSingleton16::GetInstance, "123", "LightInk003_123.curve16", "LIGHTINK",
         "Parameter/PresetCnv16_E.ini", "Parameter/PresetCnv16_J.ini", "123"}, // the filter code
    };
    for (const Case& c : cases) {
        CPresetDataInit* library = c.get();
        ASSERT_NE(library, nullptr);
        // Both cases get the filter code 123, which differs from the 006 of the first, so the
        // result shows which source was used.
        library->m_strFilterCode = QStringLiteral("123");
        const QString path = library->MakeFileName(c.code);
        ASSERT_TRUE(path.endsWith(c.file)) << path.toStdString();
        PutCurve(path.mid(m_install.Root().size()), library->GetBits());
        const QString name = QString::fromLatin1(c.file).section(u'.', 0, 0);
        library->m_newPreset = {"VM1601", "0060100101", name, "J", "E", "JC", "EC"};
        // The old count is also the index of the new preset, since it is appended at the end.
        const int before = library->m_nCount;
        ASSERT_TRUE(library->WriteComment(path));
        EXPECT_EQ(library->m_nCount, before + 1);
        EXPECT_EQ(library->GetPreset(before)->GetCode(), c.expectedCode);
        EXPECT_EQ(library->GetPresetTitle(before), "E");
        // Unlike the user libraries, the factory ones keep a separate INI per language with the
        // same section name in both, so one call has to update two files.
        EXPECT_EQ(ReadComment(QString::fromLatin1(c.englishIni), c.section, name), "E|EC");
        EXPECT_EQ(ReadComment(QString::fromLatin1(c.japaneseIni), c.section, name), "J|JC");
    }
}

TEST_F(Presets, AddFailuresAreReportedAndKeepTheSlotFree)
{
    CPresetDataInit* user = CPresetUserDataVariableSingleton8::GetInstance();
    ASSERT_NE(user, nullptr);
    const QString path = user->MakeFileName("004");
    // Only the key and the English title are set, so the English entry is written with an empty
    // comment, as "Matte|".
    user->m_newPreset.strKey = QStringLiteral("UserVariable001_004");
    user->m_newPreset.strTitleE = QStringLiteral("Matte");
    // The texts are written before the file is loaded. The call fails at the second step, which is
    // why the entry remains although no preset was added.
    EXPECT_FALSE(user->WriteComment(path)); // no file saved there
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_boxes[0].contains("Cannot find preset data."));
    EXPECT_EQ(user->m_nCount, 0);
    EXPECT_EQ(ReadComment(kUserIni8, "VARIABLE_E", "UserVariable001_004"), "Matte|"); // not undone

    // A key with a line break cannot be stored in an INI, so this attempt already fails at the
    // first step and raises a different message.
    user->m_newPreset.strKey = QStringLiteral("bad\nkey");
    EXPECT_FALSE(user->WriteComment(path));
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_TRUE(m_boxes[1].contains("Cannot register the conversion from the preset data."));

    // With the file in place the same path and key now succeed. The preset lands at index 0, so
    // the two failed attempts did not use up a slot.
    PutCurve(kUserVariable8 + "UserVariable001_004.curve8", 8);
    user->m_newPreset.strKey = QStringLiteral("UserVariable001_004");
    ASSERT_TRUE(user->WriteComment(path));
    EXPECT_EQ(user->m_nCount, 1);
    EXPECT_EQ(user->GetPresetName(0), "UserVariable001_004");
}
