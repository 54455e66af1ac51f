/*
 * Stores one curve list as a preset file: a 24-byte header followed by the payload from
 * WriteCurveData. Encode and Decode work on bytes alone, while LoadFile and SaveFile add the file
 * access and keep the error and size of the last call. Decode checks the header, then the
 * checksum, then the curves, and swaps the result into the caller's list only when everything
 * agrees.
 */
#include "tintcore/CurveFile.h"

#include "tintcore/Codec.h"
#include "tintcore/CurveData.h"

#include "platform/AtomicFile.h"

#include <QFile>

namespace tintcore {

namespace {
constexpr char kMagic[8] = {'V', 'L', 'M', 'C', 'U', 'R', 'V', '\0'};
constexpr std::uint16_t kVersion = 1;
// The sum of the header fields: magic 8, version 2, used type 2, payload size 4, checksum 4,
// reserved 4.
constexpr qsizetype kHeaderSize = 24;

// Returns false in every case, so a caller can report and leave in one statement; error may be
// null.
bool Fail(CError* error, int code, const QString& text)
{
    if (error)
        error->SetError(code, text);
    return false;
}
} // namespace

CCurveFile::CCurveFile() = default;
CCurveFile::~CCurveFile() = default;

QByteArray CCurveFile::Encode(const CCurveData& data)
{
    // The payload is built first because the header in front of it carries its size and checksum.
    detail::CByteWriter p;
    detail::WriteCurveData(p, data);
    const QByteArray payload = p.Take();
    detail::CByteWriter w;
    w.Bytes(kMagic, 8);
    w.U16(kVersion);
    // Decode compares this 16-bit copy with the 32-bit used type in the payload, so the type has
    // to lie between 0 and 65535 for the file to load again.
    w.U16(static_cast<std::uint16_t>(data.GetUsedType()));
    w.U32(static_cast<std::uint32_t>(payload.size()));
    w.U32(detail::Crc32(payload));
    w.U32(0);
    w.Bytes(payload);
    return w.Take();
}

bool CCurveFile::Decode(const QByteArray& bytes, CCurveData& data, CError* error)
{
    detail::CByteReader h(bytes);
    QByteArray magic;
    std::uint16_t version, type;
    std::uint32_t size, crc, reserved;
    if (!h.Bytes(8, magic) || magic != QByteArray(kMagic, 8))
        return Fail(error, TCERR_FORMAT, QStringLiteral("The file is not a curve file."));
    if (!h.U16(version) || !h.U16(type) || !h.U32(size) || !h.U32(crc) || !h.U32(reserved))
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The curve file header is truncated."));
    // Tested before size and checksum, so that a file of another version is reported as such and
    // not as damaged.
    if (version != kVersion)
        return Fail(error, TCERR_VERSION, QStringLiteral("The curve file version %1 is not supported.").arg(version));
    // The size must match exactly: a file of 100 bytes has to state 76. This also keeps the
    // checksum and the second reader below within the buffer.
    if (reserved != 0 || size != static_cast<std::uint64_t>(h.Remaining()))
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The curve file is truncated or has trailing data."));
    if (detail::Crc32(bytes.constData() + kHeaderSize, size) != crc)
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The curve file is damaged (checksum mismatch)."));
    detail::CByteReader r(bytes.constData() + kHeaderSize, size);
    CCurveData parsed;
    if (!detail::ReadCurveData(r, parsed) || !r.AtEnd() || parsed.GetUsedType() != type)
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The curve data are damaged."));
    data.Swap(parsed);
    return true;
}

bool CCurveFile::LoadFile(const QString& path, CCurveData* pData)
{
    m_error.Reset();
    if (!pData)
        return Fail(&m_error, TCERR_ARGUMENT, QStringLiteral("No curve list to load into."));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Fail(&m_error, TCERR_OPEN, QStringLiteral("Cannot open %1.").arg(path));
    if (f.size() > MAX_FILE_SIZE)
        return Fail(&m_error, TCERR_FORMAT, QStringLiteral("%1 is too large for a curve file.").arg(path));
    const QByteArray bytes = f.readAll();
    // readAll() has no error result of its own, so a short read shows only as a difference in
    // size.
    if (bytes.size() != f.size())
        return Fail(&m_error, TCERR_READ, QStringLiteral("Cannot read %1.").arg(path));
    if (!Decode(bytes, *pData, &m_error))
        return false;
    // Counts the whole file, header included, and changes only on success; a failed load keeps the
    // earlier value.
    m_nDataSize = static_cast<int>(bytes.size());
    return true;
}

bool CCurveFile::SaveFile(const QString& path, const CCurveData* pData)
{
    m_error.Reset();
    if (!pData)
        return Fail(&m_error, TCERR_ARGUMENT, QStringLiteral("No curve list to save."));
    const QByteArray bytes = Encode(*pData);
    QString why;
    if (!platform::WriteFileAtomic(path, bytes, &why))
        return Fail(&m_error, TCERR_WRITE, QStringLiteral("Cannot write %1: %2").arg(path, why));
    m_nDataSize = static_cast<int>(bytes.size());
    return true;
}

} // namespace tintcore
