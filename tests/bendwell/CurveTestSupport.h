#pragma once
// Curves for the control's tests: value buffers that outlive their records.

#include "bendwell/CurveTypes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace bendwell::test {

// A curve of 256 values and its record; copyable buffers stay with the object.
struct Curve
{
    std::vector<std::uint8_t> values8;
    std::vector<std::uint16_t> values16;
    std::vector<tagCurvePoint> points;
    tagCurve record;

    Curve(std::uint32_t bits, COLORREF color, int count = 256)
    {
        record.crColor = color;
        record.nBits = bits;
        record.nCount = std::uint32_t(count);
        if (bits == 16)
            values16.assign(size_t(count), 0);
        else
            values8.assign(size_t(count), 0);
        Bind();
    }
    Curve(const Curve& other)
        : values8(other.values8), values16(other.values16), points(other.points), record(other.record)
    {
        Bind();
    }
    Curve& operator=(const Curve& other)
    {
        values8 = other.values8;
        values16 = other.values16;
        points = other.points;
        record = other.record;
        Bind();
        return *this;
    }

    void Bind()
    {
        record.pValues = record.nBits == 16 ? static_cast<void*>(values16.data()) : values8.data();
        record.nPointCount = std::uint32_t(points.size());
        record.pPoints = points.empty() ? nullptr : points.data();
    }
    // value(i) for every index, brought into range.
    template <typename F> Curve& Fill(F value)
    {
        for (int i = 0; i < int(record.nCount); ++i)
            SetCurveValue(record, i, std::llround(value(i)));
        return *this;
    }
    Curve& Identity()
    {
        const double scale = double(MaxValueOfBits(record.nBits)) / double(record.nCount - 1);
        return Fill([scale](int i) { return i * scale; });
    }
    std::int64_t operator[](int index) const { return GetCurveValue(record, index); }
    std::vector<std::int64_t> Values() const
    {
        std::vector<std::int64_t> all;
        for (int i = 0; i < int(record.nCount); ++i)
            all.push_back(GetCurveValue(record, i));
        return all;
    }
};

// True when no value is below the one before it.
inline bool IsRising(const std::vector<std::int64_t>& values)
{
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < values[i - 1])
            return false;
    return true;
}

} // namespace bendwell::test
