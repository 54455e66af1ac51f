/*
 * Replaces the points of a set of curves with computed 32-bit levels, run through the curve that
 * each entry held before. WriteCurves drives the work on a private copy: RowForInk picks the
 * output row for an entry, StoreLevels scales that row to the bit depth, and Compose reads the old
 * curve at the new values. With four or more curves, mode 3 then straightens entries whose ink id
 * is not 1, 10, 2 or 3. The copy goes back to the caller as the last act. A result of 1 means
 * success; other values tell which step failed.
 */
#include "calibration/CalibrationCurveCtrl.h"

#include "tintcore/CurveData.h"

#include <cmath>
#include <memory>
#include <vector>

using tintcore::CCurveData;
using tintcore::CCurveDataEntry;

namespace {

constexpr uint32_t FULL = 4294967295u;

// 32-bit curves keep the level's bit pattern in their signed 32-bit points.
long StoreForm(uint32_t v, int bitDepth)
{
    // For example, 4294967295 is kept as -1. Going through int32_t gives that result whether long
    // has 32 or 64 bits.
    return bitDepth == 32 ? static_cast<long>(static_cast<int32_t>(v)) : static_cast<long>(v);
}

uint32_t ReadForm(long v, int bitDepth)
{
    // Undoes StoreForm: -1 at 32 bits reads back as 4294967295, so Compose can do its arithmetic
    // on unsigned levels.
    return bitDepth == 32 ? static_cast<uint32_t>(static_cast<int32_t>(v)) : static_cast<uint32_t>(v);
}

bool Has(const int* taken, int count, int row)
{
    for (int i = 0; i < count; ++i)
        if (taken[i] == row)
            return true;
    return false;
}

uint32_t StoreLevels(CCurveDataEntry* entry, const uint32_t* row, uint32_t n, int bitDepth)
{
    const uint32_t top = bitDepth == 8 ? 255u : 65535u;
    // Each divisor is the full 32-bit scale divided by top: 4294967295 / 255 = 16843009 and
    // 4294967295 / 65535 = 65537. At 8 bits, level 2147483648 becomes 127, because the quotient of
    // about 127.5 is cut.
    const uint32_t div = bitDepth == 8 ? 16843009u : 65537u;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t v = row[i];
        if (bitDepth == 32) {
            if (!entry->SetPoint(static_cast<int>(i), StoreForm(v, 32)))
                return 0x02030100;
            continue;
        }
        // The failure code is chosen together with the value, so a refused SetPoint reports what
        // kind of level it was given.
        uint32_t out = 0, fail = 0x02020400;
        if (v == 0) {
            fail = 0x02020100;
        } else if (v == FULL) {
            out = top;
            fail = 0x02020200;
        } else {
            out = v / div;
            if (out > top) {
                out = top;
                fail = 0x02020300;
            } else if (out < 1) {
                // A level of 1000000 divides to 0 at 8 bits. It is raised to 1 so that a small
                // amount of ink does not turn into none.
                out = 1;
                fail = 0x02020500;
            }
        }
        if (!entry->SetPoint(static_cast<int>(i), static_cast<long>(out)))
            return fail;
    }
    return 1;
}

uint32_t Compose(CCurveDataEntry* entry, const CCurveDataEntry& oldCurve, const CCurveDataEntry& newCurve,
                 uint32_t n, int bitDepth)
{
    // At 8 bits a stored value serves directly as a point index of the old curve, so the result is
    // old[new[i]] without interpolation.
    if (bitDepth == 8) {
        for (uint32_t i = 0; i < n; ++i) {
            long nv = 0, ov = 0;
            if (!newCurve.GetPoint(static_cast<int>(i), nv))
                return 0x02060100;
            if (!oldCurve.GetPoint(static_cast<int>(nv), ov))
                return 0x02060200;
            if (!entry->SetPoint(static_cast<int>(i), ov))
                return 0x02060300;
        }
        return 1;
    }
    const uint64_t scale = bitDepth == 16 ? 65535u : FULL;
    // Distance between neighbouring old points on the value scale; n must be at least 2, which
    // WriteCurves checks. With 16 bits and n = 256 the step is 257, so the value 1000 gives c = 3
    // and rem = 229, and the result lies 229/257, about 0.89, of the way from old point 3 to old
    // point 4.
    const uint64_t step = scale / (n - 1);
    for (uint32_t i = 0; i < n; ++i) {
        long raw = 0;
        if (!newCurve.GetPoint(static_cast<int>(i), raw))
            return 0x02060200;
        const uint64_t nv = ReadForm(raw, bitDepth);
        uint64_t c = nv / step;
        const uint64_t rem = nv % step;
        // With a step that does not divide the scale evenly the top values can point past the
        // last point; they take the last point.
        if (c > n - 1)
            c = n - 1;
        // The last point has no right neighbour, so it is paired with itself and the interpolation
        // returns its own value.
        const uint64_t d = c + 1 == n ? c : c + 1;
        long oc = 0, od = 0;
        if (!oldCurve.GetPoint(static_cast<int>(c), oc))
            return 0x02060200;
        double value = ReadForm(oc, bitDepth);
        if (rem != 0) {
            if (!oldCurve.GetPoint(static_cast<int>(d), od))
                return 0x02060200;
            // The fraction must stay in floating point: in integers rem / step is always 0.
            const double f = static_cast<double>(rem) / static_cast<double>(step);
            value = (1.0 - f) * ReadForm(oc, bitDepth) + f * ReadForm(od, bitDepth);
        }
        const bool stored = entry->SetPoint(static_cast<int>(i), StoreForm(static_cast<uint32_t>(value), bitDepth));
        if (!stored && bitDepth == 16)
            return 0x02060200;
    }
    return 1;
}

void Straighten(CCurveDataEntry* entry, uint32_t n)
{
    const long max = entry->GetMax();
    entry->SetPoint(0, entry->GetMin());
    // The step is cut to a whole number, so multiples of it can fall short of max. With max 65535
    // and n = 1024 the step is 64 and point 1022 gets 65408; the last point is therefore set to
    // max directly.
    const long step = max / static_cast<long>(n - 1);
    for (uint32_t k = 1; k + 1 < n; ++k)
        entry->SetPoint(static_cast<int>(k), static_cast<long>(k) * step);
    entry->SetPoint(static_cast<int>(n - 1), max);
}

} // namespace

int CCalibrationCurveCtrl::RowForInk(int inkId, int position, uint32_t curveCount, const int* taken, int takenCount)
{
    const int id = inkId & 0xFFFF;
    if (curveCount <= 3)
        return position;
    if (curveCount == 4) {
        switch (id) {
        case 1: case 10: return 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        default: return position;
        }
    }
    if (curveCount == 5 || curveCount == 6) {
        // Ids 1 and 10 compete for row 0: the first entry in list order gets it and a later one is
        // refused. With five curves, ids 7 and 8 compete for row 4 in the same way; with six they
        // have rows 4 and 5 to themselves.
        switch (id) {
        case 1: case 10: return Has(taken, takenCount, 0) ? -1 : 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 7:
            if (curveCount == 6)
                return 4;
            return Has(taken, takenCount, 4) ? -1 : 4;
        case 8:
            if (curveCount == 6)
                return 5;
            return Has(taken, takenCount, 4) ? -1 : 4;
        default: return -1;
        }
    }
    return -1;
}

uint32_t CCalibrationCurveCtrl::ConvertLevel(uint32_t level, int bitDepth)
{
    if (bitDepth == 32 || level == 0)
        return level;
    const uint32_t top = bitDepth == 8 ? 255u : 65535u;
    if (level == FULL)
        return top;
    // Same scaling as in StoreLevels, so the two must change together. At 16 bits, level 65536
    // divides to 0 and is raised to 1.
    const uint32_t v = level / (bitDepth == 8 ? 16843009u : 65537u);
    return v < 1 ? 1 : v > top ? top : v;
}

uint32_t CCalibrationCurveCtrl::WriteCurves(uint32_t n, int bitDepth, uint32_t curveCount, int mode,
                                            const uint32_t* output, CCurveData* curves)
{
    if (!curves || !curves->GetHeadPosition())
        return 0x02010100;
    if (n < 2)
        return 0x02010500;
    // Work on a copy so that a failure leaves the caller's curves as they were.
    CCurveData work(*curves);
    std::vector<int> order(curveCount, -1);
    tintcore::POSITION pos = work.GetHeadPosition();
    uint32_t written = 0;
    for (uint32_t i = 0; i < curveCount; ++i) {
        CCurveDataEntry* entry = pos ? work.GetNext(pos) : nullptr;
        if (!entry)
            return 0x02010500;
        const int row = RowForInk(entry->GetInkID(), static_cast<int>(i), curveCount, order.data(), static_cast<int>(i));
        if (row < 0 || static_cast<uint32_t>(row) >= curveCount)
            return 0x02010300;
        order[i] = row;
        std::unique_ptr<CCurveDataEntry> oldCopy(CCurveDataEntry::CreateCurveDataEntry(entry->GetDataType()));
        if (!oldCopy)
            return 0x02010500;
        // Copy writes into its argument. The old curve must be saved before StoreLevels overwrites
        // the points, because Compose needs both curves.
        entry->Copy(oldCopy.get());
        if (bitDepth != 8 && bitDepth != 16 && bitDepth != 32)
            return 0x02010400;
        // A longer entry keeps its count; the steps below write only points 0 to n - 1.
        if (static_cast<uint32_t>(entry->GetPointCount()) < n)
            entry->SetPointCount(static_cast<int>(n));
        uint32_t rc = StoreLevels(entry, output + static_cast<size_t>(row) * n, n, bitDepth);
        if (rc != 1)
            return rc;
        std::unique_ptr<CCurveDataEntry> newCopy(CCurveDataEntry::CreateCurveDataEntry(entry->GetDataType()));
        if (!newCopy)
            return 0x02010500;
        entry->Copy(newCopy.get());
        rc = Compose(entry, *oldCopy, *newCopy, n, bitDepth);
        if (rc != 1)
            return rc;
        // The maximum follows the composed curve, not the level in the output row. Straighten
        // draws its line up to this maximum, so it has to be set before the mode 3 step.
        long last = 0;
        entry->GetPoint(static_cast<int>(n - 1), last);
        entry->SetMax(last);
        ++written;
    }
    if (written < curveCount)
        return 0x02010600;

    if (mode == 3) {
        pos = work.GetHeadPosition();
        if (!pos)
            return 0x02080100;
        bool cyanKept = false;
        while (pos) {
            CCurveDataEntry* entry = work.GetNext(pos);
            const int id = entry->GetInkID() & 0xFFFF;
            if (curveCount == 4) {
                if (id == 4)
                    Straighten(entry, n);
                continue;
            }
            if (curveCount < 4)
                continue;
            if (id == 2 || id == 3)
                continue;
            if ((id == 1 || id == 10) && !cyanKept) {
                cyanKept = true;
                continue;
            }
            Straighten(entry, n);
        }
    }
    // Copied entry by entry so that the caller's entry objects stay the same ones.
    for (int i = 0; i < work.GetCount(); ++i)
        work.GetAt(i)->Copy(curves->GetAt(i));
    return 1;
}
