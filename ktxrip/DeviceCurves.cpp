#include "ktxrip/DeviceCurves.h"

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

const tintcore::CCurveData* CurvesOf(const tintcore::CProfileData& profile, int usedType)
{
    const auto* entry =
        dynamic_cast<const tintcore::CProfileCurveEntry*>(profile.GetProfileDataEntryFromList(usedType));
    return entry ? entry->GetCurveData() : nullptr;
}

} // namespace

bool CDeviceCurves::Load(const QString& path, QString& error)
{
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

    if (const tintcore::CCurveData* curves = CurvesOf(profile, tintcore::ENTRY_LINEARIZATION)) {
        for (int i = 0; i < curves->GetCount(); ++i) {
            const tintcore::CCurveDataEntry* curve = curves->GetAt(i);
            const double scale = curve ? FullScale(*curve) : 0.0;
            if (scale <= 0 || curve->GetPointCount() < 2 || m_inks.count(curve->GetInkID()))
                continue; // the first curve of an ink counts
            tagInk& ink = m_inks[curve->GetInkID()];
            for (int p = 0; p < curve->GetPointCount(); ++p) {
                long value = 0;
                curve->GetPoint(p, value);
                ink.points.push_back(std::clamp(double(value) / scale, 0.0, 1.0));
            }
        }
    }

    const tintcore::CCurveData* limits = CurvesOf(profile, tintcore::ENTRY_INKLIMIT);
    const bool whole = limits == nullptr;
    if (whole)
        limits = CurvesOf(profile, tintcore::ENTRY_MULTIINKLIMIT);
    if (limits) {
        std::map<int, bool> seen;
        for (int i = 0; i < limits->GetCount(); ++i) {
            const tintcore::CCurveDataEntry* curve = limits->GetAt(i);
            if (!curve || (whole && curve->GetExtendInfo() != kWholeLimit) || seen[curve->GetInkID()])
                continue;
            seen[curve->GetInkID()] = true;
            const double scale = FullScale(*curve);
            if (scale <= 0 || curve->GetMax() < 1 || double(curve->GetMax()) > scale)
                continue;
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
        if (ink.points.size() >= 2) {
            const std::size_t last = ink.points.size() - 1;
            const double at = y * double(last);
            const std::size_t i = std::min(std::size_t(at), last - 1);
            const double t = at - double(i);
            y = ink.points[i] + (ink.points[i + 1] - ink.points[i]) * t;
        }
        const auto out = std::uint16_t(std::lround(std::clamp(y * ink.limit, 0.0, 1.0) * top));
        table[std::size_t(v)] = out;
        identity = identity && out == v;
    }
    if (identity)
        table.clear();
    return table;
}

} // namespace ktxrip
