/*
 * Holds ink curves as packed integers in native byte order, where the data type number is also the
 * byte width of a point. Points are reached by index through range checks that depend on that
 * width. The list owns its curves through raw pointers, so copying it creates new curves, while
 * swapping it or removing from it only moves pointers.
 */
#include "tintcore/CurveData.h"

#include "tintcore/ByteStream.h"
#include "tintcore/PointerList.h"

#include <cstring>
#include <limits>

namespace tintcore {

CDataObject::~CDataObject() = default;

CCurveDataEntry* CCurveDataEntry::CreateCurveDataEntry(int dataType)
{
    // The constructor is protected, so this check is what keeps the width at 1, 2 or 4.
    // GetPointCount divides by it, and the point accessors treat whatever is not 8 or 16 bits as
    // 32.
    if (dataType != CURVE_8BIT && dataType != CURVE_16BIT && dataType != CURVE_32BIT)
        return nullptr;
    return new CCurveDataEntry(dataType);
}

CCurveDataEntry::~CCurveDataEntry() = default;

void CCurveDataEntry::Copy(CCurveDataEntry* pTarget) const
{
    if (!pTarget || pTarget == this)
        return;
    *pTarget = *this;
}

bool CCurveDataEntry::operator==(const CCurveDataEntry& o) const
{
    // Points are compared as raw bytes, so the data type has to match as well: four zero bytes are
    // one 32-bit point but two 16-bit points.
    return m_nDataType == o.m_nDataType && m_nInkID == o.m_nInkID && m_strInkName == o.m_strInkName &&
           m_crDisplay == o.m_crDisplay && m_nSlotNo == o.m_nSlotNo && m_nExtendInfo == o.m_nExtendInfo &&
           m_nMin == o.m_nMin && m_nMax == o.m_nMax && m_values == o.m_values;
}

void CCurveDataEntry::SetInkName(const QByteArray& name)
{
    // Cuts at the terminator before applying the length limit, as CByteWriter::Ansi does, so
    // padding after a short name in a fixed field is dropped.
    const qsizetype nul = name.indexOf('\0');
    m_strInkName = detail::CutAnsi(nul >= 0 ? name.left(nul) : name, MAX_INKNAME);
}

bool CCurveDataEntry::IsValueInRange(long value) const
{
    switch (m_nDataType) {
    case CURVE_8BIT: return value >= 0 && value <= 0xFF;
    case CURVE_16BIT: return value >= 0 && value <= 0xFFFF;
    // These limits matter where long has 64 bits; where it has 32, every value passes.
    default:
        return value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max();
    }
}

bool CCurveDataEntry::AddPoint(long value)
{
    // Checked before the array grows, so a refused value leaves no extra zero point behind. The
    // SetPoint call below then cannot fail.
    if (!IsValueInRange(value) || GetPointCount() >= MAX_POINTS)
        return false;
    m_values.resize(m_values.size() + ValueBytes());
    return SetPoint(GetPointCount() - 1, value);
}

bool CCurveDataEntry::GetPoint(int index, long& value) const
{
    if (index < 0 || index >= GetPointCount())
        return false;
    const char* p = m_values.constData() + static_cast<qsizetype>(index) * ValueBytes();
    switch (m_nDataType) {
    // Read as unsigned, so a stored 200 does not come back as -56.
    case CURVE_8BIT: value = static_cast<std::uint8_t>(*p); break;
    case CURVE_16BIT: {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        value = v;
        break;
    }
    default: {
        // SetPoint stores these as uint32; reading the same bits as int32 restores the sign, so -1
        // is kept as FF FF FF FF and returned as -1.
        std::int32_t v;
        std::memcpy(&v, p, 4);
        value = v;
        break;
    }
    }
    return true;
}

bool CCurveDataEntry::SetPoint(int index, long value)
{
    if (index < 0 || index >= GetPointCount() || !IsValueInRange(value))
        return false;
    // The non-const data() detaches the array first. Copied curves share their bytes until one is
    // written, so this keeps a change out of the other curve.
    char* p = m_values.data() + static_cast<qsizetype>(index) * ValueBytes();
    switch (m_nDataType) {
    case CURVE_8BIT: *p = static_cast<char>(value); break;
    case CURVE_16BIT: {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(p, &v, 2);
        break;
    }
    default: {
        const auto v = static_cast<std::uint32_t>(value);
        std::memcpy(p, &v, 4);
        break;
    }
    }
    return true;
}

bool CCurveDataEntry::SetPointCount(int count)
{
    if (count < 0 || count > MAX_POINTS)
        return false;
    // Old values are not kept, even when the curve grows: going from 3 points to 5 gives five
    // zeros.
    m_values = QByteArray(static_cast<qsizetype>(count) * ValueBytes(), '\0');
    return true;
}

// Copying the pointers alone would leave two lists freeing the same curves, so the work goes to
// the deep Copy.
CCurveData::CCurveData(const CCurveData& other) : CDataObject(other)
{
    other.Copy(this);
}

CCurveData& CCurveData::operator=(const CCurveData& other)
{
    if (this != &other)
        other.Copy(this);
    return *this;
}

CCurveData::~CCurveData()
{
    DeleteContents();
}

CCurveDataEntry* CCurveData::GetNext(POSITION& pos) const
{
    return detail::NextAt(m_list, pos);
}

CCurveDataEntry* CCurveData::GetAt(int index) const
{
    return detail::ItemAt(m_list, index);
}

bool CCurveData::AddTail(CCurveDataEntry* pEntry)
{
    return detail::AddOnce(m_list, pEntry, m_list.max_size());
}

CCurveDataEntry* CCurveData::RemoveAt(int index)
{
    return detail::TakeAt(m_list, index);
}

void CCurveData::DeleteContents()
{
    detail::DeleteAll(m_list);
}

void CCurveData::Copy(CCurveData* pTarget) const
{
    // The self test must precede DeleteContents, which would otherwise free the very curves to be
    // copied.
    if (!pTarget || pTarget == this)
        return;
    pTarget->DeleteContents();
    pTarget->m_nUsedType = m_nUsedType;
    for (auto* p : m_list) {
        // Each new curve starts with the source's width, then takes over the rest. It is a fresh
        // object, so it needs no check for duplicates.
        CCurveDataEntry* c = CCurveDataEntry::CreateCurveDataEntry(p->GetDataType());
        p->Copy(c);
        pTarget->m_list.push_back(c);
    }
}

void CCurveData::Swap(CCurveData& other)
{
    // No curve is copied or freed: pointers to curves stay valid, but the other list now owns
    // them.
    std::swap(m_nUsedType, other.m_nUsedType);
    m_list.swap(other.m_list);
}

bool CCurveData::operator==(const CCurveData& other) const
{
    return m_nUsedType == other.m_nUsedType && detail::SameItems(m_list, other.m_list);
}

CCurveDataEntry* CCurveData::FindInkIDEntry(int inkID) const
{
    for (auto* p : m_list)
        if (p->GetInkID() == inkID)
            return p;
    return nullptr;
}

CCurveDataEntry* CCurveData::FindInkIDEntryonSize(int inkID, int extendInfo) const
{
    // An ink can have several curves. If ink 2 was added with extend information 3, 4 and 5,
    // asking for 5 finds the third, while FindInkIDEntry returns the first.
    for (auto* p : m_list)
        if (p->GetInkID() == inkID && p->GetExtendInfo() == extendInfo)
            return p;
    return nullptr;
}

} // namespace tintcore
