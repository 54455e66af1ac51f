/*
 * Turns the curves stored in a device profile into per-ink lookup tables. Load collects up to
 * three calibration curves, a linearization curve and a limit for an ink in m_inks, with points
 * scaled to 0 .. 1 so that 8-bit and 16-bit curves can be mixed. Table then sends each possible
 * sample value through them in that fixed order and rounds the result. Load must come first; an
 * ink it found nothing for has no entry and gives an empty table.
 */
#include "ktxrip/DeviceCurves.h"

#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileAccess.h"
#include "tintcore/ProfileData.h"

#include <algorithm>
#include <cmath>

namespace ktxrip {

namespace {

constexpr int kWholeLimit = 12;

// The full scale of a curve's points: 100 % of ink.
double FullScale(const tintcore::CCurveDataEntry& curve)
{
    switch (curve.GetDataType()) {
    case 1:
        return 255.0;
    case 2:
        return 65535.0;
    default:
        return 0.0; // 32-bit points have no scale the engine knows
    }
}

// Null both when the profile has no such entry and when the entry is of another class, so callers
// need a single test.
const tintcore::CCurveData* CurvesOf(const tintcore::CProfileData& profile, int usedType)
{
    const auto* entry =
        dynamic_cast<const tintcore::CProfileCurveEntry*>(profile.GetProfileDataEntryFromList(usedType));
    return entry ? entry->GetCurveData() : nullptr;
}

// A curve's points over 0 .. 1; empty for a curve the engine cannot scale.
std::vector<double> PointsOf(const tintcore::CCurveDataEntry& curve)
{
    const double scale = FullScale(curve);
    std::vector<double> points;
    // Reading between points needs at least two, and a scale of 0 would divide by zero.
    if (scale <= 0 || curve.GetPointCount() < 2)
        return points;
    for (int p = 0; p < curve.GetPointCount(); ++p) {
        long value = 0;
        curve.GetPoint(p, value);
        points.push_back(std::clamp(double(value) / scale, 0.0, 1.0));
    }
    return points;
}

// The latest calibration run of the profile: its container of the highest number, or null.
const tintcore::CContainerEntry* LatestCalibration(const tintcore::CProfileData& profile)
{
    auto* history = dynamic_cast<tintcore::CCalibrationHistoryEntry*>(
        profile.GetProfileDataEntry(tintcore::ROUTE_200, tintcore::ENTRY_CALIBRATIONHISTORY));
    // The history is prepared before its entries are counted; a failure is treated like a profile
    // without calibration.
    if (!history || !history->PrepareHistory())
        return nullptr;
    const tintcore::CContainerEntry* latest = nullptr;
    for (int i = 0; i < history->GetEntryCount(); ++i) {
        const auto* run = dynamic_cast<const tintcore::CContainerEntry*>(history->GetProfileDataEntry(i));
        // With >= the later of two containers with the same number wins.
        if (run && run->GetUsedType() == tintcore::ENTRY_CALIBRATIONCONTAINER &&
            (!latest || run->GetOptionInfo() >= latest->GetOptionInfo()))
            latest = run;
    }
    return latest;
}

// The curve's value at x (0 .. 1), between its neighbouring points; x itself without a curve.
double ReadOff(const std::vector<double>& points, double x)
{
    if (points.size() < 2)
        return x;
    const std::size_t last = points.size() - 1;
    // Points are evenly spaced, so x is turned into a position among them. With points 0, 0.4 and
    // 1, x = 0.75 gives position 1.5 and the value 0.4 + 0.6 * 0.5 = 0.7.
    const double at = x * double(last);
    // Stops at the last but one point: at x = 1 the fraction becomes 1 and the final point is
    // returned without reading beyond it.
    const std::size_t i = std::min(std::size_t(at), last - 1);
    const double t = at - double(i);
    return points[i] + (points[i + 1] - points[i]) * t;
}

} // namespace

bool CDeviceCurves::Load(const QString& path, QString& error)
{
    // Cleared before anything can fail, so the inks of an earlier profile do not survive a failed
    // load.
    m_inks.clear();
    if (path.isEmpty())
        return true;
    tintcore::CProfileAccess access;
    tintcore::CError failure;
    if (!access.Init(path, failure) || !access.GetProfileData()) {
        error = failure.GetErrorText();
        return false;
    }
    const tintcore::CProfileData& profile = *access.GetProfileData();

    if (const tintcore::CContainerEntry* run = LatestCalibration(profile)) {
        // The order of this list is the order in which Table applies the curves, because they are
        // appended as found.
        for (const int type :
             {tintcore::ENTRY_CALIBRATIONGRAYBALANCE, tintcore::ENTRY_CALIBRATIONLINEARIZATION,
              tintcore::ENTRY_CALIBRATIONINKLIMIT}) {
            const auto* entry =
                dynamic_cast<const tintcore::CProfileCurveEntry*>(run->GetProfileDataEntry(type, 0));
            const tintcore::CCurveData* curves = entry ? entry->GetCurveData() : nullptr;
            // Fresh for each type, so an ink may give one curve per type but not two of the same.
            std::map<int, bool> seen;
            for (int i = 0; curves && i < curves->GetCount(); ++i) {
                const tintcore::CCurveDataEntry* curve = curves->GetAt(i);
                if (!curve || seen[curve->GetInkID()] ||
                    (type == tintcore::ENTRY_CALIBRATIONINKLIMIT && curve->GetExtendInfo() != kWholeLimit))
                    continue;
                std::vector<double> points = PointsOf(*curve);
                if (points.empty())
                    continue;
                // Marked after the points proved usable, so a later curve of the ink can stand in
                // for one that could not be scaled.
                seen[curve->GetInkID()] = true;
                m_inks[curve->GetInkID()].calibration.push_back(std::move(points));
            }
        }
    }

    if (const tintcore::CCurveData* curves = CurvesOf(profile, tintcore::ENTRY_LINEARIZATION)) {
        std::map<int, bool> seen;
        for (int i = 0; i < curves->GetCount(); ++i) {
            const tintcore::CCurveDataEntry* curve = curves->GetAt(i);
            if (!curve || seen[curve->GetInkID()])
                continue; // the first usable curve of an ink counts
            std::vector<double> points = PointsOf(*curve);
            if (points.empty())
                continue;
            seen[curve->GetInkID()] = true;
            m_inks[curve->GetInkID()].points = std::move(points);
        }
    }

    const tintcore::CCurveData* limits = CurvesOf(profile, tintcore::ENTRY_INKLIMIT);
    // True when the first entry is missing and the multi-ink entry is consulted; then its curves
    // count only if they carry kWholeLimit.
    const bool whole = limits == nullptr;
    if (whole)
        limits = CurvesOf(profile, tintcore::ENTRY_MULTIINKLIMIT);
    if (limits) {
        std::map<int, bool> seen;
        for (int i = 0; i < limits->GetCount(); ++i) {
            const tintcore::CCurveDataEntry* curve = limits->GetAt(i);
            if (!curve || (whole && curve->GetExtendInfo() != kWholeLimit) || seen[curve->GetInkID()])
                continue;
            // Unlike above, the ink is marked before its maximum is checked: the first curve
            // decides, and an unusable one leaves the limit at 1.
            seen[curve->GetInkID()] = true;
            const double scale = FullScale(*curve);
            if (scale <= 0 || curve->GetMax() < 1 || double(curve->GetMax()) > scale)
                continue;
            // A maximum of 204 on an 8-bit curve gives 204 / 255 = 0.8.
            m_inks[curve->GetInkID()].limit = double(curve->GetMax()) / scale;
        }
    }
    return true;
}

std::vector<std::uint16_t> CDeviceCurves::Table(int inkId, int bits) const
{
    const auto it = m_inks.find(inkId);
    if (it == m_inks.end())
        return {};
    const tagInk& ink = it->second;
    const int top = bits == 16 ? 65535 : 255;
    std::vector<std::uint16_t> table(std::size_t(top) + 1);
    bool identity = true;
    for (int v = 0; v <= top; ++v) {
        double y = double(v) / top;
        for (const std::vector<double>& curve : ink.calibration)
            y = ReadOff(curve, y);
        y = ReadOff(ink.points, y);
        // The limit scales the curve's result instead of cutting it off: at 8 bits, with a limit
        // of 0.8 and no curves, 255 becomes 204 and 100 becomes 80.
        const auto out = std::uint16_t(std::lround(std::clamp(y * ink.limit, 0.0, 1.0) * top));
        table[std::size_t(v)] = out;
        identity = identity && out == v;
    }
    // An empty table tells the caller to skip the lookup, so curves that change nothing after
    // rounding cost no time.
    if (identity)
        table.clear();
    return table;
}

} // namespace ktxrip
