#pragma once
// The entry points of the RIP engine library and the records its raster calls take. Like
// RipJobSettings.h it is plain C++ shared by both sides, and follows that header's layout rules:
// the records are byte arrays of 32-bit little-endian fields, and a field that names a block of
// memory holds a handle of the program's table, never a pointer.
//
// The engine reaches those blocks through the callback record it is handed when a rendering
// opens; that record is the one place where the two sides exchange native function addresses,
// since both run in the same process.
//
// Call order per rendering (one layer of one page):
//   RenderingSetupEnv(settings) -> PlusRenderingProfileLoad(settings) -> PlusRenderingProfileNColor
//   (colour block) -> PlusRenderingProfileNColorExtra(ink block, colour block) ->
//   PlusRenderingOpen(settings, callbacks) -> PlusRipRasterStart(header) -> per band
//   [PlusRipColorTransfer(transfer)] PlusRipRasterData(band) -> PlusRipRasterPage() ->
//   PlusRenderingClose(close result) -> PlusRenderingProfileClose()
// RenderingCancel() may come at any point after the raster started.

#include "ktxrip/RipJobSettings.h"

#include <cstddef>
#include <cstdint>

namespace ktxrip {

// The library file in the program's folder.
inline constexpr char kLibraryFileName[] = "libKtxRip.so";

// Results: 1 TRUE, 0 FALSE.
using RipBool = int;

// ---- Export names ----

namespace exports {
// The standard table: looked up, and of them only RenderingCancel and RenderingSetupEnv called.
inline constexpr const char* kStandard[] = {
    "RipRasterStart",       "RipRasterData",      "RipRasterPage",         "RipColorTransfer",
    "RenderingOpen",        "RenderingClose",     "RenderingCancel",       "RenderingSetupEnv",
    "RenderingProfileLoad", "RenderingProfileClose", "RenderingProfileParms", "RenderingDeviceAdjustParms",
};
// The Plus table: every job runs these.
inline constexpr const char* kPlus[] = {
    "PlusRipRasterStart",      "PlusRipRasterData",         "PlusRipRasterPage",
    "PlusRipColorTransfer",    "PlusRenderingOpen",         "PlusRenderingClose",
    "PlusRenderingProfileLoad", "PlusRenderingProfileClose", "PlusRenderingProfileNColor",
    "PlusRenderingProfileNColorExtra",
};
inline constexpr int kStandardCount = int(sizeof kStandard / sizeof kStandard[0]);
inline constexpr int kPlusCount = int(sizeof kPlus / sizeof kPlus[0]);
static_assert(kStandardCount == 12 && kPlusCount == 10);

// The library's version, in place of a file-version resource.
inline constexpr char kVersion[] = "KtxRipGetVersion";
} // namespace exports

// ---- The callback record of PlusRenderingOpen ----

// The program's handle table as the engine sees it. Resolve gives the block's bytes and size (null
// for an unknown handle); Allocate makes a zeroed block the engine owns until it releases it or
// the job ends (0 when it cannot be had); Release gives such a block back.
using RipResolveFn = unsigned char* (*)(void* context, RipHandle handle, std::uint32_t* size);
using RipAllocateFn = RipHandle (*)(void* context, std::uint32_t size);
using RipReleaseFn = void (*)(void* context, RipHandle handle);
using RipAbortFn = void (*)();

struct tagRipCallbacks
{
    RipAbortFn pfnAbort = nullptr; // the engine's only way to report a failure while rasterising
    void* pReserved = nullptr;     // 0
    RipResolveFn pfnResolve = nullptr;
    RipAllocateFn pfnAllocate = nullptr;
    RipReleaseFn pfnRelease = nullptr;
    void* pContext = nullptr;
};

// ---- Signatures ----

using PFN_RecordCall = RipBool (*)(unsigned char* record);
using PFN_TwoRecords = RipBool (*)(unsigned char* first, unsigned char* second);
using PFN_Open = RipBool (*)(unsigned char* settings, const tagRipCallbacks* callbacks);
using PFN_NoArguments = RipBool (*)();
using PFN_Version = RipBool (*)(int* major, int* minor, int* build, int* revision);

// ---- Records of the raster calls ----

// tagRipRasterHeader (PlusRipRasterStart): planes, bits per sample, 1, raster height, raster width.
namespace rrh {
constexpr std::size_t kPlanes = 0;
constexpr std::size_t kBits = 4;
constexpr std::size_t kOne = 8;
constexpr std::size_t kHeight = 12;
constexpr std::size_t kWidth = 16;
constexpr std::size_t kSize = 20;
} // namespace rrh

// tagRipRasterData (PlusRipRasterData): rows of the band, row length in samples, handle of the
// band buffer. The buffer holds, row after row, every plane one row long, plane 0 first; a
// sample is one byte, or two (little-endian) with 16 bits per sample.
namespace rrd {
constexpr std::size_t kRows = 0;
constexpr std::size_t kRowLength = 4;
constexpr std::size_t kBuffer = 8;
constexpr std::size_t kSize = 12;
} // namespace rrd

// tagRipColorTransfer (PlusRipColorTransfer): pixel count, 0, 1, 0, input kind (0 RGB, 1 CMYK,
// 2 other), 1, 0, 0, bits per sample, largest sample value, then up to kMaxPlanes plane handles
// and a 0 entry. Each plane holds pixel-count samples. On entry the table names the input
// planes; on return the engine's output planes, one per channel.
namespace rct {
constexpr std::size_t kPixelCount = 0;
constexpr std::size_t kInputKind = 16;
constexpr std::size_t kBits = 32;
constexpr std::size_t kMaxSample = 36;
constexpr std::size_t kPlaneTable = 40;
constexpr int kMaxPlanes = 256;
constexpr std::size_t kSize = kPlaneTable + 4 * (kMaxPlanes + 1);
} // namespace rct

enum RipInputKind : int
{
    INPUT_RGB = 0,
    INPUT_CMYK = 1,
    INPUT_OTHER = 2,
};

// The colour block the profile load fills (PlusRenderingProfileNColor gets its address) spans
// [kColorBlock, kExtraCount); the ink block of PlusRenderingProfileNColorExtra is the count at
// kExtraCount and its codes.
constexpr std::size_t kColorBlockSize = rjs::kExtraCount - rjs::kColorBlock;
constexpr std::size_t kExtraBlockSize = 4 + 4 * std::size_t(rjs::kSpecialEntryMax);

// ---- The stand-in's settings and recording ----

// Machine-hive key of the stand-in library's settings (values below).
inline constexpr char kSettingsKey[] = "SOFTWARE\\Velmora\\KtxRip";
// Ethernet printers: the print-data port (dword, default 9100) and the bound of every wait on
// the printer in milliseconds (dword, default 3000).
inline constexpr char kValuePrintPort[] = "PrintPort";
inline constexpr char kValueTimeoutMs[] = "TimeoutMs";
inline constexpr unsigned kDefaultPrintPort = 9100;
inline constexpr unsigned kDefaultTimeoutMs = 3000;
// Colour channels of every profile (dword, default 4, 1 to 16).
inline constexpr char kValueColorPlanes[] = "ColorPlanes";
// Spool files (dword, default 0): 1 adds every rendering to the end of an existing spool file,
// as a printer takes job after job, so that the pages of a chart printed one job at a time all
// reach a reader of the file; 0 starts the file again with the first rendering of each load.
inline constexpr char kValueSpoolAppend[] = "SpoolAppend";
// A file (text) every call is recorded into (below); none when absent.
inline constexpr char kValueRecordFile[] = "RecordFile";
// Fault injection: the export (text) that fails at its FailAt-th call since the library was
// loaded (dword, default 1). Calls whose result the program tests return FALSE; the raster calls
// report through the abort callback; the others return FALSE.
inline constexpr char kValueFailCall[] = "FailCall";
inline constexpr char kValueFailAt[] = "FailAt";

// The recording: per call, the export name and every record handed to it, each as
// u32 byte count and bytes (little-endian):
//   u32 name length, name, u32 argument count, per argument: u32 size, bytes.
// Arguments: the settings record (17376 bytes) for RenderingSetupEnv, PlusRenderingProfileLoad
// and PlusRenderingOpen; the colour block for PlusRenderingProfileNColor; the ink block and the
// colour block for PlusRenderingProfileNColorExtra; the header for PlusRipRasterStart; the
// transfer record followed by its input planes for PlusRipColorTransfer; the band record and the
// band buffer for PlusRipRasterData; the close result as handed over for PlusRenderingClose.

// ---- The raster stream written to the port ----
//
// Per rendering: "KTXR", u32 version 1, then for the raster: "PAGE" and the five header values;
// per band "BAND", u32 rows, u32 row length, u32 byte count and the band buffer's bytes; at the
// page end "EOPG", u32 band count, u64 band bytes. A spool file is created by the first rendering
// after the library was loaded; later renderings append to it.
inline constexpr char kStreamMagic[] = "KTXR";
inline constexpr std::uint32_t kStreamVersion = 1;

} // namespace ktxrip
