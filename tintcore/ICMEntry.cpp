/*
 * Checks ICC profiles and keeps an accepted one whole, with the few header values callers ask for.
 * Load opens, sizes, reads and validates a file, then passes the bytes to SetBufferData and
 * BufferToData; ParseModel turns a buffer into the stored copy, colour space, device class and
 * channel count. Both run IsValidIccProfile before they read header fields at fixed offsets, and
 * that order has to stay because those reads have no bounds check.
 */
#include "tintcore/ICMEntry.h"

#include "tintcore/Error.h"

#include <QFile>
#include <algorithm>
#include <lcms2.h>

namespace tintcore {

namespace {

// The caller guarantees four bytes from at. Going through uint8_t stops a byte of 0x80 or more
// from sign-extending into the higher bits; 00 00 02 0C gives 524.
std::uint32_t BigEndian32(const QByteArray& b, qsizetype at)
{
    return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3]));
}

constexpr std::uint32_t kAcsp = 0x61637370; // 'acsp'
constexpr qsizetype kMaxIcc = CProfileDataEntry::MAX_BUFFER;

// Keeps the colour engine from writing to stderr while profiles are probed.
void SilentLog(cmsContext, cmsUInt32Number, const char*) {}

} // namespace

CICMEntry::CICMEntry() = default;
CICMEntry::~CICMEntry() = default;

bool CICMEntry::IsValidIccProfile(const QByteArray& b, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // 128 header bytes plus the 4-byte tag count; this must come first, as the reads below rely on
    // it.
    if (b.size() < 132)
        return fail(QStringLiteral("too short for an ICC profile"));
    if (BigEndian32(b, 36) != kAcsp)
        return fail(QStringLiteral("no ICC profile signature"));
    if (BigEndian32(b, 0) != static_cast<std::uint32_t>(b.size()))
        return fail(QStringLiteral("the ICC profile size does not match its header"));
    const std::uint32_t tags = BigEndian32(b, 128);
    // Dividing the space left avoids overflow from a huge count: 156 bytes leave room for (156 -
    // 132) / 12 = 2 tags, so a count of 3 fails.
    if (tags > static_cast<std::uint32_t>((b.size() - 132) / 12))
        return fail(QStringLiteral("the ICC tag table does not fit the profile"));
    for (std::uint32_t i = 0; i < tags; ++i) {
        // 64-bit, so the sum of two 32-bit values cannot wrap round and pass the check.
        const std::uint64_t offset = BigEndian32(b, 132 + 12 * i + 4);
        const std::uint64_t size = BigEndian32(b, 132 + 12 * i + 8);
        if (offset + size > static_cast<std::uint64_t>(b.size()))
            return fail(QStringLiteral("an ICC tag lies outside the profile"));
    }
    // Installed once, on the first profile that passes the header checks and before the engine
    // opens it.
    static const bool silenced = [] {
        cmsSetLogErrorHandler(SilentLog);
        return true;
    }();
    (void)silenced;
    cmsHPROFILE h = cmsOpenProfileFromMem(b.constData(), static_cast<cmsUInt32Number>(b.size()));
    if (!h)
        return fail(QStringLiteral("the colour engine cannot open the ICC profile"));
    cmsCloseProfile(h);
    return true;
}

bool CICMEntry::ParseModel(const QByteArray& buffer)
{
    if (buffer.isEmpty()) {
        m_icc.clear();
        m_nColors = 0;
        m_nColorSpace = m_nDeviceClass = 0;
        return true;
    }
    // Refusal comes before any member changes, so a bad buffer keeps the old profile.
    if (buffer.size() > kMaxIcc || !IsValidIccProfile(buffer))
        return false;
    m_icc = buffer;
    m_nDeviceClass = BigEndian32(buffer, 12);
    m_nColorSpace = BigEndian32(buffer, 16);
    // A negative channel count from the engine is stored as 0.
    m_nColors = std::max(0, static_cast<int>(cmsChannelsOfColorSpace(static_cast<cmsColorSpaceSignature>(m_nColorSpace))));
    return true;
}

bool CICMEntry::Load(const QString& path, long& error, int option)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = TCERR_OPEN;
        return false;
    }
    // Checked before reading, so an oversized file is not pulled into memory.
    if (f.size() > kMaxIcc) {
        error = TCERR_FORMAT;
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (bytes.size() != f.size()) {
        error = TCERR_READ;
        return false;
    }
    if (!IsValidIccProfile(bytes)) {
        error = TCERR_FORMAT;
        return false;
    }
    const std::uint32_t space = BigEndian32(bytes, 16);
    if ((option & ICM_OPTION_OUTPUT) && space != cmsSigCmykData && space != cmsSigRgbData) {
        error = TCERR_NONE;
        return false;
    }
    error = TCERR_NONE;
    SetBufferData(bytes);
    BufferToData();
    if (GetUsedType() == 0)
        SetUsedType(ENTRY_ICM);
    return true;
}

bool CICMEntry::Load(const QString& path, CError& error, int option)
{
    long code = TCERR_NONE;
    error.Reset();
    if (Load(path, code, option))
        return true;
    // Another colour space arrives here as TCERR_NONE and takes the default: the result is false
    // while error stays reset.
    switch (code) {
    case TCERR_OPEN: error.SetError(code, QStringLiteral("Cannot open the ICC profile %1.").arg(path)); break;
    case TCERR_READ: error.SetError(code, QStringLiteral("Cannot read the ICC profile %1.").arg(path)); break;
    case TCERR_FORMAT: error.SetError(code, QStringLiteral("%1 is not a valid ICC profile.").arg(path)); break;
    default: break;
    }
    return false;
}

} // namespace tintcore
