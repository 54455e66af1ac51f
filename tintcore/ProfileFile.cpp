/*
 * Turns a device profile into file bytes and back for four kinds of file. CreateProfileFile and
 * CreateProfileFileFromData hand the bytes to a factory that picks the class from their first
 * bytes; LoadData then decodes the kept bytes, and SaveData encodes a profile and writes it. Three
 * kinds share one container, a 32-byte header with size and checksum in front of the information
 * record and the routes with their entries. RIP V3 files carry that container in a private tag of
 * an ICC profile, and plain ICC files hold just the ICC entry. Decoding fills a temporary profile,
 * so a failed load leaves the caller's profile as it was.
 */
#include "tintcore/ProfileFile.h"

#include "tintcore/Codec.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <cstring>

namespace tintcore {

namespace {

using detail::CByteReader;
using detail::CByteWriter;

// The eighth byte is a zero that belongs to the magic, so comparisons build a QByteArray with the
// explicit length 8; a plain C string would stop after seven characters.
constexpr char kMagic[8] = {'V', 'L', 'M', 'P', 'R', 'O', 'F', '\0'};
// The reader accepts exactly this number, so raising it makes DecodeContainer reject the files
// written before.
constexpr std::uint16_t kFormatVersion = 1;
// Magic 8, version 2, kind 2, flags 4, payload size 4, checksum 4 and 8 zero bytes: 32 in total.
// The checksum and the payload size both count from this offset, so a new header field must come
// out of the 8 zero bytes or change this constant.
constexpr qsizetype kHeaderSize = 32;
constexpr std::uint32_t kIccTag = 0x766C6D54; // 'vlmT', the private tag of a RIP V3 file
// Upper limit, 1 MiB, that the reader sets for the information block.
constexpr qsizetype kMaxInfo = 1 << 20;

// Text widths of the information record in files.
enum { ANSI_TEXT = 127, MEDIACODE_V2 = 9, MODEKEY = 31, WIDE_TEXT = 127, CREATOR = 32, NOTE = 64,
       // MAX_PASSES and MAX_MEDIA limit list lengths, not text: EncodeInfo drops the elements
       // beyond them, and DecodeInfo passes the same numbers as the limits of its counts.
       MASKNAME = 32, MAX_PASSES = 64, MAX_MEDIA = 16 };

// The record has no field names or tags, so the order, the types and the text widths here are the
// format. A change must be mirrored at the same place in DecodeInfo, and it makes records already
// stored unreadable unless the format version tells them apart.
QByteArray EncodeInfo(const _tagDeviceProfileInfo& i)
{
    CByteWriter w;
    for (int v : {i.nHeaderVersion, i.nMajorVersion, i.nMinorVersion, i.nHeaderValue, i.nOverprint, i.nPass,
                  i.nDirection, i.nHighSpeed, i.nHalftone, i.nProcessKind, i.nProcessValue1, i.nProcessValue2})
        w.I32(v);
    w.Ansi(i.strPrinterLabel, ANSI_TEXT);
    w.Ansi(i.strInkSetLabel, ANSI_TEXT);
    // The V2 media code keeps its last nine characters.
    w.Ansi(i.strMediaCodeV2.size() > MEDIACODE_V2 ? i.strMediaCodeV2.right(MEDIACODE_V2) : i.strMediaCodeV2,
           MEDIACODE_V2);
    w.Ansi(i.strMediaNameINV2, ANSI_TEXT);
    w.Ansi(i.strMediaNameENV2, ANSI_TEXT);
    w.Ansi(i.strMediaDisplayNameV2, ANSI_TEXT);
    w.Ansi(i.strModeKey, MODEKEY);
    // The stored count is the clipped one and the loop runs to the same number, so a profile with
    // 70 passes writes the count 64 and 64 values.
    const size_t passes = std::min<size_t>(i.aPassValues.size(), MAX_PASSES);
    w.U32(static_cast<std::uint32_t>(passes));
    for (size_t k = 0; k < passes; ++k)
        w.I32(i.aPassValues[k]);
    for (int k = 0; k < 3; ++k) {
        w.I32(i.nModelCode[k]);
        w.Wide(i.strModelCode[k], 8);
    }
    for (int v : i.nInkSetCode)
        w.I32(v);
    for (int v : {i.nScanResolution, i.nFeedResolution, i.nDotKind, i.nOutputSettingValue, i.nMediaCode})
        w.I32(v);
    w.Wide(i.strMediaNameIN, WIDE_TEXT);
    const size_t media = std::min<size_t>(i.aMedia.size(), MAX_MEDIA);
    w.U32(static_cast<std::uint32_t>(media));
    for (size_t k = 0; k < media; ++k) {
        w.I32(i.aMedia[k].nLanguageID);
        w.Wide(i.aMedia[k].strName, WIDE_TEXT);
    }
    w.Wide(i.strMaterialCode, 16);
    w.Wide(i.strCreator, CREATOR);
    w.Wide(i.strEditorNote, NOTE);
    for (int v : {i.nInkTypeCode, i.nInkMakerCode, i.nInkVersion, i.nMaskID})
        w.I32(v);
    w.U8(i.byMaskValue1);
    w.U8(i.byMaskValue2);
    w.Wide(i.strMaskName, MASKNAME);
    for (std::uint8_t b : {i.byMaskDownLoad, i.byTovaKind6, i.byFeedDirection, i.byLargeParameter, i.bySpecialColor,
                           i.byI1Profiler})
        w.U8(b);
    w.I32(i.nWaveForm);
    return w.Take();
}

// Mirrors EncodeInfo field by field. The fields are read into a local record that is moved to the
// output only at the end, so a record that is refused changes nothing for the caller.
bool DecodeInfo(const QByteArray& bytes, _tagDeviceProfileInfo& out)
{
    _tagDeviceProfileInfo i;
    CByteReader r(bytes);
    for (int* v : {&i.nHeaderVersion, &i.nMajorVersion, &i.nMinorVersion, &i.nHeaderValue, &i.nOverprint, &i.nPass,
                   &i.nDirection, &i.nHighSpeed, &i.nHalftone, &i.nProcessKind, &i.nProcessValue1,
                   &i.nProcessValue2})
        r.I32(*v);
    r.Ansi(i.strPrinterLabel, ANSI_TEXT);
    r.Ansi(i.strInkSetLabel, ANSI_TEXT);
    r.Ansi(i.strMediaCodeV2, MEDIACODE_V2);
    r.Ansi(i.strMediaNameINV2, ANSI_TEXT);
    r.Ansi(i.strMediaNameENV2, ANSI_TEXT);
    r.Ansi(i.strMediaDisplayNameV2, ANSI_TEXT);
    r.Ansi(i.strModeKey, MODEKEY);
    std::uint32_t n = 0;
    // The 4 is the size of one stored pass value. When the count is refused the list stays empty.
    if (r.Count(n, 4, MAX_PASSES)) {
        i.aPassValues.resize(n);
        for (int& v : i.aPassValues)
            r.I32(v);
    }
    for (int k = 0; k < 3; ++k) {
        r.I32(i.nModelCode[k]);
        r.Wide(i.strModelCode[k], 8);
    }
    for (int& v : i.nInkSetCode)
        r.I32(v);
    for (int* v : {&i.nScanResolution, &i.nFeedResolution, &i.nDotKind, &i.nOutputSettingValue, &i.nMediaCode})
        r.I32(*v);
    r.Wide(i.strMediaNameIN, WIDE_TEXT);
    // An element is announced with at least 6 bytes, of which the language number takes 4.
    if (r.Count(n, 6, MAX_MEDIA)) {
        i.aMedia.resize(n);
        for (auto& m : i.aMedia) {
            r.I32(m.nLanguageID);
            r.Wide(m.strName, WIDE_TEXT);
        }
    }
    r.Wide(i.strMaterialCode, 16);
    r.Wide(i.strCreator, CREATOR);
    r.Wide(i.strEditorNote, NOTE);
    for (int* v : {&i.nInkTypeCode, &i.nInkMakerCode, &i.nInkVersion, &i.nMaskID})
        r.I32(*v);
    r.U8(i.byMaskValue1);
    r.U8(i.byMaskValue2);
    r.Wide(i.strMaskName, MASKNAME);
    for (std::uint8_t* b : {&i.byMaskDownLoad, &i.byTovaKind6, &i.byFeedDirection, &i.byLargeParameter,
                            &i.bySpecialColor, &i.byI1Profiler})
        r.U8(*b);
    r.I32(i.nWaveForm);
    // The results of the single reads above are not looked at; this one test decides whether the
    // record is accepted. It also ties the layout to an exact length: a record with one field more
    // than this function reads is refused.
    if (!r.AtEnd())
        return false;
    out = std::move(i);
    return true;
}

// The routes that a writer of that kind takes.
bool RouteWritten(int kind, int route, int flags)
{
    // Flags matter for RIP V3 files alone; the other kinds write each route of the profile.
    if (kind != FILEKIND_KTXV3)
        return true;
    // Route numbers double as bit masks here. ROUTE_4 is written whatever the flags say; another
    // route needs its bit both in ROUTES_OPTIONAL and in the caller's flags.
    return route == ROUTE_4 || (route & CProfileFileKTXv3::ROUTES_OPTIONAL & flags);
}

// The information record as a file of the kind keeps it: a RIP V2 file states the version of its
// format, 2.0, for a profile that names none.
_tagDeviceProfileInfo StoredInfo(const CProfileData& p, int kind)
{
    // Works on a copy, so that saving does not alter the profile. Only 0.0 counts as naming no
    // version: 0.5 is stored as it is.
    _tagDeviceProfileInfo info = p.GetProfileInfo();
    if (kind == FILEKIND_KTXV2 && info.nMajorVersion == 0 && info.nMinorVersion == 0)
        info.nMajorVersion = 2;
    return info;
}

// Header + payload of the device-profile container, appended to w. The header goes first
// with its size and checksum patched in afterwards, and the writer is sized for the entries
// up front, so that the payload, which can run to megabytes, is copied once.
void EncodeContainer(const CProfileData& p, int kind, int flags, CByteWriter& w)
{
    // The container may start behind bytes already in the writer, as it does after the ICC prefix,
    // so the sizes and the checksum below are taken relative to this position.
    const qsizetype base = w.Size();
    // Only a capacity, not a limit or a stored value. It allows 4096 bytes for the information
    // record and, for each entry, its data, the longest label and 64 bytes of other fields; routes
    // skipped further down are counted too, which merely reserves more.
    qsizetype estimate = base + kHeaderSize + 4096;
    for (POSITION pos = p.GetRouteStartPos(); pos;) {
        const CProfileRoute* r = p.GetNextRoute(pos);
        for (int k = 0; k < r->GetCount(); ++k)
            estimate += r->GetAt(k)->GetBufferData().size() + CProfileDataEntry::MAX_LABEL + 64;
    }
    w.Reserve(estimate);
    w.Bytes(kMagic, 8);
    w.U16(kFormatVersion);
    w.U16(static_cast<std::uint16_t>(kind));
    w.U32(0);
    // Lies 16 bytes into the container; the checksum follows at sizeAt + 4. Both are zero until
    // the payload is complete.
    const qsizetype sizeAt = w.Size();
    w.U32(0); // payload size
    w.U32(0); // checksum
    w.Bytes(QByteArray(8, '\0'));
    w.Block(EncodeInfo(StoredInfo(p, kind)));
    w.I32(p.GetProcessDataType());
    w.U8(p.IsICCRoot() ? 1 : 0); // kept for readers of the format; the routes decide
    // The number of routes is known only after the filter in the loop has run, so its place is
    // remembered and filled in later.
    const qsizetype routeCountAt = w.Size();
    w.U32(0);
    std::uint32_t routes = 0;
    POSITION pos = p.GetRouteStartPos();
    while (pos) {
        // GetNextRoute also advances pos, which is why the loop may continue for a skipped route
        // without repeating it.
        const CProfileRoute* r = p.GetNextRoute(pos);
        if (!RouteWritten(kind, r->GetRouteID(), flags))
            continue;
        ++routes;
        w.U32(static_cast<std::uint32_t>(r->GetRouteID()));
        w.U32(static_cast<std::uint32_t>(r->GetCount()));
        for (int k = 0; k < r->GetCount(); ++k)
            detail::WriteEntryRecord(w, *r->GetAt(k));
    }
    // Must come before the checksum is computed, because the route count is part of the payload;
    // patched afterwards, it would make the reader report damage.
    w.PatchU32(routeCountAt, routes);
    // For a container of 1032 bytes this gives 1000: the header counts neither itself nor what
    // precedes it.
    const qsizetype payloadSize = w.Size() - base - kHeaderSize;
    w.PatchU32(sizeAt, static_cast<std::uint32_t>(payloadSize));
    w.PatchU32(sizeAt + 4, detail::Crc32(w.Data().constData() + base + kHeaderSize, payloadSize));
}

// For the kinds whose file is the bare container, which then starts at offset 0.
QByteArray EncodeContainer(const CProfileData& p, int kind, int flags)
{
    CByteWriter w;
    EncodeContainer(p, kind, flags, w);
    return w.Take();
}

// Returns false so that a bool function can record the error and leave in one statement; functions
// that return bytes call it and then return an empty array.
bool Fail(CError& error, int code, const QString& text)
{
    error.SetError(code, text);
    return false;
}

// Checks from the outside in: magic, header, version, kind, size and checksum first, and only then
// the payload, so each failure gets its own error code and text. The data must be exactly one
// container, without padding behind it.
bool DecodeContainer(const char* data, qsizetype size, int kind, CProfileData& out, CError& error)
{
    CByteReader h(data, size);
    QByteArray magic;
    std::uint16_t version, fileKind;
    std::uint32_t flags, payloadSize, crc;
    if (!h.Bytes(8, magic) || magic != QByteArray(kMagic, 8))
        return Fail(error, TCERR_FORMAT, QStringLiteral("The file is not a device profile."));
    if (!h.U16(version) || !h.U16(fileKind) || !h.U32(flags) || !h.U32(payloadSize) || !h.U32(crc) || !h.Skip(8))
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The profile header is truncated."));
    // Tested before the kind and the flags, so a file of another format version is reported as
    // such and not as a mismatch.
    if (version != kFormatVersion)
        return Fail(error, TCERR_VERSION, QStringLiteral("The profile format version %1 is not supported.").arg(version));
    if (fileKind != kind || flags != 0)
        return Fail(error, TCERR_FORMAT, QStringLiteral("The profile header does not match its file kind."));
    // Exactly the 32 header bytes have been read by now, so for 1032 bytes of data the stored size
    // must be 1000. Both shorter and longer data are refused.
    if (payloadSize != static_cast<std::uint64_t>(h.Remaining()))
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The profile is truncated or has trailing data."));
    const char* payload = data + kHeaderSize;
    if (detail::Crc32(payload, payloadSize) != crc)
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The profile is damaged (checksum mismatch)."));

    CByteReader r(payload, payloadSize);
    QByteArray info;
    std::int32_t processType;
    std::uint8_t iccRoot;
    std::uint32_t routes;
    CProfileData p;
    // A route needs at least 8 bytes, its number and its entry count, and at most 8 routes are
    // allowed. The ICC flag must be 0 or 1 but has no further effect on the loaded profile.
    if (!r.Block(info, kMaxInfo) || !DecodeInfo(info, p.GetProfileInfo()) || !r.I32(processType) ||
        !r.U8(iccRoot) || iccRoot > 1 || !r.Count(routes, 8, 8))
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The profile information is damaged."));
    p.SetProcessDataType(processType);
    // The media code as text is not stored: a RIP V3 header keeps the number (nine digits,
    // leading zeros restored), the others their narrow text.
    _tagDeviceProfileInfo& record = p.GetProfileInfo();
    // For example, the number 1234567 becomes "001234567".
    record.strMediaCode = kind == FILEKIND_KTXV3
                              ? QStringLiteral("%1").arg(record.nMediaCode, 9, 10, QLatin1Char('0'))
                              : QString::fromUtf8(record.strMediaCodeV2);
    int lastRoute = 0;
    for (std::uint32_t k = 0; k < routes; ++k) {
        std::uint32_t id, count;
        // Route numbers must rise strictly from above 0, which also rules out duplicates. The
        // writer emits routes in the order of the profile's list, so that list has to be ascending
        // for a file to load again. The sum, 31 bytes, is the smallest size assumed for one entry
        // record.
        if (!r.U32(id) || !IsValidRoute(static_cast<int>(id)) || static_cast<int>(id) <= lastRoute ||
            !r.Count(count, 4 + 4 + 1 + 16 + 2 + 4, CProfileData::MAX_ENTRIES_PER_ROUTE))
            return Fail(error, TCERR_CORRUPT, QStringLiteral("The profile's route table is damaged."));
        lastRoute = static_cast<int>(id);
        CProfileRoute* route = p.AddProfileRoute(lastRoute);
        for (std::uint32_t e = 0; e < count; ++e) {
            QString why;
            CProfileDataEntry* entry = detail::ReadEntryRecord(r, 0, &why);
            if (!entry)
                return Fail(error, TCERR_CORRUPT, QStringLiteral("The profile is damaged: %1.").arg(why));
            route->AddEntry(entry);
        }
    }
    if (!r.AtEnd())
        return Fail(error, TCERR_CORRUPT, QStringLiteral("The profile has data after its last route."));
    // The only change to the output, made after the last check; the earlier returns discard the
    // partly built profile.
    out.Swap(p);
    return true;
}

// ---- The ICC wrapper of RIP V3 files

void BE32(QByteArray& b, std::uint32_t v)
{
    // Takes the highest byte first, as ICC files require: 0x02100000 is appended as 02 10 00 00.
    for (int s = 24; s >= 0; s -= 8)
        b.append(static_cast<char>((v >> s) & 0xFF));
}

// The caller guarantees four readable bytes. Reading them as unsigned keeps a byte of 0x80 or more
// from being sign-extended into the others, and the cast of the first byte keeps its shift by 24
// out of the sign bit of an int.
std::uint32_t ReadBE32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (static_cast<std::uint32_t>(u[0]) << 24) | (u[1] << 16) | (u[2] << 8) | u[3];
}

// Appends zeros up to the next multiple of four, so 113 bytes become 116; a multiple of four stays
// as it is.
void Pad4(QByteArray& b)
{
    while (b.size() % 4)
        b.append('\0');
}

// A valid ICC v2 output profile (CMYK data, Lab connection space) whose private tag carries
// the device profile, so that colour tools still open the file: the bytes in front of a
// container of containerSize bytes. Only two of their values depend on the size.
QByteArray IccPrefix(qsizetype containerSize)
{
    QByteArray desc;
    BE32(desc, 0x64657363); // 'desc'
    BE32(desc, 0);
    const QByteArray text("Velmora device profile");
    BE32(desc, static_cast<std::uint32_t>(text.size() + 1));
    desc.append(text).append('\0');
    BE32(desc, 0); // Unicode language and count
    BE32(desc, 0);
    desc.append(QByteArray(2 + 1 + 67, '\0')); // ScriptCode code, count and 67 bytes
    QByteArray cprt;
    BE32(cprt, 0x74657874); // 'text'
    BE32(cprt, 0);
    cprt.append("No copyright").append('\0');
    QByteArray wtpt;
    BE32(wtpt, 0x58595A20); // 'XYZ '
    BE32(wtpt, 0);
    for (std::uint32_t v : {0x0000F6D6u, 0x00010000u, 0x0000D32Du})
        BE32(wtpt, v);
    QByteArray privType;
    BE32(privType, kIccTag);
    BE32(privType, 0);

    // The small tags are laid out first; the private tag, type and container, comes last.
    const std::pair<std::uint32_t, QByteArray*> tags[] = {
        {0x64657363, &desc}, {0x63707274, &cprt}, {0x77747074, &wtpt}};
    QByteArray table, body;
    // Offset of the first tag's data: 128 header bytes, the 4-byte tag count and four table rows
    // of 12 bytes, 180 in all. A further tag must raise the row count here and the tag count
    // written into the prefix below.
    const std::uint32_t first = 128 + 4 + 12 * 4;
    for (const auto& [sig, data] : tags) {
        Pad4(body);
        BE32(table, sig);
        BE32(table, first + static_cast<std::uint32_t>(body.size()));
        BE32(table, static_cast<std::uint32_t>(data->size()));
        body.append(*data);
    }
    Pad4(body);
    // The tag's length covers its 8 bytes of type and the container, but not the padding at the
    // end of the file. FindPrivateTag gets the exact container size back from it.
    const qsizetype privSize = privType.size() + containerSize;
    BE32(table, kIccTag);
    BE32(table, first + static_cast<std::uint32_t>(body.size()));
    BE32(table, static_cast<std::uint32_t>(privSize));
    // Rounded up because the size in the ICC header includes the final padding. A container of
    // 1001 bytes gives 160 + 1009 = 1169, rounded to 1172, and a file size of 180 + 1172 = 1352.
    const qsizetype bodySize = (body.size() + privSize + 3) / 4 * 4;
    QByteArray header;
    BE32(header, first + static_cast<std::uint32_t>(bodySize));
    BE32(header, 0);
    BE32(header, 0x02100000);
    BE32(header, 0x70727472); // 'prtr'
    BE32(header, 0x434D594B); // 'CMYK'
    BE32(header, 0x4C616220); // 'Lab '
    header.append(QByteArray(12, '\0')); // date: kept zero so equal profiles give equal files
    BE32(header, 0x61637370); // 'acsp'
    // Platform, flags, manufacturer, model (4 bytes each) and attributes (8): none.
    header.append(QByteArray(24, '\0'));
    BE32(header, 0); // rendering intent, at 64
    for (std::uint32_t v : {0x0000F6D6u, 0x00010000u, 0x0000D32Du})
        BE32(header, v); // D50 illuminant, at 68
    BE32(header, 0);     // creator, at 80: none
    // 84 bytes are filled at this point, so 44 zeros complete the header.
    header.append(QByteArray(128 - header.size(), '\0')); // profile ID and reserved
    QByteArray prefix = header;
    BE32(prefix, 4);
    prefix.append(table).append(body).append(privType);
    return prefix;
}

// The payload of the private tag of an ICC file, or null when the file has none.
const char* FindPrivateTag(const QByteArray& icc, qsizetype& size)
{
    // Reads the tag table and its offsets without range checks of its own, so the bytes must have
    // passed CICMEntry::IsValidIccProfile first, as both callers see to.
    const std::uint32_t count = ReadBE32(icc.constData() + 128);
    for (std::uint32_t k = 0; k < count; ++k) {
        const char* t = icc.constData() + 132 + 12 * k;
        if (ReadBE32(t) != kIccTag)
            continue;
        const std::uint32_t offset = ReadBE32(t + 4), length = ReadBE32(t + 8);
        // The type signature and the reserved word take 8 bytes; a shorter tag cannot hold them
        // and counts as no private tag. A length of 1009 yields a container of 1001 bytes.
        if (length < 8)
            return nullptr;
        size = length - 8;
        return icc.constData() + offset + 8;
    }
    return nullptr;
}

bool IsIccFile(const QByteArray& bytes)
{
    // A quick test for the signature at offset 36; 132 bytes are the header and the tag count. It
    // does not prove the profile valid.
    return bytes.size() >= 132 && ReadBE32(bytes.constData() + 36) == 0x61637370;
}

} // namespace

// ---- CProfileFile

class CProfileFileFactory
{
public:
    // Only chooses the class and stores the bytes; a container's checksum and contents are not
    // examined until LoadData. The caller owns the result. Null means failure, described in error
    // if one was passed.
    static CProfileFile* Make(const QString& path, QByteArray bytes, CError* error)
    {
        CProfileFile* f = nullptr;
        if (bytes.startsWith(QByteArray(kMagic, 8)) && bytes.size() >= kHeaderSize) {
            // The kind field at offset 10, low byte first. A bare container of any kind other than
            // the two below, the RIP V3 kind included, creates no object and ends in the error
            // further down.
            const int kind = static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
            if (kind == FILEKIND_MCM)
                f = new CProfileFileMCM;
            else if (kind == FILEKIND_KTXV2)
                f = new CProfileFileKTXv2;
        } else if (IsIccFile(bytes)) {
            QString why;
            if (!CICMEntry::IsValidIccProfile(bytes, &why)) {
                if (error)
                    error->SetError(TCERR_FORMAT, QStringLiteral("%1: %2.").arg(path, why));
                return nullptr;
            }
            qsizetype size = 0;
            // The private tag alone separates a RIP V3 file from an ordinary ICC profile.
            if (FindPrivateTag(bytes, size))
                f = new CProfileFileKTXv3;
            else
                f = new CProfileFileICC;
        }
        if (!f) {
            if (error)
                error->SetError(TCERR_FORMAT, QStringLiteral("%1 is not a profile file.").arg(path));
            return nullptr;
        }
        f->m_strPath = path;
        f->m_fileData = std::move(bytes);
        return f;
    }
};

// Serves reading only: with read false it reports the open error without touching the file.
CProfileFile* CProfileFile::CreateProfileFile(const QString& path, bool read, CError* error)
{
    if (error)
        error->Reset();
    QFile file(path);
    if (!read || !file.open(QIODevice::ReadOnly)) {
        if (error)
            error->SetError(TCERR_OPEN, QStringLiteral("Cannot open %1.").arg(path));
        return nullptr;
    }
    // Tested before reading, so that an oversized file is never loaded into memory.
    if (file.size() > MAX_FILE_SIZE) {
        if (error)
            error->SetError(TCERR_FORMAT, QStringLiteral("%1 is too large for a profile.").arg(path));
        return nullptr;
    }
    QByteArray bytes = file.readAll();
    // Catches a read that stopped early, since readAll itself returns just the bytes it got.
    if (bytes.size() != file.size()) {
        if (error)
            error->SetError(TCERR_READ, QStringLiteral("Cannot read %1.").arg(path));
        return nullptr;
    }
    return CProfileFileFactory::Make(path, std::move(bytes), error);
}

// The name stands in for a path in messages and becomes the object's path; nothing is opened.
CProfileFile* CProfileFile::CreateProfileFileFromData(const QByteArray& bytes, const QString& name,
                                                      CError* error)
{
    if (error)
        error->Reset();
    if (bytes.size() > MAX_FILE_SIZE) {
        if (error)
            error->SetError(TCERR_FORMAT, QStringLiteral("%1 is too large for a profile.").arg(name));
        return nullptr;
    }
    return CProfileFileFactory::Make(name, bytes, error);
}

CProfileFile::~CProfileFile() = default;

// May be called repeatedly, since the file bytes are kept and decoded anew each time. An object
// that did not come from the factory has no bytes and fails with a read error.
bool CProfileFile::LoadData(CProfileData* pProfile)
{
    m_error.Reset();
    if (!pProfile)
        return Fail(m_error, TCERR_ARGUMENT, QStringLiteral("No profile to load into."));
    if (m_fileData.isEmpty())
        return Fail(m_error, TCERR_READ, QStringLiteral("No file has been read."));
    CProfileData loaded;
    if (!Decode(m_fileData, loaded))
        return false;
    pProfile->Swap(loaded); // the old content goes with `loaded`
    return true;
}

// An empty result means failure, with the reason in m_error; SaveData relies on this.
QByteArray CProfileFile::MakeFileData(const CProfileData* pProfile, int flags)
{
    m_error.Reset();
    if (!pProfile) {
        Fail(m_error, TCERR_ARGUMENT, QStringLiteral("No profile to save."));
        return {};
    }
    return Encode(*pProfile, flags);
}

bool CProfileFile::SaveData(const QString& path, const CProfileData* pProfile, int flags)
{
    const QByteArray bytes = MakeFileData(pProfile, flags);
    if (bytes.isEmpty())
        return false;
    QString why;
    if (!platform::WriteFileAtomic(path, bytes, &why))
        return Fail(m_error, TCERR_WRITE, QStringLiteral("Cannot write %1: %2").arg(path, why));
    // The path follows a successful write only. The kept file bytes are not replaced, so a later
    // LoadData still decodes what was read originally.
    m_strPath = path;
    return true;
}

CProfileFileMCM::~CProfileFileMCM() = default;

// The flags have no effect for this kind, because RouteWritten lets all its routes through.
QByteArray CProfileFileMCM::Encode(const CProfileData& profile, int flags)
{
    return EncodeContainer(profile, FILEKIND_MCM, flags);
}

bool CProfileFileMCM::Decode(const QByteArray& bytes, CProfileData& profile)
{
    return DecodeContainer(bytes.constData(), bytes.size(), FILEKIND_MCM, profile, m_error);
}

CProfileFileKTXv2::~CProfileFileKTXv2() = default;

QByteArray CProfileFileKTXv2::Encode(const CProfileData& profile, int flags)
{
    return EncodeContainer(profile, FILEKIND_KTXV2, flags);
}

bool CProfileFileKTXv2::Decode(const QByteArray& bytes, CProfileData& profile)
{
    return DecodeContainer(bytes.constData(), bytes.size(), FILEKIND_KTXV2, profile, m_error);
}

CProfileFileKTXv3::~CProfileFileKTXv3() = default;

QByteArray CProfileFileKTXv3::Encode(const CProfileData& profile, int flags)
{
    // The container is written straight behind a provisional ICC prefix, which is then
    // rewritten with the real sizes: the payload is not copied into a second buffer.
    CByteWriter w;
    // The prefix has the same length, 348 bytes, for any container size, since the size changes
    // only the values of two 32-bit fields. That is what allows it to be overwritten in place
    // below.
    const QByteArray provisional = IccPrefix(0);
    w.Bytes(provisional);
    EncodeContainer(profile, FILEKIND_KTXV3, flags, w);
    QByteArray file = w.Take();
    // Computed before the padding is added: if the 1 to 3 padding bytes were counted, the tag
    // would be longer than its container and DecodeContainer would refuse it as having trailing
    // data.
    const QByteArray prefix = IccPrefix(file.size() - provisional.size());
    std::memcpy(file.data(), prefix.constData(), static_cast<size_t>(prefix.size()));
    Pad4(file);
    return file;
}

bool CProfileFileKTXv3::Decode(const QByteArray& bytes, CProfileData& profile)
{
    QString why;
    // The validity test has to come before FindPrivateTag, which follows the offsets in the tag
    // table as they stand.
    if (!IsIccFile(bytes) || !CICMEntry::IsValidIccProfile(bytes, &why))
        return Fail(m_error, TCERR_FORMAT, QStringLiteral("The file is not a RIP V3 profile (%1).").arg(why));
    qsizetype size = 0;
    const char* payload = FindPrivateTag(bytes, size);
    if (!payload)
        return Fail(m_error, TCERR_FORMAT, QStringLiteral("The ICC profile carries no device profile."));
    return DecodeContainer(payload, size, FILEKIND_KTXV3, profile, m_error);
}

CProfileFileICC::~CProfileFileICC() = default;

// Writes the bytes of the ICC entry unchanged; the information record, the other entries and the
// flags do not reach the file. A profile without an ICC entry is tested as empty data.
QByteArray CProfileFileICC::Encode(const CProfileData& profile, int)
{
    const CProfileDataEntry* e = profile.GetProfileDataEntryFromList(ENTRY_ICM);
    const QByteArray bytes = e ? e->GetBufferData() : QByteArray();
    if (!CICMEntry::IsValidIccProfile(bytes)) {
        Fail(m_error, TCERR_DATA, QStringLiteral("The profile holds no valid ICC profile."));
        return {};
    }
    return bytes;
}

bool CProfileFileICC::Decode(const QByteArray& bytes, CProfileData& profile)
{
    // The cast depends on CreateDataEntry serving ENTRY_ICM with a CICMEntry. Until the entry is
    // put into the profile it belongs to this function, hence the delete on the failure path.
    auto* e = static_cast<CICMEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_ICM));
    e->SetBufferData(bytes);
    if (!e->BufferToData()) {
        delete e;
        return Fail(m_error, TCERR_FORMAT, QStringLiteral("The file is not a valid ICC profile."));
    }
    e->SetComplete(true);
    // A plain ICC profile is an ICM-route profile.
    profile.SetProfileDataEntry(e, ROUTE_1);
    return true;
}

} // namespace tintcore
