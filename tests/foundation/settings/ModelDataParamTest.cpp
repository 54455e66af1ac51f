/*
 * Writes model files with chosen defects or contents, loads them through CModelDataParamSingleton
 * and checks the outcome and the queries. Section and File build the text, and the fixture's Load
 * stores it in a temporary directory and constructs a table from it. The outcome is read through
 * static functions, so singletons are reset between loads. HeapMeter measures what a load takes,
 * to show that declared counts alone cost no memory. The last test instead takes the shared
 * instance over a demo installation and checks its queries for a known and an unknown code.
 */
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/Singleton.h"
#include "support/TempInstallation.h"

#include <QTemporaryDir>
#include <QVariant>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <malloc.h>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature. The feature test
// has a nested #if of its own because a preprocessor without __has_feature could not parse the
// call on the same line as the defined check.
#define VELMORA_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_HEAP_HOOKS 1
#endif
#endif

#ifdef VELMORA_HEAP_HOOKS
extern "C" {
// Declared by hand with C linkage to match the functions in the sanitizer runtime. The result is 0
// when the hooks could not be installed.
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                              void (*)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void*);
}
#endif

namespace {

// The heap some work takes: its peak above where it began and what it still holds at its
// end. Under AddressSanitizer the allocator's hooks see every allocation; elsewhere the C
// library's figures give what is held at the end, which then stands for the peak too.
class HeapMeter
{
public:
    HeapMeter() { Begin(); }
    // Covers a test that leaves early: without it the metering flag would stay on after the meter
    // is gone.
    ~HeapMeter() { Stop(); }
    // Ends the measure: Peak and Held give its figures.
    void Stop();
    qint64 Peak() const { return m_peak; }
    qint64 Held() const { return m_held; }

private:
    void Begin();

    // True from Begin to the first Stop, so the destructor does not overwrite figures that an
    // explicit Stop has already taken.
    bool m_running = false;
    // Used only with the C library's figures, which cover the whole process and need a starting
    // point. The hooks count from zero instead.
    size_t m_start = 0;
    // Both figures are 0 until Stop fills them in. They are signed because the measured work may
    // free memory that was taken before the meter began.
    qint64 m_peak = 0;
    qint64 m_held = 0;
};

#ifdef VELMORA_HEAP_HOOKS
// The hooks are plain functions without a context argument, so their counters must be global. That
// allows one running meter at a time, as a second would reset the first one's counters. They are
// atomic because allocations may come from several threads.
std::atomic<bool> g_heapMetering{false};
std::atomic<qint64> g_heapCurrent{0};
std::atomic<qint64> g_heapPeak{0};

void HeapTaken(const volatile void*, size_t size)
{
    if (!g_heapMetering)
        return;
    // The atomic += returns the new total, so each thread compares the total that its own
    // allocation produced.
    const qint64 now = g_heapCurrent += qint64(size);
    // Raises the peak without a lock. A failed exchange reloads peak with the current value: with
    // now at 150 and peak at 100, another thread storing 120 causes one more try, while 200 ends
    // the loop because now is no longer higher.
    for (qint64 peak = g_heapPeak; now > peak && !g_heapPeak.compare_exchange_weak(peak, now);) {
    }
}

// The hook receives only the pointer, so the size comes from the allocator, which still knows the
// block at this point. Blocks taken before Begin are subtracted as well, which can bring the total
// below zero.
void HeapGiven(const volatile void* p)
{
    if (g_heapMetering)
        g_heapCurrent -= qint64(__sanitizer_get_allocated_size(p));
}

void HeapMeter::Begin()
{
    // The static runs the installation once per process. Hooks stay installed and add up, so
    // installing them for each meter would count an allocation several times. Between measurements
    // the flag keeps them idle.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&HeapTaken, &HeapGiven) != 0;
    (void)installed;
    g_heapCurrent = 0;
    g_heapPeak = 0;
    // The flag is set last, so that nothing is counted before both counters are back at zero.
    g_heapMetering = m_running = true;
}

void HeapMeter::Stop()
{
    // Reads the old state and clears it in one step, so a second Stop returns here and leaves the
    // figures alone.
    if (!std::exchange(m_running, false))
        return;
    // Metering ends before the counters are read, so later allocations are not added to the
    // result.
    g_heapMetering = false;
    m_peak = g_heapPeak;
    m_held = g_heapCurrent;
}
#else
// Both fields are needed: uordblks covers the blocks in use within the allocator's arenas, while
// hblkhd covers large blocks mapped on their own. A big list could otherwise go unnoticed.
size_t HeapInUse()
{
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
}

void HeapMeter::Begin()
{
    m_start = HeapInUse();
    m_running = true;
}

void HeapMeter::Stop()
{
    if (!std::exchange(m_running, false))
        return;
    // Each side is made signed before subtracting. With 1000 bytes at the start and 900 at the end
    // this gives -100, where size_t would wrap to a huge number.
    m_held = qint64(HeapInUse()) - qint64(m_start);
    m_peak = m_held;
}
#endif

// The least a model section needs; overrides replace or add keys, an empty value removes one.
QByteArray Section(int index, const std::map<QString, QString>& overrides = {})
{
    // The index serves as section name and as model code, so Section(0) is [0] with code M0. The
    // tests query by these codes unless they override Code.
    std::map<QString, QString> keys = {
        {"Code", QStringLiteral("M%1").arg(index)}, {"RZ_FLT", "0"}, {"Variable", "0"}, {"DotSize", "1"},
        {"MediaRevisionMax", "5"}, {"MediaRevisionMin", "-5"}, {"InputRGB", "a.icc"}, {"InputCMYK", "b.icc"},
        {"PrintDirection", "1"}, {"Port_1394", "0"}, {"Port_USB2", "1"}, {"CmdVer", "1"},
        {"MediaFeedCorrectParm", "0"}};
    // Overrides go in after the defaults so that they win. An empty value stays in the map and is
    // skipped when the text is written, which is how a required key can be left out.
    for (const auto& [k, v] : overrides)
        keys[k] = v;
    QByteArray text = QStringLiteral("[%1]\r\n").arg(index).toUtf8();
    for (const auto& [k, v] : keys)
        if (!v.isEmpty())
            text += (k + u'=' + v + QStringLiteral("\r\n")).toUtf8();
    return text;
}

// The count is written as given and not checked against the sections, so a test can declare more
// models than the file holds, or a negative number.
QByteArray File(int count, const QByteArray& sections)
{
    return "[MODEL]\r\nCOUNT=" + QByteArray::number(count) + "\r\n" + sections;
}

// Resets the singletons before and after each test, because the success flag, error code and error
// text are read through static functions and would otherwise reach into the next test.
class ModelFile : public ::testing::Test
{
protected:
    void SetUp() override { platform::ResetSingletonsForTest(); }
    void TearDown() override { platform::ResetSingletonsForTest(); }

    // Constructs the table directly from a path instead of going through GetInstance, and the
    // caller owns it. A test that loads repeatedly calls ResetSingletonsForTest before each
    // further load.
    std::unique_ptr<CModelDataParamSingleton> Load(const QByteArray& content)
    {
        // The counter gives Model0.ini, Model1.ini and so on, so repeated loads within one test do
        // not share a file.
        const QString path = m_dir.filePath(QStringLiteral("Model%1.ini").arg(m_files++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the content, which the constructor on the next line must find on disk.
        file.close();
        return std::make_unique<CModelDataParamSingleton>(path);
    }

    // Removes the written files when the fixture is destroyed at the end of the test.
    QTemporaryDir m_dir;
    int m_files = 0;
};

} // namespace

// Error 1011001 stands for a file without a usable MODEL section or COUNT, 1011002 for a model key
// that is missing or has a value that is refused. For the second, the text joins section and key,
// so a missing HeaterMax2 in [3] reads 3_HeaterMax2.
TEST_F(ModelFile, MalformedFilesGiveTheirCodeAndText)
{
    struct Case
    {
        const char* what;
        QByteArray content;
        int code;
        QString text;
    };
    // A required integer written as 999999 is treated like a missing one. BandPassRange packs two
    // halves: 0x00100020 has 16 above 32 and is refused, while a later test loads 0x00200010. A
    // missing section is reported by its Code, so the model count of 2000000000 already ends at
    // 1_Code. The heater case puts its defect in the fourth model, to show that three good ones
    // before it are not kept.
    const Case cases[] = {
        {"no MODEL section", Section(0), 1011001, ""},
        {"no COUNT", "[MODEL]\r\nCOUNTS=1\r\n" + Section(0), 1011001, ""},
        {"section 1 missing", File(2, Section(0)), 1011002, "1_Code"},
        {"required integer written 999999", File(1, Section(0, {{"RZ_FLT", "999999"}})), 1011002, "0_RZ_FLT"},
        {"free-range heater 2 without its maximum",
         File(4, Section(0) + Section(1) + Section(2) +
                     Section(3, {{"HeaterCount", "2"}, {"HeaterMax1", "50"}, {"HeaterMin1", "20"},
                                 {"HeaterDef1", "40"}, {"HeaterNameID1", "1"}, {"HeaterMin2", "20"}})),
         1011002, "3_HeaterMax2"},
        {"negative pass control without mask", File(1, Section(0, {{"PassControl", "-1"}})), 1011002, "0_PassMask"},
        {"white ink set 2 absent",
         File(1, Section(0, {{"WhiteInksetCount", "2"}, {"WhiteInksetID1", "W"}, {"WhiteInkSetting1", "1"}})),
         1011002, "0_WhiteInksetID2"},
        {"white ink set 2 None",
         File(1, Section(0, {{"WhiteInksetCount", "2"}, {"WhiteInksetID1", "W"}, {"WhiteInkSetting1", "1"},
                             {"WhiteInksetID2", "None"}, {"WhiteInkSetting2", "1"}})),
         1011002, "0_WhiteInksetID2"},
        {"band-pass upper below lower", File(1, Section(0, {{"BandPassRange", "0x00100020"}})), 1011002,
         "0_BandPassRange"},
        {"media feed 2 without speeds", File(1, Section(0, {{"MediaFeedSetting", "2"}})), 1011002,
         "0_MediaFeedSpeedMax"},
        {"head width -1", File(1, Section(0, {{"HeadCount", "1"}, {"HeadWidth1", "-1"}, {"HeadOverlapPxls1", "0"}})),
         1011002, "0_HeadWidth1"},
        {"scan resolution 0", File(1, Section(0, {{"QSScanResCount", "1"}, {"QSScanRes1", "0"}})), 1011002,
         "0_QSScanRes1"},
        {"lamp mode 1 without lamp values", File(1, Section(0, {{"LampMode", "1"}, {"LampParameterCount", "1"}})),
         1011002, "0_LampMax1"},
        {"absurd list count", File(1, Section(0, {{"TopBlowerSelectionCount", "2000000000"}})), 1011002,
         "0_TopBlowerSelectionCount"},
        {"absurd model count", File(2000000000, Section(0)), 1011002, "1_Code"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's outcome, so the static functions answer for this load only.
        platform::ResetSingletonsForTest();
        auto table = Load(c.content);
        EXPECT_FALSE(CModelDataParamSingleton::IsLoadSucceeded()) << c.what;
        EXPECT_EQ(CModelDataParamSingleton::GetErrorCode(), c.code) << c.what;
        EXPECT_EQ(CModelDataParamSingleton::GetErrorText(), c.text) << c.what;
        // A failed load must leave an empty table, even where earlier sections were complete. The
        // queries then give their not-found values: -1 for RZ_FLT and 0 for the type looked up by
        // maker name.
        EXPECT_EQ(table->GetModelCount(), 0) << c.what;
        EXPECT_EQ(table->GetRZ_FLT(QStringLiteral("M0")), -1) << c.what;
        EXPECT_EQ(table->GetPrinterFWTypeByMakerName(QStringLiteral("Maker")), 0) << c.what;
    }
}

// Files that declare every list at its largest count and hold almost none of it. Before, each
// heater's selection list took its declared count of values twice over, so that 2,000 heaters
// in a 207 KB file held 2 GB: every list holds what the file has, whatever its count says.
TEST_F(ModelFile, DeclaredCountsTakeNoMemoryTheFileDoesNotHold)
{
    // The largest count the loader accepts for a list, taken from the class so that the test
    // follows it. The error table shows a count of 2000000000 being refused.
    constexpr int kMost = CModelDataParamSingleton::kMaxListCount;
    const QString most = QString::number(kMost);
    // Maker and top blower lists have only their last entry written, under the number kMost. The
    // entries before it are absent, so a reader has to cope with the gap and still find the one at
    // the end.
    std::map<QString, QString> declared = {{"HeaterCount", "20"},
                                           {"MakerNameCount", most},
                                           {QStringLiteral("MakerName%1").arg(kMost), "Far"},
                                           {"TopBlowerSelectionCount", most},
                                           {QStringLiteral("TopBlowerValueNameID%1").arg(kMost), "7"},
                                           {"LampParameterCount", most}};
    // Each of the 20 heaters claims a selection list of the largest size, but its value and id
    // texts hold a single item.
    for (int n = 1; n <= 20; ++n) {
        declared[QStringLiteral("HeaterCmbSelCount%1").arg(n)] = most;
        for (const char* key : {"HeaterValue", "HeaterValueID", "HeaterDef", "HeaterNameID"})
            declared[QString::fromLatin1(key) + QString::number(n)] = "1";
    }
    // Heater 1 gets two values while its id text keeps one, so the lists differ in length and the
    // second id has to be filled in.
    declared["HeaterValue1"] = "5:6";

    struct Case
    {
        QString what;
        QByteArray content;
        bool loads;
    };
    std::vector<Case> cases = {{"entries that may be left out",
                                File(3, Section(0, declared) + Section(1, declared) + Section(2, declared)),
                                true}};
    // A list of required entries holding its first one only: the load fails on the second.
    const std::map<QString, std::map<QString, QString>> required = {
        {"WhiteInksetCount", {{"WhiteInksetID1", "W"}, {"WhiteInkSetting1", "1"}}},
        {"MRIFileCount", {{"MRIFileName1", "a"}}},
        {"MRLFileCount", {{"MRLFileName1", "a"}}},
        {"HeadCount", {{"HeadWidth1", "1"}, {"HeadOverlapPxls1", "1"}}},
        {"QSScanResCount", {{"QSScanRes1", "1"}}},
        {"ColorReverseInksetCount", {{"ColorReverseInksetID1", "a"}}},
        {"LampParameterCount",
         {{"LampMode", "1"}, {"LampMax1", "1"}, {"LampMin1", "1"}, {"LampDef1", "1"}, {"LampNameID1", "1"}}},
        {"SlotExchangeInksetCount", {{"SlotExchangeInksetID1", "a"}}},
        {"LargeParameterCount", {{"LargeParameterID1", "1"}}},
        {"SpecialColorInfoCount", {{"SpecialColorInfoID1", "1"}}},
    };
    // Taken by value because keys is changed below and the table is const. Setting the count
    // afterwards leaves entry 1 as the only one present, so entry 2 is where the load must stop.
    for (auto [count, keys] : required) {
        keys[count] = most;
        cases.push_back({count, File(1, Section(0, keys)), false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        // Comes before the meter so that whatever the reset frees or allocates is not counted.
        platform::ResetSingletonsForTest();
        // From here the meter sees writing the file as well as loading it. The content was built
        // earlier and is not included.
        HeapMeter meter;
        auto table = Load(c.content);
        // Must happen while table is alive, because Held is meant to show what the loaded table
        // keeps. The queries below are left out of the figures.
        meter.Stop();
        // Leaves the whole test on a mismatch, since the memory limits and queries below assume
        // the expected outcome.
        ASSERT_EQ(CModelDataParamSingleton::IsLoadSucceeded(), c.loads)
            << CModelDataParamSingleton::GetErrorText().toStdString();
        // Taken by the counts, a list of 65535 numbers is 256 KB, of texts 1.5 MB, and the three
        // models' heaters 80 MB; the files are a few kilobytes, and so is what they hold.
        EXPECT_LT(meter.Peak(), 192 << 10) << c.content.size() << " bytes of file";
        // The limit is 64 KB, a quarter of the 256 KB that one list of numbers sized by its count
        // would take. A single such list left in the table is enough to fail here.
        EXPECT_LT(meter.Held(), 64 << 10);
        // A failed load leaves no models, so there are no stored values to query.
        if (!c.loads)
            continue;
        const QString m2 = QStringLiteral("M2");
        // A selection list offers what its texts list, so that no page makes room for 65535.
        EXPECT_EQ(table->GetHeaterCmbSelCount(0, m2), 2);
        // Queries count from 0 while keys count from 1: heater 0, item 1 is the 6 in
        // HeaterValue1=5:6.
        EXPECT_EQ(table->GetHeaterValue(0, 1, m2), 6);
        EXPECT_EQ(table->GetHeaterValueID(0, 1, m2), 0) << "left out of the shorter text";
        EXPECT_EQ(table->GetHeaterValue(0, 2, m2), 999999) << "outside the list";
        EXPECT_EQ(table->GetHeaterCmbSelCount(19, m2), 1);
        EXPECT_EQ(table->GetHeaterValueID(19, 0, m2), 1);
        // Index kMost - 1 is the entry written as number kMost, so this reaches the far end of the
        // declared list.
        EXPECT_EQ(table->GetMakerName(kMost - 1, m2), "Far");
        EXPECT_EQ(table->GetMakerName(0, m2), "");
        // An entry within the declared count but absent from the file answers 0. One index further
        // is outside the list and answers -1, so callers can tell the two apart.
        EXPECT_EQ(table->GetPrinterFWType(kMost - 1, m2), 0);
        EXPECT_EQ(table->GetPrinterFWType(kMost, m2), -1);
        // The name is found although no type was written for it, and the type then reads 0. An
        // unknown name gives the same answer.
        EXPECT_EQ(table->GetPrinterFWTypeByMakerName("Far"), 0);
        // Unlike the heater selection lists, this count is reported as declared, although most of
        // its entries are not in the file. The checks below read both ends and a gap.
        EXPECT_EQ(table->GetTopBlowerSelectionCount(m2), kMost);
        EXPECT_EQ(table->GetTopBlowerValueNameID(kMost - 1, m2), 7);
        EXPECT_EQ(table->GetTopBlowerValue(kMost - 1, m2), 0);
        EXPECT_EQ(table->GetTopBlowerValue(1, m2), 0);
        EXPECT_EQ(table->GetTopBlowerValue(kMost, m2), 999999);
        EXPECT_EQ(table->GetLampMax(kMost - 1, m2), 0) << "lamp mode 0: entries stay 0";
        // Being within the count matters even with the lamp values unread: kMost - 1 gives 0,
        // kMost gives the out-of-range answer 999999.
        EXPECT_EQ(table->GetLampMax(kMost, m2), 999999);
    }
}

// A count of 0 or below is a valid empty table and not an error, in contrast to a missing COUNT,
// which fails with 1011001.
TEST_F(ModelFile, EmptyOrNegativeCountLoadsNoModels)
{
    for (int count : {0, -3}) {
        platform::ResetSingletonsForTest();
        auto table = Load(File(count, QByteArray()));
        EXPECT_TRUE(CModelDataParamSingleton::IsLoadSucceeded());
        EXPECT_EQ(table->GetModelCount(), 0);
        // With no models the code is unknown, and this query's not-found value is true, unlike
        // most yes-or-no queries here.
        EXPECT_TRUE(table->GetNoTogglePrint(QStringLiteral("M0")));
    }
}

TEST_F(ModelFile, ConditionalKeys)
{
    // The models come in pairs that differ in the key deciding whether others are read: M0 and M1
    // in the SD mode, M2 and M3 in feed setting and lamp mode. The dependent keys are present in
    // both models of a pair, so a 0 answer means that the key was skipped, not that it was
    // missing.
    auto table = Load(File(
        4, Section(0, {{"DotSize_SDCount", "2"}, {"SDMax", "4"}, {"SDMin", "1"}}) +
               Section(1, {{"DotSize_SDCount", "2"}, {"DotSize_SDMode", "2"}, {"SDMax", "4"}, {"SDMin", "1"}}) +
               Section(2, {{"MediaFeedSetting", "2"}, {"MediaFeedSpeedMax", "9"}, {"MediaFeedSpeedMin", "1"},
                           {"LampParameterCount", "1"}, {"LampMax1", "7"}, {"BandPassRange", "0x00200010"}}) +
               Section(3, {{"MediaFeedSetting", "1"}, {"MediaFeedSpeedMax", "9"}, {"MediaFeedSpeedMin", "1"},
                           {"LampMode", "1"}, {"LampParameterCount", "1"}, {"LampMax1", "7"}, {"LampMin1", "1"},
                           {"LampDef1", "5"}, {"LampNameID1", "99"}, {"BandPassRange", "0"}})));
    ASSERT_TRUE(CModelDataParamSingleton::IsLoadSucceeded()) << CModelDataParamSingleton::GetErrorText().toStdString();
    // SD mode 1 (absent) is stored as 0 and reads SDMax / SDMin; mode 2 skips them.
    EXPECT_EQ(table->GetDotSize_SDMode("M0"), 0);
    EXPECT_EQ(table->GetSDMax("M0"), 4);
    EXPECT_EQ(table->GetDotSize_SDMode("M1"), 2);
    EXPECT_EQ(table->GetSDMax("M1"), 0);
    // Feed setting 2 needs the speeds but is stored false; only 1 is true.
    EXPECT_FALSE(table->GetMediaFeedSetting("M2"));
    // The speeds are kept although the setting itself reads false, so that flag does not tell
    // whether speeds are stored.
    EXPECT_EQ(table->GetMediaFeedSpeedMax("M2"), 9);
    EXPECT_TRUE(table->GetMediaFeedSetting("M3"));
    // Lamp values are read only in lamp mode 1.
    EXPECT_EQ(table->GetLampMax(0, "M2"), 0);
    EXPECT_EQ(table->GetLampMax(0, "M3"), 7);
    EXPECT_EQ(table->GetLampNameID(0, "M3"), 99);
    // The packed value comes back unchanged. Its upper half is 0x0020, or 32, and its lower half
    // 0x0010, or 16, so it passes the order check.
    EXPECT_EQ(table->GetBandPassRange("M2"), 0x00200010);
}

TEST_F(ModelFile, HeatersAndMakers)
{
    // The second section reuses code M0 with other values for RZ_FLT and PrinterFWType, which
    // shows which duplicate answers. With MakerNameCount at 0 or absent, the unnumbered MakerName
    // and PrinterFWType supply the first entry.
    auto table = Load(File(
        3,
        Section(0, {{"HeaterCount", "4"},
                    // a selection list, with a short item list
                    {"HeaterCmbSelCount1", "3"}, {"HeaterValue1", "30:40:50"}, {"HeaterValueID1", "7:8"},
                    {"HeaterDef1", "40"}, {"HeaterNameID1", "1"}, {"HeaterMax1", "77"},
                    // a heater the model does not have
                    {"HeaterMax2", "9999"}, {"HeaterMin2", "9999"}, {"HeaterDef2", "9999"},
                    {"HeaterMinLimitHeaterID2", "9999"}, {"HeaterNameID2", "2"},
                    // no limit id: counted; silver default 999999 stored as 0
                    {"HeaterMax3", "9999"}, {"HeaterMin3", "9999"}, {"HeaterDef3", "9999"},
                    {"HeaterSilverDef3", "999999"}, {"HeaterNameID3", "3"},
                    {"HeaterMax4", "60"}, {"HeaterMin4", "20"}, {"HeaterDef4", "30"}, {"HeaterSilverDef4", "25"},
                    {"HeaterNameID4", "4"},
                    {"MakerNameCount", "0"}, {"MakerName", "Alpha"}, {"PrinterFWType", "5"}}) +
            Section(1, {{"Code", "M0"}, {"RZ_FLT", "1"}, {"MakerName", "Alpha"}, {"PrinterFWType", "6"}}) +
            Section(2, {{"MakerNameCount", "2"}, {"MakerName1", "Beta"}, {"PrinterFWType1", "7"},
                        {"PrinterFWType2", "8"}})));
    ASSERT_TRUE(CModelDataParamSingleton::IsLoadSucceeded());
    EXPECT_EQ(table->GetHeaterValue(0, 2, "M0"), 50);
    // The id text 7:8 is one item shorter than the values 30:40:50. Item 1 still finds 8, and item
    // 2, checked next, falls back to 0.
    EXPECT_EQ(table->GetHeaterValueID(0, 1, "M0"), 8);
    EXPECT_EQ(table->GetHeaterValueID(0, 2, "M0"), 0);       // missing from the text
    EXPECT_EQ(table->GetHeaterValue(0, 3, "M0"), 999999);    // outside the list
    EXPECT_EQ(table->GetHeaterMax(0, "M0"), 0);              // not read for a selection list
    // The file says 999999, which is also the answer for a heater out of range. Storing 0 keeps
    // the two cases distinct.
    EXPECT_EQ(table->GetHeaterSilverDef(2, "M0"), 0);
    EXPECT_EQ(table->GetHeaterSilverDef(3, "M0"), 25);
    // This count and IsHeaterUsed follow different rules and cannot replace each other. Heater 3
    // is counted here but reported unused below, while heater 1, a selection list, is reported
    // used but not counted. Heater 2, with 9999 also as its limit id, is out in both.
    EXPECT_EQ(table->GetUsedHeaterCount("M0"), 2);           // heaters 3 and 4
    EXPECT_TRUE(table->IsHeaterUsed(0, "M0"));               // selection list: max/min 0
    EXPECT_FALSE(table->IsHeaterUsed(1, "M0"));
    EXPECT_FALSE(table->IsHeaterUsed(2, "M0"));              // looks at max, min and default
    EXPECT_TRUE(table->IsHeaterUsed(3, "M0"));
    // Index 4 is just past the four heaters and must read as unused.
    EXPECT_FALSE(table->IsHeaterUsed(4, "M0"));
    // Duplicate codes answer from the first model; case matters.
    EXPECT_EQ(table->GetRZ_FLT("M0"), 0);
    // The codes differ only in case, so the lower-case one is unknown and gives the not-found
    // value.
    EXPECT_EQ(table->GetRZ_FLT("m0"), -1);
    // Maker list in model order; the first wins; empty names are never listed.
    EXPECT_EQ(table->GetMakerName(0, "M0"), "Alpha");
    // Alpha appears in two models with types 5 and 6, and the earlier model decides.
    EXPECT_EQ(table->GetPrinterFWTypeByMakerName("Alpha"), 5);
    EXPECT_EQ(table->GetPrinterFWTypeByMakerName("Beta"), 7);
    // M2's second maker has type 8 but no name. Looking up an empty name must give 0 and not that
    // 8, while the type stays reachable by index, as the last check shows.
    EXPECT_EQ(table->GetPrinterFWTypeByMakerName(""), 0);
    EXPECT_EQ(table->GetPrinterFWType(1, "M2"), 8);
}

TEST_F(ModelFile, DerivedTests)
{
    auto table = Load(File(2, Section(0, {{"WhiteInksetCount", "1"}, {"WhiteInksetID1", "W1"},
                                          {"WhiteInkSetting1", "3"}, {"ColorReverseInksetCount", "1"},
                                          {"ColorReverseInksetID1", "R1"}, {"SlotExchangeInksetCount", "1"},
                                          {"SlotExchangeInksetID1", "S1"}}) +
                                  Section(1, {{"MediaRevisionMax", "4"}, {"MediaRevisionMin", "4"}})));
    ASSERT_TRUE(CModelDataParamSingleton::IsLoadSucceeded());
    EXPECT_TRUE(table->HasMediaRevisionRange("M0"));
    // Equal limits, here 4 and 4, leave nothing to adjust and count as no range. M0 keeps the
    // defaults 5 and -5 and has one.
    EXPECT_FALSE(table->HasMediaRevisionRange("M1"));
    EXPECT_FALSE(table->HasMediaRevisionRange("X"));
    EXPECT_TRUE(table->HasWhiteInksetID("M0", "W1"));
    EXPECT_FALSE(table->HasWhiteInksetID("M0", "w1"));
    EXPECT_EQ(table->GetWhiteInkSetting("M0", "W1"), 3);
    // The model is known but has no such ink set, so the setting is 0, where W1 gives its stored
    // 3.
    EXPECT_EQ(table->GetWhiteInkSetting("M0", "W2"), 0);
    EXPECT_TRUE(table->HasColorReverseInksetID("M0", "R1"));
    // M1 is a known model without this list, and X below is no model at all. Both answer false.
    EXPECT_FALSE(table->HasColorReverseInksetID("M1", "R1"));
    EXPECT_TRUE(table->HasSlotExchangeInksetID("M0", "S1"));
    EXPECT_FALSE(table->HasSlotExchangeInksetID("X", "S1"));
}

// Every query against the demo installation's model file: a known code answers its stored
// value, an unknown one the query's own not-found value.
TEST(ModelDataParam, EveryQueryKnownAndUnknown)
{
    // Set up before GetInstance, which takes no path here, and kept until the end of the test
    // because the instance works on this installation.
    TempInstallation install;
    ASSERT_TRUE(install.IsValid());
    CModelDataParamSingleton* t = CModelDataParamSingleton::GetInstance();
    ASSERT_NE(t, nullptr);
    // The rows below expect stored values, so a failed load ends the test here with the loader's
    // own text.
    ASSERT_TRUE(CModelDataParamSingleton::IsLoadSucceeded())
        << CModelDataParamSingleton::GetErrorText().toStdString();
    EXPECT_EQ(t->GetModelCount(), 3);

    using Query = std::function<QVariant(const QString&)>;
    struct Row
    {
        // Names the row when a check fails, because the loop uses the same two checks throughout.
        const char* name;
        Query query;
        QVariant known; // for model "VM1601001" unless the name says otherwise
        QVariant notFound;
    };
// Wraps a query into a function of the model code c. The getters return numbers, flags and texts,
// and QVariant lets one table hold them together. The lambda copies the pointer and uv, so uv has
// to be declared before the rows are built.
#define Q(expr) [t, uv](const QString& c) { return QVariant::fromValue(expr); }
    // A second model of the demo file, used for rows whose expected values come from it, such as
    // selection lists, white ink and lamps.
    const QString uv = QStringLiteral("VM1601002");
    // Some rows swap the known code for uv. The swap applies to that code only, so NO-SUCH still
    // reaches the getter and the not-found column keeps its meaning. In HeaterValue, for example,
    // VM1601001 becomes VM1601002 and must give 40.
    const Row rows[] = {
        {"RZ_FLT", Q(t->GetRZ_FLT(c)), 1, -1},
        {"Variable", Q(t->GetVariable(c)), 1, -1},
        {"DotSize", Q(t->GetDotSize(c)), 3, -1},
        {"MediaRevisionMax", Q(t->GetMediaRevisionMax(c)), 255, 999999},
        {"MediaRevisionMin", Q(t->GetMediaRevisionMin(c)), -255, 999999},
        {"HeaterCount", Q(t->GetHeaterCount(c)), 3, -1},
        {"UsedHeaterCount", Q(t->GetUsedHeaterCount(c)), 2, -1},
        {"HeaterMax", Q(t->GetHeaterMax(0, c)), 50, 999999},
        {"HeaterMin", Q(t->GetHeaterMin(1, c)), 20, 999999},
        {"HeaterDef", Q(t->GetHeaterDef(1, c)), 45, 999999},
        {"HeaterSilverDef", Q(t->GetHeaterSilverDef(0, c)), 35, 999999},
        {"HeaterNameID", Q(t->GetHeaterNameID(2, c)), 3013, 999999},
        {"HeaterMaxLimitHeaterID", Q(t->GetHeaterMaxLimitHeaterID(0, c)), 2, 999999},
        {"HeaterMinLimitHeaterID", Q(t->GetHeaterMinLimitHeaterID(2, c)), 9999, 999999},
        {"HeaterCmbSelCount", Q(t->GetHeaterCmbSelCount(0, c)), 0, 999999},
        {"HeaterValue", Q(t->GetHeaterValue(0, 1, c == "VM1601001" ? uv : c)), 40, 999999},
        {"HeaterValueID", Q(t->GetHeaterValueID(0, 2, c == "VM1601001" ? uv : c)), 3213, 999999},
        {"i1RenderingIntent", Q(t->Geti1RenderingIntent(c)), 1, -1},
        {"WhiteInksetCount", Q(t->GetWhiteInksetCount(c == "VM1601001" ? uv : c)), 2, -1},
        {"WhiteInksetID", Q(t->GetWhiteInksetID(1, c == "VM1601001" ? uv : c)), "CMYKWCl", ""},
        {"MN", Q(t->GetMN(c)), 2, -1},
        {"PrintDirection", Q(t->GetPrintDirection(c)), 1, -1},
        {"MakerName", Q(t->GetMakerName(1, c)), "TW-640S", ""},
        {"PrinterFWType", Q(t->GetPrinterFWType(1, c)), 2, -1},
        {"Port_1394", Q(t->GetPort_1394(c)), 1, -1},
        {"Port_USB2", Q(t->GetPort_USB2(c)), 1, -1},
        {"Port_Ether", Q(t->GetPort_Ether(c)), 1, -1},
        {"CmdVer", Q(t->GetCmdVer(c)), 3, -1},
        {"MediaFeedSetting", Q(t->GetMediaFeedSetting(c)), true, false},
        {"MediaFeedSpeedMax", Q(t->GetMediaFeedSpeedMax(c)), 100, 0},
        {"MediaFeedSpeedMin", Q(t->GetMediaFeedSpeedMin(c)), 10, 0},
        {"MediaFeedCorrectParm", Q(t->GetMediaFeedCorrectParm(c)), 5, 0},
        {"MskDl", Q(t->GetMskDl(c)), 1, 0},
        {"MskID", Q(t->GetMskID(c)), 7, 0},
        {"DisplayPass", Q(t->GetDisplayPass(c)), 1, 0},
        {"DisplayLayer", Q(t->GetDisplayLayer(c)), 0, 0},
        {"TOVARes", Q(t->GetTOVARes(c)), "720x720", ""},
        {"BandPassRange", Q(t->GetBandPassRange(c)), 0x00200010, 0},
        {"WaveForm", Q(t->GetWaveForm(c)), 1, -1},
        {"PB", Q(t->GetPB(c)), 0, -1},
        {"DotSize_SDCount", Q(t->GetDotSize_SDCount(c)), 3, -1},
        {"SDMax", Q(t->GetSDMax(c)), 4, 999999},
        {"SDMin", Q(t->GetSDMin(c)), 1, 999999},
        {"DotSize_SDMode", Q(t->GetDotSize_SDMode(c)), 0, 999999},
        {"MRIFileCount", Q(t->GetMRIFileCount(c)), 1, 0},
        {"MRIFileName", Q(t->GetMRIFileName(0, c)), "VM1601001.mri", ""},
        {"MRLFileCount", Q(t->GetMRLFileCount(c)), 1, 0},
        {"MRLFileName", Q(t->GetMRLFileName(0, c)), "VM1601001.mrl", ""},
        {"HeadOverlap", Q(t->GetHeadOverlap(c)), true, false},
        {"HeadCount", Q(t->GetHeadCount(c)), 2, 0},
        {"HeadWidth", Q(t->GetHeadWidth(1, c)), 360, 0},
        {"HeadOverlapPxls", Q(t->GetHeadOverlapPxls(0, c)), 8, 0},
        {"QS", Q(t->GetQS(c)), true, false},
        {"QSScanLimit", Q(t->GetQSScanLimit(c)), 1600, 0},
        {"QSFeedLimit", Q(t->GetQSFeedLimit(c)), 2000, 0},
        {"QSScanResCount", Q(t->GetQSScanResCount(c)), 2, 0},
        {"QSScanRes", Q(t->GetQSScanRes(1, c)), 1440, 0},
        {"QSScanMargin", Q(t->GetQSScanMargin(c)), 3, 0},
        {"QSFeedMargin", Q(t->GetQSFeedMargin(c)), 4, 0},
        {"AbsCoord", Q(t->GetAbsCoord(c)), true, false},
        {"PassControl", Q(t->GetPassControl(c)), 1, 0},
        {"HeadNozzle", Q(t->GetHeadNozzle(c)), 180, 0},
        {"HeadRes", Q(t->GetHeadRes(c)), 360, 0},
        {"HeadEdge", Q(t->GetHeadEdge(c)), 2, 0},
        {"PassMask", Q(t->GetPassMask(c)), "0x0F", ""},
        {"ColorReverseInksetCount", Q(t->GetColorReverseInksetCount(c)), 1, -1},
        {"ColorReverseInksetID", Q(t->GetColorReverseInksetID(0, c)), "CMYKLcLm", ""},
        {"LampParameterCount", Q(t->GetLampParameterCount(c == "VM1601001" ? uv : c)), 2, -1},
        {"LampCount", Q(t->GetLampCount(c == "VM1601001" ? uv : c)), 2, -1},
        {"LampMode", Q(t->GetLampMode(c == "VM1601001" ? uv : c)), 1, -1},
        {"LampMax", Q(t->GetLampMax(1, c == "VM1601001" ? uv : c)), 90, 999999},
        {"LampMin", Q(t->GetLampMin(0, c == "VM1601001" ? uv : c)), 10, 999999},
        {"LampDef", Q(t->GetLampDef(1, c == "VM1601001" ? uv : c)), 50, 999999},
        {"LampNameID", Q(t->GetLampNameID(1, c == "VM1601001" ? uv : c)), 3302, 999999},
        {"SlotExchangeInksetCount", Q(t->GetSlotExchangeInksetCount(c)), 1, -1},
        {"SlotExchangeInksetID", Q(t->GetSlotExchangeInksetID(0, c)), "CMYKOrGr", ""},
        {"LargeParameterCount", Q(t->GetLargeParameterCount(c)), 1, 0},
        {"LargeParameterID", Q(t->GetLargeParameterID(0, c)), 12, 0},
        {"MovableLamp", Q(t->GetMovableLamp(c == "VM1601001" ? uv : c)), true, false},
        {"UseColorSpecification", Q(t->GetUseColorSpecification(c)), 1, 0},
        {"ChartAnyType", Q(t->GetChartAnyType(c)), 1, 0},
        {"HalfTone", Q(t->GetHalfTone(c)), 1, 0},
        {"SpecialColorInfoCount", Q(t->GetSpecialColorInfoCount(c == "VM1601001" ? uv : c)), 1, 0},
        {"SpecialColorInfoID", Q(t->GetSpecialColorInfoID(0, c == "VM1601001" ? uv : c)), 1, 0},
        {"WhiteInkSetCode", Q(t->GetWhiteInkSetCode(c == "VM1601001" ? uv : c)), 2, 0},
        {"SupportDriverVersion", Q(t->GetSupportDriverVersion(c)), 210, 0},
        {"TopBlowerSelectionCount", Q(t->GetTopBlowerSelectionCount(c)), 2, -1},
        {"TopBlowerValue", Q(t->GetTopBlowerValue(1, c)), 1, 999999},
        {"TopBlowerValueNameID", Q(t->GetTopBlowerValueNameID(1, c)), 3102, 999999},
        {"FeedDirection", Q(t->GetFeedDirection(c)), false, false},
        {"MskLimit", Q(t->GetMskLimit(c)), 16, 0},
        {"MskLimitFWVer", Q(t->GetMskLimitFWVer(c)), "1.20", "0.00"},
        {"NoTogglePrint", Q(t->GetNoTogglePrint(c)), false, true},
        {"InputRGB", Q(t->GetInputRGB(c)), "Demo sRGB.icc", ""},
        {"InputCMYK", Q(t->GetInputCMYK(c)), "Demo Coated.icc", ""},
        {"i1InputRGB", Q(t->Geti1InputRGB(c)), "Demo sRGB i1.icc", ""},
        {"i1InputCMYK", Q(t->Geti1InputCMYK(c)), "", ""},
    };
#undef Q
    for (const Row& row : rows) {
        // Both sides are compared as text, so the exact number type a getter returns does not
        // matter. Flags become true or false and do not match 1 or 0, so a row has to state a flag
        // as a bool.
        EXPECT_EQ(row.query(QStringLiteral("VM1601001")).toString(), row.known.toString()) << row.name;
        EXPECT_EQ(row.query(QStringLiteral("NO-SUCH")).toString(), row.notFound.toString()) << row.name;
    }
    EXPECT_EQ(t->GetPrinterFWTypeByMakerName("UV-300"), 3);
    // This test does not use the fixture that resets the singletons, so it removes the instance
    // itself, while the installation still exists.
    CModelDataParamSingleton::DeleteInstance();
}
