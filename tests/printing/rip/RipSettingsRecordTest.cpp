// The job-settings record as a whole: golden bytes per command version and port kind, which
// catch any change, each with a table of the fields its layout fixes, which catches a wrong one;
// then the rules of the fill that the goldens do not tell apart on their own.

#include "RecordDump.h"
#include "RipFixture.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/StringTable.h"
#include "printing/rip/RipSettingsRecord.h"
#include "printing/rip/RipTables.h"
#include "conditions/records/InkColorData.h"
#include "conditions/records/InkSetData.h"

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

// A field of the record where the layout puts it (offset in bytes from the record's start)
// and what it must hold there; the tables below are written from the layout's description,
// not from the fill, so that a golden record holding a wrong value cannot pass.
struct FixedField
{
    enum Kind
    {
        INT,    // 32-bit integer
        BYTE,   // one byte
        HANDLE, // a block of the bridge: any handle but none
        ZEROS,  // value bytes of zero from the offset
    };
    std::size_t offset;
    std::int32_t value;
    Kind kind = INT;
};
using Fields = std::vector<FixedField>;

Fields& operator+=(Fields& a, const Fields& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Fields operator+(Fields a, const Fields& b)
{
    return a += b;
}

FixedField Byte(std::size_t offset, std::int32_t value)
{
    return {offset, value, FixedField::BYTE};
}
FixedField Handle(std::size_t offset)
{
    return {offset, 0, FixedField::HANDLE};
}
FixedField Zeros(std::size_t offset, std::int32_t count)
{
    return {offset, count, FixedField::ZEROS};
}

// The same value at every offset.
Fields Repeated(std::initializer_list<std::size_t> offsets, std::int32_t value)
{
    Fields fields;
    for (std::size_t offset : offsets)
        fields.push_back({offset, value});
    return fields;
}

void ExpectFields(const QByteArray& record, const Fields& fields)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.constData());
    for (const FixedField& f : fields) {
        switch (f.kind) {
        case FixedField::INT:
            EXPECT_EQ(GetInt(bytes, f.offset), f.value) << "at " << f.offset;
            break;
        case FixedField::BYTE:
            EXPECT_EQ(int(bytes[f.offset]), f.value) << "byte at " << f.offset;
            break;
        case FixedField::HANDLE:
            EXPECT_NE(GetU32(bytes, f.offset), kNoHandle) << "handle at " << f.offset;
            break;
        case FixedField::ZEROS:
            EXPECT_EQ(record.mid(qsizetype(f.offset), f.value), QByteArray(f.value, '\0'))
                << "from " << f.offset;
            break;
        }
    }
}

// Engine ink codes of the program's ink ids, as the layout lists them (first match).
std::int32_t EngineInkCode(int id)
{
    static const std::pair<int, int> table[] = {
        {1, 230},    {2, 330},    {3, 90},     {4, 10},     {5, 231},    {6, 331},    {7, 40},
        {8, 180},    {9, 360},    {10, 270},   {11, 80},    {12, 11},    {13, 300},   {14, 271},
        {15, 1000},  {16, 91},    {17, 12},    {131, 9000}, {132, 9010}, {133, 9001}, {134, 9002},
        {136, 9030}, {137, 9031}, {138, 9003}, {139, 9032}, {140, 9033}, {144, 9021}, {147, 9022},
        {149, 9023}, {151, 9024}, {160, 231},  {161, 331},  {20, 380},   {21, 160},   {22, 70},
        {23, 390},   {52, 370},
    };
    for (const auto& [program, engine] : table)
        if (program == id)
            return engine;
    return -1;
}

// The ink ids of the condition's ink set, in order.
std::vector<int> InkIds(const CProfileCondition& condition)
{
    std::vector<int> ids;
    const CInkSetData* inks = condition.GetInkSet();
    for (int i = 0; inks && i < inks->m_nInkCount; ++i)
        ids.push_back(inks->GetInkColor(i)->m_nInkType);
    return ids;
}

// The layout's fields that do not depend on the print: the environment flag, the route
// defaults, the port constants, the callbacks and the fixed values of the printer command block
// in the newer layout (command version 3 and above).
const Fields kEveryRecord = {
    {1096, 1},     Handle(1100), {1600, 1},  {1604, 1},     {1636, 0},  {4756, 2},      {4764, 1},
    {4768, 2},     {4772, 64},   {4776, 2},  {7384, 1},     {7468, 0},  {7472, 0},      {7628, 0},
    {9104, 0},     {9108, 0},    {9120, 0},  {9124, 0},     {9716, -1}, {11800, 2},     Handle(11804),
    Handle(11808), {11812, 260}, {12108, 2}, Handle(12124), {12136, 1}, Byte(12140, 0), {12144, 0}};
const Fields kNewerLayout = Repeated({7820, 7892, 7896, 7900, 7904, 7908, 7912, 7916, 7924, 7976, 7984}, -1) +
                            Repeated({7980, 7988, 8072, 8076, 8080, 8612, 8616}, 0) +
                            Fields{Byte(7920, 0), Byte(7928, 0), Byte(8000, 255)};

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
    // Model VM1601001 (command version 5, three heaters, three heads, pass masks) with the
    // profile of SpecV5 and the print of PrintV5: white first over ink set 0060100101.
    Fields fields = kEveryRecord + kNewerLayout;
    // Rendering intent 3 of a RIP V3 profile; dot kind 2, wave 3, no SD dot sizes, absolute
    // coordinates; scan and feed resolution; pass, high speed, direction, overprint.
    fields += {{1632, 1},     {1660, 3},   {7380, 5},    {7404, 2}, {7516, 3}, {7632, 1}, {7764, 0},
               Byte(7792, 3), {7796, 720}, {7800, 1440}, {7804, 8}, {7808, 0}, {7812, 0}, {7816, 1}};
    // Version 5: the output setting; MskID 262 holds bit 2, so the first printer mask parameter;
    // white first with high density draws with 2575.
    fields +=
        {{7824, 1}, {7832, 1}, {7836, 5},   {7840, 0}, {7852, 1}, {7856, condition->GetOutputSettingValue()},
         {7860, 1}, {7868, 1}, {7872, 2575}};
    // Media correction 12, top blower 1; heaters: 45 within 20..50, 35 within the choices
    // 30..45, the unused third at its minimum, no fourth; QS at 720 dpi.
    fields +=
        {{7876, 1}, {7880, 1},  {7884, 12}, {7932, 1},    {7936, 1}, {7940, 1}, {7944, 1},     {7948, 45},
         {7952, 1}, {7956, 35}, {7960, -1}, {7964, 9999}, {7968, 0}, {7972, 0}, Byte(7992, 0), {8016, 1}};
    // Ink set "006" "010" "01" "01"; the white layer of the mask limit at quality 1 with feed
    // direction 2 - layer order; feed speed 60; the UV lamps in two splits; toggling print.
    fields += {{8028, 1},    {8036, 10}, {8040, 1},  {8044, 1},  {8048, 1},  {8052, 1},     {8056, 1},
               {8060, 0},    {8084, 1},  {8088, -1}, {8092, -1}, {8096, 60}, {8516, 1},     Handle(8520),
               Handle(8524), {8528, 2},  {8604, 1},  {8608, 1},  {8620, 0},  Byte(8624, 0), {8888, 0}};
    // The pass mask's ink codes follow; the six slot inks 1 to 6 are exchanged.
    fields += {{8636, 1},  {8640, 1},  {8644, 6},   {8648, 230}, {8660, 330},
               {8672, 90}, {8684, 10}, {8696, 231}, {8708, 331}};
    // Half-tone 1; white inks 15 and 131 at 80 %; 16 bits; library 3.5; three heads; a
    // multi-calibration code.
    fields += {{9648, 1},    {9656, 0},      {9712, 5},    {9720, 1},     {9736, 2},
               {9740, 1000}, {9744, 204},    {9748, 9000}, {9752, 204},   {12100, 16},
               {12104, 7},   Byte(12112, 1), {12116, 3},   Handle(12128), {12132, 1}};
    // Band feed of 180 nozzles less an edge of 2 at ratio 1440 / 360 = 4, pass 8, both
    // directions (step 2), start 40 (MskID holds 2): f = 2 x ((4 x 178 - 40) / 8) = 168, a
    // multiple of 4, so 165; feed = 40 + 8 x 165 / 2 = 700; 40 is below 165. Pass densities;
    // MskID holds 0x100; the check values of pass 8 / 4.
    const int dots = condition->IsVariableDot() ? 2 : 1;
    fields +=
        {{13660, 700},   {13664, 165},   {13668, 165},  {13680, 40},   {13704, 8},
         Byte(13708, 0), Byte(13709, 1), {13712, dots}, {13716, 4},    {13804, 100},
         {13808, 90},    {13812, 80},    {13816, 70},   {16480, 1},    Byte(16644, 1),
         {16648, 3},     {16652, 8 / 4}, {16656, 1},    {16660, dots}, {16664, condition->GetInkCount()},
         {17180, 0}};
    // The codes of the ink set, then of the special inks: colour specification and pass mask.
    std::vector<int> inks = InkIds(*condition);
    ASSERT_FALSE(inks.empty());
    inks.insert(inks.end(), {15, 131});
    fields.push_back({8936, 1});
    fields.push_back({8940, std::int32_t(inks.size())});
    for (std::size_t i = 0; i < inks.size(); ++i) {
        fields.push_back({8944 + 4 * i, EngineInkCode(inks[i])});
        fields.push_back({16668 + 8 * i + 4, EngineInkCode(inks[i])});
    }
    struct Case
    {
        const char* golden;
        int kind;
        bool noPort;
        Fields port;
    } cases[] = {
        {"record_v5_file.bin",
         CPrinterPortInfo::PORT_FILE,
         false,
         {{4760, 41730000}, {4792, 512 * 1024}, {4796, 1}, {4800, 1}, Handle(5324), {5332, 0}}},
        {"record_v5_1394.bin",
         CPrinterPortInfo::PORT_1394,
         false,
         {{4760, 13940000}, {4792, 2048 * 1024}, {4796, 0}, {4800, 3}, {4804, 30 * 1000}}},
        {"record_v5_portless.bin",
         CPrinterPortInfo::PORT_FILE,
         true,
         {{4760, 0}, {4792, 0x100000}, {4796, 0}, {4800, 0}, {4804, 0}, Zeros(4808, 520)}},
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
        ExpectFields(Bytes(record), fields + c.port);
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
    // Model VM1601002 (command version 3, one heater, one head, no head resolution), SpecV3 with
    // three SD dot sizes, white last. Its white layer and lamps follow its UV mode (below).
    Fields fields = kEveryRecord + kNewerLayout;
    // Rendering intent 1; Ethernet; dot kind 2 with the SD sizes 3, 2, 1 and so no wave; 720 x
    // 720 dpi; one pass one way.
    fields += {{1632, 1},        {1660, 1},   {4760, 31480000}, {4792, 4096 * 1024}, {4796, 0},
               {4800, 3 * 1000}, {7380, 3},   {7404, 2},        {7516, 0},           {7632, 0},
               {7764, 1},        {7768, 3},   {7772, 3},        {7776, 2},           {7780, 1},
               Byte(7792, 0),    {7796, 720}, {7800, 720},      {7804, 1},           {7808, 0},
               {7812, 1},        {7816, 1}};
    // No wave form; MskID 2 lacks bit 2; nothing of version 5; no media correction, no top
    // blower; heater 1 at 40 within 25..60; no QS scan resolution of 720.
    fields += {{7824, 0}, {7828, 0},  {7832, 0}, {7836, 0}, {7840, 0}, {7852, 0},    {7860, 0},
               {7868, 0}, {7876, 0},  {7880, 0}, {7884, 0}, {7932, 0}, {7936, -1},   {7940, 1},
               {7944, 1}, {7948, 40}, {7952, 0}, {8016, 0}, {8028, 0}, Byte(7992, 0)};
    // No feed speed, a UV lamp; no pass mask, no slot exchange, no colour specification; ink 133
    // at 100 %; 8 bits, library 3.2, one head.
    const int dots = condition->IsVariableDot() ? 2 : 1;
    fields += {{8084, 0},     {8088, -1},   {8092, -1},     {8096, -1}, {8516, 1},      {8636, 0},
               {8640, 0},     {8936, 0},    {9648, 0},      {9656, 0},  {9712, 3},      {9720, 1},
               {9736, 1},     {9740, 9001}, {9744, 255},    {12100, 8}, {12104, 5},     Byte(12112, 0),
               {12116, 1},    {12128, 0},   {12132, 0},     {13704, 1}, Byte(13708, 0), Byte(13709, 0),
               {13712, dots}, {16480, 0},   Byte(16644, 0), {17180, 0}};
    ExpectFields(Bytes(record), fields);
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
    // Model VB6402001 (command version 2: the older layout, two heaters) with a RIP V2 profile
    // of one dot size, silver replacing yellow.
    Fields fields = kEveryRecord + Repeated({7424, 7428, 7432, 7448, 7456, 7524, 9716}, -1) +
                    Repeated({7452, 7460, 7464, 7520, 7528, 7532, 7536, 7544, 7636, 7652,
                              7684, 7688, 7692, 7696, 8316, 8320, 8324, 8328, 8332, 8336},
                             0);
    // Rendering intent 0; USB 2; wave 4, no SD dot sizes; 720 x 720 dpi and dot kind 1; pass 4
    // one way, overprint 2, high speed; the bridge's model flag.
    fields +=
        {{1632, 0},   {1660, 5},   {4760, 65800002}, {4792, 3072 * 1024}, {4796, 0},   {4800, 50 * 1000},
         {7380, 2},   {7516, 4},   {7632, 0},        {7764, 0},           {7388, 720}, {7392, 720},
         {7396, 720}, {7400, 720}, {7404, 1},        {7412, 4},           {7416, 1},   {7420, 2},
         {7436, 1},   {7444, 1},   {7476, 1}};
    // Media correction -3 and the model's feed correction 3; heater 1 at 30 within 20..50,
    // heater 2's 60 beyond 25..45 gives its minimum; nothing of the newer layout.
    fields += {{7480, 1},  {7484, 1}, {7488, -3}, {7492, 3},     {7496, 1}, {7500, 1},
               {7504, 30}, {7508, 0}, {7512, 25}, Byte(7792, 0), {7804, 0}, Byte(8000, 0)};
    // The estimate; silver 133 at 90 % replacing yellow (kind 3); 8 bits, library 1.0, one head.
    fields +=
        {{9648, 0},      {9656, 1},  {9712, 0},      {9720, 1},    {9736, 1},  {9740, 9001},   {9744, 230},
         {12100, 8},     {12104, 5}, Byte(12112, 0), {12116, 1},   {13704, 4}, Byte(13709, 0), {13716, 1},
         Byte(16644, 0), {17180, 1}, {17184, 3},     {17188, 133}, {17268, 1}};
    ExpectFields(Bytes(record), fields);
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
        // Pass 8 of ratio 4: pass value 2 in the check values; the band feed cuts 8 passes.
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
        // Start 40 (mask flags hold 2), one direction: f = (4 * 178 - 40) / 8 = 84, a multiple of 4 -> 81.
        EXPECT_EQ(record.GetInt(rjs::kBandRows), 81);
        EXPECT_EQ(record.GetInt(rjs::kBandFeed), 40 + 8 * 81);
        EXPECT_EQ(record.GetInt(rjs::kMaskStart), 40);
    }
    {
        // Pass 2 below the ratio: its check value is 0, which the bridge's pass check refuses.
        CPrintCondition print;
        print.m_nPass = 2;
        CRipSettingsRecord record;
        Fill(record, profile, print, *condition);
        EXPECT_EQ(record.GetInt(rjs::kCheckPass), 0);
        // No pass at all: no band can be cut; a clear error instead of a division by 0.
        print.m_nPass = 0;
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

// The older layout carries a pass-mask print's values after its own: here a model of 100
// nozzles at 360 dpi printing 720 dpi (ratio 2) in 4 passes both ways (the model has no
// second direction, so step 1) from start 0: f = (2 x 100) / 4 = 50, a multiple of 2, so 49;
// feed = 4 x 49 = 196.
TEST_F(RipSettingsRecordTest, OlderLayoutPassMaskCarriesThePrintsBands)
{
    const QString table = QStringLiteral("Parameter/ModelData.ini");
    m_install.WriteFile(
        table,
        m_install.ReadFile(table).replace(
            "HeadRes=720", "HeadRes=360\r\nPassControl=1\r\nPassMask=PM8\r\nHeadNozzle=100\r\nHeadEdge=0"));
    CModelDataParamSingleton::DeleteInstance();
    ProfileSpec spec = SpecV2();
    spec.mask = true;
    spec.maskParams = {3, 8};
    spec.media.push_back({7, {100, 90}});
    const auto condition = Condition(kModelV2, QStringLiteral("0040200101"), 720);
    CPrintCondition print;
    print.m_nPass = 4;
    print.m_nDirection = 0;
    CRipSettingsRecord record;
    Fill(record, WriteProfile(QStringLiteral("v2mask.cot"), spec), print, *condition);
    ExpectFields(
        Bytes(record),
        {{13660, 196}, {13664, 49}, {8316, 1}, {8320, 4}, {8324, 49}, {8328, 1}, {8332, 196}, {8336, 360}});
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

// Split-head mode 2 on the three heads of VM1601001 (widths 360, 360, 300; overlaps 8, 6, 4):
// the heads of the page index's parity keep their width, every other head loses the overlaps
// on both sides, and no head keeps an overlap.
TEST_F(RipSettingsRecordTest, SplitHeadsOfModeTwoAlternateByPage)
{
    const QString profile = WriteProfile(QStringLiteral("v5.icc"), SpecV5());
    const auto condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
    CAppParamSingleton::DeleteInstance();
    CPrintCondition print;
    PrintV5(print);
    print.m_port.SetOutputPath(m_install.DemoDir() + QStringLiteral("/jobs/20240101_000000_000"));
    print.m_nHeadSplit = 2;
    CRipSettingsRecord record;
    Fill(record, profile, print, *condition);
    const struct
    {
        int page;
        std::vector<std::int32_t> heads; // per head: width, overlap, print width, kept overlap
    } cases[] = {
        {0, {360, 8, 360, 0, 360, 6, 360 - 8 - 6, 0, 300, 4, 300, 0}},
        {1, {360, 8, 360 - 8, 0, 360, 6, 360, 0, 300, 4, 300 - 6 - 4, 0}},
        {2, {360, 8, 360, 0, 360, 6, 360 - 8 - 6, 0, 300, 4, 300, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        bool placed = false;
        record.PreparePageOutput(c.page, [&](int, int) { placed = true; });
        EXPECT_FALSE(placed);
        const std::vector<std::int32_t> table = Ints(record, 12124);
        ASSERT_EQ(table.size(), 3u * 44 / 4);
        std::vector<std::int32_t> heads;
        for (std::size_t h = 0; h < 3; ++h)
            heads.insert(heads.end(), table.begin() + std::ptrdiff_t(11 * h),
                         table.begin() + std::ptrdiff_t(11 * h + 4));
        EXPECT_EQ(heads, c.heads);
    }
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
