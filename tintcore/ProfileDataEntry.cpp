/*
 * Creates, copies, converts and stores profile entries. An entry has raw bytes in m_buffer and,
 * unless it is a raw entry, a model parsed from them; BufferToData and DataToBuffer convert
 * between the two, and m_bParsed records whether the bytes have been taken into the model. The
 * record functions at the end write an entry to a stream and rebuild it through CreateDataEntry
 * and BufferToData.
 */
#include "tintcore/ProfileDataEntry.h"

#include "tintcore/Codec.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ParameterEntries.h"

#include <typeinfo>

namespace tintcore {

// The caller owns the new entry. Null means an unknown type, for which CreateCopy and
// ReadEntryRecord fall back to COpaqueEntry.
CProfileDataEntry* CProfileDataEntry::CreateDataEntry(int usedType)
{
    CProfileDataEntry* p = nullptr;
    switch (usedType) {
    case ENTRY_MODEL: p = new CModelEntry; break;
    case ENTRY_INKLIMIT: p = new CInkLimitEntry; break;
    case ENTRY_VARIABLEINKLIMIT: p = new CVariableInkLimitEntry; break;
    case ENTRY_VARIABLE: p = new CVariableEntry; break;
    case ENTRY_SEPARATELIGHT: p = new CSeparateLightEntry; break;
    case ENTRY_LINEARIZATION: p = new CLinearizationEntry; break;
    case ENTRY_GRAYBALANCE: p = new CGrayBalanceEntry; break;
    case ENTRY_HIFICOLOR:
    case ENTRY_UCRGCR:
    case ENTRY_COLORADJUST:
    case ENTRY_IMAGE:
    case ENTRY_COLORREPLACE:
    case ENTRY_OGCOLOR: p = new COpaqueEntry; break;
    case ENTRY_ICM:
    case ENTRY_ICM_REPLACEMENT: p = new CICMEntry; break;
    case ENTRY_INFO: p = new CInfoEntry; break;
    case ENTRY_MEDIAPROPERTY: p = new CMediaPropertyEntry; break;
    case ENTRY_MULTIINKLIMIT: p = new CMultiInkLimitEntry; break;
    case ENTRY_CALIBRATIONHISTORY: p = new CCalibrationHistoryEntry; break;
    case ENTRY_CALIBRATIONCONTAINER: p = new CCalibrationContainerEntry; break;
    case ENTRY_CALIBRATIONBASIS:
    case ENTRY_CALIBRATIONTARGET: p = new CCalibrationTargetEntry; break;
    case ENTRY_CALIBRATIONINFO: p = new CCalibrationInfoEntry; break;
    case ENTRY_CALIBRATIONINKLIMIT: p = new CCalibrationInklimitEntry; break;
    case ENTRY_CALIBRATIONLINEARIZATION: p = new CCalibrationLinearizationEntry; break;
    case ENTRY_CALIBRATIONGRAYBALANCE: p = new CCalibrationGrayBalanceEntry; break;
    case ENTRY_MASKDOWNLOAD: p = new CMaskDownLoadEntry; break;
    case ENTRY_LARGEPARAMETER: p = new CLargeParameterEntry; break;
    case ENTRY_SPECIALCOLORINFO: p = new CSpecialColorInfoEntry; break;
    default: return nullptr;
    }
    // Several types share a class, such as ENTRY_ICM and ENTRY_ICM_REPLACEMENT, so the object has
    // to be told which one it is.
    p->SetUsedType(usedType);
    return p;
}

CProfileDataEntry* CProfileDataEntry::CreateCopy(const CProfileDataEntry& source)
{
    CProfileDataEntry* copy = CreateDataEntry(source.GetUsedType());
    if (!copy)
        copy = new COpaqueEntry;
    // Copy also carries the used type over, so an opaque fallback gets its number here.
    source.Copy(copy);
    return copy;
}

CProfileDataEntry::CProfileDataEntry() = default;
CProfileDataEntry::~CProfileDataEntry() = default;

void CProfileDataEntry::Copy(CProfileDataEntry* pTarget) const
{
    if (!pTarget || pTarget == this)
        return;
    pTarget->m_nUsedType = m_nUsedType;
    pTarget->m_nFormatType = m_nFormatType;
    pTarget->m_bComplete = m_bComplete;
    pTarget->m_bDisplay = m_bDisplay;
    pTarget->m_strLabel = m_strLabel;
    for (int i = 0; i < 4; ++i)
        pTarget->m_aOption[i] = m_aOption[i];
    pTarget->m_buffer = m_buffer;
    if (pTarget->IsRawEntry()) {
        pTarget->m_bParsed = true;
    } else if (typeid(*pTarget) == typeid(*this)) {
        // Same class: the model goes across through its own codec, which makes it deep.
        pTarget->ParseModel(PackModel());
        // Taken from the source, so the copy of an entry not yet parsed is still parsed from its
        // bytes before it is packed.
        pTarget->m_bParsed = m_bParsed;
    } else {
        // Another class cannot take over the model; the target has the bytes and must parse them
        // itself.
        pTarget->m_bParsed = false;
    }
}

bool CProfileDataEntry::BufferToData()
{
    if (IsRawEntry()) {
        m_bParsed = true;
        return true;
    }
    // On failure the bytes and m_bParsed stay as they were.
    if (!ParseModel(m_buffer))
        return false;
    m_bParsed = true;
    return true;
}

bool CProfileDataEntry::DataToBuffer()
{
    if (IsRawEntry())
        return true;
    // Bytes not yet parsed are read first; packing straight away would overwrite them with a model
    // that never took them in.
    if (!m_bParsed && !m_buffer.isEmpty() && !BufferToData())
        return false;
    m_buffer = PackModel();
    m_bParsed = true;
    return true;
}

// Accepts only an entry of the same type and class. The label and the complete flag are not
// imported and stay this entry's own.
bool CProfileDataEntry::DoImport(const CProfileDataEntry* pSource)
{
    if (!pSource || pSource == this || pSource->m_nUsedType != m_nUsedType || typeid(*pSource) != typeid(*this))
        return false;
    // Done before the assignments below, so a refused model leaves the buffer, format, display
    // flag and options unchanged.
    if (!IsRawEntry() && !ParseModel(pSource->PackModel()))
        return false;
    m_buffer = pSource->m_buffer;
    m_bParsed = pSource->m_bParsed || IsRawEntry();
    m_nFormatType = pSource->m_nFormatType;
    m_bDisplay = pSource->m_bDisplay;
    for (int i = 0; i < 4; ++i)
        m_aOption[i] = pSource->m_aOption[i];
    return true;
}

void CProfileDataEntry::SetLabelString(const QByteArray& label)
{
    // Text after an embedded NUL is dropped before the length limit applies: A, B, NUL, C becomes
    // AB.
    const qsizetype nul = label.indexOf('\0');
    m_strLabel = detail::CutAnsi(nul >= 0 ? label.left(nul) : label, MAX_LABEL);
}

const unsigned char* CProfileDataEntry::GetRefBuffer() const
{
    return m_buffer.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(m_buffer.constData());
}

// Replaces the content with size zero bytes for the caller to fill; it does not give access to the
// old bytes. The entry then counts as unparsed unless it is raw, so BufferToData has to follow the
// filling.
unsigned char* CProfileDataEntry::GetBuffer(int size)
{
    if (size < 0 || size > MAX_BUFFER)
        return nullptr;
    m_buffer = QByteArray(size, '\0');
    m_bParsed = IsRawEntry();
    return reinterpret_cast<unsigned char*>(m_buffer.data());
}

// Drops only the bytes; the model and m_bParsed stay, so DataToBuffer can pack again.
void CProfileDataEntry::DeleteBuffer()
{
    m_buffer.clear();
}

void CProfileDataEntry::SetBufferData(const QByteArray& data)
{
    m_buffer = data;
    m_bParsed = IsRawEntry();
}

// The base has no model: it accepts any bytes, and PackModel returns the buffer unchanged.
bool CProfileDataEntry::ParseModel(const QByteArray&)
{
    return true;
}

QByteArray CProfileDataEntry::PackModel() const
{
    return m_buffer;
}

COpaqueEntry::~COpaqueEntry() = default;

namespace detail {

// Writes 8 bytes: four tag characters without their terminator, the version and a zero word.
void WriteModelHeader(CByteWriter& w, const char (&tag)[5])
{
    w.Bytes(tag, 4);
    w.U16(kModelVersion);
    w.U16(0);
}

bool ReadModelHeader(CByteReader& r, const char (&tag)[5])
{
    QByteArray t;
    std::uint16_t version, reserved;
    if (!r.Bytes(4, t) || t != QByteArray(tag, 4) || !r.U16(version) || !r.U16(reserved))
        return r.Fail();
    // Only the exact version is accepted, so an older one fails as well as a newer one. The
    // reserved word is read but not compared.
    return version == kModelVersion || r.Fail();
}

// The field order must match ReadEntryRecord. The bytes come from GetBufferData without packing,
// so model changes are stored only if DataToBuffer ran before.
void WriteEntryRecord(CByteWriter& w, const CProfileDataEntry& e)
{
    w.I32(e.GetUsedType());
    w.I32(e.GetFormatType());
    // Bit 0 is complete and bit 1 display, so an entry with both writes 3.
    w.U8((e.IsComplete() ? 1 : 0) | (e.GetDisplay() ? 2 : 0));
    for (int i = 0; i < 4; ++i)
        w.I32(static_cast<std::int32_t>(e.GetOptionValue(i)));
    w.Ansi(e.GetLabelString(), CProfileDataEntry::MAX_LABEL);
    w.Block(e.GetBufferData());
}

// Returns an entry the caller owns, or null with the reader marked as failed and, if why is given,
// the reason in it.
CProfileDataEntry* ReadEntryRecord(CByteReader& r, int depth, QString* why)
{
    auto fail = [&](const QString& text) -> CProfileDataEntry* {
        if (why)
            *why = text;
        r.Fail();
        return nullptr;
    };
    std::int32_t type, format, option[4];
    std::uint8_t flags;
    QByteArray label, buffer;
    if (!r.I32(type) || !r.I32(format) || !r.U8(flags))
        return fail(QStringLiteral("entry record is truncated"));
    for (auto& o : option)
        r.I32(o);
    if (!r.Ansi(label, CProfileDataEntry::MAX_LABEL) || !r.Block(buffer, CProfileDataEntry::MAX_BUFFER))
        return fail(QStringLiteral("entry record of type %1 is truncated or too large").arg(type));
    // Flags of 5 leave 4 after the two known bits are masked off, and the record is refused.
    if (flags & ~3u)
        return fail(QStringLiteral("entry record of type %1 has unknown flags").arg(type));
    // Checked before the entry is created, so nesting ends here and not in ever deeper calls.
    // Other types are allowed at this depth.
    if ((type == ENTRY_CALIBRATIONHISTORY || type == ENTRY_CALIBRATIONCONTAINER) && depth >= kMaxContainerDepth)
        return fail(QStringLiteral("containers are nested too deeply"));
    CProfileDataEntry* e = CProfileDataEntry::CreateDataEntry(type);
    if (!e) {
        e = new COpaqueEntry; // a type of a later version: carried as it is
        e->SetUsedType(type);
    }
    e->SetFormatType(format);
    e->SetComplete(flags & 1);
    e->SetDisplay(flags & 2);
    for (int i = 0; i < 4; ++i)
        e->SetOptionValue(i, option[i]);
    e->SetLabelString(label);
    e->SetBufferData(buffer);
    // The depth must be set before BufferToData, which parses the container's content.
    if (auto* c = dynamic_cast<CContainerEntry*>(e))
        c->SetDepth(depth + 1);
    if (!e->BufferToData()) {
        // Nothing else owns the entry yet, so it has to be freed here.
        delete e;
        return fail(QStringLiteral("the data of an entry of type %1 are damaged").arg(type));
    }
    return e;
}

} // namespace detail
} // namespace tintcore
