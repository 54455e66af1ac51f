/*
 * Takes a rendering from the program call by call and writes it as a tagged byte stream to a file,
 * a device path or a socket. SetupEnv reads the settings and ProfileLoad the curves; Open starts
 * the stream, RasterStart a page; ColorTransfer turns input samples into ink planes, RasterData
 * adjusts and writes a band, RasterPage ends the page and Close reports dot counts. The calls
 * share one CEngine and take m_mutex, while the helpers expect it to be held. Buffers are reached
 * through handles that the program's callbacks resolve.
 */
#include "ktxrip/Engine.h"

#include "platform/MachineSetting.h"

#include <QDir>
#include <algorithm>
#include <cstring>

namespace ktxrip {

namespace {

// Band rows and planes the raster calls accept.
constexpr int kMaxBandRows = 64;
// Also keeps the arithmetic small: 64 rows of 2^20 pixels are 2^26, which fits an int.
constexpr int kMaxSide = 1 << 20;

// The program's ink id of an engine ink code, for the dot counts of the non-colour planes.
struct CodeToInk
{
    int code;
    int ink;
};
constexpr CodeToInk kCodeToInk[] = {
    {230, 1},    {330, 2},    {90, 3},     {10, 4},     {231, 5},    {331, 6},    {40, 7},
    {180, 8},    {360, 9},    {270, 10},   {80, 11},    {11, 12},    {300, 13},   {271, 14},
    {1000, 15},  {91, 16},    {12, 17},    {9000, 131}, {9010, 132}, {9001, 133}, {9002, 134},
    {9030, 136}, {9031, 137}, {9003, 138}, {9032, 139}, {9033, 140}, {9021, 144}, {9022, 147},
    {9023, 149}, {9024, 151}, {380, 20},   {160, 21},   {70, 22},    {390, 23},   {370, 52},
};

// A code that is not in the table is returned unchanged, so the result is not proof of a known
// ink. Code 90 gives ink 3.
int InkOfCode(int code)
{
    for (const CodeToInk& e : kCodeToInk)
        if (e.code == code)
            return e.ink;
    return code;
}

// The first text of a block of 260-unit names.
QString FirstName(const unsigned char* block, std::size_t size)
{
    // The size is in bytes and a unit takes two, so a block shorter than one full name is refused.
    if (!block || size < rjs::kListNameUnits * 2)
        return {};
    std::vector<char16_t> units(rjs::kListNameUnits);
    const std::size_t n = GetText(block, 0, rjs::kListNameUnits, units.data());
    return QDir::fromNativeSeparators(QString::fromUtf16(units.data(), qsizetype(n)));
}

QByteArray NarrowField(const unsigned char* base, std::size_t offset, std::size_t bytes)
{
    const char* p = reinterpret_cast<const char*>(base + offset);
    // Stops at the first zero or at the end of the field, since a name that fills the field has no
    // terminator.
    return QByteArray(p, qsizetype(strnlen(p, bytes)));
}

// The dot size an 8-bit sample prints with: 0 small, 1 middle, 2 large; -1 none.
int DotSize(unsigned value)
{
    // Three equal ranges of 85 values: 1 to 85, 86 to 170 and 171 to 255. Zero prints nothing.
    return value == 0 ? -1 : value < 86 ? 0 : value < 171 ? 1 : 2;
}

} // namespace

CEngine& CEngine::Instance()
{
    // Lives until the library is unloaded, which ends every rendering with it.
    static CEngine engine;
    return engine;
}

// ---- Settings, faults, recording ----

void CEngine::ReadSettings()
{
    const QString key = QString::fromLatin1(kSettingsKey);
    Settings s;
    s.printPort = platform::MachineSettingDword(key, QString::fromLatin1(kValuePrintPort)).value_or(kDefaultPrintPort);
    s.timeoutMs = platform::MachineSettingDword(key, QString::fromLatin1(kValueTimeoutMs)).value_or(kDefaultTimeoutMs);
    // Missing means 4; other values are brought into 1 .. 16.
    s.colorPlanes =
        int(std::clamp<quint32>(platform::MachineSettingDword(key, QString::fromLatin1(kValueColorPlanes)).value_or(4),
                                1, 16));
    s.spoolAppend =
        platform::MachineSettingDword(key, QString::fromLatin1(kValueSpoolAppend)).value_or(0) == 1;
    s.recordFile = platform::MachineSettingText(key, QString::fromLatin1(kValueRecordFile)).value_or(QString());
    s.failCall = platform::MachineSettingText(key, QString::fromLatin1(kValueFailCall)).value_or(QString()).toLatin1();
    // Calls are counted from 1, so 0 would not match any of them.
    s.failAt = std::max<quint32>(1, platform::MachineSettingDword(key, QString::fromLatin1(kValueFailAt)).value_or(1));
    // Zero and values that do not fit a 16-bit port fall back to the default, as do timeouts of
    // zero or above ten minutes below.
    if (s.printPort == 0 || s.printPort > 0xFFFF)
        s.printPort = kDefaultPrintPort;
    if (s.timeoutMs == 0 || s.timeoutMs > 600000)
        s.timeoutMs = kDefaultTimeoutMs;
    m_settings = s;
    m_bSettingsRead = true;
    // The record file is closed only when its name changes; otherwise rereading the settings
    // leaves it open and recording goes on.
    if (m_record.fileName() != s.recordFile) {
        m_record.close();
        m_record.setFileName(s.recordFile);
    }
}

// Counts the call under its name and says whether it is the one chosen to fail. With failAt 3, the
// third call of that name fails and the fourth works again. The callers ask this before Record,
// because it loads the settings on first use and Record depends on them.
bool CEngine::Fails(const char* name)
{
    if (!m_bSettingsRead)
        ReadSettings();
    const unsigned count = ++m_calls[QByteArray(name)];
    return !m_settings.failCall.isEmpty() && m_settings.failCall == name && count == m_settings.failAt;
}

void CEngine::Record(const char* name, std::initializer_list<Argument> arguments)
{
    RecordAll(name, std::vector<Argument>(arguments));
}

// Appends one call to the record file: name length, name, argument count, then for each argument
// its size and bytes. A null argument is written with size 0, so the count still matches. Does
// nothing without a record file, and a file that cannot be opened does not disturb the call.
void CEngine::RecordAll(const char* name, const std::vector<Argument>& arguments)
{
    if (m_settings.recordFile.isEmpty())
        return;
    if (!m_record.isOpen() && !m_record.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    auto u32 = [this](std::uint32_t v) {
        unsigned char b[4];
        SetU32(b, 0, v);
        m_record.write(reinterpret_cast<const char*>(b), 4);
    };
    const std::size_t length = std::strlen(name);
    u32(std::uint32_t(length));
    m_record.write(name, qint64(length));
    u32(std::uint32_t(arguments.size()));
    for (const Argument& a : arguments) {
        u32(std::uint32_t(a.data ? a.size : 0));
        if (a.data && a.size)
            m_record.write(reinterpret_cast<const char*>(a.data), qint64(a.size));
    }
    // Hands the entry to the system at once, so it is kept even if the process ends during the
    // call.
    m_record.flush();
}

// Tells the program that the rendering broke, if it gave an abort callback, and returns the 0 its
// callers pass on. The callback runs with m_mutex held, so it must not call the engine from the
// same thread. The output stays open until EndRendering.
RipBool CEngine::Abort()
{
    if (m_callbacks.pfnAbort)
        m_callbacks.pfnAbort();
    return 0;
}

// Turns a handle into the program's memory, which the engine does not own. Size is 0 whenever the
// result is null, so a size check alone also catches a bad handle.
unsigned char* CEngine::Resolve(RipHandle handle, std::size_t& size) const
{
    size = 0;
    if (handle == kNoHandle || !m_callbacks.pfnResolve)
        return nullptr;
    std::uint32_t bytes = 0;
    unsigned char* data = m_callbacks.pfnResolve(m_callbacks.pContext, handle, &bytes);
    size = data ? bytes : 0;
    return data;
}

bool CEngine::Emit(const void* data, std::size_t size)
{
    // Without a writer, as in a pure ink estimate, output counts as written and the calls run on
    // as usual.
    return !m_writer || m_writer->Write(data, size);
}

bool CEngine::EmitU32(std::uint32_t value)
{
    unsigned char b[4];
    SetU32(b, 0, value);
    return Emit(b, 4);
}

// ---- The calls ----

RipBool CEngine::SetupEnv(const char* name, unsigned char* settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read afresh here, while other calls use what was loaded, so a changed setting takes effect
    // with the next SetupEnv.
    ReadSettings();
    const bool fail = Fails(name);
    Record(name, {{settings, kRipJobSettingsSize}});
    if (fail || !settings)
        return 0;
    // A rendering that was not closed is ended here, which releases its buffers and finishes its
    // output.
    if (m_bOpen)
        EndRendering();
    return 1;
}

RipBool CEngine::ProfileLoad(const char* name, unsigned char* settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {{settings, kRipJobSettingsSize}});
    if (fail || !settings)
        return 0;
    // The profile the program wrote into the record before the load.
    std::vector<char16_t> units(rjs::kTextUnits);
    const std::size_t n = GetText(settings, rjs::kProfilePath, rjs::kTextUnits, units.data());
    QString error;
    // An empty path loads no curves and succeeds; a profile that cannot be read fails the call,
    // and the error text is not passed on.
    if (!m_curves.Load(QString::fromUtf16(units.data(), qsizetype(n)), error))
        return 0;
    // InkIdOfPlane and ProfileNColorExtra work from this number, so the load has to come before
    // them.
    m_nColorPlanes = m_settings.colorPlanes;
    const int special = std::clamp(GetInt(settings, rjs::kSpecialCount), 0, rjs::kSpecialEntryMax);
    // The answer goes back in the program's own record: with 4 colour planes and 2 special ones it
    // reads 6, with 2 of them not colour.
    SetInt(settings, rjs::kEnginePlaneCount, m_nColorPlanes + special);
    SetInt(settings, rjs::kEngineNonColorPlanes, special);
    // Depths other than 16 are answered with 8.
    SetInt(settings, rjs::kEngineBitsPerSample, GetInt(settings, rjs::kBitDepth) == 16 ? 16 : 8);
    return 1;
}

RipBool CEngine::ProfileNColor(const char* name, unsigned char* colorBlock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {{colorBlock, kColorBlockSize}});
    return fail || !colorBlock ? 0 : 1;
}

RipBool CEngine::ProfileNColorExtra(const char* name, unsigned char* inkBlock, unsigned char* colorBlock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {{inkBlock, kExtraBlockSize}, {colorBlock, kColorBlockSize}});
    if (fail || !inkBlock || !colorBlock)
        return 0;
    // The block starts with the count, followed by 4-byte ink codes. The count comes from outside,
    // so it is clamped before it drives the loop.
    const int count = std::clamp(GetInt(inkBlock, 0), 0, rjs::kSpecialEntryMax);
    m_specialInks.clear();
    for (int i = 0; i < count; ++i)
        m_specialInks.push_back(GetInt(inkBlock, 4 + 4 * std::size_t(i)));
    // The offsets are given for the whole settings record, but this pointer starts at its colour
    // block, so the block's own offset is taken off.
    SetInt(colorBlock, rjs::kEngineNonColorPlanes - rjs::kColorBlock, count);
    SetInt(colorBlock, rjs::kEnginePlaneCount - rjs::kColorBlock, m_nColorPlanes + count);
    return 1;
}

// Chooses the destination from the settings and opens m_writer. Open must have set m_pSettings and
// m_callbacks before, since both are read here.
bool CEngine::OpenOutput(QString& error)
{
    const unsigned char* s = m_pSettings;
    const int device = GetInt(s, rjs::kPortDevice);
    // A list of spool names (the file port, or the page files of the sibling tool's job) wins.
    std::size_t size = 0;
    const unsigned char* names = GetInt(s, rjs::kListACount) > 0 ? Resolve(RipHandle(GetU32(s, rjs::kListA)), size)
                                                                   : nullptr;
    const QString spool = FirstName(names, size);
    if (!spool.isEmpty() || device == rjs::kPortDeviceFile) {
        // A file this engine has written before is continued, so a second rendering to the same
        // name does not wipe the first.
        const bool append = m_settings.spoolAppend || m_spoolFiles.contains(spool);
        m_writer = CPortWriter::OpenFile(spool, append, error);
        if (m_writer)
            m_spoolFiles.insert(spool);
        return m_writer != nullptr;
    }
    switch (device) {
    case 0: // no port: the ink estimate
        // Success with no writer; Emit then drops the data.
        return true;
    case rjs::kPortDeviceEther:
        m_writer = CPortWriter::OpenSocket(NarrowField(s, rjs::kDeviceDataOther, rjs::kDevicePathBytes),
                                           m_settings.printPort, m_settings.timeoutMs, error);
        return m_writer != nullptr;
    case rjs::kPortDeviceUSB2:
    case rjs::kPortDevice1394: {
        // The two kinds of port keep their path in different fields of the record.
        const std::size_t at = device == rjs::kPortDevice1394 ? rjs::kDeviceData1394 : rjs::kDeviceDataOther;
        m_writer = CPortWriter::OpenFile(QString::fromLocal8Bit(NarrowField(s, at, rjs::kDevicePathBytes)), true,
                                         error);
        return m_writer != nullptr;
    }
    default:
        error = QStringLiteral("Unknown port device %1.").arg(device);
        return false;
    }
}

RipBool CEngine::Open(const char* name, unsigned char* settings, const tagRipCallbacks* callbacks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {{settings, kRipJobSettingsSize}});
    // The abort callback is the one that may be missing; Abort checks for it.
    if (fail || !settings || !callbacks || !callbacks->pfnResolve || !callbacks->pfnAllocate ||
        !callbacks->pfnRelease)
        return 0;
    // Must come before the callbacks are replaced, because the old planes are released through the
    // ones they were allocated with.
    if (m_bOpen)
        EndRendering();
    m_pSettings = settings;
    m_callbacks = *callbacks;
    m_bEstimate = GetInt(settings, rjs::kInkEstimate) == 1;
    m_bSingleDot = GetInt(settings, rjs::kDotMode) == 1;
    QString error;
    if (!OpenOutput(error)) {
        m_pSettings = nullptr;
        m_callbacks = {};
        return 0;
    }
    // Set before the first bytes go out; if they fail, EndRendering takes the state back and
    // closes the writer.
    m_bOpen = true;
    if (!Emit(kStreamMagic, 4) || !EmitU32(kStreamVersion)) {
        EndRendering();
        return 0;
    }
    return 1;
}

RipBool CEngine::RasterStart(const char* name, unsigned char* header)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {{header, rrh::kSize}});
    if (fail || !header || !m_bOpen)
        return Abort();
    const int planes = GetInt(header, rrh::kPlanes);
    const int bits = GetInt(header, rrh::kBits);
    const int height = GetInt(header, rrh::kHeight);
    const int width = GetInt(header, rrh::kWidth);
    // The limits hold for the whole page: later calls size their buffers from these numbers
    // without checking them again.
    if (planes < 1 || planes > rct::kMaxPlanes || (bits != 8 && bits != 16) || height < 1 || height > kMaxSide ||
        width < 1 || width > kMaxSide)
        return Abort();
    m_bRaster = true;
    m_nPlanes = planes;
    m_nBits = bits;
    m_nHeight = height;
    m_nWidth = width;
    m_nBands = 0;
    m_nBandBytes = 0;
    // Cleared per page. A page whose bands come without ColorTransfer is taken as a special layer,
    // and the tables are built anew for its inks.
    m_bTransferSeen = false;
    m_bTablesReady = false;
    // One set of three counters, small, middle and large, for each plane.
    m_dots.assign(std::size_t(planes), {0, 0, 0});
    bool ok = Emit("PAGE", 4);
    // The header follows its tag as 32-bit words, four bytes at a time.
    for (std::size_t at = 0; ok && at < rrh::kSize; at += 4)
        ok = EmitU32(GetU32(header, at));
    return ok ? 1 : Abort();
}

RipBool CEngine::ColorTransfer(const char* name, unsigned char* transfer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    if (!transfer) {
        Record(name, {{nullptr, 0}});
        return Abort();
    }
    const int pixels = GetInt(transfer, rct::kPixelCount);
    const int kind = GetInt(transfer, rct::kInputKind);
    const int bits = GetInt(transfer, rct::kBits);
    const std::size_t sample = bits == 16 ? 2 : 1;
    std::vector<unsigned char*> inputs;
    std::vector<Argument> recorded{{transfer, rct::kSize}};
    // The depth must match the page's, and a transfer may cover at most 64 full rows.
    bool valid = m_bRaster && bits == m_nBits && pixels > 0 && pixels <= kMaxBandRows * m_nWidth;
    for (int i = 0; valid && i < rct::kMaxPlanes; ++i) {
        const RipHandle h = GetU32(transfer, rct::kPlaneTable + 4 * std::size_t(i));
        // An empty handle ends the list of planes, so the number of inputs is found by reading up
        // to it.
        if (h == kNoHandle)
            break;
        std::size_t size = 0;
        unsigned char* plane = Resolve(h, size);
        // Checked before the plane is recorded or converted, so neither reads beyond the program's
        // buffer.
        valid = plane && size >= std::size_t(pixels) * sample;
        inputs.push_back(plane);
        if (valid)
            recorded.push_back({plane, std::size_t(pixels) * sample});
    }
    RecordAll(name, recorded);
    if (fail || !valid)
        return Abort();

    // The output channels, made once per rendering in the program's table.
    const std::size_t planeBytes = std::size_t(pixels) * sample;
    // Kept from band to band and replaced when the number of planes changes or the room is too
    // small. The size is for 64 full rows, so a short first band does not force a new allocation
    // later: width 1000 at 16 bits takes 128000 bytes a plane.
    if (m_outputPlanes.size() != std::size_t(m_nPlanes) || m_nOutputBytes < planeBytes) {
        for (RipHandle h : m_outputPlanes)
            m_callbacks.pfnRelease(m_callbacks.pContext, h);
        m_outputPlanes.clear();
        m_nOutputBytes = std::size_t(kMaxBandRows) * std::size_t(m_nWidth) * sample;
        for (int p = 0; p < m_nPlanes; ++p) {
            const RipHandle h = m_callbacks.pfnAllocate(m_callbacks.pContext, std::uint32_t(m_nOutputBytes));
            // Planes allocated so far stay in the list, and EndRendering releases them.
            if (h == kNoHandle)
                return Abort();
            m_outputPlanes.push_back(h);
        }
    }
    const unsigned max = bits == 16 ? 0xFFFF : 0xFF;
    // How many output planes can take an input: 3 for RGB, 4 for CMYK, otherwise as many as the
    // page has. The planes left over are filled with 0.
    const int mapped = kind == INPUT_RGB ? 3 : kind == INPUT_CMYK ? 4 : m_nPlanes;
    for (int p = 0; p < m_nPlanes; ++p) {
        std::size_t size = 0;
        unsigned char* out = Resolve(m_outputPlanes[std::size_t(p)], size);
        if (!out || size < planeBytes)
            return Abort();
        const unsigned char* in = p < mapped && std::size_t(p) < inputs.size() ? inputs[std::size_t(p)] : nullptr;
        if (!in) {
            std::memset(out, 0, planeBytes);
        } else if (kind != INPUT_RGB) {
            std::memcpy(out, in, planeBytes);
        } else if (sample == 1) {
            // RGB measures light and the planes measure ink, so the value is inverted: 255 becomes
            // 0 and 200 becomes 55.
            for (std::size_t j = 0; j < planeBytes; ++j)
                out[j] = static_cast<unsigned char>(max - in[j]);
        } else {
            for (std::size_t j = 0; j < planeBytes; j += 2) {
                // Samples are put together from bytes, low byte first, whatever the alignment.
                // Bytes 34 12 (hex) are 0x1234; inverted that is 0xEDCB, stored as CB ED.
                const unsigned v = max - (unsigned(in[j]) | (unsigned(in[j + 1]) << 8));
                out[j] = static_cast<unsigned char>(v & 0xFF);
                out[j + 1] = static_cast<unsigned char>(v >> 8);
            }
        }
    }
    // The program finds the results under the same table that held its inputs. It is changed after
    // the planes are filled, so a failure above leaves the program's own handles in place.
    for (int p = 0; p < m_nPlanes; ++p)
        SetU32(transfer, rct::kPlaneTable + 4 * std::size_t(p), m_outputPlanes[std::size_t(p)]);
    SetU32(transfer, rct::kPlaneTable + 4 * std::size_t(m_nPlanes), kNoHandle);
    m_bTransferSeen = true;
    return 1;
}

int CEngine::InkIdOfPlane(int plane) const
{
    // The program sends black in plane 0, then cyan, magenta and yellow; a band without a colour
    // transfer before it is a special layer, its ink in plane 0.
    if (!m_bTransferSeen)
        return plane == 0 && !m_specialInks.empty() ? InkOfCode(m_specialInks.front()) : -1;
    // Plane 0 gives ink 4, and planes 1 to 3 give the ink of the same number.
    if (plane < 4)
        return plane == 0 ? 4 : plane;
    // Further colour planes follow on: plane 4 is ink 5.
    if (plane < m_nColorPlanes)
        return plane + 1;
    // Special inks come after the colour planes. With 4 colour planes, plane 5 is the second
    // special ink; a plane beyond the list gives -1.
    const std::size_t special = std::size_t(plane - m_nColorPlanes);
    return special < m_specialInks.size() ? InkOfCode(m_specialInks[special]) : -1;
}

// Adds a band to the page's dot counters. Rows are stored plane by plane: the samples of row r,
// plane p start at (r * planes + p) * planeBytes, the same layout AdjustBand uses.
void CEngine::CountDots(const unsigned char* buffer, int rows, int rowLength)
{
    const std::size_t sample = m_nBits == 16 ? 2 : 1;
    const std::size_t planeBytes = std::size_t(rowLength) * sample;
    for (int r = 0; r < rows; ++r) {
        for (int p = 0; p < m_nPlanes; ++p) {
            const unsigned char* row = buffer + (std::size_t(r) * std::size_t(m_nPlanes) + std::size_t(p)) * planeBytes;
            std::array<std::int64_t, 3>& dots = m_dots[std::size_t(p)];
            for (int j = 0; j < rowLength; ++j) {
                // The size limits are for 8 bits, so of a 16-bit sample the upper half decides.
                const unsigned value = sample == 2 ? row[2 * j + 1] : row[j]; // the high byte
                const int size = DotSize(value);
                // With a single dot size, whatever prints is counted as large.
                if (size >= 0)
                    ++dots[std::size_t(m_bSingleDot ? 2 : size)];
            }
        }
    }
}

// Applies the ink tables to a band and returns what is to be printed: the program's own buffer
// when no plane has a table, otherwise m_adjusted, which is valid until the next band. The
// program's buffer is not changed.
const unsigned char* CEngine::AdjustBand(const unsigned char* buffer, int rows, int rowLength)
{
    // The inks of the planes are known once the first band says whether a colour transfer came.
    if (!m_bTablesReady) {
        m_bTablesReady = true;
        m_planeTables.assign(std::size_t(m_nPlanes), {});
        m_planeTables8.assign(std::size_t(m_nPlanes), {});
        if (!m_curves.IsEmpty())
            for (int p = 0; p < m_nPlanes; ++p) {
                // Planes without a known ink ask for id -1; an ink without curves gives an empty
                // table and passes through.
                const std::vector<std::uint16_t>& table = m_planeTables[std::size_t(p)] =
                    m_curves.Table(InkIdOfPlane(p), m_nBits);
                // Byte samples look up a byte table, which stays in the first-level cache.
                if (m_nBits != 16 && !table.empty())
                    std::copy(table.begin(), table.end(), m_planeTables8[std::size_t(p)].begin());
            }
    }
    if (std::all_of(m_planeTables.begin(), m_planeTables.end(), [](const auto& t) { return t.empty(); }))
        return buffer;
    const std::size_t sample = m_nBits == 16 ? 2 : 1;
    const std::size_t planeBytes = std::size_t(rowLength) * sample;
    m_adjusted.resize(std::size_t(rows) * std::size_t(m_nPlanes) * planeBytes);
    for (int r = 0; r < rows; ++r) {
        for (int p = 0; p < m_nPlanes; ++p) {
            const std::size_t at = (std::size_t(r) * std::size_t(m_nPlanes) + std::size_t(p)) * planeBytes;
            const unsigned char* in = buffer + at;
            unsigned char* out = m_adjusted.data() + at;
            const std::vector<std::uint16_t>& table = m_planeTables[std::size_t(p)];
            // A plane without a table is still copied, because the band goes out as one block.
            if (table.empty()) {
                std::memcpy(out, in, planeBytes);
            } else if (sample == 1) {
                const std::uint8_t* bytes = m_planeTables8[std::size_t(p)].data();
                for (std::size_t j = 0; j < planeBytes; ++j)
                    out[j] = bytes[in[j]];
            } else {
                for (std::size_t j = 0; j < planeBytes; j += 2) {
                    // The table has 65536 entries, so a sample put together from two bytes stays
                    // inside it.
                    const std::uint16_t v = table[std::size_t(in[j]) | (std::size_t(in[j + 1]) << 8)];
                    out[j] = static_cast<unsigned char>(v & 0xFF);
                    out[j + 1] = static_cast<unsigned char>(v >> 8);
                }
            }
        }
    }
    return m_adjusted.data();
}

RipBool CEngine::RasterData(const char* name, unsigned char* band)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    if (!band) {
        Record(name, {{nullptr, 0}});
        return Abort();
    }
    const int rows = GetInt(band, rrd::kRows);
    const int rowLength = GetInt(band, rrd::kRowLength);
    std::size_t size = 0;
    // The size returned here is what the program really allocated; the band's claims are checked
    // against it below.
    const unsigned char* buffer = Resolve(GetU32(band, rrd::kBuffer), size);
    const std::size_t sample = m_nBits == 16 ? 2 : 1;
    const bool valid = m_bRaster && rows >= 1 && rows <= kMaxBandRows && rowLength == m_nWidth && buffer;
    // For example, 64 rows of 6 planes, 1000 pixels wide at 16 bits, are 64 * 6 * 1000 * 2 =
    // 768000 bytes. Zero for an invalid band, whose numbers must not be used.
    const std::size_t bytes = valid ? std::size_t(rows) * std::size_t(m_nPlanes) * std::size_t(rowLength) * sample : 0;
    const bool inside = valid && bytes <= size;
    // Records the band as the program sent it, before the curves. A buffer that is too small is
    // recorded as empty instead of being read past its end.
    Record(name, {{band, rrd::kSize}, {inside ? buffer : nullptr, bytes}});
    if (fail || !inside)
        return Abort();
    const unsigned char* printed = AdjustBand(buffer, rows, rowLength);
    // Counts the adjusted samples, so the estimate includes calibration and ink limits.
    if (m_bEstimate)
        CountDots(printed, rows, rowLength);
    ++m_nBands;
    m_nBandBytes += bytes;
    // A band goes out as its tag, rows, row length and byte count, then the samples; a reader can
    // skip it by the byte count.
    const bool ok = Emit("BAND", 4) && EmitU32(std::uint32_t(rows)) && EmitU32(std::uint32_t(rowLength)) &&
                    EmitU32(std::uint32_t(bytes)) && Emit(printed, bytes);
    return ok ? 1 : Abort();
}

RipBool CEngine::RasterPage(const char* name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {});
    if (fail || !m_bRaster)
        return Abort();
    unsigned char bytes[8];
    // The byte total has 64 bits and is sent as two 32-bit halves, low half first.
    SetU32(bytes, 0, std::uint32_t(m_nBandBytes & 0xFFFFFFFFu));
    SetU32(bytes, 4, std::uint32_t(m_nBandBytes >> 32));
    const bool ok = Emit("EOPG", 4) && EmitU32(m_nBands) && Emit(bytes, 8);
    // Further bands are refused until RasterStart begins another page.
    m_bRaster = false;
    return ok ? 1 : Abort();
}

RipBool CEngine::Cancel(const char* name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {});
    // Drops the page without an end mark; the rendering stays open and still needs Close.
    m_bRaster = false;
    return fail ? 0 : 1;
}

// Puts the engine back to the state before Open and can be repeated without harm, since the lists
// are empty and the writer null the second time. The dot counters are left for the caller, and the
// loaded curves and special inks stay too.
void CEngine::EndRendering()
{
    // Released first, while the callbacks that own the memory are still set.
    for (RipHandle h : m_outputPlanes)
        if (m_callbacks.pfnRelease)
            m_callbacks.pfnRelease(m_callbacks.pContext, h);
    m_outputPlanes.clear();
    m_nOutputBytes = 0;
    m_adjusted = {};
    m_planeTables.clear();
    m_planeTables8.clear();
    // Finish comes before the reset, which destroys the writer.
    if (m_writer)
        m_writer->Finish();
    m_writer.reset();
    m_bOpen = false;
    m_bRaster = false;
    m_pSettings = nullptr;
    m_callbacks = {};
}

RipBool CEngine::Close(const char* name, unsigned char* closeResult)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {{closeResult, kCloseResultSize}});
    if (closeResult && m_bOpen) {
        int inks = 0;
        // Stops when the result's entry list is full. Planes without an ink id or without dots
        // take no entry, so entries are packed and their index is not the plane number.
        for (std::size_t p = 0; p < m_dots.size() && inks < rcr::kInkEntryMax; ++p) {
            const auto& dots = m_dots[p];
            const int ink = InkIdOfPlane(int(p));
            if (ink < 0 || dots[0] + dots[1] + dots[2] == 0)
                continue;
            const std::size_t at = rcr::kInkEntries + std::size_t(inks) * rcr::kInkEntrySize;
            SetInt(closeResult, at, ink);
            SetInt(closeResult, at + 4, 0);
            for (std::size_t s = 0; s < 3; ++s) {
                // An entry holds the ink, a zero, then three 64-bit counts as low and high words.
                // The middle size, s = 1, sits at offsets 16 and 20.
                SetU32(closeResult, at + 8 + 8 * s, std::uint32_t(std::uint64_t(dots[s]) & 0xFFFFFFFFu));
                SetU32(closeResult, at + 12 + 8 * s, std::uint32_t(std::uint64_t(dots[s]) >> 32));
            }
            ++inks;
        }
        SetInt(closeResult, rcr::kInkCount, inks);
    }
    // Saved because EndRendering clears the flag, and closing without an open rendering must
    // report 0.
    const bool wasOpen = m_bOpen;
    // Runs even when this call was chosen to fail, so buffers and output are not left behind.
    EndRendering();
    m_dots.clear();
    return fail || !wasOpen ? 0 : 1;
}

RipBool CEngine::ProfileClose(const char* name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {});
    // Nothing is unloaded: the curves stay until the next ProfileLoad.
    return fail ? 0 : 1;
}

// For calls the engine accepts without acting on them: they are counted and recorded like the
// others and succeed unless chosen to fail.
RipBool CEngine::Unused(const char* name, const unsigned char* record, std::size_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool fail = Fails(name);
    Record(name, {{record, record ? size : 0}});
    return fail ? 0 : 1;
}

} // namespace ktxrip
