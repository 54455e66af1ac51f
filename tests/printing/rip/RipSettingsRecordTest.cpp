// The job-settings record as a whole: golden bytes per command version and port kind, then the
// rules of the fill that the goldens do not tell apart on their own.

#include "RecordDump.h"
#include "RipFixture.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/StringTable.h"
#include "printing/rip/RipSettingsRecord.h"
#include "printing/rip/RipTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <thread>

using namespace ktxrip;

namespace rip::test {
namespace {

QByteArray Bytes(const CRipSettingsRecord& record)
{
    return QByteArray(reinterpret_cast<const char*>(record.GetSettings().bytes), qsizetype(kRipJobSettingsSize));
}

std::vector<std::int32_t> IntsOf(const CRipSettingsRecord& record, std::int32_t handle)
{
    const CRipHandleTable::Entry e = record.GetHandles().Resolve(RipHandle(handle));
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i + 4 <= e.size; i += 4)
        values.push_back(GetInt(e.data, i));
    return values;
}

// The integers of the block whose handle is in the record at handleOffset.
std::vector<std::int32_t> Ints(const CRipSettingsRecord& record, std::size_t handleOffset)
{
    return IntsOf(record, record.GetInt(handleOffset));
}

QStringList Texts(const CRipSettingsRecord& record, std::size_t handleOffset, std::size_t units)
{
    const CRipHandleTable::Entry e = record.GetHandles().Resolve(RipHandle(record.GetInt(handleOffset)));
    QStringList texts;
    for (std::size_t at = 0; at + units * 2 <= e.size; at += units * 2) {
        std::vector<char16_t> buffer(units);
        const std::size_t n = GetText(e.data, at, units, buffer.data());
        texts << QString::fromUtf16(buffer.data(), qsizetype(n));
    }
    return texts;
}

// The string id of the error the step throws (the text of an error names it), 0 for none.
unsigned Thrown(const std::function<void()>& step)
{
    try {
        step();
    } catch (const CTWRException& e) {
        for (unsigned id : {5827u, 6100u, 6101u})
            if (e.GetText() == platform::LoadString(id))
                return id;
        ADD_FAILURE() << "unexpected error: " << e.GetText().toStdString();
        return 1;
    }
    return 0;
}

// The profiles of the three models.
ProfileSpec SpecV5()
{
    ProfileSpec s;
    s.waveForm = 3;
    s.maskByte = true;
    s.media = {{1, {12}}, {2, {45, 35, 0}}, {4, {60}}, {5, {2}}, {7, {100, 90, 80, 70}}, {10, {1}}};
    s.mask = true;
    s.maskParams = {3, 8, 2, 0, 0, 0, 40, 7, 0, 0, 0, 9, 99};
    s.printerMaskParams = {5, 6};
    s.uv = {{8, -1, -1, 201, {7, 9, 11, 12, 13}, {2, 1}}};
    s.calibrations = 2;
    return s;
}

ProfileSpec SpecV3()
{
    ProfileSpec s;
    s.minor = 2;
    s.feed = 720;
    s.media = {{6, {3, 2, 1}}, {2, {40}}};
    s.uvModeRecommend = 5;
    return s;
}

ProfileSpec SpecV2()
{
    ProfileSpec s;
    s.fileKind = 3;
    s.major = 1;
    s.minor = 0;
    s.feed = 720;
    s.dotKind = 1;
    s.waveForm = 4;
    s.media = {{1, {-3}}, {2, {30, 60}}};
    return s;
}

class RipSettingsRecordTest : public RipTest
{
protected:
    // The print of the command-version-5 model: white ink first over six inks, 16 bits.
    static void PrintV5(CPrintCondition& p)
    {
        p.m_nPass = 8;
        p.m_nDirection = 0;
        p.m_nHalftone = 1;
        p.m_nLayerOrder = CPrintCondition::LAYER_SPECIAL_FIRST;
        p.m_nWhiteDensity = 80;
        const int inks[] = {15, 131};
        p.SetSpecialInks(2, inks);
        p.m_nQuality = 1;
        p.m_nHighDensity = 1;
        p.m_strRGBProfile = QStringLiteral("Office RGB.icc");
        p.m_strCMYKProfile = QStringLiteral("Press CMYK.icc");
        p.m_nRenderingIntent = 3;
        p.m_nBitDepth = 16;
        p.m_nSlotCount = 6;
        for (int i = 0; i < 6; ++i)
            p.m_aSlotInks[i] = i + 1;
        p.m_bNoPort = false;
        p.m_port.m_nPortKind = CPrinterPortInfo::PORT_FILE;
        p.m_port.AllocListA(1);
        p.m_port.SetListAEntry(0, QStringLiteral("/spool/job.mrl"));
    }

    void Fill(CRipSettingsRecord& record, const QString& profile, CPrintCondition& print,
              const CProfileCondition& condition, bool modelFlag = false)
    {
        record.FillSettingsRecord(profile, print, condition, modelFlag);
    }

    // The record's bytes with the one installation-dependent text checked and cleared.
    QByteArray Normalised(const CRipSettingsRecord& record)
    {
        EXPECT_EQ(record.GetText(rjs::kLabProfile, rjs::kLabProfileUnits),
                  m_install.Path(QStringLiteral("Parameter/Lab.icc")));
        QByteArray bytes = Bytes(record);
        bytes.replace(qsizetype(rjs::kLabProfile), qsizetype(2 * rjs::kLabProfileUnits),
                      QByteArray(qsizetype(2 * rjs::kLabProfileUnits), '\0'));
        return bytes;
    }
};

// ---- Golden records ----

TEST_F(RipSettingsRecordTest, GoldenVersion5PerPortKind)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    struct Case
    {
        const char* golden;
        int kind;
        bool noPort;
    } cases[] = {
        {"record_v5_file.bin", CPrinterPortInfo::PORT_FILE, false},
        {"record_v5_1394.bin", CPrinterPortInfo::PORT_1394, false},
        {"record_v5_portless.bin", CPrinterPortInfo::PORT_FILE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        CPrintCondition print;
        PrintV5(print);
        print.m_port.m_nPortKind = c.kind;
        print.m_bNoPort = c.noPort;
        print.m_port.SetPlotPath("/dev/fw0");
        print.m_port.SetStatusPath("/dev/fw1");
        CRipSettingsRecord record;
        Fill(record, profile, print, *condition);
        ExpectGoldenRecord(QString::fromLatin1(c.golden), Normalised(record));
        EXPECT_TRUE(print.m_bReverse);
        EXPECT_FALSE(record.IsCancelRequested());
        EXPECT_EQ(record.GetDeviceResolutionX(), 720);
        EXPECT_EQ(record.GetDeviceResolutionY(), 1440);
    }
}

TEST_F(RipSettingsRecordTest, GoldenVersion3Ethernet)
{
    const QString profile = WriteProfile(QStringLiteral("v3.icc"), SpecV3());
    COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    ASSERT_NE(store, nullptr);
    store->AddUVCuringPreset(4, {QStringLiteral("10%,20%"), QStringLiteral("11%"), QStringLiteral("12%")});
    store->AddUVCuringPreset(5, {QStringLiteral("40%,60%"), QStringLiteral("50%,70%"), QStringLiteral("55%,75%,90%")});
    const auto condition = Condition(kModelV3, QStringLiteral("0040200101"), 720);
    CPrintCondition print;
    print.m_nLayerOrder = CPrintCondition::LAYER_SPECIAL_LAST;
    const int inks[] = {133};
    print.SetSpecialInks(1, inks);
    print.m_nQuality = 2;
    print.m_bNoPort = false;
    print.m_port.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
    print.m_port.SetPlotPath("192.168.0.20");
    print.m_port.SetStatusPath("192.168.0.20");
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);
    ExpectGoldenRecord(QStringLiteral("record_v3_ether.bin"), Normalised(record));
    // The preset of the profile's UV mode, the text of the layer order, as many lamps as the model has.
    EXPECT_EQ(record.GetInt(rjs::kUVPreset), 55);
    EXPECT_EQ(record.GetInt(rjs::kUVPreset + 4), 75);
    EXPECT_EQ(record.GetInt(rjs::kUVPresetCount), 2);
    EXPECT_FALSE(print.m_bReverse);
}

TEST_F(RipSettingsRecordTest, GoldenVersion2Usb2)
{
    const QString profile = WriteProfile(QStringLiteral("v2.cot"), SpecV2());
    const auto condition = Condition(kModelV2, QStringLiteral("0040200101"), 720);
    CPrintCondition print;
    print.m_nPass = 4;
    print.m_nHighSpeed = 1;
    print.m_nOverprint = 2;
    print.m_nQuality = 0;
    print.m_nRenderingIntent = 0;
    print.m_nSpecialInkKind = 3;
    const int silver[] = {133};
    print.SetSilverInks(1, silver);
    print.m_nSilverDensity = 90;
    print.m_bInkEstimate = true;
    print.m_bNoPort = false;
    print.m_port.m_nPortKind = CPrinterPortInfo::PORT_USB2;
    print.m_port.SetPlotPath("/dev/usb/lp0");
    print.m_port.SetStatusPath("/dev/usb/lp1");
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition, true);
    ExpectGoldenRecord(QStringLiteral("record_v2_usb2.bin"), Normalised(record));
    EXPECT_EQ(record.GetDeviceResolutionX(), 720);
}

// ---- The blocks behind the handles ----

TEST_F(RipSettingsRecordTest, HandlesNameBlocksOfTheTable)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    CPrintCondition print;
    PrintV5(print);
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);

    EXPECT_EQ(Texts(record, rjs::kRootFolder, 260), QStringList{m_install.Root()});
    EXPECT_EQ(Texts(record, rjs::kJobFolder, 260), QStringList{m_install.Path(QStringLiteral("Job/"))});
    const CRipHandleTable::Entry env = record.GetHandles().Resolve(RipHandle(record.GetInt(rjs::kEnvFlagRef)));
    EXPECT_EQ(env.kind, CRipHandleTable::KIND_VIEW);
    EXPECT_EQ(env.data, record.GetSettings().bytes + rjs::kEnvFlag);
    EXPECT_EQ(Ints(record, rjs::kMultiCalibration), std::vector<std::int32_t>{1});
    EXPECT_EQ(record.GetHandles().Resolve(RipHandle(record.GetInt(rjs::kCallbackA))).kind,
              CRipHandleTable::KIND_CALLBACK);
    EXPECT_EQ(Texts(record, rjs::kListA, rjs::kListNameUnits), QStringList{QStringLiteral("/spool/job.mrl")});
    EXPECT_EQ(record.GetInt(rjs::kListB), 0); // an empty list B is an empty block
    EXPECT_TRUE(Texts(record, rjs::kListB, rjs::kListNameUnits).isEmpty());
    // Three heads, 44 bytes each: width and overlap.
    const std::vector<std::int32_t> heads = Ints(record, rjs::kHeadTable);
    ASSERT_EQ(heads.size(), 33u);
    EXPECT_EQ((std::vector<std::int32_t>{heads[0], heads[1], heads[11], heads[12], heads[22], heads[23]}),
              (std::vector<std::int32_t>{360, 8, 360, 6, 300, 4}));
    // The UV values from the third on, split 2 + 1.
    const std::vector<std::int32_t> splits = Ints(record, rjs::kUVSplitValues);
    ASSERT_EQ(splits.size(), 2u);
    EXPECT_EQ(Ints(record, rjs::kUVSplitCounts), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(IntsOf(record, splits[0]), (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(IntsOf(record, splits[1]), (std::vector<std::int32_t>{13}));

    // A refill starts a fresh table.
    const int handles = record.GetHandles().GetCount();
    Fill(record, profile, print, *condition);
    EXPECT_EQ(record.GetHandles().GetCount(), handles);
}

TEST_F(RipSettingsRecordTest, OneHeadGivesOneEmptyRecord)
{
    const QString profile = WriteProfile(QStringLiteral("v3.icc"), SpecV3());
    const auto condition = Condition(kModelV3, QStringLiteral("0040200101"), 720);
    CPrintCondition print;
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);
    EXPECT_EQ(record.GetByte(rjs::kHeadSeveral), 0);
    EXPECT_EQ(record.GetInt(rjs::kHeadCount), 1);
    std::vector<std::int32_t> expected(11, 0);
    expected[0] = -1;
    EXPECT_EQ(Ints(record, rjs::kHeadTable), expected);
}

// ---- Rules of the fill ----

TEST_F(RipSettingsRecordTest, PortDeviceCodesAndBlocks)
{
    const QString profile = WriteProfile(QStringLiteral("v3.icc"), SpecV3());
    const auto condition = Condition(kModelV3, QStringLiteral("0040200101"), 720);
    struct Case
    {
        int kind;
        bool noPort;
        std::int32_t device, buffer, word1, word2, word3;
    } cases[] = {
        {CPrinterPortInfo::PORT_FILE, false, 41730000, 512 * 1024, 1, 0, 0},
        {CPrinterPortInfo::PORT_1394, false, 13940000, 2048 * 1024, 0, 3, 30000},
        {CPrinterPortInfo::PORT_USB2, false, 65800002, 3072 * 1024, 0, 50000, 'p' | ('l' << 8) | ('o' << 16) | ('t' << 24)},
        {CPrinterPortInfo::PORT_ETHER, false, 31480000, 4096 * 1024, 0, 3000, 'p' | ('l' << 8) | ('o' << 16) | ('t' << 24)},
        {CPrinterPortInfo::PORT_USB2, true, 0, 0x100000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.noPort);
        CPrintCondition print;
        print.m_bNoPort = c.noPort;
        print.m_port.m_nPortKind = c.kind;
        print.m_port.SetPlotPath("plot");
        print.m_port.SetStatusPath("status");
        CRipSettingsRecord record;
        Fill(record, profile, print, *condition);
        EXPECT_EQ(record.GetInt(rjs::kPortDevice), c.device);
        EXPECT_EQ(record.GetInt(rjs::kPortBlock), c.buffer);
        EXPECT_EQ(record.GetInt(rjs::kPortWord1), c.word1);
        EXPECT_EQ(record.GetInt(rjs::kPortWord2), c.word2);
        EXPECT_EQ(record.GetInt(rjs::kPortWord3), c.word3);
        if (c.kind == CPrinterPortInfo::PORT_1394 && !c.noPort) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.GetSettings().bytes) + rjs::kDeviceData1394 +
                                 rjs::kDevicePathBytes),
                      "status");
        }
    }
}

TEST_F(RipSettingsRecordTest, MissingPortParametersThrow6101)
{
    const QString profile = WriteProfile(QStringLiteral("v3.icc"), SpecV3());
    const auto condition = Condition(kModelV3, QStringLiteral("0040200101"), 720);
    struct Case
    {
        const char* ini;
        int kind;
        unsigned error;
    } cases[] = {
        {"[USB2_BUFF]\r\nValue=3072\r\n", CPrinterPortInfo::PORT_USB2, 6101},
        {"[ETHER_TIMEOUT]\r\nValue=3\r\n", CPrinterPortInfo::PORT_ETHER, 6101},
        {"[ETHER_BUFF]\r\nValue=4096\r\n", CPrinterPortInfo::PORT_ETHER, 6101},
        {"[ETHER_BUFF]\r\nValue=9999999\r\n[ETHER_TIMEOUT]\r\nValue=3\r\n", CPrinterPortInfo::PORT_ETHER, 6101},
        {"", CPrinterPortInfo::PORT_NONE, 6101},
        // Buffers and the IEEE 1394 timeout may be missing: they stay 0.
        {"[USB2_TIMEOUT]\r\nValue=5\r\n", CPrinterPortInfo::PORT_USB2, 0},
        {"", CPrinterPortInfo::PORT_1394, 0},
        {"", CPrinterPortInfo::PORT_FILE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        m_install.WriteFile(QStringLiteral("Parameter/PortSetting.ini"), c.ini);
        CPrintCondition print;
        print.m_bNoPort = false;
        print.m_port.m_nPortKind = c.kind;
        CRipSettingsRecord record;
        EXPECT_EQ(Thrown([&] { Fill(record, profile, print, *condition); }), c.error);
    }
}

TEST_F(RipSettingsRecordTest, SpecialInkEntries)
{
    const QString profile = WriteProfile(QStringLiteral("v3.icc"), SpecV3());
    const auto white = Condition(kModelV5, QStringLiteral("0060100101"), 1440); // white-ink setting 2
    const auto plain = Condition(kModelV5, QStringLiteral("0040100101"), 1440);
    struct Case
    {
        const char* what;
        const CProfileCondition* condition;
        int layer;
        const char* replace;
        int kind;
        std::vector<int> inks;
        int density;
        int mode, repeat;
        std::vector<std::int32_t> entries;
        bool reverse;
    } cases[] = {
        {"white setting 2, white first", white.get(), 1, "", 0, {15, 999}, 80, 5, 1, {1000, 204, -1, 204}, true},
        {"white setting 2, white last", white.get(), 2, "", 0, {15}, 50, 5, 1, {1000, 128}, false},
        {"plain ink set", plain.get(), 1, "", 0, {131, 134}, 33, 3, 1, {9000, 84, 9002, 84}, false},
        {"with a replacement file", plain.get(), 1, "r.txt", 0, {131}, 100, 0, 1, {}, false},
        {"colour only", plain.get(), 0, "", 0, {131}, 100, 0, 1, {}, false},
        {"silver, colour after", plain.get(), 0, "", 5, {15}, 100, 3, 2, {9001, 230}, false},
        {"silver replacing yellow", plain.get(), 1, "", 3, {15}, 100, 3, 1, {9001, 230}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrintCondition print;
        print.m_nLayerOrder = c.layer;
        print.SetReplaceFile(QString::fromLatin1(c.replace));
        print.SetSpecialInks(int(c.inks.size()), c.inks.data());
        print.m_nWhiteDensity = c.density;
        print.m_nSpecialInkKind = c.kind;
        const int silver[] = {133};
        print.SetSilverInks(1, silver);
        print.m_nSilverDensity = 90;
        print.m_nPrintArea = 2;
        CRipSettingsRecord record;
        Fill(record, profile, print, *c.condition);
        EXPECT_EQ(record.GetInt(rjs::kSpecialMode), c.mode);
        EXPECT_EQ(record.GetInt(rjs::kSpecialRepeat), c.repeat);
        EXPECT_EQ(record.GetInt(rjs::kSpecialCount), int(c.entries.size() / 2));
        std::vector<std::int32_t> entries;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            entries.push_back(record.GetInt(rjs::kSpecialEntries + 4 * i));
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(record.GetInt(rjs::kSilverKind), c.kind != 0 && c.kind != 5 ? 1 : 0);
        EXPECT_EQ(print.m_bReverse, c.reverse);
    }
}

TEST_F(RipSettingsRecordTest, RouteAndProfileVersionRules)
{
    const auto condition = Condition(kModelV3, QStringLiteral("0040200101"), 720);
    // A plain ICC profile is an ICC-route profile with ICC data.
    const QString icc = m_install.Path(QStringLiteral("Job/plain.icc"));
    QDir().mkpath(m_install.Path(QStringLiteral("Job")));
    ASSERT_TRUE(QFile::copy(m_install.Path(QStringLiteral("InputProfile/CMYK/Press CMYK.icc")), icc));
    ProfileSpec v34 = SpecV3();
    v34.minor = 4;
    ProfileSpec v40 = SpecV3();
    v40.major = 4;
    v40.minor = 0;
    struct Case
    {
        QString profile;
        int route, expectedRoute, expectedRule;
    } cases[] = {
        {WriteProfile(QStringLiteral("v32.icc"), SpecV3()), 3, 3, 5},
        {WriteProfile(QStringLiteral("v34.icc"), v34), 4, 4, 5},
        {WriteProfile(QStringLiteral("v40.icc"), v40), 0, 0, 7},
        {WriteProfile(QStringLiteral("v2.cot"), SpecV2()), 3, 5, 5},
        {icc, 2, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.toStdString());
        CPrintCondition print;
        print.m_nRenderingIntent = c.route;
        CRipSettingsRecord record;
        Fill(record, c.profile, print, *condition);
        EXPECT_EQ(record.GetInt(rjs::kRouteCode), c.expectedRoute);
        EXPECT_EQ(record.GetInt(rjs::kColorMatching), c.route != 0 ? 1 : 0);
        EXPECT_EQ(record.GetInt(rjs::kProfileVersionRule), c.expectedRule);
    }
}

TEST_F(RipSettingsRecordTest, ProfileThatCannotBeReadThrows6100)
{
    const auto condition = Condition(kModelV3, QStringLiteral("0040200101"), 720);
    m_install.WriteFile(QStringLiteral("Job/broken.icc"), "not a profile");
    CPrintCondition print;
    CRipSettingsRecord record;
    EXPECT_EQ(Thrown([&] { Fill(record, m_install.Path(QStringLiteral("Job/broken.icc")), print, *condition); }), 6100u);
    EXPECT_EQ(Thrown([&] { Fill(record, m_install.Path(QStringLiteral("Job/none.icc")), print, *condition); }), 6100u);
}

TEST_F(RipSettingsRecordTest, PassValuesNeverDivideByZero)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440); // ratio 1440 / 360 = 4
    {
        // Pass 8 of ratio 4: pass value 2 in the check values and the band feed.
        CPrintCondition print;
        print.m_nPass = 8;
        print.m_nHighSpeed = 1;
        CRipSettingsRecord record;
        Fill(record, profile, print, *condition);
        EXPECT_EQ(record.GetInt(rjs::kFeedHeadRatio), 4);
        EXPECT_EQ(record.GetByte(rjs::kPassMaskByte), 1);
        EXPECT_EQ(record.GetInt(rjs::kCheckMaskParam), 3);
        EXPECT_EQ(record.GetInt(rjs::kCheckPass), 2);
        EXPECT_EQ(record.GetInt(rjs::kCheckHighSpeed), 2);
        EXPECT_EQ(record.GetInt(rjs::kCheckDot), 2);
        EXPECT_EQ(record.GetInt(rjs::kCheckInkCount), 6);
        // Start 40 (mask flags hold 2), one direction: f = (4 * 178 - 40) / 2 = 336, a multiple of 4 -> 333.
        EXPECT_EQ(record.GetInt(rjs::kBandRows), 333);
        EXPECT_EQ(record.GetInt(rjs::kBandFeed), 40 + 2 * 333);
        EXPECT_EQ(record.GetInt(rjs::kMaskStart), 40);
    }
    {
        // Pass 2 below the ratio: no band can be cut; a clear error instead of a division by 0.
        CPrintCondition print;
        print.m_nPass = 2;
        CRipSettingsRecord record;
        EXPECT_EQ(Thrown([&] { Fill(record, profile, print, *condition); }), 5827u);
    }
    {
        // A model without head resolution: ratio 0, and the check pass 0 (the bridge's pass
        // check then refuses the print).
        const auto v2 = Condition(kModelV2, QStringLiteral("0040200101"), 720); // 720 / 720 = 1
        ProfileSpec spec = SpecV2();
        spec.maskByte = true;
        CPrintCondition print;
        print.m_nPass = 3;
        CRipSettingsRecord record;
        Fill(record, WriteProfile(QStringLiteral("v2m.cot"), spec), print, *v2);
        EXPECT_EQ(record.GetInt(rjs::kFeedHeadRatio), 1);
        EXPECT_EQ(record.GetInt(rjs::kCheckPass), 3);
        const QString table = QStringLiteral("Parameter/ModelData.ini");
        m_install.WriteFile(table, m_install.ReadFile(table).replace("HeadRes=720", "HeadRes=0"));
        CModelDataParamSingleton::DeleteInstance();
        Fill(record, WriteProfile(QStringLiteral("v2m.cot"), spec), print, *v2);
        EXPECT_EQ(record.GetInt(rjs::kFeedHeadRatio), 0);
        EXPECT_EQ(record.GetInt(rjs::kCheckPass), 0);
    }
}

// ---- UV lamps ----

TEST_F(RipSettingsRecordTest, UVLampsRetryWithAnyPass)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    CPrintCondition print;
    PrintV5(print);
    print.m_nPass = 16; // the pattern is for pass 8: only the retry with 999 fits
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(record.GetInt(rjs::kUVLampOn), 1);
    EXPECT_EQ(record.GetInt(rjs::kUVSplitCount), 2);
    EXPECT_EQ(Ints(record, rjs::kUVSplitCounts), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(RipSettingsRecordTest, UVLampsThatDoNotFitAskOnTheUIThread)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    QThread* uiThread = nullptr;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
        m_messages.append(request.text);
        uiThread = QThread::currentThread();
        return m_answer;
    });
    for (int answer : {platform::IDYES, platform::IDNO}) {
        SCOPED_TRACE(answer);
        m_messages.clear();
        m_answer = answer;
        CPrintCondition print;
        PrintV5(print);
        print.m_nLayerOrder = CPrintCondition::LAYER_COLOR_ONLY; // no pattern for layer 100
        CRipSettingsRecord record;
        // The fill runs on a worker, as under the bridge; the UI thread keeps its loop running.
        bool done = false;
        QEventLoop loop;
        std::thread worker([&] {
            Fill(record, profile, print, *condition);
            QMetaObject::invokeMethod(&loop, [&] {
                done = true;
                loop.quit();
            });
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        worker.join();
        ASSERT_TRUE(done);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("The print condition in effect is not recommended")));
        EXPECT_EQ(uiThread, QCoreApplication::instance()->thread());
        EXPECT_EQ(record.IsCancelRequested(), answer == platform::IDYES);
        EXPECT_EQ(record.GetInt(rjs::kUVLampOn), 1);
        EXPECT_EQ(record.GetInt(rjs::kUVSplitCount), 0);
    }
}

// ---- Pages and layers ----

TEST_F(RipSettingsRecordTest, PagesOfTheSiblingToolInstallation)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    // The installation code changes after the output conditions were loaded from the demo catalogue.
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
    CAppParamSingleton::DeleteInstance();
    ASSERT_EQ(CAppParamSingleton::GetInstance()->GetFlag(CAppParamSingleton::CODE_RIP), 10);
    CPrintCondition print;
    PrintV5(print);
    print.m_port.AllocListA(2);
    print.m_port.SetListAEntry(0, QStringLiteral("a.mrl"));
    print.m_port.SetListAEntry(1, QStringLiteral("b.mrl"));
    print.m_port.AllocListB(1);
    print.m_port.SetListBEntry(0, QStringLiteral("c.mri"));
    const QString job = m_install.DemoDir() + QStringLiteral("/jobs/20240101_000000_000");
    print.m_port.SetOutputPath(job);
    print.m_nHeadSplit = 1;
    print.m_nHeadNumber = 1;
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);

    std::vector<std::pair<int, int>> placed;
    record.PreparePageOutput(0, [&](int x, int y) { placed.push_back({x, y}); });
    EXPECT_TRUE(QFileInfo(job + QStringLiteral("/00001")).isDir());
    EXPECT_EQ(record.GetInt(rjs::kFirstPage), 1);
    EXPECT_EQ(record.GetByte(rjs::kFirstPageByte), 1);
    EXPECT_EQ(record.GetFloat(rjs::kListBNames), 1.0f);
    EXPECT_EQ(Texts(record, rjs::kListA, rjs::kListNameUnits),
              (QStringList{job + QStringLiteral("/00001/a.mrl"), job + QStringLiteral("/00001/b.mrl")}));
    EXPECT_EQ(record.GetInt(rjs::kListACount), 2);
    EXPECT_EQ(Texts(record, rjs::kListB, rjs::kListNameUnits), QStringList{job + QStringLiteral("/00001/c.mri")});
    // Head 1 of three: placed at W0 - O0, head 0 keeps its overlap, head 2 prints W - O.
    EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{0, 352}}));
    const std::vector<std::int32_t> heads = Ints(record, rjs::kHeadTable);
    EXPECT_EQ((std::vector<std::int32_t>{heads[2], heads[3], heads[13], heads[14], heads[24], heads[25]}),
              (std::vector<std::int32_t>{360, 8, 360, 0, 296, 4}));

    record.PreparePageOutput(1, {});
    EXPECT_EQ(record.GetInt(rjs::kFirstPage), 0);
    EXPECT_EQ(record.GetByte(rjs::kFirstPageByte), 0);
    EXPECT_EQ(Texts(record, rjs::kListA, rjs::kListNameUnits).value(0), job + QStringLiteral("/00002/a.mrl"));
    EXPECT_EQ(Texts(record, rjs::kListB, rjs::kListNameUnits), QStringList{job + QStringLiteral("/00001/c.mri")});
}

TEST_F(RipSettingsRecordTest, PagesElsewhereCopyTheBottomForAReversedFeed)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    CPrintCondition print;
    PrintV5(print);
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);
    ASSERT_EQ(record.GetInt(rjs::kFeedFlag), 1);
    ASSERT_EQ(record.GetInt(rjs::kFeedDirection), 1);
    record.SetInt(rjs::kPageBottom, 4321);
    bool placed = false;
    record.PreparePageOutput(0, [&](int, int) { placed = true; });
    EXPECT_EQ(record.GetInt(rjs::kFeedBottom), 4321);
    EXPECT_FALSE(placed);
    EXPECT_EQ(record.GetInt(rjs::kFirstPage), 1); // untouched outside the sibling-tool installation
}

TEST_F(RipSettingsRecordTest, LayersCarryTheirTextsAndCodes)
{
    const QString profile = WriteProfile(QStringLiteral("v3.icc"), SpecV3());
    const auto condition = Condition(kModelV5, QStringLiteral("0040100101"), 1440);
    CPrintCondition print;
    print.m_nLayerOrder = CPrintCondition::LAYER_SPECIAL_LAST;
    const int inks[] = {131, 134};
    print.SetSpecialInks(2, inks);
    print.SetSpecialColorFile(QStringLiteral("/adjust/special.txt"));
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);
    print.SetReplaceFile(QStringLiteral("/adjust/replace.txt"));
    for (int layer : {0, 1}) {
        record.PrepareLayer(layer);
        EXPECT_EQ(record.GetText(rjs::kProfilePath, rjs::kTextUnits), profile);
        EXPECT_EQ(record.GetText(rjs::kReplaceFile, rjs::kTextUnits),
                  layer == 1 ? QStringLiteral("/adjust/replace.txt") : QString());
        EXPECT_EQ(record.GetText(rjs::kSpecialColorFile, rjs::kTextUnits), QStringLiteral("/adjust/special.txt"));
        EXPECT_EQ(record.GetInt(rjs::kExtraCount), 2);
        EXPECT_EQ(record.GetInt(rjs::kExtraCodes), 9000);
        EXPECT_EQ(record.GetInt(rjs::kExtraCodes + 4), 9002);
        EXPECT_EQ(record.GetInt(rjs::kLayerCode), 202);
    }
}

} // namespace
} // namespace rip::test
