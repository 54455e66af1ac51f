#pragma once
// The records the program and the RIP engine library hand each other: the job-settings record
// passed to every rendering call, and the close result the engine fills when a rendering ends.
// Header-only and plain C++ (no Qt, no program headers), so that the engine library includes it
// without depending on the program, and the program without linking the engine.
//
// Layout rules, fixed for both sides:
//   - sizes and offsets are bytes from the start of the record and never change;
//   - integers are 32-bit two's complement, little-endian; floats IEEE 754 single, little-endian;
//   - wide texts are UTF-16LE code units, zero-terminated inside their field, cut on a character
//     boundary (never inside a surrogate pair);
//   - the fields that once held 32-bit addresses hold 32-bit handles (RipHandle) instead. A
//     handle names a block owned by the program's bridge, which resolves it through a table of
//     its own; 0 is no block. A handle is never a pointer, truncated or not.
// The accessors below read and write those forms byte by byte, whatever the host.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ktxrip {

using RipHandle = std::uint32_t;
constexpr RipHandle kNoHandle = 0;

// ---- The job-settings record ----

constexpr std::size_t kRipJobSettingsSize = 17376;

struct tagRipJobSettings
{
    alignas(8) unsigned char bytes[kRipJobSettingsSize];
};
static_assert(sizeof(tagRipJobSettings) == kRipJobSettingsSize);

// Field offsets. Fields the program writes with a fixed value only are not named here; the
// program lists them beside the code that writes them.
namespace rjs {

// Handle of 260 UTF-16 units: the installation root folder; the job folder.
constexpr std::size_t kRootFolder = 28;
constexpr std::size_t kJobFolder = 32;
// Text: the Lab profile file of the installation.
constexpr std::size_t kLabProfile = 44;
constexpr std::size_t kLabProfileUnits = 260;
// 1, and the handle of that field (a block of 4 bytes: the field itself).
constexpr std::size_t kEnvFlag = 1096;
constexpr std::size_t kEnvFlagRef = 1100;
// 1 when the engine route code is not 0.
constexpr std::size_t kColorMatching = 1632;
// The engine route code the profile is loaded with.
constexpr std::size_t kRouteCode = 1660;
// Texts of 256 units: input profiles, then the texts written at every open.
constexpr std::size_t kTextUnits = 256;
constexpr std::size_t kRGBProfile = 1684;
constexpr std::size_t kCMYKProfile = 2196;
constexpr std::size_t kProfilePath = 2708;
constexpr std::size_t kReplaceFile = 3732;
constexpr std::size_t kSpecialColorFile = 4244;

// Port: device code and the port block.
constexpr std::size_t kPortDevice = 4760;
constexpr std::int32_t kPortDeviceFile = 41730000;
constexpr std::int32_t kPortDevice1394 = 13940000;
constexpr std::int32_t kPortDeviceUSB2 = 65800002;
constexpr std::int32_t kPortDeviceEther = 31480000;
constexpr std::size_t kPortBlock = 4792;   // buffer in bytes (port-less: 0x100000)
constexpr std::size_t kPortWord1 = 4796;   // file port 1, others 0
constexpr std::size_t kPortWord2 = 4800;   // file port: list-A count; IEEE 1394: 3; USB2, Ethernet: timeout (ms)
constexpr std::size_t kPortWord3 = 4804;   // IEEE 1394: timeout (ms); USB2, Ethernet: device data
constexpr std::size_t kDeviceData1394 = 4808;
constexpr std::size_t kDeviceDataOther = 4804;
// Device data: the plot-device path, then the status-device path, narrow, 1024 bytes each.
constexpr std::size_t kDevicePathBytes = 1024;
constexpr std::size_t kPortLessZeroBytes = 520;
constexpr std::int32_t kPortLessBuffer = 0x100000;
// File port and the sibling-tool installation: the spool (list A) and list-B names, handles of
// count x 260 units.
constexpr std::size_t kListACount = 4800;
constexpr std::size_t kListA = 5324;
constexpr std::size_t kListBCount = 5332;
constexpr std::size_t kListB = 5336;
constexpr std::size_t kListNameUnits = 260;

// The printer command block, [begin, end).
constexpr std::size_t kPrinterBlockBegin = 7380;
constexpr std::size_t kPrinterBlockEnd = 9104;
constexpr std::size_t kCmdVersion = 7380;
constexpr std::size_t kModelKind = 7408;
constexpr std::size_t kWaveParam = 7516;
constexpr std::size_t kAbsCoord = 7632;
constexpr std::size_t kDotSizeSDValid = 7764;
constexpr std::size_t kDotSizeSDCount = 7768;
constexpr std::size_t kDotSizeSD = 7772;
constexpr int kDotSizeSDMax = 5;
// Older layout (command versions 1 and 2).
constexpr std::size_t kOldDeviceResX = 7388;
constexpr std::size_t kOldDeviceResY = 7392;
constexpr std::size_t kOldScanRes = 7396;
constexpr std::size_t kOldFeedRes = 7400;
constexpr std::size_t kDotKind = 7404; // both layouts
constexpr std::size_t kOldPass = 7412;
constexpr std::size_t kOldDirection = 7416;
constexpr std::size_t kOldOverprint = 7420;
constexpr std::size_t kOldHighSpeed = 7436;
constexpr std::size_t kOldModelFlag = 7476;
constexpr std::size_t kOldMediaCorrect = 7480; // valid, valid, value
constexpr std::size_t kOldMediaFeedCorrect = 7492;
constexpr std::size_t kOldHeaterOn = 7496;
constexpr std::size_t kOldHeaters = 7500; // two (valid, temperature) pairs
constexpr int kOldHeaterMax = 2;
constexpr std::size_t kOldWhiteLayer = 7684; // four values
constexpr std::size_t kOldPassMask = 8316;   // six values
// Newer layout (command version 3 and above).
constexpr std::size_t kWaveParamByte = 7792;
constexpr std::size_t kDeviceResX = 7796;
constexpr std::size_t kDeviceResY = 7800;
constexpr std::size_t kPass = 7804;
constexpr std::size_t kHighSpeed = 7808;
constexpr std::size_t kDirection = 7812;
constexpr std::size_t kOverprint = 7816;
constexpr std::size_t kWaveFormValid = 7824;
constexpr std::size_t kWaveForm = 7828;
constexpr std::size_t kPrinterMaskValid = 7832;
constexpr std::size_t kPrinterMask = 7836;
constexpr std::size_t kOutputSettingValue = 7852; // valid, value (version 5 and above)
constexpr std::size_t kPrintModeSet = 7860;       // valid, value (version 5 and above)
constexpr std::size_t kDrawingCode = 7868;        // valid, value (version 5 and above)
constexpr std::size_t kMediaCorrect = 7876;       // valid, valid, value
constexpr std::size_t kTopBlower = 7932;          // valid, value
constexpr std::size_t kHeaterOn = 7940;
constexpr std::size_t kHeaters = 7944; // four (valid, temperature) pairs
constexpr int kHeaterMax = 4;
constexpr std::size_t kFourHeaters = 7992; // byte
constexpr std::size_t kPrintableArea = 8016;
constexpr std::size_t kPrintableWidth = 8020;
constexpr std::size_t kPrintableBottom = 8024;
constexpr std::size_t kInkSetBlock = 8028; // valid, ink count max, ink-set code parts (3)
constexpr std::size_t kWhiteLayer = 8048;  // on, 1, quality, layer, special-ink flags
constexpr std::size_t kMediaFeedSpeed = 8084; // valid, -1, -1, value
constexpr std::size_t kUVLampOn = 8516;
constexpr std::size_t kUVPreset = 8372; // UV-preset model: lamp values
constexpr int kUVPresetMax = 34;
constexpr std::size_t kUVPresetCount = 8508;
constexpr std::size_t kUVPresetCount2 = 8512;
constexpr std::size_t kUVSplitValues = 8520; // handle of one handle per split, each of its values
constexpr std::size_t kUVSplitCounts = 8524; // handle of one value count per split
constexpr std::size_t kUVSplitCount = 8528;
constexpr std::size_t kFeedFlag = 8604;
constexpr std::size_t kFeedDirection = 8608;
constexpr std::size_t kFeedBottom = 8616;
constexpr std::size_t kNoToggle = 8620;      // -1; byte 8624 1; 8888 1; 8892 0; 8904 0
constexpr std::size_t kNoToggleByte = 8624;
constexpr std::size_t kNoToggle2 = 8888;
constexpr std::size_t kPassMaskCodes = 8636; // 1: per-ink code pairs at kPassMaskInks
constexpr std::size_t kSlotExchange = 8640;  // valid, count, then (code, second code, slot kind)
constexpr int kSlotExchangeMax = 16;
constexpr std::size_t kColorSpec = 8936; // valid, count, then codes
constexpr int kColorSpecMax = 40;

// Page placement (written while pages are placed).
constexpr std::size_t kPageOriginY = 7472;
constexpr std::size_t kPageOriginX = 7628;
constexpr std::size_t kPageRight = 9112;
constexpr std::size_t kPageBottom = 9116;

constexpr std::size_t kHalftone = 9648;
constexpr std::size_t kInkEstimate = 9656;
// Special layer: mode, -1, repeat value, entry count and (engine ink code, density) pairs.
constexpr std::size_t kSpecialMode = 9712;
constexpr std::size_t kSpecialRepeat = 9720;
constexpr std::size_t kSpecialCount = 9736;
constexpr std::size_t kSpecialEntries = 9740;
constexpr int kSpecialEntryMax = 28;
constexpr std::size_t kColorBlock = 9964;
constexpr std::size_t kExtraCount = 10472;
constexpr std::size_t kExtraCodes = 10476;
// Filled by the engine during the profile load.
constexpr std::size_t kEngineNonColorPlanes = 10136;
constexpr std::size_t kEnginePlaneCount = 10304;
constexpr std::size_t kEngineBitsPerSample = 12096;

constexpr std::size_t kCallbackA = 11804; // handles of two program callbacks
constexpr std::size_t kCallbackB = 11808;
constexpr std::size_t kBitDepth = 12100;
constexpr std::size_t kProfileVersionRule = 12104;
constexpr std::size_t kCmmID = 12108;
// Heads: several-heads byte, count, handle of count head records.
constexpr std::size_t kHeadSeveral = 12112;
constexpr std::size_t kHeadCount = 12116;
constexpr std::size_t kHeadTable = 12124;
constexpr std::size_t kHeadRecordSize = 44;
constexpr std::size_t kHeadWidth = 0;    // in a head record
constexpr std::size_t kHeadOverlap = 4;  // in a head record
constexpr std::size_t kHeadPrintWidth = 8;
constexpr std::size_t kHeadKeptOverlap = 12;
// Handle of the multi-calibration code (4 bytes) and 1 when there is one.
constexpr std::size_t kMultiCalibration = 12128;
constexpr std::size_t kMultiCalibrationOn = 12132;
constexpr std::size_t kFirstPage = 12136;     // 1 for the first page
constexpr std::size_t kFirstPageByte = 12140; // byte
constexpr std::size_t kListBNames = 12144;    // float: list-B count

// Pass-mask parameters (12 values) with the band values written over three of them.
constexpr std::size_t kMaskParams = 13656;
constexpr int kMaskParamCount = 12;
constexpr std::size_t kBandFeed = 13660;
constexpr std::size_t kBandRows = 13664;
constexpr std::size_t kBandCount = 13668;
constexpr std::size_t kMaskStart = 13680;
constexpr std::size_t kPassValue = 13704;
constexpr std::size_t kHighSpeedByte = 13708;
constexpr std::size_t kBiDirectionByte = 13709;
constexpr std::size_t kDotMode = 13712;
constexpr std::size_t kFeedHeadRatio = 13716;
constexpr std::size_t kPassDensities = 13804;
constexpr int kPassDensityMax = 16;
constexpr std::size_t kPassMaskName = 13868;
constexpr std::size_t kPassMaskNameUnits = 260;
constexpr std::size_t kPageOriginMaskX = 16468;
constexpr std::size_t kPageOriginMaskY = 16472;
constexpr std::size_t kInkSlotFlagKind = 16480;
constexpr std::size_t kInkSlotFlags = 16484; // (ink id, flag) pairs
constexpr int kInkSlotFlagMax = 20;
// Pass-mask check values.
constexpr std::size_t kPassMaskByte = 16644;
constexpr std::size_t kCheckMaskParam = 16648;
constexpr std::size_t kCheckPass = 16652;
constexpr std::size_t kCheckHighSpeed = 16656;
constexpr std::size_t kCheckDot = 16660;
constexpr std::size_t kCheckInkCount = 16664;
constexpr std::size_t kPassMaskInks = 16668; // (flag, engine ink code) pairs
constexpr int kPassMaskInkMax = 64;
constexpr std::size_t kSilverKind = 17180; // 1, kind, 133; 17268: 1
constexpr std::size_t kLayerCode = 17372;

} // namespace rjs

// ---- The close result ----

constexpr std::size_t kCloseResultSize = 728;
namespace rcr {
constexpr std::size_t kBufferA = 0;   // handle of 40 bytes
constexpr std::size_t kBufferB = 4;   // handle of 40 bytes
constexpr std::size_t kBufferC = 708; // handle of 840 bytes
constexpr std::size_t kBufferABytes = 40;
constexpr std::size_t kBufferBBytes = 40;
constexpr std::size_t kBufferCBytes = 840;
constexpr std::size_t kInkCount = 36;
constexpr std::size_t kInkEntries = 48; // per ink: id, 4 bytes, dot counts of sizes 0..2 (int64)
constexpr std::size_t kInkEntrySize = 32;
constexpr int kInkEntryMax = 20;
} // namespace rcr

struct tagRipCloseResult
{
    alignas(8) unsigned char bytes[kCloseResultSize];
};
static_assert(sizeof(tagRipCloseResult) == kCloseResultSize);
static_assert(rcr::kInkEntries + rcr::kInkEntryMax * rcr::kInkEntrySize <= rcr::kBufferC);

// ---- Access by offset, little-endian on any host ----

inline std::uint32_t GetU32(const unsigned char* base, std::size_t offset)
{
    const unsigned char* p = base + offset;
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

inline void SetU32(unsigned char* base, std::size_t offset, std::uint32_t value)
{
    unsigned char* p = base + offset;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::int32_t GetInt(const unsigned char* base, std::size_t offset)
{
    return static_cast<std::int32_t>(GetU32(base, offset));
}

inline void SetInt(unsigned char* base, std::size_t offset, std::int32_t value)
{
    SetU32(base, offset, static_cast<std::uint32_t>(value));
}

inline std::int64_t GetInt64(const unsigned char* base, std::size_t offset)
{
    return static_cast<std::int64_t>(std::uint64_t(GetU32(base, offset)) |
                                     (std::uint64_t(GetU32(base, offset + 4)) << 32));
}

inline float GetFloat(const unsigned char* base, std::size_t offset)
{
    const std::uint32_t bits = GetU32(base, offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void SetFloat(unsigned char* base, std::size_t offset, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    SetU32(base, offset, bits);
}

// Writes units code units as a zero-terminated text into a field of fieldUnits units, cut to
// fieldUnits - 1 units on a character boundary; the rest of the field is zeroed.
inline void SetText(unsigned char* base, std::size_t offset, std::size_t fieldUnits, const char16_t* text,
                    std::size_t units)
{
    if (fieldUnits == 0)
        return;
    std::size_t keep = units < fieldUnits - 1 ? units : fieldUnits - 1;
    if (keep > 0 && keep < units && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF)
        --keep;
    unsigned char* p = base + offset;
    std::memset(p, 0, fieldUnits * 2);
    for (std::size_t i = 0; i < keep; ++i) {
        p[2 * i] = static_cast<unsigned char>(text[i] & 0xFF);
        p[2 * i + 1] = static_cast<unsigned char>(text[i] >> 8);
    }
}

// The number of units before the terminator (fieldUnits when there is none); reads them into
// out when it is not null.
inline std::size_t GetText(const unsigned char* base, std::size_t offset, std::size_t fieldUnits, char16_t* out)
{
    const unsigned char* p = base + offset;
    std::size_t n = 0;
    for (; n < fieldUnits; ++n) {
        const char16_t unit = static_cast<char16_t>(p[2 * n] | (p[2 * n + 1] << 8));
        if (unit == 0)
            break;
        if (out)
            out[n] = unit;
    }
    return n;
}

} // namespace ktxrip
