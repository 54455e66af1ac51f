/*
 * Tests the store of chart definitions over a temporary installation whose INI and device files
 * the tests edit. The store reads the INI when the singleton is made, so a test edits first and
 * calls Store afterwards, with DeleteInstance in between when one already exists. The device file
 * and the page images are looked up at the time of the call and may change under a live store.
 * Definitions come in numbered sets, one INI section each, and a failed read still leaves a store,
 * with an error code and the name of the section or key at fault.
 */
#include "foundation/settings/AppParamSingleton.h"
#include "platform/PrivateProfile.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "support/TempInstallation.h"

#include <QFile>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

namespace {

class ChartDefinitions : public InstallationTest
{
protected:
    QString Ini() const { return m_install.Path(QStringLiteral("Parameter/ChartCnv_E.ini")); }
    void Set(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(platform::WritePrivateProfileString(section, key, value, Ini()));
    }
    void Remove(const QString& section, const QString& key)
    {
        ASSERT_TRUE(platform::DeletePrivateProfileKey(section, key, Ini()));
    }
    void SetDevice(const QByteArray& content) { m_install.WriteFile(QStringLiteral("Device/MeasureDevice.txt"), content); }
    void RemoveDevice() { QFile::remove(m_install.Path(QStringLiteral("Device/MeasureDevice.txt"))); }
    QString Layout(const QString& instrument) const { return m_install.Path(QStringLiteral("Layout/") + instrument); }
    // Uses EXPECT because ASSERT needs a function without a result; callers therefore check for
    // null themselves.
    static CChartFileDataSingleton* Store()
    {
        CChartFileDataSingleton* store = CChartFileDataSingleton::GetInstance();
        EXPECT_NE(store, nullptr);
        return store;
    }
};

} // namespace

TEST_F(ChartDefinitions, DemoInstallationLoadsEverySet)
{
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(CChartFileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(CChartFileDataSingleton::GetErrorCode(), 0);
    // Sets are numbered from 0, so 33 sets end at chart 32. The first count is what the
    // installation calls for, the second what was read; they differ in the sibling installation
    // below.
    EXPECT_EQ(store->GetSetCount(), 33);
    EXPECT_EQ(store->GetReadSetCount(), 33);
    EXPECT_EQ(store->GetDefinitionCount(5), 3);
    EXPECT_EQ(store, CChartFileDataSingleton::GetInstance());

    // Indexes count from 0 and the INI keys from 001, so index 1 is the entry fileName002.
    const CChartFileData* gray = store->GetChartFileData(5, 1);
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->m_strLayoutFile, "Gray4B.lay");
    EXPECT_EQ(gray->m_nPages, 1);
    EXPECT_EQ(gray->m_nFlag, 0);
    EXPECT_EQ(store->GetChartFileData(16, 0)->m_nPages, 3);
    EXPECT_EQ(store->GetChartFileData(16, 0)->m_nFlag, 1);

    // Bounds: a chart number equal to the set count, an index equal to the set's count.
    EXPECT_EQ(store->GetChartFileData(33, 0), nullptr);
    EXPECT_EQ(store->GetChartFileData(5, 3), nullptr);
    EXPECT_EQ(store->GetChartFileData(-1, 0), nullptr);
    EXPECT_EQ(store->GetChartFileData(5, -1), nullptr);
    // The text lookup answers an index out of range with an empty string, where the pointer lookup
    // gives null.
    EXPECT_EQ(store->GetChartFileInfo(5, 1, 3), "");
}

TEST_F(ChartDefinitions, InfoKinds)
{
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    const QString table = Layout(QStringLiteral("SpectroTable/"));
    EXPECT_EQ(store->GetMeasureDeviceName(), "DeviceGretagSpectroScan");
    EXPECT_EQ(store->GetDeviceLayoutFolder(), table);

    // The middle number picks the kind: 0 is the layout file in the instrument's folder, 1 and 2
    // are plain texts, 3 is the reference file in a folder that does not depend on the instrument,
    // and 5 is the layout's name with .txt, again in the instrument's folder. Numbers outside the
    // kinds, such as 6 and -1, give an empty string.
    EXPECT_EQ(store->GetChartFileInfo(5, 0, 1), table + "Gray4B.lay");
    EXPECT_EQ(store->GetChartFileInfo(5, 1, 1), "Gray B");
    EXPECT_EQ(store->GetChartFileInfo(5, 2, 1), "Gray balance, 65 steps");
    EXPECT_EQ(store->GetChartFileInfo(5, 3, 1), Layout(QStringLiteral("Reference/Gray4B.txt")));
    EXPECT_EQ(store->GetChartFileInfo(5, 5, 1), table + "Gray4B.txt");
    EXPECT_EQ(store->GetChartFileInfo(5, 6, 1), "");
    EXPECT_EQ(store->GetChartFileInfo(5, -1, 1), "");
    for (int chart : {1, 2, 24, 25, 26, 30}) // the raw first field
        EXPECT_FALSE(store->GetChartFileInfo(chart, 0, 0).contains(u'/')) << chart;
    EXPECT_EQ(store->GetChartFileInfo(30, 0, 0), "Silver.bmp");

    // Page images only when the file exists.
    EXPECT_EQ(store->GetChartFileInfo(5, 4, 1), "");
    EXPECT_EQ(store->GetInkSetImagePath(16, 4), "");
    // Created while the store is alive, because the file is looked for at the call. The name is
    // the layout's base name plus the page number in three digits.
    m_install.WriteFile(QStringLiteral("Layout/SpectroTable/Gray4B_001.tif"), "x");
    // The ink set number goes into the brackets with three digits, so 19 becomes [019]; number 4
    // still has no image.
    m_install.WriteFile(QStringLiteral("Layout/SpectroTable/HiFiA_Layout[019]_001.bmp"), "x");
    EXPECT_EQ(store->GetChartFileInfo(5, 4, 1), table + "Gray4B_001.tif");
    EXPECT_EQ(store->GetInkSetImagePath(16, 19), table + "HiFiA_Layout[019]_001.bmp");
    EXPECT_EQ(store->GetInkSetImagePath(16, 4), "");
}

TEST_F(ChartDefinitions, InstrumentChoosesTheLayoutFolder)
{
    struct Case
    {
        QByteArray content;
        const char* folder; // under Layout/; null: no folder
    };
    // An unknown name falls back to SpectroTable, and so does an empty file; a line end after
    // DeviceDTP41 is enough to make it unknown. The explicit length 19 keeps the zero byte and the
    // 8 letters after it, which a constructor without a length would cut off.
    const Case cases[] = {
        {"DeviceGretagSpectroScan", "SpectroTable/"},
        {"DeviceDTP41", "StripReader/"},
        {"DeviceMinilino", "Handheld/"},
        {"DeviceI1IO", "HandheldTable/"},
        {"DeviceDSCA", "HandheldScan/"},
        {QByteArray("DeviceDSCA\0trailing", 19), "HandheldScan/"}, // up to the first zero byte
        {"DeviceDTP41\r\n", "SpectroTable/"},                      // compared exactly
        {"devicedtp41", "SpectroTable/"},
        {"", "SpectroTable/"},
        {QByteArray(255, 'x') + "DeviceDTP41", "SpectroTable/"}, // only 255 bytes are read
    };
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    for (const Case& c : cases) {
        SetDevice(c.content); // read again on every call
        EXPECT_EQ(store->GetDeviceLayoutFolder(), Layout(QString::fromLatin1(c.folder))) << c.content.constData();
    }
    SetDevice(QByteArray(300, 'y'));
    EXPECT_EQ(store->GetMeasureDeviceName(), QString(255, u'y'));

    // A missing file is not the same as an empty one: there is no folder, so the kinds built on it
    // are empty, while the raw name of chart 30 and the reference path still work.
    RemoveDevice();
    EXPECT_EQ(store->GetMeasureDeviceName(), "");
    EXPECT_EQ(store->GetDeviceLayoutFolder(), "");
    EXPECT_EQ(store->GetChartFileInfo(4, 0, 0), "");
    EXPECT_EQ(store->GetChartFileInfo(4, 5, 0), "");
    EXPECT_EQ(store->GetChartFileInfo(30, 0, 0), "Silver.bmp");
    EXPECT_EQ(store->GetChartFileInfo(4, 3, 0), Layout(QStringLiteral("Reference/Linear4.txt")));
}

namespace {

// A free function, since the table's edits run outside the fixture and get just the INI path.
void Put(const QString& ini, const char* section, const char* key, const char* value)
{
    ASSERT_TRUE(platform::WritePrivateProfileString(QString::fromLatin1(section), QString::fromLatin1(key),
                                                    QString::fromLatin1(value), ini));
}

// One way to damage the INI and what the store must report: the code, the section or section_key
// at fault, and the number of sets read.
struct FailureCase
{
    const char* what;
    // Takes the path as an argument because the table is built before a temporary installation
    // exists.
    std::function<void(const QString& ini)> edit;
    int code;
    const char* text;
    int setsRead;
};

// An unusable Count gives 1015001 and stops the reading. The stopping set is counted, so a stop at
// Chart.007 makes 8, for sets 0 to 7. A bad definition gives 1015002, and reading goes on through
// the 33 sets. Code and text hold the latest failure, so in the last row the stop at set 7
// replaces the error from set 3.
const FailureCase kFailures[] = {
    {"Count 0 stops reading", [](const QString& ini) { Put(ini, "Chart.007", "Count", "0"); }, 1015001,
     "Chart.007", 8},
    {"Count missing",
     [](const QString& ini) { platform::DeletePrivateProfileKey("Chart.007", "Count", ini); }, 1015001,
     "Chart.007", 8},
    {"Count negative", [](const QString& ini) { Put(ini, "Chart.007", "Count", "-3"); }, 1015001, "Chart.007", 8},
    {"Count beyond any key", [](const QString& ini) { Put(ini, "Chart.007", "Count", "2000000000"); }, 1015001,
     "Chart.007", 8},
    {"no reference field",
     [](const QString& ini) {
         // Count goes to 2 so that the added fileName002 is read.
         Put(ini, "Chart.003", "Count", "2");
         Put(ini, "Chart.003", "fileName002", "Layout2.lay|Name|Text|");
     },
     1015002, "Chart.003_fileName002", 33},
    {"fewer fields",
     [](const QString& ini) {
         Put(ini, "Chart.003", "Count", "2");
         Put(ini, "Chart.003", "fileName002", "Layout2.lay|Name|Text");
     },
     1015002, "Chart.003_fileName002", 33},
    {"no layout field", [](const QString& ini) { Put(ini, "Chart.003", "fileName001", "|a|b|Ref.txt"); }, 1015002,
     "Chart.003_fileName001", 33},
    {"the last failure wins",
     [](const QString& ini) {
         Put(ini, "Chart.003", "fileName001", "");
         Put(ini, "Chart.020", "fileName001", "x.lay");
     },
     1015002, "Chart.020_fileName001", 33},
    {"a stop after a bad definition",
     [](const QString& ini) {
         Put(ini, "Chart.003", "fileName001", "");
         Put(ini, "Chart.007", "Count", "0");
     },
     1015001, "Chart.007", 8},
};

// GoogleTest finds this through the argument type; without it a failure would show the raw bytes
// of the struct.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.what;
}

class ChartReadFailure : public ChartDefinitions, public ::testing::WithParamInterface<FailureCase>
{
};

} // namespace

TEST_P(ChartReadFailure, CodeTextAndSetsRead)
{
    const FailureCase& c = GetParam();
    c.edit(Ini());
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(CChartFileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(CChartFileDataSingleton::GetErrorCode(), c.code);
    EXPECT_EQ(CChartFileDataSingleton::GetErrorText(), c.text);
    EXPECT_EQ(store->GetReadSetCount(), c.setsRead);
    // Sets before a stop stay and the stopping set is empty; a bad definition stays, empty,
    // in its set, and reading goes on.
    EXPECT_NE(store->GetChartFileData(6, 0), nullptr);
    if (c.code == 1015001) {
        EXPECT_EQ(store->GetDefinitionCount(7), 0);
        EXPECT_EQ(store->GetChartFileData(8, 0), nullptr);
    } else {
        // For Chart.003_fileName002, the three characters from position 6 give chart 3, and the
        // last three give 2, less one for index 1.
        const QString text = QString::fromLatin1(c.text);
        const int chart = text.mid(6, 3).toInt(), bad = text.right(3).toInt() - 1;
        const CChartFileData* data = store->GetChartFileData(chart, bad);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->m_strLayoutFile.isEmpty() && data->m_strReferenceFile.isEmpty());
        EXPECT_NE(store->GetChartFileData(32, 0), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChartReadFailure, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // Test names may hold no spaces, so the index is used instead of the
                             // description.
                             return std::to_string(info.index);
                         });

TEST_F(ChartDefinitions, FieldsPagesAndFlag)
{
    Put(Ini(), "Chart.004", "Count", "2");
    // The backslash in the layout field comes out as a slash in the path checked below.
    Put(Ini(), "Chart.004", "fileName002", "Sub\\L.lay|N|D|Ref|with bar");
    Put(Ini(), "Chart.004", "Pages", "4");
    Put(Ini(), "Chart.004", "Flag", "7");
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(CChartFileDataSingleton::IsLoadSucceeded());
    const CChartFileData* data = store->GetChartFileData(4, 1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_strReferenceFile, "Ref|with bar"); // the fourth field runs to the end
    EXPECT_EQ(store->GetChartFileInfo(4, 0, 1), Layout(QStringLiteral("SpectroTable/Sub/L.lay")));
    EXPECT_EQ(data->m_nPages, 4);
    EXPECT_EQ(data->m_nFlag, 7);
    // Pages and Flag belong to the section, so index 0 has the new page count too, while chart 3
    // keeps 1 and 0.
    EXPECT_EQ(store->GetChartFileData(4, 0)->m_nPages, 4); // per set
    EXPECT_EQ(store->GetChartFileData(3, 0)->m_nPages, 1);
    EXPECT_EQ(store->GetChartFileData(3, 0)->m_nFlag, 0);
}

TEST_F(ChartDefinitions, SiblingToolInstallationReadsFortyOneSetsThenItsLaterChartsWhenPresent)
{
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
    // The demo has the sibling tool's sets and its calibration gray-balance and head charts.
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(CChartFileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(store->GetSetCount(), 41);
    // Sets 0 to 40 are required; 41 and 42 are the later charts, read when present, hence 43.
    EXPECT_EQ(store->GetReadSetCount(), 43);
    ASSERT_NE(store->GetChartFileData(42, 0), nullptr);
    EXPECT_EQ(store->GetChartFileData(42, 0)->m_strLayoutFile, QStringLiteral("Head4.lay"));

    // Without the later charts: no failure, and a page that asks for one finds none.
    CChartFileDataSingleton::DeleteInstance();
    // The required sets end at 40, so an unusable Count here ends the reading without an error.
    // Chart.042 is not reached, although its section was not edited.
    Set(QStringLiteral("Chart.041"), QStringLiteral("Count"), QStringLiteral("0"));
    store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(CChartFileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(store->GetReadSetCount(), 41);
    EXPECT_NE(store->GetChartFileData(40, 0), nullptr);
    EXPECT_EQ(store->GetChartFileData(41, 0), nullptr);
    EXPECT_EQ(store->GetChartFileData(42, 0), nullptr) << "read in order";

    // One of the forty-one missing fails, as a set does in any installation.
    CChartFileDataSingleton::DeleteInstance();
    // The same edit inside the required range is a failure, and reading stops before set 40.
    Set(QStringLiteral("Chart.033"), QStringLiteral("Count"), QStringLiteral("0"));
    store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(CChartFileDataSingleton::GetErrorText(), "Chart.033");
    EXPECT_FALSE(CChartFileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(store->GetChartFileData(40, 0), nullptr);
}

TEST_F(ChartDefinitions, StandaloneInstallationIgnoresLaterSections)
{
    // Here the sets end at 32, so the edit that failed above is not noticed.
    Put(Ini(), "Chart.033", "Count", "0");
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(CChartFileDataSingleton::IsLoadSucceeded());
    EXPECT_EQ(store->GetChartFileData(33, 0), nullptr);
}

TEST_F(ChartDefinitions, JapaneseSystemReadsTheJapaneseFile)
{
    // The language has to be set before Store, as it decides which file is read.
    m_install.SetJapanese(true);
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->GetIniPath().endsWith("ChartCnv_J.ini"));
    EXPECT_EQ(store->GetChartFileInfo(5, 1, 0), QStringLiteral("グレーA"));
}

TEST_F(ChartDefinitions, MissingIniFailsAtTheFirstSet)
{
    // Without the file no Count can be found, so the failure is that of a missing Count, at the
    // first set. The store still exists but has nothing for chart 0.
    QFile::remove(Ini());
    CChartFileDataSingleton* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(CChartFileDataSingleton::GetErrorCode(), 1015001);
    EXPECT_EQ(CChartFileDataSingleton::GetErrorText(), "Chart.000");
    EXPECT_EQ(store->GetChartFileData(0, 0), nullptr);
}
