/*
 * Converts an entry's ink curves to bytes and back, and maps option values to numbered slots.
 * ParseModel reads into a local list and swaps it in only once the whole buffer has been accepted;
 * PackModel writes the same layout from the member list. Both rely on WriteCurveData and
 * ReadCurveData, which CCurveFile also calls, so a change to the field order affects stored
 * entries and curve files alike and has to be made in both functions together.
 */
#include "tintcore/CurveEntries.h"

#include "tintcore/Codec.h"

namespace tintcore {

namespace {
constexpr char kCurveTag[5] = "CURV";
}

CProfileCurveEntry::CProfileCurveEntry() = default;
CProfileCurveEntry::~CProfileCurveEntry() = default;

bool CProfileCurveEntry::ParseModel(const QByteArray& buffer)
{
    // An empty buffer is valid input and means no curves: the list is cleared and the used type
    // goes back to 0.
    if (buffer.isEmpty()) {
        m_curveData.DeleteContents();
        m_curveData.SetUsedType(0);
        return true;
    }
    detail::CByteReader r(buffer);
    CCurveData parsed;
    // AtEnd() rejects bytes left over after the last curve. On any failure m_curveData still holds
    // its previous curves.
    if (!detail::ReadModelHeader(r, kCurveTag) || !detail::ReadCurveData(r, parsed) || !r.AtEnd())
        return false;
    m_curveData.Swap(parsed);
    return true;
}

QByteArray CProfileCurveEntry::PackModel() const
{
    detail::CByteWriter w;
    detail::WriteModelHeader(w, kCurveTag);
    detail::WriteCurveData(w, m_curveData);
    return w.Take();
}

CProfileCurveEntry4::~CProfileCurveEntry4() = default;

void CProfileCurveEntry4::SetOptionInfo(long a, long b, long c, long d)
{
    SetOptionValue(0, a);
    SetOptionValue(1, b);
    SetOptionValue(2, c);
    SetOptionValue(3, d);
}

void CProfileCurveEntry4::GetOptionInfo(long& a, long& b, long& c, long& d) const
{
    a = GetOptionValue(0);
    b = GetOptionValue(1);
    c = GetOptionValue(2);
    d = GetOptionValue(3);
}

void CGrayBalanceEntry::SetOptionInfo(long first, long second)
{
    // Slots 0 and 1 are also what GetOptionInfoLW() and GetOptionInfoHW() read, so the order
    // matters.
    SetOptionValue(0, first);
    SetOptionValue(1, second);
}

void CGrayBalanceEntry::GetOptionInfo(long& first, long& second) const
{
    first = GetOptionValue(0);
    second = GetOptionValue(1);
}

CLinearizationEntry::~CLinearizationEntry() = default;
CGrayBalanceEntry::~CGrayBalanceEntry() = default;
CSeparateLightEntry::~CSeparateLightEntry() = default;
CVariableEntry::~CVariableEntry() = default;
CInkLimitEntry::~CInkLimitEntry() = default;
CVariableInkLimitEntry::~CVariableInkLimitEntry() = default;
CMultiInkLimitEntry::~CMultiInkLimitEntry() = default;
CCalibrationInklimitEntry::~CCalibrationInklimitEntry() = default;
CCalibrationLinearizationEntry::~CCalibrationLinearizationEntry() = default;
CCalibrationGrayBalanceEntry::~CCalibrationGrayBalanceEntry() = default;

namespace detail {

// A curve: data type, ink description, limits, point count and the points.
void WriteCurveData(CByteWriter& w, const CCurveData& data)
{
    w.I32(data.GetUsedType());
    w.U32(static_cast<std::uint32_t>(data.GetCount()));
    POSITION pos = data.GetHeadPosition();
    while (pos) {
        const CCurveDataEntry* c = data.GetNext(pos);
        w.U8(static_cast<std::uint8_t>(c->GetDataType()));
        w.I32(c->GetInkID());
        w.Ansi(c->GetInkName(), CCurveDataEntry::MAX_INKNAME);
        w.U32(c->GetDisplayRGB());
        w.I32(c->GetSlotNo());
        w.I32(c->GetExtendInfo());
        // The limits are long, whose width differs between platforms (32 bits on Windows, 64 on
        // 64-bit Linux), so they are stored as 64 bits.
        w.I64(c->GetMin());
        w.I64(c->GetMax());
        const int n = c->GetPointCount();
        w.U32(static_cast<std::uint32_t>(n));
        for (int i = 0; i < n; ++i) {
            long v = 0;
            c->GetPoint(i, v);
            // The data type sets the stored width of a point: a value of 300 fits a 16-bit curve
            // but would be cut to 44 in an 8-bit one.
            switch (c->GetDataType()) {
            case CURVE_8BIT: w.U8(static_cast<std::uint8_t>(v)); break;
            case CURVE_16BIT: w.U16(static_cast<std::uint16_t>(v)); break;
            default: w.I32(static_cast<std::int32_t>(v)); break;
            }
        }
    }
}

// Fills data in place and clears it first, so a failure part way leaves it with some of the
// curves. Callers therefore pass a scratch list and swap it in on success.
bool ReadCurveData(CByteReader& r, CCurveData& data)
{
    // The smallest curve, one with an empty name and no points, takes 39 bytes; the terms follow
    // the read order below, with 2 for the name and the last 4 for the point count.
    constexpr qsizetype kMinCurveBytes = 1 + 4 + 2 + 4 + 4 + 4 + 8 + 8 + 4;
    std::int32_t usedType;
    std::uint32_t count;
    if (!r.I32(usedType) || !r.Count(count, kMinCurveBytes))
        return false;
    data.DeleteContents();
    data.SetUsedType(usedType);
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint8_t type;
        std::int32_t ink, slot, extend;
        std::uint32_t rgb, n;
        std::int64_t minValue, maxValue;
        QByteArray name;
        if (!r.U8(type) || !r.I32(ink) || !r.Ansi(name, CCurveDataEntry::MAX_INKNAME) || !r.U32(rgb) ||
            !r.I32(slot) || !r.I32(extend) || !r.I64(minValue) || !r.I64(maxValue))
            return false;
        CCurveDataEntry* c = CCurveDataEntry::CreateCurveDataEntry(type);
        if (!c)
            return r.Fail();
        // The curve joins the list before the next checks, so an early return does not leave it
        // held by a local pointer alone.
        data.AddTail(c);
        // The type takes the place that kMinCurveBytes has in the curve count above, as the bytes
        // needed per point.
        if (!r.Count(n, type, CCurveDataEntry::MAX_POINTS) || !c->SetPointCount(static_cast<int>(n)))
            return r.Fail();
        c->SetInkID(ink);
        c->SetInkName(name);
        c->SetDisplayRGB(rgb);
        c->SetSlotNo(slot);
        c->SetExtendInfo(extend);
        c->SetMin(static_cast<long>(minValue));
        c->SetMax(static_cast<long>(maxValue));
        for (std::uint32_t i = 0; i < n; ++i) {
            long v = 0;
            if (type == CURVE_8BIT) {
                std::uint8_t x;
                r.U8(x);
                v = x;
            } else if (type == CURVE_16BIT) {
                std::uint16_t x;
                r.U16(x);
                v = x;
            } else {
                std::int32_t x;
                r.I32(x);
                v = x;
            }
            c->SetPoint(static_cast<int>(i), v);
        }
    }
    // The point reads above are not tested one by one; this final state decides.
    return r.Ok();
}

} // namespace detail
} // namespace tintcore
