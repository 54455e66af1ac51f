/*
 * Holds the entry kinds with fixed records and converts them to and from tagged byte buffers. In
 * the entries with their own ParseModel, the buffer is read into local values that are copied to
 * the members only after the last check, so a rejected buffer leaves the entry as it was, and an
 * empty buffer resets it to defaults. Each PackModel writes the fields in the order its ParseModel
 * reads them, and the two have to change together. The calibration target differs: it works
 * directly on the base class's m_buffer.
 */
#include "tintcore/Entries.h"

#include "tintcore/Codec.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tintcore {

namespace {
constexpr char kModelTag[5] = "MODL";
constexpr char kInfoTag[5] = "INFO";
constexpr char kCalInfoTag[5] = "CINF";
constexpr char kMaskTag[5] = "MSKD";

// Copies text into a zero-terminated fixed field, cut on a character boundary.
void PutField(char* field, qsizetype size, const QByteArray& text)
{
    // Text ends at its first zero byte, as a reader of the field would see it. One byte is kept
    // for the terminator, so a 32-byte field takes at most 31 bytes of text, or fewer if a
    // character would be split.
    const qsizetype nul = text.indexOf('\0');
    const QByteArray cut = detail::CutAnsi(nul >= 0 ? text.left(nul) : text, size - 1);
    // Clearing the whole field supplies the terminator and removes the remains of a longer earlier
    // text, which tagTovaDatas::operator== would otherwise count as a difference.
    std::memset(field, 0, static_cast<size_t>(size));
    std::memcpy(field, cut.constData(), static_cast<size_t>(cut.size()));
}

QByteArray GetField(const char* field, qsizetype size)
{
    // The length search is bounded by the field, so a field filled without a terminator, which
    // GetTextField() makes possible, yields size bytes and no read beyond it.
    return QByteArray(field, static_cast<qsizetype>(strnlen(field, static_cast<size_t>(size))));
}

bool ReadField(detail::CByteReader& r, char* field, qsizetype size)
{
    QByteArray text;
    if (!r.Ansi(text, size - 1))
        return false;
    // Reached only after a successful read; on failure the field keeps its contents.
    PutField(field, size, text);
    return true;
}
} // namespace

// ---- CModelEntry

CModelEntry::CModelEntry() = default;
CModelEntry::~CModelEntry() = default;

void CModelEntry::SetText(int index, const QByteArray& text)
{
    if (index < 0 || index >= TEXT_COUNT)
        return;
    // Applies the same cut as PutField, so the stored text fits the 127-byte limit that PackModel
    // passes when writing it.
    const qsizetype nul = text.indexOf('\0');
    m_strText[index] = detail::CutAnsi(nul >= 0 ? text.left(nul) : text, TEXT_FIELD - 1);
}

QByteArray CModelEntry::GetText(int index) const
{
    return index >= 0 && index < TEXT_COUNT ? m_strText[index] : QByteArray();
}

void CModelEntry::SetMediaName(const QByteArray& name)
{
    const qsizetype nul = name.indexOf('\0');
    m_strMediaName = detail::CutAnsi(nul >= 0 ? name.left(nul) : name, TEXT_FIELD - 1);
}

bool CModelEntry::ParseModel(const QByteArray& buffer)
{
    QByteArray text[TEXT_COUNT], media;
    std::uint8_t set = 0;
    if (!buffer.isEmpty()) {
        detail::CByteReader r(buffer);
        if (!detail::ReadModelHeader(r, kModelTag))
            return false;
        for (auto& t : text)
            r.Ansi(t, TEXT_FIELD - 1);
        r.Ansi(media, TEXT_FIELD - 1);
        r.U8(set);
        // The reads above are not tested one by one; the result rests on this check. The flag is
        // stored as 0 or 1, and a larger value rejects the buffer.
        if (!r.AtEnd() || set > 1)
            return false;
    }
    for (int i = 0; i < TEXT_COUNT; ++i)
        m_strText[i] = text[i];
    m_strMediaName = media;
    m_bSet = set != 0;
    return true;
}

QByteArray CModelEntry::PackModel() const
{
    detail::CByteWriter w;
    detail::WriteModelHeader(w, kModelTag);
    for (const auto& t : m_strText)
        w.Ansi(t, TEXT_FIELD - 1);
    w.Ansi(m_strMediaName, TEXT_FIELD - 1);
    w.U8(m_bSet ? 1 : 0);
    return w.Take();
}

// ---- CInfoEntry

CInfoEntry::CInfoEntry() = default;
CInfoEntry::~CInfoEntry() = default;

char* CInfoEntry::GetTextField(int index)
{
    // The pointer leads straight into the entry, so a caller writing through it must stay within
    // TEXT_FIELD bytes, terminator included.
    return index == 0 || index == 1 ? m_szText[index] : nullptr;
}

const char* CInfoEntry::GetTextField(int index) const
{
    return index == 0 || index == 1 ? m_szText[index] : nullptr;
}

void CInfoEntry::SetText(int index, const QByteArray& text)
{
    if (index == 0 || index == 1)
        PutField(m_szText[index], TEXT_FIELD, text);
}

QByteArray CInfoEntry::GetText(int index) const
{
    return index == 0 || index == 1 ? GetField(m_szText[index], TEXT_FIELD) : QByteArray();
}

void CInfoEntry::SetProfileName(const QByteArray& name)
{
    PutField(m_szProfileName, PROFILENAME_FIELD, name);
}

QByteArray CInfoEntry::GetProfileName() const
{
    return GetField(m_szProfileName, PROFILENAME_FIELD);
}

void CInfoEntry::SetCreatorName(const QByteArray& name)
{
    PutField(m_szCreatorName, CREATOR_FIELD, name);
}

QByteArray CInfoEntry::GetCreatorName() const
{
    return GetField(m_szCreatorName, CREATOR_FIELD);
}

bool CInfoEntry::ParseModel(const QByteArray& buffer)
{
    // A fresh entry has zeroed fields, so an empty buffer clears the texts and the resume area
    // through the same copies as a parsed one.
    CInfoEntry parsed;
    if (!buffer.isEmpty()) {
        detail::CByteReader r(buffer);
        QByteArray resume;
        if (!detail::ReadModelHeader(r, kInfoTag) || !ReadField(r, parsed.m_szText[0], TEXT_FIELD) ||
            !ReadField(r, parsed.m_szText[1], TEXT_FIELD) ||
            !ReadField(r, parsed.m_szProfileName, PROFILENAME_FIELD) ||
            !ReadField(r, parsed.m_szCreatorName, CREATOR_FIELD) || !r.Bytes(RESUME_SIZE, resume) || !r.AtEnd())
            return false;
        std::memcpy(parsed.m_byResume, resume.constData(), RESUME_SIZE);
    }
    // Only this class's own fields are copied, so the base class's state, such as m_buffer, is not
    // replaced by that of the temporary entry.
    std::memcpy(m_szText, parsed.m_szText, sizeof m_szText);
    std::memcpy(m_szProfileName, parsed.m_szProfileName, sizeof m_szProfileName);
    std::memcpy(m_szCreatorName, parsed.m_szCreatorName, sizeof m_szCreatorName);
    std::memcpy(m_byResume, parsed.m_byResume, sizeof m_byResume);
    return true;
}

QByteArray CInfoEntry::PackModel() const
{
    detail::CByteWriter w;
    detail::WriteModelHeader(w, kInfoTag);
    // The texts go through the getters, which stop at the terminator, so bytes behind it are not
    // written. The resume area below is written whole, since it is not text.
    w.Ansi(GetText(0), TEXT_FIELD - 1);
    w.Ansi(GetText(1), TEXT_FIELD - 1);
    w.Ansi(GetProfileName(), PROFILENAME_FIELD - 1);
    w.Ansi(GetCreatorName(), CREATOR_FIELD - 1);
    w.Bytes(m_byResume, RESUME_SIZE);
    return w.Take();
}

// ---- CCalibrationTargetEntry

CCalibrationTargetEntry::~CCalibrationTargetEntry() = default;

void CCalibrationTargetEntry::SetMeasurement(std::int64_t time, const QByteArray& measurement)
{
    detail::CByteWriter w;
    // The time takes the first 8 bytes, and HEADER_SIZE must stay equal to that width because
    // GetMeasurement() skips by it.
    w.I64(time);
    w.Bytes(measurement);
    SetBufferData(w.Take());
}

std::int64_t CCalibrationTargetEntry::GetMeasurementTime() const
{
    detail::CByteReader r(m_buffer);
    std::int64_t t = 0;
    r.I64(t);
    return t;
}

QByteArray CCalibrationTargetEntry::GetMeasurement() const
{
    // A buffer of 8 bytes or fewer holds no measurement and gives an empty result; one of 108
    // bytes gives the last 100.
    return m_buffer.size() > HEADER_SIZE ? m_buffer.mid(HEADER_SIZE) : QByteArray();
}

// ---- CCalibrationInfoEntry

CCalibrationInfoEntry::CCalibrationInfoEntry() = default;
CCalibrationInfoEntry::~CCalibrationInfoEntry() = default;

tagCalibrationInfoRow* CCalibrationInfoEntry::GetTable(int table)
{
    return table >= 0 && table < TABLE_COUNT ? m_rows[table] : nullptr;
}

const tagCalibrationInfoRow* CCalibrationInfoEntry::GetTable(int table) const
{
    return table >= 0 && table < TABLE_COUNT ? m_rows[table] : nullptr;
}

bool CCalibrationInfoEntry::ParseModel(const QByteArray& buffer)
{
    tagCalibrationInfoRow rows[TABLE_COUNT][ROW_COUNT];
    if (!buffer.isEmpty()) {
        detail::CByteReader r(buffer);
        if (!detail::ReadModelHeader(r, kCalInfoTag))
            return false;
        // Two tables of eight rows are read, table 0 first. There is no row count in the data, so
        // changing TABLE_COUNT or ROW_COUNT changes the stored layout.
        for (auto& table : rows)
            for (auto& row : table) {
                r.I32(row.nGroup);
                r.F64(row.dDeltaE);
                r.F64(row.dDeltaE94);
            }
        if (!r.AtEnd())
            return false;
    }
    // Copies all 16 rows as one run into the existing array, so pointers from GetTable() stay
    // valid and show the new values.
    std::copy(&rows[0][0], &rows[0][0] + TABLE_COUNT * ROW_COUNT, &m_rows[0][0]);
    return true;
}

QByteArray CCalibrationInfoEntry::PackModel() const
{
    detail::CByteWriter w;
    detail::WriteModelHeader(w, kCalInfoTag);
    for (const auto& table : m_rows)
        for (const auto& row : table) {
            w.I32(row.nGroup);
            w.F64(row.dDeltaE);
            w.F64(row.dDeltaE94);
        }
    return w.Take();
}

// ---- CMaskDownLoadEntry

bool tagTovaDatas::operator==(const tagTovaDatas& o) const
{
    // Whole arrays are compared, so parameters beyond nParamCount and name bytes after the
    // terminator count too. Two blocks with the same visible values can therefore differ.
    return nKind == o.nKind && nParamCount == o.nParamCount &&
           std::memcmp(aParam, o.aParam, sizeof aParam) == 0 && nPrinterParamCount == o.nPrinterParamCount &&
           std::memcmp(aPrinterParam, o.aPrinterParam, sizeof aPrinterParam) == 0 && wMaskID == o.wMaskID &&
           byMaskValue1 == o.byMaskValue1 && byMaskValue2 == o.byMaskValue2 &&
           std::memcmp(szName, o.szName, sizeof szName) == 0 && nMarker == o.nMarker;
}

void tagTovaDatas::SetName(const QByteArray& name)
{
    PutField(szName, NAME_FIELD, name);
}

CMaskDownLoadEntry::CMaskDownLoadEntry() = default;
CMaskDownLoadEntry::~CMaskDownLoadEntry() = default;

// A newly constructed entry has data version 0, which IsSuportVersion() refuses; this call, or
// parsing a buffer with a supported version, makes it usable.
void CMaskDownLoadEntry::Initialize()
{
    m_blocks.clear();
    m_header = tagTovaHeader{};
    m_header.nVersion = CURRENT_VERSION;
    std::copy(std::begin(kRequiredEngineVersion), std::end(kRequiredEngineVersion),
              m_header.nRequiredVersion);
}

bool CMaskDownLoadEntry::SetTovaDataParameter(int index, int kind)
{
    // An index equal to the count appends, so blocks can be added only without gaps. With two
    // blocks, 0 and 1 are replaced, 2 is new and 3 is refused; 16 is refused in any case.
    if (index < 0 || index > GetTovaDataCount() || index >= MAX_BLOCKS)
        return false;
    // Appending may move the blocks in memory, so pointers obtained earlier from GetTovaData()
    // must be fetched again.
    if (index == GetTovaDataCount())
        m_blocks.emplace_back();
    m_blocks[index] = tagTovaDatas{};
    m_blocks[index].nKind = kind;
    // The three parameters are level, display pass and display layer, all 0 in the fresh block.
    m_blocks[index].nParamCount = 3;
    return true;
}

tagTovaDatas* CMaskDownLoadEntry::GetTovaData(int kind)
{
    // Kinds are not kept unique: if two blocks share one, the earlier is returned and the later is
    // not reachable by kind.
    for (auto& b : m_blocks)
        if (b.nKind == kind)
            return &b;
    return nullptr;
}

const tagTovaDatas* CMaskDownLoadEntry::GetTovaData(int kind) const
{
    // Casting const away is harmless here because the other overload only searches, and the result
    // is const again.
    return const_cast<CMaskDownLoadEntry*>(this)->GetTovaData(kind);
}

bool CMaskDownLoadEntry::IsSuportVersion() const
{
    return m_header.nVersion >= 1 && m_header.nVersion <= CURRENT_VERSION;
}

// The data version is read but not judged here; a caller finds out through IsSuportVersion(). An
// empty buffer leaves no blocks and version 0.
bool CMaskDownLoadEntry::ParseModel(const QByteArray& buffer)
{
    tagTovaHeader header;
    std::vector<tagTovaDatas> blocks;
    if (!buffer.isEmpty()) {
        detail::CByteReader r(buffer);
        std::uint32_t count;
        if (!detail::ReadModelHeader(r, kMaskTag) || !r.I32(header.nVersion))
            return false;
        for (int& v : header.nRequiredVersion)
            r.I32(v);
        // The count is limited to MAX_BLOCKS before the vector is resized, so a damaged count
        // cannot cause a large allocation.
        if (!r.Count(count, 4, MAX_BLOCKS))
            return false;
        blocks.resize(count);
        for (auto& b : blocks) {
            QByteArray name;
            r.I32(b.nKind);
            // The count is held to 0 to 16, but all 16 values follow whatever it says, so the
            // position of the later fields does not depend on it.
            r.I32(b.nParamCount, 0, tagTovaDatas::MAX_PARAMS);
            for (auto& v : b.aParam)
                r.I32(v);
            r.I32(b.nPrinterParamCount, 0, tagTovaDatas::MAX_PARAMS);
            for (auto& v : b.aPrinterParam)
                r.I32(v);
            r.U16(b.wMaskID);
            r.U8(b.byMaskValue1);
            r.U8(b.byMaskValue2);
            ReadField(r, b.szName, tagTovaDatas::NAME_FIELD);
            r.I32(b.nMarker);
        }
        if (!r.AtEnd())
            return false;
    }
    m_header = header;
    m_blocks = std::move(blocks);
    return true;
}

QByteArray CMaskDownLoadEntry::PackModel() const
{
    detail::CByteWriter w;
    detail::WriteModelHeader(w, kMaskTag);
    w.I32(m_header.nVersion);
    for (int v : m_header.nRequiredVersion)
        w.I32(v);
    w.U32(static_cast<std::uint32_t>(m_blocks.size()));
    for (const auto& b : m_blocks) {
        w.I32(b.nKind);
        w.I32(b.nParamCount);
        for (auto v : b.aParam)
            w.I32(v);
        w.I32(b.nPrinterParamCount);
        for (auto v : b.aPrinterParam)
            w.I32(v);
        w.U16(b.wMaskID);
        w.U8(b.byMaskValue1);
        w.U8(b.byMaskValue2);
        // The name goes through GetField so that only the text before the terminator is written,
        // in the form ReadField expects.
        w.Ansi(GetField(b.szName, tagTovaDatas::NAME_FIELD), tagTovaDatas::NAME_FIELD - 1);
        w.I32(b.nMarker);
    }
    return w.Take();
}

} // namespace tintcore
